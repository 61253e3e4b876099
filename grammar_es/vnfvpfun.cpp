// The verb's non-finite adjunct: a gerund, a participle or an infinitive
// introduced by a preposition, on either side of the verb phrase.
#include "base/wstr.h"
#include "grammar_es/esutil.h"
#include "grammar_es/vfill.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace vf;
using es::posf;

namespace {

// Some open slot of H has an option p whose prepositions hold "to", or an
// option lo; the first such option found ends the search.
bool to_or_lo_slot(const phrase* H) {
  for (const list* l = H->slots; l; l = l->next)
    for (const list* o = static_cast<slot*>(l->p)->opts; o; o = o->next) {
      auto* op = static_cast<const slotopt*>(o->p);
      // An option lo settles the answer at once; options other than lo and p are passed over, and
      // a p counts only when its preposition list holds "to".
      if (op->optat == a_lo) return true;
      if (op->optat != a_p) continue;
      for (const list* w = op->preps; w; w = w->next)
        if (weq(static_cast<cst>(w->p), L"to")) return true;
    }
  return false;
}

bool rightmost_in(const phrase* H, int slotat) { return lastslrmod(H, slotat, nullptr); }

// Rules 2-4; 0 rejects.
int opt_inf(Fillctx& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  // Left side only: an F with a comcord right modifier under option tocomp costs 1.0 more.
  if (!c.R && Rmodfea(g, c.F, a_tocomp, a_comcord)) *c.cost += 1.0;
  if (c.R) {
    // With no punctuation, a head for which eslotopt finds comp or obj with option inf rejects the
    // adjunct reading; a fill set off by a comma skips this test.
    if (c.P == 0 && (eslotopt(c.H, a_comp, a_inf) || eslotopt(c.H, a_obj, a_inf))) return 0;
    // wafter answers 0 when no word follows, so k is tested before Wordpos. The 2.0 needs both a
    // noun reading of the next word and a matching slot of H.
    int k = wafter(g, c.F);
    if (k && Wordpos(g, k, a_noun) && to_or_lo_slot(c.H)) *c.cost += 2.0;
  }
  // The test is outside the side check, so it holds for both sides. x is read only once lastslrmod
  // has found the modifier.
  if (c.P == 0 && lastslrmod(c.H, a_pred, &x) && pos(x) == a_noun) *c.cost += 1.0;
  return 1;
}

// Rules 5-8; 0 rejects.
int opt_ing(Fillctx& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  if (c.R) {
    if (c.P == 0) {
      // These three rejections apply only without punctuation. A comma skips them and instead
      // costs 1.0 when H's last right modifier is itself a gerund.
      if ((Headpf(g, c.H, a_verb, a_vinf) || Headpf(g, c.H, a_verb, a_vpinf)) && !eobslot(c.H, a_iobj)) return 0;
      if (eobslot(c.H, a_objprep)) return 0;
      if (!c.fh(a_le1) && Rbcite(g, c.H, L"be")) return 0;
    } else if (c.P == kComma && lastrmod(c.H, &x) && posf(g, x, a_verb, a_ving)) {
      *c.cost += 1.0;
    }
    if (c.fh(a_npref)) *c.cost += 1.0;
  } else if (c.P != kComma) {
    // On the left without a comma, H must already have its subject, and the fill still costs 1.0.
    // With a comma neither holds.
    if (!c.hh(a_vsubj)) return 0;
    *c.cost += 1.0;
  }
  // The charges add up: under a gerund H, a comma with neither ri1 in H nor le1 in F gives 2.0 +
  // 2.0 = 4.0.
  if (c.hh(a_ving)) {
    *c.cost += 2.0;
    if (c.P == kComma && !c.hh(a_ri1) && !c.fh(a_le1)) *c.cost += 2.0;
  }
  if (citeis(c.F, L"be") && !c.fh(a_ri1)) *c.cost += 5.0;
  // The next word matters only when F has ri1. Without it the charge is 1.0 whatever follows.
  if (Headpos(g, c.F, a_noun) && !c.fh(a_le1)) {
    int k = wafter(g, c.F);
    if (!c.fh(a_ri1))
      *c.cost += 1.0;
    else if (k && Wordpos(g, k, a_noun))
      *c.cost += 3.0;
  }
  return 1;
}

// Rules 9-11; 0 rejects.
int opt_en(Fillctx& c) {
  sgh* g = c.g;
  // The comma case ends the chain, so the rejections below never touch a fill with a comma, on
  // either side.
  if (c.P == kComma) {
    if (c.R && c.fh(a_vpast) && c.hh(a_vpast) && !c.fh(a_ri1)) *c.cost += 1.0;
  } else if (c.R) {
    if (c.P == 0 && eobslot(c.H, a_objprep)) return 0;
    if (Rbcite(g, c.H, L"ser") || Rbcite(g, c.H, L"haber")) {
      // A participle right of "ser" or "haber" needs le1 and then pays 2.0. The 3.0 charge after
      // an adverb below needs F without le1, so the two never add up.
      if (!c.fh(a_le1)) return 0;
      *c.cost += 2.0;
    }
    // A gerund H gets past this line only with ri1, so it pays the 2.0 of the next step, not the
    // 1.0.
    if (c.hh(a_ving) && !c.hh(a_ri1)) return 0;
    *c.cost += c.hh(a_ri1) ? 2.0 : 1.0;
    if (!c.fh(a_le1) && Rbpos(g, c.H, a_adv)) *c.cost += 3.0;
  } else {
    // On the left without a comma only an H marked vsbjnc is taken, 1.0 cheaper.
    if (!c.hh(a_vsbjnc)) return 0;
    *c.cost -= 1.0;
  }
  if (rmodoptph(c.F, a_subj, a_agent, nullptr) && !eprepopt(c.F, L"por")) *c.cost -= 2.0;
  // Example: a left fill without a comma, an agent without "por", and H marked vsbjnc and vfin but
  // lacking vsubj give -1.0 - 2.0 + 3.0 = 0; placement then adds its own 1.0.
  if (!c.R && c.hh(a_vfin) && !c.hh(a_vsubj)) *c.cost += 3.0;
  return 1;
}

// Rules 12-14; 0 rejects.
int placement(Fillctx& c) {
  sgh* g = c.g;
  if (!c.R && !c.hh(a_vsubj)) {
    if (c.P != kComma) {
      // lb is 0 when no word stands before F, so the "-" test is made only from 1 up.
      if (c.P == 0 && c.F->lb >= 1 && Npuncspw(g, c.F->lb, L"-")) return 0;
      *c.cost += 1.0;
    }
    // The upper bound keeps the index inside chart.after. This charge does not depend on the
    // comma, so a fill without one can pay 1.0 + 1.0 here.
    if (c.F->lb >= 2 && c.F->lb < kChartPos && !g->chart.after[c.F->lb]) *c.cost += 1.0;
  }
  if (c.R) {
    // A comma stands before F but none closes it, though words still follow. An F that ends at the
    // last word is exempt.
    if (c.P == kComma && !Npuncid(g, c.F->rb, kComma) && c.F->rb < g->chart.nwords && Rcommafree(g, c.H, c.F))
      *c.cost += 4.0;
    if (rightmost_in(c.H, a_vnfvp)) *c.cost += 1.0;
  }
  if (firstslrmod(c.F, a_vnfvp, nullptr)) return 0;
  if (hasrmod(c.F, a_vnfvp)) *c.cost += 2.0;
  if (haslmod(c.F, a_vprep)) *c.cost += 3.0;
  if (hasrmod(c.F, a_vsubconj)) *c.cost += 2.0;
  return 1;
}

}  // namespace

// The option picks one rule set; other options go straight to placement, which all fills must
// pass. The costs of both steps add up, and H is marked vlast for a right fill and le2 for a left
// one.
int vnfvpfun(sgh* g, int side, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
             phrase**, list**, list**, list**, list**, double* cost, double*) {
  Fillctx c{.g = g, .R = side == 1, .P = punct, .O = optat, .F = F, .H = H, .f = f, .h = h, .cost = cost};
  if (c.R && citeis(H, L"ser") && punct == 0 && !c.hh(a_ri1)) *cost += 2.0;
  int ok = 1;
  if (optat == a_inf) ok = opt_inf(c);
  else if (optat == a_ing) ok = opt_ing(c);
  else if (optat == a_en) ok = opt_en(c);
  if (!ok || !placement(c)) return 0;
  Addffea(g, h, c.R ? a_vlast : a_le2);
  if (optat != a_en) return Satisfied(g, F);
  // A participle is not judged by Satisfied but by the slot sat1isfill hands back in gap. No such
  // slot rejects it, and so does a gap in objprep or subj.
  slot* gap = nullptr;
  if (!sat1isfill(a_en, F, &gap) || !gap) return 0;
  return gap->slotat != a_objprep && gap->slotat != a_subj;
}

}  // namespace qx
