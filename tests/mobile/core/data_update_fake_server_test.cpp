// The data update against a scripted server: the order and arguments of the requests, the
// program-type rule, and what a faulty server leaves behind (never a table filled part way
// and committed as complete, never a hang).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "common/master_records.h"
#include "common/number_text.h"
#include "common/store_records.h"
#include "fake_download_server.h"
#include "mobile/core/send_thread.h"
#include "update_terminal.h"

namespace zt::mobile::update_test {
namespace {

// Builds a card whose code and name come from the key, for example key 7 gives "S7" and "Stok 7".
wire::TStokRec stock(std::int32_t kartno) {
  wire::TStokRec rec;
  rec.KARTNO = kartno;
  rec.STOKKODU = "S" + formatInteger(kartno);
  rec.CINSI = "Stok " + formatInteger(kartno);
  return rec;
}

std::vector<wire::TStokRec> stocks(const std::vector<std::int32_t>& keys) {
  std::vector<wire::TStokRec> records;
  for (std::int32_t key : keys) records.push_back(stock(key));
  return records;
}

// Answers a paged command as the real server does: records with a key above the argument, in
// ascending key order, at most `pageSize` of them.
template <class R>
void servePages(FakeDownloadServer& server, const std::string& command, std::vector<R> all,
                std::int32_t R::*key, std::size_t pageSize) {
  // Sorting first makes every page ascending whatever order the caller gave. The handler keeps its
  // own copy of the records.
  std::sort(all.begin(), all.end(), [key](const R& a, const R& b) { return a.*key < b.*key; });
  server.on(command, [all, key, pageSize](FakeSession& s) {
    // The argument is the largest key the terminal already holds; the tests expect -1 on the first
    // request of a paged step.
    const std::int64_t last = std::stoll(s.readLine());
    std::vector<R> page;
    for (const R& r : all) {
      // Example: with keys 7, 10, 13, … a page size of 128 and last -1, this takes the first 128
      // keys. With last equal to the largest key it takes none.
      if (r.*key > last && page.size() < pageSize) page.push_back(r);
    }
    // Once nothing lies above `last`, the reply is an empty block, which is what ends the
    // terminal's paging.
    s.reply(blockOf(page));
  });
}

// Matches a shown message by exact title and by substring of its text; an empty `part` accepts any
// message with that title.
bool shownWithTitle(const RecordingFeedback& feedback, std::string_view title,
                    std::string_view part) {
  for (const auto& [t, text] : feedback.messages()) {
    if (t == title && text.find(part) != std::string::npos) return true;
  }
  return false;
}

// Keys 7, 10, …, 904 in pages of 128 arrive as 128, 128 and 44 records. The requests carry -1,
// keys[127] = 388, keys[255] = 772 and keys[299] = 904, and the answer to 904 is empty. The total
// 300 is reported twice: after the third page and again after the empty answer.
TEST(DataUpdatePaging, ThreeHundredStockCardsAskWithTheLargestKeyOfEachPageUntilEmpty) {
  FakeDownloadServer server;
  std::vector<std::int32_t> keys;
  for (int i = 0; i < 300; ++i) keys.push_back(7 + 3 * i);  // not 1..300: the key is not a count
  servePages(server, "GETSTOK", stocks(keys), &wire::TStokRec::KARTNO, 128);
  UpdateTerminal terminal(server.port());

  ASSERT_TRUE(terminal.menuUpdate());

  EXPECT_EQ(server.argumentsOf("GETSTOK"),
            (std::vector<std::string>{"-1", formatInteger(keys[127]), formatInteger(keys[255]),
                                      formatInteger(keys[299])}));
  EXPECT_EQ(terminal.rows("TBLSTOKLAR"), 300);
  EXPECT_EQ(terminal.value("SELECT MAX(KARTNO) FROM TBLSTOKLAR"), keys[299]);
  const auto statuses = terminal.feedback().statuses();
  EXPECT_TRUE(terminal.feedback().sawStatus("128 Stok okundu"));
  EXPECT_TRUE(terminal.feedback().sawStatus("256 Stok okundu"));
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "300 Stok okundu"), 2);
}

