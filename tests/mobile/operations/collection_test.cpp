// Collections on a real terminal database: the rows of every item kind column by column, the
// numbering of headers and items, a save struck part-way leaving nothing, totals in whole kuruş
// and the 0.01 minimum, and what the item dialogs refuse.
#include "mobile/operations/collection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document_terminal.h"
#include "mobile/operations/collection_save.h"
#include "mobile/operations/number_display.h"
#include "mobile/operations/typed_number.h"

namespace zt::mobile::ops::test {
namespace {

// Exercises a collection from the typed dialog texts through saveCollection into a terminal
// database holding one customer with a balance of 250, then reads the header, detail and per-kind
// rows back column by column. Items are built by newItem plus writeItemTexts and gathered in a
// Collection that keeps its total in whole kuruş. The save runs as one set of statements that
// either lands whole or leaves every table and the balance as they were. Triggers strike that run
// at chosen points, and table-driven cases cover amount rounding, the 0.01 minimum, refused dialog
// texts and dates that name no day.
constexpr std::int32_t kCustomer = 7;

// The customer every fixture test starts from: card 7 with a balance of 250, so each save's effect
// shows as 250 minus the collection total.
TMusteri kardesler() {
  TMusteri c;
  c.FirmaAdi = "Kardeşler Ltd.";
  c.KartNo = kCustomer;
  c.Bakiye = 250;
  return c;
}

// An item as its dialog writes it from the typed texts.
TahsilatItem typed(PaymentKind kind, const std::vector<std::string>& texts) {
  // Mirrors the dialog path: newItem fills the defaults for the kind and the save moment, then
  // writeItemTexts parses the texts in field order and throws on any it refuses.
  TahsilatItem item = newItem(kind, saveMoment());
  writeItemTexts(item, texts);
  return item;
}

TahsilatItem cash(const std::string& amount) {
  return typed(PaymentKind::Cash, {amount});
}

// Texts follow the cheque dialog order: bank, branch, account, cheque number, drawer, place of
// drawing, drawing date, endorser, due date, amount; the apostrophes in the number and drawer must
// reach their columns unchanged.
TahsilatItem cheque(const std::string& number, const std::string& amount,
                    const std::string& due = "30.04.2026") {
  return typed(PaymentKind::Cheque, {"Ziraat", "Kadıköy", "123-4", number, "Ali O'Veli", "İstanbul",
                                     "01.03.2026", "Ayşe", due, amount});
}

// Note texts in dialog order: endorser, drawer, place of drawing, drawing date, city, tax office,
// tax number, note number, two address lines, due date, amount.
TahsilatItem note() {
  return typed(PaymentKind::Note,
               {"Fatma", "Mehmet", "Ankara", "02.03.2026", "Ankara", "Çankaya", "1234567890",
                "SN-7", "Atatürk Cd. 5", "Kat 2", "15.05.2026", "300"});
}

// Card texts in dialog order: bank, card name, document number, transaction date, card number,
// expiry, approval code, instalments, amount.
TahsilatItem card() {
  return typed(PaymentKind::Card, {"Garanti", "Bonus", "POS-9", "13.03.2026", "4111", "31.12.2028",
                                   "A1B2", "3", "49,99"});
}

// Header texts: the date in DD.MM.YYYY, the description, and five special codes that land in
// OZELKOD1 to OZELKOD5.
CollectionHeaderTexts headerTexts(const std::string& date = "14.03.2026") {
  return {date, "Müşteri'den", {"K1", "K2", "K3", "K4", "K5"}};
}

class CollectionTest : public testing::Test {
 protected:
  // Every test starts with the customer from kardesler in TBLCARI, so the balance checks begin at
  // 250.
  void SetUp() override { terminal.addCustomer(kardesler()); }

  // Saves with the terminal's rights and the fixed save moment, and returns the new header's
  // KARTNO.
  std::int64_t save(const Collection& collection,
                    const CollectionHeaderTexts& texts = headerTexts()) {
    return saveCollection(terminal.db(), collection, texts, terminal.rights, saveMoment());
  }

