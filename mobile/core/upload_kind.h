#pragma once
// The frame every upload kind runs in: its selection and the items read under the database lock,
// one connection for all its items (none when nothing is unsent) with the lock released for the
// network, and each item's mark written under the lock again once the server confirmed it.
#include <functional>
#include <string>
#include <vector>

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

// One item, read and ready to go.
struct UploadItem {
  // Sends the item over the connection; true when the server confirmed it. Runs without the
  // database lock, so it must not touch the database (screens write meanwhile).
  std::function<bool(ServerConnection& client)> exchange;
  // Writes the item's mark (and whatever else its confirmation changes locally). Runs only after
  // a confirmed exchange, under the database lock, in a transaction of its own; it must mark
  // only what was read for the item, not rows written during the exchange.
  std::function<void(LocalDatabase& db)> mark;
  // Parts of the item that were read but cannot go (and why): they stay unsent, and the kind
  // reports them each time it runs.
  std::vector<std::string> leftUnsent;
};

// Reads what item `row` of the selection needs (its lines, details, the block to send); runs
// under the database lock.
using ReadItem =
    std::function<UploadItem(UploadSession&, const QueryResult& selection, std::size_t row)>;

// Runs one kind: opens `selectionSql` and reads every item with `readItem` under one hold of the
// database lock, so each item is read as it was at the selection; walks them in ascending ID
// order (selection order when it has no ID); connects once and exchanges each item without the
// lock; commits each confirmed item's mark on its own, so marks already written stay when a
// later item fails. An item that throws (reading, exchanging or marking) is recorded in `report`
// and stays unsent; when the connection broke with it, the rest of the kind stays unsent for the
// next cycle.
void runUploadKind(UploadSession& session, UploadKindReport& report,
                   const std::string& selectionSql, const ReadItem& readItem);

// The usual item: `block` sent with SendBlock under `command`, marked by the one statement
// `markSql`.
UploadItem blockItem(const UploadSession& session, std::string command, Bytes block,
                     std::string markSql);

}  // namespace zt::mobile
