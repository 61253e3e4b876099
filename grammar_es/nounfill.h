// Fillers of the noun's determiner and modifier slots.
#pragma once

#include "parser/parser.h"

namespace qx {

int ndetfun(sgh* g, int side, int punct, slot* sl, int optat, term* otest, int oblig, phrase* filler, phrase* head,
            feaset* ffea, feaset* hfea, phrase** repl, list** lmods, list** rmods, list** open, list** added,
            double* cost, double* credit);
// Rate phrase after a number or measure ("diez euros la hora").
int nperfun(sgh* g, int side, int punct, slot* sl, int optat, term* otest, int oblig, phrase* filler, phrase* head,
            feaset* ffea, feaset* hfea, phrase** repl, list** lmods, list** rmods, list** open, list** added,
            double* cost, double* credit);
// Possessive marker after a noun.
int npossfun(sgh* g, int side, int punct, slot* sl, int optat, term* otest, int oblig, phrase* filler, phrase* head,
            feaset* ffea, feaset* hfea, phrase** repl, list** lmods, list** rmods, list** open, list** added,
            double* cost, double* credit);
// Name, number or infinitive after a noun.
int npropfun(sgh* g, int side, int punct, slot* sl, int optat, term* otest, int oblig, phrase* filler, phrase* head,
            feaset* ffea, feaset* hfea, phrase** repl, list** lmods, list** rmods, list** open, list** added,
            double* cost, double* credit);
// Name or identifier complement ("el río Amazonas").
int nidfun(sgh* g, int side, int punct, slot* sl, int optat, term* otest, int oblig, phrase* filler, phrase* head,
            feaset* ffea, feaset* hfea, phrase** repl, list** lmods, list** rmods, list** open, list** added,
            double* cost, double* credit);

}  // namespace qx
