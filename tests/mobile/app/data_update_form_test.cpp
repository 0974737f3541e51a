// The main menu's data update screen against a real server.
#include "mobile/app/data_update_form.h"

#include "screen_fixture.h"
#include "support/demo_server.h"

namespace zt::mobile::app::test {
namespace {

class DataUpdateFormTest : public ScreenTest {
 protected:
  void SetUp() override {
    writeSettings("[SERVER]\nIP=127.0.0.1\nICIP=localhost\nPort=" + std::to_string(server.port()) +
                  "\n");
    createOpenDatabase();
  }

  // As a fixture member, the server is built before SetUp runs, so its port is already known when
  // the settings are written.
  zt::test::DemoServer server;
};

// This fixture has no demo server and no database, for the tests that never press the update
// button.
class DataUpdateScreenTest : public ScreenTest {};

TEST_F(DataUpdateScreenTest, StartsWaitingWithInsideTheBuildingTicked) {
  TveriGuncelleFrm form(session(), nullptr);
  form.show();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Veri Güncelle"));
  EXPECT_EQ(form.size(), QSize(240, 308));
  EXPECT_EQ(form.delEntegreCB()->text(), QStringLiteral("Entegre Edilenleri Sil"));
  EXPECT_FALSE(form.delEntegreCB()->isChecked());
  EXPECT_EQ(form.binaIciCB()->text(), QStringLiteral("Bina İçi"));
  EXPECT_TRUE(form.binaIciCB()->isChecked());
  EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("Bekliyor ..."));
  EXPECT_FALSE(form.statusLabel()->isVisible());
  EXPECT_NE(form.keyboardBtn(), nullptr);
}

TEST_F(DataUpdateFormTest, DownloadsFromTheAddressTheBoxChooses) {
  for (const bool inside : {true, false}) {
    TveriGuncelleFrm form(session(), nullptr);
    form.show();
    form.binaIciCB()->setChecked(inside);
    form.updateButton()->click();
    EXPECT_EQ(dm().server().host, inside ? "localhost" : "127.0.0.1");
    EXPECT_TRUE(form.statusLabel()->isVisible());
    EXPECT_NE(form.statusLabel()->text(), QStringLiteral("Bekliyor ..."));
    // The local stock count must match the server's count, so the download really filled
    // TBLSTOKLAR.
    EXPECT_EQ(dm().db().scalarInteger("SELECT COUNT(*) FROM TBLSTOKLAR"),
              server.erpValue("SELECT COUNT(*) FROM TBLSTOKLAR"));
    // No message box may appear during an update. Each one that did is reported with its title and
    // text.
    for (const ShownBox& box : boxes)
      ADD_FAILURE() << box.title.toStdString() << ": " << box.text.toStdString();
  }
}

TEST_F(DataUpdateFormTest, AnUnsentInvoiceBlocksTheUpdateWithItsMessage) {
  // One sales invoice header with ENTEGRE 0 is enough to block the update. Its count appears in
  // the message as "1 ADET".
  dm().db().execute("INSERT INTO TBLSATFATBASLIK (KARTNO, ENTEGRE) VALUES (1, 0)");
  TveriGuncelleFrm form(session(), nullptr);
  form.show();
  form.updateButton()->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, QStringLiteral("Hata"));
  EXPECT_EQ(boxes[0].text, QStringLiteral("Entegre Edilmemiş\r\r1 ADET SATIŞ FATURASI\r\rVar. "
                                          "Güncelleme Yapılamaz"));
  // The stock table stays empty, so nothing was downloaded after the refusal.
  EXPECT_EQ(dm().db().scalarInteger("SELECT COUNT(*) FROM TBLSTOKLAR"), 0);
}

TEST_F(DataUpdateScreenTest, CloseAccepts) {
  TveriGuncelleFrm form(session(), nullptr);
  form.show();
  form.closeButton()->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace zt::mobile::app::test
