/*
 * Reads and changes vehicle loadings: headers in TBLARACYUKLEMEBASLIK and their goods in
 * TBLARACYUKLEMEDETAY, linked by BASLIKID. A loading is open while CIKISYAPTI is null or 0;
 * closeLoading sets it to 1 and stamps CIKISTARIHI. Each write runs inside inOwnTransaction.
 * loadedOfLine sums the goods of one delivery line over the loadings that still count on the
 * terminal.
 */
#include "mobile/operations/vehicle_loading.h"

#include "common/number_text.h"
#include "common/sql_text.h"
#include "mobile/core/local_database.h"
#include "mobile/core/own_transaction.h"
#include "mobile/operations/record_dates.h"

namespace zt::mobile::ops {
namespace {

LoadingHeader headerAt(const QueryResult& rows, std::size_t row) {
  // Columns are read by name, so Select * works whatever the column order of the table.
  return {rows.integer(row, "ID"), rows.text(row, "SOFOR"), rows.text(row, "PLAKA"),
          rows.text(row, "CEPTEL")};
}

}  // namespace

std::vector<LoadingHeader> readOpenLoadings(LocalDatabase& db) {
  const QueryResult rows =
      db.query("Select * from TBLARACYUKLEMEBASLIK WHERE COALESCE(CIKISYAPTI, 0) = 0");
  std::vector<LoadingHeader> loadings;
  loadings.reserve(rows.size());
  for (std::size_t n = 0; n < rows.size(); ++n) loadings.push_back(headerAt(rows, n));
  return loadings;
}

std::optional<LoadingHeader> readLoadingHeader(LocalDatabase& db, std::int64_t id) {
  const QueryResult rows =
      db.query("Select * from TBLARACYUKLEMEBASLIK WHERE ID = " + formatInteger(id));
  if (rows.empty()) return std::nullopt;
  return headerAt(rows, 0);
}

std::int64_t saveLoadingHeader(LocalDatabase& db, const LoadingHeader& header) {
  return inOwnTransaction(db, [&] {
    // A new loading starts with ENTEGRE 0 and CIKISYAPTI 0.
    if (header.id == kNewLoading) {
      db.execute(
          "INSERT INTO TBLARACYUKLEMEBASLIK(ENTEGRE, CIKISYAPTI, SOFOR, PLAKA, CEPTEL)  "
          "VALUES(0, 0, " +
          sqlQuote(header.sofor) + ", " + sqlQuote(header.plaka) + ", " + sqlQuote(header.cepTel) +
          ")");
      // SQLite's last_insert_rowid on the same connection gives the ID of the row just inserted.
      return db.scalarInteger("Select last_insert_rowid()");
    }
    db.execute("UPDATE TBLARACYUKLEMEBASLIK SET  SOFOR = " + sqlQuote(header.sofor) + "," +
               " PLAKA = " + sqlQuote(header.plaka) + "," + " CEPTEL = " + sqlQuote(header.cepTel) +
               " WHERE ID = " + formatInteger(header.id));
    // The given id is returned even when no row has it.
    return header.id;
  });
}

void deleteLoading(LocalDatabase& db, std::int64_t id) {
  const std::string number = formatInteger(id);
  inOwnTransaction(db, [&] {
    // Both deletes share one transaction, so a header never loses its goods without going itself.
    db.execute("DELETE FROM TBLARACYUKLEMEBASLIK  WHERE ID = " + number);
    db.execute("DELETE FROM TBLARACYUKLEMEDETAY  WHERE BASLIKID = " + number);
  });
}

void closeLoading(LocalDatabase& db, std::int64_t id, const wire::CivilDateTime& now) {
  inOwnTransaction(db, [&] {
    db.execute(
        "UPDATE TBLARACYUKLEMEBASLIK SET  CIKISYAPTI = 1,  CIKISTARIHI = " + sqlStampLiteral(now) +
        " WHERE ID = " + formatInteger(id) + " AND COALESCE(CIKISYAPTI, 0) = 0");
  });
}

std::string loadingPlate(LocalDatabase& db, std::int64_t id) {
  return db.scalarText("Select PLAKA from TBLARACYUKLEMEBASLIK WHERE ID = " + formatInteger(id));
}

std::vector<LoadedGoods> readLoadedGoods(LocalDatabase& db, std::int64_t id) {
  const QueryResult rows = db.query(
      "Select * from TBLARACYUKLEMEDETAY WHERE COALESCE(BASLIKID, 0) = " + formatInteger(id));
  std::vector<LoadedGoods> goods;
  goods.reserve(rows.size());
  for (std::size_t n = 0; n < rows.size(); ++n) {
    goods.push_back({rows.text(n, "MUSTERI"), rows.text(n, "URUN"), rows.number(n, "MIKTAR")});
  }
  return goods;
}

double loadedOfLine(LocalDatabase& db, std::int32_t lineId) {
  const QueryResult rows = db.query(
      "Select SUM(D.MIKTAR) AS MIKTAR From TBLARACYUKLEMEDETAY D  LEFT OUTER JOIN "
      "TBLARACYUKLEMEBASLIK B ON B.ID = D.BASLIKID  WHERE (COALESCE(B.CIKISYAPTI, 0) = 0 OR "
      "COALESCE(B.ENTEGRE, 0) <> 1) AND D.EXTERNALID = " +
      formatInteger(lineId));
  // An empty result gives 0.
  return rows.empty() ? 0 : rows.number(0, "MIKTAR");
}

}  // namespace zt::mobile::ops
