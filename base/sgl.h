// The sgl rule language: goals built from "&", "|", "^" and "cond" and from
// calls of predicates defined per atom by rules, tables of rows, lexicons
// (lextables) or built-in operations (cpredicates). Definitions live in
// the atom table's definition array, in PptStorage; arguments are passed
// unevaluated as (term . environment) epairs. The calculator tcalc
// evaluates prefix arithmetic terms. The lexicon is reached only through
// the hooks below: nothing here includes the lexicon or the parser.
#pragma once

#include "base/match.h"
#include "base/types.h"

namespace qx {

struct lexicon;

// A built-in operation: (session, argument list, environment, contexts).
using sglop = int (*)(sgh* g, term* args, term* e, void* c1, void* c2);

// Lexicon access of lextables, bound by the lexicon subsystem (the
// signatures of its lexconsult and looklex). Unbound, a lextable cannot be
// defined. Set once, before sessions define lextables.
using SglLexLoad = int (*)(sgh* g, cst name, lexicon** lex, int mode);
using SglLexLook = st (*)(sgh* g, cst word, lexicon* lex);
void sgl_lexhooks(SglLexLoad load, SglLexLook look);
void sgl_getlexhooks(SglLexLoad* load, SglLexLook* look);

int init_sgl(sgh* g);
// Defines atom as the built-in op; 0 for an atom outside the table.
int cdefpred(sgh* g, int atom, sglop op);
// 1 and the atom when d starts with predicate, table or lextable; else 0.
int sgltype(term* d, int* type);
int defpred(sgh* g, cst name, term* d);
int readpred(sgh* g, cst text);
int read_sgl(sgh* g, cst file);

// One goal: null fails, any non-pair succeeds; 0 past the depth bound.
int sgl1(sgh* g, term* goal, term* e, void* c1, void* c2);
// Each goal in turn, stopping at the first that fails.
int sgl_body(sgh* g, term* goals, term* e, void* c1, void* c2);
int sgl_app(sgh* g, term* body, term* args, term* e, void* c1, void* c2);
// 1 at the first row the arguments match (bindings kept), else 0.
int sgl_table(sgh* g, term* rows, term* args, term* e);
// Looks up the first argument's text; its entry, read as terms, must match
// the other arguments. 0 when unbound, absent or unmatched.
int sgl_lex(sgh* g, lexicon* lex, term* args, term* e);
// The goals in a fresh environment of their variables.
int sgl(sgh* g, term* goals, void* c1, void* c2);
int sglst(sgh* g, cst text);  // sgl of the terms read from text

double tcalc(sgh* g, term* t);

// Each element of the list instantiated in e and printed (Printt), with
// no separator / one per line.
int tprt(sgh* g, term* l, term* e);
int tprtnl(sgh* g, term* l, term* e);

}  // namespace qx
