// Uploads posted through the ZENTARO adapter into the embedded demo ERP while the ERP refuses a
// statement part-way through the posting, after others have succeeded (a trigger on a table the
// posting writes late, or a line table gone): nothing of the document stays, nor its row of
// posted uploads; the upload waits in the inbox as failed, and once the cause is gone one repost
// posts it exactly once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/collection_block.h"
#include "common/document_blocks.h"
#include "common/record_blocks.h"
#include "common/wire_date.h"
#include "server/protocol/upload_posting.h"
#include "server/startup/inbox_commands.h"
#include "support/demo_server.h"
#include "support/test_client.h"

namespace zt::test {
namespace {

using core::InboxState;

const double kToday = wire::toWireDate({2026, 3, 14, 0, 0, 0, 0});
const double kRecordedAt = wire::toWireDate({2026, 3, 14, 9, 45, 30, 0});

// SQL on the demo's period file through SQLite itself: the kind of fault a real server meets
// (a trigger that raises, a table that is gone), which T-SQL cannot set up here.
class RawErp {
 public:
  explicit RawErp(const DemoServer& server) {
    const auto file = server.home() / "erp" / "ZENTARO_001_2026.db";
    sqlite3_open(file.c_str(), &db_);
    sqlite3_busy_timeout(db_, 10000);
  }
  ~RawErp() { sqlite3_close(db_); }
  RawErp(const RawErp&) = delete;
  RawErp& operator=(const RawErp&) = delete;

  void exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string message = error ? error : "?";
      sqlite3_free(error);
      throw std::runtime_error(message + " in " + sql);
    }
  }

 private:
  sqlite3* db_ = nullptr;
};

// What makes the ERP refuse the posting, and how the operator removes it.
struct Cause {
  std::string make;
  std::string remove;
};

Cause refusingTrigger(const std::string& table, const std::string& when) {
  return {"CREATE TRIGGER ZT_REFUSE AFTER INSERT ON " + table + " WHEN " + when +
              " BEGIN SELECT RAISE(ABORT, 'refused by the ERP'); END",
          "DROP TRIGGER ZT_REFUSE"};
}

// The main unit of stock card `card` of the demo.
std::int32_t mainUnit(DemoServer& server, int card) {
  return static_cast<std::int32_t>(
      server.erpValue("Select ANABIRIM From TBLSTOKLAR Where KARTNO = " + std::to_string(card)));
}

Bytes tradeBlock(DemoServer& server) {
  wire::TradeDocumentBlock document;
  document.header.CARIID = 1;
  document.header.BELGENO = "Z-1";
  document.header.TARIH = kToday;
  document.header.VADE = kToday;
  document.header.KAYITTARIHI = kRecordedAt;
  document.header.DEPOID = 1;
  document.header.PERSONELID = 1;
  document.header.AY = 3;
  document.header.YIL = 2026;
  for (int card = 1; card <= 3; ++card) {
    wire::TFaturaSatirRec line;
    line.STOKID = card;
    line.BIRIMID = mainUnit(server, card);
    line.MIKTARI = card;
    line.FIYATI = 10;
    line.KDV = 10;
    document.header.TUTARI += line.MIKTARI * line.FIYATI;
    document.lines.push_back(line);
  }
  Bytes block;
  wire::appendBlock(block, document);
  return block;
}

Bytes warehouseBlock(DemoServer& server) {
  wire::WarehouseDocumentBlock document;
  document.header.CARIID = 1;  // the movement type of a stock movement
  document.header.DEPOID = 1;
  document.header.GIRDEPOID = 2;
  document.header.TARIH = kToday;
  document.header.VADE = kToday;
  document.header.KAYITTARIHI = kRecordedAt;
  document.header.AY = 3;
  document.header.YIL = 2026;
  for (int card = 1; card <= 3; ++card) {
    wire::TDepoSatirRec line;
    line.STOKID = card;
    line.BIRIMID = mainUnit(server, card);
    line.MIKTARI = card;
    document.lines.push_back(line);
  }
  Bytes block;
  wire::appendBlock(block, document);
  return block;
}

