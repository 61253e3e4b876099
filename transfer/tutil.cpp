// Small helpers of lexical transfer: names as entries use them, target
// feature pairs on a node, and the frame and net data of a source phrase.
#include <cwchar>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "parser/parser.h"
#include "transfer/tlexpriv.h"
#include "transfer/tnode.h"

namespace qx {

// An unquoted string comes back as the term's own pointer, so writing through the result would
// change the term.
st tname(sgh* g, const term* t) {
  if (isatom(t)) return atint_st(g, t->n);
  if (!isstring(t)) return emptyst();
  st s = t->s;
  size_t n = std::wcslen(s);
  if (n >= 2 && s[0] == L'"' && s[n - 1] == L'"') {
    // For "cat" with its quotes n is 5: the text from s + 1 still ends in the closing quote, at
    // index 3, which the zero at n - 2 overwrites.
    st c = Mkst(SR(g), s + 1);
    c[n - 2] = 0;
    return c;
  }
  return s;
}

// The first letters are compared in line: most names asked differ there.
int isname(sgh* g, const term* t, cst name) {
  if (isatom(t)) {
    cst n = atint_st(g, t->n);
    return n[0] == name[0] && std::wcscmp(n, name) == 0;
  }
  if (!isstring(t)) return 0;
  cst s = t->s;
  if (s[0] == L'"') {
    size_t n = std::wcslen(s);
    // The length test is needed because wcsncmp alone would let quoted "cat" match the name cats.
    // A lone quote mark fails n >= 2 and is compared as plain text below.
    if (n >= 2 && s[n - 1] == L'"') return std::wcslen(name) == n - 2 && std::wcsncmp(s + 1, name, n - 2) == 0;
  }
  return s[0] == name[0] && std::wcscmp(s, name) == 0;
}

int tatom(sgh* g, cst name) { return adatom(g, name); }

term* feapair(const term* feas, int fea) {
  // The first match wins, so order matters when a feature occurs twice.
  for (; ispair(feas); feas = feas->cdr)
    if (icar(feas->car) == fea) return feas->car;
  return nullptr;
}

term* feaval(const term* feas, int fea) { return icdr(feapair(feas, fea)); }

void pushfea(sgh* g, tnode* n, int fea, term* value) {
  // Adding at the front leaves an older pair for the same feature in the list, but feapair now
  // finds the new one first.
  n->features = Cons(PR(g), iCons(PR(g), fea, value), n->features);
}

list* phframe(const phrase* ph) { return ph && ph->head ? ph->head->frame : nullptr; }

// Only the first option of the slot counts; a break anywhere in the chain gives a_nop.
int slotph_opt(sgh*, const slotph* e) {
  if (!e || !e->sl || !e->sl->opts || !e->sl->opts->p) return a_nop;
  return static_cast<slotopt*>(e->sl->opts->p)->optat;
}

namespace {
int netword(const phrase* ph) { return ph && ph->head ? ph->head->wid : -1; }
}  // namespace

int net_slot(sgh* g, const phrase* ph) {
  Net* n = pnet(g);
  int w = netword(ph);
  // A headless phrase arrives here as -1, and w must stay below kNetNodes to index the array.
  return n && w >= 0 && w < kNetNodes ? n->slot[w] : -1;
}

int net_opt(sgh* g, const phrase* ph) {
  Net* n = pnet(g);
  int w = netword(ph);
  return n && w >= 0 && w < kNetNodes ? n->opt[w] : -1;
}

int phpos(const phrase* ph) { return ph ? feapos(&ph->fea) : -1; }

int hasfea(sgh* g, const phrase* ph, cst fea) {
  int a = -1;
  // The order matters: lookat fills in a, which both later tests use.
  return ph && lookat(g, fea, &a) && Isdeffea(g, a) && Hasffea(g, &ph->fea, a);
}

int numswitch_on(sgh* g) { return g->numswitch; }
int dateswitch_on(sgh* g) {
  ParserSt* p = pst(g);
  return p ? p->dateswitch : 0;
}
int usesup_on(sgh* g) { return g->usesup; }

}  // namespace qx
