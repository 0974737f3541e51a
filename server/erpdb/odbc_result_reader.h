#pragma once
// Reading one ODBC result (the one the statement is positioned on) into memory.
#include <memory>

#include "server/erpdb/odbc_handle.h"
#include "server/erpdb/odbc_result_set.h"

namespace zt::erp {

// Describes the columns of the current result of `statement` and fetches all of its rows. Texts
// arrive as UTF-16 and are kept as UTF-8; long texts and binary values are read in chunks of any
// total length; date and time values keep their civil fields. Throws ErpError on driver errors.
std::unique_ptr<OdbcResultSet> readOdbcResult(const OdbcHandle& statement);

}  // namespace zt::erp
