// The English target-language module (Spanish-to-English library only):
// the module interface under its fixed names, English inflection, numbers,
// ordinals and dates in words, and the hooks the module installs.
#pragma once

#include "base/types.h"
#include "morph/entables.h"
#include "transfer/tmodule.h"

namespace qx {

struct tnode;
struct transres;

// Per-session morphology block: the row counts that bound the binary
// searches of the irregular tables.
struct TMorphSt {
  int nplurals;
  int nverbs;
};

// The module interface (init_tlang_code, init_tmorph, init_target_language,
// morph_tr, mrphfeas) is declared in transfer/tmodule.h. init_tmorph also
// installs mortest as the session's lacmd hook; init_target_language
// installs e_lex_reflexive, e_make_date, e_end_language, e_attach_fixes, e_lit_num,
// e_ord_num and e_ord_digit.

// ---- Inflection.
// Form mask bits (morph_tr builds them, e_morph reads them).
inline constexpr unsigned EM_SG = 1, EM_PL = 2, EM_NUMBER = 3;
inline constexpr unsigned EM_CN = 4, EM_INF = 4, EM_COMPAR = 4;
inline constexpr unsigned EM_PRON = 8, EM_ING = 8, EM_SUPERL = 8;
inline constexpr unsigned EM_PROPN = 16, EM_EN = 16;
inline constexpr unsigned EM_NOM = 32, EM_FIN = 32;
inline constexpr unsigned EM_GEN = 64, EM_PRES = 64;
inline constexpr unsigned EM_DAT = 128, EM_PAST = 128;
inline constexpr unsigned EM_ACC = 256;
inline constexpr unsigned EM_P1 = 512, EM_P2 = 1024, EM_P3 = 2048;
// The form of base for part of speech pos (0 noun .. 4 determiner) and the
// mask; t is the node's term (a word, or a list of lexicon-given forms) or
// null; next the following surface word or "". New string or base itself.
st e_morph(sgh* g, cst base, term* t, int pos, unsigned mask, cst next);
st emorph(sgh* g, cst base, int pos, unsigned mask, cst next);
// base adjusted by stemadjust, then the suffix.
st addsuffix(sgh* g, cst base, cst suffix);
// base as it must stand before the suffix (boxes, cities, making, stopped).
st stemadjust(sgh* g, cst base, cst suffix);
// Mode 0: the row count of the irregular-verb table. Mode 1: 1 and the
// irregular form of base for the mask in *out, or 0 (regular rules apply).
int virreg(sgh* g, int mode, cst base, unsigned mask, cst* out);
// Mode 0: the row count of the irregular-plural table. Mode 1: 1 and the
// plural in *out, or 0.
int nirregpl(sgh* g, int mode, cst base, cst* out);
// The console's "-lacmd" test: argv[2] a base word, argv[3] a form name
// (vs ved ven ving npl ajer aver ajest avest); prints the form, answers 1.
int mortest(sgh* g, int argc, cst* argv);

// ---- Numbers, ordinals and dates (digit arrays: least significant digit
// ---- first, two zeros after the highest, n the index of the highest).
term* e_lit_num(sgh* g, int* digits, int n);  // string term, or 0 for no text
term* e_ord_num(sgh* g, int* digits, int n);  // may clear digits
term* e_ord_digit(sgh* g, cst digits);       // the digits then "th"
// (date weekday day month year) into the node's sense; 1.
int e_make_date(sgh* g, tnode* node);
cst e_lex_reflexive(sgh* g);  // a new "himself"
// A derived Spanish word's English: r's term becomes the English base with
// the English forms of r's prefixes and suffix and they are cleared; left
// as it is when an affix has no English form or the base is no one word.
void e_attach_fixes(sgh* g, transres* r, term* feas);
void e_end_language(sgh* g);
// Number words with "\ " between words; in the session's string region.
st lit_num(sgh* g, const int* digits, int n);
st get_triple(sgh* g, const int* digits, int first);
st get_p1(sgh* g, const int* digits, int units);
cst get_ones(sgh* g, int digit);
cst get_tens(sgh* g, const int* digits, int tens);

}  // namespace qx
