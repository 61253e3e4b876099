// Heap allocation of the engine and its test hook. The hook's countdown is
// per thread, so a sweep in one test never fails another thread's session.
#include "base/alloc.h"

#include <cstdlib>

#include <sys/mman.h>

namespace qx {

namespace {

thread_local long t_countdown = 0;  // 0: off
thread_local int t_failed = 0;
thread_local long t_nfail = 0;

void* counted(void* p) {
  if (!p) ++t_nfail;
  return p;
}

// False when the hook makes this allocation fail.
bool allowed() {
  if (t_countdown <= 0) return true;
  if (--t_countdown > 0) return true;
  t_failed = 1;
  return false;
}

}  // namespace

void* qx_malloc(size_t bytes) { return counted(allowed() ? std::malloc(bytes) : nullptr); }
void* qx_calloc(size_t n, size_t size) { return counted(allowed() ? std::calloc(n, size) : nullptr); }
void* qx_realloc(void* p, size_t bytes) { return counted(allowed() ? std::realloc(p, bytes) : nullptr); }

namespace {

// Below this a block comes from the heap. The sanitizer builds keep every
// block on the heap, where their checks see it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr size_t kPagesFrom = static_cast<size_t>(-1);
#else
constexpr size_t kPagesFrom = size_t{1} << 20;
#endif

}  // namespace

void* qx_zeroed_block(size_t bytes) {
  if (bytes < kPagesFrom) return qx_calloc(1, bytes ? bytes : 1);
  if (!allowed()) return counted(nullptr);
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return counted(p == MAP_FAILED ? nullptr : p);
}

void qx_free_block(void* p, size_t bytes) {
  if (!p) return;
  if (bytes < kPagesFrom) std::free(p);
  else munmap(p, bytes);
}

long heap_failures() { return t_nfail; }

void fail_nth_alloc(long n) {
  t_countdown = n > 0 ? n : 0;
  t_failed = 0;
}

int alloc_failed() { return t_failed; }

}  // namespace qx
