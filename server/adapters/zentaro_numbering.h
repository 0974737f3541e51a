#pragma once
// T-SQL fragments for ZENTARO's numbering: "the greatest existing number plus one", worked out
// inside the posting batch so that the number and the rows that use it are one unit of work.
#include <string>

namespace zt::adapters {

// Statements that set @KartNo to 1 + the greater of MAX(KARTNO) of `table` and MAX(KARTNO) of
// the IDRESERV rows of `module` (each 0 when there is none).
std::string nextKartNoStatements(const std::string& table, int module);

// MAX over the whole number that follows the first `prefixLength` characters of `column`
// (an expression such as "1" or "LEN(@BNS)"); texts whose remainder is not one to nine digits
// count as 0, so a stray document number can never break the batch.
std::string maxNumberAfterPrefix(const std::string& column, const std::string& prefixLength);

// `numberExpression` as text, left-padded with "0" to 8 digits (longer numbers are kept whole).
std::string zeroPadded8(const std::string& numberExpression);

}  // namespace zt::adapters
