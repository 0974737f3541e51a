#pragma once
// Turkish word lists and the plausible names built from them for the demo ERP data.
#include <string>
#include <string_view>

#include "server/adapters/zentaro_demo_random.h"

namespace zt::adapters {

struct DemoProduct {
  std::string name;    // "Ülker Çikolatalı Gofret 36 g"
  std::string brand;   // "Ülker"
  std::string group;   // "ŞEKERLEME"
  int vat = 20;        // VAT rate in percent: 1, 10 or 20
  int priceKurus = 0;  // sales price of one piece in kuruş
  int boxOf = 12;      // pieces in a box (KOLİ): 12 or 24
};

struct DemoPerson {
  std::string firstName;
  std::string lastName;
};

struct DemoPlace {
  std::string city;
  std::string district;
};

DemoProduct demoProduct(DemoRandom& random);
DemoPerson demoPerson(DemoRandom& random);
DemoPlace demoPlace(DemoRandom& random);
// "MARKET", "BAKKAL", "TOPTAN", "BÜFE", "RESTORAN"
std::string_view demoCustomerGroup(DemoRandom& random);
// A shop name that fits its group, e.g. "Yılmaz Market" or "Kadıköy Toptan Gıda".
std::string demoCustomerName(DemoRandom& random, const DemoPerson& owner, const DemoPlace& place,
                             std::string_view group);
// A street address: "Atatürk Mah. Lale Sok. No: 12".
std::string demoAddress(DemoRandom& random);

// Lower-case ASCII form of a Turkish name for log-ins and e-mail addresses ("Ayşe" -> "ayse",
// "İpek Çağlar" -> "ipekcaglar"); characters other than letters and digits are dropped.
std::string asciiLogin(std::string_view name);

}  // namespace zt::adapters
