// The WMI walk of the services section: against the system's real WMI (Wine's,
// or Windows' own on a Windows machine), and with a fake
// automation layer for every way it can fail. A fake layer that records every
// call, in front of either, checks that COM is initialised and uninitialised once
// and that every automation object is released before COM is uninitialised.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/headless/headless_controls.h"
#include "platform/system/windows/automation.h"
#include "platform/system/windows/ole_errors.h"
#include "platform/windows/wide_text.h"
#include "platform/system/windows/wmi_services.h"
#include "report/sections.h"
#include "tests/support/windows/fake_wmi.h"
#include "tests/support/windows/under_wine.h"
#include "tests/support/windows/window_driver.h"

namespace {

using sys::windows::AutomationArgument;
using sys::windows::AutomationLayer;
using win::Utf8FromWide;
using sys::windows::Variant;
using sys::windows::WmiServiceQuery;
using sys::windows::WmiServices;
using windows_test::ErrorVariant;
using windows_test::FakeWmiService;
using windows_test::FakeWmi;
using windows_test::TextVariant;
using windows_test::TypedVariant;
using windows_test::Value;

// Copies the memo's lines in order into a vector, so that a whole listing can be compared with one
// EXPECT_EQ.
std::vector<std::string> Lines(const gui::TMemo& memo) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < memo.Lines.Count(); ++i) lines.push_back(memo.Lines[i]);
  return lines;
}

// "#3" for the third object handed out.
std::string Tag(int number) {
  std::string tag = "#";
  tag += std::to_string(number);
  return tag;
}

// Joins the arguments with ", " in the order given. A text argument is converted to UTF-8 and put
// in double quotes, so an empty text appears as a bare pair of quotes. Any other argument is
// written as its 32-bit integer. For example, {L"", L"root\\cimv2"} becomes "", "root\cimv2", the
// form the expected events use.
std::string Describe(const std::vector<AutomationArgument>& arguments) {
  std::string text;
  for (const AutomationArgument& argument : arguments) {
    if (!text.empty()) text += ", ";
    if (const auto* word = std::get_if<std::wstring>(&argument))
      text += '"' + Utf8FromWide(*word) + '"';
    else
      text += std::to_string(std::get<std::int32_t>(argument));
  }
  return text;
}

// Passes every call on and writes down what happened. Objects are numbered in
// the order they were handed out.
class FakeRecordingLayer final : public AutomationLayer {
 public:
  // Holds references only, so the inner layer and the memo must outlive the recorder. The memo is
  // read only when COM is uninitialised, to record how many lines had been written by then.
  FakeRecordingLayer(AutomationLayer& inner, const gui::TMemo& memo) : inner_(inner), memo_(memo) {}

  // The event is "initialize failed" when the inner call fails. Both forms start with
  // "initialize", so Count("initialize") counts either form.
  bool Initialize() override {
    const bool initialized = inner_.Initialize();
    events.push_back(initialized ? "initialize" : "initialize failed");
    return initialized;
  }
  // Records the memo's line count at this moment, so a test can tell whether the error line was
  // written before or after COM went away. Anything still in numbers_ has been handed out and not
  // released; it is copied into held before the call is forwarded.
  void Uninitialize() override {
    events.push_back("uninitialize, log lines: " + std::to_string(memo_.Lines.Count()));
    for (const auto& [object, number] : numbers_) held.push_back(Tag(number));
    inner_.Uninitialize();
  }
  // The event is pushed before the inner call, so a create that throws leaves "create <progId>"
  // with no " = #n" appended. The missing-locator test expects exactly that.
  IDispatch* CreateObject(const std::wstring& progId) override {
    events.push_back("create " + Utf8FromWide(progId));
    IDispatch* object = inner_.CreateObject(progId);
    events.back() += " = " + Number(object);
    return object;
  }
  // The call is recorded before it is forwarded, so a call that throws stays in the log without a
  // result. Only a non-null dispatch result gets a number, giving events such as "#3.ItemIndex(0)
  // = #4"; other results, such as the count, leave the event as it is.
  Variant Call(IDispatch* object, const std::wstring& member, const std::vector<AutomationArgument>& arguments) override {
    events.push_back(NameOf(object) + "." + Utf8FromWide(member) + "(" + Describe(arguments) + ")");
    Variant result = inner_.Call(object, member, arguments);
    if (result->vt == VT_DISPATCH && result->pdispVal != nullptr) events.back() += " = " + Number(result->pdispVal);
    return result;
  }
  // Erasing the entry is what keeps a released object out of held. Releasing an object that was
  // never numbered is logged as "(unknown object)".
  void Release(IDispatch* object) override {
    events.push_back("release " + NameOf(object));
    numbers_.erase(object);
    inner_.Release(object);
  }

