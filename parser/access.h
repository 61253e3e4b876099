// Reading a parse: the parse net's accessors, the source text of a span,
// and the tests over the readings of the words in and around a phrase.
// All are read-only; out-values are written only on an answer of 1.
#pragma once

#include "base/feas.h"
#include "base/records.h"
#include "base/types.h"

namespace qx {

struct span;

// ---- Parse net ----

// Builds the net nodes of a modifier's subtree; answers its node list.
list* mknetr(sgh* g, int mother, mod* m);
// The net of a parse: node list, top node, phrase spans and strings.
void mknet(sgh* g, phrase* p);
// Word spans and strings of words 1..N.
void mklexnet(sgh* g);
// Session start values of the net (all 300 entries).
void init_net(sgh* g);

// Text accessors answer the empty string for no node (n > 299 or no phrase).
st Netword(sgh* g, int n);
st Nwordstring(sgh* g, int n);
st Netlcword(sgh* g, int n);
st Netcite(sgh* g, int n);
st Nethdcite(sgh* g, int n);
st Netsense(sgh* g, int n);
int Nettype(sgh* g, int n);  // 2 for no node
span* Nwordspan(sgh* g, int n);
int Nwordlb(sgh* g, int n);
int Nwordrb(sgh* g, int n);
int Nphraselb(sgh* g, int n);
int Nphraserb(sgh* g, int n);
int Npos(sgh* g, int n);
int Nphpos(sgh* g, int n);
// Null for n > 299; a new empty set for a node without phrase.
feaset* Netwf(sgh* g, int n);
feaset* Netf(sgh* g, int n);
list* Netframe(sgh* g, int n);
st Nlcphrasestring(sgh* g, int n);
int Netdaughter(sgh* g, int m, int slotat);
int Netdominate(sgh* g, int a, int n);
int Prevnode(sgh* g, int n);
int Nextnode(sgh* g, int n);  // Nextnode(0): the first node
int Nheadpos(sgh* g, int n, int pos);
int Hasancestor(sgh* g, int n, int slotat);
int Netancestor(sgh* g, int n, int slotat, int* out);
int netargof(sgh* g, int a, int n);
int netarg(sgh* g, int a);
int Netisa(sgh* g, int n, cst type);
st Segwd(sgh* g, int n);
st Seglcwd(sgh* g, int n);
st Segspwd(sgh* g, int n);
int Segwdtype(sgh* g, int n);  // 1000 outside 1..N

int frameph(phrase* p, int slotat, phrase** out);
int frameset(phrase* p, int slotat, phrase* filler);
int xqaw_attval(sgh* g, int p, cst text);

// The input text a span covers (string storage); "" without span.
st Span_st(sgh* g, span* sp);

// ---- Heads, boundaries and features ----

int Posfea(sgh* g, phrase* p, int pos, int f);
int Posfea2(sgh* g, phrase* p, int pos, int f1, int f2);

int Headpos(sgh* g, phrase* p, int pos);
int Headf(sgh* g, phrase* p, uint32_t mask, uint32_t value);
int Headfagr(sgh* g, uint32_t mask, int k, phrase* p);
int Headp2f(sgh* g, phrase* p, int pos, uint32_t mask);
int Headpf(sgh* g, phrase* p, int pos, int f);
int Headpf2(sgh* g, phrase* p, int pos, int f1, int f2);
int Headpfph(sgh* g, phrase* p, int pos, int f, phrase** w);
int Headpfs(sgh* g, phrase* p, int pos, int f, cst sense);
int Headcite(sgh* g, phrase* p, cst word);
int Headfn(sgh* g, phrase* p, int (*test)(sgh*, phrase*));
int Headfsat(sgh* g, phrase* p, uint32_t mask, uint32_t value);
int Headpfsat(sgh* g, phrase* p, int pos, int f);

int Wordpos(sgh* g, int p, int pos);
int Wordf(sgh* g, int p, uint32_t mask, uint32_t value);
int Wordpf(sgh* g, int p, int pos, int f);
int chartcite(sgh* g, int p, cst word);
int Wlcword(sgh* g, int p, st* w);
int Wlcssns(sgh* g, int p, int* q, st* w, term** s);
int Hasmw(sgh* g, int lb, int p);
int ismwph(sgh* g, phrase* p);
int ismwphpos(sgh* g, phrase* p, int pos);

int Lbpos(sgh* g, phrase* p, int pos);
int Lbf(sgh* g, phrase* p, uint32_t mask, uint32_t value);
int Lbpf(sgh* g, phrase* p, int pos, int f);
int Lbpf2(sgh* g, phrase* p, int pos, int f1, int f2);
int Lbcite(sgh* g, phrase* p, cst word);
int Rbpos(sgh* g, phrase* p, int pos);
int Rbf(sgh* g, phrase* p, uint32_t mask, uint32_t value);
int Rbpf(sgh* g, phrase* p, int pos, int f);
int Rbpf2(sgh* g, phrase* p, int pos, int f1, int f2);
int Rbcite(sgh* g, phrase* p, cst word);
int Rbposph(sgh* g, phrase* p, int pos, phrase** w);
int Prevpos(sgh* g, phrase* p, int pos);
int Prevcite(sgh* g, phrase* p, cst word);
int Lbprevpos(sgh* g, phrase* p, int pos);
int Lbprevpf(sgh* g, phrase* p, int pos, int f);
int Lbprvpf2(sgh* g, phrase* p, int pos, int f1, int f2);
int Rbnextpos(sgh* g, phrase* p, int pos);
int Rbnextpf(sgh* g, phrase* p, int pos, int f);
int Rbnxtpf2(sgh* g, phrase* p, int pos, int f1, int f2);
int Firstw(sgh* g, phrase* p, cst word);
int Lastw(sgh* g, phrase* p, cst word);
int Hasprevword(sgh* g, phrase* p, st* w);
int Hasnextword(sgh* g, phrase* p, st* w);
int Phtagname(sgh* g, phrase* p, st* t);

int Firstnode(sgh* g, phrase* p);
int Lastnode(sgh* g, phrase* p);

int Nposfea(sgh* g, int n, int pos, int f);
int Nposfea2(sgh* g, int n, int pos, int f1, int f2);
int Hassemfea(sgh* g, int n, cst name);

}  // namespace qx
