// Parse selection: the partial cover and the incomplete parse, the
// adjustment of a chosen parse and the per-parse processing.
#include "base/list.h"
#include "base/term.h"
#include "base/wstr.h"
#include "parser/access.h"
#include "parser/parser.h"
#include "base/sgh.h"
#include "base/storage.h"

namespace qx {

void findbestpartial(sgh* g, int a, int b, list** out) {
  if (a >= b) return;
  PChart* c = pchart(g);
  const GramOps& o = gops(g);
  double best = 10000.0;
  phrase* bp = nullptr;
  for (int r = a + 1; r <= b; ++r)
    for (list* l = c->phs[r].head; l; l = l->next) {
      auto* p = static_cast<phrase*>(l->p);
      if (p->lb < a || p->lb == r) continue;
      double saved = p->cost, e = 0.0, w = 0.0;
      if (o.evalphrase(g, 0, a_top, nullptr, a_nop, p, &p->fea, nullptr, &p->fea, nullptr, 1, &p->cost, &e, &w,
                       &p->extra) &&
          o.topeval(g, p)) {
        double score = (p->lb - r) + 0.1 * p->cost;
        if (score <= best) {
          best = score;
          bp = p;
        }
      }
      p->cost = saved;
    }
  if (!bp) return;
  *out = Mklist(PR(g), bp, *out);
  findbestpartial(g, a, bp->lb, out);
  findbestpartial(g, bp->rb, b, out);
}

phrase* incomplete_parse(sgh* g) {
  PChart* c = pchart(g);
  list* cover = nullptr;
  findbestpartial(g, 0, wchart(g)->nwords, &cover);
  list* rmods = nullptr;
  double sum = 0.0;
  for (int b = 0; b < wchart(g)->nwords;) {
    phrase* at = nullptr;
    for (list* l = cover; l; l = l->next)
      if (static_cast<phrase*>(l->p)->lb == b) {
        at = static_cast<phrase*>(l->p);
        break;
      }
    if (!at) {
      ++b;
      continue;
    }
    rmods = Mklist(PR(g), mkmod(g, a_u, nullptr, a_nop, &at->fea, at), rmods);
    sum += at->cost;
    b = at->rb;
  }
  st inc = Mkst(SR(g), L"incomplete");
  feaset f{};
  f.w[0] = a_incomplete;
  wordframe* w = mkwordframe(g, wchart(g)->nwords + 1, 0, 0, inc, inc, inc, nullptr, inc, inc, S_t(PR(g), SR(g), inc), &f,
                             nullptr, nullptr, nullptr, 0, wchart(g)->nwords, nullptr, nullptr, nullptr);
  return mkphrase(g, w, &f, nullptr, nullptr, nullptr, rmods, 0.0, 0.1 * sum, 0.0, 0, wchart(g)->nwords);
}

phrase* adjustphrase(sgh*, phrase* p) { return p; }

void processparse(sgh* g, int k, phrase* p) {
  if (!p) return;
  PChart* c = pchart(g);
  adjustphrase(g, p);
  if (sgflag(g, SG_net) || sgflag(g, SG_nettrace)) mknet(g, p);
  if (sgflag(g, SG_colparses)) ph_append(g, &c->parses, p);
  stusage(g);
  if (sgflag(g, SG_do_sghook)) {
    if (g->hooks.before_parse) g->hooks.before_parse(g, k, p);
    if (g->hooks.per_parse) g->hooks.per_parse(g, k, p);
  }
}

}  // namespace qx
