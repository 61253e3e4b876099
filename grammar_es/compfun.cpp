// The verb's second-complement filler: prepositional complements and
// particles, secondary predicates, infinitives and clauses.
#include "base/list.h"
#include "base/term.h"
#include "base/wstr.h"
#include "grammar_es/eslists.h"
#include "grammar_es/vfill.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace vf;

namespace {

// Judges whether a phrase may fill the verb's complement slot under one option, and prices the
// attachment by changing the cost in place. The steps share one context and return a verdict:
// reject and accept end the call at once, while kClose hands over to the next step. The entry
// rules come first, then the preposition rules or the rules of the option, then the closing
// checks, which also deal with the slots left open in the filler. Cost changes and features added
// to the head set stay in place when a later step rejects.
enum { kReject = 0, kAccept = 1, kClose = 2 };

using Comp = Fillctx;

int span(const phrase* p) { return p->rb - p->lb; }

// A blank, hyphen or slash marks a citation made of several parts. A null or empty citation gives
// false.
bool oddcite(const phrase* F) {
  for (cst s = cite(F); s && *s; ++s)
    if (*s == L' ' || *s == L'-' || *s == L'/') return true;
  return false;
}

// A preposition, or an adverb with partf.
bool prepish(sgh* g, phrase* x) { return x && (pos(x) == a_prep || Posfea(g, x, a_adv, a_partf)); }

// Entry rules 1-2; kClose goes on.
int entry(Comp& c) {
  // An object already to the right of the verb makes the complement dearer with distance, measured
  // between right edges: 4 positions add 0.4, 10 add 1.0, and 11 reject.
  sgh* g = c.g;
  phrase* x = nullptr;
  if (c.R) {
    if (rmodph(c.H, a_obj, &x)) {
      int d = c.H->rb - x->rb;
      if (d > 10) return kReject;
      *c.cost += 0.1 * d;
    }
    if (eobslot(c.H, a_objprep) && !Posfea(g, c.F, a_prep, a_ri1) && c.O != a_inf) return kReject;
  }
  // Under a_pt the part of speech is checked first. A filler with neither a_le1 nor a_ri1 is then
  // accepted at a discount of 1.0, without the preposition rules or the closing checks. One that
  // has either feature needs an option test of the a_wds kind and goes on through the later steps.
  if (c.O == a_pt) {
    int p = pos(c.F);
    if (!(p == a_adv || p == a_prep || p == a_noun || p == a_adj || Posfea(g, c.F, a_verb, a_vinf))) return kReject;
    if (p != a_prep && c.fh(a_ri1)) return kReject;
    if (c.fh(a_le1) || c.fh(a_ri1)) {
      if (!(c.otest && c.otest->tag == T_PAIR && ateq(c.otest->car, a_wds))) return kReject;
    } else {
      *c.cost -= 1.0;
      return kAccept;
    }
  }
  return kClose;
}

// Under a_lo a filler on the left passes just when the head has a_invertv and the filler a_ri1. On
// the right a head with a_ri3 is full.
int prep_lo(Comp& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  if (c.R) {
    if (c.hh(a_ri3)) return kReject;
    if (rmodoptph(c.F, a_objprep, a_binf, nullptr) && eprepopt(c.H, L"a")) *c.cost += 2.5;
  } else if (!(c.hh(a_invertv) && c.fh(a_ri1))) {
    return kReject;  // (the particle list of the grammar is empty)
  }
  if (rmodph(c.F, a_objprep, &x)) {
    if (ph(g, x, a_tm)) return kReject;
    if (pos(x) == a_verb && c.fh(a_partf) && Firstw(g, x, L"when")) return kReject;
  }
  if (oddcite(c.F) && !c.fh(a_locmp)) return kReject;
  // The surcharges for a_timep add up: a prepositional or a_partf adverb modifier and an a_obj
  // slot reported by eslot bring 0.5 to 3.5.
  if (c.fh(a_timep)) {
    *c.cost += 0.5;
    if (lmodph(c.F, a_padv, &x) && prepish(g, x)) *c.cost += 1.0;
    if (!c.hh(a_ri1) && eslot(c.H, a_obj)) *c.cost += 2.0;
  }
  if (lmodoptph(c.F, a_padv, a_av, &x) && ph(g, x, a_tmadv)) *c.cost += 1.0;
  return kClose;
}

// The adjustments for a_p are independent and add up, so a discount such as the 10.0 for a motion
// verb with a place can outweigh several surcharges.
int prep_p(Comp& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr, *z = nullptr, *w = nullptr;
  if (citeis(c.F, L"como") && rmodoptph(c.F, a_objprep, a_n, &x) && isa(g, x, L"nounadj")) *c.cost -= 4.0;
  // Each lookup sets the phrase that the next one starts from, so the chain from predicate to
  // subject, prepositional object and relative clause must keep its order. It rejects when the
  // relative clause at its end passes the test for an a_obj and a_comp pair.
  if (c.R) {
    if (firstslrmod(c.H, a_pred, &x) && rmodoptph(x, a_subj, a_agent, &y) && rmodoptph(y, a_objprep, a_n, &z) &&
        rmodph(z, a_nrel, &w) && Head2slotopt(g, w, a_obj, a_n, a_comp, a_p))
      return kReject;
    if (rmodoptph(c.H, a_obj, a_n, &x) && hasrmod(x, a_nrel)) *c.cost += 3.0;
    if (ebslotopt(c.H, c.sl, a_comp, a_pt)) return kReject;
  }
  if (citeis(c.H, L"creer") && rmodoptph(c.H, a_obj, a_n, nullptr) && !c.fh(a_vind) && !c.fh(a_vimpr2sg))
    *c.cost += 1.0;
  // After "ir" with an a_a complement, a preposition outside the motion list costs 5.0.
  if (citeis(c.H, L"ir") && !citelist<motionpwds>(c.F) && rmodoptph(c.H, a_comp, a_a, nullptr)) *c.cost += 5.0;
  if (isa(g, c.H, L"motion_v") && citelist<motionpwds>(c.F) && rmodoptph(c.F, a_objprep, a_n, &x) &&
      isa(g, x, L"st_place"))
    *c.cost -= 10.0;
  return kClose;
}

// Rules 3-10 of a prepositional complement.
int prep_rules(Comp& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr;
  // A complement to the left needs a finite verb, whatever the option.
  if (!c.R && !c.hh(a_vfin)) return kReject;
  // The rules of the option run first and can end the call. Options other than a_lo and a_p go
  // straight to the common rules.
  int r = c.O == a_lo ? prep_lo(c) : c.O == a_p ? prep_p(c) : kClose;
  if (r != kClose) return r;
  bool lo = c.O == a_lo;
  if (c.R) {
    // When the last right modifier itself ends in a relative clause, a bare filler could also
    // belong inside that clause. It then needs a_partf and pays 4.0.
    if (!c.fh(a_ri1) && lastrmod(c.H, &x) && (lastslrmod(x, a_nrela, nullptr) || lastslrmod(x, a_nrel, nullptr))) {
      if (!c.fh(a_partf)) return kReject;
      *c.cost += 4.0;
    }
    // A particle or a_ri1 filler directly after a verb without a_ri1 earns 1.0. Under a_lo, "por"
    // with a_ri1 is left out of this discount.
    if (!c.hh(a_ri1) && (c.fh(a_partf) || c.fh(a_ri1))) {
      bool go = !c.fh(a_le1) || (lo && lmodph(c.F, a_padv, &x) && prepish(g, x));
      if (go && !(citeis(c.F, L"por") && lo && c.fh(a_ri1))) *c.cost -= 1.0;
    }
    if (lo && !c.fh(a_le1) && Rbpf(g, c.H, a_prep, a_partf)) *c.cost += 1.0;
  }
  if (rmodoptph(c.H, a_vnfvp, a_inf, nullptr)) return kReject;
  if (c.fh(a_partf) && c.fh(a_ri1) && !c.hh(a_ri1) && eobslot(c.H, a_obj)) *c.cost += 0.9;
  // A modifier that Hdprepopt accepts for this verb costs 1.0 and bypasses the a_lo surcharges
  // below.
  if (lmodph(c.F, a_padv, &x) && x->head && Hdprepopt(g, c.H, x->head->cits)) {
    *c.cost += 1.0;
  } else if (lo) {
    if (!c.hh(a_sta)) {
      if (citeis(c.F, L"in") && c.fh(a_ri1)) *c.cost += 1.5;
    } else if (c.fh(a_motionp) && rmodph(c.F, a_objprep, &x)) {
      *c.cost += 0.5;
      if (!eslotopt(c.H, a_obj, a_n) && (Headpos(g, x, a_adv) || (lmodph(x, a_lconj, &y) && Headpos(g, y, a_adv))))
        *c.cost += 2.0;
    } else if (rmodf(c.F, a_objprep, kPosMask, a_verb)) {
      *c.cost += 0.5;
    }
  }
  // The mark on the head set comes after the last rejection of this function, so a filler refused
  // here leaves the set unchanged. The closing checks can still reject afterwards.
  if (lo) Addffea(g, c.h, c.R ? a_ri2 : a_le2);
  return kClose;
}

// Punctuation of any kind rejects under this option, and the result of Satisfied becomes the
// verdict.
int opt_a(Comp& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr;
  if (c.R && firstslrmod(c.H, a_obj, &x) && ph(g, x, a_perspron) && c.hh(a_vinf)) *c.cost -= 5.0;
  // With a noun object and no a_vobjc, an ordinary verb pays a flat 2.0. A prefacomp verb pays 2.0
  // for a comparison with an a_binf complement and 2.0 for an indefinite or absent determiner, so
  // between 0 and 4.0.
  if (rmodoptph(c.H, a_obj, a_n, nullptr) && !c.hh(a_vobjc)) {
    if (!firstslrmod(c.H, a_obj, &x)) lastslrmod(c.H, a_obj, &x);
    if (isa(g, c.H, L"prefacomp")) {
      if (rmodph(x, a_ncompar, &y) && rmodoptph(y, a_sccomp, a_binf, nullptr)) *c.cost += 2.0;
      phrase* d = nullptr;
      if ((lmodph(x, a_ndet, &d) && citelist<indefdet>(d)) || !haslmod(x, a_ndet)) *c.cost += 2.0;
    } else {
      *c.cost += 2.0;
    }
  }
  if (citeis(c.H, L"creer") && lmodoptcite(c.F, a_adjpre, a_qual, L"m\u00e1s") && rmodoptph(c.H, a_obj, a_n, nullptr))
    return kReject;
  // "considerar" is accepted here, before the agent, punctuation and Satisfied tests.
  if (citeis(c.H, L"considerar")) return kAccept;
  // A premodified filler after a noun object earns 2.0 if the verb has no a_vsubconj modifier. An
  // a_dt premodifier or a finite subordinate clause rejects instead.
  if (haslmod(c.F, a_adjpre) && rmodoptph(c.H, a_obj, a_n, nullptr)) {
    if (lmod1slotopt(c.F, a_adjpre, a_dt)) return kReject;
    if (!hasrmod(c.H, a_vsubconj)) *c.cost -= 2.0;
    if (rmodph(c.H, a_vsubconj, &x) && rmodoptph(x, a_sccomp, a_bfin, nullptr)) return kReject;
  }
  if (rmodoptph(c.F, a_subj, a_agent, nullptr)) return kReject;
  if (eslotopt(c.H, a_obj, a_n)) {
    if (!c.fh(a_ri1)) {
      if (aftpf(g, c.F, a_noun, a_cn)) return kReject;
      if (Headpos(g, c.F, a_adv)) *c.cost += 1.0;
    }
    *c.cost += 0.5;
  }
  if (Headpf(g, c.F, a_adv, a_tmadv) && !c.oblig) *c.cost += 1.5;
  if (c.P != 0) return kReject;
  return Satisfied(g, c.F);
}

int opt_n(Comp& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  if (!c.fh(a_le1) && Headpos(g, c.F, a_adj) && eslotopt(c.H, a_comp, a_a) && rmodoptph(c.H, a_subj, a_agent, nullptr))
    return kReject;
  if (hasrmod(c.H, a_vsubconj)) return kReject;
  // A noun complement costs 1.5 by default. "creer" with a pronoun object on its left sets skip4,
  // which swaps that charge for a discount of 1.5, a difference of 3.0.
  bool skip4 = false;
  if (c.R) {
    bool compn = Headslotopt(g, c.H, a_comp, a_n);
    if ((c.fh(a_h) || c.fh(a_propn) || isa(g, c.F, L"humind") || isa(g, c.F, L"notfnd")) && compn &&
        isa(g, c.H, L"human_agent") && !c.hh(a_vsubj))
      *c.cost += 1.5;
    if (compn && isa(g, c.H, L"motion_v") && (c.fh(a_num) || c.fh(a_meas) || isa(g, c.H, L"st_money")))
      *c.cost -= 1.5;
    if ((Head2slotopt(g, c.H, a_obj, a_n, a_comp, a_a) || Head2slotopt(g, c.H, a_obj, a_n, a_comp, a_n)) &&
        citeis(c.H, L"creer") && lmodoptph(c.H, a_obj, a_n, &x) && ph(g, x, a_pron)) {
      *c.cost -= 1.5;
      skip4 = true;
    }
  }
  if (!skip4) *c.cost += 1.5;
  // With no punctuation between, a bare noun cannot follow a preposition or verb phrase that
  // already modifies the head.
  if (!c.fh(a_le1) && lastrmod(c.H, &x)) {
    if (c.P == 0 && (pos(x) == a_prep || pos(x) == a_verb)) return kReject;
    if ((c.fh(a_num) || c.fh(a_propn)) && ph(g, x, a_cn) && !ph(g, x, a_ri1)) *c.cost += 1.0;
  }
  if (c.fh(a_tm)) *c.cost += 0.5;
  // An object still open costs 1.5 unless the head has a_ven. Otherwise a long object is charged
  // for its length beyond 7: a span of 10 adds 0.9.
  if (eslotopt(c.H, a_obj, a_n)) {
    if (!c.hh(a_ven)) *c.cost += 1.5;
  } else if (rmodph(c.H, a_obj, &x) && span(x) > 7) {
    *c.cost += 0.3 * (span(x) - 7);
  }
  return kClose;
}

int opt_binf(Comp& c) {
  sgh* g = c.g;
  if ((Headslotopt(g, c.H, a_obj, a_n) || Headslotopt(g, c.H, a_obj, a_binf)) && Headpf(g, c.H, a_verb, a_ven) &&
      c.fh(a_vinf))
    *c.cost -= 6.0;
  if (!c.hh(a_ri2) && citeis(c.H, L"have")) return kReject;
  if (rmodoptph(c.H, a_subj, a_agent, nullptr)) return kReject;
  // wbefore gives 0 when there is no word before the filler, so the word is read only for a
  // nonzero position. A preceding "to" rejects.
  int k = wbefore(g, c.F);
  if (k && weq(lcword(g, k), L"to")) return kReject;
  if (senseis(c.F, L"do1")) return kReject;
  if (has1rmod(c.H, a_vprep) && c.P == 0) *c.cost += 2.0;
  if (!c.fh(a_le1) && !c.hh(a_ri1) && (Headpos(g, c.F, a_adj) || Headpos(g, c.F, a_noun))) *c.cost += 1.0;
  return kClose;
}

// Nouns leave a mark on the head set, a_ri2 on the right and a_le1 on the left, where the head
// must have a_invertv. Adverbs get at most a discount, and other parts of speech pass unchanged.
int opt_lo(Comp& c) {
  sgh* g = c.g;
  if (pos(c.F) == a_noun) {
    if (c.fh(a_locnoun) && c.hh(a_gerund)) return kReject;
    if (c.R) {
      if (c.hh(a_ri3)) return kReject;
      if (!c.hh(a_ri1) && !(citeis(c.F, L"there") && Head2slotopt(g, c.H, a_obj, a_n, a_comp, a_inf)))
        *c.cost -= 1.0;
      Addffea(g, c.h, a_ri2);
    } else {
      if (!c.hh(a_invertv)) return kReject;
      Addffea(g, c.h, a_le1);
    }
  } else if (pos(c.F) == a_adv && c.R && !c.hh(a_ri1)) {
    *c.cost -= 1.0;
  }
  return kClose;
}

int opt_en(Comp& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  if (hasrmod(c.H, a_vsubconj)) return kReject;
  if (c.P != 0 && !c.hh(a_ri1)) return kReject;
  // Both verb classes earn the same 1.0, and a verb in both earns it once.
  if (eslotopt(c.H, a_comp, a_a) && Headpos(g, c.F, a_adj)) {
    if (isa(g, c.H, L"motion_v"))
      *c.cost -= 1.0;
    else if (isa(g, c.H, L"pred_v"))
      *c.cost -= 1.0;
  }
  if (hasrmod(c.H, a_vprep)) *c.cost += 1.0;
  if (rmodoptph(c.F, a_subj, a_agent, nullptr))
    *c.cost -= 2.0;
  else if (rmodph(c.F, a_comp, &x) && citeis(x, L"por"))
    *c.cost += 2.0;
  slot* gap = nullptr;
  // The result of sat1isfill is the verdict, and the gap it may report is not used here.
  return sat1isfill(a_en, c.F, &gap);
}

// The options of a complement that is not a prepositional phrase.
int nonprep(Comp& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr;
  switch (c.O) {
    case a_lo: return opt_lo(c);
    case a_en: return opt_en(c);
    case a_a: return opt_a(c);
    case a_n: return opt_n(c);
    case a_inf:
      if (rmodph(c.H, a_obj, &x) && span(x) > 7) *c.cost += 0.3 * (span(x) - 7);
      return kClose;
    case a_binf: return opt_binf(c);
    case a_pinfd:
      return rmodph(c.F, a_objprep, &x) && lmodph(x, a_vdet, &y) && citeis(y, L"el") ? kClose : kReject;
    case a_wh:
      if (firstslrmod(c.H, a_obj, nullptr)) *c.cost += 2.0;
      return kClose;
    case a_ing:
      if (Headpos(g, c.F, a_noun) && !c.hh(a_ri1) && !c.fh(a_le1) && onermod(c.F, &x) && !ph(g, x, a_le2) &&
          eobslot(c.H, a_obj))
        *c.cost += 2.0;
      return kClose;
    case a_io:
      if (c.fh(a_comcord)) *c.cost += 0.5;
      if (c.fh(a_ri1))
        *c.cost += 1.0;
      else if (!c.fh(a_le1) && !c.oblig && Headpos(g, c.F, a_adj) && eslotopt(c.H, a_comp, a_a))
        return kReject;
      return kClose;
    case a_fin:
      if (c.hh(a_thatcpref)) *c.cost += 2.0;
      return kClose;
    // A "lo" just before the clause points to "lo que", so the clause reading costs 2.0.
    case a_thatc: {
      int k = wbefore(g, c.F);
      if (k && weq(lcword(g, k), L"lo")) *c.cost += 2.0;
      return kClose;
    }
    // "so" must stand without punctuation. It marks the head set and is accepted without the
    // closing checks.
    case a_so:
      if (!citeis(c.F, L"so") || c.P != 0) return kReject;
      Addffea(g, c.h, c.R ? a_ri2 : a_le1);
      return kAccept;
    case a_sc:
      if (Headpos(g, c.H, a_noun) && c.R) *c.cost -= 1.5;
      Addffea(g, c.h, a_ri2);
      return kClose;
    default: return kClose;
  }
}

// The last checks for fillers that no earlier step has decided; the result is the final answer of
// compfun.
int closing(Comp& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr;
  if (rmodoptph(c.H, a_obj, a_ing, &x) && ph(g, x, a_ri1)) return 0;
  // No punctuation and an opening parenthesis pass freely. A comma passes if the object or a
  // complement of the verb already contains one: an object without commas and no complement give
  // 0. Other punctuation rejects.
  if (c.P != 0 && c.P != stok::lparen) {
    if (c.P != kComma) return 0;
    bool objx = rmodph(c.H, a_obj, &x);
    if ((objx && Commafree(g, x)) || !objx) {
      if (!(rmodph(c.H, a_comp, &y) && !Commafree(g, y))) return 0;
    }
  }
  // A left filler commits the verb to its finite reading, so the participle and infinitive
  // features are removed from the head set.
  if (!c.R) {
    if (!c.hh(a_vfin)) return 0;
    Delffea(g, c.h, a_ven);
    Delffea(g, c.h, a_vinf);
    return satorfill(c.F);
  }
  // On the right, Eraiseslots decides, and it receives the caller's list for added slots.
  return Eraiseslots(g, c.sl, c.O, c.F, c.H, c.added);
}

}  // namespace

int compfun(sgh* g, int side, int punct, slot* sl, int optat, term* otest, int oblig, phrase* filler, phrase* head,
            feaset* ffea, feaset* hfea, phrase**, list**, list**, list**, list** added, double* cost, double*) {
  // The context borrows the caller's pointers, so writes through it to the cost, the head set and
  // the added slots reach the caller directly.
  Comp c{.g = g, .R = side == 1, .P = punct, .O = optat, .oblig = oblig, .sl = sl, .otest = otest, .F = filler,
         .H = head, .f = ffea, .h = hfea, .added = added, .cost = cost};
  int r = entry(c);
  if (r != kClose) return r;
  r = pos(filler) == a_prep ? prep_rules(c) : nonprep(c);
  if (r != kClose) return r;
  return closing(c);
}

}  // namespace qx
