/*
 * Generates Turkish products, people, places, shop names and addresses for demo data from fixed
 * lists, with every choice drawn through the caller's DemoRandom. Products come from templates
 * that fix the product word, group and VAT rate and bound the price, while brand and size are each
 * picked from three entries. The pickFrom overloads turn plain arrays and std::arrays into the
 * span DemoRandom::pick expects. asciiLogin stands apart: it folds Turkish text into lower-case
 * ASCII and draws no random values.
 */
#include "server/adapters/zentaro_demo_words.h"

#include <array>
#include <span>

#include "common/number_text.h"

namespace zt::adapters {

namespace {

// One product line: brand and size are picked independently from their three entries each, the
// price is drawn between lowKurus and highKurus (both in kuruş), and vat is the percent rate
// copied to DemoProduct.
struct ProductTemplate {
  std::string_view product;
  std::array<std::string_view, 3> brands;
  std::array<std::string_view, 3> sizes;
  std::string_view group;
  int vat;
  int lowKurus;
  int highKurus;
};

// The order and length of this list decide which template a given random value selects, so adding,
// removing or moving entries changes every generated database for the same seed; the same holds
// for the lists below.
constexpr ProductTemplate kProducts[] = {
    {"Çikolatalı Gofret",
     {"Ülker", "Eti", "Şölen"},
     {"36 g", "40 g", "5'li Paket"},
     "ŞEKERLEME",
     10,
     1000,
     2500},
    {"Sütlü Çikolata",
     {"Ülker", "Torku", "Nestle"},
     {"60 g", "80 g", "150 g"},
     "ŞEKERLEME",
     10,
     2000,
     6000},
    {"Bisküvi",
     {"Eti", "Ülker", "Tadım"},
     {"150 g", "300 g", "Kakaolu 200 g"},
     "ŞEKERLEME",
     10,
     1200,
     3500},
    {"Kraker",
     {"Eti", "Ülker", "Şölen"},
     {"Susamlı 100 g", "Peynirli 110 g", "Tuzlu 200 g"},
     "ŞEKERLEME",
     10,
     900,
     2500},
    {"Süt",
     {"Pınar", "Sütaş", "İçim"},
     {"1 L", "500 ml", "Laktozsuz 1 L"},
     "SÜT ÜRÜNLERİ",
     1,
     2500,
     4500},
    {"Beyaz Peynir",
     {"Pınar", "Sütaş", "Tahsildaroğlu"},
     {"500 g", "1 kg", "Tam Yağlı 750 g"},
     "SÜT ÜRÜNLERİ",
     1,
     12000,
     35000},
    {"Yoğurt",
     {"Sütaş", "Danone", "Eker"},
     {"1 kg", "2 kg", "Süzme 750 g"},
     "SÜT ÜRÜNLERİ",
     1,
     4500,
     11000},
    {"Ayran", {"Sütaş", "Pınar", "Eker"}, {"200 ml", "300 ml", "1 L"}, "İÇECEK", 10, 800, 3000},
    {"Maden Suyu",
     {"Beypazarı", "Kızılay", "Uludağ"},
     {"200 ml", "Limonlu 200 ml", "6'lı"},
     "İÇECEK",
     10,
     600,
     3500},
    {"Gazoz",
     {"Uludağ", "Beypazarı", "Elvan"},
     {"250 ml", "1 L", "2,5 L"},
     "İÇECEK",
     20,
     1200,
     4500},
    {"Kola",
     {"Coca-Cola", "Pepsi", "Cola Turka"},
     {"330 ml", "1 L", "2,5 L"},
     "İÇECEK",
     20,
     1500,
     6000},
    {"Meyve Suyu",
     {"Cappy", "Dimes", "Meysu"},
     {"Şeftali 1 L", "Vişne 1 L", "Karışık 200 ml"},
     "İÇECEK",
     10,
     1000,
     5000},
    {"Siyah Çay",
     {"Çaykur", "Lipton", "Doğuş"},
     {"500 g", "1 kg", "Demlik Poşet 100'lü"},
     "GIDA",
     1,
     9000,
     25000},
    {"Türk Kahvesi",
     {"Kurukahveci Mehmet Efendi", "Tchibo", "Selamlique"},
     {"100 g", "250 g", "Orta Kavrulmuş 500 g"},
     "GIDA",
     1,
     6000,
     30000},
    {"Makarna",
     {"Filiz", "Pastavilla", "Barilla"},
     {"Spagetti 500 g", "Burgu 500 g", "Kalem 1 kg"},
     "GIDA",
     1,
     1500,
     4500},
    {"Pirinç",
     {"Yayla", "Reis", "Duru"},
     {"Baldo 1 kg", "Osmancık 2,5 kg", "Basmati 1 kg"},
     "GIDA",
     1,
     5000,
     15000},
    {"Bulgur",
     {"Duru", "Reis", "Yayla"},
     {"Pilavlık 1 kg", "Köftelik 1 kg", "2,5 kg"},
     "GIDA",
     1,
     3000,
     9000},
    {"Ayçiçek Yağı", {"Yudum", "Komili", "Orkide"}, {"1 L", "2 L", "5 L"}, "GIDA", 1, 6000, 30000},
    {"Zeytinyağı",
     {"Komili", "Kristal", "Tariş"},
     {"Sızma 1 L", "Riviera 1 L", "Sızma 2 L"},
     "GIDA",
     1,
     25000,
     80000},
    {"Salça",
     {"Tat", "Tukaş", "Tamek"},
     {"Domates 830 g", "Biber 700 g", "Domates 1,65 kg"},
     "GIDA",
     1,
     4000,
     12000},
    {"Toz Şeker",
     {"Bal Küpü", "Torku", "Kristal"},
     {"1 kg", "3 kg", "5 kg"},
     "GIDA",
     1,
     3500,
     15000},
    {"Un", {"Söke", "Sinangil", "Bağdat"}, {"1 kg", "2 kg", "5 kg"}, "GIDA", 1, 2500, 12000},
    {"Kırmızı Mercimek",
     {"Yayla", "Duru", "Reis"},
     {"1 kg", "2 kg", "500 g"},
     "GIDA",
     1,
     3500,
     9000},
    {"Nohut",
     {"Yayla", "Duru", "Reis"},
     {"1 kg", "Koçbaşı 1 kg", "2,5 kg"},
     "GIDA",
     1,
     4000,
     11000},
    {"Sucuk",
     {"Namet", "Pınar", "Apikoğlu"},
     {"200 g", "Kangal 500 g", "Dilimli 100 g"},
     "ŞARKÜTERİ",
     1,
     9000,
     35000},
    {"Zeytin",
     {"Marmarabirlik", "Tariş", "Komili"},
     {"Siyah 400 g", "Yeşil 500 g", "Gemlik 1 kg"},
     "GIDA",
     1,
     6000,
     25000},
    {"Bal",
     {"Balparmak", "Anavarza", "Koska"},
     {"460 g", "850 g", "Çiçek Balı 1 kg"},
     "GIDA",
     1,
     12000,
     45000},
    {"Tahin Helva",
     {"Koska", "Tatlıcı", "Haznedar"},
     {"200 g", "500 g", "Kakaolu 350 g"},
     "ŞEKERLEME",
     1,
     4000,
     15000},
    {"Lokum",
     {"Hacı Bekir", "Koska", "Safranbolu"},
     {"Güllü 250 g", "Fındıklı 500 g", "Karışık 1 kg"},
     "ŞEKERLEME",
     10,
     6000,
     30000},
    {"Çamaşır Deterjanı",
     {"Omo", "Ariel", "Persil"},
     {"Matik 1,5 kg", "Sıvı 2,5 L", "Matik 6 kg"},
     "TEMİZLİK",
     20,
     12000,
     60000},
    {"Bulaşık Deterjanı",
     {"Fairy", "Pril", "Yumoş"},
     {"750 ml", "1,5 L", "Tablet 40'lı"},
     "TEMİZLİK",
     20,
     4000,
     25000},
    {"Çamaşır Suyu",
     {"ACE", "Domestos", "Parex"},
     {"1 L", "2 L", "Ultra 3,5 L"},
     "TEMİZLİK",
     20,
     2500,
     9000},
    {"Yumuşatıcı",
     {"Yumoş", "Vernel", "Soft"},
     {"1 L", "1,5 L", "Konsantre 1,44 L"},
     "TEMİZLİK",
     20,
     4000,
     15000},
    {"Kağıt Havlu",
     {"Selpak", "Solo", "Familia"},
     {"6'lı", "12'li", "3'lü"},
     "TEMİZLİK",
     20,
     4000,
     20000},
    {"Tuvalet Kağıdı",
     {"Selpak", "Solo", "Familia"},
     {"16'lı", "32'li", "8'li"},
     "TEMİZLİK",
     20,
     6000,
     30000},
    {"Şampuan",
     {"Elidor", "Head & Shoulders", "Pantene"},
     {"400 ml", "600 ml", "Kepeğe Karşı 500 ml"},
     "KİŞİSEL BAKIM",
     20,
     5000,
     18000},
    {"Diş Macunu",
     {"Colgate", "Signal", "Sensodyne"},
     {"75 ml", "100 ml", "Beyazlatıcı 75 ml"},
     "KİŞİSEL BAKIM",
     20,
     4000,
     15000},
    {"Sıvı Sabun",
     {"Duru", "Hacı Şakir", "Palmolive"},
     {"500 ml", "1,5 L", "Zeytinyağlı 1 L"},
     "KİŞİSEL BAKIM",
     20,
     2500,
     9000},
    {"Kolonya",
     {"Eyüp Sabri Tuncer", "Rebul", "Selin"},
     {"Limon 400 ml", "Lavanta 250 ml", "Limon 1 L"},
     "KİŞİSEL BAKIM",
     20,
     5000,
     25000},
    {"Patates Cipsi",
     {"Ruffles", "Lay's", "Patos"},
     {"Klasik 107 g", "Baharatlı 150 g", "Süper Boy 225 g"},
     "ŞEKERLEME",
     10,
     2000,
     6000},
};

// Picked independently of kLastNames, so the two lists need not have the same length.
constexpr std::string_view kFirstNames[] = {
    "Ayşe",    "Mehmet", "Fatma", "Ahmet",  "Emine",   "Mustafa", "Hatice", "Ali",   "Zeynep",
    "Hüseyin", "Elif",   "Hasan", "Meryem", "İbrahim", "Şerife",  "İsmail", "Özlem", "Ömer",
    "Gülşen",  "Murat",  "Büşra", "Yusuf",  "Çiğdem",  "Erdoğan", "Sevgi",  "Uğur",  "Gökçe",
    "Tuğba",   "Kadir",  "İpek",  "Onur",   "Şule",    "Barış",   "Gül",    "Cengiz"};

constexpr std::string_view kLastNames[] = {
    "Yılmaz",  "Kaya",   "Demir", "Şahin", "Çelik", "Yıldız",  "Yıldırım", "Öztürk",  "Aydın",
    "Özdemir", "Arslan", "Doğan", "Kılıç", "Aslan", "Çetin",   "Kara",     "Koç",     "Kurt",
    "Özkan",   "Şimşek", "Polat", "Özer",  "Güneş", "Erdoğan", "Çakır",    "Aktaş",   "Bulut",
    "Güler",   "Karaca", "Ünal",  "Tekin", "Işık",  "Ağaoğlu", "Çağlar",   "Gündoğdu"};

// Keeping districts inside their city means demoPlace never pairs a district with another city.
struct CityDistricts {
  std::string_view city;
  std::array<std::string_view, 4> districts;
};

constexpr CityDistricts kPlaces[] = {
    {"İSTANBUL", {"Kadıköy", "Üsküdar", "Beşiktaş", "Bağcılar"}},
    {"ANKARA", {"Çankaya", "Keçiören", "Yenimahalle", "Etimesgut"}},
    {"İZMİR", {"Karşıyaka", "Bornova", "Buca", "Konak"}},
    {"BURSA", {"Osmangazi", "Nilüfer", "Yıldırım", "İnegöl"}},
    {"ANTALYA", {"Muratpaşa", "Kepez", "Konyaaltı", "Alanya"}},
    {"KONYA", {"Selçuklu", "Meram", "Karatay", "Ereğli"}},
    {"GAZİANTEP", {"Şahinbey", "Şehitkamil", "Nizip", "İslahiye"}},
    {"ESKİŞEHİR", {"Tepebaşı", "Odunpazarı", "Sivrihisar", "Çifteler"}},
    {"TRABZON", {"Ortahisar", "Akçaabat", "Of", "Yomra"}},
    {"DİYARBAKIR", {"Bağlar", "Kayapınar", "Yenişehir", "Sur"}},
};

// demoCustomerName compares against these exact strings; a spelling change here must also be made
// there, or the group falls into the restaurant branch.
constexpr std::string_view kGroups[] = {"MARKET", "BAKKAL", "TOPTAN", "BÜFE", "RESTORAN"};

constexpr std::string_view kQuarters[] = {"Atatürk",      "Cumhuriyet", "Fatih", "Yeşiltepe",
                                          "Bahçelievler", "Gazi",       "İnönü", "Mimar Sinan",
                                          "Kocatepe",     "Çamlıca"};
constexpr std::string_view kStreets[] = {"Lale",    "Gül",    "Menekşe", "Papatya", "Çınar",
                                         "Ihlamur", "Zambak", "Söğüt",   "Kavak",   "Nergis"};

// N is deduced from the array, so the span always covers the whole list.
template <class T, std::size_t N>
const T& pickFrom(DemoRandom& random, const T (&items)[N]) {
  return random.pick(std::span<const T>(items, N));
}

// Handles the brands, sizes and districts held in std::array, which the C-array template above
// does not match; it returns the view by value.
template <std::size_t N>
std::string_view pickFrom(DemoRandom& random, const std::array<std::string_view, N>& items) {
  return random.pick(std::span<const std::string_view>(items.data(), N));
}

}  // namespace

// Draws in a fixed order: template, brand, size, price, then box size. The brand is stored first
// so that the name, built as brand, product word and size, reuses it.
DemoProduct demoProduct(DemoRandom& random) {
  const ProductTemplate& base = pickFrom(random, kProducts);
  DemoProduct product;
  product.brand = pickFrom(random, base.brands);
  product.name = product.brand + " " + std::string(base.product) + " " +
                 std::string(pickFrom(random, base.sizes));
  product.group = base.group;
  product.vat = base.vat;
  // Prices end in 0 or 5 kuruş, as shelf prices do.
  product.priceKurus = random.between(base.lowKurus / 5, base.highKurus / 5) * 5;
  // A box of 12 or 24 pieces, each with a chance of 50 in 100.
  product.boxOf = random.chance(50) ? 12 : 24;
  return product;
}

DemoPerson demoPerson(DemoRandom& random) {
  // Elements of a braced list are evaluated left to right, so the first name is always drawn
  // before the last name.
  return {std::string(pickFrom(random, kFirstNames)), std::string(pickFrom(random, kLastNames))};
}

DemoPlace demoPlace(DemoRandom& random) {
  // The district is drawn after the city and only from that city's own four.
  const CityDistricts& place = pickFrom(random, kPlaces);
  return {std::string(place.city), std::string(pickFrom(random, place.districts))};
}

std::string_view demoCustomerGroup(DemoRandom& random) {
  return pickFrom(random, kGroups);
}

std::string demoCustomerName(DemoRandom& random, const DemoPerson& owner, const DemoPlace& place,
                             std::string_view group) {
  // MARKET and the final branch draw one extra random value while the other groups draw none, so
  // the group decides how far the generator advances.
  if (group == "MARKET") {
    return random.chance(50) ? owner.lastName + " Market" : place.district + " Süpermarket";
  }
  if (group == "BAKKAL") return owner.firstName + " Bakkaliyesi";
  if (group == "TOPTAN") return owner.lastName + " Toptan Gıda";
  if (group == "BÜFE") return owner.firstName + " Büfe";
  // RESTORAN and any string not matched above end here.
  return random.chance(50) ? owner.lastName + " Lokantası" : place.district + " Et Lokantası";
}

std::string demoAddress(DemoRandom& random) {
  // House numbers run from 1 to 120.
  return std::string(pickFrom(random, kQuarters)) + " Mah. " +
         std::string(pickFrom(random, kStreets)) +
         " Sok. No: " + formatInteger(random.between(1, 120));
}

std::string asciiLogin(std::string_view name) {
  struct Fold {
    std::string_view from;
    char to;
  };
  // Turkish letters are matched byte for byte against these literals, so the input must use the
  // same encoding; both cases of a letter fold alike, so dotted İ and dotless ı both give i.
  static constexpr Fold kFolds[] = {{"ç", 'c'}, {"Ç", 'c'}, {"ğ", 'g'}, {"Ğ", 'g'},
                                    {"ı", 'i'}, {"İ", 'i'}, {"ö", 'o'}, {"Ö", 'o'},
                                    {"ş", 's'}, {"Ş", 's'}, {"ü", 'u'}, {"Ü", 'u'}};
  // Trace for "Çınar Sok.": Ç gives c, ı gives i, n, a and r are kept, the blank is dropped, S is
  // lowered, o and k are kept and the period is dropped, which gives "cinarsok".
  std::string login;
  // i moves one byte for ASCII and for unmatched bytes, and a whole sequence when a fold matches,
  // so it never stops inside a matched letter.
  for (std::size_t i = 0; i < name.size();) {
    const char c = name[i];
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      login += c;
      ++i;
      continue;
    }
    if (c >= 'A' && c <= 'Z') {
      login += static_cast<char>(c - 'A' + 'a');
      ++i;
      continue;
    }
    bool folded = false;
    for (const Fold& fold : kFolds) {
      // substr shortens near the end of name, so a cut-off sequence compares unequal instead of
      // reading past the end.
      if (name.substr(i, fold.from.size()) == fold.from) {
        login += fold.to;
        i += fold.from.size();
        folded = true;
        break;
      }
    }
    if (!folded) ++i;  // blanks, punctuation and bytes of other letters
  }
  return login;
}

}  // namespace zt::adapters
