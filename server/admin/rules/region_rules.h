#pragma once
// Regions as the screens see them, and the rules a new region must keep: it has a staff
// member, and a staff member has at most one region (the terminal takes one).
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zt::admin {

struct Region {                    // TBLBOLGELER
  std::int64_t id = 0;             // ID
  std::optional<int> staffCardNo;  // PERSONEL; none in rows made without one
  std::string staffName;           // PERSONELADI
  std::string description;         // ACIKLAMA
};

struct RegionCustomer {  // TBLBOLGELERDETAY
  std::int64_t id = 0;   // ID
  int day = 0;           // GUN
  int cardNo = 0;        // CARIID
  std::string code;      // FIRMAKODU
  std::string name;      // FIRMAADI
};

struct NewRegion {
  std::optional<int> staffCardNo;
  std::string staffName;
  std::string description;
};

// A change the rules refuse; the text is for the operator.
class RegionRuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why `region` may not be added next to `existing`; nullopt when it may.
std::optional<std::string> regionProblem(const NewRegion& region,
                                         const std::vector<Region>& existing);

}  // namespace zt::admin
