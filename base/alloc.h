// Heap allocation of the engine. Every engine allocation goes through these
// three, so a test can make the nth one fail and follow the failure path
// (the sanitizer build sweeps it over a session start and a translation).
// Memory from them is released with std::free (a region block with
// qx_free_block).
#pragma once

#include <cstddef>

namespace qx {

void* qx_malloc(size_t bytes);
void* qx_calloc(size_t n, size_t size);
// As std::realloc: null when it fails, p left as it was.
void* qx_realloc(void* p, size_t bytes);
// A zero-filled block for a region, released with qx_free_block and its
// size. A large one comes as fresh pages from the system: a session's
// regions are tens of megabytes, and clearing reused heap memory of that
// size would be most of the cost of starting a session.
void* qx_zeroed_block(size_t bytes);
void qx_free_block(void* p, size_t bytes);

// Engine allocations that failed on this thread so far (real or hooked):
// a driver compares it before and after a call to know that a failure path
// was taken and the result may be short.
long heap_failures();

// Test hook: the nth engine allocation on this thread from now on fails
// (1: the next one); 0 turns the hook off.
void fail_nth_alloc(long n);
// 1 once the hooked allocation has failed (the sweep is past its end while
// this stays 0).
int alloc_failed();

}  // namespace qx
