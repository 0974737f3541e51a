#pragma once
// A blocking byte stream (a socket, or memory in tests and fuzzing) under the framing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "common/bytes.h"

namespace zt::net {

// The peer closed the stream, or the stream failed.
class ConnectionClosed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The peer broke the framing rules (a line too long, a block length over the limit).
class ProtocolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Transport {
 public:
  virtual ~Transport() = default;
  // Reads at least one byte into `buffer` and returns the count; 0 when the peer closed.
  // Throws ConnectionClosed when the stream fails.
  virtual std::size_t readSome(std::span<std::uint8_t> buffer) = 0;
  // Writes all of `bytes`; throws ConnectionClosed when that is impossible.
  virtual void writeAll(ByteView bytes) = 0;
};

}  // namespace zt::net
