/*
 * Encodes and decodes fixed-size UTF-16LE text fields through the UTF-16 conversions and the
 * little-endian unit helpers.
 */
#include "common/wire_text.h"

#include <algorithm>

#include "common/little_endian.h"
#include "common/utf16.h"

namespace zt::wire {

void writeWireText(std::span<std::uint8_t> field, TextFieldShape shape, std::string_view text) {
  std::fill(field.begin(), field.end(), std::uint8_t{0});
  // The field's own size also caps the room, so writes stay inside the span: kText64 on 130 bytes
  // gives min(63, 65), which is 63 units.
  const std::size_t room = std::min(shape.maxUnits, field.size() / 2);
  const std::u16string units = utf8ToUtf16(text, room);
  for (std::size_t i = 0; i < units.size(); ++i) storeU16(field.data() + 2 * i, units[i]);
}

std::string readWireText(ByteView field) {
  std::u16string units;
  for (std::size_t at = 0; at + 2 <= field.size(); at += 2) {
    const std::uint16_t unit = loadU16(field.data() + at);
    if (unit == 0) break;
    units.push_back(static_cast<char16_t>(unit));
  }
  return utf16ToUtf8(units);
}

}  // namespace zt::wire
