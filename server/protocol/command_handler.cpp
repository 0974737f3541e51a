#include "server/protocol/command_handler.h"

#include <string_view>

#include "server/core/log.h"
#include "server/protocol/commands.h"
#include "server/protocol/upload_posting.h"

namespace zt::protocol {
namespace {

struct Command {
  std::string_view word;
  void (*handle)(CommandContext&);
};

void handleLogin(CommandContext&) {}

// In the order the words are tested; the first match wins.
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
    {"READDEPOHAREKET", handleReadDepoHareket},
    {"READDEPOKABUL", handleReadDepoKabul},
    {"READSTOKHAREKET", handleReadStokHareket},
    {"READSATFAT", handleReadSatFat},
    {"READALFAT", handleReadAlFat},
    {"READSATFATIADE", handleReadSatFatIade},
    {"READALFATIADE", handleReadAlFatIade},
    {"READSATIRS", handleReadSatIrs},
    {"READALIRS", handleReadAlIrs},
    {"READALSIP", handleReadAlSip},
    {"READVERSIP", handleReadVerSip},
    {"READCARIGIRIS", handleReadCariGiris},
    {"READARACYUKLEME", handleReadAracYukleme},
    {"READSAYIM", handleReadSayim},
    {"READYENISTOK", handleReadYeniStok},
    {"ADDETIKETSERINO", handleAddEtiketSeriNo},
    {"DELETEETIKETSERINO", handleDeleteEtiketSeriNo},
    {"SAVEFATURASERINO", handleSaveFaturaSeriNo},
};

// Whole-line comparison, ASCII letters case-insensitive, no trimming.
bool sameWord(std::string_view line, std::string_view word) {
  if (line.size() != word.size()) return false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != word[i]) return false;
  }
  return true;
}

}  // namespace

ztUniServer::ztUniServer(core::ServerSettings settings, std::filesystem::path exeDir,
                         SharedAdapter& adapter)
    : settings_(std::move(settings)),
      exeDir_(std::move(exeDir)),
      adapter_(adapter),
      inbox_(std::make_unique<core::UploadInbox>(exeDir_)) {}

int ztUniServer::postUnfinishedUploads() {
  return protocol::postUnfinishedUploads(adapter_, *inbox_, settings_);
}

void ztUniServer::serverExecute(net::FramedChannel& channel, const std::string& peer) {
  const std::string line = channel.readLine();
  for (const Command& command : kCommands) {
    if (sameWord(line, command.word)) {
      CommandContext ctx{channel, settings_, exeDir_, adapter_, peer, *inbox_};
      command.handle(ctx);
      return;
    }
  }
}

void ztUniServer::serveConnection(net::Transport& transport, const std::string& peer) {
  net::FramedChannel channel(transport);
  try {
    for (;;) serverExecute(channel, peer);
  } catch (const net::ConnectionClosed&) {
    // The terminal hung up: the normal end of a connection.
  } catch (const std::exception& e) {
    log::error(peer + ": connection closed: " + e.what());
  }
}

}  // namespace zt::protocol
