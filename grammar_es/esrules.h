// The Spanish grammar's judgement of fills: agreement, clitics and slot
// raising, fronted and extraposed phrases, phrase and parse evaluation.
// The slot fillers call the agreement and raising tests; the parser calls
// the hooks through the grammar module table.
#pragma once

#include "base/records.h"
#include "base/types.h"

namespace qx {

// ---- Agreement (1 agrees, 0 not; narrowing is in the sets passed) ----
// Subject S with subject features sf and verb features vf (vf narrowed;
// S's own set may change for coordinations).
int subjvagr(sgh* g, phrase* s, feaset* sf, feaset* vf);
// Determiner d and noun n: df and nf get the agreed number and gender.
int ndetagr(sgh* g, phrase* d, phrase* n, feaset* df, feaset* nf);
// Number and gender of a and b; narrows b, and a when w.
int numgenagr(sgh* g, feaset* a, feaset* b, phrase* p, int w);
// Reflexive pronoun f and verb vf: narrows vf's person.
int rflxvagr(sgh* g, phrase* p, const feaset* f, feaset* vf);
int adjvagr(sgh* g, const feaset* a, const feaset* vf);
// A "than"/"as" clause (features f) has its comparative word in h.
int checkasthan(sgh* g, const feaset* f, const feaset* hf, phrase* filler, phrase* h);

// ---- Clitics and raising ----
int clfill(sgh* g, int kind, phrase* v, phrase* c, phrase** out, int* placed);
// The open slots of complement f carried up when it fills sl of h; 0: the fill fails.
int Raiseslots(sgh* g, slot* sl, int optat, phrase* f, phrase* h, list** added);
int Eraiseslots(sgh* g, slot* sl, int optat, phrase* f, phrase* h, list** added);
// As Raiseslots, and the head's clitic moves into a raised object slot.
int raisetoclitic(sgh* g, slot* sl, int optat, phrase* f, phrase* h, list** lmods, list** rmods, list** added);
int Satfillraise(sgh* g, phrase* f, list** added, double* cost);
// Complete but for at most one obligatory gap an extracted object fills.
int satorfill(phrase* f);
int sat1isfill(int optat, phrase* f, slot** gap);
// An open slot of p that an extracted object may leave open (optat 0 or en).
int extobjslot(int optat, slot* s, phrase* p);

// ---- Fronted and extraposed phrases (module hooks) ----
int xmodifier(sgh* g, phrase* f, phrase* h);
int extfun(sgh* g, int punct, slot* s, slotopt* o, phrase* f, phrase* h, feaset* ff, feaset* hf, double* cost,
           double* credit);
int nonwhxmod(sgh* g, phrase* f);
int xamodifier(sgh* g, int punct, phrase* f, phrase* h);
int xadjfun(sgh* g, int punct, phrase* f, phrase* h, feaset* ff, feaset* hf, int* slotat, int* optat, double* cost,
            double* credit);
int lxadjfun(sgh* g, int punct, phrase* f, phrase* h, feaset* ff, feaset* hf, int* slotat, int* optat,
             double* cost, double* credit);
int rxadjfun(sgh* g, int punct, phrase* f, phrase* h, feaset* ff, feaset* hf, int* slotat, int* optat,
             double* cost, double* credit);

// ---- Evaluation (module hooks) ----
int evalphrase(sgh* g, int side, int slotat, slotopt* o, int optat, phrase* f, feaset* ff, phrase* h, feaset* hf,
               list* added, int evalflag, double* fcost, double* credit, double* window, term** extra);
int topeval(sgh* g, phrase* p);
// Imperative main verbs lose their subjunctive and participle readings.
void chkvimpr(sgh* g, mod* m, phrase* x);
// 0.5 for each verb of the tree with an indirect object and no direct one.
double valadjust(phrase* x);
double val1adjust(phrase* x);

}  // namespace qx
