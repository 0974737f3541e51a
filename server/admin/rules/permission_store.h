#pragma once
// The terminal permissions of the settings store "ZENTARO.DB" (TBLYETKILER, one row per staff
// member), as the permissions screen reads and changes them. Each change is one transaction.
// One object per screen, used by the screen's thread; store errors throw std::runtime_error
// with SQLite's message, refused changes PermissionRuleError.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/admin/rules/erp_lists.h"
#include "server/core/settings_store.h"

namespace zt::admin {

// The eight yes/no permissions, stored 1 (on) or 0 (off).
enum class PermissionSwitch {
  ChangeDates,        // TARIHDEGISTIR "Tarih Değiştirir"
  DeleteInvoices,     // FATURASIL "Fatura Silebilir"
  DeleteCollections,  // TAHSILATSIL "Tahsilat Silebilir"
  PricesWithVat,      // KDVDAHILFIYAT "KDV Dahil Fiyatlar"
  MergeLines,         // SATIRBIRLESTIR "Satır Birleştir"
  GiveDiscounts,      // ISKONTOYAPAR "İskonto Yapabilir"
  ChangePrices,       // FIYATDEGISTIR "Fiyat Değiştirebilir"
  SellBelowZero,      // EKSISATIS "Eksi Satış Yapabilir"
};

struct PermissionSwitchInfo {
  PermissionSwitch which;
  std::string_view column;
  std::string_view caption;
};

// In the order the screen lists them.
inline constexpr std::array<PermissionSwitchInfo, 8> kPermissionSwitches{{
    {PermissionSwitch::ChangeDates, "TARIHDEGISTIR", "Tarih Değiştirir"},
    {PermissionSwitch::DeleteInvoices, "FATURASIL", "Fatura Silebilir"},
    {PermissionSwitch::DeleteCollections, "TAHSILATSIL", "Tahsilat Silebilir"},
    {PermissionSwitch::PricesWithVat, "KDVDAHILFIYAT", "KDV Dahil Fiyatlar"},
    {PermissionSwitch::MergeLines, "SATIRBIRLESTIR", "Satır Birleştir"},
    {PermissionSwitch::GiveDiscounts, "ISKONTOYAPAR", "İskonto Yapabilir"},
    {PermissionSwitch::ChangePrices, "FIYATDEGISTIR", "Fiyat Değiştirebilir"},
    {PermissionSwitch::SellBelowZero, "EKSISATIS", "Eksi Satış Yapabilir"},
}};

// The initial search field of the terminal's customer selection (CARILISTELEME).
inline constexpr std::array<std::string_view, 3> kCustomerSearchFields{"Firma Kodu", "Firma Adı",
                                                                       "Firma Ünvanı"};

struct Permission {                // TBLYETKILER
  std::int64_t id = 0;             // ID
  std::optional<int> staffCardNo;  // PERSONELID
  std::string staffName;           // PERSONELADI
  std::string printerPort;         // YAZICIPORTU
  int warehouseId = 0;             // DEPOID
  int cashBoxId = 0;               // KASAID
  int customerSearchField = 0;     // CARILISTELEME
  std::array<bool, 8> switches{};  // in the order of kPermissionSwitches; NULL reads as off

  bool on(PermissionSwitch which) const { return switches[static_cast<std::size_t>(which)]; }
};

// A change the rules refuse; the text is for the operator.
class PermissionRuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PermissionStore {
 public:
  // Opens "ZENTARO.DB" in the program folder `exeDir` (creating the tables that are missing).
  explicit PermissionStore(const std::filesystem::path& exeDir);

  // Every row in stored order.
  std::vector<Permission> permissions();

  // Each change below refuses (PermissionRuleError) a row that does not exist (any more).
  void setPrinterPort(std::int64_t id, const std::string& port);
  // `field` 0, 1 or 2; another value throws std::invalid_argument.
  void setCustomerSearchField(std::int64_t id, int field);
  void setWarehouse(std::int64_t id, int warehouseId);
  void setCashBox(std::int64_t id, int cashBoxId);
  void setSwitch(std::int64_t id, PermissionSwitch which, bool on);
  // Gives the row to staff member `cardNo`; PERSONELADI becomes the name `staff` lists for
  // it (kept when the list does not have it). Refuses a staff member who has another row: the
  // terminal takes one row per staff member.
  void setStaff(std::int64_t id, int cardNo, const std::vector<StaffMember>& staff);
  // Deletes the row; the next start of the server adds it again with the defaults.
  void deleteRow(std::int64_t id);

  core::TsqliteDM& store() { return store_; }

 private:
  // Sets `column` (one of this file's fixed names) of row `id` in its own transaction.
  template <class Value>
  void setColumn(std::int64_t id, std::string_view column, Value value);

  core::TsqliteDM store_;
};

}  // namespace zt::admin
