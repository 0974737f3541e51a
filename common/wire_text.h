#pragma once
// The two text field shapes of the wire records: fixed arrays of UTF-16LE units, NUL-terminated
// and zero-filled, holding UTF-8 strings on our side.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/bytes.h"

namespace zt::wire {

struct TextFieldShape {
  std::size_t units;     // UTF-16 units in the field
  std::size_t maxUnits;  // units a writer copies at most; a NUL always follows them
  constexpr std::size_t bytes() const { return units * 2; }
};

inline constexpr TextFieldShape kText255{256, 254};  // 512 bytes
inline constexpr TextFieldShape kText64{65, 63};     // 130 bytes

// Writes `text` into `field` (exactly shape.bytes() long): zeroes the whole field, then copies the
// first shape.maxUnits UTF-16 units at most. Longer text is cut, even between the two halves of
// a surrogate pair. Ill-formed UTF-8 is written as U+FFFD. An empty text leaves all zeros.
void writeWireText(std::span<std::uint8_t> field, TextFieldShape shape, std::string_view text);

// Reads a text field of any length: the units up to the first NUL or up to the end of `field`,
// as UTF-8. A lone surrogate reads as U+FFFD; an odd trailing byte is ignored.
std::string readWireText(ByteView field);

}  // namespace zt::wire
