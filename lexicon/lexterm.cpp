// Lookups that answer sense terms: a value's parts read as terms, or the
// binary term image stored for the entry; prefix lookup and the
// part-of-speech tests over the main lexicon list.
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/atom.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/termimage.h"
#include "lexicon/lexpriv.h"
#include "lexicon/lexset.h"

namespace qx {

// The key of a cipher slot for the binary term image reader and writer.
cst cipher_key(sgh* g, int slot) {
  int len = 0;
  cst k = lx_slotkey(g, slot, &len);
  return len > 0 ? k : nullptr;
}

int bprintt(sgh* g, const term* t, int flags, const wchar_t** cursor, long* total, FILE* f, long* S, long* D, long* C,
            WRegion* sreg, BRegion* dreg) {
  cst key = flags & kImgCipher ? cipher_key(g, (flags >> 4) & 15) : nullptr;
  return bprintk(g, t, flags, key, cursor, total, f, S, D, C, sreg, dreg);
}

int breadt(sgh* g, int flags, const wchar_t* cursor, FILE* f, term** out) {
  cst key = flags & kImgCipher ? cipher_key(g, (flags >> 4) & 15) : nullptr;
  return breadk(g, flags, key, cursor, f, out);
}

void lx_free_image(void* image) {
  auto* img = static_cast<LexImage*>(image);
  if (!img) return;
  region_free(&img->cells);
  region_free(&img->strs);
  safefree(img->raw);
  safefree(img);
}

namespace {

term* parse_value(sgh* g, BRegion* cr, WRegion* sr, cst value) {
  term *head = nullptr, *tail = nullptr;
  const wchar_t* p = value;
  for (;;) {
    const wchar_t* q = wcschr(p, L'<');
    size_t n = q ? static_cast<size_t>(q - p) : wcslen(p);
    std::wstring text = L"(" + std::wstring(p, n) + L")";
    term* t = St_term(g, cr, sr, text.c_str());
    term* cell = Cons(cr, t, nullptr);
    if (tail)
      tail->cdr = cell;
    else
      head = cell;
    tail = cell;
    if (!q) break;
    p = q + 1;
  }
  return head;
}

// Room of the cache's regions: every value the session reads stays parsed
// until the session ends (the commonest words have the longest entries,
// and a text asks for them again and again). Each lookup still answers a
// copy of its own in the segment's storage, as a fresh reading did: the
// analysis may change its senses in place, and two readings must never be
// one term. A reading depends on the atom table (a word that is an atom
// reads as the atom, else as a string), which grows during a session: an
// entry read before the table last grew is checked again first. A segment
// whose parse fills its storage stops where it is, so a copy charges the
// segment's regions what the reading cost them (the reader's own use
// included): a segment then comes out as it did when every value was read
// afresh. A value is parsed in the cache only while its regions surely
// hold it, so they never spill; past that it is parsed per segment.
constexpr long kCacheCellBytes = 4L << 20;
constexpr long kCacheStrUnits = 1L << 20;
constexpr long kCellBytesPerChar = 96;  // far above what a parsed character takes

struct ViewHash {
  using is_transparent = void;
  size_t operator()(std::wstring_view v) const { return std::hash<std::wstring_view>()(v); }
};

}  // namespace

struct ValCache {
  struct Entry {
    term* t;
    int atcount;    // the atom count it is known to read the same under
    long ptbytes;   // what reading it took of the segment's regions
    long stunits;
  };
  BRegion cells;
  WRegion strs;
  std::unordered_map<std::wstring_view, Entry, ViewHash, std::equal_to<>> parsed;
  // The entries of value files read before, by lexicon and index: a
  // lookup of one again neither deciphers nor hashes its value. Cleared
  // when an entry of parsed goes or the lexicons change.
  struct Known {
    std::wstring_view value;  // parsed's key
    Entry* e;
  };
  struct EntryHash {
    size_t operator()(const std::pair<const lexicon*, int>& k) const {
      return std::hash<const void*>()(k.first) ^ (static_cast<size_t>(k.second) * 0x9E3779B97F4A7C15ull);
    }
  };
  std::unordered_map<std::pair<const lexicon*, int>, Known, EntryHash> byentry;
  unsigned edits = 0;  // lexedit_count() when byentry was begun
};

void free_valcache(LexSession* ls) {
  ValCache* c = ls ? ls->valcache : nullptr;
  if (!c) return;
  region_free(&c->cells);
  region_free(&c->strs);
  delete c;
  ls->valcache = nullptr;
}

namespace {

ValCache* valcache(sgh* g) {
  LexSession* ls = g->lexset;
  if (!ls) return nullptr;
  if (ls->valcache) return ls->valcache;
  auto* c = new (std::nothrow) ValCache;
  if (!c) return nullptr;
  if (!region_alloc(&c->cells, kCacheCellBytes) || !region_alloc(&c->strs, kCacheStrUnits)) {
    region_free(&c->cells);
    region_free(&c->strs);
    delete c;
    return nullptr;
  }
  ls->valcache = c;
  return c;
}

bool fits(const ValCache* c, size_t len) {
  long n = static_cast<long>(len) + 16;
  return c->cells.end - c->cells.free > n * kCellBytesPerChar && c->strs.end - c->strs.free > 3 * n;
}

}  // namespace

namespace {

// A copy of a parsed value: every pair and leaf anew, strings too.
term* copy_value(BRegion* cr, WRegion* sr, const term* t) {
  if (!t) return nullptr;
  term* head = nullptr;
  term** tail = &head;
  for (; ispair(t); t = cdr(t)) {
    term* c = Cons(cr, copy_value(cr, sr, car(t)), nullptr);
    *tail = c;
    tail = &c->cdr;
  }
  if (!t) return head;
  term* c = rnew<term>(cr);
  *c = *t;
  if (isstring(t)) c->s = Mkst(sr, t->s);
  *tail = c;
  return head;
}

// Some string of the reading names an atom now: read again, it would hold
// the atom there.
bool names_atom(sgh* g, const term* t) {
  for (; ispair(t); t = cdr(t))
    if (names_atom(g, car(t))) return true;
  int a = 0;
  return t && isstring(t) && lookat(g, t->s, &a);
}

// The segment's regions as a reading finds them: how much it takes of
// them, or -1 once a region spilled (the amounts then mean nothing).
struct Use {
  sgh* g;
  char* pt;
  wchar_t* st;
  bool spilled;
  explicit Use(sgh* h) : g(h), pt(PR(h)->free), st(SR(h)->free), spilled(PR(h)->overflowed || SR(h)->overflowed) {}
  bool ok() const { return !spilled && !PR(g)->overflowed && !SR(g)->overflowed && PR(g)->free >= pt && SR(g)->free >= st; }
  long ptbytes() const { return ok() ? PR(g)->free - pt : -1; }
  long stunits() const { return ok() ? SR(g)->free - st : -1; }
};

// The copy of a cached reading, the segment charged what the reading took.
term* serve(sgh* g, const ValCache::Entry& e) {
  Use u(g);
  term* t = copy_value(PR(g), SR(g), e.t);
  long pt = u.ptbytes(), st = u.stunits();
  if (pt >= 0 && e.ptbytes > pt) balloc(PR(g), static_cast<size_t>(e.ptbytes - pt), 1);
  if (st >= 0 && e.stunits > st) ralloc(SR(g), static_cast<size_t>(e.stunits - st));
  return t;
}

// Reads the value into the cache and answers its copy; false (nothing
// kept) when the amounts it took cannot be known.
bool read_cached(sgh* g, ValCache* c, cst value, ValCache::Entry* e, term** out) {
  Use u(g);
  term* t = parse_value(g, &c->cells, &c->strs, value);
  term* copy = copy_value(PR(g), SR(g), t);
  long pt = u.ptbytes(), st = u.stunits();
  *out = copy;
  if (pt < 0 || st < 0) return false;
  *e = {t, g->atcount, pt, st};
  return true;
}

}  // namespace

term* lvalterm(sgh* g, cst value) {
  if (!value) return nullptr;
  ValCache* c = valcache(g);
  std::wstring_view v(value);
  auto it = c ? c->parsed.find(v) : decltype(c->parsed.end()){};
  if (c && it != c->parsed.end()) {
    ValCache::Entry& e = it->second;
    if (e.atcount != g->atcount && !names_atom(g, e.t)) e.atcount = g->atcount;
    if (e.atcount == g->atcount) return serve(g, e);
    term* t = nullptr;
    if (fits(c, v.size()) && read_cached(g, c, value, &e, &t)) return t;
    c->byentry.clear();
    c->parsed.erase(it);
    return t ? t : parse_value(g, PR(g), SR(g), value);
  }
  if (!c || !fits(c, v.size())) return parse_value(g, PR(g), SR(g), value);
  wchar_t* key = ralloc(&c->strs, v.size() + 1);
  wmemcpy(key, value, v.size() + 1);
  ValCache::Entry e{};
  term* t = nullptr;
  if (read_cached(g, c, value, &e, &t)) c->parsed.emplace(std::wstring_view(key, v.size()), e);
  return t;
}

namespace {

// The stored term of entry i: a binary image at its value offset, read
// with the cipher positioned for that offset.
term* image_term(sgh* g, lexicon* lex, int i) {
  if (!lex->ifile || !lex->vfile) return nullptr;
  uint32_t off = 0;
  if (lex->valueindex) {
    off = lex->valueindex[i];
  } else {
    unsigned char b[4];
    if (std::fseek(lex->ifile, 4L * i, SEEK_SET) != 0 || std::fread(b, 1, 4, lex->ifile) != 4) return nullptr;
    off = lx_be32(b);
  }
  if (off < 8 || (lex->vsize >= 0 && off > lex->vsize)) return nullptr;
  if (!lex->vdata && std::fseek(lex->vfile, off, SEEK_SET) != 0) return nullptr;
  int flags = static_cast<int>(lex->flags & (LX_CIPHER | 0xf0));
  const wchar_t* cursor = nullptr;
  if (flags & LX_CIPHER) {
    LexStream s{};
    if (!lexstream(g, lexkeyslot(lex->flags), off - 8, lex->base, &s)) return nullptr;
    cursor = s.key + s.pos;
  }
  term* t = nullptr;
  if (lex->vdata) {
    cst key = flags & kImgCipher ? cipher_key(g, (flags >> 4) & 15) : nullptr;
    return breadkm(g, flags, key, cursor, lex->vdata + off, lex->vsize - off, &t) ? t : nullptr;
  }
  return breadt(g, flags, cursor, lex->vfile, &t) ? t : nullptr;
}

ValCache* known_values(sgh* g, const lexicon* lex) {
  ValCache* c = g->lexset ? g->lexset->valcache : nullptr;
  if (!c || !lex->vdata) return nullptr;
  if (unsigned edits = lexedit_count(); c->edits != edits) {
    c->byentry.clear();
    c->edits = edits;
  }
  return c;
}

// The senses of entry i of a value file read before, when reading it
// again would place its value whole in the string block: the value is
// put there as it would be, and its parsed reading served.
bool known_senses(sgh* g, lexicon* lex, int i, term** out) {
  ValCache* c = known_values(g, lex);
  if (!c || c->byentry.empty()) return false;
  auto it = c->byentry.find({lex, i});
  if (it == c->byentry.end()) return false;
  WRegion* r = SR(g);
  size_t len = it->second.value.size();
  if (r->ochunk || !r->free || r->end - r->free <= static_cast<long>(len)) return false;
  wchar_t* v = ralloc(r, len + 1);
  wmemcpy(v, it->second.value.data(), len);
  v[len] = 0;
  ValCache::Entry& e = *it->second.e;
  if (e.atcount != g->atcount && !names_atom(g, e.t)) e.atcount = g->atcount;
  *out = e.atcount == g->atcount ? serve(g, e) : lvalterm(g, v);
  return true;
}

void remember_value(sgh* g, lexicon* lex, int i, cst value) {
  ValCache* c = value ? known_values(g, lex) : nullptr;
  if (!c) return;
  auto it = c->parsed.find(std::wstring_view(value));
  if (it != c->parsed.end()) c->byentry.emplace(std::pair<const lexicon*, int>{lex, i}, ValCache::Known{it->first, &it->second});
}

term* senses_of(sgh* g, lexicon* lex, int i) {
  if (lex->values) return lvalterm(g, lex->values[i]);
  if (lex->valueterms) return lex->valueterms[i];
  if (lex->flags & LX_TERMS) return image_term(g, lex, i);
  term* t = nullptr;
  if (known_senses(g, lex, i, &t)) return t;
  st v = lexvalue(g, lex, i);
  t = lvalterm(g, v);
  remember_value(g, lex, i, v);
  return t;
}

}  // namespace

term* slooklex(sgh* g, cst word, lexicon* lex) {
  int i = ixlexfind(g, word, lex);
  return i < 0 ? nullptr : senses_of(g, lex, i);
}

list* ilooklex(sgh* g, cst word, lexicon* lex, int n) {
  if (!lex || !word || lex->count <= 0) return nullptr;
  auto ncmp = [](cst w, cst k, int m) { return wcsncmp(w, k, m); };
  int end = 0;
  int hit = sortedrun(word, lex->keys, lex->count, ncmp, n, &end);
  if (hit < 0) return nullptr;
  list *head = nullptr, *tail = nullptr;
  for (int i = hit; i < end; ++i) {
    size_t klen = wcslen(lex->keys[i]);
    if (wcsncmp(word, lex->keys[i], klen) != 0) continue;  // the key must begin the word
    lx_append(PR(g), &head, &tail, lex->keys[i]);
    lx_append(PR(g), &head, &tail, senses_of(g, lex, i));
  }
  return head;
}

namespace {

term* main_senses(sgh* g, cst word) {
  LexSession* ls = lexsession(g);
  for (list* l = ls ? ls->mlexes : nullptr; l; l = l->next)
    if (ixlexfind(g, word, static_cast<lexicon*>(l->p)) >= 0) return slooklex(g, word, static_cast<lexicon*>(l->p));
  return nullptr;
}

}  // namespace

int haspos(sgh* g, cst word, int posatom) {
  for (term* s = main_senses(g, word); s; s = s->cdr)
    if (ispair(s->car) && ateq(s->car->car, posatom)) return 1;
  return 0;
}

int hasposfea(sgh* g, cst word, int posatom, cst fea) {
  for (term* s = main_senses(g, word); s; s = s->cdr) {
    if (!ispair(s->car) || !ateq(s->car->car, posatom)) continue;
    for (term* e = s->car->cdr; e; e = e->cdr)
      if (isatom(e->car) && wcscmp(atint_st(g, e->car->n), fea) == 0) return 1;
  }
  return 0;
}

}  // namespace qx
