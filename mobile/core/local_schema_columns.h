#pragma once
// Column lists of the local tables that are long or shared by several tables; the table list
// (local_schema_tables.cpp) puts them in order.
#include <vector>

#include "mobile/core/local_schema.h"

namespace zt::mobile::local_columns {

using Columns = std::vector<LocalColumn>;

// Master data copied from the server.
Columns unitColumns();
Columns staffColumns();
Columns stockColumns();
Columns customerColumns();

// Documents written on the terminal.
Columns warehouseHeaderColumns();
Columns warehouseLineColumns();
Columns tradeHeaderColumns();
Columns tradeLineColumns();
Columns collectionHeaderColumns();
Columns collectionItemColumns();
Columns chequeColumns();
Columns promissoryNoteColumns();
Columns cardPaymentColumns();

}  // namespace zt::mobile::local_columns
