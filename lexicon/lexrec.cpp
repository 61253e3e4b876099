// Lexicon lookups: binary search of the sorted keys, values from memory or
// read on demand (and deciphered) from the value file, the value splitters,
// and session copies of on-demand lexicons.
#include <cstring>
#include <cwchar>
#include <new>
#include <vector>

#include "base/latin1.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "lexicon/lexpriv.h"
#include "lexicon/lexset.h"

namespace qx {

// Keys sorted between two that begin as the word does for some letters
// begin so too, so each comparison starts past the shorter of the two
// bounds' common beginnings with the word (the probes are wcscmp's).
int lx_bsearch(cst w, const wchar_t* const* a, int n) {
  int low = 0, high = n - 1;
  size_t low_common = 0, high_common = 0;
  while (low <= high) {
    int mid = (low + high) / 2;
    const wchar_t* k = a[mid];
    size_t i = low_common < high_common ? low_common : high_common;
    while (w[i] && w[i] == k[i]) ++i;
    if (w[i] == k[i]) return mid;
    if (w[i] < k[i]) {
      high = mid - 1;
      high_common = i;
    } else {
      low = mid + 1;
      low_common = i;
    }
  }
  return -1;
}

int lexfind(cst word, const lexicon* lex) {
  if (!lex || !word || lex->count <= 0 || !lex->keys) return -1;
  return lx_bsearch(word, lex->keys, lex->count);
}

// The keys of a session's lexicons in a hash table: a stem candidate is
// looked up some sixty times a word, mostly in vain, and a binary search
// probes fifteen keys for it. Made on a lexicon's first lookup, made again
// once the lexicons changed; a lexicon whose keys are not strictly
// ascending (where the search may find another of equal keys) is searched.
struct KeyIndex {
  struct Slot {
    uint32_t hash;
    int32_t at;  // key index, -1: empty
  };
  struct Table {
    const lexicon* lex;
    const wchar_t* const* keys;
    int count;
    unsigned edits;
    std::vector<Slot> slots;  // a power of two, at most half full; empty: search
  };
  std::vector<Table> lexes;  // a few: the main and addenda lexicons

  static uint32_t hash_of(cst w) {
    uint32_t h = 2166136261u;
    for (; *w; ++w) h = (h ^ static_cast<uint32_t>(*w)) * 16777619u;
    return h;
  }

  static void build(Table* t) {
    for (int i = 1; i < t->count; ++i)
      if (std::wcscmp(t->keys[i - 1], t->keys[i]) >= 0) return;
    size_t n = 16;
    while (n < 2 * static_cast<size_t>(t->count)) n *= 2;
    std::vector<Slot> slots(n, Slot{0, -1});
    for (int i = 0; i < t->count; ++i) {
      uint32_t h = hash_of(t->keys[i]);
      size_t at = h & (n - 1);
      while (slots[at].at >= 0) at = (at + 1) & (n - 1);
      slots[at] = Slot{h, i};
    }
    t->slots = std::move(slots);
  }

  const Table& table(const lexicon* lex) {
    unsigned edits = lexedit_count();
    Table* at = nullptr;
    for (Table& t : lexes)
      if (t.lex == lex) {
        at = &t;
        break;
      }
    if (!at) {
      lexes.push_back(Table{lex, nullptr, 0, 0, {}});
      at = &lexes.back();
    }
    if (at->keys != lex->keys || at->count != lex->count || at->edits != edits) {
      *at = Table{lex, lex->keys, lex->count, edits, {}};
      build(at);
    }
    return *at;
  }