  // rfind(prefix, 0) == 0 is a starts-with test. "uninitialize, log lines: 4" is therefore not
  // counted under "initialize", while "initialize failed" is.
  int Count(std::string_view prefix) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
  }

  // One entry per call, in call order. CreateObject and Call append the result's tag to the last
  // entry after the inner call returns.
  std::vector<std::string> events;
  std::vector<std::string> held;  // objects still held when COM was uninitialised

 private:
  // Numbers start at 1 and each handed-out object takes the next one. If the same pointer is
  // handed out again, its entry is overwritten with the new number.
  std::string Number(IDispatch* object) {
    const int number = ++handedOut_;
    numbers_[object] = number;
    return Tag(number);
  }
  std::string NameOf(IDispatch* object) const {
    const auto found = numbers_.find(object);
    return found == numbers_.end() ? "(unknown object)" : Tag(found->second);
  }

  AutomationLayer& inner_;
  const gui::TMemo& memo_;
  // Live objects only: Release erases them, so whatever remains when COM is uninitialised is still
  // held.
  std::map<IDispatch*, int> numbers_;
  int handedOut_ = 0;
};

// One initialisation and one uninitialisation, the latter the last thing done,
// with nothing held any more.
void ExpectComBalanced(const FakeRecordingLayer& recording) {
  // Stops here on an empty log, so that front() and back() below are never called on an empty
  // vector.
  ASSERT_FALSE(recording.events.empty());
  EXPECT_EQ(recording.events.front(), "initialize");
  EXPECT_EQ(recording.Count("initialize"), 1);
  EXPECT_EQ(recording.Count("uninitialize"), 1);
  // The last event must be the uninitialisation itself; nothing may follow it.
  EXPECT_EQ(recording.events.back().rfind("uninitialize", 0), 0u) << recording.events.back();
  // gtest streams the message only when the check fails, so held.front() is read only when held is
  // not empty.
  EXPECT_TRUE(recording.held.empty()) << "still held: " << recording.held.front();
}

// The Plug and Play service runs under Wine and on every Windows. Wine calls it
// "Plug and Play Service"; Windows gives it a name of its own.
void ExpectPlugAndPlayRunning(const std::vector<std::string>& lines) {
  // Matches on the " (PlugPlay) - Running" ending because the display name differs between
  // systems. Only under Wine is the whole line checked.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.ends_with(" (PlugPlay) - Running"); }));
  if (windows_test::UnderWine()) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Plug and Play Service (PlugPlay) - Running"), lines.end());
  }
}

// ---- Against the system's real WMI -------------------------------------------

