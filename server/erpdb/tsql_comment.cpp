/*
 * Measures a T-SQL block comment, nested comments included, by counting depth.
 */
#include "server/erpdb/tsql_comment.h"

namespace zt::erp::tsql {

std::size_t blockCommentLength(std::string_view sql, std::size_t at) {
  std::size_t i = at;
  int depth = 0;
  do {
    if (i + 1 >= sql.size()) return std::string::npos;
    if (sql[i] == '/' && sql[i + 1] == '*') {
      ++depth;
      i += 2;
    } else if (sql[i] == '*' && sql[i + 1] == '/') {
      --depth;
      i += 2;
    } else {
      ++i;
    }
  } while (depth > 0);
  return i - at;
}

}  // namespace zt::erp::tsql
