// The embedded engine's T-SQL path over arbitrary batch text: the lexer on its own, then the
// whole batch (statement splitting, variables, translation to SQLite, execution) on a small
// ZENTARO demo database. Any text may be refused with an ErpError; nothing may crash, leak or
// leave the connection unusable.
//
// The demo is made once per process; every input runs inside a transaction that is rolled
// back, so inputs do not see each other's rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "memory_folder.h"
#include "server/adapters/zentaro_demo_data.h"
#include "server/erpdb/embedded_connection.h"
#include "server/erpdb/erp_connection.h"
#include "server/erpdb/tsql_lexer.h"

namespace {

namespace erp = zt::erp;
namespace tsql = zt::erp::tsql;

void check(bool condition) {
  if (!condition) std::abort();
}

// Tokens come in source order, each starting inside the source.
void lexAndCheck(std::string_view sql) {
  try {
    const auto tokens = tsql::lex(sql);
    std::size_t next = 0;
    for (const tsql::Token& token : tokens) {
      check(token.offset >= next && token.offset < sql.size());
      next = token.offset + 1;
      check(!token.national || token.kind == tsql::TokenKind::String);
    }
  } catch (const erp::ErpError&) {
  }
}

struct Engine {
  zt::fuzz::MemoryFolder folder;
  erp::EmbeddedConnection conn;

  Engine() {
    zt::adapters::DemoSize size;
    size.stockCards = 12;
    size.customers = 6;
    size.staff = 2;
    size.warehouses = 2;
    size.cashBoxes = 1;
    size.pictureEvery = 4;
    const zt::adapters::DemoLocation demo = zt::adapters::makeZentaroDemo(folder.path(), size);
    conn.connect({folder.path().string(), demo.periodDatabase, "", ""});
  }
};

Engine& engine() {
  static Engine instance;
  return instance;
}

// Reads every column of every row in every form the adapters read.
void drain(erp::ResultSet& rows) {
  while (rows.next()) {
    for (const erp::ColumnInfo& column : rows.columns()) {
      (void)rows.isNull(column.name);
      (void)rows.text(column.name);
      (void)rows.integer(column.name);
      (void)rows.number(column.name);
      (void)rows.dateTime(column.name);
      (void)rows.blob(column.name);
    }
    if (!rows.columns().empty()) (void)rows.firstText();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string sql(reinterpret_cast<const char*>(data), size);
  lexAndCheck(sql);

  erp::EmbeddedConnection& conn = engine().conn;
  conn.startTransaction();
  try {
    if (auto rows = conn.open(sql)) drain(*rows);
  } catch (const erp::ErpError&) {
  }
  check(conn.inTransaction());  // a failing batch undoes itself, not the caller's transaction
  conn.rollback();
  // The connection still answers after whatever the input did.
  auto probe = conn.open("SELECT 1 AS A");
  check(probe && probe->next() && probe->integer("A") == 1);
  return 0;
}
