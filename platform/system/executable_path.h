#pragma once
// The full path of the running program's own executable file.
#include <string>

namespace sys {

class ExecutablePath {
 public:
  virtual ~ExecutablePath() = default;
  // UTF-8; raises Exception when the system cannot tell it.
  virtual std::string Path() = 0;
};

}  // namespace sys