// Card numbers fall from 99 to 95 while EXTERNALDBIND rises from 1001 to 1005. With pages of 2,
// the arguments must be -1, 1002, 1004 and 1005. Paging by KARTNO would have sent 98 as the second
// argument instead.
TEST(DataUpdatePaging, UnitsPageByTheErpUnitNumberNotByTheirCardNumber) {
  FakeDownloadServer server;
  std::vector<wire::TBirimRec> units;
  for (int i = 1; i <= 5; ++i) {
    wire::TBirimRec unit;
    unit.KARTNO = 100 - i;  // falls while the paging key rises
    unit.EXTERNALDBIND = 1000 + i;
    unit.STOKID = i;
    units.push_back(unit);
  }
  servePages(server, "GETBIRIM", units, &wire::TBirimRec::EXTERNALDBIND, 2);
  UpdateTerminal terminal(server.port());

  ASSERT_TRUE(terminal.menuUpdate());

  EXPECT_EQ(server.argumentsOf("GETBIRIM"),
            (std::vector<std::string>{"-1", "1002", "1004", "1005"}));
  EXPECT_EQ(terminal.rows("TBLBIRIMLEREX"), 5);
  EXPECT_TRUE(terminal.feedback().sawStatus("5 Birim okundu"));
}

struct ProgramTypeCase {
  // An empty answer stands for a server that gives no type line.
  const char* answer;    // the second line of GETPRGTYPE
  bool customersLoaded;  // GETCARI asked and TBLCARI replaced
};

class DataUpdateProgramType : public testing::TestWithParam<ProgramTypeCase> {};

// The old customer 1 is replaced by the downloaded customer 7 only for types 2, 5 and 6; for any
// other answer the old row stays.
TEST_P(DataUpdateProgramType, CustomersAreReplacedOnlyForTypesTwoFiveAndSix) {
  FakeDownloadServer server;
  server.programType(GetParam().answer);
  wire::TCariRec customer;
  customer.KARTNO = 7;
  customer.FIRMAADI = "Yeni Müşteri";
  servePages(server, "GETCARI", std::vector{customer}, &wire::TCariRec::KARTNO, 128);
  UpdateTerminal terminal(server.port());
  terminal.exec("INSERT INTO TBLCARI(KARTNO, FIRMAADI) VALUES(1, 'Eski Müşteri')");

  ASSERT_TRUE(terminal.menuUpdate());

  EXPECT_EQ(server.received("GETCARI"), GetParam().customersLoaded);
  EXPECT_EQ(terminal.text("SELECT GROUP_CONCAT(FIRMAADI) FROM TBLCARI"),
            GetParam().customersLoaded ? "Yeni Müşteri" : "Eski Müşteri");
  const std::string answer = GetParam().answer;
  if (answer.empty()) {
    EXPECT_EQ(terminal.rows("TBLAYARLAR"), 0);
    EXPECT_TRUE(terminal.feedback().sawStatus("Program tipi alınamadı, Cari Kartlar okunmadı"));
  } else {
    // The numeric answer is stored as PROGRAMTIP.
    EXPECT_EQ(terminal.value("SELECT PROGRAMTIP FROM TBLAYARLAR"), std::stoll(answer));
  }
  // The later steps ran either way.
  EXPECT_TRUE(server.received("GETSTOKHAREKETTANIM"));
  EXPECT_FALSE(server.received("GETMUADILKOD"));  // only the administrator rebuild asks for it
}

INSTANTIATE_TEST_SUITE_P(Types, DataUpdateProgramType,
                         testing::Values(ProgramTypeCase{"2", true}, ProgramTypeCase{"5", true},
                                         ProgramTypeCase{"6", true}, ProgramTypeCase{"3", false},
                                         ProgramTypeCase{"1", false}, ProgramTypeCase{"", false}));

// An answer that is not a number ends the whole update. The error message quotes the answer, the
// earlier PROGRAMTIP 5 stays, the stock step is never asked for, and no completion status appears.
TEST(DataUpdateProgramType, ANonNumericTypeEndsTheUpdateAndKeepsTheOldSetting) {
  FakeDownloadServer server;
  server.programType("2; DROP TABLE TBLCARI");
  UpdateTerminal terminal(server.port());
  terminal.exec("INSERT INTO TBLAYARLAR(PROGRAMTIP) VALUES(5)");

  EXPECT_FALSE(terminal.menuUpdate());

  EXPECT_TRUE(shownWithTitle(terminal.feedback(), "Hatalı İşlem", "2; DROP TABLE TBLCARI"));
  EXPECT_EQ(terminal.value("SELECT PROGRAMTIP FROM TBLAYARLAR"), 5);
  EXPECT_FALSE(server.received("GETSTOK"));
  EXPECT_FALSE(terminal.feedback().sawStatus("İşlem Tamamlandı"));
}

