#pragma once
// An exclusive lock on a whole open file, shared by every copy of the program
// that writes it: an open file description lock, released when the descriptor
// is closed, also when the program dies.
#include <chrono>

namespace sys {

// Takes the lock on FD, waiting while another holds it, at most PATIENCE; false
// (errno says why) when it could not be had.
bool LockWholeFile(int fd, std::chrono::milliseconds patience);

}  // namespace sys
