/*
 * Runs print jobs one at a time and keeps them apart from open designers, using one mutex and one
 * condition variable. print() waits until no job runs and no designer is open, marks a job as
 * running and calls run(). It then clears the mark and wakes the waiters before it logs. run()
 * reads the settings again for each job and resolves the design. It then prints each label record
 * as its own document, or builds one ReportData for a warehouse or invoice job and passes it to
 * the DocumentPrinter. DesignerOpen counts open designers under the same mutex.
 */
#include "printserver/core/print_dispatcher.h"

#include <utility>

#include "net/log.h"
#include "printserver/core/job_data.h"
#include "printserver/core/print_settings.h"

namespace zt::print {
namespace {

std::string logLine(const JobReport& report) {
  return "print job " + report.command + " from " + report.peer + ", " +
         std::to_string(report.bytes) + " bytes, design " + report.design + ", printer " +
         (report.printer.empty() ? std::string("(default)") : report.printer) + ": " +
         report.outcome;
}

std::string documentName(const ReceivedJob& job) {
  return std::string(job.command->name) + " " + job.peer;
}

}  // namespace

PrintDispatcher::PrintDispatcher(std::filesystem::path home, DocumentPrinter& printer,
                                 FailureHandler onFailure)
    : home_(std::move(home)), printer_(printer), onFailure_(std::move(onFailure)) {}

void PrintDispatcher::print(const ReceivedJob& job) {
  {
    std::unique_lock lock(mutex_);
    // A job waits while another job runs or while any designer is open.
    idle_.wait(lock, [&] { return !jobRunning_ && designersOpen_ == 0; });
    jobRunning_ = true;
  }
  JobReport report;
  try {
    // An exception from run(), such as a missing argument, becomes a failed report, so the gate
    // below is always released.
    report = run(job);
  } catch (const std::exception& e) {
    report.command = job.command->name;
    report.peer = job.peer;
    report.bytes = job.block.size();
    report.outcome = std::string("failed: ") + e.what();
    report.failed = true;
  }
  {
    // The flag is cleared before logging and before the failure handler runs, so a slow handler
    // does not hold up the next job or a designer.
    std::lock_guard lock(mutex_);
    jobRunning_ = false;
  }
  idle_.notify_all();
  if (report.failed) {
    log::error(logLine(report));
    if (onFailure_) onFailure_(report);
  } else {
    log::info(logLine(report));
  }
}

JobReport PrintDispatcher::run(const ReceivedJob& job) {
  JobReport report;
  report.command = job.command->name;
  report.peer = job.peer;
  report.bytes = job.block.size();
  // The settings are read again for every job, so a changed design or printer applies from the
  // next job on.
  const PrintSettings settings = readPrintSettings(home_);
  const KindSetting& setting = settings.of(job.command->kind);
  const std::filesystem::path design = resolveDesign(setting.design, settings.reportFolder);
  report.design = design.string();
  report.printer = setting.printer;
  std::error_code error;
  // The error_code overload makes a path that cannot be checked count as missing instead of
  // throwing.
  if (!std::filesystem::is_regular_file(design, error)) {
    report.outcome = "design not found, nothing printed";
    report.failed = true;
    return report;
  }

  // Labels are printed one document per record, so they leave the single-document path below.
  if (job.command->kind == PrintKind::Label) return printLabels(job, std::move(report));

  ReportData data;
  if (job.command->kind == PrintKind::WarehouseMovement) {
    // at() throws if fewer than three argument lines came; print() turns that into a failed
    // report.
    data = warehouseMovementData(job.arguments.at(0), job.arguments.at(1), job.arguments.at(2),
                                 job.block);
  } else if (!invoiceData(job.block, data)) {
    report.outcome =
        "block shorter than an invoice's customer, header and VAT records, nothing "
        "printed";
    report.failed = true;
    return report;
  }
  const std::optional<std::string> failure =
      printer_.print(design, setting.printer, data, documentName(job));
  report.outcome = failure ? "failed: " + *failure : "printed";
  report.failed = failure.has_value();
  return report;
}

JobReport PrintDispatcher::printLabels(const ReceivedJob& job, JobReport report) {
  const std::vector<wire::TPrnEtiketRec> labels = labelRecords(job.block);
  std::size_t printed = 0;
  std::string firstFailure;
  for (const wire::TPrnEtiketRec& label : labels) {
    const std::optional<std::string> failure =
        printer_.print(report.design, report.printer, labelData(label), documentName(job));
    if (!failure) {
      ++printed;
    } else if (firstFailure.empty()) {
      firstFailure = *failure;
    }
  }
  report.outcome =
      std::to_string(printed) + " of " + std::to_string(labels.size()) + " labels printed";
  if (!firstFailure.empty()) report.outcome += "; failed: " + firstFailure;
  // A block that holds no whole label record counts as failed, because nothing was printed.
  report.failed = printed < labels.size() || labels.empty();
  return report;
}

PrintDispatcher::DesignerOpen::DesignerOpen(PrintDispatcher& dispatcher) : dispatcher_(dispatcher) {
  std::unique_lock lock(dispatcher_.mutex_);
  // A designer waits only for a running job, not for other designers, so several designers can be
  // open at once.
  dispatcher_.idle_.wait(lock, [&] { return !dispatcher_.jobRunning_; });
  ++dispatcher_.designersOpen_;
}

PrintDispatcher::DesignerOpen::~DesignerOpen() {
  {
    std::lock_guard lock(dispatcher_.mutex_);
    --dispatcher_.designersOpen_;
  }
  // Jobs waiting for designersOpen_ to reach 0 are woken after the lock is released.
  dispatcher_.idle_.notify_all();
}

}  // namespace zt::print
