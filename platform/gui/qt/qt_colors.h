#pragma once
#include <QColor>
#include <QPalette>
#include <QWidget>

#include "platform/gui/controls.h"

namespace gui::qt {

// The Qt colour of a component colour: plain 0x00BBGGRR, or clBtnFace resolved to
// the style's button face.
QColor ToQColor(TColor color);

// True for a 0x00BBGGRR colour, false for a system colour or clDefault.
inline bool IsPlainColor(TColor color) { return (color & 0xFF000000u) == 0; }

// Sets one palette role of a widget; clDefault gives the role back to the style.
void SetRole(QWidget& widget, QPalette::ColorRole role, TColor color);

}  // namespace gui::qt
