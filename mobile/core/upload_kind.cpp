#include "mobile/core/upload_kind.h"

#include <algorithm>
#include <exception>
#include <numeric>
#include <utility>
#include <vector>

#include "mobile/core/terminal_data_module.h"

namespace zt::mobile {
namespace {

std::vector<std::size_t> rowsInIdOrder(const QueryResult& selection) {
  std::vector<std::size_t> order(selection.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (selection.hasColumn("ID")) {
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return selection.integer(a, "ID") < selection.integer(b, "ID");
    });
  }
  return order;
}

// The selection and every item read in one hold of the lock: a screen cannot change an item
// between its header and its lines.
std::vector<UploadItem> readItems(UploadSession& session, const std::string& selectionSql,
                                  const ReadItem& readItem) {
  LocalDatabase& db = session.dm.db();
  const auto guard = db.lock();
  const QueryResult selection = db.query(selectionSql);
  std::vector<UploadItem> items;
  for (const std::size_t row : rowsInIdOrder(selection)) {
    try {
      items.push_back(readItem(session, selection, row));
    } catch (const std::exception&) {
      // Reported at the item's turn like any failed exchange, so an unreachable server still
      // reports the kind's items as not sent and nothing more.
      items.push_back({[error = std::current_exception()](ServerConnection&) -> bool {
                         std::rethrow_exception(error);
                       },
                       {},
                       {}});
    }
  }
  return items;
}

void writeMark(LocalDatabase& db, const UploadItem& item) {
  const auto guard = db.lock();
  db.commit();  // whatever was running is not part of the mark
  db.startTransaction();
  try {
    item.mark(db);
  } catch (...) {
    // Half a renumbering would leave lines on card numbers that exist nowhere.
    db.rollback();
    throw;
  }
  db.commit();
}

}  // namespace

void runUploadKind(UploadSession& session, UploadKindReport& report,
                   const std::string& selectionSql, const ReadItem& readItem) {
  // The lock is not held from here on but for each mark: an unreachable or silent server must
  // not keep the screens from the database for the connect and read time-outs.
  const std::vector<UploadItem> items = readItems(session, selectionSql, readItem);
  if (items.empty()) return;

  ServerConnection client(session.dm.limits());
  if (!ConnectServer(client, session.dm, false)) {
    report.notSent += static_cast<int>(items.size());
    report.errors.push_back("server not reachable");
    return;
  }
  report.connected = true;

  for (std::size_t at = 0; at < items.size(); ++at) {
    report.errors.insert(report.errors.end(), items[at].leftUnsent.begin(),
                         items[at].leftUnsent.end());
    try {
      if (items[at].exchange(client)) {
        writeMark(session.dm.db(), items[at]);
        ++report.sent;
      } else {
        ++report.notSent;
      }
    } catch (const std::exception& e) {
      ++report.notSent;
      report.errors.push_back(e.what());
      if (!client.connected()) {
        // The exchange broke off: what is left waits for the next cycle.
        report.notSent += static_cast<int>(items.size() - at - 1);
        break;
      }
    }
  }
}

UploadItem blockItem(const UploadSession& session, std::string command, Bytes block,
                     std::string markSql) {
  return {
      [command = std::move(command), block = std::move(block), pause = session.timing.afterBlock](
          ServerConnection& client) { return SendBlock(command, client, block, pause); },
      [markSql = std::move(markSql)](LocalDatabase& db) { db.execute(markSql); },
      {}};
}

}  // namespace zt::mobile
