#pragma once
// Amounts in Turkish words, as invoices print them under the total: words joined without
// blanks, "Bin" for one thousand, groups up to "Trilyon".
#include <string>

namespace zt::print {

// |amount| rounded to a whole number (halves away from zero) in words: 1234 ->
// "BinİkiYüzOtuzDört", 0 -> "". Empty for amounts that are not finite or have more than 15
// digits, which no currency amount has.
std::string SayiYaziIle(double amount);

// The amount in lira and kuruş: 1234.56 -> "BinİkiYüzOtuzDört TL ElliAltı KR", 10 -> "On TL ",
// 0.5 -> "Elli KR". Kuruş are rounded to two decimals with an exact half rounding down; a negative
// amount is cut after two decimals and its sign is not written.
std::string TLYaziIle(double amount);

}  // namespace zt::print
