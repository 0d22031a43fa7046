#include "platform/system/process_start.h"

#include <csignal>

#include "platform/system/linux/user_locale.h"

namespace sys {

void PrepareProcess() {
  // `quorvane --report | head -1`: the write fails with EPIPE and the command says
  // so, as its help promises. The programs it starts get the default back
  // (process_table_linux.cpp).
  std::signal(SIGPIPE, SIG_IGN);
  UseUserLocale();
}

}  // namespace sys
