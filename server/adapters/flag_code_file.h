#pragma once
// Flag codes (the numbers weighing-scale barcodes start with) kept in the text file
// "BAYRAKKOD.TXT" beside the server program, one code per line.
#include <cstdint>
#include <string_view>
#include <vector>

namespace zt::adapters {

// The codes of the file's text in line order. Lines end in LF or CR LF; blanks around a code,
// a UTF-8 byte-order mark and blank lines (a trailing line break, an empty line between codes)
// are tolerated. Throws std::runtime_error naming the line when a line is not a whole number
// that fits 32 bits.
std::vector<std::int32_t> parseFlagCodes(std::string_view text);

}  // namespace zt::adapters
