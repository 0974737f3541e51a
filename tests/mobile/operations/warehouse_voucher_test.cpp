// Warehouse vouchers and counts on a real terminal database: the choice lists by number, the
// scan pipeline with merging and the package counter, the refusals, and saves that are whole or
// leave nothing.
#include "mobile/operations/warehouse_voucher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document_terminal.h"

namespace zt::mobile::ops::test {
namespace {

constexpr const char* kTooMuch = "Ürün Miktarı Çok Fazla\r\nKontrol Edip Tekrar Deneyin";
constexpr const char* kTooLittle = "Ürün Miktarı Çok Az\r\nKontrol Edip Tekrar Deneyin";

class VoucherTest : public testing::Test {
 protected:
  void SetUp() override {
    terminal.addCatalogue();
    // Two warehouses share a name: only their numbers tell them apart.
    terminal.exec(
        "INSERT INTO TBLDEPOLAR (KARTNO, KOD, ACIKLAMA, DELETED) VALUES (1, 'M', 'Merkez Depo', "
        "0), "
        "(3, 'A', 'Araç Deposu', 0), (5, 'S1', 'Şube Depo', 0), (8, 'S2', 'Şube Depo', 0), "
        "(9, 'X', 'Kapanan Depo', 1)");
    // Movement definitions 7 and 12 are the choices of kind 3, and GIRIS marks 12 as incoming.
    terminal.exec(
        "INSERT INTO TBLSTOKHAREKETTANIMLAR (EXTERNALID, ACIKLAMA, GIRIS) VALUES (7, 'Fire', 0), "
        "(12, 'Sayım Fazlası', 1)");
    // The user's own warehouse is left out of the choice list and fills the user's side of a saved
    // voucher.
    terminal.rights.DEPOID = 1;
  }

  VoucherEditor editor(int kind) { return VoucherEditor(terminal.dm(), terminal.rights, kind); }
  std::vector<Message> messages() { return terminal.feedback().take(); }
  std::int64_t count(const std::string& sql) { return terminal.integer(sql); }

