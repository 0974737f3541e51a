#pragma once
// What the download steps share: reading a reply strictly, the step's transaction, and the
// common form of a step that gets one reply of records.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "common/record_cursor.h"
#include "mobile/core/download_steps.h"
#include "mobile/core/local_database.h"
#include "mobile/core/record_insert.h"
#include "mobile/core/server_connection.h"
#include "mobile/core/user_feedback.h"

namespace zt::mobile::download {

bool isOkLine(std::string_view line);  // "OK" in any case
// The start of a line received from the server, quoted, for an error text: the line may be
// anything up to the line limit.
std::string quotedStart(std::string_view line);
// Throws DownloadError: `command` was answered with `line` instead of "OK".
[[noreturn]] void failNotOk(std::string_view command, std::string_view line);

// A download reply: "OK", the length, the block. The block is empty for a length of 0 or less.
// A first line other than "OK" throws DownloadError; a broken connection throws from the read.
Bytes readBlockReply(ServerConnection& client, std::string_view command);

// Runs `work` in the step's own transaction when the context asks for one: committed at the
// end, rolled back (and the error rethrown) on failure.
void inStepTransaction(DownloadContext& ctx, const std::function<void()>& work);

void deleteRows(LocalDatabase& db, const std::vector<std::string_view>& tables);

// Steps with one reply: status, command, DELETE, one INSERT per whole record (a trailing piece
// shorter than a record is ignored).
template <class R>
void singleReplyStep(DownloadContext& ctx, std::string_view status, std::string_view command,
                     std::string_view table, std::string (*insert)(const R&)) {
  ctx.feedback.showStatus(status);
  ctx.client.writeLine(command);
  inStepTransaction(ctx, [&] {
    deleteRows(ctx.db, {table});
    const Bytes block = readBlockReply(ctx.client, command);
    wire::RecordCursor cursor(block);
    while (cursor.available<R>() > 0) ctx.db.execute(insert(cursor.take<R>()));
  });
}

// The same for a table filled through its prepared insert, straight from the block's bytes.
void singleReplyStep(DownloadContext& ctx, std::string_view status, std::string_view command,
                     std::string_view table, RecordInsert (*makeInsert)(LocalDatabase&));

// Inserts every whole record of `block` (a trailing piece shorter than a record is ignored);
// returns how many.
std::size_t insertRecords(RecordInsert& insert, ByteView block);

}  // namespace zt::mobile::download
