#include "server/erpdb/trace_file.h"

#include <fstream>
#include <iostream>
#include <mutex>

namespace zt::erp {
namespace {

// One lock for all trace files: the server may trace several connections into the same file.
std::mutex& traceMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

TraceFile::TraceFile(std::filesystem::path path, ProblemSink onProblem)
    : path_(std::move(path)), onProblem_(std::move(onProblem)) {}

void TraceFile::append(std::string_view entry) noexcept {
  try {
    std::lock_guard lock(traceMutex());
    // Opened per entry so that support staff may move or delete the file while the server runs.
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    if (out) {
      out.write(entry.data(), static_cast<std::streamsize>(entry.size()));
      out.flush();
    }
    if (out || problemReported_) return;
    problemReported_ = true;
    const std::string message = "ERP trace: cannot write " + path_.string();
    if (onProblem_) {
      onProblem_(message);
    } else {
      std::cerr << message << '\n';
    }
  } catch (...) {
    // Tracing must never break the ERP call it describes.
  }
}

}  // namespace zt::erp
