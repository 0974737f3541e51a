/*
 * Renders one widget to a PNG file.
 */
#include "desktop/screen_picture.h"

#include <QApplication>
#include <QPixmap>
#include <cstdio>

namespace zt::desktop {

bool saveScreenPicture(QWidget& screen, const std::filesystem::path& file) {
  screen.show();
  // Lets the shown widget lay itself out and paint before grab() reads it.
  QApplication::processEvents();
  const bool saved = screen.grab().save(QString::fromStdString(file.string()), "PNG");
  if (!saved) std::fprintf(stderr, "cannot write %s\n", file.c_str());
  screen.hide();
  return saved;
}

}  // namespace zt::desktop
