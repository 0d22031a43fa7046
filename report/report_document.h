#pragma once
// The report's findings kept whole and written as one JSON document (the
// command line's --json): the same sections, in the same shape for both
// platforms, with the process table read into rows beside its raw lines.
#include <optional>
#include <string>
#include <vector>

#include "platform/system/os_info.h"
#include "report/report_findings.h"

// What the document says of the program and the moment it was made.
struct ReportStamp {
  std::string version;  // the program's version
  std::string created;  // ISO 8601 with the UTC offset
};

class ReportDocument final : public ReportFindings {
 public:
  explicit ReportDocument(sys::OsFamily family) : family_(family) {}

  void Begin(ReportSection section) override;
  void System(const std::string& name, const std::string& build) override;
  void Bitness(int bits) override;
  void Locale(const sys::LocaleNames& names) override;
  void ProcessLine(std::string_view line) override;
  void ServiceCount(int count) override;
  void Service(const sys::ServiceEntry& service) override;
  void Failed(std::string_view errorLine) override;

  // The document, each line ended by LF.
  std::string Json(const ReportStamp& stamp) const;

 private:
  struct Section {
    bool present = false;
    std::optional<std::string> error;
  };
  sys::OsFamily family_;
  ReportSection current_ = ReportSection::System;
  std::optional<std::string> systemName_;
  std::optional<std::string> systemBuild_;
  int bitness_ = 0;
  Section localization_;
  sys::LocaleNames locale_;
  Section processes_;
  std::vector<std::string> processLines_;
  Section services_;
  std::vector<sys::ServiceEntry> serviceRows_;
};

// A local date and time with its offset from UTC in minutes, as ISO 8601:
// 2026-12-17T21:05:09+03:00.
std::string IsoMoment(int year, int month, int day, int hour, int minute, int second, int utcOffsetMinutes);
