/*
 * Picks the route for an invoice job from the settings and the document kind. It then prints the
 * job through the hand-held printer object, or sends it as one block to the print server. Every
 * failure is folded into the outcome's messages.
 */
#include "mobile/printing/trade_document_print.h"

#include <optional>

#include "common/bytes.h"
#include "mobile/core/document_kinds.h"
#include "mobile/printing/print_server_client.h"

namespace zt::mobile::printing {

InvoiceRoute invoiceRoute(const DocumentKind& kind, bool handheldPrinter) {
  if (handheldPrinter) return InvoiceRoute::Handheld;
  return kind.printCommand.empty() ? InvoiceRoute::Nothing : InvoiceRoute::PrintServer;
}

InvoicePrintOutcome printInvoiceJob(LocalDatabase& db, const wire::InvoicePrintJob& job,
                                    const DocumentKind& kind, const InvoicePrintTarget& target) {
  InvoicePrintOutcome outcome;
  outcome.route = invoiceRoute(kind, target.handheldPrinter);
  switch (outcome.route) {
    case InvoiceRoute::Nothing:
      break;
    case InvoiceRoute::Handheld: {
      TFaturaBluetoothPrinter printer(target.choice.address, job, target.choice.design,
                                      {target.choice.withBalance, kind.balanceSign});
      printer.setLinePause(target.linePause);
      HandheldPrintResult printed = printer.print(db, target.progress);
      outcome.pages = printed.pages;
      outcome.failures = std::move(printed.failures);
      break;
    }
    case InvoiceRoute::PrintServer: {
      outcome.command = kind.printCommand;
      Bytes block;
      wire::appendBlock(block, job);
      // The block's length is recorded before sending, so it is in the outcome even when delivery
      // fails.
      outcome.blockBytes = block.size();
      try {
        const std::optional<PrintServerAddress> address =
            parsePrintServerAddress(target.choice.address);
        if (!address) {
          // A bad address is thrown as PrintError so that it ends in the same "Server Bulunamadı"
          // message as a failed connection.
          throw PrintError("'" + target.choice.address + "' is not a print server address");
        }
        // No argument lines follow the command; the whole job travels in the block.
        sendPrintJob(*address, kind.printCommand, {}, block, target.limits);
      } catch (const PrintError& e) {
        outcome.failures.push_back(std::string(kPrintServerNotFound) + e.what());
      }
      break;
    }
  }
  return outcome;
}

}  // namespace zt::mobile::printing
