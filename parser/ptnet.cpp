// What the displays read of the parse net and the segment, with the net's
// defaults for a node out of range or a session without parser block.
#include "parser/ptnet.h"

#include "base/atname.h"
#include "base/chart.h"
#include "base/sgh.h"
#include "parser/parser.h"

namespace qx {

namespace {

Net* netof(sgh* g, int n) { return n >= 0 && n < kNetNodes ? pnet(g) : nullptr; }

}  // namespace

int ptnet_mother(sgh* g, int n) { return netof(g, n) ? netof(g, n)->mother[n] : 0; }
int ptnet_slot(sgh* g, int n) { return netof(g, n) ? netof(g, n)->slot[n] : a_top; }
phrase* ptnet_phrase(sgh* g, int n) { return netof(g, n) ? netof(g, n)->ph[n] : nullptr; }
list* ptnet_lexstats(sgh* g, int n) { return netof(g, n) ? netof(g, n)->stats[n] : nullptr; }
int ptnet_nwords(sgh* g) { return g->chart.nwords; }
token* ptnet_token(sgh* g, int n) { return n >= 1 && n <= g->chart.nwords && n < kChartPos ? g->chart.wtok[n] : nullptr; }
span* ptnet_segspan(sgh* g) { return pchart(g) ? pchart(g)->segspan : nullptr; }
st ptnet_segtext(sgh* g) { return pchart(g) && pchart(g)->segtext ? pchart(g)->segtext : emptyst(); }

}  // namespace qx
