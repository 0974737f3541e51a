/*
 * Turns a stock count's name as sent into a name a file can take. The text is read as UTF-8 or
 * Windows-1254 and reduced to ASCII letters; then each forbidden byte and each pair of dots
 * becomes '_'. A name over the limit is shortened and ends in an eight-digit hexadecimal checksum
 * of the text as sent.
 */
#include "server/protocol/count_name.h"

#include <cstdint>
#include <string_view>

#include "common/ascii_letters.h"
#include "common/windows1254.h"

namespace zt::protocol {
namespace {

// FNV-1a: the same name gives the same file name on every server and every run.
std::string checksumOf(const std::string& text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out(8, '0');
  for (int i = 7; i >= 0; --i, hash >>= 4) out[static_cast<std::size_t>(i)] = kHex[hash & 15u];
  return out;
}

}  // namespace

std::string plainCountName(const std::string& name) {
  std::string plain;
  for (const char c : asciiLetters(utf8OrWindows1254(name))) {
    const auto u = static_cast<unsigned char>(c);
    const bool forbidden =
        u < 32 || u >= 127 || std::string_view("/\\:<>\"|?*").find(c) != std::string_view::npos;
    plain.push_back(forbidden ? '_' : c);
  }
  // Two characters become two, and the search restarts from the front, so "..." becomes "__." and
  // then stops.
  for (std::size_t dots = plain.find(".."); dots != std::string::npos; dots = plain.find("..")) {
    plain.replace(dots, 2, "__");
  }
  if (plain.empty()) return "SAYIM";
  if (plain.size() > kMaxCountNameLength) {
    const std::string checksum = checksumOf(name);
    // With the limit 100 and an 8-character checksum, 91 characters are kept, so the result with
    // '_' and the checksum is exactly 100.
    plain.resize(kMaxCountNameLength - checksum.size() - 1);
    plain += "_" + checksum;
  }
  return plain;
}

}  // namespace zt::protocol
