/*
 * Turns expression values into display text. formatValue picks a path by DisplayFormat::Kind: a
 * float mask (formatFloatMask), a printf-style pattern (formatPrintf) or a date mask
 * (formatDateTimeMask), and falls back to formatDefault when the value's type does not fit. Every
 * numeric path goes through significantDigits and toDecimal, which round on decimal digit strings
 * rather than binary doubles, then through joined and grouped to add the sign and separators.
 * Dates arrive as wire day counts that wire::fromWireDate splits into civil fields. The file also
 * holds Turkish-aware case mapping and UTF-8 length and substring helpers; no function keeps state
 * between calls.
 */
#include "printserver/design/value_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/wire_date.h"

namespace zt::print {
namespace {

// More decimals than any office format asks for; keeps the digit strings short.
constexpr int kMaxDecimals = 30;

// A rounded number: the sign, the whole digits without leading zeros (at least "0"), and exactly
// as many fraction digits as were asked for. joined turns it back into text.
struct DecimalDigits {
  bool negative = false;
  std::string whole = "0";
  std::string fraction;
};

// The significant decimal digits of a positive finite value and the exponent of the first one.
// A value that is exactly a float32 (amounts the terminal stores as Single) gives the shortest
// digits that read back as that float: 35.4f is "354", not "354000015258789". Other values give
// 15 digits, as many as a double carries reliably.
void significantDigits(double magnitude, std::string& digits, int& exponent) {
  char buffer[64];
  // The range check keeps the float cast from overflowing or going subnormal, and the round-trip
  // equality holds only when the double has no bits beyond float precision. For example, 35.4f
  // widened is 35.400001525878906; it casts back to the same float, so the float branch is taken.
  // A double 0.1 does not survive the round trip, so it takes the 15-digit branch.
  const bool isFloat = magnitude <= std::numeric_limits<float>::max() &&
                       magnitude >= std::numeric_limits<float>::min() &&
                       static_cast<double>(static_cast<float>(magnitude)) == magnitude;
  // With no precision, the float overload prints the shortest digits that read back as that float.
  // Precision 14 in scientific form gives 15 significant digits: one before the point and 14 after
  // it.
  const auto written =
      isFloat ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(magnitude),
                              std::chars_format::scientific)
              : std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                              std::chars_format::scientific, 14);
  const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  // Scientific text such as "3.54e+01" splits into digits "354" and exponent 1. The '+' is removed
  // because from_chars for int does not accept it, while a '-' is parsed.
  const std::size_t e = text.find('e');
  digits.clear();
  for (char c : text.substr(0, e))
    if (c != '.') digits += c;
  std::string_view exponentText = text.substr(e + 1);
  if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
  exponent = 0;
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
}

// |value| with `decimals` decimals, rounded half away from zero on its 15 significant decimal
// digits, so a float32 amount such as 35.400001525878906 rounds as the 35.4 it stands for.
DecimalDigits toDecimal(double value, int decimals) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  DecimalDigits result;
  // NaN, infinities and zero all give "0" with the requested number of zero decimals and no sign.
  if (!std::isfinite(value) || value == 0) {
    result.fraction.assign(static_cast<std::size_t>(decimals), '0');
    return result;
  }
  result.negative = value < 0;
  std::string digits;
  int exponent = 0;
  significantDigits(std::fabs(value), digits, exponent);
  // wholeDigits counts the digits before the point: 35.4 gives "354" with exponent 1, so 2. For
  // 0.0354 (exponent -2), one zero is prepended ("0354") and wholeDigits becomes 0.
  long wholeDigits = exponent + 1;
  if (wholeDigits <= 0) {
    digits.insert(0, static_cast<std::size_t>(-wholeDigits), '0');
    wholeDigits = 0;
  }
  const std::size_t keep = static_cast<std::size_t>(wholeDigits + decimals);
  if (keep < digits.size()) {
    // Only the first dropped digit decides the rounding, and it is applied to the magnitude with
    // the sign added afterwards, so halves round away from zero. For example, 2.5 with 0 decimals
    // gives 3 and -2.5 gives -3.
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      std::size_t i = keep;
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        ++wholeDigits;
      } else {
        ++digits[i - 1];
      }
    }
  } else {
    // Fewer digits than needed are padded with zeros, so 35.4 with 3 decimals gives "35400".
    digits.append(keep - digits.size(), '0');
  }
  result.whole = digits.substr(0, static_cast<std::size_t>(wholeDigits));
  result.fraction = digits.substr(static_cast<std::size_t>(wholeDigits));
  const std::size_t firstNonZero = result.whole.find_first_not_of('0');
  // An empty whole part (value below 1) or one made only of padding zeros becomes "0".
  result.whole = firstNonZero == std::string::npos ? "0" : result.whole.substr(firstNonZero);
  // A negative value that rounds to all zeros, such as -0.004 with 2 decimals, loses its sign, so
  // "-0.00" is never produced.
  if (result.whole == "0" && result.fraction.find_first_not_of('0') == std::string::npos)
    result.negative = false;
  return result;
}

