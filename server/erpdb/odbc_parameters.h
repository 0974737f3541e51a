#pragma once
// Query parameters bound to an ODBC statement with SQLBindParameter.
#include <vector>

#include "server/erpdb/erp_connection.h"
#include "server/erpdb/odbc_handle.h"

namespace zt::erp {

// The memory the driver reads one bound value from at SQLExecute.
struct OdbcBoundValue {
  std::vector<SQLWCHAR> text;
  double number = 0;
  SQLBIGINT integer = 0;
  SQL_TIMESTAMP_STRUCT timestamp{};
  SQLLEN indicator = 0;
};
using OdbcParameterBuffers = std::vector<OdbcBoundValue>;

// Binds `parameters` to the markers 1..n of the prepared `statement`: texts as SQL_WVARCHAR,
// numbers as SQL_DOUBLE, integers as SQL_BIGINT, dates as SQL_TYPE_TIMESTAMP, monostate and
// numbers that are not finite as NULL. Keep the result, unmoved, until the statement has
// executed. Throws ErpError with the driver's message.
OdbcParameterBuffers bindOdbcParameters(const OdbcHandle& statement,
                                        const std::vector<SqlParameter>& parameters);

}  // namespace zt::erp
