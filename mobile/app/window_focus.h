#pragma once
// Hand-helds run the terminal full screen without a window manager: nobody gives a window the
// program shows the keyboard focus, nor gives it back to the window beneath when a dialog
// closes, and the keys of the barcode reader go nowhere. Every window therefore takes the focus
// itself, through one filter on the application.
#include <QApplication>

namespace zt::mobile::app {

// From now on each window the program shows is raised and activated, and when the active window
// is hidden (a dialog closed) the window shown before it that is still visible gets the focus
// back. Pop-up menus and tool tips are left to Qt. Installing it again does nothing.
void installWindowFocus(QApplication& app);

}  // namespace zt::mobile::app
