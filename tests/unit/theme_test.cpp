#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "appearance/theme_tables.h"
#include "platform/system/platform_facilities.h"
#include "platform/system/theme_store.h"
#include "tests/support/headless_window_test.h"
#include "tests/support/pseudo_terminal_linux.h"
#include "tests/support/scratch_linux.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testsupport::ScopedVariable;

// The two schemes as the user is meant to see them, step by step, with the
// colours written as the decimal platform values.
struct ExpectedStep {
  const char* component;
  std::uint32_t color;
  std::optional<std::uint32_t> fontColor;
};

const std::vector<ExpectedStep> kExpectedDark = {
    {"Memo1", 1973790, 65280},        {"EditSearch", 3289650, 13158600}, {"Form1", 3289650, std::nullopt},
    {"Button1", 3947580, 13158600},   {"Button2", 3947580, 13158600},    {"ButtonClear", 3947580, 13158600},
    {"ButtonSearch", 3947580, 13158600}, {"CheckBox1", 3289650, 13158600}, {"CheckBox2", 3289650, 13158600},
    {"CheckBox3", 3289650, 13158600},
};
const std::vector<ExpectedStep> kExpectedLight = {
    {"Memo1", 16777215, 0},          {"EditSearch", 16777215, 0},  {"Form1", 2147483663u, std::nullopt},
    {"Button1", 2147483663u, 0},     {"Button2", 2147483663u, 0},  {"ButtonClear", 2147483663u, 0},
    {"ButtonSearch", 2147483663u, 0}, {"CheckBox1", 2147483663u, 0}, {"CheckBox2", 2147483663u, 0},
    {"CheckBox3", 2147483663u, 0},
};

// A control that only records what is set on it, and in which order.
class FakeControl final : public gui::TControl {
 public:
  FakeControl(std::string name, std::vector<std::string>& journal)
      : gui::TControl(std::move(name)), journal_(journal) {}

 protected:
  void ApplyColor(gui::TColor color) override { journal_.push_back(Name() + " color " + std::to_string(color)); }
  void ApplyFontColor(gui::TColor color) override { journal_.push_back(Name() + " font " + std::to_string(color)); }

 private:
  std::vector<std::string>& journal_;
};

// The window's ten themed controls as fake controls, each named as in the window.
struct FakeWindow {
  explicit FakeWindow(std::vector<std::string>& journal) {
    for (const char* name : {"Memo1", "EditSearch", "Form1", "Button1", "Button2", "ButtonClear", "ButtonSearch",
                             "CheckBox1", "CheckBox2", "CheckBox3"})
      controls.push_back(std::make_unique<FakeControl>(name, journal));
  }
  ThemedControls Targets() const {
    return {controls[0].get(), controls[1].get(), controls[2].get(), controls[3].get(), controls[4].get(),
            controls[5].get(), controls[6].get(), controls[7].get(), controls[8].get(), controls[9].get()};
  }
  std::vector<std::unique_ptr<FakeControl>> controls;
};

TEST(ThemeTables, HoldTheTwoSchemesInTheirOrder) {
  std::vector<std::string> journal;
  const FakeWindow window(journal);
  const ThemedControls targets = window.Targets();
  const std::pair<const ThemeTable*, const std::vector<ExpectedStep>*> tables[] = {
      {&DarkThemeTable(), &kExpectedDark}, {&LightThemeTable(), &kExpectedLight}};
  for (const auto& [table, expected] : tables) {
    ASSERT_EQ(table->size(), expected->size());
    for (std::size_t i = 0; i < table->size(); ++i) {
      const ThemeStep& step = (*table)[i];
      const std::string& component = (targets.*step.control)->Name();
      EXPECT_EQ(component, (*expected)[i].component) << "step " << i + 1;
      EXPECT_EQ(step.color, (*expected)[i].color) << component;
      EXPECT_EQ(step.fontColor, (*expected)[i].fontColor) << component;
    }
  }
}

