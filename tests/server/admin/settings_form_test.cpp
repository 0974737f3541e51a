// The settings screen off-screen, by keyboard: what it shows, what "Kaydet" writes or refuses,
// the design buttons, and a server that listens on the saved port after its restart.
#include "server/admin/settings_form.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QtTest/QTest>
#include <asio.hpp>
#include <fstream>
#include <sstream>

#include "common/ini_file.h"
#include "common/password_protection.h"
#include "modal_helpers.h"
#include "server/admin/design_form.h"
#include "server/admin/rules/design_field_codes.h"
#include "support/demo_server.h"
#include "support/offscreen_qt.h"
#include "support/test_client.h"
#include "support/test_paths.h"

namespace zt::admin {
namespace {

using test::onNextModal;

// Binary mode keeps CRLF bytes, so a file can be compared byte for byte.
std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::unique_ptr<TayarlarFrm> openScreen(const std::filesystem::path& home) {
  auto screen = std::make_unique<TayarlarFrm>(home, "www.zt.test");
  screen->show();
  // Makes the screen the active window, so setFocus takes effect and focusWidget reports its
  // widgets.
  QApplication::setActiveWindow(screen.get());
  return screen;
}

// Types `text` key by key; letters beyond Latin-1 (İ, Ş) as key events carrying the letter.
void typeText(QWidget* widget, const QString& text) {
  // Characters below 0x80 go through keyClick; every other one, such as İ or Ş, is sent as
  // Key_unknown carrying the character as text, which a line edit inserts.
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(widget, c.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

// Replaces the text of `edit` as a user would: focus, select all, type.
void retype(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  // Ctrl+A selects the old text so typing replaces it.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  typeText(edit, text);
}

QStringList itemsOf(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

class SettingsScreen : public testing::Test {
 protected:
  std::filesystem::path file() const { return home.path() / "ZENTARO.DAT"; }
  // Absent keys read as "<missing>", which tells them apart from empty values.
  std::string stored(const char* section, const char* key) const {
    return IniFile(file()).readString(section, key, "<missing>");
  }
  zt::test::TempDir home;
};

TEST_F(SettingsScreen, ShowsItsPagesCaptionsAndTheFileWithDefaults) {
  // DATABASE and STOKFILTRE are given; CARIFILTRE is left out for the defaults checked below.
  std::ofstream(file()) << "[DATABASE]\nPORT=1460\nSERVER=srv\nPASSWORD=acik\n"
                           "[STOKFILTRE]\nOP=4\nFIELD=2\nVALUE=A\n";
  auto screen = openScreen(home.path());
  EXPECT_EQ(screen->windowTitle(), QStringLiteral("Ayarlar"));
  QStringList pages;
  for (int i = 0; i < screen->pages()->count(); ++i) pages << screen->pages()->tabText(i);
  EXPECT_EQ(pages, (QStringList{"Server", "Database", "Filtreler", "Blueetooth Yazıcı"}));
  EXPECT_EQ(screen->pages()->currentIndex(), 0);
  EXPECT_EQ(screen->saveButton()->text(), QStringLiteral("Kaydet"));
  EXPECT_EQ(screen->cancelButton()->text(), QStringLiteral("İptal"));
  // Each design button's caption matches the caption of its design kind.
  for (const DesignKind& design : kDesignKinds) {
    EXPECT_EQ(screen->designButton(design.number)->text().toStdString(), design.caption);
  }

  EXPECT_EQ(screen->portEdit()->text(), QStringLiteral("1460"));
  EXPECT_EQ(screen->serverEdit()->text(), QStringLiteral("srv"));
  // The plain password in the file is shown as read, though masked.
  EXPECT_EQ(screen->passwordEdit()->text(), QStringLiteral("acik"));
  EXPECT_EQ(screen->passwordEdit()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(screen->stockComparisonBox()->currentData().toInt(), 4);
  EXPECT_EQ(screen->stockFieldBox()->currentData().toInt(), 2);
  EXPECT_EQ(screen->stockValueEdit()->text(), QStringLiteral("A"));
  // CARIFILTRE is missing: no filter, the first field, no value.
  EXPECT_EQ(screen->customerComparisonBox()->currentText(), QStringLiteral("Kullanılmıyor"));
  EXPECT_EQ(screen->customerFieldBox()->currentText(), QStringLiteral("Firma Kodu"));
  EXPECT_EQ(screen->customerValueEdit()->text(), QString());

  const QStringList comparisons = itemsOf(screen->customerComparisonBox());
  // Eleven comparisons: "Kullanılmıyor" first, then the comparison with code 0 at index 1; the
  // stock box has the same list.
  ASSERT_EQ(comparisons.size(), 11);
  EXPECT_EQ(comparisons.front(), QStringLiteral("Kullanılmıyor"));
  EXPECT_EQ(screen->customerComparisonBox()->itemData(1).toInt(), 0);
  EXPECT_EQ(itemsOf(screen->stockComparisonBox()), comparisons);
  EXPECT_EQ(screen->customerFieldBox()->count(), static_cast<int>(customerFieldCodes().size()));
  EXPECT_EQ(screen->stockFieldBox()->count(), static_cast<int>(stockFieldCodes().size()));
  // The ninth stock field carries code 8.
  EXPECT_EQ(screen->stockFieldBox()->itemData(8).toInt(), 8);
}

TEST_F(SettingsScreen, KeyboardEditsAreSavedAndTheScreenClosesWithOk) {
  // GENEL is a section the screen does not show; it must survive the save untouched.
  std::ofstream(file()) << "[GENEL]\nPROGRAMTIPI=2\n";
  auto screen = openScreen(home.path());
  retype(screen->portEdit(), QStringLiteral("2101"));
  // Ctrl+Tab on the tab widget moves to the next page.
  QTest::keyClick(screen->pages(), Qt::Key_Tab, Qt::ControlModifier);  // "Database"
  ASSERT_EQ(screen->pages()->currentIndex(), 1);
  retype(screen->userEdit(), QStringLiteral("sa"));
  retype(screen->passwordEdit(), QStringLiteral("Gizli1"));
  QTest::keyClick(screen->pages(), Qt::Key_Tab, Qt::ControlModifier);  // "Filtreler"
  screen->customerComparisonBox()->setFocus();
  QTest::keyClick(screen->customerComparisonBox(), Qt::Key_Down);  // "Kullanılmıyor" -> code 0
  QTest::keyClick(screen->customerComparisonBox(), Qt::Key_Tab);
  // Tab goes from the comparison box to the value field, the focus order the user relies on.
  ASSERT_EQ(QApplication::focusWidget(), screen->customerValueEdit());
  typeText(screen->customerValueEdit(), QStringLiteral("İST"));
  screen->customerFieldBox()->setFocus();
  // End picks the last customer field, stored as 13.
  QTest::keyClick(screen->customerFieldBox(), Qt::Key_End);  // the last customer field

  QTest::keyClick(screen->customerValueEdit(), Qt::Key_Return);  // "Kaydet" is the default
  EXPECT_FALSE(screen->isVisible());
  EXPECT_EQ(screen->result(), QDialog::Accepted);
  EXPECT_EQ(stored("DATABASE", "PORT"), "2101");
  EXPECT_EQ(stored("DATABASE", "USER"), "sa");
  // The password is written sealed, and revealPassword with the same home recovers it.
  EXPECT_TRUE(isSealedPassword(stored("DATABASE", "PASSWORD")));
  EXPECT_EQ(revealPassword(stored("DATABASE", "PASSWORD"), home.path()), "Gizli1");
  EXPECT_EQ(stored("CARIFILTRE", "OP"), "0");
  EXPECT_EQ(stored("CARIFILTRE", "FIELD"), "13");
  EXPECT_EQ(stored("CARIFILTRE", "VALUE"), "İST");
  // The untouched stock filter is written as -1, the code of "Kullanılmıyor".
  EXPECT_EQ(stored("STOKFILTRE", "OP"), "-1");
  EXPECT_EQ(stored("GENEL", "PROGRAMTIPI"), "2");
}

TEST_F(SettingsScreen, ARefusalIsShownTheScreenStaysOpenAndNothingIsWritten) {
  // CRLF line ends make any rewrite of the file visible.
  const std::string before = "[DATABASE]\r\nPORT=1453\r\n";
  std::ofstream(file(), std::ios::binary) << before;
  auto screen = openScreen(home.path());
  // 70000 is above the largest port, 65535.
  retype(screen->portEdit(), QStringLiteral("70000"));
  retype(screen->serverEdit(), QStringLiteral("yeni"));
  QString warning;
  onNextModal([&](QWidget& box) {
    warning = dynamic_cast<QMessageBox&>(box).text();
    dynamic_cast<QMessageBox&>(box).accept();
  });
  screen->portEdit()->setFocus();
  QTest::keyClick(screen->portEdit(), Qt::Key_Return);
  EXPECT_TRUE(warning.contains(QStringLiteral("65535")));
  EXPECT_TRUE(screen->isVisible());
  // The valid server change is not written either: the file is byte for byte as before.
  EXPECT_EQ(readText(file()), before);

  // İptal closes without writing.
  QTest::keyClick(screen->portEdit(), Qt::Key_Escape);
  // Escape acts as İptal.
  EXPECT_FALSE(screen->isVisible());
  EXPECT_EQ(screen->result(), QDialog::Rejected);
  EXPECT_EQ(readText(file()), before);
}

TEST_F(SettingsScreen, AFileThatCannotBeReadKeepsTheScreenFromOpening) {
  // A directory at the settings file's path makes it unreadable, and the constructor throws.
  std::filesystem::create_directory(file());
  EXPECT_THROW(TayarlarFrm(home.path(), "www.zt.test"), std::runtime_error);
}

TEST_F(SettingsScreen, EachDesignButtonOpensItsDesignScreenModally) {
  auto screen = openScreen(home.path());
  // Page 3 holds the design buttons.
  screen->pages()->setCurrentIndex(3);
  for (const DesignKind& design : kDesignKinds) {
    QString caption;
    onNextModal([&](QWidget& window) {
      auto& designScreen = dynamic_cast<TdizaynFrm&>(window);
      caption = designScreen.windowTitle();
      // Space on the design screen's close button closes it and ends the modal.
      QTest::keyClick(designScreen.closeButton(), Qt::Key_Space);
    });
    screen->designButton(design.number)->setFocus();
    QTest::keyClick(screen->designButton(design.number), Qt::Key_Space);
    EXPECT_EQ(caption.toStdString(), design.caption);
  }
  // The settings screen stays open after every design screen.
  EXPECT_TRUE(screen->isVisible());
}

TEST_F(SettingsScreen, ADesignStoreThatCannotBeOpenedIsShownAndTheScreenStays) {
  // A directory at the design store's path keeps it from opening.
  std::filesystem::create_directory(home.path() / "ZtUNISERVER.DB");
  auto screen = openScreen(home.path());
  QString error;
  onNextModal([&](QWidget& box) {
    error = dynamic_cast<QMessageBox&>(box).text();
    dynamic_cast<QMessageBox&>(box).accept();
  });
  screen->openDesign(0);
  // The message names the store's file.
  EXPECT_TRUE(error.contains(QStringLiteral("ZtUNISERVER.DB")));
  EXPECT_TRUE(screen->isVisible());
}

std::uint16_t freeLoopbackPort() {
  asio::io_context io;
  // Port 0 asks the OS for an unused port; the acceptor closes on return, freeing the number for
  // the server.
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
  return acceptor.local_endpoint().port();
}

// Any failure to connect or to read a reply counts as not answering.
bool answersOn(std::uint16_t port) {
  try {
    zt::test::TestClient client(port);
    // Any request that gets a reply will do.
    client.sendLine("GETDIZAYN");
    client.readReply();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The operator saves a new port and password on a running server; the server keeps its port
// until it starts again, then terminals reach it on the new one, its adapter having opened the
// sealed password.
TEST(SettingsAcceptance, ASavedPortAndPasswordTakeEffectAtTheNextStart) {
  zt::test::DemoServer server;  // its own: the restart must not disturb other tests
  const std::uint16_t oldPort = server.port();
  const std::uint16_t newPort = freeLoopbackPort();
  // A new port equal to the old one would make the restart prove nothing.
  ASSERT_NE(newPort, oldPort);

  auto screen = openScreen(server.home());
  retype(screen->portEdit(), QString::number(newPort));
  retype(screen->passwordEdit(), QStringLiteral("Yeni-Şifre"));
  screen->saveButton()->setFocus();
  // Space on the focused Kaydet clicks it, which saves and closes the screen.
  QTest::keyClick(screen->saveButton(), Qt::Key_Space);
  ASSERT_FALSE(screen->isVisible());

  const std::string file = readText(server.home() / "ZENTARO.DAT");
  // No plain-text part of the new password appears in the raw file.
  EXPECT_EQ(file.find("Yeni-"), std::string::npos);
  const std::string sealed =
      IniFile(server.home() / "ZENTARO.DAT").readString("DATABASE", "PASSWORD", "");
  ASSERT_TRUE(isSealedPassword(sealed));
  EXPECT_EQ(revealPassword(sealed, server.home()), "Yeni-Şifre");

  EXPECT_TRUE(answersOn(oldPort));  // nothing changes until the restart
  server.stop();
  server.start();  // reads ZENTARO.DAT again; the adapter opens the sealed password
  // After the restart the server listens on the saved port.
  EXPECT_EQ(server.port(), newPort);
  EXPECT_TRUE(answersOn(newPort));
  // The old port no longer answers.
  EXPECT_FALSE(answersOn(oldPort));
}

}  // namespace
}  // namespace zt::admin