  // Rows come back in ID order, so row n is the nth row the save inserted.
  QueryResult rows(const std::string& table) {
    return terminal.db().query("SELECT * FROM " + table + " ORDER BY ID");
  }

  // A refused or struck save must leave all five collection tables empty, the balance at 250 and
  // no transaction open.
  void expectNothingSaved() {
    for (const char* table :
         {"TBLCARIGIRIS", "TBLCARIGIRISDETAY", "TBLCEKGIRIS", "TBLSENETGIRIS", "TBLVISAGIRIS"}) {
      EXPECT_EQ(terminal.rows(table), 0) << table;
    }
    EXPECT_EQ(terminal.balance(kCustomer), 250);
    EXPECT_FALSE(terminal.db().inTransaction());
  }

  DocumentTerminal terminal;
};

TEST_F(CollectionTest, EveryItemKindIsWrittenColumnByColumn) {
  Collection collection(kardesler());
  collection.add(cash("100,5"), saveMoment());
  collection.add(cheque("ÇK'001", "200,25"), saveMoment());
  collection.add(note(), saveMoment());
  collection.add(card(), saveMoment());
  // 100,50 + 200,25 + 300 + 49,99 in kuruş: 10050 + 20025 + 30000 + 4999 = 65074.
  ASSERT_EQ(collection.totalKurus(), 65074);

  EXPECT_EQ(save(collection), 1);  // the first collection of an empty table

  const QueryResult h = rows("TBLCARIGIRIS");
  ASSERT_EQ(h.size(), 1u);
  // The header's KARTNO is the number save returned, 1 in an empty table.
  EXPECT_EQ(h.integer(0, "KARTNO"), 1);
  EXPECT_EQ(h.text(0, "ACIKLAMA"), "Müşteri'den");
  // The terminal writes an empty, not null, document number; the upload test shows the office
  // numbering it later.
  EXPECT_FALSE(h.isNull(0, "BELGENO"));
  EXPECT_EQ(h.text(0, "BELGENO"), "");
  // The header date text 14.03.2026 is stored in ISO form.
  EXPECT_EQ(h.text(0, "TARIH"), "2026-03-14");
  EXPECT_EQ(h.integer(0, "CARIID"), kCustomer);
  EXPECT_EQ(h.integer(0, "PERSONELID"), 4);
  EXPECT_EQ(h.integer(0, "DOVIZID"), 0);
  EXPECT_EQ(h.number(0, "KUR"), 1);
  // TUTARI is totalKurus 65074 over 100; with no currency (DOVIZID 0, KUR 1) the customer-currency
  // amount is the same.
  EXPECT_EQ(h.number(0, "TUTARI"), 650.74);
  EXPECT_EQ(h.number(0, "CARIDOVIZTUTARI"), 650.74);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(h.text(0, "OZELKOD" + std::to_string(n)), "K" + std::to_string(n));
  }
  // KAYITTARIHI is the save moment, not the header date.
  EXPECT_EQ(h.text(0, "KAYITTARIHI"), "2026-03-14 09:26:53");
  EXPECT_EQ(h.integer(0, "DELETED"), 0);
  EXPECT_EQ(h.integer(0, "YIL"), 2026);
  EXPECT_EQ(h.integer(0, "AY"), 3);
  EXPECT_EQ(h.integer(0, "SENDSERVER"), 0);
  EXPECT_EQ(h.integer(0, "ENTEGRE"), 0);
  EXPECT_EQ(h.integer(0, "KASA"), 2);
  EXPECT_FALSE(h.isNull(0, "NOTLAR"));
  EXPECT_EQ(h.text(0, "NOTLAR"), "");

