// Files someone else placed where Quorvane.exe is unpacked (a shared Downloads
// folder, say) or in the folder it is started from: programs named like those the
// process list runs, DLLs named like those the window uses. None of them runs or
// is loaded, and the process list still comes from the fake tasklist.exe, put
// where the listing finds it.
//
// Each copy of Quorvane.exe is started the way a user starts it: from its own
// folder (as Explorer does on a double-click) or from another current folder.
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/windows/wide_text.h"
#include "tests/support/windows/fake_tasklist.h"
#include "tests/support/windows/with_fake_tasklist.h"
#include "tests/support/windows/under_wine.h"
#include "tests/support/windows/window_driver.h"

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;
using win::Utf8FromWide;
using windows_test::LaunchOptions;
using windows_test::QuorvaneProcess;

const std::string kProcesses = "=== Активные процессы ===";

bool SamePath(const fs::path& a, const fs::path& b) {
  const std::wstring x = a.wstring();
  const std::wstring y = b.wstring();
  return CompareStringOrdinal(x.c_str(), static_cast<int>(x.size()), y.c_str(), static_cast<int>(y.size()), TRUE) ==
         CSTR_EQUAL;
}

// The files of every module loaded in PROCESS.
std::vector<fs::path> LoadedModules(HANDLE process) {
  std::vector<HMODULE> modules(1024);
  DWORD needed = 0;
  if (!K32EnumProcessModulesEx(process, modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed,
                               LIST_MODULES_ALL))
    return {};
  modules.resize(std::min<std::size_t>(modules.size(), needed / sizeof(HMODULE)));
  std::vector<fs::path> files;
  for (HMODULE module : modules) {
    std::wstring path(32768, L'\0');
    path.resize(K32GetModuleFileNameExW(process, module, path.data(), static_cast<DWORD>(path.size())));
    if (!path.empty()) files.emplace_back(path);
  }
  return files;
}

// Under Wine, for a scope: Quorvane.exe prefers a DLL file it finds to Wine's own
// built-in DLL of that name, as Windows always takes the file. Wine reads this
// from its per-program registry settings (its WINEDLLOVERRIDES variable is read
// at Wine's start only, and does not reach a program started from a test).
// Nothing is changed on Windows, nor a Wine setting the user made for Quorvane.exe.
class WinePrefersDllFiles {
 public:
  explicit WinePrefersDllFiles(const std::vector<std::wstring>& dlls) {
    if (!windows_test::UnderWine()) return;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kProgram, 0, KEY_READ, &key) == ERROR_SUCCESS) {
      RegCloseKey(key);
      return;
    }
    if (RegCreateKeyExW(HKEY_CURRENT_USER, (std::wstring(kProgram) + L"\\DllOverrides").c_str(), 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
      return;
    for (const std::wstring& dll : dlls) {
      const wchar_t order[] = L"native,builtin";
      RegSetValueExW(key, dll.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(order), sizeof order);
    }
    RegCloseKey(key);
    set_ = true;
  }
  ~WinePrefersDllFiles() {
    if (set_) RegDeleteTreeW(HKEY_CURRENT_USER, kProgram);
  }
  WinePrefersDllFiles(const WinePrefersDllFiles&) = delete;
  WinePrefersDllFiles& operator=(const WinePrefersDllFiles&) = delete;
  bool Set() const { return set_ || !windows_test::UnderWine(); }

 private:
  static constexpr const wchar_t* kProgram = L"Software\\Wine\\AppDefaults\\Quorvane.exe";
  bool set_ = false;
};

fs::path WindowsFolder() {
  wchar_t folder[MAX_PATH] = {};
  GetWindowsDirectoryW(folder, MAX_PATH);
  return folder;
}

