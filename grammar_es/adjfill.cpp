// The adjective's and the adverb's fillers. Comparisons need their
// comparison word ("más", "menos", "tan") on the head or before it.
#include "grammar_es/adjfill.h"
#include "grammar_es/eslists.h"
#include "grammar_es/vfill.h"
#include "base/wstr.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace vf;

namespace {

// The outermost left modifier of H in slot s has its citation in l.
bool lmodin(const phrase* H, int s, const wchar_t* const* l) {
  phrase* x = nullptr;
  return lmodph(H, s, &x) && citelist(x, l);
}

// The order is a priority: one degree at most is copied to the head's set, so a filler marked both
// a_wh and a_compar passes on a_wh alone.
void mark_degree(sgh* g, const feaset* f, feaset* h) {
  if (has(g, f, a_wh))
    Addffea(g, h, a_wh);
  else if (has(g, f, a_compar))
    Addffea(g, h, a_compar);
  else if (has(g, f, a_superl))
    Addffea(g, h, a_superl);
}

// "más alto de lo que": the head or its premodifier pre is a comparison
// word; 0 rejects.
int compar_de(sgh* g, phrase* F, phrase* H, int pre, double* cost) {
  phrase* x = nullptr;
  bool comp = lmodph(H, pre, &x) ? citelist<compwds>(x) || citelist<compwds>(H) : citelist<compwds>(H);
  if (!comp) return 0;
  *cost -= 1.0;
  if (!Satisfied(g, F)) return 0;
  if (whsubj_objprep(g, F)) *cost += 1.0;
  return 1;
}

// Rules 2-3 of adjprefun option qual and av; 0 rejects, 2 accepts at once.
int adjpre_av(Fillctx& c) {
  sgh* g = c.g;
  if ((isa(g, c.F, L"sepmw") || isa(g, c.F, L"tmadv")) && citelist<hacerwds>(c.F) && befpf(g, c.F, a_verb, a_vfin) &&
      prevwordin<vbprepwds>(g, c.F))
    return 0;
  // Result 2 lets adjprefun accept at once, so these left-side fillers get no 1.0 credit, pass no
  // degree mark to the head and skip the punctuation and Satisfied tests.
  if (!c.R && citelist<pradjadvqtwds>(c.F) && !eslotopt(c.H, a_obj, a_n)) return 2;
  if (Headpos(g, c.F, a_adj) || Headpos(g, c.F, a_qual) || Headpos(g, c.F, a_prep)) return 0;
  if (c.fh(a_cord) && Lbpos(g, c.F, a_adj)) return 0;
  if (c.fh(a_badadjmod)) *c.cost += 2.0;
  return 1;
}

int adjpre_qual(Fillctx& c) {
  sgh* g = c.g;
  if (c.fh(a_c) && !c.hh(a_compar)) return 0;
  if (citelist<compwds>(c.F) && Headpos(g, c.H, a_adj)) *c.cost -= 1.0;
  if (c.fh(a_compar) && c.hh(a_nocompare)) return 0;
  if (c.fh(a_badattrib) && !c.hh(a_compar)) Addffea(g, c.h, a_noattrib);
  if (c.fh(a_soqual)) {
    if (c.hh(a_compar) || c.hh(a_superl)) return 0;
    Addffea(g, c.h, a_soadjp);
  } else if (citeis(c.F, L"no") && Headpos(g, c.H, a_verb)) {
    *c.cost += 2.0;
  }
  return 1;
}

int adjpre_dt(Fillctx& c) {
  sgh* g = c.g;
  // ndetagr does more than test: it narrows c.f and c.h to the shared number and gender, so the
  // tests below read the narrowed sets.
  if (!ndetagr(g, c.F, c.H, c.f, c.h)) return 0;
  if (firstsolmod(c.H, a_adjpre, a_dt, nullptr)) *c.cost += 1.0;
  if (Headpos(g, c.H, a_adj) && ndetagr(g, c.F, c.H, c.f, c.h) && befpf(g, c.F, a_subconj, a_comparsc))
    *c.cost -= 5.0;
  if (c.hh(a_adjnoun)) *c.cost += 0.5;
  return 1;
}

// anounfun rule 4: a noun before an adjective that is no measure.
int anoun_plain(Fillctx& c) {
  sgh* g = c.g;
  if (c.fh(a_le2) || Headpos(g, c.F, a_adv)) return 0;
  if (c.P == 0 && Headpos(g, c.F, a_verb) && Headpos(g, c.H, a_noun)) return 0;
  if (!c.fh(a_sg)) return 0;
  // anounfun has already refused a hyphen before an adjective head, so this branch serves the
  // other heads. It returns before the 5.0 penalty, which leaves a difference of 6.0 between the
  // hyphened and the open reading.
  if (c.P == stok::hyphen) {
    *c.cost -= 1.0;
    return Satisfied(g, c.F);
  }
  if (c.hh(a_compar) || c.hh(a_superl)) return 0;
  *c.cost += 5.0;
  // An open noun on the left of an adjective head is refused here, so the 5.0 is paid by
  // right-side fillers and by heads of another part of speech.
  if (!c.R && Headpos(g, c.H, a_adj)) return 0;
  return Satisfied(g, c.F);
}

// The last rules of acomparfun and avcomparfun: the clause test, and a
// comparison word of "tanto ... como" on the head or its premodifier pre.
int compar_tail(phrase* F, phrase* H, bool test, int pre, double* cost) {
  if (!test) return 0;
  cst fc = cite(F);
  // A filler with no citation, or an empty one, isn't held to the "tanto" test; one with a
  // citation needs an asmuchwds word either as the outermost left modifier in slot pre or as the
  // head itself.
  if (fc && *fc && !lmodin(H, pre, asmuchwds) && !citelist<asmuchwds>(H)) return 0;
  *cost -= 1.0;
  return 1;
}

}  // namespace

