/*
 * Both functions walk the same fixed order (customer, header, five VAT slots, then lines), so a
 * change to one must be matched in the other.
 */
#include "common/invoice_print_job.h"

#include "common/record_cursor.h"

namespace zt::wire {

void appendBlock(Bytes& out, const InvoicePrintJob& job) {
  appendRecord(out, job.customer);
  appendRecord(out, job.header);
  for (const TPrnKdvRec& slot : job.vat) appendRecord(out, slot);
  appendRecords(out, job.lines);
}

std::optional<InvoicePrintJob> readInvoicePrintJob(ByteView block) {
  // Checking the prefix length first means the fixed-size takes below find all their bytes in the
  // block.
  if (block.size() < kInvoicePrintJobPrefix) return std::nullopt;
  RecordCursor cursor(block);
  InvoicePrintJob job;
  job.customer = cursor.take<TPrnCariRec>();
  job.header = cursor.take<TPrnFaturaBaslikRec>();
  for (TPrnKdvRec& slot : job.vat) slot = cursor.take<TPrnKdvRec>();
  job.lines = cursor.takeAll<TPrnFaturaSatirRec>();
  return job;
}

}  // namespace zt::wire
