/*
 * Tests the two steps that prepare a design query's parameters. sqlParameter turns a Value into
 * its bound SQL type. markQueryParameters replaces parameter tokens with ? markers and lists the
 * bound values in marker order. Text values are bound whole and never put into the SQL. Markers
 * replace only whole known names, and never inside string literals, bracket or double-quoted
 * names, or comments.
 */
#include "printserver/core/design_query.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/wire_date.h"

namespace zt::print {
namespace {

TEST(QueryParameters, ValuesAreBoundAsTheirTypesAndTextsStayWhole) {
  const double afternoon = wire::toWireDate({2026, 3, 5, 14, 7, 9, 0});
  const struct {
    Value value;
    // The expected bound form. NaN and a zero date both bind as SQL NULL, that is monostate.
    erp::SqlParameter bound;
  } cases[] = {
      {std::string("O'Brien"), std::string("O'Brien")},
      {std::string("'; DROP TABLE STOK --"), std::string("'; DROP TABLE STOK --")},
      {std::string("*/ /* Çay Şekeri"), std::string("*/ /* Çay Şekeri")},
      {12.5, 12.5},
      {-3.25, -3.25},
      {std::numeric_limits<double>::quiet_NaN(), std::monostate{}},
      {DateTimeValue{afternoon}, erp::SqlDateTime{afternoon}},
      {DateTimeValue{0}, std::monostate{}},
      {std::monostate{}, std::monostate{}},
  };
  for (const auto& c : cases) {
    const erp::SqlParameter bound = sqlParameter(c.value);
    // The variant alternative is compared first, then its contents. Monostate needs no further
    // check.
    ASSERT_EQ(bound.index(), c.bound.index());
    if (const auto* date = std::get_if<erp::SqlDateTime>(&bound)) {
      EXPECT_EQ(date->days, std::get<erp::SqlDateTime>(c.bound).days);
    } else if (const auto* text = std::get_if<std::string>(&bound)) {
      EXPECT_EQ(*text, std::get<std::string>(c.bound));
    } else if (const auto* number = std::get_if<double>(&bound)) {
      EXPECT_EQ(*number, std::get<double>(c.bound));
    }
  }
}

TEST(QueryParameters, OnlyWholeTokensOutsideLiteralsNamesAndCommentsBecomeMarkers) {
  // Names match regardless of case (":p" matches P) and may contain non-ASCII letters.
  const std::vector<std::pair<std::string, Value>> parameters = {
      {"P", std::string("O'Brien")},
      {"N", -5.0},
      {"Müşteri", std::string("C1")},
      {"ROWCOUNT", 1.0},
  };
  const std::string p = "O'Brien";
  const struct {
    const char* sql;
    const char* marked;
    std::vector<erp::SqlParameter> values;
  } cases[] = {
      {"SELECT * FROM T WHERE A = :P", "SELECT * FROM T WHERE A = ?", {p}},
      {"WHERE A=@P OR B=:p", "WHERE A=? OR B=?", {p, p}},
      {"WHERE A = ':P' AND B = :P", "WHERE A = ':P' AND B = ?", {p}},
      {"WHERE A = N'it''s :P' + :P", "WHERE A = N'it''s :P' + ?", {p}},
      {"SELECT [a:P], \"b:P\" FROM T", "SELECT [a:P], \"b:P\" FROM T", {}},
      {"-- :P\nSELECT :P /* :P */", "-- :P\nSELECT ? /* :P */", {p}},
      // Comments nest as on SQL Server: the first */ does not end the outer one.
      {"SELECT :P /* a /* b */ :P */ , :N", "SELECT ? /* a /* b */ :P */ , ?", {p, -5.0}},
      {"WHERE A = :PX AND B = x:P", "WHERE A = :PX AND B = x:P", {}},
      {"SELECT 10-:N", "SELECT 10-?", {-5.0}},
      {"WHERE CARI = :Müşteri", "WHERE CARI = ?", {std::string("C1")}},
      {"DECLARE @X INT; SELECT @X, @@ROWCOUNT", "DECLARE @X INT; SELECT @X, @@ROWCOUNT", {}},
      {"WHERE A = 'not closed :P", "WHERE A = 'not closed :P", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    // A name used twice gives two markers and two copies of its value.
    const MarkedQuery marked = markQueryParameters(c.sql, parameters);
    EXPECT_EQ(marked.sql, c.marked);
    EXPECT_EQ(marked.values, c.values);
  }
}

}  // namespace
}  // namespace zt::print
