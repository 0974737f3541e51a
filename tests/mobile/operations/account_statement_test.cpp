// "Hesap Ekstresi" over real sockets: the real server on the embedded ERP for the account of a
// customer, a scripted server for replies the real one never sends, and a server that is not
// there. The statement's order, cents and balance text are checked on the rows themselves.
#include "mobile/operations/account_statement.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "common/framing.h"
#include "common/master_records.h"
#include "common/record_layout.h"
#include "common/wire_date.h"
#include "document_terminal.h"
#include "support/demo_server.h"
#include "support/scripted_server.h"

namespace zt::mobile::ops::test {
namespace {

using Outcome = StatementReply::Outcome;

wire::TEkstreRec movement(wire::CivilDateTime when, const std::string& text, float borc,
                          float alacak) {
  // Every test record shares the same ISLEMTIPI and KARTNO; only the date, the text and the two
  // amounts vary.
  wire::TEkstreRec record;
  record.TARIH = wire::toWireDate(when);
  record.ISLEMTIPI = 9;
  record.KARTNO = 1;
  record.BORC = borc;
  record.ALACAK = alacak;
  record.ISLEM = text;
  return record;
}

Bytes blockOf(const std::vector<wire::TEkstreRec>& records) {
  Bytes block;
  wire::appendRecords(block, records);
  return block;
}

// Turns the raw block into characters so it can be joined into a scripted reply string.
std::string bytesText(const Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// What a scripted server read from the terminal, guarded: the script runs on its own thread.
class SeenLines {
 public:
  void add(std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
  }
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller compares it without holding the lock.
    return lines_;
  }

 private:
  // The mutex is mutable so that the const lines() can still lock it.
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

TEST(AccountStatement, TheRealServerGivesTheAccountAndItsBalance) {
  zt::test::DemoServer server({.stockCards = 4, .customers = 2});
  // DMY makes the ERP read the dates as day.month.year, which is the form the statement shows
  // back.
  server.erp().execute(
      "Set DateFormat DMY;\n"
      "Insert Into TBLCARIDEVIR (CARIID, TARIH, BORC, ALACAK) Values (9001, '05.01.2026', 100, "
      "0);\n"
      "Insert Into TBLCARIGIRIS (KARTNO, TARIH, CARIID, TUTARI, DELETED) Values (900001, "
      "'20.01.2026', 9001, 150, 0);");
  DocumentTerminal terminal(server.port());

  const AccountStatement statement = fetchAccountStatement(terminal.dm(), 9001);
  ASSERT_EQ(statement.rows.size(), 2u);
  EXPECT_EQ(statementDateText(statement.rows[0]), "05.01.2026");
  EXPECT_EQ(statement.rows[0].aciklama, "Devir");
  EXPECT_EQ(statementAmountText(statement.rows[0].borc), "100,00");
  EXPECT_EQ(statementAmountText(statement.rows[0].alacak), "0,00");
  EXPECT_EQ(statementDateText(statement.rows[1]), "20.01.2026");
  EXPECT_EQ(statement.rows[1].aciklama, "Tahsilat");
  EXPECT_EQ(statementAmountText(statement.rows[1].alacak), "150,00");
  // 100 on the debit side minus 150 on the credit side leaves 50 on the credit side, which the
  // label marks with "A".
  EXPECT_EQ(statementBalanceLabel(statement.balance), "Bakiye = 50,00 A");
  EXPECT_TRUE(terminal.feedback().messages().empty());
  EXPECT_TRUE(terminal.dm().online());

  // A customer without movements: the server answers with nothing, which is no failure.
  const StatementReply none = requestStatement(terminal.dm(), 9002);
  // A customer with no movements gets Rejected, and tellStatementFailure returns false, so no
  // message is shown.
  EXPECT_EQ(none.outcome, Outcome::Rejected);
  EXPECT_FALSE(tellStatementFailure(terminal.dm(), none));
  const AccountStatement empty = statementFromReply(none);
  EXPECT_TRUE(empty.rows.empty());
  // A zero balance is shown with no side letter.
  EXPECT_EQ(statementBalanceLabel(empty.balance), "Bakiye = 0,00");
  EXPECT_TRUE(terminal.feedback().messages().empty());
}

TEST(AccountStatement, AnUnreachableServerIsToldAndGivesNothing) {
  DocumentTerminal terminal;  // port 1: nobody listens
  terminal.dm().setOnline(true);
  const StatementReply reply = requestStatement(terminal.dm(), 5);
  EXPECT_EQ(reply.outcome, Outcome::ServerNotFound);
  // A connection failure also takes the terminal offline.
  EXPECT_FALSE(terminal.dm().online());
  EXPECT_TRUE(terminal.feedback().messages().empty());  // told only on the screen's thread

  // Only this call tells the failure: one "Hata" message that begins with kServerNotFound.
  EXPECT_TRUE(tellStatementFailure(terminal.dm(), reply));
  const std::vector<Message> messages = terminal.feedback().take();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "Hata");
  EXPECT_TRUE(messages[0].text.starts_with(kServerNotFound)) << messages[0].text;
  EXPECT_GT(messages[0].text.size(), std::string(kServerNotFound).size());  // with the reason
  EXPECT_TRUE(statementFromReply(reply).rows.empty());
}

// Replies the real server never sends, each answering GETEKSTRE for card 42.
TEST(AccountStatement, RepliesTheReaderRefusesOrCutsLeaveTheStatementEmpty) {
  const Bytes one = blockOf({movement({2026, 2, 1}, "Satış Faturası", 80, 0)});
  struct Case {
    const char* name;
    std::string reply;
    Outcome outcome;
    std::size_t rows;
    bool told;
  };
  // Builds the 8-byte length prefix the same way the framing code does, so replies can state any
  // length, true or not.
  const auto length = [](std::int64_t n) {
    std::uint8_t bytes[8];
    net::encodeLength(n, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), 8);
  };
  // Filler bytes that can be sent after a whole record or announced but left out.
  const std::string tail(100, '\x7f');
  const Case cases[] = {
      {"not OK", "ERR\r\n", Outcome::Rejected, 0, false},
      {"OK without a block", "OK\r\n" + length(0), Outcome::Rejected, 0, false},
      {"a record and a part of one", "OK\r\n" + length(536 + 100) + bytesText(one) + tail,
       Outcome::Received, 1, false},
      {"a block shorter than announced", "OK\r\n" + length(2 * 536) + bytesText(one),
       Outcome::Broken, 0, true},
      {"closed before answering", "", Outcome::Broken, 0, true},
  };
  // Each case gets its own server and terminal in the inner block. The lines the server saw are
  // compared only after that block has closed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeenLines seen;
    StatementReply reply;
    {
      zt::test::ScriptedServer server([&](asio::ip::tcp::socket& socket) {
        seen.add(zt::test::scriptReadLine(socket));
        seen.add(zt::test::scriptReadLine(socket));
        zt::test::scriptWrite(socket, c.reply);
      });
      DocumentTerminal terminal(server.port());
      reply = requestStatement(terminal.dm(), 42);
      // It returns false even for Broken replies, because the server was reached. The only message
      // a Broken case gets is the one counted on the next line.
      EXPECT_EQ(tellStatementFailure(terminal.dm(), reply), false);  // the server was there
      EXPECT_EQ(terminal.feedback().messages().size(), c.told ? 1u : 0u);
    }
    // The request is two lines: the command, then the card number.
    EXPECT_EQ(seen.lines(), (std::vector<std::string>{"GETEKSTRE", "42"}));
    EXPECT_EQ(reply.outcome, c.outcome);
    const AccountStatement statement = statementFromReply(reply);
    EXPECT_EQ(statement.rows.size(), c.rows);
    if (c.rows == 1) {
      // The one whole record is 80 on the debit side, which gives a debit balance marked "B".
      EXPECT_EQ(statementBalanceLabel(statement.balance), "Bakiye = 80,00 B");
    }
  }
}

