/*
 * Turns the lines of a process listing into ProcessRow values. TasklistRows finds the rule made of
 * "=" runs, takes the start of each run as a column start, and cuts every later line at those
 * starts, counting whole characters. PsRows splits each line from the right instead. Both keep a
 * row only when its name is non-empty and its PID, session and memory parse through Number, and
 * they skip any other line without error. Characters, Trimmed and IsBlank work in whole UTF-8
 * characters, so columns line up for multibyte text.
 */
#include "report/process_rows.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// The line's characters as pieces of its UTF-8 text: columns count characters,
// a Cyrillic name's letters take two bytes each.
std::vector<std::string_view> Characters(std::string_view line) {
  std::vector<std::string_view> characters;
  std::size_t i = 0;
  while (i < line.size()) {
    std::size_t length = 1;
    while (i + length < line.size() && (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80) ++length;
    characters.push_back(line.substr(i, length));
    i += length;
  }
  return characters;
}

bool IsBlank(std::string_view character) {
  return character == " " || character == "\t" || character == "\u00A0" || character == "\u202F";
}

std::string Trimmed(const std::vector<std::string_view>& characters, std::size_t from, std::size_t to) {
  // On a short line the last column's end can fall before FROM; then neither loop runs and the
  // field is empty.
  to = std::min(to, characters.size());
  while (from < to && IsBlank(characters[from])) ++from;
  while (to > from && IsBlank(characters[to - 1])) --to;
  std::string text;
  for (std::size_t i = from; i < to; ++i) text += characters[i];
  return text;
}

bool IsDigit(std::string_view character) { return character.size() == 1 && character[0] >= '0' && character[0] <= '9'; }

// Digits alone ("4321"), or, for a figure (GROUPED), digits in groups parted by
// one separator each, then a unit that holds no digit: "95 320 КБ", "1.234 K", "8".
std::optional<std::uint64_t> Number(std::string_view field, bool grouped) {
  const std::vector<std::string_view> characters = Characters(field);
  std::size_t end = characters.size();
  while (end > 0 && !IsDigit(characters[end - 1])) --end;
  if (end == 0 || (!grouped && end != characters.size())) return std::nullopt;
  std::uint64_t value = 0;
  bool separated = true;  // no separator may open the figure or follow another
  for (std::size_t i = 0; i < end; ++i) {
    if (IsDigit(characters[i])) {
      const std::uint64_t digit = static_cast<std::uint64_t>(characters[i][0] - '0');
      // Refuses a value above UINT64_MAX instead of letting it wrap.
      if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
      value = value * 10 + digit;
      separated = false;
      continue;
    }
    const bool separator = IsBlank(characters[i]) || characters[i] == "." || characters[i] == "," ||
                           characters[i] == "'" || characters[i] == "\u2009";
    // A separator is refused at the start or right after another, so "95 320" gives 95320 while
    // "95  320" gives nothing.
    if (!grouped || !separator || separated) return std::nullopt;
    separated = true;
  }
  return value;
}

bool IsRule(std::string_view line) {
  // A rule holds only "=" and spaces, with at least one "="; an empty line is not a rule.
  bool any = false;
  for (const char c : line) {
    if (c == '=') any = true;
    else if (c != ' ') return false;
  }
  return any;
}

// Where each column starts: at each run of the rule's "=".
std::vector<std::size_t> ColumnStarts(std::string_view rule) {
  std::vector<std::size_t> starts;
  // These are byte positions in the rule, which is plain ASCII, so they equal the character
  // positions that Characters gives for the table's lines.
  for (std::size_t i = 0; i < rule.size(); ++i)
    if (rule[i] == '=' && (i == 0 || rule[i - 1] != '=')) starts.push_back(i);
  return starts;
}

}  // namespace

std::vector<ProcessRow> TasklistRows(const std::vector<std::string>& lines) {
  std::vector<ProcessRow> rows;
  std::size_t at = 0;
  while (at < lines.size() && !IsRule(lines[at])) ++at;
  if (at == lines.size()) return rows;
  const std::vector<std::size_t> starts = ColumnStarts(lines[at]);
  // With fewer than five columns the name, PID, session name, session and memory cannot all be
  // read, so no rows are returned.
  if (starts.size() < 5) return rows;
  for (++at; at < lines.size(); ++at) {
    const std::vector<std::string_view> characters = Characters(lines[at]);
    const auto field = [&](std::size_t column) {
      // The last column runs to the line's end, so a memory figure wider than its rule run is kept
      // whole.
      return Trimmed(characters, starts[column], column + 1 < starts.size() ? starts[column + 1] : characters.size());
    };
    const std::optional<std::uint64_t> pid = Number(field(1), false);
    const std::optional<std::uint64_t> session = Number(field(3), false);
    const std::optional<std::uint64_t> memory = Number(field(4), true);
    const std::string name = field(0);
    // Blank lines, notes and any line whose numbers fail are skipped here.
    if (name.empty() || !pid || !session || !memory) continue;
    rows.push_back({name, *pid, field(2), *session, *memory});
  }
  return rows;
}

std::vector<ProcessRow> PsRows(const std::vector<std::string>& lines) {
  std::vector<ProcessRow> rows;
  for (const std::string& line : lines) {
    // The last four blank-parted fields, from the right.
    std::string_view rest = line;
    // Fields are filled right to left: [3] is memory, [2] the session, [1] the terminal, [0] the
    // PID. For "Web Content 1234 ? 1200 20480" the name left over is "Web Content".
    std::string_view fields[4];
    bool whole = true;
    for (int i = 3; i >= 0; --i) {
      while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
      const std::size_t blank = rest.find_last_of(' ');
      if (blank == std::string_view::npos) {
        // A line needs a blank before each of the four fields. "1234 ? 1200 20480", which has no
        // name, fails here and gives no row.
        whole = false;
        break;
      }
      fields[i] = rest.substr(blank + 1);
      rest = rest.substr(0, blank);
    }
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (!whole || rest.empty()) continue;
    const std::optional<std::uint64_t> pid = Number(fields[0], false);
    const std::optional<std::uint64_t> session = Number(fields[2], false);
    // Memory is read ungrouped here, so the header line fails at its first number field ("PID")
    // and gives no row.
    const std::optional<std::uint64_t> memory = Number(fields[3], false);
    if (!pid || !session || !memory) continue;
    rows.push_back({std::string(rest), *pid, std::string(fields[1]), *session, *memory});
  }
  return rows;
}
