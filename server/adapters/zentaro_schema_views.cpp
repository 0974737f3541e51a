#include <string>

#include "common/number_text.h"
#include "common/sql_text.h"
#include "server/adapters/zentaro_schema_parts.h"

namespace zt::adapters {

namespace {

// Lines of one document kind with their header and unit. Quantities count in the stock card's
// main unit: CARPAN is the number of main units in the line's unit.
std::string lineSource(const ZentaroDocumentKind& kind) {
  const std::string part = kind.part;
  std::string from = " FROM TBL" + part + "HAREKET H INNER JOIN TBL" + part +
                     "BASLIK F ON F.KARTNO = H.FATURAID LEFT JOIN TBLBIRIMLEREX B ON B.KARTNO = "
                     "H.BIRIMID";
  if (kind.stock == StockEffect::ByMoveType) {
    from += " LEFT JOIN TBLSTOKHAREKETTANIMLAR T ON T.ID = F.ISLEMTIPI";
  }
  from += " WHERE F.DELETED = 0";
  if (kind.shape == HeaderShape::Waybill) from += " AND F.FATURALASTI = 0";
  return from;
}

constexpr const char* kQuantity = "H.MIKTARI * ISNULL(B.CARPAN, 1)";

std::string movement(const std::string& depot, const std::string& in, const std::string& out,
                     int transfer, const std::string& source) {
  return "SELECT " + depot + " AS DEPOID, H.STOKID AS STOKID, " + in + " AS GIREN, " + out +
         " AS CIKAN, " + formatInteger(transfer) + " AS NAKIL" + source;
}

// Every stock movement per warehouse in main units. NAKIL = 1 marks the two legs of a transfer
// (including receipts, which are transfers booked by the receiving side): they move stock
// between warehouses but not in or out of the company.
std::string stockMovementsView() {
  std::string sql =
      "CREATE VIEW DEPOSTOKHAREKETLERI AS\n"
      "SELECT D.DEPOID AS DEPOID, D.STOKID AS STOKID, D.MIKTAR AS GIREN, 0 AS CIKAN, 0 AS NAKIL "
      "FROM TBLSTOKDEVIR D";
  for (const ZentaroDocumentKind& kind : zentaroDocumentKinds()) {
    const std::string source = lineSource(kind);
    switch (kind.stock) {
      case StockEffect::None:
        continue;
      case StockEffect::In:
        sql += "\nUNION ALL\n" + movement("F.DEPOID", kQuantity, "0", 0, source);
        break;
      case StockEffect::Out:
        sql += "\nUNION ALL\n" + movement("F.DEPOID", "0", kQuantity, 0, source);
        break;
      case StockEffect::Transfer:
        sql += "\nUNION ALL\n" + movement("F.DEPOID", "0", kQuantity, 1, source);
        sql += "\nUNION ALL\n" + movement("F.GIRDEPOID", kQuantity, "0", 1, source);
        break;
      case StockEffect::ByMoveType: {
        // A movement of an unknown type counts as goods out, as its posting does.
        const std::string in =
            "CASE WHEN ISNULL(T.GIRIS, 0) = 1 THEN " + std::string(kQuantity) + " ELSE 0 END";
        const std::string out =
            "CASE WHEN ISNULL(T.GIRIS, 0) = 1 THEN 0 ELSE " + std::string(kQuantity) + " END";
        sql += "\nUNION ALL\n" + movement("F.DEPOID", in, out, 0, source);
        break;
      }
    }
  }
  return sql + ";\n";
}

std::string accountEntry(const ZentaroDocumentKind& kind, const std::string& table) {
  const bool debit = kind.account == AccountEffect::Debit;
  const std::string amount = "ISNULL(F.TUTARI, 0)";
  const std::string accountAmount = "ISNULL(F.CARIDOVIZTUTARI, ISNULL(F.TUTARI, 0))";
  auto side = [&](bool isDebit, const std::string& value) {
    return isDebit == debit ? value : std::string("0");
  };
  return "SELECT F.CARIID AS CARIID, F.TARIH AS TARIH, " + formatInteger(kind.module) +
         " AS ISLEMTIPI, F.KARTNO AS KARTNO, " + sqlNQuote(kind.description) + " AS ISLEM, " +
         side(true, amount) + " AS BORC, " + side(false, amount) + " AS ALACAK, " +
         side(true, accountAmount) + " AS CARIBORC, " + side(false, accountAmount) +
         " AS CARIALACAK, " + side(true, amount) + " AS TLBORC, " + side(false, amount) +
         " AS TLALACAK FROM " + table + " F WHERE F.DELETED = 0";
}

// The customer account: opening balances, invoices and returns, collections. BORC/ALACAK and
// TL* are in local currency; CARI* in the account's currency.
std::string accountView() {
  std::string sql =
      "CREATE VIEW CARIDOKUM AS\n"
      "SELECT D.CARIID AS CARIID, D.TARIH AS TARIH, 0 AS ISLEMTIPI, D.ID AS KARTNO, N'Devir' AS "
      "ISLEM, D.BORC AS BORC, D.ALACAK AS ALACAK, D.BORC AS CARIBORC, D.ALACAK AS CARIALACAK, "
      "D.BORC AS TLBORC, D.ALACAK AS TLALACAK FROM TBLCARIDEVIR D";
  for (const ZentaroDocumentKind& kind : zentaroDocumentKinds()) {
    if (kind.account == AccountEffect::None) continue;
    sql += "\nUNION ALL\n" + accountEntry(kind, "TBL" + std::string(kind.part) + "BASLIK");
  }
  const ZentaroDocumentKind collection{
      std::monostate{}, "CARIGIRIS", 9, HeaderShape::Trade, StockEffect::None, AccountEffect::Credit, "Tahsilat"};
  sql += "\nUNION ALL\n" + accountEntry(collection, "TBLCARIGIRIS");
  return sql + ";\n";
}

}  // namespace

std::string zentaroViewsSql() {
  return stockMovementsView() +
         "CREATE VIEW STOKDURUMU AS\n"
         "SELECT M.STOKID AS STOKKARTNO, M.GIREN AS GIREN, M.CIKAN AS CIKAN "
         "FROM DEPOSTOKHAREKETLERI M WHERE M.NAKIL = 0;\n"
         "CREATE VIEW DEPOSTOKDURUMU AS\n"
         "SELECT M.DEPOID AS DEPOID, M.STOKID AS STOKID, SUM(M.GIREN - M.CIKAN) AS DEPO "
         "FROM DEPOSTOKHAREKETLERI M GROUP BY M.DEPOID, M.STOKID;\n" +
         accountView();
}

}  // namespace zt::adapters
