#include "common/windows1254.h"

#include <array>
#include <cstdint>

#include "common/utf16.h"

namespace zt {
namespace {

// Windows-1254 bytes 0x80-0x9F; 0 marks the bytes the code page leaves undefined.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178,  // 98-9F
};

// Bytes 0xA0-0xFF are Latin-1 except the six Turkish letters that replace Ð, Ý, Þ, ð, ý, þ.
constexpr char16_t kLatin1Byte[] = {0xD0, 0xDD, 0xDE, 0xF0, 0xFD, 0xFE};
constexpr char16_t kTurkishLetter[] = {0x011E, 0x0130, 0x015E, 0x011F, 0x0131, 0x015F};

char toByte(char16_t unit) {
  if (unit < 0x80) return static_cast<char>(unit);
  for (std::size_t i = 0; i < std::size(kTurkishLetter); ++i) {
    if (unit == kTurkishLetter[i]) return static_cast<char>(kLatin1Byte[i]);
    if (unit == kLatin1Byte[i]) return '?';  // the byte now stands for the Turkish letter
  }
  if (unit >= 0xA0 && unit <= 0xFF) return static_cast<char>(unit);
  for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
    if (kHighControlRange[i] != 0 && unit == kHighControlRange[i]) {
      return static_cast<char>(0x80 + i);
    }
  }
  return '?';
}

bool isHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

char16_t toUnit(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte < 0xA0) {
    const char16_t unit = kHighControlRange[byte - 0x80];
    return unit != 0 ? unit : static_cast<char16_t>(kReplacementCharacter);
  }
  for (std::size_t i = 0; i < std::size(kLatin1Byte); ++i) {
    if (byte == kLatin1Byte[i]) return kTurkishLetter[i];
  }
  return byte;
}

}  // namespace

std::string windows1254ToUtf8(std::string_view bytes) {
  std::u16string units;
  units.reserve(bytes.size());
  for (char byte : bytes) units.push_back(toUnit(static_cast<unsigned char>(byte)));
  return utf16ToUtf8(units);
}

std::string utf8OrWindows1254(std::string_view bytes) {
  // Well-formed UTF-8 is exactly what survives the trip through UTF-16 unchanged.
  const bool wellFormed = utf16ToUtf8(utf8ToUtf16(bytes)) == bytes;
  return wellFormed ? std::string(bytes) : windows1254ToUtf8(bytes);
}

std::string utf8ToWindows1254(std::string_view utf8) {
  const std::u16string units = utf8ToUtf16(utf8);
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    // A character outside the BMP is one '?', not one per surrogate.
    if (isHighSurrogate(units[i]) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) ++i;
    out.push_back(toByte(units[i]));
  }
  return out;
}

}  // namespace zt
