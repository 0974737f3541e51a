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

// One value as a T-SQL literal: texts N'..' with quotes doubled, numbers with '.' (negative
// ones in parentheses, so "10-:P" cannot become a comment), dates 'yyyy-mm-ddThh:nn:ss' (read
// the same whatever the server's date format), nothing and "no date" as NULL.
std::string sqlLiteral(const Value& value);

// `sql` with every :NAME and @NAME token that names one of `parameters` (ignoring ASCII case)
// replaced by its literal. Tokens inside '..' literals, "quoted" and [bracketed] names and
// comments stay, and so do tokens that name no parameter (@local variables, @@ROWCOUNT) and
// tokens glued to a word before them.
std::string bindQueryParameters(std::string_view sql,
                                const std::vector<std::pair<std::string, Value>>& parameters);

}  // namespace zt::print
