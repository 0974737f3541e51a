#pragma once
// The code lists of the price protocols and the download filters: comparison codes, customer
// field codes and stock field codes. Conditions store codes, never column names or SQL, so the
// protocol screen, the settings screen, the adapters' filters and the terminal's pricing all
// read them from these tables; a column name reaches SQL only from here.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zt {

// One comparison code (OPERAND of a protocol condition, OP of a download filter).
struct ComparisonCode {
  int code;
  std::string_view caption;      // "Başlar", as the screens show it
  bool negated;                  // the comparison is preceded by NOT
  std::string_view op;           // " LIKE ", " = ", " IS NULL"
  bool usesValue;                // false for IS NULL / IS NOT NULL
  std::string_view valuePrefix;  // added before the value inside the literal ("%")
  std::string_view valueSuffix;  // added after it
};

// A field code (FIELDNAME of a protocol condition, FIELD of a download filter).
struct FieldCode {
  int code;
  std::string_view caption;  // "Firma Kodu"
  std::string_view column;   // FIRMAKODU
};

// The settings screen's download filters put this entry before the comparison codes: no filter.
inline constexpr int kNoFilterCode = -1;
inline constexpr std::string_view kNoFilterCaption = "Kullanılmıyor";

// Codes 0-9 in code order.
std::span<const ComparisonCode> comparisonCodes();
// Codes 0-13 (FIRMAKODU ... ULKE) in code order.
std::span<const FieldCode> customerFieldCodes();
// Codes 0-8 (STOKKODU ... KOD5) in code order.
std::span<const FieldCode> stockFieldCodes();

// nullopt for a code outside the list.
std::optional<ComparisonCode> comparisonCode(std::int64_t code);
std::optional<std::string_view> customerFieldColumn(std::int64_t code);
std::optional<std::string_view> stockFieldColumn(std::int64_t code);

// The comparison without its column, e.g. " LIKE 'A%'" for code 0 and value "A",
// " NOT LIKE '%A%'" for code 3, " IS NULL" for code 6 (the value is not used). The value is a
// quoted literal (inner quotes doubled). nullopt for an unknown code.
std::optional<std::string> comparisonOperatorPart(std::int64_t code, std::string_view value);

// The condition for `column` (a name from the field tables above) and `value`:
// "FIRMAADI LIKE 'A%'", " NOT FIRMAADI LIKE '%A%'" (code 3), "KOD1 IS NULL". nullopt for an
// unknown code.
std::optional<std::string> conditionText(std::int64_t code, std::string_view column,
                                         std::string_view value);

}  // namespace zt