TEST(ThemeTables, ApplySetsEachBackgroundBeforeItsTextColour) {
  for (const auto* expected : {&kExpectedDark, &kExpectedLight}) {
    std::vector<std::string> journal;
    const FakeWindow window(journal);
    ApplyTheme(expected == &kExpectedDark ? DarkThemeTable() : LightThemeTable(), window.Targets());
    std::vector<std::string> wanted;
    for (const ExpectedStep& step : *expected) {
      wanted.push_back(std::string(step.component) + " color " + std::to_string(step.color));
      if (step.fontColor) wanted.push_back(std::string(step.component) + " font " + std::to_string(*step.fontColor));
    }
    EXPECT_EQ(journal, wanted);
  }
}

TEST(ThemeValue, OnlyTheNumberOneMeansDark) {
  struct Case {
    const char* what;
    StoredTheme stored;
    bool dark;
  };
  const std::vector<Case> cases = {
      {"nothing readable", std::nullopt, false},
      {"0", 0u, false},
      {"1", 1u, true},
      {"2", 2u, false},
      {"256", 256u, false},
      {"4294967295", 0xFFFFFFFFu, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDarkTheme(c.stored), c.dark) << c.what;
  EXPECT_EQ(ThemeNumber(true), 1u);
  EXPECT_EQ(ThemeNumber(false), 0u);
}

// A store in memory; it notes the colour of MEMO (the window's log, once open)
// at each save, to show that the colours are applied before the choice is stored.
class FakeThemeStore final : public sys::ThemeStore {
 public:
  StoredTheme Load() override {
    ++loads;
    return stored;
  }
  void Save(std::uint32_t number) override {
    memoColourAtSave.push_back(memo != nullptr ? memo->Color() : gui::clDefault);
    saves.push_back(number);
    if (writable) stored = number;
  }

  const gui::TMemo* memo = nullptr;
  StoredTheme stored;
  bool writable = true;
  int loads = 0;
  std::vector<std::uint32_t> saves;
  std::vector<gui::TColor> memoColourAtSave;
};

gui::TControl& ControlOf(TForm1& form, std::string_view name) {
  if (name == "Form1") return form.Window();
  return *form.Window().Find<gui::TControl>(name);
}

// Every component carries the scheme's colours; the window's text colour is untouched.
void ExpectScheme(TForm1& form, const std::vector<ExpectedStep>& scheme, const std::string& context) {
  for (const ExpectedStep& step : scheme) {
    const gui::TControl& control = ControlOf(form, step.component);
    EXPECT_EQ(control.Color(), step.color) << context << ": " << step.component;
    EXPECT_EQ(control.FontColor(), step.fontColor.value_or(gui::clDefault)) << context << ": " << step.component;
  }
}

// Each test starts the window itself, once the store holds what it needs.
class ThemeFlow : public testsupport::HeadlessWindowTest {
 protected:
  ThemeFlow() { platform_.Put(store_); }
  void SetUp() override {}
  void Start() {
    OpenWindow();
    store_.memo = Form().Memo1;
  }

  FakeThemeStore store_;
};

TEST_F(ThemeFlow, StartUpAppliesTheStoredChoiceAndStoresNothing) {
  const std::vector<std::pair<StoredTheme, bool>> cases = {{std::nullopt, false}, {1u, true}, {0u, false}, {49u, false}};
  for (const auto& [stored, dark] : cases) {
    store_.stored = stored;
    store_.loads = 0;
    Start();
    EXPECT_EQ(store_.loads, 1);
    ExpectScheme(*form_, dark ? kExpectedDark : kExpectedLight, testing::PrintToString(stored));
    EXPECT_TRUE(store_.saves.empty());
    // The ready line is still there: the theme is the last step of creation.
    EXPECT_EQ(Form().Memo1->Text(), "Программа готова к работе.\r\n");
  }
}

TEST_F(ThemeFlow, TheMenuItemsApplyFirstAndStoreSecond) {
  Start();
  // "Тёмная тема" is MenuItem5, bound to MenuItem4Click.
  ChooseDarkTheme();
  ExpectScheme(*form_, kExpectedDark, "after Тёмная тема");
  EXPECT_EQ(store_.saves, std::vector<std::uint32_t>{1});
  EXPECT_EQ(store_.memoColourAtSave, std::vector<gui::TColor>{0x1E1E1E});

  Start();
  ExpectScheme(*form_, kExpectedDark, "next start");

  // "Светлая тема" is MenuItem4, bound to MenuItem5Click; choosing it twice writes twice.
  ChooseLightTheme();
  ChooseLightTheme();
  ExpectScheme(*form_, kExpectedLight, "after Светлая тема");
  EXPECT_EQ(store_.saves, (std::vector<std::uint32_t>{1, 0, 0}));
  EXPECT_EQ(store_.memoColourAtSave.back(), 0xFFFFFFu);
  EXPECT_EQ(store_.stored, 0u);
  EXPECT_TRUE(widgets_.messages.empty());
  EXPECT_TRUE(widgets_.errorReports.empty());
}

TEST_F(ThemeFlow, AStoreThatCannotBeWrittenChangesTheColoursNowOnly) {
  store_.stored = 0u;
  store_.writable = false;
  Start();
  ChooseDarkTheme();
  ExpectScheme(*form_, kExpectedDark, "chosen now");
  EXPECT_TRUE(widgets_.messages.empty());
  EXPECT_TRUE(widgets_.errorReports.empty());
  Start();
  ExpectScheme(*form_, kExpectedLight, "next start");
}

// The Linux store, against a configuration folder of the test's own.
Bytes ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const Bytes& data) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// Runs body with an ordinary user's rights, so that folder and file modes bind
// also when the tests run as root; that user then owns the files under tree.
// True when body returned true.
bool AsOrdinaryUser(const fs::path& tree, const std::function<bool()>& body) {
  if (geteuid() != 0) return body();
  if (lchown(tree.c_str(), 65534, 65534) != 0) return false;
  for (const auto& entry : fs::recursive_directory_iterator(tree))
    if (lchown(entry.path().c_str(), 65534, 65534) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class LinuxThemeStore : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quorvane-theme-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
    fs::permissions(base_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    config_ = base_ / "config";
    xdg_.emplace("XDG_CONFIG_HOME", config_.string());
  }
  void TearDown() override {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(base_, ignored))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(base_, ignored);
  }

  fs::path File() const { return config_ / "Tamsquill" / "Theme"; }
  sys::ThemeStore& Store() { return *store_; }

  std::unique_ptr<sys::ThemeStore> store_ = sys::MakePlatformThemeStore();
  fs::path base_;
  fs::path config_;
  std::optional<ScopedVariable> xdg_;
  std::optional<ScopedVariable> home_;
};

