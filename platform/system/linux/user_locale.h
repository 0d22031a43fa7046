#pragma once
// The user's locale for the whole process, set once before the command line or
// the window runs, so that both give the system's texts (error messages) alike.
namespace sys {

// Takes every category from the environment (LC_ALL, LC_*, LANG); a character
// type that is not UTF-8 is swapped for the UTF-8 one of the same name, as Qt
// would swap it when the window starts. Categories that are not installed stay C.
void UseUserLocale();

}  // namespace sys
