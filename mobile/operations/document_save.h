#pragma once
// Saving a trade document into the terminal's tables: the header, the lines, the customer's
// balance, the cash collection of a closed invoice and the serial list, in one transaction of
// its own. Nothing of a failed save remains.
#include <cstdint>
#include <string>

#include "common/wire_date.h"
#include "mobile/operations/trade_document.h"

namespace zt::mobile {
class LocalDatabase;
struct TUserRights;
}  // namespace zt::mobile

namespace zt::mobile::ops {

struct DocumentHeader {
  std::string belgeNo;
  wire::CivilDateTime date;  // the document's date (its month and year too)
  std::string ozelKod1;
  std::string ozelKod2;
  bool closedInvoice = false;  // "Kapalı Fatura": paid in cash at once (sales invoices only)
};

struct SavedDocument {
  std::int64_t kartno = 0;  // the header's number in its table
  std::string serialKey;    // the key of its serial list ("yymmddhhnnsszzzz")
  DocumentHeader header;    // as written, for printing
};

// "yymmddhhnnss" and the milliseconds in four digits.
std::string serialListKey(const wire::CivilDateTime& when);

// True when the customer's risk limit would be exceeded: only documents that raise what the
// customer owes are checked, and not a closed invoice.
bool exceedsRiskLimit(const TradeDocument& document, bool closedInvoice);

// Recomputes the totals, then writes everything under the database lock in a transaction of its
// own (work another user of the connection left open is committed first). On any error the
// transaction is rolled back and the error rethrown. `now` stamps the records (local time).
SavedDocument saveTradeDocument(LocalDatabase& db, TradeDocument& document,
                                const DocumentHeader& header, const TUserRights& rights,
                                const wire::CivilDateTime& now);

}  // namespace zt::mobile::ops
