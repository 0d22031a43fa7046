#pragma once
// What the three window drivers (headless, Qt, Windows) share of the report: the
// optional sections a user ticks, and one section read from the log's lines. No
// test framework here: the Windows benchmarks drive the window too.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The boxes of the optional sections, ticked or not ("Локализация", "Список
// процессов в системе", the services box): TickOnly({.processes = true}).
struct Sections {
  bool localization = false;
  bool processes = false;
  bool services = false;
};

// The lines below HEADER, up to the empty line before the next header or the
// end. A log without that header is a failure of the test (std::runtime_error).
inline std::vector<std::string> SectionOf(const std::vector<std::string>& lines, std::string_view header) {
  auto line = std::find(lines.begin(), lines.end(), header);
  if (line == lines.end()) throw std::runtime_error("no section " + std::string(header) + " in the report");
  std::vector<std::string> section;
  for (++line; line != lines.end(); ++line) {
    if (line->empty() && line + 1 != lines.end() && (line + 1)->starts_with("=== ")) break;
    section.push_back(*line);
  }
  return section;
}

}  // namespace testsupport
