// The cmd.exe command line built from any TEMP value. The program either refuses
// the folder, or cmd.exe, reading the line as it reads one, runs exactly the two
// commands meant (the code page switch, then tasklist.exe into the file) and
// writes into exactly the file in that folder: no value adds a command, a
// redirection or a variable expansion.
//
// CmdReading below is a model of cmd.exe's reading, after the rules documented for
// it (cmd /?, and the phases of its parser): the quotes after /c, %VAR% expanded
// before anything else and inside quotes too, !VAR! when delayed expansion is on
// (it may be, by the registry), a double quote toggling quoting, and outside
// quotes ^ escaping the next character, & && | || joining commands, < > >> and
// n> redirecting, ( ) grouping, and blanks, , ; = separating words.
#include <string>
#include <vector>

#include "platform/system/output_file_name.h"
#include "platform/system/windows/cmd_command_line.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct Redirection {
  std::string op;      // "<", ">", ">>", with its handle: "2>"
  std::string target;  // the file, its quotes removed
  bool operator==(const Redirection&) const = default;
};

struct Command {
  std::vector<std::string> words;  // as cmd passes them on, quotes kept
  std::vector<Redirection> redirections;
  bool operator==(const Command&) const = default;
};

struct CmdReading {
  std::vector<Command> commands;
  std::vector<std::string> joins;  // between the commands: "&", "&&", "|", "||"
  bool expands = false;            // some %VAR% or !VAR! may be replaced
  bool grouped = false;            // a ( or ) outside quotes
  bool cut = false;                // a line feed ends the line early
  bool operator==(const CmdReading&) const = default;
};

constexpr std::size_t kCmdLineLimit = 8191;  // cmd.exe refuses longer lines

bool IsDelimiter(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '=' || c == '\x0B' || c == '\x0C' || c == '\xFF';
}

bool IsSpecial(char c) { return c == '&' || c == '|' || c == '<' || c == '>' || c == '(' || c == ')'; }

// The text after "/c", as cmd.exe takes it from its whole command line.
std::string AfterSlashC(std::string_view line) {
  const std::size_t switchAt = line.find(" /c ");
  if (switchAt == std::string_view::npos) fuzz::Fail("the command line holds /c", fuzz::Shown(line));
  std::string rest(line.substr(switchAt + 4));
  rest.erase(0, rest.find_first_not_of(" \t"));
  // An opening quote is stripped with the last quote of the line, unless the line
  // is exactly one quoted program name with blanks and no special character.
  if (!rest.empty() && rest[0] == '"') {
    const std::size_t second = rest.find('"', 1);
    const bool twoQuotes = second != std::string::npos && rest.find('"', second + 1) == std::string::npos;
    bool plain = twoQuotes;
    bool blank = false;
    for (std::size_t i = 1; twoQuotes && i < second; ++i) {
      if (std::string_view("&<>()@^|").find(rest[i]) != std::string_view::npos) plain = false;
      if (rest[i] == ' ' || rest[i] == '\t') blank = true;
    }
    if (!(plain && blank)) {
      const std::size_t last = rest.rfind('"');
      if (last > 0) rest.erase(last, 1);
      rest.erase(0, 1);
    }
  }
  return rest;
}

CmdReading ReadAsCmd(std::string_view line) {
  CmdReading reading;
  std::string text = AfterSlashC(line);

  // Percent expansion comes first and ignores quotes: %NAME% with any name.
  const std::size_t percent = text.find('%');
  if (percent != std::string::npos && text.find('%', percent + 2) != std::string::npos) reading.expands = true;
  // With delayed expansion, !NAME! is replaced and a lone ! removed.
  if (text.find('!') != std::string::npos) reading.expands = true;
  // Carriage returns are dropped; a line feed ends the line.
  std::erase(text, '\r');
  if (const std::size_t lf = text.find('\n'); lf != std::string::npos) {
    text.resize(lf);
    reading.cut = true;
  }

  reading.commands.emplace_back();
  std::size_t i = 0;
  // One word or redirection target: up to a separator or special character outside
  // quotes. Returns it as cmd passes it on (quotes kept) and without its quotes.
  auto readToken = [&](std::string& quoted, std::string& bare) {
    bool inQuotes = false;
    while (i < text.size()) {
      const char c = text[i];
      if (c == '"') {
        inQuotes = !inQuotes;
        quoted += c;
        ++i;
        continue;
      }
      if (!inQuotes && (IsDelimiter(c) || IsSpecial(c))) break;
      if (!inQuotes && c == '^') {
        if (++i == text.size()) break;  // a caret at the end continues to a line there is none of
      }
      quoted += text[i];
      bare += text[i];
      ++i;
    }
  };
  while (i < text.size()) {
    const char c = text[i];
    Command& command = reading.commands.back();
    if (IsDelimiter(c)) {
      ++i;
    } else if (c == '&' || c == '|') {
      std::string join(1, c);
      if (i + 1 < text.size() && text[i + 1] == c) join += c;
      i += join.size();
      reading.joins.push_back(join);
      reading.commands.emplace_back();
    } else if (c == '(' || c == ')') {
      reading.grouped = true;
      ++i;
    } else if (c == '<' || c == '>') {
      Redirection redirection;
      // A handle number written right before it belongs to the redirection.
      if (!command.words.empty() && command.words.back().size() == 1 && command.words.back()[0] >= '0' &&
          command.words.back()[0] <= '9' && i > 0 && text[i - 1] == command.words.back()[0]) {
        redirection.op = command.words.back();
        command.words.pop_back();
      }
      redirection.op += c;
      ++i;
      if (c == '>' && i < text.size() && text[i] == '>') redirection.op += text[i++];
      if (i < text.size() && text[i] == '&') redirection.op += text[i++];
      while (i < text.size() && IsDelimiter(text[i])) ++i;
      std::string quoted;
      readToken(quoted, redirection.target);
      command.redirections.push_back(redirection);
    } else {
      std::string word, bare;
      readToken(word, bare);
      command.words.push_back(word);
    }
  }
  return reading;
}

