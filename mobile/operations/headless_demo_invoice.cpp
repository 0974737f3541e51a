// `ztmobile --demo-invoice`: one sales invoice written into the local tables, without screens.
#include <filesystem>

#include "common/number_text.h"
#include "mobile/core/console_feedback.h"
#include "mobile/core/terminal_data_module.h"
#include "mobile/operations/demo_invoice.h"

namespace zt::mobile {

// A missing database file is reported, with exit code 1, before anything is opened. Only a
// successful write closes the database here. Any exception from opening, writing or closing is
// printed after "invoice: " and also gives exit code 1.
int runHeadlessDemoInvoice(const std::filesystem::path& home, int lines, std::ostream& out) {
  ConsoleFeedback feedback(out);
  TztDM dm(home, feedback);
  if (!std::filesystem::exists(dm.databasePath())) {
    out << "invoice: no database at " << dm.databasePath().string() << " (run --update first)\n";
    return 1;
  }
  try {
    dm.openStandardDatabase();
    const WrittenInvoice invoice = writeDemoSalesInvoice(dm, lines);
    out << "invoice " << invoice.belgeNo << " (terminal number " << invoice.kartno
        << "): " << invoice.lines << " lines, total " << formatRounded(invoice.total, 2) << "\n";
    dm.db().close();
    return 0;
  } catch (const std::exception& e) {
    out << "invoice: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace zt::mobile
