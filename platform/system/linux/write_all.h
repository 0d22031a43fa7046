#pragma once
// Writing a whole text to a descriptor, however the kernel splits it.
#include <string_view>

namespace sys {

// Writes all of TEXT, again after an interrupted or partial write; false (errno
// says why) when a write fails or writes nothing.
bool WriteAll(int fd, std::string_view text);

}  // namespace sys
