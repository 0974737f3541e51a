// The line reader, length reader and block reader of the framing over arbitrary bytes, checked
// against a plain model of the same rules that reads from one contiguous buffer.
//
// Input: byte 0 sets how many bytes each transport read delivers (1..256), so that reads split
// lines, lengths and blocks at every place; byte 1 chooses the sequence of reads; the rest is
// the stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/framing.h"
#include "common/memory_transport.h"

namespace {

using zt::ByteView;
using zt::net::ConnectionClosed;
using zt::net::FramedChannel;
using zt::net::kMaxLineBytes;
using zt::net::MemoryTransport;
using zt::net::ProtocolError;

enum class Outcome { Value, Closed, TooLong };

void check(bool condition) {
  if (!condition) std::abort();
}

// The framing rules read straight off the whole stream.
class Model {
 public:
  explicit Model(ByteView stream) : stream_(stream) {}

  Outcome readLine(std::string& line) {
    std::size_t lf = pos_;
    while (lf < stream_.size() && stream_[lf] != '\n') ++lf;
    if (lf == stream_.size()) {
      return stream_.size() - pos_ > kMaxLineBytes + 1 ? Outcome::TooLong : Outcome::Closed;
    }
    line.clear();
    for (std::size_t i = pos_; i < lf; ++i) {
      line.push_back(stream_[i] > 127 ? '?' : static_cast<char>(stream_[i]));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos_ = lf + 1;
    return line.size() > kMaxLineBytes ? Outcome::TooLong : Outcome::Value;
  }

  Outcome readLength(std::int64_t& value) {
    if (stream_.size() - pos_ < 8) return Outcome::Closed;
    value = zt::net::decodeLength(stream_.data() + pos_);
    pos_ += 8;
    return Outcome::Value;
  }

  Outcome readBlock(std::uint64_t size, ByteView& block) {
    if (stream_.size() - pos_ < size) return Outcome::Closed;
    block = stream_.subspan(pos_, static_cast<std::size_t>(size));
    pos_ += static_cast<std::size_t>(size);
    return Outcome::Value;
  }

 private:
  ByteView stream_;
  std::size_t pos_ = 0;
};

template <class Read>
Outcome outcomeOf(Read read) {
  try {
    read();
    return Outcome::Value;
  } catch (const ConnectionClosed&) {
    return Outcome::Closed;
  } catch (const ProtocolError&) {
    return Outcome::TooLong;
  }
}

// What the server writes back must stay plain ASCII ending in CR LF, whatever it echoes.
void checkWrittenLine(const std::string& text) {
  MemoryTransport sink({});
  FramedChannel(sink).writeLine(text);
  const zt::Bytes& out = sink.output();
  check(out.size() == text.size() + 2);
  check(out[out.size() - 2] == '\r' && out.back() == '\n');
  for (std::size_t i = 0; i + 2 < out.size(); ++i) check(out[i] <= 127);
}

void checkLengthRoundTrip(std::int64_t value) {
  std::uint8_t bytes[8];
  zt::net::encodeLength(value, bytes);
  check(zt::net::decodeLength(bytes) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t chunk = std::size_t{data[0]} + 1;
  const std::uint8_t plan = data[1];
  const ByteView stream(data + 2, size - 2);

  MemoryTransport transport(stream, chunk);
  FramedChannel channel(transport);
  Model model(stream);
  std::int64_t lastLength = 0;

  // At most one read per stream byte plus one: every successful read but a zero-length block
  // consumes input, and the first failure ends the loop.
  for (std::size_t step = 0; step <= stream.size(); ++step) {
    Outcome expected;
    Outcome actual;
    switch ((plan >> (2 * (step % 4))) & 3) {
      case 0:
      case 3: {
        std::string line;
        std::string wanted;
        actual = outcomeOf([&] { line = channel.readLine(); });
        expected = model.readLine(wanted);
        check(actual == expected);
        if (actual == Outcome::Value) {
          check(line == wanted);
          checkWrittenLine(line);
        }
        break;
      }
      case 1: {
        std::int64_t value = 0;
        std::int64_t wanted = 0;
        actual = outcomeOf([&] { value = channel.readLength(); });
        expected = model.readLength(wanted);
        check(actual == expected);
        if (actual == Outcome::Value) {
          check(value == wanted);
          checkLengthRoundTrip(value);
          lastLength = value;
        }
        break;
      }
      default: {
        // The announced length as the server takes it, negative lengths included: a block
        // larger than the stream must end in ConnectionClosed without holding its size.
        const auto blockSize = static_cast<std::uint64_t>(lastLength);
        zt::Bytes block;
        ByteView wanted;
        actual = outcomeOf([&] { block = channel.readBlock(blockSize); });
        expected = model.readBlock(blockSize, wanted);
        check(actual == expected);
        if (actual == Outcome::Value) {
          check(block.size() == wanted.size());
          for (std::size_t i = 0; i < block.size(); ++i) check(block[i] == wanted[i]);
        }
        lastLength = 0;
        break;
      }
    }
    if (actual != Outcome::Value) break;
  }
  return 0;
}