// head is the length of the first group. With separator ".", "1234567" has head 1 and gets
// separators before indexes 1 and 4, giving "1.234.567". When head is 0, as in "123456", the first
// separator goes before index 3.
std::string grouped(const std::string& whole, std::string_view separator) {
  if (separator.empty() || whole.size() <= 3) return whole;
  std::string text;
  const std::size_t head = whole.size() % 3;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i != 0 && (i - head) % 3 == 0 && i >= head) text += separator;
    text += whole[i];
  }
  return text;
}

// The decimal separator is written only when fraction digits are present.
std::string joined(const DecimalDigits& digits, std::string_view decimalSeparator,
                   std::string_view thousandSeparator) {
  std::string text = digits.negative ? "-" : "";
  text += grouped(digits.whole, thousandSeparator);
  if (!digits.fraction.empty()) text += std::string(decimalSeparator) + digits.fraction;
  return text;
}

// Precision counts significant digits and is held to 1..17. The output may be in exponent form,
// for example "1e+15". Only the point is replaced with the separator.
std::string generalText(double value, int significant, std::string_view decimalSeparator) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                     std::chars_format::general, std::clamp(significant, 1, 17));
  std::string text(buffer, written.ptr);
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, decimalSeparator);
  return text;
}

// Magnitudes from 1e-6 up to 1e15 are written in fixed form with at most 15 significant digits:
// the decimals are 14 minus the exponent. For example, 35.4f has exponent 1, so toDecimal is asked
// for 13 decimals, and trimming the trailing zeros leaves "35.4". There is no thousands grouping.
std::string numberWithSeparator(double value, std::string_view decimalSeparator) {
  if (!std::isfinite(value) || value == 0) return "0";
  const double magnitude = std::fabs(value);
  if (magnitude >= 1e15 || magnitude < 1e-6) return generalText(value, 15, decimalSeparator);
  std::string significant;
  int exponent = 0;
  significantDigits(magnitude, significant, exponent);
  DecimalDigits digits = toDecimal(value, 14 - exponent);
  while (!digits.fraction.empty() && digits.fraction.back() == '0') digits.fraction.pop_back();
  return joined(digits, decimalSeparator, "");
}

// Month names are indexed by civil.month - 1: kMonths serves "mmmm" and kShortMonths serves "mmm".
// The day tables start at Sunday, matching weekday 0 in formatDateTimeMask.
constexpr std::array<const char*, 12> kMonths = {"Ocak",  "Şubat",   "Mart",   "Nisan",
                                                 "Mayıs", "Haziran", "Temmuz", "Ağustos",
                                                 "Eylül", "Ekim",    "Kasım",  "Aralık"};
constexpr std::array<const char*, 12> kShortMonths = {"Oca", "Şub", "Mar", "Nis", "May", "Haz",
                                                      "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"};