  struct Item {
    const char* aciklama;
    const char* vade;
    double tutar;
  };
  // The card's row is due on its transaction date, not on the card's expiry.
  const Item items[] = {{"NAKİT", "2026-03-14", 100.5},
                        {"ÇEK", "2026-04-30", 200.25},
                        {"SENET", "2026-05-15", 300},
                        {"VİSA", "2026-03-13", 49.99}};
  const QueryResult d = rows("TBLCARIGIRISDETAY");
  ASSERT_EQ(d.size(), 4u);
  // SIRANO is each detail row's position in the list; ISLEM is the kind (cash 0, cheque 1, note 2,
  // card 3, the numbering the card trigger and the upload test also use), and it equals SIRANO
  // here only because the items were added in that kind order.
  for (std::size_t n = 0; n < 4; ++n) {
    SCOPED_TRACE(items[n].aciklama);
    EXPECT_EQ(d.integer(n, "BASLIKID"), 1);
    EXPECT_FALSE(d.isNull(n, "PORTFOYNO"));
    EXPECT_EQ(d.text(n, "PORTFOYNO"), "");
    EXPECT_EQ(d.text(n, "ACIKLAMA"), items[n].aciklama);
    EXPECT_EQ(d.text(n, "VADE"), items[n].vade);
    EXPECT_EQ(d.number(n, "TUTAR"), items[n].tutar);
    EXPECT_EQ(d.integer(n, "DOVIZID"), 0);
    EXPECT_EQ(d.number(n, "KUR"), 1);
    EXPECT_EQ(d.integer(n, "SIRANO"), static_cast<std::int64_t>(n));
    EXPECT_EQ(d.integer(n, "STATUS"), 0);
    EXPECT_EQ(d.integer(n, "ISLEM"), static_cast<std::int64_t>(n));
  }

  // The cheque row's SIRANO is 1, the position of its detail row under the same BASLIKID, and its
  // PORTFOYNO stays empty on the terminal.
  const QueryResult c = rows("TBLCEKGIRIS");
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c.integer(0, "BASLIKID"), 1);
  EXPECT_EQ(c.text(0, "BANKA"), "Ziraat");
  EXPECT_EQ(c.text(0, "SUBE"), "Kadıköy");
  EXPECT_EQ(c.text(0, "HESAPNO"), "123-4");
  EXPECT_EQ(c.text(0, "BELGENO"), "ÇK'001");
  EXPECT_EQ(c.text(0, "PORTFOYNO"), "");
  EXPECT_EQ(c.text(0, "KESIDEYERI"), "İstanbul");
  EXPECT_EQ(c.text(0, "KESIDEEDEN"), "Ali O'Veli");
  EXPECT_EQ(c.number(0, "TUTARI"), 200.25);
  EXPECT_EQ(c.text(0, "VADE"), "2026-04-30");
  EXPECT_EQ(c.text(0, "KESIDETARIHI"), "2026-03-01");
  EXPECT_EQ(c.number(0, "KUR"), 1);
  EXPECT_EQ(c.integer(0, "DOVIZID"), 0);
  EXPECT_EQ(c.integer(0, "STATUS"), 0);
  EXPECT_EQ(c.text(0, "KAYITTARIHI"), "2026-03-14 09:26:53");
  EXPECT_EQ(c.integer(0, "SIRANO"), 1);
  EXPECT_EQ(c.number(0, "ODENEN"), 0);
  EXPECT_EQ(c.integer(0, "BANKAID"), 0);
  EXPECT_EQ(c.text(0, "CIROEDEN"), "Ayşe");

