// /etc/os-release, any bytes. Besides reading any file without fault, every value
// written the way the file's format prescribes (shell-style quoting: double quotes
// with \ before $ " \ and `, single quotes, bare letters and digits, and pieces of
// those side by side) reads back as exactly that value, among lines of keys that
// only look alike.
#include <string>
#include <utility>
#include <vector>

#include "platform/system/linux/os_release.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::string DoubleQuoted(std::string_view value) {
  std::string out = "\"";
  for (const char c : value) {
    if (c == '\\' || c == '"' || c == '$' || c == '`') out += '\\';
    out += c;
  }
  return out + '"';
}

std::string SingleQuoted(std::string_view value) { return "'" + std::string(value) + "'"; }

bool LettersAndDigits(std::string_view value) {
  for (const char c : value)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// Keys that share letters with PRETTY_NAME but are other variables, or no
// assignment at all.
constexpr std::string_view kLookAlikes =
    "NAME=\"Other\"\n"
    "PRETTY_NAMES=\"plural\"\n"
    "XPRETTY_NAME=\"prefixed\"\n"
    "pretty_name=\"lower case\"\n"
    "# PRETTY_NAME=\"a comment\"\n"
    "PRETTY_NAME\n"
    "\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content = fuzz::AsText(data, size);
  const std::string read = sys::OsReleaseValue(content, "PRETTY_NAME");
  FUZZ_CHECK(read.size() <= content.size(), "a value is never longer than the file");

  // The first line of the input as a value to write.
  const std::string_view value = content.substr(0, content.find('\n'));
  std::vector<std::pair<const char*, std::string>> forms = {{"double quotes", DoubleQuoted(value)}};
  if (value.find('\'') == std::string_view::npos) forms.push_back({"single quotes", SingleQuoted(value)});
  if (LettersAndDigits(value)) forms.push_back({"bare", std::string(value)});
  const std::string_view head = value.substr(0, value.size() / 2), tail = value.substr(value.size() / 2);
  forms.push_back(
      {"two pieces side by side",
       DoubleQuoted(head) + (tail.find('\'') == std::string_view::npos ? SingleQuoted(tail) : DoubleQuoted(tail))});
  for (const auto& [form, written] : forms) {
    for (const std::string_view lineEnd : {"\n", "\r\n"}) {
      const std::string file =
          std::string(kLookAlikes) + "PRETTY_NAME=" + written + std::string(lineEnd) + std::string(kLookAlikes);
      const std::string back = sys::OsReleaseValue(file, "PRETTY_NAME");
      FUZZ_CHECK(
          back == value, form,
          "written " + fuzz::Shown(written) + "\nexpected " + fuzz::Shown(value) + "\nread " + fuzz::Shown(back));
    }
  }
  return 0;
}
