/*
 * Holds the twelve report kinds of the menu, builds the SQL for each kind, and maps the result
 * rows into captions and sub-items. The sub-items follow each kind's column order. readReport adds
 * up the amounts, sendAgain clears ENTEGRE so a document is uploaded again, and reportLines reads
 * a document's lines. pendingCounts gathers the not-yet-posted counts of thirteen families in a
 * single query. Every public call first goes through reportKind, which rejects numbers outside
 * 0-11.
 */
#include "mobile/operations/reports.h"

#include <array>
#include <stdexcept>

#include "common/number_text.h"
#include "common/sql_text.h"
#include "common/wire_date.h"
#include "mobile/core/document_kinds.h"
#include "mobile/core/local_database.h"
#include "mobile/core/own_transaction.h"
#include "mobile/core/turkish_formats.h"
#include "mobile/operations/number_display.h"

namespace zt::mobile::ops {
namespace {

// This must equal the number of entries built by makeReportKinds and the upper bound checked by
// reportKind.
constexpr int kReportKindCount = 12;
constexpr std::string_view kAmountPattern = "#,#0.#0";

std::vector<ReportColumn> tradeColumns() {
  return {
      {"Belge Nosu", 100}, {"Firma", 120}, {"Tarih", 90}, {"Entegre", 75}, {"Tutarı", 90, true}};
}

// Takes the header and line tables from the document kind. Since kind <= 8 decides the total,
// kinds 3-8 show it and orders (10, 11) do not.
ReportKind tradeReport(int kind, std::string_view title, int documentKindNumber) {
  const DocumentKind& document = documentKind(documentKindNumber);
  // Orders add up their total too, but do not show it.
  const bool showsTotal = kind <= 8;
  return {kind, title,      document.headerTable(), document.lineTable(), tradeColumns(),
          true, showsTotal, documentKindNumber,     std::nullopt};
}

// Both table names come from the place. "HAREKET" gives TBLDEPOHAREKETBASLIK and
// TBLDEPOHAREKETHAREKET; "KABUL" gives TBLDEPOKABULBASLIK and TBLDEPOKABULHAREKET.
ReportKind warehouseReport(int kind, std::string_view title, std::string_view place,
                           std::string_view warehouseCaption, int voucher) {
  const std::string stem = "TBLDEPO" + std::string(place);
  return {kind,
          title,
          stem + "BASLIK",
          stem + "HAREKET",
          {{warehouseCaption, 100}, {"Tarih", 90}, {"Entegre", 75}},
          true,
          false,
          std::nullopt,
          voucher};
}

// Each entry sits at the index equal to its kind number, because reportKind indexes this array
// directly by kind.
std::array<ReportKind, kReportKindCount> makeReportKinds() {
  return {{
      {0,
       "Sayım Raporları",
       "TBLSAYIM",
       "",
       {{"Sayım Adı", 125}, {"Entegre", 75}},
       false,
       false,
       std::nullopt,
       std::nullopt},
      warehouseReport(1, "Depo Gönderim Raporları", "HAREKET", "Giriş Deposu", 0),
      warehouseReport(2, "Depo Kabul Raporları", "KABUL", "Çıkış Deposu", 1),
      tradeReport(3, "Satış Faturası Raporları", 0),
      tradeReport(4, "Alış Faturası Raporları", 1),
      tradeReport(5, "Satış İade Faturası Raporları", 4),
      tradeReport(6, "Alış İade Faturası Raporları", 5),
      tradeReport(7, "Satış İrsaliyesi Raporları", 2),
      tradeReport(8, "Alış İrsaliyesi Raporları", 3),
      {9,
       "Tahsilat Raporları",
       "TBLCARIGIRIS",
       "",
       {{"Firma", 120}, {"Tarih", 90}, {"Entegre", 75}, {"Tutarı", 90, true}},
       true,
       true,
       std::nullopt,
       std::nullopt},
      tradeReport(10, "Alınan Sipariş Raporları", 6),
      tradeReport(11, "Verilen Sipariş Raporları", 7),
  }};
}

// The date as the device shows a date-time: the day, and the time when there is one.
std::string dateText(double wireDate) {
  // A wire value meaning no date shows as an empty cell.
  if (wire::isNoDate(wireDate)) return {};
  const wire::CivilDateTime when = wire::fromWireDate(wireDate);
  std::string text = formatShortDate(when);
  // A time of exactly midnight is left out, so such a date shows as the day alone.
  if (when.hour != 0 || when.minute != 0 || when.second != 0) text += " " + formatTime(when);
  return text;
}

// 1 when ENTEGRE is 1; NULL and every other value count as not posted.
constexpr const char* kPosted = "CASE WHEN ENTEGRE = 1 THEN 1 ELSE 0 END";

// A card number can be on several rows of a master table; the first one names it, so no report
// row is doubled.
std::string firstOf(std::string_view column, std::string_view table, std::string_view key) {
  // ORDER BY ID LIMIT 1 returns at most one value, so the scalar subquery never fails and never
  // repeats the outer row.
  return "(SELECT " + std::string(column) + " FROM " + std::string(table) +
         " WHERE KARTNO = " + std::string(key) + " ORDER BY ID LIMIT 1)";
}

std::string reportQuery(const ReportKind& report, int cariListeleme) {
  switch (report.kind) {
    // MIN over the 0/1 flag makes a count name read 0 as soon as any one of its rows is unposted.
    case kCountReport:
      // A count is posted only when every one of its rows is.
      return "SELECT SAYIMADI, MIN(" + std::string(kPosted) +
             ") AS POSTED FROM TBLSAYIM GROUP BY SAYIMADI ORDER BY SAYIMADI";
    case 1:
    case 2: {
      // Each column shows the warehouse its caption names: the receiving one of a transfer, the
      // sending one of a receipt.
      const char* warehouse = report.kind == 1 ? "B.GIRDEPOID" : "B.DEPOID";
      return "SELECT B.KARTNO, " + firstOf("ACIKLAMA", "TBLDEPOLAR", warehouse) +
             " AS DEPO, TARIH, " + kPosted + " AS POSTED FROM " + report.headerTable +
             " B ORDER BY TARIH, B.ID";
    }
    // Covers trade kinds and collections (9). cariListeleme chooses which customer column names
    // the firm. TUTARI is rounded here, so the total adds rounded amounts.
    default:
      return "SELECT B.KARTNO, BELGENO, " +
             firstOf(customerNameColumn(cariListeleme), "TBLCARI", "B.CARIID") +
             " AS FIRMA, TARIH, " + kPosted + " AS POSTED, ROUND(TUTARI, 2) AS TUTARI FROM " +
             report.headerTable + " B ORDER BY TARIH, B.ID";
  }
}

ReportRow reportRow(const ReportKind& report, const QueryResult& rows, std::size_t i) {
  ReportRow row;
  // POSTED is always 0 or 1 because of the CASE in kPosted.
  const std::string mark(postedMark(rows.integer(i, "POSTED") == 1));
  switch (report.kind) {
    case kCountReport:
      row.caption = rows.text(i, "SAYIMADI");
      row.subItems = {mark};
      return row;
    case 1:
    case 2:
      row.kartno = rows.integer(i, "KARTNO");
      row.caption = rows.text(i, "DEPO");
      row.subItems = {dateText(rows.date(i, "TARIH")), mark};
      return row;
    default:
      row.kartno = rows.integer(i, "KARTNO");
      // The amount is read for every trade and collection row, orders included, so their total is
      // computed even when it is not shown.
      row.amount = rows.number(i, "TUTARI");
      // A collection has no document number, so the firm becomes the caption; the trade kinds put
      // BELGENO first and the firm second, matching tradeColumns.
      if (report.kind == kCollectionReport) {
        row.caption = rows.text(i, "FIRMA");
      } else {
        row.caption = rows.text(i, "BELGENO");
        row.subItems.push_back(rows.text(i, "FIRMA"));
      }
      row.subItems.push_back(dateText(rows.date(i, "TARIH")));
      row.subItems.push_back(mark);
      row.subItems.push_back(formatPattern(row.amount, kAmountPattern));
      return row;
  }
}

struct PendingTable {
  std::string_view modul;
  std::string_view table;
};

// The order here fixes N, from 1 to 12 after SAYIM's 0, and so the order of the rows returned by
// pendingCounts.
constexpr std::array<PendingTable, 12> kPendingTables{{
    {"STOK HAREKET", "TBLSTOKHAREKETBASLIK"},
    {"DEPO HAREKET", "TBLDEPOHAREKETBASLIK"},
    {"DEPO KABUL", "TBLDEPOKABULBASLIK"},
    {"SATIŞ FATURASI", "TBLSATFATBASLIK"},
    {"ALIŞ FATURASI", "TBLALFATBASLIK"},
    {"SATIŞ İADE FATURASI", "TBLSATFATIADEBASLIK"},
    {"ALIŞ İADE FATURASI", "TBLALFATIADEBASLIK"},
    {"SATIŞ İRSALİYESİ", "TBLSATIRSBASLIK"},
    {"ALIŞ İRSALİYESİ", "TBLALIRSBASLIK"},
    {"ALINAN SİPARİŞ", "TBLALSIPBASLIK"},
    {"VERİLEN SİPARİŞ", "TBLVERSIPBASLIK"},
    {"TAHSİLAT", "TBLCARIGIRIS"},
}};

}  // namespace

const ReportKind& reportKind(int kind) {
  // Built once, on the first call, and shared by every later call.
  static const std::array<ReportKind, kReportKindCount> kinds = makeReportKinds();
  if (kind < 0 || kind >= kReportKindCount) {
    throw std::out_of_range("no report kind " + formatInteger(kind));
  }
  return kinds[static_cast<std::size_t>(kind)];
}

std::string_view postedMark(bool posted) {
  return posted ? "E" : "H";
}

Report readReport(LocalDatabase& db, int kind, int cariListeleme) {
  const ReportKind& report = reportKind(kind);
  const QueryResult rows = db.query(reportQuery(report, cariListeleme));
  Report result;
  result.rows.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    result.rows.push_back(reportRow(report, rows, i));
    // Count and warehouse rows keep amount 0, so they add nothing to the total.
    result.total += result.rows.back().amount;
  }
  // totalText is filled even for kinds whose total label is hidden.
  result.totalText = "İşlemler Toplamı: " + formatPattern(result.total, kAmountPattern);
  return result;
}

