#pragma once
// What the program has when it is run as a command: its arguments, and its
// standard output and error.
#include <string>
#include <string_view>
#include <vector>

namespace sys {

enum class Stream { Output, Error };

class Console {
 public:
  virtual ~Console() = default;
  // The arguments after the program's name, in UTF-8; ARGC and ARGV are main's.
  virtual std::vector<std::string> Arguments(int argc, char** argv) = 0;
  // Whether the stream goes anywhere (a file, a pipe, a terminal), as the
  // program was started: a command with nowhere to write builds nothing.
  virtual bool Present(Stream stream) = 0;
  // Whether the stream is a terminal, which control characters would steer.
  virtual bool IsTerminal(Stream stream) = 0;
  // Writes UTF-8 text to the stream: to a file or a pipe as these bytes, to a
  // console as the characters they stand for. False when it was not written whole.
  virtual bool Write(Stream stream, std::string_view text) = 0;
};

}  // namespace sys
