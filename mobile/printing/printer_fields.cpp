/*
 * Formats single values for the hand-held layout. Numbers go through an ops pattern built from the
 * decimal count, and are then padded or replaced by stars. Texts are padded or cut, Turkish
 * letters are turned into ASCII letters, and VAT slots become summary lines using the same number
 * formatting.
 */
#include "mobile/printing/printer_fields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "mobile/operations/number_display.h"

namespace zt::mobile::printing {
namespace {

// A design may ask for any number of decimals; more than a page line could show are never
// needed, and the cap keeps a bad design row from building a huge text.
constexpr int kMaxDecimals = 256;
// Width of the base column and of the amount column in a VAT summary line; paddedNumber keeps a
// wider number whole.
constexpr int kSummaryNumberWidth = 10;

// The printer's numbers are written as in the office's English-style reports.
constexpr ops::NumberSeparators kPrinterSeparators{',', '.'};

// A negative width gives an empty string instead of a huge size_t count.
std::string stars(int width) {
  return std::string(static_cast<std::size_t>(std::max(width, 0)), '*');
}

}  // namespace

std::optional<std::string> formatPrinterNumber(double value, int decimals) {
  if (!std::isfinite(value)) return std::nullopt;
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  // Pattern trace: decimals 3 gives "#,#0" + "." + "##" + "0" = "#,#0.##0", and decimals 0 leaves
  // "#,#0".
  std::string pattern = "#,#0";
  if (decimals > 0) {
    pattern += '.';
    pattern.append(static_cast<std::size_t>(decimals - 1), '#');
    pattern += '0';
  }
  return ops::formatPattern(value, pattern, kPrinterSeparators);
}

std::string paddedNumber(double value, int decimals, int width) {
  const std::optional<std::string> text = formatPrinterNumber(value, decimals);
  if (!text) return stars(width);
  return padLeft(*text, width);
}

std::string numberInField(double value, int decimals, int width) {
  const std::optional<std::string> text = formatPrinterNumber(value, decimals);
  if (width <= 0) return text.value_or("");
  // A number one byte too wide becomes all stars, e.g. "1,234.50" in width 7 gives "*******".
  if (!text || text->size() > static_cast<std::size_t>(width)) return stars(width);
  return padLeft(*text, width);
}

std::string padLeft(std::string text, int width) {
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

std::string fitText(std::string text, int width) {
  if (width > 0) text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

std::string withoutTurkishLetters(std::string_view utf8) {
  static constexpr std::array<std::pair<std::string_view, char>, 12> kLetters{{
      {"ğ", 'g'},
      {"ü", 'u'},
      {"ş", 's'},
      {"ö", 'o'},
      {"ç", 'c'},
      {"ı", 'i'},
      {"Ğ", 'G'},
      {"Ü", 'U'},
      {"Ö", 'O'},
      {"Ç", 'C'},
      {"Ş", 'S'},
      {"İ", 'I'},
  }};
  std::string out;
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    // At each position the table is tried in order. Every entry is a two-byte UTF-8 sequence, so a
    // match consumes both bytes; any other byte is copied as it is, one at a time.
    const auto letter = std::find_if(kLetters.begin(), kLetters.end(), [&](const auto& entry) {
      return utf8.substr(at, entry.first.size()) == entry.first;
    });
    if (letter != kLetters.end()) {
      out += letter->second;
      at += letter->first.size();
    } else {
      out += utf8[at++];
    }
  }
  return out;
}

std::string vatSummaryLine(const wire::TPrnKdvRec& slot, int decimals) {
  if (slot.KDVTUTARI == 0) return "";
  const double rate = slot.KDV;
  std::string line = rate > 10 ? "(%" : "(% ";
  // The "0" pattern shows the rate without decimals, e.g. 18.0 prints as "18".
  line += ops::formatPattern(rate, "0", kPrinterSeparators);
  line += ") ";
  line += paddedNumber(slot.MATRAH, decimals, kSummaryNumberWidth);
  line += " = ";
  line += paddedNumber(slot.KDVTUTARI, decimals, kSummaryNumberWidth);
  return line;
}

}  // namespace zt::mobile::printing
