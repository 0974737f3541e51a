#pragma once
// "Raporlar": the documents of one kind stored on the terminal, whether each has been posted,
// sending one again, and "Entegre Bilgisi", the documents still waiting to be posted.
// The report kinds are the main menu's numbers (0 count ... 11 order given), not the document
// kinds of document_kinds.h.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/operations/customer.h"

namespace zt::mobile {
class LocalDatabase;
struct DocumentKind;
}  // namespace zt::mobile

namespace zt::mobile::ops {

inline constexpr int kDefaultReportKind = 3;
inline constexpr int kCountReport = 0;
inline constexpr int kCollectionReport = 9;

struct ReportColumn {
  std::string_view caption;
  int width;
  bool rightAligned = false;
};

struct ReportKind {
  int kind;
  std::string_view title;  // "Satış Faturası Raporları"
  std::string headerTable;
  std::string lineTable;  // empty for counts and collections
  std::vector<ReportColumn> columns;
  bool showsPrint;                  // "Yazdır" visible
  bool showsTotal;                  // the total label visible
  std::optional<int> documentKind;  // the trade document kind of kinds 3-8, 10, 11
  std::optional<int> voucherKind;   // the warehouse voucher kind of kinds 1 and 2
};

// Throws std::out_of_range for a kind outside 0-11.
const ReportKind& reportKind(int kind);

struct ReportRow {
  std::int64_t kartno = 0;  // the document's KARTNO; 0 on a count, which its caption names
  std::string caption;
  std::vector<std::string> subItems;
  double amount = 0;  // TUTARI rounded to two decimals
};

struct Report {
  std::vector<ReportRow> rows;  // in date order (counts by name)
  double total = 0;             // of the amounts, in double precision
  std::string totalText;        // "İşlemler Toplamı: " and the total
};

// "E" when posted, "H" otherwise.
std::string_view postedMark(bool posted);

// The rows of a report kind, read under the database lock. A count shows "E" only when every row
// of that count name is posted. Throws DatabaseError on a failing query.
Report readReport(LocalDatabase& db, int kind, int cariListeleme);

// "Gönder": marks the document of the row as not posted, so the next upload sends it again; a
// count by its name (every row of it), any other kind by KARTNO. In a transaction of its own;
// throws DatabaseError (nothing changed then).
void sendAgain(LocalDatabase& db, int kind, const ReportRow& row);

// The customer (CARIID) of the stored document `kartno` of a trade kind; 0 when there is none.
std::int64_t documentCustomer(LocalDatabase& db, const DocumentKind& kind, std::int64_t kartno);

// One line of a stored document as "Detay" shows it.
struct ReportLine {
  std::string item;     // CINSI
  double quantity = 0;  // MIKTARI
  std::string unit;     // BIRIMADI
  double amount = 0;    // MIKTARI * FIYATI
};

// The lines of document `kartno` of a report kind with lines (1-8, 10, 11) in line order; empty
// for the other kinds.
std::vector<ReportLine> reportLines(LocalDatabase& db, int kind, std::int64_t kartno);

// "Entegre Bilgisi": one row per document family ("SAYIM" ... "TAHSİLAT", 13 rows), counting
// what is not posted yet (counts by distinct name).
struct PendingCount {
  std::string modul;
  std::int64_t adet = 0;
};
std::vector<PendingCount> pendingCounts(LocalDatabase& db);

}  // namespace zt::mobile::ops
