/*
 * Builds the SQL text of a collection header, one payment row and the balance update, splicing
 * values into the statement. Texts go through sqlQuote and numbers through formatInteger or
 * formatRounded. The header takes KARTNO one above the current maximum, while a payment row's
 * BASLIKID is the current maximum, so each payment row only points at its header when executed
 * after it.
 */
#include "mobile/operations/collection_statements.h"

#include "common/number_text.h"
#include "common/sql_text.h"
#include "mobile/core/login.h"

namespace zt::mobile::ops {

std::string collectionHeaderInsert(const CollectionHeaderRow& h, const TUserRights& rights,
                                   const std::string& stamp) {
  // Formatted once and written to both TUTARI and CARIDOVIZTUTARI, with DOVIZID 0 and KUR 1.
  const std::string total = formatRounded(h.total, 2);
  std::string codes;
  // Each code is followed by ", ", so the stamp is appended straight after the fifth code.
  for (const std::string& code : h.ozelKod) codes += sqlQuote(code) + ", ";
  return "INSERT INTO TBLCARIGIRIS(  ACIKLAMA, BELGENO, TARIH, CARIID, PERSONELID, DOVIZID, KUR, "
         "TUTARI, CARIDOVIZTUTARI,  OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, OZELKOD5, KAYITTARIHI, "
         "DELETED, YIL, AY,  KARTNO, SENDSERVER, ENTEGRE, KASA, NOTLAR)  VALUES(" +
         sqlQuote(h.aciklama) + ", '', " + sqlDayLiteral(h.date) + ", " +
         formatInteger(h.customer) + ", " + formatInteger(rights.PERSONELID) + ", 0, 1, " + total +
         ", " + total + ", " + codes + stamp + ", 0, " + formatInteger(h.date.year) + ", " +
         formatInteger(h.date.month) +
         ", (SELECT Coalesce(MAX(KARTNO), 0) + 1 FROM TBLCARIGIRIS), 0, 0, " +
         formatInteger(rights.KASAID) + ", '')";
}

std::string collectionDetailInsert(std::string_view aciklama, const wire::CivilDateTime& vade,
                                   double amount, std::size_t sirano, int islem) {
  return "INSERT INTO TBLCARIGIRISDETAY( BASLIKID, PORTFOYNO, ACIKLAMA, VADE, TUTAR, DOVIZID, KUR, "
         "SIRANO, STATUS, ISLEM)  SELECT  (SELECT Coalesce(MAX(KARTNO), 0) FROM TBLCARIGIRIS), "
         "'', " +
         sqlQuote(aciklama) + ", " + sqlDayLiteral(vade) + ", " + formatRounded(amount, 2) +
         ", 0, 1, " + formatInteger(static_cast<std::int64_t>(sirano)) + ", 0, " +
         formatInteger(islem);
}

std::string collectionBalanceUpdate(std::int64_t customer, double amount) {
  // COALESCE treats a NULL balance as 0: with BAKIYE NULL and amount 12.5 the new balance is
  // -12.5000.
  return "UPDATE TBLCARI SET BAKIYE = COALESCE(BAKIYE, 0) - " + formatRounded(amount, 4) +
         " WHERE KARTNO = " + formatInteger(customer);
}

}  // namespace zt::mobile::ops
