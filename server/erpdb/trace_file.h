#pragma once
// The ERP trace file: entries appended whole, from any thread.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace zt::erp {

class TraceFile {
 public:
  // Told, once per TraceFile, when an entry could not be written. The default writes to stderr.
  using ProblemSink = std::function<void(const std::string& message)>;

  explicit TraceFile(std::filesystem::path path, ProblemSink onProblem = {});

  // Appends `entry` as one piece: entries written from several threads, or by several TraceFile
  // objects of the same process, never mix. A failed write is reported through the sink the first
  // time and otherwise ignored, so tracing never breaks the traced call. Never throws.
  void append(std::string_view entry) noexcept;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  ProblemSink onProblem_;
  bool problemReported_ = false;  // guarded by the process-wide trace mutex
};

}  // namespace zt::erp
