#pragma once
// The report designs the print server ships with (printserver/designs, compiled into the
// program): one per document kind under the names the settings screen offers ("Etiket.Fr3",
// "DepoHareket.Fr3", "Satis.Fr3", "Alis.Fr3", ...) and "Fatura.Fr3" for invoice kinds without
// a design of their own.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zt::print {

struct SampleDesign {
  std::string_view name;   // file name, "Satis.Fr3"
  std::string_view bytes;  // the file's content
};

std::span<const SampleDesign> sampleDesigns();

// First start of a new installation: when `folder` holds no design file (".fr3" in any case),
// writes every sample design into it and says so in the log. A folder with designs is left as
// it is, so designs an office removed or renamed are not brought back. Returns the names
// written; a file that cannot be written is logged and the program goes on (its jobs then say
// that the design is missing).
std::vector<std::string> installSampleDesigns(const std::filesystem::path& folder);

}  // namespace zt::print
