// The English grammar's judgement of closed phrases and complete parses,
// its coordination rules, and the tests of which open slots may stay open
// or move up into a new phrase.
#pragma once

#include "base/records.h"
#include "base/types.h"

namespace qx {

struct token;

// A complete parse (or a piece of a partial one) judged as a sentence;
// changes its cost and may change its features. 0 rejects it.
int topeval(sgh* g, phrase* p);

// A slot that may stay open for an extracted or passive object. mode is
// 0, 1, 2 or the option atom en.
int extobjslot(sgh* g, int mode, const slot* s, const phrase* p);
// P is satisfied with at most one such slot open (*out, or null); may add
// the support-word reward to *cost.
int satisfill(sgh* g, int mode, phrase* p, slot** out, double* cost);
// P's open slots allow one extracted object at most.
int satorfill(sgh* g, phrase* p);

// The open slots of filler F that a fill of slot sl with option optat
// raises into the new phrase (*out); 0 refuses the fill. Eraiseslots
// raises nothing for a prepositional or clause-word filler cut off by a
// colon or hyphen at the segment's end.
int Raiseslots(sgh* g, slot* sl, int optat, phrase* f, phrase* h, list** out);
int Eraiseslots(sgh* g, slot* sl, int optat, phrase* f, phrase* h, list** out);
// As satisfill in mode en, the open object-like slot as a one-element
// raised list.
int Satfillraise(sgh* g, phrase* p, list** out, double* cost);

// A fronted phrase F fills the extractable slot sl of H with option o
// (parser hook).
int extfun(sgh* g, int punct, slot* sl, slotopt* o, phrase* F, phrase* H, feaset* ff, feaset* hf, double* cost,
           double* credit);

// Fronted adjuncts (xadjfun) and the phrases that join a clause that has
// a fronted phrase, on its left (lxadjfun) and on its right (rxadjfun);
// each stores the slot (and option) of the fill (parser hooks).
int xadjfun(sgh* g, int punct, phrase* F, phrase* H, feaset* ff, feaset* hf, int* slotat, int* optat, double* cost,
            double* credit);
int lxadjfun(sgh* g, int punct, phrase* F, phrase* H, feaset* ff, feaset* hf, int* slotat, int* optat,
             double* cost, double* credit);
int rxadjfun(sgh* g, int punct, phrase* F, phrase* H, feaset* ff, feaset* hf, int* slotat, int* optat,
             double* cost, double* credit);
// After a fill of sl with option o (optnode its node in sl's options):
// nonzero lets the parser try the next options too.
int moreopts(sgh* g, slot* sl, slotopt* o, list* optnode, phrase* F, phrase* H, const feaset* ffea,
             const feaset* hfea);
// An open slot of p takes word as its preposition (or word is "to" and
// an open slot has the option lo).
int hasprepslot(const phrase* p, cst word);

// Coordination (parser hooks). coordfeas fills the coordinated phrase's
// features *nf from the conjuncts' working features and adds to *score;
// coordslots builds the open slots the conjuncts share, owned by conjwid.
int coordfeas(sgh* g, cst conj, token* sep, feaset* lf, feaset* rf, phrase* l, phrase* r, feaset* nf,
              double* score);
int coordslots(sgh* g, phrase* l, int conjwid, phrase* r, list** slots, int* oblig);
// A passive participle coordinated with an adjective may leave its obj
// slot without a counterpart.
int passcoord(sgh* g, slot* s, phrase* x, phrase* y);
// "together" and "either one" after a coordination.
int ispostconj(sgh* g, phrase* p);
int postcord(sgh* g, phrase* q, int punct, phrase* p);
int isconj(cst word);

}  // namespace qx