  // The note's SIRANO 2 is again its detail position; TCKIMLIKNO, which no note text fills, is
  // written as an empty string.
  const QueryResult s = rows("TBLSENETGIRIS");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s.integer(0, "BASLIKID"), 1);
  EXPECT_EQ(s.text(0, "KESIDEYERI"), "Ankara");
  EXPECT_EQ(s.text(0, "KESIDEEDEN"), "Mehmet");
  EXPECT_EQ(s.text(0, "KESIDETARIHI"), "2026-03-02");
  EXPECT_EQ(s.text(0, "SEHIR"), "Ankara");
  EXPECT_EQ(s.text(0, "VERGIDAIRESI"), "Çankaya");
  EXPECT_EQ(s.text(0, "VERGINOSU"), "1234567890");
  EXPECT_EQ(s.text(0, "BELGENO"), "SN-7");
  EXPECT_EQ(s.text(0, "PORTFOYNO"), "");
  EXPECT_EQ(s.text(0, "ADRES1"), "Atatürk Cd. 5");
  EXPECT_EQ(s.text(0, "ADRES2"), "Kat 2");
  EXPECT_EQ(s.number(0, "TUTARI"), 300);
  EXPECT_EQ(s.text(0, "VADE"), "2026-05-15");
  EXPECT_EQ(s.number(0, "KUR"), 1);
  EXPECT_EQ(s.integer(0, "DOVIZID"), 0);
  EXPECT_EQ(s.integer(0, "STATUS"), 0);
  EXPECT_EQ(s.text(0, "KAYITTARIHI"), "2026-03-14 09:26:53");
  EXPECT_EQ(s.integer(0, "SIRANO"), 2);
  EXPECT_EQ(s.number(0, "ODENEN"), 0);
  EXPECT_FALSE(s.isNull(0, "TCKIMLIKNO"));
  EXPECT_EQ(s.text(0, "TCKIMLIKNO"), "");
  EXPECT_EQ(s.text(0, "CIROEDEN"), "Fatma");

  // The card row keeps both its transaction date and its expiry; only the transaction date became
  // the detail row's due date.
  const QueryResult v = rows("TBLVISAGIRIS");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v.integer(0, "BASLIKID"), 1);
  EXPECT_EQ(v.text(0, "PORTFOYNO"), "");
  EXPECT_EQ(v.text(0, "BANKA"), "Garanti");
  EXPECT_EQ(v.text(0, "KARTADI"), "Bonus");
  EXPECT_EQ(v.text(0, "KARTNOSU"), "4111");
  EXPECT_EQ(v.text(0, "BELGENO"), "POS-9");
  EXPECT_EQ(v.text(0, "ONAYKODU"), "A1B2");
  EXPECT_EQ(v.text(0, "SONKULLANMATARIHI"), "2028-12-31");
  EXPECT_EQ(v.text(0, "ISLEMTARIHI"), "2026-03-13");
  EXPECT_EQ(v.number(0, "TUTARI"), 49.99);
  EXPECT_EQ(v.integer(0, "TAKSITSAYISI"), 3);
  EXPECT_EQ(v.integer(0, "STATUS"), 0);
  EXPECT_EQ(v.text(0, "KAYITTARIHI"), "2026-03-14 09:26:53");
  EXPECT_EQ(v.integer(0, "SIRANO"), 3);

  // The save lowers the customer's balance by the total: 250 - 650.74.
  EXPECT_NEAR(terminal.balance(kCustomer), 250 - 650.74, 1e-9);
  EXPECT_FALSE(terminal.db().inTransaction());
}

// Header 4 and one detail row under it already exist, so the new header takes 5, and its rows
// number from 0 again instead of following the older header's rows.
TEST_F(CollectionTest, TwoChequesCountFromZeroUnderTheNewHeader) {
  terminal.exec("INSERT INTO TBLCARIGIRIS (KARTNO, ACIKLAMA, ENTEGRE) VALUES (4, 'önceki', 1)");
  terminal.exec("INSERT INTO TBLCARIGIRISDETAY (BASLIKID, SIRANO, ISLEM) VALUES (4, 0, 1)");
  Collection collection(kardesler());
  collection.add(cheque("C-1", "10"), saveMoment());
  collection.add(cheque("C-2", "20", "01.06.2026"), saveMoment());
  EXPECT_EQ(save(collection), 5);

  for (const char* table : {"TBLCARIGIRISDETAY", "TBLCEKGIRIS"}) {
    SCOPED_TRACE(table);
    const QueryResult r = terminal.db().query(std::string("SELECT BASLIKID, SIRANO, VADE FROM ") +
                                              table + " WHERE BASLIKID = 5 ORDER BY ID");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r.integer(0, "SIRANO"), 0);
    EXPECT_EQ(r.integer(1, "SIRANO"), 1);
    EXPECT_EQ(r.text(1, "VADE"), "2026-06-01");
  }
  EXPECT_EQ(terminal.text("SELECT GROUP_CONCAT(BELGENO) FROM TBLCEKGIRIS"), "C-1,C-2");
  // The older header's detail row is left as it was.
  EXPECT_EQ(terminal.integer("SELECT COUNT(*) FROM TBLCARIGIRISDETAY WHERE BASLIKID = 4"), 1);
  // 250 - (10 + 20) = 220.
  EXPECT_NEAR(terminal.balance(kCustomer), 220, 1e-9);
}

