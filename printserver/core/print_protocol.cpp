/*
 * Reads print jobs from one terminal's connection and passes each one to a PrintJobSink. A job is
 * a command line found in the table, then that command's fixed number of argument lines, a length
 * line and a block of that many bytes. The server echoes the block's size before the job is
 * printed. Lines that name no command are skipped, and the loop ends when the terminal closes the
 * connection.
 */
#include "printserver/core/print_protocol.h"

#include <array>

#include "common/framing.h"
#include "common/number_text.h"
#include "common/windows1254.h"
#include "printserver/core/report_data.h"

namespace zt::print {
namespace {

// The third field is the number of argument lines read before the length; only the warehouse
// movement has any, three of them.
constexpr std::array<PrintCommand, 8> kCommands = {{
    {"PRINTETIKET", PrintKind::Label, 0},
    {"PRINTDEPOHAREKET", PrintKind::WarehouseMovement, 3},
    {"PRINTFATURA", PrintKind::SalesInvoice, 0},
    {"PRINTALISFATURA", PrintKind::PurchaseInvoice, 0},
    {"PRINTSATISIRSALIYE", PrintKind::SalesWaybill, 0},
    {"PRINTALISIRSALIYE", PrintKind::PurchaseWaybill, 0},
    {"PRINTSATISIADE", PrintKind::SalesReturn, 0},
    {"PRINTALISIADE", PrintKind::PurchaseReturn, 0},
}};

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The announced length; throws ProtocolError for anything but a whole number within the cap.
std::int64_t readBlockLength(net::FramedChannel& channel, std::uint64_t maxBlockBytes) {
  const std::string line = channel.readLine();
  // Spaces and tabs around the number are removed first, so " 120 \t" is accepted.
  const std::optional<std::int64_t> length = parseWholeNumber(trimBlanks(line));
  if (!length) throw net::ProtocolError("length line is not a whole number: \"" + line + "\"");
  // A zero or negative length passes here; the caller skips that job.
  if (*length > 0 && static_cast<std::uint64_t>(*length) > maxBlockBytes) {
    throw net::ProtocolError("block of " + line + " bytes is over the cap of " +
                             std::to_string(maxBlockBytes));
  }
  return *length;
}

}  // namespace

const PrintCommand* findPrintCommand(std::string_view line) {
  for (const PrintCommand& command : kCommands)
    if (sameName(line, command.name)) return &command;
  return nullptr;
}

void servePrintConnection(net::Transport& transport, const std::string& peer, PrintJobSink& sink,
                          std::uint64_t maxBlockBytes) {
  net::FramedChannel channel(transport);
  for (;;) {
    std::string line;
    try {
      line = channel.readLine();
    } catch (const net::ConnectionClosed&) {
      return;  // the terminal hangs up after each echo
    }
    ReceivedJob job;
    job.command = findPrintCommand(trimBlanks(line));
    // A line that names no command is dropped, and reading goes on with the next line.
    if (job.command == nullptr) continue;
    job.peer = peer;
    for (int i = 0; i < job.command->argumentLines; ++i)
      job.arguments.push_back(utf8OrWindows1254(channel.readRawLine()));
    const std::int64_t length = readBlockLength(channel, maxBlockBytes);
    // A length of 0 or less ends the job with no block read, no echo and nothing printed.
    if (length <= 0) continue;
    job.block = channel.readBlock(static_cast<std::uint64_t>(length));
    // The echo goes out before sink.print, which may wait behind a running job or an open
    // designer.
    channel.writeLength(static_cast<std::int64_t>(job.block.size()));
    sink.print(job);
  }
}

}  // namespace zt::print
