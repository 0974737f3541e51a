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

// Kind of a dataset field: only data (and, for CREATE, lookup) fields become columns.
enum class FieldKind { Data, Calculated, Lookup, InternalCalc, Aggregate };

}  // namespace zt::erp