constexpr std::array<const char*, 7> kDays = {"Pazar",    "Pazartesi", "Salı",     "Çarşamba",
                                              "Perşembe", "Cuma",      "Cumartesi"};
constexpr std::array<const char*, 7> kShortDays = {"Paz", "Pzt", "Sal", "Çar", "Per", "Cum", "Cmt"};

std::string twoDigits(int value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Counts the repeats of `letter` at `at` without regard to case. `letter` must already be lower
// case, because only the mask side is lowered.
std::size_t runOf(std::string_view mask, std::size_t at, char letter) {
  std::size_t end = at;
  while (end < mask.size() && lowerAscii(mask[end]) == letter) ++end;
  return end - at;
}

// Decodes one code point at `at`; invalid bytes come back as themselves with length 1.
char32_t decode(std::string_view text, std::size_t at, std::size_t& length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  // The lead byte sets how many continuation bytes follow. A stray continuation byte (0x80 to
  // 0xBF) gets extra 0 and is returned as itself. A sequence that would run past the end, or has a
  // byte that is not a continuation byte, is also returned as its single lead byte.
  const std::size_t extra = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
  if (first < 0x80 || extra == 0 || at + extra >= text.size()) {
    length = 1;
    return first;
  }
  // 0x3F >> extra leaves the payload bits of the lead byte: 0x1F for two-byte sequences, 0x0F for
  // three-byte and 0x07 for four-byte.
  char32_t code = first & (0x3Fu >> extra);
  for (std::size_t i = 1; i <= extra; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      length = 1;
      return first;
    }
    code = (code << 6) | (byte(at + i) & 0x3Fu);
  }
  length = extra + 1;
  return code;
}

// Chooses one to four bytes by the code point's range and fills each continuation byte with six
// payload bits.
void encode(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Upper/lower pairs beyond ASCII that Turkish texts use; i/İ and ı/I are handled on their own.
constexpr std::array<std::pair<char32_t, char32_t>, 9> kCasePairs = {{{U'ğ', U'Ğ'},
                                                                      {U'ü', U'Ü'},
                                                                      {U'ş', U'Ş'},
                                                                      {U'ö', U'Ö'},
                                                                      {U'ç', U'Ç'},
                                                                      {U'â', U'Â'},
                                                                      {U'î', U'Î'},
                                                                      {U'û', U'Û'},
                                                                      {U'é', U'É'}}};

// Bytes that do not decode are copied unchanged rather than replaced, so mapping a text never
// alters its malformed parts.
template <typename Map>
std::string mapCodePoints(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size() + 4);
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 1;
    const char32_t code = decode(text, at, length);
    if (length == 1 && static_cast<unsigned char>(text[at]) >= 0x80)
      out += text[at];  // not UTF-8: kept as it is
    else
      encode(map(code), out);
    at += length;
  }
  return out;
}

}  // namespace

ExprValue toExprValue(const Value& value) {
  // Each alternative of Value is returned as an ExprValue by conversion, so every Value
  // alternative must also be one of ExprValue's.
  return std::visit([](const auto& v) -> ExprValue { return v; }, value);
}

// Uses a comma as the decimal separator without grouping, so 1234.5 gives "1234,5".
std::string formatNumber(double value) {
  return numberWithSeparator(value, ",");
}

std::string formatDate(DateTimeValue value) {
  if (wire::isNoDate(value.days)) return "";
  // A day count strictly between 0 and 1 holds only a time, so 0.5 prints as "12:00:00". Other
  // dates show the time only when hour, minute or second is nonzero.
  if (value.days > 0 && value.days < 1) return formatDateTimeMask("hh:nn:ss", value.days);
  const wire::CivilDateTime civil = wire::fromWireDate(value.days);
  const bool hasTime = civil.hour != 0 || civil.minute != 0 || civil.second != 0;
  return formatDateTimeMask(hasTime ? "dd.mm.yyyy hh:nn:ss" : "dd.mm.yyyy", value.days);
}

