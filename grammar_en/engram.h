// The English grammar's set-up and hooks, as the parser's grammar module
// calls them, and the small functions other English files share; each
// file of grammar_en/ implements its own group.
#pragma once

#include "base/records.h"
#include "base/types.h"
#include "parser/parser.h"

namespace qx {

struct token;

inline constexpr int kEnglishCode = 5;   // "English" in the language-name table
inline constexpr int kAdjOptSlots = 70;  // adjunct option entries from nadv on

// Set-up, in the session's order.
int initsource(sgh* g);
// Registers the grammar's extra atoms (none) and the special words.
int init_xatoms(sgh* g);
// The special words that the tokenizer takes whole ("e.g.", "U.S.").
int init_specwords(sgh* g);
void init_feature_codes(sgh* g);
void init_slots(sgh* g);
// Compiles the option texts into the default and adjunct option tables.
void init_xslots(sgh* g);
void init_gramfuns(sgh* g);
// Installs the English choice of default options for slot frames.
void init_framemap(sgh* g);

// Parser hooks of the set-up. The parser calls one prototype for each
// hook (parser/parser.h); where the English rules name other arguments:
// extslot gets the head as well and ignores it; extfun and the adjunct
// hooks get a credit they leave alone (fillers change only the cost), and
// lxadjfun an option it leaves alone (the parser takes n); moreopts gets
// the head's features too and ignores them; evalphrase gets the side and
// the raised slots, which English ignores, its full mode is evalflag, the
// cost, evaluation and pruning allowance are fcost, credit and window, and
// its credit mode is always 0 (the parser calls it so and has no argument
// for it).
int extslot(slot* sl, phrase* head);
int xmodifier(sgh* g, phrase* filler, phrase* head);
int nonwhxmod(sgh* g, phrase* filler);
int xamodifier(sgh* g, int punct, phrase* filler, phrase* head);
int satixception(sgh* g, phrase* filler, slot* open, int optat);
int evalfeature(sgh* g, const feaset* f);
void cleanfeas(sgh* g, int mode, mod* top);
// The judgement of a phrase when it is closed: 0 rejects it.
int evalphrase(sgh* g, int side, int slotat, slotopt* o, int optat, phrase* filler, feaset* ffea, phrase* head,
               feaset* hfea, list* added, int evalflag, double* fcost, double* credit, double* window, term** extra);
// 0.5 for each verb phrase of the tree that has a noun-phrase indirect
// object (or an io complement) while its obj slot stays empty.
double valadjust(const phrase* p);

// Word-class tests.
int ishumtitle(sgh* g, cst word);
int isfinaux(cst word);
int isnum(const token* t);
// The word that may open a coordination before its first conjunct
// ("both ... and"), or null.
cst preconj(cst word);
// mantissa x 10^exponent (an exponent below 1: the mantissa).
double bigint(int mantissa, int exponent);

}  // namespace qx
