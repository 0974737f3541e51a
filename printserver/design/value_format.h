#pragma once
// Values as design texts print them: numbers with the Turkish office separators (decimal ",",
// thousands "."), Turkish month names, display formats of memos, and the UTF-8 text helpers the
// expression functions need (Turkish upper/lower case, character counts).
#include <string>
#include <string_view>
#include <variant>

#include "printserver/core/report_data.h"

namespace zt::print {

// What an expression computes: a field's value or a truth value from a comparison.
using ExprValue = std::variant<std::monostate, double, std::string, DateTimeValue, bool>;

ExprValue toExprValue(const Value& value);

struct DisplayFormat {
  enum class Kind { Text, Numeric, DateTime, Boolean };
  Kind kind = Kind::Text;
  std::string formatStr;
  std::string decimalSeparator = ",";
  std::string thousandSeparator = ".";
};

// Up to 15 significant digits, trailing zeros dropped, "," before the decimals: 35.4 -> "35,4". A
// value that is exactly a float32 prints as that float's shortest digits, so the float32 amount
// 35.400001525878906 prints "35,4" too. Not-finite numbers print as "0".
std::string formatNumber(double value);

// "dd.mm.yyyy", with " hh:nn:ss" when there is a time of day; a bare time (under one day) as
// "hh:nn:ss"; 0 (no date) as "".
std::string formatDate(DateTimeValue value);

// The text of a value without a display format; true/false as "True"/"False".
std::string formatDefault(const ExprValue& value);

// A value under a memo's display format. hideZeros prints a zero number as "".
std::string formatValue(const ExprValue& value, const DisplayFormat& format, bool hideZeros);

// A number under a mask such as "#,##0.00", "0.00", "#,0.##" (sections "pos;neg;zero" allowed,
// other characters and quoted texts are copied).
std::string formatFloatMask(std::string_view mask, double value, std::string_view decimalSeparator,
                            std::string_view thousandSeparator);

// A number under a printf-like format: "%2.2n" grouped, "%.2f" fixed, "%g" general, "%d" whole;
// text around the % is kept.
std::string formatPrintf(std::string_view format, double value, std::string_view decimalSeparator,
                         std::string_view thousandSeparator);

// A date under a mask such as "dd.mm.yyyy hh:nn:ss" or "d mmmm yyyy" (Turkish month and day
// names; "/" prints as ".").
std::string formatDateTimeMask(std::string_view mask, double days);

// Upper and lower case with the Turkish pairs i/İ and ı/I, and ğ ü ş ö ç.
std::string turkishUpper(std::string_view text);
std::string turkishLower(std::string_view text);

// Characters (code points) of UTF-8 text, and `count` of them from the 0-based `start`.
std::size_t utf8Length(std::string_view text);
std::string utf8Substring(std::string_view text, std::size_t start, std::size_t count);

// A number written with "." or "," before the decimals; false for anything else.
bool parseNumber(std::string_view text, double& value);

}  // namespace zt::print
