/*
 * Creates the prepared inserts of the bulk downloaded tables, each from its record type's full
 * field list and size. Every local column except ID and the skipped ones must therefore have a
 * same-named field or a text function, or construction throws.
 */
#include "mobile/core/record_inserts.h"

#include "mobile/core/password_hash.h"

namespace zt::mobile {

namespace {

// RecordInsert cannot be copied or moved; returning the prvalue relies on C++17's guaranteed copy
// elision, here and in each caller.
template <class R>
RecordInsert insertOf(LocalDatabase& db, std::string_view table,
                      const std::vector<std::string_view>& skipped,
                      std::vector<TextColumn> special = {}) {
  return RecordInsert(db, table, wire::recordSize<R>, wireFieldsOf<R>(), skipped,
                      std::move(special));
}

}  // namespace

RecordInsert cariInsert(LocalDatabase& db) {
  // The function ignores the bytes, so the column always receives empty text.
  return insertOf<wire::TCariRec>(db, "TBLCARI", {"RESIM"},
                                  {{"INTERNETSIFRE", [](ByteView) { return std::string(); }}});
}

RecordInsert stokInsert(LocalDatabase& db) {
  return insertOf<wire::TStokRec>(db, "TBLSTOKLAR", {"RESIM"});
}

RecordInsert birimInsert(LocalDatabase& db) {
  return insertOf<wire::TBirimRec>(db, "TBLBIRIMLEREX", {});
}

RecordInsert depoInsert(LocalDatabase& db) {
  return insertOf<wire::TDepoRec>(db, "TBLDEPOLAR", {});
}

RecordInsert personelInsert(LocalDatabase& db) {
  return insertOf<wire::TPersonelRec>(
      db, "TBLPERSONEL", {"RESIM"},
      {{"PASSWORD", [](ByteView record) {
          // The whole record is decoded again on every row, only to take PASSWORD.
          return hashPassword(wire::decodeRecord<wire::TPersonelRec>(record).PASSWORD);
        }}});
}

RecordInsert bayrakKodInsert(LocalDatabase& db) {
  return insertOf<wire::TBayrakKodRec>(db, "TBLBAYRAKKODLARI", {});
}

RecordInsert envanterInsert(LocalDatabase& db) {
  return insertOf<wire::TEnvanterRec>(db, "TBLDEPOENVANTER", {});
}

RecordInsert muadilKodInsert(LocalDatabase& db) {
  return insertOf<wire::TMuadilKodRec>(db, "TBLBIRIMMUADILKOD", {});
}

}  // namespace zt::mobile
