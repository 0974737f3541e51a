/*
 * Dispatches terminal command lines. serveConnection wraps the transport in a framed channel and
 * calls serverExecute until an exception ends the connection. serverExecute upper-cases each line,
 * looks it up in a fixed table of commands and hands any other word to the upload handler. The
 * context built for each command only refers to the server's settings, adapter and inbox, so
 * nothing carries over between commands.
 */
#include "server/protocol/command_handler.h"

#include <string>
#include <string_view>

#include "net/log.h"
#include "server/protocol/commands.h"
#include "server/protocol/upload_posting.h"

namespace zt::protocol {
namespace {

struct Command {
  std::string_view word;
  void (*handle)(CommandContext&);
};

// LOGIN only consumes its line and writes no reply.
void handleLogin(CommandContext&) {}

// The commands without an upload block; the upload commands are in upload_command.h. Words are
// compared whole, so no two can match the same line.
constexpr Command kCommands[] = {
    {"LOGIN", handleLogin},
    {"GETDATETIME", handleGetDateTime},
    {"GETSTOK", handleGetStok},
    {"GETBIRIM", handleGetBirim},
    {"GETDEPOLAR", handleGetDepolar},
    {"GETPERSONEL", handleGetPersonel},
    {"GETCARI", handleGetCari},
    {"GETBAYRAKKODLARI", handleGetBayrakKodlari},
    {"GETPICTURE", handleGetPicture},
    {"GETEKSTRE", handleGetEkstre},
    {"GETFATURA", handleGetFatura},
    {"GETDIZAYN", handleGetDizayn},
    {"GETPRGTYPE", handleGetPrgType},
    {"GETBOLGELER", handleGetBolgeler},
    {"GETPROTOKOL", handleGetProtokol},
    {"GETYETKILER", handleGetYetkiler},
    {"GETDEPOENVANTER", handleGetDepoEnvanter},
    {"GETSTOKHAREKETTANIM", handleGetStokHareketTanim},
    {"GETMUADILKOD", handleGetMuadilKod},
    {"ADDETIKETSERINO", handleAddEtiketSeriNo},
};

// Command words compare ASCII letters without case and are never trimmed.
std::string upperAscii(std::string_view line) {
  std::string upper(line);
  for (char& c : upper) {
    // Only a to z change; bytes of 128 and above pass through, so non-ASCII text is never altered.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

ztUniServer::ztUniServer(core::ServerSettings settings, std::filesystem::path exeDir,
                         SharedAdapter& adapter)
    : ztUniServer(std::move(settings), exeDir, adapter,
                  std::make_unique<core::UploadInbox>(exeDir)) {}

ztUniServer::ztUniServer(core::ServerSettings settings, std::filesystem::path exeDir,
                         SharedAdapter& adapter, std::unique_ptr<core::UploadInbox> inbox)
    : settings_(std::move(settings)),
      exeDir_(std::move(exeDir)),
      adapter_(adapter),
      inbox_(std::move(inbox)) {}

int ztUniServer::postUnfinishedUploads() {
  return protocol::postUnfinishedUploads(adapter_, *inbox_, settings_);
}

void ztUniServer::serverExecute(net::FramedChannel& channel, const std::string& peer) {
  const std::string word = upperAscii(channel.readLine());
  CommandContext ctx{channel, settings_, exeDir_, adapter_, peer, *inbox_};
  for (const Command& command : kCommands) {
    // Whole-word match: "GETSTOK" does not match "GETSTOKX" or " GETSTOK".
    if (word == command.word) {
      command.handle(ctx);
      return;
    }
  }
  // Its boolean result is ignored, so a word that is not an upload command either does nothing,
  // and the loop reads the next line.
  handleUploadCommand(ctx, word);  // an unknown line is ignored
}

void ztUniServer::serveConnection(net::Transport& transport, const std::string& peer) {
  net::FramedChannel channel(transport);
  try {
    // The loop has no normal exit; every end of a connection is an exception, and any one other
    // than ConnectionClosed, such as AbandonCommand or net::ProtocolError, is logged below.
    for (;;) serverExecute(channel, peer);
  } catch (const net::ConnectionClosed&) {
    // The terminal hung up: the normal end of a connection.
  } catch (const std::exception& e) {
    log::error(peer + ": connection closed: " + e.what());
  }
}

}  // namespace zt::protocol