  DocumentTerminal terminal;
};

// Each caption is prefixed with its number, the only thing that tells the two "Şube Depo" entries
// apart.
std::vector<std::string> captions(const VoucherEditor& ed) {
  std::vector<std::string> out;
  for (const VoucherChoice& c : ed.choices())
    out.push_back(formatInteger(c.number) + " " + c.caption);
  return out;
}

TEST_F(VoucherTest, TheChoiceListFollowsTheKind) {
  using Names = std::vector<std::string>;
  // Kind 0 lists the warehouses except the user's 1 and the deleted 9, in number order.
  EXPECT_EQ(captions(editor(0)), (Names{"3 Araç Deposu", "5 Şube Depo", "8 Şube Depo"}));
  EXPECT_EQ(captions(editor(1)), captions(editor(0)));
  // Kind 3 lists movement definitions instead of warehouses.
  EXPECT_EQ(captions(editor(3)), (Names{"7 Fire", "12 Sayım Fazlası"}));
  EXPECT_TRUE(editor(2).choices().empty());
  EXPECT_EQ(editor(0).kind().choiceCaption, "G.Dp");
  EXPECT_EQ(editor(1).kind().choiceCaption, "Ç.Dp");
  EXPECT_EQ(editor(3).kind().choiceCaption, "İşlem");
  // A kind past the known ones throws at construction.
  EXPECT_THROW(editor(4), std::out_of_range);
}

TEST_F(VoucherTest, TheSameUnitScannedTwiceIsOneLineWithTwoPackages) {
  VoucherEditor ed = editor(0);
  // Without fast, the scan stops at the quantity, and enterQuantity then adds the line.
  EntryState state = ed.scanBarcode("8690000000011", "1", false);
  EXPECT_EQ(state.focus, EntryFocus::Quantity);  // without "fast" the quantity follows
  state = ed.enterQuantity(state.barcodeText, "1");
  EXPECT_EQ(state.focus, EntryFocus::Barcode);
  EXPECT_EQ(state.barcodeText, "");
  EXPECT_EQ(state.quantityText, "1");
  ed.scanBarcode(" 8690000000011 ", "1", true);
  ASSERT_EQ(ed.lines().size(), 1u);
  EXPECT_EQ(ed.lines()[0].Miktar, 2);
  EXPECT_EQ(ed.lines()[0].Cinsi, "Çay 1000 g");
  EXPECT_EQ(ed.packageCount(), 2);
  // The alternative code finds its unit, a line of its own.
  ed.scanBarcode("ALT-1", "3", true);
  ASSERT_EQ(ed.lines().size(), 2u);
  EXPECT_EQ(ed.lines()[1].BirimKartNo, 12);
  // The total is 2 + 3 = 5 with three decimals, and the packages are 1 + 1 + 1 = 3.
  EXPECT_EQ(ed.summary(), "Toplam: 5,000, 3 Koli");
  EXPECT_TRUE(messages().empty());
}

TEST_F(VoucherTest, AWeighedBarcodeIsAddedAtOnceWithItsWeight) {
  // Registers flag 2 so that labels starting with 2 are also read as weighed.
  terminal.exec("INSERT INTO TBLBAYRAKKODLARI (KOD) VALUES (2)");
  struct Case {
    const char* scanned;
    double quantity;
  };
  // Flag 27 takes five weight digits; the one-character flag 2 takes six.
  for (const Case& c :
       {Case{"2712345012348", 1.234}, Case{"2123450012349", 1.234}, Case{"2712345250005", 25.0}}) {
    VoucherEditor ed = editor(kCountKind);
    // The typed "7" and the missing fast flag do not matter: the label's weight is the quantity,
    // and the focus returns to the barcode.
    const EntryState state = ed.scanBarcode(c.scanned, "7", false);
    EXPECT_EQ(state.focus, EntryFocus::Barcode) << c.scanned;
    ASSERT_EQ(ed.lines().size(), 1u) << c.scanned;
    EXPECT_EQ(ed.lines()[0].BirimKartNo, 31);
    EXPECT_DOUBLE_EQ(ed.lines()[0].Miktar, c.quantity) << c.scanned;
  }
  VoucherEditor ed = editor(0);
  ed.scanBarcode("2712345000008", "1", false);  // a weight of 0
  // A zero weight is below the lower bound, so nothing is added.
  EXPECT_TRUE(ed.empty());
  EXPECT_EQ(messages(), (std::vector<Message>{{"Hata", kTooLittle}}));
}

TEST_F(VoucherTest, QuantitiesOutsideTheRangeAreRefusedEverywhere) {
  struct Case {
    const char* text;
    std::string message;
  };
  // 999999,5 is just over the top and 0,00009 just under the bottom. The end of the test shows
  // 999999 and 0,0001 themselves are taken.
  const Case cases[] = {{"1000000", kTooMuch}, {"999999,5", kTooMuch},
                        {"0", kTooLittle},     {"0,00009", kTooLittle},
                        {"-2", kTooLittle},    {"iki", "'iki' geçerli bir sayı değil"}};
  for (const Case& c : cases) {
    VoucherEditor ed = editor(0);
    ed.scanBarcode("8690000000011", "1", true);
    const EntryState stay = ed.enterQuantity("8690000000021", c.text);
    EXPECT_EQ(stay.focus, EntryFocus::Quantity) << c.text;
    EXPECT_FALSE(ed.changeQuantity(0, c.text)) << c.text;
    EXPECT_FALSE(ed.addChosen({21, 2, 0}, c.text)) << c.text;
    ASSERT_EQ(ed.lines().size(), 1u) << c.text;
    // The existing line keeps its quantity of 1.
    EXPECT_EQ(ed.lines()[0].Miktar, 1) << c.text;
    EXPECT_EQ(messages(), (std::vector<Message>(3, {"Hata", c.message}))) << c.text;
  }
  VoucherEditor ed = editor(0);
  ed.scanBarcode("8690000000011", "1", true);
  EXPECT_TRUE(ed.changeQuantity(0, "999999"));
  EXPECT_EQ(ed.lines()[0].Miktar, 999999);
  EXPECT_TRUE(ed.changeQuantity(0, "0,0001"));
  EXPECT_EQ(ed.lines()[0].Miktar, 0.0001);
}

TEST_F(VoucherTest, UnknownCodesAndUnitsWithoutAStockCardAddNothing) {
  VoucherEditor ed = editor(0);
  ed.scanBarcode("YOK", "1", true);
  ed.scanBarcode("8690000000099", "1", true);
  EXPECT_FALSE(ed.addChosen({11, 2, 0}, "1"));  // a unit of another stock card
  EXPECT_TRUE(ed.empty());
  EXPECT_EQ(ed.packageCount(), 0);
  // The messages come in call order: the unknown code, the barcode whose unit has no stock card,
  // then the chosen unit that does not belong to card 2.
  EXPECT_EQ(messages(), (std::vector<Message>{
                            {"Hata", kNotFound},
                            {"Hata", "Ürünün Stok Kartı Bulunamadı\r\nKontrol Edip Tekrar Deneyin"},
                            {"Hata", kNotFound}}));
}

// Kind, choice index and table stem, followed by the CARIID, DEPOID and GIRDEPOID the saved header
// must hold.
struct SaveCase {
  int kind;
  std::size_t choice;
  const char* stem;
  std::int64_t cariId, depoId, girDepoId;
};

TEST_F(VoucherTest, EachKindSavesItsHeaderAndLinesWithTheChosenNumber) {
  // The user's warehouse is 1. Index 2 is the second "Şube Depo", number 8.
  const SaveCase cases[] = {{0, 0, "DEPOHAREKET", -1, 1, 3},
                            {1, 0, "DEPOKABUL", -1, 3, 1},
                            {0, 2, "DEPOHAREKET", -1, 1, 8},
                            {3, 1, "STOKHAREKET", 12, 1, 1}};
  for (const SaveCase& c : cases) {
    const std::string stem = c.stem;
    // Both tables are emptied so that each case's voucher gets number 1.
    terminal.exec("DELETE FROM TBL" + stem + "BASLIK; DELETE FROM TBL" + stem + "HAREKET");
    VoucherEditor ed = editor(c.kind);
    ed.scanBarcode("8690000000011", "2,5", true);
    // The tea at 2.5, and the weighed cheese label at 1.234 as a line of its own.
    ed.scanBarcode("2712345012348", "1", false);
    const std::optional<SavedVoucher> saved = ed.save(c.choice, saveMoment());
    ASSERT_TRUE(saved.has_value()) << stem;
    EXPECT_EQ(saved->kartno, 1);
    EXPECT_EQ(saved->depoId, c.depoId);
    EXPECT_EQ(saved->girDepoId, c.girDepoId);
    const QueryResult h = terminal.db().query(
        "SELECT CARIID, DEPOID, GIRDEPOID, PERSONELID, KARTNO, TARIH, VADE, KAYITTARIHI, AY, YIL, "
        "DELETED, ENTEGRE, KUR, DOVIZID, TUTARI FROM TBL" +
        stem + "BASLIK");
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h.integer(0, "CARIID"), c.cariId) << stem;
    EXPECT_EQ(h.integer(0, "DEPOID"), c.depoId) << stem;
    EXPECT_EQ(h.integer(0, "GIRDEPOID"), c.girDepoId) << stem;
    EXPECT_EQ(h.integer(0, "PERSONELID"), 4);
    EXPECT_EQ(h.text(0, "TARIH"), "2026-03-14");
    EXPECT_EQ(h.text(0, "VADE"), "2026-03-14");
    // TARIH and VADE hold the day, KAYITTARIHI holds the full moment, and AY and YIL are split out
    // of the day.
    EXPECT_EQ(h.text(0, "KAYITTARIHI"), "2026-03-14 09:26:53");
    EXPECT_EQ(h.integer(0, "AY"), 3);
    EXPECT_EQ(h.integer(0, "YIL"), 2026);
    EXPECT_EQ(h.integer(0, "ENTEGRE"), 0);
    EXPECT_EQ(h.number(0, "KUR"), 1);
    const QueryResult lines =
        terminal.db().query("SELECT FATURAID, STOKID, BIRIMID, MIKTARI, SIRANO, KUR FROM TBL" +
                            stem + "HAREKET ORDER BY SIRANO");
    ASSERT_EQ(lines.size(), 2u);
    // FATURAID links each line to the header's KARTNO, and SIRANO numbers the lines from 0 in scan
    // order.
    EXPECT_EQ(lines.integer(0, "FATURAID"), 1);
    EXPECT_EQ(lines.integer(0, "STOKID"), 1);
    EXPECT_EQ(lines.integer(0, "BIRIMID"), 11);
    EXPECT_EQ(lines.number(0, "MIKTARI"), 2.5);
    EXPECT_EQ(lines.integer(1, "BIRIMID"), 31);
    EXPECT_EQ(lines.integer(1, "SIRANO"), 1);
    EXPECT_EQ(lines.number(1, "MIKTARI"), 1.234);
  }
  // The receiving and sending warehouses the print names.
  const VoucherParties transfer = voucherParties(terminal.db(), {0, 1, 1, 3});
  EXPECT_EQ(transfer.receiving, "Araç Deposu");
  EXPECT_EQ(transfer.sending, "Merkez Depo");
  const VoucherParties receipt = voucherParties(terminal.db(), {1, 1, 3, 1});
  EXPECT_EQ(receipt.receiving, "Merkez Depo");
  EXPECT_EQ(receipt.sending, "Araç Deposu");
  const VoucherParties movement = voucherParties(terminal.db(), {3, 1, 1, 1});
  EXPECT_EQ(movement.receiving, "");
  EXPECT_EQ(movement.sending, "");
  EXPECT_TRUE(messages().empty());
}

TEST_F(VoucherTest, SavingWithoutAChoiceIsRefusedAndWritesNothing) {
  // With no movement definitions, kind 3 has nothing to choose.
  terminal.exec("DELETE FROM TBLSTOKHAREKETTANIMLAR");
  struct Case {
    int kind;
    std::optional<std::size_t> choice;
    const char* message;
  };
  // Index 3 is past kind 1's three warehouses and counts as no choice.
  const Case cases[] = {{0, std::nullopt, kNoWarehouseChosen},
                        {1, 3, kNoWarehouseChosen},
                        {3, 0, kNoMovementChosen},
                        {3, std::nullopt, kNoMovementChosen}};
  for (const Case& c : cases) {
    VoucherEditor ed = editor(c.kind);
    ed.scanBarcode("8690000000011", "1", true);
    EXPECT_FALSE(ed.save(c.choice, saveMoment()).has_value());
    // The refused save keeps the line for another try.
    EXPECT_EQ(ed.lines().size(), 1u);
    EXPECT_EQ(messages(), (std::vector<Message>{{"Hata", c.message}}));
  }
  // No header exists in any of the three tables.
  EXPECT_EQ(count("SELECT (SELECT COUNT(*) FROM TBLDEPOHAREKETBASLIK) + (SELECT COUNT(*) FROM "
                  "TBLDEPOKABULBASLIK) + (SELECT COUNT(*) FROM TBLSTOKHAREKETBASLIK)"),
            0);
}

TEST_F(VoucherTest, AnEmptyVoucherCountsAsSavedWithoutAHeader) {
  VoucherEditor ed = editor(0);
  const std::optional<SavedVoucher> saved = ed.save(0, saveMoment());
  ASSERT_TRUE(saved.has_value());
  // kartno 0 and no header row: nothing is written.
  EXPECT_EQ(saved->kartno, 0);
  EXPECT_EQ(terminal.rows("TBLDEPOHAREKETBASLIK"), 0);
}

TEST_F(VoucherTest, ALineThatFailsLeavesNothingAndTheNextSaveStoresTheVoucherOnce) {
  // A header with KARTNO 4 that is already sent, so the next voucher should take number 5.
  terminal.exec("INSERT INTO TBLDEPOHAREKETBASLIK (KARTNO, ENTEGRE) VALUES (4, 1)");
  terminal.exec(
      "CREATE TRIGGER refuse AFTER INSERT ON TBLDEPOHAREKETHAREKET WHEN NEW.SIRANO = 1 "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  VoucherEditor ed = editor(0);
  ed.scanBarcode("8690000000011", "1", true);
  ed.scanBarcode("8690000000035", "2", true);
  EXPECT_FALSE(ed.save(0, saveMoment()).has_value());
  const std::vector<Message> shown = messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Hata");
  EXPECT_NE(shown[0].text.find("disk full"), std::string::npos) << shown[0].text;
  // Neither the header nor the first line is left for the upload to find.
  EXPECT_EQ(count("SELECT COUNT(*) FROM TBLDEPOHAREKETBASLIK WHERE ENTEGRE = 0"), 0);
  EXPECT_EQ(terminal.rows("TBLDEPOHAREKETHAREKET"), 0);
  EXPECT_EQ(ed.lines().size(), 2u);

  terminal.exec("DROP TRIGGER refuse");
  const std::optional<SavedVoucher> saved = ed.save(0, saveMoment());
  ASSERT_TRUE(saved.has_value());
  // The failed try used up no number: the save takes 5, one past 4, and writes one unsent header
  // with both lines.
  EXPECT_EQ(saved->kartno, 5);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TBLDEPOHAREKETBASLIK WHERE ENTEGRE = 0"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TBLDEPOHAREKETHAREKET WHERE FATURAID = 5"), 2);
}

