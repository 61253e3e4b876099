// STAND-IN for the phrase evaluation in the module table until the English
// fillers are written: with every filler refusing, a parse could only be
// words in pieces, which the English-Spanish transfer does not take yet;
// so no phrase is closed and each segment is written as its source text,
// rather than half-analysed. evalphrase (evalph.cpp) replaces it there.
#include "grammar_en/ensyn.h"

namespace qx {

int closenothing(sgh*, int, int, slotopt*, int, phrase*, feaset*, phrase*, feaset*, list*, int, double*, double*,
                 double*, term**) {
  return 0;
}

}  // namespace qx
