// "Hesap Ekstresi" off-screen, by keyboard alone: the customer selection, the statement of the
// real server on the embedded ERP, a customer without movements, and a server that is gone.
#include "mobile/app/statement_form.h"

#include <QHeaderView>

#include "common/master_records.h"
#include "common/record_layout.h"
#include "common/sql_text.h"
#include "common/wire_date.h"
#include "keyboard.h"
#include "mobile/app/customer_choice_form.h"
#include "screen_driver.h"
#include "screen_fixture.h"
#include "support/demo_server.h"
#include "support/scripted_server.h"

namespace zt::mobile::app::test {
namespace {

// Errors are matched with startsWith because more text follows this prefix.
const QString kServerNotFound =
    QStringLiteral("Server Bulunamadı\r\nKontrol Edip Tekrar Deneyin\r\n");

// Each row becomes its four columns joined with '|', so a whole statement compares as one list of
// strings.
QStringList rowTexts(const QTreeWidget& list) {
  QStringList rows;
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list.topLevelItem(i);
    rows << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join('|');
  }
  return rows;
}

class StatementFormTest : public ScreenTest {
 protected:
  void useServer(std::uint16_t port) {
    writeSettings("[SERVER]\nIP=127.0.0.1\nPort=" + std::to_string(port) + "\n");
    createOpenDatabase();
    // The right is set on the session after it is created by createOpenDatabase().
    session().login.UserRights.CARILISTELEME = 1;  // the selection searches names
  }

  void addCustomer(int kartno, const std::string& name) {
    dm().db().execute(
        "INSERT INTO TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, DELETED, FIYATGRUBU) "
        "VALUES (" +
        std::to_string(kartno) + ", " + sqlQuote("K" + std::to_string(kartno)) + ", " +
        sqlQuote(name) + ", 0, 1)");
  }

  // Space on the button beside "Firma", then the name and Enter twice in the selection.
  void chooseByKeyboard(ThesapEkstresiForm& form, const QString& name) {
    // The callback has to be queued before Space, because Space opens the selection as a modal
    // dialog and blocks. The queued check then runs inside that dialog's loop, where the typing
    // and both Enters are handled.
    tabTo(form.musteriSecBtn());
    whenShown<TmusteriSecFrm>([name](TmusteriSecFrm&) {
      typeText(name);
      pressEnter();
      pressEnter();
    });
    press(Qt::Key_Space);
    // Once the selection returns, the form is made active again so the next keys reach it rather
    // than a closed window.
    form.activateWindow();
    QApplication::processEvents();
  }

  void fetchByKeyboard(ThesapEkstresiForm& form) {
    tabTo(form.ekstreBtn());
    press(Qt::Key_Space);
    form.activateWindow();
    QApplication::processEvents();
  }
};

TEST_F(StatementFormTest, StartsWithoutACustomer) {
  // No statement is fetched in this test, so the server port is never dialled.
  useServer(1);
  ThesapEkstresiForm form(session());
  showActive(form);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Hesap Ekstresi"));
  EXPECT_EQ(form.size(), QSize(240, 308));
  EXPECT_TRUE(form.firmaAdi()->text().isEmpty());
  EXPECT_TRUE(form.firmaAdi()->isReadOnly());
  EXPECT_FALSE(form.ekstreBtn()->isEnabled());
  EXPECT_EQ(form.ekstreBtn()->text(), QStringLiteral("Hesap Ekstresini Al"));
  EXPECT_EQ(form.bakiyeLabel()->text(), QStringLiteral("Bakiye:"));
  EXPECT_EQ(form.kapatBtn()->text(), QStringLiteral("Kapat"));
  const QTreeWidgetItem* header = form.ekstreList()->headerItem();
  const QString captions[] = {QStringLiteral("Tarih"), QStringLiteral("İşlem"),
                              QStringLiteral("Borç"), QStringLiteral("Alacak")};
  const int widths[] = {70, 60, 55, 55};
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(header->text(column), captions[column]);
    EXPECT_EQ(form.ekstreList()->columnWidth(column), widths[column]);
  }
  EXPECT_TRUE(header->textAlignment(2) & Qt::AlignRight);
  EXPECT_TRUE(header->textAlignment(3) & Qt::AlignRight);
  EXPECT_EQ(keyTarget(), form.musteriSecBtn());

