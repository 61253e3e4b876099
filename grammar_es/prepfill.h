// Fillers of the adverb slots of prepositions, subordinators and the
// infinitive marker ("justo antes de", "justo cuando").
#pragma once

#include "parser/parser.h"

namespace qx {

int padvfun(sgh* g, int side, int punct, slot* sl, int optat, term* otest, int oblig, phrase* filler, phrase* head,
            feaset* ffea, feaset* hfea, phrase** repl, list** lmods, list** rmods, list** open, list** added,
            double* cost, double* credit);
int scadvfun(sgh* g, int side, int punct, slot* sl, int optat, term* otest, int oblig, phrase* filler, phrase* head,
             feaset* ffea, feaset* hfea, phrase** repl, list** lmods, list** rmods, list** open, list** added,
             double* cost, double* credit);
int toadvfun(sgh* g, int side, int punct, slot* sl, int optat, term* otest, int oblig, phrase* filler, phrase* head,
             feaset* ffea, feaset* hfea, phrase** repl, list** lmods, list** rmods, list** open, list** added,
             double* cost, double* credit);

}  // namespace qx
