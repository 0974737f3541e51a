// The delivery document of a vehicle loading: decoding GETFATURA streams, and asking a server
// that answers, refuses, has nothing, or hangs up because its vehicle loading is off.
#include "mobile/operations/delivery_document.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <mutex>

#include "delivery_stream.h"
#include "document_terminal.h"
#include "support/scripted_server.h"

namespace zt::mobile::ops::test {
namespace {

using namespace std::chrono_literals;
using zt::test::scriptReadLine;
using zt::test::scriptWrite;
using zt::test::scriptWriteLength;

// Collects each decoded line's SatirId in order, so a test can compare which lines survived
// decoding and in what order.
std::vector<std::int32_t> ids(const DeliveryDocument& document) {
  std::vector<std::int32_t> out;
  for (const TSevkFaturaSatir& line : document.lines) out.push_back(line.SatirId);
  return out;
}

// The stream is one header record carrying FIRMAADI, then one record per line. DETAYID becomes
// SatirId, and the tea line's MIKTAR 3 becomes Kalan with Yuklenen starting at 0.
TEST(DeliveryDocumentDecoding, TheHeaderNamesTheCustomerAndEachLineItsGoods) {
  const std::optional<DeliveryDocument> document =
      decodeDeliveryDocument(deliveryStream("Ak Market", cheeseAndTea()));
  ASSERT_TRUE(document);
  EXPECT_EQ(document->customer, "Ak Market");
  ASSERT_EQ(ids(*document), (std::vector<std::int32_t>{1, 2, 3}));
  const TSevkFaturaSatir& tea = document->lines[2];
  EXPECT_EQ(tea.StokKodu, "S1");
  EXPECT_EQ(tea.Cinsi, "Çay 1000 g");
  EXPECT_EQ(tea.Barkod, "8690000000011");
  EXPECT_EQ(tea.BirimAdi, "ADET");
  EXPECT_EQ(tea.Kalan, 3);
  EXPECT_EQ(tea.Yuklenen, 0);
}

// A header alone is 516 bytes and a header with one line is 1812, so one line record is 1296
// bytes. An empty stream, a header with no line, and a line one byte short all decode to nothing.
TEST(DeliveryDocumentDecoding, ShortStreamsAndTrailingBytes) {
  const Bytes headerOnly = deliveryStream("Ak Market", {});
  EXPECT_EQ(headerOnly.size(), 516u);
  EXPECT_FALSE(decodeDeliveryDocument({}));
  EXPECT_FALSE(decodeDeliveryDocument(headerOnly));
  Bytes almost = deliveryStream("Ak Market", {cheeseAndTea()[0]});
  ASSERT_EQ(almost.size(), 1812u);
  almost.pop_back();
  EXPECT_FALSE(decodeDeliveryDocument(almost));

  // A tail shorter than a line is not a line: the whole lines are used.
  Bytes tail = deliveryStream("Ak Market", cheeseAndTea());
  // 700 extra bytes are fewer than one 1296-byte record, so they are ignored and the three whole
  // lines still decode.
  tail.insert(tail.end(), 700, std::uint8_t{0x41});
  const std::optional<DeliveryDocument> document = decodeDeliveryDocument(tail);
  ASSERT_TRUE(document);
  EXPECT_EQ(ids(*document), (std::vector<std::int32_t>{1, 2, 3}));
}

// Ids 1 to 8 carry NaN, +inf, -inf, 0, -2, 1e13, 0.0001 and 7.5. Only id 7 (0.0001, so that bound
// is kept) and id 8 (7.5) survive. 1e13 is dropped as too large.
TEST(DeliveryDocumentDecoding, LinesWithoutALoadableQuantityAreSkipped) {
  std::vector<StreamLine> lines;
  const double quantities[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               0,
                               -2,
                               1e13,
                               0.0001,
                               7.5};
  std::int32_t id = 1;
  for (const double q : quantities) lines.push_back({id++, "12345", "KG", "Beyaz Peynir", "S3", q});
  const std::optional<DeliveryDocument> document =
      decodeDeliveryDocument(deliveryStream("Ak Market", lines));
  ASSERT_TRUE(document);
  EXPECT_EQ(ids(*document), (std::vector<std::int32_t>{7, 8}));
}

// A server of one exchange that records what the terminal sent and answers with `reply`.
class FakeGetFatura {
 public:
  using Reply = std::function<void(asio::ip::tcp::socket&)>;
  // The script records the two lines the terminal sends, the command and the number, under the
  // mutex and then runs `reply` on the same socket. lines() copies them under the same lock
  // because the script runs on the server's thread.
  explicit FakeGetFatura(Reply reply)
      : server_([this, reply = std::move(reply)](asio::ip::tcp::socket& s) {
          {
            std::lock_guard lock(mutex_);
            lines_.push_back(scriptReadLine(s));
            lines_.push_back(scriptReadLine(s));
          }
          reply(s);
        }) {}
  std::uint16_t port() const { return server_.port(); }
  std::vector<std::string> lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
  zt::test::ScriptedServer server_;  // last: its script uses the members above
};

// An "OK" line, then the length through scriptWriteLength, then the raw stream bytes, in the order
// fetchDeliveryDocument is expected to read them.
void answerOk(asio::ip::tcp::socket& s, const Bytes& stream) {
  scriptWrite(s, "OK\r\n");
  scriptWriteLength(s, static_cast<std::int64_t>(stream.size()));
  scriptWrite(s, std::string_view(reinterpret_cast<const char*>(stream.data()), stream.size()));
}

// Each case starts its own server and terminal. "HATA", or an OK with a zero-length block, gives
// the not-found message. A header-only stream, or one whose only line has quantity 0, gives the
// nothing-to-load message. A full stream gives three lines and no message.
TEST(DeliveryDocumentFetch, EachAnswerOfTheServerComesToItsMessage) {
  struct Case {
    const char* name;
    FakeGetFatura::Reply reply;
    std::optional<Message> message;  // none: the document came
  };
  const Bytes full = deliveryStream("Ak Market", cheeseAndTea());
  const Bytes headerOnly = deliveryStream("Ak Market", {});
  const Bytes zeroLines =
      deliveryStream("Ak Market", {{1, "12345", "KG", "Beyaz Peynir", "S3", 0}});
  const Message notFound{kDocumentNotFoundTitle, kDocumentNotFound};
  const Message nothing{kNothingToLoadTitle, kNothingToLoad};
  const Case cases[] = {
      {"document", [&](auto& s) { answerOk(s, full); }, std::nullopt},
      {"not OK", [](auto& s) { scriptWrite(s, "HATA\r\n"); }, notFound},
      {"empty block",
       [](auto& s) {
         scriptWrite(s, "OK\r\n");
         scriptWriteLength(s, 0);
       },
       notFound},
      {"header only", [&](auto& s) { answerOk(s, headerOnly); }, nothing},
      {"no loadable line", [&](auto& s) { answerOk(s, zeroLines); }, nothing},
  };
  for (const Case& c : cases) {
    FakeGetFatura server(c.reply);
    DocumentTerminal terminal(server.port());
    // The padded " B-1 " checks that the number is trimmed before sending, since server.lines()
    // must record "B-1".
    const std::optional<DeliveryDocument> document = fetchDeliveryDocument(terminal.dm(), " B-1 ");
    EXPECT_EQ(server.lines(), (std::vector<std::string>{"GETFATURA", "B-1"})) << c.name;
    const std::vector<Message> shown = terminal.feedback().take();
    if (c.message) {
      EXPECT_FALSE(document) << c.name;
      EXPECT_EQ(shown, std::vector<Message>{*c.message}) << c.name;
    } else {
      ASSERT_TRUE(document) << c.name;
      EXPECT_EQ(document->lines.size(), 3u) << c.name;
      EXPECT_TRUE(shown.empty()) << c.name;
    }
    // Every reply here is a complete answer from the server, so the terminal must stay online
    // whatever the outcome.
    EXPECT_TRUE(terminal.dm().online()) << c.name;
  }
}

// With vehicle loading off the server reads the command and hangs up: the number is not wrong,
// the office has to switch the feature on, so the server is named.
TEST(DeliveryDocumentFetch, AServerThatHangsUpIsNamedWithTheReason) {
  // The reply writes nothing, so the server closes right after reading both lines. The single
  // "Hata" message must start with kServerNotFound and carry more text after it.
  FakeGetFatura server([](auto&) {});
  DocumentTerminal terminal(server.port());
  EXPECT_FALSE(fetchDeliveryDocument(terminal.dm(), "B-1"));
  const std::vector<Message> shown = terminal.feedback().take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Hata");
  EXPECT_TRUE(shown[0].text.starts_with(kServerNotFound)) << shown[0].text;
  EXPECT_GT(shown[0].text.size(), std::string(kServerNotFound).size());
}

TEST(DeliveryDocumentFetch, NoServerAtAllIsNamedToo) {
  // Unlike the hang-up case, a connection that never opens also leaves the terminal offline.
  DocumentTerminal terminal(1);
  EXPECT_FALSE(fetchDeliveryDocument(terminal.dm(), "B-1"));
  const std::vector<Message> shown = terminal.feedback().take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].text.starts_with(kServerNotFound)) << shown[0].text;
  EXPECT_FALSE(terminal.dm().online());
}

