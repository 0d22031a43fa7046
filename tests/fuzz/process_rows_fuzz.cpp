// The process table's lines read into rows, and texts written as JSON strings,
// any bytes. Besides reading any table without fault: every row has a name and
// comes from a line that holds its figures; a ps line made from a row reads back
// as that row; a JSON string is valid UTF-8, quoted, and holds no raw control
// character.
#include <sstream>
#include <string>
#include <vector>

#include "report/json_text.h"
#include "report/process_rows.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

void CheckRows(const std::vector<ProcessRow>& rows, const std::vector<std::string>& lines) {
  for (const ProcessRow& row : rows) {
    if (row.name.empty()) fuzz::Fail("a row without a name");
    bool found = false;
    for (const std::string& line : lines)
      if (line.find(row.name) != std::string::npos && line.find(std::to_string(row.pid)) != std::string::npos)
        found = true;
    if (!found) fuzz::Fail("a row no line holds", row.name);
  }
}

void CheckJson(std::string_view text) {
  const std::string json = JsonString(text);
  if (json.size() < 2 || json.front() != '"' || json.back() != '"') fuzz::Fail("JSON string not quoted", json);
  if (!fuzz::IsValidUtf8(json)) fuzz::Fail("JSON string not UTF-8", fuzz::Shown(json));
  for (const char c : json)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) fuzz::Fail("a raw control in a JSON string", fuzz::Shown(json));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  const std::vector<std::string> lines = Lines(text);
  CheckRows(TasklistRows(lines), lines);
  CheckRows(PsRows(lines), lines);
  CheckJson(text);
  // A row written as ps writes it reads back whole: the first line's words (the
  // name keeps its inner blanks) with figures taken from the input's size.
  std::string name = lines.front();
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.erase(0, 1);
  if (!name.empty() && name.find('\t') == std::string::npos) {
    std::ostringstream line;
    line << name << "  " << size << " pts/" << size % 7 << " " << size / 3 << " " << size * 4;
    const std::vector<ProcessRow> rows = PsRows({line.str()});
    if (rows.size() != 1 || rows[0].name != name || rows[0].pid != size || rows[0].sessionName != "pts/" + std::to_string(size % 7) ||
        rows[0].session != size / 3 || rows[0].memoryKib != size * 4)
      fuzz::Fail("a ps line does not read back", fuzz::Shown(line.str()));
  }
  return 0;
}
