#include "app/console_command.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "common/line_sink.h"
#include "platform/system/console.h"
#include "platform/system/facility.h"
#include "platform/system/os_info.h"

namespace {

// The report's lines on standard output: UTF-8, each ended by CR LF as in the
// log, written in large pieces.
class StandardOutputLines final : public LineSink {
 public:
  explicit StandardOutputLines(sys::Console& console) : console_(console) {}

  void Add(std::string_view line) override {
    pending_ += line;
    pending_ += "\r\n";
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
  std::string pending_;
  bool failed_ = false;
};

// Help and messages end their lines as the system's own text does.
std::string InSystemLineEnds(std::string_view text) {
  if (sys::PlatformOsFamily() != sys::OsFamily::Windows) return std::string(text);
  std::string converted;
  for (const char c : text) {
    if (c == '\n') converted += '\r';
    converted += c;
  }
  return converted;
}

int WriteReport(const ReportChoice& sections, sys::Console& console) {
  StandardOutputLines lines(console);
  ReportOutcome outcome = ReportOutcome::Complete;
  std::optional<std::string> failure;
  try {
    outcome = BuildReport(sections, ReportSources::InUse(), lines);
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "Неизвестная ошибка";
  }
  // The lines built before an error stay, as they stay in the window's log.
  const bool written = lines.Flush();
  if (failure) {
    console.Write(sys::Stream::Error, InSystemLineEnds("Отчёт прерван: " + *failure + "\n"));
    return exit_code::kNotWritten;
  }
  if (!written) {
    console.Write(sys::Stream::Error, InSystemLineEnds("Отчёт не записан в стандартный вывод целиком.\n"));
    return exit_code::kNotWritten;
  }
  return outcome == ReportOutcome::Complete ? exit_code::kComplete : exit_code::kSectionFailed;
}

// Help and version on standard output.
int WriteText(const std::string& text, sys::Console& console) {
  return console.Write(sys::Stream::Output, InSystemLineEnds(text)) ? exit_code::kComplete : exit_code::kNotWritten;
}

}  // namespace

int RunConsoleCommand(const CommandLine& command) {
  sys::Console& console = sys::Use<sys::Console>();
  switch (command.action) {
    case CommandLine::Action::Report:
      return WriteReport(command.sections, console);
    case CommandLine::Action::Help:
      return WriteText(HelpText(), console);
    case CommandLine::Action::Version:
      return WriteText(VersionText(), console);
    case CommandLine::Action::Misused:
    case CommandLine::Action::OpenWindow:
      break;
  }
  console.Write(sys::Stream::Error, InSystemLineEnds(command.problem + "\n" + UsageText()));
  return exit_code::kMisused;
}
