// Changing in-memory lexicons: building one from collected entries, the
// four sort orders with exact duplicates dropped, merging equal keys,
// single-entry edits, packing texts into owned blocks.
#include <atomic>
#include <cstring>
#include <vector>

#include "base/latin1.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "lexicon/lexpriv.h"
#include "lexicon/lexset.h"

namespace qx {

namespace {

// Relaxed order is enough for a bare counter, but it orders no other memory: seeing a new count
// does not make another thread's lexicon changes visible.
std::atomic<unsigned> g_lexedits{0};

}  // namespace

unsigned lexedit_count() { return g_lexedits.load(std::memory_order_relaxed); }
// Editing functions call this on entry or before sorting, so the count also rises for calls that
// then fail or change nothing.
void lexedit_note() { g_lexedits.fetch_add(1, std::memory_order_relaxed); }

namespace {

// Packs strings into one new block; the pointers move to the copies.
wchar_t* pack(st* a, int n) {
  // The first pass measures and the second copies. "ab" and "c" need 3 + 2 characters, and the
  // spare one keeps the request nonzero when n is 0. Null entries become empty strings. The
  // sources may lie in an older block, so a caller may free that block only after this returns.
  size_t total = 0;
  for (int i = 0; i < n; ++i) total += wcslen(a[i] ? a[i] : L"") + 1;
  auto* block = static_cast<wchar_t*>(safemalloc((total + 1) * sizeof(wchar_t)));
  if (!block) return nullptr;
  wchar_t* p = block;
  for (int i = 0; i < n; ++i) {
    cst s = a[i] ? a[i] : L"";
    size_t len = wcslen(s);
    wmemcpy(p, s, len + 1);
    a[i] = p;
    p += len + 1;
  }
  return block;
}

bool values_check(sgh* g, lexicon* lex, const char* who, const char* what) {
  if (lex->values) return true;
  g->err |= ERR_LEXICON;
  std::fprintf(stderr, "*** %s: Cannot %s the lexicon %s because values are not in memory.\n", who, what,
               to_latin1(lex->base).c_str());
  return false;
}

// Shared by the case-folding sort; the entries themselves keep their spelling.
int folded_cmp(cst a, cst b) { return cicmp(a, b, 0); }

using Cmp = int (*)(int mode, cst, cst);

// Shell sort of the entry pairs (gap halving), then one pass dropping an
// entry equal in key and value to the last one kept.
int sort_entries(lexicon* lex, int mode, Cmp cmp) {
  lexedit_note();
  int n = lex->count;
  // Values break ties between equal keys, which brings exact duplicates together for the dropping
  // pass below.
  auto gt = [&](int i, int j) {
    int c = cmp(mode, lex->keys[i], lex->keys[j]);
    if (c == 0) c = cmp(mode, lex->values[i] ? lex->values[i] : L"", lex->values[j] ? lex->values[j] : L"");
    return c > 0;
  };
  // For 10 entries the gaps are 5, 2 and 1. The last round is a plain insertion sort, which is
  // what guarantees the final order. Keys and values are swapped together so that the pairs stay
  // intact.
  for (int gap = n / 2; gap > 0; gap /= 2)
    for (int i = gap; i < n; ++i)
      for (int j = i; j >= gap && gt(j - gap, j); j -= gap) {
        std::swap(lex->keys[j], lex->keys[j - gap]);
        std::swap(lex->values[j], lex->values[j - gap]);
      }
  // Without this return an empty lexicon would end with a count of 1, because kept starts at 1.
  if (n == 0) return 1;
  int kept = 1;
  for (int i = 1; i < n; ++i) {
    // Equality is judged by cmp, so under a folding order entries that differ only in spelling can
    // also count as duplicates. Pairs (a,1), (a,1), (a,2) leave two entries.
    bool same = cmp(mode, lex->keys[i], lex->keys[kept - 1]) == 0 &&
                cmp(mode, lex->values[i] ? lex->values[i] : L"", lex->values[kept - 1] ? lex->values[kept - 1] : L"") == 0;
    if (same) continue;
    lex->keys[kept] = lex->keys[i];
    lex->values[kept] = lex->values[i];
    ++kept;
  }
  lex->count = kept;
  return 1;
}

int cp_cmp(int, cst a, cst b) { return wcscmp(a, b); }
int ci_cmp(int, cst a, cst b) { return folded_cmp(a, b); }

// The arrays get room for `cap` entries; the lexicon owns them afterwards.
bool grow(lexicon* lex, int cap) {
  // Both new arrays must exist before anything old is released, so a failure leaves the lexicon as
  // it was. cap must not be below count, since all current entries are copied.
  auto* k = static_cast<st*>(safemalloc((cap + 1) * sizeof(st)));
  auto* v = static_cast<st*>(safemalloc((cap + 1) * sizeof(st)));
  if (!k || !v) return safefree(k), safefree(v), false;
  if (lex->count > 0) {
    std::memcpy(k, lex->keys, lex->count * sizeof(st));
    std::memcpy(v, lex->values, lex->count * sizeof(st));
  }
  // Arrays the lexicon does not own are left alone; only the pointers to them are replaced.
  if (lex->ownarrays) safefree(lex->keys), safefree(lex->values);
  lex->keys = k;
  lex->values = v;
  lex->ownarrays = 1;
  lex->capacity = cap;
  return true;
}

}  // namespace

// Entries keep the order given, with no sorting or dropping of duplicates. values must have at
// least as many elements as keys, because both are indexed by the key count.
lexicon* lx_build(sgh* g, const std::vector<std::wstring>& keys, const std::vector<std::wstring>& values,
                  cst name, uint32_t sep) {
  int n = static_cast<int>(keys.size());
  lexicon words{};
  std::wstring d, b, e;
  lx_splitname(name, &d, &b, &e);
  words.dir = lx_pstr(d), words.base = lx_pstr(b), words.ext = lx_pstr(e);
  words.sep = sep;
  words.vsize = -1;
  auto* k = static_cast<st*>(safemalloc((n + 1) * sizeof(st)));
  auto* v = static_cast<st*>(safemalloc((n + 1) * sizeof(st)));
  if (!k || !v) return safefree(k), safefree(v), nullptr;
  // These pointers borrow the callers' string buffers only until pack replaces them with pointers
  // into the new blocks.
  for (int i = 0; i < n; ++i) k[i] = const_cast<st>(keys[i].c_str()), v[i] = const_cast<st>(values[i].c_str());
  words.keytext = pack(k, n);
  words.valtext = pack(v, n);
  if (!words.keytext || !words.valtext) {
    safefree(words.keytext), safefree(words.valtext), safefree(k), safefree(v);
    return nullptr;
  }
  k[n] = v[n] = emptyst();
  words.keys = k;
  words.values = v;
  words.ownarrays = 1;
  words.count = words.capacity = n;
  (void)g;
  return Mklexicon(nullptr, words);
}

// Leaves keys in wcscmp order, the order that the binary search in addentry depends on.
int lexsort(sgh* g, lexicon* lex) {
  if (!values_check(g, lex, "lexsort", "sort")) return 0;
  return sort_entries(lex, 0, cp_cmp);
}

int cilexsort(sgh* g, lexicon* lex) {
  if (!values_check(g, lex, "cilexsort", "sort")) return 0;
  return sort_entries(lex, 0, ci_cmp);
}

// One leading equals sign is ignored on either side, so "=abc" and "abc" compare equal. Sorting
// applies this to values as well as keys, so such pairs can be dropped as duplicates.
int estrcmp(int mode, cst a, cst b) {
  if (*a == L'=') ++a;
  if (*b == L'=') ++b;
  if (mode == 1) return wcscmp(a, b);
  if (mode == 2) return ltcmp(a, b);
  return ltcomp(a, b);
}

int ltlexsort(sgh* g, int mode, lexicon* lex) {
  if (!values_check(g, lex, "ltlexsort", "sort")) return 0;
  return sort_entries(lex, mode, estrcmp);
}

// Only neighbouring equal keys are merged, so equal keys must already be adjacent, as after
// lexsort. Entries a:1, a:2, b:3 become a:"1<2", b:3.
int lexcomb(sgh* g, lexicon* lex) {
  lexedit_note();
  if (!values_check(g, lex, "lexcomb", "process")) return 0;
  if (lex->count <= 0) return 1;
  // Groups are collected in full first, because the results are written back over the front of the
  // same arrays.
  std::vector<std::vector<st>> groups;
  std::vector<st> keys;
  for (int i = 0; i < lex->count; ++i) {
    if (!keys.empty() && wcscmp(keys.back(), lex->keys[i]) == 0) {
      groups.back().push_back(lex->values[i]);
    } else {
      keys.push_back(lex->keys[i]);
      groups.push_back({lex->values[i]});
    }
  }
  for (size_t k = 0; k < keys.size(); ++k) {
    lex->keys[k] = keys[k];
    if (groups[k].size() == 1) {
      lex->values[k] = groups[k][0];
      continue;
    }
    if (!chkpst(g)) {
      std::fprintf(stderr, "*** Insufficient memory for dictionary  %s in lexcomb.\n", to_latin1(lex->base).c_str());
      return 0;
    }
    std::wstring joined;
    for (size_t j = 0; j < groups[k].size(); ++j) {
      if (j) joined.push_back(L'<');
      joined += groups[k][j] ? groups[k][j] : L"";
    }
    // The joined text lives in the session's storage, not in the lexicon's own value block; a
    // single value keeps its old pointer.
    lex->values[k] = lx_rstr(&g->PstStorage, joined.c_str(), joined.size());
  }
  lex->count = static_cast<int>(keys.size());
  return 1;
}

// Needs keys in wcscmp order and keeps them so. For an existing key, the new value replaces the
// old one, or with spread is appended: "1" plus "2" gives "1<2".
int addentry(sgh* g, cst key, cst value, lexicon* lex, int spread) {
  lexedit_note();
  if (!lex) {
    std::fprintf(stderr, "*** addentry:  lexicon is nil");
    return 0;
  }
  if (!lex->values) {
    g->err |= ERR_LEXICON;
    std::fprintf(stderr, "*** addentry:  Values are not in memory for lexicon %s.\n", to_latin1(lex->base).c_str());
    return 0;
  }
  if (!chkpst(g)) {
    g->err |= ERR_MEMORY;
    std::fprintf(stderr, "*** addentry: Insufficient memory.\n");
    return 0;
  }
  // The lexicon stores only pointers, so the texts are copied out of the caller's buffers first.
  st k = lx_rstr(&g->PstStorage, key ? key : L""), v = lx_rstr(&g->PstStorage, value ? value : L"");
  if (spread) {
    int ismw = 0;
    if (!mwspread(g, 1, 1, k, v, &k, &v, &ismw)) return 0;
  }
  // If mid is still -1 after the search, the lexicon is empty; this also keeps the initial c of 0
  // from passing as a match.
  int low = 0, high = lex->count - 1, mid = -1, c = 0;
  while (low <= high) {
    mid = (low + high) / 2;
    c = wcscmp(k, lex->keys[mid]);
    if (c == 0) break;
    if (c < 0)
      high = mid - 1;
    else
      low = mid + 1;
  }
  if (mid >= 0 && c == 0) {
    cst old = lex->values[mid] ? lex->values[mid] : L"";
    if (spread && *old) {
      std::wstring j = std::wstring(old) + L"<" + v;
      v = lx_rstr(&g->PstStorage, j.c_str(), j.size());
    }
    lex->values[mid] = v;
    return 1;
  }
  // The last probe is next to the insertion point. Adding e to b, d, f probes d, then f, and ends
  // with mid 2 and c negative, so e goes in at 2, before f.
  int at = mid < 0 ? 0 : (c > 0 ? mid + 1 : mid);
  if (lex->count + 1 > lex->capacity && !grow(lex, lex->capacity + 100)) {
    g->err |= ERR_LEXMEMORY;
    std::fprintf(stderr, "*** addentry: Insufficient memory.\n");
    return 0;
  }
  // The ranges overlap, hence memmove. When at equals count, nothing moves and the entry is
  // appended.
  std::memmove(lex->keys + at + 1, lex->keys + at, (lex->count - at) * sizeof(st));
  std::memmove(lex->values + at + 1, lex->values + at, (lex->count - at) * sizeof(st));
  lex->keys[at] = k;
  lex->values[at] = v;
  ++lex->count;
  return 1;
}

// Splits at the first "<" and trims spaces around the key and before the value: " cat < N<V" gives
// key "cat" and value "N<V". Without a "<" the value is empty.
int eaddentry(sgh* g, cst line, lexicon* lex, int spread) {
  const wchar_t* p = line ? line : L"";
  while (lx_space(*p)) ++p;
  const wchar_t* lt = wcschr(p, L'<');
  const wchar_t* ke = lt ? lt : p + wcslen(p);
  while (ke > p + 1 && lx_space(ke[-1])) --ke;
  st key = lx_rstr(SR(g), p, static_cast<size_t>(ke - p));
  const wchar_t* v = L"";
  if (lt) {
    v = lt + 1;
    while (lx_space(*v)) ++v;
  }
  return addentry(g, key, lx_rstr(SR(g), v), lex, spread);
}

int delentry(sgh* g, cst key, lexicon* lex) {
  lexedit_note();
  if (!lex) {
    std::fprintf(stderr, "*** delentry:  lexicon is nil");
    return 0;
  }
  if (!lex->values) {
    g->err |= ERR_LEXICON;
    std::fprintf(stderr, "*** delentry:  Values are not in memory for lexicon %s.\n", to_latin1(lex->base).c_str());
    return 0;
  }
  // A key that is not found returns 0 without a message or error flag.
  int i = lexfind(key, lex);
  if (i < 0) return 0;
  // Only the pointers close up; the removed texts are not freed and the capacity stays the same.
  std::memmove(lex->keys + i, lex->keys + i + 1, (lex->count - i - 1) * sizeof(st));
  std::memmove(lex->values + i, lex->values + i + 1, (lex->count - i - 1) * sizeof(st));
  --lex->count;
  return 1;
}

// Gathers texts scattered by edits, such as those addentry puts in session storage, into blocks
// the lexicon owns. A null lexicon counts as success.
int stcopylex(sgh* g, lexicon* lex) {
  lexedit_note();
  if (!lex) return 1;
  wchar_t* kb = pack(lex->keys, lex->count);
  wchar_t* vb = lex->values ? pack(lex->values, lex->count) : nullptr;
  if (!kb || (lex->values && !vb)) {
    // pack moved no pointer unless it succeeded, so the lexicon is intact
    g->err |= ERR_LEXMEMORY;
    std::fprintf(stderr, "*** Insufficient memory for lexicon %s in stcopylex (3).\n", to_latin1(lex->base).c_str());
    if (kb) {
      safefree(lex->keytext);  // keys already point into kb
      lex->keytext = kb;
    }
    return 0;
  }
  // The old block can go only now, since pack was still reading keys from it.
  safefree(lex->keytext);
  lex->keytext = kb;
  if (vb) {
    safefree(lex->valtext);
    lex->valtext = vb;
  }
  return 1;
}

// Makes an empty lexicon with room for at least one entry, ready for addentry. out is written only
// on success.
int mkzerolex(sgh* g, cst base, int capacity, lexicon** out) {
  lexicon words{};
  words.sep = L'<';
  words.dir = words.ext = emptyst();
  words.base = lx_pstr(base ? base : L"");
  words.vsize = -1;
  lexicon* lex = Mklexicon(nullptr, words);
  if (capacity < 1) capacity = 1;
  if (!grow(lex, capacity)) {
    std::fprintf(stderr, "*** Insufficient memory for lexicon %s in mkzerolex.\n", to_latin1(base).c_str());
    return 0;
  }
  *out = lex;
  return 1;
}

}  // namespace qx
