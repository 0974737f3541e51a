// The document total in words (field 35).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "mobile/printing/handheld_layout.h"

namespace zt::mobile::printing {
namespace {

struct WordsCase {
  double amount;
  std::string expected;
};

class AmountInWords : public testing::TestWithParam<WordsCase> {};

TEST_P(AmountInWords, SpellsLiraThenKurus) {
  EXPECT_EQ(amountInWords(GetParam().amount), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AmountInWords,
    testing::Values(
        WordsCase{1250, "BINIKIYUZELLI TL"}, WordsCase{2001, "IKIBINBIR TL"},
        WordsCase{1234.56, "BINIKIYUZOTUZDORT TLELLIALTI KR"}, WordsCase{0.5, "ELLI KR"},
        WordsCase{0, ""}, WordsCase{0.004, ""}, WordsCase{1, "BIR TL"}, WordsCase{1000, "BIN TL"},
        WordsCase{100, "YUZ TL"}, WordsCase{999, "DOKUZYUZDOKSANDOKUZ TL"},
        WordsCase{11000, "ONBIRBIN TL"}, WordsCase{1001000, "BIRMILYONBIN TL"},
        WordsCase{1000000000, "BIRMILYAR TL"},
        WordsCase{2147483647, "IKIMILYARYUZKIRKYEDIMILYONDORTYUZSEKSENUCBINALTIYUZKIRKYEDI TL"},
        // Kuruş come from the amount rounded to two decimals, not from binary arithmetic.
        WordsCase{static_cast<double>(1234.56f), "BINIKIYUZOTUZDORT TLELLIALTI KR"},
        WordsCase{0.285, "YIRMIDOKUZ KR"}, WordsCase{19.999, "YIRMI TL"},
        // A negative total (a return that came out below zero) says so in the same letters.
        WordsCase{-5, "EKSIBES TL"}, WordsCase{-1234.56, "EKSIBINIKIYUZOTUZDORT TLELLIALTI KR"},
        WordsCase{-0.5, "EKSIELLI KR"}, WordsCase{-0.004, ""},
        // Beyond 2^31 lira or not finite: no words, no failure.
        WordsCase{2147483648.0, ""}, WordsCase{2147483647.999, ""}, WordsCase{1e300, ""},
        WordsCase{-2147483648.0, ""}, WordsCase{std::numeric_limits<double>::quiet_NaN(), ""},
        WordsCase{std::numeric_limits<double>::infinity(), ""}));

}  // namespace
}  // namespace zt::mobile::printing
