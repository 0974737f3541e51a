#pragma once
// The regions of the settings store "ZENTARO.DB" (TBLBOLGELER and its customers in
// TBLBOLGELERDETAY), as the regions screen reads and changes them. Every change of several
// statements is one transaction: a terminal downloading at that moment sees it whole or not at
// all. One object per screen, used by the screen's thread; store errors throw
// std::runtime_error with SQLite's message, refused changes RegionRuleError.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "server/admin/rules/erp_lists.h"
#include "server/admin/rules/region_rules.h"
#include "server/core/settings_store.h"

namespace zt::admin {

class RegionStore {
 public:
  // Opens "ZENTARO.DB" in the program folder `exeDir` (creating the tables that are missing).
  explicit RegionStore(const std::filesystem::path& exeDir);

  // Every region in the order of their IDs.
  std::vector<Region> regions();
  // The customers of region `regionId` on weekday `day` (of every weekday without one), in the
  // order they were added.
  std::vector<RegionCustomer> customers(std::int64_t regionId, std::optional<int> day);

  // Adds the region and returns its ID. Refuses (RegionRuleError) a region without a staff
  // member and a second region for the same staff member.
  std::int64_t addRegion(const NewRegion& region);
  void setDescription(std::int64_t regionId, const std::string& description);
  // Deletes the region with its customers of every weekday.
  void deleteRegion(std::int64_t regionId);

  // Adds `cards` to region `regionId` on weekday `day` in their order; a card already there on
  // that day is skipped. Returns how many were added. A weekday code that names no day throws
  // std::invalid_argument; a region that does not exist (any more) RegionRuleError.
  int addCustomers(std::int64_t regionId, int day, const std::vector<CustomerCard>& cards);
  // Deletes the customer rows `rowIds` (TBLBOLGELERDETAY.ID); none given deletes nothing.
  // Returns how many were deleted.
  int deleteCustomers(const std::vector<std::int64_t>& rowIds);

  // The store connection itself, for reads and checks the methods above do not offer.
  core::TsqliteDM& store() { return store_; }

 private:
  core::TsqliteDM store_;
};

}  // namespace zt::admin
