#pragma once
// What an embedded-engine connection keeps from batch to batch beside its session settings:
// the schema that translation reads and the prepared statements built from it. Both go
// together whenever the schema may have changed.
#include "server/erpdb/schema_cache.h"
#include "server/erpdb/statement_cache.h"

namespace zt::erp {

struct EngineCaches {
  SchemaCache schema;
  StatementCache statements;

  void clear() {
    schema.clear();
    statements.clear();
  }
  // Finalizes every kept statement: before the connection closes.
  void release() {
    statements.clear();
    schema.release();
  }
};

}  // namespace zt::erp
