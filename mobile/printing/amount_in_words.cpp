// The document total in words for the hand-held printer's field 35, in upper-case Turkish
// without Turkish letters (the printer's font has none).
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "mobile/operations/number_display.h"
#include "mobile/printing/handheld_layout.h"

namespace zt::mobile::printing {
namespace {

constexpr std::array<std::string_view, 10> kOnes = {"",    "BIR",  "IKI",  "UC",    "DORT",
                                                    "BES", "ALTI", "YEDI", "SEKIZ", "DOKUZ"};
constexpr std::array<std::string_view, 10> kTens = {"",     "ON",     "YIRMI",  "OTUZ",   "KIRK",
                                                    "ELLI", "ALTMIS", "YETMIS", "SEKSEN", "DOKSAN"};
constexpr std::int64_t kLimit = std::int64_t{1} << 31;

// One group of three digits with its unit word; "BIN" alone for a thousand (not "BIRBIN").
std::string groupWords(std::int64_t group, std::string_view unit) {
  if (group == 0) return "";
  if (group == 1 && unit == "BIN") return "BIN";
  std::string words;
  const std::int64_t hundreds = group / 100;
  if (hundreds == 1) {
    words = "YUZ";
  } else if (hundreds > 1) {
    words = std::string(kOnes[static_cast<std::size_t>(hundreds)]) + "YUZ";
  }
  words += kTens[static_cast<std::size_t>(group / 10 % 10)];
  words += kOnes[static_cast<std::size_t>(group % 10)];
  words += unit;
  return words;
}

// 0 <= n < 2^31.
std::string numberWords(std::int64_t n) {
  return groupWords(n / 1000000000, "MILYAR") + groupWords(n % 1000000000 / 1000000, "MILYON") +
         groupWords(n % 1000000 / 1000, "BIN") + groupWords(n % 1000, "");
}

}  // namespace

std::string amountInWords(double amount) {
  if (!std::isfinite(amount)) return "";
  // A negative total (a return larger than the sale) reads as the words of its size after
  // "EKSI", upper-case and without Turkish letters like the rest.
  if (amount < 0) {
    const std::string words = amountInWords(-amount);
    return words.empty() ? words : "EKSI" + words;
  }
  // Lira and kuruş come from the amount rounded to two decimals as text, so 0.29 gives 29 kuruş
  // however the binary value falls.
  const std::string text = ops::formatPattern(amount, "0.00", {',', '.'});
  const std::size_t point = text.find('.');
  if (point == std::string::npos || text.size() != point + 3) return "";
  // More than ten digits is beyond 2^31 without reading them.
  if (point > 10) return "";
  const std::int64_t lira = std::stoll(text.substr(0, point));
  const std::int64_t kurus = std::stoll(text.substr(point + 1));
  if (lira >= kLimit) return "";
  std::string words;
  if (lira > 0) words = numberWords(lira) + " TL";
  if (kurus > 0) words += numberWords(kurus) + " KR";
  return words;
}

}  // namespace zt::mobile::printing
