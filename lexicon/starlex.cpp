// Star lexicons: a lexicon turned into a relation key -> sorted words, so
// that asking whether a word is recorded under a key costs two binary
// searches. The ontology is one.
#include <cstring>
#include <string>
#include <vector>

#include "base/output.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/wstr.h"
#include "lexicon/lexpriv.h"
#include "lexicon/lexset.h"

namespace qx {

namespace {

// Shell sort with halving gaps; only the pointers move, the text stays where build put it. The
// wcscmp order is a precondition of the binary search in relstarlex. Equal words are kept side by
// side, and n of 0 or 1 gives a first gap of 0, so nothing happens.
void sort_words(st* a, int n) {
  for (int gap = n / 2; gap > 0; gap /= 2)
    for (int i = gap; i < n; ++i)
      for (int j = i; j >= gap && wcscmp(a[j - gap], a[j]) > 0; j -= gap) std::swap(a[j], a[j - gap]);
}

// The key hash over the current key order, at most half full; without
// memory for it the keys are searched as before.
void index_keys(starlex* s) {
  // The filter bits start from zero so that bits of an earlier key set cannot linger. Each key
  // then sets one bit: b = 70 lands in word 70 >> 6 = 1 at bit 70 & 63 = 6.
  for (uint64_t& w : s->keyprefix) w = 0;
  for (int k = 0; k < s->count; ++k) {
    unsigned b = starlex_prefixbit(s->keys[k]);
    s->keyprefix[b >> 6] |= uint64_t{1} << (b & 63);
  }
  // The old table holds key positions, which are stale once the keys have moved. Both pointers are
  // cleared before the allocation, so the early return below leaves findkey on its binary search
  // instead of on freed memory.
  safefree(s->slots);
  safefree(s->slothash);
  s->slots = nullptr;
  s->slothash = nullptr;
  // A power of two lets a mask replace the modulo. With 20 keys the size grows from 16 through 32
  // to 64, the first value not below 40. At least half the slots stay empty, which is what ends
  // the probe loops here and in findkey.
  unsigned size = 16;
  while (size < 2u * static_cast<unsigned>(s->count)) size *= 2;
  auto* slots = static_cast<int*>(safemalloc(size * sizeof(int)));
  auto* hashes = static_cast<unsigned*>(safemalloc(size * sizeof(unsigned)));
  if (!slots || !hashes) {
    safefree(slots);
    safefree(hashes);
    return;
  }
  for (unsigned i = 0; i < size; ++i) slots[i] = 0, hashes[i] = 0;
  for (int k = 0; k < s->count; ++k) {
    unsigned full = strhash(s->keys[k]);
    unsigned h = full & (size - 1);
    while (slots[h]) h = (h + 1) & (size - 1);
    // The position is stored plus one because 0 marks an empty slot; findkey subtracts it again.
    slots[h] = k + 1;
    // Keeping the full hash lets findkey skip the string comparison for keys that merely share a
    // slot run.
    hashes[h] = full;
  }
  s->slots = slots;
  s->slothash = hashes;
  s->mask = size - 1;
}

// The index of key w, or -1.
int findkey(cst w, const starlex* s) {
  if (!starlex_maykey(s, w)) return -1;
  // Without the hash table the result depends on the keys being in sorted order.
  if (!s->slots) return lx_bsearch(w, s->keys, s->count);
  unsigned full = strhash(w);
  // Linear probing from the same start as in index_keys; reaching an empty slot proves the key
  // absent. Of duplicate keys the one with the lowest index was inserted first and is the one
  // found.
  for (unsigned h = full & s->mask; s->slots[h]; h = (h + 1) & s->mask)
    if (s->slothash[h] == full && wcscmp(s->keys[s->slots[h] - 1], w) == 0) return s->slots[h] - 1;
  return -1;
}

// Builds the starlex from (key, words) pairs.
int build(sgh* g, const std::vector<std::pair<std::wstring, std::vector<std::wstring>>>& rows, starlex** out) {
  // The first pass adds up the exact space, one extra character per string for its terminator, so
  // that all strings share one text block and all word pointers another.
  size_t chars = 0, nwords = 0;
  for (auto& r : rows) {
    chars += r.first.size() + 1;
    for (auto& w : r.second) chars += w.size() + 1;
    nwords += r.second.size();
  }
  int n = static_cast<int>(rows.size());
  auto* s = static_cast<starlex*>(safemalloc(sizeof(starlex)));
  auto* text = static_cast<wchar_t*>(safemalloc((chars + 1) * sizeof(wchar_t)));
  auto* ptrs = static_cast<st*>(safemalloc((nwords + 1) * sizeof(st)));
  auto* keys = static_cast<st*>(safemalloc((n + 1) * sizeof(st)));
  auto* words = static_cast<st**>(safemalloc((n + 1) * sizeof(st*)));
  auto* counts = static_cast<int*>(safemalloc((n + 1) * sizeof(int)));
  if (!s || !text || !ptrs || !keys || !words || !counts) {
    safefree(s), safefree(text), safefree(ptrs), safefree(keys), safefree(words), safefree(counts);
    g->err |= ERR_LEXMEMORY;
    std::fprintf(stderr, "*** Insufficient memory in lex_starlex\n");
    return 0;
  }
  wchar_t* t = text;
  st* p = ptrs;
  auto copy = [&t](const std::wstring& x) {
    st r = t;
    wmemcpy(t, x.c_str(), x.size() + 1);
    t += x.size() + 1;
    return r;
  };
  for (int i = 0; i < n; ++i) {
    keys[i] = copy(rows[i].first);
    words[i] = p;
    counts[i] = static_cast<int>(rows[i].second.size());
    for (auto& w : rows[i].second) *p++ = copy(w);
    // Each key owns a slice of the shared pointer block starting at words[i], and only that slice
    // is sorted.
    sort_words(words[i], counts[i]);
  }
  *s = starlex{n, keys, words, counts, text, ptrs, nullptr, 0, nullptr, {}};
  // The index can be built only now, because it reads count and keys from the finished structure
  // and releases the slot pointers it finds there, which start as null.
  index_keys(s);
  *out = s;
  return 1;
}

}  // namespace

// The rows follow the lexicon's own key order. A value "a<b" yields the words "a" and "b"; an
// empty or null value leaves the key with no words, so instarlex finds it while relstarlex fails
// for it.
int lex_starlex(sgh* g, lexicon* lex, starlex** out) {
  *out = nullptr;
  if (!lex || !lex->values) return 0;
  std::vector<std::pair<std::wstring, std::vector<std::wstring>>> rows;
  for (int i = 0; i < lex->count; ++i) {
    std::vector<std::wstring> w;
    std::wstring v = lex->values[i] ? lex->values[i] : L"";
    size_t a = 0;
    while (a < v.size()) {
      size_t b = v.find(L'<', a);
      if (b == std::wstring::npos) b = v.size();
      w.push_back(v.substr(a, b - a));
      a = b + 1;
    }
    rows.emplace_back(lex->keys[i], std::move(w));
  }
  return build(g, rows, out);
}

// The pair table ends at the first null or empty key. Pairs may come in any order, since they are
// sorted by key before build runs; a null second string counts as no words.
int ar_starlex(sgh* g, const char* const (*pairs)[2], starlex** out) {
  *out = nullptr;
  if (!pairs) return 0;
  std::vector<std::pair<std::string, std::string>> raw;
  for (int i = 0; pairs[i][0] && pairs[i][0][0]; ++i) raw.emplace_back(pairs[i][0], pairs[i][1] ? pairs[i][1] : "");
  for (size_t gap = raw.size() / 2; gap > 0; gap /= 2)
    for (size_t i = gap; i < raw.size(); ++i)
      for (size_t j = i; j >= gap && raw[j - gap].first > raw[j].first; j -= gap) std::swap(raw[j], raw[j - gap]);
  std::vector<std::pair<std::wstring, std::vector<std::wstring>>> rows;
  for (auto& r : raw) {
    std::vector<std::wstring> w;
    std::wstring v = lx_widen(r.second.c_str());
    size_t a = 0;
    while (a < v.size()) {
      size_t b = a;
      while (b < v.size() && !lx_space(v[b])) ++b;
      w.push_back(v.substr(a, b - a));
      a = b + 1;
    }
    rows.emplace_back(lx_widen(r.first.c_str()), std::move(w));
  }
  return build(g, rows, out);
}

int instarlex(cst word, starlex* s) { return s && s->count > 0 && findkey(word, s) >= 0; }

// The relation has a direction: w1 selects the row and w2 is looked up only among that row's
// words.
int relstarlex(cst w1, cst w2, starlex* s) {
  if (!s) return 0;
  int k = findkey(w1, s);
  return k >= 0 && lx_bsearch(w2, s->words[k], s->wordcounts[k]) >= 0;
}

int sortstarlex(sgh* g, starlex* s) {
  (void)g;
  int n = s ? s->count : 0;
  for (int gap = n / 2; gap > 0; gap /= 2)
    for (int i = gap; i < n; ++i)
      for (int j = i; j >= gap && wcscmp(s->keys[j - gap], s->keys[j]) > 0; j -= gap) {
        // The three arrays are parallel, so a key must move together with its word slice and its
        // count.
        std::swap(s->keys[j], s->keys[j - gap]);
        std::swap(s->words[j], s->words[j - gap]);
        std::swap(s->wordcounts[j], s->wordcounts[j - gap]);
      }
  // The slots hold key positions, so any reordering has to be followed by a rebuild.
  if (s) index_keys(s);
  return 1;
}

int prstarlex(sgh* g, starlex* s) {
  if (!s) return 0;
  for (int i = 0; i < s->count; ++i) {
    Prst(g, s->keys[i]);
    for (int j = 0; j < s->wordcounts[i]; ++j) {
      Prc(g, L'<');
      Prst(g, s->words[i][j]);
    }
    Nl(g);
  }
  return 1;
}

// Strings and word pointers were allocated as whole blocks, so single words must not be freed. The
// structure goes last because the other pointers are read from it.
int freestarlex(starlex* s) {
  if (!s) return 1;
  safefree(s->text);
  safefree(s->wordptrs);
  safefree(s->keys);
  safefree(s->words);
  safefree(s->wordcounts);
  safefree(s->slots);
  safefree(s->slothash);
  safefree(s);
  return 1;
}

}  // namespace qx
