/*
 * Tests expandText, which replaces each bracketed expression in a memo text with its value,
 * against FakeContext, which serves fields, variables, aggregates and a fixed clock from maps.
 * Valid texts must expand with no diagnostics at all. A faulty bracket prints empty and is
 * reported under the memo name that expand passes. Display formats, hideZeros and the case rules
 * of mentionsName are checked separately.
 */
#include "printserver/design/expression.h"

#include <gtest/gtest.h>

#include <map>

#include "common/wire_date.h"
#include "printserver/core/report_data.h"

namespace zt::print {
namespace {

// Fields and variables from a map; what it does not hold is unknown, as in a layout.
class FakeContext : public EvalContext {
 public:
  // Only the data set Fatura Detay exists, matched with sameName, which the cases show ignores
  // case. An unknown data set or field throws EvalError, which the error tests expect back as a
  // diagnostic.
  ExprValue field(std::string_view dataSet, std::string_view name) override {
    if (!sameName(dataSet, "Fatura Detay"))
      throw EvalError{"unknown data set " + std::string(dataSet)};
    for (const auto& [key, value] : fields)
      if (sameName(key, name)) return value;
    throw EvalError{"unknown field " + std::string(name)};
  }
  ExprValue variable(std::string_view name) override {
    for (const auto& [key, value] : variables)
      if (sameName(key, name)) return value;
    throw EvalError{"unknown variable " + std::string(name)};
  }
  // Records the band name, empty when the aggregate names none. COUNT answers 4, and any other
  // kind answers its argument times 10, so SUM over MIKTARI 3 gives 30.
  ExprValue aggregate(AggregateKind kind, const Expr* arg, std::string_view band) override {
    lastBand = std::string(band);
    if (kind == AggregateKind::Count) return 4.0;
    return std::get<double>(evaluate(*arg, *this)) * 10;  // stands for ten rows of the same value
  }
  // A fixed clock, so Now, Date and Time expand the same on every run.
  double now() override { return wire::toWireDate({2026, 12, 14, 9, 30, 0, 0}); }

