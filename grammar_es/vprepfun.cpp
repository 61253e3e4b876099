// The verb's prepositional adjunct filler: which prepositional phrases
// may modify a verb phrase on either side, and at what cost.
#include "grammar_es/eslists.h"
#include "grammar_es/vfill.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/punct.h"

namespace qx {

using namespace vf;

namespace {

// The object of the preposition: its outermost objprep filler.
phrase* object(const phrase* P) {
  // Gives null when P has no objprep modifier, so right_rules tests the object before it uses it.
  phrase* x = nullptr;
  return rmodph(P, a_objprep, &x) ? x : nullptr;
}

// These rules never reject; they adjust the cost and mark H with le2. vprepfun has already made
// sure that H is finite or an infinitive.
void left_rules(Fillctx& c) {
  sgh* g = c.g;
  if (citeis(c.F, L"entre")) *c.cost -= 10.0;
  if (citeis(c.F, L"bajo")) *c.cost -= 4.0;
  if (citeis(c.F, L"como") && Npuncid(g, c.F->rb, kComma) && rmodoptph(c.F, a_objprep, a_p, nullptr)) *c.cost -= 1.0;
  if (c.P == 0) {
    if (citeis(c.F, L"para") && citeis(c.H, L"ser")) *c.cost -= 2.0;
    if (!c.hh(a_vsubj)) {
      // One or the other: a vnfvp modifier leftmost in H costs 1.0 and keeps the 2.0 test for
      // adjoining nouns from being tried.
      if (firstlmodin(c.H, a_vnfvp))
        *c.cost += 1.0;
      else if (Rbpf(g, c.F, a_noun, a_sg) && Lbpf(g, c.H, a_noun, a_cn))
        *c.cost += 2.0;
    }
  } else if (c.P == kComma && c.F->lb > 0 && !commabefore(g, c.F) && Puncfree(g, c.F)) {
    *c.cost += 3.0;
  }
  Addffea(g, c.h, a_le2);
}

// 0 rejects.
int right_rules(Fillctx& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr, *obj = object(c.F);
  // x is the right conjunct and y its object; the discount needs an nadj modifier on both sides of
  // that object.
  if (citeis(c.F, L"y") && rmodph(c.F, a_rconj, &x) && (y = object(x)) && hasrmod(y, a_nadj) && haslmod(y, a_nadj))
    *c.cost -= 2.0;
  if (citeis(c.F, L"a") && obj && ph(g, obj, a_vinf) && haslmod(obj, a_vdet)) *c.cost -= 2.0;
  // The discounts add up with the advnoun rule further down: "para" with a time noun as object
  // under an infinitive gets -200.0 - 5.0 - 2.0 = -207.0, and -217.0 when an adjective precedes
  // it.
  if (citeis(c.F, L"para") && c.hh(a_vinf)) {
    if (obj && ph(g, obj, a_tm) && ph(g, obj, a_advnoun)) {
      *c.cost -= 200.0;
      if (Prevpos(g, c.F, a_adj)) *c.cost -= 10.0;
    }
    *c.cost -= 5.0;
  }
  // The list only matters under "ser" and "ir".
  if (citeis(c.H, L"ser") && citelist<motionpwds>(c.F) && rmodoptph(c.F, a_objprep, a_binf, nullptr))
    *c.cost += 3.0;
  else if (citeis(c.H, L"ir") && citelist<motionpwds>(c.F) && rmodoptph(c.H, a_comp, a_a, nullptr))
    *c.cost -= 2.0;
  if (citeis(c.H, L"venir") && haslmod(c.H, a_vdat) && obj && ph(g, obj, a_advnoun)) *c.cost -= 2.0;
  if (citeis(c.F, L"para") && obj && ph(g, obj, a_advnoun)) *c.cost -= 2.0;
  if (citeis(c.F, L"como") && c.fh(a_asprep)) *c.cost -= 1.5;
  // The object is an infinitive coordinated with a finite verb on its left. The fill is not
  // rejected but priced far above the other charges here.
  if (rmodoptph(c.F, a_objprep, a_binf, &x) && ph(g, x, a_vinf) && lmodph(x, a_lconj, &y) && ph(g, y, a_vfin))
    *c.cost += 235.0;
  if (c.fh(a_timep) && obj && ph(g, obj, a_advnoun) && Posfea(g, obj, a_noun, a_tm)) *c.cost -= 3.0;
  if (c.hh(a_vobjc) && obj && Headpos(g, c.H, a_verb) && rmodoptph(c.F, a_objprep, a_thatc, &x) &&
      citeis(x, L"que"))
    *c.cost += 5.0;
  if (c.fh(a_asprep)) *c.cost += 0.5;
  // When H's last right modifier itself ends in an nrela or nrel modifier, F is refused unless it
  // has ri1.
  if (!c.fh(a_ri1) && lastrmod(c.H, &x) && (lastslrmod(x, a_nrela, nullptr) || lastslrmod(x, a_nrel, nullptr)))
    return 0;
  // The same rule as in vnfvpfun's placement: a comma before F, none after it, and words still to
  // come.
  if (c.P == kComma && !Npuncid(g, c.F->rb, kComma) && c.F->rb < g->chart.nwords && Rcommafree(g, c.H, c.F))
    *c.cost += 4.0;
  if (c.fh(a_motionp)) *c.cost += 1.0;
  // vnfvpfun reads ri1 in H: there a participle on the right without a comma pays 2.0 with the
  // mark and 1.0 without it.
  Addffea(g, c.h, a_ri1);
  return 1;
}

}  // namespace

// The wh mark is copied to H first, then the rules of the side run, then those common to both
// sides. Only the left side demands a finite or infinitive H, while a hyphen rejects on either
// side.
int vprepfun(sgh* g, int side, int punct, slot*, int, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
             phrase**, list**, list**, list**, list**, double* cost, double*) {
  Fillctx c{.g = g, .R = side == 1, .P = punct, .F = F, .H = H, .f = f, .h = h, .cost = cost};
  if (punct == stok::hyphen) return 0;
  if (c.fh(a_wh)) {
    if (!c.R) Addffea(g, h, a_le4);
    Addffea(g, h, a_wh);
  }
  if (!c.R) {
    if (!c.hh(a_vfin) && !c.hh(a_vinf)) return 0;
    left_rules(c);
  } else if (!right_rules(c)) {
    return 0;
  }
  phrase *x = nullptr, *y = nullptr, *d = nullptr;
  // Favours an indirect object pronoun doubled by "a" and a second personal pronoun. H must be of
  // type human_goal, and the second pronoun must carry h.
  if (rmodoptph(H, a_iobj, a_n, &x) && ph(g, x, a_perspron) && isa(g, H, L"human_goal") &&
      rmodoptph(F, a_objprep, a_n, &y) && ph(g, y, a_perspron) && ph(g, y, a_h) && citeis(F, L"a"))
    *cost -= 5.5;
  if (citelist<compwds>(F) && citelist<predlikevbs>(H)) *cost += 1.0;
  if (c.fh(a_pprefn)) {
    *cost += 2.0;
    // Adds to the charge above, so a "de" phrase marked pprefn right after a noun pays 4.0 in all.
    if (citeis(F, L"de") && Prevpos(g, F, a_noun)) *cost += 2.0;
  }
  // This rejection comes after the cost changes and holds for both sides: "de" with the object
  // "que" whose dt determiner is cited as "o".
  if (citeis(F, L"de") && rmodoptph(F, a_objprep, a_n, &y) && lmodoptph(y, a_ndet, a_dt, &d) && citeis(d, L"o") &&
      citeis(y, L"que"))
    return 0;
  return Esatisfied(g, F);
}

}  // namespace qx
