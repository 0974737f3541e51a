#pragma once
// The values of downloaded record fields in the form the terminal stores them, read straight from
// the record bytes into buffers the caller reuses, so that a bulk insert does not allocate per
// value. Each gives exactly what the SQL literals of sql_values.h store.
#include <cstdint>
#include <string>

#include "common/bytes.h"

namespace zt::mobile {

// A wire text field (UTF-16LE units up to the first NUL) as UTF-8 into `out` (replaced), the same
// text wire::readWireText gives: a lone surrogate becomes U+FFFD, an odd trailing byte is ignored.
void readWireTextInto(ByteView field, std::string& out);

// The literal sqlNumber writes for `value`: NULL, an integer, or the digits of a real number
// (a fraction or an exponent), which a numeric column reads exactly as SQLite reads the literal.
struct NumberLiteral {
  enum class Kind { Null, Integer, Real };
  Kind kind = Kind::Null;
  std::int64_t integer = 0;  // Kind::Integer
  char text[32] = {};        // Kind::Real: the literal's digits, NUL-terminated
  std::size_t length = 0;
};
NumberLiteral numberLiteral(double value);

}  // namespace zt::mobile
