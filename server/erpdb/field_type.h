#pragma once
// Column types as the data-access layer reports them, shared by the ERP connections and the
// schema toolkit that generates CREATE/ALTER text from column descriptions.

namespace zt::erp {

enum class FieldType {
  Unknown,
  String,      // VARCHAR
  FixedChar,   // CHAR
  WideString,  // NVARCHAR
  SmallInt,
  Integer,
  Word,
  LargeInt,
  LongWord,
  Byte,
  Boolean,
  Float,
  Currency,
  BCD,
  FmtBCD,
  Extended,
  Single,
  Date,
  Time,
  DateTime,
  TimeStamp,
  VarBytes,
  Blob,
  Graphic,
  AutoInc,
  Memo,
  FmtMemo,
  WideMemo,
};

// Groups of field types, as the schema toolkit writes them and as readers take their values.
bool isTextType(FieldType type);     // text, fixed text, wide text
bool isMemoType(FieldType type);     // memo, formatted memo, wide memo
bool isIntegerType(FieldType type);  // small integer .. byte (auto-increment excluded)
bool isNumericType(FieldType type);  // float, currency, BCD, formatted BCD, extended, single
bool isDateType(FieldType type);     // date, time, date and time, time stamp
bool isBinaryType(FieldType type);   // bytes, blob, graphic
// Whether the value reads as a number: integers, auto-increment, Boolean and numeric types.
bool holdsNumber(FieldType type);

// Kind of a dataset field: only data (and, for CREATE, lookup) fields become columns.
enum class FieldKind { Data, Calculated, Lookup, InternalCalc, Aggregate };

}  // namespace zt::erp
