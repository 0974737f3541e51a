// The ZENTARO schema on the embedded engine: every column the adapter's exports read exists, and
// the views give true stock and account figures.
#include "server/adapters/zentaro_schema.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/master_records.h"
#include "common/number_text.h"
#include "common/record_layout.h"
#include "server/erpdb/embedded_connection.h"
#include "support/test_paths.h"

namespace zt::adapters {
namespace {

// The quoted ';' has more text after it on its line, so it does not split. The second semicolon is
// followed only by spaces before its newline, so it still ends a statement. The \r\n, trailing
// spaces and blank lines leave no empty third piece, and each piece comes back without its
// semicolon.
TEST(ZentaroSchemaScript, SplitsAtSemicolonsThatEndALine) {
  const std::vector<std::string> statements =
      splitSqlScript("CREATE TABLE A (X INT);\r\nCREATE VIEW V AS\nSELECT ';' AS Y FROM A;  \n\n");
  ASSERT_EQ(statements.size(), 2U);
  EXPECT_EQ(statements[0], "CREATE TABLE A (X INT)");
  EXPECT_EQ(statements[1], "CREATE VIEW V AS\nSELECT ';' AS Y FROM A");
}

TEST(ZentaroSchemaScript, EveryViewIsAStatementOfItsOwn) {
  // SQL Server runs CREATE VIEW only as the first statement of a batch.
  for (const std::string& statement : splitSqlScript(zentaroPeriodSchemaSql())) {
    // Each split piece may hold CREATE VIEW only at its very start, so no view text shares a piece
    // with a statement before it.
    const std::size_t view = statement.find("CREATE VIEW");
    EXPECT_TRUE(view == std::string::npos || view == 0) << statement;
  }
}

// Two empty embedded databases in one scratch folder, a catalog and a period, each given its
// schema by the adapter's script. Tests read column lists and single figures back through the
// helpers below.
class ZentaroSchema : public ::testing::Test {
 protected:
  // The order is required: each database file must exist before it is connected, and each
  // connection must be open before its script runs.
  void SetUp() override {
    erp::EmbeddedConnection::createDatabase(dir_.path(), "ZCATALOG");
    erp::EmbeddedConnection::createDatabase(dir_.path(), "ZPERIOD");
    catalog_.connect({dir_.path().string(), "ZCATALOG", "", ""});
    period_.connect({dir_.path().string(), "ZPERIOD", "", ""});
    runSqlScript(catalog_, zentaroCatalogSchemaSql());
    runSqlScript(period_, zentaroPeriodSchemaSql());
  }

  // Only the result's column metadata is read and `next()` is never called, so this works on empty
  // tables. Names are compared exactly as the engine reports them.
  std::set<std::string> columnsOf(erp::ErpConnection& connection, const std::string& table) {
    std::set<std::string> names;
    const auto rows = connection.open("SELECT * FROM " + table);
    for (const erp::ColumnInfo& column : rows->columns()) names.insert(column.name);
    return names;
  }

  // Always queries the period database. With no row it records a non-fatal failure and returns 0,
  // so the calling test goes on and reports its own mismatch too.
  double number(const std::string& sql) {
    auto rows = period_.open(sql);
    if (!rows->next()) {
      ADD_FAILURE() << "no row: " << sql;
      return 0;
    }
    return rows->number(rows->columns().at(0).name);
  }