std::string formatDefault(const ExprValue& value) {
  if (const auto* number = std::get_if<double>(&value)) return formatNumber(*number);
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* date = std::get_if<DateTimeValue>(&value)) return formatDate(*date);
  // Any other alternative, such as an empty value, prints as nothing.
  if (const auto* truth = std::get_if<bool>(&value)) return *truth ? "True" : "False";
  return "";
}

std::string formatValue(const ExprValue& value, const DisplayFormat& format, bool hideZeros) {
  const double* number = std::get_if<double>(&value);
  // This first check hides only numbers. The check below also hides a date or a numeric text whose
  // value is zero, but only under a Numeric format.
  if (hideZeros && number && *number == 0) return "";
  switch (format.kind) {
    // Accepts a number, a date's day count, or a text that parseNumber accepts. Any other value is
    // printed the default way.
    case DisplayFormat::Kind::Numeric: {
      double x = 0;
      if (number)
        x = *number;
      else if (const auto* date = std::get_if<DateTimeValue>(&value))
        x = date->days;
      else if (const auto* text = std::get_if<std::string>(&value); !text || !parseNumber(*text, x))
        return formatDefault(value);
      if (hideZeros && x == 0) return "";
      // An empty format gives the plain number, and any '%' selects printf style, so a mask cannot
      // contain a literal percent sign.
      if (format.formatStr.empty()) return numberWithSeparator(x, format.decimalSeparator);
      if (format.formatStr.find('%') != std::string::npos)
        return formatPrintf(format.formatStr, x, format.decimalSeparator, format.thousandSeparator);
      return formatFloatMask(format.formatStr, x, format.decimalSeparator,
                             format.thousandSeparator);
    }
    // A bare number is taken as a day count. An empty format uses formatDate's automatic choice of
    // date, time or both.
    case DisplayFormat::Kind::DateTime: {
      double days = 0;
      if (const auto* date = std::get_if<DateTimeValue>(&value))
        days = date->days;
      else if (number)
        days = *number;
      else
        return formatDefault(value);
      if (format.formatStr.empty()) return formatDate(DateTimeValue{days});
      return formatDateTimeMask(format.formatStr, days);
    }
    // formatStr holds "false text,true text", split at the first comma. For example, "No,Yes"
    // prints "Yes" for true and for any nonzero number.
    case DisplayFormat::Kind::Boolean: {
      bool truth = false;
      if (const auto* b = std::get_if<bool>(&value))
        truth = *b;
      else if (number)
        truth = *number != 0;
      else
        return formatDefault(value);
      const std::size_t comma = format.formatStr.find(',');
      if (comma == std::string::npos) return truth ? "True" : "False";
      return truth ? format.formatStr.substr(comma + 1) : format.formatStr.substr(0, comma);
    }
    case DisplayFormat::Kind::Text:
      break;
  }
  return formatDefault(value);
}