  std::map<std::string, ExprValue> fields{
      {"CINSI", std::string("Elma")}, {"MIKTARI", 3.0}, {"FIYATI", 2.5}, {"BOS", std::monostate{}}};
  std::map<std::string, ExprValue> variables{
      {"STOKKODU", std::string("ST-1")}, {"Page#", 2.0}, {"TotalPages#", 5.0}};
  std::string lastBand;
};

// Every expansion names the object Memo1, so the diagnostics can be checked for it.
std::string expand(EvalContext& context, std::string_view text, Diagnostics& diagnostics,
                   const DisplayFormat& format = {}, bool hideZeros = false) {
  return expandText(text, context, format, hideZeros, diagnostics, "Memo1");
}

struct TextCase {
  const char* text;
  const char* expected;
};

// Numbers print with a comma decimal and dot thousands separator, so 3 × 2.5 gives 7,5. Copy
// counts from 1 and takes a start of 0 as 1. Length and the case functions work on characters and
// handle the dotted and dotless Turkish i. Halves round away from zero: 2.5 gives 3 and -2.5 gives
// -3.
TEST(Expression, EvaluatesTheSubset) {
  const TextCase cases[] = {
      {"[Fatura Detay.\"CINSI\"]", "Elma"},
      {"[fatura detay.\"cinsi\"]", "Elma"},
      {"Adet: [<Fatura Detay.\"MIKTARI\">] ad.", "Adet: 3 ad."},
      {"[<Fatura Detay.\"MIKTARI\"> * <Fatura Detay.\"FIYATI\">]", "7,5"},
      {"[Fatura Detay.\"MIKTARI\" * Fatura Detay.\"FIYATI\"]", "7,5"},
      {"[Fatura Detay.\"BOS\"]|", "|"},
      {"[STOKKODU] [<stokkodu>]", "ST-1 ST-1"},
      {"[(1 + 2) * 3 - 4 / 2]", "7"},
      {"[-<Fatura Detay.\"MIKTARI\"> + 1.5]", "-1,5"},
      {"[10 div 3] [10 mod 3]", "3 1"},
      {"['it''s' + ' ok']", "it's ok"},
      {"[1 + 'a']", "1a"},
      {"['[x]']", "[x]"},
      {"a ] b", "a ] b"},
      {"[IIF(<Fatura Detay.\"MIKTARI\"> > 2, 'çok', 'az')]", "çok"},
      {"[IIF(1 <> 1, 'a', 'b')]", "b"},
      {"[iif(('a' = 'a') and not (2 < 1), 1, 0)]", "1"},
      {"[1 <= 1] [2 >= 3] [1 or 0]", "True False True"},
      {"['10' > 9]", "True"},
      {"[UpperCase('istanbul ılık')]", "İSTANBUL ILIK"},
      {"[LowerCase('İSTANBUL IŞIK')]", "istanbul ışık"},
      {"[Trim('  a b  ')]", "a b"},
      {"[Copy('Çiğdem', 2, 3)]", "iğd"},
      {"[Copy('abc', 0, 2)]", "ab"},
      {"[Copy('abc', 2, 0)]|", "|"},
      {"[Length('Çiğ')]", "3"},
      {"[IntToStr(2.5)] [Round(-2.5)] [FloatToStr(35.4)]", "3 -3 35,4"},
      {"[FormatFloat('#,##0.00', 1234.5)]", "1.234,50"},
      {"[FormatDateTime('dd.mm.yyyy hh:nn', Now)]", "14.12.2026 09:30"},
      {"[Date] [Time] [Date()]", "14.12.2026 09:30:00 14.12.2026"},
      {"[SayiYaziIle(1234)]", "BinİkiYüzOtuzDört"},
      {"[tlyaziile(35.4)]", "OtuzBeş TL Kırk KR"},
      {"Sayfa [Page#] / [TotalPages#]", "Sayfa 2 / 5"},
      {"[COUNT(MasterData1)] [SUM(<Fatura Detay.\"MIKTARI\">)]", "4 30"},
      {"[True]", "True"},
  };
  for (const TextCase& c : cases) {
    FakeContext context;
    Diagnostics diagnostics;
    EXPECT_EQ(expand(context, c.text, diagnostics), c.expected) << c.text;
    EXPECT_TRUE(diagnostics.empty()) << c.text << ": " << diagnostics.messages().front();
  }
}

TEST(Expression, AggregatesGetTheNamedBand) {
  FakeContext context;
  Diagnostics diagnostics;
  expand(context, "[SUM(<Fatura Detay.\"MIKTARI\">, MasterData2)]", diagnostics);
  EXPECT_EQ(context.lastBand, "MasterData2");
  expand(context, "[SUM(<Fatura Detay.\"MIKTARI\">)]", diagnostics);
  EXPECT_EQ(context.lastBand, "");
}

struct ErrorCase {
  const char* text;
  const char* expected;
  const char* diagnostic;
};

TEST(Expression, AFaultyBracketPrintsEmptyAndIsNamed) {
  const std::string deep = "[" + std::string(500, '(') + "1" + std::string(500, ')') + "]";
  // The deep case nests 500 parentheses and must fail with a depth error. A string left open ('x)
  // keeps the whole text as written instead of printing empty.
  const ErrorCase cases[] = {
      {"A[Fatura Detay.\"YOK\"]B", "AB", "YOK"},
      {"A[Depo.\"CINSI\"]B", "AB", "Depo"},
      {"A[NOSUCH]B", "AB", "NOSUCH"},
      {"A[Foo(1)]B", "AB", "unknown function Foo"},
      {"A[1 +]B", "AB", "not a valid expression"},
      {"A[(1]B", "AB", "missing ')'"},
      {"A['x]B", "A['x]B", "without ']'"},
      {"A[1/0]B", "AB", "division by zero"},
      {"A[Copy('a')]B", "AB", "Copy takes 3"},
      {"A['x' * 2]B", "AB", "not a number"},
      {"A[1 2]B", "AB", "unexpected '2'"},
      {"A[<Fatura Detay.\"CINSI\"]B", "AB", "'<' without '>'"},
      {"A[]B", "AB", "not a valid expression"},
      {deep.c_str(), "", "nested too deeply"},
  };
  for (const ErrorCase& c : cases) {
    FakeContext context;
    Diagnostics diagnostics;
    EXPECT_EQ(expand(context, c.text, diagnostics), c.expected) << c.text;
    EXPECT_TRUE(diagnostics.mentions(c.diagnostic)) << c.text;
    EXPECT_TRUE(diagnostics.mentions("Memo1")) << c.text;
  }
}

TEST(Expression, DisplayFormatAppliesToEveryBracket) {
  FakeContext context;
  Diagnostics diagnostics;
  // %2.2n applies to each bracket separately. With hideZeros a zero prints empty and the text
  // around it stays, and a string value prints unformatted.
  const DisplayFormat money{DisplayFormat::Kind::Numeric, "%2.2n"};
  EXPECT_EQ(expand(context, "[1234.5] / [<Fatura Detay.\"FIYATI\">] TL", diagnostics, money),
            "1.234,50 / 2,50 TL");
  EXPECT_EQ(expand(context, "[0] TL", diagnostics, money, true), " TL");
  EXPECT_EQ(expand(context, "[Fatura Detay.\"CINSI\"]", diagnostics, money), "Elma");
}

TEST(Expression, MentionsNameIgnoresCase) {
  // TotalPages# is found in lower case, but Page# alone does not count as a mention of
  // TotalPages#.
  EXPECT_TRUE(mentionsName("Sayfa [totalpages#]", "TotalPages#"));
  EXPECT_FALSE(mentionsName("Sayfa [Page#]", "TotalPages#"));
}

}  // namespace
}  // namespace zt::print
