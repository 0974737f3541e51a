#pragma once
// A table of the schema toolkit: the description of one table (its fields and the SQL dialect's
// words) and the text lines of the statement last generated from it. Subclasses fill in a
// dialect; TMSSQLTable is SQL Server's.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/core/dataset.h"
#include "server/core/schema_field.h"

namespace zt::core {

enum sserverType { ssNone, ssMSSQL, ssMYSQL, ssSQLite, ssFirebird, ssPostgre };

class TBaseTable {
 public:
  TBaseTable() = default;
  virtual ~TBaseTable() = default;

  // The generated SQL, one statement part per line. The generators below replace it.
  std::vector<std::string> lines;
  // The lines joined with "\r\n" (no line break after the last), ready to run as one batch.
  std::string text() const;

  std::string FTableName;
  bool FTempTable = false;
  TBaseFieldList FFieldList;
  sserverType FServerType = ssNone;
  std::string FNString;  // put before text literals ("N" for Unicode literals)
  bool FInsertDateFormat = false;
  bool FPrimaryKeyNeed = false;
  bool FEditAutoIncField = false;
  std::string FNewAutoIncStrFmt;  // next-key expression; "%s" stands for the key column
  std::string FPictureString;
  std::string FNowString;
  std::string FCollateString;
  std::string FSQLDateFormat;  // a date pattern, see common/date_pattern.h
  std::string FAutoIncString;
  std::string FTextString;
  std::string FDecimalText;
  std::string FBooleanStr;
  std::string FDateTimeStr = "DATETIME";
  std::string FLikeString = "LIKE";
  std::string FConcatStr = "+";

  // The dialect's expression for the current date and time.
  virtual std::string GetNowString() const { return FNowString; }
  virtual std::string DropTableText() const = 0;
  // The first line of CREATE TABLE, up to and including the opening parenthesis.
  virtual std::string CreateTableText() const = 0;
  virtual std::string FullTableName() const = 0;
  // "1" when the value as text starts with "1", "T" or "t"; "0" otherwise and for NULL.
  virtual std::string BoolToStr(const DatasetField& field) const;
  // `date` (days since 30.12.1899) in FSQLDateFormat, a blank and hh:nn:ss, or " 00:00:00" in
  // place of the time when `showTime` is off. Not quoted.
  virtual std::string DateToStr(bool showTime, double date) const;
  // "0" for "0" and for text starting with F/f, "1" for anything else.
  virtual std::string BoolValueToStr(std::string_view text) const;
  // `sql` limited to its first `count` rows.
  virtual std::string LimitedSelect(std::string_view sql, int count) const = 0;
  // True when the field's whole-number value is 1 (text starting with T/t counts as 1).
  virtual bool IsBool(const DatasetField& field) const;
  // Index hint for a FROM clause; empty where the dialect has none.
  virtual std::string WithIndex(std::string_view indexName) const;
  virtual std::string WithIsNull(std::string_view field, std::string_view defaultValue) const;
  // Lines that every INSERT and UPDATE batch starts with.
  virtual void StartGen() {}
  // CREATE TABLE from the field list (nothing for an empty list). The auto-increment field
  // becomes the primary key; `addAutoInc` makes it generate its values (FAutoIncString).
  virtual void CreateTableSQL(bool addAutoInc);
  // INSERT of the dataset's current values into the columns that are data fields visible in
  // INSERT and present in the dataset; `extraNames`/`extraValues` (comma-separated, already
  // SQL) are appended to the name and value lists. With no column at all only the StartGen
  // lines remain. An auto-increment field with FPrimaryKeyNeed on gets the next key as a
  // sub-query over the table (FNewAutoIncStrFmt filled with its name) in its place in the lists;
  // with FPrimaryKeyNeed off it is written like an integer.
  virtual void InsertSQL(const Dataset& dataset, std::string_view extraNames,
                         std::string_view extraValues);
  // UPDATE ... SET of the data fields visible in UPDATE and present in the dataset, one
  // assignment per line, `extraAssignments` appended; no WHERE clause (callers add it).
  virtual void UpdateSQL(const Dataset& dataset, std::string_view extraAssignments);
  // A statement that must precede CREATE of a temporary table; empty for none.
  virtual std::string CheckTempTable() const { return {}; }

  // Switches both visibility flags of that field off (nothing when there is no such field).
  void DisableField(std::string_view name);
  // Replaces the field list with one record per dataset field. Numeric fields get 4 decimals.
  // An auto-increment field stays one only with FPrimaryKeyNeed on (otherwise it becomes an
  // integer data field), takes its size from dataSize and its default from defaultExpression,
  // and is visible in INSERT and UPDATE only with FEditAutoIncField on. Every other field keeps
  // type, size and kind, has no default and is visible in both.
  void CopyFrom(const Dataset& dataset);
  // One value as an SQL literal, numbers with four decimals; empty for nullptr and for types
  // that have no literal (binary). NULL is written NULL, except Boolean NULL which is 0.
  std::string FieldToString(const DatasetField* field) const;
  // The column definition used by ALTER TABLE ... ADD / ALTER COLUMN: name, type, default and a
  // closing ";". Empty for types that ALTER cannot write (variable bytes, blob, unknown).
  std::string AlterFieldDefinition(const TBaseField& field) const;
  // Column type text (after the name) for a CREATE line or an ALTER definition; nullopt for a
  // type that produces no column.
  std::optional<std::string> ColumnType(const TBaseField& field, bool forAlter,
                                        bool addAutoInc) const;

 protected:
  // The value of `field` rendered as SQL for `type`, with `decimals` for numbers; nullopt for
  // types without a literal.
  std::optional<std::string> RenderValue(erp::FieldType type, const DatasetField& field,
                                         int decimals) const;
  std::string NextKeyExpression(const TBaseField& field) const;
};

// SQL Server.
class TMSSQLTable : public TBaseTable {
 public:
  TMSSQLTable();

  std::string DropTableText() const override;
  std::string CreateTableText() const override;
  // "#" + upper-case name for a temporary table, otherwise the name.
  std::string FullTableName() const override;
  // " TOP " + count + " " inserted after the first "SELECT" (any case) and the character that
  // follows it: "select a from t" -> "select  TOP 1 a from t". Unchanged without "SELECT".
  std::string LimitedSelect(std::string_view sql, int count) const override;
  std::string WithIndex(std::string_view indexName) const override;
  std::string WithIsNull(std::string_view field, std::string_view defaultValue) const override;
  // "Set DateFormat DMY" when FInsertDateFormat is on.
  void StartGen() override;
};

}  // namespace zt::core
