#pragma once
// The invoice print job of a trade document kept in the terminal's tables: the customer, the
// header, five VAT slots and the lines, as the print server's invoice commands take them.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/invoice_print_job.h"
#include "common/print_records.h"

namespace zt::mobile {
class LocalDatabase;
struct DocumentKind;
}  // namespace zt::mobile

namespace zt::mobile::ops {
class TradeDocument;
struct DocumentHeader;
}  // namespace zt::mobile::ops

namespace zt::mobile::printing {

// There is no document of that kind with that terminal number.
class UnknownDocument : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The VAT slots of the lines, in line order: a line whose rate has a slot adds its VAT amount
// to it and 100 * amount / rate to its base; a new rate opens a slot while fewer than five are
// open, and the lines of any further rate are left out. A rate below 1 keeps base 0 (there is
// nothing to divide by). Slots not opened stay zero.
std::array<wire::TPrnKdvRec, wire::kInvoiceVatSlots> invoiceVatSlots(
    const std::vector<wire::TPrnFaturaSatirRec>& lines);

// "AD SOYAD" of a staff member as stored prints show it; "" when there is none.
std::string staffDisplayName(LocalDatabase& db, std::int64_t personelId);

// Who prints and when: the header's user and time stretches, and the warehouse it names.
struct InvoicePrintContext {
  std::string userDisplayName;     // of the logged-in user
  std::int64_t userWarehouse = 0;  // the user's DEPOID
  double printedAt = 0;            // wire date of the moment of printing
};

// The job of a document just saved: header and lines as the form holds them, the customer as
// stored (its balance after this document), the user's warehouse, and each line's stock code
// and unit barcode. A customer, warehouse or unit that is missing leaves its texts empty.
wire::InvoicePrintJob documentInvoiceJob(LocalDatabase& db, const ops::TradeDocument& document,
                                         const ops::DocumentHeader& header,
                                         const InvoicePrintContext& context);

// The job of the stored document `kartno` of `kind` (orders included), read under the database
// lock: the customer with its balance as it is now, the header with the warehouse's name, the
// name of the document's staff member as the user and its recording time as the moment of
// printing (or `userDisplayName`, the user who reprints it), the VAT slots, and one line per
// document line in line order with the unit's stock code and barcode. A customer, warehouse, staff
// member or unit that is missing leaves its texts empty. Throws UnknownDocument when there is no
// such document.
wire::InvoicePrintJob storedInvoiceJob(LocalDatabase& db, const DocumentKind& kind,
                                       std::int64_t kartno,
                                       const std::optional<std::string>& userDisplayName = {});

}  // namespace zt::mobile::printing
