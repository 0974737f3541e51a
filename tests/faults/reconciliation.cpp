#include "reconciliation.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <thread>

#include "common/sql_text.h"
#include "server/core/upload_inbox.h"

namespace zt::faults {
namespace {

// A document kind: the terminal's selection of its documents (BELGENO, ENTEGRE and a MARK that
// finds it in the ERP) and the ERP count of a mark. Warehouse documents are numbered by the ERP,
// so they are found by their line's quantity, which the fixtures keep unique.
struct DocumentKind {
  const char* localSelection;
  std::string (*erpCount)(const std::string& mark);
};

const DocumentKind kDocumentKinds[] = {
    {"SELECT BELGENO, ENTEGRE, BELGENO AS MARK FROM TBLSATFATBASLIK",
     [](const std::string& mark) {
       return "Select Count(*) From TBLSATFATBASLIK Where BELGENO = " + sqlQuote(mark);
     }},
    {"SELECT BELGENO, ENTEGRE, BELGENO AS MARK FROM TBLCARIGIRIS",
     [](const std::string& mark) {
       return "Select Count(*) From TBLCARIGIRIS Where BELGENO = " + sqlQuote(mark);
     }},
    {"SELECT B.BELGENO, B.ENTEGRE, (SELECT CAST(MIN(H.MIKTARI) AS INTEGER) FROM "
     "TBLDEPOHAREKETHAREKET H "
     "WHERE H.FATURAID = B.KARTNO) AS MARK FROM TBLDEPOHAREKETBASLIK B",
     [](const std::string& mark) {
       return "Select Count(*) From TBLDEPOHAREKETHAREKET Where MIKTARI = " + mark;
     }},
};

// Text fields travel as UTF-16LE: an ASCII document number is found with a zero after each byte.
bool blockHolds(const core::InboxEntry& entry, const std::string& ascii) {
  std::string wide;
  for (const char c : ascii) wide += std::string{c, '\0'};
  const auto* begin = reinterpret_cast<const char*>(entry.block.data());
  const std::string_view block(begin, entry.block.size());
  return block.find(wide) != std::string_view::npos;
}

// The inbox once no posting is under way any more (twenty seconds at most).
std::vector<core::InboxEntry> settledInbox(const std::filesystem::path& serverHome) {
  core::UploadInbox inbox(serverHome);
  std::vector<core::InboxEntry> entries;
  for (int attempt = 0; attempt < 200; ++attempt) {
    entries = inbox.list(std::nullopt, true);
    const bool busy = std::any_of(entries.begin(), entries.end(), [](const auto& e) {
      return e.state == core::InboxState::Stored;
    });
    if (!busy) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return entries;
}

// The ERP is shared with the server's posting thread: a read may meet its lock for a moment.
std::int64_t erpRows(const ErpCount& erp, const std::string& sql) {
  for (int attempt = 0;; ++attempt) {
    try {
      return erp(sql);
    } catch (const std::exception&) {
      if (attempt == 50) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
}

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
  return text;
}

}  // namespace

Reconciliation reconcile(const std::vector<mobile::LocalDatabase*>& terminals, const ErpCount& erp,
                         const std::filesystem::path& serverHome) {
  Reconciliation r;
  const auto entries = settledInbox(serverHome);
  std::vector<const core::InboxEntry*> failedEntries;
  for (const core::InboxEntry& e : entries) {
    if (e.state == core::InboxState::Stored) ++r.storedInInbox;
    if (e.state == core::InboxState::Duplicate) ++r.duplicatesInInbox;
    if (e.state == core::InboxState::Failed) failedEntries.push_back(&e);
  }
  for (mobile::LocalDatabase* terminal : terminals) {
    for (const DocumentKind& kind : kDocumentKinds) {
      const auto docs = terminal->query(kind.localSelection);
      for (std::size_t row = 0; row < docs.size(); ++row) {
        const std::string belgeNo = docs.text(row, "BELGENO");
        if (docs.integer(row, "ENTEGRE") != 1) {
          r.unsent.push_back(belgeNo);
          continue;
        }
        ++r.acknowledged;
        const std::int64_t inErp = erpRows(erp, kind.erpCount(docs.text(row, "MARK")));
        const auto failed =
            std::find_if(failedEntries.begin(), failedEntries.end(),
                         [&](const core::InboxEntry* e) { return blockHolds(*e, belgeNo); });
        if (inErp > 1) r.postedTwice.push_back(belgeNo);
        if (inErp == 0 && failed != failedEntries.end()) {
          r.failed.push_back(belgeNo);
          r.failureErrors.push_back((*failed)->error);
        } else if (inErp == 0) {
          r.missing.push_back(belgeNo);
        }
      }
    }
  }
  return r;
}

// Each failed document with the server's error, so that a run shows why it failed.
std::string failedWithErrors(const Reconciliation& r) {
  std::vector<std::string> items;
  for (std::size_t n = 0; n < r.failed.size(); ++n) {
    items.push_back(r.failed[n] + " (" + r.failureErrors[n] + ")");
  }
  return joined(items);
}

std::string describe(const Reconciliation& r) {
  return "acknowledged " + std::to_string(r.acknowledged) + ", missing [" + joined(r.missing) +
         "], posted twice [" + joined(r.postedTwice) + "], failed [" + failedWithErrors(r) +
         "], unsent [" + joined(r.unsent) + "], stored in inbox " +
         std::to_string(r.storedInInbox) + ", duplicates " + std::to_string(r.duplicatesInInbox);
}

}  // namespace zt::faults
