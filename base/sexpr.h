// The text form of terms: a parenthesised list notation with atoms by
// name, strings bare, numbers in decimal and variables with their
// prefixes. Readers turn text into tokens and tokens into terms; writers
// append a term's text to an open string or print it to the session output.
//
// Readers take the session (atom lookup, token nodes in ptStorage), the
// cell region and the string region. They never report errors: a failed
// read answers 0 (or an empty-string term) and leaves its partial cells.
// Only the notation: matching and evaluation of terms stay out (match.h,
// sgl.h).
#pragma once

#include "base/types.h"

namespace qx {

// The tokens of one item of the text (one bare token, or one parenthesised
// group up to its balancing ")"); *text is advanced past it.
list* st_termtoks(sgh* g, WRegion* sr, cst* text);
// One term from the token list (taken from *toks); 1, or 0 and nil.
// Switches: dotted pairs, numbers, variables.
int toks_term(sgh* g, BRegion* cr, WRegion* sr, list** toks, term** out, int dotted, int numbers, int vars);
// The rest of a list after its first element, through its ")".
int ttoks_term(sgh* g, BRegion* cr, WRegion* sr, list** toks, term** out, int dotted, int numbers, int vars);
// The term of one token: atom, xint, int, double, atom number, variable,
// else a string.
term* S_atomic(sgh* g, BRegion* cr, WRegion* sr, cst tok, int numbers, int vars);

int St_to_term(sgh* g, BRegion* cr, WRegion* sr, cst* text, term** out);
int Sdt_to_term(sgh* g, BRegion* cr, WRegion* sr, cst* text, term** out, int dotted, int numbers, int vars);
// One term of the text, or an empty-string term when none can be read.
term* St_term(sgh* g, BRegion* cr, WRegion* sr, cst text);
term* Sdt_term(sgh* g, BRegion* cr, WRegion* sr, cst text, int dotted, int numbers, int vars);
// Every term of the text until a read fails, as a term list.
term* St_lterm(sgh* g, BRegion* cr, WRegion* sr, cst text);
term* Sdt_lterm(sgh* g, BRegion* cr, WRegion* sr, cst text, int dotted, int numbers, int vars);
// St_term, but a text "(" whose list never closes gives its elements.
term* St_fterm(sgh* g, BRegion* cr, WRegion* sr, cst text);
term* St_fgterm(sgh* g, BRegion* cr, WRegion* sr, cst text, int* ok);

// Writers into strings. The Stadd forms append to the open string at the
// free pointer; the others answer a new terminated string.
int Staddterm(sgh* g, WRegion* r, const term* t);
int Staddbterm(sgh* g, WRegion* r, const term* t);  // white space in strings escaped
int Staddb(WRegion* r, cst s);                      // "\" before white space
st Term_st(sgh* g, WRegion* r, const term* t);
st hterm_st(sgh* g, const term* t);              // in stStorage
st Lterm_st(sgh* g, WRegion* r, const term* l);  // elements, blank-separated
// An atom's written name: the name itself when it needs no escape, else an
// escaped copy; "_" and the number outside the table.
st A_st(sgh* g, WRegion* r, int a);
st At_st(sgh* g, WRegion* r, const term* t);
st Aterm_st(sgh* g, int flag, WRegion* r, const term* t);

// Writers to the session output.
int Printo(sgh* g, const term* t, int bare);
int Printt(sgh* g, const term* t);
int Printm(sgh* g, const term* t);
int Pr2tml(sgh* g, const term* l);
int Pranlist(sgh* g, const list* l);

}  // namespace qx
