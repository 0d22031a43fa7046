#include "platform/system/process_start.h"

#include <csignal>

namespace sys {

// `quorvane --report | head -1`: the write fails with EPIPE and the command says
// so, as its help promises. The programs it starts get the default back
// (process_table_linux.cpp).
void PrepareProcess() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace sys
