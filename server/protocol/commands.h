#pragma once
// The handling of each terminal command. Each function reads the command's argument lines and
// block from the context's channel and writes its reply; it throws to close the connection.
#include "server/protocol/command_context.h"

namespace zt::protocol {

// Downloads answered by the adapter, the clock or the program settings.
void handleGetDateTime(CommandContext& ctx);
void handleGetStok(CommandContext& ctx);
void handleGetBirim(CommandContext& ctx);
void handleGetDepolar(CommandContext& ctx);
void handleGetPersonel(CommandContext& ctx);
void handleGetCari(CommandContext& ctx);
void handleGetBayrakKodlari(CommandContext& ctx);
void handleGetPicture(CommandContext& ctx);
void handleGetEkstre(CommandContext& ctx);
void handleGetFatura(CommandContext& ctx);
void handleGetPrgType(CommandContext& ctx);
void handleGetDepoEnvanter(CommandContext& ctx);
void handleGetStokHareketTanim(CommandContext& ctx);
void handleGetMuadilKod(CommandContext& ctx);

// Downloads answered from the server's own store files.
void handleGetDizayn(CommandContext& ctx);
void handleGetBolgeler(CommandContext& ctx);
void handleGetProtokol(CommandContext& ctx);
void handleGetYetkiler(CommandContext& ctx);

// Uploads posted into the ERP inside a transaction, and the count files.
void handleReadDepoHareket(CommandContext& ctx);
void handleReadDepoKabul(CommandContext& ctx);
void handleReadStokHareket(CommandContext& ctx);
void handleReadSatFat(CommandContext& ctx);
void handleReadAlFat(CommandContext& ctx);
void handleReadSatFatIade(CommandContext& ctx);
void handleReadAlFatIade(CommandContext& ctx);
void handleReadSatIrs(CommandContext& ctx);
void handleReadAlIrs(CommandContext& ctx);
void handleReadAlSip(CommandContext& ctx);
void handleReadVerSip(CommandContext& ctx);
void handleReadCariGiris(CommandContext& ctx);
void handleReadAracYukleme(CommandContext& ctx);
void handleReadSayim(CommandContext& ctx);
void handleReadYeniStok(CommandContext& ctx);

// Label serial numbers and invoice serial lists.
void handleAddEtiketSeriNo(CommandContext& ctx);
void handleDeleteEtiketSeriNo(CommandContext& ctx);
void handleSaveFaturaSeriNo(CommandContext& ctx);

}  // namespace zt::protocol
