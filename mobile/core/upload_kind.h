#pragma once
// The frame every upload kind runs in: its selection under the database lock, one connection
// for all its items (none when nothing is unsent), the marks committed at the end.
#include <functional>
#include <string>

#include "mobile/core/local_database.h"
#include "mobile/core/send_thread.h"
#include "mobile/core/server_connection.h"

namespace zt::mobile {

class TztDM;

// What one kind gets to send its items.
struct UploadSession {
  TztDM& dm;
  const UploadTiming& timing;
};

// Sends item `row` of the selection over `client` and writes its mark; true when the server
// confirmed it and it was marked, false when it stays unsent. An exception leaves it unsent too.
using SendItem = std::function<bool(UploadSession&, ServerConnection& client,
                                    const QueryResult& selection, std::size_t row)>;

// Runs one kind: opens `selectionSql` while holding the database lock for the whole kind, walks
// its rows in ascending ID order (selection order when it has no ID), connects once, calls
// `sendItem` per row and commits the marks. An item that throws is recorded in `report`; when
// the connection broke with it, the rest of the kind stays unsent for the next cycle.
void runUploadKind(UploadSession& session, UploadKindReport& report,
                   const std::string& selectionSql, const SendItem& sendItem);

}  // namespace zt::mobile
