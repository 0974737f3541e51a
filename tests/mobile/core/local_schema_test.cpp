// The terminal database as created on a real file: tables, view, indexes, declared types and
// defaults, the stock-movement view and the all-or-nothing creation batches.
#include "mobile/core/local_schema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mobile/core/local_database.h"
#include "support/test_paths.h"

namespace zt::mobile {
namespace {

// The 52 tables in the order they are created, compared against sqlite_master in rowid order.
// createTableStatements returns these 52 plus the view as its last statement, 53 in all.
const std::vector<std::string> kTableOrder = {
    "TBLAYARLAR",
    "TBLBIRIMLEREX",
    "TBLDEPOLAR",
    "TBLPERSONEL",
    "TBLSTOKLAR",
    "TBLCARI",
    "TBLBAYRAKKODLARI",
    "TBLDEPOHAREKETBASLIK",
    "TBLDEPOHAREKETHAREKET",
    "TBLDEPOKABULBASLIK",
    "TBLDEPOKABULHAREKET",
    "TBLSTOKHAREKETBASLIK",
    "TBLSTOKHAREKETHAREKET",
    "TBLALFATBASLIK",
    "TBLALFATHAREKET",
    "TBLSATFATBASLIK",
    "TBLSATFATHAREKET",
    "TBLALIRSBASLIK",
    "TBLALIRSHAREKET",
    "TBLSATIRSBASLIK",
    "TBLSATIRSHAREKET",
    "TBLSAYIM",
    "TBLSATFATIADEBASLIK",
    "TBLSATFATIADEHAREKET",
    "TBLALFATIADEBASLIK",
    "TBLALFATIADEHAREKET",
    "TBLCARIGIRIS",
    "TBLCARIGIRISDETAY",
    "TBLCEKGIRIS",
    "TBLSENETGIRIS",
    "TBLVISAGIRIS",
    "TBLALSIPBASLIK",
    "TBLALSIPHAREKET",
    "TBLVERSIPBASLIK",
    "TBLVERSIPHAREKET",
    "TBLBANKALAR",
    "TBLKASALAR",
    "TBLKARTANLASMA",
    "TBLPRINTER",
    "TBLARACYUKLEMEBASLIK",
    "TBLARACYUKLEMEDETAY",
    "TBLBOLGELER",
    "TBLBOLGELERDETAY",
    "TBLPROTOKOLBASLIK",
    "TBLPROTOKOLCARI",
    "TBLPROTOKOLSTOK",
    "TBLDEPOENVANTER",
    "TBLYETKILER",
    "TBLSTOKHAREKETTANIMLAR",
    "TBLBIRIMMUADILKOD",
    "TBLFATURASERINOBASLIK",
    "TBLFATURASERINODETAY",
};

// The 30 indexes in creation order. None of them may be UNIQUE.
const std::vector<std::string> kIndexOrder = {
    "TBLBIRIMLEREX_BARKOD",      "TBLBIRIMLEREX_KARTNO",         "TBLBIRIMLEREX_STOKID",
    "TBLSTOKLAR_KARTNO",         "TBLDEPOHAREKETBASLIK_KARTNO",  "TBLDEPOHAREKETHAREKET_FATURAID",
    "TBLDEPOKABULBASLIK_KARTNO", "TBLDEPOKABULHAREKET_FATURAID", "TBLALFATBASLIK_KARTNO",
    "TBLALFATHAREKET_FATURAID",  "TBLSATFATBASLIK_KARTNO",       "TBLSATFATHAREKET_FATURAID",
    "TBLALIRSBASLIK_KARTNO",     "TBLALIRSHAREKET_FATURAID",     "TBLSATIRSBASLIK_KARTNO",
    "TBLSATIRSHAREKET_FATURAID", "TBLSATFATIADEBASLIK_KARTNO",   "TBLSATFATIADEHAREKET_FATURAID",
    "TBLALFATIADEBASLIK_KARTNO", "TBLALFATIADEHAREKET_FATURAID", "TBLALSIPBASLIK_KARTNO",
    "TBLALSIPHAREKET_FATURAID",  "TBLVERSIPBASLIK_KARTNO",       "TBLVERSIPHAREKET_FATURAID",
    "TBLCARIGIRIS_KARTNO",       "TBLCARIGIRISDETAY_BASLIKID",   "TBLCEKGIRIS_BASLIKID",
    "TBLSENETGIRIS_BASLIKID",    "TBLVISAGIRIS_BASLIKID",        "TBLFATURASERINODETAY_BASLIKID",
};

class LocalSchemaTest : public ::testing::Test {
 protected:
  void createAndOpen() {
    CreateDatabase(path_);
    db_.open(path_);
  }

