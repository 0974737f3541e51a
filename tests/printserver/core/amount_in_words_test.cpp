/*
 * Checks the two functions that spell numbers in Turkish words. SayiYaziIle spells a rounded whole
 * number group by group. TLYaziIle splits an amount into lira and kuruş parts. The cases cover
 * zero as empty text, rounding, a dropped minus sign, the single-precision value a terminal sends,
 * and values with no words at all (NaN, infinity, and magnitudes above the largest case spelled),
 * which give empty text.
 */
#include "printserver/core/amount_in_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zt::print {
namespace {

struct WordsCase {
  double amount;
  const char* words;
};

TEST(AmountInWords, WholeNumbersFollowTheGroupRules) {
  // Group rules in numbers: a lone thousand is "Bin" rather than "BirBin", yet 101000 keeps "Bir"
  // before "Bin". Fractions round to nearest, so 2.5 gives "Üç" and 2.4 gives "İki".
  const WordsCase cases[] = {
      {0, ""},
      {5, "Beş"},
      {15, "OnBeş"},
      {100, "Yüz"},
      {200, "İkiYüz"},
      {1000, "Bin"},
      {1100, "BinYüz"},
      {1234, "BinİkiYüzOtuzDört"},
      {2000, "İkiBin"},
      {21000, "YirmiBirBin"},
      {100000, "YüzBin"},
      {101000, "YüzBirBin"},
      {5000000, "BeşMilyon"},
      {1001000, "BirMilyonBin"},
      {1000001, "BirMilyonBir"},
      {3000000000, "ÜçMilyar"},
      {999999999999999,
       "DokuzYüzDoksanDokuzTrilyonDokuzYüzDoksanDokuzMilyarDokuzYüzDoksanDokuz"
       "MilyonDokuzYüzDoksanDokuzBinDokuzYüzDoksanDokuz"},
      {-45, "KırkBeş"},
      {2.5, "Üç"},
      {2.4, "İki"},
  };
  for (const WordsCase& c : cases) EXPECT_EQ(SayiYaziIle(c.amount), c.words) << c.amount;
}

TEST(AmountInWords, LiraAndKurus) {
  // 35.4f is not exactly 35.4 once widened to double, yet it still gives "Kırk" kuruş. A whole
  // lira amount ends in "TL " with a trailing space and no kuruş part.
  const WordsCase cases[] = {
      {1234.56, "BinİkiYüzOtuzDört TL ElliAltı KR"},
      {35.4f, "OtuzBeş TL Kırk KR"},  // as the terminal sends it: single precision
      {10, "On TL "},
      {1, "Bir TL "},
      {0.5, "Elli KR"},
      {0.05, "Beş KR"},
      {0, ""},
      {0.999, "Bir TL "},                 // 99.9 kuruş round up to a whole lira
      {0.125, "Onİki KR"},                // an exact half kuruş rounds down
      {-12.349, "Onİki TL OtuzDört KR"},  // negatives are cut, their sign not written
  };
  for (const WordsCase& c : cases) EXPECT_EQ(TLYaziIle(c.amount), c.words) << c.amount;
}

TEST(AmountInWords, AmountsWithoutWordsGiveEmptyText) {
  for (double amount : {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(), 1e16, -1e300}) {
    EXPECT_EQ(SayiYaziIle(amount), "") << amount;
    EXPECT_EQ(TLYaziIle(amount), "") << amount;
  }
}

}  // namespace
}  // namespace zt::print
