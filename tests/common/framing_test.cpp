/*
 * Tests for FramedChannel over a MemoryTransport. Text lines, eight-byte lengths and raw blocks
 * are all read from one shared buffer, so several tests split the input into different chunk sizes
 * to show that no boundary is lost. A line ends in LF with at most one CR before it, is capped at
 * kMaxLineBytes and turns each byte above 127 into '?'. End of input partway through an item
 * raises ConnectionClosed, and an over-long line raises ProtocolError. Written lines gain CRLF,
 * and lengths go out big-endian.
 */
#include "common/framing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/memory_transport.h"

namespace zt::net {
namespace {

// Views the string's characters as bytes without copying, so the string must outlive the view.
ByteView bytesOf(const std::string& s) {
  return ByteView(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

struct LineCase {
  std::string input;
  std::string expected;
};

class LineReading : public testing::TestWithParam<LineCase> {};

// Each input is read with chunk sizes of 1, 3 and SIZE_MAX, so the result must not depend on how
// the input is split.
TEST_P(LineReading, ReadsOneLineWhateverTheChunking) {
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, SIZE_MAX}) {
    MemoryTransport transport(bytesOf(GetParam().input), chunk);
    FramedChannel channel(transport);
    EXPECT_EQ(channel.readLine(), GetParam().expected) << "chunk " << chunk;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Framing, LineReading,
    testing::Values(LineCase{"GETSTOK\n", "GETSTOK"}, LineCase{"GETSTOK\r\n", "GETSTOK"},
                    LineCase{"\n", ""}, LineCase{"\r\n", ""},
                    LineCase{"A\rB\n", "A\rB"},  // only a CR right before the LF goes
                    LineCase{"x\r\r\n", "x\r"},  // one CR only
                    LineCase{"\xC4\x9F"
                             "a\n",
                             "??a"},  // bytes above 127 read as '?'
                    LineCase{"first\nsecond\n", "first"}));

// With chunks of five, the line ends, the eight-byte length 3 and the block "abc" straddle chunk
// edges. Each read must therefore start from what the previous one left buffered.
TEST(Framing, SuccessiveLinesAndBinaryShareOneBuffer) {
  std::string input = "READSAYIM\nname\n";
  input += std::string("\x00\x00\x00\x00\x00\x00\x00\x03", 8) + "abcGETSTOK\n";
  MemoryTransport transport(bytesOf(input), 5);
  FramedChannel channel(transport);
  EXPECT_EQ(channel.readLine(), "READSAYIM");
  EXPECT_EQ(channel.readLine(), "name");
  ASSERT_EQ(channel.readLength(), 3);
  EXPECT_EQ(channel.readBlock(3), (Bytes{'a', 'b', 'c'}));
  EXPECT_EQ(channel.readLine(), "GETSTOK");
}

TEST(Framing, ABlockLargerThanTheBufferIsReadWholeAndNotAByteFurther) {
  // Larger than one growth step of the block, whatever the chunking, with the next command
  // right behind it.
  std::string block(2'500'000, '\0');
  // The pattern changes from byte to byte, so a shifted or dropped byte fails the comparison
  // instead of matching zeros.
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7 + i / 251);
  const std::string input = "PAGE\n" + block + "GETSTOK\n";
  for (const std::size_t chunk : {std::size_t{1000}, std::size_t{65536}, SIZE_MAX}) {
    MemoryTransport transport(bytesOf(input), chunk);
    FramedChannel channel(transport);
    ASSERT_EQ(channel.readLine(), "PAGE");
    const Bytes read = channel.readBlock(block.size());
    ASSERT_EQ(read.size(), block.size()) << "chunk " << chunk;
    EXPECT_TRUE(std::equal(read.begin(), read.end(), block.begin(),
                           [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }))
        << "chunk " << chunk;
    // Reading GETSTOK afterwards shows that readBlock took exactly block.size() bytes.
    EXPECT_EQ(channel.readLine(), "GETSTOK") << "chunk " << chunk;
  }
}

// The CR before the LF is not counted, so kMaxLineBytes letters plus CRLF are accepted, while
// kMaxLineBytes + 1 letters throw ProtocolError.
TEST(Framing, LineOfMaximumLengthIsReadAndOneByteMoreIsAnError) {
  const std::string longest = std::string(kMaxLineBytes, 'A') + "\r\n";
  MemoryTransport ok(bytesOf(longest));
  FramedChannel okChannel(ok);
  EXPECT_EQ(okChannel.readLine().size(), kMaxLineBytes);

  const std::string tooLong = std::string(kMaxLineBytes + 1, 'A') + "\n";
  MemoryTransport bad(bytesOf(tooLong), 100);
  FramedChannel badChannel(bad);
  EXPECT_THROW(badChannel.readLine(), ProtocolError);
}

// Each kind of read that meets end of input partway raises ConnectionClosed rather than returning
// a short result.
TEST(Framing, EndOfStreamInsideALineLengthOrBlockIsAClosedConnection) {
  const std::string partialLine = "GETST";
  MemoryTransport line(bytesOf(partialLine));
  FramedChannel lineChannel(line);
  EXPECT_THROW(lineChannel.readLine(), ConnectionClosed);

  const std::string partialLength("\x00\x00\x00", 3);
  MemoryTransport length(bytesOf(partialLength));
  FramedChannel lengthChannel(length);
  EXPECT_THROW(lengthChannel.readLength(), ConnectionClosed);

  const std::string partialBlock = "abc";
  MemoryTransport block(bytesOf(partialBlock));
  FramedChannel blockChannel(block);
  EXPECT_THROW(blockChannel.readBlock(10), ConnectionClosed);
}

// Round-trips zero, minus one and both int64 extremes through exactly eight bytes. The fixed
// encoding below shows the most significant byte first.
TEST(Framing, LengthsAreSigned64BitBigEndian) {
  for (const std::int64_t value :
       {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, std::int64_t{4272},
        std::int64_t{1} << 62, INT64_MIN, INT64_MAX}) {
    // This transport has empty input and only collects what the writer sends.
    MemoryTransport out(ByteView{});
    FramedChannel writer(out);
    writer.writeLength(value);
    ASSERT_EQ(out.output().size(), 8u);
    MemoryTransport in(out.output());
    FramedChannel reader(in);
    EXPECT_EQ(reader.readLength(), value);
  }
  std::uint8_t bytes[8];
  encodeLength(0x0102030405060708, bytes);
  EXPECT_EQ(Bytes(bytes, bytes + 8), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Framing, WrittenLinesEndInCrLfAndCarryOnlyAscii) {
  MemoryTransport out(ByteView{});
  FramedChannel channel(out);
  channel.writeLine("OK");
  channel.writeLine(
      "\xC3\x87"
      "ay");  // a two-byte UTF-8 letter becomes two '?'
  const std::string written(out.output().begin(), out.output().end());
  EXPECT_EQ(written, "OK\r\n??ay\r\n");
}

}  // namespace
}  // namespace zt::net

namespace zt::net {
namespace {

// A CR followed by another character stays in the line and counts toward the limit, so
// kMaxLineBytes letters plus CR plus B are too long.
TEST(Framing, TheCrOfCrLfDoesNotCountTowardsTheLineLimit) {
  const std::string longest = std::string(kMaxLineBytes, 'A') + "\r\n";
  MemoryTransport transport(bytesOf(longest), 1000);
  FramedChannel channel(transport);
  EXPECT_EQ(channel.readLine().size(), kMaxLineBytes);

  const std::string crInside = std::string(kMaxLineBytes, 'A') + "\rB\n";
  MemoryTransport bad(bytesOf(crInside));
  FramedChannel badChannel(bad);
  EXPECT_THROW(badChannel.readLine(), ProtocolError);
}

}  // namespace
}  // namespace zt::net