class PlantedFiles : public windows_test::WithFakeTasklist {
 protected:
  void SetUp() override {
    // A folder of each test's own: Wine may still hold a file of the program the
    // last test ended for a moment.
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    root_ = fs::temp_directory_path() / (L"quorvane-planted-" + win::WideFromUtf8(test));
    std::error_code ignored;
    fs::remove_all(root_, ignored);
    unpacked_ = root_ / L"Загрузки";
    elsewhere_ = root_ / L"another folder";
    temp_ = root_ / L"temp";
    for (const fs::path& folder : {unpacked_, elsewhere_, temp_}) fs::create_directories(folder);
    exe_ = unpacked_ / L"Quorvane.exe";
    ASSERT_TRUE(CopyFileW(windows_test::QuorvaneExePath().c_str(), exe_.c_str(), FALSE));
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // A program that leaves NAME.ran beside itself when run, or, for a .bat, a batch
  // file that does.
  void PlantProgram(const fs::path& folder, const std::wstring& name) {
    const fs::path file = folder / name;
    if (file.extension() == L".bat") {
      std::ofstream(file, std::ios::binary) << "@echo ran>\"%~f0.ran\"\r\n";
    } else {
      ASSERT_TRUE(CopyFileW(windows_test::ToolPath(L"planted_program.exe").c_str(), file.c_str(), FALSE))
          << Utf8FromWide(file.wstring());
    }
    planted_.push_back(file);
  }

  // A DLL that leaves NAME.loaded beside itself when loaded.
  void PlantDll(const fs::path& folder, const std::wstring& name) {
    const fs::path file = folder / name;
    ASSERT_TRUE(CopyFileW(windows_test::ToolPath(L"planted_dll.dll").c_str(), file.c_str(), FALSE));
    planted_.push_back(file);
  }

  // The planted files that ran or were loaded.
  Strings Triggered() const {
    Strings names;
    for (const fs::path& file : planted_)
      for (const wchar_t* mark : {L".ran", L".loaded"})
        if (fs::exists(file.wstring() + mark)) names.push_back(Utf8FromWide(fs::relative(file, root_).wstring()));
    return names;
  }

  LaunchOptions StartedFrom(const fs::path& folder) const {
    LaunchOptions options;
    options.exe = exe_.wstring();
    options.folder = folder.wstring();
    options.environment = {{L"TEMP", temp_.wstring()}, {L"TMP", std::nullopt}};
    return options;
  }

  // The process list of a report with only its box ticked.
  static Strings ProcessList(QuorvaneProcess& program) {
    program.TickOnly({.processes = true});
    program.GetReport();
    EXPECT_TRUE(program.HandlerEnded());
    return program.SectionLines(kProcesses);
  }

  // The two folders a user starts the program from: its own (Explorer) and another.
  std::vector<fs::path> StartFolders() const { return {unpacked_, elsewhere_}; }

  fs::path root_, unpacked_, elsewhere_, temp_, exe_;
  std::vector<fs::path> planted_;
};

TEST_F(PlantedFiles, APlantedCmdExeNeverRunsAndTheProcessListStillComes) {
  PlantProgram(unpacked_, L"cmd.exe");
  PlantProgram(elsewhere_, L"cmd.exe");
  for (const fs::path& folder : StartFolders()) {
    SCOPED_TRACE("started from " + Utf8FromWide(folder.filename().wstring()));
    QuorvaneProcess program(StartedFrom(folder));
    EXPECT_EQ(ProcessList(program), windows_test::kFakeTasklistTable);
    EXPECT_EQ(Triggered(), Strings{});
  }
}

// The listing command is also started with NoDefaultCurrentDirectoryInExePath,
// which makes cmd.exe on Windows look for chcp and tasklist.exe in PATH alone,
// and with the rest of the program's environment as it was.
TEST_F(PlantedFiles, TheListingCommandIsToldToSearchPathAloneAndKeepsTheEnvironment) {
  const fs::path seen = root_ / L"environment.txt";
  LaunchOptions options = StartedFrom(elsewhere_);
  options.environment.push_back({L"QUORVANE_FAKE_TASKLIST_ENVIRONMENT", seen.wstring()});
  options.environment.push_back({L"QUORVANE_PLANTED_CHECK", L"Значение с пробелами"});
  QuorvaneProcess program(options);
  EXPECT_EQ(ProcessList(program), windows_test::kFakeTasklistTable);
  std::ifstream in(seen, std::ios::binary);
  ASSERT_TRUE(in) << "the fake did not run";
  std::stringstream text;
  text << in.rdbuf();
  Strings entries;
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    entries.push_back(line);
  }
  const auto has = [&entries](const std::string& entry) {
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
  };
  const bool told = std::any_of(entries.begin(), entries.end(), [](const std::string& entry) {
    return CompareStringOrdinal(win::WideFromUtf8(entry.substr(0, entry.find('='))).c_str(), -1,
                                L"NoDefaultCurrentDirectoryInExePath", -1, TRUE) == CSTR_EQUAL;
  });
  EXPECT_TRUE(told) << "cmd.exe would look in its current folder first";
  EXPECT_TRUE(has("QUORVANE_PLANTED_CHECK=Значение с пробелами"));
  EXPECT_TRUE(has("TEMP=" + Utf8FromWide(temp_.wstring())));
}

