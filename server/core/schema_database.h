#pragma once
// The database level of the schema toolkit: creates or repairs the two vehicle-loading tables
// (prefix + TBLARACYUKLEMEBASLIK, prefix + TBLARACYUKLEMEDETAY) and their index in the ERP
// database. TMSSQLTables is the SQL Server dialect.
//
// Table, index and database names are written into the SQL as given: they come from the
// program's own configuration (ERP database name, company/period prefix), never from terminals.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "server/core/schema_table.h"
#include "server/erpdb/erp_connection.h"

namespace zt::core {

class TTablolarDatabase {
 public:
  virtual ~TTablolarDatabase() = default;

  std::string FDBName;
  std::string FSchemaName;  // owner of the objects looked at; empty for any
  std::string FTablePrefix;
  std::vector<std::string> FTableNames;  // names of tables, views and synonyms while a run lasts
  sserverType FserverType = ssNone;

  // Progress of CheckTables/CreateTables: OnStart before the first step, OnMessage with each
  // step's text, OnFinish after the last step, also when the run fails. Each may be empty.
  std::function<void()> OnStart;
  std::function<void(const std::string&)> OnMessage;
  std::function<void()> OnFinish;

  // Fill `table` (name and field list) with the description of the vehicle-loading tables.
  void CreateTBLARACYUKLEMEBASLIKFields(TBaseTable& table) const;
  void CreateTBLARACYUKLEMEDETAYFields(TBaseTable& table) const;
  // CREATE TABLE with the auto-increment key; a failure propagates.
  void CreateTBLARACYUKLEMEBASLIKTable(erp::ErpConnection& conn, TBaseTable& table);
  void CreateTBLARACYUKLEMEDETAYTable(erp::ErpConnection& conn, TBaseTable& table);
  // Creates the table when its name is not in FTableNames (a failure propagates); otherwise
  // compares the description with the table's columns and runs one batch of ALTER TABLE ... ADD
  // / ALTER COLUMN lines for what is missing, too narrow or of another type. A failure of that
  // batch is ignored. Reads FTableNames as CheckTables left it.
  void CheckTBLARACYUKLEMEBASLIKTable(erp::ErpConnection& conn, TBaseTable& table);
  void CheckTBLARACYUKLEMEDETAYTable(erp::ErpConnection& conn, TBaseTable& table);
  // Drops "TBLARACYUKLEMEDETAY_EXTERNALID" (unprefixed) on the prefixed detail table.
  void DropIndexes(erp::ErpConnection& conn);
  // CheckIndex of prefix + "TBLARACYUKLEMEDETAY_EXTERNALID" on the detail table's EXTERNALID.
  void CreateIndex(erp::ErpConnection& conn);
  // No views belong to these tables.
  void CreateView(erp::ErpConnection&) {}
  // Creates both tables unconditionally (CREATE fails where a table exists), then the index.
  void CreateTables(erp::ErpConnection& conn, TBaseTable& table);
  // Creates what is missing and repairs what differs, then recreates the index. `table` supplies
  // the dialect and is overwritten with each table's description.
  void CheckTables(erp::ErpConnection& conn, TBaseTable& table);

  // Sets FSchemaName; the base leaves it empty.
  virtual void ReadSchemaName(erp::ErpConnection& conn);
  // Drops the index when it exists; never fails.
  virtual void DropIndex(erp::ErpConnection& conn, std::string_view indexName,
                         std::string_view tableName, std::string_view fieldName) = 0;
  // Drops and creates the index on `fieldName`; a failing CREATE propagates.
  virtual void CheckIndex(erp::ErpConnection& conn, std::string_view indexName,
                          std::string_view tableName, std::string_view fieldName) = 0;
  // Drops the database when the server has one of that name.
  virtual void DropDatabase(erp::ErpConnection& conn, std::string_view name) = 0;
  virtual void CreateDatabase(erp::ErpConnection& conn, std::string_view name) = 0;

 protected:
  // Query whose first column lists the names of the tables, views and synonyms of FSchemaName.
  // The base reads INFORMATION_SCHEMA.TABLES (tables and views).
  virtual std::string TableNamesSQL() const;
  void Message(const std::string& text) const;

 private:
  void Run(erp::ErpConnection& conn, TBaseTable& table, const std::string& message, bool create);
  void ReadTableNames(erp::ErpConnection& conn);
  bool TableExists(std::string_view name) const;
  void RepairTable(erp::ErpConnection& conn, TBaseTable& table);
};

// SQL Server.
class TMSSQLTables : public TTablolarDatabase {
 public:
  TMSSQLTables() { FserverType = ssMSSQL; }

  // SCHEMANAME of "Select Distinct(SCHEMA_NAME(1))  AS SCHEMANAME From master.dbo.sysobjects".
  void ReadSchemaName(erp::ErpConnection& conn) override;
  void DropIndex(erp::ErpConnection& conn, std::string_view indexName, std::string_view tableName,
                 std::string_view fieldName) override;
  void CheckIndex(erp::ErpConnection& conn, std::string_view indexName, std::string_view tableName,
                  std::string_view fieldName) override;
  void DropDatabase(erp::ErpConnection& conn, std::string_view name) override;
  void CreateDatabase(erp::ErpConnection& conn, std::string_view name) override;

 protected:
  // INFORMATION_SCHEMA.TABLES and the synonyms of sys.synonyms.
  std::string TableNamesSQL() const override;
};

}  // namespace zt::core