  // The first column of every row, as text.
  std::vector<std::string> texts(const std::string& sql) {
    const QueryResult result = db_.query(sql);
    std::vector<std::string> values;
    for (std::size_t row = 0; row < result.size(); ++row) {
      values.push_back(result.text(row, result.columns().front()));
    }
    return values;
  }

  // Names starting with sqlite_ are left out, such as the sqlite_sequence table that AUTOINCREMENT
  // creates. Ordering by rowid gives creation order.
  std::vector<std::string> schemaNames(const std::string& type) {
    return texts("SELECT name FROM sqlite_master WHERE type = '" + type +
                 "' AND name NOT LIKE 'sqlite_%' ORDER BY rowid");
  }

  std::int64_t rowCountOfAllTables() {
    std::int64_t rows = 0;
    for (const std::string& table : schemaNames("table")) {
      rows += db_.scalarInteger("SELECT COUNT(*) FROM " + table);
    }
    return rows;
  }

  // Checks the whole schema: every table, the one view and every index in order, no unique index
  // and no rows anywhere.
  void expectCompleteAndEmpty() {
    EXPECT_EQ(schemaNames("table"), kTableOrder);
    EXPECT_EQ(schemaNames("view"), std::vector<std::string>{"STOKHAREKET"});
    EXPECT_EQ(schemaNames("index"), kIndexOrder);
    EXPECT_EQ(db_.scalarInteger("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                "sql LIKE '%UNIQUE%'"),
              0);
    EXPECT_EQ(rowCountOfAllTables(), 0);
  }

  // Each test gets its own temporary directory, so the file is new unless the test itself creates
  // it twice.
  test::TempDir dir_;
  std::filesystem::path path_ = dir_.path() / "ZENTARO.DB";
  LocalDatabase db_;
};

TEST_F(LocalSchemaTest, NewFileHoldsEveryTableTheViewAndTheIndexesInOrderAndNoRows) {
  createAndOpen();
  expectCompleteAndEmpty();
}

// Rows written before the second CreateDatabase must be gone after it.
TEST_F(LocalSchemaTest, CreatingAgainReplacesTheFileWithAnEmptyCompleteOne) {
  createAndOpen();
  db_.execute("INSERT INTO TBLSATFATBASLIK (KARTNO, ENTEGRE) VALUES (1, 0)");
  db_.execute("INSERT INTO TBLCARI (KARTNO, FIRMAADI) VALUES (5, 'ACME')");
  db_.close();

  CreateDatabase(path_);
  db_.open(path_);
  expectCompleteAndEmpty();
}

TEST_F(LocalSchemaTest, StatementsAreBuiltAsLinesWithIfNotExistsWhereMarked) {
  createAndOpen();
  EXPECT_EQ(db_.scalarText("SELECT sql FROM sqlite_master WHERE name = 'TBLAYARLAR'"),
            "CREATE TABLE TBLAYARLAR(\n"
            "  ID integer PRIMARY KEY AUTOINCREMENT NOT NULL,\n"
            "  PROGRAMTIP integer\n"
            ")");

  // These tables are created with IF NOT EXISTS, and the others are not.
  const std::set<std::string> ifNotExists = {
      "TBLBANKALAR",           "TBLKASALAR",          "TBLKARTANLASMA",         "TBLBOLGELER",
      "TBLBOLGELERDETAY",      "TBLPROTOKOLBASLIK",   "TBLPROTOKOLCARI",        "TBLPROTOKOLSTOK",
      "TBLDEPOENVANTER",       "TBLYETKILER",         "TBLSTOKHAREKETTANIMLAR", "TBLBIRIMMUADILKOD",
      "TBLFATURASERINOBASLIK", "TBLFATURASERINODETAY"};
  const std::vector<std::string> statements = createTableStatements();
  ASSERT_EQ(statements.size(), 53u);
  // Only the head of each statement is compared: the keyword, the table name and the opening
  // bracket on its own line.
  for (std::size_t i = 0; i < kTableOrder.size(); ++i) {
    const std::string& table = kTableOrder[i];
    const std::string head =
        (ifNotExists.count(table) ? "CREATE TABLE IF NOT EXISTS " : "CREATE TABLE ") + table +
        "(\n";
    EXPECT_EQ(statements[i].substr(0, head.size()), head) << table;
  }
  EXPECT_EQ(statements.back().substr(0, 26), "CREATE VIEW STOKHAREKET AS");
  EXPECT_EQ(createIndexStatements().front(),
            "CREATE INDEX TBLBIRIMLEREX_BARKOD ON TBLBIRIMLEREX(BARKOD)");
}

struct DeclaredColumn {
  const char* table;
  const char* column;
  const char* declaration;
  const char* defaultValue;  // nullptr: no default
  bool notNull;
};

// SQLite reports INT and INTEGER in capitals through table_info, so the words are checked in
// the stored statement and the default and NOT NULL through SQLite's own reading of it.
TEST_F(LocalSchemaTest, ColumnsKeepTheirDeclaredTypesWordForWord) {
  createAndOpen();
  const DeclaredColumn cases[] = {
      {"TBLBIRIMLEREX", "BARKOD", "nVarchar(40) COLLATE NOCASE", nullptr, false},
      {"TBLBIRIMLEREX", "CARPAN", "Extended", nullptr, false},
      {"TBLSATFATBASLIK", "ENTEGRE", "int", nullptr, false},
      {"TBLDEPOHAREKETBASLIK", "ENTEGRE", "integer DEFAULT 0", "0", false},
      {"TBLSTOKHAREKETBASLIK", "ENTEGRE", "integer DEFAULT 0", "0", false},
      {"TBLSATFATBASLIK", "NOTLAR", "nVarChar(255)", nullptr, false},
      {"TBLSATFATHAREKET", "SERINO", "nvarchar(64)", nullptr, false},
      {"TBLPROTOKOLSTOK", "FIYAT", "DECIMAL(18, 4)", nullptr, false},
      {"TBLCARI", "RESIM", "image", nullptr, false},
      {"TBLCARI", "TAHSILATTAINDIRIMYAP", "smallint", nullptr, false},
      {"TBLPERSONEL", "RESIM", "clob", nullptr, false},
      {"TBLSTOKLAR", "ISTIHBARAT", "ntext", nullptr, false},
      {"TBLCEKGIRIS", "TUTARI", "int", nullptr, false},
      {"TBLYETKILER", "YAZICIPORTU", "nVarChar(64) DEFAULT 'COM4'", "'COM4'", false},
      {"TBLSAYIM", "ID", "integer NOT NULL PRIMARY KEY AUTOINCREMENT", nullptr, true},
      {"TBLSATFATBASLIK", "ID", "integer NOT NULL PRIMARY KEY AUTOINCREMENT", nullptr, true},
      {"TBLCARIGIRIS", "ID", "integer PRIMARY KEY AUTOINCREMENT", nullptr, false},
      {"TBLDEPOLAR", "ID", "integer PRIMARY KEY AUTOINCREMENT NOT NULL", nullptr, true},
  };
  for (const DeclaredColumn& expected : cases) {
    const std::string table = expected.table;
    const std::string column = expected.column;
    SCOPED_TRACE(table + "." + column);
    const std::string sql =
        db_.scalarText("SELECT sql FROM sqlite_master WHERE name = '" + table + "'");
    // The column line must end at the declaration, followed by ',' or '\n'. This keeps a longer
    // declaration with the same start from passing. For example, "\n  ENTEGRE int" is found inside
    // "\n  ENTEGRE integer DEFAULT 0", but the next character there is 'e', so the check fails.
    const std::string line = "\n  " + column + " " + expected.declaration;
    const std::size_t at = sql.find(line);
    ASSERT_NE(at, std::string::npos) << sql;
    EXPECT_TRUE(sql[at + line.size()] == ',' || sql[at + line.size()] == '\n');

    // notnull is quoted because NOTNULL is an SQL keyword in SQLite.
    const QueryResult info = db_.query("SELECT dflt_value, \"notnull\" FROM pragma_table_info('" +
                                       table + "') WHERE name = '" + column + "'");
    ASSERT_EQ(info.size(), 1u);
    // dflt_value holds the default as written in the statement, so a text default keeps its
    // quotes, as in 'COM4'.
    if (expected.defaultValue) {
      EXPECT_EQ(info.text(0, "dflt_value"), expected.defaultValue);
    } else {
      EXPECT_TRUE(info.isNull(0, "dflt_value"));
    }
    EXPECT_EQ(info.integer(0, "notnull"), expected.notNull ? 1 : 0);
  }
}

// Each family's column count is checked both on the created table and on localTable's description,
// so the two cannot drift apart.
TEST_F(LocalSchemaTest, DocumentFamiliesHaveTheColumnCountsTheConvertersRelyOn) {
  createAndOpen();
  const std::vector<std::pair<std::vector<const char*>, std::int64_t>> families = {
      {{"TBLDEPOHAREKETBASLIK", "TBLDEPOKABULBASLIK", "TBLSTOKHAREKETBASLIK"}, 34},
      {{"TBLALFATBASLIK", "TBLSATFATBASLIK", "TBLALIRSBASLIK", "TBLSATIRSBASLIK",
        "TBLSATFATIADEBASLIK", "TBLALFATIADEBASLIK", "TBLALSIPBASLIK", "TBLVERSIPBASLIK"},
       34},
      {{"TBLDEPOHAREKETHAREKET", "TBLSTOKHAREKETHAREKET"}, 27},
      {{"TBLDEPOKABULHAREKET"}, 18},
      {{"TBLALFATHAREKET", "TBLSATFATHAREKET", "TBLALIRSHAREKET", "TBLSATIRSHAREKET",
        "TBLSATFATIADEHAREKET", "TBLALFATIADEHAREKET", "TBLALSIPHAREKET", "TBLVERSIPHAREKET"},
       25},
  };
  for (const auto& [tables, count] : families) {
    for (const char* table : tables) {
      EXPECT_EQ(
          db_.scalarInteger(std::string("SELECT COUNT(*) FROM pragma_table_info('") + table + "')"),
          count)
          << table;
      EXPECT_EQ(localTable(table).columns.size(), static_cast<std::size_t>(count)) << table;
    }
  }
  // The receipt lines stop after TESLIMALINAN; trade lines have neither it nor MALIYET.
  EXPECT_EQ(localTable("TBLDEPOKABULHAREKET").columns.back().name, "TESLIMALINAN");
  EXPECT_EQ(localTable("TBLSATFATHAREKET").columns.back().name, "ACIKLAMA");
  // These positions pin where the converters expect particular columns inside the 34-column
  // headers.
  EXPECT_EQ(localTable("TBLDEPOHAREKETBASLIK").columns[20].name, "GIRDEPOID");
  EXPECT_EQ(localTable("TBLSATFATBASLIK").columns[29].name, "RECETE");
}

// Lookup is by exact name: a different letter case, or the view's name, throws std::out_of_range.
TEST_F(LocalSchemaTest, TableLookupIsExact) {
  EXPECT_EQ(localTables().size(), 52u);
  const LocalTable& customers = localTable("TBLCARI");
  EXPECT_EQ(customers.columns.size(), 82u);
  EXPECT_EQ(customers.columns.front().name, "ID");
  EXPECT_EQ(customers.columns.back().name, "EFATURACARI");
  EXPECT_EQ(localTable("TBLPERSONEL").columns.size(), 93u);
  EXPECT_THROW(localTable("tblcari"), std::out_of_range);
  EXPECT_THROW(localTable("STOKHAREKET"), std::out_of_range);
}

TEST_F(LocalSchemaTest, PermissionRowsGetTheColumnDefaults) {
  createAndOpen();
  // Only PERSONELID is given, so every other column shows its declared default.
  db_.execute("INSERT INTO TBLYETKILER (PERSONELID) VALUES (7)");
  const QueryResult row = db_.query("SELECT * FROM TBLYETKILER");
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(row.text(0, "YAZICIPORTU"), "COM4");
  for (const char* column : {"DEPOID", "KASAID", "CARILISTELEME", "TARIHDEGISTIR", "FATURASIL",
                             "TAHSILATSIL", "ISKONTOYAPAR", "FIYATDEGISTIR", "EKSISATIS"}) {
    EXPECT_EQ(row.integer(0, column), 1) << column;
  }
  for (const char* column : {"KDVDAHILFIYAT", "SATIRBIRLESTIR"}) {
    EXPECT_FALSE(row.isNull(0, column)) << column;
    EXPECT_EQ(row.integer(0, column), 0) << column;
  }
}

// Each value is stored in capitals and searched for in lower case, so it is found only where the
// column compares without case. Tables that appear twice still work, because each insert leaves
// the other column NULL.
TEST_F(LocalSchemaTest, CodesAndNamesMarkedNocaseMatchInAnyLetterCase) {
  createAndOpen();
  struct Case {
    const char* table;
    const char* column;
    bool ignoresCase;
  };
  const Case cases[] = {
      {"TBLBIRIMLEREX", "BARKOD", true},      {"TBLBIRIMLEREX", "BIRIMADI", true},
      {"TBLSTOKLAR", "STOKKODU", true},       {"TBLCARI", "FIRMAKODU", true},
      {"TBLPERSONEL", "KULLANICIADI", true},  {"TBLDEPOLAR", "ACIKLAMA", true},
      {"TBLBIRIMMUADILKOD", "BARKOD", false}, {"TBLCARI", "BARKOD", false},
  };
  for (const Case& c : cases) {
    const std::string table = c.table;
    const std::string column = c.column;
    db_.execute("INSERT INTO " + table + " (" + column + ") VALUES ('ABX869Q')");
    EXPECT_EQ(
        db_.scalarInteger("SELECT COUNT(*) FROM " + table + " WHERE " + column + " = 'abx869q'"),
        c.ignoresCase ? 1 : 0)
        << table << "." << column;
  }
}

// Stock movements of the view, per source document.
class StockMovementViewTest : public LocalSchemaTest {
 protected:
  // Unit 5 has CARPAN 12, so a MIKTARI of 2 on a line becomes 24 base units in the view.
  void SetUp() override {
    createAndOpen();
    // Unit 5 is a box of 12 of stock card 9.
    db_.execute("INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, CARPAN) VALUES (5, 9, 12)");
  }