// A second stock page that breaks off after half its bytes.
void breakOnSecondStockPage(FakeDownloadServer& server) {
  server.on("GETSTOK", [](FakeSession& s) {
    // On the first request last is -1, so the keys are last+1+i = 1 to 128. The second request
    // carries 128 and gets keys 129 to 256, but only half of them are sent.
    const std::int64_t last = std::stoll(s.readLine());
    std::vector<std::int32_t> keys;
    for (int i = 1; i <= 128; ++i) keys.push_back(static_cast<std::int32_t>(last + 1 + i));
    const Bytes block = blockOf(stocks(keys));
    if (last < 0) {
      s.reply(block);
      return;
    }
    // The reply is written by hand: OK and the full length are announced, but only half the bytes
    // follow before the connection drops.
    s.writeLine("OK");
    s.writeLength(static_cast<std::int64_t>(block.size()));
    s.writeBytes(ByteView(block).first(block.size() / 2));
    s.hangUp();
  });
}

// Type 4 is not one of 2, 5 or 6, so customers are skipped. The committed type step must keep its
// 4, the broken stock step keeps "Eski Stok", and the unit step after it never starts.
TEST(DataUpdateBrokenServer, MenuUpdateRollsBackTheBrokenStepAndKeepsItsOldRows) {
  FakeDownloadServer server;
  server.programType("4");
  breakOnSecondStockPage(server);
  UpdateTerminal terminal(server.port());
  terminal.exec("INSERT INTO TBLSTOKLAR(KARTNO, CINSI) VALUES(1, 'Eski Stok')");
  terminal.exec("INSERT INTO TBLBIRIMLEREX(KARTNO, BARKOD) VALUES(1, '869')");

  EXPECT_FALSE(terminal.menuUpdate());

  EXPECT_TRUE(shownWithTitle(terminal.feedback(), "Hatalı İşlem", ""));
  EXPECT_EQ(terminal.text("SELECT GROUP_CONCAT(CINSI) FROM TBLSTOKLAR"), "Eski Stok");
  EXPECT_EQ(terminal.rows("TBLBIRIMLEREX"), 1);                       // its step never ran
  EXPECT_EQ(terminal.value("SELECT PROGRAMTIP FROM TBLAYARLAR"), 4);  // the step before did
  EXPECT_FALSE(terminal.db().inTransaction());
  EXPECT_FALSE(server.received("GETBIRIM"));
}

// The rebuild treats all steps as one unit. On the broken page it rolls everything back, closes
// the file and throws, so after reopening even the type row is absent.
TEST(DataUpdateBrokenServer, RebuildRollsBackEverythingClosesTheFileAndRethrows) {
  FakeDownloadServer server;
  server.programType("4");
  breakOnSecondStockPage(server);
  UpdateTerminal terminal(server.port());

  EXPECT_ANY_THROW(runFullRebuild(terminal.dm()));

  EXPECT_FALSE(terminal.db().connected());
  terminal.dm().openStandardDatabase();
  EXPECT_EQ(terminal.rows("TBLSTOKLAR"), 0);  // not the first page as if it were all
  EXPECT_EQ(terminal.rows("TBLAYARLAR"), 0);
}

TEST(DataUpdateBrokenServer, AReplyThatIsNotOkFailsItsStepInsteadOfEmptyingTheTable) {
  FakeDownloadServer server;
  // A reply whose first line is not OK.
  server.on("GETDEPOLAR", [](FakeSession& s) { s.writeLine("HATA"); });
  UpdateTerminal terminal(server.port());
  terminal.exec("INSERT INTO TBLDEPOLAR(KARTNO, KOD) VALUES(1, 'MERKEZ')");

  EXPECT_FALSE(terminal.menuUpdate());

  // The failed step is named in the message, its table keeps its old row, and the step after it
  // (GETPERSONEL) is never asked for.
  EXPECT_TRUE(shownWithTitle(terminal.feedback(), "Hatalı İşlem", "GETDEPOLAR"));
  EXPECT_EQ(terminal.text("SELECT KOD FROM TBLDEPOLAR"), "MERKEZ");
  EXPECT_FALSE(server.received("GETPERSONEL"));
}

