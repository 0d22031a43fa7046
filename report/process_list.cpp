#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "report/process_file_lines.h"
#include "report/report_lines.h"
#include "report/sections.h"
#include "report/temp_folder.h"

namespace {

// The file made for the command, deleted on every way out of the section, an
// error's included: it is ours, and nobody else would ever remove it.
class MadeFile {
 public:
  explicit MadeFile(sys::ProcessTable& table) : table_(table) {}
  ~MadeFile() {
    try {
      if (path_) table_.RemoveFile(*path_);
    } catch (...) {
      // The section has its outcome already; a file that cannot go stays.
    }
  }
  MadeFile(const MadeFile&) = delete;
  MadeFile& operator=(const MadeFile&) = delete;

  std::optional<std::string>& path() { return path_; }

 private:
  sys::ProcessTable& table_;
  std::optional<std::string> path_;
};

// A command that ended abnormally (killed by a signal, an exception status)
// failed whatever it wrote; one that ended with an error code failed when it
// wrote nothing or stopped inside a line.
bool CommandFailed(int exitCode, std::string_view output) {
  if (exitCode < 0) return true;
  return exitCode != 0 && (output.empty() || EndsInsideALine(output));
}

}  // namespace

SectionOutcome AddProcessList(sys::ProcessTable& table, ReportFindings& findings) {
  const sys::ProcessListing& listing = table.Conventions();
  const std::string folder =
      TempFolder([&table](std::string_view name) { return table.Environment(name); }, listing.tempVariables,
                 listing.tempLastResort, listing.separators);
  const std::string startFailure = "Ошибка запуска " + listing.command;
  MadeFile made(table);
  try {
    // The file is ours before the command runs: a file already at some name is
    // never written into or deleted, and two copies of the program never meet.
    made.path() = table.CreateOutputFile(folder);
    if (!made.path()) {
      findings.Failed(startFailure);
      return SectionOutcome::Failed;
    }
    const std::string path = *made.path();
    const std::optional<int> exitCode = table.RunListing(path);
    if (!exitCode) {
      findings.Failed(startFailure);
      return SectionOutcome::Failed;
    }
    const bool present = table.IsFile(path);
    // Whatever goes wrong while reading, the lines already shown stay and the
    // file is still deleted.
    bool readFailed = false;
    sys::FileBytes file;
    if (present) {
      try {
        file = table.ReadFile(path);
      } catch (...) {
        readFailed = true;
      }
    }
    const bool commandFailed = !readFailed && !file.failed && CommandFailed(*exitCode, file.bytes);
    // A command that failed and wrote nothing listed nothing: an empty section
    // would pass that off as a table without processes.
    if (commandFailed && file.bytes.empty()) {
      findings.Failed(startFailure);
      return SectionOutcome::Failed;
    }
    // Nothing of ours is there to delete.
    if (!present) {
      made.path().reset();
      return SectionOutcome::Built;
    }
    if (!readFailed) {
      try {
        // Straight from the file's bytes into the log: a table of many lines is
        // not copied line by line on the way. A failed command's cut last line
        // is dropped like a broken-off read's: its numbers may be cut short.
        const FileRead read = file.failed || commandFailed ? FileRead::BrokenOff : FileRead::Whole;
        ForEachProcessFileLine(file.bytes, listing.unmarked, read, [&findings](std::string_view line) { findings.ProcessLine(line); });
        readFailed = file.failed;
      } catch (...) {
        readFailed = true;
      }
    }
    if (readFailed) {
      findings.Failed("Ошибка чтения файла процессов.");
      return SectionOutcome::Failed;
    }
    // What the command wrote stays above the line that says it is not the whole table.
    if (commandFailed) {
      findings.Failed(startFailure);
      return SectionOutcome::Failed;
    }
    return SectionOutcome::Built;
  } catch (const std::exception& error) {
    // Any runtime error, not only the program's own class, ends the section here.
    findings.Failed(std::string("Исключение: ") + error.what());
    return SectionOutcome::Failed;
  }
}

SectionOutcome AddProcessList(sys::ProcessTable& source, LineSink& lines) {
  ReportLines words(lines, sys::PlatformOsFamily());
  return AddProcessList(source, words);
}
