/*
 * Runs the print server as a tray program on one Qt event loop. Jobs flow from the listening
 * runtime through the dispatcher to the design document printer. Failures come back as tray
 * balloons, queued onto the window's thread. The menu actions and the settings screen's buttons
 * open designers that share the dispatcher. The server starts only after everything is wired and
 * stops after the event loop ends, while the dispatcher and window still exist.
 */
#include "printserver/app/tray_program.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>

#include "common/ini_file.h"
#include "net/log.h"
#include "printserver/app/design_document_printer.h"
#include "printserver/app/designer_window.h"
#include "printserver/app/settings_dialog.h"
#include "printserver/app/tray_window.h"
#include "printserver/core/print_dispatcher.h"
#include "printserver/core/print_server_runtime.h"

namespace zt::print {
namespace {

// Falls back to a built-in address when the settings file has no such key.
QString webAddress(const std::filesystem::path& home) {
  const IniFile settings(home / "ZENTARO.DAT");
  return QString::fromStdString(settings.readString("GENEL", "WEBADRESI", "www.zentaro.com.tr"));
}

// The tray menu's and the settings screen's designers, each holding print jobs back while open.
void connectDesigners(printapp::TrayWindow& window, printapp::SettingsDialog* settings,
                      const std::filesystem::path& home, PrintDispatcher& dispatcher) {
  // Captures home and dispatcher by reference, so both must outlive the connections. In
  // runTrayProgram they live until it returns.
  const auto opener = [&home, &dispatcher](PrintKind kind, QWidget* parent) {
    return [&home, &dispatcher, kind, parent] {
      printapp::openDesigner(kind, home, &dispatcher, parent);
    };
  };
  // With no dialog, the tray menu's items open designers parented to the window. Otherwise the
  // dialog's buttons do, parented to the dialog, and those connections end when the dialog is
  // destroyed.
  if (settings == nullptr) {
    QObject::connect(window.labelDesignAction(), &QAction::triggered,
                     opener(PrintKind::Label, &window));
    QObject::connect(window.movementDesignAction(), &QAction::triggered,
                     opener(PrintKind::WarehouseMovement, &window));
    QObject::connect(window.invoiceDesignAction(), &QAction::triggered,
                     opener(PrintKind::SalesInvoice, &window));
    return;
  }
  QObject::connect(settings, &printapp::SettingsDialog::labelDesignRequested,
                   opener(PrintKind::Label, settings));
  QObject::connect(settings, &printapp::SettingsDialog::movementDesignRequested,
                   opener(PrintKind::WarehouseMovement, settings));
  QObject::connect(settings, &printapp::SettingsDialog::invoiceDesignRequested,
                   opener(PrintKind::SalesInvoice, settings));
}

}  // namespace

int runTrayProgram(int argc, char** argv, const std::filesystem::path& home, std::uint16_t port,
                   const std::optional<std::filesystem::path>& pdfFolder) {
  QApplication application(argc, argv);
  // Closing the settings screen or a designer while the window sits in the tray must not end
  // the program.
  QApplication::setQuitOnLastWindowClosed(false);
  printapp::TrayWindow window(webAddress(home));

  DesignDocumentPrinter printer(home, pdfFolder);
  // Failures are reported from the connection's thread; the balloon is shown on the screen's.
  PrintDispatcher dispatcher(home, printer, [&window](const JobReport& report) {
    // The balloon text is the job's command and its outcome, joined by ": ".
    const QString message = QString::fromStdString(report.command + ": " + report.outcome);
    QMetaObject::invokeMethod(
        &window, [&window, message] { window.showFailure(message); }, Qt::QueuedConnection);
  });
  PrintServerRuntime runtime(dispatcher);

  // Each click builds a new modal dialog on the stack, so its designer connections exist only
  // while it is open.
  QObject::connect(window.settingsAction(), &QAction::triggered, [&] {
    printapp::SettingsDialog settings(home, &window);
    connectDesigners(window, &settings, home, dispatcher);
    settings.exec();
  });
  connectDesigners(window, nullptr, home, dispatcher);
  QObject::connect(window.testLabelAction(), &QAction::triggered,
                   [&] { printapp::showTestLabel(home, &window); });

  // If listening fails, a message box appears and the program returns 1 before the tray icon is
  // ever shown.
  try {
    runtime.start("0.0.0.0", port);
    log::info("ztPrint listening on 0.0.0.0:" + std::to_string(runtime.port()));
  } catch (const std::exception& e) {
    QMessageBox::critical(&window, "ZENTARO Print Server", QString::fromUtf8(e.what()));
    return 1;
  }
  window.moveToTray();
  const int code = application.exec();
  // Stops the server explicitly after the loop ends, before the dispatcher and window go out of
  // scope.
  runtime.stop();
  return code;
}

}  // namespace zt::print