Bytes collectionBlock(DemoServer&) {
  wire::CollectionBlock collection;
  collection.header.CARIID = 1;
  collection.header.PERSONELID = 1;
  collection.header.KASA = 1;
  collection.header.TARIH = kToday;
  collection.header.KAYITTARIHI = kRecordedAt;
  collection.header.TUTARI = 300;
  for (const auto& [islem, amount] : {std::pair{0, 100.0}, {1, 100.0}, {1, 100.0}}) {
    wire::TCariGirisSatirRec line;
    line.ISLEM = islem;
    line.TUTAR = amount;
    collection.lines.push_back(line);
    if (islem != 1) continue;
    wire::TCekRec cheque;
    cheque.TUTARI = amount;
    cheque.VADE = kToday;
    cheque.BANKA = "Banka";
    collection.cheques.push_back(cheque);
  }
  Bytes block;
  wire::appendBlock(block, collection);
  return block;
}

struct PostingCase {
  const char* name;
  const char* command;
  Bytes (*block)(DemoServer&);
  std::vector<std::string> tables;  // every table the posting adds rows to
  Cause cause;
};

void PrintTo(const PostingCase& c, std::ostream* out) {
  *out << c.name;
}

// Row counts of the tables a case posts into, and of the posted-uploads table.
std::vector<std::int64_t> counts(DemoServer& server, const PostingCase& c) {
  std::vector<std::int64_t> out;
  for (const std::string& table : c.tables) {
    out.push_back(server.erpValue("Select Count(*) From " + table));
  }
  out.push_back(
      server.erpValue(std::string("Select Count(*) From ") + protocol::kPostedUploadsTable));
  return out;
}

std::string tradeCase(const char* part) {
  return std::string("TBL") + part;
}

std::vector<PostingCase> postingCases() {
  std::vector<PostingCase> cases;
  const std::pair<const char*, const char*> trade[] = {
      {"READSATFAT", "SATFAT"},       {"READALFAT", "ALFAT"},   {"READSATFATIADE", "SATFATIADE"},
      {"READALFATIADE", "ALFATIADE"}, {"READSATIRS", "SATIRS"}, {"READALIRS", "ALIRS"},
      {"READALSIP", "ALSIP"},         {"READVERSIP", "VERSIP"},
  };
  for (const auto& [command, part] : trade) {
    const std::string lines = tradeCase(part) + "HAREKET";
    cases.push_back({part, command, tradeBlock, {tradeCase(part) + "BASLIK", lines},
                     refusingTrigger(lines, "NEW.SIRANO = 2")});  // the third line
  }
  const std::pair<const char*, const char*> warehouse[] = {
      {"READDEPOHAREKET", "DEPOHAREKET"},
      {"READDEPOKABUL", "DEPOKABUL"},
      {"READSTOKHAREKET", "STOKHAREKET"},
  };
  for (const auto& [command, part] : warehouse) {
    const std::string lines = tradeCase(part) + "HAREKET";
    cases.push_back({part, command, warehouseBlock, {tradeCase(part) + "BASLIK", lines},
                     refusingTrigger(lines, "NEW.SIRANO = 2")});
  }
  // The second cheque, after the header, the cash line and the first cheque went in.
  cases.push_back({"CARIGIRIS",
                   "READCARIGIRIS",
                   collectionBlock,
                   {"TBLCARIGIRIS", "TBLCARIGIRISDETAY", "TBLCEKGIRIS"},
                   refusingTrigger("TBLCEKGIRIS", "NEW.SIRANO = 3")});
  // The line table gone: the header goes in, then the lines' statement fails.
  cases.push_back({"SATFAT_NO_LINE_TABLE",
                   "READSATFAT",
                   tradeBlock,
                   {"TBLSATFATBASLIK"},
                   {"ALTER TABLE TBLSATFATHAREKET RENAME TO ZT_AWAY",
                    "ALTER TABLE ZT_AWAY RENAME TO TBLSATFATHAREKET"}});
  return cases;
}

// Sends one upload and waits until its posting has finished (the next command is answered).
void upload(DemoServer& server, const char* command, const Bytes& block) {
  TestClient client(server.port());
  client.sendLine(command);
  client.sendBlock(block);
  ASSERT_EQ(client.readLength(), static_cast<std::int64_t>(block.size()));
  client.sendLine("GETDATETIME");
  client.readReply();
}

int repost(DemoServer& server, std::int64_t id, std::string* said = nullptr) {
  std::ostringstream out;
  const int code =
      startup::runInboxCommand(server.home(), {"repost", std::to_string(id)}, out);
  if (said) *said = out.str();
  return code;
}

class ZentaroPostingTest : public testing::TestWithParam<PostingCase> {};

