#pragma once
// Posting the uploads kept in the inbox: every upload command's block goes through the adapter
// operation of its command, inside the transaction frame, and its outcome is recorded on the
// inbox entry. Inside the same transaction a row goes into the server's table of posted uploads
// in the ERP database, so that after a crash between the ERP's commit and the inbox's record the
// server can tell a posted upload from one still to post.
#include <string>
#include <string_view>

#include "server/core/server_settings.h"
#include "server/core/upload_inbox.h"
#include "server/protocol/shared_adapter.h"

namespace zt::protocol {

// The server's table of posted uploads in the ERP database (created at start-up). SONUC keeps
// what the terminal is owed (READYENISTOK's two numbers), so that a restart can still answer.
inline constexpr const char* kPostedUploadsTable = "TBLZTGELENBLOK";
inline constexpr const char* kPostedUploadsTableSql =
    "CREATE TABLE TBLZTGELENBLOK (ID INTEGER NOT NULL IDENTITY(1,1), INBOXID INTEGER, "
    "HASH VARCHAR(64), TARIH DATETIME DEFAULT GETDATE(), SONUC VARCHAR(64), PRIMARY KEY(ID));\r\n"
    "CREATE INDEX TBLZTGELENBLOK_HASH ON TBLZTGELENBLOK (HASH);\r\n";
// Added to a table made before SONUC existed.
inline constexpr const char* kPostedUploadsResultColumnSql =
    "ALTER TABLE TBLZTGELENBLOK ADD SONUC VARCHAR(64)";

struct PostingOutcome {
  bool posted = false;
  std::string result;  // READYENISTOK: "<stock card number> <unit number>"
  std::string error;
};

// Posts the stored upload `entry` through its command's operation and records the outcome in the
// inbox (posted, or failed with the error and the batch that failed). A posting in a transaction
// commits together with its row of posted uploads, or not at all. A failed posting does not
// throw; an inbox that cannot record does (InboxError).
PostingOutcome postStoredUpload(SharedAdapter& shared, core::UploadInbox& inbox,
                                const core::ServerSettings& settings,
                                const core::InboxEntry& entry);

// At start-up: every entry left stored (the server stopped between storing and recording the
// outcome) is marked posted, with the result kept in the ERP, when the ERP holds its row of
// posted uploads, and posted otherwise.
// Returns the number of entries handled.
int postUnfinishedUploads(SharedAdapter& shared, core::UploadInbox& inbox,
                          const core::ServerSettings& settings);

// The operator's second try of a failed entry (after fixing the cause). Throws InboxError when
// `id` names no failed entry.
PostingOutcome repostFailedUpload(SharedAdapter& shared, core::UploadInbox& inbox,
                                  const core::ServerSettings& settings, std::int64_t id);

}  // namespace zt::protocol
