// The POSIX disk (safe_files.h, disk.h): every file of a project is named relative to the
// descriptor of its folder, so no link on the way to the folder is looked up again, and a
// name is never opened, only made afresh (O_EXCL) or renamed over.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <utility>

#include "output/disk.h"
#include "output/safe_files.h"

namespace {

// The temporary file being written, for a signal handler to remove: its folder's descriptor
// and its name in a fixed buffer, as a handler may not allocate. Set while one is open.
char g_temporary[4096];
int g_temporaryFolder = -1;
volatile std::sig_atomic_t g_temporaryOpen = 0;

void OnInterrupt(int signal) {
  if (g_temporaryOpen) ::unlinkat(g_temporaryFolder, g_temporary, 0);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Names the temporary file for the handler while it exists.
void NameTemporary(int folder, const std::string& name) {
  if (name.size() < sizeof g_temporary) {
    std::memcpy(g_temporary, name.c_str(), name.size() + 1);
    g_temporaryFolder = folder;
    g_temporaryOpen = 1;
  }
}

std::string SystemProblem(const char* doing) {
  return std::string(doing) + ": " + std::strerror(errno);
}

// The folder part of a path ("." for a bare name) and the name in it.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  size_t slash = path.rfind('/');
  folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name of a file inside a folder: no separator, nothing that names the folder itself or its
// parent.
bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// Opens the folder a path names, to write into it by name.
disk::File OpenFolder(const std::string& folder, std::string& problem) {
  disk::File fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) problem = SystemProblem("cannot be created");
  return fd;
}

}  // namespace

namespace disk {

bool File::Close() {
  if (fd_ < 0) return true;
  return ::close(Release()) == 0;
}

std::string PathIn(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  return path + std::string(name);
}

File OpenPlainFile(const std::string& path, std::string& problem) {
  File fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    problem = SystemProblem("cannot be opened");
    return fd;
  }
  struct stat st;
  if (::fstat(fd.Get(), &st) != 0) {
    problem = SystemProblem("cannot be read");
    return File();
  }
  if (!S_ISREG(st.st_mode)) {
    problem = "is not a file (a folder, a device or a pipe) and cannot be read whole";
    return File();
  }
  ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
  return fd;
}

File OpenPlainFileIn(const Folder& folder, const std::string& name, bool& missing,
                     std::string& problem) {
  missing = false;
  if (!IsPlainName(name)) {
    problem = "is not a plain file name";
    return File();
  }
  File fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    missing = errno == ENOENT;
    problem = SystemProblem("cannot be opened");
    return fd;
  }
  struct stat st;
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    problem = "is not a file (a folder, a device or a pipe) and cannot be read whole";
    return File();
  }
  ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool ReadSome(File& file, char* buffer, size_t size, size_t& got, std::string& problem) {
  while (true) {
    ssize_t n = ::read(file.Get(), buffer, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = SystemProblem("cannot be read whole");
      return false;
    }
    got = size_t(n);
    return true;
  }
}

bool WriteSome(File& file, const char* data, size_t size, size_t& written, std::string& problem) {
  while (true) {
    ssize_t n = ::write(file.Get(), data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      problem = SystemProblem("cannot be written");
      return false;
    }
    written = size_t(n);
    return true;
  }
}

bool Flush(File& file, std::string& problem) {
  if (::fsync(file.Get()) == 0) return true;
  problem = SystemProblem("cannot be written to the disk");
  return false;
}

bool Close(File& file, std::string& problem) {
  if (file.Close()) return true;
  problem = SystemProblem("cannot be written");
  return false;
}

Replacement::~Replacement() { g_temporaryOpen = 0; }

bool Replacement::Begin(std::string& problem) {
  if (!IsPlainName(name_)) {
    problem = "is not a plain file name";
    return false;
  }
  struct stat st;
  bool replacing = false;
  if (::fstatat(folder_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    replacing = true;
    if (!S_ISREG(st.st_mode)) {
      problem = "is taken by a link, a folder, a FIFO or a device, not a file: left as it is";
      return false;
    }
  } else if (errno != ENOENT) {
    problem = SystemProblem("cannot be looked at");
    return false;
  }

  // O_EXCL makes a new file or fails: a name somebody placed there (a link included) is
  // never opened. The mode is what creating the file afresh would give it.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
    temporary_ = disk::TemporaryName(name_, ::getpid(), counter++);
    file_ = File(::openat(folder_, temporary_.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file_ && errno != EEXIST) break;
  }
  if (!file_) {
    problem = SystemProblem("cannot be created");
    return false;
  }
  NameTemporary(folder_, temporary_);

  // A file saved again keeps the permissions it had, as one written in place would; like a
  // write in place, it loses set-user-ID and set-group-ID (a name placed there as a hard
  // link to such a program gets a plain text file).
  if (replacing) ::fchmod(file_.Get(), st.st_mode & 0777);
  return true;
}

// rename replaces the name itself: had a link been put there meanwhile, the link goes and
// what it pointed to stays untouched; a folder put there makes it fail.
bool Replacement::MoveOver(std::string& problem) {
  if (::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) == 0) return true;
  problem = SystemProblem("cannot replace the old file");
  return false;
}

