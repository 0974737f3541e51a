#include "server/protocol/upload_posting.h"

#include <functional>

#include "common/number_text.h"
#include "common/record_blocks.h"
#include "common/sql_text.h"
#include "server/core/log.h"
#include "server/protocol/command_context.h"
#include "server/protocol/label_table.h"

namespace zt::protocol {
namespace {

using adapters::TDepoHareketTip;
using adapters::TFaturaTip;
using Adapter = adapters::TztUniversalDataMod;

constexpr std::size_t kSerialRecordBytes = 130;

constexpr UploadKind kKinds[] = {
    {"READDEPOHAREKET", true, true},  {"READDEPOKABUL", true, true},
    {"READSTOKHAREKET", true, true},  {"READSATFAT", true, true},
    {"READALFAT", true, true},        {"READSATFATIADE", true, true},
    {"READALFATIADE", true, true},    {"READSATIRS", true, true},
    {"READALIRS", true, true},        {"READALSIP", true, true},
    {"READVERSIP", true, true},       {"READCARIGIRIS", true, true},
    {"READARACYUKLEME", true, true},  {"READYENISTOK", true, true},
    // A count is a file, outside any transaction.
    {"READSAYIM", false, true},
    {"SAVEFATURASERINO", true, true},
    // Releasing a label twice does no harm, and the same serial numbers are released again
    // after each new check-out: never skipped as a duplicate.
    {"DELETEETIKETSERINO", true, false},
};

// A failure the adapter handled itself (rolled back, written to its failure file): raised here
// so that the transaction frame and the inbox see it.
class HandledPostingFailure : public std::runtime_error {
 public:
  HandledPostingFailure(const std::string& error, std::string failedBatch)
      : std::runtime_error(error), batch(std::move(failedBatch)) {}
  std::string batch;
};

void releaseSerials(Adapter& adapter, const core::ServerSettings& settings, ByteView block) {
  if (block.size() < kSerialRecordBytes) return;
  const LabelTable table = labelTableOf(settings);
  std::string batch;
  for (const std::string& serial : wire::readSerialNumbers(block)) {
    batch += "Update " + table.name + " Set OKUNDU = 0 Where SERINO = " +
             labelLiteral(table, serial) + ";\r\n";
  }
  adapter.conn().execute(batch);
}

void storeInvoiceSerials(Adapter& adapter, ByteView block) {
  if (block.size() < 2 * kSerialRecordBytes) return;
  const std::vector<std::string> texts = wire::readSerialNumbers(block);
  std::string batch = "Insert Into TBLFATURASERINOBASLIK (KOD) Values (" + sqlQuote(texts[0]) +
                      ");\r\nInsert Into TBLFATURASERINODETAY (BASLIKID, BARKOD)";
  for (std::size_t i = 1; i < texts.size(); ++i) {
    batch += (i == 1 ? "\r\nSelect " : "\r\nUnion All Select ");
    batch += "(Select Max(ID) From TBLFATURASERINOBASLIK), " + sqlQuote(texts[i]);
  }
  adapter.conn().execute(batch);
}

// Runs the adapter operation of the entry's command; `result` gets what the terminal is owed.
void postThrough(Adapter& a, const core::ServerSettings& settings, const core::InboxEntry& e,
                 std::string& result) {
  const std::string_view c = e.command;
  const ByteView block = e.block;
  if (c == "READDEPOHAREKET") return a.ReadDepoHareket(TDepoHareketTip::dhtDepoHareket, block);
  if (c == "READDEPOKABUL") return a.ReadDepoHareket(TDepoHareketTip::dhtDepoKabul, block);
  if (c == "READSTOKHAREKET") return a.ReadDepoHareket(TDepoHareketTip::dhtStokHareket, block);
  if (c == "READSATFAT") return a.ReadFatura(TFaturaTip::ftSatis, block);
  if (c == "READALFAT") return a.ReadFatura(TFaturaTip::ftAlis, block);
  if (c == "READSATFATIADE") return a.ReadFatura(TFaturaTip::ftSatisIade, block);
  if (c == "READALFATIADE") return a.ReadFatura(TFaturaTip::ftAlisIade, block);
  if (c == "READSATIRS") return a.ReadFatura(TFaturaTip::ftSatisIrsaliye, block);
  if (c == "READALIRS") return a.ReadFatura(TFaturaTip::ftAlisIrsaliye, block);
  if (c == "READALSIP") return a.ReadFatura(TFaturaTip::ftAlinanSiparis, block);
  if (c == "READVERSIP") return a.ReadFatura(TFaturaTip::ftVerilenSiparis, block);
  if (c == "READCARIGIRIS") return a.ReadCariIslem(0, block);
  if (c == "READARACYUKLEME") return a.ReadAracYukleme(block);
  if (c == "READSAYIM") return a.ReadSayim(e.argument, block);
  if (c == "SAVEFATURASERINO") return storeInvoiceSerials(a, block);
  if (c == "DELETEETIKETSERINO") return releaseSerials(a, settings, block);
  if (c == "READYENISTOK") {
    std::int64_t stock = -1;
    std::int64_t unit = -1;
    a.ReadYeniStok(block, stock, unit);
    result = formatInteger(stock) + " " + formatInteger(unit);
    return;
  }
  throw std::invalid_argument("no posting for the command " + e.command);
}

std::string markerInsert(const core::InboxEntry& entry) {
  return std::string("INSERT INTO ") + kPostedUploadsTable + " (INBOXID, HASH) VALUES (" +
         formatInteger(entry.id) + ", " + sqlQuote(entry.hash) + ")";
}

bool markerPresent(Adapter& adapter, const core::InboxEntry& entry) {
  return adapter.GetDBValue(std::string("SELECT COUNT(*) FROM ") + kPostedUploadsTable +
                                " WHERE INBOXID = " + formatInteger(entry.id) +
                                " AND HASH = " + sqlQuote(entry.hash),
                            std::int64_t{0}) > 0;
}

}  // namespace

const UploadKind* uploadKindOf(std::string_view command) {
  for (const UploadKind& kind : kKinds) {
    if (kind.command == command) return &kind;
  }
  return nullptr;
}

PostingOutcome postStoredUpload(SharedAdapter& shared, core::UploadInbox& inbox,
                                const core::ServerSettings& settings,
                                const core::InboxEntry& entry) {
  PostingOutcome outcome;
  std::string failedBatch;
  try {
    const UploadKind* kind = uploadKindOf(entry.command);
    if (!kind) throw std::invalid_argument("no posting for the command " + entry.command);
    auto adapter = shared.use();
    adapter->takeHandledFailure();  // one left over from an earlier query is not this posting's
    const auto post = [&] {
      postThrough(*adapter, settings, entry, outcome.result);
      if (auto failure = adapter->takeHandledFailure()) {
        throw HandledPostingFailure(failure->error, std::move(failure->batch));
      }
    };
    if (kind->transaction) {
      runInTransaction(adapter->conn(), [&] {
        adapter->conn().execute(markerInsert(entry));
        post();
      });
    } else {
      post();
    }
    outcome.posted = true;
  } catch (const HandledPostingFailure& e) {
    outcome.error = e.what();
    failedBatch = e.batch;
  } catch (const std::exception& e) {
    outcome.error = e.what();
  }
  if (outcome.posted) {
    inbox.markPosted(entry.id, outcome.result);
  } else {
    log::error(entry.peer + " " + entry.command + ": upload #" + formatInteger(entry.id) +
               " not posted, kept in the inbox as failed: " + outcome.error);
    inbox.markFailed(entry.id, outcome.error, failedBatch);
  }
  return outcome;
}

int postUnfinishedUploads(SharedAdapter& shared, core::UploadInbox& inbox,
                          const core::ServerSettings& settings) {
  int handled = 0;
  for (const core::InboxEntry& listed : inbox.list(core::InboxState::Stored)) {
    const auto entry = inbox.entry(listed.id);
    if (!entry) continue;
    const UploadKind* kind = uploadKindOf(entry->command);
    bool posted = false;
    if (kind && kind->transaction) {
      auto adapter = shared.use();
      posted = markerPresent(*adapter, *entry);
    }
    if (posted) {
      inbox.markPosted(entry->id, entry->result);
      log::info("upload #" + formatInteger(entry->id) + " " + entry->command +
                " was posted before the server stopped");
    } else {
      const PostingOutcome outcome = postStoredUpload(shared, inbox, settings, *entry);
      log::info("upload #" + formatInteger(entry->id) + " " + entry->command +
                (outcome.posted ? " posted after the restart" : " failed after the restart"));
    }
    ++handled;
  }
  return handled;
}

PostingOutcome repostFailedUpload(SharedAdapter& shared, core::UploadInbox& inbox,
                                  const core::ServerSettings& settings, std::int64_t id) {
  const auto entry = inbox.entry(id);
  if (!entry || entry->state != core::InboxState::Failed) {
    throw core::InboxError("upload #" + formatInteger(id) + " is not a failed upload");
  }
  return postStoredUpload(shared, inbox, settings, *entry);
}

}  // namespace zt::protocol
