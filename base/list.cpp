// Plain lists in bump regions, string lists and the static word arrays.
#include "base/list.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "base/alloc.h"
#include "base/listhash.h"
#include "base/output.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/wstr.h"

namespace qx {

namespace {

// The value field is left unset, so the caller must store p or d before the node is read.
list* node(BRegion* r, list* next) {
  list* n = static_cast<list*>(balloc(r, sizeof(list), alignof(list)));
  n->next = next;
  return n;
}

// Copies the nodes of a behind *tail, values shared; answers the last
// next field so the caller can finish the chain.
list** copy_nodes(BRegion* r, const list* a, list** tail) {
  for (; a; a = a->next) {
    list* n = node(r, nullptr);
    n->p = a->p;
    *tail = n;
    // Each new node starts with a null next, so the copy is a finished list even when the caller
    // appends nothing.
    tail = &n->next;
  }
  return tail;
}

// len excludes the terminator, and s need not end there, so a word can be cut from the middle of a
// string.
st copy_st(WRegion* sr, cst s, size_t len) {
  st d = ralloc(sr, len + 1);
  std::wmemcpy(d, s, len);
  d[len] = 0;
  return d;
}

bool has_blank(cst s) { return std::wcschr(s, L' ') != nullptr; }

// Calls f on each white-space separated word of s, copied into sr. Word
// splitting uses the plain white-space set, never the process locale.
bool is_white(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f' || c == L'\v'; }

template <class F>
void each_word(WRegion* sr, cst s, F f) {
  while (*s) {
    while (*s && is_white(*s)) ++s;
    cst w = s;
    while (*s && !is_white(*s)) ++s;
    // The test drops the empty word left by trailing white space: "a b " gives "a" and "b" only.
    if (s > w) f(copy_st(sr, w, static_cast<size_t>(s - w)));
  }
}

// A null pointer and an empty string both end a table, so an empty string cannot be a row's key.
bool row_end(const wchar_t* s) { return !s || !*s; }

}  // namespace

list* Mkitree(BRegion* r, void* value, list* next) { return Mklist(r, value, next); }
list* Mkitreelist(BRegion* r, void* value, list* next) { return Mklist(r, value, next); }

// The double lives in the node itself; no 8-aligned gap is needed.
list* Mkdbllist(BRegion* r, double value, list* next) {
  list* n = node(r, next);
  n->d = value;
  return n;
}

// The node comes from qx_malloc rather than a region, and null is answered when that fails.
list* newlist(void* ignored, void* value, list* next) {
  auto* n = static_cast<list*>(qx_malloc(sizeof(list)));
  if (!n) {
    std::fputs("*** newlist: Could not malloc list.\n", stderr);
    return nullptr;
  }
  n->p = value;
  n->next = next;
  return n;
}

namespace {

// A list of the next n variadic arguments, each of type T, one node apiece.
template <typename T, typename Make>
list* va_nodes(BRegion* r, int n, va_list ap, Make make) {
  list* head = nullptr;
  list** tail = &head;
  for (int k = 0; k < n; ++k) {
    *tail = make(r, va_arg(ap, T), nullptr);
    // tail addresses the field the next node must fill, so the list keeps argument order and the
    // first node needs no special case.
    tail = &(*tail)->next;
  }
  return head;
}

}  // namespace

list* vlist(BRegion* r, int n, ...) {
  va_list ap;
  va_start(ap, n);
  list* head = va_nodes<void*>(r, n, ap, Mklist);
  va_end(ap);
  return head;
}

// The arguments are read back as int, so a wider integer must be cast by the caller.
list* vintlist(BRegion* r, int n, ...) {
  va_list ap;
  va_start(ap, n);
  list* head = va_nodes<int>(r, n, ap, Mkintlist);
  va_end(ap);
  return head;
}

// Only a null pointer ends the array here; an empty string becomes a node like any other.
list* star_list(sgh* g, void* const* a) {
  list* head = nullptr;
  list** tail = &head;
  for (; a && *a; ++a) {
    *tail = Mklist(PR(g), *a, nullptr);
    tail = &(*tail)->next;
  }
  return head;
}

list* Mkstl(BRegion* r, const list* l) {
  list* head = nullptr;
  copy_nodes(r, l, &head);
  return head;
}

// Unlike Mkstl, this copies the strings as well as the nodes, so the result does not depend on the
// source's storage.
list* Mkstlist(BRegion* r, WRegion* sr, const list* l) {
  list* head = nullptr;
  list** tail = &head;
  for (; l; l = l->next) {
    *tail = Mklist(r, copy_st(sr, l->s, std::wcslen(l->s)), nullptr);
    tail = &(*tail)->next;
  }
  return head;
}

// Only a is copied; b becomes the tail itself. With a = (1 2) and b = (3), two new nodes lead to
// b's own node, so later changes to b's nodes show in the result.
list* Conc(BRegion* r, const list* a, list* b) {
  if (!a) return b;
  list* head = nullptr;
  *copy_nodes(r, a, &head) = b;
  return head;
}
list* Iconc(BRegion* r, const list* a, list* b) { return Conc(r, a, b); }
list* Stlconc(BRegion* r, const list* a, list* b) { return Conc(r, a, b); }
list* Slconc(BRegion* r, const list* a, list* b) { return Conc(r, a, b); }

// Changes a in place. The two lists must not share nodes, or the chain would loop. Callers need
// the result because a may be null.
list* Nconc(void* ignored, list* a, list* b) {
  if (!a) return b;
  list* last = a;
  while (last->next) last = last->next;
  last->next = b;
  return a;
}

list* Reverse(BRegion* r, const list* l) {
  list* out = nullptr;
  for (; l; l = l->next) out = Mklist(r, l->p, out);
  return out;
}

// The node is matched by address, not value. Nodes before it are copied and those after it are
// shared: removing b from (a b c) gives a new a followed by the original c.
list* Removit(BRegion* r, const list* node_, list* l) {
  if (!l) return nullptr;
  if (l == node_) return l->next;
  return Mklist(r, l->p, Removit(r, node_, l->next));
}

list* Ltrunc(BRegion* r, list* l, int n) {
  // This also guarantees that the loop below finds n nodes. A short list comes back uncopied.
  if (length(l) <= n) return l;
  if (n < 1) return nullptr;
  list* head = nullptr;
  list** tail = &head;
  for (int k = 0; k < n; ++k, l = l->next) {
    *tail = Mklist(r, l->p, nullptr);
    tail = &(*tail)->next;
  }
  return head;
}

int length(const list* l) {
  int n = 0;
  for (; l; l = l->next) ++n;
  return n;
}
int ilength(const list* l) { return length(l); }

int imember(intptr_t v, const list* l) {
  for (; l; l = l->next)
    if (l->i == v) return 1;
  return 0;
}

int stmember(cst s, const list* l) {
  for (; l; l = l->next)
    if (std::wcscmp(s, l->s) == 0) return 1;
  return 0;
}

int stlisteq(const list* a, const list* b) {
  for (; a && b; a = a->next, b = b->next)
    if (std::wcscmp(a->s, b->s) != 0) return 0;
  // The loop stops at the shorter list, so equality also needs both to have ended.
  return !a && !b;
}

// The list is read as consecutive pairs: (x y z w) holds x y and z w, but not y z. An odd last
// node is ignored.
int st2member(cst a, cst b, const list* l) {
  for (; l && l->next; l = l->next->next)
    if (std::wcscmp(a, l->s) == 0 && std::wcscmp(b, l->next->s) == 0) return 1;
  return 0;
}

// f and t are the addresses of links, marking a segment from *f up to but not including *t. Equal
// addresses mean an empty segment.
int stemember(cst s, list* const* f, list* const* t) {
  if (f == t) return 0;
  for (const list* n = *f; n; n = n->next) {
    if (std::wcscmp(s, n->s) == 0) return 1;
    // Tested after the comparison because the node whose next field is t still belongs to the
    // segment.
    if (&n->next == t) break;
  }
  return 0;
}

int stlmeet(star a, const list* l) {
  for (; !row_end(*a); ++a)
    if (stmember(*a, l)) return 1;
  return 0;
}

// Walking the links rather than the nodes lets the head be removed like any other node. Only the
// first match goes.
int delstelem(cst s, list** head) {
  for (list** link = head; *link; link = &(*link)->next)
    if (std::wcscmp(s, (*link)->s) == 0) {
      *link = (*link)->next;
      return 1;
    }
  return 0;
}

// The answer is 1 even when no word was found; 0 means a null s.
int Delstl(WRegion* sr, cst s, list** head) {
  if (!s) return 0;
  if (!has_blank(s)) {
    delstelem(s, head);
    return 1;
  }
  each_word(sr, s, [&](st w) { delstelem(w, head); });
  return 1;
}

int Addstl(BRegion* r, WRegion* sr, cst s, const list* m, list** head) {
  if (!s) return 0;
  if (!has_blank(s)) {
    // A single word is stored as the caller's own pointer, so it must outlive the list; the words
    // split below are copied into sr.
    if (stmember(s, m)) *head = Mklist(r, const_cast<st>(s), *head);
    return 1;
  }
  each_word(sr, s, [&](st w) {
    // Words are pushed on the front, so "a b" leaves b ahead of a, and duplicates are kept.
    if (stmember(w, m)) *head = Mklist(r, w, *head);
  });
  return 1;
}

namespace {

// Exact matching: fold leaves case alone, and eq answers 0 for a match, comparing first characters
// before the full strings.
struct ExactKey {
  static unsigned hash(cst s) { return strhash(s); }
  static int eq(cst s, cst row) { return *s == *row ? std::wcscmp(s, row) : 1; }
  static int fold(wchar_t c) { return c; }
};

}  // namespace

int memstar(cst s, star a) { return ListHash<ExactKey>::member(s, a); }

// A miss also sets the index to 0, the same as a match in the first row, so test the return value.
int memistar(cst s, star a, int* index) {
  for (int k = 0; !row_end(a[k]); ++k)
    if (std::wcscmp(s, a[k]) == 0) {
      *index = k;
      return 1;
    }
  *index = 0;
  return 0;
}

int mem2star(cst a, cst b, const St2Row* rows) {
  for (; !row_end(rows->a); ++rows)
    if (std::wcscmp(a, rows->a) == 0 && std::wcscmp(b, rows->b) == 0) return 1;
  return 0;
}

// On a miss *value is left untouched.
int memst2ar(cst s, const StValRow* rows, intptr_t* value) {
  for (; !row_end(rows->s); ++rows)
    if (std::wcscmp(s, rows->s) == 0) {
      *value = rows->v;
      return 1;
    }
  return 0;
}

int memst3ar(cst s, const St3Row* rows, intptr_t* a, intptr_t* b) {
  for (; !row_end(rows->s); ++rows)
    if (std::wcscmp(s, rows->s) == 0) {
      *a = rows->a;
      *b = rows->b;
      return 1;
    }
  return 0;
}

int mem2st4ar(cst s1, cst s2, const St4Row* rows, intptr_t* a, intptr_t* b) {
  for (; !row_end(rows->s1); ++rows)
    if (std::wcscmp(s1, rows->s1) == 0 && std::wcscmp(s2, rows->s2) == 0) {
      *a = rows->a;
      *b = rows->b;
      return 1;
    }
  return 0;
}

// A negative number ends the array, so a negative v is never found.
int memintar(int v, const int* a) {
  for (; *a >= 0; ++a)
    if (*a == v) return 1;
  return 0;
}

// Unlike memistar, a miss leaves *index as it was.
int indintar(int v, const int* a, int* index) {
  for (int k = 0; a[k] >= 0; ++k)
    if (a[k] == v) {
      *index = k;
      return 1;
    }
  return 0;
}

int Pintlist(sgh* g, const list* l) {
  Prs(g, "(");
  for (const list* n = l; n; n = n->next) {
    if (n != l) Prs(g, "  ");
    Pri(g, static_cast<int>(n->i));
  }
  Prs(g, ")");
  return 1;
}

int Pintar(sgh* g, const int* a) {
  for (; *a >= 0; ++a) {
    Pri(g, *a);
    Pb(g);
  }
  // Answers the negative terminator, not a status: {3, 7, -1} prints 3 and 7 and gives -1.
  return *a;
}

}  // namespace qx