TEST(WmiServicesOfTheSystem, ASingleQuotedQueryListsTheRunningServicesAsLines) {
  // A headless memo widget lets AddServiceList write its lines with no window present.
  gui::TMemo memo("Memo1", std::make_unique<gui::headless::HeadlessMemoWidget>());
  FakeRecordingLayer recording(sys::windows::SystemAutomation(), memo);
  WmiServiceQuery query;
  // Replaces the program's own double-quoted query with the single-quoted form.
  query.query = L"Select * from Win32_Service where State = 'Running'";
  WmiServices services(recording, query);
  AddServiceList(services, memo.Lines);

  const std::vector<std::string> lines = Lines(memo);
  // At least the count line, the blank line and one service. On failure, the first line is shown,
  // which holds the error text if the walk failed.
  ASSERT_GE(lines.size(), 3u) << (lines.empty() ? "" : lines[0]);
  // The two header lines are not services: with 40 lines the count line must read 38.
  EXPECT_EQ(lines[0], "Найдено активных служб: " + std::to_string(lines.size() - 2));
  EXPECT_EQ(lines[1], "");
  ExpectPlugAndPlayRunning(lines);
  for (std::size_t i = 2; i < lines.size(); ++i) EXPECT_TRUE(lines[i].ends_with(" - Running")) << lines[i];
  ExpectComBalanced(recording);
  // After "initialize": the locator is #1, the connection is #2 and the result set is #3. The
  // namespace is the second of the four ConnectServer arguments, and the other three are empty
  // texts.
  EXPECT_EQ(recording.events[1], "create WbemScripting.SWbemLocator = #1");
  EXPECT_EQ(recording.events[2], "#1.ConnectServer(\"\", \"root\\cimv2\", \"\", \"\") = #2");
  EXPECT_EQ(recording.events[3], "#2.ExecQuery(\"Select * from Win32_Service where State = 'Running'\") = #3");
  // The line count recorded at uninitialisation equals the final count, so on success every line
  // is written while COM is still initialised.
  EXPECT_EQ(recording.events.back(), "uninitialize, log lines: " + std::to_string(lines.size()));
}

TEST(WmiServicesOfTheSystem, TheProgramsOwnQueryGivesTheSameServicesAsTheSingleQuotedOne) {
  // WMI takes double-quoted strings in a query as well (Debian's Wine 8.0 too), so
  // the exact query of the program finds the same services.
  gui::TMemo exactMemo("Memo1", std::make_unique<gui::headless::HeadlessMemoWidget>());
  FakeRecordingLayer recording(sys::windows::SystemAutomation(), exactMemo);
  // No query is passed here, so the program's own query is used; event 3 below shows that it is
  // the double-quoted form.
  WmiServices exact(recording);
  AddServiceList(exact, exactMemo.Lines);

  gui::TMemo singleMemo("Memo1", std::make_unique<gui::headless::HeadlessMemoWidget>());
  WmiServiceQuery singleQuoted;
  singleQuoted.query = L"Select * from Win32_Service where State = 'Running'";
  // This second walk goes straight to the system layer; it serves only as the reference listing.
  WmiServices single(sys::windows::SystemAutomation(), singleQuoted);
  AddServiceList(single, singleMemo.Lines);

  EXPECT_EQ(Lines(exactMemo), Lines(singleMemo));
  EXPECT_TRUE(Lines(exactMemo).at(0).starts_with("Найдено активных служб: ")) << Lines(exactMemo).at(0);
  ExpectComBalanced(recording);
  EXPECT_EQ(recording.events[3], R"(#2.ExecQuery("Select * from Win32_Service where State = "Running"") = #3)");
  // Pins the double-quoted query text at 51 characters.
  EXPECT_EQ(std::string(R"(Select * from Win32_Service where State = "Running")").size(), 51u);
}

TEST(WmiServicesOfTheSystem, AMissingLocatorGivesTheErrorLineWithTheSystemsText) {
  gui::TMemo memo("Memo1", std::make_unique<gui::headless::HeadlessMemoWidget>());
  FakeRecordingLayer recording(sys::windows::SystemAutomation(), memo);
  WmiServiceQuery query;
  // A ProgID that the system cannot resolve, so creating the locator fails before any object
  // exists.
  query.locator = L"WbemScripting.NoSuchLocator";
  WmiServices services(recording, query);
  AddServiceList(services, memo.Lines);
  // The text the system has for "invalid class string"; Wine has none, and the
  // code itself is shown then.
  wchar_t systemText[512];
  // Asks the system for its own text for CO_E_CLASSSTRING. A length of 0 means no text is
  // available, which is the Wine case.
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                      static_cast<DWORD>(CO_E_CLASSSTRING), 0, systemText, 512, nullptr);
  const std::vector<std::string> lines = Lines(memo);
  ASSERT_EQ(lines.size(), 1u);
  // Whatever the system provides, the line is the prefix followed by OleErrorText for the same
  // code.
  EXPECT_EQ(lines[0], "Ошибка получения списка служб: " + sys::windows::OleErrorText(CO_E_CLASSSTRING));
  // With no system text, OleErrorText falls back to "Ошибка COM 0x" followed by the code in eight
  // hexadecimal digits.
  if (length == 0)
    EXPECT_EQ(lines[0], "Ошибка получения списка служб: Ошибка COM 0x800401F3");
  else
    EXPECT_TRUE(Utf8FromWide(std::wstring(systemText, length)).starts_with(lines[0].substr(lines[0].find(": ") + 2)));
  ExpectComBalanced(recording);
  // The create event has no number because it failed, and nothing is released. The memo is still
  // empty at uninitialisation, so the error line is written only after COM is gone.
  EXPECT_EQ(recording.events, (std::vector<std::string>{"initialize", "create WbemScripting.NoSuchLocator",
                                                        "uninitialize, log lines: 0"}));
}

