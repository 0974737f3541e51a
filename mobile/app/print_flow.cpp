/*
 * Prints documents right after they are saved, and reprints stored ones. Every entry point runs
 * inside guarded, which turns any std::exception into an error sound and a "Hata" box. An
 * invoice-type document first checks invoiceRoute against the Bluetooth setting, asks for a
 * PrintChoice, builds an InvoicePrintJob from the database, then sends it under runInBackground
 * while PageProgress reports pages. A warehouse voucher asks for a choice, reads its header and
 * lines, and sends them to the chosen address. Failures gathered while sending are shown one box
 * each after the background work ends.
 */
#include "mobile/app/print_flow.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "common/wire_date.h"
#include "mobile/app/background_work.h"
#include "mobile/app/message_form.h"
#include "mobile/app/print_setup_form.h"
#include "mobile/app/qt_text.h"
#include "mobile/core/terminal_settings.h"
#include "mobile/operations/customer.h"
#include "mobile/operations/reports.h"
#include "mobile/operations/warehouse_voucher.h"
#include "mobile/printing/headless_warehouse_print.h"
#include "mobile/printing/invoice_print_job.h"
#include "mobile/printing/trade_document_print.h"
#include "mobile/printing/warehouse_print.h"

namespace zt::mobile::app {
namespace {

// Used as the background box text and as the first line of the page progress.
const QString kPrinting = QStringLiteral("Yazdırılıyor...");

// Page n of m on the progress box.
class PageProgress : public printing::HandheldPrintProgress {
 public:
  // Holds only a reference, so the ProgressText must outlive this object. Page 2 of 5 shows
  // "Yazdırılıyor...", a line break, then "Sayfa 2 / 5".
  explicit PageProgress(const ProgressText& progress) : progress_(progress) {}
  void pageStarted(int page, int pageCount) override {
    progress_(QStringLiteral("%1\nSayfa %2 / %3").arg(kPrinting).arg(page).arg(pageCount));
  }