TEST_F(LinuxThemeStore, LoadingNeverCreatesAndSavingReplacesTheFile) {
  EXPECT_EQ(Store().Load(), std::nullopt);
  EXPECT_FALSE(fs::exists(config_)) << "loading created the folder";

  Store().Save(1);
  EXPECT_EQ(ReadFile(File()), (Bytes{'1', '\n'}));
  EXPECT_EQ(Store().Load(), 1u);

  // A second name for the old file keeps the old bytes: the new setting is a
  // new file renamed into place, never the old one rewritten.
  const fs::path oldFile = base_ / "old";
  fs::create_hard_link(File(), oldFile);
  Store().Save(0);
  EXPECT_EQ(ReadFile(File()), (Bytes{'0', '\n'}));
  EXPECT_EQ(ReadFile(oldFile), (Bytes{'1', '\n'}));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(config_ / "Tamsquill")) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"Theme"}) << "a temporary file was left behind";
}

TEST_F(LinuxThemeStore, FallsBackToDotConfigInTheHomeFolder) {
  home_.emplace("HOME", base_.string());
  for (const char* xdg : {"", "relative/config"}) {
    if (xdg[0] == '\0')
      xdg_.emplace("XDG_CONFIG_HOME", std::nullopt);
    else
      xdg_.emplace("XDG_CONFIG_HOME", xdg);
    fs::remove_all(base_ / ".config");
    Store().Save(1);
    EXPECT_EQ(ReadFile(base_ / ".config" / "Tamsquill" / "Theme"), (Bytes{'1', '\n'})) << xdg;
    EXPECT_FALSE(fs::exists(base_ / "relative")) << xdg;
  }
}

