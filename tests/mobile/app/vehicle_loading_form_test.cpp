// The vehicle loading screens off-screen, driven by the keyboard: the list and the loading's
// header; a delivery invoice from a scripted server scanned onto the van; and the closed loading
// taken to the real server's ERP by one upload cycle.
#include <QTest>
#include <asio.hpp>

#include "common/master_records.h"
#include "common/record_layout.h"
#include "common/sql_text.h"
#include "keyboard.h"
#include "mobile/app/vehicle_goods_form.h"
#include "mobile/app/vehicle_loading_forms.h"
#include "mobile/core/send_thread.h"
#include "screen_driver.h"
#include "screen_fixture.h"
#include "support/demo_server.h"
#include "support/scripted_server.h"

namespace zt::mobile::app::test {
namespace {

// Runs `act` on the dialog of type Screen once it is the active window.
template <typename Screen>
void whenActive(std::function<void(Screen&)> act) {
  // The callback waits until the dialog is also the active window, because keystrokes go to the
  // active window and a dialog can be shown before it gets activation. The dialog is captured by
  // reference, since it lives for as long as its modal loop runs.
  whenShown<Screen>([act](Screen& dialog) {
    whenReady([&dialog] { return QApplication::activeWindow() == &dialog; },
              [act, &dialog] { act(dialog); });
  });
}

// The text of one column from every top-level row, in list order.
QStringList rows(const QTreeWidget* list, int column) {
  QStringList out;
  for (int n = 0; n < list->topLevelItemCount(); ++n) out << list->topLevelItem(n)->text(column);
  return out;
}

// One invoice header followed by one line per quantity, all for the same cheese with barcode 12345
// in KG. The lines get DETAYID 1, 2 and so on in order, so an empty vector gives a header with no
// lines.
Bytes deliveryInvoice(const std::vector<double>& quantities) {
  Bytes stream;
  wire::TAracFaturaBaslikRec header;
  header.BASLIKID = 501;
  header.FIRMAADI = "Ak Market";
  wire::appendRecord(stream, header);
  std::int32_t id = 1;
  for (const double quantity : quantities) {
    wire::TAracFaturaSatirRec line;
    line.DETAYID = id++;
    line.STOKKODU = "S3";
    line.CINSI = "Beyaz Peynir";
    line.BARKOD = "12345";
    line.BIRIMADI = "KG";
    line.MIKTAR = quantity;
    wire::appendRecord(stream, line);
  }
  return stream;
}

// Answers one GETFATURA with `stream`.
zt::test::ScriptedServer::Script answering(Bytes stream) {
  // Any first line other than GETFATURA makes the script return and close without answering.
  // Otherwise one more request line is read and ignored, then OK, the length as a 64-bit value and
  // the raw stream are written.
  return [stream = std::move(stream)](asio::ip::tcp::socket& s) {
    if (zt::test::scriptReadLine(s) != "GETFATURA") return;
    zt::test::scriptReadLine(s);
    zt::test::scriptWrite(s, "OK\r\n");
    zt::test::scriptWriteLength(s, static_cast<std::int64_t>(stream.size()));
    asio::write(s, asio::buffer(stream));
  };
}

class LoadingFormTest : public ScreenTest {
 protected:
  // The settings file is written before createOpenDatabase() because that call builds the data
  // module, which reads the settings.
  void useServer(std::uint16_t port) {
    writeSettings("[SERVER]\nIP=127.0.0.1\nPort=" + std::to_string(port) + "\n");
    createOpenDatabase();
    // Cheese in KG, its main unit, also on weighed labels (flag 27); its KOLI is no main unit.
    exec(
        "INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, ANABIRIM, DELETED) VALUES "
        "(3, 'S3', 'Beyaz Peynir', 31, 0)");
    // The KG unit has CARPAN 1 and the KOLI unit has CARPAN 10.
    exec(
        "INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, CARPAN) VALUES "
        "(31, 3, '12345', 'KG', 1), (32, 3, '8690000000032', 'KOLI', 10)");
    exec("INSERT INTO TBLBAYRAKKODLARI (KOD) VALUES ('27')");
  }
  // A loading with goods already on it (an open one unless `closed`).
  std::int64_t loadingWith(const std::string& driver, std::int32_t line, double quantity) {
    // Each loading created here is open (CIKISYAPTI 0) and not yet sent (ENTEGRE 0).
    exec("INSERT INTO TBLARACYUKLEMEBASLIK (SOFOR, PLAKA, CEPTEL, CIKISYAPTI, ENTEGRE) VALUES (" +
         sqlQuote(driver) + ", '06 X 1', '', 0, 0)");
    // The new header is taken as the highest ID.
    const std::int64_t id = value("SELECT MAX(ID) FROM TBLARACYUKLEMEBASLIK");
    exec("INSERT INTO TBLARACYUKLEMEDETAY (BASLIKID, EXTERNALID, MUSTERI, URUN, MIKTAR) VALUES (" +
         std::to_string(id) + ", " + std::to_string(line) + ", 'Ak Market', 'Beyaz Peynir', " +
         std::to_string(quantity) + ")");
    return id;
  }

