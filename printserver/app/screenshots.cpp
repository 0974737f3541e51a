/*
 * Renders three of the print server's screens to PNG files without a display. It builds each
 * window in its own scope so that one window is gone before the next is made. Any failed save
 * turns the result into exit code 1.
 */
#include "printserver/app/screenshots.h"

#include <QApplication>

#include "desktop/screen_picture.h"
#include "printserver/app/designer_window.h"
#include "printserver/app/settings_dialog.h"
#include "printserver/app/tray_window.h"
#include "printserver/core/print_settings.h"

namespace zt::printapp {

int renderScreenshots(int& argc, char** argv, const std::filesystem::path& home,
                      const std::filesystem::path& outDir) {
  // Uses the offscreen platform unless the caller chose one, so this runs on machines with no
  // display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::error_code error;
  // Takes an error_code, so a folder that can't be made throws nothing here and shows up only as
  // failed saves.
  std::filesystem::create_directories(outDir, error);
  bool saved = true;
  {
    TrayWindow window("www.zentaro.com.tr", false);
    saved &= desktop::saveScreenPicture(window, outDir / "print-window.png");
  }
  {
    // Fixed printer names and a chooser that returns its input, so the picture does not depend on
    // the machine.
    SettingsDialog settings(home, QStringList{"Ofis Lazer", "Etiket Yazıcısı"},
                            [](QWidget*, const QString& current) { return current; });
    saved &= desktop::saveScreenPicture(settings, outDir / "print-settings.png");
  }
  {
    const print::PrintSettings settings = print::readPrintSettings(home);
    DesignerWindow designer(print::PrintKind::SalesInvoice,
                            print::resolveDesign(settings.of(print::PrintKind::SalesInvoice).design,
                                                 settings.reportFolder));
    designer.resize(1100, 760);
    saved &= desktop::saveScreenPicture(designer, outDir / "print-designer.png");
  }
  return saved ? 0 : 1;
}

}  // namespace zt::printapp
