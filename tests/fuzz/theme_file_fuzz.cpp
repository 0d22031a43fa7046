// The Linux theme file, any bytes, as a user's editor may leave it: the number
// read from it against a plain reading of the rule (at most ten digits among
// blanks, tabs and line ends, up to 2^32 - 1), the theme decision on it, and the
// real store reading the same bytes from a real file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "appearance/theme_tables.h"
#include "platform/system/linux/stored_number.h"
#include "platform/system/platform_facilities.h"
#include "platform/system/theme_store.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::string g_file;  // $XDG_CONFIG_HOME/Tamsquill/Theme in a folder of this run
std::string g_folder;

std::optional<std::uint32_t> PlainReading(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

std::string Shown(const std::optional<std::uint32_t>& n) { return n ? std::to_string(*n) : "nothing"; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // In memory where the system has such a folder: a file rewritten on every run
  // is slow on a disk that flushes truncated files.
  const char* tmp = std::getenv("TMPDIR");
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
  std::string folder = std::string(base) + "/quorvane-theme-fuzz-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) fuzz::Fail("a scratch folder for the theme file");
  g_folder = folder;
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  mkdir((folder + "/Tamsquill").c_str(), 0700);
  g_file = folder + "/Tamsquill/Theme";
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  const std::optional<std::uint32_t> number = sys::ParseStoredNumber(text);
  const std::optional<std::uint32_t> expected = PlainReading(text);
  FUZZ_CHECK(number == expected, "the stored number",
             fuzz::Shown(text) + " read as " + Shown(number) + ", not " + Shown(expected));
  FUZZ_CHECK(IsDarkTheme(number) == (expected == 1u), "only a stored 1 means dark");

  // The store reads the file itself; a file as large as its buffer is no number.
  const int fd = open(g_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size)) fuzz::Fail("writing the theme file");
  close(fd);
  const std::optional<std::uint32_t> loaded = sys::MakePlatformThemeStore()->Load();
  const std::optional<std::uint32_t> fromFile = size < 4096 ? expected : std::nullopt;
  FUZZ_CHECK(loaded == fromFile, "the store reads the file's number",
             fuzz::Shown(text) + " loaded as " + Shown(loaded) + ", not " + Shown(fromFile));
  return 0;
}
