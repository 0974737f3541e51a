#pragma once
// Pictures of screens for the README, rendered off-screen.
#include <QWidget>
#include <filesystem>

namespace zt::desktop {

// Shows `screen`, writes what it draws to `file` as PNG and hides it again. False (said on
// standard error) when the file cannot be written.
bool saveScreenPicture(QWidget& screen, const std::filesystem::path& file);

}  // namespace zt::desktop
