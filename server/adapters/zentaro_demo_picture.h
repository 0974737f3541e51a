#pragma once
// Small pictures for demo stock cards, built in code so the demo needs no image files.
#include <cstdint>

#include "common/bytes.h"

namespace zt::adapters {

// A valid PNG file of `size` x `size` pixels (1-64, clamped) in one RGB colour with a darker
// frame, stored without compression.
Bytes demoPicturePng(int size, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

}  // namespace zt::adapters
