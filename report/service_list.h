#pragma once
// The running services section: a count line, an empty line and one line per
// service, or the line saying none runs, or the error line.
#include <string_view>

#include "platform/gui/components.h"
#include "platform/system/services.h"

// The check box that asks for the section, and the section's header: Windows
// services are named as such, other systems' services plainly.
std::string_view ServicesCheckBoxCaption(sys::ServiceFamily family);
std::string_view ServicesHeader(sys::ServiceFamily family);

// Appends the section to lines. A std::exception from the source ends the section
// with the error line and goes no further; anything else passes through.
void AppendServiceSection(sys::Services& source, gui::TStrings& lines);
