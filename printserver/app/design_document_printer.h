#pragma once
// Jobs printed with the project's design reader: the design file is read for every job, laid
// out with the job's data and sent to a printer, or written as a PDF file into a folder (for
// offices without a printer, the demo and the tests).
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

#include "printserver/core/print_dispatcher.h"

namespace zt::print {

class DesignDocumentPrinter : public DocumentPrinter {
 public:
  // Prints on the printers the settings name. `home` holds ZENTARO.DAT and the password key,
  // for designs that query the ERP database. With a `pdfFolder`, every job is written as
  // "<folder>/job-NNNNNN-<name>.pdf" instead; numbering continues after the highest number
  // already in the folder, so a restart never overwrites a PDF.
  explicit DesignDocumentPrinter(std::filesystem::path home,
                                 std::optional<std::filesystem::path> pdfFolder = std::nullopt);

  std::optional<std::string> print(const std::filesystem::path& design, const std::string& printer,
                                   const ReportData& data, const std::string& jobName) override;

 private:
  std::filesystem::path nextPdfPath(const std::string& jobName);

  std::filesystem::path home_;
  std::optional<std::filesystem::path> pdfFolder_;
  std::atomic<unsigned> lastNumber_{0};
};

}  // namespace zt::print
