// The upload commands and the adapter operation each one posts through.
#include "common/number_text.h"
#include "common/record_blocks.h"
#include "common/sql_text.h"
#include "server/protocol/label_table.h"
#include "server/protocol/upload_command.h"

namespace zt::protocol {
namespace {

using adapters::TDepoHareketTip;
using adapters::TFaturaTip;
using core::DuplicateRule;

// Serial number blocks are read as fixed records of this many bytes. A block shorter than one
// record (two for invoice serials) posts nothing, and its posting still returns normally.
constexpr std::size_t kSerialRecordBytes = 130;

// One function per warehouse movement kind is fixed at compile time, so a plain function pointer
// fits the table's post field.
template <TDepoHareketTip tip>
void warehouseDocument(const PostingCall& call) {
  call.adapter.ReadDepoHareket(tip, call.entry.block);
}

template <TFaturaTip tip>
void tradeDocument(const PostingCall& call) {
  call.adapter.ReadFatura(tip, call.entry.block);
}

void collection(const PostingCall& call) {
  call.adapter.ReadCariIslem(0, call.entry.block);
}

void vehicleLoading(const PostingCall& call) {
  call.adapter.ReadAracYukleme(call.entry.block);
}

// The entry's argument is the count name read before the block, already made file-safe by
// plainCountName.
void stockCount(const PostingCall& call) {
  call.adapter.ReadSayim(call.entry.argument, call.entry.block);
}

void newStockCard(const PostingCall& call) {
  // Both numbers start at -1, so an adapter that leaves them alone yields the text "-1 -1".
  std::int64_t stock = -1;
  std::int64_t unit = -1;
  call.adapter.ReadYeniStok(call.entry.block, stock, unit);
  // Kept as "stock unit" with one space: the form sendNewStockNumbers splits, and the text stored
  // in the row of posted uploads.
  call.result = formatInteger(stock) + " " + formatInteger(unit);
}

void releaseLabelSerials(const PostingCall& call) {
  const ByteView block = call.entry.block;
  if (block.size() < kSerialRecordBytes) return;
  const LabelTable table = labelTableOf(call.settings);
  // All releases go to the ERP as one CRLF-separated batch of statements. Each serial is quoted as
  // the label table's literal kind requires.
  std::string batch;
  for (const std::string& serial : wire::readSerialNumbers(block)) {
    batch += "Update " + table.name + " Set OKUNDU = 0 Where SERINO = " +
             labelLiteral(table, serial) + ";\r\n";
  }
  call.adapter.conn().execute(batch);
}

void storeInvoiceSerials(const PostingCall& call) {
  const ByteView block = call.entry.block;
  // The first record is the invoice code and the rest are serial barcodes, so at least two records
  // are needed.
  if (block.size() < 2 * kSerialRecordBytes) return;
  const std::vector<std::string> texts = wire::readSerialNumbers(block);
  // Each detail row takes its header through Max(ID), the newest header row. For records K, S1, S2
  // the batch inserts header K, then "Select …, 'S1' Union All Select …, 'S2'".
  std::string batch = "Insert Into TBLFATURASERINOBASLIK (KOD) Values (" + sqlQuote(texts[0]) +
                      ");\r\nInsert Into TBLFATURASERINODETAY (BASLIKID, BARKOD)";
  for (std::size_t i = 1; i < texts.size(); ++i) {
    batch += (i == 1 ? "\r\nSelect " : "\r\nUnion All Select ");
    batch += "(Select Max(ID) From TBLFATURASERINOBASLIK), " + sqlQuote(texts[i]);
  }
  call.adapter.conn().execute(batch);
}

constexpr auto kNone = UploadArgument::None;
constexpr auto kEcho = UploadReply::Echo;
constexpr auto kTransaction = UploadFrame::Transaction;
// An upload identical to any earlier one is not posted again.
constexpr auto kOnce = DuplicateRule::AnyEarlier;

// Every entry except READSAYIM posts inside a transaction together with its marker row, and only
// READARACYUKLEME needs vehicle loading.
constexpr UploadCommand kUploadCommands[] = {
    {"READDEPOHAREKET", kNone, kEcho, kTransaction, kOnce, false,
     warehouseDocument<TDepoHareketTip::dhtDepoHareket>},
    {"READDEPOKABUL", kNone, kEcho, kTransaction, kOnce, false,
     warehouseDocument<TDepoHareketTip::dhtDepoKabul>},
    {"READSTOKHAREKET", kNone, kEcho, kTransaction, kOnce, false,
     warehouseDocument<TDepoHareketTip::dhtStokHareket>},
    {"READSATFAT", kNone, kEcho, kTransaction, kOnce, false, tradeDocument<TFaturaTip::ftSatis>},
    {"READALFAT", kNone, kEcho, kTransaction, kOnce, false, tradeDocument<TFaturaTip::ftAlis>},
    {"READSATFATIADE", kNone, kEcho, kTransaction, kOnce, false,
     tradeDocument<TFaturaTip::ftSatisIade>},
    {"READALFATIADE", kNone, kEcho, kTransaction, kOnce, false,
     tradeDocument<TFaturaTip::ftAlisIade>},
    {"READSATIRS", kNone, kEcho, kTransaction, kOnce, false,
     tradeDocument<TFaturaTip::ftSatisIrsaliye>},
    {"READALIRS", kNone, kEcho, kTransaction, kOnce, false,
     tradeDocument<TFaturaTip::ftAlisIrsaliye>},
    {"READALSIP", kNone, kEcho, kTransaction, kOnce, false,
     tradeDocument<TFaturaTip::ftAlinanSiparis>},
    {"READVERSIP", kNone, kEcho, kTransaction, kOnce, false,
     tradeDocument<TFaturaTip::ftVerilenSiparis>},
    {"READCARIGIRIS", kNone, kEcho, kTransaction, kOnce, false, collection},
    {"READARACYUKLEME", kNone, kEcho, kTransaction, kOnce, true, vehicleLoading},
    // A count is a file: there is no transaction to hold the row of posted uploads.
    {"READSAYIM", UploadArgument::CountName, kEcho, UploadFrame::Files, kOnce, false, stockCount},
    // The terminal waits for the card's numbers and sends the card again after a failure.
    {"READYENISTOK", kNone, UploadReply::EchoAndNumbers, kTransaction, DuplicateRule::UnlessFailed,
     false, newStockCard},
    // Releasing a label twice does no harm, and the same serial numbers are released again after
    // each new check-out.
    {"DELETEETIKETSERINO", kNone, UploadReply::EchoAndOne, kTransaction,
     DuplicateRule::NeverDuplicate, false, releaseLabelSerials},
    {"SAVEFATURASERINO", kNone, kEcho, kTransaction, kOnce, false, storeInvoiceSerials},
};

}  // namespace

std::span<const UploadCommand> uploadCommands() {
  return kUploadCommands;
}

// A linear search in table order that matches the word exactly. The first entry with a word wins,
// so a repeated word's later entry is never found, and lowercase words never match.
const UploadCommand* uploadCommandOf(std::string_view word) {
  for (const UploadCommand& command : kUploadCommands) {
    if (command.word == word) return &command;
  }
  return nullptr;
}

}  // namespace zt::protocol
