#pragma once
// Shared by the render tests: the Qt application (off-screen), the private CUPS scheduler for
// the CupsQueue tests, external tools (pdftotext, zbarimg) and pixel measurements.
//
// libcups reads CUPS_SERVER once per thread on its first use, so the private scheduler must be
// running and named before anything asks for printers. The environment below starts it ahead of
// every test, but only when a CupsQueue test is going to run (each test runs as its own process
// under ctest; the others need no scheduler).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "printserver/design/page_items.h"

namespace zt::test {

// The command's standard output, or nullopt when it could not run or exited non-zero.
// Its standard error is dropped unless the command redirects it itself.
inline std::optional<std::string> runCommand(const std::string& command) {
  FILE* pipe = popen(("exec 2>/dev/null; " + command).c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  if (status != 0) return std::nullopt;
  return out;
}

inline std::string shellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline bool haveTool(const std::string& tool) {
  return runCommand("command -v " + shellQuote(tool)).has_value();
}

// The repository's root (the test build defines it).
inline std::filesystem::path sourceRoot() {
  return ZT_SOURCE_DIR;
}

// A scheduler of our own: scripts/cups-test-queue, with its folder removed afterwards.
class PrivateCups {
 public:
  static PrivateCups& instance() {
    static PrivateCups cups;
    return cups;
  }

  void start() {
    dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/zt-cups-XXXXXX");
    if (!dir_->isValid()) {
      problem_ = "no temporary folder for cupsd";
      return;
    }
    const std::string script = (sourceRoot() / "scripts" / "cups-test-queue").string();
    const std::string dir = dir_->path().toStdString();
    // The script stops the scheduler if this process dies without tearing down.
    auto out =
        runCommand("CUPS_TEST_OWNER_PID=" + std::to_string(getpid()) + " " + shellQuote(script) +
                   " start " + shellQuote(dir) + " 2>" + shellQuote(dir + "/start.err"));
    if (!out) {
      QFile err(QString::fromStdString(dir + "/start.err"));
      const std::string why = err.open(QIODevice::ReadOnly) ? err.readAll().toStdString() : "";
      problem_ = "cupsd could not be started here: " + (why.empty() ? "no reason given" : why);
      dir_.reset();
      return;
    }
    std::istringstream lines(*out);
    for (std::string line; std::getline(lines, line);) {
      const auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
      if (key == "CUPS_SERVER") server_ = value;
      if (key == "ZT_TEST_PRINTER") queue_ = value;
      if (key == "ZT_TEST_PRINTER_OUTPUT") output_ = value;
    }
    if (server_.empty() || queue_.empty() || output_.empty()) {
      problem_ = "scripts/cups-test-queue printed no environment";
      stop();
      return;
    }
    setenv("CUPS_SERVER", server_.c_str(), 1);
    // A default taken from the caller's own settings would hide which printer was used.
    unsetenv("PRINTER");
    unsetenv("LPDEST");
    running_ = true;
  }

  void stop() {
    if (!dir_) return;
    const std::string script = (sourceRoot() / "scripts" / "cups-test-queue").string();
    (void)runCommand(shellQuote(script) + " stop " + shellQuote(dir_->path().toStdString()));
    dir_.reset();
    running_ = false;
  }

  bool running() const { return running_; }
  const std::string& problem() const { return problem_; }
  const std::string& server() const { return server_; }
  const std::string& queue() const { return queue_; }
  const std::string& output() const { return output_; }

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  bool running_ = false;
  std::string problem_ = "cupsd was not started";
  std::string server_, queue_, output_;
};

class RenderTestEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    if (cupsTestsSelected()) PrivateCups::instance().start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  void TearDown() override {
    app_.reset();
    PrivateCups::instance().stop();
  }

 private:
  static bool cupsTestsSelected() {
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
      const testing::TestSuite& suite = *unit.GetTestSuite(i);
      if (std::string(suite.name()).rfind("CupsQueue", 0) != 0) continue;
      for (int j = 0; j < suite.total_test_count(); ++j) {
        if (suite.GetTestInfo(j)->should_run()) return true;
      }
    }
    return false;
  }

  int argc_ = 1;
  char name_[24] = "test_print_render";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

inline const auto* const kRenderTestEnvironment =
    testing::AddGlobalTestEnvironment(new RenderTestEnvironment);

// --- pages and pixels -------------------------------------------------------------------------

inline print::TextItem textItem(print::RectMm rect, std::string text, double pointSize = 10) {
  print::TextItem item;
  item.rect = rect;
  item.text = std::move(text);
  item.font.family = "DejaVu Sans";
  item.font.pointSize = pointSize;
  return item;
}

inline print::LaidOutPage page(double widthMm, double heightMm,
                               std::vector<print::PageItem> items) {
  print::LaidOutPage p;
  p.widthMm = widthMm;
  p.heightMm = heightMm;
  p.landscape = widthMm > heightMm;
  p.items = std::move(items);
  return p;
}

// Pixels per millimetre for the tests' images.
constexpr int kDpi = 300;
constexpr double kPxPerMm = kDpi / 25.4;

inline QRect pixels(const print::RectMm& r) {
  return QRectF(r.left * kPxPerMm, r.top * kPxPerMm, r.width * kPxPerMm, r.height * kPxPerMm)
      .toAlignedRect();
}

// Bounding box of pixels darker than the threshold (any colour that is not near white) within
// region; null when there are none.
inline QRect inkBounds(const QImage& image, QRect region = {}, int threshold = 160) {
  if (region.isNull()) region = image.rect();
  region &= image.rect();
  QRect bounds;
  for (int y = region.top(); y <= region.bottom(); ++y) {
    for (int x = region.left(); x <= region.right(); ++x) {
      if (qGray(image.pixel(x, y)) < threshold) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

inline int inkCount(const QImage& image, QRect region = {}, int threshold = 160) {
  if (region.isNull()) region = image.rect();
  region &= image.rect();
  int count = 0;
  for (int y = region.top(); y <= region.bottom(); ++y) {
    for (int x = region.left(); x <= region.right(); ++x) {
      if (qGray(image.pixel(x, y)) < threshold) ++count;
    }
  }
  return count;
}

// Close to the colour, allowing antialiasing and rounding.
inline bool near(QColor actual, QColor expected, int tolerance = 40) {
  return std::abs(actual.red() - expected.red()) <= tolerance &&
         std::abs(actual.green() - expected.green()) <= tolerance &&
         std::abs(actual.blue() - expected.blue()) <= tolerance;
}

}  // namespace zt::test