  // Declared before the connections, so the connections are destroyed first and the folder is
  // removed last.
  test::TempDir dir_;
  erp::EmbeddedConnection catalog_;
  erp::EmbeddedConnection period_;
};

// Lists the layout's field names in layout order, leaving out Reserved fields and any name passed
// in `computedByAdapter`. A record with no such names yields every non-reserved field.
template <class R>
std::vector<std::string> fieldNames(std::set<std::string> computedByAdapter = {}) {
  std::vector<std::string> names;
  for (const auto& field : wire::RecordLayout<R>::fields) {
    if (field.kind == wire::FieldKind::Reserved) continue;
    const std::string name(field.name);
    if (!computedByAdapter.contains(name)) names.push_back(name);
  }
  return names;
}

// Every field a download record carries must exist as a column of the matching period table. The
// names passed to fieldNames are left out of the check for their table.
TEST_F(ZentaroSchema, DownloadTablesHaveAColumnForEveryRecordField) {
  const struct {
    const char* table;
    std::vector<std::string> fields;
  } cases[] = {
      {"TBLSTOKLAR", fieldNames<wire::TStokRec>()},
      {"TBLBIRIMLEREX", fieldNames<wire::TBirimRec>({"EXTERNALDBIND"})},
      {"TBLCARI", fieldNames<wire::TCariRec>({"EFATURACARI"})},
      {"TBLDEPOLAR", fieldNames<wire::TDepoRec>()},
      {"TBLPERSONEL", fieldNames<wire::TPersonelRec>()},
  };
  for (const auto& c : cases) {
    const std::set<std::string> columns = columnsOf(period_, c.table);
    for (const std::string& field : c.fields) {
      EXPECT_TRUE(columns.contains(field)) << c.table << " lacks " << field;
    }
  }
}

// `inCatalog` picks the catalog connection for company and period tables and the period connection
// for everything else, views included.
TEST_F(ZentaroSchema, ObjectsTheAdapterNamesHaveTheirColumns) {
  const struct {
    bool inCatalog;
    std::string table;
    std::vector<std::string> columns;
  } cases[] = {
      {true, "TBLFIRMALAR", {"ID", "FIRMAKODU", "FIRMAADI"}},
      {true, "TBLDONEMLER", {"ID", "FIRMAID", "DONEMADI", "DATABASEADI"}},
      {false, "TBLSTOKLAR", {"RESIM", "KDVGRUBU"}},
      {false, "TBLKASALAR", {"ID", "KASAADI", "ACIKLAMA", "DELETED"}},
      {false, "TBLBANKALAR", {"KARTNO", "BANKAADI"}},
      {false, "TBLBAYRAKKODLARI", {"KOD", "BIRIMADI"}},
      {false, "TBLSTOKHAREKETTANIMLAR", {"ID", "ACIKLAMA", "GIRIS"}},
      {false, "TBLBIRIMMUADILKOD", {"BIRIMKARTNO", "BARKOD"}},
      {false, "TBLYAZARKASAKDVDEPARTMANLAR", {"ID", "KDV"}},
      {false, "TBLBELGEBASLIKLARI", {"MODULID", "BASLIK"}},
      {false, "IDRESERV", {"MODULID", "KARTNO", "BELGENO"}},
      {false, "DEPOSTOKDURUMU", {"DEPOID", "STOKID", "DEPO"}},
      {false, "STOKDURUMU", {"STOKKARTNO", "GIREN", "CIKAN"}},
      {false,
       "CARIDOKUM",
       {"CARIID", "TARIH", "ISLEMTIPI", "KARTNO", "ISLEM", "BORC", "ALACAK", "CARIBORC",
        "CARIALACAK", "TLBORC", "TLALACAK"}},
      {false,
       "TBLCARIGIRIS",
       {"KARTNO", "KASA", "ACIKLAMA", "BELGENO", "TARIH", "CARIID", "PERSONELID", "DOVIZID", "KUR",
        "TUTARI", "CARIDOVIZTUTARI", "OZELKOD1", "OZELKOD5", "KAYITTARIHI", "DELETED", "YIL",
        "AY"}},
      {false,
       "TBLCARIGIRISDETAY",
       {"BASLIKID", "ISLEM", "PORTFOYNO", "ACIKLAMA", "VADE", "TUTAR", "DOVIZID", "KUR", "SIRANO"}},
      {false,
       "TBLCEKGIRIS",
       {"BANKA", "SUBE", "HESAPNO", "BELGENO", "PORTFOYNO", "KESIDEYERI", "KESIDEEDEN",
        "KESIDETARIHI", "CIROEDEN", "TUTARI", "VADE", "KUR", "DOVIZID", "BASLIKID", "STATUS",
        "KAYITTARIHI", "SIRANO", "ODENEN"}},
      {false, "TBLSENETGIRIS", {"KESIDEYERI",   "KESIDEEDEN",  "KESIDETARIHI", "SEHIR",
                                "VERGIDAIRESI", "VERGINOSU",   "CIROEDEN",     "BELGENO",
                                "PORTFOYNO",    "ADRES1",      "ADRES2",       "TUTARI",
                                "VADE",         "KUR",         "DOVIZID",      "BASLIKID",
                                "STATUS",       "KAYITTARIHI", "SIRANO",       "ODENEN"}},
      {false,
       "TBLVISAGIRIS",
       {"PORTFOYNO", "BANKA", "KARTADI", "KARTNOSU", "BELGENO", "ONAYKODU", "SONKULLANMATARIHI",
        "ISLEMTARIHI", "TUTARI", "TAKSITSAYISI", "BASLIKID", "STATUS", "KAYITTARIHI", "SIRANO"}},
  };
  for (const auto& c : cases) {
    const std::set<std::string> columns = columnsOf(c.inCatalog ? catalog_ : period_, c.table);
    for (const std::string& column : c.columns) {
      EXPECT_TRUE(columns.contains(column)) << c.table << " lacks " << column;
    }
  }
}

// Each document kind has a header table TBL<part>BASLIK and a line table TBL<part>HAREKET; for
// example "ALFAT" gives TBLALFATBASLIK and TBLALFATHAREKET. Every kind needs the shared columns,
// plus the extras listed for it.
TEST_F(ZentaroSchema, DocumentTablesHoldWhatPostingWrites) {
  const std::vector<std::string> headerColumns = {
      "CARIID",          "TUTARI",       "BELGENO",      "ACIKLAMA",    "TARIH",
      "ISKONTOTIP",      "ALTISKONTO1Y", "ALTISKONTO2Y", "ALTISKONTO1", "ALTISKONTO2",
      "SATIRISKONTOSU",  "OZELKOD1",     "OZELKOD2",     "OZELKOD3",    "OZELKOD4",
      "OZELKOD5",        "DOVIZID",      "KUR",          "DEPOID",      "PERSONELID",
      "CARIDOVIZTUTARI", "KDV",          "AY",           "YIL",         "DELETED",
      "KAYITTARIHI",     "KARTNO",       "VADE",         "MASRAF",      "ENTEGRE"};
  const std::vector<std::string> lineColumns = {
      "FATURAID", "STOKID",   "BIRIMID",  "MIKTARI",  "KDV",     "KDVTUTARI", "ISKONTO1",
      "ISKONTO2", "ISKONTO3", "ISKONTO4", "FIYATI",   "DOVIZID", "KUR",       "ISKONTOTOPLAMI",
      "SIRANO",   "SERINO",   "DEPOID",   "PERSONEL", "MALIYET"};
  const struct {
    const char* part;
    std::vector<std::string> extraHeader;
    std::vector<std::string> extraLine;
  } cases[] = {
      {"ALFAT", {}, {}},
      {"SATFAT", {}, {}},
      {"ALFATIADE", {}, {}},
      {"SATFATIADE", {}, {}},
      {"ALIRS", {"FATURALASTI"}, {}},
      {"SATIRS", {"FATURALASTI"}, {}},
      {"ALSIP", {}, {}},
      {"VERSIP", {}, {}},
      {"DEPOHAREKET", {"GIRDEPOID", "KAPANDI"}, {"TESLIMALINAN"}},
      {"DEPOKABUL", {"GIRDEPOID", "KAPANDI"}, {"TESLIMALINAN"}},
      {"STOKHAREKET", {"GIRDEPOID", "KAPANDI", "ISLEMTIPI"}, {"TESLIMALINAN"}},
  };
  for (const auto& c : cases) {
    const std::string header = std::string("TBL") + c.part + "BASLIK";
    const std::string lines = std::string("TBL") + c.part + "HAREKET";
    const std::set<std::string> headerHas = columnsOf(period_, header);
    const std::set<std::string> linesHave = columnsOf(period_, lines);
    for (const auto& column : headerColumns)
      EXPECT_TRUE(headerHas.contains(column)) << header << " " << column;
    for (const auto& column : c.extraHeader)
      EXPECT_TRUE(headerHas.contains(column)) << header << " " << column;
    for (const auto& column : lineColumns)
      EXPECT_TRUE(linesHave.contains(column)) << lines << " " << column;
    for (const auto& column : c.extraLine)
      EXPECT_TRUE(linesHave.contains(column)) << lines << " " << column;
  }
}

// Both companies have a period with the same name, so only the inner lookup by company code tells
// them apart. Code '002' must lead to firm 2 and its database, not to the first row.
TEST_F(ZentaroSchema, PeriodLookupOfTheAdapterFindsTheDatabase) {
  catalog_.execute(
      "INSERT INTO TBLFIRMALAR (ID, FIRMAKODU, FIRMAADI) VALUES (1, N'001', N'Demo'), (2, N'002', "
      "N'Öteki')");
  catalog_.execute(
      "INSERT INTO TBLDONEMLER (ID, FIRMAID, DONEMADI, DATABASEADI) VALUES (1, 1, N'2026', "
      "N'Z_001_2026'), (2, 2, N'2026', N'Z_002_2026')");
  auto rows = catalog_.open(
      "Select DATABASEADI From TBLDONEMLER Where DONEMADI = '2026' And FIRMAID = (Select ID From "
      "TBLFIRMALAR Where FIRMAKODU = '002')");
  ASSERT_TRUE(rows->next());
  EXPECT_EQ(rows->text("DATABASEADI"), "Z_002_2026");
}

// One stock card sold by the piece (ADET) and by the box of 12 (KOLİ), in two warehouses.
class ZentaroViews : public ZentaroSchema {
 protected:
  // Stock 1 has unit 10 with CARPAN 1 and unit 11 with CARPAN 12; stock 2 has unit 20 with CARPAN
  // 1. Movement type 1 has GIRIS 1 and type 2 has GIRIS 0. Accounts 7 and 8 exist for the document
  // headers.
  void SetUp() override {
    ZentaroSchema::SetUp();
    period_.execute(
        "INSERT INTO TBLSTOKLAR (KARTNO, CINSI, ANABIRIM, DELETED) VALUES (1, N'Ülker Gofret', "
        "10, 0), (2, N'Pınar Süt 1 L', 20, 0);\n"
        "INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BIRIMADI, CARPAN) VALUES (10, 1, N'ADET', 1), "
        "(11, 1, N'KOLİ', 12), (20, 2, N'ADET', 1);\n"
        "INSERT INTO TBLSTOKHAREKETTANIMLAR (ID, ACIKLAMA, GIRIS) VALUES (1, N'Sayım Fazlası', 1), "
        "(2, N'Fire', 0);\n"
        "INSERT INTO TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, DELETED) VALUES (7, N'120.01.00007', "
        "N'Yılmaz Market', 0), (8, N'120.01.00008', N'Kaya Bakkal', 0)");
  }

