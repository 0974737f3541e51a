/*
 * Builds a small PNG in memory without a compression library: a square of one colour with a border
 * at half intensity. It is written as the signature, an IHDR, one IDAT and an empty IEND. The IDAT
 * holds the pixel rows as uncompressed deflate blocks inside a zlib stream. appendChunk gives each
 * chunk its big-endian length and CRC.
 */
#include "server/adapters/zentaro_demo_picture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace zt::adapters {

namespace {

// The table-driven CRC-32 that PNG chunks carry. The table is built once, on the first call.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFU;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFU] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFU;
}

void appendBigEndian32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFU));
  }
}

void appendChunk(Bytes& png, std::string_view type, const Bytes& data) {
  appendBigEndian32(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeStart = png.size();
  png.insert(png.end(), type.begin(), type.end());
  png.insert(png.end(), data.begin(), data.end());
  // The CRC covers the chunk type and its data.
  appendBigEndian32(png, crc32(png.data() + typeStart, png.size() - typeStart));
}

// zlib stream holding `raw` in stored (uncompressed) deflate blocks.
Bytes storedZlib(const Bytes& raw) {
  // Blocks hold at most 65535 bytes. Each has a final-block flag byte, then its length and that
  // length's one's complement, low byte first. For empty input the do-while still writes one empty
  // final block. The Adler-32 of the raw bytes ends the stream, high byte first.
  Bytes out{0x78, 0x01};
  std::size_t offset = 0;
  do {
    const std::size_t length = std::min<std::size_t>(raw.size() - offset, 65535);
    const bool last = offset + length == raw.size();
    out.push_back(last ? 1 : 0);
    const auto len16 = static_cast<std::uint16_t>(length);
    const auto nlen16 = static_cast<std::uint16_t>(~len16);
    out.push_back(static_cast<std::uint8_t>(len16 & 0xFFU));
    out.push_back(static_cast<std::uint8_t>(len16 >> 8));
    out.push_back(static_cast<std::uint8_t>(nlen16 & 0xFFU));
    out.push_back(static_cast<std::uint8_t>(nlen16 >> 8));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
               raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
    offset += length;
  } while (offset < raw.size());
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521U;
    b = (b + a) % 65521U;
  }
  appendBigEndian32(out, (b << 16) | a);
  return out;
}

}  // namespace

Bytes demoPicturePng(int size, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  // Sides are clamped to 1..64, so a size of 100 gives 64 rows of 1 + 3*64 = 193 bytes. That is
  // 12352 bytes in all, which fits one stored block.
  const auto side = static_cast<std::uint32_t>(std::clamp(size, 1, 64));
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

  Bytes header;
  appendBigEndian32(header, side);
  appendBigEndian32(header, side);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  appendChunk(png, "IHDR", header);

  Bytes pixels;
  pixels.reserve(side * (1 + 3 * side));
  for (std::uint32_t y = 0; y < side; ++y) {
    pixels.push_back(0);  // filter: none
    for (std::uint32_t x = 0; x < side; ++x) {
      // Edge pixels take each channel halved, so red 200 becomes 100.
      const bool frame = x == 0 || y == 0 || x + 1 == side || y + 1 == side;
      for (std::uint8_t channel : {red, green, blue}) {
        pixels.push_back(frame ? static_cast<std::uint8_t>(channel / 2) : channel);
      }
    }
  }
  appendChunk(png, "IDAT", storedZlib(pixels));
  appendChunk(png, "IEND", {});
  return png;
}

}  // namespace zt::adapters
