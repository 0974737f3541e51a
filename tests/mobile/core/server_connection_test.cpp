// The terminal's client side of the framing against servers that answer well and badly.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "common/transport.h"
#include "mobile/core/server_connection.h"
#include "mobile/core/terminal_data_module.h"
#include "support/scripted_server.h"
#include "support/test_paths.h"

namespace zt::mobile {
namespace {

using test::ScriptedServer;
using test::scriptReadLine;
using test::scriptWrite;
using test::scriptWriteLength;

// The 300 ms read timeout keeps the silent-server test short. The 1024-byte block limit is what
// refuses the 2^62 announcement before any body is read.
ConnectionLimits quickLimits() {
  ConnectionLimits limits;
  limits.connectTimeout = std::chrono::milliseconds(2000);
  limits.readTimeout = std::chrono::milliseconds(300);
  limits.maxBlockBytes = 1024;
  return limits;
}

// answer is what the server writes after reading the command line. expected is the return value of
// ReadReply, and bytes is the block size afterwards.
struct ReplyCase {
  const char* name;
  std::function<void(asio::ip::tcp::socket&)> answer;
  bool expected;
  std::size_t bytes;
};

class ReadReplyTest : public testing::TestWithParam<ReplyCase> {};

// The block starts with three bytes, so every case shows that ReadReply replaces its content: each
// refused reply leaves it empty. The server's last line read keeps the socket open until the
// client disconnects, so no case sees a close.
TEST_P(ReadReplyTest, ReadsOnlyWholeNonEmptyBlocksAfterOk) {
  const ReplyCase& c = GetParam();
  ScriptedServer server([&](asio::ip::tcp::socket& s) {
    EXPECT_EQ(scriptReadLine(s), "GETDEPOLAR");
    c.answer(s);
    scriptReadLine(s);  // hold the connection until the client is done
  });
  ServerConnection client(quickLimits());
  client.connect({"127.0.0.1", server.port()});
  client.writeLine("GETDEPOLAR");
  Bytes block{1, 2, 3};
  EXPECT_EQ(ReadReply(client, block), c.expected);
  EXPECT_EQ(block.size(), c.bytes);
  client.disconnect();
}

// OK is accepted in lower case and with a bare LF. Zero and negative lengths give false with an
// empty block. A reply line other than OK gives false before any length is read.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReadReplyTest,
    testing::Values(
        ReplyCase{"Block",
                  [](auto& s) {
                    scriptWrite(s, "OK\r\n");
                    scriptWriteLength(s, 4);
                    scriptWrite(s, "abcd");
                  },
                  true, 4},
        ReplyCase{"LowerCaseOkWithoutCr",
                  [](auto& s) {
                    scriptWrite(s, "ok\n");
                    scriptWriteLength(s, 2);
                    scriptWrite(s, "ab");
                  },
                  true, 2},
        ReplyCase{"EmptyBlock",
                  [](auto& s) {
                    scriptWrite(s, "OK\r\n");
                    scriptWriteLength(s, 0);
                  },
                  false, 0},
        ReplyCase{"NegativeLength",
                  [](auto& s) {
                    scriptWrite(s, "OK\r\n");
                    scriptWriteLength(s, -5);
                  },
                  false, 0},
        ReplyCase{"NotOk", [](auto& s) { scriptWrite(s, "ERROR\r\n"); }, false, 0}),
    [](const testing::TestParamInfo<ReplyCase>& p) { return std::string(p.param.name); });

// 100 bytes are announced but only 9 are sent before the handler returns and the socket closes.
// The short read throws ConnectionClosed and leaves the client marked disconnected.
TEST(ServerConnection, ServerClosingMidBlockThrowsAndDisconnects) {
  ScriptedServer server([](asio::ip::tcp::socket& s) {
    scriptReadLine(s);
    scriptWrite(s, "OK\r\n");
    scriptWriteLength(s, 100);
    scriptWrite(s, "only part");
  });
  ServerConnection client(quickLimits());
  client.connect({"127.0.0.1", server.port()});
  client.writeLine("GETSTOK");
  Bytes block;
  EXPECT_THROW(ReadReply(client, block), net::ConnectionClosed);
  EXPECT_FALSE(client.connected());
}

// The expired read timeout surfaces as the same ConnectionClosed as a real close, and it also
// disconnects the client. That disconnect is what ends the server's second read.
TEST(ServerConnection, ServerThatNeverAnswersTimesOut) {
  ScriptedServer server([](asio::ip::tcp::socket& s) {
    scriptReadLine(s);
    scriptReadLine(s);  // waits for a line the client never sends; ends when it closes
  });
  ServerConnection client(quickLimits());
  client.connect({"127.0.0.1", server.port()});
  client.writeLine("GETSTOK");
  Bytes block;
  EXPECT_THROW(ReadReply(client, block), net::ConnectionClosed);
  EXPECT_FALSE(client.connected());
}

// ProtocolError comes from the announced length alone, compared with maxBlockBytes, so no
// 2^62-byte buffer is ever requested.
TEST(ServerConnection, AnnouncedBlockOverTheLimitIsRefusedBeforeReading) {
  ScriptedServer server([](asio::ip::tcp::socket& s) {
    scriptReadLine(s);
    scriptWrite(s, "OK\r\n");
    scriptWriteLength(s, std::int64_t{1} << 62);
    scriptReadLine(s);
  });
  ServerConnection client(quickLimits());
  client.connect({"127.0.0.1", server.port()});
  client.writeLine("GETSTOK");
  Bytes block;
  EXPECT_THROW(ReadReply(client, block), net::ProtocolError);
}

// Each echo gets a fresh server and connection. Only an echoed length equal to the five bytes sent
// makes SendBlock return true; 4 and 0 both give false.
TEST(ServerConnection, SendBlockIsTrueOnlyWhenTheEchoEqualsTheLength) {
  for (const std::int64_t echo : {std::int64_t{5}, std::int64_t{4}, std::int64_t{0}}) {
    ScriptedServer server([echo](asio::ip::tcp::socket& s) {
      EXPECT_EQ(scriptReadLine(s), "READSATFAT");
      // The terminal sends an eight-byte length field followed by the five block bytes, and both
      // are read before the echo is written.
      std::uint8_t bytes[8 + 5];
      asio::read(s, asio::buffer(bytes, sizeof bytes));
      scriptWriteLength(s, echo);
      scriptReadLine(s);
    });
    ServerConnection client(quickLimits());
    client.connect({"127.0.0.1", server.port()});
    const Bytes block{1, 2, 3, 4, 5};
    EXPECT_EQ(SendBlock("READSATFAT", client, block, std::chrono::milliseconds(0)), echo == 5)
        << echo;
    client.disconnect();
  }
}

TEST(ConnectServer, UnreachableServerPlaysTheErrorSoundAndShowsTheReason) {
  struct Recorder : UserFeedback {
    std::vector<std::string> sounds, messages;
    void playSound(const std::string& f) override { sounds.push_back(f); }
    void showMessage(std::string_view t, std::string_view m) override {
      messages.push_back(std::string(t) + "|" + std::string(m));
    }
    void showStatus(std::string_view) override {}
  } feedback;
  test::TempDir home;
  {
    std::ofstream(home.path() / "ztmobile.cfg") << "[SES]\nError=hata.wav\n";
  }
  // A port that nobody listens on: bind one, then close it.
  std::uint16_t port = 0;
  {
    ScriptedServer probe([](auto&) {});
    port = probe.port();
  }
  // The quick limits bound how long the refused connect can take.
  TztDM dm(home.path(), feedback, quickLimits());
  dm.setPort(port);
  ServerConnection client(dm.limits());
  // With the flag set, a failed connect returns false, leaves dm offline, plays the Error sound
  // named in the [SES] section once and shows one message. rfind at position 0 checks only that
  // the message starts with the given title and lines, so more text may follow them.
  EXPECT_FALSE(ConnectServer(client, dm, true));
  EXPECT_FALSE(dm.online());
  ASSERT_EQ(feedback.sounds, std::vector<std::string>{"hata.wav"});
  ASSERT_EQ(feedback.messages.size(), 1u);
  EXPECT_EQ(feedback.messages[0].rfind("Hata|Server Bulunamadı\r\nKontrol Edip Tekrar Deneyin\r\n", 0),
            0u);
  // Without the flag the sound still plays, making two in all, but no second message is shown.
  EXPECT_FALSE(ConnectServer(client, dm, false));
  EXPECT_EQ(feedback.messages.size(), 1u);  // no box without the flag
  EXPECT_EQ(feedback.sounds.size(), 2u);
}

}  // namespace
}  // namespace zt::mobile
