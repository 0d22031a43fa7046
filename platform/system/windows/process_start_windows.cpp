#include "platform/system/process_start.h"

#include "platform/windows/system_library.h"

namespace sys {

// Before any DLL is loaded at run time, by the program or by the system on its
// behalf (COM, WMI, the console, the window's controls): never from the
// program's folder or the current one.
void PrepareProcess() { win::LimitDllSearchToSystemFolder(); }

}  // namespace sys
