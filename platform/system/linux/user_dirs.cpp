#include "platform/system/linux/user_dirs.h"

namespace sys {
namespace {

void SkipBlanks(std::string_view line, std::size_t& at) {
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
}

// The value of one line NAME = "…", or nullopt for any other line. The file is
// written by xdg-user-dirs-update and meant to be sourced by a shell, but only
// these two forms of value are honoured, as by xdg-user-dirs' own lookup.
std::optional<std::string> LineValue(std::string_view line, std::string_view name, std::string_view home) {
  std::size_t at = 0;
  SkipBlanks(line, at);
  if (line.substr(at, name.size()) != name) return std::nullopt;
  at += name.size();
  SkipBlanks(line, at);
  if (at >= line.size() || line[at] != '=') return std::nullopt;
  ++at;
  SkipBlanks(line, at);
  if (at >= line.size() || line[at] != '"') return std::nullopt;
  ++at;
  std::string value;
  constexpr std::string_view kHomePrefix = "$HOME/";
  if (line.substr(at, kHomePrefix.size()) == kHomePrefix) {
    value.append(home).append("/");
    at += kHomePrefix.size();
  } else if (at >= line.size() || line[at] != '/') {
    return std::nullopt;
  }
  while (at < line.size() && line[at] != '"') {
    if (line[at] == '\\' && at + 1 < line.size()) ++at;
    value += line[at++];
  }
  return value;
}

}  // namespace

std::optional<std::string> UserDirsEntry(std::string_view content, std::string_view name, std::string_view home) {
  std::optional<std::string> found;
  while (!content.empty()) {
    const std::size_t end = content.find('\n');
    if (auto value = LineValue(content.substr(0, end), name, home)) found = std::move(value);
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
  }
  return found;
}

}  // namespace sys