  // Writes a live header whose TUTARI and CARIDOVIZTUTARI both equal `total` at KUR 1, so currency
  // and local figures match. `extraColumns` and `extraValues` must each begin with ", " because
  // they are appended after DELETED and its 0. DateFormat DMY makes the quoted date read day
  // first.
  void document(const std::string& part, int kartNo, int cariId, double total, int depo,
                const std::string& extraColumns = "", const std::string& extraValues = "") {
    period_.execute("Set DateFormat DMY;\nINSERT INTO TBL" + part +
                    "BASLIK (KARTNO, CARIID, TUTARI, CARIDOVIZTUTARI, KUR, DOVIZID, TARIH, DEPOID, "
                    "DELETED" +
                    extraColumns + ") VALUES (" + formatInteger(kartNo) + ", " +
                    formatInteger(cariId) + ", " + formatShortest(total) + ", " +
                    formatShortest(total) + ", 1, 0, '05.01.2026', " + formatInteger(depo) + ", 0" +
                    extraValues + ")");
  }

  // MIKTARI is in the unit `birimId`; the views scale it by that unit's CARPAN.
  void line(const std::string& part, int faturaId, int stokId, int birimId, double quantity) {
    period_.execute("INSERT INTO TBL" + part +
                    "HAREKET (FATURAID, STOKID, BIRIMID, MIKTARI) VALUES (" +
                    formatInteger(faturaId) + ", " + formatInteger(stokId) + ", " +
                    formatInteger(birimId) + ", " + formatShortest(quantity) + ")");
  }

