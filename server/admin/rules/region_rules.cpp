/*
 * Refuses a new region that has no staff member, or whose staff member already has a region in
 * existing. The message names the description of that existing region.
 */
#include "server/admin/rules/region_rules.h"

namespace zt::admin {

std::optional<std::string> regionProblem(const NewRegion& region,
                                         const std::vector<Region>& existing) {
  if (!region.staffCardNo) return "Bölgenin plasiyerini seçiniz.";
  for (const Region& other : existing) {
    if (other.staffCardNo == *region.staffCardNo) {
      // Falls back to the stored name when the new region carries none.
      const std::string name = region.staffName.empty() ? other.staffName : region.staffName;
      return "\"" + name + "\" plasiyerinin zaten bir bölgesi var (\"" + other.description +
             "\"). Bir plasiyerin tek bölgesi olabilir.";
    }
  }
  return std::nullopt;
}

}  // namespace zt::admin
