// Pictures of the screens for the documentation, rendered without a display.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>
#include <fstream>

#include "mobile/app/admin_form.h"
#include "mobile/app/login_form.h"
#include "mobile/app/main_form.h"
#include "mobile/app/terminal_program.h"

namespace zt::mobile::app {
namespace {

// A program folder of its own, so the pictures show the same fields on every machine.
class DemoHome {
 public:
  DemoHome() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ztmobile-screens-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = pattern;
    std::ofstream(settingsFilePath(path_)) << "[SERVER]\nIP=192.168.1.20\nICIP=10.0.0.20\n"
                                              "PORT=1453\nPRINTERIP=192.168.1.30\n";
  }
  ~DemoHome() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  DemoHome(const DemoHome&) = delete;
  DemoHome& operator=(const DemoHome&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

bool save(QWidget& screen, const std::filesystem::path& file) {
  screen.show();
  QApplication::processEvents();
  // The form's own size: on a screen this small the window itself fills the screen.
  const QRect form(QPoint(0, 0), screen.minimumSize());
  const bool saved = screen.grab(form).save(QString::fromStdString(file.string()), "PNG");
  if (!saved) std::fprintf(stderr, "cannot write %s\n", file.c_str());
  screen.hide();
  return saved;
}

}  // namespace

int renderScreenshots(int& argc, char** argv, const std::filesystem::path& outDir) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Twice the pixels, so the small screens stay readable on a desktop.
  if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);

  DemoHome home;
  QtFeedback feedback;
  TztDM dm(home.path(), feedback);
  LoginState login;
  TerminalSession session{dm, feedback, login};

  bool saved = true;
  {
    TloginFrm loginForm(session);
    saved &= save(loginForm, outDir / "login.png");
  }
  login.LoginKind = 0;
  login.UserDisplayName = "Ayşe Yılmaz";
  login.ProgramType = 1;
  {
    MainFormOptions options;
    options.startUpload = false;
    TztMainForm menu(session, builtScreens(session), options);
    menu.show();
    QApplication::processEvents();
    menu.updateClock();
    saved &= save(menu, outDir / "main-menu.png");
  }
  {
    TadminFrm admin(session);
    saved &= save(admin, outDir / "admin.png");
  }
  return saved ? 0 : 1;
}

}  // namespace zt::mobile::app