// Where a save is struck: each point comes after statements of the same save succeeded.
struct StrikePoint {
  // Names the test instance; spaces become underscores in the generated name.
  const char* what;
  // SQL creating a trigger named durdur that aborts with a message containing "durduruldu".
  const char* trigger;
};

class StruckCollectionTest : public CollectionTest,
                             public testing::WithParamInterface<StrikePoint> {};

TEST_P(StruckCollectionTest, LeavesNothingAndTheSameCollectionSavesOnceAfterwards) {
  // The total is 50 + 25,50 + 49,99 = 125,49; after the failure the same Collection object is
  // saved again, to show that a strike keeps the typed lines and leaves header number 1 unused.
  Collection collection(kardesler());
  collection.add(cash("50"), saveMoment());
  collection.add(cheque("C-1", "25,5"), saveMoment());
  collection.add(card(), saveMoment());
  terminal.exec(GetParam().trigger);

  try {
    save(collection);
    // FAIL() records a fatal failure and returns, so reaching it means no exception came.
    FAIL() << "the save went through";
  } catch (const std::exception& e) {
    // The trigger's RAISE message must reach the exception text.
    EXPECT_NE(std::string(e.what()).find("durduruldu"), std::string::npos) << e.what();
  }
  expectNothingSaved();
  EXPECT_EQ(collection.lines().size(), 3u);  // what was typed is still there

  // Dropping the trigger is the only change before the retry.
  terminal.exec("DROP TRIGGER durdur");
  // The retry gets KARTNO 1, so the struck attempt left no header behind to push the number on.
  EXPECT_EQ(save(collection), 1);
  EXPECT_EQ(terminal.rows("TBLCARIGIRIS"), 1);
  EXPECT_EQ(terminal.rows("TBLCARIGIRISDETAY"), 3);
  EXPECT_EQ(terminal.rows("TBLCEKGIRIS"), 1);
  EXPECT_EQ(terminal.rows("TBLVISAGIRIS"), 1);
  EXPECT_NEAR(terminal.balance(kCustomer), 250 - 125.49, 1e-9);
}

// The three points are the cheque's own row insert, the card's detail row (ISLEM 3, after the cash
// and cheque detail rows) and the balance update on TBLCARI.
INSTANTIATE_TEST_SUITE_P(
    Points, StruckCollectionTest,
    testing::Values(StrikePoint{"cheque",
                                "CREATE TRIGGER durdur BEFORE INSERT ON TBLCEKGIRIS "
                                "BEGIN SELECT RAISE(ABORT, 'çek durduruldu'); END"},
                    StrikePoint{"card item",
                                "CREATE TRIGGER durdur BEFORE INSERT ON TBLCARIGIRISDETAY "
                                "WHEN NEW.ISLEM = 3 "
                                "BEGIN SELECT RAISE(ABORT, 'kart durduruldu'); END"},
                    StrikePoint{"balance",
                                "CREATE TRIGGER durdur BEFORE UPDATE OF BAKIYE ON TBLCARI "
                                "BEGIN SELECT RAISE(ABORT, 'bakiye durduruldu'); END"}),
    [](const testing::TestParamInfo<StrikePoint>& point) {
      std::string name;
      // Test names allow no spaces, so "card item" becomes card_item.
      for (const char* c = point.param.what; *c; ++c) name += *c == ' ' ? '_' : *c;
      return name;
    });

