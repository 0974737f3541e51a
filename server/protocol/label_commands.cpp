// Label serial check-out. Serial numbers reach SQL only as quoted literals with doubled quotes;
// the release and the invoice serial lists are uploads (upload_command_table.cpp).
#include <string>

#include "server/adapters/posting_frame.h"
#include "server/protocol/commands.h"
#include "server/protocol/label_table.h"

namespace zt::protocol {

void handleAddEtiketSeriNo(CommandContext& ctx) {
  const std::string serial = ctx.channel.readLine();
  if (serial.empty()) {
    ctx.channel.writeLine("-2");
    return;
  }
  const LabelTable table = labelTableOf(ctx.settings);
  const std::string value = labelLiteral(table, serial);
  std::string barcode;
  {
    auto adapter = ctx.adapter.use();
    barcode =
        adapter->GetDBValue("Select BARKOD From " + table.name + " WITH(INDEX=" + table.index +
                                ") Where SERINO = " + value + " And (OKUNDU = 0 Or OKUNDU Is Null)",
                            std::string());
    if (!barcode.empty()) {
      // Answering with the barcode while the mark failed would let the label be used twice.
      try {
        adapters::PostingFrame frame(*adapter);
        adapter->conn().execute("Update " + table.name + " Set OKUNDU = 1 Where SERINO = " + value);
        frame.commit();
      } catch (const std::exception& e) {
        throw AbandonCommand(std::string("ADDETIKETSERINO: marking the label failed: ") + e.what());
      }
    }
  }
  ctx.channel.writeLine(barcode.empty() ? "-1" : barcode);
}

}  // namespace zt::protocol
