#pragma once
// Every wire record is described once: a plain struct plus a RecordLayout<R> specialisation that
// lists its fields (name, offset, kind, member) and its reserved stretches in offset order.
// Size, placement checks, encoding and decoding all follow from that list. Padding is not
// listed: it is exactly what natural alignment demands, and a layout with any other gap or
// overlap does not compile.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/bytes.h"
#include "common/little_endian.h"
#include "common/wire_text.h"

namespace zt::wire {

enum class FieldKind { U16, I32, F32, F64, Date, Text255, Text64, Reserved };

// Bytes that belong to no member: written as zero, ignored when read.
struct Reserved {
  std::size_t offset;
  std::size_t bytes;
};

// One entry of a record's layout: a named field held in one member of R, or a reserved stretch.
// Exactly the member pointer that matches `kind` is set (`f64` serves F64 and Date, `text` both
// text kinds). One plain type for every kind keeps layouts cheap to compile and to check.
template <class R>
struct Field {
  std::string_view name;
  std::size_t offset = 0;
  FieldKind kind = FieldKind::Reserved;
  std::size_t reservedBytes = 0;
  std::uint16_t R::*u16 = nullptr;
  std::int32_t R::*i32 = nullptr;
  float R::*f32 = nullptr;
  double R::*f64 = nullptr;
  std::string R::*text = nullptr;

  constexpr Field() = default;
  // Implicit, so that `reserved(...)` can sit among the fields of a layout.
  constexpr Field(Reserved stretch) : offset(stretch.offset), reservedBytes(stretch.bytes) {}

  constexpr std::size_t bytes() const {
    switch (kind) {
      case FieldKind::U16:
        return 2;
      case FieldKind::I32:
      case FieldKind::F32:
        return 4;
      case FieldKind::F64:
      case FieldKind::Date:
        return 8;
      case FieldKind::Text255:
        return kText255.bytes();
      case FieldKind::Text64:
        return kText64.bytes();
      case FieldKind::Reserved:
        return reservedBytes;
    }
    return 0;
  }

  // Numbers align to their size, texts to their UTF-16 units; reserved bytes need nothing.
  constexpr std::size_t alignment() const {
    switch (kind) {
      case FieldKind::Text255:
      case FieldKind::Text64:
        return 2;
      case FieldKind::Reserved:
        return 1;
      default:
        return bytes();
    }
  }

