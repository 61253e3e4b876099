// Term matching for the rule language: two-sided matching of terms read in
// their own variable environments, instantiation, string patterns, and the
// binding lists of rule predicates.
//
// An environment is a term list of itpair bindings (stored variable
// number . value), newest first; a value may be an epair (term . env), the
// term to be read in that environment. List variables (splice *v, run >*v)
// are recognised on the second (pattern) side only. New cells come from
// ptStorage; bindings are never undone. No goal evaluation here (sgl.h):
// the matchers know terms, not predicates.
#pragma once

#include "base/types.h"

namespace qx {

// Two-sided match of a in ea against b in eb; 1 or 0.
int tmatch(sgh* g, term* a, term* ea, term* b, term* eb);
// The term with its value and splice variables replaced by their values.
term* tinst(sgh* g, term* t, term* e);
// A copy of the binding list with each value instantiated under e.
term* altinst(sgh* g, term* bl, term* e);
// The text s against a pattern list; bindings go into *e.
int stmatch(sgh* g, cst s, term* p, term** e);
// The string joined from a pattern's parts (strings, atom names, ints,
// variable values), in stStorage.
st stbuild(sgh* g, term* p, term* e);

// The binding list of a predicate: each parameter (a value variable) bound
// to null, then the goals' other variables; null with a message when a
// parameter is not a value variable.
term* mkalist(sgh* g, BRegion* r, term* params, term* goals);
// Appends to *bl every value, splice, binding and second-binding variable
// of t that has no binding yet, each bound to null, head before tail.
void mkalistb(sgh* g, BRegion* r, term** bl, term* t);

// Single-environment matchers (no caller in the engine).
int t_match(sgh* g, term* a, term* b, term** e);
int tmatst(sgh* g, term* p, cst s, term** e);
int tmatlst(sgh* g, term* pl, cst s, term** e);
int tmateq(sgh* g, term* p, int atom, term** e);
int tmatint(sgh* g, term* p, int v, term** e);

// Depth guard shared by the evaluator and the matchers: 1 while the
// nesting stays within kSglMaxDepth (entering counts one level).
int sgl_enter(sgh* g);
void sgl_leave(sgh* g);

}  // namespace qx
