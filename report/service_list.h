#pragma once
// The running services section: a count line, an empty line and one line per
// service, or the line saying none runs, or the error line.
#include "platform/gui/components.h"
#include "platform/system/services.h"

// Appends the section to lines. An Exception from the source ends the section
// with the error line and goes no further; other errors pass through.
void AppendServiceSection(sys::Services& source, gui::TStrings& lines);