TEST(DataUpdateBrokenServer, ATrailingPieceShorterThanARecordIsIgnored) {
  FakeDownloadServer server;
  server.on("GETDEPOLAR", [](FakeSession& s) {
    s.reply(
        blockOf(std::vector<wire::TDepoRec>{{"D1", "Bir", 0, 0, 1}, {"D2", "İki", 0, 0, 2}}, 100));
  });
  // A stock page that holds only a piece ends the paging rather than asking for ever.
  server.on("GETSTOK", [](FakeSession& s) {
    const bool first = s.readLine() == "-1";
    // The second reply is 50 zero bytes, which hold no whole stock record. The terminal stores
    // nothing from it and stops after asking with 4, the largest key of the first page.
    s.reply(first ? blockOf(stocks({4}), 10) : Bytes(50, 0));
  });
  UpdateTerminal terminal(server.port());

  ASSERT_TRUE(terminal.menuUpdate());

  EXPECT_EQ(terminal.text("SELECT GROUP_CONCAT(KOD) FROM TBLDEPOLAR"), "D1,D2");
  EXPECT_EQ(terminal.rows("TBLSTOKLAR"), 1);
  EXPECT_EQ(server.argumentsOf("GETSTOK"), (std::vector<std::string>{"-1", "4"}));
  EXPECT_TRUE(terminal.feedback().sawStatus("İşlem Tamamlandı"));
}

// The server answers every request with key 5. After the second request, also with 5, the key has
// not moved on, so the step fails instead of asking again; the table stays empty.
TEST(DataUpdateBrokenServer, APageThatDoesNotMoveTheKeyOnIsAnErrorNotALoop) {
  FakeDownloadServer server;
  server.on("GETSTOK", [](FakeSession& s) {
    s.readLine();
    s.reply(blockOf(stocks({5})));
  });
  UpdateTerminal terminal(server.port());

  EXPECT_FALSE(terminal.menuUpdate());

  EXPECT_EQ(server.argumentsOf("GETSTOK"), (std::vector<std::string>{"-1", "5"}));
  EXPECT_TRUE(shownWithTitle(terminal.feedback(), "Hatalı İşlem", "GETSTOK"));
  EXPECT_EQ(terminal.rows("TBLSTOKLAR"), 0);
}

TEST(DataUpdateBrokenServer, AnUnreachableServerChangesNothing) {
  // The inner scope destroys the server, leaving its port free so that connecting fails.
  std::uint16_t port = 0;
  {
    FakeDownloadServer gone;
    port = gone.port();
  }  // a port where nobody listens any more
  UpdateTerminal terminal(port);
  terminal.exec("INSERT INTO TBLSTOKLAR(KARTNO) VALUES(1)");

  EXPECT_FALSE(terminal.menuUpdate());

  EXPECT_TRUE(shownWithTitle(terminal.feedback(), "Hata", "Server Bulunamadı"));
  EXPECT_EQ(terminal.rows("TBLSTOKLAR"), 1);
}

// This step starts from "0" rather than -1. Region 5 comes without customers and leaves no row,
// but the next request still carries 5, so the paging goes on to region 8. The second header field
// appears as PERSONEL (1 and 2), and the old region with PERSONEL 77 is replaced together with its
// detail row.
TEST(DataUpdateStoreSteps, RegionsWithoutCustomersAreSkippedAndTheKeyMovesOn) {
  FakeDownloadServer server;
  server.on("GETBOLGELER", [](FakeSession& s) {
    const std::int64_t last = std::stoll(s.readLine());
    Bytes block;
    if (last < 3) {
      wire::appendRecord(block, wire::TBolgeBaslikRec{3, 1});
      wire::appendRecords(block, std::vector<wire::TBolgeCariRec>{{10}, {11}});
    } else if (last < 5) {
      wire::appendRecord(block, wire::TBolgeBaslikRec{5, 9});
    } else if (last < 8) {
      wire::appendRecord(block, wire::TBolgeBaslikRec{8, 2});
      wire::appendRecord(block, wire::TBolgeCariRec{12});
    }
    s.reply(block);
  });
  UpdateTerminal terminal(server.port());
  terminal.exec("INSERT INTO TBLBOLGELER(PERSONEL) VALUES(77)");
  terminal.exec("INSERT INTO TBLBOLGELERDETAY(BOLGEID, CARIID) VALUES(1, 99)");

  ASSERT_TRUE(terminal.menuUpdate());

  EXPECT_EQ(server.argumentsOf("GETBOLGELER"), (std::vector<std::string>{"0", "3", "5", "8"}));
  EXPECT_EQ(terminal.text("SELECT GROUP_CONCAT(B.PERSONEL || ':' || D.CARIID) FROM "
                          "TBLBOLGELERDETAY D JOIN TBLBOLGELER B ON B.ID = D.BOLGEID"),
            "1:10,1:11,2:12");
  EXPECT_EQ(terminal.rows("TBLBOLGELER"), 2);
  EXPECT_EQ(terminal.rows("TBLBOLGELERDETAY"), 3);  // the old list went with its region
}