  static int find(const Table& t, cst w) {
    uint32_t h = hash_of(w);
    size_t mask = t.slots.size() - 1;
    for (size_t at = h & mask;; at = (at + 1) & mask) {
      const Slot& s = t.slots[at];
      if (s.at < 0) return -1;
      if (s.hash == h && std::wcscmp(t.keys[s.at], w) == 0) return s.at;
    }
  }
};

void free_keyindex(LexSession* ls) {
  if (!ls) return;
  delete ls->keyindex;
  ls->keyindex = nullptr;
}

int ixlexfind(sgh* g, cst word, const lexicon* lex) {
  if (!lex || !word || lex->count <= 0 || !lex->keys) return -1;
  LexSession* ls = g ? g->lexset : nullptr;
  if (!ls) return lx_bsearch(word, lex->keys, lex->count);
  if (!ls->keyindex) ls->keyindex = new (std::nothrow) KeyIndex;
  if (!ls->keyindex) return lx_bsearch(word, lex->keys, lex->count);
  const KeyIndex::Table& t = ls->keyindex->table(lex);
  return t.slots.empty() ? lx_bsearch(word, lex->keys, lex->count) : KeyIndex::find(t, word);
}

namespace {

// Offset of entry i's value in the value file; 0 when it cannot be had.
uint32_t value_offset(lexicon* lex, int i) {
  if (lex->valueindex) return lex->valueindex[i];
  if (!lex->ifile) return 0;
  unsigned char b[4];
  if (std::fseek(lex->ifile, 4L * i, SEEK_SET) != 0 || std::fread(b, 1, 4, lex->ifile) != 4) return 0;
  return lx_be32(b);
}

// Reads the bytes at off up to a 0 byte or the end of the file into
// stStorage, deciphered when asked.
st read_value(sgh* g, lexicon* lex, uint32_t off, bool decipher) {
  if (!lex->vfile || off < 8 || (lex->vsize >= 0 && off > lex->vsize)) return nullptr;
  LexStream s{};
  bool enc = decipher && (lex->flags & LX_CIPHER);
  if (enc && !lexstream(g, lexkeyslot(lex->flags), off - 8, lex->base, &s)) return nullptr;
  WRegion* r = SR(g);
  wchar_t* start = r->free;
  if (lex->vdata) {
    long at = off;
    // Straight into the block while it has room, as radd would place each
    // unit; what does not fit goes on unit by unit below.
    if (!r->ochunk && r->free) {
      wchar_t* p = r->free;
      wchar_t* room = r->end - 1;  // radd keeps one unit for the terminator
      bool ended = false;
      for (; at < lex->vsize && p < room; ++at) {
        unsigned char b = lex->vdata[at];
        if (enc) b ^= s.next();
        if (b == 0) {
          ended = true;
          break;
        }
        *p++ = static_cast<wchar_t>(b);
      }
      if (p > start && (!r->open || start < r->open)) r->open = start;
      r->free = p;
      if (ended) return rterm(r, start);
    }
    for (; at < lex->vsize; ++at) {
      unsigned char b = lex->vdata[at];
      if (enc) b ^= s.next();
      if (b == 0) break;
      radd(r, static_cast<wchar_t>(b));
    }
    return rterm(r, start);
  }
  if (std::fseek(lex->vfile, off, SEEK_SET) != 0) return nullptr;
  int c;
  while ((c = std::fgetc(lex->vfile)) != EOF) {
    unsigned char b = static_cast<unsigned char>(c);
    if (enc) b ^= s.next();
    if (b == 0) break;
    radd(r, static_cast<wchar_t>(b));
  }
  return rterm(r, start);
}

}  // namespace

st lexvalue(sgh* g, lexicon* lex, int i) {
  if (!lex || i < 0 || i >= lex->count) return nullptr;
  if (lex->values) return lex->values[i];
  if (lex->flags & LX_TERMS) return nullptr;  // term values are read by slooklex
  return read_value(g, lex, value_offset(lex, i), true);
}

// Raw value (never deciphered): the readers of unenciphered lexicons.
static st plainvalue(sgh* g, lexicon* lex, int i) {
  if (lex->values) return lex->values[i];
  return read_value(g, lex, value_offset(lex, i), false);
}

st looklex(sgh* g, cst word, lexicon* lex) {
  int i = lexfind(word, lex);
  return i < 0 ? nullptr : lexvalue(g, lex, i);
}

st looklexi(sgh* g, cst word, lexicon* lex, int* index) {
  int i = lexfind(word, lex);
  *index = i < 0 ? 0 : i;
  return i < 0 ? nullptr : lexvalue(g, lex, i);
}

list* llooklex(sgh* g, cst word, lexicon* lex) {
  st v = looklex(g, word, lex);
  return v ? splitlexval(g, v, static_cast<char>(lex->sep & 0xff)) : nullptr;
}

list* tllooklex(sgh* g, cst word, lexicon* lex) {
  st v = looklex(g, word, lex);
  return v ? tsplitlexval(g, v, static_cast<char>(lex->sep & 0xff)) : nullptr;
}

namespace {

// Cuts a value at sep into strings of sr and nodes of nr.
template <class StrAlloc>
list* split_into(BRegion* nr, cst value, wchar_t sep, StrAlloc mk) {
  if (!value) return nullptr;
  list *head = nullptr, *tail = nullptr;
  const wchar_t* p = value;
  for (;;) {
    const wchar_t* q = p;
    while (*q && *q != sep) ++q;
    lx_append(nr, &head, &tail, mk(p, static_cast<size_t>(q - p)));
    if (!*q) break;
    p = q + 1;
  }
  return head;
}

}  // namespace

list* splitlexval(sgh* g, cst value, char sep) {
  wchar_t s = static_cast<unsigned char>(sep);
  return split_into(PR(g), value, s, [g](cst p, size_t n) { return lx_rstr(SR(g), p, n); });
}

list* tsplitlexval(sgh* g, cst value, char sep) {
  wchar_t s = static_cast<unsigned char>(sep);
  return split_into(&g->fixed4, value, s, [g](cst p, size_t n) {
    auto* w = static_cast<wchar_t*>(balloc(&g->fixed2, (n + 1) * sizeof(wchar_t), alignof(wchar_t)));
    wmemcpy(w, p, n);
    w[n] = 0;
    return w;
  });
}

// Parts of a transfer value: the head and "<" parts to one list, ">"
// parts to the other. bsplit drops an empty last part after a final mark.
static int split_marks(sgh* g, cst value, list** lt, list** gt, bool bsplit) {
  *lt = *gt = nullptr;
  if (!value) return 0;
  list *lt_tail = nullptr, *gt_tail = nullptr;
  const wchar_t* p = value;
  wchar_t mark = L'<';
  if (bsplit && !*p) return 1;
  for (;;) {
    const wchar_t* q = p;
    while (*q && *q != L'<' && *q != L'>') ++q;
    if (!(bsplit && q == p && !*q && p != value)) {
      st part = lx_rstr(SR(g), p, static_cast<size_t>(q - p));
      if (mark == L'<')
        lx_append(PR(g), lt, &lt_tail, part);
      else
        lx_append(PR(g), gt, &gt_tail, part);
    }
    if (!*q) break;
    mark = *q;
    p = q + 1;
  }
  return 1;
}

int lsplitlexval(sgh* g, cst value, list** lt, list** gt) { return split_marks(g, value, lt, gt, false); }
int bsplitlexval(sgh* g, cst value, list** lt, list** gt) { return split_marks(g, value, lt, gt, true); }

// Initial comparison: 0 and *covered when key begins the text, each blank
// of the key matching a run of white space; else text char minus key char.
static int lx_initcmp(cst text, cst key, int* covered) {
  const wchar_t* t = text;
  for (const wchar_t* k = key; *k; ++k) {
    if (*k == L' ' && lx_space(*t)) {
      while (lx_space(*t)) ++t;
      continue;
    }
    if (*t != *k) return static_cast<int>(*t) - static_cast<int>(*k);
    ++t;
  }
  *covered = static_cast<int>(t - text);
  return 0;
}

static bool begins_with(cst s, cst prefix) {
  size_t n = wcslen(prefix);
  return wcsncmp(s, prefix, n) == 0;
}

int inlooklex(sgh* g, cst text, lexicon* lex, st* key, int* len, st* value) {
  if (!lex || !text || lex->count <= 0) return 0;
  int low = 0, high = lex->count - 1, mid = -1, cov = 0;
  bool found = false;
  while (low <= high) {
    mid = (low + high) / 2;
    while (mid > low && begins_with(lex->keys[mid], lex->keys[mid - 1])) --mid;
    int c = lx_initcmp(text, lex->keys[mid], &cov);
    if (c == 0) {
      found = true;
      break;
    }
    if (c < 0)
      high = mid - 1;
    else
      low = mid + 1;
  }
  if (!found) return 0;
  int best = mid, bestcov = cov;
  for (int i = mid + 1; i < lex->count && begins_with(lex->keys[i], lex->keys[best]); ++i)
    if (lx_initcmp(text, lex->keys[i], &cov) == 0) best = i, bestcov = cov;
  *key = lex->keys[best];
  *len = bestcov;
  *value = plainvalue(g, lex, best);
  return 1;
}

int inlookllex(sgh* g, cst text, list* lexes, st* key, int* len, st* value) {
  for (list* l = lexes; l; l = l->next)
    if (inlooklex(g, text, static_cast<lexicon*>(l->p), key, len, value)) return 1;
  return 0;
}

int cilcmp(cst word, cst key, int mode) {
  for (;; ++word, ++key) {
    wchar_t a = lx_lower(*word), b = lx_lower(*key);
    if (mode == 1 && !a) return 0;
    if (a != b) return static_cast<int>(a) - static_cast<int>(b);
    if (!a) return 0;
  }
}

static bool ci_contains(cst key, cst word) {
  size_t n = wcslen(word);
  for (const wchar_t* k = key; *k || n == 0; ++k) {
    size_t j = 0;
    while (j < n && k[j] && lx_lower(k[j]) == lx_lower(word[j])) ++j;
    if (j == n) return true;
    if (!*k) break;
  }
  return false;
}

list* cilooklex(sgh* g, cst word, lexicon* lex, int mode) {
  list *head = nullptr, *tail = nullptr;
  if (!lex || !word || lex->count <= 0) return nullptr;
  auto add = [&](int i) {
    lx_append(PR(g), &head, &tail, lex->keys[i]);
    lx_append(PR(g), &head, &tail, plainvalue(g, lex, i));
  };
  if (mode == 2) {
    for (int i = 0; i < lex->count; ++i)
      if (ci_contains(lex->keys[i], word)) add(i);
    return head;
  }
  int end = 0;
  int hit = sortedrun(word, lex->keys, lex->count, cilcmp, mode, &end);
  if (hit < 0) return nullptr;
  for (int i = hit; i < end; ++i) add(i);
  return head;
}

int fcopylex(sgh* g, lexicon* lex, lexicon** copy) {
  if (!lex || !lex->ifile || !lex->vfile) {
    *copy = lex;
    return 1;
  }
  std::wstring in = lx_setname(lex, L'i'), vn = lx_setname(lex, L'v');
  FILE* fi = lx_open(g, in.c_str(), "rb");
  FILE* fv = fi ? lx_open(g, vn.c_str(), "rb") : nullptr;
  if (!fi || !fv) {
    if (fi) std::fclose(fi);
    std::fprintf(stderr, "*** fcopylex: Cannot open lexical file %s.\n", to_latin1((fi ? vn : in).c_str()).c_str());
    return 0;
  }
  lexicon* c = Mklexicon(&g->PptStorage, *lex);
  c->ifile = fi;
  c->vfile = fv;
  c->ownarrays = 0;
  c->keytext = c->valtext = nullptr;
  c->image = nullptr;
  c->auxfile1 = c->auxfile2 = nullptr;
  *copy = c;
  return 1;
}

int ffreelex(lexicon* copy) {
  if (!copy) return 1;
  if (copy->ifile) std::fclose(copy->ifile);
  if (copy->vfile) std::fclose(copy->vfile);
  copy->ifile = copy->vfile = nullptr;
  return 1;
}

int freelex(lexicon* lex) {
  if (!lex) return 1;
  lexedit_note();
  if (lex->ownarrays) {
    safefree(lex->keys);
    safefree(lex->values);
    safefree(lex->valueterms);
    safefree(lex->valueindex);
    safefree(const_cast<unsigned char*>(lex->vdata));
  }
  lex->valueindex = nullptr;
  lex->vdata = nullptr;
  safefree(lex->keytext);
  safefree(lex->valtext);
  lx_free_image(lex->image);
  lex->keys = lex->values = nullptr;
  lex->valueterms = nullptr;
  lex->keytext = lex->valtext = nullptr;
  lex->image = nullptr;
  lex->count = lex->capacity = 0;
  int ok = 1;
  for (FILE** f : {&lex->auxfile1, &lex->auxfile2, &lex->ifile, &lex->vfile})
    if (*f) {
      if (std::fclose(*f) != 0) ok = 0;
      *f = nullptr;
    }
  return ok;
}

int mmaplexload() { return 0; }

}  // namespace qx
