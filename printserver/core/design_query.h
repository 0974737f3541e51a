#pragma once
// A query that a report design brings along, as the print server runs it against the ERP
// database: the design's SQL text, its parameters already evaluated over the job's data. The
// design layer asks through QueryRunner, so it never sees how the database is reached.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "printserver/core/report_data.h"
#include "server/erpdb/erp_connection.h"

namespace zt::print {

struct DesignQuery {
  std::string name;  // the design's component name, for messages
  std::string sql;   // as written in the design; parameters as :NAME or @NAME
  std::vector<std::pair<std::string, Value>> parameters;
};

struct QueryResult {
  DataSet data;                    // fields and rows; the caller gives it its name
  std::vector<std::string> notes;  // for the job's log, e.g. rows left out at the cap
};

// Runs one query. Throws std::exception with a message fit for the job's outcome (it never holds
// the database password).
using QueryRunner = std::function<QueryResult(const DesignQuery&)>;

// One value as it is bound: texts stay texts whatever they hold, numbers numbers, dates
// date-times; nothing, a number that is not finite and "no date" are NULL.
erp::SqlParameter sqlParameter(const Value& value);

// A design's query ready for the ERP connection: the text with `?` markers and the values in
// the markers' order.
struct MarkedQuery {
  std::string sql;
  std::vector<erp::SqlParameter> values;
};

// `sql` with every :NAME and @NAME token that names one of `parameters` (ignoring ASCII case)
// replaced by a `?` marker, its value appended to the values. Tokens inside '..' literals,
// "quoted" and [bracketed] names and comments (nested as SQL Server nests them) stay, and so do
// tokens that name no parameter (@local variables, @@ROWCOUNT) and tokens glued to a word before
// them. The values never enter the text.
MarkedQuery markQueryParameters(std::string_view sql,
                                const std::vector<std::pair<std::string, Value>>& parameters);

}  // namespace zt::print