  void exec(const std::string& sql) { dm().db().execute(sql); }
  std::int64_t value(const std::string& sql) { return dm().db().scalarInteger(sql); }
  std::string text(const std::string& sql) { return dm().db().scalarText(sql); }
};

TEST_F(LoadingFormTest, LoadingsAreAddedEditedDeletedAndClosedByKeyboard) {
  useServer(1);
  TaracYuklemeListFrm form(session());
  activate(form);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Araç Yüklemeleri"));
  EXPECT_EQ(form.yuklemeList()->headerItem()->text(0), QStringLiteral("Şoför"));
  EXPECT_EQ(form.yuklemeList()->headerItem()->text(2), QStringLiteral("Cep Tel"));
  EXPECT_EQ(QApplication::focusWidget(), form.yuklemeList());

  // Insert on the list: a new loading, Enter from field to field and on the last one saves.
  for (const char* driver : {"Ali O'Neil", "Veli"}) {
    // The callback is queued before Insert, because Insert opens the dialog modally and only
    // returns once Enter on the last field has saved and closed it.
    whenActive<TaracYuklemeBilgiFrm>([driver](TaracYuklemeBilgiFrm& dialog) {
      EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Araç Yükleme Bilgileri"));
      EXPECT_TRUE(dialog.soforEdit()->text().isEmpty());
      typeLine(QString::fromUtf8(driver));
      typeLine(QStringLiteral("34 AB 12"));
      typeLine(QStringLiteral("0555"));
    });
    // Focus goes back to the list on each round, since the closed dialog leaves it elsewhere.
    form.yuklemeList()->setFocus();
    press(Qt::Key_Insert);
  }
  EXPECT_EQ(rows(form.yuklemeList(), 0), (QStringList{"Ali O'Neil", "Veli"}));
  EXPECT_EQ(form.yuklemeList()->currentItem()->text(0), QStringLiteral("Veli"));

  // "Düzelt" shows the stored texts; "İptal" by keyboard changes nothing.
  form.yuklemeList()->setCurrentItem(form.yuklemeList()->topLevelItem(0));
  whenActive<TaracYuklemeBilgiFrm>([](TaracYuklemeBilgiFrm& dialog) {
    EXPECT_EQ(dialog.soforEdit()->text(), QStringLiteral("Ali O'Neil"));
    EXPECT_EQ(dialog.cepTelEdit()->text(), QStringLiteral("0555"));
    // Enter moves from "Şoför" to "Plaka". selectAll makes the typed plate replace the old one.
    pressEnter();  // on to "Plaka"
    dialog.plakaEdit()->EditControl()->selectAll();
    typeLine(QStringLiteral("35 CD 3"));
    pressButton(dialog.kaydetBtn());
  });
  pressButton(form.duzeltBtn());
  EXPECT_EQ(rows(form.yuklemeList(), 1), (QStringList{"35 CD 3", "34 AB 12"}));
  // selectedId() is taken after the edit, and the first row is still current.
  const std::int64_t first = form.selectedId().value_or(0);
  EXPECT_EQ(text("SELECT PLAKA FROM TBLARACYUKLEMEBASLIK WHERE ID = " + std::to_string(first)),
            "35 CD 3");

  // Delete on the list asks first.
  exec("INSERT INTO TBLARACYUKLEMEDETAY (BASLIKID, EXTERNALID, MIKTAR) VALUES (" +
       std::to_string(first) + ", 9, 1)");
  form.yuklemeList()->setFocus();
  // With the answer set to false, the question is recorded and the loading stays.
  confirmAnswer = false;
  press(Qt::Key_Delete);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Danışma"));
  EXPECT_EQ(boxes[0].text, QStringLiteral("Araç Yüklemesi Silinecek?\r\nEmin misiniz?"));
  EXPECT_EQ(form.yuklemeList()->topLevelItemCount(), 2);
  confirmAnswer = true;
  press(Qt::Key_Delete);
  EXPECT_EQ(rows(form.yuklemeList(), 0), QStringList{"Veli"});
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLARACYUKLEMEDETAY"), 0);

  // "Gönder" closes the loading: it leaves the list and waits for the upload.
  boxes.clear();
  const std::int64_t second = form.selectedId().value_or(0);
  pressButton(form.gonderBtn());
  ASSERT_EQ(boxes.size(), 1u);
  // Unlike the delete question, this text uses "\r\r" between its lines.
  EXPECT_EQ(boxes[0].text, QStringLiteral("Araç Yükleme Sonlandırılacak\r\rEmin misiniz?"));
  // The closed loading leaves the list but remains in the database with an exit date, waiting to
  // be sent.
  EXPECT_EQ(form.yuklemeList()->topLevelItemCount(), 0);
  EXPECT_EQ(value("SELECT COUNT(*) FROM TBLARACYUKLEMEBASLIK WHERE CIKISYAPTI = 1 AND "
                  "CIKISTARIHI IS NOT NULL AND ENTEGRE = 0 AND ID = " +
                  std::to_string(second)),
            1);
  pressButton(form.kapatBtn());
  EXPECT_FALSE(form.isVisible());
}

// A delivery invoice of 10 and 5 KG of one cheese, of which 4 are already on another van; after
// the loading is closed one upload cycle takes it to the ERP of the real server.
TEST_F(LoadingFormTest, AnInvoiceIsLoadedByKeyboardAndReachesTheErp) {
  zt::test::DemoServer erpServer({.stockCards = 4, .customers = 2, .programType = 2});
  zt::test::ScriptedServer invoiceServer(answering(deliveryInvoice({10, 5})));
  useServer(invoiceServer.port());
  const std::int64_t other = loadingWith("Eski", 1, 4);
  exec(
      "INSERT INTO TBLARACYUKLEMEBASLIK (SOFOR, PLAKA, CEPTEL, CIKISYAPTI, ENTEGRE) VALUES "
      "('Ali', '34 AB 12', '0555', 0, 0)");
  const std::int64_t id = value("SELECT MAX(ID) FROM TBLARACYUKLEMEBASLIK");

  TaracYuklemeListFrm list(session());
  activate(list);
  // Row 1 is Ali's loading, the one created after the other, and Enter on the list opens its goods
  // screen.
  list.yuklemeList()->setCurrentItem(list.yuklemeList()->topLevelItem(1));
  QStringList delivery;
  QStringList shipment;
  QStringList loaded;
  whenActive<TaracYukBilgiFrm>([&loaded](TaracYukBilgiFrm& goods) {
    EXPECT_EQ(goods.windowTitle(), QStringLiteral("AraçYük Bilgileri"));
    EXPECT_EQ(goods.plakaLabel()->text(), QStringLiteral("34 AB 12"));
    EXPECT_FALSE(goods.silBtn()->isEnabled());
    // The number dialog is queued inside the goods callback, so it only starts waiting once the
    // goods screen is active and Insert is about to open it.
    whenActive<TbelgeNoFrm>([](TbelgeNoFrm& number) {
      EXPECT_EQ(number.windowTitle(), QStringLiteral("Belge Nosu"));
      typeLine(QStringLiteral("SF-501"));
    });
    press(Qt::Key_Insert);  // returns once the loading dialog has closed
    loaded = rows(goods.urunList(), 2);
    pressButton(goods.kapatBtn());
  });
  // This callback keeps polling through the nested modal loops until the loading dialog opens
  // after the document number is entered.
  whenActive<TaracUrunYukleFrm>([&](TaracUrunYukleFrm& loading) {
    EXPECT_EQ(loading.windowTitle(), QStringLiteral("Araç Ürün Yukleme"));
    EXPECT_EQ(loading.musteriLabel()->text(), QStringLiteral("Ak Market"));
    EXPECT_EQ(loading.pages()->tabText(0), QStringLiteral("Teslimat Listesi"));
    EXPECT_EQ(loading.pages()->tabText(1), QStringLiteral("Sevkiyat"));
    EXPECT_EQ(rows(loading.teslimatList(), 0), (QStringList{"6,000 KG", "5,000 KG"}));
    typeLine(QStringLiteral("12345"));
    EXPECT_EQ(QApplication::focusWidget(), loading.miktarEdit()->EditControl());
    typeLine(QStringLiteral("7"));  // selected "1" is replaced
    EXPECT_TRUE(loading.sevkiyatList()->topLevelItemCount() == 0);
    typeLine(QStringLiteral("12345"));
    typeLine(QStringLiteral("6"));
    typeLine(QStringLiteral("12345"));
    typeLine(QStringLiteral("1"));
    typeLine(QStringLiteral("2712345012348"));  // weighed 1.234 KG
    pressEnter();                               // with the quantity "1" it stands for
    // The KOLI barcode belongs to no delivery line, which gives the second box.
    typeLine(QStringLiteral("8690000000032"));  // the KOLI
    pressEnter();
    delivery = rows(loading.teslimatList(), 0);
    shipment = rows(loading.sevkiyatList(), 0);
    pressButton(loading.kaydetBtn());
  });
  list.yuklemeList()->setFocus();
  pressEnter();

  EXPECT_EQ(delivery, (QStringList{"0,000 KG", "2,766 KG"}));
  EXPECT_EQ(shipment, (QStringList{"6,000 KG", "2,234 KG"}));
  // The goods list rounds to two decimals, so 2.234 shows as "2,23".
  EXPECT_EQ(loaded, (QStringList{"6,00", "2,23"}));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("Ürün Miktarı Fazla\r\rMiktar Teslimat Miktarından "
                                          "Fazla\rKontrol Edip Tekrar Deneyin"));
  EXPECT_EQ(boxes[1].text, QStringLiteral("Ürün Bulunamadı\r\rÜrün Teslimat Listesinde "
                                          "Bulunamadı\rKontrol Edip Tekrar Deneyin"));
  EXPECT_EQ(
      value("SELECT COUNT(*) FROM TBLARACYUKLEMEDETAY WHERE BASLIKID = " + std::to_string(id)), 2);
  // Multiplying by 10000 turns 2.234 into the whole number 22340, so the check does not depend on
  // floating-point equality.
  EXPECT_EQ(value("SELECT MIKTAR * 10000 FROM TBLARACYUKLEMEDETAY WHERE EXTERNALID = 2"), 22340);