TEST(AccountStatement, TheDatabaseStaysFreeWhileTheServerAnswers) {
  // Atomic because the main thread sets it while the script reads it on the server's thread.
  std::atomic<DocumentTerminal*> waiting{nullptr};
  zt::test::ScriptedServer server([&](asio::ip::tcp::socket& socket) {
    zt::test::scriptReadLine(socket);
    zt::test::scriptReadLine(socket);
    // The upload thread writes meanwhile; with the terminal holding the database this would
    // wait until the terminal gave up reading.
    waiting.load()->exec("INSERT INTO TBLCARI (KARTNO, FIRMAADI, DELETED) VALUES (7, 'Yeni', 0)");
    const Bytes block = blockOf({movement({2026, 2, 1}, "Devir", 10, 0)});
    zt::test::scriptWrite(socket, "OK\r\n");
    zt::test::scriptWriteLength(socket, static_cast<std::int64_t>(block.size()));
    zt::test::scriptWrite(socket, bytesText(block));
  });
  DocumentTerminal terminal(server.port());
  // Set before the request, so the script, which runs only once the terminal connects, never reads
  // null.
  waiting = &terminal;
  const StatementReply reply = requestStatement(terminal.dm(), 7);
  EXPECT_EQ(reply.outcome, Outcome::Received);
  EXPECT_EQ(statementFromReply(reply).rows.size(), 1u);
}

