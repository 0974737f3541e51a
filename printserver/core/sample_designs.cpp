/*
 * Writes the built-in designs into a report folder that has no design yet, leaving any folder that
 * already holds one untouched.
 */
#include "printserver/core/sample_designs.h"

#include <fstream>
#include <system_error>

#include "net/log.h"

namespace zt::print {
namespace {

bool isDesignFile(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == ".fr3";
}

// A folder that cannot be listed, including one that does not exist yet, counts as holding no
// designs.
bool holdsDesigns(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (isDesignFile(entry.path())) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> installSampleDesigns(const std::filesystem::path& folder) {
  std::vector<std::string> written;
  if (holdsDesigns(folder)) return written;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (const SampleDesign& design : sampleDesigns()) {
    const std::filesystem::path file = folder / std::string(design.name);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(design.bytes.data(), static_cast<std::streamsize>(design.bytes.size()));
    out.close();
    // Checked after close, so a failure while flushing the last bytes also counts.
    if (!out) {
      log::error("cannot write the sample design " + file.string());
      std::filesystem::remove(file, error);  // no half-written design
      continue;
    }
    written.emplace_back(design.name);
  }
  // Nothing is logged when every write failed; each failure already has its own line.
  if (written.empty()) return written;
  std::string names;
  // Joins the names as "a, b, c".
  for (const std::string& name : written) names += (names.empty() ? "" : ", ") + name;
  log::info("no designs in " + folder.string() + ": the sample designs were written there (" +
            names + ")");
  return written;
}

}  // namespace zt::print