// Amount texts are read as the screen shows them: rounded to kuruş with halves away from zero
// (10,005 to 10.01, -2,675 to -2.68), comma or dot as the decimal mark, surrounding spaces
// trimmed, empty as 0 and exponent forms allowed.
TEST(CollectionAmounts, AreRoundedToKurusAsTheScreenShowsThem) {
  struct Case {
    const char* typed;
    double amount;
  };
  const Case cases[] = {{"10,005", 10.01}, {"10.004", 10}, {"-2,675", -2.68},
                        {"0,1", 0.1},      {"  7 ", 7},    {"", 0},
                        {"1e3", 1000},     {"0,004", 0},   {"9999999999,99", 9999999999.99},
                        {"1,999", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(readAmount(c.typed), c.amount);
  }
  // 10000000000 is one kuruş over the 9999999999,99 maximum, and toKurus also refuses a double far
  // beyond it.
  EXPECT_THROW(readAmount("10000000000"), InputError);
  EXPECT_THROW(toKurus(1e300), InputError);
}

// Ten items of 10 kuruş plus two of 33,335, each rounded to 3334, give 6768 kuruş, 67.68; the
// header, the detail rows, the cheque row and the balance must all agree on that count.
TEST_F(CollectionTest, HeaderItemsBalanceAndSonBAddTheSameCents) {
  Collection collection(kardesler());
  // Ten items of 0.10 and two halves that each round up: a sum of doubles would drift.
  for (int n = 0; n < 10; ++n) collection.add(cash("0,1"), saveMoment());
  TahsilatItem half = cash("0");
  setAmount(half, 33.335);  // a record filled elsewhere is rounded when it joins the list
  collection.add(half, saveMoment());
  collection.add(cheque("C-1", "33,335"), saveMoment());
  EXPECT_EQ(collection.totalKurus(), 100 + 3334 + 3334);
  EXPECT_EQ(collection.total(), 67.68);
  EXPECT_EQ(collection.resultingBalance(), 250 - 67.68);
  EXPECT_EQ(balanceText(collection.resultingBalance()), "182,32 B");
  // Row 10 is the half, shown already rounded.
  EXPECT_EQ(collection.row(10).tutari, "33,34");

  save(collection);
  EXPECT_EQ(terminal.number("SELECT TUTARI FROM TBLCARIGIRIS"), 67.68);
  // The stored detail amounts, summed and rounded to kuruş, give the header's 6768, so no row was
  // stored unrounded.
  EXPECT_EQ(terminal.integer("SELECT ROUND(SUM(TUTAR) * 100) FROM TBLCARIGIRISDETAY"), 6768);
  EXPECT_EQ(terminal.number("SELECT TUTAR FROM TBLCARIGIRISDETAY WHERE SIRANO = 10"), 33.34);
  EXPECT_EQ(terminal.number("SELECT TUTARI FROM TBLCEKGIRIS"), 33.34);
  EXPECT_NEAR(terminal.balance(kCustomer), 182.32, 1e-9);

  // Removing and replacing rows recounts the same way.
  collection.remove(0);
  collection.replace(0, cash("-0,05"));
  // After remove(0), nine rows of 0,10 remain (90); replacing one with -0,05 leaves 80 - 5, plus
  // the two rows of 3334.
  EXPECT_EQ(collection.totalKurus(), 3334 * 2 + 80 - 5);
}

// A collection is saved only when its total is at least 1 kuruş: 0,004 rounds to 0, 5 and -5
// cancel, -1 is negative and an empty list totals 0, while 0,005 rounds up to 1 kuruş.
TEST_F(CollectionTest, OnlyATotalOfAtLeastOneKurusIsSaved) {
  struct Case {
    std::vector<const char*> amounts;
    bool saves;
  };
  // The refused cases come first, because expectNothingSaved checks for empty tables and a balance
  // of 250, and that would fail once any earlier case had saved.
  const Case cases[] = {{{"0,004"}, false}, {{"5", "-5"}, false}, {{"-1"}, false},  {{}, false},
                        {{"0,01"}, true},   {{"10", "-3"}, true}, {{"0,005"}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.amounts));
    Collection collection(kardesler());
    for (const char* amount : c.amounts) collection.add(cash(amount), saveMoment());
    EXPECT_EQ(collection.canSave(), c.saves);
    if (!c.saves) {
      EXPECT_THROW(save(collection), InputError);
      expectNothingSaved();
      continue;
    }
    const double before = terminal.balance(kCustomer);
    save(collection);
    // Each saved case lowers the balance by its own total from wherever the previous save left it.
    EXPECT_NEAR(terminal.balance(kCustomer), before - collection.total(), 1e-9);
    // Negative items are written as they are; the header carries the positive total.
    EXPECT_EQ(terminal.number("SELECT TUTARI FROM TBLCARIGIRIS ORDER BY KARTNO DESC LIMIT 1"),
              collection.total());
  }
  // Only the 10 and -3 case both saves and has a negative item, so exactly one negative detail row
  // exists.
  EXPECT_EQ(terminal.integer("SELECT COUNT(*) FROM TBLCARIGIRISDETAY WHERE TUTAR < 0"), 1);
}

