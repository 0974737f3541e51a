// Uploads: the block is received and echoed first; posting happens in one transaction on the
// adapter's connection. A posting failure is rolled back and logged; the terminal already has
// its echo and the connection stays open.
#include <functional>
#include <string>
#include <string_view>

#include "server/core/log.h"
#include "server/protocol/commands.h"

namespace zt::protocol {
namespace {

using adapters::TDepoHareketTip;
using adapters::TFaturaTip;
using Adapter = adapters::TztUniversalDataMod;

// Runs `post` between start and commit; rolls back on failure. Returns whether it committed.
bool postInTransaction(CommandContext& ctx, const char* command,
                       const std::function<void(Adapter&)>& post) {
  auto adapter = ctx.adapter.use();
  try {
    runInTransaction(adapter->conn(), [&] { post(*adapter); });
    return true;
  } catch (const std::exception& e) {
    log::error(ctx.peer + " " + command + ": posting failed and was rolled back: " + e.what());
    return false;
  }
}

void uploadFatura(CommandContext& ctx, const char* command, TFaturaTip tip) {
  const auto block = receiveBlock(ctx);
  if (!block) return;
  postInTransaction(ctx, command, [&](Adapter& a) { a.ReadFatura(tip, *block); });
}

void uploadDepoHareket(CommandContext& ctx, const char* command, TDepoHareketTip tip) {
  const auto block = receiveBlock(ctx);
  if (!block) return;
  postInTransaction(ctx, command, [&](Adapter& a) { a.ReadDepoHareket(tip, *block); });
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
  uploadDepoHareket(ctx, "READDEPOHAREKET", TDepoHareketTip::dhtDepoHareket);
}
void handleReadDepoKabul(CommandContext& ctx) {
  uploadDepoHareket(ctx, "READDEPOKABUL", TDepoHareketTip::dhtDepoKabul);
}
void handleReadStokHareket(CommandContext& ctx) {
  uploadDepoHareket(ctx, "READSTOKHAREKET", TDepoHareketTip::dhtStokHareket);
}
void handleReadSatFat(CommandContext& ctx) {
  uploadFatura(ctx, "READSATFAT", TFaturaTip::ftSatis);
}
void handleReadAlFat(CommandContext& ctx) {
  uploadFatura(ctx, "READALFAT", TFaturaTip::ftAlis);
}
void handleReadSatFatIade(CommandContext& ctx) {
  uploadFatura(ctx, "READSATFATIADE", TFaturaTip::ftSatisIade);
}
void handleReadAlFatIade(CommandContext& ctx) {
  uploadFatura(ctx, "READALFATIADE", TFaturaTip::ftAlisIade);
}
void handleReadSatIrs(CommandContext& ctx) {
  uploadFatura(ctx, "READSATIRS", TFaturaTip::ftSatisIrsaliye);
}
void handleReadAlIrs(CommandContext& ctx) {
  uploadFatura(ctx, "READALIRS", TFaturaTip::ftAlisIrsaliye);
}
void handleReadAlSip(CommandContext& ctx) {
  uploadFatura(ctx, "READALSIP", TFaturaTip::ftAlinanSiparis);
}
void handleReadVerSip(CommandContext& ctx) {
  uploadFatura(ctx, "READVERSIP", TFaturaTip::ftVerilenSiparis);
}

void handleReadCariGiris(CommandContext& ctx) {
  const auto block = receiveBlock(ctx);
  if (!block) return;
  postInTransaction(ctx, "READCARIGIRIS", [&](Adapter& a) { a.ReadCariIslem(0, *block); });
}

void handleReadAracYukleme(CommandContext& ctx) {
  // Without vehicle loading the block would otherwise be read as command lines.
  if (!ctx.settings.vehicleLoading()) {
    throw AbandonCommand("READARACYUKLEME: vehicle loading is off for this program type");
  }
  const auto block = receiveBlock(ctx);
  if (!block) return;
  postInTransaction(ctx, "READARACYUKLEME", [&](Adapter& a) { a.ReadAracYukleme(*block); });
}

void handleReadSayim(CommandContext& ctx) {
  const std::string name = plainCountName(ctx.channel.readLine());
  const auto block = receiveBlock(ctx);
  if (!block) return;
  try {
    auto adapter = ctx.adapter.use();
    adapter->ReadSayim(name, *block);
  } catch (const std::exception& e) {
    log::error(ctx.peer + " READSAYIM: count file not written: " + e.what());
  }
}

void handleReadYeniStok(CommandContext& ctx) {
  const auto block = receiveBlock(ctx);
  if (!block) return;
  std::int64_t stockNumber = -1;
  std::int64_t unitNumber = -1;
  const bool committed = postInTransaction(
      ctx, "READYENISTOK", [&](Adapter& a) { a.ReadYeniStok(*block, stockNumber, unitNumber); });
  // The terminal waits for the two numbers; closing tells it the card was not created.
  if (!committed) throw AbandonCommand("READYENISTOK: the new stock card was not created");
  ctx.channel.writeLength(stockNumber);
  ctx.channel.writeLength(unitNumber);
}

}  // namespace zt::protocol
