/*
 * Shared pieces of the download steps: a strict "OK" check, reading a length-prefixed block reply,
 * running a step in its own transaction or in the caller's, emptying tables, and cutting a block
 * into fixed-size records for a prepared insert. Error texts quote at most the first 64 characters
 * of the server's line.
 */
#include "mobile/core/download_step_support.h"

namespace zt::mobile::download {

namespace {
constexpr std::size_t kQuotedLineChars = 64;
}  // namespace

bool isOkLine(std::string_view line) {
  return line.size() == 2 && (line[0] == 'O' || line[0] == 'o') &&
         (line[1] == 'K' || line[1] == 'k');
}

std::string quotedStart(std::string_view line) {
  return "\"" + std::string(line.substr(0, kQuotedLineChars)) + "\"";
}

void failNotOk(std::string_view command, std::string_view line) {
  throw DownloadError(std::string(command) + ": sunucu \"OK\" yerine " + quotedStart(line) +
                      " gönderdi");
}

Bytes readBlockReply(ServerConnection& client, std::string_view command) {
  const std::string line = client.readLine();
  if (!isOkLine(line)) failNotOk(command, line);
  const std::int64_t length = client.readLength();
  // A length of zero or less ends the reply without reading a block.
  if (length <= 0) return {};
  return client.readBlock(static_cast<std::uint64_t>(length));
}

void inStepTransaction(DownloadContext& ctx, const std::function<void()>& work) {
  if (!ctx.transactionPerStep) {
    work();
    return;
  }
  ctx.db.startTransaction();
  try {
    work();
  } catch (...) {
    ctx.db.rollback();
    throw;
  }
  ctx.db.commit();
}

// The command goes out before the transaction starts. The DELETE runs before the reply is read, so
// a failed read rolls the DELETE back when the step has its own transaction.
void singleReplyStep(DownloadContext& ctx, std::string_view status, std::string_view command,
                     std::string_view table, RecordInsert (*makeInsert)(LocalDatabase&)) {
  ctx.feedback.showStatus(status);
  ctx.client.writeLine(command);
  inStepTransaction(ctx, [&] {
    deleteRows(ctx.db, {table});
    const Bytes block = readBlockReply(ctx.client, command);
    RecordInsert insert = makeInsert(ctx.db);
    insertRecords(insert, block);
  });
}

std::size_t insertRecords(RecordInsert& insert, ByteView block) {
  // With 250 bytes and 100-byte records this inserts 2 records and ignores the last 50 bytes.
  const std::size_t count = block.size() / insert.recordBytes();
  for (std::size_t i = 0; i < count; ++i) {
    insert.insert(block.subspan(i * insert.recordBytes(), insert.recordBytes()));
  }
  return count;
}

void deleteRows(LocalDatabase& db, const std::vector<std::string_view>& tables) {
  for (std::string_view table : tables) db.execute("DELETE FROM " + std::string(table));
}

}  // namespace zt::mobile::download
