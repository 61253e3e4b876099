// The test language of slot options and slot filler tests, and the
// semantic-type tests that ask the ontology about a phrase.
//
// A test term is an atom or string (one test) or a list (operator
// operand ...); the empty term passes. A term that cannot be read (a list
// without an operator, an unknown operator, a wrong number of operands, a
// cyclic or runaway nesting) fails with a message naming the fault; it
// never stops the parse.
#pragma once

#include "base/records.h"

namespace qx {

// 1 passes, 0 fails. f is the filler under test; h is handed on to nested
// tests; added, cost and credit are the working values of the fill.
int filltest(sgh* g, term* t, phrase* f, phrase* h, list** added, double* cost, double* credit);
// The option's preposition list, then its test term.
int ofilltest(sgh* g, slotopt* o, phrase* f, phrase* h, list** added, double* cost, double* credit);
// 1 when slot s has an option of atom opt whose option test passes.
int opttest(sgh* g, slot* s, int opt, phrase* f, phrase* h);

// The f, nf and of operators over an operand list.
int testsgf(sgh* g, term* ops, const feaset* fs, phrase* p);
int testnsgf(sgh* g, term* ops, const feaset* fs, phrase* p);
int testosgf(sgh* g, term* ops, const feaset* fs, phrase* p);

// Semantic types: an extra term of p, else its head citation form, is the
// type or a subtype of it.
int Isa(sgh* g, phrase* p, cst type);
int Isa1(sgh* g, phrase* p, cst type);  // extra terms only
int Isa0(sgh* g, phrase* p, cst text);  // an extra term with exactly that text
int sfisa(sgh* g, term* terms, cst type);
// e: a type name, or (^ x), (& x y), (| x y).
int phisa(sgh* g, phrase* p, term* e);
int Wordisa(sgh* g, int n, cst type);
int Netisa(sgh* g, int node, cst type);

// Adds to a noun word phrase (and its head) the basic semantic features
// its head's terms imply. Always 1.
int addbfeas(sgh* g, phrase* p);

}  // namespace qx
