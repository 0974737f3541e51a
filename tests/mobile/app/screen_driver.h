#pragma once
// Driving modal screens from a test: each step waits, between events, for its screen or its
// condition, so that a test can walk through dialogs that run their own event loops.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zt::mobile::app::test {

// Runs `act` with the first visible top-level window of type `Screen` as soon as there is one.
template <typename Screen>
void whenShown(std::function<void(Screen&)> act) {
  QTimer::singleShot(0, [act] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* screen = qobject_cast<Screen*>(widget);
      if (screen != nullptr && screen->isVisible()) {
        act(*screen);
        return;
      }
    }
    whenShown<Screen>(act);
  });
}

// Runs `act` as soon as `ready` holds, checking between events.
inline void whenReady(std::function<bool()> ready, std::function<void()> act) {
  QTimer::singleShot(0, [ready, act] {
    if (ready()) {
      act();
    } else {
      whenReady(ready, act);
    }
  });
}

}  // namespace zt::mobile::app::test
