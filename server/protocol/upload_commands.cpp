// Uploads: the block is received, written to the inbox and echoed; then it is posted from the
// inbox (upload_posting.h). A posting failure is kept in the inbox as failed; the connection
// stays open. An upload identical to an earlier one is echoed and not posted again, as its
// command's duplicate rule says.
#include <string>
#include <string_view>

#include "common/number_text.h"
#include "net/log.h"
#include "server/protocol/commands.h"
#include "server/protocol/count_name.h"
#include "server/protocol/upload_command.h"
#include "server/protocol/upload_posting.h"

namespace zt::protocol {
namespace {

// Posts a received upload, or records why it is not posted (a duplicate). Returns what the
// posting gave: for a duplicate the original's outcome.
PostingOutcome finishUpload(CommandContext& ctx, const ReceivedUpload& upload) {
  if (upload.original) {
    const core::InboxEntry& original = *upload.original;
    log::info(ctx.peer + " " + upload.entry.command + ": upload #" +
              formatInteger(upload.entry.id) + " is the same as #" + formatInteger(original.id) +
              " (" + std::string(core::stateName(original.state)) + "), not posted again");
    PostingOutcome outcome;
    outcome.posted = original.state == core::InboxState::Posted;
    outcome.result = original.result;
    return outcome;
  }
  return postStoredUpload(ctx.adapter, ctx.inbox, ctx.settings, upload.entry);
}

// The new card's numbers as the adapter gave them (-1 and -1 from an ERP that makes no cards).
// Closing the connection tells the terminal the card was not created: it sends it again.
void sendNewStockNumbers(CommandContext& ctx, const PostingOutcome& outcome) {
  const auto blank = outcome.result.find(' ');
  if (!outcome.posted || blank == std::string::npos) {
    throw AbandonCommand("READYENISTOK: the new stock card was not created");
  }
  const auto stock = parseWholeNumber(outcome.result.substr(0, blank));
  const auto unit = parseWholeNumber(outcome.result.substr(blank + 1));
  if (!stock || !unit) throw AbandonCommand("READYENISTOK: no card numbers kept for the upload");
  ctx.channel.writeLength(*stock);
  ctx.channel.writeLength(*unit);
}

void handleUpload(CommandContext& ctx, const UploadCommand& command) {
  // Without vehicle loading the block would otherwise be read as command lines.
  if (command.needsVehicleLoading && !ctx.settings.vehicleLoading()) {
    throw AbandonCommand(std::string(command.word) +
                         ": vehicle loading is off for this program type");
  }
  std::string argument;
  if (command.argument == UploadArgument::CountName) {
    argument = plainCountName(ctx.channel.readRawLine());
  }
  const auto received = receiveUpload(ctx, command.word, argument, command.duplicates);
  if (!received) {
    if (command.reply == UploadReply::EchoAndOne) ctx.channel.writeLine("1");
    return;
  }
  const PostingOutcome outcome = finishUpload(ctx, *received);
  // The terminal never saw the echo: the upload is safe, the connection ends here.
  if (!received->echoed) throw net::ConnectionClosed("the terminal left before the echo");
  switch (command.reply) {
    case UploadReply::Echo:
      return;
    case UploadReply::EchoAndOne:
      if (!outcome.posted) throw AbandonCommand(std::string(command.word) + ": posting failed");
      ctx.channel.writeLine("1");
      return;
    case UploadReply::EchoAndNumbers:
      sendNewStockNumbers(ctx, outcome);
      return;
  }
}

}  // namespace

bool handleUploadCommand(CommandContext& ctx, std::string_view word) {
  const UploadCommand* command = uploadCommandOf(word);
  if (!command) return false;
  handleUpload(ctx, *command);
  return true;
}

}  // namespace zt::protocol
