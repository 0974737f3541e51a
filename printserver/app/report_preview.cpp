/*
 * Shows a laid-out report in a dialog, one page at a time, as an image drawn at 96 dpi times the
 * current zoom, and hands the whole report to a print function. Buttons and window-wide shortcuts
 * only change the page index or the zoom. Each change then goes through render(), which updates
 * the button states, the page label and the picture from page_ and zoom_. The constructor builds
 * every widget before its first render() call, because render() uses all of them. The print
 * function is passed in, so a test can record print calls in place of the system printers.
 */
#include "printserver/app/report_preview.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "printserver/render/page_painter.h"

namespace zt::printapp {
namespace {

// Screen pixels per inch at 100 %; the page models are in millimetres.
constexpr double kScreenDpi = 96.0;
// Must stay sorted in ascending order, because zoomIn and zoomOut search it with upper_bound and
// lower_bound. The starting zoom of 1.0 is one of its entries.
constexpr std::array<double, 9> kZoomSteps = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

}  // namespace

// Puts the default printer first, then every other installed printer, with no duplicate. Default
// "B" and installed A, B, C give B, A, C. With no default, the list is just the installed
// printers.
QStringList ReportPreview::systemPrinters() {
  const std::string fallback = print::defaultPrinterName();
  QStringList names;
  if (!fallback.empty()) names << QString::fromStdString(fallback);
  for (const std::string& name : print::installedPrinters()) {
    if (name != fallback) names << QString::fromStdString(name);
  }
  return names;
}

ReportPreview::ReportPreview(print::LaidOutReport report, QString title, QWidget* parent)
    : ReportPreview(std::move(report), std::move(title), systemPrinters(), &print::printReport,
                    parent) {}

ReportPreview::ReportPreview(print::LaidOutReport report, QString title, QStringList printers,
                             PrintFunction print, QWidget* parent)
    : QDialog(parent),
      report_(std::move(report)),
      title_(std::move(title)),
      printFunction_(std::move(print)) {
  setWindowTitle(QStringLiteral("Önizleme - %1").arg(title_));

  canvas_ = new QLabel(this);
  canvas_->setObjectName(QStringLiteral("pageCanvas"));
  canvas_->setAlignment(Qt::AlignCenter);
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(canvas_);
  scroll_->setWidgetResizable(true);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);

  previous_ = new QPushButton(QStringLiteral("< Önceki"), this);
  next_ = new QPushButton(QStringLiteral("Sonraki >"), this);
  zoomOutButton_ = new QPushButton(QStringLiteral("-"), this);
  zoomInButton_ = new QPushButton(QStringLiteral("+"), this);
  pageLabel_ = new QLabel(this);
  pageLabel_->setObjectName(QStringLiteral("pageLabel"));
  printers_ = new QComboBox(this);
  printers_->setObjectName(QStringLiteral("printerCombo"));
  // An empty list leaves the combo empty, so printReport sends an empty printer name, which means
  // the system default.
  printers_->addItems(printers);
  printers_->setMinimumContentsLength(16);
  print_ = new QPushButton(QStringLiteral("Yazdır"), this);
  close_ = new QPushButton(QStringLiteral("Kapat"), this);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("statusLabel"));
  status_->setWordWrap(true);

  // Enter must not print by accident while the operator pages through the preview.
  for (QPushButton* button : {previous_, next_, zoomOutButton_, zoomInButton_, print_, close_}) {
    button->setAutoDefault(false);
  }
  previous_->setToolTip(QStringLiteral("PgUp"));
  next_->setToolTip(QStringLiteral("PgDn"));

  auto* tools = new QHBoxLayout;
  tools->addWidget(previous_);
  tools->addWidget(pageLabel_);
  tools->addWidget(next_);
  tools->addSpacing(12);
  tools->addWidget(zoomOutButton_);
  tools->addWidget(zoomInButton_);
  tools->addStretch(1);
  tools->addWidget(new QLabel(QStringLiteral("Yazıcı:"), this));
  tools->addWidget(printers_);
  tools->addWidget(print_);
  tools->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tools);
  layout->addWidget(scroll_, 1);
  layout->addWidget(status_);

  // page_ - 1 may be -1 on the first page; showPage clamps it.
  connect(previous_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
  connect(zoomInButton_, &QPushButton::clicked, this, &ReportPreview::zoomIn);
  connect(zoomOutButton_, &QPushButton::clicked, this, &ReportPreview::zoomOut);
  connect(print_, &QPushButton::clicked, this, &ReportPreview::printReport);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  // Window-wide shortcuts, so the keys work whichever control has the focus (the scroll area
  // would otherwise take PgUp/PgDn for scrolling).
  const auto shortcut = [this](QKeySequence keys, auto slot) { new QShortcut(keys, this, slot); };
  // Each QShortcut is parented to the dialog, so it lives and dies with it.
  shortcut(QKeySequence(Qt::Key_PageUp), [this] { showPage(page_ - 1); });
  shortcut(QKeySequence(Qt::Key_PageDown), [this] { showPage(page_ + 1); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showPage(0); });
  // With no pages this asks for page -1, which showPage clamps to 0.
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { showPage(pageCount() - 1); });
  shortcut(QKeySequence(Qt::Key_Plus), [this] { zoomIn(); });
  // Lets zoom-in work without Shift on layouts where + and = share a key.
  shortcut(QKeySequence(Qt::Key_Equal), [this] { zoomIn(); });
  shortcut(QKeySequence(Qt::Key_Minus), [this] { zoomOut(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { printReport(); });

  // Print is disabled here, and printReport also checks for pages itself, because Ctrl+P bypasses
  // the button.
  if (report_.pages.empty()) {
    status_->setText(QStringLiteral("Raporda sayfa yok."));
    print_->setEnabled(false);
  }
  resize(900, 700);
  render();
  scroll_->setFocus();
}

void ReportPreview::showPage(int index) {
  // The std::max keeps the upper bound at 0 or more, which std::clamp needs when there are no
  // pages. With 5 pages, 7 becomes 4 and -1 becomes 0. An unchanged index skips the re-render.
  const int clamped = std::clamp(index, 0, std::max(0, pageCount() - 1));
  if (clamped == page_) return;
  page_ = clamped;
  render();
}

void ReportPreview::zoomIn() {
  // Finds the first step strictly above the current zoom, and the epsilon absorbs tiny floating
  // error. For example, 1.0 gives 1.25, and 4.0 gives end(), so nothing changes.
  const auto step = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_ + 1e-9);
  if (step == kZoomSteps.end()) return;
  zoom_ = *step;
  render();
}

