// The fillers of English adverbs' modifiers and complements (degree words
// before the adverb, "enough" after it, its comparative and "so ... that"
// complements, its object), and of the small adverbs before a preposition,
// a subordinating conjunction and the infinitive marker "to".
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

namespace qx {

using namespace enf;

namespace {

// Costs by name, beside the rule each belongs to.
constexpr double kErestMore = 1.0;    // "more" before an adverb that takes -er
constexpr double kPremodBonus = -1.0; // a word before an adverb, but "not" and "the"
constexpr double kFreePrep = -1.0;    // a plain prepositional complement
constexpr double kComplement = -1.0;  // a comparative complement
constexpr double kPostNoRight = -0.5; // "enough" and the like, nothing after yet
constexpr double kEnough = -0.5;
constexpr double kPartBonus = -1.0;   // "right after", "back in", a particle-like adverb
constexpr double kTimeRight = -2.0;   // "two years after", "once per"
constexpr double kOtherPadv = 1.0;    // any other adverb before a preposition
constexpr double kDegreePadv = 2.0;   // "sooner than", "most after"
constexpr double kLikePP = -1.0;      // an adverb made to modify phrases: "just because"
constexpr double kOtherScadv = 2.0;
constexpr double kOtherToadv = 1.0;

bool lceq(sgh* g, int p, cst w) {
  st x = nullptr;
  return p >= 1 && p <= g->chart.nwords && Wlcword(g, p, &x) && x && std::wcscmp(x, w) == 0;
}
bool moremost(const phrase* p) { return citeis(p, L"more") || citeis(p, L"most"); }
bool premod(const phrase* H, cst w) { return lmodcite(H, a_advpre, w) != 0; }
bool asso(const phrase* H) { return premod(H, L"as") || premod(H, L"so"); }
// A compound or hyphenated citation form: "next to", "in-between", "and/or".
cst cite(const phrase* p) { return p && p->head ? p->head->cit : nullptr; }
bool joined(cst w) { return w && (std::wcschr(w, L' ') || std::wcschr(w, L'-') || std::wcschr(w, L'/')); }

// Option dt: "the sooner", "all the better". 0 refuses.
int advpre_dt(Fillctx& c) {
  sgh* g = c.g;
  if (c.fh(a_the)) {
    if (c.hh(a_superl)) return 1;
    int w = c.F->head ? c.F->head->wid : 0;
    return c.hh(a_compar) && w >= 2 && lceq(g, w - 1, L"all");
  }
  return c.fh(a_all) && c.hh(a_compar) && c.F->head && lceq(g, c.F->head->wid + 1, L"the");
}

// Option qual: "very quickly", "too often", "much sooner". 0 refuses.
int advpre_qual(Fillctx& c) {
  if (c.fh(a_c) && !c.hh(a_compar) && !premod(c.H, L"too")) return 0;
  if (c.hh(a_erest) && moremost(c.F) && !c.hh(a_compar) && !c.hh(a_superl)) *c.cost += kErestMore;
  if (c.fh(a_soqual) && (c.hh(a_compar) || c.hh(a_superl))) return 0;
  return 1;
}

// Option av of padvfun: the cost of an adverb before a preposition, and
// whether the word may stand there at all.
int padv_av(Fillctx& c) {
  sgh* g = c.g;
  if (c.fh(a_partf) && !c.fh(a_post)) {
    *c.cost += kPartBonus;
  } else if (c.fh(a_ppadv) || (c.fh(a_loadv) && c.hh(a_partf))) {
    if (!Headpos(g, c.H, a_verb)) *c.cost += kPartBonus;
  } else if (c.fh(a_tmadv)) {
    *c.cost += c.hh(a_timep) || citeis(c.H, L"per") ? kTimeRight : kOtherPadv;
  } else {
    *c.cost += kOtherPadv;
  }
  if (c.fh(a_compar) || c.fh(a_superl)) *c.cost += kDegreePadv;
  if (c.fh(a_wh)) Addffea(g, c.h, a_wh);
  if (!c.fh(a_ppadv) && !c.fh(a_partf) && !c.fh(a_loadv) && !Headpf(g, c.F, a_noun, a_num)) {
    if (Headpos(g, c.F, a_verb)) return 0;
    return !Headpos(g, c.F, a_noun);
  }
  return 1;
}

// A preposition that never heads a place or direction takes "from" alone
// among its kind: "from behind", "right from".
int nonloc_ok(Fillctx& c) { return !c.hh(a_nonlocp) || citeis(c.H, L"from"); }

}  // namespace

int advprefun(QX_FILLARGS) {
  QX_FILLCTX;
  if (optat == a_qual && !advpre_qual(c)) return 0;
  if (optat == a_meas && !c.hh(a_locadv) && !c.hh(a_partf)) return 0;
  if (optat == a_dt && !advpre_dt(c)) return 0;
  if (c.fh(a_wh))
    Addffea(g, hfea, a_wh);
  else if (c.fh(a_compar))
    Addffea(g, hfea, a_compar);
  else if (c.fh(a_superl))
    Addffea(g, hfea, a_superl);
  if (!citeis(filler, L"not") && !citeis(filler, L"the")) *cost += kPremodBonus;
  if (punct) return 0;
  return Satisfied(g, filler);
}

int advpostfun(QX_FILLARGS) {
  QX_FILLCTX;
  // "far enough", but not "very enough".
  if (Headpos(g, head, a_qual) && !citeis(head, L"far")) return 0;
  if (!c.hh(a_ri1)) {
    *cost += kPostNoRight;
    if (citeis(filler, L"enough")) *cost += kEnough;
  }
  if (punct) return 0;
  return Satisfied(g, filler);
}

int avcomparfun(QX_FILLARGS) {
  QX_FILLCTX;
  if (punct) return 0;
  if (optat == a_p) {
    if (!Satisfied(g, filler)) return 0;
    *cost += kComplement;
    return asso(head);
  }
  if (!satorfill(g, filler)) return 0;
  *cost += kComplement;
  if (optat != a_sc) return asso(head);
  if (c.fh(a_thansc) && c.hh(a_compar)) return 1;
  if (!c.fh(a_assc)) return 0;
  return asso(head) || citeis(head, L"as much");
}

int avobjfun(QX_FILLARGS) {
  QX_FILLCTX;
  if (optat == a_inf) return satorfill(g, filler);
  if (pos(filler) == a_prep && c.fh(a_ri1) && !c.fh(a_le1) && !c.hh(a_ri1)) *cost += kFreePrep;
  return Esatisfied(g, filler);
}

int avsothatfun(QX_FILLARGS) {
  if (punct) return 0;
  if (!premod(head, L"so") && !citeis(head, L"so much") && !citeis(head, L"so")) return 0;
  if (optat == a_inf && !citeis(filler, L"as to")) return 0;
  return Satisfied(g, filler);
}

// Whether the filler itself is satisfied is never asked: its open slots
// are left to the phrase evaluation.
int padvfun(QX_FILLARGS) {
  QX_FILLCTX;
  if (punct) return 0;
  if (optat == a_pt) {
    *cost += kPartBonus;
    return nonloc_ok(c);
  }
  if (optat == a_av) return padv_av(c);
  if (optat == a_meas) {
    if (joined(cite(head))) return c.hh(a_locmp);
    return nonloc_ok(c);
  }
  return 1;
}

int scadvfun(QX_FILLARGS) {
  QX_FILLCTX;
  *cost += c.fh(a_ppadv) ? kLikePP : kOtherScadv;
  if (punct) return 0;
  if (!Headpos(g, filler, a_noun) && !Headpos(g, filler, a_adj)) return 1;
  return Headpf(g, filler, a_qual, a_pre);
}

int toadvfun(QX_FILLARGS) {
  QX_FILLCTX;
  if (punct && !(punct == kComma && Prevpos(g, filler, a_conj))) return 0;
  *cost += c.fh(a_ppadv) ? kLikePP : kOtherToadv;
  if (Headpos(g, filler, a_noun)) return 0;
  return !Headpos(g, filler, a_adj) || Headpf(g, filler, a_qual, a_pre);
}

}  // namespace qx
