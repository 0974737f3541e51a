/*
 * Writes a trade document to the local database inside one inOwnTransaction call. It writes the
 * header row, one row per line, the customer's balance change by the kind's sign, a cash
 * collection for a closed sales invoice, and the serial-code list tied to the header by a key made
 * from the save time. The SQL text is built by concatenation: texts go through sqlQuote and
 * amounts are rounded to four decimals. exceedsRiskLimit is the check that callers run before
 * saving.
 */
#include "mobile/operations/document_save.h"

#include <cstdio>

#include "common/date_text.h"
#include "common/number_text.h"
#include "common/sql_text.h"
#include "mobile/core/local_database.h"
#include "mobile/core/login.h"
#include "mobile/core/own_transaction.h"
#include "mobile/operations/collection_items.h"
#include "mobile/operations/collection_statements.h"
#include "mobile/operations/record_dates.h"

namespace zt::mobile::ops {
namespace {

std::string n4(double value) {
  return formatRounded(value, 4);
}
std::string i(std::int64_t value) {
  return formatInteger(value);
}

std::string headerStatement(const TradeDocument& doc, const DocumentHeader& header,
                            const TUserRights& rights, std::int64_t kartno, const std::string& key,
                            const std::string& stamp) {
  const DocumentTotals& t = doc.totals();
  // The serial key goes into OZELKOD4, the same value the serial-list header stores as KOD. AY and
  // YIL come from the document date, while KAYITTARIHI and VADE take the save stamp.
  return "INSERT INTO " + doc.kind().headerTable() +
         "( CARIID, TUTARI, BELGENO, ACIKLAMA, TARIH, ISKONTOTIP, ALTISKONTO1Y, ALTISKONTO2Y, "
         " ALTISKONTO1, ALTISKONTO2, SATIRISKONTOSU, OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, "
         " OZELKOD5, DOVIZID, KUR, DEPOID, PERSONELID, CARIDOVIZTUTARI, KDV, AY, YIL, DELETED, "
         " KAYITTARIHI, KARTNO, VADE, RECETE, SENDSERVER, ENTEGRE, MASRAF)  VALUES(" +
         i(doc.customer().KartNo) + ", " + n4(t.total) + ", " + sqlQuote(header.belgeNo) +
         ", '', " + sqlDayLiteral(header.date) + ", 1, " + n4(doc.footerPercent1()) + ", " +
         n4(doc.footerPercent2()) + ", " + n4(t.footer1) + ", " + n4(t.footer2) + ", " +
         n4(t.lineDiscounts) + ", " + sqlQuote(header.ozelKod1) + ", " + sqlQuote(header.ozelKod2) +
         ", '', " + sqlQuote(key) + ", 'ZENTARO SEVKİYAT', 0, 1, " + i(rights.DEPOID) + ", " +
         i(rights.PERSONELID) + ", " + n4(t.total) + ", " + n4(t.vat) + ", " +
         i(header.date.month) + ", " + i(header.date.year) + ", 0, " + stamp + ", " + i(kartno) +
         ", " + stamp + ", 0, 0, 0, 0)";
}

std::string lineStatement(const TradeDocument& doc, const TFaturaSatir& line, std::size_t number,
                          const TUserRights& rights, std::int64_t kartno) {
  // SIRANO is the line's zero-based position in the document.
  return "INSERT INTO " + doc.kind().lineTable() +
         "( FATURAID, STOKID, BIRIMID, MIKTARI, KDV, KDVTUTARI, ISKONTO1, ISKONTO2, ISKONTO3, "
         " ISKONTO4, FIYATI, DOVIZID, KUR, ISKONTOTOPLAMI, SIRANO, SERINO, KOD1, KOD2, KOD3, KOD4, "
         "KOD5,  DEPOID, PERSONEL, ACIKLAMA) VALUES(" +
         i(kartno) + ", " + i(line.StokKartNo) + ", " + i(line.BirimKartNo) + ", " +
         n4(line.Miktar) + ", " + i(line.Kdv) + ", " + n4(line.KdvTutari) + ", " +
         n4(line.Iskonto1) + ", " + n4(line.Iskonto2) + ", " + n4(line.Iskonto3) + ", " +
         n4(line.Iskonto4) + ", " + n4(line.Fiyat) + ", 0, 1, " + n4(line.IskontoToplami) + ", " +
         i(static_cast<std::int64_t>(number)) + ", '', '', '', '', '', '', " + i(rights.DEPOID) +
         ", " + i(rights.PERSONELID) + ", '')";
}

void writeCashCollection(LocalDatabase& db, const TradeDocument& doc, const DocumentHeader& header,
                         const TUserRights& rights, const std::string& stamp) {
  // The same rows as a collection of one cash item.
  const double total = doc.totals().total;
  CollectionHeaderRow row;
  // The collection's description is the document number followed by "\Tahsilat".
  row.aciklama = header.belgeNo + "\\Tahsilat";
  row.date = header.date;
  row.customer = doc.customer().KartNo;
  row.total = total;
  row.ozelKod = {header.ozelKod1, header.ozelKod2, "", "", ""};
  db.execute(collectionHeaderInsert(row, rights, stamp));
  db.execute(collectionDetailInsert(paymentKind(PaymentKind::Cash).aciklama, header.date, total, 0,
                                    paymentKind(PaymentKind::Cash).islem));
  // The collection's balance change comes on top of the invoice's own balance update.
  db.execute(collectionBalanceUpdate(doc.customer().KartNo, total));
}

void writeSerialList(LocalDatabase& db, const TradeDocument& doc, const std::string& key) {
  const std::vector<SerialEntry>& entries = doc.serialEntries();
  // A list header is written only when the document holds codes.
  if (entries.empty()) return;
  db.execute("INSERT INTO TBLFATURASERINOBASLIK(KOD, SEND) VALUES(" + sqlQuote(key) + ", 0)");
  // Codes go in newest first. Each detail row points at MAX(ID) of the list header, which is the
  // row inserted just above within the same transaction.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    db.execute(
        "INSERT INTO TBLFATURASERINODETAY(BASLIKID, BARKOD)SELECT (SELECT MAX(ID) FROM "
        "TBLFATURASERINOBASLIK), " +
        sqlQuote(it->code));
  }
}

}  // namespace

