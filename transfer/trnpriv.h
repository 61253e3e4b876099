// Inside the transformation language: the atom list, the interpreter's
// forms, the operations and the matchers and builders they share. Only
// transfer/trn*.cpp and their tests include this header.
#pragma once

#include "base/sgh.h"
#include "base/types.h"
#include "transfer/trn.h"

namespace qx {

// ---- Atoms and counts (trnatoms.cpp) ----
// Operation indexes in range order (index = atom - firstop).
enum TrnOp : int {
    OP_cdelete, OP_ptt, OP_pttaux, OP_pttauxl, OP_nlaux, OP_ptn, OP_pttr, OP_ccat, OP_ccatt,
    OP_cconc, OP_cunion, OP_cadd, OP_caddnm, OP_caddtrans, OP_cdeletetrans, OP_true, OP_fail,
    OP_tcut, OP_tverb, OP_tf, OP_tsem, OP_tbcf, OP_tlb, OP_trb, OP_teq, OP_tin, OP_ts, OP_ti,
    OP_topt, OP_ta, OP_tv, OP_tmo, OP_tdau, OP_tfm, OP_thm, OP_thf, OP_ths, OP_thv, OP_tvs, OP_tfs,
    OP_tvm, OP_tsm, OP_thsm, OP_tw, OP_th, OP_tst, OP_thhyphen, OP_thfs, OP_thvs, OP_thvm, OP_tvsm,
    OP_tfsm, OP_thfm, OP_txf, OP_ttrans, OP_tsa, OP_tsourceword, OP_tsourcelcword, OP_tsourcecite,
    OP_tsourcesense, OP_trsourcepunc, OP_tlsourcepunc, OP_trspuncphr, OP_tlspuncphr, OP_trsourcetag,
    OP_tlsourcetag, OP_trstagphr, OP_tlstagphr, OP_trsourcetoktype, OP_tlsourcetoktype,
    OP_trstoktypephr, OP_tlstoktypephr, OP_trspuncnode, OP_tlspuncnode, OP_cf, OP_cf1, OP_cf1n,
    OP_cfx, OP_cv, OP_cw, OP_ch, OP_clb, OP_crb, OP_cst, OP_cest, OP_chf, OP_chv, OP_chs, OP_cfs,
    OP_cvs, OP_cm, OP_ca, OP_chm, OP_cxf, OP_cxf1, OP_cxfdelete, OP_copynf, OP_copyvf, OP_copyxf,
    OP_concxf, OP_eval, OP_cs,
  kTrnOpEnd
};
static_assert(kTrnOpEnd == kTranOps);

cst tranatname(int i);          // name i of the atom list, "" outside it
// Adds the atom list to the session's atoms (existing names keep their
// numbers) and records them in the table.
void trn_addatoms(sgh* g);
const int* trnumargs_table();   // kTranOps counts in range order
// The operation's index in the range, or -1 (tm is no range member).
// Inline, as trn_step: the interpreter asks both for every form it runs.
inline int trn_opindex(const TranTable* t, int atom) {
  if (!t || atom < 0) return -1;
  int k = atom - t->firstop;
  if (k >= 0 && k < kTranOps && t->atoms[TA_firstop + k] == atom) return k;
  // Some name was an atom already, so the range is not contiguous: any
  // other operation is one of those.
  for (int i = 0; i < t->nstray; ++i)
    if (t->atoms[TA_firstop + t->stray[i]] == atom) return t->stray[i];
  return -1;
}
// The operation's argument count (tm: 2), or -1 for no operation.
int trn_numargs(const TranTable* t, int atom);

// ---- Interpreter (trnrun.cpp) ----
// Stops the running entry whose budget is spent, with one message; 0.
int trn_stop(sgh* g);
// Counts one step of the running entry; 0 once its budget is spent (the
// entry is then stopped, with one message).
inline int trn_step(sgh* g) {
  TranTable* t = trantable(g);
  if (!t || t->running < 0) return 1;
  if (t->stopped) return 0;
  ++t->sentsteps;
  if (++t->steps <= kTrnStepLimit && t->sentsteps <= kTrnSentenceLimit) return 1;
  return trn_stop(g);
}
// One level of nesting for the scope of the guard; ok() is false past
// kTrnMaxDepth, and the form or pattern then fails.
struct TrnDepth {
  TranTable* t;
  explicit TrnDepth(TranTable* tab) : t(tab) { ++t->depth; }
  ~TrnDepth() { --t->depth; }
  bool ok() const { return t->depth <= kTrnMaxDepth; }
  TrnDepth(const TrnDepth&) = delete;
  TrnDepth& operator=(const TrnDepth&) = delete;
};
// A form decoded once (trnrun.cpp): the dispatch app_trans makes on the
// form alone, with its sub-forms as codes kids .. kids + nkids - 1. Run,
// it counts the steps and the depth app_trans counts, in the same order.
enum TrnKind : int {
  TK_form,    // anything else: app_trans runs the form as it stands
  TK_and, TK_or, TK_xor, TK_if, TK_cond,
  TK_clause,  // a cond clause: its test, then its forms (never run alone)
  TK_d, TK_u,  // on the node's daughters or mother, no node argument
  TK_op,      // an operation on the node itself: app1trans
  TK_th, TK_tf, TK_ts,  // the commonest operations, called directly
  TK_tm,      // (tm PATTERN): kids are the pattern's elements, then its end
  // A daughter pattern's elements, as mods_match reads them (op: the
  // variable's number; kids: the conditions of (VAR COND ...)).
  PK_end,     // the pattern's end: no node left
  PK_bad,     // a dotted end: no match
  PK_head, PK_svar, PK_gvar, PK_csvar, PK_cgvar, PK_slvar,
  PK_fail     // an element that matches nothing
};
struct TrnCode {
  term* form;
  term* args;  // cdr(form)
  term* arg;   // car(args)
  int op;      // TK_op: the operation's atom
  int nargs;   // TK_op: the argument count
  int kids, nkids;
  TrnKind kind;
};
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
int getnd(sgh* g, term* b, int var, tnode** out);
int getndl(sgh* g, term* b, int var, list** out);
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
// Daughter list l of head against pattern p.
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