void Replacement::Remove() { ::unlinkat(folder_, temporary_.c_str(), 0); }

}  // namespace disk

bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string& problem) {
  std::string folder, name;
  SplitPath(path, folder, name);
  disk::File dir = OpenFolder(folder, problem);
  return dir && disk::WriteInto(dir.Get(), name, bytes, problem);
}

bool CopyFileReplacing(const std::string& source, const std::string& destination,
                       std::string& problem) {
  std::string folder, name;
  SplitPath(destination, folder, name);
  disk::File dir = OpenFolder(folder, problem);
  return dir && disk::CopyInto(source, dir.Get(), name, problem);
}

ProjectFolder::~ProjectFolder() { Close(); }

bool ProjectFolder::IsOpen() const { return folder_ >= 0; }

void ProjectFolder::Close() {
  if (folder_ >= 0) ::close(folder_);  // the lock goes with the descriptor
  folder_ = -1;
}

bool ProjectFolder::Lock(int waitMilliseconds, std::string& problem) {
  if (!IsOpen()) {
    problem = "is not open";
    return false;
  }
  constexpr int kStep = 50;
  for (int waited = 0;; waited += kStep) {
    if (::flock(folder_, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) {
      // A file system that keeps no locks (some network ones) cannot tell two saves apart;
      // the save goes on as it did before there were locks.
      if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return true;
      problem = SystemProblem("cannot be locked");
      return false;
    }
    if (waited >= waitMilliseconds) {
      problem = "is being written by another save";
      return false;
    }
    struct timespec step = {0, kStep * 1000000L};
    ::nanosleep(&step, nullptr);
  }
}

int ProjectFolder::RemoveStaleTemporaryFiles() {
  if (!IsOpen()) return 0;
  int listed = ::openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return 0;
  DIR* dir = ::fdopendir(listed);
  if (!dir) {
    ::close(listed);
    return 0;
  }
  int removed = 0;
  const unsigned long self = ::getpid();
  while (struct dirent* entry = ::readdir(dir)) {
    unsigned long process = 0;
    if (!disk::TemporaryFileProcess(entry->d_name, process) || process == self) continue;
    // A process number that is no process's now: kill(0) tells without sending anything. A
    // number of a running process (its own, or one that reuses it) keeps its file.
    if (process > 0x7fffffffUL || (::kill(pid_t(process), 0) != 0 && errno == ESRCH)) {
      struct stat st;
      if (::fstatat(folder_, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
          ::unlinkat(folder_, entry->d_name, 0) == 0)
        ++removed;
    }
  }
  ::closedir(dir);
  return removed;
}

bool ProjectFolder::Open(const std::string& path, std::string& problem) {
  Close();
  if (path.empty()) {
    problem = "names no folder";
    return false;
  }
  constexpr int kFolder = O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC;
  disk::File at(::open(path[0] == '/' ? "/" : ".", kFolder));
  for (size_t begin = 0; at && begin < path.size();) {
    size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(begin, end - begin);
    begin = end + 1;
    if (part.empty() || part == ".") continue;
    disk::File next(::openat(at.Get(), part.c_str(), kFolder));
    if (!next && errno == ENOENT) {
      // Missing: made here, and then opened only if it is still the folder made (a dangling
      // link in its place makes mkdir fail and is not followed either).
      if (::mkdirat(at.Get(), part.c_str(), 0777) != 0 && errno != EEXIST) {
        problem = SystemProblem("cannot be made");
        return false;
      }
      next = disk::File(::openat(at.Get(), part.c_str(), kFolder | O_NOFOLLOW));
    }
    at = std::move(next);
  }
  if (!at) {
    problem = SystemProblem("cannot be opened as a folder");
    return false;
  }
  folder_ = at.Release();
  return true;
}

void RemoveTemporaryFileOnInterrupt() {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2})
    std::signal(signal, OnInterrupt);
}
