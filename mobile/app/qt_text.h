#pragma once
// Texts between the Qt screens and the Qt-free rules, which keep UTF-8 in std::string.
#include <QString>
#include <string>
#include <string_view>

namespace zt::mobile::app {

inline QString q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string utf8(const QString& text) {
  return text.toUtf8().toStdString();
}

}  // namespace zt::mobile::app
