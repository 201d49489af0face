#include "output/safe_files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr size_t kCopyPiece = 64 * 1024;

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
class TemporaryNamed {
 public:
  TemporaryNamed(int folder, const std::string& name) {
    if (name.size() < sizeof g_temporary) {
      std::memcpy(g_temporary, name.c_str(), name.size() + 1);
      g_temporaryFolder = folder;
      g_temporaryOpen = 1;
    }
  }
  ~TemporaryNamed() { g_temporaryOpen = 0; }
  TemporaryNamed(const TemporaryNamed&) = delete;
  TemporaryNamed& operator=(const TemporaryNamed&) = delete;
};

std::string SystemProblem(const char* doing) {
  return std::string(doing) + ": " + std::strerror(errno);
}

// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = other.fd_;
      other.fd_ = -1;
    }
    return *this;
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  explicit operator bool() const { return fd_ >= 0; }
  // Closing is where a full disk may show (network disks, quotas), so it is checked.
  bool Close() {
    if (fd_ < 0) return true;
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const char* data, size_t size, std::string& problem) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      problem = SystemProblem("cannot be written");
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

// Opens a plain file for reading. A FIFO is not waited on, and anything but a plain file
// once links are followed (a device, a pipe, a folder) is refused: it has no end to copy.
Descriptor OpenPlainFile(const std::string& path, std::string& problem) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    problem = SystemProblem("cannot be opened");
    return fd;
  }
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) {
    problem = SystemProblem("cannot be read");
    return Descriptor();
  }
  if (!S_ISREG(st.st_mode)) {
    problem = "is not a file (a folder, a device or a pipe) and cannot be read whole";
    return Descriptor();
  }
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Reads the next piece; 0 at the end, -1 on an error (with the problem said).
ssize_t ReadPiece(int fd, char* buffer, size_t size, std::string& problem) {
  while (true) {
    ssize_t n = ::read(fd, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) problem = SystemProblem("cannot be read whole");
    return n;
  }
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
Descriptor OpenFolder(const std::string& folder, std::string& problem) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) problem = SystemProblem("cannot be created");
  return fd;
}

// Writes the file `name` of the open folder `folder` through a temporary file beside it.
// `fill` writes the content into the temporary file's descriptor; the old file is replaced
// only when fill, the flush to the disk and the close all succeeded, and the temporary file
// never outlives a failure. Every step names the file relative to the folder's descriptor, so
// no link on the way to the folder is looked up again.
template <typename Fill>
bool ReplaceThrough(int folder, const std::string& name, std::string& problem, Fill fill) {
  if (!IsPlainName(name)) {
    problem = "is not a plain file name";
    return false;
  }
  struct stat st;
  bool replacing = false;
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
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
  std::string temporary;
  Descriptor fd;
  for (int attempt = 0; attempt < 100 && !fd; ++attempt) {
    temporary =
        "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    fd = Descriptor(::openat(folder, temporary.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd && errno != EEXIST) break;
  }
  if (!fd) {
    problem = SystemProblem("cannot be created");
    return false;
  }
  TemporaryNamed named(folder, temporary);

  // A file saved again keeps the permissions it had, as one written in place would; like a
  // write in place, it loses set-user-ID and set-group-ID (a name placed there as a hard
  // link to such a program gets a plain text file).
  if (replacing) ::fchmod(fd.get(), st.st_mode & 0777);
  bool ok = fill(fd.get(), problem);
  if (ok && ::fsync(fd.get()) != 0) {
    problem = SystemProblem("cannot be written to the disk");
    ok = false;
  }
  if (!fd.Close() && ok) {
    problem = SystemProblem("cannot be written");
    ok = false;
  }
  // rename replaces the name itself: had a link been put there meanwhile, the link goes and
  // what it pointed to stays untouched; a folder put there makes it fail.
  if (ok && ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
    problem = SystemProblem("cannot replace the old file");
    ok = false;
  }
  if (!ok) ::unlinkat(folder, temporary.c_str(), 0);
  return ok;
}

