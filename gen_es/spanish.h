// The Spanish target-language module (English-to-Spanish library only):
// the module interface under its fixed names (transfer/tmodule.h), the
// hooks it installs, the generator's entry point and the gender of nouns.
#pragma once

#include "base/types.h"
#include "transfer/tmodule.h"

namespace qx {

struct tnode;

// ---- Hooks that init_target_language installs.
cst s_lex_reflexive(sgh* g);                   // "se"
term* s_lit_num(sgh* g, int* digits, int n);   // cardinal in words
term* s_ord_num(sgh* g, int* digits, int n);   // ordinal in words
term* s_ord_digit(sgh* g, cst digits);         // the digits and "º"
int s_make_date(sgh* g, tnode* node);          // writes node->sense, 1
int s_do_ctxn(sgh* g, tnode* a, tnode* b);    // de el -> del, a el -> al; 1 then
void s_end_language(sgh* g);                   // nothing

// ---- The generator.
// Inflects the word of the list's TName from the list's features and
// writes the form back into TName; answers the list.
term* smorph(sgh* g, term* feas);
// The gender atom (m, f, mf, fm) of a noun: the irregular tables, then
// the class (*cls when it is 1-999, else the morphology lexicons); *cls
// receives the classes it walks. dflt (an atom, 0 for none) decides when
// nothing is known, and m when it is 0.
int gender_lookup(sgh* g, cst word, int* cls, int dflt);
// The first simple word of a compound target term as a new string, or null.
st get_hd(sgh* g, term* t);

}  // namespace qx
