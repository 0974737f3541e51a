#pragma once
// One entry of a search-field combo: what the user reads and the column searched. Columns only
// ever come from fixed tables, never from what the user typed.
#include <string_view>

namespace zt::mobile::ops {

struct SearchField {
  std::string_view caption;
  std::string_view column;
};

}  // namespace zt::mobile::ops
