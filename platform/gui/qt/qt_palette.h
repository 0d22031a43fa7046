#pragma once
#include <QPalette>

namespace gui::qt {

// The program's own palette: every role of every group, so that no colour of the
// window or its boxes comes from the desktop's colour scheme (a dark GTK or KDE
// setting hands Qt a dark palette, under which clBtnFace would turn dark grey
// behind the light theme's black text). The values are the ones Qt's Fusion
// style gives on a light desktop, with a highlight that white text reads on.
QPalette OwnPalette();

// Gives the application OwnPalette(), also for the widget classes a platform
// theme hands palettes of their own.
void UseOwnPalette();

}  // namespace gui::qt