TEST(WmiServicesOfTheSystem, AnUnknownNamespaceGivesTheErrorLineAfterTheLocatorIsReleased) {
  gui::TMemo memo("Memo1", std::make_unique<gui::headless::HeadlessMemoWidget>());
  FakeRecordingLayer recording(sys::windows::SystemAutomation(), memo);
  WmiServiceQuery query;
  // A namespace that does not exist, so ConnectServer fails once the locator is held.
  query.nameSpace = L"root\\nosuchnamespace";
  WmiServices services(recording, query);
  AddServiceList(services, memo.Lines);
  const std::vector<std::string> lines = Lines(memo);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("Ошибка получения списка служб: ")) << lines[0];
  // The error text after the prefix must not be empty.
  EXPECT_GT(lines[0].size(), std::string("Ошибка получения списка служб: ").size());
  ExpectComBalanced(recording);
  // The second-to-last event: the locator is released just before COM is uninitialised.
  EXPECT_EQ(recording.events.end()[-2], "release #1");
}

TEST(WmiServicesOfTheSystem, TheProgramsReportWithTheBoxTickedEndsWithTheRunningServices) {
  windows_test::QuorvaneProcess program;
  // Only the services box is ticked, so the report consists of that section alone.
  program.TickOnly({.services = true});
  program.GetReport();
  // The handler must have run to its end without showing a message box.
  ASSERT_TRUE(program.HandlerEnded()) << "the information command showed a box";
  const std::vector<std::string> lines = program.LogLines();
  const auto header = std::find(lines.begin(), lines.end(), "=== Активные службы Windows ===");
  ASSERT_NE(header, lines.end());
  // Everything after the header belongs to the section, since it is the last one written.
  const std::vector<std::string> section(header + 1, lines.end());
  ASSERT_GE(section.size(), 3u) << section.at(0);
  EXPECT_EQ(section[0], "Найдено активных служб: " + std::to_string(section.size() - 2));
  EXPECT_EQ(section[1], "");
  ExpectPlugAndPlayRunning(section);
}

// On a thread whose COM is of the multithreaded kind OleInitialize fails; the
// services are still listed there, and the thread's own initialisation is left
// as it was. (Wine's OleUninitialize ignores a call without a successful
// OleInitialize before it, so there this holds even when the program makes one;
// on Windows it would take the thread's COM away.)
TEST(WmiServicesOfTheSystem, OnAThreadOfTheOtherApartmentKindTheThreadKeepsItsCom) {
  // These are filled in on the worker thread and read only after join().
  std::vector<std::string> lines;
  HRESULT first = E_FAIL;
  HRESULT afterwards = E_FAIL;
  std::thread([&] {
    // The fresh thread joins the multithreaded apartment first, so the program's own OLE
    // initialisation meets COM of the other kind.
    first = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    gui::TMemo memo("Memo1", std::make_unique<gui::headless::HeadlessMemoWidget>());
    WmiServices services(sys::windows::SystemAutomation());
    AddServiceList(services, memo.Lines);
    lines = Lines(memo);
    // S_FALSE while the thread's first initialisation still holds; S_OK if the
    // query undid it.
    afterwards = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // Each successful CoInitializeEx is balanced by its own CoUninitialize, leaving the thread's
    // COM as it was.
    if (SUCCEEDED(afterwards)) CoUninitialize();
    if (SUCCEEDED(first)) CoUninitialize();
  }).join();
  ASSERT_EQ(first, S_OK);
  EXPECT_EQ(afterwards, S_FALSE);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines[0].starts_with("Найдено активных служб: ")) << lines[0];
}

