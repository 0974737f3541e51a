#pragma once
// The ZENTARO ERP database as T-SQL scripts that run unchanged on SQL Server and on the
// embedded engine: the catalog database (companies and their period databases) and one period
// database with the cards, the document tables and the views that stock and balance
// recomputation read.
#include <string>
#include <string_view>
#include <vector>

#include "server/erpdb/erp_connection.h"

namespace zt::adapters {

// TBLFIRMALAR and TBLDONEMLER.
const std::string& zentaroCatalogSchemaSql();

// Cards, definitions, reservations, the eleven document header/line pairs, collections,
// opening balances and stock (TBLCARIDEVIR, TBLSTOKDEVIR), indexes and the views
// DEPOSTOKHAREKETLERI, STOKDURUMU, DEPOSTOKDURUMU and CARIDOKUM.
const std::string& zentaroPeriodSchemaSql();

// The statements of a script, in order, without their terminators. A statement ends with ";"
// at the end of a line; blank remainders are dropped.
std::vector<std::string> splitSqlScript(std::string_view script);

// Executes the statements of `script` one by one, because SQL Server wants CREATE VIEW alone in
// its batch, inside one transaction (or the caller's, when one is open). The first failure rolls
// the script's own transaction back and propagates the connection's ErpError.
void runSqlScript(erp::ErpConnection& connection, std::string_view script);

}  // namespace zt::adapters
