#pragma once
// Where the Linux program saves, as a rule of its executable's place.
#include <string>
#include <string_view>

namespace sys {

// The save folder (ending with "/") of a program at executablePath, built to be
// installed into installBindir: the user's documents folder when the executable
// lies in that folder (as named, or as its real path once links are followed),
// else the executable's own folder. Raises Exception when it would be the
// documents folder and the user has no home folder.
std::string SaveFolderFor(std::string_view executablePath, std::string_view installBindir);

}  // namespace sys
