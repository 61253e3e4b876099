// The fillers of English adjectives' modifiers and complements: degree
// words and adverbs before the adjective, a measure noun before it,
// "enough" after it, its prepositional, comparative and "so ... that"
// complements, its object, the relative clause after a superlative, and
// the subject of a "for ... to" infinitive.
#include <cwchar>

#include "base/chart.h"
#include "base/feas.h"
#include "base/list.h"
#include "grammar_en/ensyn.h"
#include "grammar_en/fillctx.h"
#include "grammar_en/fillers.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace enf;

namespace {

// Costs by name, beside the rule each belongs to.
constexpr double kErestMore = 1.0;      // "more" before an adjective that takes -er
constexpr double kNotVerbal = 2.0;      // "not" before a word that can be a verb
constexpr double kBadAdjmod = 2.0;      // an adverb that rarely modifies an adjective
constexpr double kPremodBonus = -1.0;   // a word before an adjective, unless in a comma list
constexpr double kLooseNoun = 5.0;      // a noun before an adjective, not its measure
constexpr double kMeasureNoun = -1.0;   // "two years old", "five feet tall"
constexpr double kHyphenNoun = -1.0;    // "ice-cold"
constexpr double kInfAfterComp = 1.0;   // the infinitive could belong to the verb before
constexpr double kPunctClause = 5.0;    // a clause complement after punctuation
constexpr double kSubjectClause = 2.0;  // a clause that reads as a new sentence
constexpr double kFreePrep = -1.0;      // a plain prepositional complement
constexpr double kComplement = -1.0;    // a comparative complement
constexpr double kNounVerbSc = 1.0;     // "than" before a verb that may be a noun
constexpr double kBareAprep = 1.0;      // every prepositional adjunct of an adjective
constexpr double kPostNoRight = -0.5;   // "enough" and the like, nothing after yet
constexpr double kEnough = -0.5;
constexpr double kCordInfFor = 5.0;     // "for X and Y to go" read as two subjects

bool lceq(sgh* g, int p, cst w) {
  st x = nullptr;
  return p >= 1 && p <= g->chart.nwords && Wlcword(g, p, &x) && x && std::wcscmp(x, w) == 0;
}
bool nextword(sgh* g, const phrase* p, cst w) { return p->head && lceq(g, p->head->wid + 1, w); }
bool moremost(const phrase* p) { return citeis(p, L"more") || citeis(p, L"most"); }
bool premod(const phrase* H, cst w) { return lmodcite(H, a_adjpre, w) != 0; }

// What a word before an adjective passes on to it: a wh word, a
// comparative or a superlative degree.
void pass_degree(Fillctx& c) {
  if (c.fh(a_wh))
    Addffea(c.g, c.h, a_wh);
  else if (c.fh(a_compar))
    Addffea(c.g, c.h, a_compar);
  else if (c.fh(a_superl))
    Addffea(c.g, c.h, a_superl);
}

// Option dt: "the best", "his finest", "all the better". 0 refuses.
int adjpre_dt(Fillctx& c) {
  if ((c.fh(a_the) || c.fh(a_possdet)) && (c.hh(a_superl) || c.hh(a_compar) || c.hh(a_adjnoun))) return 1;
  return c.fh(a_all) && nextword(c.g, c.F, L"the") && (c.hh(a_superl) || c.hh(a_compar));
}

// Option qual: "very big", "too big", "much bigger". 0 refuses.
int adjpre_qual(Fillctx& c) {
  sgh* g = c.g;
  // A degree word that wants a comparative ("much") takes a plain
  // adjective only after "too": "much too big".
  if (c.fh(a_c) && !c.hh(a_compar) && !premod(c.H, L"too")) return 0;
  if (c.hh(a_erest) && moremost(c.F) && !c.hh(a_compar) && !c.hh(a_superl)) *c.cost += kErestMore;
  if (c.fh(a_badattrib) && !c.hh(a_compar)) Addffea(g, c.h, a_noattrib);
  if (c.fh(a_soqual)) {
    if (c.hh(a_compar) || c.hh(a_superl)) return 0;
    Addffea(g, c.h, a_soadjp);
  } else if (citeis(c.F, L"not") && Headpos(g, c.H, a_verb)) {
    *c.cost += kNotVerbal;
  }
  return 1;
}

// Option av: an adverb that is nothing else. 0 refuses.
int adjpre_av(Fillctx& c) {
  sgh* g = c.g;
  if (Headpos(g, c.F, a_adj) || Headpos(g, c.F, a_qual) || Headpos(g, c.F, a_prep)) return 0;
  if (c.fh(a_cord) && Wordpos(g, c.F->lb + 1, a_adj)) return 0;
  if ((Headpos(g, c.F, a_det) || Headpf(g, c.F, a_noun, a_pron)) && !moremost(c.F)) return 0;
  if (c.fh(a_badadjmod)) *c.cost += kBadAdjmod;
  return 1;
}

}  // namespace

int adjprefun(QX_FILLARGS) {
  QX_FILLCTX;
  int ok = 1;
  if (optat == a_dt)
    ok = adjpre_dt(c);
  else if (optat == a_qual)
    ok = adjpre_qual(c);
  else if (optat == a_av)
    ok = adjpre_av(c);
  if (!ok) return 0;
  if (!(c.hh(a_comcord) && !Hasrealconj(g, head))) *cost += kPremodBonus;
  pass_degree(c);
  if (punct && punct != stok::hyphen) return 0;
  return Satisfied(g, filler);
}

