// Vehicle loadings on a real terminal database: headers, delete and close as transactions of
// their own, what is left of each delivery line, scanning goods onto the van against two lines of
// one unit, and saving the goods with their four decimals.
#include "mobile/operations/vehicle_loading.h"

#include <gtest/gtest.h>

#include "delivery_stream.h"
#include "document_terminal.h"
#include "mobile/operations/vehicle_loading_editor.h"

namespace zt::mobile::ops::test {
namespace {

// Each refusal has a second line after CRLF, and the editor's messages must match it exactly.
constexpr const char* kTooMuch = "Ürün Miktarı Çok Fazla\r\nKontrol Edip Tekrar Deneyin";
constexpr const char* kTooLittle = "Ürün Miktarı Çok Az\r\nKontrol Edip Tekrar Deneyin";

class LoadingTest : public testing::Test {
 protected:
  // Tea is card 1, with main unit 11 ADET and unit 12 KOLI of 12. Cheese is card 3, unit 31 KG
  // with barcode 12345. Registering flag 27 makes barcodes beginning with 27 read as weighed
  // labels.
  void SetUp() override {
    // Tea: ADET is the main unit, KOLI is not. Cheese: KG, also on weighed labels (flag 27).
    exec(
        "INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, ANABIRIM, DELETED) VALUES "
        "(1, 'S1', 'Çay 1000 g', 11, 0), (3, 'S3', 'Beyaz Peynir', 31, 0)");
    exec(
        "INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, CARPAN) VALUES "
        "(11, 1, '8690000000011', 'ADET', 1), (12, 1, '8690000000028', 'KOLI', 12), "
        "(31, 3, '12345', 'KG', 1)");
    exec("INSERT INTO TBLBAYRAKKODLARI (KOD) VALUES (27)");
  }

  void exec(const std::string& sql) { terminal.exec(sql); }
  std::int64_t count(const std::string& sql) { return terminal.integer(sql); }
  // take() empties the feedback, so each call sees only the messages since the previous one.
  std::vector<Message> messages() { return terminal.feedback().take(); }

  // kNewLoading makes saveLoadingHeader insert a header and return its new id. Passing an existing
  // id instead rewrites that header, as the first test does.
  std::int64_t newLoading(const std::string& driver = "Ali", const std::string& plate = "34 AB 1") {
    return saveLoadingHeader(terminal.db(), {kNewLoading, driver, plate, "0555"});
  }
  // Goods already on a loading: `closed` and `sent` set its state.
  void loaded(std::int32_t line, double quantity, bool closed = false, bool sent = false) {
    // The goods sit on a loading of their own, not on the one under test, so they count only as
    // loaded elsewhere.
    const std::int64_t id = newLoading("Eski", "06 X 1");
    if (closed) closeLoading(terminal.db(), id, saveMoment());
    // Setting ENTEGRE to 1 marks the loading as sent, which the leftover count treats apart from
    // closed, unsent ones.
    if (sent) exec("UPDATE TBLARACYUKLEMEBASLIK SET ENTEGRE = 1 WHERE ID = " + formatInteger(id));
    // formatFixed writes the quantity with four decimals, so values such as 0.7 and 2.3 are stored
    // as given.
    exec("INSERT INTO TBLARACYUKLEMEDETAY (BASLIKID, EXTERNALID, MIKTAR) VALUES (" +
         formatInteger(id) + ", " + formatInteger(line) + ", " + formatFixed(quantity, 4) + ")");
  }
  VehicleLoadingEditor editor(std::int64_t loading, const std::vector<StreamLine>& lines) {
    // The delivery document for "Ak Market" comes from encoding the given lines into a stream and
    // decoding it again.
    const std::optional<DeliveryDocument> document =
        decodeDeliveryDocument(deliveryStream("Ak Market", lines));
    // A decode failure fails the test here, and the empty document lets it go on and report more.
    EXPECT_TRUE(document);
    return VehicleLoadingEditor(terminal.dm(), loading, document.value_or(DeliveryDocument{}));
  }
  // Types the code, Enter, the quantity, Enter, as the screen does.
  EntryState scan(VehicleLoadingEditor& ed, const std::string& code, const std::string& quantity) {
    // The barcode step's returned barcodeText, not the typed code, is handed to the quantity step,
    // the way the screen passes its field on.
    const EntryState atQuantity = ed.enterBarcode(code, "1");
    return ed.enterQuantity(atQuantity.barcodeText, quantity);
  }

