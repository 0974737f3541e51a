// The document form's entry on a real local database: scanned codes (quantity and fast path,
// weighed and alternative barcodes), lines picked from the stock list, the line dialog, footer
// discounts and deleting lines. Serial labels are off here (document_labels_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document_terminal.h"

namespace zt::mobile::ops::test {
namespace {

// The full texts the quantity checks show, compared exactly against what feedback collects.
constexpr const char* kTooMuch = "Ürün Miktarı Çok Fazla\r\nKontrol Edip Tekrar Deneyin";
constexpr const char* kTooLittle = "Ürün Miktarı Çok Az\r\nKontrol Edip Tekrar Deneyin";

// SetUp loads the catalogue every test scans. codes() lists the document's serial entries, one per
// scanned code in scan order, so a test can see which codes each line brought in.
class EditorTest : public testing::Test {
 protected:
  void SetUp() override { terminal.addCatalogue(); }

  std::vector<std::string> codes(const DocumentEditor& ed) {
    std::vector<std::string> all;
    for (const SerialEntry& e : ed.document().serialEntries()) all.push_back(e.code);
    return all;
  }

  DocumentTerminal terminal;
};

// Compares only quantity, price, the four discounts and the unit, the fields an edit could change,
// so a refused edit can be shown to leave the line as it was.
void expectSameLine(const TFaturaSatir& a, const TFaturaSatir& b) {
  EXPECT_EQ(a.Miktar, b.Miktar);
  EXPECT_EQ(a.Fiyat, b.Fiyat);
  EXPECT_EQ(a.Iskonto1, b.Iskonto1);
  EXPECT_EQ(a.Iskonto2, b.Iskonto2);
  EXPECT_EQ(a.Iskonto3, b.Iskonto3);
  EXPECT_EQ(a.Iskonto4, b.Iskonto4);
  EXPECT_EQ(a.BirimKartNo, b.BirimKartNo);
}

// On the fast path the trimmed code is looked up and added at once with the typed quantity. The
// returned state puts focus back on Barcode, empties the barcode and resets the quantity to "1".
// Price 11 is the list for the customer's group 2.
TEST_F(EditorTest, FastScanAddsTheLineAtOnceAtTheCustomersPriceGroup) {
  auto ed = terminal.editor(0, DocumentTerminal::akMarket());
  const EntryState next = ed->scanBarcode("  8690000000011 ", "1", true);
  EXPECT_EQ(next.focus, EntryFocus::Barcode);
  EXPECT_EQ(next.barcodeText, "");
  EXPECT_EQ(next.quantityText, "1");
  ASSERT_EQ(ed->document().lines().size(), 1u);
  const TFaturaSatir& l = ed->document().lines()[0];
  EXPECT_EQ(l.Cinsi, "Çay 1000 g");
  EXPECT_EQ(l.BirimAdi, "ADET");
  EXPECT_EQ(l.BirimKartNo, 11);
  EXPECT_EQ(l.StokKartNo, 1);
  EXPECT_EQ(l.Kdv, 18);
  EXPECT_EQ(l.Fiyat, 11);  // SATISFIYATI2: the customer's price group 2
  EXPECT_EQ(l.Miktar, 1);
  EXPECT_EQ(codes(*ed), std::vector<std::string>{"8690000000011"});
  // Each scan adds its code to the serial entries and one to packageCount.
  EXPECT_EQ(ed->document().packageCount(), 1);
  EXPECT_TRUE(terminal.feedback().messages().empty());
}

// Groups 1 to 4 take the lists priced 10 to 13. Groups 0, 5 and -1 all fall back to the first
// list's 10.
TEST_F(EditorTest, EachPriceGroupHasItsListAndAnyOtherGroupUsesTheFirst) {
  struct Case {
    std::int32_t group;
    double price;
  } const cases[] = {{1, 10}, {2, 11}, {3, 12}, {4, 13}, {0, 10}, {5, 10}, {-1, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE("group " + std::to_string(c.group));
    TMusteri customer = DocumentTerminal::ozGida();
    customer.FiyatGrubu = c.group;
    auto ed = terminal.editor(0, customer);
    ed->scanBarcode("8690000000011", "1", true);
    ASSERT_EQ(ed->document().lines().size(), 1u);
    EXPECT_EQ(ed->document().lines()[0].Fiyat, c.price);
  }
}

// Without fast, the scan only moves focus to Quantity and keeps the code in barcodeText.
// enterQuantity adds the line from that code, reading "2,5" as 2.5.
TEST_F(EditorTest, WithoutFastTheQuantityFieldTakesOverAndAddsTheLine) {
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  EntryState state = ed->scanBarcode("8690000000011", "1", false);
  EXPECT_EQ(state.focus, EntryFocus::Quantity);
  EXPECT_EQ(state.barcodeText, "8690000000011");
  EXPECT_TRUE(ed->document().empty());

  // An empty quantity keeps the field.
  state = ed->enterQuantity(state.barcodeText, "  ");
  EXPECT_EQ(state.focus, EntryFocus::Quantity);
  EXPECT_TRUE(ed->document().empty());

  state = ed->enterQuantity(state.barcodeText, "2,5");
  EXPECT_EQ(state.focus, EntryFocus::Barcode);
  EXPECT_EQ(state.barcodeText, "");
  EXPECT_EQ(state.quantityText, "1");
  ASSERT_EQ(ed->document().lines().size(), 1u);
  EXPECT_EQ(ed->document().lines()[0].Miktar, 2.5);
  EXPECT_EQ(ed->document().lines()[0].Fiyat, 10);
  EXPECT_EQ(codes(*ed), std::vector<std::string>{"8690000000011"});

  // An empty scan changes nothing.
  state = ed->scanBarcode("   ", "3", false);
  EXPECT_EQ(state.focus, EntryFocus::Barcode);
  EXPECT_EQ(ed->document().lines().size(), 1u);
  EXPECT_TRUE(terminal.feedback().messages().empty());
}

TEST_F(EditorTest, EnterInTheQuantityFieldWithoutACodeAddsNothing) {
  // Units without a barcode of their own must not be reached by an empty code.
  terminal.addUnit(71, 1, "", "PAKET", 1, 1);
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  for (const char* code : {"", "   "}) {
    // Focus goes back to Barcode, unlike a blank quantity text, which keeps it in Quantity.
    const EntryState state = ed->enterQuantity(code, "2");
    EXPECT_EQ(state.focus, EntryFocus::Barcode);
  }
  EXPECT_TRUE(ed->document().empty());
  EXPECT_EQ(ed->document().packageCount(), 0);
}

TEST_F(EditorTest, WeighedBarcodesAreAddedAtOnceWithTheirWeight) {
  auto ed = terminal.editor(0, DocumentTerminal::akMarket());
  // Flag 27, item 12345, 01.234 kg, check digit: added without Enter in the quantity field.
  const EntryState state = ed->scanBarcode("2712345012347", "5", false);
  EXPECT_EQ(state.focus, EntryFocus::Barcode);
  ASSERT_EQ(ed->document().lines().size(), 1u);
  EXPECT_EQ(ed->document().lines()[0].BirimKartNo, 31);
  EXPECT_EQ(ed->document().lines()[0].Miktar, 1.234);
  EXPECT_EQ(ed->document().lines()[0].Fiyat, 51);
  EXPECT_EQ(codes(*ed), std::vector<std::string>{"2712345012347"});
  EXPECT_TRUE(terminal.feedback().messages().empty());

  struct Case {
    const char* barcode;
    const char* message;
  } const refused[] = {
      {"27123450123", kNotFound},     // too short
      {"2712345O12347", kNotFound},   // a letter among the weight digits
      {"2799999012347", kNotFound},   // no such item
      {"2712345000007", kTooLittle},  // weighs nothing
  };
  // Each refused code shows one "Hata" message and leaves the one line, its package count and its
  // single serial entry untouched. A weight of zero gives kTooLittle rather than kNotFound.
  for (const Case& c : refused) {
    SCOPED_TRACE(c.barcode);
    ed->scanBarcode(c.barcode, "1", false);
    EXPECT_EQ(terminal.feedback().take(), (std::vector<Message>{{"Hata", c.message}}));
    EXPECT_EQ(ed->document().lines().size(), 1u);
    EXPECT_EQ(ed->document().packageCount(), 1);
    EXPECT_EQ(codes(*ed).size(), 1u);
  }
}

// With TBLBAYRAKKODLARI holding only an empty and a NULL code, no code counts as weighed. The
// ordinary barcode takes the quantity path, and the line gets the typed 3.
TEST_F(EditorTest, AnEmptyFlagCodeLeavesBarcodesUnparsed) {
  terminal.exec("DELETE FROM TBLBAYRAKKODLARI");
  terminal.exec("INSERT INTO TBLBAYRAKKODLARI (KOD) VALUES ('')");
  terminal.exec("INSERT INTO TBLBAYRAKKODLARI (KOD) VALUES (NULL)");
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  const EntryState state = ed->scanBarcode("8690000000011", "1", false);
  EXPECT_EQ(state.focus, EntryFocus::Quantity);
  ed->enterQuantity(state.barcodeText, "3");
  ASSERT_EQ(ed->document().lines().size(), 1u);
  EXPECT_EQ(ed->document().lines()[0].Miktar, 3);
  EXPECT_TRUE(terminal.feedback().messages().empty());
}

// An unknown code shows kNotFound and resets the entry state the same way a successful fast scan
// does. A unit whose stock card 99 is missing shows a different, non-empty error.
TEST_F(EditorTest, UnknownCodesAndUnitsWithoutStockCardAddNothing) {
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  EntryState state = ed->scanBarcode("0000000", "2", true);
  EXPECT_EQ(terminal.feedback().take(), (std::vector<Message>{{"Hata", kNotFound}}));
  EXPECT_EQ(state.focus, EntryFocus::Barcode);
  EXPECT_EQ(state.barcodeText, "");
  EXPECT_EQ(state.quantityText, "1");

  ed->scanBarcode("8690000000099", "1", true);  // its stock card 99 is missing
  const std::vector<Message> missingCard = terminal.feedback().take();
  ASSERT_EQ(missingCard.size(), 1u);
  EXPECT_EQ(missingCard[0].title, "Hata");
  EXPECT_FALSE(missingCard[0].text.empty());

  // Longer than a serial field holds: refused before it is looked up.
  const std::string longCode(64, '8');
  // The unit with this code exists, so kNotFound would mean the code had been looked up. Seeing a
  // different message shows it was stopped on length first.
  terminal.addUnit(61, 1, longCode, "ADET", 1, 1);
  ed->scanBarcode(longCode, "1", true);
  const std::vector<Message> tooLong = terminal.feedback().take();
  ASSERT_EQ(tooLong.size(), 1u);
  EXPECT_EQ(tooLong[0].title, "Hata");
  EXPECT_NE(tooLong[0].text, kNotFound);

  EXPECT_TRUE(ed->document().empty());
  EXPECT_EQ(ed->document().packageCount(), 0);
  EXPECT_TRUE(ed->document().serialEntries().empty());

  // 63 characters are looked up.
  const std::string longest(63, '7');
  // 63 characters is the longest code accepted: the unit is found and the full code is kept as its
  // serial entry.
  terminal.addUnit(62, 1, longest, "PAKET", 1, 1);
  ed->scanBarcode(longest, "1", true);
  ASSERT_EQ(ed->document().lines().size(), 1u);
  EXPECT_EQ(codes(*ed), std::vector<std::string>{longest});
}

TEST_F(EditorTest, TheCodeLimitCountsCharactersNotBytes) {
  // 63 characters, 66 bytes: it fits the serial field and is looked up.
  const std::string turkish = std::string(60, '1') + "ĞŞİ";
  terminal.addUnit(63, 1, turkish, "PAKET", 1, 1);
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  ed->scanBarcode(turkish, "1", true);
  // When the line is missing, the first feedback text is printed to show why the code was refused.
  ASSERT_EQ(ed->document().lines().size(), 1u)
      << (terminal.feedback().messages().empty() ? "" : terminal.feedback().messages()[0].text);
  EXPECT_EQ(codes(*ed), std::vector<std::string>{turkish});
  // One more character is one too many.
  const std::string longer = "1" + turkish;
  terminal.addUnit(64, 1, longer, "PAKET", 1, 1);
  // The 64-character code is refused with one message and no line is added.
  ed->scanBarcode(longer, "1", true);
  EXPECT_EQ(terminal.feedback().take().size(), 1u);
  EXPECT_EQ(ed->document().lines().size(), 1u);
}

TEST_F(EditorTest, AlternativeBarcodesPointAtTheirUnit) {
  // A number below 1 is no pointer: the code is then looked up as a unit's own barcode.
  terminal.exec("INSERT INTO TBLBIRIMMUADILKOD (BIRIMKARTNO, BARKOD) VALUES (0, '8690000000035')");
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  // "ALT-1" points at unit 12, so the line gets KOLI at 100. The alternative row inserted above
  // with BIRIMKARTNO 0 is passed over, and "8690000000035" resolves to unit 21 through its own
  // barcode.
  ed->scanBarcode("ALT-1", "1", true);
  ed->scanBarcode("8690000000035", "1", true);
  ASSERT_EQ(ed->document().lines().size(), 2u);
  EXPECT_EQ(ed->document().lines()[0].BirimKartNo, 12);
  EXPECT_EQ(ed->document().lines()[0].BirimAdi, "KOLI");
  EXPECT_EQ(ed->document().lines()[0].Fiyat, 100);
  EXPECT_EQ(ed->document().lines()[1].BirimKartNo, 21);
  // 108 with 8 % VAT in the list: the line's price is without VAT.
  EXPECT_NEAR(ed->document().lines()[1].Fiyat, 100, 1e-9);
  EXPECT_EQ(codes(*ed), (std::vector<std::string>{"ALT-1", "8690000000035"}));
}

TEST_F(EditorTest, CodesWithQuotesAndTurkishLettersAreFoundAndKeptExactly) {
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  // The code with a quote and Turkish capitals is found and kept byte for byte in the serial
  // entries. The quote-and-OR text below finds nothing, because it is matched as a literal code.
  ed->scanBarcode("O'NEİL-Ğ", "1", true);
  ASSERT_EQ(ed->document().lines().size(), 1u);
  EXPECT_EQ(ed->document().lines()[0].Cinsi, "Kaşar 'Eski'");
  EXPECT_EQ(codes(*ed), std::vector<std::string>{"O'NEİL-Ğ"});
  ed->scanBarcode("x' OR '1'='1", "1", true);
  EXPECT_EQ(terminal.feedback().take(), (std::vector<Message>{{"Hata", kNotFound}}));
  EXPECT_EQ(ed->document().lines().size(), 1u);
}

// Document kind 6: the scanned line takes ALISFIYATI2 (8) and the picked row takes SATISFIYATI2
// (11). The two prices differ, so they stay separate lines. Picked rows are {unit, stock card,
// quantity}.
TEST_F(EditorTest, AnOrderReceivedIsPricedFromPurchasesWhenScannedAndFromSalesWhenPicked) {
  auto ed = terminal.editor(6, DocumentTerminal::akMarket());
  ed->scanBarcode("8690000000011", "1", true);
  ed->addPicked({{11, 1, 3}});
  ASSERT_EQ(ed->document().lines().size(), 2u);
  EXPECT_EQ(ed->document().lines()[0].Fiyat, 8);   // ALISFIYATI2
  EXPECT_EQ(ed->document().lines()[1].Fiyat, 11);  // SATISFIYATI2
  EXPECT_EQ(ed->document().lines()[1].Miktar, 3);
  // A picked line has no scanned code.
  EXPECT_EQ(codes(*ed), std::vector<std::string>{"8690000000011"});

  // A sales invoice uses the sales prices both ways and merges the two.
  auto sale = terminal.editor(0, DocumentTerminal::akMarket());
  sale->scanBarcode("8690000000011", "1", true);
  sale->addPicked({{11, 1, 3}});
  ASSERT_EQ(sale->document().lines().size(), 1u);
  // On the sales invoice both take price 11, so quantities 1 and 3 merge into one line of 4, while
  // packageCount still counts two entries.
  EXPECT_EQ(sale->document().lines()[0].Miktar, 4);
  EXPECT_EQ(sale->document().packageCount(), 2);
}

// Of the five rows only {21, 2, 2} is added: unit 21 belongs to stock card 2. 1000000 is above the
// 999999 that the quantity tests accept.
TEST_F(EditorTest, PickedRowsThatDoNotFitAreLeftOut) {
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  ed->addPicked({{11, 2, 1},        // unit of another stock card
                 {41, 99, 1},       // stock card missing
                 {11, 1, 0},        // no quantity
                 {11, 1, 1000000},  // too much
                 {21, 2, 2}});
  ASSERT_EQ(ed->document().lines().size(), 1u);
  EXPECT_EQ(ed->document().lines()[0].BirimKartNo, 21);
  EXPECT_EQ(ed->document().lines()[0].Miktar, 2);
}

TEST_F(EditorTest, RefusedQuantityTextsChangeNothing) {
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  ed->scanBarcode("8690000000011", "1", true);
  const TFaturaSatir before = ed->document().lines()[0];
  struct Case {
    const char* text;
    const char* message;  // nullptr: the text is not a number
  } const cases[] = {
      {"abc", nullptr},   {"1.234,5", nullptr},  {"nan", nullptr},       {"inf", nullptr},
      {"1e400", nullptr}, {"2,5kg", nullptr},    {"0", kTooLittle},      {"0,00009", kTooLittle},
      {"-1", kTooLittle}, {"1000000", kTooMuch}, {"999999,5", kTooMuch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Typed into the quantity field after a scan.
    EntryState state = ed->scanBarcode("8690000000028", "1", false);
    state = ed->enterQuantity(state.barcodeText, c.text);
    EXPECT_EQ(state.focus, EntryFocus::Quantity);
    EXPECT_EQ(state.quantityText, c.text);
    std::vector<Message> shown = terminal.feedback().take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Hata");
    if (c.message != nullptr) {
      EXPECT_EQ(shown[0].text, c.message);
    } else {
      EXPECT_NE(shown[0].text.find(c.text), std::string::npos) << shown[0].text;
    }

    // Typed in the line dialog.
    LineChanges changes;
    changes.quantity = c.text;
    EXPECT_FALSE(ed->editLine(0, changes));
    shown = terminal.feedback().take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Hata");

    // In the quantity field on the fast path.
    ed->scanBarcode("8690000000028", c.text, true);
    EXPECT_EQ(terminal.feedback().take().size(), 1u);

    ASSERT_EQ(ed->document().lines().size(), 1u);
    expectSameLine(ed->document().lines()[0], before);
    EXPECT_EQ(ed->document().packageCount(), 1);
    EXPECT_EQ(codes(*ed), std::vector<std::string>{"8690000000011"});
  }

  // The bounds themselves are accepted.
  EntryState state = ed->scanBarcode("8690000000028", "1", false);
  ed->enterQuantity(state.barcodeText, "999999");
  state = ed->scanBarcode("8690000000035", "1", false);
  ed->enterQuantity(state.barcodeText, "0,0001");
  // 999999 and 0.0001 each become a line of their own, so both bounds are accepted.
  ASSERT_EQ(ed->document().lines().size(), 3u);
  EXPECT_EQ(ed->document().lines()[1].Miktar, 999999);
  EXPECT_EQ(ed->document().lines()[2].Miktar, 0.0001);
  EXPECT_TRUE(terminal.feedback().messages().empty());
}

// A fast scan of 1 and a quantity-path scan of 2 merge into one line of 3, with two packages and
// two serial entries. The total is 3 × 10 × 1.18 = 35.4.
TEST_F(EditorTest, EqualScansMergeAndACountsEveryPackage) {
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  ed->scanBarcode("8690000000011", "1", true);
  EntryState state = ed->scanBarcode("8690000000011", "1", false);
  ed->enterQuantity(state.barcodeText, "2");
  ASSERT_EQ(ed->document().lines().size(), 1u);
  EXPECT_EQ(ed->document().lines()[0].Miktar, 3);
  EXPECT_EQ(ed->document().packageCount(), 2);
  EXPECT_EQ(codes(*ed), (std::vector<std::string>{"8690000000011", "8690000000011"}));
  EXPECT_DOUBLE_EQ(ed->document().totals().total, 3 * 10 * 1.18);

  // A price changed in the line dialog keeps the next scan of the item apart.
  LineChanges cheaper;
  cheaper.price = "9,5";
  ASSERT_TRUE(ed->editLine(0, cheaper));
  ed->scanBarcode("8690000000011", "1", true);
  ASSERT_EQ(ed->document().lines().size(), 2u);
  EXPECT_EQ(ed->document().lines()[0].Fiyat, 9.5);
  EXPECT_EQ(ed->document().lines()[0].Miktar, 3);
  EXPECT_EQ(ed->document().lines()[1].Fiyat, 10);
  EXPECT_EQ(ed->document().packageCount(), 3);
}

// With KDVDAHILFIYAT set, a price of 10 is displayed as 11.8, and a typed 118 is stored as 100
// without VAT. The save then writes FIYATI 100 on the line and TUTARI 118 on the header.
TEST_F(EditorTest, VatInclusivePricesAreTypedWithVat) {
  terminal.rights.KDVDAHILFIYAT = 1;
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  ed->scanBarcode("8690000000011", "1", true);
  EXPECT_NEAR(ed->document().displayedPrice(ed->document().lines()[0]), 11.8, 1e-9);
  LineChanges changes;
  changes.price = "118";
  ASSERT_TRUE(ed->editLine(0, changes));
  EXPECT_NEAR(ed->document().lines()[0].Fiyat, 100, 1e-9);
  EXPECT_NEAR(ed->document().totals().total, 118, 1e-9);

  ASSERT_TRUE(ed->save({"KDV-1", "14.03.2026", "", "", false}, saveMoment()).has_value());
  EXPECT_EQ(terminal.number("SELECT FIYATI FROM TBLSATFATHAREKET"), 100);
  EXPECT_EQ(terminal.number("SELECT TUTARI FROM TBLSATFATBASLIK"), 118);
}

// The weighed line is 1.234 at 51. Setting only discount2 to 12.5 leaves every other field alone,
// and lineDiscounts is 1.234 × 51 × 0.125 ≈ 7.867.
TEST_F(EditorTest, TheLineDialogWritesBackOnlyWhatChanged) {
  auto ed = terminal.editor(0, DocumentTerminal::akMarket());
  ed->scanBarcode("2712345012347", "1", false);
  ASSERT_EQ(ed->document().lines().size(), 1u);
  LineChanges discount;
  discount.discount2 = "12,5";
  ASSERT_TRUE(ed->editLine(0, discount));
  const TFaturaSatir& l = ed->document().lines()[0];
  EXPECT_EQ(l.Miktar, 1.234);  // not read back from a rounded display
  EXPECT_EQ(l.Fiyat, 51);
  EXPECT_EQ(l.Iskonto1, 0);
  EXPECT_EQ(l.Iskonto2, 12.5);
  EXPECT_NEAR(ed->document().totals().lineDiscounts, 1.234 * 51 * 0.125, 1e-9);

  LineChanges all;
  all.quantity = "2";
  all.price = "40";
  all.discount1 = "10";
  all.discount3 = "0";
  all.discount4 = "100";
  // Fields left unset keep their values, so Iskonto2 stays 12.5. A discount4 of 100 is accepted
  // and brings the net to 0.
  ASSERT_TRUE(ed->editLine(0, all));
  EXPECT_EQ(l.Miktar, 2);
  EXPECT_EQ(l.Fiyat, 40);
  EXPECT_EQ(l.Iskonto1, 10);
  EXPECT_EQ(l.Iskonto2, 12.5);
  EXPECT_EQ(l.Iskonto4, 100);
  EXPECT_NEAR(ed->document().totals().net, 0, 1e-9);
  EXPECT_TRUE(terminal.feedback().messages().empty());
  // There is no row 5, so editLine returns false.
  EXPECT_FALSE(ed->editLine(5, all));  // no such row
}

// Each case carries at least one bad value. editLine returns false, shows one "Hata" message, and
// the line and total stay as after the first edit. Cases 5 and 6 show that even the good fields of
// a refused edit are not applied.
TEST_F(EditorTest, TheLineDialogRefusesBadValuesAndChangesNothing) {
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  ed->scanBarcode("8690000000011", "1", true);
  LineChanges first;
  first.discount1 = "5";
  ASSERT_TRUE(ed->editLine(0, first));
  const TFaturaSatir before = ed->document().lines()[0];
  const double total = ed->document().totals().total;

  struct Case {
    const char* what;
    LineChanges changes;
  };
  std::vector<Case> cases(7);
  cases[0] = {"discount above 100", {}};
  cases[0].changes.discount1 = "100,01";
  cases[1] = {"negative discount", {}};
  cases[1].changes.discount3 = "-1";
  cases[2] = {"negative price", {}};
  cases[2].changes.price = "-0,01";
  cases[3] = {"price not a number", {}};
  cases[3].changes.price = "12a";
  cases[4] = {"discount not a number", {}};
  cases[4].changes.discount4 = "%5";
  // A good quantity and price with a bad discount: nothing of it is taken.
  cases[5] = {"good fields with a bad one", {}};
  cases[5].changes.quantity = "7";
  cases[5].changes.price = "3";
  cases[5].changes.discount2 = "101";
  cases[6] = {"quantity too small", {}};
  cases[6].changes.quantity = "0";
  cases[6].changes.discount1 = "50";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(ed->editLine(0, c.changes));
    const std::vector<Message> shown = terminal.feedback().take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Hata");
    expectSameLine(ed->document().lines()[0], before);
    EXPECT_EQ(ed->document().totals().total, total);
  }
}

// Without FIYATDEGISTIR and ISKONTOYAPAR, editLine still succeeds and takes the quantity 4. The
// price stays 10 and Iskonto1 stays 0, so the price and discount texts are ignored rather than
// refused.
TEST_F(EditorTest, PriceAndDiscountsChangeOnlyWithTheUsersRights) {
  terminal.rights.FIYATDEGISTIR = 0;
  terminal.rights.ISKONTOYAPAR = 0;
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  ed->scanBarcode("8690000000011", "1", true);
  LineChanges changes;
  changes.quantity = "4";
  changes.price = "1";
  changes.discount1 = "50";
  EXPECT_TRUE(ed->editLine(0, changes));
  EXPECT_EQ(ed->document().lines()[0].Miktar, 4);
  EXPECT_EQ(ed->document().lines()[0].Fiyat, 10);
  EXPECT_EQ(ed->document().lines()[0].Iskonto1, 0);
}

// The footer starts from the customer's 10 and 5, applied one after the other: 1000 × 0.9 × 0.95 =
// 855, × 1.18 = 1008.9. Setting "10" and "" makes footer1 100 and footer2 0. VAT is then 18 % of
// 900, that is 162, and the total is 1062.
TEST_F(EditorTest, FooterDiscountsStartFromTheCustomersAndRefuseBadTexts) {
  TMusteri customer = DocumentTerminal::ozGida();
  customer.Iskonto1 = 10;
  customer.Iskonto2 = 5;
  auto ed = terminal.editor(0, customer);
  EXPECT_EQ(ed->document().footerPercent1(), 10);
  EXPECT_EQ(ed->document().footerPercent2(), 5);
  ed->addPicked({{11, 1, 100}});  // 1000 net, 18 % VAT
  EXPECT_NEAR(ed->document().totals().total, 1000 * 0.9 * 0.95 * 1.18, 1e-9);

  ASSERT_TRUE(ed->setFooterDiscounts("10", ""));
  EXPECT_NEAR(ed->document().totals().footer1, 100, 1e-9);
  EXPECT_NEAR(ed->document().totals().vat, 162, 1e-9);
  EXPECT_NEAR(ed->document().totals().total, 1062, 1e-9);

  const std::pair<const char*, const char*> refused[] = {
      {"100,5", "0"}, {"0", "-3"}, {"abc", "0"}, {"5", "1.000,5"}};
  // Each pair has one bad text (over 100, negative, not a number, dot thousands) next to a good
  // one. Neither percent changes and the total stays 1062.
  for (const auto& [a, b] : refused) {
    SCOPED_TRACE(std::string(a) + " / " + b);
    EXPECT_FALSE(ed->setFooterDiscounts(a, b));
    EXPECT_EQ(terminal.feedback().take().size(), 1u);
    EXPECT_EQ(ed->document().footerPercent1(), 10);
    EXPECT_EQ(ed->document().footerPercent2(), 0);
    EXPECT_NEAR(ed->document().totals().total, 1062, 1e-9);
  }
}

TEST_F(EditorTest, DeletingALineTakesOnlyItsOwnCodes) {
  auto ed = terminal.editor(0, DocumentTerminal::ozGida());
  ed->scanBarcode("8690000000011", "1", true);
  ed->scanBarcode("8690000000035", "1", true);
  ed->scanBarcode("8690000000011", "1", true);
  ed->addPicked({{12, 1, 1}});
  ASSERT_EQ(ed->document().lines().size(), 3u);
  ed->deleteLine(0);
  ASSERT_EQ(ed->document().lines().size(), 2u);
  EXPECT_EQ(ed->document().lines()[0].BirimKartNo, 21);
  EXPECT_EQ(codes(*ed), std::vector<std::string>{"8690000000035"});
  EXPECT_NEAR(ed->document().totals().total, 108 + 100 * 1.18, 1e-9);
  // Deleting a row that does not exist changes nothing.
  ed->deleteLine(9);  // no such row
  EXPECT_EQ(ed->document().lines().size(), 2u);
  // The release finds no server; without ONLINESERINO that is not shown.
  EXPECT_TRUE(terminal.feedback().messages().empty());
}

}  // namespace
}  // namespace zt::mobile::ops::test