TEST(DeliveryDocumentFetch, AnEmptyOrBrokenNumberSendsNothing) {
  // Empty, blank, and a number with CR LF and a second command are all refused before connecting.
  // The promise is set only when the server accepts a connection, so a 200 ms timeout shows
  // nothing was sent.
  for (const char* number : {"", "   ", "B-1\r\nGETPRGTYPE"}) {
    std::promise<void> connected;
    zt::test::ScriptedServer server([&](auto&) { connected.set_value(); });
    DocumentTerminal terminal(server.port());
    EXPECT_FALSE(fetchDeliveryDocument(terminal.dm(), number));
    EXPECT_EQ(connected.get_future().wait_for(200ms), std::future_status::timeout) << number;
  }
}

// While the server is answering, a second thread takes terminal->db().lock() and must get it
// within 5 s. This shows the fetch does not hold the database lock across the network exchange.
// `terminal` is filled in only after the server exists, which works because the reply captures the
// pointer by reference.
TEST(DeliveryDocumentFetch, TheDatabaseIsFreeWhileTheServerIsAsked) {
  DocumentTerminal* terminal = nullptr;
  std::promise<bool> lockFree;
  const Bytes full = deliveryStream("Ak Market", cheeseAndTea());
  FakeGetFatura server([&](auto& s) {
    // Another user of the connection (the upload thread) tries the lock meanwhile.
    auto other = std::async(std::launch::async, [&] { return terminal->db().lock().owns_lock(); });
    lockFree.set_value(other.wait_for(5s) == std::future_status::ready);
    answerOk(s, full);
  });
  DocumentTerminal local(server.port());
  terminal = &local;
  EXPECT_TRUE(fetchDeliveryDocument(local.dm(), "B-1"));
  EXPECT_TRUE(lockFree.get_future().get());
}

}  // namespace
}  // namespace zt::mobile::ops::test
