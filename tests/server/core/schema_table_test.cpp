/*
 * Checks the SQL text that TMSSQLTable and its base TBaseTable build from a field list.
 * CreateTableSQL, InsertSQL and UpdateSQL each refill the table's lines, which text() joins with
 * CRLF. Fields come from FFieldList, and values come from a Dataset matched by name. The kind, the
 * visibility flags, DisableField, FTempTable, FPrimaryKeyNeed and the server type decide which
 * columns appear and how keys and literals are written. FieldToString, the Boolean and date
 * helpers, the dialect texts, AlterFieldDefinition and CopyFrom are checked on their own, as is a
 * minimal dialect that keeps the base defaults.
 */
#include "server/core/schema_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/wire_date.h"
#include "server/core/schema_database.h"

namespace zt::core {
namespace {

using erp::FieldKind;
using erp::FieldType;
using Lines = std::vector<std::string>;

// Sets only name, type, kind and value; size, data size and default expression keep their
// defaults.
DatasetField fieldOf(std::string name, FieldType type, std::optional<DatasetValue> value,
                     FieldKind kind = FieldKind::Data) {
  DatasetField field;
  field.name = std::move(name);
  field.type = type;
  field.kind = kind;
  field.value = std::move(value);
  return field;
}

const double kMarch15 = wire::toWireDate({2023, 3, 15, 18, 30, 5, 0});

// --- CREATE TABLE -----------------------------------------------------------------------------

TEST(SchemaTableCreateTest, VehicleLoadingTablesGetTheirExactCreateText) {
  TMSSQLTables database;
  TMSSQLTable table;
  // Fills the table's name and fields from the database's prefix, which is empty here. F01D02
  // below applies to the detail table only.
  database.CreateTBLARACYUKLEMEBASLIKFields(table);
  // true asks for the identity clause on the AutoInc key. The last column's line then carries the
  // primary key and the filegroup.
  table.CreateTableSQL(true);
  EXPECT_EQ(table.lines, (Lines{
                             "Create Table TBLARACYUKLEMEBASLIK(",
                             "ID INTEGER NOT NULL IDENTITY(1, 1),",
                             "SOFOR NVARCHAR(128) COLLATE TURKISH_CI_AS,",
                             "PLAKA NVARCHAR(16) COLLATE TURKISH_CI_AS,",
                             "CEPTEL NVARCHAR(32) COLLATE TURKISH_CI_AS,",
                             "CIKISTARIHI DATETIME , Primary Key (ID)) On [PRIMARY]",
                         }));

  database.FTablePrefix = "F01D02";
  database.CreateTBLARACYUKLEMEDETAYFields(table);
  table.CreateTableSQL(true);
  // text() joins the lines with CRLF and adds none after the last one.
  EXPECT_EQ(table.text(),
            "Create Table F01D02TBLARACYUKLEMEDETAY(\r\n"
            "ID INTEGER NOT NULL IDENTITY(1, 1),\r\n"
            "BASLIKID INTEGER,\r\n"
            "EXTERNALID INTEGER,\r\n"
            "MIKTAR DECIMAL(18, 8),\r\n"
            "TESLIMALAN NVARCHAR(64) COLLATE TURKISH_CI_AS,\r\n"
            "ACIKLAMA NVARCHAR(128) COLLATE TURKISH_CI_AS,\r\n"
            "TESLIMTARIHI DATETIME , Primary Key (ID)) On [PRIMARY]");
}

TEST(SchemaTableCreateTest, KeyClausesFollowTheDialectAndTheAutoIncrementFlag) {
  struct Case {
    sserverType dialect;
    bool autoInc;
    Lines expected;
  };
  // Without the flag, SQL Server writes the key as plain INTEGER but keeps the key clause. MySQL
  // keeps the key clause without the filegroup. SQLite gets neither.
  const Case cases[] = {
      {ssMSSQL,
       false,
       {"Create Table T(", "ID INTEGER,", "AD INTEGER, Primary Key (ID)) On [PRIMARY]"}},
      {ssMYSQL,
       true,
       {"Create Table T(", "ID INTEGER NOT NULL IDENTITY(1, 1),", "AD INTEGER, Primary Key (ID))"}},
      {ssSQLite, true, {"Create Table T(", "ID INTEGER NOT NULL IDENTITY(1, 1),", "AD INTEGER)"}},
  };
  for (const Case& c : cases) {
    TMSSQLTable table;
    table.FServerType = c.dialect;
    table.FTableName = "T";
    table.FFieldList.AddField("ID", FieldType::AutoInc);
    table.FFieldList.AddField("AD", FieldType::Integer);
    table.CreateTableSQL(c.autoInc);
    EXPECT_EQ(table.lines, c.expected) << c.dialect << " " << c.autoInc;
  }
}

TEST(SchemaTableCreateTest, EveryTypeGroupDefaultsAndSkippedFields) {
  TMSSQLTable table;
  table.FTableName = "calc";
  // For a temporary table the name is upper-cased and prefixed with # in the create text.
  table.FTempTable = true;
  TBaseFieldList& fields = table.FFieldList;
  // The quote in the text default is doubled inside the literal.
  fields.AddField("A", FieldType::String, true, true, "x'y", 0, 5);
  fields.AddField("B", FieldType::Boolean, true, true, "1");
  fields.AddField("C", FieldType::Graphic);
  fields.AddField("D", FieldType::WideMemo);
  // The Calculated field E is left out of the table. Lookup field F stays and is written as
  // INTEGER though declared SmallInt.
  fields.AddField("E", FieldType::Integer, true, true, {}, 0, 0, FieldKind::Calculated);
  fields.AddField("F", FieldType::SmallInt, true, true, {}, 0, 0, FieldKind::Lookup);
  // A field of unknown type gets no column.
  fields.AddField("G", FieldType::Unknown);
  fields.AddField("H", FieldType::Currency, true, true, "2.5");
  // The date default is quoted. DATETIME is followed by two spaces before DEFAULT.
  fields.AddField("I", FieldType::Date, true, true, "01.01.2024");
  // With no AutoInc field, the closing line has no key clause and no filegroup.
  table.CreateTableSQL(true);
  EXPECT_EQ(table.lines, (Lines{
                             "Create Table #CALC(",
                             "A NVARCHAR(5) COLLATE TURKISH_CI_AS DEFAULT 'x''y',",
                             "B SMALLINT DEFAULT 1,",
                             "C IMAGE,",
                             "D NTEXT COLLATE TURKISH_CI_AS,",
                             "F INTEGER,",
                             "H DECIMAL(18, 8) DEFAULT 2.5,",
                             "I DATETIME  DEFAULT '01.01.2024')",
                         }));

  table.FFieldList.Reset();
  // An empty field list gives no lines at all, not even the opening Create line.
  table.CreateTableSQL(true);
  EXPECT_TRUE(table.lines.empty());
}

// --- value rendering ----------------------------------------------------------------------------

// One value through InsertSQL (eight decimals), FieldToString (four) and UpdateSQL (Boolean by
// BoolToStr). Empty text means the value has no literal: no column, no assignment.
struct RenderCase {
  const char* label;
  FieldType type;
  std::optional<DatasetValue> value;
  std::string insert;
  std::string literal;
  std::string update;
};

TEST(SchemaTableValueTest, ValuesRenderAsSqlLiterals) {
  // Notable rows: 2.6 rounds to 3 for an integer column, and a NULL Boolean becomes 0 while NULL
  // text stays NULL. A Boolean "5" is kept as 5 in INSERT and in the literal but becomes 0 in
  // UPDATE through BoolToStr. A time of 0.5 is half a day after the zero date, which shows as
  // 30.12.1899 12:00:00. A blob has no literal and so no column.
  const RenderCase cases[] = {
      {"text with quote", FieldType::WideString, "O'Brien", "N'O''Brien'", "N'O''Brien'",
       "N'O''Brien'"},
      {"Turkish text", FieldType::String, "Şoför", "N'Şoför'", "N'Şoför'", "N'Şoför'"},
      {"memo", FieldType::WideMemo, "uzun", "N'uzun'", "N'uzun'", "N'uzun'"},
      {"NULL text", FieldType::String, std::nullopt, "NULL", "NULL", "NULL"},
      {"integer", FieldType::Integer, std::int64_t{-42}, "-42", "-42", "-42"},
      {"integer from text", FieldType::SmallInt, "17", "17", "17", "17"},
      {"integer from float", FieldType::LargeInt, 2.6, "3", "3", "3"},
      {"Boolean True", FieldType::Boolean, "True", "1", "1", "1"},
      {"Boolean f", FieldType::Boolean, "f", "0", "0", "0"},
      {"Boolean NULL", FieldType::Boolean, std::nullopt, "0", "0", "0"},
      {"Boolean 1", FieldType::Boolean, std::int64_t{1}, "1", "1", "1"},
      {"Boolean other number", FieldType::Boolean, "5", "5", "5", "0"},
      {"float", FieldType::Float, 1234.5, "1234.50000000", "1234.5000", "1234.50000000"},
      {"BCD from text", FieldType::FmtBCD, "-0.125", "-0.12500000", "-0.1250", "-0.12500000"},
      {"rounded float", FieldType::Currency, 0.123456789, "0.12345679", "0.1235", "0.12345679"},
      {"date", FieldType::Date, kMarch15, "'15.03.2023'", "'15.03.2023'", "'15.03.2023'"},
      {"date and time", FieldType::DateTime, kMarch15, "'15.03.2023 18:30:05'",
       "'15.03.2023 18:30:05'", "'15.03.2023 18:30:05'"},
      {"time stamp", FieldType::TimeStamp, kMarch15, "'15.03.2023 18:30:05'",
       "'15.03.2023 18:30:05'", "'15.03.2023 18:30:05'"},
      {"time", FieldType::Time, 0.5, "'30.12.1899 12:00:00'", "'30.12.1899 12:00:00'",
       "'30.12.1899 12:00:00'"},
      {"blob", FieldType::Blob, "bytes", "", "", ""},
  };
  for (const RenderCase& c : cases) {
    SCOPED_TRACE(c.label);
    TMSSQLTable table;
    table.FTableName = "T";
    table.FFieldList.AddField("F", c.type);
    Dataset dataset;
    dataset.fields.push_back(fieldOf("F", c.type, c.value));

    // Each call rebuilds the lines. The update check below therefore sees no trace of the insert.
    table.InsertSQL(dataset, {}, {});
    Lines insert{"Set DateFormat DMY"};
    if (!c.insert.empty()) insert.push_back("INSERT INTO T(F) SELECT " + c.insert);
    EXPECT_EQ(table.lines, insert);

    table.UpdateSQL(dataset, {});
    Lines update{"Set DateFormat DMY"};
    if (!c.update.empty()) update.push_back("UPDATE T SET F = " + c.update);
    EXPECT_EQ(table.lines, update);

    // FieldToString writes four decimals, where INSERT and UPDATE write eight.
    EXPECT_EQ(table.FieldToString(&dataset.fields[0]), c.literal);
  }
}

TEST(SchemaTableValueTest, FieldToStringOfMissingFieldIsEmpty) {
  TMSSQLTable table;
  Dataset dataset;
  // A name missing from the dataset gives no field, which FieldToString turns into an empty
  // string.
  EXPECT_EQ(table.FieldToString(dataset.findField("NONE")), "");
}

TEST(SchemaTableValueTest, TextThatIsNoNumberFailsNamingTheField) {
  TMSSQLTable table;
  table.FTableName = "T";
  table.FFieldList.AddField("ADET", FieldType::Integer);
  Dataset dataset;
  // The dataset field is text, but the table declares the column Integer. The table's type decides
  // the rendering, so "abc" must parse as a number.
  dataset.fields.push_back(fieldOf("ADET", FieldType::String, "abc"));
  try {
    table.InsertSQL(dataset, {}, {});
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("ADET"), std::string::npos) << error.what();
  }
}

TEST(SchemaTableValueTest, BooleanHelpersReadTextAndNumbers) {
  TMSSQLTable table;
  struct Case {
    std::optional<DatasetValue> value;
    const char* boolToStr;
    bool isBool;
  };
  // IsBool is true only for "True"/"true", "1" and integer 1. Integer 2 counts as false, and
  // BoolToStr gives 0 for it.
  const Case cases[] = {
      {"True", "1", true},
      {"true", "1", true},
      {"False", "0", false},
      {"1", "1", true},
      {std::int64_t{1}, "1", true},
      {std::int64_t{0}, "0", false},
      {std::int64_t{2}, "0", false},
      {std::nullopt, "0", false},
      {"0", "0", false},
  };
  for (const Case& c : cases) {
    const DatasetField field = fieldOf("B", FieldType::Boolean, c.value);
    EXPECT_EQ(table.BoolToStr(field), c.boolToStr) << field.asText();
    EXPECT_EQ(table.IsBool(field), c.isBool) << field.asText();
  }

  // BoolValueToStr reads text the other way round: only "0", "False" and "f" give 0. Anything
  // else, including "2" and an empty string, gives 1.
  const std::pair<const char*, const char*> texts[] = {
      {"0", "0"}, {"False", "0"}, {"f", "0"}, {"1", "1"}, {"True", "1"}, {"2", "1"}, {"", "1"},
  };
  for (const auto& [text, expected] : texts)
    EXPECT_EQ(table.BoolValueToStr(text), expected) << text;
}

TEST(SchemaTableValueTest, DateToStrShowsTheTimeOrMidnight) {
  TMSSQLTable table;
  EXPECT_EQ(table.DateToStr(true, kMarch15), "15.03.2023 18:30:05");
  // Without the time flag, the time of day is dropped and written as midnight.
  EXPECT_EQ(table.DateToStr(false, kMarch15), "15.03.2023 00:00:00");
  // The format changes only the date part; the time still follows after one space.
  table.FSQLDateFormat = "yyyy-mm-dd";
  EXPECT_EQ(table.DateToStr(true, wire::toWireDate({2024, 1, 2, 3, 4, 5, 0})),
            "2024-01-02 03:04:05");
}

// --- INSERT and UPDATE assembly -------------------------------------------------------------

class SchemaTableStatementTest : public ::testing::Test {
 protected:
  // The fixture covers every rule that can keep a column out. GIZLI is disabled by its lower-case
  // name, HESAP is Calculated, YOK is absent from the dataset and SADECEEKLE is hidden from
  // updates only.
  SchemaTableStatementTest() {
    table_.FTableName = "T";
    TBaseFieldList& fields = table_.FFieldList;
    fields.AddField("ID", FieldType::AutoInc);
    fields.AddField("KOD", FieldType::WideString, true, true, {}, 0, 10);
    fields.AddField("ADET", FieldType::Integer);
    fields.AddField("GIZLI", FieldType::Integer);
    fields.AddField("HESAP", FieldType::Integer, true, true, {}, 0, 0, FieldKind::Calculated);
    fields.AddField("YOK", FieldType::Integer);  // not in the dataset
    fields.AddField("SADECEEKLE", FieldType::Integer, false, true);
    table_.DisableField("gizli");
    dataset_.fields = {
        fieldOf("ID", FieldType::AutoInc, std::int64_t{5}),
        fieldOf("KOD", FieldType::WideString, "A"),
        fieldOf("ADET", FieldType::Integer, std::int64_t{3}),
        fieldOf("GIZLI", FieldType::Integer, std::int64_t{1}),
        fieldOf("HESAP", FieldType::Integer, std::int64_t{2}, FieldKind::Calculated),
        fieldOf("SADECEEKLE", FieldType::Integer, std::int64_t{9}),
    };
  }

