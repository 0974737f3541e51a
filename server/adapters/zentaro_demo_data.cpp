/*
 * Builds the demo ERP. makeZentaroDemo creates the catalog and period databases in a folder, runs
 * their schemas and calls fillZentaroDemo. That function clamps the requested sizes, writes the
 * one company and period row the adapter looks up, then writes definitions, staff, stock and
 * customers. One DemoRandom seeded from the size passes through staff, stock and customers in that
 * order, so equal sizes give equal rows, and reordering the calls changes them. Writers group rows
 * into INSERTs of rowsPerInsert, and each table group has its own transaction.
 */
#include "server/adapters/zentaro_demo_data.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

#include "common/number_text.h"
#include "common/wire_date.h"
#include "server/adapters/zentaro_demo_parts.h"
#include "server/adapters/zentaro_demo_sql.h"
#include "server/adapters/zentaro_demo_words.h"
#include "server/adapters/zentaro_schema.h"
#include "server/erpdb/embedded_connection.h"

namespace zt::adapters {

namespace {

constexpr const char* kCatalogDatabase = "ZENTARO";
constexpr const char* kFirmaKodu = "001";
constexpr const char* kDonemAdi = "2026";
constexpr const char* kPeriodDatabase = "ZENTARO_001_2026";

// Negative counts become 0, so their loops write nothing. Warehouses and cash boxes stay at least
// 1 because writeDemoStaff takes member numbers modulo both counts.
DemoSize sane(DemoSize size) {
  size.stockCards = std::max(size.stockCards, 0);
  size.customers = std::max(size.customers, 0);
  size.staff = std::max(size.staff, 0);
  size.warehouses = std::max(size.warehouses, 1);
  size.cashBoxes = std::max(size.cashBoxes, 1);
  size.pictureEvery = std::max(size.pictureEvery, 0);
  size.rowsPerInsert = std::clamp(size.rowsPerInsert, 1, 1000);  // SQL Server's VALUES limit
  return size;
}

// One company with ID 1 and one period with FIRMAID 1. The adapter's lookup joins
// TBLDONEMLER.FIRMAID to TBLFIRMALAR.ID and matches FIRMAKODU and DONEMADI, so it finds
// periodDatabaseName.
void writeCatalog(erp::ErpConnection& catalog, const std::string& firmaKodu,
                  const std::string& donemAdi, const std::string& periodDatabaseName) {
  DemoTransaction transaction(catalog);
  DemoTableWriter companies(catalog, "TBLFIRMALAR", "ID, FIRMAKODU, FIRMAADI", 1);
  companies.add(DemoRow().integer(1).text(firmaKodu).text("Zentaro Demo Gıda Dağıtım A.Ş."));
  companies.finish();
  DemoTableWriter periods(catalog, "TBLDONEMLER", "ID, FIRMAID, DONEMADI, DATABASEADI", 1);
  periods.add(DemoRow().integer(1).integer(1).text(donemAdi).text(periodDatabaseName));
  periods.finish();
  transaction.commit();
}

}  // namespace

double demoPeriodStart() {
  return wire::toWireDate(wire::CivilDateTime{2026, 1, 1});
}

void writeDemoDefinitions(erp::ErpConnection& period, const DemoSize& size) {
  const double opened = demoPeriodStart();
  DemoTransaction transaction(period);

  static constexpr std::array<std::pair<const char*, const char*>, 5> kWarehouses = {{
      {"MERKEZ", "Merkez Depo"},
      {"ŞUBE", "Şube Depo"},
      {"ARAÇ1", "Araç Deposu 34 ZT 1453"},
      {"ARAÇ2", "Araç Deposu 34 ZT 1454"},
      {"İADE", "İade Deposu"},
  }};
  DemoTableWriter warehouses(period, "TBLDEPOLAR", "KARTNO, KOD, ACIKLAMA, DELETED, KAYITTARIHI",
                             size.rowsPerInsert);
  // Names cycle through the five entries. From the sixth warehouse on, its number is appended to
  // keep codes distinct, so warehouse 7 becomes ŞUBE 7 with the description Şube Depo 7.
  for (int n = 1; n <= size.warehouses; ++n) {
    const auto& named = kWarehouses[static_cast<std::size_t>(n - 1) % kWarehouses.size()];
    const bool repeat = n > static_cast<int>(kWarehouses.size());
    const std::string suffix = repeat ? " " + formatInteger(n) : std::string();
    warehouses.add(DemoRow()
                       .integer(n)
                       .text(named.first + suffix)
                       .text(named.second + suffix)
                       .integer(0)
                       .dateTime(opened));
  }
  warehouses.finish();

  DemoTableWriter cashBoxes(period, "TBLKASALAR", "ID, KASAADI, ACIKLAMA, DELETED",
                            size.rowsPerInsert);
  for (int n = 1; n <= size.cashBoxes; ++n) {
    // Box 1 is the central box, and box n after it is ARAÇ KASA n-1, so box 3 is ARAÇ KASA 2.
    const std::string name = n == 1 ? "MERKEZ KASA" : "ARAÇ KASA " + formatInteger(n - 1);
    const std::string description = n == 1 ? "Merkez Kasası" : "Araç Tahsilat Kasası";
    cashBoxes.add(DemoRow().integer(n).text(name).text(description).integer(0));
  }
  cashBoxes.finish();

  static constexpr const char* kBanks[] = {"Ziraat Bankası", "İş Bankası", "Garanti BBVA", "Akbank",
                                           "Yapı Kredi",     "Halkbank",   "Vakıfbank"};
  DemoTableWriter banks(period, "TBLBANKALAR", "KARTNO, BANKAADI", size.rowsPerInsert);
  int bankNo = 0;
  // Card numbers run from 1 in array order.
  for (const char* bank : kBanks) banks.add(DemoRow().integer(++bankNo).text(bank));
  banks.finish();

  DemoTableWriter flags(period, "TBLBAYRAKKODLARI", "KOD, BIRIMADI", size.rowsPerInsert);
  flags.add(DemoRow().integer(27).text("KG"));
  flags.add(DemoRow().integer(28).text("KG"));
  flags.add(DemoRow().integer(29).text("ADET"));
  flags.finish();

  static constexpr std::pair<const char*, int> kMoveTypes[] = {
      {"Sayım Fazlası", 1},   {"Sayım Eksiği", 0},  {"Fire", 0},
      {"Üretimden Giriş", 1}, {"Numune Çıkışı", 0}, {"İkram", 0}};
  DemoTableWriter moveTypes(period, "TBLSTOKHAREKETTANIMLAR", "ID, ACIKLAMA, GIRIS",
                            size.rowsPerInsert);
  int moveNo = 0;
  // IDs run from 1 in array order, and the pair's number goes to GIRIS.
  for (const auto& [name, in] : kMoveTypes) {
    moveTypes.add(DemoRow().integer(++moveNo).text(name).integer(in));
  }
  moveTypes.finish();

  DemoTableWriter departments(period, "TBLYAZARKASAKDVDEPARTMANLAR", "ID, KDV", size.rowsPerInsert);
  departments.add(DemoRow().integer(1).integer(1));
  departments.add(DemoRow().integer(2).integer(10));
  departments.add(DemoRow().integer(3).integer(20));
  departments.add(DemoRow().integer(4).integer(0));
  departments.finish();

  static constexpr std::pair<int, const char*> kPrefixes[] = {
      {12, "SF"}, {13, "AF"}, {14, "SIF"}, {15, "AIF"}, {72, "SI"},  {73, "AI"},
      {43, "AS"}, {44, "VS"}, {18, "DT"},  {70, "DK"},  {110, "SH"}, {9, "TH"}};
  DemoTableWriter prefixes(period, "TBLBELGEBASLIKLARI", "MODULID, BASLIK", size.rowsPerInsert);
  // Each module number gets its prefix text, written in array order.
  for (const auto& [module, prefix] : kPrefixes) {
    prefixes.add(DemoRow().integer(module).text(prefix));
  }
  prefixes.finish();

  // Numbers the office has set aside for documents written on paper.
  DemoTableWriter reserved(period, "IDRESERV", "MODULID, KARTNO, BELGENO", size.rowsPerInsert);
  // KARTNO repeats the digits at the end of BELGENO. The module 18 row reserves card 10 with a
  // NULL BELGENO.
  reserved.add(DemoRow().integer(12).integer(100).text("SF00000100"));
  reserved.add(DemoRow().integer(13).integer(50).text("AF00000050"));
  reserved.add(DemoRow().integer(9).integer(20).text("TH00000020"));
  reserved.add(DemoRow().integer(18).integer(10).null());
  reserved.finish();

  transaction.commit();
}

void writeDemoStaff(erp::ErpConnection& period, const DemoSize& size, DemoRandom& random) {
  struct KnownMember {
    const char* firstName;
    const char* lastName;
    const char* login;
  };
  // Well-known log-ins for the first members, so a demo can be tried at once.
  static constexpr KnownMember kKnown[] = {{"Ayşe", "Yılmaz", "ayse"},
                                           {"Mehmet", "Demir", "mehmet"},
                                           {"Fatma", "Kaya", "fatma"},
                                           {"Ahmet", "Çelik", "ahmet"},
                                           {"Emine", "Şahin", "emine"}};
  static constexpr const char* kDuties[] = {"Satış Temsilcisi", "Plasiyer", "Depo Sorumlusu",
                                            "Sevkiyat Şoförü"};
  DemoTransaction transaction(period);
  DemoTableWriter staff(
      period, "TBLPERSONEL",
      "KARTNO, AD, SOYAD, TELEFON1, ADRES, GOREVI, DEPARTMAN, KULLANICIADI, PASSWORD, "
      "DEPO, DEPOKARTNO, IADEDEPOKARTNO, KASAKARTNO, AKTIF, DELETED, KAYITTARIHI, "
      "ISEGIRISTARIHI, PERSONELTIP, FIATGRUBU, SILME, PRINTER, TURKCEPRINTER, BAUDRATE, COMPORT, "
      "ISKONTOYAPAR, FIATDEGISTIRIR, EKSISATISYAPAR, OPSIYONDEGISTIRIR, ROOTDISITAHSILAT, "
      "ROOTDISISIPARIS, MUSTERIDOLDUR, STOKDOLDUR, ILKFATURANO, ILKIRSALIYENO, PRIMORANI, "
      "ENTEGRE, MAAS",
      size.rowsPerInsert);
  const double opened = demoPeriodStart();
  for (int n = 1; n <= size.staff; ++n) {
    DemoPerson person;
    std::string login;
    // Members 1 to 5 take fixed names and log-ins without drawing a person, while later members
    // draw one. The staff count therefore shifts the draws that stock and customers get.
    if (n <= static_cast<int>(std::size(kKnown))) {
      const KnownMember& known = kKnown[n - 1];
      person = {known.firstName, known.lastName};
      login = known.login;
    } else {
      person = demoPerson(random);
      // The number keeps log-ins unique when first names repeat.
      login = asciiLogin(person.firstName) + formatInteger(n);
    }
    // Members are spread round-robin: with 3 warehouses and 2 cash boxes, member 4 gets warehouse
    // 1 and cash box 2.
    const int warehouse = (n - 1) % size.warehouses + 1;
    const int cashBox = (n - 1) % size.cashBoxes + 1;
    // Duties repeat every four members.
    const char* duty = kDuties[static_cast<std::size_t>(n - 1) % std::size(kDuties)];
    // Values follow the staff column list one for one. DEPO and DEPOKARTNO both get the warehouse,
    // IADEDEPOKARTNO is 1, odd members get FIATDEGISTIRIR 1, and ISEGIRISTARIHI lies before the
    // period start by a drawn 30 to 3000.
    staff.add(DemoRow()
                  .integer(n)
                  .text(person.firstName)
                  .text(person.lastName)
                  .text("0532 " + formatInteger(random.between(100, 999)) + " " +
                        formatInteger(random.between(10, 99)) + " " +
                        formatInteger(random.between(10, 99)))
                  .text(demoAddress(random))
                  .text(duty)
                  .text("SATIŞ")
                  .text(login)
                  // The ERP keeps terminal passwords as entered.
                  .text("1234")
                  .integer(warehouse)
                  .integer(warehouse)
                  .integer(1)
                  .integer(cashBox)
                  .integer(1)
                  .integer(0)
                  .dateTime(opened)
                  .date(opened - random.between(30, 3000))
                  .integer(0)
                  .integer(1)
                  .integer(1)
                  .integer(0)
                  .integer(1)
                  .integer(9600)
                  .text("COM1:")
                  .integer(1)
                  .integer(n % 2)
                  .integer(0)
                  .integer(0)
                  .integer(1)
                  .integer(1)
                  .integer(1)
                  .integer(1)
                  .integer(1)
                  .integer(1)
                  .integer(2)
                  .integer(0)
                  .number(random.between(22000, 45000)));
  }
  staff.finish();
  transaction.commit();
}

void fillZentaroDemo(erp::ErpConnection& catalog, erp::ErpConnection& period,
                     const DemoSize& requested, const std::string& firmaKodu,
                     const std::string& donemAdi, const std::string& periodDatabaseName) {
  const DemoSize size = sane(requested);
  // Seeded from size.seed, so the same seed and sizes reproduce the same rows.
  DemoRandom random(size.seed);
  writeCatalog(catalog, firmaKodu, donemAdi, periodDatabaseName);
  writeDemoDefinitions(period, size);
  writeDemoStaff(period, size, random);
  writeDemoStock(period, size, random);
  writeDemoCustomers(period, size, random);
}

DemoLocation makeZentaroDemo(const std::filesystem::path& folder, const DemoSize& size) {
  // With the error_code overload a missing file, as on a first run, is no error. createDatabase
  // then starts each database empty, as fillZentaroDemo requires.
  for (const char* name : {kCatalogDatabase, kPeriodDatabase}) {
    std::error_code ignored;
    std::filesystem::remove(erp::EmbeddedConnection::databaseFile(folder, name), ignored);
    erp::EmbeddedConnection::createDatabase(folder, name);
  }
  erp::EmbeddedConnection catalog;
  // The connection settings are server, database, user and password; the embedded engine takes the
  // folder as the server and an empty log-in.
  catalog.connect({folder.string(), kCatalogDatabase, "", ""});
  // Tables must exist before any rows go in, and each database gets its own script.
  runSqlScript(catalog, zentaroCatalogSchemaSql());
  erp::EmbeddedConnection period;
  period.connect({folder.string(), kPeriodDatabase, "", ""});
  runSqlScript(period, zentaroPeriodSchemaSql());
  fillZentaroDemo(catalog, period, size, kFirmaKodu, kDonemAdi, kPeriodDatabase);
  // These match the settings ConnectToDB reads: the catalog, the company code and the period name,
  // plus the period database that the catalog row names.
  return {kCatalogDatabase, kFirmaKodu, kDonemAdi, kPeriodDatabase};
}

}  // namespace zt::adapters