  DocumentTerminal terminal;
};

using Lefts = std::vector<std::pair<std::int32_t, double>>;
// Pairs each delivery line's SatirId with Kalan, what is left to load on it.
Lefts lefts(const VehicleLoadingEditor& ed) {
  Lefts out;
  for (const TSevkFaturaSatir& l : ed.deliveryList()) out.emplace_back(l.SatirId, l.Kalan);
  return out;
}
// Pairs each line on this van with Yuklenen, what this editor has loaded on it.
Lefts shipped(const VehicleLoadingEditor& ed) {
  Lefts out;
  for (const TSevkFaturaSatir& l : ed.shipment()) out.emplace_back(l.SatirId, l.Yuklenen);
  return out;
}

TEST_F(LoadingTest, HeadersAreAddedChangedListedAndQuoted) {
  // Quotes in the driver and the plate must come back unchanged.
  const std::int64_t first = newLoading("O'Neil", "34 'A' 1");
  const std::int64_t second = newLoading("Veli", "35 B 2");
  EXPECT_NE(first, second);
  // Passing the second id rewrites that header instead of adding a third one.
  saveLoadingHeader(terminal.db(), {second, "Veli Can", "35 B 22", "0532"});
  const std::vector<LoadingHeader> open = readOpenLoadings(terminal.db());
  ASSERT_EQ(open.size(), 2u);
  // The open list has the first header first.
  EXPECT_EQ(open[0].id, first);
  EXPECT_EQ(open[0].sofor, "O'Neil");
  EXPECT_EQ(open[0].plaka, "34 'A' 1");
  EXPECT_EQ(open[1].sofor, "Veli Can");
  EXPECT_EQ(open[1].cepTel, "0532");
  EXPECT_EQ(loadingPlate(terminal.db(), second), "35 B 22");
  // An id with no header reads as an empty result, not an error.
  EXPECT_FALSE(readLoadingHeader(terminal.db(), 999));
  // Both headers are still open: not sent and not departed.
  EXPECT_EQ(count("SELECT COUNT(*) FROM TBLARACYUKLEMEBASLIK WHERE ENTEGRE = 0 AND CIKISYAPTI = 0"),
            2);
}

TEST_F(LoadingTest, DeletingALoadingRemovesItsGoodsAndNothingElse) {
  loaded(1, 2);
  const std::int64_t doomed = newLoading();
  exec("INSERT INTO TBLARACYUKLEMEDETAY (BASLIKID, EXTERNALID, MIKTAR) VALUES (" +
       formatInteger(doomed) + ", 1, 3), (" + formatInteger(doomed) + ", 2, 1)");
  deleteLoading(terminal.db(), doomed);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TBLARACYUKLEMEBASLIK"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TBLARACYUKLEMEDETAY"), 1);
  EXPECT_EQ(loadedOfLine(terminal.db(), 1), 2);
}

