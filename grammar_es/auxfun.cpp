// The auxiliary's complement filler: a participle after "haber" (option
// ena) or an infinitive after a modal (option binf).
#include "grammar_es/eslists.h"
#include "grammar_es/vfill.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/slotacc.h"

namespace qx {

using namespace vf;

namespace {

bool isnot(const phrase* x) { return citeis(x, L"no") || citelist<notwds>(x); }

// Rule 4 of option ena; 0 rejects.
int aux_ena(sgh* g, phrase* F, phrase* H, feaset* h, double* cost) {
  if (senseis(F, L"have_perf") || senseis(F, L"be_perf")) return 0;
  if (senseis(H, L"have_perf") && aftpf(g, F, a_verb, a_vinf) && hasrmod(F, a_comp)) *cost -= 100.0;
  phrase* x = nullptr;
  if (isa(g, F, L"sayv") && lmodph(H, a_vdat, &x) && citein(x, {L"me", L"te", L"nos", L"os"})) *cost += 2.0;
  if (lmodph(H, a_vdat, &x) && Posfea(g, x, a_noun, a_reflprn)) {
    if (isa(g, F, L"pron_v") && isa(g, F, L"ethicaldat_v")) *cost -= 2.0;
    // Only "se" is read as a dative here; "nos", "me" agree with the subject
    // when reflexive and are plain datives otherwise.
    if (isa(g, F, L"nonrflx_v") && citeis(x, L"se")) *cost -= 2.0;
  }
  if (rmodoptph(F, a_pred, a_en, &x) || rmodoptph(F, a_pred, a_n, &x)) {
    if (!adjvagr(g, &x->fea, h)) return 0;
    mod* m = nullptr;
    if (lmodoptmd(H, a_subj, a_n, &m) && !numgenagr(g, &x->fea, &m->fea, m->ph, 0)) return 0;
  }
  phrase* y = nullptr;
  if (!has(g, h, a_vsubj) && rmodoptph(F, a_pred, a_en, &x) && rmodoptph(x, a_obj, a_n, &y) &&
      subjvagr(g, y, &y->fea, h))
    *cost += 2.0;
  return 1;
}

}  // namespace

int auxcompfun(sgh* g, int side, int punct, slot* sl, int optat, term*, int, phrase* F, phrase* H, feaset* f,
               feaset* h, phrase**, list** lmods, list** rmods, list**, list** added, double* cost, double*) {
  bool R = side == 1;
  if (isa(g, F, L"sayv")) Addffea(g, h, a_sayv);
  phrase* x = nullptr;
  if (!has(g, f, a_le1)) {
    if (punct != 0) return 0;
    if (!(optat == a_ena && !hasrmod(F, a_obj) && Headobslot(g, F, a_obj))) *cost -= 1.0;
  } else if (punct == 0 && onlylmod(F, a_vadv, &x) && pos(x) == a_adv && !isnot(x) && !ph(g, x, a_ri1)) {
    if (!(optat == a_ena && eobslot(F, a_obj))) *cost -= 1.0;
  }
  if (optat == a_binf) {
    bool fin = citelist<finaux>(H) && !has(g, h, a_vsubj) && R;
    if (fin && citelist<be2wds>(F)) *cost -= 1.0;
    if (fin && lmodoptcite(H, a_vdat, a_n, L"se")) *cost -= 3.2;
  } else if (optat == a_ena) {
    if (!aux_ena(g, F, H, h, cost)) return 0;
  }
  return raisetoclitic(g, sl, optat, F, H, lmods, rmods, added);
}

}  // namespace qx
