// Fillers of the noun's determiner and modifier slots.
#pragma once

#include "parser/parser.h"

namespace qx {

int ndetfun(sgh* g, int side, int punct, slot* sl, int optat, term* otest, int oblig, phrase* filler, phrase* head,
            feaset* ffea, feaset* hfea, phrase** repl, list** lmods, list** rmods, list** open, list** added,
            double* cost, double* credit);

}  // namespace qx
