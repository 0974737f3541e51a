// The off-screen platform has no window manager, like a hand-held running the terminal full
// screen: each window the program shows, or returns to when a dialog closes, must take the
// keyboard focus itself.
#include <QTimer>

#include "mobile/app/login_form.h"
#include "mobile/app/lookup_forms.h"
#include "mobile/app/main_form.h"
#include "mobile/app/terminal_program.h"
#include "screen_driver.h"
#include "screen_fixture.h"

namespace zt::mobile::app::test {
namespace {

// Where the keys go once the events queued now have been handled.
struct KeyTarget {
  QWidget* activeWindow = nullptr;
  QWidget* focusWidget = nullptr;
  QWidget* focusWindow = nullptr;  // the window of focusWidget
};

// Runs `act` after a few rounds of the event loop: activation reaches the window through it.
void afterEvents(std::function<void()> act, int rounds = 3) {
  QTimer::singleShot(0, [act, rounds] {
    if (rounds <= 1) {
      act();
    } else {
      afterEvents(act, rounds - 1);
    }
  });
}

KeyTarget keyTarget() {
  QWidget* focus = QApplication::focusWidget();
  return {QApplication::activeWindow(), focus, focus != nullptr ? focus->window() : nullptr};
}

class WindowFocusTest : public ScreenTest {
 protected:
  void SetUp() override {
    createOpenDatabase();
    addStaff(7, "AYSE", "1234", "Ayşe", "Yılmaz");
  }
};

TEST_F(WindowFocusTest, EachShownWindowAndTheMenuAfterADialogTakeTheKeys) {
  KeyTarget atLogin, atMenu, atPriceView, afterPriceView;
  QWidget* login = nullptr;
  QWidget* menuWindow = nullptr;
  QWidget* priceView = nullptr;
  QWidget* loginUser = nullptr;
  QWidget* priceCode = nullptr;
  whenShown<TloginFrm>([&](TloginFrm& form) {
    login = &form;
    loginUser = form.uName()->EditControl();
    afterEvents([&, &form = form] {
      atLogin = keyTarget();
      form.uName()->setText(QStringLiteral("ayse"));
      form.pass()->setText(QStringLiteral("1234"));
      form.okButton()->click();
      whenShown<TztMainForm>([&](TztMainForm& menu) {
        menuWindow = &menu;
        afterEvents([&, &menu = menu] {
          atMenu = keyTarget();
          whenShown<TfiyatGorFrm>([&](TfiyatGorFrm& view) {
            priceView = &view;
            priceCode = view.bKodEdit()->EditControl();
            afterEvents([&, &view = view] {
              atPriceView = keyTarget();
              view.reject();
            });
          });
          menu.action("cmdFiyatGor")->trigger();  // returns once the price view has closed
          afterEvents([&, &menu = menu] {
            afterPriceView = keyTarget();
            confirmAnswer = true;
            menu.exitItem()->trigger();
          });
        });
      });
    });
  });
  EXPECT_EQ(runScreens(session()), 0);

  ASSERT_NE(login, nullptr);
  ASSERT_NE(menuWindow, nullptr);
  ASSERT_NE(priceView, nullptr);
  EXPECT_EQ(atLogin.activeWindow, login);
  EXPECT_EQ(atLogin.focusWidget, loginUser);
  EXPECT_EQ(atMenu.activeWindow, menuWindow);
  EXPECT_EQ(atMenu.focusWindow, menuWindow);
  EXPECT_EQ(atPriceView.activeWindow, priceView);
  EXPECT_EQ(atPriceView.focusWidget, priceCode);
  EXPECT_EQ(afterPriceView.activeWindow, menuWindow);
  EXPECT_EQ(afterPriceView.focusWindow, menuWindow);
}

}  // namespace
}  // namespace zt::mobile::app::test
