// What the displays read of the net and the segment. The segment's words
// come from the word chart; the parse net itself is not built yet, so
// every net node reads as absent (no mother, no phrase, no statistics).
#include "parser/ptnet.h"

#include "base/atname.h"
#include "base/chart.h"
#include "base/sgh.h"

namespace qx {

int ptnet_mother(sgh*, int) { return 0; }
int ptnet_slot(sgh*, int) { return a_top; }
phrase* ptnet_phrase(sgh*, int) { return nullptr; }
list* ptnet_lexstats(sgh*, int) { return nullptr; }
int ptnet_nwords(sgh* g) { return g->chart.nwords; }
token* ptnet_token(sgh* g, int n) { return n >= 1 && n <= g->chart.nwords && n < kChartPos ? g->chart.wtok[n] : nullptr; }
span* ptnet_segspan(sgh*) { return nullptr; }
st ptnet_segtext(sgh*) { return emptyst(); }

}  // namespace qx
