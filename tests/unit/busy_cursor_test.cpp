// The busy cursor of the report and the save: shown while they work, gone before
// any box and after the handler, whichever way it ends.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/exception.h"
#include "platform/system/executable_path.h"
#include "platform/system/log_file.h"
#include "platform/system/os_info.h"
#include "tests/support/fake_save_inputs.h"
#include "tests/support/headless_window_test.h"

namespace {

// How a faked system query ends: it returns its facts, throws the program's own Exception, or
// throws a plain int that is not an Exception at all, which the handler must still catch and
// report.
enum class Ending { Normally, ProgramError, UnknownError };

// Returns for Normally, so the caller goes on to build and return its result.
void Fail(Ending ending) {
  if (ending == Ending::ProgramError) throw Exception("Нет ответа системы");
  if (ending == Ending::UnknownError) throw 42;
}

// Notes how deep the busy cursor is while the system is asked.
struct FakeWatchingOs final : sys::OsInfo {
  // Keeps a reference to the widget set, so the set must outlive this fake; widgets_ lives in the
  // base fixture, which is built before these members.
  explicit FakeWatchingOs(const gui::headless::HeadlessWidgetSet& widgets) : widgets_(widgets) {}
  // Reads busyDepth before it may throw, so a failing query still records how deep the cursor was
  // when the system was asked; -1 means it was never asked.
  std::optional<sys::OsFacts> Query() override {
    busyWhileAsked = widgets_.busyDepth;
    Fail(ending);
    return sys::OsFacts{sys::OsFamily::Linux, 0, 0, "6.1.0", "Debian"};
  }
  Ending ending = Ending::Normally;
  int busyWhileAsked = -1;

 private:
  const gui::headless::HeadlessWidgetSet& widgets_;
};

// The save's counterpart of FakeWatchingOs: it watches the cursor while the save asks for the
// executable path.
struct FakeWatchingExecutable final : sys::ExecutablePath {
  explicit FakeWatchingExecutable(const gui::headless::HeadlessWidgetSet& widgets) : widgets_(widgets) {}
  std::string Path() override {
    busyWhileAsked = widgets_.busyDepth;
    Fail(ending);
    return "/opt/quorvane/quorvane";
  }
  Ending ending = Ending::Normally;
  int busyWhileAsked = -1;

 private:
  const gui::headless::HeadlessWidgetSet& widgets_;
};

class BusyCursor : public testsupport::HeadlessWindowTest {
 protected:
  // Runs after os_ and the other members are built, since members are initialised before the
  // constructor body starts.
  BusyCursor() { platform_.Put(os_, executable_, files_, clock_, formats_); }
  FakeWatchingOs os_{widgets_};
  FakeWatchingExecutable executable_{widgets_};
  testsupport::FakeRecordingLogFiles files_;
  testsupport::FakeClock clock_;
  testsupport::FakeFormats formats_;
};

TEST_F(BusyCursor, ShowsWhileTheReportAndTheSaveWorkAndIsGoneBeforeAnyBoxAndAfterEveryEnding) {
  struct Case {
    const char* what;
    Ending ending;
    std::size_t messages;
    std::size_t errorReports;
  };
  const Case cases[] = {
      {"normally", Ending::Normally, 1, 0},
      {"with the program's error", Ending::ProgramError, 0, 1},
      {"with an unknown error", Ending::UnknownError, 0, 1},
  };
  for (const Case& c : cases) {
    for (const bool save : {false, true}) {
      SCOPED_TRACE(std::string(save ? "save " : "report ") + c.what);
      widgets_.messages.clear();
      widgets_.errorReports.clear();
      widgets_.busySpells = 0;
      // The report asks the system and the save asks for the path, so the watched counter follows
      // the command; the other fake ends normally, leaving one failure in play.
      int* busyWhileAsked = save ? &executable_.busyWhileAsked : &os_.busyWhileAsked;
      os_.ending = save ? Ending::Normally : c.ending;
      executable_.ending = save ? c.ending : Ending::Normally;
      if (save)
        SaveLog();
      else
        GetReport();
      // Depth 1 while asked means one cursor shown and not nested, one spell means it was shown
      // once, and depth 0 afterwards means every ending took it down again.
      EXPECT_EQ(*busyWhileAsked, 1);
      EXPECT_EQ(widgets_.busySpells, 1);
      EXPECT_EQ(widgets_.busyDepth, 0);
      // The report shows no box when it ends normally; the save tells where it wrote.
      EXPECT_EQ(widgets_.messages.size(), save ? c.messages : 0u);
      EXPECT_EQ(widgets_.errorReports.size(), c.errorReports);
      // Fails if any message or error box opened while the busy cursor was still up.
      EXPECT_FALSE(widgets_.boxUnderBusyCursor);
    }
  }
}

}  // namespace
