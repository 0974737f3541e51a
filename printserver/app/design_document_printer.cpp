/*
 * Prints a job by reading its design file anew, laying it out with the job's data, then printing
 * it or writing a PDF. Only designs that declare STOKKODU keep label variables. An ERP database
 * session opens only for designs with queries, and it is closed once layout ends. Layout messages
 * and render messages go to the log. A failure comes back as the returned text, and nullopt means
 * the job was sent. In PDF mode, file numbers come from an atomic counter seeded from the folder's
 * highest existing number.
 */
#include "printserver/app/design_document_printer.h"

#include <cstdio>

#include "common/number_text.h"
#include "net/log.h"
#include "printserver/core/design_database.h"
#include "printserver/design/design.h"
#include "printserver/design/layout.h"
#include "printserver/render/report_output.h"

namespace zt::print {
namespace {

constexpr const char* kPdfPrefix = "job-";

// The number of "job-NNNNNN-...pdf", 0 for other names.
unsigned jobNumber(const std::string& fileName) {
  // `rfind(prefix, 0)` is a starts-with test.
  if (fileName.rfind(kPdfPrefix, 0) != 0) return 0;
  const std::size_t start = std::char_traits<char>::length(kPdfPrefix);
  const std::size_t end = fileName.find('-', start);
  if (end == std::string::npos) return 0;
  const auto number = parseWholeNumber(std::string_view(fileName).substr(start, end - start));
  // Example: "job-000042-PRINTETIKET.pdf" gives 42. Numbers outside 1..999,999,999 count as 0.
  return number && *number > 0 && *number < 1'000'000'000 ? static_cast<unsigned>(*number) : 0;
}

// The job name's first word (its command), with anything but letters, digits and '-' made '_'
// so that it is a safe file name.
std::string fileNamePart(const std::string& jobName) {
  std::string part;
  // Text up to the first space is kept, at most 60 characters; without a space, `npos` makes the
  // limit 60.
  for (char c : jobName.substr(0, std::min<std::size_t>(jobName.find(' '), 60))) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    // Dots, slashes and non-ASCII bytes become '_', so the part cannot leave the folder or add an
    // extension.
    part.push_back(plain || c == '-' ? c : '_');
  }
  return part;
}

void logDiagnostics(const std::filesystem::path& design, const Diagnostics& diagnostics) {
  for (const std::string& message : diagnostics.messages())
    log::info("design " + design.string() + ": " + message);
}

}  // namespace

DesignDocumentPrinter::DesignDocumentPrinter(std::filesystem::path home,
                                             std::optional<std::filesystem::path> pdfFolder)
    : home_(std::move(home)), pdfFolder_(std::move(pdfFolder)) {
  if (!pdfFolder_) return;
  std::error_code error;
  // Errors are not reported here. If the folder cannot be made or read, numbering starts at 1.
  std::filesystem::create_directories(*pdfFolder_, error);
  unsigned highest = 0;
  std::filesystem::directory_iterator entry(*pdfFolder_, error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
    highest = std::max(highest, jobNumber(entry->path().filename().string()));
  lastNumber_ = highest;
}

std::filesystem::path DesignDocumentPrinter::nextPdfPath(const std::string& jobName) {
  char number[16];
  // The atomic increment gives concurrent jobs distinct numbers. `%06u` pads, for example 7 →
  // "000007".
  std::snprintf(number, sizeof number, "%06u", ++lastNumber_);
  return *pdfFolder_ / (kPdfPrefix + std::string(number) + "-" + fileNamePart(jobName) + ".pdf");
}

std::optional<std::string> DesignDocumentPrinter::print(const std::filesystem::path& design,
                                                        const std::string& printer,
                                                        const ReportData& data,
                                                        const std::string& jobName) {
  // The file is read per job, so an edited design is used from the next job on.
  DesignReadResult read = readDesignFile(design);
  if (!read.design) return "design " + design.string() + " cannot be read: " + read.error;
  // Label values go only into designs made for them (those that declare STOKKODU).
  ReportData jobData = data;
  if (!jobData.variables.empty() && !read.design->hasVariable("STOKKODU"))
    jobData.variables.clear();

  Diagnostics diagnostics;
  // Only designs with their own queries connect to the ERP database, once for the whole job.
  std::optional<DesignDatabaseSession> database;
  LayoutOptions options;
  if (!read.design->queries().empty()) {
    database.emplace(readDesignDatabaseSettings(home_), home_);
    options.queries = database->runner();
  }
  const LaidOutReport report = layoutReport(*read.design, jobData, diagnostics, options);
  // The session is closed right after layout, before the slower printing or PDF writing.
  database.reset();
  logDiagnostics(design, diagnostics);
  if (!report.failure.empty()) return "design " + design.string() + ": " + report.failure;
  if (report.pages.empty()) return "the design " + design.string() + " gave no page";

  // With a PDF folder set, `printer` is not used.
  const OutputResult result = pdfFolder_ ? writePdf(report, nextPdfPath(jobName).string(), jobName)
                                         : printReport(report, printer, jobName);
  for (const RenderDiagnostic& diagnostic : result.diagnostics)
    log::info("design " + design.string() + ", page " + std::to_string(diagnostic.page) + ": " +
              diagnostic.message);
  if (!result) return result.error;
  return std::nullopt;
}

}  // namespace zt::print
