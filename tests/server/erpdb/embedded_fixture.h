#pragma once
// A connected embedded engine over a fresh database file in a temp folder, and short readers.
#include <gtest/gtest.h>

#include <string>

#include "server/erpdb/embedded_connection.h"
#include "support/test_paths.h"

namespace zt::test {

class EmbeddedEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    erp::EmbeddedConnection::createDatabase(dir.path(), "ZTTEST");
    conn.connect({dir.path().string(), "ZTTEST", "", ""});
  }

  // Every row of the result of `sql`, columns joined by '|', rows by ';'.
  std::string rows(const std::string& sql) { return rowsOf(conn, sql); }

  // The same, read through a second connection to the database: what others see committed.
  std::string committedRows(const std::string& sql) {
    erp::EmbeddedConnection other;
    other.connect({dir.path().string(), "ZTTEST", "", ""});
    return rowsOf(other, sql);
  }

  static std::string rowsOf(erp::ErpConnection& connection, const std::string& sql) {
    auto result = connection.open(sql);
    std::string out;
    while (result->next()) {
      if (!out.empty()) out += ';';
      for (std::size_t c = 0; c < result->columns().size(); ++c) {
        if (c) out += '|';
        const std::string& name = result->columns()[c].name;
        out += result->isNull(name) ? "NULL" : result->text(name);
      }
    }
    return out;
  }

  // The text of any error that `batch` raises; empty when it runs.
  std::string errorOf(const std::string& batch) {
    try {
      conn.execute(batch);
    } catch (const erp::ErpError& error) {
      return error.what();
    }
    return {};
  }

  TempDir dir;
  erp::EmbeddedConnection conn;
};

}  // namespace zt::test
