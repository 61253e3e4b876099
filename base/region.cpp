// Bump regions with bounded ends: a full region spills to heap chunks that
// the next reset releases, so no request ever writes past a block.
#include "base/region.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qx {

const wchar_t kEmpty[1] = {0};

struct RegionChunk {
  RegionChunk* next;
  void* retired;  // a replaced block of a permanent region, kept until free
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
    std::free(c->retired);
    std::free(c);
  }
}

void* spill(RegionChunk** head, size_t bytes) {
  auto* c = static_cast<RegionChunk*>(std::calloc(1, sizeof(RegionChunk) + bytes + 16));
  if (!c) return nullptr;
  c->next = *head;
  c->retired = nullptr;
  *head = c;
  return c->data;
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
  r->base = static_cast<T*>(std::calloc(static_cast<size_t>(units), sizeof(T)));
  if (!r->base) return 0;
  r->free = r->base;
  r->end = r->base + units;
  r->size = units;
  r->overflowed = false;
  return 1;
}

template <class T>
void region_free(Region<T>* r) {
  free_chunks(r, false);
  std::free(r->base);
  r->base = r->free = r->end = nullptr;
  r->overflowed = false;
}

template <class T>
void region_reset(Region<T>* r) {
  r->free = r->base;
  free_chunks(r, true);
  r->overflowed = false;
}

template <class T>
int region_renew(Region<T>* r) {
  long units = r->size > 0 ? r->size : 1;
  T* block = static_cast<T*>(std::calloc(static_cast<size_t>(units), sizeof(T)));
  if (!block) return 0;
  if (r->base) {
    // Keep the old block readable: strings handed out from it stay valid.
    auto* c = static_cast<RegionChunk*>(std::malloc(sizeof(RegionChunk)));
    if (!c) {
      std::free(block);
      return 0;
    }
    c->next = r->chunks;
    c->retired = r->base;
    r->chunks = c;
  }
  r->base = r->free = block;
  r->end = block + units;
  r->overflowed = false;
  return 1;
}

template <class T>
T* ralloc(Region<T>* r, size_t n) {
  if (n == 0) n = 1;
  if (r->free && static_cast<size_t>(r->end - r->free) >= n) {
    T* p = r->free;
    r->free += n;
    return p;
  }
  region_overflow(r);
  void* p = spill(&r->chunks, n * sizeof(T));
  if (!p) {
    std::fprintf(stderr, "*** %s: Insufficient memory.\n", r->name);
    std::abort();  // not even a few bytes of heap are left
  }
  return static_cast<T*>(p);
}

void* balloc(BRegion* r, size_t bytes, size_t align) {
  if (bytes == 0) bytes = 1;
  if (r->free) {
    auto addr = reinterpret_cast<uintptr_t>(r->free);
    size_t pad = (align - (addr & (align - 1))) & (align - 1);
    if (static_cast<size_t>(r->end - r->free) >= pad + bytes) {
      char* p = r->free + pad;
      r->free = p + bytes;
      return p;
    }
  }
  region_overflow(r);
  void* p = spill(&r->chunks, bytes);
  if (!p) {
    std::fprintf(stderr, "*** %s: Insufficient memory.\n", r->name);
    std::abort();
  }
  return p;
}

void radd(WRegion* r, wchar_t c) {
  if (r->free && r->end - r->free > 1) {
    *r->free++ = c;
    return;
  }
  region_overflow(r);
}

void radd(BRegion* r, char c) {
  if (r->free && r->end - r->free > 1) {
    *r->free++ = c;
    return;
  }
  region_overflow(r);
}

wchar_t* rterm(WRegion* r, wchar_t* start) {
  if (r->free && r->free < r->end) {
    *r->free++ = 0;
    return start;
  }
  region_overflow(r);
  return emptyst();
}

char* rterm(BRegion* r, char* start) {
  static char empty8[1] = {0};
  if (r->free && r->free < r->end) {
    *r->free++ = 0;
    return start;
  }
  region_overflow(r);
  return empty8;
}

template int region_alloc(Region<wchar_t>*, long);
template int region_alloc(Region<char>*, long);
template void region_free(Region<wchar_t>*);
template void region_free(Region<char>*);
template void region_reset(Region<wchar_t>*);
template void region_reset(Region<char>*);
template int region_renew(Region<wchar_t>*);
template int region_renew(Region<char>*);
template wchar_t* ralloc(Region<wchar_t>*, size_t);
template char* ralloc(Region<char>*, size_t);
template void region_overflow(Region<wchar_t>*);
template void region_overflow(Region<char>*);

}  // namespace qx
