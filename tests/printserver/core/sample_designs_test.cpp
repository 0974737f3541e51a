// The designs the print server ships with: every name a job or the settings screen defaults to
// is among them, byte for byte as in printserver/designs, and a new folder gets them once.
#include "printserver/core/sample_designs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "printserver/core/print_settings.h"
#include "support/test_paths.h"

namespace zt::print {
namespace {

namespace fs = std::filesystem;

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> filesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

TEST(SampleDesigns, EveryDefaultNameIsShippedAsInTheSourceFolder) {
  const fs::path source = zt::test::sourceDir() / "printserver" / "designs";
  for (const PrintKindKeys& keys : printKindKeys()) {
    for (const char* name : {keys.defaultDesign, keys.screenDesign}) {
      SCOPED_TRACE(name);
      const auto shipped = std::find_if(sampleDesigns().begin(), sampleDesigns().end(),
                                        [&](const SampleDesign& d) { return d.name == name; });
      ASSERT_NE(shipped, sampleDesigns().end());
      EXPECT_EQ(shipped->bytes, fileBytes(source / name));
    }
  }
}

TEST(SampleDesigns, ANewFolderGetsThemOnceAndAFolderWithDesignsIsLeftAlone) {
  zt::test::TempDir home;
  const std::vector<std::string> written = installSampleDesigns(home.path());
  EXPECT_EQ(written.size(), sampleDesigns().size());
  const std::set<std::string> files = filesIn(home.path());
  EXPECT_EQ(files, std::set<std::string>(written.begin(), written.end()));
  EXPECT_TRUE(files.count("Satis.Fr3") && files.count("Fatura.Fr3"));

  // An office that removed designs it does not want does not get them back.
  fs::remove(home.path() / "Satis.Fr3");
  EXPECT_TRUE(installSampleDesigns(home.path()).empty());
  EXPECT_FALSE(fs::exists(home.path() / "Satis.Fr3"));

  zt::test::TempDir own;
  std::ofstream(own.path() / "OZEL.FR3") << "<TfrxReport/>";
  EXPECT_TRUE(installSampleDesigns(own.path()).empty());
  EXPECT_EQ(filesIn(own.path()), std::set<std::string>{"OZEL.FR3"});
}

TEST(PrintSettings, TheScreenOffersEachKindsOwnDesignInTheProgramFolder) {
  zt::test::TempDir home;
  std::ofstream(home.path() / "ZENTARO.DAT") << "[FATURA]\nALISDIZAYN=AlisOzel.fr3\n";
  const PrintSettings screen = readPrintSettings(home.path(), DesignDefaults::Screen);
  const PrintSettings job = readPrintSettings(home.path());
  EXPECT_EQ(screen.of(PrintKind::SalesInvoice).design, (home.path() / "Satis.Fr3").string());
  EXPECT_EQ(screen.of(PrintKind::PurchaseReturn).design, (home.path() / "AlIAde.Fr3").string());
  EXPECT_EQ(screen.of(PrintKind::WarehouseMovement).design,
            (home.path() / "DepoHareket.Fr3").string());
  EXPECT_EQ(screen.of(PrintKind::PurchaseInvoice).design, "AlisOzel.fr3");
  // A job without a key still prints with the generic design.
  EXPECT_EQ(job.of(PrintKind::SalesInvoice).design, "Fatura.Fr3");
}

}  // namespace
}  // namespace zt::print