  // Closed by "Gönder", then one upload cycle against the server with vehicle loading on.
  list.yuklemeList()->setCurrentItem(list.yuklemeList()->topLevelItem(1));
  ASSERT_EQ(list.selectedId(), id);
  pressButton(list.gonderBtn());
  // The upload goes to the ERP server, not the invoice server used while loading.
  dm().setPort(erpServer.port());
  // The upload cycle is called directly on this thread, so the report is ready when the call
  // returns.
  TSendThread upload(dm(), UploadTiming{{}, {}, {}});
  const UploadReport report = upload.UploadCycle();
  EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors.front());
  // The ERP count is polled until it settles on 2 before the other checks run.
  EXPECT_EQ(zt::test::settled(
                [&] { return erpServer.erpValue("SELECT COUNT(*) FROM TBLARACYUKLEMEDETAY"); }, 2),
            2);
  EXPECT_EQ(erpServer.erpValue("SELECT COUNT(*) FROM TBLARACYUKLEMEBASLIK WHERE SOFOR = 'Ali' "
                               "AND PLAKA = '34 AB 12'"),
            1);
  EXPECT_EQ(erpServer.erpValue("SELECT COUNT(*) FROM TBLARACYUKLEMEDETAY WHERE EXTERNALID = 1 "
                               "AND MIKTAR = 6"),
            1);
  // The quantity is checked within a narrow range around 2.234 because it is stored as a
  // floating-point value.
  EXPECT_EQ(erpServer.erpValue("SELECT COUNT(*) FROM TBLARACYUKLEMEDETAY WHERE EXTERNALID = 2 "
                               "AND MIKTAR > 2.2339 AND MIKTAR < 2.2341"),
            1);
  EXPECT_EQ(value("SELECT ENTEGRE FROM TBLARACYUKLEMEBASLIK WHERE ID = " + std::to_string(id)), 1);
  // The other loading was never closed, so it is not sent. COALESCE lets a NULL ENTEGRE count as
  // 0.
  EXPECT_EQ(value("SELECT COALESCE(ENTEGRE, 0) FROM TBLARACYUKLEMEBASLIK WHERE ID = " +
                  std::to_string(other)),
            0);
}

