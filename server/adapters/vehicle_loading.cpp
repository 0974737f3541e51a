// Vehicle loadings: posting one from a terminal, and the two tables they are kept in.
#include "common/document_blocks.h"
#include "common/number_text.h"
#include "common/sql_text.h"
#include "server/adapters/universal_data_mod.h"
#include "server/core/schema_database.h"

namespace zt::adapters {

void TztUniversalDataMod::ReadAracYukleme(ByteView S) {
  const std::optional<wire::VehicleLoadingBlock> block = wire::readVehicleLoading(S);
  if (!block) return;  // no header and line: nothing to post

  const std::string prefix = GetTablePrefixForAracYukleme();
  const std::string headerTable = prefix + "TBLARACYUKLEMEBASLIK";
  const std::string lineTable = prefix + "TBLARACYUKLEMEDETAY";
  const wire::TAracYuklemeBaslikRec& header = block->header;

  std::string batch = "Set DateFormat DMY;\r\n";
  batch += "Insert Into " + headerTable + " (SOFOR, PLAKA, CEPTEL, CIKISTARIHI) Select " +
           sqlNQuote(header.SOFOR) + ", " + sqlNQuote(header.PLAKA) + ", " +
           sqlNQuote(header.CEPTEL) + ", " + sqlDateTimeMinutes(header.CIKISTARIHI) + ";\r\n";
  // Each line belongs to the header inserted just above: the greatest ID of the header table.
  for (const wire::TAracYuklemeSatirRec& line : block->lines) {
    batch += "Insert Into " + lineTable + " (BASLIKID, EXTERNALID, MIKTAR) Select Max(ID), " +
             formatInteger(line.EXTERNALID) + ", " + formatFixed(line.MIKTAR, 4) + " From " +
             headerTable + ";\r\n";
  }
  conn().execute(batch);  // a failure reaches the caller, whose transaction is rolled back
}

void TztUniversalDataMod::setUseAracYukleme(bool value) {
  FUseAracYukleme = value;
  if (!value || FProgramArgs.empty() || FProgramArgs.front() != "1") return;

  if (!conn_->connected()) conn_->connect({FServer, FDatabaseName, FUser, FPassword});
  core::TMSSQLTables tables;
  tables.FDBName = FDatabaseName;
  tables.FTablePrefix = GetTablePrefixForAracYukleme();
  tables.ReadSchemaName(*conn_);
  core::TMSSQLTable table;
  tables.CheckTables(*conn_, table);
}

}  // namespace zt::adapters
