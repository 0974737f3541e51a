/*
 * Tests TsqliteDM, which opens or creates a SQLite store in a program folder. It offers named
 * operations (CheckPersonelYetki, ReadDepoKasa, DizaynCount) alongside raw query and execute.
 * ConnectToDB creates a missing file with eight tables in UTF-16 and opens an existing file
 * without changing its schema. A path that cannot be used throws an error naming the path and
 * leaves the store disconnected. Further tests check that text round-trips, that default rows are
 * added once, and that a second connection waits for another connection's exclusive write instead
 * of failing.
 */
#include "server/core/settings_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/test_paths.h"

namespace zt::core {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  // The main store file inside this test's own temporary folder.
  std::filesystem::path storeFile() const {
    return TsqliteDM::storePath(dir_.path(), StoreFile::Main);
  }

  static std::vector<std::string> names(TsqliteDM& store, const std::string& sql) {
    std::vector<std::string> found;
    StoreQuery rows = store.query(sql);
    while (rows.next()) found.push_back(rows.text("name"));
    return found;
  }

  // Reads the first column of the first row as text. It returns a marker when there is no row, so
  // an empty result shows up in the failure message rather than as an exception.
  static std::string single(TsqliteDM& store, const std::string& sql) {
    StoreQuery row = store.query(sql);
    return row.next() ? row.text(row.columnName(0)) : "<no row>";
  }

  // A fresh folder per test, so every test starts with no store file.
  test::TempDir dir_;
};

TEST_F(SettingsStoreTest, StorePathsAreTheTwoFilesInTheProgramFolder) {
  // storePath only joins the folder and a fixed file name per StoreFile; the folder need not
  // exist.
  EXPECT_EQ(TsqliteDM::storePath("/opt/zt", StoreFile::Main), "/opt/zt/ZENTARO.DB");
  EXPECT_EQ(TsqliteDM::storePath("/opt/zt", StoreFile::Designs), "/opt/zt/ZtUNISERVER.DB");
}

// ConnectToDB on a path with no file creates it, and connected() reports true afterwards.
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
    EXPECT_EQ(names(store, "PRAGMA table_info(" + table + ")"), columns) << table;
  }
  // Ordering by rowid checks that the tables were created in this order. sqlite_sequence, which
  // SQLite adds for AUTOINCREMENT tables, is left out.
  EXPECT_EQ(names(store,
                  "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> "
                  "'sqlite_sequence' ORDER BY rowid"),
            expectedNames);
}

TEST_F(SettingsStoreTest, ReopeningKeepsRowsAndSchema) {
  std::string schemaBefore;
  {
    // This store is destroyed at the end of the block, so the reopen below works on a closed file.
    TsqliteDM store;
    store.ConnectToDB(storeFile());
    store.execute("INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (1, 2, 'x')");
    store.CheckPersonelYetki(5, "Ali");
    schemaBefore = single(store, "SELECT group_concat(sql, ';') FROM sqlite_master");
  }
  TsqliteDM store;
  store.ConnectToDB(storeFile());
  store.ConnectToDB(storeFile());  // an open store is closed and opened again
  // The same schema text shows that reopening neither rebuilds nor alters the tables.
  EXPECT_EQ(single(store, "SELECT group_concat(sql, ';') FROM sqlite_master"), schemaBefore);
  // DizaynCount counts TBLPRINTER rows, and here it finds the one inserted before the reopen.
  EXPECT_EQ(store.DizaynCount(), 1);
  int depo = 0;
  int kasa = 0;
  // The TBLYETKILER row that CheckPersonelYetki added for 5 survived the reopen.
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
  const std::string encoding = single(store, "PRAGMA encoding");
  EXPECT_EQ(encoding.rfind("UTF-16", 0), 0u) << encoding;

  StoreQuery row = store.query("SELECT PERSONELADI, length(PERSONELADI) AS CHARS FROM TBLYETKILER");
  ASSERT_TRUE(row.next());
  // text() gives back the same UTF-8 string that went in.
  EXPECT_EQ(row.text("PERSONELADI"), name);
  // The 23 counts 5 + 1 + 6 + 1 + 6 + 1 + 3 letters and spaces; the UTF-8 byte count would be
  // larger.
  EXPECT_EQ(row.integer("CHARS"), 23);  // characters, not UTF-8 bytes
}

