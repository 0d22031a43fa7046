/*
 * Finds the first KEY= line of os-release text and returns its value with shell-style quoting
 * undone.
 */
#include "platform/system/linux/os_release.h"

namespace sys {

std::string OsReleaseValue(std::string_view content, std::string_view key) {
  std::string_view rest = content;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    // For key ID, "ID_LIKE=x" and a bare "ID" are skipped, while "ID=" passes with an empty value.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=') continue;
    std::string_view raw = line.substr(key.size() + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string value;
    char quote = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const char c = raw[i];
      if (quote == 0 && (c == '"' || c == '\'')) {
        quote = c;
      } else if (quote != 0 && c == quote) {
        quote = 0;
      } else if (c == '\\' && quote != '\'' && i + 1 < raw.size()) {
        value += raw[++i];
      } else {
        value += c;
      }
    }
    return value;
  }
  return {};
}

}  // namespace sys