std::string serialListKey(const wire::CivilDateTime& w) {
  char text[32];
  // Year, month, day, hour, minute and second take two digits each and milliseconds take four, 16
  // characters in all; 7 ms ends the key in "0007".
  std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d%04d", w.year % 100, w.month % 100,
                w.day % 100, w.hour % 100, w.minute % 100, w.second % 100, w.millisecond % 10000);
  return text;
}

bool exceedsRiskLimit(const TradeDocument& document, bool closedInvoice) {
  // A closed invoice, or a kind whose sign does not raise the customer's balance, never exceeds
  // the limit.
  if (closedInvoice || document.kind().balanceSign <= 0) return false;
  const TMusteri& c = document.customer();
  // For example, limit 1000, balance 900 and total 150 give 1050 > 1000, so the document is
  // refused. A limit of 0 or below means no limit.
  return c.RiskLimiti > 0 && c.Bakiye + document.totals().total > c.RiskLimiti;
}

SavedDocument saveTradeDocument(LocalDatabase& db, TradeDocument& document,
                                const DocumentHeader& header, const TUserRights& rights,
                                const wire::CivilDateTime& now) {
  document.setFooterPercents(document.footerPercent1(), document.footerPercent2());
  SavedDocument saved;
  saved.serialKey = serialListKey(now);
  saved.header = header;
  const std::string stamp = sqlStampLiteral(now);
  inOwnTransaction(db, [&] {
    // KARTNO is MAX + 1, read inside the transaction so the header and its lines share it; an
    // empty table gives 1.
    saved.kartno = db.scalarInteger("SELECT Coalesce(MAX(KARTNO), 0) + 1 FROM " +
                                    document.kind().headerTable());
    db.execute(headerStatement(document, header, rights, saved.kartno, saved.serialKey, stamp));
    for (std::size_t n = 0; n < document.lines().size(); ++n) {
      db.execute(lineStatement(document, document.lines()[n], n, rights, saved.kartno));
    }
    // A positive sign adds the total, a negative one subtracts it, and zero leaves the balance
    // alone.
    if (const int sign = document.kind().balanceSign; sign != 0) {
      db.execute(std::string("UPDATE TBLCARI SET BAKIYE = COALESCE(BAKIYE, 0) ") +
                 (sign > 0 ? "+" : "-") + " " + n4(document.totals().total) +
                 " WHERE KARTNO = " + i(document.customer().KartNo));
    }
    // The kind is checked here as well, so a closed flag on any kind other than a sales invoice
    // writes no collection.
    if (header.closedInvoice && document.kind().kind == 0) {
      writeCashCollection(db, document, header, rights, stamp);
    }
    writeSerialList(db, document, saved.serialKey);
  });
  return saved;
}

}  // namespace zt::mobile::ops
