/*
 * Checks `readPrintSettings`, which reads ZENTARO.DAT in a home folder into per-kind design and
 * printer choices, a report folder and database settings, falling back to defaults when keys or
 * the file are absent. It also checks `resolveDesign`, which turns a design name into a path under
 * the report folder. Finally it checks `writeKindSettings`, which writes the kinds' design and
 * printer keys back into the same file and leaves other sections and keys in place.
 */
#include "printserver/core/print_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/ini_file.h"
#include "support/test_paths.h"

namespace zt::print {
namespace {

// The temporary stream closes at the end of the statement, so the file is complete before it is
// read.
void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

// Without a file, the label design defaults to a full path in the home folder, while the other
// kinds get bare file names. "Fatura.Fr3" already has its extension, so resolving it only prefixes
// the report folder, which also defaults to home.
TEST(PrintSettings, WithoutASettingsFileEveryJobUsesItsDefaults) {
  zt::test::TempDir home;
  const PrintSettings settings = readPrintSettings(home.path());
  EXPECT_EQ(settings.of(PrintKind::Label).design, (home.path() / "Etiket.Fr3").string());
  EXPECT_EQ(settings.of(PrintKind::WarehouseMovement).design, "DepoHareket.Fr3");
  for (PrintKind kind : {PrintKind::SalesInvoice, PrintKind::PurchaseReturn})
    EXPECT_EQ(settings.of(kind).design, "Fatura.Fr3");
  EXPECT_EQ(settings.of(PrintKind::SalesInvoice).printer, "");
  EXPECT_EQ(settings.reportFolder, home.path());
  EXPECT_EQ(resolveDesign(settings.of(PrintKind::SalesInvoice).design, settings.reportFolder),
            home.path() / "Fatura.Fr3");
  EXPECT_EQ(settings.database.database, "ZENTARO");
  EXPECT_EQ(settings.database.user, "sa");
  EXPECT_EQ(settings.database.server, "(local)");
}

// ALISIADEDIZAYN and ALISIADEYAZICI belong to the purchase-return kind, and RAPORDIZINI replaces
// the report folder. The password value is kept exactly as stored.
TEST(PrintSettings, StoredKeysAndTheReportFolder) {
  zt::test::TempDir home;
  writeFile(home.path() / "ZENTARO.DAT",
            "[FATURA]\nALISIADEDIZAYN=Iade\nALISIADEYAZICI=Muhasebe\n[GENEL]\nRAPORDIZINI=/srv/"
            "raporlar\n[SERVER]\nFIRMADATABASE=ZT2026\nPASSWORD=ENC:xyz\n");
  const PrintSettings settings = readPrintSettings(home.path());
  EXPECT_EQ(settings.of(PrintKind::PurchaseReturn).design, "Iade");
  EXPECT_EQ(settings.of(PrintKind::PurchaseReturn).printer, "Muhasebe");
  EXPECT_EQ(settings.reportFolder, "/srv/raporlar");
  // No such file exists under /srv/raporlar, so the name gets ".fr3" appended and is joined to the
  // folder.
  EXPECT_EQ(resolveDesign("Iade", settings.reportFolder), "/srv/raporlar/Iade.fr3");
  EXPECT_EQ(settings.database.database, "ZT2026");
  EXPECT_EQ(settings.database.sealedPassword, "ENC:xyz");
}

// An existing file is matched without regard to case and returned with its spelling on disk. A
// missing one becomes the folder joined with name plus ".fr3". An absolute path is kept, and a
// relative path with a folder part gets only the extension.
TEST(ResolveDesign, FolderExtensionAndSpelling) {
  zt::test::TempDir folder;
  writeFile(folder.path() / "Satis.Fr3", "x");
  struct Case {
    std::string name;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"Satis", folder.path() / "Satis.Fr3"},        // ".fr3" added, spelling of the file kept
      {"SATIS.FR3", folder.path() / "Satis.Fr3"},    // copied from a Windows machine
      {"Alis", folder.path() / "Alis.fr3"},          // missing: the full path it was looked for
      {"/opt/designs/x.fr3", "/opt/designs/x.fr3"},  // a path stays as it is
      {"sub/Fatura", "sub/Fatura.fr3"},
  };
  for (const Case& c : cases) EXPECT_EQ(resolveDesign(c.name, folder.path()), c.expected) << c.name;
}

// The ERP key is added after the settings were read, yet it survives the write. This shows that
// `writeKindSettings` rewrites the file as it is now instead of a snapshot. Kinds never set, such
// as the sales invoice, are written with their default design.
TEST(PrintSettings, WritingChangesOnlyTheDesignAndPrinterKeys) {
  zt::test::TempDir home;
  writeFile(home.path() / "ZENTARO.DAT", "; kept\n[DATABASE]\nPORT=1453\n[ETIKET]\nYAZICI=Eski\n");
  PrintSettings settings = readPrintSettings(home.path());
  // Meanwhile the sync server writes its own key.
  IniFile other(home.path() / "ZENTARO.DAT");
  other.writeString("DATABASE", "ERP", "ZENTARO");
  other.save();
  settings.of(PrintKind::Label).printer = "Etiket Yazıcısı";
  writeKindSettings(home.path(), settings.kinds);

  const IniFile written(home.path() / "ZENTARO.DAT");
  EXPECT_EQ(written.readString("DATABASE", "PORT", ""), "1453");
  EXPECT_EQ(written.readString("DATABASE", "ERP", ""), "ZENTARO");
  EXPECT_EQ(written.readString("ETIKET", "YAZICI", ""), "Etiket Yazıcısı");
  EXPECT_EQ(written.readString("FATURA", "SATISDIZAYN", ""), "Fatura.Fr3");
  const PrintSettings reread = readPrintSettings(home.path());
  // A reread must give back every kind's design and printer as written.
  for (const PrintKindKeys& keys : printKindKeys()) {
    EXPECT_EQ(reread.of(keys.kind).design, settings.of(keys.kind).design) << keys.caption;
    EXPECT_EQ(reread.of(keys.kind).printer, settings.of(keys.kind).printer) << keys.caption;
  }
}

}  // namespace
}  // namespace zt::print