  // A cancelled selection changes nothing.
  whenShown<TmusteriSecFrm>([](TmusteriSecFrm&) { press(Qt::Key_Escape); });
  press(Qt::Key_Space);
  form.activateWindow();
  QApplication::processEvents();
  EXPECT_TRUE(form.firmaAdi()->text().isEmpty());
  EXPECT_FALSE(form.ekstreBtn()->isEnabled());
  EXPECT_EQ(form.customer().KartNo, 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(StatementFormTest, TheStatementOfTheRealServerByKeyboard) {
  // The ERP gets one opening balance of 100 debit and one collection of 150 credit for customer
  // 9001. Those give the two rows below and a balance of 150 − 100 = 50 on the credit side ("A").
  zt::test::DemoServer server({.stockCards = 4, .customers = 2});
  server.erp().execute(
      "Set DateFormat DMY;\n"
      "Insert Into TBLCARIDEVIR (CARIID, TARIH, BORC, ALACAK) Values (9001, '05.01.2026', 100, "
      "0);\n"
      "Insert Into TBLCARIGIRIS (KARTNO, TARIH, CARIID, TUTARI, DELETED) Values (900001, "
      "'20.01.2026', 9001, 150, 0);");
  useServer(server.port());
  addCustomer(9001, "Deniz Bakkal");
  addCustomer(9002, "Ege Market");  // no movements in the ERP
  ThesapEkstresiForm form(session());
  showActive(form);

  chooseByKeyboard(form, QStringLiteral("Deniz"));
  EXPECT_EQ(form.firmaAdi()->text(), QStringLiteral("Deniz Bakkal"));
  EXPECT_EQ(form.customer().KartNo, 9001);
  ASSERT_TRUE(form.ekstreBtn()->isEnabled());
  EXPECT_EQ(keyTarget(), form.ekstreBtn());
  fetchByKeyboard(form);
  const QStringList statement = {QStringLiteral("05.01.2026|Devir|100,00|0,00"),
                                 QStringLiteral("20.01.2026|Tahsilat|0,00|150,00")};
  EXPECT_EQ(rowTexts(*form.ekstreList()), statement);
  EXPECT_EQ(form.bakiyeLabel()->text(), QStringLiteral("Bakiye = 50,00 A"));
  EXPECT_TRUE(form.ekstreList()->topLevelItem(0)->textAlignment(2) & Qt::AlignRight);
  EXPECT_EQ(keyTarget(), form.ekstreList());

  // A customer without movements: the list is emptied and the balance is zero.
  chooseByKeyboard(form, QStringLiteral("Ege"));
  EXPECT_EQ(form.firmaAdi()->text(), QStringLiteral("Ege Market"));
  fetchByKeyboard(form);
  // With no movements the previous rows are removed rather than kept.
  EXPECT_EQ(form.ekstreList()->topLevelItemCount(), 0);
  EXPECT_EQ(form.bakiyeLabel()->text(), QStringLiteral("Bakiye = 0,00"));

  // The server goes away: the message, and the statement on the screen stays.
  chooseByKeyboard(form, QStringLiteral("Deniz"));
  fetchByKeyboard(form);
  EXPECT_EQ(rowTexts(*form.ekstreList()), statement);
  EXPECT_TRUE(boxes.empty());
  // A fetch while the server was up leaves the list filled, so after stop() the test can show that
  // a failed fetch keeps it.
  server.stop();
  fetchByKeyboard(form);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
  // Only one error box may appear, and the list and the balance stay as they were before the
  // failed fetch.
  EXPECT_TRUE(boxes[0].text.startsWith(kServerNotFound)) << boxes[0].text.toStdString();
  EXPECT_EQ(rowTexts(*form.ekstreList()), statement);
  EXPECT_EQ(form.bakiyeLabel()->text(), QStringLiteral("Bakiye = 50,00 A"));

  press(Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(StatementFormTest, APartialRecordIsIgnoredAndABrokenReplyEmptiesTheStatement) {
  wire::TEkstreRec record;
  record.TARIH = wire::toWireDate({2026, 4, 3});
  record.BORC = 1234.5f;
  record.ISLEM = "Satış Faturası";
  Bytes block;
  wire::appendRecord(block, record);
  // The encoded bytes of one statement record are sent as the reply body.
  const std::string bytes(reinterpret_cast<const char*>(block.data()), block.size());
  useServer(1);
  addCustomer(5, "Ak Market");
  ThesapEkstresiForm form(session());
  showActive(form);
  ops::TMusteri customer;
  customer.KartNo = 5;
  customer.FirmaAdi = "Ak Market";
  form.setCustomer(customer);
  {
    // The scripted server reads the two request lines, answers OK, announces the length and writes
    // the record followed by 200 bytes of filler. The test expects the trailing filler to be
    // dropped as an incomplete record.
    zt::test::ScriptedServer server([&](asio::ip::tcp::socket& socket) {
      zt::test::scriptReadLine(socket);
      zt::test::scriptReadLine(socket);
      zt::test::scriptWrite(socket, "OK\r\n");
      zt::test::scriptWriteLength(socket, 536 + 200);
      zt::test::scriptWrite(socket, bytes + std::string(200, '\x01'));
    });
    // The port is changed on the existing data module, so the same form and session talk to the
    // scripted server.
    dm().setPort(server.port());
    fetchByKeyboard(form);
  }
  EXPECT_EQ(rowTexts(*form.ekstreList()),
            QStringList{QStringLiteral("03.04.2026|Satış Faturası|1.234,50|0,00")});
  // The only row is a debit of 1234.5, so the balance is shown on the debit side with "B".
  EXPECT_EQ(form.bakiyeLabel()->text(), QStringLiteral("Bakiye = 1.234,50 B"));
  EXPECT_TRUE(boxes.empty());
  {
    zt::test::ScriptedServer server([&](asio::ip::tcp::socket& socket) {
      zt::test::scriptReadLine(socket);
      zt::test::scriptReadLine(socket);
      zt::test::scriptWrite(socket, "OK\r\n");
      // Twice the record length is announced but only one record is written before the connection
      // closes. The reply ends short and must be treated as a server error.
      zt::test::scriptWriteLength(socket, 2 * 536);
      zt::test::scriptWrite(socket, bytes);  // and closes
    });
    dm().setPort(server.port());
    fetchByKeyboard(form);
  }
  // A broken reply clears the earlier statement and zeroes the balance, unlike a server that
  // cannot be reached.
  EXPECT_EQ(form.ekstreList()->topLevelItemCount(), 0);
  EXPECT_EQ(form.bakiyeLabel()->text(), QStringLiteral("Bakiye = 0,00"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.startsWith(kServerNotFound));
}

}  // namespace
}  // namespace zt::mobile::app::test
