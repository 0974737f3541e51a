/*
 * Binds each SqlParameter to its marker as an input value, choosing the C and SQL types by which
 * alternative the variant holds. It returns the buffers the driver reads from at execute time, one
 * entry per marker in order. Dates arrive as wire day numbers and are converted to SQL timestamps
 * by timestampOf.
 */
#include "server/erpdb/odbc_parameters.h"

#include <algorithm>
#include <cmath>

#include "common/wire_date.h"

namespace zt::erp {
namespace {

// Splits the wire day number into civil fields through wire::fromWireDate and copies them into the
// ODBC struct with narrowing casts.
SQL_TIMESTAMP_STRUCT timestampOf(double days) {
  const wire::CivilDateTime t = wire::fromWireDate(days);
  SQL_TIMESTAMP_STRUCT stamp{};
  stamp.year = static_cast<SQLSMALLINT>(t.year);
  stamp.month = static_cast<SQLUSMALLINT>(t.month);
  stamp.day = static_cast<SQLUSMALLINT>(t.day);
  stamp.hour = static_cast<SQLUSMALLINT>(t.hour);
  stamp.minute = static_cast<SQLUSMALLINT>(t.minute);
  stamp.second = static_cast<SQLUSMALLINT>(t.second);
  // ODBC counts the fraction in nanoseconds, so milliseconds are multiplied by 1,000,000: 250 ms
  // gives 250000000.
  stamp.fraction = static_cast<SQLUINTEGER>(t.millisecond) * 1'000'000u;
  return stamp;
}

}  // namespace

OdbcParameterBuffers bindOdbcParameters(const OdbcHandle& statement,
                                        const std::vector<SqlParameter>& parameters) {
  // Sized once: the driver keeps pointers into these values until the statement executes.
  OdbcParameterBuffers buffers(parameters.size());
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    OdbcBoundValue& bound = buffers[i];
    const auto number = static_cast<SQLUSMALLINT>(i + 1);
    SQLRETURN rc = SQL_SUCCESS;
    const SqlParameter& parameter = parameters[i];
    // real is taken outside the chain so that a double that is not finite fails the number test.
    // It then matches none of the later alternatives and ends in the NULL branch.
    const auto* real = std::get_if<double>(&parameter);
    if (const auto* text = std::get_if<std::string>(&parameter)) {
      bound.text = toSqlWide(*text);
      // The length is in bytes without the NUL. "abc" is 3 units, so the indicator is 6 when
      // SQLWCHAR is two bytes.
      const auto units = static_cast<SQLLEN>(bound.text.size() - 1);
      bound.indicator = units * static_cast<SQLLEN>(sizeof(SQLWCHAR));
      // A column size of 0 is refused by some drivers; an empty text still declares one unit.
      rc = SQLBindParameter(statement.get(), number, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                            static_cast<SQLULEN>(std::max<SQLLEN>(units, 1)), 0, bound.text.data(),
                            bound.indicator, &bound.indicator);
    } else if (real != nullptr && std::isfinite(*real)) {
      bound.number = *real;
      rc = SQLBindParameter(statement.get(), number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15,
                            0, &bound.number, 0, nullptr);
    } else if (const auto* integer = std::get_if<std::int64_t>(&parameter)) {
      bound.integer = *integer;
      rc = SQLBindParameter(statement.get(), number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 19,
                            0, &bound.integer, 0, nullptr);
    } else if (const auto* date = std::get_if<SqlDateTime>(&parameter)) {
      bound.timestamp = timestampOf(date->days);
      // Three decimal digits match the milliseconds that timestampOf carries.
      rc = SQLBindParameter(statement.get(), number, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP,
                            SQL_TYPE_TIMESTAMP, 23, 3, &bound.timestamp, 0, nullptr);
    } else {
      // Only the indicator is read for a NULL value, so the data pointer can be null.
      bound.indicator = SQL_NULL_DATA;
      rc = SQLBindParameter(statement.get(), number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0,
                            nullptr, 0, &bound.indicator);
    }
    // The first failed binding throws. The statement handle is then discarded together with the
    // partly filled buffers.
    checkOdbc(rc, statement, "parameter " + std::to_string(i + 1) + " could not be bound");
  }
  // Returning the vector keeps its element storage, so the addresses bound above stay valid in the
  // caller's copy.
  return buffers;
}

}  // namespace zt::erp
