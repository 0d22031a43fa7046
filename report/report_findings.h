#pragma once
// What the report's sections find, before it is worded: the one result both the
// window's lines and the command line's JSON document are made from. A section
// hands each finding on as soon as it has it, so the window's log grows while a
// long table is read and nothing is held twice.
#include <string>
#include <string_view>

#include "platform/system/locale_names.h"
#include "platform/system/os_info.h"
#include "platform/system/services.h"

enum class ReportSection { System, Localization, Processes, Services };

class ReportFindings {
 public:
  virtual ~ReportFindings() = default;
  // A section begins; the findings that follow are its own.
  virtual void Begin(ReportSection section) = 0;
  // The system's name and build (not given when the system cannot be asked).
  virtual void System(const std::string& name, const std::string& build) = 0;
  // The program's bitness: 32 or 64.
  virtual void Bitness(int bits) = 0;
  virtual void Locale(const sys::LocaleNames& names) = 0;
  // One line of the listing command's table, as the command wrote it.
  virtual void ProcessLine(std::string_view line) = 0;
  // How many services run; each one follows.
  virtual void ServiceCount(int count) = 0;
  virtual void Service(const sys::ServiceEntry& service) = 0;
  // The section ends with this error line.
  virtual void Failed(std::string_view errorLine) = 0;
};
