// Statement shapes: which literals a SELECT shares its prepared statement over.
#include "server/erpdb/tsql_shape.h"

#include <gtest/gtest.h>

namespace zt::erp::tsql {
namespace {

std::optional<StatementShape> shapeOf(const std::string& sql) {
  return selectShape(lex(sql));
}

TEST(TsqlShapeTest, WholeNumbersComparedInTheConditionBecomeParameters) {
  struct Case {
    const char* sql;
    std::vector<std::int64_t> literals;
  };
  const Case cases[] = {
      {"Select TOP 128 * From T Where D = 0 And K > 256 Order By K", {0, 256}},
      // The select list, TOP and ORDER BY keep their numbers: they name columns or size the result.
      {"Select TOP 5 K, 3, K = 4 From T Where K <> 2 Order By 1", {2}},
      {"Select K From T Where K = 1 Group By K Having COUNT(*) > 1", {1}},
      // Each part of a UNION has its own condition; the ORDER BY after them keeps its numbers.
      {"Select K From T Where K = 1 Union Select K From U Where K = 2 Order By 1", {1, 2}},
      {"Select K From T Where Exists (Select 1 From U Where U.K = T.K And U.D = 0)", {0}},
      {"Select K From T Where K >= 7 Or K !> 3", {7, 3}},
      // Decimals, negative numbers, text and numbers too large stay as written.
      {"Select K From T Where P > 1.5 And K > -1 And C = '5' And K < 99999999999999999999", {}},
      {"Select K From T", {}},
  };
  for (const Case& c : cases) {
    const auto shape = shapeOf(c.sql);
    ASSERT_TRUE(shape) << c.sql;
    EXPECT_EQ(shape->literals, c.literals) << c.sql;
  }
}

TEST(TsqlShapeTest, PagesOfOneQueryShareAShapeAndOtherQueriesDoNot) {
  const auto page = [](const std::string& key, const std::string& filter = "") {
    return shapeOf("Select TOP 128 * From TBLSTOKLAR Where DELETED = 0 And KARTNO > " + key +
                   filter + " Order By KARTNO")
        ->key;
  };
  EXPECT_EQ(page("128"), page("256"));
  EXPECT_EQ(page("0"), page("99999"));
  EXPECT_NE(page("128"), page("128", " And KOD = 'A'"));
  EXPECT_NE(page("128", " And KOD = 'A'"), page("128", " And KOD = 'B'"));
  EXPECT_NE(page("128", " And KOD = N'A'"), page("128", " And KOD = 'A'"));
  EXPECT_NE(page("128"), page("-1"));  // the unary minus stays
  EXPECT_NE(shapeOf("Select a From T Where b = 1")->key,
            shapeOf("Select [a] From T Where b = 1")->key);
}

TEST(TsqlShapeTest, OnlySelectsThatReturnRowsHaveAShape) {
  for (const char* sql : {"Select @a = K From T Where K = 1", "Select TOP 1 @a = K From T",
                          "Update T Set K = 1 Where K = 2", "Delete From T Where K = 1",
                          "Insert Into T (K) Values (1)"}) {
    EXPECT_FALSE(shapeOf(sql)) << sql;
  }
}

TEST(TsqlShapeTest, LiteralParametersCannotBeMistakenForVariables) {
  const auto shape = shapeOf("Select K From T Where K = 12 And L = @Limit");
  ASSERT_TRUE(shape);
  std::vector<std::string> variables;
  for (const Token& token : shape->tokens) {
    if (token.kind == TokenKind::Variable) variables.push_back(token.upper());
  }
  ASSERT_EQ(variables.size(), 2u);
  EXPECT_EQ(shapeLiteralIndex(variables[0]), 0u);
  EXPECT_EQ(shapeLiteralIndex(variables[1]), std::nullopt);
  for (const char* name : {"@LIMIT", "@1", "@%", "@%0", "@%X", "@@ROWCOUNT"}) {
    EXPECT_EQ(shapeLiteralIndex(name), std::nullopt) << name;
  }
  // No name a batch can declare reaches the parameters' names.
  for (const Token& token : lex("Declare @%1 Int")) {
    EXPECT_FALSE(token.kind == TokenKind::Variable && shapeLiteralIndex(token.upper()));
  }
}

}  // namespace
}  // namespace zt::erp::tsql
