/* A full disk for quillon-gen, loaded with LD_PRELOAD: once QUILLON_TEST_DISK_BYTES bytes
 * have gone to files, every further write() to a file fails with ENOSPC, as a disk that has
 * filled up does. With QUILLON_TEST_TERM_AT_BYTES instead, the process is sent SIGTERM in
 * the middle of the write that passes that many bytes, as an impatient user would (or the
 * signal QUILLON_TEST_SIGNAL names by its number). Standard
 * output and standard error (and anything that is no plain file) are left alone. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

static long long left = -1, term = -1;
static int stop = SIGTERM;

ssize_t write(int fd, const void* data, size_t size) {
  static ssize_t (*real)(int, const void*, size_t);
  if (!real) real = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  if (left < 0) {
    const char* budget = getenv("QUILLON_TEST_DISK_BYTES");
    left = budget ? atoll(budget) : 0x7fffffffffffLL;
    const char* at = getenv("QUILLON_TEST_TERM_AT_BYTES");
    term = at ? atoll(at) : 0x7fffffffffffLL;
    const char* number = getenv("QUILLON_TEST_SIGNAL");
    if (number) stop = atoi(number);
  }
  struct stat st;
  if (fd > 2 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    if ((long long)size > term) {
      ssize_t part = real(fd, data, (size_t)term); /* half a file on the disk, then the signal */
      (void)part;
      raise(stop);
    }
    term -= (long long)size;
    if ((long long)size > left) {
      if (left == 0) {
        errno = ENOSPC;
        return -1;
      }
      size = (size_t)left; /* the last blocks fill, then the disk is full */
    }
    ssize_t n = real(fd, data, size);
    if (n > 0) left -= n;
    return n;
  }
  return real(fd, data, size);
}
