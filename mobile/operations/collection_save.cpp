/*
 * Builds every SQL statement of a collection as text first, then runs them in one transaction of
 * their own and returns the header's KARTNO. saveCollection reads the header texts and appends the
 * header insert. For each line, itemStatements then appends a TBLCARIGIRISDETAY row, followed by a
 * cheque, note or card row where the item has one, and a balance update comes last. Item rows find
 * their header as the largest KARTNO, so they depend on running after the header insert inside the
 * same transaction. Dates are parsed while the texts are built, so an unreadable date throws
 * before any statement runs.
 */
#include "mobile/operations/collection_save.h"

#include <vector>

#include "common/number_text.h"
#include "common/sql_text.h"
#include "mobile/core/local_database.h"
#include "mobile/core/login.h"
#include "mobile/core/own_transaction.h"
#include "mobile/operations/collection_statements.h"
#include "mobile/operations/typed_number.h"

namespace zt::mobile::ops {
namespace {

// Each item insert puts this SELECT after its column list; its first value is the largest KARTNO,
// i.e. the header inserted just before, and the item's values are appended after the trailing
// comma, so the INSERT ... SELECT needs no FROM.
constexpr const char* kHeaderOfLast =
    " SELECT  (SELECT Coalesce(MAX(KARTNO), 0) FROM TBLCARIGIRIS), ";

std::string q(const std::string& text) {
  return sqlQuote(text);
}
// Parsing here means an item date that is no real day throws InputError while the statements are
// still being built, before anything executes.
std::string day(const std::string& text) {
  return sqlDayLiteral(readDateField(text));
}
std::string amount(double value) {
  return formatRounded(value, 2);
}
std::string whole(std::int64_t value) {
  return formatInteger(value);
}

// Values follow the column list one for one: CekNo fills BELGENO, PORTFOYNO is an empty text, KUR
// 1, DOVIZID and STATUS 0, then ODENEN and BANKAID 0; Diger is not written.
std::string chequeInsert(const TCekData& c, std::size_t sirano, const std::string& stamp) {
  return std::string(
             "INSERT INTO TBLCEKGIRIS(  BASLIKID, BANKA, SUBE, HESAPNO, BELGENO, PORTFOYNO, "
             "KESIDEYERI, KESIDEEDEN,  TUTARI, VADE, KESIDETARIHI, KUR, DOVIZID, STATUS, "
             "KAYITTARIHI, SIRANO, ODENEN,  BANKAID, CIROEDEN) ") +
         kHeaderOfLast + q(c.Banka) + ", " + q(c.Sube) + ", " + q(c.HesapNo) + ", " + q(c.CekNo) +
         ", '', " + q(c.KesideYeri) + ", " + q(c.KesideEden) + ", " + amount(c.Tutari) + ", " +
         day(c.Vade) + ", " + day(c.KesideTarihi) + ", 1, 0, 0, " + stamp + ", " +
         whole(static_cast<std::int64_t>(sirano)) + ", 0, 0, " + q(c.CiroEden);
}

// CIROEDEN comes last after an empty TCKIMLIKNO, and SenetNo fills BELGENO; the order must stay
// matched to the column list when a column is added.
std::string noteInsert(const TSenetData& n, std::size_t sirano, const std::string& stamp) {
  return std::string(
             "INSERT INTO TBLSENETGIRIS(  BASLIKID, KESIDEYERI, KESIDEEDEN, KESIDETARIHI, SEHIR, "
             "VERGIDAIRESI, VERGINOSU,  BELGENO, PORTFOYNO, ADRES1, ADRES2, TUTARI, VADE, KUR, "
             "DOVIZID, STATUS, KAYITTARIHI,  SIRANO, ODENEN, TCKIMLIKNO, CIROEDEN) ") +
         kHeaderOfLast + q(n.KesideYeri) + ", " + q(n.KesideEden) + ", " + day(n.KesideTarihi) +
         ", " + q(n.Sehir) + ", " + q(n.VergiDairesi) + ", " + q(n.VergiNo) + ", " + q(n.SenetNo) +
         ", '', " + q(n.Adres1) + ", " + q(n.Adres2) + ", " + amount(n.Tutari) + ", " +
         day(n.Vade) + ", 1, 0, 0, " + stamp + ", " + whole(static_cast<std::int64_t>(sirano)) +
         ", 0, '', " + q(n.CiroEden);
}

// Unlike cheques and notes there is no KUR or DOVIZID; SonKulTarihi fills SONKULLANMATARIHI and
// Tarih fills ISLEMTARIHI.
std::string cardInsert(const TVISAData& v, std::size_t sirano, const std::string& stamp) {
  return std::string(
             "INSERT INTO TBLVISAGIRIS(  BASLIKID, PORTFOYNO, BANKA, KARTADI, KARTNOSU, BELGENO, "
             "ONAYKODU, SONKULLANMATARIHI,  ISLEMTARIHI, TUTARI, TAKSITSAYISI, STATUS, "
             "KAYITTARIHI, SIRANO) ") +
         kHeaderOfLast + "'', " + q(v.Banka) + ", " + q(v.KartAdi) + ", " + q(v.KartNo) + ", " +
         q(v.BelgeNo) + ", " + q(v.OnayKodu) + ", " + day(v.SonKulTarihi) + ", " + day(v.Tarih) +
         ", " + amount(v.Tutari) + ", " + whole(v.TaksitSayisi) + ", 0, " + stamp + ", " +
         whole(static_cast<std::int64_t>(sirano));
}

// The payment row of an item, then its cheque, note or card row.
void itemStatements(const TahsilatItem& item, std::size_t sirano,
                    const wire::CivilDateTime& collectionDate, const std::string& stamp,
                    std::vector<std::string>& out) {
  const PaymentKindDef& kind = paymentKind(kindOf(item));
  const double value = amountOf(item);
  // Cash has no date of its own, so its payment row falls due on the collection's date.
  if (std::holds_alternative<TNakitData>(item)) {
    out.push_back(collectionDetailInsert(kind.aciklama, collectionDate, value, sirano, kind.islem));
  } else if (const auto* c = std::get_if<TCekData>(&item)) {
    // Cheque and note payment rows fall due on the item's Vade, parsed again here from its text.
    out.push_back(
        collectionDetailInsert(kind.aciklama, readDateField(c->Vade), value, sirano, kind.islem));
    out.push_back(chequeInsert(*c, sirano, stamp));
  } else if (const auto* n = std::get_if<TSenetData>(&item)) {
    out.push_back(
        collectionDetailInsert(kind.aciklama, readDateField(n->Vade), value, sirano, kind.islem));
    out.push_back(noteInsert(*n, sirano, stamp));
  } else {
    const auto& v = std::get<TVISAData>(item);
    // A card payment is due on the day it was made, not on the card's expiry.
    out.push_back(
        collectionDetailInsert(kind.aciklama, readDateField(v.Tarih), value, sirano, kind.islem));
    out.push_back(cardInsert(v, sirano, stamp));
  }
}

}  // namespace

std::int64_t saveCollection(LocalDatabase& db, const Collection& collection,
                            const CollectionHeaderTexts& texts, const TUserRights& rights,
                            const wire::CivilDateTime& now) {
  // Checked before any text is read, so a refused total is reported even if a date is also wrong.
  if (!collection.canSave()) throw InputError("Tahsilat Tutarı En Az 0,01 Olmalı");
  // Every text is read before the first statement runs.
  CollectionHeaderRow header;
  header.aciklama = texts.aciklama;
  header.date = readDateField(texts.date);
  header.customer = collection.customer().KartNo;
  header.total = collection.total();
  header.ozelKod = texts.ozelKod;
  // One stamp shared by the header and every item row, so all records of a save carry the same
  // KAYITTARIHI.
  const std::string stamp = sqlStampLiteral(now);

  std::vector<std::string> statements;
  statements.push_back(collectionHeaderInsert(header, rights, stamp));
  // The line's index is its SIRANO, so items are numbered from 0 in list order and a payment row
  // and its cheque, note or card row share the same number.
  for (std::size_t n = 0; n < collection.lines().size(); ++n) {
    itemStatements(collection.lines()[n].item, n, header.date, stamp, statements);
  }
  // Last statement: the customer's balance is lowered by the same total the header carries.
  statements.push_back(collectionBalanceUpdate(header.customer, header.total));

  // The KARTNO query runs inside the same transaction after the header insert, so its maximum is
  // the header just written.
  return inOwnTransaction(db, [&] {
    for (const std::string& sql : statements) db.execute(sql);
    return db.scalarInteger("SELECT MAX(KARTNO) FROM TBLCARIGIRIS");
  });
}

}  // namespace zt::mobile::ops
