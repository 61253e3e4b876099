// Inside the transformation language: the atom list, the interpreter's
// forms, the operations and the matchers and builders they share. Only
// transfer/trn*.cpp and their tests include this header.
#pragma once

#include "base/types.h"
#include "transfer/trn.h"

namespace qx {

// ---- Atoms and counts (trnatoms.cpp) ----
cst tranatname(int i);          // name i of the atom list, "" outside it
const int* trnumargs_table();   // kTranOps counts in range order
// The operation's index in the range, or -1 (tm is no range member).
int trn_opindex(const TranTable* t, int atom);
// The operation's argument count (tm: 2), or -1 for no operation.
int trn_numargs(const TranTable* t, int atom);

// ---- Interpreter (trnrun.cpp) ----
int do_transform(sgh* g, int i, list** nodes);
int app_andtrans(sgh* g, term* forms, tnode* cur, list** nodes, term** b);
int app_trans(sgh* g, term* form, tnode* cur, list** nodes, term** b);

// ---- Operations (trnops.cpp) ----
int app1trans(sgh* g, int op, tnode* cur, tnode* target, term* args, int nargs, list** nodes, term** b);
// cdelete: T's daughters take its place in its mother's list and T leaves
// the node list; 0 and nothing changed when any step cannot be done.
int trn_cdelete(sgh* g, tnode* t, list** nodes);

// ---- Patterns and builders (trnpat.cpp) ----
// Bindings: a term list of itpairs (stored variable number . value).
term* trn_bind(sgh* g, int var, term* value, term** b);
term* trn_value(int var, term* b);
term* tnode_term(sgh* g, tnode* n);
term* tnodelist_term(sgh* g, list* l);
int getnd(term* b, int var, tnode** out);
int getndl(term* b, int var, list** out);
// A node argument: `this` (the current node) or a simple variable bound
// to a node; 0 otherwise.
int trn_nodearg(sgh* g, term* a, tnode* cur, term* b, tnode** out);

int term_match(sgh* g, term* t, term* p, term** b);
int tterm_match(sgh* g, term* a, term* c, term** b);
int th(sgh* g, tnode* n, term* p, term** b);
int tf(sgh* g, tnode* n, term* specs, term** b);
int ts(sgh* g, tnode* n, term* p, term** b);
int tverb(sgh* g, tnode* n);
int tnoun(sgh* g, tnode* n);
int tmfun(sgh* g, tnode* n, term* p, list** nodes, term** b);
int mods_match(sgh* g, tnode* head, list* l, term* p, list** nodes, term** b);
int tmo(sgh* g, tnode* cur, tnode* n, term* slot, term* mother, list** nodes, term** b);

term* term_build(sgh* g, term* x, term* b);
term* feas_inst(sgh* g, term* specs, term* b);
term* fea_build(sgh* g, term* specs, term* b);
int cf(sgh* g, tnode* n, term* spec, term** b);
int cf1(sgh* g, tnode* n, term* spec, term** b, int front);
int cf1t(sgh* g, tnode* n, term* pair, term** b);
int copynf1(sgh* g, tnode* from, tnode* to, term** b);
int ch(sgh* g, tnode* n, term* tmpl, term** b);
int csfun(term* a, tnode* n, term* b);
int cm(sgh* g, tnode* n, term* spec, list** nodes, term** b);
list* mods_build(sgh* g, tnode* n, term* spec, list** nodes, term** b);
int cadd(sgh* g, term* args, tnode* cur, list** nodes, term** b, int markup);
term* estbuild(sgh* g, term* t, cst suffix);
double evalterm(sgh* g, term* t, int* ok);

}  // namespace qx
