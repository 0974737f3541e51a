#pragma once
// A sales invoice written into the local tables the way the document screen saves one, for the
// demo and the load simulator (the document screen itself is built on the same tables).
#include <cstdint>
#include <string>

namespace zt::mobile {

class TztDM;

struct WrittenInvoice {
  std::int64_t kartno = 0;  // the terminal's number of the invoice (MAX + 1)
  std::string belgeNo;      // its document number
  int lines = 0;
  double total = 0;  // with VAT
};

// Writes an unsent sales invoice (ENTEGRE = 0) for the first customer with `lines` lines on the
// first units that have a sales price, one transaction. Throws DatabaseError, or
// std::runtime_error when the terminal holds no customers or priced units to sell.
WrittenInvoice writeDemoSalesInvoice(TztDM& dm, int lines);

}  // namespace zt::mobile
