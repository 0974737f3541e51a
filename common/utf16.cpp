/*
 * Converts between UTF-8 and UTF-16 without ever failing. decodeUtf8 checks one UTF-8 sequence at
 * a time against ranges chosen by its lead byte. utf8ToUtf16 splits code points above U+FFFF into
 * surrogate pairs under a unit limit, and utf16ToUtf8 rejoins pairs before handing each code point
 * to appendUtf8. Ill-formed input on either side becomes U+FFFD.
 */
#include "common/utf16.h"

#include <cstdint>

namespace zt {
namespace {

bool isHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Decodes the code point that starts at `pos` and moves `pos` past it. A bad sequence yields
// U+FFFD and leaves `pos` on the first byte that cannot belong to it.
char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<std::uint8_t>(text[pos++]);
  if (lead < 0x80) return lead;

  int continuations = 0;
  char32_t codePoint = 0;
  // low and high bound only the first continuation byte, and later ones are reset to 80-BF: lead
  // E0 must be followed by A0-BF, which rejects overlong forms such as E0 80 80.
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1;
    codePoint = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations = 2;
    codePoint = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuations = 3;
    codePoint = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    // Stray continuations 80-BF, C0 and C1 (which could only start overlong forms) and F5-FF each
    // give one U+FFFD and consume just that byte.
    return kReplacementCharacter;
  }

  for (int i = 0; i < continuations; ++i) {
    if (pos >= text.size()) return kReplacementCharacter;
    const auto next = static_cast<std::uint8_t>(text[pos]);
    // pos is not advanced past a bad byte, so that byte starts the next sequence: C3 41 gives
    // U+FFFD, then 'A'.
    if (next < low || next > high) return kReplacementCharacter;
    low = 0x80;
    high = 0xBF;
    codePoint = (codePoint << 6) | (next & 0x3Fu);
    ++pos;
  }
  return codePoint;
}

void appendUtf8(std::string& out, char32_t codePoint) {
  const auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
  if (codePoint < 0x80) {
    byte(codePoint);
  } else if (codePoint < 0x800) {
    byte(0xC0 | (codePoint >> 6));
    byte(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    byte(0xE0 | (codePoint >> 12));
    byte(0x80 | ((codePoint >> 6) & 0x3F));
    byte(0x80 | (codePoint & 0x3F));
  } else {
    byte(0xF0 | (codePoint >> 18));
    byte(0x80 | ((codePoint >> 12) & 0x3F));
    byte(0x80 | ((codePoint >> 6) & 0x3F));
    byte(0x80 | (codePoint & 0x3F));
  }
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8, std::size_t maxUnits) {
  std::u16string out;
  std::size_t pos = 0;
  while (pos < utf8.size() && out.size() < maxUnits) {
    const char32_t codePoint = decodeUtf8(utf8, pos);
    if (codePoint < 0x10000) {
      out.push_back(static_cast<char16_t>(codePoint));
      continue;
    }
    // For U+1F600 the offset is 0xF600, which gives high unit D83D and low unit DE00.
    const char32_t offset = codePoint - 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
    // Checked again because the high unit may have just reached the limit, which leaves a lone
    // high surrogate.
    if (out.size() < maxUnits) out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char32_t unit = utf16[i];
    if (isHighSurrogate(unit) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
      appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00u));
      ++i;
    } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      appendUtf8(out, kReplacementCharacter);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

}  // namespace zt
