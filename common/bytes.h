#pragma once
// Byte buffers shared by the wire format, the framing and the adapters.
#include <cstdint>
#include <span>
#include <vector>

namespace zt {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

}  // namespace zt
