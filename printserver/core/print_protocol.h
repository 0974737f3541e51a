#pragma once
// The print server's side of a terminal's connection:
//   command line      one of the commands below, compared without regard to case; any other
//                     line is ignored and nothing is sent
//   argument lines    as many as the command takes (PRINTDEPOHAREKET: target warehouse, source
//                     warehouse, staff), read as bytes and decoded as UTF-8 or Windows-1254
//   length line       the block's length as a decimal number; 0 or less ends the command with
//                     nothing sent
//   block             exactly that many bytes of print records
//   echo              the number of bytes received, 8 bytes big-endian, sent before printing
// A length line that is not a whole number, or one over the block cap, closes the connection; so
// does a peer that disconnects inside a block, and then nothing prints.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "common/transport.h"
#include "printserver/core/print_settings.h"

namespace zt::print {

struct PrintCommand {
  const char* name;  // "PRINTFATURA"
  PrintKind kind;
  int argumentLines;  // lines between the command and the length
};

// nullptr for a line that is no print command.
const PrintCommand* findPrintCommand(std::string_view line);

// One job as a terminal sent it.
struct ReceivedJob {
  const PrintCommand* command = nullptr;
  std::vector<std::string> arguments;  // UTF-8
  Bytes block;
  std::string peer;
};

class PrintJobSink {
 public:
  virtual ~PrintJobSink() = default;
  // Prints a job whose echo has been sent. Runs on the connection's thread; must not throw.
  virtual void print(const ReceivedJob& job) = 0;
};

inline constexpr std::uint64_t kDefaultMaxPrintBlockBytes = 16ull * 1024 * 1024;

// Serves commands until the peer closes the connection; returns normally then, and throws
// (ProtocolError, ConnectionClosed, a transport's time-out) when the connection is to be closed
// for another reason (the caller logs it with the peer).
void servePrintConnection(net::Transport& transport, const std::string& peer, PrintJobSink& sink,
                          std::uint64_t maxBlockBytes = kDefaultMaxPrintBlockBytes);

}  // namespace zt::print
