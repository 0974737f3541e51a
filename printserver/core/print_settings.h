#pragma once
// The print server's keys of "ZENTARO.DAT" (the file it shares with the sync server when both run
// in one folder). They are read again for every job, so a change applies to the next one.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace zt::print {

// What a job prints: one of the eight documents of the settings screen.
enum class PrintKind {
  Label,
  WarehouseMovement,
  SalesInvoice,
  PurchaseInvoice,
  SalesWaybill,
  PurchaseWaybill,
  SalesReturn,
  PurchaseReturn,
};
inline constexpr std::size_t kPrintKindCount = 8;

// Where a kind keeps its design and printer, and what it prints with when they are not set.
struct PrintKindKeys {
  PrintKind kind;
  const char* caption;        // the settings screen's page: "Satış Faturası"
  const char* section;        // "FATURA"
  const char* designKey;      // "SATISDIZAYN"
  const char* printerKey;     // "SATISYAZICI"
  const char* defaultDesign;  // "Fatura.Fr3"; the label's default lies in the program folder
  bool defaultInProgramFolder;
  const char* screenDesign;  // what the settings screen offers, in the program folder: "Satis.Fr3"
};
const std::array<PrintKindKeys, kPrintKindCount>& printKindKeys();
const PrintKindKeys& keysOf(PrintKind kind);

// The design and printer of one kind as stored; an empty printer is the system's default.
struct KindSetting {
  std::string design;
  std::string printer;
};

// The ERP database that designs with their own queries read.
struct DesignDatabase {
  std::string database = "ZENTARO";  // SERVER/FIRMADATABASE
  std::string user = "sa";           // SERVER/USER
  std::string sealedPassword;      // SERVER/PASSWORD as stored (sealed or, from old set-ups, clear)
  std::string server = "(local)";  // SERVER/SERVER
};

struct PrintSettings {
  std::array<KindSetting, kPrintKindCount> kinds;
  std::filesystem::path reportFolder;  // GENEL/RAPORDIZINI; the program folder by default
  DesignDatabase database;

  const KindSetting& of(PrintKind kind) const { return kinds[static_cast<std::size_t>(kind)]; }
  KindSetting& of(PrintKind kind) { return kinds[static_cast<std::size_t>(kind)]; }
};

// Which value a design key that is missing or empty takes.
enum class DesignDefaults {
  Job,     // what a job prints with: "Fatura.Fr3" for every invoice kind
  Screen,  // what the settings screen offers: each kind's own design in the program folder
};

// The settings of `home`/ZENTARO.DAT with every missing key at its default.
PrintSettings readPrintSettings(const std::filesystem::path& home,
                                DesignDefaults defaults = DesignDefaults::Job);

// Writes the sixteen design and printer keys into `home`/ZENTARO.DAT. The file is read again
// just before writing and only these keys change, so keys written meanwhile by the sync server
// or by hand survive.
void writeKindSettings(const std::filesystem::path& home,
                       const std::array<KindSetting, kPrintKindCount>& kinds);

// The file a design name stands for: a name without a folder lies in `reportFolder`, a name
// without an extension gets ".fr3". When that exact file does not exist, a file of the same
// folder whose name differs only in upper and lower case is taken (designs copied from Windows
// machines keep their spelling, "Fatura.Fr3" beside "FATURA.FR3").
std::filesystem::path resolveDesign(std::string_view name,
                                    const std::filesystem::path& reportFolder);

}  // namespace zt::print
