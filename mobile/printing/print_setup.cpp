/*
 * Builds the print dialog's fields from the terminal settings and the caller. It also reads a
 * customer's EFATURACARI flag from TBLCARI, which decides whether the e-invoice question is asked.
 */
#include "mobile/printing/print_setup.h"

#include "common/number_text.h"
#include "mobile/core/local_database.h"
#include "mobile/core/terminal_settings.h"

namespace zt::mobile::printing {

PrintSetup printSetup(const TerminalSettings& settings, PrintCaller caller) {
  PrintSetup setup;
  setup.addressCaption = settings.bluetoothPrinter ? "Printer Port" : "Printer IP";
  setup.address = settings.printerIp;
  setup.handheldChoices = settings.bluetoothPrinter && caller == PrintCaller::TradeDocument;
  return setup;
}

bool isEInvoiceCustomer(LocalDatabase& db, std::int64_t customer) {
  // A customer number of zero or below returns before the query is built.
  if (customer <= 0) return false;
  return db.scalarInteger("SELECT EFATURACARI FROM TBLCARI WHERE KARTNO = " +
                          formatInteger(customer)) == 1;
}

}  // namespace zt::mobile::printing