  double stockIn(int card) {
    return number("SELECT SUM(GIREN) FROM STOKDURUMU WHERE STOKKARTNO = " + formatInteger(card));
  }
  double stockOut(int card) {
    return number("SELECT SUM(CIKAN) FROM STOKDURUMU WHERE STOKKARTNO = " + formatInteger(card));
  }
  // ISNULL turns a warehouse with no movements for the card into 0 instead of NULL.
  double inWarehouse(int depo, int card) {
    return number("SELECT ISNULL(SUM(DEPO), 0) FROM DEPOSTOKDURUMU WHERE DEPOID = " +
                  formatInteger(depo) + " AND STOKID = " + formatInteger(card));
  }
};

// Opening 5 plus a purchase of 10 pieces (unit 10, ×1) gives 15 in. A sale of 3 boxes (unit 11,
// ×12) gives 36 out. Warehouse 1 then holds 5 + 10 − 36 = −21.
TEST_F(ZentaroViews, InvoicesMoveStockInMainUnits) {
  period_.execute("INSERT INTO TBLSTOKDEVIR (DEPOID, STOKID, MIKTAR) VALUES (1, 1, 5)");
  document("ALFAT", 1, 7, 100, 1);
  line("ALFAT", 1, 1, 10, 10);
  document("SATFAT", 1, 7, 250, 1);
  line("SATFAT", 1, 1, 11, 3);

  EXPECT_DOUBLE_EQ(stockIn(1), 15);
  EXPECT_DOUBLE_EQ(stockOut(1), 36);
  EXPECT_DOUBLE_EQ(inWarehouse(1, 1), -21);

  // The adapter's recomputation after a posting reads the same figures.
  period_.execute(
      "Update TBLSTOKLAR SET  GIREN = (Select SUM(GIREN) FROM STOKDURUMU WHERE STOKKARTNO = "
      "TBLSTOKLAR.KARTNO),  CIKAN = (Select SUM(CIKAN) FROM STOKDURUMU WHERE STOKKARTNO = "
      "TBLSTOKLAR.KARTNO)");
  EXPECT_DOUBLE_EQ(number("SELECT GIREN FROM TBLSTOKLAR WHERE KARTNO = 1"), 15);
  EXPECT_DOUBLE_EQ(number("SELECT CIKAN FROM TBLSTOKLAR WHERE KARTNO = 1"), 36);
}

// Each case adds 2 pieces of stock 2 under a fresh KARTNO, which its line links to through
// FATURAID. Documents pile up, so each check uses the difference from the totals read just before.
// Returns move stock opposite to their invoice, orders move none, and transfers move none in
// total.
TEST_F(ZentaroViews, EachDocumentKindMovesStockItsOwnWay) {
  const struct {
    const char* part;
    double in;
    double out;
  } cases[] = {
      {"ALFAT", 2, 0},       {"SATFAT", 0, 2},    {"ALFATIADE", 0, 2}, {"SATFATIADE", 2, 0},
      {"ALIRS", 2, 0},       {"SATIRS", 0, 2},    {"ALSIP", 0, 0},     {"VERSIP", 0, 0},
      {"DEPOHAREKET", 0, 0}, {"DEPOKABUL", 0, 0},
  };
  int kartNo = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part);
    const double inBefore = stockIn(2);
    const double outBefore = stockOut(2);
    ++kartNo;
    const std::string part = c.part;
    const bool warehouse = part == "DEPOHAREKET" || part == "DEPOKABUL";
    // The two transfer kinds need a receiving warehouse, given here as GIRDEPOID 2.
    document(part, kartNo, 8, 10, 1, warehouse ? ", GIRDEPOID" : "", warehouse ? ", 2" : "");
    line(part, kartNo, 2, 20, 2);
    EXPECT_DOUBLE_EQ(stockIn(2) - inBefore, c.in);
    EXPECT_DOUBLE_EQ(stockOut(2) - outBefore, c.out);
  }
}

