// Label serial numbers (check-out and release) and the serial lists read for an invoice.
// Serial numbers and barcodes reach SQL only as quoted literals with doubled quotes.
#include <string>
#include <vector>

#include "common/record_blocks.h"
#include "common/sql_text.h"
#include "server/core/log.h"
#include "server/protocol/commands.h"

namespace zt::protocol {
namespace {

constexpr std::size_t kSerialRecordBytes = 130;

struct LabelTable {
  std::string name;
  std::string index;
  bool wideText;  // NVARCHAR columns take N'' literals; VARCHAR ones plain, to keep the index
};

LabelTable labelTable(const CommandContext& ctx) {
  if (ctx.settings.yarnShipment) return {"TBLIPLIKCUVAL", "TBLIPLIKCUVAL_SERINO", false};
  const std::string name = ctx.settings.labelTable();
  return {name, name + "_INDEX", true};
}

std::string literal(const LabelTable& table, const std::string& text) {
  return table.wideText ? sqlNQuote(text) : sqlQuote(text);
}

}  // namespace

void handleAddEtiketSeriNo(CommandContext& ctx) {
  const std::string serial = ctx.channel.readLine();
  if (serial.empty()) {
    ctx.channel.writeLine("-2");
    return;
  }
  const LabelTable table = labelTable(ctx);
  const std::string value = literal(table, serial);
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
        runInTransaction(adapter->conn(), [&] {
          adapter->conn().execute("Update " + table.name +
                                  " Set OKUNDU = 1 Where SERINO = " + value);
        });
      } catch (const std::exception& e) {
        throw AbandonCommand(std::string("ADDETIKETSERINO: marking the label failed: ") + e.what());
      }
    }
  }
  ctx.channel.writeLine(barcode.empty() ? "-1" : barcode);
}

void handleDeleteEtiketSeriNo(CommandContext& ctx) {
  const auto block = receiveBlock(ctx);
  if (block && block->size() >= kSerialRecordBytes) {
    const LabelTable table = labelTable(ctx);
    std::string batch;
    for (const std::string& serial : wire::readSerialNumbers(*block)) {
      batch += "Update " + table.name + " Set OKUNDU = 0 Where SERINO = " + literal(table, serial) +
               ";\r\n";
    }
    auto adapter = ctx.adapter.use();
    try {
      runInTransaction(adapter->conn(), [&] { adapter->conn().execute(batch); });
    } catch (const std::exception& e) {
      throw AbandonCommand(std::string("DELETEETIKETSERINO: release failed: ") + e.what());
    }
  }
  ctx.channel.writeLine("1");
}

void handleSaveFaturaSeriNo(CommandContext& ctx) {
  const auto block = receiveBlock(ctx);
  if (!block || block->size() < 2 * kSerialRecordBytes) return;
  const std::vector<std::string> texts = wire::readSerialNumbers(*block);
  std::string batch = "Insert Into TBLFATURASERINOBASLIK (KOD) Values (" + sqlQuote(texts[0]) +
                      ");\r\nInsert Into TBLFATURASERINODETAY (BASLIKID, BARKOD)";
  for (std::size_t i = 1; i < texts.size(); ++i) {
    batch += (i == 1 ? "\r\nSelect " : "\r\nUnion All Select ");
    batch += "(Select Max(ID) From TBLFATURASERINOBASLIK), " + sqlQuote(texts[i]);
  }
  auto adapter = ctx.adapter.use();
  try {
    runInTransaction(adapter->conn(), [&] { adapter->conn().execute(batch); });
  } catch (const std::exception& e) {
    log::error(ctx.peer + " SAVEFATURASERINO: not stored, rolled back: " + e.what());
  }
}

}  // namespace zt::protocol
