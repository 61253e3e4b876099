// String-keyed hash tables with chained buckets. The bucket array never
// grows; keys and values are packed into the table's own node and
// character blocks, so the caller's strings may be temporary. Four kinds
// differ only in the value a node carries: a string, an int, a double, or
// the address of a value the caller's copy operation placed in the blocks
// (terms, for the term table). Only the tables: what a key or value means
// belongs to the caller, and no table here is shared between sessions.
#pragma once

#include <cstdint>

#include "base/sort.h"
#include "base/types.h"

namespace qx {

struct hnode {
  wchar_t* key;
  wchar_t* val;
  hnode* next;
};
struct ihnode {
  wchar_t* key;
  int val;
  ihnode* next;
};
struct fhnode {
  wchar_t* key;
  double val;
  fhnode* next;
};
struct xhnode {
  wchar_t* key;
  void* val;
  xhnode* next;
};

// A retired (full) block, kept until the table is freed.
struct hblock {
  void* block;
  hblock* next;
};

// The table header. Capacities never change after creation. The x kind
// carves its nodes and value copies out of a block of words.
template <class Node, class Unit = Node>
struct htable {
  int n;  // bucket count
  Node** buckets;
  long nodecap;    // units per node block
  Unit* nodes;     // current node block
  long nodefree;   // units used in it
  long charcap;    // characters per character block
  wchar_t* chars;  // current character block
  long charfree;
  long charsize;  // size of the current character block
  long nodesize;  // size of the current node block
  hblock* oldnodes;
  hblock* oldchars;
};
struct hashtab : htable<hnode> {};
struct ihashtab : htable<ihnode> {};
struct fhashtab : htable<fhnode> {};
struct xhashtab : htable<xhnode, uintptr_t> {};

// The bucket of a key: h = 31h + c over the code points, mod n (0 for n 0).
int hash(cst key, int n);

// Creation: n buckets (at least 1), average key length a. 1, or 0.
int mkhashtab(sgh* g, int n, int a, hashtab** out);
int mkihashtab(sgh* g, int n, int a, ihashtab** out);
int mkfhashtab(sgh* g, int n, int a, fhashtab** out);
int mkxhashtab(sgh* g, int n, int a, xhashtab** out);

// Insert or replace; 0 (table unchanged) when memory runs out.
int hinsert(cst key, cst value, hashtab* t);
int ihinsert(cst key, int value, ihashtab* t);
int fhinsert(cst key, double value, fhashtab* t);
// The size operation gives the characters and words a value's copy needs;
// the copy operation copies it at the free positions it is given, advances
// them, and answers the copy.
using xsizefn = void (*)(const void* value, long* chars, long* words);
using xcopyfn = void* (*)(const void* value, uintptr_t** words, wchar_t** chars);
int xhinsert(cst key, const void* value, xhashtab* t, xsizefn size, xcopyfn copy);
int thinsert(cst key, const term* value, xhashtab* t);

// The key's node, or null.
hnode* hlookup(cst key, const hashtab* t);
ihnode* ihlookup(cst key, const ihashtab* t);
fhnode* fhlookup(cst key, const fhashtab* t);
xhnode* xhlookup(cst key, const xhashtab* t);

// Unlink the key's node if present; always 1.
int hdelete(cst key, hashtab* t);
int ihdelete(cst key, ihashtab* t);
int fhdelete(cst key, fhashtab* t);
int xhdelete(cst key, xhashtab* t);

// Entry arrays in bucket order, newest first within a bucket; malloc'ed,
// released with safefree (tht_array with free2stst). An empty table gives
// count 0, a null array and 1; 0 when the array cannot be allocated.
int ht_array(const hashtab* t, StSt** out, int* count);
int iht_array(const ihashtab* t, StNum** out, int* count);
int iht2_array(const ihashtab* t, StNumNum** out, int* count);
int fht_array(const fhashtab* t, DStNum** out, int* count);
int xht_array(const xhashtab* t, StHval** out, int* count);
int tht_array(sgh* g, const xhashtab* t, StSt** out, int* count);
int free2stst(StSt* a, int count);

// Free every block and the header; a null table is accepted; 1.
int freehashtab(hashtab* t);
int freeihashtab(ihashtab* t);
int freefhashtab(fhashtab* t);
int freexhashtab(xhashtab* t);

// Sorted dumps, one "key < value" line per entry; 1, or 0.
using xtextfn = cst (*)(sgh* g, const void* value);
int prhashtab(sgh* g, const hashtab* t, cst file);
int prihashtab(sgh* g, const ihashtab* t, cst file, int bycount);
int prfhashtab(sgh* g, const fhashtab* t, cst file, int order);
int prxhashtab(sgh* g, const xhashtab* t, xtextfn text, cst file);
int prthashtab(sgh* g, const xhashtab* t, cst file);

}  // namespace qx
