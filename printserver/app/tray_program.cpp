#include "printserver/app/tray_program.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>

#include "printserver/app/design_document_printer.h"
#include "printserver/core/print_dispatcher.h"
#include "printserver/core/print_server_runtime.h"

namespace zt::print {

int runTrayProgram(int argc, char** argv, const std::filesystem::path& home, std::uint16_t port,
                   const std::optional<std::filesystem::path>& pdfFolder) {
  QApplication application(argc, argv);
  std::unique_ptr<DesignDocumentPrinter> printer =
      pdfFolder ? std::make_unique<DesignDocumentPrinter>(*pdfFolder)
                : std::make_unique<DesignDocumentPrinter>();
  PrintDispatcher dispatcher(home, *printer);
  PrintServerRuntime runtime(dispatcher);
  try {
    runtime.start("0.0.0.0", port);
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, "ZENTARO Print Server", QString::fromUtf8(e.what()));
    return 1;
  }
  const int code = application.exec();
  runtime.stop();
  return code;
}

}  // namespace zt::print