// The option picks one rule set, and an option other than dt, qual or av goes straight to the
// common tail with r still 1. There the 1.0 credit and the degree mark are applied before the
// punctuation and Satisfied tests, so cost and h may have changed even when the result is 0.
int adjprefun(sgh* g, int side, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
              phrase**, list**, list**, list**, list**, double* cost, double*) {
  Fillctx c{.g = g, .R = side == 1, .P = punct, .O = optat, .F = F, .H = H, .f = f, .h = h, .cost = cost};
  int r = 1;
  if (optat == a_dt) r = adjpre_dt(c);
  else if (optat == a_qual) r = adjpre_qual(c);
  else if (optat == a_av) r = adjpre_av(c);
  if (r != 1) return r ? 1 : 0;
  if (!(citeis(F, L"lo") && Headpf(g, H, a_noun, a_poss))) *cost -= 1.0;
  mark_degree(g, f, h);
  return (punct == 0 || punct == stok::hyphen) && Satisfied(g, F);
}

int anounfun(sgh* g, int side, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
             phrase**, list**, list**, list**, list**, double* cost, double*) {
  Fillctx c{.g = g, .R = side == 1, .P = punct, .O = optat, .F = F, .H = H, .f = f, .h = h, .cost = cost};
  if (punct == kComma || (punct == stok::hyphen && Headpos(g, H, a_adj))) return 0;
  if (c.fh(a_num) && !c.hh(a_superl)) return 0;
  // The kinds have to match in pairs: a_tm needs a head with a_tmadj, a_lmeas one with a_lmeasadj.
  // A filler with just a_tm beside a head with just a_lmeasadj goes to anoun_plain and its
  // penalties.
  bool measure = (c.hh(a_tmadj) && c.fh(a_tm)) || (c.hh(a_lmeasadj) && c.fh(a_lmeas));
  if (!measure) return anoun_plain(c);
  *cost -= punct == stok::hyphen ? 2.0 : 1.0;
  return Satisfied(g, F);
}

int adjpostfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase*, feaset*, feaset*, phrase**,
               list**, list**, list**, list**, double*, double*) {
  return punct == 0 && Satisfied(g, F);
}

int advpostfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase*, feaset*, feaset*, phrase**,
               list**, list**, list**, list**, double*, double*) {
  return punct == 0 && Satisfied(g, F);
}

int asothatfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase* H, feaset*, feaset*, phrase**,
               list**, list**, list**, list**, double*, double*) {
  return punct == 0 && lmodcite(H, a_adjpre, L"so") && Satisfied(g, F);
}

int acomparfun(sgh* g, int, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
               phrase**, list**, list**, list**, list**, double* cost, double*) {
  if (punct != 0) return 0;
  if (!has(g, h, a_ri1)) *cost -= 1.0;
  if (lmodin(H, a_adjpre, asmuchwds) && (citelist<compwds>(F) || citeis(F, L"como")) && has(g, h, a_compar))
    *cost -= 0.5;
  // test records whether the filler belongs to an equality comparison (a_assc or a_asprep). An
  // accepted "than" clause and a "de" phrase return before compar_tail, so they need no "tanto"
  // word and don't get the credit given there.
  bool test = false;
  if (optat == a_sc) {
    if (!satorfill(F)) return 0;
    if (has(g, f, a_thansc) && (citelist<compwds>(H) || lmodin(H, a_adjpre, compwds) || has(g, h, a_compar)))
      return 1;
    test = has(g, f, a_assc);
  } else if (optat == a_p && citeis(F, L"de")) {
    return compar_de(g, F, H, a_adjpre, cost);
  } else if (optat == a_p) {
    if (!Satisfied(g, F)) return 0;
    test = has(g, f, a_asprep);
  } else {
    return 0;
  }
  return compar_tail(F, H, test, a_adjpre, cost);
}

int aprepfun(sgh* g, int, int, slot*, int, term*, int, phrase* F, phrase* H, feaset*, feaset*, phrase**, list**,
             list**, list**, list**, double* cost, double*) {
  *cost += 1.0;
  // Traced for "más" over an adjective with a "de" phrase: 1.0 - 2.0 leaves -1.0. If Headslotopt
  // also finds option p in the head's aobj slot, the next line brings it to 0, and a nested aprep
  // in the filler raises it to 2.0.
  if (citeis(F, L"de") && lmodoptcite(H, a_adjpre, a_qual, L"m\u00e1s") && Headpos(g, H, a_adj)) *cost -= 2.0;
  if (Headslotopt(g, H, a_aobj, a_p)) *cost += 1.0;
  if (hasrmod(F, a_aprep)) *cost += 2.0;
  return Satisfied(g, F);
}

int aobjfun(sgh* g, int, int punct, slot* sl, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
            phrase**, list**, list**, list**, list** added, double* cost, double*) {
  if (haslmod(H, a_anoun)) return 0;
  if (punct == kComma) {
    *cost += 1.0;
    return Esatisfied(g, F);
  }
  if (optat == a_inf || optat == a_ing) return satorfill(F);
  if (fpos(f) == a_prep) {
    if (!has(g, h, a_ri1) && !has(g, f, a_le1) && has(g, f, a_ri1)) *cost -= 1.0;
    // The credits add up: with the 1.0 above, an adjective head that has option p in aobj and for
    // which eslot finds no a_obj reaches -14.0, far below anything aprepfun gives the same phrase.
    if (Headslotopt(g, H, a_aobj, a_p) && Headpos(g, H, a_adj)) {
      *cost -= 3.0;
      if (!eslot(H, a_obj)) *cost -= 10.0;
    }
    return Eraiseslots(g, sl, optat, F, H, added);
  }
  if (optat != a_fin && optat != a_thatc) return Esatisfied(g, F);
  if (punct != 0) *cost += 5.0;
  phrase* x = nullptr;
  if (firstlmod(F, &x) && pos(x) == a_noun && !ph(g, x, a_le3) && ph(g, x, a_cn)) *cost += 2.0;
  if (has(g, h, a_compar)) *cost += 2.0;
  return Esatisfied(g, F);
}

