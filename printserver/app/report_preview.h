#pragma once
// The print preview: the laid-out pages one at a time, page by page and zoomed, and "Yazdır" on
// a printer from a drop-down. Works with the keyboard alone: PgUp/PgDn (Home/End) turn pages,
// +/- zoom, Esc closes.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <functional>
#include <string>

#include "printserver/design/page_items.h"
#include "printserver/render/report_output.h"

namespace zt::printapp {

class ReportPreview : public QDialog {
  Q_OBJECT

 public:
  // Prints the report on the named printer ("" = the system's default).
  using PrintFunction = std::function<print::OutputResult(
      const print::LaidOutReport& report, const std::string& printer, const std::string& jobName)>;

  // The installed printers (the default first) and the real printing system.
  ReportPreview(print::LaidOutReport report, QString title, QWidget* parent = nullptr);
  // `printers`: the drop-down's entries, first preselected; `print`: stands in for printReport.
  ReportPreview(print::LaidOutReport report, QString title, QStringList printers,
                PrintFunction print, QWidget* parent = nullptr);

  // The installed printers with the system's default first.
  static QStringList systemPrinters();

  const print::LaidOutReport& report() const { return report_; }
  int pageCount() const { return static_cast<int>(report_.pages.size()); }
  int currentPage() const { return page_; }  // 0-based
  double zoom() const { return zoom_; }
  // What the page area shows now; null when the report has no pages.
  QImage pageImage() const { return image_; }

  void showPage(int index);
  void zoomIn();
  void zoomOut();
  // Prints on the selected printer; the outcome goes to the status line.
  void printReport();

  QLabel* pageLabel() { return pageLabel_; }
  QLabel* statusLabel() { return status_; }
  QComboBox* printerCombo() { return printers_; }
  QPushButton* previousButton() { return previous_; }
  QPushButton* nextButton() { return next_; }
  QPushButton* zoomInButton() { return zoomInButton_; }
  QPushButton* zoomOutButton() { return zoomOutButton_; }
  QPushButton* printButton() { return print_; }
  QPushButton* closeButton() { return close_; }

 private:
  void render();

  print::LaidOutReport report_;
  QString title_;
  PrintFunction printFunction_;
  int page_ = 0;
  double zoom_ = 1.0;
  QImage image_;
  QScrollArea* scroll_ = nullptr;
  QLabel* canvas_ = nullptr;
  QLabel* pageLabel_ = nullptr;
  QLabel* status_ = nullptr;
  QComboBox* printers_ = nullptr;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* zoomInButton_ = nullptr;
  QPushButton* zoomOutButton_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace zt::printapp