void sendAgain(LocalDatabase& db, int kind, const ReportRow& row) {
  const ReportKind& report = reportKind(kind);
  // A count row has kartno 0, so its rows are found by the count name.
  const std::string sql =
      kind == kCountReport
          ? "UPDATE TBLSAYIM SET ENTEGRE = 0 WHERE SAYIMADI = " + sqlQuote(row.caption)
          : "UPDATE " + report.headerTable +
                " SET ENTEGRE = 0 WHERE KARTNO = " + formatInteger(row.kartno);
  inOwnTransaction(db, [&] { db.execute(sql); });
}

std::int64_t documentCustomer(LocalDatabase& db, const DocumentKind& kind, std::int64_t kartno) {
  // The first header row by ID gives the customer when a KARTNO appears more than once.
  return db.scalarInteger("Select CARIID From " + kind.headerTable() +
                          " WHERE KARTNO = " + formatInteger(kartno) + " ORDER BY ID LIMIT 1");
}

std::vector<ReportLine> reportLines(LocalDatabase& db, int kind, std::int64_t kartno) {
  const ReportKind& report = reportKind(kind);
  // Counts and collections have no line table.
  if (report.lineTable.empty()) return {};
  // The item through the line's unit: receipt lines carry no reliable STOKID of their own.
  const QueryResult rows = db.query(
      "SELECT (SELECT S.CINSI FROM TBLBIRIMLEREX B JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID "
      "WHERE B.KARTNO = H.BIRIMID ORDER BY B.ID LIMIT 1) AS CINSI, "
      "(SELECT BIRIMADI FROM TBLBIRIMLEREX WHERE KARTNO = H.BIRIMID ORDER BY ID LIMIT 1) AS "
      "BIRIMADI, H.MIKTARI, H.FIYATI FROM " +
      report.lineTable + " H WHERE H.FATURAID = " + formatInteger(kartno) +
      " ORDER BY H.SIRANO, H.ID");
  std::vector<ReportLine> lines;
  lines.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double quantity = rows.number(i, "MIKTARI");
    // The amount is quantity times unit price; for example 3 × 2.5 gives 7.5.
    lines.push_back({rows.text(i, "CINSI"), quantity, rows.text(i, "BIRIMADI"),
                     quantity * rows.number(i, "FIYATI")});
  }
  return lines;
}

std::vector<PendingCount> pendingCounts(LocalDatabase& db) {
  // One statement, so the thirteen counts are of one moment; N keeps the rows in this order.
  std::string sql =
      "SELECT 0 AS N, 'SAYIM' AS MODUL, (SELECT COUNT(DISTINCT SAYIMADI) FROM TBLSAYIM WHERE "
      "COALESCE(ENTEGRE, 0) = 0) AS ADET";
  // Numbering starts at 1 because the count row has already taken 0.
  int n = 1;
  for (const PendingTable& pending : kPendingTables) {
    sql += " UNION ALL SELECT " + formatInteger(n++) + ", " + sqlQuote(pending.modul) +
           ", (Select Count(*) From " + std::string(pending.table) +
           " WHERE COALESCE(ENTEGRE, 0) = 0)";
  }
  // ORDER BY N applies to the whole UNION ALL.
  const QueryResult rows = db.query(sql + " ORDER BY N");
  std::vector<PendingCount> counts;
  counts.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    counts.push_back({rows.text(i, "MODUL"), rows.integer(i, "ADET")});
  }
  return counts;
}

}  // namespace zt::mobile::ops
