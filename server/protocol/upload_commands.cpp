// Uploads: the block is received, written to the inbox and echoed; then it is posted from the
// inbox in one transaction on the adapter's connection. A posting failure is rolled back and
// kept in the inbox as failed; the connection stays open. An upload identical to an earlier one
// is echoed and not posted again.
#include <functional>
#include <string>
#include <string_view>

#include "common/number_text.h"
#include "server/core/log.h"
#include "server/protocol/commands.h"
#include "server/protocol/upload_posting.h"

namespace zt::protocol {
namespace {

// Posts a received upload, or records why it is not posted (a duplicate). Returns what the
// posting gave: for a duplicate the original's outcome.
PostingOutcome finishUpload(CommandContext& ctx, const ReceivedUpload& upload) {
  const UploadKind* kind = uploadKindOf(upload.entry.command);
  if (upload.original && kind && kind->deduplicate) {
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

// The terminal never saw the echo: the upload is safe and posted, the connection ends here.
void closeWhenNotEchoed(const ReceivedUpload& upload) {
  if (!upload.echoed) throw net::ConnectionClosed("the terminal left before the echo");
}

void upload(CommandContext& ctx, const char* command, std::string_view argument = {}) {
  const auto received = receiveUpload(ctx, command, argument);
  if (!received) return;
  finishUpload(ctx, *received);
  closeWhenNotEchoed(*received);
}

// A count name becomes a file name inside the count folder: separators, characters that file
// names cannot hold (the terminal's non-ASCII letters arrive as '?') and dot runs are replaced,
// so the count is stored rather than refused after the terminal has its echo.
std::string plainCountName(const std::string& name) {
  std::string plain;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    const bool forbidden =
        u < 32 || u == 127 || std::string_view("/\\:<>\"|?*").find(c) != std::string_view::npos;
    plain.push_back(forbidden ? '_' : c);
  }
  for (std::size_t dots = plain.find(".."); dots != std::string::npos; dots = plain.find("..")) {
    plain.replace(dots, 2, "__");
  }
  return plain.empty() ? "SAYIM" : plain;
}

}  // namespace

void handleReadDepoHareket(CommandContext& ctx) {
  upload(ctx, "READDEPOHAREKET");
}
void handleReadDepoKabul(CommandContext& ctx) {
  upload(ctx, "READDEPOKABUL");
}
void handleReadStokHareket(CommandContext& ctx) {
  upload(ctx, "READSTOKHAREKET");
}
void handleReadSatFat(CommandContext& ctx) {
  upload(ctx, "READSATFAT");
}
void handleReadAlFat(CommandContext& ctx) {
  upload(ctx, "READALFAT");
}
void handleReadSatFatIade(CommandContext& ctx) {
  upload(ctx, "READSATFATIADE");
}
void handleReadAlFatIade(CommandContext& ctx) {
  upload(ctx, "READALFATIADE");
}
void handleReadSatIrs(CommandContext& ctx) {
  upload(ctx, "READSATIRS");
}
void handleReadAlIrs(CommandContext& ctx) {
  upload(ctx, "READALIRS");
}
void handleReadAlSip(CommandContext& ctx) {
  upload(ctx, "READALSIP");
}
void handleReadVerSip(CommandContext& ctx) {
  upload(ctx, "READVERSIP");
}

void handleReadCariGiris(CommandContext& ctx) {
  upload(ctx, "READCARIGIRIS");
}

void handleReadAracYukleme(CommandContext& ctx) {
  // Without vehicle loading the block would otherwise be read as command lines.
  if (!ctx.settings.vehicleLoading()) {
    throw AbandonCommand("READARACYUKLEME: vehicle loading is off for this program type");
  }
  upload(ctx, "READARACYUKLEME");
}

void handleReadSayim(CommandContext& ctx) {
  const std::string name = plainCountName(ctx.channel.readLine());
  upload(ctx, "READSAYIM", name);
}

void handleReadYeniStok(CommandContext& ctx) {
  const auto received = receiveUpload(ctx, "READYENISTOK");
  if (!received) return;
  const PostingOutcome outcome = finishUpload(ctx, *received);
  closeWhenNotEchoed(*received);
  // The terminal waits for the two numbers; closing tells it the card was not created.
  std::int64_t stockNumber = 0;
  std::int64_t unitNumber = 0;
  const auto blank = outcome.result.find(' ');
  if (outcome.posted && blank != std::string::npos) {
    stockNumber = parseWholeNumber(outcome.result.substr(0, blank)).value_or(0);
    unitNumber = parseWholeNumber(outcome.result.substr(blank + 1)).value_or(0);
  }
  if (stockNumber <= 0 || unitNumber <= 0) {
    throw AbandonCommand("READYENISTOK: the new stock card was not created");
  }
  ctx.channel.writeLength(stockNumber);
  ctx.channel.writeLength(unitNumber);
}

void handleDeleteEtiketSeriNo(CommandContext& ctx) {
  if (const auto received = receiveUpload(ctx, "DELETEETIKETSERINO")) {
    if (!finishUpload(ctx, *received).posted) {
      throw AbandonCommand("DELETEETIKETSERINO: release failed");
    }
    closeWhenNotEchoed(*received);
  }
  ctx.channel.writeLine("1");
}

void handleSaveFaturaSeriNo(CommandContext& ctx) {
  upload(ctx, "SAVEFATURASERINO");
}

}  // namespace zt::protocol
