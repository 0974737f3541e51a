#pragma once
// Conversions between UTF-8 (our strings) and UTF-16 (the wire's and the terminal's text).
// Neither direction ever fails: broken input becomes U+FFFD, so a peer's bytes cannot stop a read.
#include <cstddef>
#include <string>
#include <string_view>

namespace zt {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// UTF-8 to UTF-16. Each ill-formed sequence (overlong forms, encoded surrogates, values above
// U+10FFFF, stray or missing continuation bytes) becomes one U+FFFD per maximal bad subpart.
// Stops after `maxUnits` units, even in the middle of a surrogate pair.
std::u16string utf8ToUtf16(std::string_view utf8, std::size_t maxUnits = std::u16string::npos);

// UTF-16 to UTF-8. A surrogate without its partner becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace zt
