#pragma once
// A sales invoice written through the document form's own rules and save, without screens, for
// the demo and the load simulator.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

namespace zt::mobile {

class TztDM;

struct WrittenInvoice {
  std::int64_t kartno = 0;  // the terminal's number of the invoice (MAX + 1)
  std::string belgeNo;      // its document number
  int lines = 0;
  double total = 0;  // with VAT
};

// An unsent sales invoice for a customer it does not push over the risk limit (one without a
// limit first, otherwise the one with the most room), written by the first staff member (with
// that member's permissions), with one line on each of the first `lines` units that have a
// sales price, priced and saved as the document form does. Throws std::runtime_error when the
// terminal holds no customers, staff or priced units, or when the save fails.
WrittenInvoice writeDemoSalesInvoice(TztDM& dm, int lines);

// `ztmobile --home DIR --demo-invoice LINES`: writeDemoSalesInvoice on the terminal's database;
// the exit code (0 success, 1 failure) with the outcome on `out`.
int runHeadlessDemoInvoice(const std::filesystem::path& home, int lines, std::ostream& out);

}  // namespace zt::mobile
