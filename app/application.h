#pragma once
#include <memory>

#include "app/main_window.h"
#include "platform/gui/widget_set.h"
#include "platform/system/facilities.h"

// Creates the main window on WIDGETS into Form1 (set before its creation handler
// runs), its handlers asking FACILITIES, runs the event loop until it closes,
// and releases it.
int RunApplication(gui::WidgetSet& widgets, const sys::Facilities& facilities);

// Creates the main window into Form1 and runs FormCreate, without the event loop.
std::unique_ptr<TForm1> CreateMainForm(gui::WidgetSet& widgets, const sys::Facilities& facilities);
