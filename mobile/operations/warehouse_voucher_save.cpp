/*
 * Builds the INSERT texts for a voucher header, its lines and count rows, and runs them through
 * inOwnTransaction. The table names come from the stem: TBL + stem + BASLIK for the header and TBL
 * + stem + HAREKET for the lines, which point back to the header through FATURAID = kartno.
 */
#include "mobile/operations/warehouse_voucher_save.h"

#include "common/number_text.h"
#include "common/sql_text.h"
#include "mobile/core/local_database.h"
#include "mobile/core/own_transaction.h"
#include "mobile/operations/record_dates.h"

namespace zt::mobile::ops {
namespace {

std::string i(std::int64_t value) {
  return formatInteger(value);
}
// Quantities keep the four decimals the entry accepts (0.0001 would be 0 with three).
std::string quantity(double value) {
  return formatRounded(value, 4);
}

// Columns the terminal does not fill get zeros or empty texts, with KUR 1. TARIH and VADE both get
// today's day, KAYITTARIHI gets the full stamp, and AY and YIL come from now.
std::string headerStatement(const VoucherHeader& h, std::int64_t kartno,
                            const wire::CivilDateTime& now) {
  const std::string today = sqlDayLiteral(now);
  return "INSERT INTO TBL" + h.stem +
         "BASLIK(\n"
         "  CARIID, TUTARI, BELGENO, ACIKLAMA, TARIH, ISKONTOTIP, ALTISKONTO1Y,\n"
         "  ALTISKONTO2Y, ALTISKONTO1, ALTISKONTO2, SATIRISKONTOSU, OZELKOD1,\n"
         "  OZELKOD2, OZELKOD3, OZELKOD4, OZELKOD5, DOVIZID, KUR, DEPOID, GIRDEPOID,\n"
         "  PERSONELID, CARIDOVIZTUTARI, KDV, AY, YIL, DELETED, KAYITTARIHI, KARTNO,\n"
         "  VADE, MASRAF, KAPANDI, ENTEGRE)\n"
         "VALUES(\n"
         "  " +
         i(h.cariId) + ", 0, '', '', " + today +
         ", 0, 0,\n"
         "  0, 0, 0, 0, '',\n"
         "  '', '', '', '', 0, 1, " +
         i(h.depoId) + ", " + i(h.girDepoId) +
         ",\n"
         "  " +
         i(h.personelId) + ", 0, 0, " + i(now.month) + ", " + i(now.year) + ", 0, " +
         sqlStampLiteral(now) + ", " + i(kartno) +
         ",\n"
         "  " +
         today +
         ", 0, 0, 0\n"
         ")";
}

// SIRANO is the line's index in the vector, starting at 0.
std::string lineStatement(const std::string& stem, const TStok& line, std::size_t number,
                          std::int64_t kartno) {
  return "INSERT INTO TBL" + stem +
         "HAREKET(\n"
         "  FATURAID, STOKID, BIRIMID, MIKTARI, KDV, KDVTUTARI, ISKONTO1,\n"
         "  ISKONTO2, ISKONTO3, ISKONTO4, FIYATI, DOVIZID, KUR, ISKONTOTOPLAMI,\n"
         "  SIRANO, SERINO, TESLIMALINAN)\n"
         "VALUES(\n"
         "  " +
         i(kartno) + ", " + i(line.StokKartNo) + ", " + i(line.BirimKartNo) + "," +
         quantity(line.Miktar) +
         ", 0, 0, 0,\n"
         "  0, 0, 0, 0, 0, 1, 0,\n"
         "  " +
         i(static_cast<std::int64_t>(number)) +
         ", '', 0\n"
         ")";
}

}  // namespace

std::int64_t saveVoucherRows(LocalDatabase& db, const VoucherHeader& header,
                             const std::vector<TStok>& lines, const wire::CivilDateTime& now) {
  return inOwnTransaction(db, [&] {
    // The number is taken inside the same transaction as the inserts. It is 1 on an empty table,
    // and a largest KARTNO of 41 gives 42.
    const std::int64_t kartno = db.scalarInteger(
        "Select Coalesce(MAX(KARTNO), 0) + 1 AS KARTNO FROM TBL" + header.stem + "BASLIK");
    db.execute(headerStatement(header, kartno, now));
    for (std::size_t n = 0; n < lines.size(); ++n) {
      db.execute(lineStatement(header.stem, lines[n], n, kartno));
    }
    return kartno;
  });
}

void saveCountRows(LocalDatabase& db, std::string_view countName, const std::vector<TStok>& lines) {
  // The name is quoted once and reused for every row. Only the unit and the quantity are written,
  // with ENTEGRE 0.
  const std::string name = sqlQuote(countName);
  inOwnTransaction(db, [&] {
    for (const TStok& line : lines) {
      db.execute("INSERT INTO TBLSAYIM(SAYIMADI, BIRIMID, MIKTAR, ENTEGRE) VALUES(" + name + "," +
                 i(line.BirimKartNo) + "," + quantity(line.Miktar) + ", 0)");
    }
  });
}

}  // namespace zt::mobile::ops
