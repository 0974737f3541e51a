/*
 * Fills the period database with demo customers: each card number gets an owner, place and group,
 * and from them names, codes, phones and limits, written as a TBLCARI row, plus a TBLCARIDEVIR
 * opening row when there is a balance. All rows share one transaction. Every value is drawn from
 * the shared DemoRandom, so changing the order or number of draws changes every later value.
 */
#include <string>

#include "common/number_text.h"
#include "server/adapters/zentaro_demo_parts.h"
#include "server/adapters/zentaro_demo_sql.h"
#include "server/adapters/zentaro_demo_words.h"

namespace zt::adapters {

namespace {

// The first digit's lower bound is 1, so the text never starts with 0.
std::string digits(DemoRandom& random, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += static_cast<char>('0' + random.between(i == 0 ? 1 : 0, 9));
  return text;
}

// Gives texts such as 0542 318 57 44: a fixed 05, a number from 30 to 55, then groups of three,
// two and two digits.
std::string mobilePhone(DemoRandom& random) {
  return "05" + formatInteger(random.between(30, 55)) + " " + digits(random, 3) + " " +
         digits(random, 2) + " " + digits(random, 2);
}

// Pads to five digits, so card 7 gives 120.01.00007, while 123456 keeps all six digits.
std::string customerCode(int number) {
  std::string code = formatInteger(number);
  if (code.size() < 5) code.insert(0, 5 - code.size(), '0');
  return "120.01." + code;
}

}  // namespace

void writeDemoCustomers(erp::ErpConnection& period, const DemoSize& size, DemoRandom& random) {
  const double opened = demoPeriodStart();
  DemoTransaction transaction(period);
  DemoTableWriter customers(
      period, "TBLCARI",
      "KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, YETKILI, FIRMATIPI, GRUPADI, SEHIR, ILCE, ULKE, "
      "ADRES, POSTAKODU, VERGIDAIRESI, VERGINO, TELEFON1, TELEFON2, EMAIL, KOD1, KOD2, KOD3, KOD4, "
      "KOD5, RISKLIMITI, OPSIYONGUN, FIYATGRUBU, DOVIZID, DEFKDV, SATISYAPILMASIN, BAKIYE, "
      "TLBAKIYE, DELETED, KAYITTARIHI, ISLEMUYARISI, UYARIACIKLAMA",
      size.rowsPerInsert);
  DemoTableWriter openingBalances(period, "TBLCARIDEVIR", "CARIID, TARIH, BORC, ALACAK",
                                  size.rowsPerInsert);

  for (int card = 1; card <= size.customers; ++card) {
    const DemoPerson owner = demoPerson(random);
    const DemoPlace place = demoPlace(random);
    const std::string group(demoCustomerGroup(random));
    const std::string name = demoCustomerName(random, owner, place, group);
    // A name that already contains Gıda gets no second Gıda in its title.
    const bool namesTrade = name.find("Gıda") != std::string::npos;
    const std::string title = name + (namesTrade ? "" : " Gıda") + " San. ve Tic. Ltd. Şti.";

    // Most shops owe something from last year; a few have paid in advance.
    long long debitKurus = 0;
    long long creditKurus = 0;
    // Rolls up to 70 give a debit, 71 to 80 a credit, and the rest no opening row at all.
    const int roll = random.between(1, 100);
    if (roll <= 70) {
      debitKurus = random.between(10000, 2500000);
    } else if (roll <= 80) {
      creditKurus = random.between(10000, 300000);
    }
    // Amounts are drawn in kuruş and divided by 100, so 123456 becomes 1234.56.
    const double debit = static_cast<double>(debitKurus) / 100.0;
    const double credit = static_cast<double>(creditKurus) / 100.0;
    if (debitKurus != 0 || creditKurus != 0) {
      openingBalances.add(DemoRow().integer(card).date(opened).number(debit).number(credit));
    }

    // A blocked customer gets SATISYAPILMASIN 1 and both warning texts; all others get 0 and empty
    // texts.
    const bool blocked = random.chance(3);
    // Values follow the column list one for one, so a new column needs a value at the same place.
    // BAKIYE and TLBAKIYE both hold debit minus credit, which is negative for an advance.
    customers.add(DemoRow()
                      .integer(card)
                      .text(customerCode(card))
                      .text(name)
                      .text(title)
                      .text(owner.firstName + " " + owner.lastName)
                      .integer(1)
                      .text(group)
                      .text(place.city)
                      .text(place.district)
                      .text("TÜRKİYE")
                      .text(demoAddress(random))
                      .text(formatInteger(random.between(1000, 81999) * 10))
                      .text(place.district)
                      .text(digits(random, 10))
                      .text(mobilePhone(random))
                      .text(random.chance(40) ? mobilePhone(random) : std::string())
                      .text(asciiLogin(owner.lastName) + formatInteger(card) + "@ornek.com.tr")
                      .text("BÖLGE " + formatInteger(random.between(1, 6)))
                      .text("")
                      .text("")
                      .text("")
                      .text("")
                      .number(random.between(5, 50) * 1000)
                      .integer(random.chance(50) ? 30 : 60)
                      .integer(random.between(1, 4))
                      .integer(0)
                      .integer(20)
                      .integer(blocked ? 1 : 0)
                      .number(debit - credit)
                      .number(debit - credit)
                      .integer(0)
                      .dateTime(opened)
                      .text(blocked ? "Satış Yapılmasın" : "")
                      .text(blocked ? "Vadesi geçmiş borcu var" : ""));
  }
  // Both writers finish before the commit, so their rows stay inside the transaction.
  customers.finish();
  openingBalances.finish();
  transaction.commit();
}

}  // namespace zt::adapters