  // Header 1 with the given values for KARTNO, DEPOID and, on warehouse vouchers, GIRDEPOID;
  // one line of 2 boxes.
  void addDocument(const std::string& prefix, const std::string& headerValues) {
    // Two commas mean three values, and the third goes into GIRDEPOID. For example, "1, 1, 3"
    // gives KARTNO 1, DEPOID 1 and GIRDEPOID 3.
    const bool withEntryDepot = std::count(headerValues.begin(), headerValues.end(), ',') == 2;
    db_.execute("INSERT INTO TBL" + prefix + "BASLIK (KARTNO, DEPOID" +
                (withEntryDepot ? ", GIRDEPOID" : "") + ") VALUES (" + headerValues + ")");
    db_.execute("INSERT INTO TBL" + prefix +
                "HAREKET (FATURAID, STOKID, BIRIMID, MIKTARI) VALUES (1, 9, 5, 2)");
  }

  struct Movement {
    std::string caption;
    std::int64_t depot;
    double in;
    double out;
    bool operator==(const Movement&) const = default;
    // Lets googletest print a readable movement when a comparison fails.
    friend void PrintTo(const Movement& m, std::ostream* os) {
      *os << m.caption << " depot " << m.depot << " in " << m.in << " out " << m.out;
    }
  };