void ReportPreview::zoomOut() {
  // Lands on the current step, so the entry before it is the next smaller one. For example, 1.0
  // finds index 3 and moves to 0.75, while 0.25 finds begin() and stops.
  const auto step = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_ - 1e-9);
  if (step == kZoomSteps.begin()) return;
  zoom_ = *std::prev(step);
  render();
}

void ReportPreview::printReport() {
  if (report_.pages.empty()) return;
  const std::string printer = printers_->currentText().toStdString();
  const print::OutputResult result = printFunction_(report_, printer, title_.toStdString());
  // The wording names the chosen printer, or the default printer when the name is empty.
  const QString where = printer.empty()
                            ? QStringLiteral("varsayılan yazıcıya")
                            : QStringLiteral("%1 yazıcısına").arg(printers_->currentText());
  if (result.ok) {
    // The message gives the page count of the whole report, not the page on screen.
    status_->setText(QStringLiteral("%1 sayfa %2 gönderildi.").arg(pageCount()).arg(where));
  } else {
    // The status line is the only place the error shows, and the dialog stays open.
    status_->setText(QStringLiteral("Yazdırılamadı: %1").arg(QString::fromStdString(result.error)));
  }
}

void ReportPreview::render() {
  previous_->setEnabled(page_ > 0);
  // With no pages, 1 < 0 is false, so Next is disabled.
  next_->setEnabled(page_ + 1 < pageCount());
  zoomInButton_->setEnabled(zoom_ < kZoomSteps.back());
  zoomOutButton_->setEnabled(zoom_ > kZoomSteps.front());
  // The label shows the page 1-based, or "0 / 0" with no pages, and the zoom as a rounded
  // percentage, for example 0.25 shows as 25.
  pageLabel_->setText(QStringLiteral("Sayfa %1 / %2  (%3%)")
                          .arg(pageCount() == 0 ? 0 : page_ + 1)
                          .arg(pageCount())
                          .arg(std::lround(zoom_ * 100)));
  // A null image here is what pageImage() reports for a report with no pages.
  if (report_.pages.empty()) {
    image_ = QImage();
    canvas_->clear();
    return;
  }
  // For example, a zoom of 1.5 gives 144 dpi and 0.75 gives 72.
  const int dpi = static_cast<int>(std::lround(kScreenDpi * zoom_));
  // showPage keeps page_ in range, and this line is reached only with at least one page, so the
  // index is valid.
  image_ = print::renderPageImage(report_.pages[static_cast<std::size_t>(page_)], dpi);
  canvas_->setPixmap(QPixmap::fromImage(image_));
}

}  // namespace zt::printapp
