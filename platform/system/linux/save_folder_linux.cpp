/*
 * Chooses where the Linux program saves: the user's documents folder when the executable runs from
 * its install bin folder, else the executable's own folder. LinuxSaveFolder asks the
 * ExecutablePath for the path on each Path call and passes it on with QUORVANE_INSTALL_BINDIR.
 */
#include "platform/system/linux/save_folder_linux.h"

#include <cstdlib>
#include <memory>

#include "common/exception.h"
#include "platform/system/executable_path.h"
#include "platform/system/folder_of.h"
#include "platform/system/linux/user_folders.h"
#include "platform/system/platform_facilities.h"
#include "platform/system/save_folder.h"

#ifndef QUORVANE_INSTALL_BINDIR
#error "QUORVANE_INSTALL_BINDIR: the build names the bin folder of its install prefix"
#endif

namespace sys {
namespace {

std::string WithTrailingSlash(std::string folder) {
  // Both sides of the comparison end in one slash, so "/usr/bin" and "/usr/bin/" match; an empty
  // folder becomes "/".
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The folder with links followed (merged /usr makes /bin the same folder as
// /usr/bin), or as given when it does not exist here.
std::string RealFolder(const std::string& folder) {
  // realpath allocates its result with malloc, so free releases it; a null result, as for a
  // missing folder, keeps the folder as given.
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(folder.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : folder;
}

class LinuxSaveFolder final : public SaveFolder {
 public:
  explicit LinuxSaveFolder(ExecutablePath& executable) : executable_(executable) {}
  std::string Path() override { return SaveFolderFor(executable_.Path(), QUORVANE_INSTALL_BINDIR); }

 private:
  ExecutablePath& executable_;
};

}  // namespace

std::string SaveFolderFor(std::string_view executablePath, std::string_view installBindir) {
  // The running executable's path comes with its links followed (/proc/self/exe).
  const std::string beside = FolderOf(executablePath);
  const std::string bindir(installBindir);
  // Without the empty check, an empty bindir would become "/" and match an executable in the root
  // folder.
  const bool installed = !bindir.empty() && (beside == WithTrailingSlash(bindir) ||
                                             beside == WithTrailingSlash(RealFolder(bindir)));
  if (!installed) return beside;
  const std::string documents = DocumentsFolder();
  if (documents.empty()) throw Exception("no home folder: HOME is not set and the user database names none");
  return WithTrailingSlash(documents);
}

std::unique_ptr<SaveFolder> MakePlatformSaveFolder(ExecutablePath& executable) {
  return std::make_unique<LinuxSaveFolder>(executable);
}

}  // namespace sys