TEST_F(LinuxThemeStore, AnythingButTheNumberOneReadsAsLight) {
  struct Case {
    const char* what;
    std::optional<Bytes> content;  // nullopt: Theme is a folder
    bool dark;
  };
  const auto text = [](std::string_view value) { return Bytes(value.begin(), value.end()); };
  const std::vector<Case> cases = {
      {"1 and a line end", text("1\n"), true},
      {"1 without a line end", text("1"), true},
      {"1 with leading zeros", text("001\n"), true},
      // Blanks, tabs and line ends around the number, as editors elsewhere leave them.
      {"1 and a Windows line end", text("1\r\n"), true},
      {"a blank before", text(" 1"), true},
      {"a blank after", text("1 "), true},
      {"two line ends", text("1\n\n"), true},
      {"tabs, blanks and line ends around", text("\r\n\t 1\t \r\n"), true},
      {"a number under many blanks", text(std::string(1000, ' ') + "1\n"), true},
      {"0", text("0\n"), false},
      {"0 among blanks", text(" 0\r\n"), false},
      {"2", text("2\n"), false},
      {"4294967295", text("4294967295\n"), false},
      {"too large a number", text("4294967297\n"), false},
      {"empty file", Bytes{}, false},
      {"blanks only", text(" \t\r\n"), false},
      {"a blank inside", text("1 1"), false},
      {"a sign", text("+1"), false},
      {"a fraction", text("1.0"), false},
      {"a letter after", text("1x"), false},
      {"a form feed is not a blank here", text("\f1"), false},
      {"binary 1", Bytes{1, 0, 0, 0}, false},
      {"a long text", Bytes(40, '1'), false},
      {"1 and then text beyond a page of blanks", text("1" + std::string(5000, ' ') + "x"), false},
      {"a folder in its place", std::nullopt, false},
  };
  for (const Case& c : cases) {
    fs::remove_all(config_);
    fs::create_directories(File().parent_path());
    if (c.content)
      WriteFile(File(), *c.content);
    else
      fs::create_directory(File());
    EXPECT_EQ(IsDarkTheme(Store().Load()), c.dark) << c.what;
  }
}

// What a program without a terminal makes of the theme file, loaded in a child
// that is a session leader without a controlling terminal, as a program started
// from a desktop menu is.
struct LoadedAlone {
  bool finished = false;     // false: it was still waiting after half a minute
  bool dark = false;
  bool gotTerminal = false;  // the load made some terminal its controlling one
};

LoadedAlone LoadInASessionOfItsOwn() {
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    const bool dark = IsDarkTheme(sys::MakePlatformThemeStore()->Load());
    const bool gotTerminal = open("/dev/tty", O_RDONLY | O_NOCTTY) >= 0;
    _exit((dark ? 1 : 0) | (gotTerminal ? 2 : 0));
  }
  LoadedAlone result;
  int status = 0;
  // Only a load that waits for a writer or for input takes this long.
  for (int i = 0; i < 3000 && waitpid(child, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return result;
  }
  result.finished = WIFEXITED(status);
  result.dark = result.finished && (WEXITSTATUS(status) & 1) != 0;
  result.gotTerminal = result.finished && (WEXITSTATUS(status) & 2) != 0;
  return result;
}

