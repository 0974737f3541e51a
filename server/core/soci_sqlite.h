#pragma once
// Opening a SOCI session on SQLite and reaching its raw connection. Kept apart because SOCI's
// sqlite3 header wraps <sqlite3.h> in a namespace of its own, which clashes with the plain
// header in the same file.
#include <soci/soci.h>

#include <string>

struct sqlite3;

namespace zt::core {

// Opens `session` on the SQLite file of `connectString` (SOCI's "db=..." form) and returns the
// connection, which stays owned by the session. Throws soci::soci_error on failure.
sqlite3* openSqliteSession(soci::session& session, const std::string& connectString);

}  // namespace zt::core
