#include "mobile/core/upload_kind.h"

#include <algorithm>
#include <numeric>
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

}  // namespace

void runUploadKind(UploadSession& session, UploadKindReport& report,
                   const std::string& selectionSql, const SendItem& sendItem) {
  LocalDatabase& db = session.dm.db();
  // The whole kind, network exchange included, so that no screen writes between an item's
  // selection and its mark.
  const auto guard = db.lock();
  const QueryResult selection = db.query(selectionSql);
  if (selection.empty()) return;

  ServerConnection client(session.dm.limits());
  if (!ConnectServer(client, session.dm, false)) {
    report.notSent += static_cast<int>(selection.size());
    report.errors.push_back("server not reachable");
    return;
  }
  report.connected = true;

  const std::vector<std::size_t> order = rowsInIdOrder(selection);
  try {
    db.startTransaction();
    for (std::size_t at = 0; at < order.size(); ++at) {
      try {
        if (sendItem(session, client, selection, order[at])) {
          ++report.sent;
        } else {
          ++report.notSent;
        }
      } catch (const std::exception& e) {
        ++report.notSent;
        report.errors.push_back(e.what());
        if (!client.connected()) {
          // The exchange broke off: what is left waits for the next cycle.
          report.notSent += static_cast<int>(order.size() - at - 1);
          break;
        }
      }
    }
  } catch (const std::exception& e) {
    report.errors.push_back(e.what());
  }
  // Marks already written stay, even when a later item failed.
  db.commit();
}

}  // namespace zt::mobile
