/*
 * Writes one demo sales invoice under the database lock: it reads the first customer that is not
 * deleted, up to `lines` units with a sales price and their stock card's VAT rate, the lowest
 * staff number and a warehouse for it, and then inserts the lines and the header in one
 * transaction. The invoice number is read inside the transaction, so the lines can carry it in
 * FATURAID before the header row exists. The header's amount and VAT are the sums built up while
 * the lines are written.
 */
#include "mobile/core/demo_invoice.h"

#include <cmath>
#include <stdexcept>

#include "common/date_text.h"
#include "common/number_text.h"
#include "common/sql_text.h"
#include "mobile/core/terminal_data_module.h"

namespace zt::mobile {
namespace {

double round2(double value) {
  // Rounds to two decimals, halves away from zero: 3.456 gives 345.6, then 346, then 3.46.
  return std::round(value * 100) / 100;
}

}  // namespace

WrittenInvoice writeDemoSalesInvoice(TztDM& dm, int lines) {
  LocalDatabase& db = dm.db();
  auto guard = db.lock();
  const QueryResult customer =
      db.query("SELECT KARTNO FROM TBLCARI WHERE COALESCE(DELETED, 0) = 0 ORDER BY KARTNO LIMIT 1");
  if (customer.empty()) {
    throw std::runtime_error(
        "the terminal holds no customers (this program type does not download them)");
  }
  const QueryResult units = db.query(
      "SELECT B.KARTNO AS BIRIMID, B.STOKID, B.SATISFIYATI1, S.KDV FROM TBLBIRIMLEREX B "
      "JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID WHERE B.SATISFIYATI1 > 0 ORDER BY B.KARTNO LIMIT " +
      formatInteger(lines));
  if (units.empty()) throw std::runtime_error("the terminal holds no priced units to sell");
  const std::int64_t staff = db.scalarInteger("SELECT MIN(KARTNO) FROM TBLPERSONEL");
  std::int64_t warehouse = db.scalarInteger(
      "SELECT DEPOID FROM TBLYETKILER WHERE PERSONELID = " + formatInteger(staff));
  // A staff member with no warehouse in TBLYETKILER (a result of 0) falls back to the lowest
  // warehouse number.
  if (warehouse == 0) warehouse = db.scalarInteger("SELECT MIN(KARTNO) FROM TBLDEPOLAR");

  WrittenInvoice invoice;
  db.startTransaction();
  try {
    // An empty header table gives 1.
    invoice.kartno = db.scalarInteger("SELECT COALESCE(MAX(KARTNO), 0) + 1 FROM TBLSATFATBASLIK");
    invoice.belgeNo = "DEMO" + formatInteger(invoice.kartno);
    const std::string now = sqlQuote(formatIsoDateTime(wire::toWireDate(wire::nowLocal())));
    double net = 0;
    double vat = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
      // Quantities cycle 1, 2, 3, 1, and so on by line position.
      const double quantity = static_cast<double>(i % 3 + 1);
      const double price = units.number(i, "SATISFIYATI1");
      const std::int64_t rate = units.integer(i, "KDV");
      // VAT is rounded per line, but net is summed unrounded. For quantity 2, price 10.5 and rate
      // 18, the line VAT is 3.78 and net grows by 21.
      const double lineVat = round2(quantity * price * static_cast<double>(rate) / 100);
      net += quantity * price;
      vat += lineVat;
      db.execute(
          "INSERT INTO TBLSATFATHAREKET(FATURAID, STOKID, BIRIMID, MIKTARI, KDV, KDVTUTARI, "
          "ISKONTO1, ISKONTO2, ISKONTO3, ISKONTO4, FIYATI, DOVIZID, KUR, ISKONTOTOPLAMI, SIRANO, "
          "DEPOID, PERSONEL) VALUES(" +
          formatInteger(invoice.kartno) + ", " + formatInteger(units.integer(i, "STOKID")) + ", " +
          formatInteger(units.integer(i, "BIRIMID")) + ", " + formatShortest(quantity) + ", " +
          formatInteger(rate) + ", " + formatShortest(lineVat) + ", 0, 0, 0, 0, " +
          formatShortest(price) + ", 0, 1, 0, " + formatInteger(static_cast<std::int64_t>(i + 1)) +
          ", " + formatInteger(warehouse) + ", " + formatInteger(staff) + ")");
    }
    // This can be fewer than asked for when the terminal has fewer priced units.
    invoice.lines = static_cast<int>(units.size());
    invoice.total = round2(net + vat);
    const wire::CivilDateTime today = wire::nowLocal();
    // ENTEGRE 0 leaves the invoice unsent, so it counts among the documents that block a data
    // update.
    db.execute(
        "INSERT INTO TBLSATFATBASLIK(CARIID, TUTARI, BELGENO, ACIKLAMA, TARIH, ISKONTOTIP, "
        "ALTISKONTO1Y, ALTISKONTO2Y, ALTISKONTO1, ALTISKONTO2, SATIRISKONTOSU, DOVIZID, KUR, "
        "DEPOID, PERSONELID, CARIDOVIZTUTARI, KDV, AY, YIL, DELETED, KAYITTARIHI, KARTNO, VADE, "
        "RECETE, SENDSERVER, ENTEGRE, MASRAF) VALUES(" +
        formatInteger(customer.integer(0, "KARTNO")) + ", " + formatShortest(invoice.total) +
        ", " + sqlQuote(invoice.belgeNo) + ", 'Demo', " + now + ", 0, 0, 0, 0, 0, 0, 0, 1, " +
        formatInteger(warehouse) + ", " + formatInteger(staff) + ", 0, " + formatShortest(vat) +
        ", " + formatInteger(today.month) + ", " + formatInteger(today.year) + ", 0, " + now +
        ", " + formatInteger(invoice.kartno) + ", " + now + ", 0, 0, 0, 0)");
    db.commit();
  } catch (...) {
    // Rolls back the lines already inserted, so no lines are left without a header.
    db.rollback();
    throw;
  }
  return invoice;
}

}  // namespace zt::mobile
