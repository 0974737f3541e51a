#include "server/core/settings_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "server/core/store_row.h"
#include "support/test_paths.h"

namespace zt::core {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path storeFile() const {
    return TsqliteDM::storePath(dir_.path(), StoreFile::Main);
  }

  static std::vector<std::string> tableNames(TsqliteDM& store) {
    std::vector<std::string> names;
    soci::rowset<soci::row> rows = store.session().prepare
                                   << "SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                      "name <> 'sqlite_sequence' ORDER BY rowid";
    for (const soci::row& row : rows) names.push_back(rowText(row, "name"));
    return names;
  }

  static std::vector<std::string> columnNames(TsqliteDM& store, const std::string& table) {
    std::vector<std::string> names;
    soci::rowset<soci::row> rows = store.session().prepare << "PRAGMA table_info(" + table + ")";
    for (const soci::row& row : rows) names.push_back(rowText(row, "name"));
    return names;
  }

  test::TempDir dir_;
};

TEST_F(SettingsStoreTest, StorePathsAreTheTwoFilesInTheProgramFolder) {
  EXPECT_EQ(TsqliteDM::storePath("/opt/zt", StoreFile::Main), "/opt/zt/ZENTARO.DB");
  EXPECT_EQ(TsqliteDM::storePath("/opt/zt", StoreFile::Designs), "/opt/zt/ZtUNISERVER.DB");
}

TEST_F(SettingsStoreTest, FreshPathGetsAllEightTablesInOrderWithTheirColumns) {
  TsqliteDM store;
  store.ConnectToDB(storeFile());
  ASSERT_TRUE(std::filesystem::exists(storeFile()));
  EXPECT_TRUE(store.connected());

  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"TBLPRINTER", {"ID", "PRNTYPE", "ISLEM", "PRNDATA"}},
      {"TBLBOLGELER", {"ID", "PERSONEL", "PERSONELADI", "ACIKLAMA"}},
      {"TBLBOLGELERDETAY", {"ID", "BOLGEID", "GUN", "CARIID", "FIRMAKODU", "FIRMAADI"}},
      {"TBLPROTOKOLBASLIK", {"ID", "KOD", "BASLAMA", "BITIS", "KDVDAHIL"}},
      {"TBLPROTOKOLCARI", {"ID", "PROTOKOLID", "OPERAND", "FIELDNAME", "FLDVALUE"}},
      {"TBLPROTOKOLSTOK",
       {"ID", "PROTOKOLID", "OPERAND", "FIELDNAME", "FLDVALUE", "FIYATTIP", "FIYAT", "ISKONTO1",
        "ISKONTO2", "ISKONTO3", "ISKONTO4"}},
      {"TBLPROTOKOLKAMPANYA",
       {"ID", "PROTOKOLID", "STOKID", "MIKTAR", "FIATTIP", "FIAT", "ISKONTO1", "ISKONTO2",
        "ISKONTO3", "ISKONTO4", "OPSIYONGUN", "FIELDNAME", "HEDEFSTOK", "HEDEFMIKTAR"}},
      {"TBLYETKILER",
       {"ID", "PERSONELID", "PERSONELADI", "YAZICIPORTU", "DEPOID", "KASAID", "CARILISTELEME",
        "TARIHDEGISTIR", "FATURASIL", "TAHSILATSIL", "KDVDAHILFIYAT", "SATIRBIRLESTIR",
        "ISKONTOYAPAR", "FIYATDEGISTIR", "EKSISATIS"}},
  };
  std::vector<std::string> expectedNames;
  for (const auto& [table, columns] : expected) {
    expectedNames.push_back(table);
    EXPECT_EQ(columnNames(store, table), columns) << table;
  }
  EXPECT_EQ(tableNames(store), expectedNames);
}

TEST_F(SettingsStoreTest, ReopeningKeepsRowsAndSchema) {
  std::string schemaBefore;
  {
    TsqliteDM store;
    store.ConnectToDB(storeFile());
    store.session() << "INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (1, 2, 'x')";
    store.CheckPersonelYetki(5, "Ali");
    store.session() << "SELECT group_concat(sql, ';') FROM sqlite_master", soci::into(schemaBefore);
  }
  TsqliteDM store;
  store.ConnectToDB(storeFile());
  store.ConnectToDB(storeFile());  // an open store is closed and opened again
  std::string schemaAfter;
  store.session() << "SELECT group_concat(sql, ';') FROM sqlite_master", soci::into(schemaAfter);
  EXPECT_EQ(schemaAfter, schemaBefore);
  EXPECT_EQ(store.DizaynCount(), 1);
  int depo = 0;
  int kasa = 0;
  EXPECT_TRUE(store.ReadDepoKasa(5, depo, kasa));
}

