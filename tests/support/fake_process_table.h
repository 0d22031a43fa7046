#pragma once
// What the process list tests share: the in-memory window, a substitute for the
// system's process table, and reading fixtures.
#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <string>
#include <vector>

#include "app/application.h"
#include "common/exception.h"
#include "platform/gui/headless/headless_widget_set.h"
#include "tests/support/headless_window_test.h"
#include "platform/system/facility.h"
#include "platform/system/process_table.h"

namespace processtest {

inline const char* const kHeader = "=== Активные процессы ===";

inline std::string ReadFixture(const std::string& name) {
  std::ifstream file(std::string(QUORVANE_FIXTURES) + "/" + name, std::ios::binary);
  if (!file) throw std::runtime_error("missing fixture " + name);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// BYTES from code page 1251 to UTF-8 by glibc's converter; "?" for a byte it has no character for.
inline std::string Cp1251ByIconv(const std::string& bytes) {
  iconv_t converter = iconv_open("UTF-8", "CP1251");
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP1251 converter");
  std::string in = bytes;
  std::string out(bytes.size() * 4 + 4, '\0');
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  const std::size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) return "?";
  out.resize(out.size() - outLeft);
  return out;
}

// The lines of a UTF-8 text cut at LF, as the expected-lines fixtures hold them.
inline std::vector<std::string> LfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The window with only the process list ticked, opened as start-up opens it.
class ProcessReport : public testsupport::HeadlessWindow {
 public:
  ProcessReport() {
    OpenWindow();
    TickOnly(kProcesses);
  }
  // The report's lines below the process list header.
  std::vector<std::string> SectionLines() const { return HeadlessWindow::SectionLines(kHeader); }
};

// A process table over an imaginary folder: records what the section asks of it
// and acts as the command the way the test sets it up.
class FakeProcessTable final : public sys::ProcessTable {
 public:
  enum class Run { Writes, NotStarted, LeavesNoFile, ThrowsException, ThrowsRuntimeError, ThrowsNoStdException };

  const sys::ProcessListing& Conventions() override { return listing; }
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

  sys::ProcessListing listing{{"TEMP", "TMP"}, "", "\\/", TextEncoding::Cp1251, "tasklist.exe"};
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

}  // namespace processtest
