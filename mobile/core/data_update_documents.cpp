// The documents the data update looks at before it replaces the master data: the unsent ones
// that block it, and the integrated ones it may delete.
#include <array>
#include <string>
#include <string_view>

#include "mobile/core/data_update.h"
#include "mobile/core/data_update_guard.h"
#include "mobile/core/terminal_data_module.h"

namespace zt::mobile {

namespace {

struct CountedKind {
  std::string_view module;
  std::string_view countSql;
};

// The kinds the data update screen checks, in its order. Orders, stock movements, vehicle
// loadings and serial-number lists do not block an update.
constexpr std::array<CountedKind, 10> kCheckedKinds{{
    {"SAYIM", "SELECT COUNT(DISTINCT SAYIMADI) FROM TBLSAYIM WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"DEPO HAREKET", "SELECT COUNT(*) FROM TBLDEPOHAREKETBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"DEPO KABUL", "SELECT COUNT(*) FROM TBLDEPOKABULBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"SATIŞ FATURASI", "SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"ALIŞ FATURASI", "SELECT COUNT(*) FROM TBLALFATBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"SATIŞ İADE FATURASI",
     "SELECT COUNT(*) FROM TBLSATFATIADEBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"ALIŞ İADE FATURASI",
     "SELECT COUNT(*) FROM TBLALFATIADEBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"SATIŞ İRSALİYESİ", "SELECT COUNT(*) FROM TBLSATIRSBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"ALIŞ İRSALİYESİ", "SELECT COUNT(*) FROM TBLALIRSBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"TAHSİLAT", "SELECT COUNT(*) FROM TBLCARIGIRIS WHERE COALESCE(ENTEGRE, 0) = 0"},
}};

// Header and line tables whose integrated documents are deleted, in the order of deletion.
struct DocumentPair {
  std::string_view header;
  std::string_view lines;
};
constexpr std::array<DocumentPair, 8> kDeletedPairs{{
    {"TBLDEPOHAREKETBASLIK", "TBLDEPOHAREKETHAREKET"},
    {"TBLDEPOKABULBASLIK", "TBLDEPOKABULHAREKET"},
    {"TBLSATFATBASLIK", "TBLSATFATHAREKET"},
    {"TBLALFATBASLIK", "TBLALFATHAREKET"},
    {"TBLSATFATIADEBASLIK", "TBLSATFATIADEHAREKET"},
    {"TBLALFATIADEBASLIK", "TBLALFATIADEHAREKET"},
    {"TBLSATIRSBASLIK", "TBLSATIRSHAREKET"},
    {"TBLALIRSBASLIK", "TBLALIRSHAREKET"},
}};

constexpr std::array<std::string_view, 4> kCollectionItemTables{
    "TBLCEKGIRIS", "TBLSENETGIRIS", "TBLVISAGIRIS", "TBLCARIGIRISDETAY"};

// Unsent work that the update screen does not check and that recreating the file would wipe.
constexpr std::array<std::string_view, 5> kUncheckedUnsentSql{
    "SELECT COUNT(*) FROM TBLALSIPBASLIK WHERE COALESCE(ENTEGRE, 0) = 0",
    "SELECT COUNT(*) FROM TBLVERSIPBASLIK WHERE COALESCE(ENTEGRE, 0) = 0",
    "SELECT COUNT(*) FROM TBLSTOKHAREKETBASLIK WHERE COALESCE(ENTEGRE, 0) = 0",
    "SELECT COUNT(*) FROM TBLARACYUKLEMEBASLIK WHERE COALESCE(ENTEGRE, 0) = 0",
    "SELECT COUNT(*) FROM TBLFATURASERINOBASLIK WHERE COALESCE(SEND, 0) = 0",
};

}  // namespace

std::optional<UnsentDocuments> firstUnsentDocuments(TztDM& dm) {
  LocalDatabase& db = dm.db();
  auto guard = db.lock();
  for (const CountedKind& kind : kCheckedKinds) {
    const std::int64_t count = db.scalarInteger(std::string(kind.countSql));
    if (count > 0) return UnsentDocuments{std::string(kind.module), count};
  }
  return std::nullopt;
}

void deleteIntegratedDocuments(TztDM& dm) {
  LocalDatabase& db = dm.db();
  auto guard = db.lock();
  db.commit();  // whatever was running is not part of the deletion
  db.startTransaction();
  try {
    db.execute("Delete FROM TBLSAYIM WHERE COALESCE(ENTEGRE, 0) = 1");
    for (const DocumentPair& pair : kDeletedPairs) {
      const std::string header(pair.header);
      db.execute("Delete FROM " + std::string(pair.lines) +
                 " WHERE FATURAID IN (SELECT KARTNO FROM " + header +
                 " WHERE COALESCE(ENTEGRE, 0) = 1)");
      db.execute("Delete FROM " + header + " WHERE COALESCE(ENTEGRE, 0) = 1");
    }
    for (std::string_view items : kCollectionItemTables) {
      db.execute("Delete FROM " + std::string(items) +
                 " WHERE BASLIKID IN (SELECT KARTNO FROM TBLCARIGIRIS WHERE "
                 "COALESCE(ENTEGRE, 0) = 1)");
    }
    db.execute("Delete FROM TBLCARIGIRIS WHERE COALESCE(ENTEGRE, 0) = 1");
  } catch (...) {
    // Lines gone with their headers kept would be worse than nothing deleted.
    db.rollback();
    throw;
  }
  db.commit();
}

bool recreationWouldLoseWork(LocalDatabase& db) {
  auto guard = db.lock();
  for (std::string_view sql : kUncheckedUnsentSql) {
    if (db.scalarInteger(std::string(sql)) > 0) return true;
  }
  return false;
}

}  // namespace zt::mobile
