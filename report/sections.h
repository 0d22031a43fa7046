#pragma once
// The report's sections, each reading its facility and handing what it finds on
// (report_findings.h); the overloads with lines word it as the window's log
// does. The report calls them with the platform's facilities; tests call them
// with substitutes.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/line_sink.h"
#include "report/report_findings.h"
#include "platform/system/locale_names.h"
#include "platform/system/os_info.h"
#include "platform/system/process_table.h"
#include "platform/system/services.h"

// How a section ended: with what it lists, or with its error line.
enum class SectionOutcome { Built, Failed };

// The system's name and build; nothing when the system cannot be asked.
void AddOSInfo(sys::OsInfo& source, ReportFindings& findings);
void AddOSInfo(sys::OsInfo& source, LineSink& lines);

// The Windows name the report shows for a major and minor version number.
std::string WindowsName(std::uint32_t major, std::uint32_t minor);

// The language and country of the user's locale.
void AddLocalizationInfo(sys::LocaleInfo& source, ReportFindings& findings);
void AddLocalizationInfo(sys::LocaleInfo& source, LineSink& lines);

// The system's process table as its listing command prints it, or the one line
// that says why it is missing ("Ошибка запуска …", "Ошибка чтения файла
// процессов.", "Исключение: …": the section failed).
SectionOutcome AddProcessList(sys::ProcessTable& source, ReportFindings& findings);
SectionOutcome AddProcessList(sys::ProcessTable& source, LineSink& lines);

// A count line, an empty line and one line per service, or the line saying none
// runs, or the error line. A std::exception from the source ends the section with
// the error line and goes no further; anything else passes through.
SectionOutcome AddServiceList(sys::Services& source, ReportFindings& findings);
SectionOutcome AddServiceList(sys::Services& source, LineSink& lines);

// The check box that asks for the services section, and the section's header:
// Windows services are named as such, other systems' services plainly.
std::string_view ServicesCheckBoxCaption(sys::OsFamily family);
std::string_view ServicesHeader(sys::OsFamily family);
