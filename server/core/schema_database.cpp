/*
 * Creates or repairs the two vehicle-loading tables through one TBaseTable that carries the SQL
 * dialect. Each step fills that table with one table's description, has it render SQL into its
 * lines and runs text() on the connection. Run fixes the order of steps: drop the detail index,
 * read the existing table names into FTableNames, create or check both tables, create the view,
 * then recreate the index. FTableNames holds data only while a run lasts. RepairTable compares a
 * description with the columns that a one-row select reports. TMSSQLTables supplies the SQL Server
 * queries for schema, index and database handling.
 */
#include "server/core/schema_database.h"

#include <exception>

#include "common/sql_text.h"
#include "server/core/ascii_names.h"

namespace zt::core {

using erp::FieldType;

namespace {

constexpr std::string_view kHeaderTable = "TBLARACYUKLEMEBASLIK";
constexpr std::string_view kDetailTable = "TBLARACYUKLEMEDETAY";
constexpr std::string_view kDetailIndex = "TBLARACYUKLEMEDETAY_EXTERNALID";

// Connections report whole-number and decimal columns in more widths and kinds than a
// description names (an IDENTITY key reads as integer, DECIMAL as BCD). Those count as the same
// type: an ALTER COLUMN of an IDENTITY key would fail the whole repair batch, and narrowing
// DECIMAL(18, 8) to the description's decimals on every start would cut stored digits.
bool sameColumnType(FieldType described, FieldType reported) {
  // Equal types match at once; otherwise both sides must fall into the same group below, e.g. a
  // described AutoInc and a reported Integer are both whole numbers, and Float against BCD are
  // both numeric.
  if (described == reported) return true;
  const auto wholeNumber = [](FieldType t) {
    return isIntegerType(t) || t == FieldType::AutoInc || t == FieldType::Boolean;
  };
  const auto timestamp = [](FieldType t) {
    return t == FieldType::DateTime || t == FieldType::TimeStamp;
  };
  // The groups are whole numbers (with AutoInc and Boolean), numeric types as erp::isNumericType
  // defines them, and DateTime/TimeStamp; a type in none of them only matches itself.
  return (wholeNumber(described) && wholeNumber(reported)) ||
         (isNumericType(described) && isNumericType(reported)) ||
         (timestamp(described) && timestamp(reported));
}

// Decides whether an existing column gets an ALTER COLUMN line: a text field whose column is
// reported narrower than fSize (e.g. fSize 128 against a size-64 column), a type outside
// sameColumnType's groups, or any field of type String.
bool needsAlterColumn(const TBaseField& field, const erp::ColumnInfo& column) {
  const bool textField = field.fType == FieldType::String || field.fType == FieldType::WideString;
  if (textField && isTextType(column.type) && column.size < field.fSize) return true;
  // A String field always yields true, so RepairTable reissues its ALTER COLUMN on every check
  // even when size and type already match; WideString fields only do so when narrower or of
  // another type.
  return !sameColumnType(field.fType, column.type) || field.fType == FieldType::String;
}

// First column whose name matches ASCII case-insensitively; nullptr sends RepairTable down the ADD
// path.
const erp::ColumnInfo* findColumn(const std::vector<erp::ColumnInfo>& columns,
                                  std::string_view name) {
  for (const erp::ColumnInfo& column : columns) {
    if (sameName(column.name, name)) return &column;
  }
  return nullptr;
}

}  // namespace

// Progress text goes nowhere when OnMessage is empty.
void TTablolarDatabase::Message(const std::string& text) const {
  if (OnMessage) OnMessage(text);
}

// Reset first, because the same TBaseTable is refilled for each table and AddField only appends.
// AddField's arguments after the type are visible-in-update, visible-in-insert, default, decimals
// and size; MIKTAR, for example, has 4 decimals, which ALTER definitions use as DECIMAL(18, 4).
void TTablolarDatabase::CreateTBLARACYUKLEMEBASLIKFields(TBaseTable& table) const {
  table.FTableName = FTablePrefix + std::string(kHeaderTable);
  TBaseFieldList& fields = table.FFieldList;
  fields.Reset();
  fields.AddField("ID", FieldType::AutoInc);
  fields.AddField("SOFOR", FieldType::WideString, true, true, {}, 0, 128);
  fields.AddField("PLAKA", FieldType::WideString, true, true, {}, 0, 16);
  fields.AddField("CEPTEL", FieldType::WideString, true, true, {}, 0, 32);
  fields.AddField("CIKISTARIHI", FieldType::DateTime);
}

void TTablolarDatabase::CreateTBLARACYUKLEMEDETAYFields(TBaseTable& table) const {
  table.FTableName = FTablePrefix + std::string(kDetailTable);
  TBaseFieldList& fields = table.FFieldList;
  fields.Reset();
  fields.AddField("ID", FieldType::AutoInc);
  fields.AddField("BASLIKID", FieldType::Integer);
  fields.AddField("EXTERNALID", FieldType::Integer);
  fields.AddField("MIKTAR", FieldType::Float, true, true, {}, 4, 4);
  fields.AddField("TESLIMALAN", FieldType::WideString, true, true, {}, 0, 64);
  fields.AddField("ACIKLAMA", FieldType::WideString, true, true, {}, 0, 128);
  fields.AddField("TESLIMTARIHI", FieldType::DateTime);
}

void TTablolarDatabase::CreateTBLARACYUKLEMEBASLIKTable(erp::ErpConnection& conn,
                                                        TBaseTable& table) {
  Message("TBLARACYUKLEMEBASLIK Tablosu Yeniden Oluşturuluyor...");
  // The description is rebuilt here because the shared table still holds whatever the previous
  // step put in it.
  CreateTBLARACYUKLEMEBASLIKFields(table);
  table.CreateTableSQL(true);
  conn.execute(table.text());
}

void TTablolarDatabase::CreateTBLARACYUKLEMEDETAYTable(erp::ErpConnection& conn,
                                                       TBaseTable& table) {
  Message("TBLARACYUKLEMEDETAY Tablosu Yeniden Oluşturuluyor...");
  CreateTBLARACYUKLEMEDETAYFields(table);
  table.CreateTableSQL(true);
  conn.execute(table.text());
}

void TTablolarDatabase::CheckTBLARACYUKLEMEBASLIKTable(erp::ErpConnection& conn,
                                                       TBaseTable& table) {
  Message("TBLARACYUKLEMEBASLIK Tablosu Kontrol Ediliyor...");
  CreateTBLARACYUKLEMEBASLIKFields(table);
  RepairTable(conn, table);
}

void TTablolarDatabase::CheckTBLARACYUKLEMEDETAYTable(erp::ErpConnection& conn, TBaseTable& table) {
  Message("TBLARACYUKLEMEDETAY Tablosu Kontrol Ediliyor...");
  CreateTBLARACYUKLEMEDETAYFields(table);
  RepairTable(conn, table);
}

void TTablolarDatabase::DropIndexes(erp::ErpConnection& conn) {
  DropIndex(conn, kDetailIndex, FTablePrefix + std::string(kDetailTable), "EXTERNALID");
}

void TTablolarDatabase::CreateIndex(erp::ErpConnection& conn) {
  CheckIndex(conn, FTablePrefix + std::string(kDetailIndex),
             FTablePrefix + std::string(kDetailTable), "EXTERNALID");
}

void TTablolarDatabase::CreateTables(erp::ErpConnection& conn, TBaseTable& table) {
  Run(conn, table, "Tablolar Yeniden Oluşturuluyor...", true);
}

void TTablolarDatabase::CheckTables(erp::ErpConnection& conn, TBaseTable& table) {
  Run(conn, table, "Eksik Tablolar Kontrol Ediliyor...", false);
}

// Shared body of CreateTables and CheckTables; `create` picks unconditional CREATE TABLE over
// check-and-repair. FTableNames is cleared and OnFinish called on both the normal and the failing
// path, and the exception is rethrown unchanged.
void TTablolarDatabase::Run(erp::ErpConnection& conn, TBaseTable& table, const std::string& message,
                            bool create) {
  // OnStart runs outside the try, so an exception from it skips OnFinish.
  if (OnStart) OnStart();
  try {
    Message(message);
    // The index is dropped before any table is created or altered and recreated only after both
    // tables are done, so table changes run without it.
    DropIndexes(conn);
    // Table names are read once per run; the checks below rely on this snapshot and do not see
    // tables created later in the run.
    ReadTableNames(conn);
    if (create) {
      CreateTBLARACYUKLEMEBASLIKTable(conn, table);
      CreateTBLARACYUKLEMEDETAYTable(conn, table);
    } else {
      CheckTBLARACYUKLEMEBASLIKTable(conn, table);
      CheckTBLARACYUKLEMEDETAYTable(conn, table);
    }
    CreateView(conn);
    CreateIndex(conn);
  } catch (...) {
    FTableNames.clear();
    if (OnFinish) OnFinish();
    throw;
  }
  FTableNames.clear();
  if (OnFinish) OnFinish();
}

void TTablolarDatabase::ReadSchemaName(erp::ErpConnection&) {
  FSchemaName.clear();
}

// Every name of INFORMATION_SCHEMA.TABLES when FSchemaName is empty, else only those of that
// schema.
std::string TTablolarDatabase::TableNamesSQL() const {
  std::string sql = "Select TABLE_NAME From INFORMATION_SCHEMA.TABLES";
  if (!FSchemaName.empty()) sql += " Where TABLE_SCHEMA = " + sqlQuote(FSchemaName);
  return sql;
}

// Replaces the list with the first column of every row TableNamesSQL returns.
void TTablolarDatabase::ReadTableNames(erp::ErpConnection& conn) {
  FTableNames.clear();
  const auto rows = conn.open(TableNamesSQL());
  while (rows->next()) FTableNames.push_back(rows->firstText());
}

// Linear, ASCII case-insensitive search of the names read at the start of the run; false when
// ReadTableNames has not run.
bool TTablolarDatabase::TableExists(std::string_view name) const {
  for (const std::string& known : FTableNames) {
    if (sameName(known, name)) return true;
  }
  return false;
}

// A missing table is created with its auto-increment key and any failure propagates. An existing
// table gets one batch of ALTER lines built from the description; only that batch's failure is
// swallowed.
void TTablolarDatabase::RepairTable(erp::ErpConnection& conn, TBaseTable& table) {
  const std::string name = table.FullTableName();
  if (!TableExists(name)) {
    table.CreateTableSQL(true);
    conn.execute(table.text());
    return;
  }
  std::vector<erp::ColumnInfo> columns;
  {
    // A one-row select is enough because only the column metadata is read; the cursor is released
    // at the end of this block, before the ALTER batch runs.
    const auto rows = conn.open(table.LimitedSelect("Select * from " + name, 1));
    columns = rows->columns();
  }
  // The table's lines become the ALTER batch, so whatever an earlier step rendered there is
  // discarded.
  table.lines.clear();
  for (const TBaseField& field : table.FFieldList) {
    if (field.fKind != erp::FieldKind::Data) continue;
    const std::string definition = table.AlterFieldDefinition(field);
    // An empty definition means ColumnType has no SQL for the field's type; such fields are
    // neither added nor altered.
    if (definition.empty()) continue;
    const erp::ColumnInfo* column = findColumn(columns, field.fName);
    if (!column) {
      // Each definition already ends in ";", so text() joins the lines into one batch of separate
      // statements.
      table.lines.push_back(" ALTER TABLE " + name + " ADD " + definition);
    } else if (needsAlterColumn(field, *column)) {
      table.lines.push_back(" ALTER TABLE " + name + " ALTER COLUMN " + definition);
    }
  }
  // Nothing is sent when every column already matches.
  if (table.lines.empty()) return;
  try {
    conn.execute(table.text());
  } catch (const std::exception&) {
    // A repair that the server refuses leaves the table usable as it is; the start goes on.
  }
}

void TMSSQLTables::ReadSchemaName(erp::ErpConnection& conn) {
  const auto rows =
      conn.open("Select Distinct(SCHEMA_NAME(1))  AS SCHEMANAME From master.dbo.sysobjects");
  // Empty when the query returns no row.
  FSchemaName = rows->next() ? rows->text("SCHEMANAME") : std::string();
}

void TMSSQLTables::DropIndex(erp::ErpConnection& conn, std::string_view indexName,
                             std::string_view tableName, std::string_view) {
  const std::string index(indexName);
  const std::string table(tableName);
  Message(table + " Tablosu İçin " + index + " Siliniyor...");
  try {
    // The existence test looks up the index name in sysindexes only, without the table.
    conn.execute("if Exists(Select name from sysindexes where name = " + sqlQuote(index) + ") " +
                 " Drop Index " + index + " ON " + table);
  } catch (const std::exception&) {
    // A missing index or table is the usual reason; there is nothing to drop then.
  }
}

void TMSSQLTables::CheckIndex(erp::ErpConnection& conn, std::string_view indexName,
                              std::string_view tableName, std::string_view fieldName) {
  const std::string index(indexName);
  const std::string table(tableName);
  Message(table + " Tablosu İçin " + index + " İndexi Kontrol Ediliyor...");
  DropIndex(conn, indexName, tableName, fieldName);
  // CheckIndex always drops first, so running it again rebuilds the index instead of failing on an
  // existing one.
  conn.execute("Create Index " + index + " ON " + table + "(" + std::string(fieldName) + ")");
}

void TMSSQLTables::DropDatabase(erp::ErpConnection& conn, std::string_view name) {
  bool exists = false;
  {
    // Scans database names until the first ASCII case-insensitive match; the cursor closes before
    // DROP DATABASE runs.
    const auto rows = conn.open("Select name From master.dbo.sysdatabases");
    while (!exists && rows->next()) exists = sameName(rows->firstText(), name);
  }
  if (exists) conn.execute("DROP DATABASE " + std::string(name));
}

void TMSSQLTables::CreateDatabase(erp::ErpConnection& conn, std::string_view name) {
  conn.execute("CREATE DATABASE " + std::string(name));
}

std::string TMSSQLTables::TableNamesSQL() const {
  std::string sql = TTablolarDatabase::TableNamesSQL();
  sql +=
      " UNION Select s.name From sys.synonyms s Inner Join sys.schemas c On c.schema_id = "
      "s.schema_id";
  // This Where filters only the synonym half of the UNION; the base query above carries its own
  // filter, so both halves honor FSchemaName. UNION also merges a name that appears in both.
  if (!FSchemaName.empty()) sql += " Where c.name = " + sqlQuote(FSchemaName);
  return sql;
}

}  // namespace zt::core
