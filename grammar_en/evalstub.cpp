// STAND-IN until the English phrase evaluation is written: no phrase is
// closed, so no fill and no parse (complete or in pieces) is made and each
// segment is written as its source text, rather than half-analysed.
#include "grammar_en/engram.h"

namespace qx {

int evalphrase(sgh*, int, int, slotopt*, int, phrase*, feaset*, phrase*, feaset*, list*, int, double*, double*,
               double*, term**) {
  return 0;
}

}  // namespace qx
