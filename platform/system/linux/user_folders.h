#pragma once
// The user's own folders, from the environment and the user database.
#include <string>

namespace sys {

// $HOME when it is an absolute path, else the user database's home of the real
// user; empty when neither names one.
std::string HomeFolder();

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config; empty when the
// user has no home folder either.
std::string ConfigHome();

// The documents folder xdg-user-dir DOCUMENTS names (XDG_DOCUMENTS_DIR in
// user-dirs.dirs of ConfigHome()) when it is a folder; else the home folder.
// Without a trailing slash (but "/" itself); empty when there is no home folder.
std::string DocumentsFolder();

}  // namespace sys
