#pragma once
// The process table as both platforms list it: the command is started writing
// into a fresh file of ours, waited for, and the file read and deleted. The
// order of the steps, and the file's deletion on every way out, are kept here
// once; each platform gives the steps themselves.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_encoding.h"
#include "platform/system/process_table.h"

namespace sys {

// What differs between the platforms' listing commands and temporary folders.
struct ListingConventions {
  std::vector<std::string> tempVariables;  // looked up in order for the folder
  std::string tempLastResort;              // the folder when none is set; empty: current folder
  std::string separators;                  // path separators; the first is the one added
  TextEncoding unmarked;                   // how the command's output is encoded without a mark
  std::string command;                     // the listing command's name, as the user knows it
};

// A file's bytes; when reading broke off, those read so far.
struct FileBytes {
  std::string bytes;
  bool failed = false;
};

class FileProcessTable : public ProcessTable {
 public:
  ListingResult List() final;

  virtual const ListingConventions& Conventions() = 0;
  // The value of an environment variable, its name compared without regard to
  // case; empty when it is missing.
  virtual std::string Environment(std::string_view name) = 0;
  // Creates a new, empty file in FOLDER (which ends with its separator, or is
  // empty for the current folder) under a unique name starting with
  // "processes", only if nothing is at that name, readable by the user alone
  // where the system has such rights. Empty when the folder cannot be used for
  // the command or the file cannot be made; nothing is then left behind.
  virtual std::optional<std::string> CreateOutputFile(const std::string& folder) = 0;
  // Starts the listing command, hidden and without a shell of the program's,
  // with its output into PATH (on Linux only the file CreateOutputFile made
  // there), and waits for its end without a time limit. Its exit code as
  // ListingResult::exitCode has it; empty when the command could not be started.
  virtual std::optional<int> RunListing(const std::string& path) = 0;
  // True when the command's output is at PATH: on Windows a file (not a
  // folder; a link counts when its target is a file); on Linux anything at all,
  // so that whatever took the place of the file made for the command reads as
  // a failure instead of as no output.
  virtual bool IsFile(const std::string& path) = 0;
  // The bytes of the file at PATH. On Linux only the regular file that
  // CreateOutputFile made there is read: anything else at that name (a link, a
  // named pipe, another file) fails at once.
  virtual FileBytes ReadFile(const std::string& path) = 0;
  virtual void RemoveFile(const std::string& path) = 0;

};

}  // namespace sys
