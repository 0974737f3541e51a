/*
 * Builds T-SQL text for the demo loader and sends it. DemoRow joins one row's literals with
 * commas, DemoTableWriter wraps queued rows into multi-row INSERT statements, and DemoTransaction
 * brackets the writes. Create the transaction first, call finish() on every writer, then call
 * commit().
 */
#include "server/adapters/zentaro_demo_sql.h"

#include <algorithm>

#include "common/number_text.h"
#include "common/sql_text.h"

namespace zt::adapters {

// The comma goes before every literal but the first, so a row of one value has none.
void DemoRow::add(std::string_view literal) {
  if (!sql_.empty()) sql_ += ", ";
  sql_ += literal;
}

DemoRow& DemoRow::text(std::string_view value) {
  add(sqlNQuote(value));
  return *this;
}

DemoRow& DemoRow::integer(std::int64_t value) {
  add(formatInteger(value));
  return *this;
}

DemoRow& DemoRow::number(double value) {
  add(formatShortest(value));
  return *this;
}

DemoRow& DemoRow::date(double wireDate) {
  add(sqlDate(wireDate));
  return *this;
}

DemoRow& DemoRow::dateTime(double wireDate) {
  add(sqlDateTime(wireDate));
  return *this;
}

DemoRow& DemoRow::null() {
  add("NULL");
  return *this;
}

std::string sqlBinary(ByteView bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string literal = "0x";
  literal.reserve(2 + bytes.size() * 2);
  // Each byte becomes two upper-case hex digits, high nibble first: 0xAB gives "AB".
  for (std::uint8_t byte : bytes) {
    literal += kHex[byte >> 4];
    literal += kHex[byte & 0x0F];
  }
  return literal;
}

DemoTransaction::DemoTransaction(erp::ErpConnection& connection) : connection_(connection) {
  connection_.startTransaction();
}

DemoTransaction::~DemoTransaction() {
  if (!open_) return;
  try {
    connection_.rollback();
  } catch (...) {
    // Already failing: the original error is the one worth reporting.
  }
}

void DemoTransaction::commit() {
  connection_.commit();
  // Cleared only after commit() returns, so a commit that throws still leaves the destructor to
  // try a rollback.
  open_ = false;
}

// Every statement repeats Set DateFormat DMY so the day-first date literals are read correctly; a
// rowsPerInsert of 0 or less becomes 1.
DemoTableWriter::DemoTableWriter(erp::ErpConnection& connection, std::string_view table,
                                 std::string_view columns, int rowsPerInsert)
    : connection_(connection),
      insertHead_("Set DateFormat DMY;\nINSERT INTO " + std::string(table) + " (" +
                  std::string(columns) + ") VALUES\n"),
      rowsPerInsert_(std::max(rowsPerInsert, 1)) {}

void DemoTableWriter::add(const DemoRow& row) {
  if (pendingRows_ > 0) pending_ += ",\n";
  pending_ += '(';
  pending_ += row.sql();
  pending_ += ')';
  if (++pendingRows_ >= rowsPerInsert_) flush();
}

void DemoTableWriter::flush() {
  // With no rows waiting nothing is sent, so finish() on an empty writer executes no statement.
  if (pendingRows_ == 0) return;
  connection_.execute(insertHead_ + pending_);
  pending_.clear();
  pendingRows_ = 0;
}

void DemoTableWriter::finish() {
  flush();
}

}  // namespace zt::adapters