TEST_F(LoadingTest, ADeleteThatFailsHalfWayLeavesTheLoadingWhole) {
  const std::int64_t id = newLoading();
  exec("INSERT INTO TBLARACYUKLEMEDETAY (BASLIKID, EXTERNALID, MIKTAR) VALUES (" +
       formatInteger(id) + ", 1, 3)");
  // The header goes first; the goods then fail.
  exec(
      "CREATE TRIGGER refuse BEFORE DELETE ON TBLARACYUKLEMEDETAY "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  // The goods delete fails after the header delete. The throw must leave no transaction open and
  // both rows back, so the delete runs as one transaction.
  EXPECT_THROW(deleteLoading(terminal.db(), id), DatabaseError);
  EXPECT_FALSE(terminal.db().inTransaction());
  EXPECT_EQ(count("SELECT COUNT(*) FROM TBLARACYUKLEMEBASLIK"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TBLARACYUKLEMEDETAY"), 1);
}

TEST_F(LoadingTest, ClosingTakesTheLoadingOffTheListOnceWithItsDeparture) {
  const std::int64_t id = newLoading();
  newLoading("Veli");
  closeLoading(terminal.db(), id, saveMoment());
  // Closing an already closed loading keeps CIKISTARIHI from the first close, as the next check
  // shows.
  closeLoading(terminal.db(), id, {2027, 1, 1, 0, 0, 0, 0});  // already gone: kept as it left
  EXPECT_EQ(readOpenLoadings(terminal.db()).size(), 1u);
  EXPECT_EQ(
      terminal.text("SELECT CIKISTARIHI FROM TBLARACYUKLEMEBASLIK WHERE ID = " + formatInteger(id)),
      "2026-03-14 09:26:53");
  EXPECT_EQ(count("SELECT CIKISYAPTI FROM TBLARACYUKLEMEBASLIK WHERE ID = " + formatInteger(id)),
            1);
  // Each close finishes its own transaction.
  EXPECT_FALSE(terminal.db().inTransaction());
}

TEST_F(LoadingTest, WhatIsLeftCountsOpenAndUnsentLoadingsButNotSentOnes) {
  loaded(1, 4);              // open
  loaded(2, 2, true);        // closed, waiting for the upload
  loaded(3, 1, true, true);  // closed and sent: the server counts it
  loaded(3, 0.7);
  loaded(3, 2.3);  // line 3 is full
  const VehicleLoadingEditor ed = editor(newLoading(), cheeseAndTea());
  EXPECT_EQ(lefts(ed), (Lefts{{1, 6}, {2, 3}}));
  EXPECT_EQ(ed.customer(), "Ak Market");
}

// The ERP's delivery invoice has two lines of one unit, of which 4 are already on another van.
TEST_F(LoadingTest, ScansGoToTheFirstLineThatCoversThemAndAreSavedPerLine) {
  loaded(1, 4);
  const std::int64_t id = newLoading();
  VehicleLoadingEditor ed = editor(id, cheeseAndTea());

  EntryState state = scan(ed, "12345", "7");  // neither line has 7 left
  // 7 fits on neither line alone, so one message is shown and nothing is loaded. A scan is not
  // split across two lines even when their sum would cover it.
  EXPECT_EQ(messages(), (std::vector<Message>{{"Hata", kMoreThanDelivered}}));
  EXPECT_TRUE(ed.shipment().empty());
  // After a refused quantity here, the focus goes back to the barcode.
  EXPECT_EQ(state.focus, EntryFocus::Barcode);

  state = scan(ed, "12345", "6");
  EXPECT_EQ(state.focus, EntryFocus::Barcode);
  EXPECT_EQ(state.barcodeText, "");
  EXPECT_EQ(state.quantityText, "1");
  scan(ed, "12345", "1");
  scan(ed, "2712345012348", "1");  // weighed 1.234
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(shipped(ed), (Lefts{{1, 6}, {2, 2.234}}));
  EXPECT_EQ(VehicleLoadingEditor::leftToLoad(ed.deliveryList()[0]), 0);
  EXPECT_EQ(VehicleLoadingEditor::leftToLoad(ed.deliveryList()[1]), 2.766);

  // The save writes one row per delivery line, with its summed quantity and the document's
  // customer, code and name.
  ASSERT_TRUE(ed.save());
  const QueryResult rows = terminal.db().query(
      "SELECT BASLIKID, EXTERNALID, MUSTERI, STOKKODU, URUN, MIKTAR FROM TBLARACYUKLEMEDETAY "
      "WHERE BASLIKID = " +
      formatInteger(id) + " ORDER BY EXTERNALID");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows.integer(0, "EXTERNALID"), 1);
  EXPECT_EQ(rows.number(0, "MIKTAR"), 6);
  EXPECT_EQ(rows.integer(1, "EXTERNALID"), 2);
  EXPECT_EQ(rows.number(1, "MIKTAR"), 2.234);
  EXPECT_EQ(rows.text(1, "MUSTERI"), "Ak Market");
  EXPECT_EQ(rows.text(1, "STOKKODU"), "S3");
  EXPECT_EQ(rows.text(1, "URUN"), "Beyaz Peynir");
  EXPECT_EQ(readLoadedGoods(terminal.db(), id).size(), 2u);

  // A second fetch of the document sees these goods as loaded.
  const VehicleLoadingEditor again = editor(newLoading(), cheeseAndTea());
  EXPECT_EQ(lefts(again), (Lefts{{2, 2.766}, {3, 3}}));
}

TEST_F(LoadingTest, QuantitiesAreComparedToFourDecimals) {
  loaded(6, 0.4);  // 1.5 - 0.4 leaves 1.1
  // Three cheese lines, with 1.1, 1.1 and 0.3 left.
  VehicleLoadingEditor ed = editor(newLoading(), {{5, "12345", "KG", "Beyaz Peynir", "S3", 1.1},
                                                  {6, "12345", "KG", "Beyaz Peynir", "S3", 1.5},
                                                  {7, "12345", "KG", "Beyaz Peynir", "S3", 0.3}});
  for (const char* quantity : {"0,7", "0,4", "0,7", "0,4", "0,1", "0,2"})
    scan(ed, "12345", quantity);
  // In binary 0.3 - 0.1 is less than 0.2: without rounding the last scan would be refused.
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(shipped(ed), (Lefts{{5, 1.1}, {6, 1.1}, {7, 0.3}}));
  // All lines are full, so even the smallest four-decimal quantity is refused.
  scan(ed, "12345", "0,0001");
  EXPECT_EQ(messages(), (std::vector<Message>{{"Hata", kMoreThanDelivered}}));
}

TEST_F(LoadingTest, GoodsNotOnTheListOrNotInTheMainUnitAreRefused) {
  struct Case {
    const char* code;
    const char* quantity;
    std::vector<Message> shown;
    EntryFocus focus;
  };
  const std::vector<Message> notOnList{{"Hata", kNotOnDeliveryList}};
  // Each case runs on a fresh editor with one cheese line of 10 and must leave nothing loaded. A
  // refused quantity keeps the focus on the quantity. A bad code or a label weighing nothing sends
  // it back to the barcode. A blank quantity shows no message.
  const Case cases[] = {
      {"8690000000011", "1", notOnList, EntryFocus::Barcode},     // tea: not on this document
      {"8690000000028", "1", notOnList, EntryFocus::Barcode},     // a KOLI is no main unit
      {"0000", "1", {}, EntryFocus::Barcode},                     // no such code: only the sound
      {"2712", "1", {{"Hata", kNotFound}}, EntryFocus::Barcode},  // a weighed label cut short
      {"12345", "0", {{"Hata", kTooLittle}}, EntryFocus::Quantity},
      {"12345", "1000000", {{"Hata", kTooMuch}}, EntryFocus::Quantity},
      {"12345", "iki", {{"Hata", "'iki' geçerli bir sayı değil"}}, EntryFocus::Quantity},
      {"12345", "  ", {}, EntryFocus::Quantity},
      {"2712345000008", "1", {{"Hata", kTooLittle}}, EntryFocus::Barcode},  // weighs nothing
  };
  for (const Case& c : cases) {
    VehicleLoadingEditor ed = editor(newLoading(), {{1, "12345", "KG", "Beyaz Peynir", "S3", 10}});
    EXPECT_EQ(scan(ed, c.code, c.quantity).focus, c.focus) << c.code << " " << c.quantity;
    EXPECT_EQ(messages(), c.shown) << c.code << " " << c.quantity;
    EXPECT_TRUE(ed.shipment().empty()) << c.code;
    EXPECT_EQ(ed.deliveryList()[0].Yuklenen, 0) << c.code;
  }
  VehicleLoadingEditor ed = editor(newLoading(), cheeseAndTea());
  // A blank code keeps the focus on the barcode.
  EXPECT_EQ(ed.enterBarcode("  ", "1").focus, EntryFocus::Barcode);
  EXPECT_EQ(ed.enterBarcode("12345", "1").focus, EntryFocus::Quantity);
  // An empty barcode text at the quantity step adds nothing and returns to the barcode.
  EXPECT_EQ(ed.enterQuantity("", "1").focus, EntryFocus::Barcode);
  EXPECT_TRUE(ed.shipment().empty());
}

TEST_F(LoadingTest, AUnitChosenFromTheStockListLoadsOne) {
  VehicleLoadingEditor ed = editor(newLoading(), cheeseAndTea());
  EXPECT_TRUE(ed.addChosen(11));
  EXPECT_TRUE(ed.addChosen(11));
  EXPECT_FALSE(ed.addChosen(12));  // KOLI
  EXPECT_EQ(messages(), (std::vector<Message>{{"Hata", kNotOnDeliveryList}}));
  EXPECT_EQ(shipped(ed), (Lefts{{3, 2}}));
}

TEST_F(LoadingTest, ASaveThatFailsHalfWayWritesNothingAndCanBeRepeated) {
  const std::int64_t id = newLoading();
  VehicleLoadingEditor ed = editor(id, cheeseAndTea());
  scan(ed, "12345", "10");
  scan(ed, "12345", "2");
  scan(ed, "8690000000011", "1");
  exec(
      "CREATE TRIGGER refuse AFTER INSERT ON TBLARACYUKLEMEDETAY WHEN NEW.EXTERNALID = 2 "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  EXPECT_FALSE(ed.save());
  const std::vector<Message> shown = messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("disk full"), std::string::npos);
  EXPECT_EQ(count("SELECT COUNT(*) FROM TBLARACYUKLEMEDETAY"), 0);
  EXPECT_FALSE(terminal.db().inTransaction());

  exec("DROP TRIGGER refuse");
  // The editor kept its goods, so the same save now writes all three rows.
  EXPECT_TRUE(ed.save());
  EXPECT_EQ(count("SELECT COUNT(*) FROM TBLARACYUKLEMEDETAY WHERE BASLIKID = " + formatInteger(id)),
            3);
}

}  // namespace
}  // namespace zt::mobile::ops::test
