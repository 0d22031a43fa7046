#pragma once
// What posix_spawn takes from a Linux test that starts a program: its arguments,
// and an environment that is the test's own with variables added or taken away;
// and the calls that start, signal, wait for and talk to the program.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace testsupport {

// Strings and the null-ended array of pointers into them that posix_spawn and
// execve take. Neither copied nor moved: the pointers are into its own strings.
class CStringArray {
 public:
  explicit CStringArray(std::vector<std::string> strings) : strings_(std::move(strings)) {
    for (std::string& text : strings_) pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
  }
  CStringArray(const CStringArray&) = delete;
  CStringArray& operator=(const CStringArray&) = delete;

  char** get() { return pointers_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// The test's own environment with ADDED in place of any variable of the same name
// and the variables named in REMOVED left out.
inline CStringArray ProgramEnvironment(const Environment& added, const std::vector<std::string>& removed = {}) {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    bool left = false;
    for (const auto& [name, value] : added) left = left || variable.starts_with(name + "=");
    for (const std::string& name : removed) left = left || variable.starts_with(name + "=");
    if (!left) variables.push_back(variable);
  }
  for (const auto& [name, value] : added) variables.push_back(name + "=" + value);
  return CStringArray(std::move(variables));
}

}  // namespace testsupport
