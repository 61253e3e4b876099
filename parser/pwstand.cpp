// Stand-ins for operations whose owners have not built them yet: weak
// definitions that the owners' own definitions replace at link time. Each
// does the least its callers here rely on.
#include <cstring>

#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sexpr.h"
#include "base/term.h"
#include "base/wstr.h"
#include "morph/morph.h"
#include "parser/pwchart.h"
#include "parser/pwdeps.h"
#include "base/sgh.h"
#include "base/tokrec.h"

namespace qx {

[[gnu::weak]] list* morph(sgh* g, int pos, cst word) { return nullptr; }
[[gnu::weak]] list* supmorph(sgh* g, int pos, cst word) { return nullptr; }

// Stand-in clitic filler: every clitic attaches to the verb as a modifier
// of its kind (a proclitic on the left, an enclitic on the right).
[[gnu::weak]] int clfill(sgh* g, int kind, phrase* verb, phrase* clitic, phrase** out, int* placed) {
  list* m = Mklist(PR(g), mkmod(g, kind, nullptr, a_n, &clitic->fea, clitic), nullptr);
  int left = kind == a_proclitic;
  if (left) m->next = verb->lmods;
  else m->next = verb->rmods;
  *out = mkphrase(g, verb->head, &verb->fea, verb->extra, verb->slots, left ? m : verb->lmods, left ? verb->rmods : m,
                  verb->eval, verb->cost, verb->sizecost, verb->lb, verb->rb);
  *placed = 1;
  return 1;
}
[[gnu::weak]] void litnum(sgh* g) {}
[[gnu::weak]] void sgdates(sgh* g) {}
[[gnu::weak]] void conames(sgh* g) {}
[[gnu::weak]] int ishumtitle(sgh* g, cst word) { return 0; }
[[gnu::weak]] int tbpos(sgh* g, int n) { return -1; }

}  // namespace qx
