// The target-language hook table (TargetHooks in base/langblock.h): the
// target-neutral defaults, the set-up that installs them, and the small
// target-neutral helpers the shared generation code uses.
#pragma once

#include "base/langblock.h"
#include "base/types.h"

namespace qx {

struct tnode;

// The session's hook table; complete after init_language.
TargetHooks& thooks(sgh* g);
// Sets the 32 extra letters to 0, installs every default, then calls the
// module's init_target_language and answers its result (0 ends the start).
int init_language(sgh* g);
// Only the defaults, in table order (init_language's first half).
void set_default_hooks(TargetHooks& h);

// The defaults that are not elsewhere.
term* x_lang_features(sgh* g, phrase* src, term* feas, term* ctx, int slotat);  // feas
list* x_noun_compounds(sgh* g, list* surface);                                 // surface
int x_compoundable(sgh* g, tnode* node, tnode* next);                          // 0
void x_adjust_caps(sgh* g, list* nodes);                                       // nothing
int x_default_case(sgh* g, term* prep);                                        // dat
cst x_lex_reflexive(sgh* g);                                                   // ""
term* x_lit_num(sgh* g, int* digits, int n);                                   // 0
term* x_ord_num(sgh* g, int* digits, int n);                                   // 0
term* x_ord_digit(sgh* g, cst digits);  // a string term of the digits
int x_make_date(sgh* g, tnode* node);   // 0
void x_end_language(sgh* g);            // nothing

// Fills the front of the extra-letter arrays with the ten pairs both target
// modules use (a e i o u acute, n tilde, u diaeresis, c cedilla, a
// circumflex, i diaeresis); the rest stays 0.
void fill_extra_letters(sgh* g);
// The feature list with its TName value replaced by a string term of the
// value's text: a word left uninflected.
term* uninflected(sgh* g, term* feas);

// Hands a date node to the make_date hook when its term is (date ...) with
// only integers and `u` after the head; else 0. Nonzero: the hook wrote
// the node's sense and the node is not inflected further.
int make_date(sgh* g, tnode* node);
// The character written for c through the DOS code page: only c's low
// byte counts; ASCII letters stay, 186 becomes '.', 191..255 the block's
// code, anything else c itself.
wchar_t dos_char(sgh* g, wchar_t c);
// Index 0..15 of the first entry of an extra-letter array whose low byte
// is c's low byte, or -1.
int char_idx(sgh* g, wchar_t c, const wchar_t* table);
// 1 when the atom is a member of the phrase's extra-term list.
int has_sfea(sgh* g, phrase* src, int atom);

}  // namespace qx
