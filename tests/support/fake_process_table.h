#pragma once
// A fake of the system's process table: its folder, its command and its files
// as the test sets them up.
#include <map>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/exception.h"
#include "platform/system/file_process_table.h"

namespace testsupport {

// A process table over an imaginary folder: records what the listing asks of it
// and acts as the command the way the test sets it up.
class FakeProcessTable final : public sys::FileProcessTable {
 public:
  enum class Run { Writes, NotStarted, LeavesNoFile, ThrowsException, ThrowsRuntimeError, ThrowsNoStdException };

  const sys::ListingConventions& Conventions() override { return listing; }
  std::string Environment(std::string_view name) override {
    const auto found = environment.find(std::string(name));
    return found == environment.end() ? std::string() : found->second;
  }
  std::optional<std::string> CreateOutputFile(const std::string& folder) override {
    journal.push_back("create " + folder);
    if (refuseFolder) return std::nullopt;
    const std::string path = folder + "processes-1.txt";
    files[path] = "";
    return path;
  }
  std::optional<int> RunListing(const std::string& path) override {
    journal.push_back("run " + path);
    switch (run) {
      case Run::Writes:
        files[path] = output;
        return exitCode;
      case Run::NotStarted:
        return std::nullopt;
      case Run::LeavesNoFile:
        files.erase(path);
        return exitCode;
      case Run::ThrowsException:
        throw Exception("ожидание прервано");
      case Run::ThrowsRuntimeError:
        throw runtimeError;
      case Run::ThrowsNoStdException:
        throw 42;
    }
    return std::nullopt;
  }
  bool IsFile(const std::string& path) override { return files.count(path) != 0; }
  sys::FileBytes ReadFile(const std::string& path) override {
    journal.push_back("read " + path);
    if (readThrows) throw std::bad_alloc();
    if (readFailure) return *readFailure;
    return sys::FileBytes{files.at(path), false};
  }
  void RemoveFile(const std::string& path) override {
    journal.push_back("remove " + path);
    files.erase(path);
  }

  sys::ListingConventions listing{{"TEMP", "TMP"}, "", "\\/", TextEncoding::Cp1251, "tasklist.exe"};
  std::map<std::string, std::string> environment{{"TEMP", "C:\\Temp"}};
  bool refuseFolder = false;
  Run run = Run::Writes;
  std::string output;                         // what the command writes
  int exitCode = 0;                           // how the command ends once started
  std::optional<sys::FileBytes> readFailure;  // what reading gives instead of the file
  std::system_error runtimeError{std::make_error_code(std::errc::not_enough_memory), "ожидание"};
  bool readThrows = false;                    // reading fails with an error of no class of ours
  std::map<std::string, std::string> files;   // the folder's files as the fake knows them
  std::vector<std::string> journal;
};

}  // namespace testsupport
