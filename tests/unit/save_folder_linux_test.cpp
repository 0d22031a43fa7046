// Where the Linux program saves: beside its executable, or, run from the bin folder
// it was built to be installed into, in the user's documents folder as xdg-user-dir
// names it, else the home folder. Against a scratch home and configuration folder.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/fake_save_inputs.h"
#include "tests/support/headless_window_test.h"
#include "tests/support/scratch_linux.h"
#include "common/exception.h"
#include "platform/system/log_file.h"
#include "platform/system/linux/save_folder_linux.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ScopedVariable;
using testsupport::ScratchFolder;

// "{root}" is the scratch folder, "{home}" the scratch home, "{db}" the home the user
// database gives; "$HOME" is left alone, as user-dirs.dirs writes it.
std::string Expand(std::string text, const fs::path& root) {
  const passwd* entry = getpwuid(getuid());
  const std::pair<std::string, std::string> names[] = {
      {"{home}", (root / "home").string()},
      {"{root}", root.string()},
      {"{db}", entry != nullptr ? entry->pw_dir : "?"},
  };
  for (const auto& [name, value] : names)
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
      text.replace(at, name.size(), value);
  return text;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(LinuxSaveFolder, BesideTheExecutableUnlessInstalledThenTheDocumentsFolder) {
  struct Case {
    const char* what;
    std::string exe;
    std::optional<std::string> userDirs;         // {root}/config/user-dirs.dirs; none: no file
    std::vector<std::string> folders;            // made before the lookup
    std::string expected;
    std::optional<std::string> home = "{home}";  // HOME; none: unset
    std::optional<std::string> configHome = "{root}/config";  // XDG_CONFIG_HOME; none: unset
    std::string userDirsFile = "{root}/config/user-dirs.dirs";
    std::string bindir = "{root}/usr/bin";  // as the build names it
  };
  const std::string installed = "{root}/usr/bin/quorvane";
  const std::string documents = "XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n";
  const std::vector<std::string> documentsFolder = {"{home}/Документы"};
  const std::vector<Case> cases = {
      // Where the executable lies.
      {"run where it was built", "{root}/src/build/quorvane", documents, documentsFolder, "{root}/src/build/"},
      {"unpacked elsewhere", "{root}/Загрузки/quorvane 2.0/quorvane", documents, documentsFolder,
       "{root}/Загрузки/quorvane 2.0/"},
      {"a folder inside the bin folder", "{root}/usr/bin/old/quorvane", documents, documentsFolder,
       "{root}/usr/bin/old/"},
      {"a folder named like the bin folder and more", "{root}/usr/bin2/quorvane", documents, documentsFolder,
       "{root}/usr/bin2/"},
      {"the prefix itself", "{root}/usr/quorvane", documents, documentsFolder, "{root}/usr/"},
      {"installed", installed, documents, documentsFolder, "{home}/Документы/"},
      {"installed, the build naming the bin folder through a link", installed, documents, documentsFolder,
       "{home}/Документы/", "{home}", "{root}/config", "{root}/config/user-dirs.dirs", "{root}/usr-link/bin"},
      {"installed, a trailing slash on the bin folder's name", installed, documents, documentsFolder,
       "{home}/Документы/", "{home}", "{root}/config", "{root}/config/user-dirs.dirs", "{root}/usr/bin/"},
      // What user-dirs.dirs says.
      {"no user-dirs.dirs", installed, std::nullopt, documentsFolder, "{home}/"},
      {"no documents entry", installed, "XDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n", {"{home}/Рабочий стол"},
       "{home}/"},
      {"\"$HOME/\" alone: no documents folder", installed, "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", {}, "{home}/"},
      {"an absolute folder", installed, "XDG_DOCUMENTS_DIR=\"{root}/shared docs/\"\n", {"{root}/shared docs"},
       "{root}/shared docs/"},
      {"escaped quote and backslash", installed, "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\" \\\\ here\"\n",
       {"{home}/My \"Docs\" \\ here"}, "{home}/My \"Docs\" \\ here/"},
      {"comments, other entries, blanks around '=', the last entry wins", installed,
       "# This file is written by xdg-user-dirs-update\n"
       "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "XDG_DOCUMENTS_DIR=\"$HOME/Old\"\n"
       "\t XDG_DOCUMENTS_DIR \t= \"$HOME/Документы\"\r\n"
       "# XDG_DOCUMENTS_DIR=\"$HOME/Commented\"\n"
       "XDG_DOCUMENTS_DIRS=\"$HOME/Other\"",
       {"{home}/Old", "{home}/Документы", "{home}/Commented", "{home}/Other"}, "{home}/Документы/"},
      {"forms xdg-user-dir does not take", installed,
       "XDG_DOCUMENTS_DIR=$HOME/Docs\nXDG_DOCUMENTS_DIR=\"Docs\"\nXDG_DOCUMENTS_DIR=\"${HOME}/Docs\"\n"
       "XDG_DOCUMENTS_DIR='$HOME/Docs'\nXDG_DOCUMENTS_DIR=\"~/Docs\"\n",
       {"{home}/Docs"}, "{home}/"},
      // No real file comes near 64 KiB; a larger one is no setting, and is not read whole.
      {"64 KiB, the entry last", installed, std::string(64 * 1024 - documents.size() - 1, '#') + "\n" + documents,
       documentsFolder, "{home}/Документы/"},
      {"one byte over 64 KiB, the entry last", installed, std::string(64 * 1024 - documents.size(), '#') + "\n" + documents,
       documentsFolder, "{home}/"},
      {"names a folder that is not there", installed, documents, {}, "{home}/"},
      {"names a file", installed, "XDG_DOCUMENTS_DIR=\"$HOME/.profile\"\n", {}, "{home}/"},
      // Where user-dirs.dirs and the home folder are.
      {"XDG_CONFIG_HOME unset: ~/.config", installed, documents, documentsFolder, "{home}/Документы/", "{home}",
       std::nullopt, "{home}/.config/user-dirs.dirs"},
      {"XDG_CONFIG_HOME relative: ~/.config", installed, documents, documentsFolder, "{home}/Документы/",
       "{home}", "config", "{home}/.config/user-dirs.dirs"},
      {"XDG_CONFIG_HOME elsewhere: ~/.config is not read", installed, std::nullopt, documentsFolder, "{home}/",
       "{home}", "{root}/config", "{home}/.config/user-dirs.dirs"},
      {"HOME unset: the user database's home", installed, std::nullopt, {}, "{db}/", std::nullopt},
      {"HOME relative: the user database's home", installed, std::nullopt, {}, "{db}/", "home"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch("quorvane-save-folder");
    const fs::path& root = scratch.path();
    fs::create_directories(root / "home" / ".config");
    fs::create_directories(root / "usr" / "bin");
    fs::create_directory_symlink("usr", root / "usr-link");
    WriteFile(root / "home" / ".profile", "");
    for (const std::string& folder : c.folders) fs::create_directories(Expand(folder, root));
    if (c.userDirs) WriteFile(Expand(c.userDirsFile, root), Expand(*c.userDirs, root));
    ScopedVariable home("HOME", c.home ? std::optional(Expand(*c.home, root)) : std::nullopt);
    ScopedVariable config("XDG_CONFIG_HOME", c.configHome ? std::optional(Expand(*c.configHome, root)) : std::nullopt);

    EXPECT_EQ(sys::SaveFolderFor(Expand(c.exe, root), Expand(c.bindir, root)), Expand(c.expected, root));
  }
}

// Reading user-dirs.dirs never waits: a pipe in its place is no file of settings.
TEST(LinuxSaveFolder, APipeInPlaceOfUserDirsIsNotWaitedFor) {
  ScratchFolder scratch("quorvane-save-folder");
  const fs::path home = scratch.path() / "home";
  fs::create_directories(home / "Documents");
  fs::create_directories(scratch.path() / "config");
  ASSERT_EQ(mkfifo((scratch.path() / "config" / "user-dirs.dirs").c_str(), 0600), 0);
  ScopedVariable homeVariable("HOME", home.string());
  ScopedVariable config("XDG_CONFIG_HOME", (scratch.path() / "config").string());
  fs::create_directories(scratch.path() / "bin");
  EXPECT_EQ(sys::SaveFolderFor((scratch.path() / "bin" / "quorvane").string(), (scratch.path() / "bin").string()),
            home.string() + "/");
}

// The save of a program in the bin folder this build installs into goes to the
// documents folder, and the box names the file's full path. (The files are
// recorded: a save that went to the bin folder must not land there.)
TEST(InstalledProgramSave, GoesToTheDocumentsFolderAndTheBoxNamesIt) {
  ScratchFolder scratch("quorvane-installed-save");
  const fs::path documents = scratch.path() / "home" / "Документы";
  fs::create_directories(documents);
  WriteFile(scratch.path() / "config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n");
  ScopedVariable home("HOME", (scratch.path() / "home").string());
  ScopedVariable config("XDG_CONFIG_HOME", (scratch.path() / "config").string());
  testsupport::FakeExecutable exe;
  exe.path = std::string(QUORVANE_INSTALL_BINDIR) + "/quorvane";
  testsupport::FakeClock clock;
  testsupport::FakeFormats formats;
  testsupport::FakeRecordingLogFiles files;
  testsupport::HeadlessWindow window(exe, clock, formats, files);
  window.OpenWindow();

  window.SaveLog();
  const std::string log = (documents / "SystemInfoLog.txt").string();
  EXPECT_EQ(files.opened, std::vector<std::string>{log});
  EXPECT_EQ(files.bytes, "--- Отчет 14.12.2025 9:05:07 ---\r\nПрограмма готова к работе.\r\n\r\n");
  EXPECT_EQ(window.Backend().messages, std::vector<std::string>{"Лог сохранен: " + log});
}

}  // namespace
