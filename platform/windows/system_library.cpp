/*
 * Confines DLL loading to the system folder, for the whole process and for each single library
 * load.
 */
#include "platform/windows/system_library.h"

namespace win {

void LimitDllSearchToSystemFolder() { SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32); }

SystemLibrary::SystemLibrary(const wchar_t* fileName)
    : module_(LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {}

}  // namespace win
