// Lexicon helpers: opening along the data search path, name parts, the
// process-wide store of lexicon records and names, region strings and nodes.
#include <cstdlib>
#include <cwchar>
#include <deque>
#include <mutex>

#include "base/files.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "lexicon/lexpriv.h"
#include "lexicon/lexset.h"

namespace qx {

namespace {

// Supports the loaders, lookups and session code with small services. Lexicon records and name
// strings go into two process-wide deques that share this one mutex, and the pointers handed out
// outlive the lock. Names split into directory, base and extension are joined again to open one
// file of a binary set. The remaining helpers fill caller-owned regions and take no lock.
std::mutex store_mutex;
// Process-lived stores: never destroyed, so records stay valid (and
// reachable) until the process ends; a deque never moves its elements.
std::deque<lexicon>& record_store() {
  static auto* s = new std::deque<lexicon>;
  return *s;
}
std::deque<std::wstring>& name_store() {
  static auto* s = new std::deque<std::wstring>;
  return *s;
}


}  // namespace

// Both paths copy the record shallowly, so its arrays stay shared with words. The edit is counted
// first, which makes the sessions' key tables rebuild even if a record reuses an earlier address.
lexicon* Mklexicon(BRegion* r, const lexicon& words) {
  lexedit_note();
  if (r) {
    lexicon* lex = rnew<lexicon>(r);
    *lex = words;
    return lex;
  }
  std::lock_guard<std::mutex> lock(store_mutex);
  record_store().push_back(words);
  return &record_store().back();
}

st lx_pstr(const std::wstring& s) {
  std::lock_guard<std::mutex> lock(store_mutex);
  name_store().push_back(s);
  return const_cast<st>(name_store().back().c_str());
}

std::wstring lx_widen(const char* s) {
  std::wstring out;
  if (!s) return out;
  // Going through unsigned char keeps a byte such as 0xE9 at 233 where char is signed.
  for (; *s; ++s) out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*s)));
  return out;
}

// Reads search the data path (base/files.h); writes never do.
FILE* lx_open(sgh* g, cst name, const char* mode, bool search) {
  if (!name || !*name) return nullptr;
  return search ? sgopen(g, name, mode) : sfopen(g, name, mode);
}

// The caller's file position is put back after measuring.
long lx_fsize(FILE* f) {
  long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  long size = std::ftell(f);
  std::fseek(f, here, SEEK_SET);
  return size;
}

const unsigned char* lx_readall(FILE* f, long size) {
  if (!f || size <= 0) return nullptr;
  auto* b = static_cast<unsigned char*>(safemalloc(static_cast<size_t>(size)));
  // A short read counts as failure: the block is freed and null returned, never partly filled
  // data.
  if (b && (std::fseek(f, 0, SEEK_SET) != 0 || std::fread(b, 1, static_cast<size_t>(size), f) != static_cast<size_t>(size)))
    safefree(b), b = nullptr;
  return b;
}

void lx_splitname(cst name, std::wstring* dir, std::wstring* base, std::wstring* ext) {
  std::wstring n = name ? name : L"";
  size_t cut = n.find_last_of(L"/\\:");
  size_t b = cut == std::wstring::npos ? 0 : cut + 1;
  *dir = n.substr(0, b);
  // The search starts after the last separator, so dots in directories don't count, and the first
  // dot wins: "d.x/a.b.c" gives "d.x/", "a" and "b.c".
  size_t dot = n.find(L'.', b);
  if (dot == std::wstring::npos) {
    *base = n.substr(b);
    ext->clear();
  } else {
    *base = n.substr(b, dot - b);
    *ext = n.substr(dot + 1);
  }
}

std::wstring lx_setname(const lexicon* lex, wchar_t letter) {
  std::wstring s = lex->dir ? lex->dir : L"";
  s += lex->base ? lex->base : L"";
  s += L'.';
  s += lex->ext ? lex->ext : L"";
  s += letter;
  return s;
}

// Copies exactly n units without looking for a terminator, so s may point into the middle of a
// longer value, as when splitlexval cuts one.
st lx_rstr(WRegion* r, cst s, size_t n) {
  wchar_t* p = ralloc(r, n + 1);
  wmemcpy(p, s, n);
  p[n] = 0;
  return p;
}

list* lx_node(BRegion* r, void* v) {
  list* l = rnew<list>(r);
  l->p = v;
  return l;
}

// A null tail means an empty list; with a non-empty one it would overwrite the head, so setlexes
// first walks to the last node.
void lx_append(BRegion* r, list** head, list** tail, void* v) {
  list* l = lx_node(r, v);
  if (*tail)
    (*tail)->next = l;
  else
    *head = l;
  *tail = l;
}

const wchar_t* lx_slotkey(sgh* g, int slot, int* len) {
  LexSession* ls = lexsession(g);
  if (!ls || slot < 0 || slot > 15 || !ls->key[slot]) {
    *len = 0;
    return L"";
  }
  *len = ls->keylen[slot];
  return ls->key[slot];
}


}  // namespace qx