// The first header announces two stock conditions but the block holds one; the second header has a
// negative customer count. Only the rows actually present are stored, and "C'1" keeps its quote.
TEST(DataUpdateStoreSteps, ProtocolCountsNeverReadPastTheBlock) {
  FakeDownloadServer server;
  server.on("GETPROTOKOL", [](FakeSession& s) {
    const std::int64_t last = std::stoll(s.readLine());
    Bytes block;
    if (last < 4) {  // announces 2 stock conditions, holds 1
      wire::appendRecord(block, wire::TProtokolBaslikRec{4, 46000, 46100, 1, 2, 1});
      wire::appendRecord(block, wire::TProtokolCariRec{0, 1, "C'1"});
      wire::appendRecord(block, wire::TProtokolStokRec{0, 2, 1, "S1", 12.5, 0, 0, 0, 0});
    } else if (last < 6) {  // a negative count takes nothing
      wire::appendRecord(block, wire::TProtokolBaslikRec{6, 46000, 46100, -3, 1, 0});
      wire::appendRecord(block, wire::TProtokolStokRec{0, 2, 1, "S2", 7.25, 0, 0, 0, 0});
    }
    s.reply(block);
  });
  UpdateTerminal terminal(server.port());

  ASSERT_TRUE(terminal.menuUpdate());

  EXPECT_EQ(server.argumentsOf("GETPROTOKOL"), (std::vector<std::string>{"0", "4", "6"}));
  EXPECT_EQ(terminal.rows("TBLPROTOKOLBASLIK"), 2);
  EXPECT_EQ(terminal.text("SELECT GROUP_CONCAT(FLDVALUE) FROM TBLPROTOKOLCARI"), "C'1");
  EXPECT_EQ(terminal.text("SELECT GROUP_CONCAT(P.KDVDAHIL || ':' || S.FLDVALUE || ':' || "
                          "S.FIYAT) FROM TBLPROTOKOLSTOK S JOIN TBLPROTOKOLBASLIK P ON P.ID = "
                          "S.PROTOKOLID"),
            "1:S1:12.5,0:S2:7.25");
}

TEST(DataUpdateSetup, TheUploadIsPausedWhileTheStepsRunAndLeftAsItWasAfterwards) {
  // Both starting states are tried: the upload must be paused while GETSTOK is served and
  // afterwards be back as it was.
  for (const bool pausedBefore : {false, true}) {
    FakeDownloadServer server;
    UpdateTerminal terminal(server.port());
    TSendThread upload(terminal.dm());  // not started: only its pause flag matters here
    upload.setPaused(pausedBefore);
    std::atomic<bool> pausedDuring{false};
    server.on("GETSTOK", [&](FakeSession& s) {
      s.readLine();
      pausedDuring = upload.paused();
      // An empty reply ends the stock paging right away.
      s.reply({});
    });

    ASSERT_TRUE(runMenuDataUpdate(terminal.dm(), {}, &upload));

    EXPECT_TRUE(pausedDuring);
    EXPECT_EQ(upload.paused(), pausedBefore);
  }
}

TEST(DataUpdateSetup, InsideTheBuildingTheUpdateUsesIcipOtherwiseIp) {
  FakeDownloadServer server;
  // Nothing listens on 127.0.0.2, so only the right address reaches the server.
  UpdateTerminal terminal(server.port(), "127.0.0.2", "127.0.0.1");

  // Inside the building the update connects to ICIP and succeeds; outside it uses IP, where
  // nothing listens, and fails.
  EXPECT_TRUE(terminal.menuUpdate({.insideBuilding = true}));
  EXPECT_EQ(terminal.dm().server().host, "127.0.0.1");
  EXPECT_FALSE(terminal.menuUpdate({.insideBuilding = false}));
  EXPECT_EQ(terminal.dm().server().host, "127.0.0.2");
}

}  // namespace
}  // namespace zt::mobile::update_test