TEST(AccountStatement, DaysAreOrderedAndADaysMovementsKeepTheServersOrder) {
  const Bytes block = blockOf({
      movement({2026, 3, 2, 15, 0, 0}, "Fatura 2", 30, 0),
      movement({2026, 3, 2, 9, 0, 0}, "Tahsilat 2", 0, 20),
      movement({2026, 3, 1, 18, 0, 0}, "Devir", 100, 0),
      movement({2026, 3, 2, 12, 0, 0}, "Fatura 3", 5, 0),
      movement({2025, 12, 31}, "Eski", 1, 0),
  });
  // Rows are sorted by day only. Within 02.03.2026 the times 15:00, 09:00 and 12:00 keep the order
  // the server sent.
  const AccountStatement statement = statementFromBlock(block);
  std::vector<std::string> shown;
  for (const StatementRow& row : statement.rows) {
    shown.push_back(statementDateText(row) + " " + row.aciklama);
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"31.12.2025 Eski", "01.03.2026 Devir", "02.03.2026 Fatura 2",
                                      "02.03.2026 Tahsilat 2", "02.03.2026 Fatura 3"}));
  // Debits 30 + 100 + 5 + 1 = 136 minus the credit 20 gives 116 on the debit side.
  EXPECT_EQ(statementBalanceLabel(statement.balance), "Bakiye = 116,00 B");
}

TEST(AccountStatement, TheBalanceIsKeptInDoublePrecisionAndToTheCent) {
  struct Case {
    const char* name;
    std::vector<wire::TEkstreRec> records;
    const char* label;
  };
  // 16777216 + 1 cannot be held in a float. The cent values 0.1 + 0.2 - 0.3 must round to exactly
  // zero. The thousands are grouped with dots.
  const Case cases[] = {
      // A float holds each amount but not their sum.
      {"beyond single precision",
       {movement({2026, 1, 1}, "Devir", 16777216, 0), movement({2026, 1, 2}, "F", 1, 0)},
       "Bakiye = 16.777.217,00 B"},
      {"cents that add up to nothing",
       {movement({2026, 1, 1}, "A", 0.1f, 0), movement({2026, 1, 1}, "B", 0.2f, 0),
        movement({2026, 1, 1}, "C", 0, 0.3f)},
       "Bakiye = 0,00"},
      {"a credit balance", {movement({2026, 1, 1}, "T", 0, 1234.5f)}, "Bakiye = 1.234,50 A"},
      {"no records", {}, "Bakiye = 0,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(statementBalanceLabel(statementFromBlock(blockOf(c.records)).balance), c.label);
  }
}

}  // namespace
}  // namespace zt::mobile::ops::test
