// The process-wide word log: buffered appends of unanalysed words to one
// file, with an optional size cap. Every access is under logmutex.
#include "session/wordlog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace qx {

namespace {

constexpr size_t kNameMax = 255;

std::mutex logmutex;
char wordlogname[kNameMax + 1];
long long wordmax;  // megabytes; 0: no cap
char wordbuf[kWordBufMax + 3];
size_t wordbufsize;

bool writeall(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// Appends the pending bytes and then text to the file (caller holds the
// mutex). The cap is checked first: past it, the pending bytes and text
// are dropped.
void appendlog(const char* text, size_t n) {
  struct stat sb;
  if (wordmax > 0 && ::stat(wordlogname, &sb) == 0 &&
      wordmax * 1048576LL < static_cast<long long>(sb.st_size) +
                                static_cast<long long>(wordbufsize) + static_cast<long long>(n)) {
    wordbufsize = 0;
    return;
  }
  int fd = ::open(wordlogname, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;  // pending text stays for the next attempt
  if (wordbufsize) writeall(fd, wordbuf, wordbufsize);
  if (text && n) writeall(fd, text, n);
  ::close(fd);
  wordbufsize = 0;
}

}  // namespace

// A name longer than the 255 bytes kept is refused rather than cut, so that
// a cut name never selects a different file. Pending words of the previous
// file are written there before the name changes.
int WordlogName(cstr name, int maxmb) {
  if ((name && std::strlen(name) > kNameMax) || maxmb < 0) {
    std::fputs("*** WordlogName: word log name or size refused.\n", stderr);
    return 1;
  }
  std::lock_guard<std::mutex> lock(logmutex);
  if (wordlogname[0] && wordbufsize) appendlog(nullptr, 0);
  wordmax = maxmb;
  if (name)
    std::strcpy(wordlogname, name);
  else
    wordlogname[0] = 0;
  return 0;
}

void WordlogWrite(const void* text, size_t n) {
  std::lock_guard<std::mutex> lock(logmutex);
  if (!wordlogname[0]) return;
  const char* t = static_cast<const char*>(text);
  if (t && wordbufsize + n <= kWordBufMax) {
    std::memcpy(wordbuf + wordbufsize, t, n);
    wordbufsize += n;
    return;
  }
  if (!t && !wordbufsize) return;  // nothing to flush
  appendlog(t, t ? n : 0);
}

size_t WordlogPending() {
  std::lock_guard<std::mutex> lock(logmutex);
  return wordbufsize;
}

}  // namespace qx