int advprefun(sgh* g, int, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
              phrase**, list**, list**, list**, list**, double* cost, double*) {
  if (optat == a_qual) {
    if (has(g, h, a_erest) && citein(F, {L"mas", L"m\u00e1s"}) && !has(g, h, a_compar) && !has(g, h, a_superl))
      *cost += 1.0;
    if (has(g, f, a_compar) && has(g, h, a_nocompare)) return 0;
    if (citeis(F, L"que")) *cost += 2.0;
  }
  // Same priority as in mark_degree, with one exception: in "y más tarde" the word before is "y"
  // and the word after reads as an adverb, so "más" earns 2.0 and the head isn't marked
  // comparative. A zero from wafter or wbefore leaves the exception unused.
  if (has(g, f, a_wh)) {
    Addffea(g, h, a_wh);
  } else if (has(g, f, a_compar)) {
    int ka = wafter(g, F), kb = wbefore(g, F);
    if (citeis(F, L"m\u00e1s") && ka && Wordpos(g, ka, a_adv) && kb && weq(lcword(g, kb), L"y"))
      *cost -= 2.0;
    else
      Addffea(g, h, a_compar);
  } else if (has(g, f, a_superl)) {
    Addffea(g, h, a_superl);
  }
  if (!citelist<notwds>(F) && !citeis(F, L"the")) *cost -= 1.0;
  return punct == 0 && Satisfied(g, F);
}

int advinffun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase*, feaset*, feaset*, phrase**,
              list**, list**, list**, list**, double*, double*) {
  return punct == 0 && Esatisfied(g, F);
}

int avsothatfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase* H, feaset*, feaset*, phrase**,
                list**, list**, list**, list**, double*, double*) {
  if (punct != 0 || !(citelist<asmuchwds>(H) || lmodin(H, a_advpre, asmuchwds))) return 0;
  return Satisfied(g, F);
}

int avcomparfun(sgh* g, int, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
                phrase**, list**, list**, list**, list**, double* cost, double*) {
  if (punct != 0) return 0;
  if (citeis(H, L"invece")) return 1;
  if (!has(g, h, a_ri1)) *cost -= 1.0;
  bool test = false;
  if (optat == a_sc) {
    if (!satorfill(F)) return 0;
    if (has(g, f, a_thansc)) {
      // When the head itself is the comparison word, the word at F->lb is also looked up; if it is
      // in compwds too, the clause earns a further 1.0. The bound test keeps lcword from being
      // called with a position below 1.
      if (citelist<compwds>(H)) {
        cst w = F->lb >= 1 ? lcword(g, F->lb) : nullptr;
        if (w && inlist<compwds>(w)) *cost -= 1.0;
        return 1;
      }
      if (lmodin(H, a_advpre, compwds) || has(g, h, a_compar)) return 1;
    }
    test = has(g, f, a_assc);
  } else if (optat == a_p && citeis(F, L"de")) {
    return compar_de(g, F, H, a_advpre, cost);
  } else if (optat == a_p) {
    if (!Satisfied(g, F)) return 0;
    test = has(g, f, a_asprep);
  } else {
    return 0;
  }
  return compar_tail(F, H, test, a_advpre, cost);
}

int avobjfun(sgh* g, int, int, slot*, int optat, term*, int, phrase* F, phrase*, feaset* f, feaset* h, phrase**,
             list**, list**, list**, list**, double* cost, double*) {
  if (optat == a_inf) return satorfill(F);
  phrase* x = nullptr;
  if (fpos(f) == a_prep && !has(g, h, a_ri1) && !has(g, f, a_le1) && has(g, f, a_ri1)) {
    // x is used just after a successful rmodoptph: a preposition whose object isn't a binf clause
    // earns 1.0, while a binf clause with its own left subject costs 3.0.
    if (!rmodoptph(F, a_objprep, a_binf, &x))
      *cost -= 1.0;
    else if (haslmod(x, a_subj))
      *cost += 3.0;
  }
  return Esatisfied(g, F);
}

}  // namespace qx
