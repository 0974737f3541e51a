/*
 * Builds T-SQL text and runs nothing itself: each function returns a fragment that a caller pastes
 * into a posting batch. nextKartNoStatements assigns @KartNo, so that batch must declare it; the
 * other two return expressions to embed in a larger statement.
 */
#include "server/adapters/zentaro_numbering.h"

#include "common/number_text.h"

namespace zt::adapters {

std::string nextKartNoStatements(const std::string& table, int module) {
  const std::string reserved = "IDRESERV Where MODULID = " + formatInteger(module);
  // Takes the table's maximum first, then raises it to the reservation maximum if that is greater,
  // and adds one. Example: a table maximum of 40 and a module reservation maximum of 45 give
  // @KartNo = 46; empty tables give 1.
  return "Set @KartNo = (Select ISNULL(MAX(KARTNO), 0) From " + table + ");\n" +
         "Set @KartNo = 1 + (Select CASE WHEN ISNULL(MAX(KARTNO), 0) > @KartNo THEN " +
         "ISNULL(MAX(KARTNO), 0) ELSE @KartNo END From " + reserved + ");\n";
}

std::string maxNumberAfterPrefix(const std::string& column, const std::string& prefixLength) {
  const std::string rest = "SUBSTRING(" + column + ", " + prefixLength + " + 1, 20)";
  // Digits only, checked by removing them: ISNUMERIC also accepts "1e5", "$" or "-", which
  // CAST(... AS INT) then refuses on SQL Server.
  std::string withoutDigits = rest;
  for (char digit = '0'; digit <= '9'; ++digit) {
    // Ten nested REPLACE calls, one per digit. An empty result means the remainder held nothing
    // but digits.
    withoutDigits = "REPLACE(" + withoutDigits + ", '" + std::string(1, digit) + "', '')";
  }
  return "ISNULL(MAX(CASE WHEN LEN(" + rest + ") BETWEEN 1 AND 9 AND " + withoutDigits +
         " = '' THEN CAST(" + rest + " AS INT) ELSE 0 END), 0)";
}

std::string zeroPadded8(const std::string& numberExpression) {
  const std::string digits = "CAST(" + numberExpression + " AS VARCHAR(10))";
  // Example: 123 becomes "00000123". A nine-digit number gets no zeros and is kept whole.
  return "REPLICATE('0', CASE WHEN LEN(" + digits + ") < 8 THEN 8 - LEN(" + digits +
         ") ELSE 0 END) + " + digits;
}

}  // namespace zt::adapters
