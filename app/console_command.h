#pragma once
// The program run from the command line: help, version or the report written to
// standard output, with no window and no display.
#include "app/command_line.h"
#include "platform/system/facilities.h"

// Carries out COMMAND (anything but opening the window) through the console
// facility of FACILITIES and returns the exit code (command_line.h).
int RunConsoleCommand(const CommandLine& command, const sys::Facilities& facilities);
