/*
 * Spells amounts as Turkish words joined with no spaces, built three digits at a time from the
 * largest group to the smallest. SayiYaziIle rounds to a whole number and drops the sign.
 * TLYaziIle splits an amount into lira and hundredths and spells each with SayiYaziIle. Zero,
 * non-finite values and amounts past fifteen digits give empty text.
 */
#include "printserver/core/amount_in_words.h"

#include <cmath>
#include <string_view>

namespace zt::print {
namespace {

// Index 0 is empty, so a zero digit adds no word.
constexpr std::string_view kOnes[] = {"",    "Bir",  "İki",  "Üç",    "Dört",
                                      "Beş", "Altı", "Yedi", "Sekiz", "Dokuz"};
constexpr std::string_view kTens[] = {"",     "On",     "Yirmi",  "Otuz",   "Kırk",
                                      "Elli", "Altmış", "Yetmiş", "Seksen", "Doksan"};
constexpr std::string_view kGroupNames[] = {"", "Bin", "Milyon", "Milyar", "Trilyon"};
constexpr double kLargestAmount = 999'999'999'999'999.0;  // 15 digits: up to "Trilyon"

// Takes a value from 0 to 999. A single hundred gets no "Bir", so 115 gives "YüzOnBeş" and 215
// gives "İkiYüzOnBeş".
std::string groupWords(int value) {
  const int hundreds = value / 100;
  const int tens = value / 10 % 10;
  const int ones = value % 10;
  std::string words;
  if (hundreds >= 2) words += kOnes[hundreds];
  if (hundreds >= 1) words += "Yüz";
  words += kTens[tens];
  words += kOnes[ones];
  return words;
}

std::string wholeNumberWords(long long number) {
  std::string words;
  for (int group = 4; group >= 0; --group) {
    long long scale = 1;
    for (int i = 0; i < group; ++i) scale *= 1000;
    const int value = static_cast<int>(number / scale % 1000);
    if (value == 0) continue;
    // One thousand is "Bin" alone, so 1001 gives "BinBir", while one million still gives
    // "BirMilyon".
    if (group == 1 && value == 1) {
      words += "Bin";
      continue;
    }
    words += groupWords(value);
    words += kGroupNames[group];
  }
  return words;
}

}  // namespace

std::string SayiYaziIle(double amount) {
  if (!std::isfinite(amount)) return {};
  // Rounds the magnitude, so -2.6 becomes 3, and the sign is not spelled.
  const double whole = std::round(std::fabs(amount));
  if (whole > kLargestAmount) return {};
  return wholeNumberWords(static_cast<long long>(whole));
}

std::string TLYaziIle(double amount) {
  if (!std::isfinite(amount) || std::fabs(amount) > kLargestAmount) return {};
  double whole = std::trunc(amount);
  const double hundredths = (amount - whole) * 100;
  double kurus = std::trunc(hundredths);
  const double rest = hundredths - kurus;
  // A remainder above one half rounds up, so 12.347 gives 34.7 hundredths, which becomes 35 kuruş.
  if (rest > 1 - rest) kurus += 1;  // a negative rest never rounds up: negatives are cut
  // Rounding 99.6 hundredths up gives 100, which carries into the lira, so 1.996 becomes 2 lira
  // and 0 kuruş.
  if (kurus == 100) {
    whole += 1;
    kurus = 0;
  }
  const std::string lira = SayiYaziIle(whole);
  const std::string cents = SayiYaziIle(kurus);
  std::string words;
  // A zero part spells as empty text and is left out, so 0.5 gives "Elli KR" alone.
  if (!lira.empty()) words += lira + " TL ";
  if (!cents.empty()) words += cents + " KR";
  return words;
}

}  // namespace zt::print