 private:
  const ProgressText& progress_;
};

// One error sound for the whole list, then one box per failure. An empty list shows nothing.
void showFailures(TerminalSession& session, const std::vector<std::string>& failures) {
  if (failures.empty()) return;
  session.dm.playErrorSound();
  for (const std::string& failure : failures) ShowMessageBox(QStringLiteral("Hata"), q(failure));
}

// Any error of building or sending a job is shown; what was saved stays as it is.
template <typename Print>
void guarded(TerminalSession& session, Print&& print) {
  try {
    print();
  } catch (const std::exception& e) {
    // Only std::exception types are caught, and the what() text becomes the single failure shown.
    showFailures(session, {e.what()});
  }
}

// The job is complete before this is called: nothing of the database is held while it travels.
void sendInvoiceJob(TerminalSession& session, const wire::InvoicePrintJob& job,
                    const DocumentKind& kind, const printing::PrintChoice& choice, bool handheld,
                    QWidget* parent) {
  printing::InvoicePrintTarget target;
  target.choice = choice;
  target.handheldPrinter = handheld;
  target.limits = interactiveLimits(session.dm.limits());
  printing::InvoicePrintOutcome outcome;
  // target and outcome are captured by reference, and outcome is read once runInBackground has
  // returned, so the work must be finished by then.
  runInBackground(parent, kPrinting, [&](const ProgressText& progress) {
    PageProgress pages(progress);
    // progress points at a local of this lambda, so target must not be used for printing after the
    // lambda returns.
    target.progress = &pages;
    outcome = printing::printInvoiceJob(session.dm.db(), job, kind, target);
  });
  showFailures(session, outcome.failures);
}

void sendVoucher(TerminalSession& session, const std::string& address,
                 const printing::VoucherPrintHeader& header,
                 const std::vector<wire::TPrnDepoSatirRec>& records, QWidget* parent) {
  std::vector<std::string> failures;
  const ConnectionLimits limits = interactiveLimits(session.dm.limits());
  // Vouchers report no page progress; the callback's argument is unused.
  runInBackground(parent, kPrinting, [&](const ProgressText&) {
    try {
      printing::sendWarehouseVoucher(address, header, records, limits);
    } catch (const printing::PrintError& e) {
      // Only PrintError is turned into a failure, with kPrintServerNotFound put before its
      // message.
      failures.push_back(std::string(printing::kPrintServerNotFound) + e.what());
    }
  });
  showFailures(session, failures);
}

}  // namespace

void printSavedDocument(TerminalSession& session, const ops::TradeDocument& document,
                        const ops::SavedDocument& saved, QWidget* parent) {
  guarded(session, [&] {
    const TerminalSettings settings = readTerminalSettings(session.dm.settingsFile());
    const DocumentKind& kind = document.kind();
    // When the route is Nothing, the function returns without asking or printing anything.
    if (printing::invoiceRoute(kind, settings.bluetoothPrinter) ==
        printing::InvoiceRoute::Nothing) {
      return;
    }
    const std::optional<printing::PrintChoice> choice =
        askPrintChoice(session, printing::PrintCaller::TradeDocument, document.customer(), parent);
    // A cancelled dialog prints nothing, and what was saved stays.
    if (!choice) return;
    // Built after the dialog: its "Tahsilat" may have changed the balance printed.
    const printing::InvoicePrintContext context{session.login.UserDisplayName,
                                                session.login.UserRights.DEPOID,
                                                wire::toWireDate(wire::nowLocal())};
    const wire::InvoicePrintJob job =
        printing::documentInvoiceJob(session.dm.db(), document, saved.header, context);
    sendInvoiceJob(session, job, kind, *choice, settings.bluetoothPrinter, parent);
  });
}

void printSavedVoucher(TerminalSession& session, const ops::SavedVoucher& saved, QWidget* parent) {
  guarded(session, [&] {
    const ops::VoucherKind& kind = ops::voucherKind(saved.kind);
    // A kartno of 0 or less, or a kind that does not print, ends the function before any dialog.
    if (saved.kartno <= 0 || !kind.prints) return;
    const std::optional<printing::PrintChoice> choice =
        askPrintChoice(session, printing::PrintCaller::WarehouseVoucher, {}, parent);
    if (!choice) return;
    const ops::VoucherParties parties = ops::voucherParties(session.dm.db(), saved);
    const printing::VoucherPrintHeader header{parties.receiving, parties.sending,
                                              session.login.UserDisplayName};
    const std::vector<wire::TPrnDepoSatirRec> records =
        printing::voucherRecords(session.dm.db(), kind.stem, saved.kartno);
    sendVoucher(session, choice->address, header, records, parent);
  });
}

void reprintStoredDocument(TerminalSession& session, const DocumentKind& kind, std::int64_t kartno,
                           QWidget* parent) {
  guarded(session, [&] {
    LocalDatabase& db = session.dm.db();
    if (printing::invoiceRoute(kind,
                               readTerminalSettings(session.dm.settingsFile()).bluetoothPrinter) ==
        printing::InvoiceRoute::Nothing) {
      return;
    }
    // The dialog's "Tahsilat" starts from this customer: its balance must be the stored one.
    const std::int64_t cariId = ops::documentCustomer(db, kind, kartno);
    ops::TMusteri customer;
    customer.KartNo = static_cast<std::int32_t>(cariId);
    // When no stored customer is found, the dialog gets a customer with only KartNo set, narrowed
    // to 32 bits.
    if (std::optional<ops::TMusteri> stored = ops::readCustomer(db, cariId, 0)) customer = *stored;
    const std::optional<printing::PrintChoice> choice =
        askPrintChoice(session, printing::PrintCaller::TradeDocument, customer, parent);
    if (!choice) return;
    // Read after the dialog (a collection there changes the balance printed) and before sending.
    const bool handheld = readTerminalSettings(session.dm.settingsFile()).bluetoothPrinter;
    const wire::InvoicePrintJob job =
        printing::storedInvoiceJob(db, kind, kartno, session.login.UserDisplayName);
    sendInvoiceJob(session, job, kind, *choice, handheld, parent);
  });
}

void reprintStoredVoucher(TerminalSession& session, int voucherKind, std::int64_t kartno,
                          QWidget* parent) {
  guarded(session, [&] {
    const std::optional<printing::PrintChoice> choice =
        askPrintChoice(session, printing::PrintCaller::WarehouseVoucher, {}, parent);
    if (!choice) return;
    printing::StoredVoucherPrint print;
    try {
      print = printing::readStoredVoucher(session.dm.db(), voucherKind, kartno);
    } catch (const printing::NothingToPrint&) {
      // NothingToPrint ends the reprint quietly, after the user has already answered the dialog.
      return;
    }
    // The one who prints it now, not the one who wrote it.
    print.header.staffName = session.login.UserDisplayName;
    sendVoucher(session, choice->address, print.header, print.records, parent);
  });
}

}  // namespace zt::mobile::app
