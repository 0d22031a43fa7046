#pragma once
// Settings for the whole process, made first thing in main, before the command
// line or the window does anything: Windows loads DLLs by bare name from the
// system folder alone; Linux lets a write to a closed pipe fail with an error the
// command line reports, instead of ending the program silently.
namespace sys {

void PrepareProcess();

}  // namespace sys