std::string formatFloatMask(std::string_view mask, double value, std::string_view decimalSeparator,
                            std::string_view thousandSeparator) {
  if (!std::isfinite(value)) value = 0;
  // Sections: positive;negative;zero. Quoted texts may hold ';'.
  std::vector<std::string_view> sections;
  // Splits the mask at ';' outside quotes. An unterminated quote swallows every ';' after it.
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (quote) {
      if (mask[i] == quote) quote = 0;
    } else if (mask[i] == '\'' || mask[i] == '"') {
      quote = mask[i];
    } else if (mask[i] == ';') {
      sections.push_back(mask.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(mask.substr(start));
  std::string_view section = sections[0];
  bool signWritten = false;
  // The negative section writes its own sign, so the value is made positive and joined adds no
  // '-'. The zero section is used only when the value is exactly zero before rounding. An empty
  // chosen section falls back to the first section, or to the plain number if that is empty too.
  if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
    section = sections[1];
    value = -value;
    signWritten = true;
  } else if (value == 0 && sections.size() >= 3 && !sections[2].empty()) {
    section = sections[2];
  }
  if (section.empty()) return numberWithSeparator(value, decimalSeparator);

  std::string prefix, suffix, pattern;
  // Literals before the first digit character go to the prefix, and literals after it go to the
  // suffix. Once the suffix has content, a later '#', '0', ',' or '.' also becomes a literal.
  // Quoted text is copied without its quotes, and setting i to the closing quote lets the loop
  // step past it.
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    std::string* literal = pattern.empty() ? &prefix : &suffix;
    if (c == '\'' || c == '"') {
      const std::size_t end = section.find(c, i + 1);
      const std::size_t stop = end == std::string_view::npos ? section.size() : end;
      *literal += section.substr(i + 1, stop - i - 1);
      i = stop;
    } else if ((c == '#' || c == '0' || c == ',' || c == '.') && suffix.empty()) {
      pattern += c;
    } else {
      *literal += c;
    }
  }
  // A section with no digit characters prints only its literals.
  if (pattern.empty()) return prefix + suffix;
  // Commas in the whole part turn on grouping, and each '0' is a minimum digit. The fraction's
  // length is the maximum number of decimals. For example, "#,##0.0#" on 1234.567 with decimal ','
  // and thousands '.' rounds to "1234.57" and gives "1.234,57", while 1234.5 gives "1.234,5".
  const std::size_t point = pattern.find('.');
  const std::string wholePattern = pattern.substr(0, point);
  std::string fractionPattern = point == std::string::npos ? "" : pattern.substr(point + 1);
  std::erase(fractionPattern, ',');
  std::erase(fractionPattern, '.');
  const bool grouping = wholePattern.find(',') != std::string::npos;
  const auto minWhole =
      static_cast<std::size_t>(std::count(wholePattern.begin(), wholePattern.end(), '0'));
  const auto minFraction =
      static_cast<std::size_t>(std::count(fractionPattern.begin(), fractionPattern.end(), '0'));
  DecimalDigits digits = toDecimal(value, static_cast<int>(fractionPattern.size()));
  while (digits.fraction.size() > minFraction && digits.fraction.back() == '0')
    digits.fraction.pop_back();
  // With no '0' in the whole pattern, a zero whole part disappears, so "#.00" on 0.5 gives ".50".
  // Padding then brings the whole part to the minimum length, so "000" on 7 gives "007".
  if (digits.whole == "0" && minWhole == 0) digits.whole.clear();
  if (digits.whole.size() < minWhole) digits.whole.insert(0, minWhole - digits.whole.size(), '0');
  if (signWritten) digits.negative = false;
  return prefix + joined(digits, decimalSeparator, grouping ? thousandSeparator : "") + suffix;
}

