/*
 * Every value is written least significant byte first, whatever the host's byte order; signed and
 * floating values travel as their unsigned bit patterns.
 */
#pragma once
// Little-endian stores and loads of the fixed-width numbers inside wire records. They work on
// bytes one at a time, so any address is fine: no alignment, no aliasing casts.
#include <bit>
#include <cstdint>

namespace zt::wire {

inline void storeU16(std::uint8_t* out, std::uint16_t value) {
  out[0] = static_cast<std::uint8_t>(value);
  out[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void storeU32(std::uint8_t* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline void storeU64(std::uint8_t* out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::uint16_t loadU16(const std::uint8_t* in) {
  // The bytes are promoted to int before shifting, so the 16-bit result fits without overflow.
  return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

inline std::uint32_t loadU32(const std::uint8_t* in) {
  std::uint32_t value = 0;
  // Reading from the highest byte down shifts each earlier byte further left: bytes 01 02 03 04
  // give 0x04030201.
  for (int i = 3; i >= 0; --i) value = (value << 8) | in[i];
  return value;
}

inline std::uint64_t loadU64(const std::uint8_t* in) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | in[i];
  return value;
}

inline void storeI32(std::uint8_t* out, std::int32_t value) {
  // The cast wraps modulo 2^32, so -1 is stored as FF FF FF FF and loadI32 turns it back into -1.
  storeU32(out, static_cast<std::uint32_t>(value));
}
inline void storeF32(std::uint8_t* out, float value) {
  // bit_cast copies the float's bits unchanged, with no numeric conversion.
  storeU32(out, std::bit_cast<std::uint32_t>(value));
}
inline void storeF64(std::uint8_t* out, double value) {
  storeU64(out, std::bit_cast<std::uint64_t>(value));
}

inline std::int32_t loadI32(const std::uint8_t* in) {
  return static_cast<std::int32_t>(loadU32(in));
}
inline float loadF32(const std::uint8_t* in) {
  return std::bit_cast<float>(loadU32(in));
}
inline double loadF64(const std::uint8_t* in) {
  return std::bit_cast<double>(loadU64(in));
}

}  // namespace zt::wire
