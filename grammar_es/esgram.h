// The Spanish grammar's set-up and hooks, as the parser's grammar module
// calls them; each file of grammar_es/ implements its own group.
#pragma once

#include "base/records.h"
#include "base/types.h"
#include "parser/parser.h"

namespace qx {

inline constexpr int kSpanishCode = 21;  // "Spanish" in the language-name table
inline constexpr int kAdjOptSlots = 70;  // adjunct option entries from nadv on

// Set-up, in the session's order.
int initsource(sgh* g);
int init_xatoms(sgh* g);
void init_feature_codes(sgh* g);
void init_slots(sgh* g);
// Compiles the option texts into the default and adjunct option tables.
void init_xslots(sgh* g);
void init_gramfuns(sgh* g);

// Parser hooks of the set-up.
int moreopts(sgh* g, slot* sl, slotopt* o, list* optnode, phrase* filler, phrase* head, const feaset* ffea,
             const feaset* hfea);
int extslot(slot* sl, phrase* head);
int satixception(sgh* g, phrase* filler, slot* open, int optat);
int evalfeature(sgh* g, const feaset* f);

// Word-class tests and recognisers.
int ishumtitle(sgh* g, cst word);
int isfinaux(cst word);
int isnum(const token* t);
void sgdates(sgh* g);
int ismonth(sgh* g, cst word, term** out);
int ismday(sgh* g, cst word, term* sense, term** out);
int isyear(sgh* g, cst word, term* sense, term** out);
// Number-word tables: entries ended by an empty cardinal word, word
// lists ended by "". The Spanish ones hold no number words.
struct LnumRow {
  const wchar_t* cardinal;
  const wchar_t* ordinal;
  int mantissa, exponent;
};
struct NumTables {
  const LnumRow* lnums;
  const wchar_t* const* lownums;  // may follow "y" after a big number word
  const wchar_t* const* bignums;
};
const NumTables& es_numtables();
void litnum(sgh* g);
void litnum(sgh* g, const NumTables& t);
// 1 and the run's last position when a run of number words starts at p.
int getlnum(sgh* g, int p, int* e);
int getlnum(sgh* g, const NumTables& t, int p, int* e);
// mantissa x 10^exponent (an exponent below 1: the mantissa).
double bigint(int mantissa, int exponent);
void conames(sgh* g);

// Feature clean-up of the chosen parse (head null: walk only).
void cleanfeas(sgh* g, phrase* head, mod* m);
// The module's entry: cleanfeas with no head.
void cleanfeas_top(sgh* g, int mode, mod* top);

}  // namespace qx
