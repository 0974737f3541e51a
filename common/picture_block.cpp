/*
 * Writes and reads the GETPICTURE reply: four bytes of little-endian KARTNO, then the picture
 * bytes up to the block's end, so the picture carries no length of its own.
 */
#include "common/picture_block.h"

#include "common/little_endian.h"

namespace zt::wire {

void appendBlock(Bytes& out, const PictureBlock& block) {
  const std::size_t start = out.size();
  out.resize(start + 4);
  storeI32(out.data() + start, block.KARTNO);
  out.insert(out.end(), block.picture.begin(), block.picture.end());
}

std::optional<PictureBlock> readPicture(ByteView block) {
  if (block.size() < 4) return std::nullopt;
  PictureBlock result;
  result.KARTNO = loadI32(block.data());
  // A block of exactly four bytes yields an empty picture.
  result.picture.assign(block.begin() + 4, block.end());
  return result;
}

}  // namespace zt::wire
