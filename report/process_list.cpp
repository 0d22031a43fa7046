#include <exception>
#include <string>
#include <string_view>

#include "report/process_file_lines.h"
#include "report/report_lines.h"
#include "report/sections.h"

namespace {

// A command that ended abnormally (killed by a signal, an exception status)
// failed whatever it wrote; one that ended with an error code failed when it
// wrote nothing or stopped inside a line.
bool CommandFailed(int exitCode, std::string_view output) {
  if (exitCode < 0) return true;
  return exitCode != 0 && (output.empty() || EndsInsideALine(output));
}

}  // namespace

SectionOutcome AddProcessList(sys::ProcessTable& table, ReportFindings& findings) {
  using End = sys::ListingResult::End;
  const sys::ListingResult listing = table.List();
  const std::string startFailure = "Ошибка запуска " + listing.command;
  try {
    if (listing.end == End::NotStarted) {
      findings.Failed(startFailure);
      return SectionOutcome::Failed;
    }
    if (listing.end == End::Error) {
      findings.Failed("Исключение: " + listing.failure);
      return SectionOutcome::Failed;
    }
    // Whatever goes wrong while reading, the lines already read are shown.
    bool readFailed = listing.end == End::ReadFailed;
    const bool commandFailed = !readFailed && CommandFailed(listing.exitCode, listing.bytes);
    // A command that failed and wrote nothing listed nothing: an empty section
    // would pass that off as a table without processes.
    if (commandFailed && listing.bytes.empty()) {
      findings.Failed(startFailure);
      return SectionOutcome::Failed;
    }
    try {
      // Straight from the file's bytes into the log, each line handed on as it
      // is cut, so the log grows while a long table is read and the table is not
      // copied line by line on the way. A failed command's cut last line is
      // dropped like a broken-off read's: its numbers may be cut short.
      const FileRead read = readFailed || commandFailed ? FileRead::BrokenOff : FileRead::Whole;
      ForEachProcessFileLine(listing.bytes, listing.unmarked, read,
                             [&findings](std::string_view line) { findings.ProcessLine(line); });
    } catch (...) {
      readFailed = true;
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
    // An error of the log the lines go to ends the section the same way.
    findings.Failed(std::string("Исключение: ") + error.what());
    return SectionOutcome::Failed;
  }
}

SectionOutcome AddProcessList(sys::ProcessTable& source, LineSink& lines) {
  ReportLines words(lines, sys::PlatformOsFamily());
  return AddProcessList(source, words);
}
