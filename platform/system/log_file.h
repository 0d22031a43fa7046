#pragma once
// The log file: opened for appending (created when missing, never truncated),
// written line by line, closed. Every failure raises EInOutError.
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

class AppendFile {
 public:
  // Closes the file if it is still open, ignoring a failure.
  virtual ~AppendFile() = default;
  // Writes the text's bytes unchanged, then CR LF, in one write.
  void WriteLine(std::string_view text) {
    std::string line;
    line.reserve(text.size() + 2);
    line.append(text).append("\r\n");
    Write(line);
  }
  // Writes the bytes unchanged, all of them or an error.
  virtual void Write(std::string_view bytes) = 0;
  // Writes out what is pending and closes the file.
  virtual void Close() = 0;
};

class LogFiles {
 public:
  virtual ~LogFiles() = default;
  // Opens the file at path (UTF-8) for writing at its end; a missing file is created empty.
  virtual std::unique_ptr<AppendFile> OpenForAppend(const std::string& path) = 0;
  static LogFiles& Platform();
};

}  // namespace sys
