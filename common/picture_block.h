#pragma once
// The GETPICTURE reply (TResimKaydi): a stock card number, then the picture bytes exactly as the
// ERP stores them, up to the end of the block.
#include <cstdint>
#include <optional>

#include "common/bytes.h"

namespace zt::wire {

struct PictureBlock {
  std::int32_t KARTNO = 0;  // stock card number
  Bytes picture;            // passed through unchanged, whatever the image format
};
using TResimKaydi = PictureBlock;

// Appends KARTNO (int32, little-endian) and the picture bytes.
void appendBlock(Bytes& out, const PictureBlock& block);

// nullopt for a block shorter than 4 bytes (an empty block means no picture).
std::optional<PictureBlock> readPicture(ByteView block);

}  // namespace zt::wire