TEST_F(SettingsStoreTest, NewFileIsUtf16AndTurkishTextRoundTrips) {
  const std::string name = "Şükrü Çağlar İĞDELİ ıöü";
  {
    TsqliteDM store;
    store.ConnectToDB(storeFile());
    store.CheckPersonelYetki(7, name);
  }
  TsqliteDM store;
  store.ConnectToDB(storeFile());
  std::string encoding;
  store.session() << "PRAGMA encoding", soci::into(encoding);
  EXPECT_EQ(encoding.rfind("UTF-16", 0), 0u) << encoding;

  soci::row row;
  store.session() << "SELECT PERSONELADI, length(PERSONELADI) AS CHARS FROM TBLYETKILER",
      soci::into(row);
  EXPECT_EQ(rowText(row, "PERSONELADI"), name);
  EXPECT_EQ(rowInteger(row, "CHARS"), 23);  // characters, not UTF-8 bytes
}

TEST_F(SettingsStoreTest, CheckPersonelYetkiAddsOneRowWithTheDefaults) {
  TsqliteDM store;
  store.ConnectToDB(storeFile());
  store.CheckPersonelYetki(12, "O'Brien");
  store.CheckPersonelYetki(12, "Someone Else");

  soci::row row;
  store.session() << "SELECT Count(*) AS N, PERSONELID, PERSONELADI, YAZICIPORTU, DEPOID, KASAID, "
                     "CARILISTELEME, TARIHDEGISTIR, FATURASIL, TAHSILATSIL, KDVDAHILFIYAT, "
                     "SATIRBIRLESTIR, ISKONTOYAPAR, FIYATDEGISTIR, EKSISATIS FROM TBLYETKILER",
      soci::into(row);
  EXPECT_EQ(rowInteger(row, "N"), 1);
  EXPECT_EQ(rowInteger(row, "PERSONELID"), 12);
  EXPECT_EQ(rowText(row, "PERSONELADI"), "O'Brien");
  EXPECT_EQ(rowText(row, "YAZICIPORTU"), "COM4");
  const std::vector<std::pair<std::string, int>> defaults = {
      {"DEPOID", 1},       {"KASAID", 1},        {"CARILISTELEME", 1}, {"TARIHDEGISTIR", 1},
      {"FATURASIL", 1},    {"TAHSILATSIL", 1},   {"KDVDAHILFIYAT", 0}, {"SATIRBIRLESTIR", 0},
      {"ISKONTOYAPAR", 1}, {"FIYATDEGISTIR", 1}, {"EKSISATIS", 1},
  };
  for (const auto& [column, value] : defaults) {
    EXPECT_EQ(rowInteger(row, column), value) << column;
  }

  store.CheckPersonelYetki(13, "Ayşe");
  int rows = 0;
  store.session() << "SELECT Count(*) FROM TBLYETKILER", soci::into(rows);
  EXPECT_EQ(rows, 2);
}

TEST_F(SettingsStoreTest, ReadDepoKasaGivesTheRowsValuesOrOnes) {
  TsqliteDM store;
  store.ConnectToDB(storeFile());
  store.session() << "INSERT INTO TBLYETKILER (PERSONELID, DEPOID, KASAID) VALUES (3, 4, 9)";
  store.session() << "INSERT INTO TBLYETKILER (PERSONELID, DEPOID, KASAID) VALUES (8, NULL, 2)";

  struct Case {
    int pid;
    bool found;
    int depo;
    int kasa;
  };
  for (const Case& c : {Case{3, true, 4, 9}, Case{99, false, 1, 1}, Case{8, true, 0, 2}}) {
    int depo = -5;
    int kasa = -5;
    EXPECT_EQ(store.ReadDepoKasa(c.pid, depo, kasa), c.found) << c.pid;
    EXPECT_EQ(depo, c.depo) << c.pid;
    EXPECT_EQ(kasa, c.kasa) << c.pid;
  }
}

TEST_F(SettingsStoreTest, DizaynCountCountsPrinterRows) {
  TsqliteDM store;
  store.ConnectToDB(TsqliteDM::storePath(dir_.path(), StoreFile::Designs));
  EXPECT_EQ(store.DizaynCount(), 0);
  for (int i = 0; i < 3; ++i) {
    store.session() << "INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (:t, 0, 'x')",
        soci::use(i);
  }
  EXPECT_EQ(store.DizaynCount(), 3);
}

TEST_F(SettingsStoreTest, UnusablePathFailsNamingThePath) {
  const std::filesystem::path notADatabase = dir_.path() / "garbage.db";
  std::ofstream(notADatabase) << std::string(4096, 'x');
  const std::filesystem::path paths[] = {
      dir_.path() / "missing" / "folder" / "ZENTARO.DB",
      dir_.path(),  // a folder
      notADatabase,
  };
  for (const auto& path : paths) {
    TsqliteDM store;
    try {
      store.ConnectToDB(path);
      ADD_FAILURE() << "no error for " << path;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
    EXPECT_FALSE(store.connected());
  }
}

TEST_F(SettingsStoreTest, SecondConnectionWaitsForAWriterInsteadOfFailing) {
  TsqliteDM writer;
  writer.ConnectToDB(storeFile());
  TsqliteDM reader;
  reader.ConnectToDB(storeFile());

  writer.session() << "BEGIN EXCLUSIVE";
  writer.session() << "INSERT INTO TBLPRINTER (PRNTYPE) VALUES (1)";
  std::thread committer([&writer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    writer.session() << "COMMIT";
  });
  int count = -1;
  EXPECT_NO_THROW(count = reader.DizaynCount());
  committer.join();
  EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace zt::core