// The waybill is marked with FATURALASTI 1, and the purchase header is marked deleted before its
// line is even written. Both totals must stay 0, so the views must check the header flags whenever
// they are read.
TEST_F(ZentaroViews, InvoicedWaybillsAndDeletedDocumentsDoNotCount) {
  document("SATIRS", 1, 7, 10, 1, ", FATURALASTI", ", 1");
  line("SATIRS", 1, 2, 20, 4);
  document("ALFAT", 1, 7, 10, 1);
  period_.execute("UPDATE TBLALFATBASLIK SET DELETED = 1 WHERE KARTNO = 1");
  line("ALFAT", 1, 2, 20, 9);
  EXPECT_DOUBLE_EQ(stockIn(2), 0);
  EXPECT_DOUBLE_EQ(stockOut(2), 0);
}

// Type 1 counts as a receipt: 2 boxes × 12 = 24 in. Type 2 counts as an issue: 5 pieces out.
// Warehouse 1 holds 24 − 5 = 19.
TEST_F(ZentaroViews, StockMovementsFollowTheirTypesGiris) {
  document("STOKHAREKET", 1, -1, 0, 1, ", ISLEMTIPI", ", 1");
  line("STOKHAREKET", 1, 1, 11, 2);
  document("STOKHAREKET", 2, -1, 0, 1, ", ISLEMTIPI", ", 2");
  line("STOKHAREKET", 2, 1, 10, 5);
  EXPECT_DOUBLE_EQ(stockIn(1), 24);
  EXPECT_DOUBLE_EQ(stockOut(1), 5);
  EXPECT_DOUBLE_EQ(inWarehouse(1, 1), 19);
}

