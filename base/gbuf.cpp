// Bounded buffers for the names and nodes of lexicon lists (Mkgst,
// Mkglist), per session or process-wide for the data loaded once.
#include "base/gbuf.h"

#include <cstdio>
#include <cwchar>

#include "base/region.h"
#include "base/sgh.h"

namespace qx {

namespace {

constexpr long kGsbufChars = kGsbufBytes / long(sizeof(wchar_t));  // 1,400
// Bounds in the units of the 32-bit layout: 800 words, 400 nodes. A node
// here is 16 bytes, so the buffer is sized by nodes, not by those bytes.
constexpr int kGbufWords = 800;
constexpr long kGbufNodes = 400;
static_assert(kGbufBytes == kGbufNodes * long(sizeof(list)));

long capacity(const WRegion* r) {
  long n = r->base ? static_cast<long>(r->end - r->base) : 0;
  return n < kGsbufChars ? n : kGsbufChars;
}

long node_capacity(const BRegion* r) {
  long n = r->base ? static_cast<long>(r->end - r->base) / long(sizeof(list)) : 0;
  return n < kGbufNodes ? n : kGbufNodes;
}

}  // namespace

st Mkgst(sgh* g, cst s) {
  if (!s) s = L"";
  WRegion* r = g->gsb;
  long used = r->base ? r->used() : 0;
  long need = static_cast<long>(std::wcslen(s)) + 1;
  // Refused when more than 5,595 bytes are in use or the copy would not fit.
  if (used * long(sizeof(wchar_t)) > kGsbufBytes - 5 || used + need > capacity(r)) {
    std::fprintf(stderr, "*** Mkgst: Exceeded bound (%d) for gsbuf\n", int(kGsbufChars));
    return emptyst();
  }
  st d = ralloc(r, static_cast<size_t>(need));
  std::wmemcpy(d, s, static_cast<size_t>(need));
  return d;
}

list* Mkglist(sgh* g, void* value, list* next) {
  BRegion* r = g->gb;
  long used = r->base ? r->used() / long(sizeof(list)) : 0;
  if (used >= node_capacity(r)) {
    std::fprintf(stderr, "*** Mkglist: Exceeded bound (%d) for gbuf\n", kGbufWords);
    return nullptr;
  }
  auto* n = static_cast<list*>(balloc(r, sizeof(list), alignof(list)));
  n->p = value;
  n->next = next;
  return n;
}

namespace {

struct SharedBufs {
  alignas(16) wchar_t text[kGsbufChars];
  alignas(16) char nodes[kGbufBytes];
  WRegion gsb;
  BRegion gb;
  SharedBufs() {
    gsb.base = gsb.free = text;
    gsb.end = text + kGsbufChars;
    gsb.size = kGsbufChars;
    gsb.name = "gsbuf";
    gb.base = gb.free = nodes;
    gb.end = nodes + kGbufBytes;
    gb.size = kGbufBytes;
    gb.name = "gbuf";
  }
};

SharedBufs& shared() {
  static SharedBufs b;  // lives as long as the library
  return b;
}

}  // namespace

WRegion* shared_gsbuf() { return &shared().gsb; }
BRegion* shared_gbuf() { return &shared().gb; }

void use_shared_gbufs(sgh* g, bool on) {
  g->gsb = on ? shared_gsbuf() : &g->own_gsb;
  g->gb = on ? shared_gbuf() : &g->own_gb;
}

}  // namespace qx
