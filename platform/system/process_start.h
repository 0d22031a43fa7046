#pragma once
// Settings for the whole process, made first thing in main, before the command
// line or the window does anything: Windows loads DLLs by bare name from the
// system folder alone; Linux lets a write to a closed pipe fail with an error the
// command line reports, instead of ending the program silently, and takes the
// user's locale, so that the command line and the window word the system's
// messages alike.
namespace sys {

void PrepareProcess();

}  // namespace sys
