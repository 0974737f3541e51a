/*
 * Manages one SQLite connection per TsqliteDM for the server's settings store. ConnectToDB opens
 * or creates the file, sets a busy timeout and UTF-16 encoding, then creates any of the eight
 * tables that are missing. Reads and parameterised writes go through StoreQuery objects made by
 * query(); statements without rows go through execute(). The permission helpers work on
 * TBLYETKILER, whose column defaults supply a new row's values.
 */
#include "server/core/settings_store.h"

#include <sqlite3.h>

#include <array>
#include <exception>
#include <stdexcept>

namespace zt::core {
namespace {

// Long enough for an administration screen's save to finish while a command reads.
constexpr int kBusyTimeoutMs = 5000;

// Run on every open, in this order; existing tables are left alone.
constexpr std::array<std::string_view, 8> kCreateTables = {
    "CREATE TABLE IF NOT EXISTS TBLPRINTER (ID integer PRIMARY KEY AUTOINCREMENT NOT NULL, "
    "PRNTYPE INT, ISLEM INT, PRNDATA nVarChar(128))",
    "CREATE TABLE IF NOT EXISTS TBLBOLGELER (ID integer PRIMARY KEY AUTOINCREMENT NOT NULL, "
    "PERSONEL INT, PERSONELADI nVarChar(128), ACIKLAMA nVarChar(128))",
    "CREATE TABLE IF NOT EXISTS TBLBOLGELERDETAY (ID integer PRIMARY KEY AUTOINCREMENT NOT NULL, "
    "BOLGEID INT, GUN INT, CARIID INT, FIRMAKODU nVarChar(80), FIRMAADI nVarChar(80))",
    "CREATE TABLE IF NOT EXISTS TBLPROTOKOLBASLIK (ID integer PRIMARY KEY AUTOINCREMENT NOT "
    "NULL, KOD nVarChar(32), BASLAMA DATETIME, BITIS DATETIME, KDVDAHIL INT)",
    "CREATE TABLE IF NOT EXISTS TBLPROTOKOLCARI (ID integer PRIMARY KEY AUTOINCREMENT NOT NULL, "
    "PROTOKOLID Int, OPERAND Int, FIELDNAME Int, FLDVALUE nVarChar(64))",
    "CREATE TABLE IF NOT EXISTS TBLPROTOKOLSTOK (ID integer PRIMARY KEY AUTOINCREMENT NOT NULL, "
    "PROTOKOLID Int, OPERAND Int, FIELDNAME Int, FLDVALUE nVarChar(64), FIYATTIP Int, FIYAT "
    "DECIMAL(18, 4), ISKONTO1 DECIMAL(18, 4), ISKONTO2 DECIMAL(18, 4), ISKONTO3 DECIMAL(18, 4), "
    "ISKONTO4 DECIMAL(18, 4))",
    "CREATE TABLE IF NOT EXISTS TBLPROTOKOLKAMPANYA (ID INT IDENTITY, PROTOKOLID INT NULL, "
    "STOKID INT NULL, MIKTAR DECIMAL(18, 8) NULL, FIATTIP INT NULL, FIAT DECIMAL(18, 8) NULL, "
    "ISKONTO1 DECIMAL(18, 8) NULL, ISKONTO2 DECIMAL(18, 8) NULL, ISKONTO3 DECIMAL(18, 8) NULL, "
    "ISKONTO4 DECIMAL(18, 8) NULL, OPSIYONGUN INT NULL, FIELDNAME INT NULL, HEDEFSTOK INT NULL, "
    "HEDEFMIKTAR DECIMAL(18, 8) NULL)",
    "CREATE TABLE IF NOT EXISTS TBLYETKILER (ID integer PRIMARY KEY AUTOINCREMENT NOT NULL, "
    "PERSONELID INT, PERSONELADI nVarChar(128), YAZICIPORTU nVarChar(64) DEFAULT 'COM4', DEPOID "
    "INT DEFAULT 1, KASAID INT DEFAULT 1, CARILISTELEME INT DEFAULT 1, TARIHDEGISTIR INT DEFAULT "
    "1, FATURASIL INT DEFAULT 1, TAHSILATSIL INT DEFAULT 1, KDVDAHILFIYAT INT DEFAULT 0, "
    "SATIRBIRLESTIR INT DEFAULT 0, ISKONTOYAPAR INT DEFAULT 1, FIYATDEGISTIR INT DEFAULT 1, "
    "EKSISATIS INT DEFAULT 1)",
};

int toInt(std::int64_t value) {
  return static_cast<int>(value);
}

}  // namespace

TsqliteDM::~TsqliteDM() {
  close();
}

std::filesystem::path TsqliteDM::storePath(const std::filesystem::path& exeDir, StoreFile which) {
  return exeDir / (which == StoreFile::Main ? kMainStoreFileName : kDesignStoreFileName);
}

void TsqliteDM::close() {
  // sqlite3_close_v2 lets the handle linger until outstanding statements are finalized instead of
  // failing; db_ is cleared either way so close() may be called twice.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void TsqliteDM::ConnectToDB(const std::filesystem::path& DBName) {
  // Reconnecting an object first releases its previous connection.
  close();
  try {
    const std::string path = DBName.string();
    // An empty name would make SQLite open a private temporary database rather than a file.
    if (path.empty()) throw std::runtime_error("no file name");
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      // sqlite3_open_v2 usually returns a handle even on failure, so its message is used; the
      // catch below closes it.
      throw std::runtime_error(db_ ? sqlite3_errmsg(db_) : "out of memory");
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Takes effect only while the file is still empty; existing files keep their encoding.
    execute("PRAGMA encoding = \"UTF-16\"");
    createTables();
  } catch (const std::exception& error) {
    // Any failure, including a table creation, leaves the object closed, so connected() reports
    // false.
    close();
    throw std::runtime_error("cannot open the store file '" + DBName.string() +
                             "': " + error.what());
  }
}

void TsqliteDM::createTables() {
  for (const std::string_view statement : kCreateTables) execute(statement);
}

StoreQuery TsqliteDM::query(std::string_view sql) {
  return StoreQuery(db_, sql);
}

void TsqliteDM::execute(std::string_view sql) {
  if (!db_) throw std::runtime_error("the settings store is not open");
  char* error = nullptr;
  // The copy supplies the terminating NUL that a string_view does not guarantee; sqlite3_exec runs
  // every ";"-separated statement in turn.
  if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    // The message SQLite allocated is copied before it is freed, then thrown.
    const std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw std::runtime_error(message);
  }
}

