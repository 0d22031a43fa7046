#include "app/console_command.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "common/line_sink.h"
#include "platform/system/clock.h"
#include "platform/system/console.h"
#include "platform/system/os_info.h"
#include "report/report_document.h"
#include "report/report_lines.h"

namespace {

bool OnWindows() { return sys::PlatformOsFamily() == sys::OsFamily::Windows; }

// Lines end as the system's own tools end them: CR LF on Windows, LF elsewhere.
std::string_view LineEnd() { return OnWindows() ? "\r\n" : "\n"; }

// Help and messages end their lines as the system's own text does.
std::string InSystemLineEnds(std::string_view text) {
  std::string converted;
  for (const char c : text) {
    if (c == '\n') converted += LineEnd();
    else converted += c;
  }
  return converted;
}

// A line as a terminal should show it: each C0 and C1 control character but the
// tab (and DEL) as \xNN, the code point in two hex digits, so that a process
// name or a service's description cannot move the cursor, retitle the window or
// answer for the user. Files and pipes get the bytes as they are.
std::string Visible(std::string_view line) {
  std::string shown;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(line[i]);
    unsigned control = 0x100;
    if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
      control = byte;
    } else if (byte == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(line[i + 1]) <= 0x9F) {
      control = static_cast<unsigned char>(line[++i]);
    }
    if (control == 0x100) {
      shown += line[i];
      continue;
    }
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02x", control);
    shown += escape;
  }
  return shown;
}

// The report's lines on standard output, in UTF-8, written in large pieces.
class StandardOutputLines final : public LineSink {
 public:
  StandardOutputLines(sys::Console& console, bool terminal) : console_(console), terminal_(terminal) {}

  void Add(std::string_view line) override {
    if (terminal_) pending_ += Visible(line);
    else pending_ += line;
    pending_ += LineEnd();
    if (pending_.size() >= kPiece) Flush();
  }

  // True when every line so far was written.
  bool Flush() {
    if (!failed_ && !pending_.empty()) failed_ = !console_.Write(sys::Stream::Output, pending_);
    pending_.clear();
    return !failed_;
  }

 private:
  static constexpr std::size_t kPiece = 1 << 16;
  sys::Console& console_;
  bool terminal_;
  std::string pending_;
  bool failed_ = false;
};

// A message on standard error, headed by the program's name as the platform's
// tools head theirs.
void Complain(sys::Console& console, std::string_view message) {
  console.Write(sys::Stream::Error, InSystemLineEnds(std::string(CommandName()) + ": " + std::string(message)));
}

std::string Now(sys::Clock& clock) {
  const sys::LocalDateTime now = clock.Now();
  return IsoMoment(now.year, now.month, now.day, now.hour, now.minute, now.second, now.utcOffsetMinutes);
}

// Builds the report into FINDINGS; the failure's text when it ended early.
std::optional<std::string> Build(const ReportChoice& sections, const sys::Facilities& facilities,
                                 ReportFindings& findings, ReportOutcome& outcome) {
  try {
    outcome = BuildReport(sections, ReportSources::Of(facilities), findings);
    return std::nullopt;
  } catch (const std::exception& error) {
    return std::string(error.what());
  } catch (...) {
    return std::string("Неизвестная ошибка");
  }
}

constexpr std::string_view kNotWritten = "Отчёт не записан в стандартный вывод целиком.\n";

int ExitCodeOf(ReportOutcome outcome) {
  return outcome == ReportOutcome::Complete ? exit_code::kComplete : exit_code::kSectionFailed;
}

int WriteTextReport(const ReportChoice& sections, const sys::Facilities& facilities) {
  sys::Console& console = facilities.console;
  StandardOutputLines lines(console, console.IsTerminal(sys::Stream::Output));
  ReportLines words(lines, sys::PlatformOsFamily());
  ReportOutcome outcome = ReportOutcome::Complete;
  const std::optional<std::string> failure = Build(sections, facilities, words, outcome);
  // The lines built before an error stay, as they stay in the window's log.
  const bool written = lines.Flush();
  if (failure) {
    Complain(console, "Отчёт прерван: " + *failure + "\n");
    return exit_code::kNotWritten;
  }
  if (!written) {
    Complain(console, kNotWritten);
    return exit_code::kNotWritten;
  }
  return ExitCodeOf(outcome);
}

// One document or none: a report that ended early leaves standard output empty,
// since half a document is no JSON.
int WriteJsonReport(const ReportChoice& sections, const sys::Facilities& facilities) {
  sys::Console& console = facilities.console;
  const std::string created = Now(facilities.clock);
  ReportDocument document(sys::PlatformOsFamily());
  ReportOutcome outcome = ReportOutcome::Complete;
  if (const std::optional<std::string> failure = Build(sections, facilities, document, outcome)) {
    Complain(console, "Отчёт прерван: " + *failure + "\n");
    return exit_code::kNotWritten;
  }
  if (!console.Write(sys::Stream::Output, InSystemLineEnds(document.Json({QUORVANE_VERSION, created})))) {
    Complain(console, kNotWritten);
    return exit_code::kNotWritten;
  }
  return ExitCodeOf(outcome);
}

// Help and version on standard output; WHAT names it in the message when it
// cannot be written.
int WriteText(const std::string& text, std::string_view what, sys::Console& console) {
  if (console.Write(sys::Stream::Output, InSystemLineEnds(text))) return exit_code::kComplete;
  Complain(console, std::string(what) + " не записана в стандартный вывод целиком.\n");
  return exit_code::kNotWritten;
}

}  // namespace

int RunConsoleCommand(const CommandLine& command, const sys::Facilities& facilities) {
  sys::Console& console = facilities.console;
  const bool misused =
      command.action == CommandLine::Action::Misused || command.action == CommandLine::Action::OpenWindow;
  // Where the output goes is settled before anything is built: a report with
  // nowhere to go would run the listing command and ask the system for nothing.
  if (!misused && !console.Present(sys::Stream::Output)) {
    Complain(console, "Нет стандартного вывода: отчёт, справку и версию некуда вывести.\n");
    return exit_code::kNotWritten;
  }
  switch (command.action) {
    case CommandLine::Action::Report:
      return command.json ? WriteJsonReport(command.sections, facilities)
                          : WriteTextReport(command.sections, facilities);
    case CommandLine::Action::Help:
      return WriteText(HelpText(), "Справка", console);
    case CommandLine::Action::Version:
      return WriteText(VersionText(), "Версия", console);
    case CommandLine::Action::Misused:
    case CommandLine::Action::OpenWindow:
      break;
  }
  Complain(console, command.problem + "\n" + UsageText());
  return exit_code::kMisused;
}
