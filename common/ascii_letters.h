#pragma once
// Text for peers and names that hold ASCII only (protocol lines, file names): Turkish letters
// keep their plain Latin letters, so that "Ş" and "Ç" still read, and differ, as "S" and "C".
#include <string>
#include <string_view>

namespace zt {

// UTF-8 to ASCII: the Turkish letters (circumflexed vowels too) become their plain Latin
// letters, every other non-ASCII character one '?'.
std::string asciiLetters(std::string_view utf8);

}  // namespace zt
