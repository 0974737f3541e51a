#pragma once
// Block comments as SQL Server reads them: nested, each "/*" closed by its own "*/".
#include <cstddef>
#include <string>
#include <string_view>

namespace zt::erp::tsql {

// Length of the block comment that starts at `at` (where "/*" stands), its last "*/" included;
// std::string::npos when the text ends before every "/*" inside it is closed.
std::size_t blockCommentLength(std::string_view sql, std::size_t at);

}  // namespace zt::erp::tsql
