#pragma once
#include <QString>
#include <string_view>

namespace gui::qt {

// The program's UTF-8 text as Qt's string.
inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace gui::qt
