#pragma once
// The folder the save writes its log file into.
//   Windows: the executable's own folder.
//   Linux: the same, unless the program runs from the bin folder of the prefix the
//   build was configured to install into: an installed program's folder belongs to
//   root, so it saves into the user's documents folder (as xdg-user-dir DOCUMENTS
//   names it in $XDG_CONFIG_HOME/user-dirs.dirs), else, or when that folder is
//   missing, the home folder.
#include <string>

namespace sys {

class SaveFolder {
 public:
  virtual ~SaveFolder() = default;
  // UTF-8, ending with its separator; empty for the current folder. Raises
  // Exception when the system cannot tell it.
  virtual std::string Path() = 0;
};

}  // namespace sys
