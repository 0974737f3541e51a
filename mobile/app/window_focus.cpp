#include "mobile/app/window_focus.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace zt::mobile::app {
namespace {

// Windows of their own that want the keys: not menus, tool tips or the like.
bool takesFocus(const QWidget& widget) {
  if (!widget.isWindow()) return false;
  const Qt::WindowType type = widget.windowType();
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

// The first control of the window that takes the keys by Tab, or null.
QWidget* firstControl(QWidget& window) {
  for (QWidget* w = window.nextInFocusChain(); w != nullptr && w != &window;
       w = w->nextInFocusChain()) {
    if (w->window() == &window && w->isVisible() && w->isEnabled() &&
        (w->focusPolicy() & Qt::TabFocus)) {
      return w;
    }
  }
  return nullptr;
}

void activate(QWidget& window) {
  window.raise();
  window.activateWindow();
  // The control the screen chose, else its first one, as a window manager's activation gives.
  QWidget* target = window.focusWidget();
  if (target == nullptr || !target->isVisible()) target = firstControl(window);
  (target != nullptr ? target : &window)->setFocus(Qt::ActiveWindowFocusReason);
}

class WindowFocus : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (takesFocus(*widget)) {
        if (type == QEvent::Show) {
          shown(*widget);
        } else {
          hidden(*widget);
        }
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void shown(QWidget& window) {
    forget(window);
    windows_.emplace_back(&window);
    activate(window);
  }

  // The window shown last of those still visible takes the keys back.
  void hidden(QWidget& window) {
    forget(window);
    const QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active != &window && active->isVisible()) return;
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
      if (*it != nullptr && (*it)->isVisible()) {
        activate(**it);
        return;
      }
    }
  }

  void forget(const QWidget& window) {
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [&window](const QPointer<QWidget>& shown) {
                                    return shown == nullptr || shown == &window;
                                  }),
                   windows_.end());
  }

  std::vector<QPointer<QWidget>> windows_;  // in the order shown; user-interface thread only
};

}  // namespace

void installWindowFocus(QApplication& app) {
  static const QString kName = QStringLiteral("ztWindowFocus");
  if (app.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly) != nullptr) return;
  auto* filter = new WindowFocus(&app);
  filter->setObjectName(kName);
  app.installEventFilter(filter);
}

}  // namespace zt::mobile::app
