#pragma once
// SQLite functions that give translated T-SQL its SQL Server meaning where SQLite's own differ:
// tsql_add (+), tsql_getdate, tsql_datalength, tsql_len, tsql_right, tsql_replicate,
// tsql_charindex, tsql_isnumeric, tsql_year/month/day, tsql_cast (value, 'TYPE') and
// tsql_todate (a value going into a DATETIME column).
struct sqlite3;

namespace zt::erp::tsql {

// Registers every function on `db`; throws ErpError when SQLite refuses one.
void registerFunctions(sqlite3* db);

}  // namespace zt::erp::tsql