  TMSSQLTable table_;
  Dataset dataset_;
};

TEST_F(SchemaTableStatementTest, InsertTakesVisibleDataFieldsPresentInTheDatasetAndExtras) {
  // The extra column and its raw expression are appended after the field columns.
  table_.InsertSQL(dataset_, "KAYITTARIHI", "GETDATE()");
  EXPECT_EQ(table_.lines,
            (Lines{"Set DateFormat DMY",
                   "INSERT INTO T(ID, KOD, ADET, SADECEEKLE, KAYITTARIHI) SELECT 5, N'A', 3, 9, "
                   "GETDATE()"}));
}

// When the key is needed, the ID value is replaced by a subselect that yields Max(ID) + 1, or 2 on
// an empty table.
TEST_F(SchemaTableStatementTest, InsertWritesTheNextKeyWhenThePrimaryKeyIsNeeded) {
  table_.FPrimaryKeyNeed = true;
  table_.InsertSQL(dataset_, {}, {});
  EXPECT_EQ(table_.lines,
            (Lines{"Set DateFormat DMY",
                   "INSERT INTO T(ID, KOD, ADET, SADECEEKLE) SELECT (Select IsNull(Max(ID), 1) + 1 "
                   "From T), N'A', 3, 9"}));
}

TEST_F(SchemaTableStatementTest, FirebirdInsertUsesValuesAndTempTablesTheirFullName) {
  table_.FServerType = ssFirebird;
  // With the date format line turned off, only the statement remains, and Firebird takes
  // VALUES(...) instead of SELECT.
  table_.FInsertDateFormat = false;
  table_.InsertSQL(dataset_, {}, {});
  EXPECT_EQ(table_.lines,
            (Lines{"INSERT INTO T(ID, KOD, ADET, SADECEEKLE) VALUES(5, N'A', 3, 9)"}));

  table_.FServerType = ssMSSQL;
  table_.FTempTable = true;
  table_.FTableName = "tmp";
  table_.InsertSQL(dataset_, {}, {});
  // The date format line is back for SQL Server, so only the last line is checked.
  EXPECT_EQ(table_.lines.back(),
            "INSERT INTO #TMP(ID, KOD, ADET, SADECEEKLE) SELECT 5, N'A', 3, 9");
}

TEST_F(SchemaTableStatementTest, UpdatePutsOneAssignmentPerLineAndAppendsExtras) {
  // SADECEEKLE, GIZLI, HESAP and YOK drop out of the update, and the AutoInc ID is assigned like
  // any visible field. The extra assignment is added to the last line after a comma.
  table_.UpdateSQL(dataset_, "DEGISTI = 1");
  EXPECT_EQ(table_.text(),
            "Set DateFormat DMY\r\n"
            "UPDATE T SET ID = 5,\r\n"
            "KOD = N'A',\r\n"
            "ADET = 3, DEGISTI = 1");
}

TEST_F(SchemaTableStatementTest, WithoutColumnsOnlyTheStartLinesOrTheExtrasRemain) {
  const Dataset empty;
  // With no matching fields, neither INSERT nor UPDATE is written. Extras alone still produce a
  // statement.
  table_.InsertSQL(empty, {}, {});
  EXPECT_EQ(table_.lines, Lines{"Set DateFormat DMY"});
  table_.UpdateSQL(empty, {});
  EXPECT_EQ(table_.lines, Lines{"Set DateFormat DMY"});
  table_.UpdateSQL(empty, "DEGISTI = 1");
  EXPECT_EQ(table_.lines, (Lines{"Set DateFormat DMY", "UPDATE T SET DEGISTI = 1"}));
  table_.InsertSQL(empty, "A", "1");
  EXPECT_EQ(table_.lines, (Lines{"Set DateFormat DMY", "INSERT INTO T(A) SELECT 1"}));
}

// A dialect that keeps every default of the base table.
class PlainTable : public TBaseTable {
 public:
  // Gives minimal texts for these four members and keeps everything else from TBaseTable.
  std::string DropTableText() const override { return "DROP " + FTableName; }
  std::string CreateTableText() const override { return "CREATE " + FTableName + "("; }
  std::string FullTableName() const override { return FTableName; }
  std::string LimitedSelect(std::string_view sql, int) const override { return std::string(sql); }
};

TEST(SchemaTableDialectTest, BaseDefaultsWritePlainLiteralsAndCoalesce) {
  PlainTable table;
  table.FTableName = "T";
  table.FFieldList.AddField("KOD", FieldType::WideString);
  Dataset dataset;
  dataset.fields.push_back(fieldOf("KOD", FieldType::WideString, "A"));
  table.InsertSQL(dataset, {}, {});
  // The base class writes text without the N prefix and adds no date format line.
  EXPECT_EQ(table.lines, Lines{"INSERT INTO T(KOD) SELECT 'A'"});
  EXPECT_EQ(table.WithIsNull("A", "0"), "Coalesce(A,0)");
  EXPECT_EQ(table.WithIndex("IX"), "");
  EXPECT_EQ(table.FDateTimeStr, "DATETIME");
  EXPECT_EQ(table.FLikeString, "LIKE");
  EXPECT_EQ(table.FConcatStr, "+");
}

TEST(SchemaTableDialectTest, SqlServerTexts) {
  TMSSQLTable table;
  table.FTableName = "Gecici";
  EXPECT_EQ(table.DropTableText(), "Drop Table Gecici;");
  EXPECT_EQ(table.CreateTableText(), "Create Table Gecici(");
  table.FTempTable = true;
  // The full name of a temporary table is upper-cased and prefixed with #. The drop text uses that
  // full name, while the create text above used FTableName as given.
  EXPECT_EQ(table.FullTableName(), "#GECICI");
  EXPECT_EQ(table.DropTableText(), "Drop Table #GECICI;");
  EXPECT_EQ(table.WithIndex("IX_KOD"), "WITH(INDEX=IX_KOD)");
  EXPECT_EQ(table.WithIsNull("A", "0"), "ISNULL(A, 0)");
  EXPECT_EQ(table.GetNowString(), "GETDATE()");
}

TEST(SchemaTableDialectTest, LimitedSelectInsertsTopAfterSelectAndTheNextCharacter) {
  TMSSQLTable table;
  struct Case {
    const char* sql;
    int count;
    const char* expected;
  };
  // TOP goes after the first word when it is "select" in any case, and after the character that
  // follows it, whether a space or a tab. That is why the result has two spaces. A bare "Select"
  // gets " TOP 1 " appended, and other statements pass through unchanged.
  const Case cases[] = {
      {"select a from t", 1, "select  TOP 1 a from t"},
      {"SELECT * FROM x", 25, "SELECT  TOP 25 * FROM x"},
      {"  sElEcT\ta", 1, "  sElEcT\t TOP 1 a"},
      {"Select", 1, "Select TOP 1 "},
      {"exec p", 1, "exec p"},
  };
  for (const Case& c : cases) EXPECT_EQ(table.LimitedSelect(c.sql, c.count), c.expected) << c.sql;
}

// --- ALTER definitions and CopyFrom -------------------------------------------------------------

TEST(SchemaTableAlterTest, DefinitionsUseTheFieldsDecimalsAndQuoteOnlyTextDefaults) {
  struct Case {
    TBaseField field;
    sserverType dialect;
    const char* expected;
  };
  // Float uses the field's four decimals, and AutoInc on Firebird loses its identity clause. The
  // text default " a " is trimmed and quoted, while number and expression defaults stay bare. A
  // Blob gets no definition at all.
  const Case cases[] = {
      {TBaseFieldList::CreateField("MIKTAR", FieldType::Float, true, true, {}, 4, 4), ssMSSQL,
       "MIKTAR DECIMAL(18, 4);"},
      {TBaseFieldList::CreateField("ID", FieldType::AutoInc), ssMSSQL,
       "ID INTEGER NOT NULL IDENTITY(1, 1);"},
      {TBaseFieldList::CreateField("ID", FieldType::AutoInc), ssFirebird, "ID INTEGER ;"},
      {TBaseFieldList::CreateField("K", FieldType::WideString, true, true, " a ", 0, 3), ssMSSQL,
       "K NVARCHAR(3) COLLATE TURKISH_CI_AS DEFAULT 'a';"},
      {TBaseFieldList::CreateField("N", FieldType::Integer, true, true, "5"), ssMSSQL,
       "N INTEGER DEFAULT 5;"},
      {TBaseFieldList::CreateField("D", FieldType::DateTime, true, true, "GETDATE()"), ssMSSQL,
       "D DATETIME  DEFAULT GETDATE();"},
      {TBaseFieldList::CreateField("P", FieldType::Graphic), ssMSSQL, "P IMAGE;"},
      {TBaseFieldList::CreateField("B", FieldType::Blob), ssMSSQL, ""},
  };
  for (const Case& c : cases) {
    TMSSQLTable table;
    table.FServerType = c.dialect;
    EXPECT_EQ(table.AlterFieldDefinition(c.field), c.expected) << c.field.fName;
  }
}

TEST(SchemaTableCopyTest, CopyFromRebuildsTheListByTheAutoIncrementRules) {
  Dataset dataset;
  DatasetField id = fieldOf("ID", FieldType::AutoInc, std::int64_t{1});
  // The key's size comes from dataSize and its default from the default expression.
  id.dataSize = 4;
  id.defaultExpression = "NEXT";
  DatasetField adi = fieldOf("ADI", FieldType::WideString, "x");
  adi.size = 40;
  adi.defaultExpression = "ignored";
  dataset.fields = {id, fieldOf("TUTAR", FieldType::Float, 1.0), adi,
                    fieldOf("HESAP", FieldType::Integer, std::int64_t{0}, FieldKind::Calculated)};

  struct Case {
    bool primaryKeyNeed;
    bool editAutoInc;
    FieldType idType;
  };
  // The key stays AutoInc only when the primary key is needed. Its visibility follows
  // FEditAutoIncField alone.
  for (const Case& c :
       {Case{false, false, FieldType::Integer}, Case{true, false, FieldType::AutoInc},
        Case{false, true, FieldType::Integer}}) {
    SCOPED_TRACE(std::to_string(c.primaryKeyNeed) + std::to_string(c.editAutoInc));
    TMSSQLTable table;
    table.FPrimaryKeyNeed = c.primaryKeyNeed;
    table.FEditAutoIncField = c.editAutoInc;
    table.FFieldList.AddField("OLD", FieldType::Integer);
    // The list is rebuilt from the dataset, so the earlier OLD field is gone.
    table.CopyFrom(dataset);

    ASSERT_EQ(table.FFieldList.Count(), 4u);
    const TBaseField& key = table.FFieldList[0];
    EXPECT_EQ(key.fType, c.idType);
    EXPECT_EQ(key.fKind, FieldKind::Data);
    EXPECT_EQ(key.fSize, 4);
    EXPECT_EQ(key.fDefValue, "NEXT");
    EXPECT_EQ(key.fVisibleInInsert, c.editAutoInc);
    EXPECT_EQ(key.fVisibleInUpdate, c.editAutoInc);

    const TBaseField& tutar = table.FFieldList[1];
    EXPECT_EQ(tutar.fType, FieldType::Float);
    // Float fields get four decimals, though the dataset gives none.
    EXPECT_EQ(tutar.fDecimal, 4);
    const TBaseField& name = table.FFieldList[2];
    EXPECT_EQ(name.fSize, 40);
    // A field that is not the key takes its size from size and ignores its default expression.
    EXPECT_EQ(name.fDecimal, 0);
    EXPECT_EQ(name.fDefValue, "");
    EXPECT_TRUE(name.fVisibleInInsert && name.fVisibleInUpdate);
    // Calculated fields are copied with their kind; the count of 4 shows none is dropped.
    EXPECT_EQ(table.FFieldList[3].fKind, FieldKind::Calculated);
    EXPECT_EQ(table.FFieldList.FieldByName("OLD"), nullptr);
  }
}

}  // namespace
}  // namespace zt::core
