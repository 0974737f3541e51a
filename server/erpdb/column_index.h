#pragma once
// Finding a result column by name without regard to ASCII case, as SQL Server names match.
// Built once per result set: the exporters read every field of every row by name.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/erpdb/erp_connection.h"

namespace zt::erp {

class ColumnIndex {
 public:
  ColumnIndex() = default;
  explicit ColumnIndex(const std::vector<ColumnInfo>& columns);

  // The position of the first column called `name`; nullopt when there is none.
  std::optional<std::size_t> find(std::string_view name) const;

 private:
  std::unordered_map<std::string, std::size_t> positions_;  // upper-case name -> first position
};

}  // namespace zt::erp