TEST(ComAutomation, AMemberTheObjectLacksIsAnOleErrorNamingIt) {
  AutomationLayer& com = sys::windows::SystemAutomation();
  // Calls the system layer directly, without WmiServices, to see the raw exception a failing
  // Invoke raises.
  ASSERT_TRUE(com.Initialize());
  {
    IDispatch* locator = com.CreateObject(L"WbemScripting.SWbemLocator");
    // The result-code error is caught ahead of the general OLE error, so a failure of that kind is
    // reported instead of being accepted.
    try {
      com.Call(locator, L"NoSuchMember", {});
      ADD_FAILURE() << "the call went through";
    } catch (const sys::windows::EOleSysError& error) {
      ADD_FAILURE() << "a result-code error instead: " << error.Message();
    } catch (const sys::windows::EOleError& error) {
      EXPECT_NE(error.Message().find("NoSuchMember"), std::string::npos) << error.Message();
    }
    // The locator is released before COM is uninitialised, the same order the walk keeps.
    com.Release(locator);
  }
  com.Uninitialize();
}

TEST(OleErrors, SystemTextsComeWithoutTheLineBreakAndUnknownCodesShowTheCode) {
  // A code the system knows must come back as its text, not as the hexadecimal fallback, with no
  // line break and no trailing space.
  const std::string accessDenied = sys::windows::OleErrorText(E_ACCESSDENIED);
  EXPECT_FALSE(accessDenied.empty());
  EXPECT_FALSE(accessDenied.starts_with("Ошибка COM")) << accessDenied;
  EXPECT_EQ(accessDenied.find_first_of("\r\n"), std::string::npos) << accessDenied;
  EXPECT_FALSE(accessDenied.ends_with(" "));
  // An unknown code is written as "Ошибка COM 0x" followed by eight uppercase hexadecimal digits.
  EXPECT_EQ(sys::windows::OleErrorText(static_cast<HRESULT>(0x8004AB12)), "Ошибка COM 0x8004AB12");
  // EOleSysError carries the same text as OleErrorText together with the code it was built from.
  const sys::windows::EOleSysError error(E_ACCESSDENIED);
  EXPECT_EQ(error.Message(), accessDenied);
  EXPECT_EQ(error.ErrorCode(), E_ACCESSDENIED);
}

// ---- Arguments and conversions ---------------------------------------------

TEST(ComAutomation, ArgumentsGoLastOneFirstWithEmptyTextsAsNullStrings) {
  // IDispatch::Invoke takes its arguments in reverse order. values[0] is therefore the last
  // argument given and values[1] is -7. Empty texts become VT_BSTR with a null string, and a
  // non-empty text becomes a BSTR of its own length.
  const std::vector<Variant> values = sys::windows::ArgumentsForInvoke({std::wstring(), std::wstring(L"root\\cimv2"),
                                                                       std::int32_t{-7}, std::wstring()});
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[0]->vt, VT_BSTR);
  EXPECT_EQ(values[0]->bstrVal, nullptr);
  EXPECT_EQ(values[1]->vt, VT_I4);
  EXPECT_EQ(values[1]->lVal, -7);
  EXPECT_EQ(values[2]->vt, VT_BSTR);
  ASSERT_NE(values[2]->bstrVal, nullptr);
  EXPECT_EQ(std::wstring(values[2]->bstrVal, SysStringLen(values[2]->bstrVal)), L"root\\cimv2");
  EXPECT_EQ(values[3]->vt, VT_BSTR);
  EXPECT_EQ(values[3]->bstrVal, nullptr);
  EXPECT_TRUE(sys::windows::ArgumentsForInvoke({}).empty());
}

Variant IntVariant(LONG number) {
  // Sets the type first, then writes the matching union member through get().
  Variant value = TypedVariant(VT_I4);
  value.get()->lVal = number;
  return value;
}