std::string formatPrintf(std::string_view format, double value, std::string_view decimalSeparator,
                         std::string_view thousandSeparator) {
  if (!std::isfinite(value)) value = 0;
  std::string out;
  bool used = false;
  // Reads each placeholder as '%', an optional '-', a width, and an optional '.' with a precision.
  // Width and precision stop growing once they pass 999, which keeps the padding bounded. "%%"
  // prints one '%'.
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    const bool leftAlign = j < format.size() && format[j] == '-';
    if (leftAlign) ++j;
    int width = 0, precision = -1;
    while (j < format.size() && format[j] >= '0' && format[j] <= '9' && width < 1000)
      width = width * 10 + (format[j++] - '0');
    if (j < format.size() && format[j] == '.') {
      precision = 0;
      ++j;
      while (j < format.size() && format[j] >= '0' && format[j] <= '9' && precision < 1000)
        precision = precision * 10 + (format[j++] - '0');
    }
    // A placeholder cut off before its type letter is copied as written, and nothing after it
    // remains to scan.
    if (j >= format.size()) {  // no type letter: kept as written
      out += format.substr(i);
      break;
    }
    const char type = lowerAscii(format[j]);
    std::string text;
    // Only the first placeholder receives the value. The type letter is matched without regard to
    // case.
    if (used) {
      text = "";  // one value per format; further placeholders print nothing
    } else if (type == 'n' || type == 'm') {
      text = joined(toDecimal(value, precision < 0 ? 2 : precision), decimalSeparator,
                    thousandSeparator);
    } else if (type == 'f') {
      text = joined(toDecimal(value, precision < 0 ? 2 : precision), decimalSeparator, "");
    } else if (type == 'd' || type == 'u') {
      DecimalDigits digits = toDecimal(value, 0);
      if (precision > 0 && digits.whole.size() < static_cast<std::size_t>(precision))
        digits.whole.insert(0, static_cast<std::size_t>(precision) - digits.whole.size(), '0');
      text = joined(digits, decimalSeparator, "");
    } else if (type == 'g') {
      text = generalText(value, precision <= 0 ? 15 : precision, decimalSeparator);
    } else if (type == 'e') {
      // Precision counts significant digits, so the digits after the point are one fewer; the
      // default gives 15 significant digits.
      char buffer[64];
      const auto written =
          std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                        std::clamp(precision < 0 ? 14 : precision - 1, 0, 17));
      text.assign(buffer, written.ptr);
      const std::size_t point = text.find('.');
      if (point != std::string::npos) text.replace(point, 1, decimalSeparator);
    } else {
      text = numberWithSeparator(value, decimalSeparator);
    }
    used = true;
    // Padding counts code points, so a separator of several bytes still counts as one character.
    // For example, "%10.2n" on 1234.5 with ',' and '.' gives two spaces and then "1.234,50". With
    // '-', the padding goes on the right.
    const std::size_t length = utf8Length(text);
    if (static_cast<std::size_t>(width) > length) {
      const std::string pad(static_cast<std::size_t>(width) - length, ' ');
      text = leftAlign ? text + pad : pad + text;
    }
    out += text;
    // Setting i to the type letter lets the loop's increment resume after it.
    i = j;
  }
  return out;
}

