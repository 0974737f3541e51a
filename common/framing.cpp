/*
 * Reads and writes the frames declared in the header over one Transport. Reads go through an
 * 8192-byte buffer whose unread part is buffer_[begin_, end_): fill() refills it only once it is
 * empty, and lines and lengths are cut from it. readBlock first takes what is already buffered and
 * then reads the rest straight into the block. All reads share that buffer, so they must be called
 * in the order the peer sent the frames. Writes skip the buffer and go directly to the transport.
 */
#include "common/framing.h"

#include <algorithm>
#include <cstring>

namespace zt::net {

bool FramedChannel::fill() {
  // The buffer is reset to its start only once every byte has been consumed, so each refill can
  // use the whole buffer.
  if (begin_ < end_) return true;
  begin_ = end_ = 0;
  // A readSome result of 0 is treated as the peer having closed, which makes fill return false.
  end_ = transport_.readSome(std::span<std::uint8_t>(buffer_, sizeof buffer_));
  return end_ > 0;
}

std::string FramedChannel::readLine() {
  std::string line = readRawLine();
  for (char& c : line)
    if (static_cast<unsigned char>(c) > 127) c = '?';
  return line;
}

std::string FramedChannel::readRawLine() {
  std::string line;
  for (;;) {
    if (!fill()) throw ConnectionClosed("connection closed inside a line");
    const std::uint8_t* first = buffer_ + begin_;
    const std::uint8_t* last = buffer_ + end_;
    const std::uint8_t* lf = std::find(first, last, std::uint8_t{'\n'});
    const std::size_t take = static_cast<std::size_t>(lf - first);
    // One byte over the limit may still be the CR of a CR LF terminator.
    if (line.size() + take > kMaxLineBytes + 1) throw ProtocolError("command line too long");
    line.append(reinterpret_cast<const char*>(first), take);
    begin_ += take;
    if (lf != last) {
      ++begin_;  // the LF itself
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() > kMaxLineBytes) throw ProtocolError("command line too long");
      return line;
    }
  }
}

std::int64_t FramedChannel::readLength() {
  std::uint8_t bytes[8];
  for (std::size_t got = 0; got < 8;) {
    if (!fill()) throw ConnectionClosed("connection closed inside a length");
    // A length split across transport reads is assembled over several fills, taking no more than
    // is buffered or still missing.
    const std::size_t take = std::min<std::size_t>(8 - got, end_ - begin_);
    std::memcpy(bytes + got, buffer_ + begin_, take);
    begin_ += take;
    got += take;
  }
  return decodeLength(bytes);
}

Bytes FramedChannel::readBlock(std::uint64_t size) {
  // The block grows at most one step ahead of what has arrived, so a peer that announces a
  // large block and sends nothing holds little memory; the bytes after those already buffered
  // are read straight into the block (one copy, large reads).
  constexpr std::size_t kGrowStep = 1 << 20;
  // Only the bytes already in the buffer are taken here; a block may also end inside the buffer,
  // and the rest stays for the next frame.
  const std::size_t buffered =
      static_cast<std::size_t>(std::min<std::uint64_t>(size, end_ - begin_));
  Bytes block(buffer_ + begin_, buffer_ + begin_ + buffered);
  begin_ += buffered;
  std::size_t got = buffered;
  while (got < size) {
    // For example, a 3 MiB block with 100 bytes buffered resizes to 100 + 1 MiB first. It grows by
    // at most one more step per pass, and each readSome fills part of that room.
    const std::size_t room = static_cast<std::size_t>(std::min<std::uint64_t>(size - got, kGrowStep));
    block.resize(got + room);
    const std::size_t n = transport_.readSome(std::span<std::uint8_t>(block.data() + got, room));
    if (n == 0) throw ConnectionClosed("connection closed inside a block");
    got += n;
  }
  block.resize(got);
  return block;
}

void FramedChannel::writeLine(std::string_view text) {
  std::string line;
  line.reserve(text.size() + 2);
  // This uses the same replacement as readLine, so lines written by this side stay ASCII.
  for (const char c : text) line.push_back(static_cast<unsigned char>(c) > 127 ? '?' : c);
  line += "\r\n";
  transport_.writeAll(ByteView(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
}

void FramedChannel::writeLength(std::int64_t value) {
  std::uint8_t bytes[8];
  encodeLength(value, bytes);
  transport_.writeAll(ByteView(bytes, 8));
}

void FramedChannel::writeBytes(ByteView bytes) {
  if (!bytes.empty()) transport_.writeAll(bytes);
}

void encodeLength(std::int64_t value, std::uint8_t out[8]) {
  // A negative value is written as its two's complement bits through the unsigned cast. For
  // example, 258 becomes 00 00 00 00 00 00 01 02 and -1 becomes eight 0xFF bytes; decodeLength
  // reverses this.
  auto u = static_cast<std::uint64_t>(value);
  for (int i = 7; i >= 0; --i) {
    out[i] = static_cast<std::uint8_t>(u & 0xFF);
    u >>= 8;
  }
}

std::int64_t decodeLength(const std::uint8_t in[8]) {
  std::uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u = (u << 8) | in[i];
  return static_cast<std::int64_t>(u);
}

}  // namespace zt::net
