#pragma once
// What each field code of a printer design shows for an invoice job, and where it is drawn: on
// every page (header), once per line (line), or on the last page (footer).
#include <string>

#include "common/invoice_print_job.h"
#include "mobile/printing/handheld_layout.h"

namespace zt::mobile::printing {

enum class FieldPlace { kNotDrawn, kHeader, kLine, kFooter };
FieldPlace fieldPlace(int islem);

struct InvoiceFieldValue {
  enum class Kind { kNothing, kText, kNumber };
  Kind kind = Kind::kNothing;
  std::string text;           // UTF-8, for kText
  bool plainLetters = false;  // the text's Turkish letters are printed as ASCII letters
  double number = 0;          // a single precision value, for kNumber
};

InvoiceFieldValue headerField(int islem, const wire::InvoicePrintJob& job);
// `lineNumber` counts the lines of the document from 1.
InvoiceFieldValue lineField(int islem, const wire::TPrnFaturaSatirRec& line, int lineNumber);
// `decimals` is the row's P4, which the VAT summary lines use for their numbers.
InvoiceFieldValue footerField(int islem, const wire::InvoicePrintJob& job,
                              const HandheldLayoutOptions& options, int decimals);

// The document total as printed: total without VAT plus VAT, in single precision.
float documentTotal(const wire::TPrnFaturaBaslikRec& header);

}  // namespace zt::mobile::printing
