#pragma once
// Runs the jobs terminals send: one at a time, never while a designer is open, each with the
// design and printer that "ZENTARO.DAT" names at that moment. Every job leaves one log line
// (command, peer, bytes, design, printer, outcome); a job that printed nothing is also reported
// to the failure handler (the tray's balloon).
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "printserver/core/print_protocol.h"
#include "printserver/core/report_data.h"

namespace zt::print {

// Prints report data with a design file. Implemented over the design reader and a printer or
// PDF output; called by one job at a time.
class DocumentPrinter {
 public:
  virtual ~DocumentPrinter() = default;
  // Prints `data` with `design` (an existing file) on `printer` ("" = the system's default).
  // Returns an error message, or nullopt when the document was printed.
  virtual std::optional<std::string> print(const std::filesystem::path& design,
                                           const std::string& printer, const ReportData& data,
                                           const std::string& jobName) = 0;
};

struct JobReport {
  std::string command;
  std::string peer;
  std::size_t bytes = 0;
  std::string design;   // full path
  std::string printer;  // "" = the system's default
  std::string outcome;  // "printed", "2 labels printed", or what went wrong
  bool failed = false;
};

class PrintDispatcher : public PrintJobSink {
 public:
  using FailureHandler = std::function<void(const JobReport&)>;

  PrintDispatcher(std::filesystem::path home, DocumentPrinter& printer,
                  FailureHandler onFailure = {});

  void print(const ReceivedJob& job) override;

  // The report a job would give, without the gate; for the headless tools and tests.
  JobReport run(const ReceivedJob& job);

  // While an instance lives no job runs; jobs that arrive wait (their echo is already sent).
  // Opening waits for a running job to end.
  class DesignerOpen {
   public:
    explicit DesignerOpen(PrintDispatcher& dispatcher);
    ~DesignerOpen();
    DesignerOpen(const DesignerOpen&) = delete;
    DesignerOpen& operator=(const DesignerOpen&) = delete;

   private:
    PrintDispatcher& dispatcher_;
  };

 private:
  JobReport printLabels(const ReceivedJob& job, JobReport report);

  std::filesystem::path home_;
  DocumentPrinter& printer_;
  FailureHandler onFailure_;
  std::mutex mutex_;
  std::condition_variable idle_;
  bool jobRunning_ = false;  // guarded by mutex_
  int designersOpen_ = 0;    // guarded by mutex_
};

}  // namespace zt::print
