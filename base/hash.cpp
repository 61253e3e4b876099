// Hash tables with chained buckets and block storage. An insertion plans
// every block it needs and allocates them all before it changes anything,
// so a failed allocation leaves the table exactly as it was.
#include "base/hash.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <type_traits>

#include "base/alloc.h"
#include "base/files.h"
#include "base/output.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"

namespace qx {

// Keeps string-keyed tables of four value kinds (strings, ints, doubles and caller-sized values
// such as terms) behind shared templates. hash picks a bucket, and nodes and characters are cut
// from the current block; when that is full a new block takes over and the old one is kept on a
// list, so pointers to nodes, keys and values stay good until the table is freed. Deletion just
// unlinks a node. The array functions borrow their keys from the table, and the dumps sort such an
// array and print it.
int hash(cst key, int n) {
  // Keeps the remainder below from dividing by zero.
  if (n == 0) return 0;
  uint32_t h = 0;
  // Unsigned arithmetic wraps at 2^32, so a long key cannot lead to a negative bucket. "ab" gives
  // 31 * 97 + 98 = 3105, which in a table of 10 is bucket 5.
  for (; *key; ++key) h = 31u * h + static_cast<uint32_t>(*key);
  return static_cast<int>(h % static_cast<uint32_t>(n));
}

namespace {

// ---- Creation and release, shared by the four kinds ----

template <class T>
int make_table(int n, int a, T** out, const char* who) {
  *out = nullptr;
  if (n < 1 || a < 0) {
    std::fprintf(stderr, "*** %s: Bad table size %d.\n", who, n);
    return 0;
  }
  using Unit = std::remove_pointer_t<decltype(T::nodes)>;
  // Zeroed memory makes the block pointers null, the retired lists empty and the fill marks 0,
  // which the failure path and the first insertion both rely on.
  auto* t = static_cast<T*>(qx_calloc(1, sizeof(T)));
  // Counted in units of the nodes pointer: whole nodes for three kinds, machine words for the x
  // kind. n = 100 and a = 8 give 300 units and 800 characters.
  long nodecap = 3L * n;
  long charcap = static_cast<long>(n) * a;
  if (t) {
    t->buckets = static_cast<decltype(t->buckets)>(qx_calloc(static_cast<size_t>(n), sizeof(*t->buckets)));
    t->nodes = static_cast<Unit*>(qx_malloc(static_cast<size_t>(nodecap) * sizeof(Unit)));
    // a may be 0; asking for at least one character keeps a null result meaning failure.
    t->chars = static_cast<wchar_t*>(qx_malloc(static_cast<size_t>(std::max(charcap, 1L)) * sizeof(wchar_t)));
  }
  if (!t || !t->buckets || !t->nodes || !t->chars) {
    std::fprintf(stderr, "*** %s: Insufficient space.\n", who);
    if (t) {
      // std::free accepts null, so the parts that were obtained can be released without testing
      // each.
      std::free(t->buckets);
      std::free(t->nodes);
      std::free(t->chars);
      std::free(t);
    }
    return 0;
  }
  t->n = n;
  t->nodecap = t->nodesize = nodecap;
  t->charcap = charcap;
  t->charsize = std::max(charcap, 1L);
  *out = t;
  return 1;
}

void free_blocks(hblock* b) {
  while (b) {
    // The link has to be read before its cell is freed.
    hblock* next = b->next;
    std::free(b->block);
    std::free(b);
    b = next;
  }
}

template <class T>
int free_table(T* t) {
  // A null table counts as freed. Current and retired blocks go together, and with them the keys
  // and value strings that lookups or arrays have handed out.
  if (!t) return 1;
  std::free(t->buckets);
  std::free(t->nodes);
  std::free(t->chars);
  free_blocks(t->oldnodes);
  free_blocks(t->oldchars);
  std::free(t);
  return 1;
}

// ---- Planned allocation ----

// A new block and the list cell that will record the block it retires.
struct NewBlock {
  void* block = nullptr;
  // In units of the block's element type, not in bytes.
  long size = 0;
  hblock* cell = nullptr;
};

// Gets both parts or neither. With the cell in hand beforehand, the later commit needs no memory
// and cannot fail.
bool alloc_block(NewBlock& b, long units, size_t unit) {
  b.block = qx_malloc(static_cast<size_t>(units) * unit);
  b.cell = static_cast<hblock*>(qx_malloc(sizeof(hblock)));
  b.size = units;
  if (b.block && b.cell) return true;
  std::free(b.block);
  std::free(b.cell);
  b = NewBlock{};
  return false;
}

void drop(NewBlock& b) {
  std::free(b.block);
  std::free(b.cell);
  b = NewBlock{};
}

// Where the strings of one insertion go: up to two new character blocks.
struct CharPlan {
  NewBlock nb[2];
  int nnew = 0;
  long used = 0;
  // String i goes to offset pos[i] of the block at[i].
  wchar_t* at[2] = {nullptr, nullptr};
  long pos[2] = {0, 0};
};

// Plans room for `extra` characters after a key of klen (the x kind asks
// for key and value copy at once) with the given room test.
template <class T>
bool plan_chars(const T* t, const size_t* lens, int ns, CharPlan& p) {
  // Works on copies of the fill state, so a plan that fails has not touched the table.
  wchar_t* blk = t->chars;
  long used = t->charfree, size = t->charsize;
  for (int i = 0; i < ns; ++i) {
    long len = static_cast<long>(lens[i]);
    // charcap is the usual limit and size the true length of the block, which is larger after an
    // overlong string. With charcap 800 and 790 used, a string of 8 still fits (798 < 799) and one
    // of 9 starts a new block.
    if (used + len >= t->charcap - 1 || used + len + 1 > size) {
      NewBlock& b = p.nb[p.nnew];
      // A string longer than charcap gets a block of its own length plus the terminator.
      if (!alloc_block(b, std::max(len + 1, t->charcap + 1), sizeof(wchar_t))) {
        for (int k = 0; k < p.nnew; ++k) drop(p.nb[k]);
        p.nnew = 0;
        return false;
      }
      ++p.nnew;
      blk = static_cast<wchar_t*>(b.block);
      used = 0;
      size = b.size;
    }
    p.at[i] = blk;
    p.pos[i] = used;
    used += len + 1;
  }
  p.used = used;
  return true;
}

template <class T>
void commit_chars(T* t, CharPlan& p) {
  // Each step retires the current block and installs the next. With two new blocks the first,
  // which holds the key, is retired at once by the second; it stays on the list because the node
  // points into it.
  for (int k = 0; k < p.nnew; ++k) {
    hblock* c = p.nb[k].cell;
    c->block = t->chars;
    c->next = t->oldchars;
    t->oldchars = c;
    t->chars = static_cast<wchar_t*>(p.nb[k].block);
    t->charsize = p.nb[k].size;
  }
  t->charfree = p.used;
}

template <class T>
void commit_nodes(T* t, NewBlock& b) {
  // An empty NewBlock means that the current node block still has room.
  if (!b.block) return;
  b.cell->block = t->nodes;
  b.cell->next = t->oldnodes;
  t->oldnodes = b.cell;
  t->nodes = static_cast<decltype(t->nodes)>(b.block);
  t->nodesize = b.size;
  t->nodefree = 0;
}

template <class Node, class T>
Node* find(cst key, const T* t) {
  for (Node* p = t->buckets[hash(key, t->n)]; p; p = p->next)
    if (std::wcscmp(p->key, key) == 0) return p;
  return nullptr;
}

template <class Node, class T>
int unlink_key(cst key, T* t) {
  // l points at the link itself, so the first node of a bucket and a later one are removed in the
  // same way. The node's memory stays in its block.
  for (Node** l = &t->buckets[hash(key, t->n)]; *l; l = &(*l)->next) {
    if (std::wcscmp((*l)->key, key) == 0) {
      *l = (*l)->next;
      break;
    }
  }
  // The result is 1 whether or not the key was there.
  return 1;
}

// Inserts key (when new) and an optional string value; `set` stores the
// value into the node. The string, int and double kinds share it.
template <class Node, class T, class Set>
int insert(cst key, cst sval, T* t, Set set) {
  Node* node = find<Node>(key, t);
  NewBlock nb;
  // Only a new key needs a node. With nodecap 300 the test leaves the last place of a block empty:
  // 299 nodes, then a new block.
  if (!node && (t->nodefree >= t->nodecap - 1 || t->nodefree >= t->nodesize)) {
    if (!alloc_block(nb, t->nodecap, sizeof(Node))) return 0;
  }
  size_t lens[2];
  int ns = 0;
  // The key comes first when it is new, then the value; the index i below walks the plan in the
  // same order.
  if (!node) lens[ns++] = std::wcslen(key);
  if (sval) lens[ns++] = std::wcslen(sval);
  CharPlan cp;
  if (!plan_chars(t, lens, ns, cp)) {
    drop(nb);
    return 0;
  }
  // From here on nothing allocates, so the insertion can no longer stop halfway.
  commit_nodes(t, nb);
  commit_chars(t, cp);
  int i = 0;
  if (!node) {
    node = &t->nodes[t->nodefree++];
    node->key = cp.at[i] + cp.pos[i];
    std::wmemcpy(node->key, key, lens[i] + 1);
    ++i;
    // A new node goes to the front of its bucket, so the newest key is met first.
    Node** head = &t->buckets[hash(key, t->n)];
    node->next = *head;
    *head = node;
  }
  wchar_t* vcopy = nullptr;
  if (sval) {
    vcopy = cp.at[i] + cp.pos[i];
    // Replacing a value writes a fresh copy; the old string stays in its block until the table is
    // freed.
    std::wmemcpy(vcopy, sval, lens[i] + 1);
  }
  set(node, vcopy);
  return 1;
}

template <class Node, class T>
int count_nodes(const T* t) {
  int c = 0;
  for (int b = 0; b < t->n; ++b)
    for (Node* p = t->buckets[b]; p; p = p->next) ++c;
  return c;
}

// Fills a malloc'ed array with one entry per node, bucket order.
template <class Node, class E, class T, class Fill>
int to_array(const T* t, E** out, int* count, Fill fill) {
  *out = nullptr;
  *count = 0;
  int c = count_nodes<Node>(t);
  // An empty table is a success with a null array and count 0.
  if (c == 0) return 1;
  auto* a = static_cast<E*>(safemalloc(static_cast<size_t>(c) * sizeof(E)));
  if (!a) return 0;
  int i = 0;
  // The entries hold the table's own pointers, so the array is good only as long as the table.
  for (int b = 0; b < t->n; ++b)
    for (Node* p = t->buckets[b]; p; p = p->next) fill(a[i++], p);
  *out = a;
  *count = c;
  return 1;
}

// ---- Term values of the term table ----

long term_words(const term* t) { return static_cast<long>((sizeof(term) + sizeof(uintptr_t) - 1) / sizeof(uintptr_t)); }

// term_size and copy_term must both use this test: if they disagreed, the copy could run past the
// room that was planned.
bool copied(const term* t) { return t && !(t->tag & 1u) && t->tag != T_UTERM && t->tag != T_EPAIR; }

void term_size(const void* v, long* chars, long* words) {
  *chars = *words = 0;
  // Walk the cdr chain iteratively so long lists need no deep stack.
  for (auto* t = static_cast<const term*>(v); copied(t);) {
    *words += term_words(t);
    // Backslashes that copy_term drops are counted too, so this is an upper bound: a\b counts 4
    // units and takes 3.
    if (t->tag == T_STRING) *chars += static_cast<long>(std::wcslen(t->s)) + 1;
    if (t->tag == T_PAIR) {
      long c, w;
      term_size(t->car, &c, &w);
      *chars += c;
      *words += w;
      t = t->cdr;
    } else if (t->tag == T_ITPAIR) {
      // Only the cdr is followed here; the other members are copied as they stand.
      t = t->cdr;
    } else {
      break;
    }
  }
}

term* take_cell(uintptr_t** words) {
  auto* c = reinterpret_cast<term*>(*words);
  *words += term_words(c);
  return c;
}

// Copies as Termcopy does: strings lose their "\" escapes; variables,
// uterms and epairs are shared. Cars recurse, cdr chains are walked.
term* copy_term(const term* t, uintptr_t** words, wchar_t** chars) {
  term* head = nullptr;
  // link is the place waiting for the next copy: first head, then the cdr of the cell just made.
  term** link = &head;
  for (;;) {
    // A shared term or null ends the walk and is linked in as it is.
    if (!copied(t)) {
      *link = const_cast<term*>(t);
      return head;
    }
    term* c = take_cell(words);
    *c = *t;
    *link = c;
    if (t->tag == T_PAIR) {
      c->car = copy_term(t->car, words, chars);
    } else if (t->tag != T_ITPAIR) {
      break;
    }
    link = &c->cdr;
    t = t->cdr;
  }
  // The loop was left without moving link, so it still leads to the last cell copied.
  term* c = *link;
  if (c->tag == T_STRING) {
    wchar_t* d = *chars;
    const wchar_t* s = c->s;
    c->s = d;
    for (; *s; ++s) {
      if (*s == L'\\') {
        // The character after a backslash is kept even if it is a backslash itself; a backslash at
        // the very end is dropped.
        if (!*++s) break;
      }
      *d++ = *s;
    }
    *d++ = 0;
    *chars = d;
  }
  return head;
}

void* term_copy(const void* v, uintptr_t** words, wchar_t** chars) {
  return copy_term(static_cast<const term*>(v), words, chars);
}

cst term_text(sgh* g, const void* v) { return Term_st(g, SR(g), static_cast<const term*>(v)); }

// Opens a dump file; 0 when it cannot be opened (message from msgopen).
FILE* open_dump(sgh* g, cst file, const char* who) {
  FILE* f = nullptr;
  msgopen(g, file, "w", &f, who);
  return f;
}

// Closes the dump file as well, so that callers can return the result directly.
int no_array(FILE* f, const char* who) {
  std::fprintf(stderr, "*** %s: Cannot create array.\n", who);
  std::fclose(f);
  return 0;
}

}  // namespace

// ---- Creation ----

int mkhashtab(sgh* g, int n, int a, hashtab** out) { return make_table(n, a, out, "mkhashtab"); }
int mkihashtab(sgh* g, int n, int a, ihashtab** out) { return make_table(n, a, out, "mkhashtab"); }
int mkfhashtab(sgh* g, int n, int a, fhashtab** out) { return make_table(n, a, out, "mkfhashtab"); }
int mkxhashtab(sgh* g, int n, int a, xhashtab** out) { return make_table(n, a, out, "mkxhashtab"); }

int freehashtab(hashtab* t) { return free_table(t); }
int freeihashtab(ihashtab* t) { return free_table(t); }
int freefhashtab(fhashtab* t) { return free_table(t); }
int freexhashtab(xhashtab* t) { return free_table(t); }

// ---- Insertion ----

int hinsert(cst key, cst value, hashtab* t) {
  // A null value is stored as a copy of the empty string, so val is not null after a successful
  // insertion.
  return insert<hnode>(key, value ? value : kEmpty, t, [](hnode* n, wchar_t* v) { n->val = v; });
}

int ihinsert(cst key, int value, ihashtab* t) {
  return insert<ihnode>(key, nullptr, t, [value](ihnode* n, wchar_t*) { n->val = value; });
}

int fhinsert(cst key, double value, fhashtab* t) {
  return insert<fhnode>(key, nullptr, t, [value](fhnode* n, wchar_t*) { n->val = value; });
}

int xhinsert(cst key, const void* value, xhashtab* t, xsizefn size, xcopyfn copy) {
  long c = 0, w = 0;
  // size must not report less than copy will use, because copy gets bare pointers and no limits.
  size(value, &c, &w);
  long klen = static_cast<long>(std::wcslen(key));
  constexpr long kNodeWords = static_cast<long>(sizeof(xhnode) / sizeof(uintptr_t));
  NewBlock cb, nb;
  // Key and value get room together, and the key's is counted even when the key exists already.
  // With charcap 800 and 780 used, a key of 5 and c = 12 reach 797, which is the limit, and start
  // a new block.
  bool newchars = t->charfree + klen + c >= t->charcap - 3 || t->charfree + klen + 1 + c > t->charsize;
  if (newchars && !alloc_block(cb, std::max(klen + c + 2, t->charcap + 1), sizeof(wchar_t))) return 0;
  bool newnodes = t->nodefree + kNodeWords + w >= t->nodecap - 1 || t->nodefree + kNodeWords + w > t->nodesize;
  if (newnodes && !alloc_block(nb, std::max(t->nodecap + 1, w + 5), sizeof(uintptr_t))) {
    // The character block is not yet part of the table, so dropping it leaves everything as it
    // was.
    drop(cb);
    return 0;
  }
  if (newchars) {
    CharPlan cp;
    cp.nb[0] = cb;
    cp.nnew = 1;
    cp.used = 0;
    commit_chars(t, cp);
  }
  commit_nodes(t, nb);
  // The commits do not move existing nodes, so the lookup may come after them.
  xhnode* node = find<xhnode>(key, t);
  if (!node) {
    node = reinterpret_cast<xhnode*>(t->nodes + t->nodefree);
    t->nodefree += kNodeWords;
    node->key = t->chars + t->charfree;
    std::wmemcpy(node->key, key, static_cast<size_t>(klen) + 1);
    t->charfree += klen + 1;
    xhnode** head = &t->buckets[hash(key, t->n)];
    node->next = *head;
    *head = node;
  }
  // The value goes to the next free words of the block that also holds nodes. copy moves both
  // cursors, and their final positions become the new fill marks, so room that size overestimated
  // is used by later insertions.
  uintptr_t* wp = t->nodes + t->nodefree;
  wchar_t* cpos = t->chars + t->charfree;
  node->val = copy(value, &wp, &cpos);
  t->nodefree = static_cast<long>(wp - t->nodes);
  t->charfree = static_cast<long>(cpos - t->chars);
  return 1;
}

int thinsert(cst key, const term* value, xhashtab* t) { return xhinsert(key, value, t, term_size, term_copy); }

// ---- Lookup and deletion ----

hnode* hlookup(cst key, const hashtab* t) { return find<hnode>(key, t); }
ihnode* ihlookup(cst key, const ihashtab* t) { return find<ihnode>(key, t); }
fhnode* fhlookup(cst key, const fhashtab* t) { return find<fhnode>(key, t); }
xhnode* xhlookup(cst key, const xhashtab* t) { return find<xhnode>(key, t); }

int hdelete(cst key, hashtab* t) { return unlink_key<hnode>(key, t); }
int ihdelete(cst key, ihashtab* t) { return unlink_key<ihnode>(key, t); }
int fhdelete(cst key, fhashtab* t) { return unlink_key<fhnode>(key, t); }
int xhdelete(cst key, xhashtab* t) { return unlink_key<xhnode>(key, t); }

// ---- Arrays ----

int ht_array(const hashtab* t, StSt** out, int* count) {
  return to_array<hnode>(t, out, count, [](StSt& e, hnode* n) { e = {n->key, n->val}; });
}

int iht_array(const ihashtab* t, StNum** out, int* count) {
  return to_array<ihnode>(t, out, count, [](StNum& e, ihnode* n) { e = {n->key, n->val}; });
}

int iht2_array(const ihashtab* t, StNumNum** out, int* count) {
  return to_array<ihnode>(t, out, count, [](StNumNum& e, ihnode* n) { e = {n->key, n->val, 0}; });
}

int fht_array(const fhashtab* t, DStNum** out, int* count) {
  return to_array<fhnode>(t, out, count, [](DStNum& e, fhnode* n) { e = {n->key, n->val}; });
}

int xht_array(const xhashtab* t, StHval** out, int* count) {
  return to_array<xhnode>(t, out, count, [](StHval& e, xhnode* n) { e = {n->key, n->val}; });
}

int tht_array(sgh* g, const xhashtab* t, StSt** out, int* count) {
  StHval* a;
  int c;
  *out = nullptr;
  *count = 0;
  if (!xht_array(t, &a, &c)) return 0;
  // An empty table leaves no array to free.
  if (c == 0) return 1;
  auto* r = static_cast<StSt*>(safemalloc(static_cast<size_t>(c) * sizeof(StSt)));
  if (!r) {
    safefree(a);
    return 0;
  }
  WRegion* sr = SR(g);
  for (int i = 0; i < c; ++i) {
    wchar_t* mark = sr->free;
    cst text = Term_st(g, sr, static_cast<const term*>(a[i].v));
    size_t n = std::wcslen(text);
    auto* h = static_cast<wchar_t*>(safemalloc((n + 1) * sizeof(wchar_t)));
    if (h) std::wmemcpy(h, text, n + 1);
    sr->free = mark;  // the text is temporary; only the heap copy stays
    if (!h) {
      // Frees the i texts finished so far and r itself.
      free2stst(r, i);
      safefree(a);
      return 0;
    }
    r[i] = {a[i].s, h};
  }
  safefree(a);
  *out = r;
  *count = c;
  return 1;
}

int free2stst(StSt* a, int count) {
  if (!a) return 1;
  // Only the b strings belong to the array; the a strings are the table's keys.
  for (int i = 0; i < count; ++i) safefree(a[i].b);
  safefree(a);
  return 1;
}

// ---- Dumps ----

int prhashtab(sgh* g, const hashtab* t, cst file) {
  FILE* f = open_dump(g, file, "prhashtab");
  if (!f) return 0;
  StSt* a;
  int c;
  if (!ht_array(t, &a, &c)) return no_array(f, "prhashtab");
  ststsort(a, c);
  for (int i = 0; i < c; ++i) {
    fputststr(a[i].a, f);
    std::fputs(" < ", f);
    fputststr(a[i].b, f);
    std::fputc('\n', f);
  }
  safefree(a);
  std::fclose(f);
  return 1;
}

int prihashtab(sgh* g, const ihashtab* t, cst file, int bycount) {
  FILE* f = open_dump(g, file, "prihashtab");
  if (!f) return 0;
  StNum* a;
  int c;
  if (!iht_array(t, &a, &c)) return no_array(f, "prihashtab");
  // The flag just picks which sort runs; the lines have the same form either way.
  if (bycount)
    nstnumsort(a, c);
  else
    stnumsort(a, c);
  for (int i = 0; i < c; ++i) {
    fputststr(a[i].s, f);
    std::fprintf(f, " < %d\n", static_cast<int>(a[i].n));
  }
  safefree(a);
  std::fclose(f);
  return 1;
}

int prfhashtab(sgh* g, const fhashtab* t, cst file, int order) {
  FILE* f = open_dump(g, file, "prfhashtab");
  if (!f) return 0;
  DStNum* a;
  int c;
  if (!fht_array(t, &a, &c)) return no_array(f, "prfhashtab");
  dstnumsort(a, c);
  for (int i = 0; i < c; ++i) {
    fputststr(a[i].s, f);
    std::fprintf(f, " < %f\n", a[i].v);
  }
  safefree(a);
  std::fclose(f);
  return 1;
}

int prxhashtab(sgh* g, const xhashtab* t, xtextfn text, cst file) {
  FILE* f = open_dump(g, file, "prxhashtab");
  if (!f) return 0;
  StHval* a;
  int c;
  if (!xht_array(t, &a, &c)) return no_array(f, "prxhashtab");
  sthvalsort(a, c);
  WRegion* sr = SR(g);
  for (int i = 0; i < c; ++i) {
    // The callback may build its text in this region, so the mark is taken before the call and
    // restored only after the text is printed.
    wchar_t* mark = sr->free;
    fputststr(a[i].s, f);
    std::fputs(" < ", f);
    fputststr(text(g, a[i].v), f);
    std::fputc('\n', f);
    sr->free = mark;  // each entry's text is temporary
  }
  safefree(a);
  std::fclose(f);
  return 1;
}

int prthashtab(sgh* g, const xhashtab* t, cst file) { return prxhashtab(g, t, term_text, file); }

}  // namespace qx
