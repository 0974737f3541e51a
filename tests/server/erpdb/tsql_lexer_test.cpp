// The T-SQL lexer: one token kind per case, and the text it refuses.
#include "server/erpdb/tsql_lexer.h"

#include <gtest/gtest.h>

#include "server/erpdb/erp_connection.h"

namespace zt::erp::tsql {
namespace {

// Tokens written as kind:text, joined by blanks.
std::string describe(const std::string& sql) {
  // Each token is written as its kind letter, an N for a national string, a colon and the token
  // text, so N'x' gives sN:x.
  std::string out;
  for (const Token& token : lex(sql)) {
    // This table is indexed by the numeric value of token.kind, so it must follow the order of
    // TokenKind.
    static constexpr const char* kKinds[] = {"w", "b", "v", "s", "n", "x", "o"};
    if (!out.empty()) out += ' ';
    out += std::string(kKinds[static_cast<int>(token.kind)]) + (token.national ? "N" : "") + ":" +
           token.text;
  }
  return out;
}

TEST(TsqlLexerTest, TokenKinds) {
  struct Case {
    const char* sql;
    const char* tokens;
  };
  // The expected texts are unquoted. Doubled quotes and ]] collapse, brackets, quotes and 0x are
  // dropped, and ? markers become @?1, @?2 and so on, in order.
  const Case cases[] = {
      {"Select a,b", "w:Select w:a o:, w:b"},
      {"[Order Details] [a]]b]", "b:Order Details b:a]b"},
      {"@KartNo=@@ROWCOUNT", "v:@KartNo o:= v:@@ROWCOUNT"},
      {"'it''s' N'Şe''ker' ''", "s:it's sN:Şe'ker s:"},
      {"12 1.5 .5 1e5 2E-3 0x0aFF", "n:12 n:1.5 n:.5 n:1e5 n:2E-3 x:0aFF"},
      {"a<=b <> c != d >= e !< f", "w:a o:<= w:b o:<> w:c o:!= w:d o:>= w:e o:!< w:f"},
      {"a -- comment 'x\n/* block\n 'y' */ b", "w:a w:b"},
      // Block comments nest as on SQL Server: the first */ closes only the inner one.
      {"a /* outer /* inner */ still */ b /**/ c", "w:a w:b w:c"},
      // Parameter markers, numbered in order.
      {"a=? AND b IN (?,?)", "w:a o:= v:@?1 w:AND w:b w:IN o:( v:@?2 o:, v:@?3 o:)"},
      {"x-1", "w:x o:- n:1"},
      {"#TEMP.İSİM", "w:#TEMP o:. w:İSİM"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(c.sql), c.tokens) << c.sql;
}

TEST(TsqlLexerTest, RefusesWhatIsNotTsql) {
  struct Case {
    const char* sql;
    const char* message;
  };
  const Case cases[] = {
      {"Select \"abc\"", "double quotes"},     {"a || b", "||"},
      {"'open", "unterminated string"},        {"[open", "unterminated [name]"},
      {"a /* open", "unterminated /*"},        {"0x123", "hex digits"},
      {"a /* x /* y */ b", "unterminated /*"}, {"a ` b", "unsupported character"},
  };
  for (const Case& c : cases) {
    try {
      lex(c.sql);
      ADD_FAILURE() << "accepted: " << c.sql;
    } catch (const ErpError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(TsqlLexerTest, KeywordsCompareWithoutCase) {
  const auto tokens = lex("sElEcT [select]");
  EXPECT_TRUE(tokens[0].is("SELECT"));
  // A bracketed name is never taken as a keyword, even when its text matches one.
  EXPECT_FALSE(tokens[1].is("SELECT"));
}

}  // namespace
}  // namespace zt::erp::tsql
