#pragma once
// The ERP database as the adapters see it: one connection that opens result sets, runs
// multi-statement batches and carries at most one explicit transaction. Implementations:
// SQL Server over ODBC, and the embedded engine over SQLite files.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/bytes.h"
#include "server/erpdb/field_type.h"

namespace zt::erp {

// Every failure of the ERP layer (connect, SQL error, missing column) is an ErpError whose
// text is the driver's message.
class ErpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ColumnInfo {
  std::string name;
  FieldType type = FieldType::Unknown;
  int size = 0;  // display width of text columns, 0 otherwise
};

// Rows of one opened statement. Starts before the first row: call next() to reach it.
// Reading a column that the result does not have throws ErpError. NULL reads as 0, empty text,
// date 0 or no bytes.
class ResultSet {
 public:
  virtual ~ResultSet() = default;

  virtual bool next() = 0;
  virtual const std::vector<ColumnInfo>& columns() const = 0;
  // Number of rows, where the implementation knows it without reading them; nullopt otherwise.
  virtual std::optional<std::size_t> rowCount() const { return std::nullopt; }

  virtual bool isNull(std::string_view column) const = 0;
  virtual std::string text(std::string_view column) const = 0;
  virtual std::int64_t integer(std::string_view column) const = 0;
  virtual double number(std::string_view column) const = 0;
  // Days since 30.12.1899 00:00 with the time of day as the fraction; 0 for NULL.
  virtual double dateTime(std::string_view column) const = 0;
  virtual Bytes blob(std::string_view column) const = 0;

  // The first column of the current row as text (used where a query yields one value).
  virtual std::string firstText() const = 0;
  virtual bool firstIsNull() const = 0;

  // Reading by position, for callers that read many rows: look the column up once with
  // position(), then read the current row at it. The values are those of the named readers
  // above. The defaults go through the names; results that hold rows by position override them.
  // The position of the first column called `column` (ASCII case ignored); nullopt when none.
  virtual std::optional<std::size_t> position(std::string_view column) const;
  virtual std::int64_t integerAt(std::size_t column) const;
  virtual double numberAt(std::size_t column) const;
  virtual double dateTimeAt(std::size_t column) const;
  // Replaces `out` with the value as text, reusing its buffer.
  virtual void textAt(std::size_t column, std::string& out) const;

 private:
  const std::string& nameAt(std::size_t column) const;
};

// A value bound to a `?` marker of a statement: it reaches the database as a value of its own,
// never as part of the SQL text. Texts go as Unicode text, numbers as they are, dates as
// date-times, monostate as NULL.
struct SqlDateTime {
  double days = 0;  // since 30.12.1899 00:00, the time of day as the fraction (as dateTime())
  friend bool operator==(const SqlDateTime&, const SqlDateTime&) = default;
};
using SqlParameter = std::variant<std::monostate, std::string, double, std::int64_t, SqlDateTime>;

struct ConnectParams {
  std::string server;
  std::string database;
  std::string user;
  std::string password;
};

// Not thread safe: callers serialise every use (the server holds one lock around adapter use).
class ErpConnection {
 public:
  virtual ~ErpConnection() = default;

  virtual void connect(const ConnectParams& params) = 0;
  virtual bool connected() const = 0;
  virtual void disconnect() = 0;

  // Runs `sql` (a statement or a batch) and returns the rows of the result set that it
  // produces; row counts of statements before it are skipped.
  virtual std::unique_ptr<ResultSet> open(const std::string& sql) = 0;
  // Runs a statement or a multi-statement batch in one call.
  virtual void execute(const std::string& batch) = 0;
  // open() with `parameters` bound in order to the `?` markers of `sql` (markers inside
  // literals, quoted names and comments are none). Throws ErpError when the numbers differ.
  // Connections that cannot bind refuse every call (the values are never pasted into the text).
  virtual std::unique_ptr<ResultSet> query(const std::string& sql,
                                           const std::vector<SqlParameter>& parameters);

  virtual void startTransaction() = 0;
  virtual void commit() = 0;    // no effect when no transaction is open
  virtual void rollback() = 0;  // no effect when no transaction is open
  virtual bool inTransaction() const = 0;
};

}  // namespace zt::erp
