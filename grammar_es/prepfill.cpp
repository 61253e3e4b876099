// Adverbs, particles and time words before a preposition, a subordinator
// or the infinitive marker. Only the cost changes; no feature does.
#include "grammar_es/prepfill.h"

#include <cwchar>

#include "base/atname.h"
#include "base/feas.h"
#include "parser/access.h"

namespace qx {

namespace {
bool cited(const phrase* p, cst w) { return p && p->head && p->head->cit && std::wcscmp(p->head->cit, w) == 0; }
}  // namespace

int padvfun(sgh* g, int, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
            phrase**, list**, list**, list**, list**, double* c, double*) {
  auto has = [g](const feaset* s, int a) { return Hasffea(g, s, a) != 0; };
  if (punct != 0) return 0;
  if (optat == a_pt) {
    *c -= 1.0;
    return !has(h, a_nonlocp) || cited(H, L"from");
  }
  if (optat != a_av) return 1;
  if (has(f, a_partf)) {
    *c -= 1.0;
  } else if (has(f, a_ppadv) || (has(f, a_loadv) && has(h, a_partf))) {
    if (!Headpos(g, H, a_verb)) *c -= 1.0;
  } else if (has(f, a_tmadv) && ((has(h, a_timep) && !cited(H, L"hace")) || cited(H, L"per"))) {
    // "hace" is a form of the verb: a time adverb before it is the verb's
    // ("hoy hace frío"), and follows the preposition ("hace ya un año").
    *c -= 2.0;
  } else {
    *c += 1.0;
  }
  if (has(f, a_nopadv) || has(f, a_compar)) return 0;
  if (has(f, a_ppadv) || has(f, a_partf) || has(f, a_loadv) || Headpf(g, F, a_noun, a_num)) return 1;
  return !Headpos(g, F, a_verb) && !Headpos(g, F, a_noun);
}

int scadvfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase*, feaset* f, feaset*, phrase**,
             list**, list**, list**, list**, double* c, double*) {
  *c += Hasffea(g, f, a_ppadv) ? -1.0 : 2.0;
  if (punct != 0) return 0;
  if (!Headpos(g, F, a_noun) && !Headpos(g, F, a_adj)) return 1;
  return Headpf(g, F, a_qual, a_pre) ? 1 : 0;
}

int toadvfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase*, feaset* f, feaset*, phrase**,
             list**, list**, list**, list**, double* c, double*) {
  *c += Hasffea(g, f, a_ppadv) ? -1.0 : 1.0;
  if (punct != 0) return 0;
  if (Headpos(g, F, a_adj) && !Headpf(g, F, a_qual, a_pre)) return 0;
  return Headpos(g, F, a_noun) ? 0 : 1;
}

}  // namespace qx
