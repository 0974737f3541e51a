/*
 * Turns UTF-8 into ASCII one UTF-16 unit at a time. ASCII units pass through unchanged, and units
 * found in the Turkish table become their Latin letter. Any other unit becomes '?', except the low
 * half of a surrogate pair, so a four-byte character still gives a single '?'.
 */
#include "common/ascii_letters.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "common/utf16.h"

namespace zt {
namespace {

// The table is searched linearly. A letter missing from it falls through to '?'.
constexpr std::pair<char16_t, char> kTurkishLetters[] = {
    {u'ç', 'c'}, {u'Ç', 'C'}, {u'ğ', 'g'}, {u'Ğ', 'G'}, {u'ı', 'i'}, {u'İ', 'I'},
    {u'ö', 'o'}, {u'Ö', 'O'}, {u'ş', 's'}, {u'Ş', 'S'}, {u'ü', 'u'}, {u'Ü', 'U'},
    {u'â', 'a'}, {u'Â', 'A'}, {u'î', 'i'}, {u'Î', 'I'}, {u'û', 'u'}, {u'Û', 'U'},
};

}  // namespace

std::string asciiLetters(std::string_view utf8) {
  std::string ascii;
  for (const char16_t unit : utf8ToUtf16(utf8)) {
    if (unit < 0x80) {
      ascii.push_back(static_cast<char>(unit));
      continue;
    }
    const auto match = std::find_if(std::begin(kTurkishLetters), std::end(kTurkishLetters),
                                    [unit](const auto& letter) { return letter.first == unit; });
    if (match != std::end(kTurkishLetters)) {
      ascii.push_back(match->second);
    } else if (unit < 0xDC00 || unit > 0xDFFF) {  // a pair's second half: one '?' is enough
      ascii.push_back('?');
    }
  }
  return ascii;
}

}  // namespace zt