bool WriteInto(int folder, const std::string& name, std::string_view bytes, std::string& problem) {
  return ReplaceThrough(folder, name, problem, [&](int fd, std::string& why) {
    return WriteAll(fd, bytes.data(), bytes.size(), why);
  });
}

bool CopyInto(const std::string& source, int folder, const std::string& name,
              std::string& problem) {
  std::string readProblem;
  Descriptor in = OpenPlainFile(source, readProblem);
  if (!in) {
    problem = source + " " + readProblem;
    return false;
  }
  return ReplaceThrough(folder, name, problem, [&](int fd, std::string& why) {
    char piece[kCopyPiece];
    while (true) {
      ssize_t n = ReadPiece(in.get(), piece, sizeof piece, readProblem);
      if (n < 0) {
        why = source + " " + readProblem;
        return false;
      }
      if (n == 0) return true;
      if (!WriteAll(fd, piece, size_t(n), why)) return false;
    }
  });
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string& problem) {
  std::string folder, name;
  SplitPath(path, folder, name);
  Descriptor dir = OpenFolder(folder, problem);
  return dir && WriteInto(dir.get(), name, bytes, problem);
}

bool CopyFileReplacing(const std::string& source, const std::string& destination,
                       std::string& problem) {
  std::string folder, name;
  SplitPath(destination, folder, name);
  Descriptor dir = OpenFolder(folder, problem);
  return dir && CopyInto(source, dir.get(), name, problem);
}

ProjectFolder::~ProjectFolder() { Close(); }

void ProjectFolder::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool ProjectFolder::Open(const std::string& path, std::string& problem) {
  Close();
  if (path.empty()) {
    problem = "names no folder";
    return false;
  }
  constexpr int kFolder = O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC;
  Descriptor at(::open(path[0] == '/' ? "/" : ".", kFolder));
  for (size_t begin = 0; at && begin < path.size();) {
    size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(begin, end - begin);
    begin = end + 1;
    if (part.empty() || part == ".") continue;
    Descriptor next(::openat(at.get(), part.c_str(), kFolder));
    if (!next && errno == ENOENT) {
      // Missing: made here, and then opened only if it is still the folder made (a dangling
      // link in its place makes mkdir fail and is not followed either).
      if (::mkdirat(at.get(), part.c_str(), 0777) != 0 && errno != EEXIST) {
        problem = SystemProblem("cannot be made");
        return false;
      }
      next = Descriptor(::openat(at.get(), part.c_str(), kFolder | O_NOFOLLOW));
    }
    at = std::move(next);
  }
  if (!at) {
    problem = SystemProblem("cannot be opened as a folder");
    return false;
  }
  fd_ = at.release();
  return true;
}

bool ProjectFolder::Replace(std::string_view name, std::string_view bytes, std::string& problem) {
  if (fd_ < 0) {
    problem = "is in a project folder that is not open";
    return false;
  }
  return WriteInto(fd_, std::string(name), bytes, problem);
}

bool ProjectFolder::CopyInto(const std::string& source, std::string_view name,
                             std::string& problem) {
  if (fd_ < 0) {
    problem = "is in a project folder that is not open";
    return false;
  }
  return ::CopyInto(source, fd_, std::string(name), problem);
}

bool ReadPlainFile(const std::string& path, std::string& bytes, std::string& problem,
                   size_t limit) {
  Descriptor in = OpenPlainFile(path, problem);
  if (!in) return false;
  bytes.clear();
  char piece[kCopyPiece];
  try {
    while (bytes.size() < limit) {
      ssize_t n = ReadPiece(in.get(), piece, std::min(sizeof piece, limit - bytes.size()), problem);
      if (n < 0) return false;
      if (n == 0) return true;
      bytes.append(piece, size_t(n));
    }
  } catch (const std::bad_alloc&) {
    // A file larger than memory holds (a sparse one of many gigabytes) is not read whole.
    bytes.clear();
    bytes.shrink_to_fit();
    problem = "is too large to be read whole";
    return false;
  }
  return true;
}

void RemoveTemporaryFileOnInterrupt() {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2})
    std::signal(signal, OnInterrupt);
}
