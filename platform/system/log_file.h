#pragma once
// The log file: opened for appending (created when missing, what it held kept),
// written line by line, closed. Every failure raises EInOutError.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "common/exception.h"

namespace sys {

// A failed file operation; the message is the platform's text for the failure
// ("Access denied", "Disk Full", or the system's own text).
class EInOutError : public Exception {
 public:
  using Exception::Exception;
};

// What is written counts once Close succeeds: a file given up before that (a
// write failed, the save stopped) loses the bytes this file wrote, so it never
// keeps a part of a block. Only those: when the file no longer ends right after
// them (another program wrote or shortened it meanwhile), it stays as it is.
// The file is held for this save alone from the open to the close, so two
// saves into one file, from two copies of the program, never mix their blocks.
class AppendFile {
 public:
  // The size of the pieces a long text goes out in: large enough for the disk's
  // full speed, small enough that no copy of a long log is ever made.
  static constexpr std::size_t kPieceBytes = 128 * 1024;

  // Closes the file if it is still open, ignoring a failure, after cutting away
  // what it wrote.
  virtual ~AppendFile() = default;
  // Writes the text's bytes unchanged, then CR LF: from where the text lives, in
  // pieces, the line end with the last one.
  void WriteLine(std::string_view text) {
    while (text.size() > kPieceBytes) {
      Write(text.substr(0, kPieceBytes));
      text.remove_prefix(kPieceBytes);
    }
    std::string last;
    last.reserve(text.size() + 2);
    last.append(text).append("\r\n");
    Write(last);
  }
  // Writes the bytes unchanged, all of them or an error.
  virtual void Write(std::string_view bytes) = 0;
  // Writes out what is pending and closes the file.
  virtual void Close() = 0;
};

class LogFiles {
 public:
  virtual ~LogFiles() = default;
  // How long an open waits while another save (another copy of the program)
  // holds the file, before it fails.
  static constexpr std::chrono::milliseconds kBusyPatience{10000};

  // Opens the file at path (UTF-8) for writing at its end; a missing file is
  // created empty. Waits, at most kBusyPatience, while another save holds it.
  virtual std::unique_ptr<AppendFile> OpenForAppend(const std::string& path) = 0;
};

}  // namespace sys
