#pragma once
// What the program's arguments ask for. Without an option the window opens, as
// it always has; an argument that is no option (a file dropped on the program),
// and everything after "--", is left alone.
#include <string>
#include <string_view>
#include <vector>

#include "report/report.h"

struct CommandLine {
  enum class Action {
    OpenWindow,  // no option: the window
    Report,      // --report: the report to standard output, with no window
    Help,        // --help
    Version,     // --version
    Misused,     // an option the program does not know, or one that needs --report
  };
  Action action = Action::OpenWindow;
  ReportChoice sections;  // the sections --report adds
  bool json = false;      // --json: the report as one JSON document
  std::string problem;    // what is wrong, when misused
};

// ARGUMENTS: those after the program's name, in UTF-8.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The exit codes of a run from the command line.
namespace exit_code {
constexpr int kComplete = 0;       // done; with --report, every section was built
constexpr int kSectionFailed = 1;  // the whole report was written, a section ended with its error line
constexpr int kMisused = 2;        // an unknown option, or a section option without --report
constexpr int kNotWritten = 3;     // the report could not be built or written whole
constexpr int kNoDisplay = 3;      // the window could not open: no display
}  // namespace exit_code

// The program's name as a user types it; messages on standard error start with it.
std::string_view CommandName();
// How to call the program, in two lines.
std::string UsageText();
// The usage, what each option does and what the exit codes mean.
std::string HelpText();
// The program's name and version.
std::string VersionText();
