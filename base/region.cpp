// Bump regions with bounded ends: a full region spills to heap chunks that
// the next reset releases, so no request ever writes past a block.
#include "base/region.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <algorithm>

#include "base/alloc.h"

namespace qx {

const wchar_t kEmpty[1] = {0};

struct RegionChunk {
  RegionChunk* next;
  void* retired;  // a replaced block of a permanent region, kept until free
  size_t retiredbytes;
  alignas(16) unsigned char data[];
};

namespace {

template <class T>
void free_chunks(Region<T>* r, bool keep_retired) {
  RegionChunk** link = &r->chunks;
  while (*link) {
    RegionChunk* c = *link;
    if (keep_retired && c->retired) {
      link = &c->next;
      continue;
    }
    *link = c->next;
    qx_free_block(c->retired, c->retiredbytes);
    std::free(c);
  }
}

void* spill(RegionChunk** head, size_t bytes) {
  auto* c = static_cast<RegionChunk*>(qx_calloc(1, sizeof(RegionChunk) + bytes + 16));
  if (!c) return nullptr;
  c->next = *head;
  c->retired = nullptr;
  c->retiredbytes = 0;
  *head = c;
  return c->data;
}

template <class T>
T* odata(Region<T>* r) {
  return reinterpret_cast<T*>(r->ochunk->data);
}

template <class T>
void drop_open(Region<T>* r) {
  std::free(r->ochunk);
  r->ochunk = nullptr;
  r->olen = r->ocap = 0;
  r->open = r->free;
}

// The heap refused a chunk: error bit 1 (the segment is passed through) and
// one message per reset.
template <class T>
void out_of_heap(Region<T>* r) {
  if (r->err) *r->err |= 1;
  if (!r->heapout) std::fprintf(stderr, "*** %s: Insufficient memory.\n", r->name);
  r->overflowed = r->heapout = true;
}

// A request the heap cannot serve comes from the region's reserve, which
// starts again at its beginning when full: only the failing segment's
// scraps live there, and the error bit makes sure nobody reads them as a
// result. The reserve is a sixteenth of the block, so a larger request
// still cannot be had; that alone ends the process.
template <class T>
void* from_reserve(Region<T>* r, size_t bytes) {
  out_of_heap(r);
  bytes = (bytes + 15) & ~static_cast<size_t>(15);
  if (!r->reserve || bytes > r->rescap) {
    std::fprintf(stderr, "*** %s: Insufficient memory for %zu bytes.\n", r->name, bytes);
    std::abort();
  }
  if (r->resfree + bytes > r->rescap) r->resfree = 0;
  void* p = reinterpret_cast<char*>(r->reserve) + r->resfree;
  r->resfree += bytes;
  std::memset(p, 0, bytes);
  return p;
}

// Gives the open string a heap copy with room for at least one more unit
// and its terminator: first the part in the block, later a copy twice the
// size. The block's free pointer stays where it was. False when the heap
// has no room (the string then stops growing; error bit 1 is set).
template <class T>
bool grow_open(Region<T>* r) {
  const T* from = r->ochunk ? odata(r) : r->open;
  size_t have = r->ochunk ? r->olen : static_cast<size_t>(r->free - r->open);
  size_t cap = have < 2048 ? 4096 : 2 * have;
  auto* c = static_cast<RegionChunk*>(qx_malloc(sizeof(RegionChunk) + cap * sizeof(T)));
  if (!c) {
    out_of_heap(r);
    return false;
  }
  c->next = nullptr;
  c->retired = nullptr;
  if (have) std::memcpy(c->data, from, have * sizeof(T));
  std::free(r->ochunk);
  r->ochunk = c;
  r->olen = have;
  r->ocap = cap;
  return true;
}

// The open string begins at the free pointer after the last finished
// string; a free pointer set back below it starts a new one there.
template <class T>
void sync_open(Region<T>* r) {
  if (!r->ochunk && (!r->open || r->free < r->open)) r->open = r->free;
}

template <class T>
void add_unit(Region<T>* r, T c) {
  sync_open(r);
  if (!r->ochunk) {
    if (r->free && r->end - r->free > 1) {
      *r->free++ = c;
      return;
    }
    region_overflow(r);
    if (!grow_open(r)) return;  // the unit is lost; the segment fails
  } else if (r->olen + 2 > r->ocap && !grow_open(r)) {
    return;
  }
  odata(r)[r->olen++] = c;
}

// Ends the open string begun at `start`. One that outgrew the block is
// answered from its heap chunk, which the next reset releases; the block
// is free again from `start` on.
template <class T>
T* end_open(Region<T>* r, T* start) {
  sync_open(r);
  if (!r->ochunk) {
    if (r->free && r->free < r->end) {
      *r->free++ = 0;
      r->open = r->free;
      return start;
    }
    region_overflow(r);
    if (!grow_open(r)) {
      // No heap for even the copy: the string ends empty (error bit 1).
      r->open = r->free;
      return const_cast<T*>(reinterpret_cast<const T*>(kEmpty));
    }
  }
  // A caller that allocated after taking `start` left units in the block
  // ahead of the open string proper; they lead the result.
  size_t lead = start && start < r->open ? static_cast<size_t>(r->open - start) : 0;
  if (lead || r->olen + 1 > r->ocap) {
    size_t n = lead + r->olen;
    auto* c = static_cast<RegionChunk*>(qx_malloc(sizeof(RegionChunk) + (n + 1) * sizeof(T)));
    if (c) {
      c->next = nullptr;
      c->retired = nullptr;
      if (lead) std::memcpy(c->data, start, lead * sizeof(T));
      std::memcpy(c->data + lead * sizeof(T), r->ochunk->data, r->olen * sizeof(T));
      std::free(r->ochunk);
      r->ochunk = c;
      r->olen = n;
      r->ocap = n + 1;
    } else {
      // No heap for the joined copy: the heap part alone, cut to its room
      // (error bit 1, so the segment is passed through).
      out_of_heap(r);
      if (r->olen + 1 > r->ocap) r->olen = r->ocap - 1;
    }
  }
  T* s = odata(r);
  odata(r)[r->olen] = 0;
  if (start && start > r->open) s += std::min(static_cast<size_t>(start - r->open), r->olen);
  r->ochunk->next = r->chunks;
  r->chunks = r->ochunk;
  r->ochunk = nullptr;
  r->olen = r->ocap = 0;
  if (start && start >= r->base && start <= r->end) r->free = start;
  r->open = r->free;
  return s;
}

}  // namespace

template <class T>
void region_overflow(Region<T>* r) {
  if (r->err) *r->err |= 1;
  if (!r->overflowed) std::fprintf(stderr, "*** %s: Insufficient storage.\n", r->name);
  r->overflowed = true;
}

template <class T>
int region_alloc(Region<T>* r, long units) {
  region_free(r);
  if (units < 1) units = 1;
  size_t bytes = static_cast<size_t>(units) * sizeof(T);
  r->base = static_cast<T*>(qx_zeroed_block(bytes));
  r->blockbytes = r->base ? bytes : 0;
  size_t res = std::max<size_t>(256, static_cast<size_t>(units) * sizeof(T) / 16);
  r->reserve = static_cast<T*>(qx_malloc(res));
  if (!r->base || !r->reserve) {
    region_free(r);
    return 0;
  }
  r->rescap = res;
  r->resfree = 0;
  r->free = r->base;
  r->end = r->base + units;
  r->size = units;
  r->overflowed = r->heapout = false;
  drop_open(r);
  return 1;
}

template <class T>
void region_free(Region<T>* r) {
  free_chunks(r, false);
  qx_free_block(r->base, r->blockbytes);
  r->blockbytes = 0;
  std::free(r->reserve);
  r->base = r->free = r->end = nullptr;
  r->reserve = nullptr;
  r->rescap = r->resfree = 0;
  r->overflowed = r->heapout = false;
  drop_open(r);
}

template <class T>
void region_reset(Region<T>* r) {
  r->free = r->base;
  free_chunks(r, true);
  r->overflowed = r->heapout = false;
  drop_open(r);
}

template <class T>
int region_renew(Region<T>* r) {
  long units = r->size > 0 ? r->size : 1;
  size_t bytes = static_cast<size_t>(units) * sizeof(T);
  T* block = static_cast<T*>(qx_zeroed_block(bytes));
  if (!block) return 0;
  if (r->base) {
    // Keep the old block readable: strings handed out from it stay valid.
    auto* c = static_cast<RegionChunk*>(qx_malloc(sizeof(RegionChunk)));
    if (!c) {
      qx_free_block(block, bytes);
      return 0;
    }
    c->next = r->chunks;
    c->retired = r->base;
    c->retiredbytes = r->blockbytes;
    r->chunks = c;
  }
  r->base = r->free = block;
  r->blockbytes = bytes;
  r->end = block + units;
  r->overflowed = r->heapout = false;
  drop_open(r);
  return 1;
}

template <class T>
T* ralloc_slow(Region<T>* r, size_t n) {
  if (n == 0) n = 1;
  if (r->free && static_cast<size_t>(r->end - r->free) >= n) {
    T* p = r->free;
    r->free += n;
    if (!r->ochunk) r->open = r->free;
    return p;
  }
  region_overflow(r);
  void* p = spill(&r->chunks, n * sizeof(T));
  return static_cast<T*>(p ? p : from_reserve(r, n * sizeof(T)));
}

void* balloc_slow(BRegion* r, size_t bytes, size_t align) {
  if (bytes == 0) bytes = 1;
  if (r->free) {
    auto addr = reinterpret_cast<uintptr_t>(r->free);
    size_t pad = (align - (addr & (align - 1))) & (align - 1);
    if (static_cast<size_t>(r->end - r->free) >= pad + bytes) {
      char* p = r->free + pad;
      r->free = p + bytes;
      if (!r->ochunk) r->open = r->free;
      return p;
    }
  }
  region_overflow(r);
  void* p = spill(&r->chunks, bytes);
  return p ? p : from_reserve(r, bytes);
}

void radd_slow(WRegion* r, wchar_t c) { add_unit(r, c); }
void radd_slow(BRegion* r, char c) { add_unit(r, c); }

wchar_t* rterm_slow(WRegion* r, wchar_t* start) { return end_open(r, start); }
char* rterm_slow(BRegion* r, char* start) { return end_open(r, start); }

template <class T>
long ropenlen(Region<T>* r, const T* start) {
  sync_open(r);
  if (!r->ochunk) return static_cast<long>(r->free - start);
  return static_cast<long>(r->olen) + static_cast<long>(r->open - start);
}

template int region_alloc(Region<wchar_t>*, long);
template int region_alloc(Region<char>*, long);
template void region_free(Region<wchar_t>*);
template void region_free(Region<char>*);
template void region_reset(Region<wchar_t>*);
template void region_reset(Region<char>*);
template int region_renew(Region<wchar_t>*);
template int region_renew(Region<char>*);
template wchar_t* ralloc_slow(Region<wchar_t>*, size_t);
template char* ralloc_slow(Region<char>*, size_t);
template void region_overflow(Region<wchar_t>*);
template void region_overflow(Region<char>*);
template long ropenlen(Region<wchar_t>*, const wchar_t*);
template long ropenlen(Region<char>*, const char*);

}  // namespace qx
