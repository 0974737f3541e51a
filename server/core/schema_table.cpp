/*
 * Renders SQL for one table description into the `lines` vector, which text() joins with CRLF into
 * the statement sent to the server. Each generator (CreateTableSQL, InsertSQL, UpdateSQL) clears
 * lines first, so only the latest rendering is kept. Dialect strings such as the text prefix,
 * collation, decimal type and auto-increment syntax are plain fields that TMSSQLTable's
 * constructor fills. Values come from a Dataset's current row through RenderValue, and CopyFrom
 * can rebuild the field list from a dataset's fields.
 */
#include "server/core/schema_table.h"

#include <algorithm>
#include <utility>

#include "common/date_pattern.h"
#include "common/number_text.h"
#include "common/sql_text.h"
#include "common/wire_date.h"
#include "server/core/ascii_names.h"

namespace zt::core {

using erp::FieldKind;
using erp::FieldType;

namespace {

// Digits after the decimal point for numbers in INSERT and UPDATE values; FieldToString uses
// kLiteralDecimals instead.
constexpr int kInsertDecimals = 8;
constexpr int kLiteralDecimals = 4;

// Tests only the first character against the listed ones, case-sensitively; empty text never
// matches.
bool startsWithAny(std::string_view text, std::string_view firsts) {
  return !text.empty() && firsts.find(text.front()) != std::string_view::npos;
}

// Text made only of whitespace gives empty text.
std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

// `list` + ", " + `extra`, leaving out the separator when either side is empty.
std::string withExtra(std::string list, std::string_view extra) {
  if (extra.empty()) return list;
  if (list.empty()) return std::string(extra);
  return list + ", " + std::string(extra);
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a `to` that contains `from` is not replaced
  // again; e.g. "%s" in "Select IsNull(Max(%s), 1) + 1" with ID gives "Select IsNull(Max(ID), 1) +
  // 1".
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

std::string TBaseTable::text() const {
  // No separator after the last line; no lines gives empty text.
  return joined(lines, "\r\n");
}

// NULL gives "0"; text starting with 1, T or t gives "1" and anything else "0", so "True" gives
// "1" while "2" gives "0".
std::string TBaseTable::BoolToStr(const DatasetField& field) const {
  if (field.isNull()) return "0";
  return startsWithAny(field.asText(), "1Tt") ? "1" : "0";
}

std::string TBaseTable::DateToStr(bool showTime, double date) const {
  const wire::CivilDateTime civil = wire::fromWireDate(date);
  std::string out = formatDatePattern(FSQLDateFormat, civil);
  // Without showTime the time part is always midnight, whatever fraction the day number has.
  out += showTime ? formatDatePattern(" hh:nn:ss", civil) : " 00:00:00";
  return out;
}

std::string TBaseTable::BoolValueToStr(std::string_view text) const {
  // Only "0" or text starting with F/f gives "0"; everything else, including empty text, gives
  // "1".
  return (text == "0" || startsWithAny(text, "Ff")) ? "0" : "1";
}

bool TBaseTable::IsBool(const DatasetField& field) const {
  if (field.isNull()) return false;
  const std::string text = field.asText();
  if (startsWithAny(text, "Tt")) return true;
  if (startsWithAny(text, "Ff")) return false;
  // Text that starts with neither T/t nor F/f is read as a whole number, so "1" and "1.4" are
  // true, and text that is no number throws from asInteger.
  return field.asInteger() == 1;
}

std::string TBaseTable::WithIndex(std::string_view) const {
  return {};
}

std::string TBaseTable::WithIsNull(std::string_view field, std::string_view defaultValue) const {
  return "Coalesce(" + std::string(field) + "," + std::string(defaultValue) + ")";
}

std::optional<std::string> TBaseTable::RenderValue(FieldType type, const DatasetField& field,
                                                   int decimals) const {
  // Boolean is handled before the NULL check, so a NULL boolean is written as 0 rather than NULL,
  // and numeric text keeps its value ("2" stays 2).
  if (type == FieldType::Boolean) {
    if (field.isNull()) return "0";
    const std::string text = field.asText();
    if (startsWithAny(text, "Tt")) return "1";
    if (startsWithAny(text, "Ff")) return "0";
    return formatInteger(field.asInteger());
  }
  const bool known = isTextType(type) || isMemoType(type) || isIntegerType(type) ||
                     type == FieldType::AutoInc || isNumericType(type) || isDateType(type);
  // Types outside these groups give nullopt, and the callers then leave the column out entirely.
  if (!known) return std::nullopt;
  if (field.isNull()) return "NULL";
  // Text is prefixed with FNString, which TMSSQLTable sets to "N" for Unicode literals.
  if (isTextType(type) || isMemoType(type)) return FNString + sqlQuote(field.asText());
  if (isIntegerType(type) || type == FieldType::AutoInc) return formatInteger(field.asInteger());
  if (isNumericType(type)) return formatFixed(field.asFloat(), decimals);
  if (type == FieldType::Date) {
    return "'" + formatDatePattern(FSQLDateFormat, wire::fromWireDate(field.asDateTime())) + "'";
  }
  // Date gives the date alone; every other date type here gets date and time through DateToStr.
  return "'" + DateToStr(true, field.asDateTime()) + "'";
}

std::string TBaseTable::NextKeyExpression(const TBaseField& field) const {
  // With TMSSQLTable's format, field ID and table T this yields "(Select IsNull(Max(ID), 1) + 1
  // From T)", a subselect computing the next key inside the INSERT.
  return "(" + replaceAll(FNewAutoIncStrFmt, "%s", field.fName) + " From " + FullTableName() + ")";
}

void TBaseTable::CreateTableSQL(bool addAutoInc) {
  lines.clear();
  // An empty field list leaves no lines, so text() is empty.
  if (FFieldList.empty()) return;
  if (FTempTable) {
    std::string prelude = CheckTempTable();
    if (!prelude.empty()) lines.push_back(std::move(prelude));
  }
  lines.push_back(CreateTableText());

  std::vector<std::string> columns;
  std::string keyColumn;
  for (const TBaseField& field : FFieldList) {
    if (field.fKind != FieldKind::Data && field.fKind != FieldKind::Lookup) continue;
    std::optional<std::string> column = ColumnType(field, /*forAlter=*/false, addAutoInc);
    if (!column) continue;
    // Only the first AutoInc column that renders becomes the primary key.
    if (field.fType == FieldType::AutoInc && keyColumn.empty()) keyColumn = field.fName;
    if (!field.fDefValue.empty()) {
      const FieldType type = field.fType;
      // Defaults of text, memo and date columns are quoted; others are written as they stand.
      const bool quoted = isTextType(type) || isMemoType(type) || isDateType(type);
      *column += " DEFAULT " + (quoted ? sqlQuote(field.fDefValue) : field.fDefValue);
    }
    columns.push_back(field.fName + *column);
  }

  std::string closing;
  // For key ID on SQL Server the closing is ", Primary Key (ID)) On [PRIMARY]"; SQLite gets no
  // Primary Key clause, and without a key the closing is just ")".
  if (!keyColumn.empty() && FServerType != ssSQLite) closing += ", Primary Key (" + keyColumn + ")";
  closing += ")";
  if (!keyColumn.empty() && FServerType == ssMSSQL) closing += " On [PRIMARY]";
  if (columns.empty()) {
    lines.push_back(closing);
    return;
  }
  // Every column line but the last gets a trailing comma; the closing joins the last column.
  for (std::size_t i = 0; i + 1 < columns.size(); ++i) lines.push_back(columns[i] + ",");
  lines.push_back(columns.back() + closing);
}

void TBaseTable::InsertSQL(const Dataset& dataset, std::string_view extraNames,
                           std::string_view extraValues) {
  lines.clear();
  // StartGen may add a dialect line ahead of the statement, e.g. TMSSQLTable's "Set DateFormat
  // DMY".
  StartGen();
  std::vector<std::string> names;
  std::vector<std::string> values;
  for (const TBaseField& field : FFieldList) {
    // A field is written only when it is a data field, visible in inserts, present in the dataset
    // by name and of a type RenderValue knows.
    if (field.fKind != FieldKind::Data || !field.fVisibleInInsert) continue;
    const DatasetField* source = dataset.findField(field.fName);
    if (!source) continue;
    std::optional<std::string> value;
    // When the dialect needs a primary key and has a next-key format, the key comes from a
    // subselect instead of the dataset's value.
    if (field.fType == FieldType::AutoInc && FPrimaryKeyNeed && !FNewAutoIncStrFmt.empty()) {
      value = NextKeyExpression(field);
    } else {
      value = RenderValue(field.fType, *source, kInsertDecimals);
    }
    if (!value) continue;
    names.push_back(field.fName);
    values.push_back(std::move(*value));
  }
  const std::string nameList = withExtra(joined(names, ", "), extraNames);
  const std::string valueList = withExtra(joined(values, ", "), extraValues);
  if (nameList.empty()) return;
  // Firebird gets INSERT ... VALUES; every other server gets INSERT ... SELECT of the same value
  // list.
  if (FServerType == ssFirebird) {
    lines.push_back("INSERT INTO " + FullTableName() + "(" + nameList + ") VALUES(" + valueList +
                    ")");
  } else {
    lines.push_back("INSERT INTO " + FullTableName() + "(" + nameList + ") SELECT " + valueList);
  }
}

void TBaseTable::UpdateSQL(const Dataset& dataset, std::string_view extraAssignments) {
  lines.clear();
  StartGen();
  std::vector<std::string> assignments;
  for (const TBaseField& field : FFieldList) {
    if (field.fKind != FieldKind::Data || !field.fVisibleInUpdate) continue;
    const DatasetField* source = dataset.findField(field.fName);
    if (!source) continue;
    // Booleans go through BoolToStr here, so "2" gives 0 in an UPDATE while an INSERT keeps 2.
    const std::optional<std::string> value =
        field.fType == FieldType::Boolean ? BoolToStr(*source)
                                          : RenderValue(field.fType, *source, kInsertDecimals);
    if (!value) continue;
    assignments.push_back(field.fName + " = " + *value);
  }
  if (assignments.empty() && extraAssignments.empty()) return;
  // For fields A and B and extra "C = 1" this builds "UPDATE T SET A = 1," and "B = 2, C = 1" as
  // two lines.
  for (std::size_t i = 0; i + 1 < assignments.size(); ++i) assignments[i] += ",";
  if (assignments.empty()) {
    assignments.emplace_back(extraAssignments);
  } else if (!extraAssignments.empty()) {
    assignments.back() += ", " + std::string(extraAssignments);
  }
  assignments.front() = "UPDATE " + FullTableName() + " SET " + assignments.front();
  lines.insert(lines.end(), assignments.begin(), assignments.end());
}

void TBaseTable::DisableField(std::string_view name) {
  // Affects only the last record with that name; an unknown name does nothing.
  if (TBaseField* field = FFieldList.FieldByName(name)) {
    field->fVisibleInInsert = false;
    field->fVisibleInUpdate = false;
  }
}

void TBaseTable::CopyFrom(const Dataset& dataset) {
  FFieldList.Reset();
  for (const DatasetField& source : dataset.fields) {
    // An auto-increment source stays AutoInc only when the dialect needs a primary key; otherwise
    // it becomes a plain Integer data field. Its edit flags come from FEditAutoIncField, and its
    // size is the dataset's dataSize (4 for a 32-bit key).
    if (source.type == FieldType::AutoInc) {
      const FieldType type = FPrimaryKeyNeed ? FieldType::AutoInc : FieldType::Integer;
      const FieldKind kind = FPrimaryKeyNeed ? source.kind : FieldKind::Data;
      FFieldList.AddField(source.name, type, FEditAutoIncField, FEditAutoIncField,
                          source.defaultExpression, 0, source.dataSize, kind);
    } else {
      // Every numeric field gets 4 decimals, which only ALTER definitions use.
      const int decimals = isNumericType(source.type) ? 4 : 0;
      FFieldList.AddField(source.name, source.type, true, true, {}, decimals, source.size,
                          source.kind);
    }
  }
}

std::string TBaseTable::FieldToString(const DatasetField* field) const {
  if (!field) return {};
  // Uses the dataset field's own type; a null pointer or an unknown type gives empty text.
  return RenderValue(field->type, *field, kLiteralDecimals).value_or(std::string());
}

// The column type of a CREATE line, or of an ALTER definition, which differs in the decimals
// of numbers, the auto-increment column and the types that map to pictures.
std::optional<std::string> TBaseTable::ColumnType(const TBaseField& field, bool forAlter,
                                                  bool addAutoInc) const {
  const FieldType type = field.fType;
  // The checks run in this order, and the first matching group decides the type.
  if (isTextType(type)) return " NVARCHAR(" + formatInteger(field.fSize) + ") " + FCollateString;
  if (isIntegerType(type)) return std::string(" INTEGER");
  if (type == FieldType::Boolean) return " " + FBooleanStr;
  if (isNumericType(type)) {
    // CREATE always uses 8 decimals while ALTER uses fDecimal, e.g. MIKTAR becomes DECIMAL(18, 8)
    // when created and DECIMAL(18, 4) in an ALTER definition.
    return " " + FDecimalText + "(18, " + (forAlter ? formatInteger(field.fDecimal) : "8") + ")";
  }
  if (isDateType(type)) return " " + FDateTimeStr + " ";
  if (type == FieldType::Graphic ||
      (!forAlter && (type == FieldType::VarBytes || type == FieldType::Blob))) {
    return " " + FPictureString;
  }
  if (type == FieldType::AutoInc) {
    if (forAlter) {
      // In ALTER definitions Firebird gets a bare INTEGER, other dialects the full auto-increment
      // column.
      return FServerType == ssFirebird ? " INTEGER " : " INTEGER NOT NULL " + FAutoIncString;
    }
    return addAutoInc ? " INTEGER NOT NULL " + FAutoIncString : std::string(" INTEGER");
  }
  if (isMemoType(type)) return " " + FTextString + " " + FCollateString;
  return std::nullopt;
}

std::string TBaseTable::AlterFieldDefinition(const TBaseField& field) const {
  // Auto-increment is always included, so an AutoInc field gets its full key definition here.
  std::optional<std::string> column = ColumnType(field, /*forAlter=*/true, true);
  if (!column) return {};
  const std::string defaultValue = trimmed(field.fDefValue);
  // The default is trimmed first, and only text and memo defaults are quoted; date defaults stay
  // unquoted here, unlike in CREATE.
  if (!defaultValue.empty()) {
    const bool quoted = isTextType(field.fType) || isMemoType(field.fType);
    *column += " DEFAULT " + (quoted ? sqlQuote(defaultValue) : defaultValue);
  }
  // E.g. TESLIMALAN on SQL Server gives "TESLIMALAN NVARCHAR(64) COLLATE TURKISH_CI_AS;"; the ";"
  // lets RepairTable run several definitions as one batch.
  return field.fName + *column + ";";
}

TMSSQLTable::TMSSQLTable() {
  FNString = "N";
  FServerType = ssMSSQL;
  FInsertDateFormat = true;
  // With no primary key needed, CopyFrom turns auto-increment fields into plain integers, and
  // InsertSQL writes the dataset's key value instead of the next-key subselect.
  FPrimaryKeyNeed = false;
  FNewAutoIncStrFmt = "Select IsNull(Max(%s), 1) + 1";
  FPictureString = "IMAGE";
  FNowString = "GETDATE()";
  FCollateString = "COLLATE TURKISH_CI_AS";
  FSQLDateFormat = "dd.mm.yyyy";
  FAutoIncString = "IDENTITY(1, 1)";
  FTextString = "NTEXT";
  FDecimalText = "DECIMAL";
  FBooleanStr = "SMALLINT";
}

std::string TMSSQLTable::DropTableText() const {
  return "Drop Table " + FullTableName() + ";";
}

std::string TMSSQLTable::CreateTableText() const {
  return "Create Table " + FullTableName() + "(";
}

std::string TMSSQLTable::FullTableName() const {
  // Temporary tables get "#" and the name in upper case.
  return FTempTable ? "#" + upperAscii(FTableName) : FTableName;
}

std::string TMSSQLTable::LimitedSelect(std::string_view sql, int count) const {
  const auto select = upperAscii(sql).find("SELECT");
  if (select == std::string::npos) return std::string(sql);
  // The first SELECT is found case-insensitively and " TOP n " is inserted after its seven
  // characters: "Select * from T" with 1 becomes "Select  TOP 1 * from T". Text without SELECT is
  // returned unchanged, and std::min keeps the cut inside the text.
  const std::size_t at = std::min(sql.size(), select + 7);
  return std::string(sql.substr(0, at)) + " TOP " + formatInteger(count) + " " +
         std::string(sql.substr(at));
}

std::string TMSSQLTable::WithIndex(std::string_view indexName) const {
  return "WITH(INDEX=" + std::string(indexName) + ")";
}

std::string TMSSQLTable::WithIsNull(std::string_view field, std::string_view defaultValue) const {
  return "ISNULL(" + std::string(field) + ", " + std::string(defaultValue) + ")";
}

void TMSSQLTable::StartGen() {
  // DMY makes the server read dd.mm.yyyy literals, as FSQLDateFormat renders them, with the day
  // first.
  if (FInsertDateFormat) lines.push_back("Set DateFormat DMY");
}

}  // namespace zt::core