std::string Described(const CmdReading& reading) {
  std::string out;
  for (std::size_t k = 0; k < reading.commands.size(); ++k) {
    if (k > 0) out += " [" + reading.joins[k - 1] + "] ";
    out += "{";
    for (const std::string& word : reading.commands[k].words) out += " word " + fuzz::Shown(word);
    for (const Redirection& r : reading.commands[k].redirections) out += " " + r.op + " " + fuzz::Shown(r.target);
    out += " }";
  }
  if (reading.expands) out += " expands a variable";
  if (reading.grouped) out += " groups";
  if (reading.cut) out += " cut at a line feed";
  return out;
}

CmdReading Expected(const std::string& path) {
  CmdReading expected;
  expected.commands = {{{"chcp", "1251"}, {{">", "nul"}}}, {{"tasklist.exe"}, {{">", path}}}};
  expected.joins = {"&&"};
  return expected;
}

}  // namespace

// The model must see what the refusal guards against, or the property proves nothing:
// lines made from such folders, unrefused, read as something else.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  const char* const unsafe[] = {
      "C:\\Temp\" & calc & \"\\",  // ends the quotes and adds a command
      "C:\\Temp\"> \"C:\\x\\",     // adds a redirection
      "C:\\%USERNAME%\\",          // expanded even inside quotes
      "C:\\a!b!\\",                // expanded with delayed expansion
      "C:\\a!b\\",                 // a lone ! dropped with delayed expansion
      "C:\\a\nb\\",                // the line ends at the line feed
  };
  for (const char* folder : unsafe) {
    const std::string path = std::string(folder) + sys::ProcessFileName(0);
    if (ReadAsCmd(sys::TasklistCommandLine(path)) == Expected(path))
      fuzz::Fail("the model of cmd.exe sees through an unsafe folder", fuzz::Shown(folder));
  }
  if (ReadAsCmd(sys::TasklistCommandLine("C:\\A (x86) & ^b\\f")) != Expected("C:\\A (x86) & ^b\\f"))
    fuzz::Fail("the model of cmd.exe reads a safe quoted path");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string value(fuzz::AsText(data, size));
  // The folder as the program takes it from TEMP, and the file it puts there.
  const std::string folder = sys::TempFolder(
      [&value](std::string_view name) { return name == "TEMP" ? value : std::string(); }, {"TEMP", "TMP"}, "", "\\/");
  if (!value.empty() && folder.substr(0, value.size()) != value) fuzz::Fail("the folder is the TEMP value");
  const std::string path = folder + sys::ProcessFileName(0x0123456789ABCDEF);
  if (!sys::SafeInCmdQuotes(path)) return 0;  // refused: no command runs

  const std::string line = sys::TasklistCommandLine(path);
  if (line.size() > kCmdLineLimit) return 0;  // cmd.exe refuses it whole
  if (!line.starts_with("cmd.exe ")) fuzz::Fail("cmd.exe is the program started", fuzz::Shown(line));

  const CmdReading reading = ReadAsCmd(line);
  FUZZ_CHECK(reading == Expected(path), "cmd.exe runs the code page switch, then tasklist.exe into the file",
             "TEMP " + fuzz::Shown(value) + "\nline " + fuzz::Shown(line) + "\nread as " + Described(reading));
  return 0;
}
