// The verb's clause adjunct fillers: subordinate clauses, relative and
// comment clauses, finite wh clauses, forto phrases, extraposed clauses of
// an impersonal "be" and the "that" clause of "so".
#include "grammar_es/eslists.h"
#include "grammar_es/vfill.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace vf;

namespace {

// Rules 1-10: a subordinate phrase before the verb; 0 rejects.
int subconj_left(Fillctx& c) {
  sgh* g = c.g;
  phrase *C = nullptr, *x = nullptr;
  // Without a comma the complement's part of speech sets the price: 1.0 for a verb when the head
  // has no a_le1, 2.0 for an adjective, 3.0 for a noun, and rejection for others. "como" with a
  // verb gets that 1.0 back, so this part comes to 0 if the head has no a_vsubj either.
  if (c.P != kComma && rmodph(c.F, a_sccomp, &C)) {
    int p = pos(C);
    if (p == a_verb) {
      if (!c.hh(a_le1)) *c.cost += 1.0;
    } else if (p == a_adj) {
      *c.cost += 2.0;
    } else if (p == a_noun) {
      *c.cost += 3.0;
    } else {
      return 0;
    }
    if (!c.hh(a_vsubj)) {
      if (citeis(c.F, L"como") && p == a_verb && !c.hh(a_le1)) *c.cost -= 1.0;
      if (citeis(c.F, L"que") && befpf(g, c.F, a_noun, a_cn)) return 0;
      if (citeis(c.F, L"a") && p == a_verb && ph(g, C, a_vfin)) return 0;
      if (c.hh(a_comcord)) *c.cost += 1.0;
    }
    if (!ph(g, C, a_ri1) && citeis(C, L"be")) *c.cost += 2.0;
  }
  if (c.P == 0 && !c.hh(a_vinf) && !c.hh(a_vfin)) return 0;
  int kb = wbefore(g, c.F);
  if (kb && weq(lcword(g, kb), L"n\u00e3o") && citeis(c.F, L"se")) return 0;
  if (lmodoptph(c.H, a_subj, a_thatc, nullptr)) return 0;
  if (rmodoptph(c.F, a_sccomp, a_bfin, &x) && haslmod(x, a_subj) && !eslot(c.F, a_whadv)) *c.cost -= 2.0;
  if (c.P == 0 && rmodoptph(c.F, a_sccomp, a_bfin, &x) && !ph(g, x, a_ri1) && eslot(x, a_obj) &&
      firstsllmod(c.H, a_subj, nullptr))
    *c.cost += 2.0;
  if (rmodoptph(c.F, a_sccomp, a_binf, nullptr)) {
    int ka = wafter(g, c.F);
    // With no word after the phrase, ka is 0 and the infinitive clause earns the 0.5 too; testing
    // ka first keeps Wordpf from being asked about position 0.
    if (!ka || !Wordpf(g, ka, a_noun, a_cn)) *c.cost -= 0.5;
  }
  if (kb && weq(lcword(g, kb), L"se")) {
    if (!compound_cite(c.H)) *c.cost += 2.0;
  }
  // A phrase that Commafree turns down costs more when no punctuation sets it off: 2.0 against
  // 1.0.
  if (!Commafree(g, c.F)) *c.cost += c.P == 0 ? 2.0 : 1.0;
  Addffea(g, c.h, a_le2);
  return 1;
}

// Rules 11-17: after the verb; 0 rejects.
int subconj_right(Fillctx& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *r = nullptr;
  if (Headpf(g, c.F, a_verb, a_ven) && citeis(c.H, L"be")) return 0;
  if (citeis(c.F, L"que")) {
    if (befpf(g, c.F, a_noun, a_cn) && aftpf(g, c.F, a_verb, a_vfin)) *c.cost += 1.0;
    if (c.hh(a_vinf)) return 0;
  }
  // This test and the next separate "y" with a subjunctive "que" clause as its right conjunct,
  // which earns 2.0, from a single "que" with a subjunctive, which is rejected.
  if (citeis(c.F, L"y") && c.fh(a_sbjncsc) && rmodph(c.F, a_rconj, &r) && citeis(r, L"que") && ph(g, r, a_sbjncsc) &&
      rmodoptph(r, a_sccomp, a_bfin, &x) && ph(g, x, a_vsbjnc))
    *c.cost -= 2.0;
  if (citeis(c.F, L"que") && c.fh(a_sbjncsc) && rmodoptph(c.F, a_sccomp, a_bfin, &x) && ph(g, x, a_vsbjnc))
    return 0;
  // The mark depends on the span: lb 4 and rb 10 give 6, so a_ri3 is set, while rb 9 gives 5 and
  // a_ri1.
  Addffea(g, c.h, c.F->rb - c.F->lb > 5 ? a_ri3 : a_ri1);
  // A phrase opened by a comma is expected to be closed by one too, unless it runs to the last
  // word.
  if (c.P == kComma && c.F->rb < g->chart.nwords && !Npuncid(g, c.F->rb, kComma)) *c.cost += 1.0;
  if (citelist<badprepwds>(c.F)) *c.cost -= 0.5;
  return 1;
}

}  // namespace

