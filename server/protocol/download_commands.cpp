// Downloads: the block is assembled completely (under the adapter lock) before the first
// byte is sent, so the length is exact and the lock is never held during network I/O.
#include <string>

#include "common/number_text.h"
#include "common/record_layout.h"
#include "common/wire_date.h"
#include "common/wire_records.h"
#include "server/protocol/commands.h"

namespace zt::protocol {
namespace {

using Adapter = adapters::TztUniversalDataMod;

void download(CommandContext& ctx, void (Adapter::*source)(Bytes&)) {
  Bytes block;
  {
    auto adapter = ctx.adapter.use();
    ((*adapter).*source)(block);
  }
  sendReply(ctx.channel, block);
}

// Paged downloads: the argument is the largest key the terminal holds. It reaches the adapter
// only as a parsed whole number; anything else gets an empty page.
void pagedDownload(CommandContext& ctx, void (Adapter::*source)(Bytes&, const std::string&)) {
  const std::string lastKey = ctx.channel.readLine();
  Bytes block;
  if (const auto key = parseWholeNumber(lastKey)) {
    auto adapter = ctx.adapter.use();
    ((*adapter).*source)(block, formatInteger(*key));
  }
  sendReply(ctx.channel, block);
}

}  // namespace

void handleGetDateTime(CommandContext& ctx) {
  const wire::CivilDateTime now = wire::nowLocal();
  wire::TSaatRec rec;
  rec.day = static_cast<std::uint16_t>(now.day);
  rec.month = static_cast<std::uint16_t>(now.month);
  rec.year = static_cast<std::uint16_t>(now.year);
  rec.hour = static_cast<std::uint16_t>(now.hour);
  rec.minute = static_cast<std::uint16_t>(now.minute);
  rec.second = static_cast<std::uint16_t>(now.second);
  Bytes block;
  wire::appendRecord(block, rec);
  sendReply(ctx.channel, block);
}

void handleGetStok(CommandContext& ctx) {
  pagedDownload(ctx, &Adapter::CreateStokStream);
}
void handleGetBirim(CommandContext& ctx) {
  pagedDownload(ctx, &Adapter::CreateBirimStream);
}
void handleGetCari(CommandContext& ctx) {
  pagedDownload(ctx, &Adapter::CreateCariStream);
}
void handleGetPicture(CommandContext& ctx) {
  pagedDownload(ctx, &Adapter::CreatePictureStream);
}
void handleGetDepolar(CommandContext& ctx) {
  download(ctx, &Adapter::CreateDepoStream);
}
void handleGetPersonel(CommandContext& ctx) {
  download(ctx, &Adapter::CreatePersonelStream);
}
void handleGetBayrakKodlari(CommandContext& ctx) {
  download(ctx, &Adapter::CreateBayrakKodStream);
}
void handleGetDepoEnvanter(CommandContext& ctx) {
  download(ctx, &Adapter::CreateEnvanterStream);
}
void handleGetStokHareketTanim(CommandContext& ctx) {
  download(ctx, &Adapter::CreateStokHareketTanimStream);
}
void handleGetMuadilKod(CommandContext& ctx) {
  download(ctx, &Adapter::CreateMuadilKodStream);
}

void handleGetEkstre(CommandContext& ctx) {
  const std::string argument = ctx.channel.readLine();
  const auto customer = parseWholeNumber(argument);
  if (!customer || *customer < INT32_MIN || *customer > INT32_MAX) {
    throw AbandonCommand("GETEKSTRE: customer number is not a whole number: " + argument);
  }
  Bytes block;
  {
    auto adapter = ctx.adapter.use();
    adapter->CreateEkstreStream(static_cast<std::int32_t>(*customer), block);
  }
  sendReply(ctx.channel, block);
}

void handleGetFatura(CommandContext& ctx) {
  const std::string documentNumber = ctx.channel.readLine();
  // Without vehicle loading nothing would answer, and the terminal would wait forever.
  if (!ctx.settings.vehicleLoading()) {
    throw AbandonCommand("GETFATURA: vehicle loading is off for this program type");
  }
  Bytes block;
  {
    auto adapter = ctx.adapter.use();
    adapter->CreateFaturaStream(block, documentNumber);
  }
  sendReply(ctx.channel, block);
}

void handleGetPrgType(CommandContext& ctx) {
  ctx.channel.writeLine("OK");
  ctx.channel.writeLine(formatInteger(ctx.settings.programType));
}

}  // namespace zt::protocol