// In both transfer kinds, DEPOID is the sending warehouse and GIRDEPOID the receiving one. One box
// (12 pieces) goes from 1 to 2, and 4 pieces go from 3 to 1, which leaves warehouse 3 at −4.
TEST_F(ZentaroViews, TransfersMoveStockBetweenWarehousesOnly) {
  period_.execute("INSERT INTO TBLSTOKDEVIR (DEPOID, STOKID, MIKTAR) VALUES (1, 1, 50)");
  document("DEPOHAREKET", 1, -1, 0, 1, ", GIRDEPOID", ", 2");
  line("DEPOHAREKET", 1, 1, 11, 1);
  // A receipt booked at warehouse 1 of goods sent from warehouse 3.
  document("DEPOKABUL", 1, -1, 0, 3, ", GIRDEPOID", ", 1");
  line("DEPOKABUL", 1, 1, 10, 4);

  EXPECT_DOUBLE_EQ(inWarehouse(1, 1), 50 - 12 + 4);
  EXPECT_DOUBLE_EQ(inWarehouse(2, 1), 12);
  EXPECT_DOUBLE_EQ(inWarehouse(3, 1), -4);
  // The transfers cancel out in total, so only the opening 50 is left in the card's in-minus-out.
  EXPECT_DOUBLE_EQ(stockIn(1) - stockOut(1), 50);
}

// For account 7, opening debit 1000 plus sale 250.5, minus sales return 20, minus purchase 30,
// plus purchase return 5, minus collection 100, gives 1105.5. The order adds nothing. Account 8's
// sale is filtered out by CARIID.
TEST_F(ZentaroViews, AccountSumsOpeningBalanceSalesReturnsAndCollections) {
  period_.execute(
      "Set DateFormat DMY;\nINSERT INTO TBLCARIDEVIR (CARIID, TARIH, BORC, ALACAK) VALUES (7, "
      "'01.01.2026', 1000, 0)");
  document("SATFAT", 1, 7, 250.5, 1);
  document("SATFATIADE", 1, 7, 20, 1);
  document("ALFAT", 1, 7, 30, 1);
  document("ALFATIADE", 1, 7, 5, 1);
  document("SATIRS", 1, 7, 999, 1);  // waybills are not booked on the account
  document("ALSIP", 1, 7, 999, 1);
  period_.execute(
      "Set DateFormat DMY;\nINSERT INTO TBLCARIGIRIS (KARTNO, CARIID, TUTARI, CARIDOVIZTUTARI, "
      "KUR, DOVIZID, TARIH, DELETED) VALUES (1, 7, 100, 100, 1, 0, '06.01.2026', 0)");
  document("SATFAT", 2, 8, 40, 1);

  const double expected = 1000 + 250.5 - 20 - 30 + 5 - 100;
  EXPECT_DOUBLE_EQ(number("SELECT SUM(BORC) - SUM(ALACAK) FROM CARIDOKUM WHERE CARIID = 7"),
                   expected);
  EXPECT_DOUBLE_EQ(number("SELECT SUM(TLBORC) - SUM(TLALACAK) FROM CARIDOKUM WHERE CARIID = 7"),
                   expected);

  // Follows the adapter's balance update: BAKIYE comes from the account-currency columns and
  // TLBAKIYE from the local ones. At KUR 1 both equal the expected figure.
  period_.execute(
      "UPDATE TBLCARI SET BAKIYE = (Select SUM(CARIBORC) - SUM(CARIALACAK) From CARIDOKUM WHERE "
      "CARIID = 7), TLBAKIYE= (Select SUM(TLBORC) - SUM(TLALACAK) From CARIDOKUM WHERE CARIID = "
      "7)  WHERE KARTNO = 7");
  EXPECT_DOUBLE_EQ(number("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = 7"), expected);
  EXPECT_DOUBLE_EQ(number("SELECT TLBAKIYE FROM TBLCARI WHERE KARTNO = 7"), expected);

  // The view must label a row of ISLEMTIPI 12 with the sales-invoice text checked below.
  auto rows =
      period_.open("SELECT ISLEMTIPI, ISLEM FROM CARIDOKUM WHERE CARIID = 7 AND ISLEMTIPI = 12");
  ASSERT_TRUE(rows->next());
  EXPECT_EQ(rows->text("ISLEM"), "Satış Faturası");
}

}  // namespace
}  // namespace zt::adapters
