#include "printserver/core/design_query.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/wire_date.h"

namespace zt::print {
namespace {

TEST(QueryParameters, ValuesBecomeLiteralsThatCannotLeaveTheirPlace) {
  const double afternoon = wire::toWireDate({2026, 3, 5, 14, 7, 9, 0});
  const struct {
    Value value;
    const char* literal;
  } cases[] = {
      {std::string("O'Brien"), "N'O''Brien'"},
      {std::string("'; DROP TABLE STOK --"), "N'''; DROP TABLE STOK --'"},
      {std::string("Çay Şekeri"), "N'Çay Şekeri'"},
      {12.5, "12.5"},
      {1234567.0, "1234567"},
      {-3.25, "(-3.25)"},
      {std::numeric_limits<double>::quiet_NaN(), "NULL"},
      {DateTimeValue{afternoon}, "'2026-03-05T14:07:09'"},
      {DateTimeValue{0}, "NULL"},
      {std::monostate{}, "NULL"},
  };
  for (const auto& c : cases) EXPECT_EQ(sqlLiteral(c.value), c.literal) << c.literal;
}

TEST(QueryParameters, OnlyWholeTokensOutsideLiteralsNamesAndCommentsAreReplaced) {
  const std::vector<std::pair<std::string, Value>> parameters = {
      {"P", std::string("O'Brien")},
      {"N", -5.0},
      {"Müşteri", std::string("C1")},
      {"ROWCOUNT", 1.0},
  };
  const struct {
    const char* sql;
    const char* bound;
  } cases[] = {
      {"SELECT * FROM T WHERE A = :P", "SELECT * FROM T WHERE A = N'O''Brien'"},
      {"WHERE A=@P OR B=:p", "WHERE A=N'O''Brien' OR B=N'O''Brien'"},
      {"WHERE A = ':P' AND B = :P", "WHERE A = ':P' AND B = N'O''Brien'"},
      {"WHERE A = N'it''s :P' + :P", "WHERE A = N'it''s :P' + N'O''Brien'"},
      {"SELECT [a:P], \"b:P\" FROM T", "SELECT [a:P], \"b:P\" FROM T"},
      {"-- :P\nSELECT :P /* :P */", "-- :P\nSELECT N'O''Brien' /* :P */"},
      {"WHERE A = :PX AND B = x:P", "WHERE A = :PX AND B = x:P"},
      {"SELECT 10-:N", "SELECT 10-(-5)"},
      {"WHERE CARI = :Müşteri", "WHERE CARI = N'C1'"},
      {"DECLARE @X INT; SELECT @X, @@ROWCOUNT", "DECLARE @X INT; SELECT @X, @@ROWCOUNT"},
      {"WHERE A = 'not closed :P", "WHERE A = 'not closed :P"},
  };
  for (const auto& c : cases) EXPECT_EQ(bindQueryParameters(c.sql, parameters), c.bound) << c.sql;
}

}  // namespace
}  // namespace zt::print
