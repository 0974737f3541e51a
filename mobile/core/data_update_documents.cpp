// The documents the data update looks at before it replaces the master data: the unsent ones
// that block it, and the integrated ones it may delete.
#include <array>
#include <string>
#include <string_view>

#include "common/sql_text.h"
#include "mobile/core/data_update.h"
#include "mobile/core/data_update_guard.h"
#include "mobile/core/terminal_data_module.h"

namespace zt::mobile {

namespace {

struct CountedKind {
  std::string_view module;
  std::string_view table;
  std::string_view countSql;
};

// The kinds the data update screen checks, in its order; last the stock cards made on the
// terminal, which the stock and unit steps would wipe and whose temporary numbers lines use.
// Orders, stock movements, vehicle loadings and serial-number lists do not block an update.
constexpr std::array<CountedKind, 11> kCheckedKinds{{
    {"SAYIM", "TBLSAYIM",
     "SELECT COUNT(DISTINCT SAYIMADI) FROM TBLSAYIM WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"DEPO HAREKET", "TBLDEPOHAREKETBASLIK",
     "SELECT COUNT(*) FROM TBLDEPOHAREKETBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"DEPO KABUL", "TBLDEPOKABULBASLIK",
     "SELECT COUNT(*) FROM TBLDEPOKABULBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"SATIŞ FATURASI", "TBLSATFATBASLIK",
     "SELECT COUNT(*) FROM TBLSATFATBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"ALIŞ FATURASI", "TBLALFATBASLIK",
     "SELECT COUNT(*) FROM TBLALFATBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"SATIŞ İADE FATURASI", "TBLSATFATIADEBASLIK",
     "SELECT COUNT(*) FROM TBLSATFATIADEBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"ALIŞ İADE FATURASI", "TBLALFATIADEBASLIK",
     "SELECT COUNT(*) FROM TBLALFATIADEBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"SATIŞ İRSALİYESİ", "TBLSATIRSBASLIK",
     "SELECT COUNT(*) FROM TBLSATIRSBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"ALIŞ İRSALİYESİ", "TBLALIRSBASLIK",
     "SELECT COUNT(*) FROM TBLALIRSBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"TAHSİLAT", "TBLCARIGIRIS",
     "SELECT COUNT(*) FROM TBLCARIGIRIS WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"YENİ STOK KARTI", "TBLSTOKLAR", "SELECT COUNT(*) FROM TBLSTOKLAR WHERE KARTNO < 0"},
}};

// Unsent work that the update screen does not check and that recreating the file would wipe.
constexpr std::array<CountedKind, 5> kUncheckedKinds{{
    {"ALINAN SİPARİŞ", "TBLALSIPBASLIK",
     "SELECT COUNT(*) FROM TBLALSIPBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"VERİLEN SİPARİŞ", "TBLVERSIPBASLIK",
     "SELECT COUNT(*) FROM TBLVERSIPBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"STOK HAREKET", "TBLSTOKHAREKETBASLIK",
     "SELECT COUNT(*) FROM TBLSTOKHAREKETBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"ARAÇ YÜKLEME", "TBLARACYUKLEMEBASLIK",
     "SELECT COUNT(*) FROM TBLARACYUKLEMEBASLIK WHERE COALESCE(ENTEGRE, 0) = 0"},
    {"FATURA SERİ NO", "TBLFATURASERINOBASLIK",
     "SELECT COUNT(*) FROM TBLFATURASERINOBASLIK WHERE COALESCE(SEND, 0) = 0"},
}};

// The first kind with unsent rows; kinds whose table the file does not have are skipped when
// `onlyExistingTables` (a file that was never filled holds no work).
template <std::size_t N>
std::optional<UnsentDocuments> firstUnsent(LocalDatabase& db,
                                           const std::array<CountedKind, N>& kinds,
                                           bool onlyExistingTables) {
  for (const CountedKind& kind : kinds) {
    if (onlyExistingTables &&
        db.scalarInteger("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = " +
                         sqlQuote(std::string(kind.table))) == 0) {
      continue;
    }
    const std::int64_t count = db.scalarInteger(std::string(kind.countSql));
    if (count > 0) return UnsentDocuments{std::string(kind.module), count, {}};
  }
  return std::nullopt;
}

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

}  // namespace

std::optional<UnsentDocuments> firstUnsentDocuments(TztDM& dm) {
  LocalDatabase& db = dm.db();
  auto guard = db.lock();
  return firstUnsent(db, kCheckedKinds, false);
}

std::optional<UnsentDocuments> firstUnsentWork(LocalDatabase& db) {
  auto guard = db.lock();
  if (auto checked = firstUnsent(db, kCheckedKinds, true)) return checked;
  return firstUnsent(db, kUncheckedKinds, true);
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
  return firstUnsent(db, kUncheckedKinds, false).has_value();
}

}  // namespace zt::mobile
