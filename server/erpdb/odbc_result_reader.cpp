/*
 * Reads a whole ODBC result set into memory. readOdbcResult describes each column once, mapping
 * its SQL type through kMappings to a FieldType and a fetch method, then fetches every row and
 * reads its values with SQLGetData in column order. Integers, doubles and timestamps take one call
 * each, while text and binary are read in chunks of any length. Every fetch method turns NULL into
 * monostate. The column infos and rows are then handed to an OdbcResultSet.
 */
#include "server/erpdb/odbc_result_reader.h"

#include <algorithm>
#include <array>
#include <string>

namespace zt::erp {
namespace {

// SQL Server's own types that ODBC's headers do not name.
constexpr SQLSMALLINT kSqlServerTime = -154;
constexpr SQLSMALLINT kSqlServerDateTimeOffset = -155;

// How a value is read with SQLGetData, independent of the FieldType reported for the column.
enum class Fetch { Text, Integer, Double, Timestamp, Binary };

struct Column {
  ColumnInfo info;
  Fetch fetch = Fetch::Text;
  // Set for Time columns so that readValue replaces whatever date the driver supplies.
  bool timeOnly = false;
};

struct TypeMapping {
  SQLSMALLINT sqlType;
  FieldType type;
  Fetch fetch;
  bool hasWidth;  // text columns report their display width
};

// Searched in order and the first match wins. Both float types give Float, and DECIMAL and NUMERIC
// give FmtBCD read as double unless describeColumn switches them to integers.
constexpr TypeMapping kMappings[] = {
    {SQL_CHAR, FieldType::FixedChar, Fetch::Text, true},
    {SQL_VARCHAR, FieldType::String, Fetch::Text, true},
    {SQL_WCHAR, FieldType::WideString, Fetch::Text, true},
    {SQL_WVARCHAR, FieldType::WideString, Fetch::Text, true},
    {SQL_LONGVARCHAR, FieldType::Memo, Fetch::Text, false},
    {SQL_WLONGVARCHAR, FieldType::WideMemo, Fetch::Text, false},
    {SQL_BIT, FieldType::Boolean, Fetch::Integer, false},
    {SQL_TINYINT, FieldType::Byte, Fetch::Integer, false},
    {SQL_SMALLINT, FieldType::SmallInt, Fetch::Integer, false},
    {SQL_INTEGER, FieldType::Integer, Fetch::Integer, false},
    {SQL_BIGINT, FieldType::LargeInt, Fetch::Integer, false},
    {SQL_REAL, FieldType::Single, Fetch::Double, false},
    {SQL_FLOAT, FieldType::Float, Fetch::Double, false},
    {SQL_DOUBLE, FieldType::Float, Fetch::Double, false},
    {SQL_DECIMAL, FieldType::FmtBCD, Fetch::Double, false},
    {SQL_NUMERIC, FieldType::FmtBCD, Fetch::Double, false},
    {SQL_TYPE_DATE, FieldType::Date, Fetch::Timestamp, false},
    {SQL_TYPE_TIME, FieldType::Time, Fetch::Timestamp, false},
    {kSqlServerTime, FieldType::Time, Fetch::Timestamp, false},
    {SQL_DATETIME, FieldType::DateTime, Fetch::Timestamp, false},
    {SQL_TYPE_TIMESTAMP, FieldType::DateTime, Fetch::Timestamp, false},
    {kSqlServerDateTimeOffset, FieldType::DateTime, Fetch::Timestamp, false},
    {SQL_BINARY, FieldType::VarBytes, Fetch::Binary, false},
    {SQL_VARBINARY, FieldType::VarBytes, Fetch::Binary, false},
    {SQL_LONGVARBINARY, FieldType::Blob, Fetch::Binary, false},
};

Column describeColumn(const OdbcHandle& statement, SQLUSMALLINT index) {
  // Names longer than 255 units are cut. nameLength reports the full length, hence the min below.
  std::array<SQLWCHAR, 256> name{};
  SQLSMALLINT nameLength = 0, dataType = 0, decimals = 0, nullable = 0;
  SQLULEN size = 0;
  checkOdbc(
      SQLDescribeColW(statement.get(), index, name.data(), static_cast<SQLSMALLINT>(name.size()),
                      &nameLength, &dataType, &size, &decimals, &nullable),
      statement, "cannot describe a result column");
  Column column;
  column.info.name =
      fromSqlWide(name.data(), std::min(static_cast<std::size_t>(nameLength), name.size()));
  // Anything unknown (GUIDs, XML, variants) is read as text.
  for (const TypeMapping& mapping : kMappings) {
    if (mapping.sqlType != dataType) continue;
    column.info.type = mapping.type;
    column.fetch = mapping.fetch;
    // Only text columns take their size, and a size above 0x7fffffff would not fit the int, so it
    // leaves the size unset.
    if (mapping.hasWidth && size <= 0x7fffffff) column.info.size = static_cast<int>(size);
    break;
  }
  // Whole decimals (keys such as NUMERIC(18,0)) keep every digit as integers.
  if (column.info.type == FieldType::FmtBCD && decimals == 0 && size <= 18) {
    column.fetch = Fetch::Integer;
  }
  column.timeOnly = column.info.type == FieldType::Time;
  return column;
}

// Reads a text or binary value of any length piece by piece. `unit` is the size of one
// character of the C type (the driver NUL-terminates text chunks, not binary ones).
template <typename Unit>
bool readChunked(const OdbcHandle& statement, SQLUSMALLINT index, SQLSMALLINT cType,
                 std::vector<Unit>& out) {
  constexpr std::size_t kChunkUnits = 4096;
  std::array<Unit, kChunkUnits> chunk{};
  const bool terminated = cType != SQL_C_BINARY;
  // capacity is the number of data bytes one call can deliver. For text that is 4095 units, one
  // unit going to the NUL, which makes 8190 bytes with two-byte units. For binary it is the full
  // 4096 bytes.
  const SQLLEN capacity = static_cast<SQLLEN>((kChunkUnits - (terminated ? 1 : 0)) * sizeof(Unit));
  for (;;) {
    SQLLEN indicator = 0;
    // Repeated calls on the same column continue where the previous call stopped.
    const SQLRETURN rc = SQLGetData(statement.get(), index, cType, chunk.data(),
                                    static_cast<SQLLEN>(sizeof chunk), &indicator);
    // SQL_NO_DATA only comes on a call after the whole value was already returned. An empty text
    // returns indicator 0 on the first call and ends below with nothing added.
    if (rc == SQL_NO_DATA) return true;  // the previous chunk was the last
    checkOdbc(rc, statement, "cannot read column " + std::to_string(index));
    if (indicator == SQL_NULL_DATA) return false;
    // indicator gives the bytes still remaining before this call. When it is unknown or larger
    // than capacity, the chunk is full and another call follows. Example: 10000 bytes of text give
    // 8190, then 1810, which completes the value.
    const bool complete = indicator != SQL_NO_TOTAL && indicator <= capacity;
    const SQLLEN bytes = complete ? indicator : capacity;
    // Dividing by the unit size turns bytes into elements, so 8190 bytes of SQLWCHAR add 4095
    // units.
    out.insert(out.end(), chunk.begin(), chunk.begin() + bytes / static_cast<SQLLEN>(sizeof(Unit)));
    if (complete) return true;
  }
}

OdbcValue readValue(const OdbcHandle& statement, SQLUSMALLINT index, const Column& column) {
  SQLLEN indicator = 0;
  switch (column.fetch) {
    case Fetch::Integer: {
      // Fixed-size C types ignore the buffer length, so 0 is passed.
      SQLBIGINT value = 0;
      checkOdbc(SQLGetData(statement.get(), index, SQL_C_SBIGINT, &value, 0, &indicator), statement,
                "cannot read column " + column.info.name);
      if (indicator == SQL_NULL_DATA) return std::monostate{};
      return std::int64_t{value};
    }
    case Fetch::Double: {
      double value = 0;
      checkOdbc(SQLGetData(statement.get(), index, SQL_C_DOUBLE, &value, 0, &indicator), statement,
                "cannot read column " + column.info.name);
      if (indicator == SQL_NULL_DATA) return std::monostate{};
      return value;
    }
    case Fetch::Timestamp: {
      SQL_TIMESTAMP_STRUCT ts{};
      checkOdbc(
          SQLGetData(statement.get(), index, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &indicator),
          statement, "cannot read column " + column.info.name);
      if (indicator == SQL_NULL_DATA) return std::monostate{};
      wire::CivilDateTime civil{ts.year,
                                ts.month,
                                ts.day,
                                ts.hour,
                                ts.minute,
                                ts.second,
                                static_cast<int>(ts.fraction / 1000000)};
      if (column.timeOnly) {  // the driver fills in some date: keep the time of day alone
        // Every time-only value gets this same fixed date, so values differ only in their time of
        // day.
        civil.year = 1899;
        civil.month = 12;
        civil.day = 30;
      }
      return civil;
    }
    case Fetch::Binary: {
      std::vector<std::uint8_t> bytes;
      if (!readChunked(statement, index, SQL_C_BINARY, bytes)) return std::monostate{};
      return Bytes(std::move(bytes));
    }
    case Fetch::Text: {
      std::vector<SQLWCHAR> units;
      if (!readChunked(statement, index, SQL_C_WCHAR, units)) return std::monostate{};
      // An empty vector gives an empty string rather than NULL, because NULL was already returned
      // above.
      return fromSqlWide(units.data(), units.size());
    }
  }
  // Reached only if fetch holds a value outside the enum.
  return std::monostate{};
}

}  // namespace

std::unique_ptr<OdbcResultSet> readOdbcResult(const OdbcHandle& statement) {
  SQLSMALLINT count = 0;
  checkOdbc(SQLNumResultCols(statement.get(), &count), statement, "cannot count result columns");
  std::vector<Column> columns;
  // ODBC numbers result columns from 1.
  for (SQLSMALLINT i = 1; i <= count; ++i) {
    columns.push_back(describeColumn(statement, static_cast<SQLUSMALLINT>(i)));
  }
  std::vector<std::vector<OdbcValue>> rows;
  for (;;) {
    const SQLRETURN rc = SQLFetch(statement.get());
    if (rc == SQL_NO_DATA) break;
    checkOdbc(rc, statement, "cannot fetch a row");
    std::vector<OdbcValue> row;
    row.reserve(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // Values are read in increasing column order, which ODBC requires of SQLGetData unless the
      // driver supports reading in any order.
      row.push_back(readValue(statement, static_cast<SQLUSMALLINT>(i + 1), columns[i]));
    }
    rows.push_back(std::move(row));
  }
  std::vector<ColumnInfo> infos;
  // The infos are moved out because columns is not used after this.
  for (Column& column : columns) infos.push_back(std::move(column.info));
  return std::make_unique<OdbcResultSet>(std::move(infos), std::move(rows));
}

}  // namespace zt::erp
