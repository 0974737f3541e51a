#pragma once
// The framing of the terminal protocol, shared by the server and the terminal:
//   line    ASCII up to LF; a CR right before the LF is dropped; bytes above 127 read as '?';
//           at most kMaxLineBytes before the LF.
//   length  signed 64-bit integer, 8 bytes, most significant first.
//   block   exactly `length` bytes.
// Lines written by this side end in CR LF and carry '?' for every non-ASCII byte.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/bytes.h"
#include "common/transport.h"

namespace zt::net {

inline constexpr std::size_t kMaxLineBytes = 16384;
inline constexpr std::uint64_t kDefaultMaxBlockBytes = 64ull * 1024 * 1024;

class FramedChannel {
 public:
  explicit FramedChannel(Transport& transport) : transport_(transport) {}

  // Throws ConnectionClosed when the stream ends before the LF, ProtocolError when more than
  // kMaxLineBytes come before it.
  std::string readLine();
  // The same line with its bytes as sent (for texts a peer may send in UTF-8 or a code page).
  std::string readRawLine();
  std::int64_t readLength();
  // Reads exactly `size` bytes. The buffer grows as bytes arrive, so a peer that announces a
  // large block and sends nothing holds no memory for it.
  Bytes readBlock(std::uint64_t size);

  void writeLine(std::string_view text);
  void writeLength(std::int64_t value);
  void writeBytes(ByteView bytes);

 private:
  // Makes at least one unread byte available; false when the peer closed.
  bool fill();

  Transport& transport_;
  std::uint8_t buffer_[8192];
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

// The 8-byte big-endian form of a length.
void encodeLength(std::int64_t value, std::uint8_t out[8]);
std::int64_t decodeLength(const std::uint8_t in[8]);

}  // namespace zt::net
