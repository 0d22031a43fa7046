/*
 * Declares ReportLines, the ReportFindings that writes each finding straight to a LineSink. It
 * holds the sink by reference, so the sink must outlive it, and it keeps the OS family that picks
 * the services header.
 */
#pragma once
// The report's findings worded as the window's log lines (the text report).
#include "common/line_sink.h"
#include "platform/system/os_info.h"
#include "report/report_findings.h"

class ReportLines final : public ReportFindings {
 public:
  ReportLines(LineSink& lines, sys::OsFamily family) : lines_(lines), family_(family) {}

  void Begin(ReportSection section) override;
  void System(const std::string& name, const std::string& build) override;
  void Bitness(int bits) override;
  void Locale(const sys::LocaleNames& names) override;
  void ProcessLine(std::string_view line) override;
  void ServiceCount(int count) override;
  void Service(const sys::ServiceEntry& service) override;
  void Failed(std::string_view errorLine) override;

 private:
  LineSink& lines_;
  sys::OsFamily family_;
};