TEST_P(ZentaroPostingTest, RefusedPartWayLeavesNothingAndOneRepostPostsItOnce) {
  const PostingCase& c = GetParam();
  DemoServer server;
  RawErp raw(server);
  const Bytes block = c.block(server);
  const std::vector<std::int64_t> before = counts(server, c);

  raw.exec(c.cause.make);
  upload(server, c.command, block);
  EXPECT_EQ(counts(server, c), before) << "something of the refused posting stayed";
  const auto failed = server.inbox().list(InboxState::Failed);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].command, c.command);

  raw.exec(c.cause.remove);
  std::string said;
  EXPECT_EQ(repost(server, failed[0].id, &said), 0) << said;
  const std::vector<std::int64_t> after = counts(server, c);
  for (std::size_t i = 0; i < c.tables.size(); ++i) {
    EXPECT_GT(after[i], before[i]) << c.tables[i];
  }
  EXPECT_EQ(after.back(), before.back() + 1);  // one row of posted uploads
  EXPECT_EQ(server.inbox().entry(failed[0].id)->state, InboxState::Posted);

  // Posted now: neither a second repost nor the terminal's resend posts it again.
  EXPECT_NE(repost(server, failed[0].id), 0);
  upload(server, c.command, block);
  EXPECT_EQ(counts(server, c), after);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZentaroPostingTest, testing::ValuesIn(postingCases()),
                         [](const auto& kind) { return std::string(kind.param.name); });

Bytes newStockCardBlock() {
  wire::TYeniStokRec card;
  card.CINSI = "Yeni Ürün";
  card.STOKKODU = "YENI-1";
  card.BARKOD = "8690000000017";
  card.BIRIMADI = "ADET";
  card.KDV = 10;
  card.SATISFIYATI1 = 12.5;
  Bytes block;
  wire::appendRecord(block, card);
  return block;
}

// The terminal waits for the two numbers, and sends the card again when it does not get them.
TEST(ZentaroNewStockCard, ARefusedCardIsPostedByTheResendAndAnsweredWithItsNumbers) {
  DemoServer server;
  RawErp raw(server);
  const Bytes block = newStockCardBlock();
  const auto cards = [&] { return server.erpValue("Select Count(*) From TBLSTOKLAR"); };
  const auto units = [&] { return server.erpValue("Select Count(*) From TBLBIRIMLEREX"); };
  const std::int64_t cardsBefore = cards();
  const std::int64_t unitsBefore = units();

  // The unit is refused after the card went in.
  raw.exec(refusingTrigger("TBLBIRIMLEREX", "1 = 1").make);
  {
    TestClient client(server.port());
    client.sendLine("READYENISTOK");
    client.sendBlock(block);
    ASSERT_EQ(client.readLength(), static_cast<std::int64_t>(block.size()));
    EXPECT_TRUE(client.closedByServer());
  }
  EXPECT_EQ(cards(), cardsBefore);
  EXPECT_EQ(units(), unitsBefore);
  raw.exec("DROP TRIGGER ZT_REFUSE");

  std::int64_t stock = 0;
  std::int64_t unit = 0;
  for (int resend = 0; resend < 2; ++resend) {
    TestClient client(server.port());
    client.sendLine("READYENISTOK");
    client.sendBlock(block);
    ASSERT_EQ(client.readLength(), static_cast<std::int64_t>(block.size()));
    const std::int64_t gotStock = client.readLength();
    const std::int64_t gotUnit = client.readLength();
    if (resend == 0) {
      stock = gotStock;
      unit = gotUnit;
    }
    // The second resend is the same card: the same numbers, no second card.
    EXPECT_EQ(gotStock, stock);
    EXPECT_EQ(gotUnit, unit);
  }
  EXPECT_EQ(cards(), cardsBefore + 1);
  EXPECT_EQ(units(), unitsBefore + 1);
  EXPECT_EQ(server.erpValue("Select Count(*) From TBLSTOKLAR Where KARTNO = " +
                            std::to_string(stock) + " And ANABIRIM = " + std::to_string(unit)),
            1);
  // The refused upload is covered by the one that posted: nothing is left for the operator.
  EXPECT_TRUE(server.inbox().list(InboxState::Failed).empty());
  EXPECT_EQ(server.inbox().list(InboxState::Posted).size(), 1u);
  EXPECT_EQ(server.inbox().list(InboxState::Duplicate).size(), 2u);
}

}  // namespace
}  // namespace zt::test
