#pragma once
// The server's own SQLite store: regions, price protocols, terminal permissions ("ZENTARO.DB")
// and hand-held printer designs ("ZtUNISERVER.DB"). Both files get the same eight tables.
// Each user (a command, a screen, the start-up) opens its own TsqliteDM for one operation and
// frees it; one object is used by one thread. SQLite's file locks arbitrate between objects,
// and a busy timeout lets a writer wait a few seconds for another one instead of failing.
#include <soci/soci.h>

#include <filesystem>
#include <string>
#include <string_view>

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
  bool connected() const { return session_.is_connected(); }
  void close();

  // Number of rows of TBLPRINTER.
  int DizaynCount();
  // Adds a TBLYETKILER row with PERSONELID = ID, PERSONELADI = Adi and the column defaults
  // when staff member `ID` has none.
  void CheckPersonelYetki(int ID, const std::string& Adi);
  // DepoID and KasaID of staff member `PID`'s TBLYETKILER row (NULL reads as 0); both 1 when
  // there is no row. Returns whether there was a row.
  bool ReadDepoKasa(int PID, int& DepoID, int& KasaID);

  // The connection, for the callers' own queries and edits on the store (it also serves as the
  // scratch query: every statement run through it is complete in itself). Text arrives and goes
  // as UTF-8. Read result columns through store_row.h, since SOCI types them by declared type.
  // Only usable while connected.
  soci::session& session() { return session_; }

 private:
  void createTables();

  soci::session session_;
};

}  // namespace zt::core