std::string formatDateTimeMask(std::string_view mask, double days) {
  const bool noDate = wire::isNoDate(days);
  const wire::CivilDateTime civil = wire::fromWireDate(days);
  const long long wholeDays = noDate ? 0 : static_cast<long long>(std::floor(days));
  // Day 0 maps to index 6, Saturday. The extra + 7 and % 7 keep negative day counts in range, so
  // day -1 gives 5, Friday.
  const auto weekday = static_cast<std::size_t>(((wholeDays + 6) % 7 + 7) % 7);  // 0 = Sunday
  std::string out;
  bool afterHour = false;  // "mm" right after an hour means minutes
  for (std::size_t i = 0; i < mask.size();) {
    const char c = lowerAscii(mask[i]);
    // Quoted text is copied without its quotes. An unterminated quote runs to the end of the mask.
    if (mask[i] == '\'' || mask[i] == '"') {
      const std::size_t end = mask.find(mask[i], i + 1);
      const std::size_t stop = end == std::string_view::npos ? mask.size() : end;
      out += mask.substr(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    const std::size_t run = runOf(mask, i, c);
    switch (c) {
      case 'y':
        // One or two letters give the year's last two digits, and more letters give the full year.
        out += run <= 2 ? twoDigits(civil.year % 100) : std::to_string(civil.year);
        break;
      case 'm':
        // After an hour, with only spaces, colons or dots between, one or two 'm's mean minutes.
        // So "hh:mm" shows minutes and "dd.mm" shows the month. Three or more 'm's always mean a
        // month name.
        if (afterHour && run <= 2) {
          out += run == 1 ? std::to_string(civil.minute) : twoDigits(civil.minute);
        } else {
          const auto month = static_cast<std::size_t>(civil.month - 1);
          out += run == 1   ? std::to_string(civil.month)
                 : run == 2 ? twoDigits(civil.month)
                 : run == 3 ? kShortMonths[month]
                            : kMonths[month];
        }
        break;
      case 'd':
        // One or two letters give the day of the month, three or four give the weekday name, five
        // give the short date, and six or more give the long form built from "d mmmm yyyy dddd".
        out += run == 1   ? std::to_string(civil.day)
               : run == 2 ? twoDigits(civil.day)
               : run == 3 ? kShortDays[weekday]
               : run == 4 ? kDays[weekday]
               : run == 5 ? formatDateTimeMask("dd.mm.yyyy", days)
                          : formatDateTimeMask("d mmmm yyyy dddd", days);
        break;
      case 'h':
        out += run == 1 ? std::to_string(civil.hour) : twoDigits(civil.hour);
        break;
      case 'n':
        out += run == 1 ? std::to_string(civil.minute) : twoDigits(civil.minute);
        break;
      case 's':
        out += run == 1 ? std::to_string(civil.second) : twoDigits(civil.second);
        break;
      case 'z': {
        std::string ms = std::to_string(civil.millisecond);
        // Three or more 'z's pad the milliseconds to three digits, while one or two print them as
        // they are.
        if (run >= 3) ms.insert(0, 3 - ms.size(), '0');
        out += ms;
        break;
      }
      case 'c':
        out += formatDate(DateTimeValue{days});
        break;
      // Each slash prints as a dot, so "dd/mm/yyyy" comes out as day.month.year.
      case '/':
        out += std::string(run, '.');
        break;
      // Any other character is copied with its whole run, so every run is consumed in one step.
      default:
        out += mask.substr(i, run);
        break;
    }
    // Spaces, colons and dots keep the hour context for a following "mm". Any other character,
    // including a run of 'm's itself, ends it.
    if (c == 'h')
      afterHour = true;
    else if (c != ' ' && c != ':' && c != '.')
      afterHour = false;
    i += run;
  }
  return out;
}

std::string turkishUpper(std::string_view text) {
  return mapCodePoints(text, [](char32_t c) -> char32_t {
    // Dotted i becomes İ and dotless ı becomes I, so "istanbul" gives "İSTANBUL". Other ASCII
    // letters shift by case, and the remaining letters go through kCasePairs.
    if (c == U'i') return U'İ';
    if (c == U'ı') return U'I';
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    for (const auto& [lower, upper] : kCasePairs)
      if (c == lower) return upper;
    return c;
  });
}

std::string turkishLower(std::string_view text) {
  return mapCodePoints(text, [](char32_t c) -> char32_t {
    if (c == U'I') return U'ı';
    if (c == U'İ') return U'i';
    if (c >= U'A' && c <= U'Z') return c - U'A' + U'a';
    for (const auto& [lower, upper] : kCasePairs)
      if (c == upper) return lower;
    return c;
  });
}

std::size_t utf8Length(std::string_view text) {
  // Counts every byte that is not a continuation byte (10xxxxxx). A stray continuation byte is
  // therefore not counted, while every other malformed byte counts as one character.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// start and count are in code points. A start past the end gives "", and a count that runs past
// the end stops at the end, so ("çay", 1, 5) gives "ay".
std::string utf8Substring(std::string_view text, std::size_t start, std::size_t count) {
  std::size_t index = 0, begin = text.size(), end = text.size();
  for (std::size_t at = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (index == start) begin = at;
    if (index == start + count) {
      end = at;
      break;
    }
    ++index;
  }
  if (begin >= end) return "";
  return std::string(text.substr(begin, end - begin));
}

// Spaces are trimmed and one leading '+' is dropped, while from_chars accepts a '-'. Texts longer
// than 64 bytes are rejected. The whole text must parse as a finite fixed-form number, so "1e5"
// and "1.234,5" are both rejected.
bool parseNumber(std::string_view text, double& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.size() > 64) return false;
  std::string copy(text);
  // A comma counts as the decimal point, so "3,5" reads as 3.5.
  std::replace(copy.begin(), copy.end(), ',', '.');
  const auto result =
      std::from_chars(copy.data(), copy.data() + copy.size(), value, std::chars_format::fixed);
  return result.ec == std::errc{} && result.ptr == copy.data() + copy.size() &&
         std::isfinite(value);
}

}  // namespace zt::print
