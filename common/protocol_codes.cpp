/*
 * Holds the comparison, customer-field and stock-field tables, where each code is the entry's
 * index, and turns a code plus a value into SQL fragments. Every lookup goes through entryAt, so
 * an unknown code comes back as nullopt and never reaches SQL. Both fragment builders share
 * literal for the quoted value.
 */
#include "common/protocol_codes.h"

#include <array>

#include "common/sql_text.h"

namespace zt {
namespace {

// Position equals code. Code 3 is code 2 with negated set, so it becomes NOT ... LIKE '%v%'.
constexpr std::array<ComparisonCode, 10> kComparisons{{
    {0, "Başlar", false, " LIKE ", true, "", "%"},
    {1, "Biter", false, " LIKE ", true, "%", ""},
    {2, "İçerir", false, " LIKE ", true, "%", "%"},
    {3, "İçermez", true, " LIKE ", true, "%", "%"},
    {4, "Eşittir", false, " = ", true, "", ""},
    {5, "Farklıdır", false, " <> ", true, "", ""},
    {6, "Boş", false, " IS NULL", false, "", ""},
    {7, "Dolu", false, " IS NOT NULL", false, "", ""},
    {8, "Büyüktür", false, " > ", true, "", ""},
    {9, "Küçüktür", false, " < ", true, "", ""},
}};

// Position equals code here too, so adding an entry at the end leaves every existing code naming
// the same column.
constexpr std::array<FieldCode, 14> kCustomerFields{{
    {0, "Firma Kodu", "FIRMAKODU"},
    {1, "Firma Adı", "FIRMAADI"},
    {2, "Firma Ünvanı", "FIRMAUNVANI"},
    {3, "Grup Adı", "GRUPADI"},
    {4, "Özel Kod 1", "KOD1"},
    {5, "Özel Kod 2", "KOD2"},
    {6, "Özel Kod 3", "KOD3"},
    {7, "Özel Kod 4", "KOD4"},
    {8, "Özel Kod 5", "KOD5"},
    {9, "EMail", "EMAIL"},
    {10, "Web Adresi", "URL"},
    {11, "İlçe", "ILCE"},
    {12, "Şehir", "SEHIR"},
    {13, "Ülke", "ULKE"},
}};

// The stock table keeps the group name in ETKENMADDE and the sub-group name in GRUPADI.
constexpr std::array<FieldCode, 9> kStockFields{{
    {0, "Stok Kodu", "STOKKODU"},
    {1, "Cinsi", "CINSI"},
    {2, "Grup Adı", "ETKENMADDE"},
    {3, "Alt Grup Adı", "GRUPADI"},
    {4, "Özel Kod 1", "KOD1"},
    {5, "Özel Kod 2", "KOD2"},
    {6, "Özel Kod 3", "KOD3"},
    {7, "Özel Kod 4", "KOD4"},
    {8, "Özel Kod 5", "KOD5"},
}};

// The negative check comes first, so the unsigned cast never sees a negative code. Code N or
// higher also yields nullptr.
template <typename T, std::size_t N>
const T* entryAt(const std::array<T, N>& table, std::int64_t code) {
  if (code < 0 || static_cast<std::uint64_t>(code) >= N) return nullptr;
  return &table[static_cast<std::size_t>(code)];
}

// The prefix and suffix go inside the quotes before quoting. For example, code 1 with value A
// gives '%A', and an apostrophe in the value is doubled. For IS NULL and IS NOT NULL the result is
// empty, because op is already complete.
std::string literal(const ComparisonCode& c, std::string_view value) {
  if (!c.usesValue) return {};
  std::string pattern(c.valuePrefix);
  pattern += value;
  pattern += c.valueSuffix;
  return sqlQuote(pattern);
}

}  // namespace

std::span<const ComparisonCode> comparisonCodes() {
  return kComparisons;
}

std::span<const FieldCode> customerFieldCodes() {
  return kCustomerFields;
}

std::span<const FieldCode> stockFieldCodes() {
  return kStockFields;
}

std::optional<ComparisonCode> comparisonCode(std::int64_t code) {
  const ComparisonCode* c = entryAt(kComparisons, code);
  if (c == nullptr) return std::nullopt;
  return *c;
}

std::optional<std::string_view> customerFieldColumn(std::int64_t code) {
  const FieldCode* f = entryAt(kCustomerFields, code);
  if (f == nullptr) return std::nullopt;
  return f->column;
}

std::optional<std::string_view> stockFieldColumn(std::int64_t code) {
  const FieldCode* f = entryAt(kStockFields, code);
  if (f == nullptr) return std::nullopt;
  return f->column;
}

std::optional<std::string> comparisonOperatorPart(std::int64_t code, std::string_view value) {
  const ComparisonCode* c = entryAt(kComparisons, code);
  if (c == nullptr) return std::nullopt;
  // Here NOT goes directly before the operator. For example, code 3 with value A gives " NOT LIKE
  // '%A%'".
  std::string part = c->negated ? " NOT" : "";
  part += c->op;
  part += literal(*c, value);
  return part;
}

std::optional<std::string> conditionText(std::int64_t code, std::string_view column,
                                         std::string_view value) {
  const ComparisonCode* c = entryAt(kComparisons, code);
  if (c == nullptr) return std::nullopt;
  // Here NOT goes before the column, giving " NOT FIRMAADI LIKE '%A%'". A condition that is not
  // negated starts with the column itself, with no leading space. The column is inserted as given.
  std::string text = c->negated ? " NOT " : "";
  text += column;
  text += c->op;
  text += literal(*c, value);
  return text;
}

}  // namespace zt
