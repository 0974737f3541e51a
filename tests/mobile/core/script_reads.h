#pragma once
// Reads of a scripted server's script: a length and a length-prefixed block from the terminal.
#include <asio.hpp>
#include <cstdint>

#include "common/bytes.h"
#include "common/framing.h"

namespace zt::mobile::upload_test {

inline std::int64_t scriptReadLength(asio::ip::tcp::socket& socket) {
  std::uint8_t bytes[8];
  asio::read(socket, asio::buffer(bytes, 8));
  return net::decodeLength(bytes);
}

inline Bytes scriptReadBlock(asio::ip::tcp::socket& socket) {
  Bytes block(static_cast<std::size_t>(scriptReadLength(socket)));
  asio::read(socket, asio::buffer(block));
  return block;
}

}  // namespace zt::mobile::upload_test
