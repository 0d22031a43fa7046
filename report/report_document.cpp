/*
 * Collects one report's findings as they arrive and writes them out afterwards as JSON text. Begin
 * records which section the following calls belong to, so Failed can attach its error line to the
 * process or service section. Json writes the system part and then only the sections Begin marked
 * present. For the process table it reads the raw lines into rows with the parser for the
 * document's OS family.
 */
#include "report/report_document.h"

#include <cstdio>
#include <cstdlib>

#include "report/json_text.h"
#include "report/process_rows.h"

void ReportDocument::Begin(ReportSection section) {
  current_ = section;
  // Only the optional sections are marked; the system part is always written.
  if (section == ReportSection::Localization) localization_.present = true;
  if (section == ReportSection::Processes) processes_.present = true;
  if (section == ReportSection::Services) services_.present = true;
}

void ReportDocument::System(const std::string& name, const std::string& build) {
  systemName_ = name;
  systemBuild_ = build;
}

void ReportDocument::Bitness(int bits) { bitness_ = bits; }

void ReportDocument::Locale(const sys::LocaleNames& names) { locale_ = names; }

void ReportDocument::ProcessLine(std::string_view line) { processLines_.emplace_back(line); }

// The count is not kept, because the stored rows already give it.
void ReportDocument::ServiceCount(int /*count*/) {}

void ReportDocument::Service(const sys::ServiceEntry& service) { serviceRows_.push_back(service); }

void ReportDocument::Failed(std::string_view errorLine) {
  // An error line that arrives during the system or localization section is dropped.
  if (current_ == ReportSection::Processes) processes_.error = std::string(errorLine);
  if (current_ == ReportSection::Services) services_.error = std::string(errorLine);
}

namespace {

// A system that could not be asked leaves its name and build unset, and they are written as null.
std::string OrNull(const std::optional<std::string>& text) { return text ? JsonString(*text) : "null"; }

}  // namespace

std::string ReportDocument::Json(const ReportStamp& stamp) const {
  std::string json = "{\n";
  json += "  \"program\": {\"name\": \"Quorvane\", \"version\": " + JsonString(stamp.version) + "},\n";
  json += "  \"created\": " + JsonString(stamp.created) + ",\n";
  json += "  \"system\": {\"name\": " + OrNull(systemName_) + ", \"build\": " + OrNull(systemBuild_) +
          ", \"bitness\": " + std::to_string(bitness_) + "}";
  if (localization_.present) {
    json += ",\n  \"localization\": {\"language\": " + JsonString(locale_.language) +
            ", \"country\": " + JsonString(locale_.country) + "}";
  }
  if (processes_.present) {
    json += ",\n  \"processes\": {\n";
    // A failed process section writes its error in place of rows, but still lists its raw lines.
    if (processes_.error) {
      json += "    \"error\": " + JsonString(*processes_.error) + ",\n";
    } else {
      json += "    \"rows\": [";
      const std::vector<ProcessRow> rows =
          family_ == sys::OsFamily::Windows ? TasklistRows(processLines_) : PsRows(processLines_);
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const ProcessRow& row = rows[i];
        json += i == 0 ? "\n      " : ",\n      ";
        json += "{\"name\": " + JsonString(row.name) + ", \"pid\": " + std::to_string(row.pid) +
                ", \"session_name\": " + JsonString(row.sessionName) + ", \"session\": " +
                std::to_string(row.session) + ", \"memory_kib\": " + std::to_string(row.memoryKib) + "}";
      }
      // An empty list closes on the same line, as "rows": [].
      json += rows.empty() ? "],\n" : "\n    ],\n";
    }
    json += "    \"lines\": [";
    for (std::size_t i = 0; i < processLines_.size(); ++i) {
      json += i == 0 ? "\n      " : ",\n      ";
      json += JsonString(processLines_[i]);
    }
    json += processLines_.empty() ? "]\n  }" : "\n    ]\n  }";
  }
  if (services_.present) {
    json += ",\n  \"services\": {";
    if (services_.error) {
      json += "\"error\": " + JsonString(*services_.error) + "}";
    } else {
      json += "\"rows\": [";
      for (std::size_t i = 0; i < serviceRows_.size(); ++i) {
        const sys::ServiceEntry& service = serviceRows_[i];
        json += i == 0 ? "\n    " : ",\n    ";
        json += "{\"key\": " + JsonString(service.key) + ", \"display\": " + JsonString(service.display) +
                ", \"state\": " + JsonString(service.state) + "}";
      }
      json += serviceRows_.empty() ? "]}" : "\n  ]}";
    }
  }
  json += "\n}\n";
  return json;
}

std::string IsoMoment(int year, int month, int day, int hour, int minute, int second, int utcOffsetMinutes) {
  const int offset = std::abs(utcOffsetMinutes);
  char text[40];
  // The sign is written apart from the absolute value: -330 minutes gives "-05:30", and 180 gives
  // "+03:00".
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", year, month, day, hour, minute, second,
                utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
  return text;
}
