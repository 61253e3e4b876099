// Accessors of the word chart with their range checks.
#include "parser/access.h"
#include "parser/parser.h"
#include "parser/pwchart.h"

#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/tokrec.h"

namespace qx {

list** cw_wphs(sgh* g, int n) {
  // Cleared on each out-of-range call, so what cw_only stores through this address neither reaches
  // the chart nor shows up in a later lookup.
  thread_local list* none = nullptr;
  if (n < 1 || n > kMaxWords) {
    none = nullptr;
    return &none;
  }
  return &g->chart.wphs[n];
}

phrase* cw_first(sgh* g, int n) {
  list* l = *cw_wphs(g, n);
  return l ? static_cast<phrase*>(l->p) : nullptr;
}

// Earlier readings of p are unlinked from the chart, not merged with r.
void cw_only(sgh* g, int p, phrase* r) { *cw_wphs(g, p) = Mklist(PR(g), r, nullptr); }

int isnounf(sgh* g, const phrase* p, int f) { return feapos(&p->fea) == a_noun && Hasffea(g, &p->fea, f); }

}  // namespace qx