int vsubconjfun(sgh* g, int side, int punct, slot*, int, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
                phrase**, list**, list**, list**, list**, double* cost, double*) {
  Fillctx c{.g = g, .R = side == 1, .P = punct, .F = F, .H = H, .f = f, .h = h, .cost = cost};
  // The side rules have already put their placement mark on h when the tests below run, so a
  // rejection there, as of a left-side a_thansc clause, leaves that mark in place.
  if (!(c.R ? subconj_right(c) : subconj_left(c))) return 0;
  if (c.fh(a_thansc)) {
    if (!c.R) return 0;
    *cost += 1.0;
  }
  phrase* C = nullptr;
  if ((c.fh(a_okadjsc) || c.fh(a_oknounsc)) && c.R)
    *cost -= 1.0;
  else if (c.fh(a_assc) && rmodph(F, a_sccomp, &C) && !Satisfied(g, C))
    *cost += 2.0;
  return Esatisfied(g, F);
}

int vrelfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase* H, feaset*, feaset* h, phrase**,
            list**, list**, list**, list**, double*, double*) {
  if (punct != 0) return 0;
  if (!rmodoptph(H, a_pred, a_en, nullptr) &&
      (has(g, h, a_ri2) || eslotopt(H, a_obj, a_n) || rmodoptph(H, a_iobj, a_n, nullptr)))
    return 0;
  if (senseis(F, L"have_perf") && !rmodoptph(F, a_auxcomp, a_ena, nullptr)) return 0;
  phrase* x = nullptr;
  if (lastrmod(H, &x) && pos(x) == a_noun) return 0;
  phrase* l = nullptr;
  return Satisfied(g, F) && firstlmod(F, &l) && Posfea(g, l, a_noun, a_pron) && ph(g, l, a_relnp);
}

int vcommentfun(sgh* g, int side, int punct, slot*, int, term*, int, phrase* F, phrase* H, feaset*, feaset* h,
                phrase**, list**, list**, list**, list**, double* cost, double*) {
  if (punct != kComma) return 0;
  phrase* s = nullptr;
  // The inserted clause is a verb with just its noun subject after it, like "dijo Juan"; the loop
  // below then checks that a clause could be its object.
  if (!onlyrmod(F, a_subj, &s) || pos(s) != a_noun) return 0;
  if (side == 1) {
    if (!Npuncid(g, F->rb, kComma)) return 0;
    if (has(g, h, a_ri1) && !onlyrmod(H, a_vadv, nullptr)) return 0;
    Addffea(g, h, a_ri1);
    *cost += 1.0;
  } else {
    if (!commabefore(g, F)) return 0;
    if (has(g, h, a_le1)) return 0;
    Addffea(g, h, a_le1);
  }
  // Slot order matters. An obj or comp slot open to fin or thatc accepts at once, even if
  // obligatory, since the commented clause stands for its content; an obligatory slot met before
  // that rejects.
  for (list* l = F->slots; l; l = l->next) {
    auto* sl = static_cast<slot*>(l->p);
    if (sl->slotat == a_obj || sl->slotat == a_comp) {
      for (list* o = sl->opts; o; o = o->next) {
        int opt = static_cast<slotopt*>(o->p)->optat;
        if (opt == a_fin || opt == a_thatc) return 1;
      }
    }
    if (sl->oblig) return 0;
  }
  return 0;
}

int vfvpfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase* H, feaset*, feaset*, phrase**, list**,
            list**, list**, list**, double* cost, double*) {
  *cost += 0.5;
  // The costs add to 6.0 when eslotopt finds no a_nrel slot with option n in the head, and to 7.0
  // when the comma is missing as well.
  if (!eslotopt(H, a_nrel, a_n)) *cost += 5.5;
  if (haslmod(F, a_vvoc)) return 0;
  if (punct != kComma) *cost += 1.0;
  return Satisfied(g, F);
}

int vfortofun(sgh* g, int side, int, slot*, int, term*, int, phrase* F, phrase*, feaset*, feaset* h, phrase**,
              list**, list**, list**, list**, double*, double*) {
  Addffea(g, h, side == 1 ? a_ri3 : a_le2);
  return Satisfied(g, F);
}

int vextrafun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase* H, feaset*, feaset*, phrase**,
              list**, list**, list**, list**, double*, double*) {
  if (punct != 0 || !Satisfied(g, F) || !citeis(H, L"be") || !lmodcite(H, a_subj, L"it")) return 0;
  phrase* x = nullptr;
  // Two predicates will do: one of option en for whose a_obj eslotopt finds a fin, thatc or ft
  // option, or, failing that, one of option lo.
  if (rmodoptph(H, a_pred, a_en, &x) &&
      (eslotopt(x, a_obj, a_fin) || eslotopt(x, a_obj, a_thatc) || eslotopt(x, a_obj, a_ft)))
    return 1;
  return rmodoptph(H, a_pred, a_lo, nullptr);
}

int vsothatfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase* H, feaset*, feaset*, phrase**,
               list**, list**, list**, list**, double*, double*) {
  if (punct != 0 || !lmodcite(H, a_vadv, L"so")) return 0;
  return Satisfied(g, F);
}

}  // namespace qx