std::int64_t TsqliteDM::lastInsertId() const {
  return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

int TsqliteDM::DizaynCount() {
  StoreQuery count = query("SELECT Count(*) AS SAYAC FROM TBLPRINTER");
  // Count(*) without GROUP BY yields exactly one row, so the result of next() is not checked.
  count.next();
  return toInt(count.integer("SAYAC"));
}

void TsqliteDM::CheckPersonelYetki(int ID, const std::string& Adi) {
  // One statement, so two starts at once cannot both add a row.
  query(
      "INSERT INTO TBLYETKILER (PERSONELID, PERSONELADI) SELECT ?1, ?2 "
      "WHERE NOT EXISTS (SELECT 1 FROM TBLYETKILER WHERE PERSONELID = ?1)")
      .bind(1, ID)
      .bind(2, std::string_view(Adi))
      .execute();
}

bool TsqliteDM::ReadDepoKasa(int PID, int& DepoID, int& KasaID) {
  // Set before the lookup so the no-row return still leaves both at 1.
  DepoID = 1;
  KasaID = 1;
  StoreQuery row = query("Select DEPOID, KASAID from TBLYETKILER Where PERSONELID = ?1");
  row.bind(1, PID);
  if (!row.next()) return false;
  // When several rows share PERSONELID, the first row stepped is used.
  DepoID = toInt(row.integer("DEPOID"));
  KasaID = toInt(row.integer("KASAID"));
  return true;
}

}  // namespace zt::core
