// Fillers of the English noun's postmodifiers: prepositional phrases,
// subordinate clauses after a noun and comparative complements.
#include <cwchar>
#include <initializer_list>

#include "base/chart.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/tokrec.h"
#include "grammar_en/ensyn.h"
#include "grammar_en/fillers.h"
#include "grammar_en/nounph.h"
#include "parser/modacc.h"
#include "parser/parser.h"
#include "parser/punct.h"

namespace qx {

namespace {

using namespace nounph;
bool citein(cst w, std::initializer_list<cst> ws) {
  for (cst x : ws)
    if (same(w, x)) return true;
  return false;
}

// The part-of-speech codes are numbers, and the adjective's test asks only
// for its bit: adverbs, conjunctions, the to- and for-to words and the
// incomplete codes pass it as well.
bool adjbits(const phrase* p) { return p && (pos(p) & a_adj) == a_adj; }

const wchar_t* const kMoreLess[] = {L"more", L"less", L"a little more", L"a little less", L"a bit more",
                                    L"a bit less"};

// "more than 100 people came": a clause after "than" whose subject is
// counted by a number right after it is the number's bound ("more than
// 100 people" the subject), not a compared clause; the reading is kept at
// this cost for the rare clause ("more than two men can carry").
constexpr double kThanCountedSubjectCost = 2.0;

bool than_counted_subject(sgh* g, const phrase* F) {
  phrase* v = nullptr;
  phrase* s = nullptr;
  if (!F->head || !rmodph(F, a_sccomp, &v) || !lmodph(v, a_subj, &s)) return false;
  return s->lb == F->head->rb && (Lmodfea(g, s, a_nadj, a_num) || has(g, &s->fea, a_num));
}

}  // namespace

int nprepfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase* H, feaset* f, feaset* h, phrase**,
             list**, list**, list**, list**, double* c, double*) {
  if (has(g, f, a_pprefv) && !(has(g, h, a_lmeas) && same(cite(F), L"by")) &&
      !(has(g, f, a_unitph) && punct == stok::hyphen))
    *c += 1.0;
  if (has(g, f, a_timep) && !has(g, h, a_tm)) *c += 1.0;
  if (punct == stok::hyphen) {
    if (!has(g, h, a_ri1) && Npuncw(g, F->lb, L"-") && !has(g, f, a_unitph)) *c += 3.0;
    else if (H->rmods && !(H->head && Npuncid(g, H->head->rb, stok::hyphen)))
      *c += 3.0;
  } else if (punct == stok::comma) {
    bool after = F->rb >= g->chart.nwords || (F->rb >= 0 && F->rb < kChartPos && g->chart.after[F->rb]);
    if (!has(g, h, a_ri1) && !has(g, h, a_comcord) && !after) *c += 1.0;
  } else if (punct == 0) {
    bool indefpron = pos(H) == a_noun && has(g, h, a_pron) && has(g, h, a_indef);
    if (!has(g, h, a_cn) && !indefpron && !same(cite(H), L"those")) *c += 1.0;
  }
  if (has(g, f, a_motionp)) *c += 1.0;
  phrase* o = nullptr;
  if (rmodph(F, a_objprep, &o)) {
    if (pos(o) == a_noun && ph(g, o, a_tm)) {
      if (!has(g, h, a_tm) && !same(cite(F), L"per")) *c += has(g, h, a_propn) ? 3.0 : 2.0;
    } else if (has(g, h, a_tm)) {
      *c += 2.0;
    } else if (ph(g, o, a_way)) {
      *c += 2.0;
    } else if (pos(o) == a_verb) {
      if (has(g, f, a_pprefv)) *c += 4.0;
      if (has(g, f, a_pobjp)) *c += 1.0;
    }
  }
  return Esatisfied(g, F);
}

int nsubconjfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase*, feaset* f, feaset*, phrase**,
                list**, list**, list**, list**, double* c, double*) {
  phrase* C = nullptr;
  if (!rmodph(F, a_sccomp, &C)) return 0;
  bool free = has(g, f, a_oknsubconj) && (ph(g, C, a_ven) || ph(g, C, a_ving) || adjbits(C));
  if (!free) {
    if (pos(C) != a_noun && !same(cite(F), L"such that")) return 0;
    if (pos(C) == a_noun && same(cite(F), L"than")) return 0;
  }
  if (has(g, f, a_oknsubconj)) {
    *c += 2.0;
    if (punct == stok::comma) *c += 2.0;
  }
  return 1;
}

int ncomparfun(sgh* g, int, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
               phrase**, list**, list**, list**, list**, double* c, double*) {
  if (punct != 0 || !satorfill(g, F)) return 0;
  if (!has(g, h, a_ri1) && rmodslotopt(F, a_sccomp, a_n)) *c -= 1.0;
  phrase* x = nullptr;
  if (optat == a_sc) {
    if (has(g, f, a_thansc)) {
      if (than_counted_subject(g, F)) *c += kThanCountedSubjectCost;
      cst hc = cite(H);
      for (cst w : kMoreLess)
        if (same(hc, w)) return 1;
      if (lmodph(H, a_nadj, &x) && citein(cite(x), {L"more", L"less", L"fewer"})) return 1;
    }
    if (!has(g, f, a_assc)) return 0;
  } else if (optat != a_p) {
    return 0;
  }
  if (citein(cite(H), {L"as much", L"so much", L"as many", L"as little"}) ||
      (lmodph(H, a_ndet, &x) &&
       citein(cite(x), {L"as much", L"so much", L"as many", L"as few", L"as little", L"the same"}))) {
    *c -= 1.0;
    return 1;
  }
  mod* m = nullptr;
  phrase* a = nullptr;
  mod* am = nullptr;
  phrase* b = nullptr;
  if (mfirstlmod(H, &m, &a) && m->slotat == a_nadv && mfirstlmod(a, &am, &b) && am->slotat == a_adjpre &&
      same(cite(b), L"as")) {
    *c -= 1.0;
    return 1;
  }
  return 0;
}

}  // namespace qx
