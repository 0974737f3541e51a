#include "server/core/soci_sqlite.h"

#include <soci/sqlite3/soci-sqlite3.h>

namespace zt::core {

// No vptr check here: it needs the back end's type information, which libsoci_sqlite3 does not
// export, so the sanitizer build would not link.
__attribute__((no_sanitize("vptr"))) ::sqlite3* openSqliteSession(
    soci::session& session, const std::string& connectString) {
  session.open(soci::sqlite3, connectString);
  auto* backend = static_cast<soci::sqlite3_session_backend*>(session.get_backend());
  // The same SQLite object under SOCI's namespaced declaration of the type.
  return reinterpret_cast<::sqlite3*>(backend->conn_);
}

}  // namespace zt::core
