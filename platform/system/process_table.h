#pragma once
// The process table as the system's own listing command prints it: one call
// runs the command and answers with what it wrote and how it ended.
#include <string>

#include "common/text_encoding.h"

namespace sys {

// One run of the listing command.
struct ListingResult {
  enum class End {
    NotStarted,  // no file could be made for its output, or it could not be started
    Ran,         // it ran to its end: exitCode says how, bytes hold all it wrote
    ReadFailed,  // it ran, but its output could not be read to the end: bytes hold what was
    Error,       // an error stopped the listing: failure holds its text
  };

  std::string command;                          // the listing command's name, as the user knows it
  TextEncoding unmarked = TextEncoding::Utf8;   // how its output is encoded without a mark
  End end = End::NotStarted;
  // Its exit code (0 when the system cannot tell), negative when it ended
  // abnormally: minus the signal that killed it (Linux), an exception status
  // such as 0xC0000005 read as a signed number (Windows).
  int exitCode = 0;
  std::string bytes;    // its output as the file held it; empty when it left no file
  std::string failure;  // the error's own text
};

class ProcessTable {
 public:
  virtual ~ProcessTable() = default;
  // Runs the listing command into a fresh file of ours in the temporary folder,
  // waits for it without a time limit, reads the file and deletes it. An error
  // that is no std::exception passes through, the file deleted all the same.
  virtual ListingResult List() = 0;

};

}  // namespace sys