int anounfun(QX_FILLARGS) {
  QX_FILLCTX;
  if (punct == kComma) return 0;
  if (c.fh(a_num) && !c.hh(a_superl)) return 0;
  bool match = (c.hh(a_tmadj) && c.fh(a_tm)) || (c.hh(a_lmeasadj) && c.fh(a_lmeas));
  if (!match) {
    if (c.fh(a_le2) || Headpos(g, filler, a_adv) || !c.fh(a_sg)) return 0;
    if (!punct && Headpos(g, filler, a_verb) && Headpos(g, head, a_noun)) return 0;
    if (punct != stok::hyphen) {
      if (c.hh(a_compar) || c.hh(a_superl)) return 0;
      *cost += kLooseNoun;
      return Satisfied(g, filler);
    }
  }
  if (match) *cost += kMeasureNoun;
  if (punct == stok::hyphen) *cost += kHyphenNoun;
  return Satisfied(g, filler);
}

int aobjfun(QX_FILLARGS) {
  QX_FILLCTX;
  if (haslmod(head, a_anoun)) return 0;
  if (optat == a_inf) {
    if (c.hh(a_ri1) && Prevslotopt(g, filler, a_comp, a_inf)) *cost += kInfAfterComp;
    return satorfill(g, filler);
  }
  if (optat == a_ing) return satorfill(g, filler);
  if (pos(filler) != a_prep) {
    if (optat == a_fin) {
      if (punct) *cost += kPunctClause;
      mod* m = nullptr;
      phrase* x = nullptr;
      bool subjnoun = mfirstlmod(filler, &m, &x) && pos(x) == a_noun && Hasffea(g, &x->fea, a_cn) &&
                      !Hasffea(g, &x->fea, a_le3);
      if (subjnoun || haslmod(filler, a_vsubconj)) *cost += kSubjectClause;
    }
    return Esatisfied(g, filler);
  }
  if (!c.hh(a_ri1) && !c.fh(a_le1) && c.fh(a_ri1)) *cost += kFreePrep;
  return Eraiseslots(g, sl, optat, filler, head, added);
}

int arelfun(QX_FILLARGS) {
  QX_FILLCTX;
  if (!c.hh(a_superl) && !citeis(head, L"last")) return 0;
  if (!premod(head, L"the") || punct) return 0;
  if (optat != a_bfin) return Satisfied(g, filler);
  // "the best film I have seen": a relative clause without "that", whose
  // subject must be a short noun phrase standing first.
  mod* m = nullptr;
  phrase* s = nullptr;
  if (!mfirstlmod(filler, &m, &s) || m->slotat != a_subj || pos(s) != a_noun) return 0;
  const feaset* sf = &s->fea;
  if (Hasffea(g, sf, a_le4) || width(s) > 5) return 0;
  if (Hasffea(g, sf, a_cn) && !Hasffea(g, sf, a_le3)) return 0;
  if (Hasffea(g, sf, a_num) && !citeis(s, L"one")) return 0;
  if (citeis(s, L"but") || rmodpos(s, a_verb) || !Satisfied(g, head)) return 0;
  return satisfill(g, 1, filler, nullptr, cost);
}

int acomparfun(QX_FILLARGS) {
  QX_FILLCTX;
  if (punct == stok::hyphen) {
    // "a bigger-than-life statue"
    if (!c.fh(a_unitph) || !c.hh(a_compar) || !citeis(filler, L"than") || width(filler) != 2) return 0;
  } else if (punct) {
    return 0;
  }
  if (optat == a_p) {
    if (!Satisfied(g, filler)) return 0;
    *cost += kComplement;
  } else {
    if (!satorfill(g, filler)) return 0;
    *cost += kComplement;
    if (optat == a_sc) {
      phrase* v = nullptr;
      if (c.fh(a_comparsc) && rmodph(filler, a_sccomp, &v) && pos(v) == a_verb && !Hasffea(g, &v->fea, a_ri1) &&
          Headpos(g, v, a_noun))
        *cost += kNounVerbSc;
      if (c.fh(a_thansc) && c.hh(a_compar)) return 1;
      if (!c.fh(a_assc)) return 0;
    }
  }
  return premod(head, L"as") || premod(head, L"so");
}

// Every prepositional adjunct of an adjective costs the same: the filler
// is a preposition (the slot's only option) and a preposition never takes
// an adjective's prepositional adjunct itself, so no test of the filler's
// own modifiers is made here.
int aprepfun(QX_FILLARGS) {
  *cost += kBareAprep;
  return Satisfied(g, filler);
}

int adjpostfun(QX_FILLARGS) {
  QX_FILLCTX;
  if (!c.hh(a_ri1)) {
    *cost += kPostNoRight;
    if (citeis(filler, L"enough")) *cost += kEnough;
  }
  if (punct) return 0;
  return Satisfied(g, filler);
}

int asothatfun(QX_FILLARGS) {
  if (punct || !premod(head, L"so")) return 0;
  if (optat != a_thatc && !citeis(filler, L"as to")) return 0;
  return Satisfied(g, filler);
}

int forsubjfun(QX_FILLARGS) {
  QX_FILLCTX;
  phrase* l = nullptr;
  if (c.fh(a_cord) && lmodph(filler, a_lconj, &l) && rmodslotopt(l, a_nnfvp, a_inf)) *cost += kCordInfFor;
  if (punct) return 0;
  return Satisfied(g, filler);
}

}  // namespace qx
