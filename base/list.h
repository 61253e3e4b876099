// Plain lists of two-word nodes made in bump regions, string lists, and the
// static string, row and int arrays with their membership tests. Only
// generic containers: nothing that knows about words, parses or sessions
// beyond the handle's region and printer.
#pragma once

#include <cstdint>

#include "base/region.h"
#include "base/types.h"

namespace qx {

using intlist = list;
using dbllist = list;

// A string array ends with a pointer to an empty string (never null).
using star = const wchar_t* const*;

// Row arrays end at the first row whose first string is empty.
struct St2Row {  // (string, string)
  const wchar_t* a;
  const wchar_t* b;
};
struct StValRow {  // (string, value)
  const wchar_t* s;
  intptr_t v;
};
struct St3Row {  // (string, a, b)
  const wchar_t* s;
  intptr_t a;
  intptr_t b;
};
struct St4Row {  // (string, string, a, b)
  const wchar_t* s1;
  const wchar_t* s2;
  intptr_t a;
  intptr_t b;
};

// Nodes. Region functions never fail (a full region spills, see region.h).
// Inline: the parser makes millions of nodes a text.
inline list* Mklist(BRegion* r, void* value, list* next) {
  list* n = static_cast<list*>(balloc(r, sizeof(list), alignof(list)));
  n->next = next;
  n->p = value;
  return n;
}
inline list* Mkintlist(BRegion* r, intptr_t value, list* next) {
  list* n = static_cast<list*>(balloc(r, sizeof(list), alignof(list)));
  n->next = next;
  n->i = value;
  return n;
}
list* Mkitree(BRegion* r, void* value, list* next);
list* Mkitreelist(BRegion* r, void* value, list* next);
list* Mkdbllist(BRegion* r, double value, list* next);
// A heap node (malloc); null with a message when memory is short.
list* newlist(void* ignored, void* value, list* next);
// Lists of the n further arguments in order (vlist: pointers; vintlist:
// values of type int); null for n < 1.
list* vlist(BRegion* r, int n, ...);
list* vintlist(BRegion* r, int n, ...);
// The entries of a null-ended pointer array, in ptStorage.
list* star_list(sgh* g, void* const* a);

// Copies (built front to back, so order is kept).
list* Mkstl(BRegion* r, const list* l);                   // values shared
list* Mkstlist(BRegion* r, WRegion* sr, const list* l);   // strings copied
list* Conc(BRegion* r, const list* a, list* b);            // copy of a, then b
// Conc under the names its callers use for int and string lists.
list* Iconc(BRegion* r, const list* a, list* b);
list* Stlconc(BRegion* r, const list* a, list* b);
list* Slconc(BRegion* r, const list* a, list* b);
list* Nconc(void* ignored, list* a, list* b);              // destructive: a's last node points at b; b when a is null
list* Reverse(BRegion* r, const list* l);
// l without the node itself (compared by address): the nodes before it are
// copied, the rest shared; l unchanged in content when the node is absent.
list* Removit(BRegion* r, const list* node, list* l);
// The first n nodes: l itself when it has no more than n, null for n < 1,
// else a copy of the first n values.
list* Ltrunc(BRegion* r, list* l, int n);

// Reading lists.
int length(const list* l);
int ilength(const list* l);
int imember(intptr_t v, const list* l);
inline int imember(int v, const list* l) { return imember(static_cast<intptr_t>(v), l); }
inline int imember(const void* p, const list* l) { return imember(reinterpret_cast<intptr_t>(p), l); }
int stmember(cst s, const list* l);
int stlisteq(const list* a, const list* b);
// 1 when the flat list of string pairs (a1 b1 a2 b2 ...) holds the pair a b.
int st2member(cst a, cst b, const list* l);
// Searches from the node *f up to and including the node whose next field
// is at t; 0 when f == t.
int stemember(cst s, list* const* f, list* const* t);
// 1 when some string of the array a is in l.
int stlmeet(star a, const list* l);

// Changing string lists. A blank in s splits it into words first.
// Unlinks the first node equal to s; 1 when one was found.
int delstelem(cst s, list** head);
// Unlinks the first node of each word of s; 0 only for a null s.
int Delstl(WRegion* sr, cst s, list** head);
// Pushes onto *head each word of s that is in m (others are dropped);
// 0 only for a null s.
int Addstl(BRegion* r, WRegion* sr, cst s, const list* m, list** head);

// String and row arrays.
// a keeps its rows while its address names it (the grammars' constant
// lists): a long list is hashed once per thread.
int memstar(cst s, star a);
// Found: 1 and its index; not found: 0 and index 0.
int memistar(cst s, star a, int* index);
int mem2star(cst a, cst b, const St2Row* rows);
int memst2ar(cst s, const StValRow* rows, intptr_t* value);
int memst3ar(cst s, const St3Row* rows, intptr_t* a, intptr_t* b);
int mem2st4ar(cst s1, cst s2, const St4Row* rows, intptr_t* a, intptr_t* b);

// Int arrays, ended by their first negative value.
int memintar(int v, const int* a);
// 1 and the index, or 0 with *index untouched.
int indintar(int v, const int* a, int* index);

// Printers: "(1  2  3)" and "1 2 3 " (answers the end marker).
int Pintlist(sgh* g, const list* l);
int Pintar(sgh* g, const int* a);

}  // namespace qx
