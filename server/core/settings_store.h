#pragma once
// The server's own SQLite store: regions, price protocols, terminal permissions ("ZENTARO.DB")
// and hand-held printer designs ("ZtUNISERVER.DB"). Both files get the same eight tables.
// Each user (a command, a screen, the start-up) opens its own TsqliteDM for one operation and
// frees it; one object is used by one thread. SQLite's file locks arbitrate between objects,
// and a busy timeout lets a writer wait a few seconds for another one instead of failing.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "server/core/store_query.h"

struct sqlite3;

namespace zt::core {

enum class StoreFile {
  Main,     // "ZENTARO.DB": regions, protocols, permissions
  Designs,  // "ZtUNISERVER.DB": printer designs
};

inline constexpr std::string_view kMainStoreFileName = "ZENTARO.DB";
inline constexpr std::string_view kDesignStoreFileName = "ZtUNISERVER.DB";

class TsqliteDM {
 public:
  TsqliteDM() = default;
  ~TsqliteDM();  // closes the connection
  TsqliteDM(const TsqliteDM&) = delete;
  TsqliteDM& operator=(const TsqliteDM&) = delete;

  // The file of `which` in the program folder `exeDir`.
  static std::filesystem::path storePath(const std::filesystem::path& exeDir, StoreFile which);

  // Closes an open connection, opens `DBName` (a new file is created, in UTF-16 encoding) and
  // creates the tables that are missing. Throws std::runtime_error naming the path when the
  // file cannot be created or opened or is no database; the object is closed then.
  void ConnectToDB(const std::filesystem::path& DBName);
  bool connected() const { return db_ != nullptr; }
  // Closes the connection; queries from query() must be gone by then.
  void close();

  // Number of rows of TBLPRINTER.
  int DizaynCount();
  // Adds a TBLYETKILER row with PERSONELID = ID, PERSONELADI = Adi and the column defaults
  // when staff member `ID` has none.
  void CheckPersonelYetki(int ID, const std::string& Adi);
  // DepoID and KasaID of staff member `PID`'s TBLYETKILER row (NULL reads as 0); both 1 when
  // there is no row. Returns whether there was a row.
  bool ReadDepoKasa(int PID, int& DepoID, int& KasaID);

  // Scratch queries on the connection (one StoreQuery per statement, freed after use) for
  // callers that read and edit the store's tables. Throws std::runtime_error when not connected
  // or when SQLite rejects the statement. Values go in as bound parameters. A query must not
  // outlive this object or its next ConnectToDB/close.
  StoreQuery query(std::string_view sql);
  // Runs one or more statements without rows (";"-separated).
  void execute(std::string_view sql);
  // The ID given to the last row inserted through this connection.
  std::int64_t lastInsertId() const;
  // The raw connection, for what the query interface does not reach (custom functions).
  sqlite3* handle() { return db_; }

 private:
  void createTables();

  sqlite3* db_ = nullptr;
};

}  // namespace zt::core
