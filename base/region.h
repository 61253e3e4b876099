// Bump-region allocation. Callers pass the region itself, which stands for
// its free pointer; the session handle's own region is its stStorage.
#pragma once

#include <new>
#include <type_traits>

#include "base/types.h"

namespace qx {

// A request past the block's end spills to a heap chunk released at the next
// reset, with error bit 1 and one message. When the heap has no chunk left
// either, the request comes from the region's reserve (a sixteenth of the
// block, reused in turn): the answer is usable memory, the error bit sends
// the segment down the pass-through path, and nothing aborts unless one
// request is larger than the whole reserve.

// Allocates the region's block of `units`, zero-filled, and its reserve.
// 1, or 0 on failure (nothing kept).
template <class T>
int region_alloc(Region<T>* r, long units);
// Frees the block and every chunk; the region becomes empty.
template <class T>
void region_free(Region<T>* r);
// Moves free back to base and drops the spill chunks.
template <class T>
void region_reset(Region<T>* r);
// Retires the current block (kept readable until region_free) and starts a
// fresh zero-filled one of the full size. 1, or 0 when it cannot be had.
template <class T>
int region_renew(Region<T>* r);
// n units, uninitialised, aligned for T; never past the block's end.
// Inline like balloc; a full block goes out of line.
template <class T>
T* ralloc_slow(Region<T>* r, size_t n);
template <class T>
inline T* ralloc(Region<T>* r, size_t n) {
  // A region without a block has free == end == null: no room.
  if (n && static_cast<size_t>(r->end - r->free) >= n) {
    T* p = r->free;
    r->free += n;
    if (!r->ochunk) r->open = r->free;
    return p;
  }
  return ralloc_slow(r, n);
}

// Byte-region allocation with an alignment (a power of two). Inline: the
// parser makes millions of cells a text; the block's end goes out of line.
void* balloc_slow(BRegion* r, size_t bytes, size_t align);
inline void* balloc(BRegion* r, size_t bytes, size_t align) {
  // A region without a block has free == end == null: no room.
  uintptr_t p = (reinterpret_cast<uintptr_t>(r->free) + (align - 1)) & ~(align - 1);
  uintptr_t end = reinterpret_cast<uintptr_t>(r->end);
  if (bytes && p <= end && end - p >= bytes) {
    r->free = reinterpret_cast<char*>(p + bytes);
    if (!r->ochunk) r->open = r->free;
    return reinterpret_cast<char*>(p);
  }
  return balloc_slow(r, bytes, align);
}

// A zero-initialised object of type C in a byte region.
template <class C>
C* rnew(BRegion* r) {
  static_assert(std::is_trivially_destructible_v<C>, "region objects are never destroyed");
  void* p = balloc(r, sizeof(C), alignof(C));
  return new (p) C{};
}

// Open strings: append one unit at the free pointer without terminating.
// A string that outgrows the block moves whole to a heap chunk and goes on
// growing there; the overflow is reported, nothing is dropped while the
// heap lasts (a unit it has no room for is lost, with error bit 1).
void radd_slow(WRegion* r, wchar_t c);
void radd_slow(BRegion* r, char c);
template <class T>
inline void radd_unit(Region<T>* r, T c) {
  // The open string begins at the free pointer after the last finished one.
  if (!r->ochunk && r->end - r->free > 1) {
    if (!r->open || r->free < r->open) r->open = r->free;
    *r->free++ = c;
    return;
  }
  radd_slow(r, c);
}
inline void radd(WRegion* r, wchar_t c) { radd_unit(r, c); }
inline void radd(BRegion* r, char c) { radd_unit(r, c); }
// Terminates an open string begun at `start` and answers it: `start`
// itself, or the string's heap copy when it outgrew the block.
wchar_t* rterm_slow(WRegion* r, wchar_t* start);
char* rterm_slow(BRegion* r, char* start);
template <class T>
inline T* rterm_unit(Region<T>* r, T* start) {
  if (!r->ochunk && r->free < r->end) {
    *r->free++ = 0;
    r->open = r->free;
    return start;
  }
  return rterm_slow(r, start);
}
inline wchar_t* rterm(WRegion* r, wchar_t* start) { return rterm_unit(r, start); }
inline char* rterm(BRegion* r, char* start) { return rterm_unit(r, start); }
// Units appended to the open string since `start` (a position taken from
// the free pointer while building it); never free - start, which stops
// meaning anything once the string has moved.
template <class T>
long ropenlen(Region<T>* r, const T* start);

// Reports an overflow once per reset: error bit 1 and a message.
template <class T>
void region_overflow(Region<T>* r);

}  // namespace qx