TEST_F(SettingsStoreTest, CheckPersonelYetkiAddsOneRowWithTheDefaults) {
  TsqliteDM store;
  store.ConnectToDB(storeFile());
  // The quote in the name checks that the insert does not break on an apostrophe.
  store.CheckPersonelYetki(12, "O'Brien");
  // The same id again adds no row and keeps the first name.
  store.CheckPersonelYetki(12, "Someone Else");

  StoreQuery row = store.query(
      "SELECT Count(*) AS N, PERSONELID, PERSONELADI, YAZICIPORTU, DEPOID, KASAID, "
      "CARILISTELEME, TARIHDEGISTIR, FATURASIL, TAHSILATSIL, KDVDAHILFIYAT, "
      "SATIRBIRLESTIR, ISKONTOYAPAR, FIYATDEGISTIR, EKSISATIS FROM TBLYETKILER");
  ASSERT_TRUE(row.next());
  EXPECT_EQ(row.integer("N"), 1);
  EXPECT_EQ(row.integer("PERSONELID"), 12);
  EXPECT_EQ(row.text("PERSONELADI"), "O'Brien");
  EXPECT_EQ(row.text("YAZICIPORTU"), "COM4");
  const std::vector<std::pair<std::string, int>> defaults = {
      {"DEPOID", 1},       {"KASAID", 1},        {"CARILISTELEME", 1}, {"TARIHDEGISTIR", 1},
      {"FATURASIL", 1},    {"TAHSILATSIL", 1},   {"KDVDAHILFIYAT", 0}, {"SATIRBIRLESTIR", 0},
      {"ISKONTOYAPAR", 1}, {"FIYATDEGISTIR", 1}, {"EKSISATIS", 1},
  };
  for (const auto& [column, value] : defaults) {
    EXPECT_EQ(row.integer(column), value) << column;
  }

  // A new id adds a second row.
  store.CheckPersonelYetki(13, "Ayşe");
  EXPECT_EQ(single(store, "SELECT Count(*) FROM TBLYETKILER"), "2");
}

TEST_F(SettingsStoreTest, ReadDepoKasaGivesTheRowsValuesOrOnes) {
  TsqliteDM store;
  store.ConnectToDB(storeFile());
  // One execute call runs two statements separated by a semicolon.
  store.execute(
      "INSERT INTO TBLYETKILER (PERSONELID, DEPOID, KASAID) VALUES (3, 4, 9);"
      "INSERT INTO TBLYETKILER (PERSONELID, DEPOID, KASAID) VALUES (8, NULL, 2);");

  struct Case {
    int pid;
    bool found;
    int depo;
    int kasa;
  };
  // A found row gives its values, and a missing id returns false but still sets both outputs to 1.
  // A NULL column reads as 0, not 1. The -5 start values prove the outputs are written in every
  // case.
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
  // The Designs file gets a TBLPRINTER table as well.
  store.ConnectToDB(TsqliteDM::storePath(dir_.path(), StoreFile::Designs));
  EXPECT_EQ(store.DizaynCount(), 0);
  StoreQuery insert =
      store.query("INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (?, 0, 'x')");
  // One prepared statement is reused: bind returns the query so execute can chain, and reset
  // readies it for the next binding.
  for (int i = 0; i < 3; ++i) {
    insert.bind(1, i).execute();
    insert.reset();
  }
  EXPECT_EQ(store.DizaynCount(), 3);
}

TEST_F(SettingsStoreTest, UnusablePathFailsNamingThePath) {
  const std::filesystem::path notADatabase = dir_.path() / "garbage.db";
  std::ofstream(notADatabase) << std::string(4096, 'x');
  // The three cases are folders that do not exist, a folder instead of a file, and a file of 4096
  // 'x' bytes that SQLite rejects as not a database.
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
    // A failed connect must leave the object disconnected, not half open.
    EXPECT_FALSE(store.connected());
  }
}

TEST_F(SettingsStoreTest, SecondConnectionWaitsForAWriterInsteadOfFailing) {
  TsqliteDM writer;
  writer.ConnectToDB(storeFile());
  TsqliteDM reader;
  reader.ConnectToDB(storeFile());

  // The writer holds an exclusive lock until the other thread commits about 300 ms later.
  writer.execute("BEGIN EXCLUSIVE; INSERT INTO TBLPRINTER (PRNTYPE) VALUES (1);");
  std::thread committer([&writer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    writer.execute("COMMIT");
  });
  // It starts at -1, so a call that never assigned would not pass as a count.
  int count = -1;
  // The reader must wait for the lock rather than throw, and it then sees the committed row.
  EXPECT_NO_THROW(count = reader.DizaynCount());
  committer.join();
  EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace zt::core
