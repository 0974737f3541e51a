/*
 * Default query() that refuses parameter binding for any connection that does not override it.
 */
#include "server/erpdb/erp_connection.h"

namespace zt::erp {

std::unique_ptr<ResultSet> ErpConnection::query(const std::string&,
                                                const std::vector<SqlParameter>&) {
  throw ErpError("this ERP connection does not bind query parameters");
}

}  // namespace zt::erp
