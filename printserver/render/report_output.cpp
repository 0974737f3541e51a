/*
 * Sends a laid-out report to a PDF file or an installed printer, and lists the printers. Both
 * outputs take one path: pageProblem rejects the report first, the device gets the first page's
 * layout before the painter begins, and paintAll sets each later page's layout, starts it and
 * gathers paintPage's diagnostics into one OutputResult. The PDF is written through a QSaveFile,
 * which is committed only after the painter ended without error. PDF pages keep their exact sizes,
 * while printer pages may snap to the printer's named paper.
 */
#include "printserver/render/report_output.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <algorithm>

namespace zt::print {
namespace {

// Width and height are the page as printed (already swapped for landscape). QPageSize wants the
// portrait size, so the orientation is given back separately. Zero margins: the page model's
// positions are from the paper's corner.
QPageLayout layoutOf(const LaidOutPage& page, QPageSize::SizeMatchPolicy match) {
  // Example: a 60 x 40 mm landscape label gives shortSide 40 and longSide 60, so the size is 40 x
  // 60 with Landscape orientation; a square page counts as portrait.
  const double shortSide = std::min(page.widthMm, page.heightMm);
  const double longSide = std::max(page.widthMm, page.heightMm);
  const QPageSize size(QSizeF(shortSide, longSide), QPageSize::Millimeter, QString(), match);
  QPageLayout layout(size,
                     page.widthMm > page.heightMm ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  layout.setMode(QPageLayout::FullPageMode);  // printers' unprintable edges move nothing
  return layout;
}

// Returns the first reason the report cannot be output, or an empty string when it can. Pages are
// checked in order, so only the first page without a size is named, by its 1-based number.
std::string pageProblem(const LaidOutReport& report) {
  if (report.pages.empty()) return "the report has no pages";
  for (std::size_t i = 0; i < report.pages.size(); ++i) {
    const LaidOutPage& page = report.pages[i];
    // The negated form also rejects a NaN width or height, because every comparison with NaN is
    // false.
    if (!(page.widthMm > 0 && page.heightMm > 0)) {
      return "page " + std::to_string(i + 1) + " has no size";
    }
  }
  // Fonts need the application object; without it Qt aborts the process.
  if (QGuiApplication::instance() == nullptr) return "no QGuiApplication: cannot lay out text";
  return {};
}

OutputResult failure(std::string error) {
  OutputResult result;
  result.error = std::move(error);
  return result;
}

// Paints page after page; each page gets its layout just before it starts.
bool paintAll(QPagedPaintDevice& device, QPainter& painter, const LaidOutReport& report,
              QPageSize::SizeMatchPolicy match, OutputResult& result) {
  for (std::size_t i = 0; i < report.pages.size(); ++i) {
    const LaidOutPage& page = report.pages[i];
    const int number = int(i) + 1;
    // The caller sets the first page's layout before the painter begins, so only later pages
    // switch here, before newPage. A refused layout is only a diagnostic and painting goes on at
    // the previous size; a failing newPage ends the whole output.
    if (i > 0) {
      if (!device.setPageLayout(layoutOf(page, match))) {
        result.diagnostics.push_back({number, 0, "the device refused the page size"});
      }
      if (!device.newPage()) {
        result.error = "could not start page " + std::to_string(number);
        return false;
      }
    }
    auto found = paintPage(painter, page, number);
    result.diagnostics.insert(result.diagnostics.end(), found.begin(), found.end());
  }
  return true;
}

}  // namespace

OutputResult writePdf(const LaidOutReport& report, const std::string& path,
                      const std::string& title) {
  // The report is checked before the file is opened, so a rejected report creates nothing on disk.
  if (auto problem = pageProblem(report); !problem.empty()) return failure(problem);
  const QString fileName = QString::fromStdString(path);
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) {
    return failure("cannot write the PDF file " + path + ": " + file.errorString().toStdString());
  }
  OutputResult result;
  {
    QPdfWriter writer(&file);
    writer.setTitle(QString::fromStdString(title));
    writer.setCreator(QStringLiteral("ztprint"));
    // Exact sizes: a 60 x 40 mm label must not become the nearest standard paper.
    writer.setPageLayout(layoutOf(report.pages.front(), QPageSize::ExactMatch));
    QPainter painter;
    if (!painter.begin(&writer)) {
      // cancelWriting discards the temporary file, so whatever was already at path is left
      // unchanged.
      file.cancelWriting();
      return failure("cannot start the PDF file " + path);
    }
    const bool painted = paintAll(writer, painter, report, QPageSize::ExactMatch, result);
    // end() always runs. Its failure is recorded only when paintAll succeeded, so an error that
    // paintAll already set is kept.
    if (!painter.end() && painted) result.error = "could not finish the PDF file " + path;
    if (!result.error.empty()) {
      file.cancelWriting();
      return result;
    }
  }
  // Until commit renames the finished temporary file onto path, an existing file there is
  // unchanged.
  if (!file.commit()) {
    result.error = "cannot write the PDF file " + path + ": " + file.errorString().toStdString();
    return result;
  }
  result.ok = true;
  return result;
}

OutputResult printReport(const LaidOutReport& report, const std::string& printerName,
                         const std::string& jobName) {
  if (auto problem = pageProblem(report); !problem.empty()) return failure(problem);
  QPrinterInfo info;
  if (printerName.empty()) {
    info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
      return failure("no printer was chosen and the system has no default printer");
  } else {
    info = QPrinterInfo::printerInfo(QString::fromStdString(printerName));
    if (info.isNull()) return failure("printer \"" + printerName + "\" is not installed");
  }
  // The printer's real name is used in every later message, so a job sent to the default printer
  // is reported by that name.
  const std::string name = info.printerName().toStdString();

  QPrinter printer(info, QPrinter::HighResolution);
  if (!printer.isValid()) return failure("printer \"" + name + "\" cannot be used");
  printer.setDocName(QString::fromStdString(jobName));
  printer.setCreator(QStringLiteral("ztprint"));
  printer.setFullPage(true);
  OutputResult result;
  // Standard sizes snap to the printer's named paper (an A4 page takes the A4 tray); label sizes
  // stay custom.
  if (!printer.setPageLayout(layoutOf(report.pages.front(), QPageSize::FuzzyMatch))) {
    // A refused size is only a diagnostic (page 1, item 0); the job continues with whatever layout
    // the printer kept.
    result.diagnostics.push_back({1, 0, "printer \"" + name + "\" refused the page size"});
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    return failure("cannot start a print job on printer \"" + name + "\"");
  }
  const bool painted = paintAll(printer, painter, report, QPageSize::FuzzyMatch, result);
  const bool ended = painter.end();
  // end() has still run, so the painter is released; the error from paintAll is returned as it
  // stands.
  if (!painted) return result;
  // A printer left in the Error or Aborted state counts as a failed job.
  if (!ended || printer.printerState() == QPrinter::Error ||
      printer.printerState() == QPrinter::Aborted) {
    result.error = "the print job on printer \"" + name + "\" failed";
    return result;
  }
  result.ok = true;
  return result;
}

std::vector<std::string> installedPrinters() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) {
    names.push_back(name.toStdString());
  }
  return names;
}

std::string defaultPrinterName() {
  return QPrinterInfo::defaultPrinterName().toStdString();
}

}  // namespace zt::print
