#pragma once
// A transport over memory: reads come from a fixed input, writes are collected. Used to feed
// the protocol from a byte string (tests, fuzzing).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/transport.h"

namespace zt::net {

class MemoryTransport : public Transport {
 public:
  explicit MemoryTransport(ByteView input, std::size_t chunk = SIZE_MAX)
      : input_(input), chunk_(chunk == 0 ? 1 : chunk) {}

  std::size_t readSome(std::span<std::uint8_t> buffer) override {
    const std::size_t n = std::min({buffer.size(), input_.size() - pos_, chunk_});
    if (n) std::memcpy(buffer.data(), input_.data() + pos_, n);
    pos_ += n;
    return n;
  }
  void writeAll(ByteView bytes) override {
    output_.insert(output_.end(), bytes.begin(), bytes.end());
  }

  const Bytes& output() const { return output_; }

 private:
  ByteView input_;
  std::size_t pos_ = 0;
  std::size_t chunk_;
  Bytes output_;
};

}  // namespace zt::net
