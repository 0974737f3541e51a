/*
 * Posts stored uploads from the inbox to the ERP and records each outcome in the inbox.
 * postStoredUpload runs the command's posting under the adapter lock and marks the entry posted or
 * failed. For the transaction frame, the posting and a marker row in the posted-uploads table
 * commit together. postUnfinishedUploads walks entries still stored and uses that marker row to
 * tell uploads committed before a stop from ones still to post. repostFailedUpload retries one
 * failed entry.
 */
#include "server/protocol/upload_posting.h"

#include <optional>

#include "common/number_text.h"
#include "common/sql_text.h"
#include "server/adapters/posting_frame.h"
#include "net/log.h"
#include "server/protocol/upload_command.h"

namespace zt::protocol {
namespace {

using Adapter = adapters::TztUniversalDataMod;

// The marker row ties the inbox id and the block's hash to the result text. It is written in the
// posting's own transaction, so it exists only if the posting committed.
std::string markerInsert(const core::InboxEntry& entry, const std::string& result) {
  return std::string("INSERT INTO ") + kPostedUploadsTable + " (INBOXID, HASH, SONUC) VALUES (" +
         formatInteger(entry.id) + ", " + sqlQuote(entry.hash) + ", " + sqlQuote(result) + ")";
}

// The result kept with the entry's row of posted uploads, or nullopt when the ERP has no row.
std::optional<std::string> postedResult(Adapter& adapter, const core::InboxEntry& entry) {
  const auto rows = adapter.conn().open(std::string("SELECT SONUC FROM ") + kPostedUploadsTable +
                                        " WHERE INBOXID = " + formatInteger(entry.id) +
                                        " AND HASH = " + sqlQuote(entry.hash));
  // No row means the transaction never committed, so the upload is posted again.
  if (!rows->next()) return std::nullopt;
  // A NULL SONUC reads as an empty result, which still counts as posted.
  return rows->isNull("SONUC") ? std::string() : rows->text("SONUC");
}

}  // namespace

PostingOutcome postStoredUpload(SharedAdapter& shared, core::UploadInbox& inbox,
                                const core::ServerSettings& settings,
                                const core::InboxEntry& entry) {
  PostingOutcome outcome;
  std::string failedBatch;
  try {
    const UploadCommand* command = uploadCommandOf(entry.command);
    if (!command) throw std::invalid_argument("no posting for the command " + entry.command);
    auto adapter = shared.use();
    // The posting writes the text the terminal is owed straight into outcome.result.
    const PostingCall call{*adapter, settings, entry, outcome.result};
    if (command->frame == UploadFrame::Transaction) {
      adapters::PostingFrame frame(*adapter);
      command->post(call);
      adapter->conn().execute(markerInsert(entry, outcome.result));
      frame.commit();
    } else {
      // Files postings leave no marker row, so after a restart they are always posted again.
      command->post(call);
    }
    outcome.posted = true;
  } catch (const adapters::FailedBatch& e) {
    outcome.error = e.what();
    // The batch that failed is stored with the failed entry.
    failedBatch = e.batch;
  } catch (const std::exception& e) {
    outcome.error = e.what();
  }
  if (outcome.posted) {
    inbox.markPosted(entry.id, outcome.result);
  } else {
    // A failed posting owes the terminal nothing, so any partial result the posting wrote is
    // dropped before the entry is marked.
    outcome.result.clear();
    log::error(entry.peer + " " + entry.command + ": upload #" + formatInteger(entry.id) +
               " not posted, kept in the inbox as failed: " + outcome.error);
    inbox.markFailed(entry.id, outcome.error, failedBatch);
  }
  return outcome;
}

int postUnfinishedUploads(SharedAdapter& shared, core::UploadInbox& inbox,
                          const core::ServerSettings& settings) {
  int handled = 0;
  for (const core::InboxEntry& entry : inbox.list(core::InboxState::Stored, true)) {
    const UploadCommand* command = uploadCommandOf(entry.command);
    std::optional<std::string> posted;
    // An entry with an unknown command skips the lookup; postStoredUpload then throws on it and
    // marks it failed.
    if (command && command->frame == UploadFrame::Transaction) {
      auto adapter = shared.use();
      posted = postedResult(*adapter, entry);
    }
    if (posted) {
      inbox.markPosted(entry.id, *posted);
      log::info("upload #" + formatInteger(entry.id) + " " + entry.command +
                " was posted before the server stopped");
    } else {
      const PostingOutcome outcome = postStoredUpload(shared, inbox, settings, entry);
      log::info("upload #" + formatInteger(entry.id) + " " + entry.command +
                (outcome.posted ? " posted after the restart" : " failed after the restart"));
    }
    ++handled;
  }
  return handled;
}

PostingOutcome repostFailedUpload(SharedAdapter& shared, core::UploadInbox& inbox,
                                  const core::ServerSettings& settings, std::int64_t id) {
  const auto entry = inbox.entry(id);
  // Only failed entries can be reposted; a missing id or one in another state throws InboxError.
  if (!entry || entry->state != core::InboxState::Failed) {
    throw core::InboxError("upload #" + formatInteger(id) + " is not a failed upload");
  }
  return postStoredUpload(shared, inbox, settings, *entry);
}

}  // namespace zt::protocol