TEST_F(VoucherTest, ACountShowsTheStockOnHandAndGoesOnUnderAReusedName) {
  // GIREN 12 and CIKAN 4.5 give 12 - 4.5 = 7.5 on hand, shown on the card's line as Envanter.
  terminal.exec("UPDATE TBLSTOKLAR SET GIREN = 12, CIKAN = 4.5 WHERE KARTNO = 1");
  VoucherEditor first = editor(kCountKind);
  first.scanBarcode("8690000000011", "1", true);
  first.scanBarcode("2712345012348", "1", false);
  ASSERT_EQ(first.lines().size(), 2u);
  EXPECT_EQ(first.lines()[0].Envanter, 7.5);
  // A blank name is refused with a message and writes no row.
  EXPECT_FALSE(first.saveCount("   "));
  EXPECT_EQ(messages(), (std::vector<Message>{{"Hata", kEmptyCountName}}));
  EXPECT_EQ(terminal.rows("TBLSAYIM"), 0);
  // The name is trimmed, so the second count under "RAF A" continues under the same name.
  ASSERT_TRUE(first.saveCount(" RAF A "));

  VoucherEditor second = editor(kCountKind);
  second.scanBarcode("8690000000035", "4", true);
  ASSERT_TRUE(second.saveCount("RAF A"));
  const QueryResult rows =
      terminal.db().query("SELECT SAYIMADI, BIRIMID, MIKTAR, ENTEGRE FROM TBLSAYIM ORDER BY ID");
  // Three rows in ID order: the first count's two lines, then the second count's one, all unsent
  // and named "RAF A".
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t n = 0; n < rows.size(); ++n) {
    EXPECT_EQ(rows.text(n, "SAYIMADI"), "RAF A");
    EXPECT_EQ(rows.integer(n, "ENTEGRE"), 0);
  }
  EXPECT_EQ(rows.integer(1, "BIRIMID"), 31);
  EXPECT_EQ(rows.number(1, "MIKTAR"), 1.234);
  EXPECT_EQ(rows.number(2, "MIKTAR"), 4);
}

