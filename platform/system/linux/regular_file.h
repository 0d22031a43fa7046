#pragma once
// Reading a small file of the user's settings that someone may have replaced by
// something else: a link is followed (dotfile managers link config files), but
// only a regular file is read. A named pipe or a terminal at the path would keep
// the reader waiting for ever, so it is opened without waiting for a writer or
// becoming the controlling terminal, and then left unread.
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace sys {

// The whole of the regular file at PATH; nullopt when it is missing, unreadable,
// something else, or longer than LIMIT bytes.
std::optional<std::string> RegularFileContent(const std::string& path,
                                              std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace sys
