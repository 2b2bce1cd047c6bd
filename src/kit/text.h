#pragma once
// The core works in UTF-8 std::string, Qt in QString; these are the two ways across.
#include <QString>
#include <string>
#include <string_view>

namespace numora {

inline QString FromUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string ToUtf8(const QString& text) { return text.toStdString(); }

}  // namespace numora
