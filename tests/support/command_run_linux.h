#pragma once
// A program run from the command line to its end, as a script runs it: its
// standard output and error kept, its exit status taken.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch_linux.h"
#include "tests/support/spawn_linux.h"

namespace testsupport {

struct CommandResult {
  int exitCode = -1;  // -1 when it ended by a signal, or was ended for taking too long
  std::string output;
  std::string error;
};

// Runs ARGV with the test's environment less the variables named in UNSET; its
// standard output goes to OUTPUT_PATH when one is given (/dev/full, say), else is
// kept. A program that has not ended after a minute is killed: only a broken one
// (a window waiting for a user) takes that long.
inline CommandResult RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& unset,
                                const std::string& outputPath = {}, int outputDescriptor = -1) {
  ScratchFolder folder("quorvane-command");
  const std::string output = outputPath.empty() ? (folder.path() / "output").string() : outputPath;
  const std::string error = (folder.path() / "error").string();
  CStringArray environment = ProgramEnvironment({}, unset);
  CStringArray args(argv);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (outputDescriptor >= 0)
    posix_spawn_file_actions_adddup2(&actions, outputDescriptor, STDOUT_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, error.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, args.get()[0], &actions, nullptr, args.get(), environment.get());
  posix_spawn_file_actions_destroy(&actions);
  CommandResult result;
  if (spawned != 0) return result;
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  if (outputPath.empty() && outputDescriptor < 0) result.output = read(output);
  result.error = read(error);
  return result;
}

// Runs ARGV as RunCommand does, its standard output a pipe whose reader has
// gone, as with `quorvane --report | head -1` once head has ended.
inline CommandResult RunCommandIntoClosedPipe(const std::vector<std::string>& argv,
                                              const std::vector<std::string>& unset) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return {};
  close(ends[0]);
  CommandResult result = RunCommand(argv, unset, {}, ends[1]);
  close(ends[1]);
  return result;
}

}  // namespace testsupport