TEST_F(VoucherTest, ACountRowThatFailsLeavesNoRowOfThatSave) {
  // Unit 21 is the second scanned line, so the first row is written before the abort.
  terminal.exec(
      "CREATE TRIGGER refuse AFTER INSERT ON TBLSAYIM WHEN NEW.BIRIMID = 21 "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  VoucherEditor ed = editor(kCountKind);
  ed.scanBarcode("8690000000011", "1", true);
  ed.scanBarcode("8690000000035", "1", true);
  EXPECT_FALSE(ed.saveCount("RAF B"));
  EXPECT_EQ(messages().size(), 1u);
  // The first row went with it: a count save writes all its rows or none.
  EXPECT_EQ(terminal.rows("TBLSAYIM"), 0);
  terminal.exec("DROP TRIGGER refuse");
  // The editor kept its lines, and the repeat writes both.
  EXPECT_TRUE(ed.saveCount("RAF B"));
  EXPECT_EQ(terminal.rows("TBLSAYIM"), 2);
}

TEST_F(VoucherTest, DeletingALineAndChangingAQuantityRewriteTheTotal) {
  VoucherEditor ed = editor(0);
  ed.scanBarcode("8690000000011", "2", true);
  ed.scanBarcode("8690000000035", "3", true);
  // 2 + 1.25 = 3.25, and changing a quantity leaves the package count at 2.
  ASSERT_TRUE(ed.changeQuantity(1, "1,25"));
  EXPECT_EQ(ed.summary(), "Toplam: 3,250, 2 Koli");
  ed.deleteLine(0);
  ASSERT_EQ(ed.lines().size(), 1u);
  EXPECT_EQ(ed.lines()[0].BirimKartNo, 21);
  // Deleting the line of 2 leaves 1.25, but the package count stays 2: a deleted line does not
  // lower it.
  EXPECT_EQ(ed.summary(), "Toplam: 1,250, 2 Koli");
}

TEST_F(VoucherTest, ProductsAddedTogetherMergeWithScannedLines) {
  ProductList list;
  // " ça " is two letters once trimmed, which is too short.
  EXPECT_THROW(list.search(terminal.db(), 1, " ça "), ShortSearchValue);
  list.search(terminal.db(), 1, "Çay");  // "Cinsi"
  ASSERT_EQ(list.rows().size(), 2u);
  // A new grid shows "0" for every row.
  EXPECT_EQ(list.quantity(0), "0");
  // The two units of Çay may come in either order, so the KOLI row is found by its unit, 12.
  const std::size_t koli = list.rows()[0].unit == 12 ? 0 : 1;
  list.setQuantity(koli, "2,5");
  // A quantity of "0" is not picked.
  list.setQuantity(1 - koli, "0");
  const std::vector<ProductPick> picks = list.picks();
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].quantity, 2.5);

  VoucherEditor ed = editor(0);
  ed.scanBarcode("ALT-1", "1", true);
  // The pick for unit 12 merges into the scanned ALT-1 line as 1 + 2.5 = 3.5, and the package
  // count becomes 2.
  ed.addProducts(picks);
  ASSERT_EQ(ed.lines().size(), 1u);
  EXPECT_EQ(ed.lines()[0].Miktar, 3.5);
  EXPECT_EQ(ed.packageCount(), 2);

  list.setQuantity(koli, "çok");
  // One bad text makes picks throw.
  EXPECT_THROW(list.picks(), InputError);
  // A new search starts a new grid.
  list.search(terminal.db(), 1, "Şeker");
  EXPECT_EQ(list.quantity(0), "0");
  // Unlike StockChoice, the grid keeps no quantities from the earlier search.
  EXPECT_TRUE(list.picks().empty());
}

}  // namespace
}  // namespace zt::mobile::ops::test
