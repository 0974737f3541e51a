#pragma once
// The handling of each terminal command. Each function reads the command's argument lines and
// block from the context's channel and writes its reply; it throws to close the connection.
#include <string_view>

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

// Uploads (upload_command.h): when `word` (upper case) is an upload command, handles it and
// returns true.
bool handleUploadCommand(CommandContext& ctx, std::string_view word);

// Label serial check-out.
void handleAddEtiketSeriNo(CommandContext& ctx);

}  // namespace zt::protocol
