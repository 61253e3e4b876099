// The Spanish grammar's side of coordination: which conjuncts may be
// joined, the features of the coordinated phrase and the open slots it
// shares. The parser reaches these through the grammar module.
#pragma once

#include "base/records.h"
#include "base/tokrec.h"
#include "base/types.h"

namespace qx {

// Conjunctions usable only after their pre-conjunction (empty in Spanish),
// ended by "".
extern const wchar_t* const obligpreconj[];
// Special-token ids of the separators that may join two verbs, ended by -1.
extern const int verbconjs[];

// The pre-conjunction of a conjunction, or null.
cst preconj(cst word);
// 1 for a coordinating word (transfer uses it too).
int isconj(cst word);
// "a la vez" after a coordination.
int ispostconj(sgh* g, phrase* p);
int postcord(sgh* g, phrase* l, int punct, phrase* p);
// An obligatory object of a past participle need not be shared with an
// adjective conjunct.
int passcoord(sgh* g, slot* s, phrase* x, phrase* y);
// The open slots the coordinated phrase offers; 0 rejects.
int coordslots(sgh* g, phrase* l, int conjwid, phrase* r, list** slots, int* oblig);
// Checks the conjuncts, sets nf, may change lf and rf, adds to *score;
// 0 rejects.
int coordfeas(sgh* g, cst conj, token* sep, feaset* lf, feaset* rf, phrase* l, phrase* r, feaset* nf,
              double* score);

}  // namespace qx