// A named pipe or a terminal at the file's name, or behind a link there, reads
// as no setting at once; a link to a file holding the number is followed, as
// dotfile managers leave them.
TEST_F(LinuxThemeStore, OnlyARegularFileIsReadAndALinkToOneIsFollowed) {
  const testsupport::PseudoTerminal terminal;
  ASSERT_FALSE(terminal.Name().empty()) << "no pseudo-terminal can be made here";
  const std::string& terminalName = terminal.Name();
  struct Case {
    const char* what;
    std::function<void()> put;
    bool dark;
  };
  const std::vector<Case> cases = {
      {"a named pipe", [this] { ASSERT_EQ(mkfifo(File().c_str(), 0600), 0); }, false},
      {"a link to a named pipe",
       [this] {
         ASSERT_EQ(mkfifo((base_ / "pipe").c_str(), 0600), 0);
         fs::create_symlink(base_ / "pipe", File());
       },
       false},
      {"a link to a terminal", [&] { fs::create_symlink(terminalName, File()); }, false},
      {"a link to a file holding 1",
       [this] {
         fs::create_directories(base_ / "dotfiles");
         WriteFile(base_ / "dotfiles" / "Theme", {'1', '\n'});
         fs::create_symlink(base_ / "dotfiles" / "Theme", File());
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(config_);
    fs::remove_all(base_ / "pipe");
    fs::create_directories(File().parent_path());
    c.put();
    const LoadedAlone loaded = LoadInASessionOfItsOwn();
    ASSERT_TRUE(loaded.finished) << "the load waited";
    EXPECT_EQ(loaded.dark, c.dark);
    EXPECT_FALSE(loaded.gotTerminal);
  }
}

TEST_F(LinuxThemeStore, AnUnreadableFileReadsAsLight) {
  Store().Save(1);
  fs::permissions(File(), fs::perms::none);
  EXPECT_TRUE(AsOrdinaryUser(base_, [] { return !IsDarkTheme(sys::MakePlatformThemeStore()->Load()); }));
}

// The whole flow on the real store: the choice survives a restart, and a
// read-only configuration folder changes the colours silently.
TEST_F(LinuxThemeStore, ChoiceSurvivesARestartAndAReadOnlyFolderIsSilent) {
  testsupport::HeadlessWindow window;
  window.OpenWindow();
  ExpectScheme(window.Form(), kExpectedLight, "first start");
  EXPECT_FALSE(fs::exists(config_)) << "the first start created the store";
  window.ChooseDarkTheme();
  window.OpenWindow();
  ExpectScheme(window.Form(), kExpectedDark, "after Тёмная тема and a restart");

  // The stored dark choice stays; the light one is only shown.
  fs::permissions(config_ / "Tamsquill", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                            fs::perms::group_exec | fs::perms::others_read |
                                            fs::perms::others_exec);
  fs::permissions(config_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  EXPECT_TRUE(AsOrdinaryUser(base_, [&window] {
    window.OpenWindow();
    const bool darkAtStart = window.Form().Memo1->Color() == 0x1E1E1E;
    window.ChooseLightTheme();
    const bool lightNow = window.Form().Memo1->Color() == 0xFFFFFF && window.Form().Window().Color() == gui::clBtnFace;
    return darkAtStart && lightNow && window.Backend().messages.empty() && window.Backend().errorReports.empty();
  }));
  EXPECT_EQ(ReadFile(File()), (Bytes{'1', '\n'}));
  window.OpenWindow();
  ExpectScheme(window.Form(), kExpectedDark, "restart after the failed save");
  // Nor can a missing folder be made in a read-only parent.
  fs::permissions(config_, fs::perms::owner_all);
  fs::remove_all(config_);
  fs::create_directory(config_);
  fs::permissions(config_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                               fs::perms::others_exec);
  EXPECT_TRUE(AsOrdinaryUser(base_, [] {
    sys::MakePlatformThemeStore()->Save(1);
    return !sys::MakePlatformThemeStore()->Load().has_value();
  }));
  EXPECT_FALSE(fs::exists(config_ / "Tamsquill"));
}

}  // namespace