Variant DoubleVariant(double number) {
  Variant value = TypedVariant(VT_R8);
  value.get()->dblVal = number;
  return value;
}

// VariantToText: a null BSTR, VT_NULL and VT_EMPTY all read as the empty text, Cyrillic text comes
// back as UTF-8, and the integer 42 reads as "42". An error variant throws the cast error.
TEST(ComAutomation, PropertyValuesReadAsTextWithNullAsTheEmptyText) {
  struct Case {
    const char* what;
    Variant value;
    std::string text;
  };
  Case cases[] = {
      {"a text", TextVariant(L"Plug and Play Service"), "Plug and Play Service"},
      {"a Cyrillic text", TextVariant(L"Служба звука"), "Служба звука"},
      {"a null string", TypedVariant(VT_BSTR), ""},
      {"null", TypedVariant(VT_NULL), ""},
      {"empty", TypedVariant(VT_EMPTY), ""},
      {"a number", IntVariant(42), "42"},
  };
  for (const Case& c : cases) EXPECT_EQ(sys::windows::VariantToText(*c.value), c.text) << c.what;
  EXPECT_THROW(sys::windows::VariantToText(*ErrorVariant()), sys::windows::EVariantTypeCastError);
}

// VariantToInt: a text of digits is parsed and VT_EMPTY gives 0. VT_NULL, a text without digits,
// the double 3e10 (beyond the 32-bit range) and an error variant throw the cast error.
TEST(ComAutomation, TheCountConvertsToAnIntegerOrFails) {
  struct Case {
    const char* what;
    Variant value;
    std::int32_t number;
  };
  Case good[] = {
      {"an integer", IntVariant(153), 153},
      {"a negative integer", IntVariant(-1), -1},
      {"a text of digits", TextVariant(L"12"), 12},
      {"empty", TypedVariant(VT_EMPTY), 0},
  };
  for (const Case& c : good) EXPECT_EQ(sys::windows::VariantToInt(*c.value), c.number) << c.what;
  Variant bad[] = {TypedVariant(VT_NULL), TextVariant(L"много"), DoubleVariant(3e10), ErrorVariant()};
  for (const Variant& value : bad)
    EXPECT_THROW(sys::windows::VariantToInt(*value), sys::windows::EVariantTypeCastError) << "type " << value->vt;
}

// ---- Every path, with a fake automation layer ------------------------------

std::vector<FakeWmiService> SixServices() {
  // Six running services, Svc1 to Svc6, with display names "Служба 1" to "Служба 6".
  std::vector<FakeWmiService> services;
  for (int i = 1; i <= 6; ++i)
    services.push_back({L"Svc" + std::to_wstring(i), L"Служба " + std::to_wstring(i), L"Running"});
  return services;
}

// The second service has an empty display name and is listed as "Name - State". The next item is
// fetched before the previous one is released ("#3.ItemIndex(1) = #5" comes before "release #4").
// The set, connection and locator are released in reverse order of creation, and all four lines
// are in the memo at uninitialisation.
TEST(WmiServicesWalk, CallsTheMembersInOrderWithTheirArgumentsAndReleasesEachItem) {
  gui::TMemo memo("Memo1", std::make_unique<gui::headless::HeadlessMemoWidget>());
  FakeWmi wmi;
  wmi.services = {{L"Audiosrv", L"Windows Audio", L"Running"}, {L"Svc1", L"", L"Running"}};
  FakeRecordingLayer recording(wmi, memo);
  WmiServices services(recording);
  AddServiceList(services, memo.Lines);
  EXPECT_EQ(Lines(memo), (std::vector<std::string>{"Найдено активных служб: 2", "", "Windows Audio (Audiosrv) - Running",
                                                   "Svc1 - Running"}));
  EXPECT_EQ(recording.events,
            (std::vector<std::string>{
                "initialize",
                "create WbemScripting.SWbemLocator = #1",
                "#1.ConnectServer(\"\", \"root\\cimv2\", \"\", \"\") = #2",
                R"(#2.ExecQuery("Select * from Win32_Service where State = "Running"") = #3)",
                "#3.Count()",
                "#3.ItemIndex(0) = #4",
                "#4.Name()",
                "#4.DisplayName()",
                "#4.State()",
                "#3.ItemIndex(1) = #5",
                "release #4",
                "#5.Name()",
                "#5.DisplayName()",
                "#5.State()",
                "release #5",
                "release #3",
                "release #2",
                "release #1",
                "uninitialize, log lines: 4",
            }));
  ExpectComBalanced(recording);
}

