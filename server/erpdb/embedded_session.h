#pragma once
// Settings of an embedded-engine connection that stay in force from batch to batch until a
// batch changes them; connect() starts from these defaults, as a new SQL Server session does.

namespace zt::erp {

struct SessionSettings {
  bool xactAbort = false;  // SET XACT_ABORT: a failing statement rolls back the transaction
};

}  // namespace zt::erp