TEST_F(PlantedFiles, PlantedChcpAndTasklistNeverRun) {
  // One at a time: cmd.exe takes the first of chcp's extensions it finds in a folder.
  for (const wchar_t* name : {L"chcp.bat", L"chcp.exe", L"tasklist.exe"}) {
    for (const fs::path& folder : StartFolders()) {
      SCOPED_TRACE(Utf8FromWide(name) + " in the folder started from, " + Utf8FromWide(folder.filename().wstring()));
      planted_.clear();
      PlantProgram(folder, name);
      QuorvaneProcess program(StartedFrom(folder));
      EXPECT_EQ(ProcessList(program), windows_test::kFakeTasklistTable);
      EXPECT_EQ(Triggered(), Strings{});
      fs::remove(planted_.back());
    }
  }
}

TEST_F(PlantedFiles, PlantedDllsBesideTheProgramAreNeverLoaded) {
  for (const wchar_t* name : {L"uxtheme.dll", L"comctl32.dll"}) PlantDll(unpacked_, name);
  const WinePrefersDllFiles preferFiles({L"uxtheme", L"comctl32"});
  ASSERT_TRUE(preferFiles.Set()) << "Wine has settings for Quorvane.exe already, left as they are";
  for (const fs::path& folder : StartFolders()) {
    SCOPED_TRACE("started from " + Utf8FromWide(folder.filename().wstring()));
    QuorvaneProcess program(StartedFrom(folder));
    // The window is up (its buttons drawn in the system's theme) and a report made.
    EXPECT_EQ(ProcessList(program), windows_test::kFakeTasklistTable);
    EXPECT_EQ(Triggered(), Strings{});
    const std::vector<fs::path> modules = LoadedModules(program.Process());
    ASSERT_FALSE(modules.empty());
    // Loaded from the system alone, comctl32 is still the version 6 the manifest
    // asks for: the side-by-side store's (the system folder holds version 5).
    const auto comctl32 = std::find_if(modules.begin(), modules.end(), [](const fs::path& module) {
      return SamePath(module.filename(), L"comctl32.dll");
    });
    ASSERT_NE(comctl32, modules.end());
    EXPECT_TRUE(SamePath(comctl32->parent_path().parent_path(), WindowsFolder() / L"WinSxS"))
        << Utf8FromWide(comctl32->wstring());
    for (const fs::path& module : modules) {
      if (SamePath(module, exe_)) continue;
      EXPECT_FALSE(SamePath(module.parent_path(), unpacked_)) << Utf8FromWide(module.wstring());
      EXPECT_FALSE(SamePath(module.parent_path(), folder)) << Utf8FromWide(module.wstring());
    }
  }
}

}  // namespace