TEST_F(LoadingFormTest, AnInvoiceWithoutLinesOpensNoLoadingDialog) {
  zt::test::ScriptedServer invoiceServer(answering(deliveryInvoice({})));
  useServer(invoiceServer.port());
  const std::int64_t id = loadingWith("Ali", 1, 2);
  TaracYukBilgiFrm goods(session(), id);
  activate(goods);
  // The row quantity 2 from loadingWith shows as "2,00".
  EXPECT_EQ(rows(goods.urunList(), 2), QStringList{"2,00"});
  whenActive<TbelgeNoFrm>([](TbelgeNoFrm&) { typeLine(QStringLiteral("SF-1")); });
  press(Qt::Key_Insert);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Dikkat !!!"));
  EXPECT_EQ(boxes[0].text, QStringLiteral("Bu Belgede Gönderilecek Ürün Bulunamadı"));
  // The goods list keeps its single existing row.
  EXPECT_EQ(goods.urunList()->topLevelItemCount(), 1);
}

// The real server with vehicle loading off hangs up on GETFATURA; an empty number asks nothing.
TEST_F(LoadingFormTest, AServerWithoutVehicleLoadingIsNamedAndAnEmptyNumberAsksNothing) {
  zt::test::DemoServer erpServer({.stockCards = 4, .customers = 2, .programType = 1});
  useServer(erpServer.port());
  const std::int64_t id = loadingWith("Ali", 1, 2);
  TaracYukBilgiFrm goods(session(), id);
  activate(goods);
  // Enter on an empty document number closes the dialog without any request and without a box.
  whenActive<TbelgeNoFrm>([](TbelgeNoFrm&) { pressEnter(); });
  pressButton(goods.ekleBtn());
  EXPECT_TRUE(boxes.empty());
  // A real number does reach the server, which hangs up on GETFATURA, and that gives one error box
  // with the "Server Bulunamadı" prefix.
  whenActive<TbelgeNoFrm>([](TbelgeNoFrm&) { typeLine(QStringLiteral("SF-1")); });
  pressButton(goods.ekleBtn());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
  EXPECT_TRUE(boxes[0].text.startsWith(
      QStringLiteral("Server Bulunamadı\r\nKontrol Edip Tekrar Deneyin\r\n")))
      << boxes[0].text.toStdString();
}

}  // namespace
}  // namespace zt::mobile::app::test
