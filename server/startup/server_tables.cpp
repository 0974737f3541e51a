/*
 * Creates the server's tables in the ERP database when they are missing. Each group is a batch of
 * CREATE statements keyed by its first table, whose presence is checked in
 * INFORMATION_SCHEMA.TABLES before the batch runs. The label table's name comes from the settings,
 * and its index is named after it. Last, the posted-uploads table is given its SONUC column if it
 * lacks one.
 */
#include "server/startup/server_tables.h"

#include <string>

#include "common/sql_text.h"
#include "server/protocol/upload_posting.h"

namespace zt::startup {
namespace {

// firstTable stands for the whole group: when it exists, none of the group's statements run.
struct TableGroup {
  std::string firstTable;
  std::string statements;
};

std::string labelTableStatements(const std::string& table) {
  return "CREATE TABLE " + table +
         " (ID INTEGER NOT NULL IDENTITY(1,1), SERINO NVARCHAR(128), BARKOD NVARCHAR(128), "
         "OKUNDU SMALLINT, PRIMARY KEY(ID));\r\n"
         "CREATE INDEX " + table + "_INDEX ON " + table + " (OKUNDU, SERINO);\r\n";
}

const char* const kYarnTable =
    "CREATE TABLE TBLIPLIKCUVAL (ID INTEGER NOT NULL IDENTITY(1,1), SERINO VARCHAR(64), "
    "BARKOD VARCHAR(64), TARIH DATETIME DEFAULT GETDATE(), STOKID INTEGER, RENKID INTEGER, "
    "LOTNO VARCHAR(64), KUTUNO INTEGER, BRUT DECIMAL(18,4), DARA DECIMAL(18,4), "
    "URUNRECETESI SMALLINT DEFAULT 0, OKUNDU SMALLINT DEFAULT 0, PRIMARY KEY(ID));\r\n"
    "CREATE INDEX TBLIPLIKCUVAL_INDEX ON TBLIPLIKCUVAL (KUTUNO);\r\n"
    "CREATE INDEX TBLIPLIKCUVAL_SERINO ON TBLIPLIKCUVAL (SERINO);\r\n"
    "CREATE INDEX TBLIPLIKCUVAL_STOKID ON TBLIPLIKCUVAL (STOKID);\r\n"
    "CREATE INDEX TBLIPLIKCUVAL_URUNRECETESI ON TBLIPLIKCUVAL (URUNRECETESI);\r\n";

const char* const kInvoiceSerialTables =
    "CREATE TABLE TBLFATURASERINOBASLIK (ID INTEGER NOT NULL IDENTITY(1,1), KOD VARCHAR(64), "
    "PRIMARY KEY(ID));\r\n"
    "CREATE INDEX TBLFATURASERINOBASLIK_INDEX ON TBLFATURASERINOBASLIK (KOD);\r\n"
    "CREATE TABLE TBLFATURASERINODETAY (ID INTEGER NOT NULL IDENTITY(1,1), BASLIKID INT, "
    "BARKOD VARCHAR(64), PRIMARY KEY(ID));\r\n"
    "CREATE INDEX TBLFATURASERINODETAY_INDEX ON TBLFATURASERINODETAY (BASLIKID);\r\n";

// A table of posted uploads made by an earlier version has no column for the result.
void addPostedUploadsResult(adapters::TztUniversalDataMod& adapter) {
  try {
    // Probes by selecting the column; any exception is taken to mean the column is missing.
    adapter.conn().open(std::string("SELECT TOP 1 SONUC FROM ") + protocol::kPostedUploadsTable);
    return;
  } catch (const std::exception&) {
    // No such column: added below.
  }
  // A false return from ExecQuery becomes a runtime_error that sends the operator to HATALI.SQL.
  if (!adapter.ExecQuery(protocol::kPostedUploadsResultColumnSql, false)) {
    throw std::runtime_error(std::string("the column SONUC could not be added to ") +
                             protocol::kPostedUploadsTable + " (see HATALI.SQL)");
  }
}

}  // namespace

void ensureServerTables(adapters::TztUniversalDataMod& adapter,
                        const core::ServerSettings& settings) {
  const TableGroup groups[] = {
      {settings.labelTable(), labelTableStatements(settings.labelTable())},
      {"TBLIPLIKCUVAL", kYarnTable},
      {"TBLFATURASERINOBASLIK", kInvoiceSerialTables},
      {protocol::kPostedUploadsTable, protocol::kPostedUploadsTableSql},
  };
  for (const TableGroup& group : groups) {
    // The table name goes into the query as a quoted literal through sqlQuote.
    const std::int64_t count = adapter.GetDBValue(
        "SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_TYPE = 'BASE TABLE' AND "
        "TABLE_NAME = " + sqlQuote(group.firstTable),
        std::int64_t{0});
    // An existing table is never altered here, which is why SONUC is added separately below.
    if (count >= 1) continue;
    if (!adapter.ExecQuery(group.statements, false)) {
      throw std::runtime_error("the table " + group.firstTable +
                               " could not be created in the ERP database (see HATALI.SQL)");
    }
  }
  // Runs after the loop, so the table exists. If it was just created from kPostedUploadsTableSql
  // it already has SONUC, and the probe succeeds.
  addPostedUploadsResult(adapter);
}

}  // namespace zt::startup
