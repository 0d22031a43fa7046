#pragma once
// The report's sections, each worded here from what its facility answers and
// appended to the log's lines. TForm1's section methods call these with the
// platform's facilities; tests call them with substitutes.
#include <string_view>

#include "platform/gui/components.h"
#include "platform/system/locale_names.h"
#include "platform/system/os_info.h"
#include "platform/system/process_table.h"
#include "platform/system/services.h"

// The system's name and build; nothing when the system cannot be asked.
void AppendOsSection(sys::OsInfo& source, gui::TStrings& lines);

// The language and country of the user's locale.
void AppendLocalizationSection(sys::LocaleInfo& source, gui::TStrings& lines);

// The system's process table as its listing command prints it, or the one line
// that says why it is missing.
void AppendProcessSection(sys::ProcessTable& source, gui::TStrings& lines);

// A count line, an empty line and one line per service, or the line saying none
// runs, or the error line. A std::exception from the source ends the section with
// the error line and goes no further; anything else passes through.
void AppendServiceSection(sys::Services& source, gui::TStrings& lines);

// The check box that asks for the services section, and the section's header:
// Windows services are named as such, other systems' services plainly.
std::string_view ServicesCheckBoxCaption(sys::OsFamily family);
std::string_view ServicesHeader(sys::OsFamily family);
