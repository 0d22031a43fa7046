#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "report/process_file_lines.h"
#include "report/report_lines.h"
#include "report/sections.h"
#include "report/temp_folder.h"

SectionOutcome AddProcessList(sys::ProcessTable& table, ReportFindings& findings) {
  const sys::ProcessListing& listing = table.Conventions();
  const std::string folder =
      TempFolder([&table](std::string_view name) { return table.Environment(name); }, listing.tempVariables,
                 listing.tempLastResort, listing.separators);
  const std::string startFailure = "Ошибка запуска " + listing.command;
  try {
    // The file is ours before the command runs: a file already at some name is
    // never written into or deleted, and two copies of the program never meet.
    const std::optional<std::string> path = table.CreateOutputFile(folder);
    if (!path) {
      findings.Failed(startFailure);
      return SectionOutcome::Failed;
    }
    const std::optional<int> exitCode = table.RunListing(*path);
    if (!exitCode) {
      table.RemoveFile(*path);
      findings.Failed(startFailure);
      return SectionOutcome::Failed;
    }
    const bool present = table.IsFile(*path);
    // Whatever goes wrong while reading, the lines already shown stay and the
    // file is still deleted.
    bool readFailed = false;
    sys::FileBytes file;
    if (present) {
      try {
        file = table.ReadFile(*path);
      } catch (...) {
        readFailed = true;
      }
    }
    // A command that failed and wrote nothing listed nothing: an empty section
    // would pass that off as a table without processes.
    if (*exitCode != 0 && !readFailed && !file.failed && file.bytes.empty()) {
      table.RemoveFile(*path);
      findings.Failed(startFailure);
      return SectionOutcome::Failed;
    }
    if (!present) return SectionOutcome::Built;
    if (!readFailed) {
      try {
        // Straight from the file's bytes into the log: a table of many lines is
        // not copied line by line on the way.
        ForEachProcessFileLine(file.bytes, listing.unmarked, file.failed ? FileRead::BrokenOff : FileRead::Whole,
                               [&findings](std::string_view line) { findings.ProcessLine(line); });
        readFailed = file.failed;
      } catch (...) {
        readFailed = true;
      }
    }
    if (readFailed) findings.Failed("Ошибка чтения файла процессов.");
    table.RemoveFile(*path);
    return readFailed ? SectionOutcome::Failed : SectionOutcome::Built;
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