// Each case names the call that fails. Items #4 to #7 are indexes 0 to 3, so when ItemIndex 4
// fails, #7 is still held and is released first. With "State 1", #5 is the item of index 1. The
// count line is written only after Count succeeds.
TEST(WmiServicesWalk, EveryFailureReleasesAllAndUninitialisesBeforeTheErrorLine) {
  struct Case {
    const char* failingCall;
    std::vector<std::string> lines;
    std::vector<std::string> releases;  // in order, after the failure
  };
  const std::string prefix = "Ошибка получения списка служб: ";
  const std::vector<Case> cases = {
      {"create", {prefix + "Класс не зарегистрирован"}, {}},
      {"ConnectServer", {prefix + "Сбой при вызове ConnectServer"}, {"release #1"}},
      {"ExecQuery", {prefix + "Сбой при вызове ExecQuery"}, {"release #2", "release #1"}},
      {"Count", {prefix + "Сбой при вызове Count"}, {"release #3", "release #2", "release #1"}},
      {"ItemIndex 0", {"Найдено активных служб: 6", "", prefix + "Сбой при вызове ItemIndex 0"},
       {"release #3", "release #2", "release #1"}},
      {"ItemIndex 4",
       {"Найдено активных служб: 6", "", "Служба 1 (Svc1) - Running", "Служба 2 (Svc2) - Running",
        "Служба 3 (Svc3) - Running", "Служба 4 (Svc4) - Running", prefix + "Сбой при вызове ItemIndex 4"},
       {"release #7", "release #3", "release #2", "release #1"}},
      {"State 1",
       {"Найдено активных служб: 6", "", "Служба 1 (Svc1) - Running", prefix + "Сбой при вызове State 1"},
       {"release #5", "release #3", "release #2", "release #1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failingCall);
    gui::TMemo memo("Memo1", std::make_unique<gui::headless::HeadlessMemoWidget>());
    FakeWmi wmi;
    wmi.services = SixServices();
    wmi.failingCall = c.failingCall;
    FakeRecordingLayer recording(wmi, memo);
    WmiServices services(recording);
    AddServiceList(services, memo.Lines);
    EXPECT_EQ(Lines(memo), c.lines);
    ExpectComBalanced(recording);
    // The error line comes after COM is gone: one line fewer at that moment.
    EXPECT_EQ(recording.events.back(), "uninitialize, log lines: " + std::to_string(c.lines.size() - 1));
    ASSERT_GE(recording.events.size(), c.releases.size() + 1);
    // The events just before the final uninitialisation must be exactly the expected releases, in
    // order.
    EXPECT_EQ(std::vector<std::string>(recording.events.end() - 1 - static_cast<std::ptrdiff_t>(c.releases.size()),
                                       recording.events.end() - 1),
              c.releases);
  }
}

// OleInitialize failed: the walk goes on (COM may still serve the thread), every
// object is released, and COM is not uninitialised, which would undo an
// initialisation that is not the program's.
TEST(WmiServicesWalk, AFailedInitialisationIsNeverUndone) {
  // An empty name means no call fails.
  for (const char* failingCall : {"", "ExecQuery"}) {
    SCOPED_TRACE(*failingCall == '\0' ? "the walk succeeds" : failingCall);
    gui::TMemo memo("Memo1", std::make_unique<gui::headless::HeadlessMemoWidget>());
    FakeWmi wmi;
    wmi.services = SixServices();
    wmi.initializeFails = true;
    wmi.failingCall = failingCall;
    FakeRecordingLayer recording(wmi, memo);
    WmiServices services(recording);
    AddServiceList(services, memo.Lines);
    EXPECT_EQ(recording.events.front(), "initialize failed");
    EXPECT_EQ(recording.Count("uninitialize"), 0);
    // With no uninitialisation, the locator's release is the last thing recorded.
    EXPECT_EQ(recording.events.back(), "release #1");
    // 8 lines are the count, the blank line and six services; 1 line is the error line alone.
    EXPECT_EQ(memo.Lines.Count(), *failingCall == '\0' ? 8u : 1u);
  }
}

// A null display name leaves only the name, as for Svc1. An empty name beside a display name still
// gives empty parentheses. The null does not cut off the third service.
TEST(WmiServicesWalk, ANullPropertyReadsAsEmptyAndHidesNoLaterService) {
  gui::TMemo memo("Memo1", std::make_unique<gui::headless::HeadlessMemoWidget>());
  FakeWmi wmi;
  wmi.services = {{L"Svc1", L"", L"Running", Value::Null},
                  {L"", L"Без имени", L"Running", Value::Text, Value::Null},
                  {L"Audiosrv", L"Windows Audio", L"Running"}};
  FakeRecordingLayer recording(wmi, memo);
  WmiServices services(recording);
  AddServiceList(services, memo.Lines);
  EXPECT_EQ(Lines(memo), (std::vector<std::string>{"Найдено активных служб: 3", "", "Svc1 - Running",
                                                   "Без имени () - Running", "Windows Audio (Audiosrv) - Running"}));
  ExpectComBalanced(recording);
}

// The second service's display name cannot be read as text. The first service stays listed, and
// the cast error's message replaces the rest.
TEST(WmiServicesWalk, AValueThatCannotBeTextStillEndsTheListWithTheCastError) {
  gui::TMemo memo("Memo1", std::make_unique<gui::headless::HeadlessMemoWidget>());
  FakeWmi wmi;
  wmi.services = SixServices();
  wmi.services[1].displayKind = Value::Unconvertible;
  FakeRecordingLayer recording(wmi, memo);
  WmiServices services(recording);
  AddServiceList(services, memo.Lines);
  EXPECT_EQ(Lines(memo), (std::vector<std::string>{"Найдено активных служб: 6", "", "Служба 1 (Svc1) - Running",
                                                   "Ошибка получения списка служб: "
                                                   "Недопустимое преобразование варианта в текст"}));
  ExpectComBalanced(recording);
}

// The fake throws std::bad_alloc at ItemIndex 2. The five lines are the count, the blank line, two
// services and the error line ending in bad_alloc's what().
TEST(WmiServicesWalk, ARuntimeErrorEndsTheListWithItsMessageAndComUninitialised) {
  gui::TMemo memo("Memo1", std::make_unique<gui::headless::HeadlessMemoWidget>());
  FakeWmi wmi;
  wmi.services = SixServices();
  wmi.failingCall = "ItemIndex 2";
  wmi.foreign = FakeWmi::Foreign::OutOfMemory;
  FakeRecordingLayer recording(wmi, memo);
  WmiServices services(recording);
  EXPECT_NO_THROW(AddServiceList(services, memo.Lines));
  ASSERT_EQ(memo.Lines.Count(), 5u);
  EXPECT_EQ(memo.Lines[4], std::string("Ошибка получения списка служб: ") + std::bad_alloc().what());
  ExpectComBalanced(recording);
}

// The fake throws an int at ItemIndex 2. It leaves AddServiceList, so no error line is written:
// the memo keeps only the count, the blank line and two services, and COM is still balanced.
TEST(WmiServicesWalk, AnErrorThatIsNoStdExceptionPassesOnWithComUninitialised) {
  gui::TMemo memo("Memo1", std::make_unique<gui::headless::HeadlessMemoWidget>());
  FakeWmi wmi;
  wmi.services = SixServices();
  wmi.failingCall = "ItemIndex 2";
  wmi.foreign = FakeWmi::Foreign::NoStdException;
  FakeRecordingLayer recording(wmi, memo);
  WmiServices services(recording);
  EXPECT_THROW(AddServiceList(services, memo.Lines), int);
  EXPECT_EQ(memo.Lines.Count(), 4u);
  ExpectComBalanced(recording);
}

}  // namespace
