#pragma once
// The block of an invoice print job (PRINTFATURA and the other invoice commands of the print
// server): customer, header, exactly five VAT slots, then the lines until the block ends.
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "common/bytes.h"
#include "common/print_records.h"
#include "common/record_layout.h"

namespace zt::wire {

inline constexpr std::size_t kInvoiceVatSlots = 5;

struct InvoicePrintJob {
  TPrnCariRec customer;
  TPrnFaturaBaslikRec header;
  std::array<TPrnKdvRec, kInvoiceVatSlots> vat;  // a slot with MATRAH 0 is unused
  std::vector<TPrnFaturaSatirRec> lines;
};

// Bytes before the first line: customer, header and the five VAT slots.
inline constexpr std::size_t kInvoicePrintJobPrefix = recordSize<TPrnCariRec> +
                                                      recordSize<TPrnFaturaBaslikRec> +
                                                      kInvoiceVatSlots * recordSize<TPrnKdvRec>;

void appendBlock(Bytes& out, const InvoicePrintJob& job);

// nullopt when the block is shorter than kInvoicePrintJobPrefix; otherwise every whole line after
// it (possibly none), a shorter remainder ignored.
std::optional<InvoicePrintJob> readInvoicePrintJob(ByteView block);

}  // namespace zt::wire