// Each case puts one bad text into an otherwise filled set and expects ItemFieldError naming that
// field index: cheque 9 is the amount, 8 the due date and 6 the drawing date; note 3 is the
// drawing date and 11 the amount; card 5 is the expiry and 7 the instalments; 1.234,50 is refused
// because grouping is not read, and 1e15 is a number but over the maximum.
TEST(CollectionDialogTexts, BadInputIsRefusedByFieldAndLeavesTheItemAsItWas) {
  struct Case {
    PaymentKind kind;
    std::size_t field;
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {PaymentKind::Cash, 0, "abc", "'abc' geçerli bir sayı değil"},
      {PaymentKind::Cash, 0, "nan", "'nan' geçerli bir sayı değil"},
      {PaymentKind::Cash, 0, "1e400", "'1e400' geçerli bir sayı değil"},
      {PaymentKind::Cash, 0, "1.234,50", "'1.234,50' geçerli bir sayı değil"},
      {PaymentKind::Cash, 0, "1e15", "Tutar En Fazla 9.999.999.999,99 Olabilir"},
      {PaymentKind::Cheque, 9, "abc", "'abc' geçerli bir sayı değil"},
      {PaymentKind::Cheque, 8, "31.02.2026", "'31.02.2026' geçerli bir tarih değil"},
      {PaymentKind::Cheque, 6, "yarın", "'yarın' geçerli bir tarih değil"},
      {PaymentKind::Note, 3, "31.02.2026", "'31.02.2026' geçerli bir tarih değil"},
      {PaymentKind::Note, 11, "1.234,50", "'1.234,50' geçerli bir sayı değil"},
      {PaymentKind::Card, 5, "31.02.2026", "'31.02.2026' geçerli bir tarih değil"},
      {PaymentKind::Card, 7, "0", "'0' geçerli bir taksit sayısı değil"},
      {PaymentKind::Card, 7, "-1", "'-1' geçerli bir taksit sayısı değil"},
      {PaymentKind::Card, 7, "2.5", "'2.5' geçerli bir taksit sayısı değil"},
      {PaymentKind::Card, 7, "", "'' geçerli bir taksit sayısı değil"},
      {PaymentKind::Card, 7, "99999999999", "'99999999999' geçerli bir taksit sayısı değil"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(paymentKind(c.kind).listText) + " " + c.text);
    TahsilatItem item = newItem(c.kind, saveMoment());
    std::vector<std::string> texts = itemTexts(item);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // Every text field gets "yeni" and the last field, the amount for each kind, gets 12,5
      // before the field under test is overwritten.
      if (itemFields(c.kind)[i].type == ItemFieldType::Text) texts[i] = "yeni";
    }
    texts.back() = "12,5";
    texts[c.field] = c.text;
    // Taken before the write, so a refused write is shown to change no field, not even those
    // before the bad one.
    const std::vector<std::string> before = itemTexts(item);
    try {
      writeItemTexts(item, texts);
      ADD_FAILURE() << "taken";
    } catch (const ItemFieldError& e) {
      EXPECT_EQ(e.field(), c.field);
      // rfind(says, 0) == 0 checks for a prefix, so text after the expected message is allowed.
      EXPECT_EQ(std::string(e.what()).rfind(c.says, 0), 0u) << e.what();
    }
    EXPECT_EQ(itemTexts(item), before);
  }
}

