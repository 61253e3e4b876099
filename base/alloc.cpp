// Heap allocation of the engine and its test hook. The hook's countdown is
// per thread, so a sweep in one test never fails another thread's session.
#include "base/alloc.h"

#include <cstdlib>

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

long heap_failures() { return t_nfail; }

void fail_nth_alloc(long n) {
  t_countdown = n > 0 ? n : 0;
  t_failed = 0;
}

int alloc_failed() { return t_failed; }

}  // namespace qx
