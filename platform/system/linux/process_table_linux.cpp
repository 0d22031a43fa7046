// The process table on Linux: procps' ps, started without a shell from the
// first absolute PATH folder that holds it, its standard output into a file the
// program has just made for it. The temporary folder may be open to other
// users: the file is only ever opened again as the very file that was made.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <system_error>

#include "common/exception.h"
#include "platform/system/linux/program_search.h"
#include "platform/system/file_process_table.h"
#include "platform/system/output_file_name.h"
#include "platform/system/platform_facilities.h"

extern char** environ;

namespace sys {
namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
};

// The file the program made at a path, held open until it is removed: while it
// is open its inode number cannot go to another file at that path, which would
// then pass for it.
struct MadeFile {
  MadeFile(int fd, const struct stat& info) : held(fd), device(info.st_dev), inode(info.st_ino) {}
  FileDescriptor held;
  dev_t device;
  ino_t inode;
};

class LinuxProcessTable final : public FileProcessTable {
 public:
  const ListingConventions& Conventions() override {
    // Linux sets neither TEMP nor TMP by custom; TMPDIR and then /tmp are where
    // a Linux user expects temporary files, not the current folder.
    static const ListingConventions listing{{"TEMP", "TMP", "TMPDIR"}, "/tmp", "/", TextEncoding::Utf8, "ps"};
    return listing;
  }

  std::string Environment(std::string_view name) override {
    const std::string wanted(name);
    if (const char* exact = std::getenv(wanted.c_str())) return exact;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
      const char* equals = std::strchr(*entry, '=');
      if (equals == nullptr || static_cast<std::size_t>(equals - *entry) != wanted.size()) continue;
      if (strncasecmp(*entry, wanted.c_str(), wanted.size()) == 0) return equals + 1;
    }
    return {};
  }

  std::optional<std::string> CreateOutputFile(const std::string& folder) override {
    for (int attempt = 0; attempt < kOutputFileTries; ++attempt) {
      std::string path = folder + ProcessFileName(FreshNonce());
      // O_EXCL makes anything already at the name, a planted link included, a
      // failure instead of a target.
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd >= 0) {
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
          ::close(fd);
          ::unlink(path.c_str());
          return std::nullopt;
        }
        made_.erase(path);
        made_.try_emplace(path, fd, info);
        return path;
      }
      if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
  }

  std::optional<int> RunListing(const std::string& path) override {
    const FileDescriptor output(OpenMadeFile(path, O_WRONLY));
    if (output.get() < 0 || ::ftruncate(output.get(), 0) != 0) return std::nullopt;
    // ps gets this open file as it is: not in the non-blocking mode it was checked in.
    if (::fcntl(output.get(), F_SETFL, ::fcntl(output.get(), F_GETFL) & ~O_NONBLOCK) != 0) return std::nullopt;
    // Never through the current folder: a ps planted there would run as this user.
    const std::optional<std::string> ps = FindProgram("ps");
    if (!ps) return std::nullopt;

    SpawnSetup setup;
    // ps gets the file as its standard output and nothing else of ours.
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, output.get(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);
#endif
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(&setup.attributes, &noSignals);
    // The program ignores SIGPIPE for itself; ps gets the usual handling.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    posix_spawnattr_setsigdefault(&setup.attributes, &pipeSignal);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // Every process with its name, PID, terminal, session and resident memory in KiB.
    char program[] = "ps";
    char everyProcess[] = "-e";
    char format[] = "-o";
    char columns[] = "comm,pid,tty,sid,rss";
    char* arguments[] = {program, everyProcess, format, columns, nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, ps->c_str(), &setup.actions, &setup.attributes, arguments, environ) != 0)
      return std::nullopt;

    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
      // ECHILD: SIGCHLD is ignored, so the system reaped ps when it ended and
      // its code is gone.
      if (errno == ECHILD) return 0;
      if (errno != EINTR) throw Exception("ps: " + ErrnoText(errno));
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // Ended by a signal: never taken for an exit code of its own choosing.
    return -WTERMSIG(status);
  }

  // Anything at all at the name: whatever took the place of the file made for
  // the command is then refused by ReadFile, never taken for no output.
  bool IsFile(const std::string& path) override {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
  }

  FileBytes ReadFile(const std::string& path) override {
    FileBytes result;
    const FileDescriptor file(OpenMadeFile(path, O_RDONLY));
    if (file.get() < 0) {
      result.failed = true;
      return result;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) == 0 && info.st_size > 0) result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
      if (got == 0) break;
      if (got < 0) {
        if (errno == EINTR) continue;
        result.failed = true;
        break;
      }
      result.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return result;
  }

  void RemoveFile(const std::string& path) override {
    ::unlink(path.c_str());
    made_.erase(path);
  }

 private:
  // The file made at PATH opened with FLAGS, or -1 when something else is there
  // now. A link is not followed, and a named pipe or a device is opened without
  // waiting for a writer or a reader and without becoming the controlling
  // terminal, then refused like any file that is not the one made.
  int OpenMadeFile(const std::string& path, int flags) {
    const auto made = made_.find(path);
    if (made == made_.end()) return -1;
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_dev == made->second.device &&
        info.st_ino == made->second.inode)
      return fd;
    ::close(fd);
    return -1;
  }

  std::map<std::string, MadeFile> made_;
};

}  // namespace

std::unique_ptr<FileProcessTable> MakePlatformProcessTable() { return std::make_unique<LinuxProcessTable>(); }

}  // namespace sys