TEST(CollectionDialogTexts, ShowPlainAmountsAndReadBackWhatTheyShow) {
  TahsilatItem item = newItem(PaymentKind::Card, saveMoment());
  // Set on the record directly, so the shown text comes from formatting alone.
  std::get<TVISAData>(item).Tutari = 1234.5;
  const std::vector<std::string> texts = itemTexts(item);
  ASSERT_EQ(texts.size(), itemFields(PaymentKind::Card).size());
  EXPECT_EQ(itemFields(PaymentKind::Card)[7].caption, "Taksit Sayısı");
  EXPECT_EQ(texts[3], "14.03.2026");  // the transaction date starts today
  EXPECT_EQ(texts[5], "14.03.2026");  // and so does the expiry
  EXPECT_EQ(texts[7], "1");           // one instalment
  EXPECT_EQ(texts[8], "1234,5");      // no grouping: the number rule reads it back
  TahsilatItem again = item;
  writeItemTexts(again, texts);
  EXPECT_EQ(std::get<TVISAData>(again).Tutari, 1234.5);
  EXPECT_EQ(std::get<TVISAData>(again).TaksitSayisi, 1);

  // The string no dialog shows stays with the cheque.
  TahsilatItem c = newItem(PaymentKind::Cheque, saveMoment());
  // Diger has no dialog field; writing the texts back must keep it.
  std::get<TCekData>(c).Diger = "saklı";
  std::vector<std::string> cTexts = itemTexts(c);
  // Spaces around a date are trimmed before it is stored.
  cTexts[8] = " 01.05.2026 ";
  writeItemTexts(c, cTexts);
  EXPECT_EQ(std::get<TCekData>(c).Diger, "saklı");
  EXPECT_EQ(std::get<TCekData>(c).Vade, "01.05.2026");
  EXPECT_EQ(itemRow(c, "").vade, "01.05.2026");
}

// The header date must name a real day in DD.MM.YYYY; 31.02.2026, an empty text and slashes are
// each refused before anything is written.
TEST_F(CollectionTest, DatesThatNameNoDayStopTheSaveBeforeAnyStatement) {
  Collection good(kardesler());
  good.add(cash("10"), saveMoment());
  for (const char* date : {"31.02.2026", "", "14/03/2026"}) {
    SCOPED_TRACE(date);
    EXPECT_THROW(save(good, headerTexts(date)), InputError);
    expectNothingSaved();
  }
  // A record filled elsewhere with a date that is no day.
  Collection bad(kardesler());
  bad.add(cash("10"), saveMoment());
  TahsilatItem c = cheque("C-9", "5");
  // Set on the record directly, past the dialog check, so only the save's own date check can catch
  // it.
  std::get<TCekData>(c).KesideTarihi = "31.02.2026";
  bad.add(c, saveMoment());
  try {
    save(bad);
    ADD_FAILURE() << "saved";
  } catch (const InputError& e) {
    // The whole message is the dialog's date message for that text.
    EXPECT_EQ(std::string(e.what()), "'31.02.2026' geçerli bir tarih değil");
  }
  expectNothingSaved();
}

}  // namespace
}  // namespace zt::mobile::ops::test