  constexpr bool sharesMemberWith(const Field& other) const {
    return (u16 && u16 == other.u16) || (i32 && i32 == other.i32) || (f32 && f32 == other.f32) ||
           (f64 && f64 == other.f64) || (text && text == other.text);
  }
};

// Field makers: the kind is named, the member type must match it.
template <class R>
constexpr Field<R> u16(std::string_view name, std::size_t offset, std::uint16_t R::*member) {
  Field<R> field;
  field.name = name;
  field.offset = offset;
  field.kind = FieldKind::U16;
  field.u16 = member;
  return field;
}
template <class R>
constexpr Field<R> i32(std::string_view name, std::size_t offset, std::int32_t R::*member) {
  Field<R> field;
  field.name = name;
  field.offset = offset;
  field.kind = FieldKind::I32;
  field.i32 = member;
  return field;
}
template <class R>
constexpr Field<R> f32(std::string_view name, std::size_t offset, float R::*member) {
  Field<R> field;
  field.name = name;
  field.offset = offset;
  field.kind = FieldKind::F32;
  field.f32 = member;
  return field;
}
template <class R>
constexpr Field<R> f64(std::string_view name, std::size_t offset, double R::*member) {
  Field<R> field;
  field.name = name;
  field.offset = offset;
  field.kind = FieldKind::F64;
  field.f64 = member;
  return field;
}
// A wire date (see wire_date.h), carried as a float64.
template <class R>
constexpr Field<R> date(std::string_view name, std::size_t offset, double R::*member) {
  Field<R> field = f64(name, offset, member);
  field.kind = FieldKind::Date;
  return field;
}
template <class R>
constexpr Field<R> text255(std::string_view name, std::size_t offset, std::string R::*member) {
  Field<R> field;
  field.name = name;
  field.offset = offset;
  field.kind = FieldKind::Text255;
  field.text = member;
  return field;
}
template <class R>
constexpr Field<R> text64(std::string_view name, std::size_t offset, std::string R::*member) {
  Field<R> field = text255(name, offset, member);
  field.kind = FieldKind::Text64;
  return field;
}
constexpr Reserved reserved(std::size_t offset, std::size_t bytes) {
  return {offset, bytes};
}

// Specialised beside each record: `static constexpr Field<R> fields[] = {...};` in offset order.
template <class R>
struct RecordLayout;

namespace detail {

inline constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

constexpr std::size_t alignUp(std::size_t offset, std::size_t alignment) {
  return (offset + alignment - 1) / alignment * alignment;
}

// Index of the first entry that does not start where the previous one ends rounded up to the
// entry's own alignment, or kNoEntry when the layout is sound.
template <class R>
constexpr std::size_t firstMisplacedEntry() {
  std::size_t end = 0;
  std::size_t index = 0;
  for (const Field<R>& entry : RecordLayout<R>::fields) {
    if (entry.offset != alignUp(end, entry.alignment())) return index;
    end = entry.offset + entry.bytes();
    ++index;
  }
  return kNoEntry;
}

template <class R>
constexpr bool membersAreDistinct() {
  const auto& fields = RecordLayout<R>::fields;
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    for (std::size_t j = i + 1; j < std::size(fields); ++j) {
      if (fields[i].sharesMemberWith(fields[j])) return false;
    }
  }
  return true;
}

template <class R>
constexpr std::size_t sizeFromLayout() {
  static_assert(firstMisplacedEntry<R>() == kNoEntry,
                "a field offset disagrees with the fields before it and its alignment");
  static_assert(membersAreDistinct<R>(), "a member is listed twice");
  std::size_t end = 0;
  std::size_t largestAlignment = 1;
  for (const Field<R>& entry : RecordLayout<R>::fields) {
    end = entry.offset + entry.bytes();
    if (entry.alignment() > largestAlignment) largestAlignment = entry.alignment();
  }
  return alignUp(end, largestAlignment);
}

// The codec visits fields by index at compile time, so each field's code is chosen by its kind
// alone: no member pointer of another kind (null in this entry) is ever on a code path.
template <class R, std::size_t I>
void encodeField(std::uint8_t* record, const R& value) {
  constexpr Field<R> field = RecordLayout<R>::fields[I];
  std::uint8_t* at = record + field.offset;
  if constexpr (field.kind == FieldKind::U16) {
    storeU16(at, value.*(field.u16));
  } else if constexpr (field.kind == FieldKind::I32) {
    storeI32(at, value.*(field.i32));
  } else if constexpr (field.kind == FieldKind::F32) {
    storeF32(at, value.*(field.f32));
  } else if constexpr (field.kind == FieldKind::F64 || field.kind == FieldKind::Date) {
    storeF64(at, value.*(field.f64));
  } else if constexpr (field.kind == FieldKind::Text255) {
    writeWireText({at, field.bytes()}, kText255, value.*(field.text));
  } else if constexpr (field.kind == FieldKind::Text64) {
    writeWireText({at, field.bytes()}, kText64, value.*(field.text));
  }  // reserved bytes stay as the caller zeroed them
}

template <class R, std::size_t I>
void decodeField(const std::uint8_t* record, R& value) {
  constexpr Field<R> field = RecordLayout<R>::fields[I];
  const std::uint8_t* at = record + field.offset;
  if constexpr (field.kind == FieldKind::U16) {
    value.*(field.u16) = loadU16(at);
  } else if constexpr (field.kind == FieldKind::I32) {
    value.*(field.i32) = loadI32(at);
  } else if constexpr (field.kind == FieldKind::F32) {
    value.*(field.f32) = loadF32(at);
  } else if constexpr (field.kind == FieldKind::F64 || field.kind == FieldKind::Date) {
    value.*(field.f64) = loadF64(at);
  } else if constexpr (field.kind == FieldKind::Text255 || field.kind == FieldKind::Text64) {
    value.*(field.text) = readWireText({at, field.bytes()});
  }
}

template <class R, std::size_t... I>
void encodeFields(std::uint8_t* record, const R& value, std::index_sequence<I...>) {
  (encodeField<R, I>(record, value), ...);
}

template <class R, std::size_t... I>
void decodeFields(const std::uint8_t* record, R& value, std::index_sequence<I...>) {
  (decodeField<R, I>(record, value), ...);
}

template <class R>
using FieldIndices = std::make_index_sequence<std::size(RecordLayout<R>::fields)>;

}  // namespace detail

// Where one named field sits, for callers that check layouts.
struct FieldPlacement {
  std::string_view name;
  std::size_t offset = 0;
};

// Bytes of one record R on the wire, padding and reserved stretches included.
template <class R>
inline constexpr std::size_t recordSize = detail::sizeFromLayout<R>();

// The last named field of R (reserved stretches and padding after it do not count).
template <class R>
constexpr FieldPlacement lastField() {
  FieldPlacement last;
  for (const Field<R>& entry : RecordLayout<R>::fields) {
    if (entry.kind != FieldKind::Reserved) last = {entry.name, entry.offset};
  }
  return last;
}

// Appends exactly recordSize<R> bytes: numbers little-endian, texts as UTF-16LE fields, padding
// and reserved stretches zero.
template <class R>
void appendRecord(Bytes& out, const R& record) {
  const std::size_t start = out.size();
  out.resize(start + recordSize<R>);
  std::uint8_t* base = out.data() + start;
  detail::encodeFields(base, record, detail::FieldIndices<R>{});
}

// Appends every record, in order.
template <class R>
void appendRecords(Bytes& out, const std::vector<R>& records) {
  for (const R& record : records) appendRecord(out, record);
}

// Decodes the record at the start of `in`; bytes after it are not looked at. Padding and reserved
// bytes are ignored. Throws std::out_of_range when `in` is shorter than recordSize<R>.
template <class R>
R decodeRecord(ByteView in) {
  if (in.size() < recordSize<R>) throw std::out_of_range("wire record cut short");
  R record{};
  detail::decodeFields(in.data(), record, detail::FieldIndices<R>{});
  return record;
}

// Every whole record of a block of R records, in order; a shorter remainder is ignored.
template <class R>
std::vector<R> readRecords(ByteView block) {
  std::vector<R> records;
  records.reserve(block.size() / recordSize<R>);
  for (std::size_t at = 0; block.size() - at >= recordSize<R>; at += recordSize<R>) {
    records.push_back(decodeRecord<R>(block.subspan(at)));
  }
  return records;
}

}  // namespace zt::wire
