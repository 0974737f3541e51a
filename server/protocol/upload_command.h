#pragma once
// Every upload command described once: its word, what precedes its block, what the terminal
// gets after the echo, how it is posted and whether an identical upload is posted again. The
// command handler, the posting and the inbox all read this table. Every upload is kept in the
// inbox before its echo.
#include <span>
#include <string>
#include <string_view>

#include "server/adapters/universal_data_mod.h"
#include "server/core/server_settings.h"
#include "server/core/upload_inbox.h"

namespace zt::protocol {

// What the terminal sends before the length and the block.
enum class UploadArgument {
  None,
  CountName,  // a line with the count's name (a file name in the count folder)
};

// What the terminal gets after the echo.
enum class UploadReply {
  Echo,
  EchoAndNumbers,  // the new stock card's and unit's numbers, as two lengths
  EchoAndOne,      // the line "1", also when nothing was received
};

// How the posting reaches the ERP.
enum class UploadFrame {
  Transaction,  // one transaction with the row of posted uploads, everything or nothing
  Files,        // files only, outside any transaction
};

// What an adapter operation is given to post one upload.
struct PostingCall {
  adapters::TztUniversalDataMod& adapter;
  const core::ServerSettings& settings;
  const core::InboxEntry& entry;  // with its block
  std::string& result;            // what the terminal is owed after the echo, as text
};

struct UploadCommand {
  std::string_view word;  // upper case
  UploadArgument argument;
  UploadReply reply;
  UploadFrame frame;
  core::DuplicateRule duplicates;
  bool needsVehicleLoading;  // refused (connection closed) when the program type has none
  void (*post)(const PostingCall& call);
};

std::span<const UploadCommand> uploadCommands();
// The upload command of an upper-case word, or null.
const UploadCommand* uploadCommandOf(std::string_view word);

}  // namespace zt::protocol
