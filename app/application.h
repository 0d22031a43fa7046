#pragma once
#include <memory>

#include "app/main_window.h"

// Creates the main window into Form1 (set before its creation handler runs),
// runs the event loop until it closes, and releases it.
int RunApplication();

// Creates the main window into Form1 and runs FormCreate, without the event loop.
std::unique_ptr<TForm1> CreateMainForm();
