#pragma once
// The information command: the whole report for a choice of sections, from the
// system's facilities, line by line. The window and the command line both build
// their report here.
#include "common/line_sink.h"
#include "report/report_findings.h"
#include "platform/system/facilities.h"
#include "platform/system/locale_names.h"
#include "platform/system/os_info.h"
#include "platform/system/process_table.h"
#include "platform/system/services.h"

// Which of the optional sections to add; the system section is always there.
struct ReportChoice {
  bool localization = false;
  bool processes = false;
  bool services = false;
};

// The facilities the report asks.
struct ReportSources {
  sys::OsInfo& os;
  sys::LocaleInfo& locale;
  sys::ProcessTable& processes;
  sys::Services& services;
  sys::OsFamily family;

  static ReportSources Of(const sys::Facilities& facilities);
};

// Whether every section was built, or one at least ended with its error line.
enum class ReportOutcome { Complete, SectionFailed };

// The system section with the program's bitness, then each chosen section, in
// the window's order, handed to FINDINGS.
ReportOutcome BuildReport(const ReportChoice& choice, const ReportSources& sources, ReportFindings& findings);
// The same worded as the window's log: each section after an empty line and its header.
ReportOutcome BuildReport(const ReportChoice& choice, const ReportSources& sources, LineSink& lines);