  // Every row must name stock card 9, the only one the documents use.
  std::vector<Movement> movements() {
    const QueryResult rows =
        db_.query("SELECT ACIKLAMA, DEPOID, STOKID, GIREN, CIKAN FROM STOKHAREKET");
    std::vector<Movement> list;
    for (std::size_t row = 0; row < rows.size(); ++row) {
      EXPECT_EQ(rows.integer(row, "STOKID"), 9);
      list.push_back({rows.text(row, "ACIKLAMA"), rows.integer(row, "DEPOID"),
                      rows.number(row, "GIREN"), rows.number(row, "CIKAN")});
    }
    return list;
  }
};

TEST_F(StockMovementViewTest, EachDocumentKindMovesBaseUnitsInItsDirection) {
  struct Case {
    const char* prefix;
    const char* headerValues;  // KARTNO, DEPOID[, GIRDEPOID]
    std::vector<Movement> expected;
  };
  const Case cases[] = {
      {"SATFAT", "1, 1", {{"SATIŞ", 1, 0, 24}}},
      {"ALFAT", "1, 1", {{"ALIŞ", 1, 24, 0}}},
      {"SATFATIADE", "1, 1", {{"SATIŞ İADE", 1, 24, 0}}},
      {"ALFATIADE", "1, 1", {{"ALIŞ İADE", 1, 0, 24}}},
      // Both warehouse vouchers move the goods out of DEPOID into GIRDEPOID.
      {"DEPOHAREKET", "1, 1, 3", {{"DEPO HAREKET", 1, 0, 24}, {"DEPO HAREKET", 3, 24, 0}}},
      {"DEPOKABUL", "1, 3, 1", {{"DEPO KABUL", 3, 0, 24}, {"DEPO KABUL", 1, 24, 0}}},
      // Waybills, orders and stock movements leave the stock alone.
      {"SATIRS", "1, 1", {}},
      {"ALIRS", "1, 1", {}},
      {"ALSIP", "1, 1", {}},
      {"VERSIP", "1, 1", {}},
      {"STOKHAREKET", "1, 1, 3", {}},
  };
  // Each case runs in a transaction that is rolled back, so no case sees another's rows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    auto guard = db_.lock();
    db_.startTransaction();
    addDocument(c.prefix, c.headerValues);
    EXPECT_EQ(movements(), c.expected);
    db_.rollback();
  }
}

TEST_F(StockMovementViewTest, LoadedInventoryIsListedAsIncoming) {
  db_.execute("INSERT INTO TBLDEPOENVANTER (DEPOID, STOKID, ENVANTER) VALUES (2, 9, 40.5)");
  // Loaded inventory of 40.5 appears as 40.5 incoming in depot 2, under the caption YÜKLEME.
  EXPECT_EQ(movements(), (std::vector<Movement>{{"YÜKLEME", 2, 40.5, 0}}));
}

// 100 loaded into depot 1, less 2 boxes of 12 moved to depot 3, leaves 76 in depot 1 and 24 in
// depot 3.
TEST_F(StockMovementViewTest, TransferShiftsTheBalanceBetweenWarehouses) {
  db_.execute("INSERT INTO TBLDEPOENVANTER (DEPOID, STOKID, ENVANTER) VALUES (1, 9, 100)");
  addDocument("DEPOHAREKET", "1, 1, 3");
  const QueryResult balance = db_.query(
      "SELECT DEPOID, SUM(GIREN - CIKAN) AS STOK FROM STOKHAREKET GROUP BY DEPOID ORDER BY DEPOID");
  ASSERT_EQ(balance.size(), 2u);
  EXPECT_EQ(balance.integer(0, "DEPOID"), 1);
  EXPECT_DOUBLE_EQ(balance.number(0, "STOK"), 76);
  EXPECT_EQ(balance.integer(1, "DEPOID"), 3);
  EXPECT_DOUBLE_EQ(balance.number(1, "STOK"), 24);
}

// A header with no lines still gives one row. STOKID and CIKAN are NULL, while GIREN is 0.
TEST_F(StockMovementViewTest, InvoiceWithoutLinesIsListedOnceWithoutStockOrQuantity) {
  db_.execute("INSERT INTO TBLSATFATBASLIK (KARTNO, DEPOID, ENTEGRE) VALUES (4, 1, 1)");
  const QueryResult rows = db_.query("SELECT * FROM STOKHAREKET");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.text(0, "ACIKLAMA"), "SATIŞ");
  EXPECT_EQ(rows.integer(0, "DEPOID"), 1);
  EXPECT_TRUE(rows.isNull(0, "STOKID"));
  EXPECT_TRUE(rows.isNull(0, "CIKAN"));
  EXPECT_EQ(rows.integer(0, "GIREN"), 0);
}

// TBLSAYIM already exists and is created without IF NOT EXISTS, so the batch fails partway
// through. The tables created before it are undone and only the pre-made TBLSAYIM remains, with no
// view and no open transaction.
TEST_F(LocalSchemaTest, FailingTableStatementLeavesNothingOfTheBatch) {
  db_.open(path_);
  // A table without IF NOT EXISTS in the middle of the batch already exists.
  db_.execute("CREATE TABLE TBLSAYIM(X int)");
  EXPECT_THROW(CreateTables(db_), DatabaseError);
  EXPECT_FALSE(db_.inTransaction());
  EXPECT_EQ(schemaNames("table"), std::vector<std::string>{"TBLSAYIM"});
  EXPECT_TRUE(schemaNames("view").empty());
}

TEST_F(LocalSchemaTest, FailingIndexStatementLeavesNoIndex) {
  db_.open(path_);
  CreateTables(db_);
  // Without TBLVISAGIRIS the 29th index, TBLVISAGIRIS_BASLIKID, fails. The 28 indexes created
  // before it must be rolled back as well.
  db_.execute("DROP TABLE TBLVISAGIRIS");  // the 29th index has no table
  EXPECT_THROW(CreateIndexes(db_), DatabaseError);
  EXPECT_FALSE(db_.inTransaction());
  EXPECT_TRUE(schemaNames("index").empty());
}

}  // namespace
}  // namespace zt::mobile
