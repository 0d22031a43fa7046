#pragma once
// Fakes of what the report's first sections ask of the system: the operating
// system's facts and the user's language and country, as each test sets them.
#include <optional>
#include <utility>

#include "platform/system/locale_names.h"
#include "platform/system/os_info.h"

namespace testsupport {

struct FakeOs final : sys::OsInfo {
  explicit FakeOs(std::optional<sys::OsFacts> answer = std::nullopt) : facts(std::move(answer)) {}
  std::optional<sys::OsFacts> facts;  // nothing: the query failed
  std::optional<sys::OsFacts> Query() override { return facts; }
};

struct FakeLocale final : sys::LocaleInfo {
  explicit FakeLocale(sys::LocaleNames answer = {}) : names(std::move(answer)) {}
  sys::LocaleNames names;
  sys::LocaleNames Query() override { return names; }
};

}  // namespace testsupport
