// The complement fillers of auxiliaries, "to", prepositions, subordinating
// conjunctions and the clause slots, and the extraposed clause of an "it"
// subject, over hand-made English segments.
#include <vector>

#include "base/tokrec.h"
#include "grammar_en/fillers.h"
#include "tests/grammar_en/fillfix.h"

namespace qx::entest {
namespace {

const Wd kComma{L",", nullptr, 0, {}};
const Wd kGo{L"go", nullptr, a_verb, {a_vinf}};
const Wd kTo{L"to", nullptr, a_prep, {}};

// One fill: filler word f, head word h (one-word phrases), punctuation.
struct Case {
  const char* what;
  std::vector<Wd> words;
  int f, h;
  int optat;
  int punct;
  bool ok;
  double cost;
};

void run_cases(FillFn fn, const std::vector<Case>& cases) {
  for (const Case& k : cases) {
    EnHandle h;
    Seg s(h, k.words);
    Fillout o = fill(h.g, fn, k.f > k.h ? 1 : 0, k.punct, k.optat, s.w[k.f], s.w[k.h]);
    EXPECT_EQ(o.ok != 0, k.ok) << k.what;
    if (k.ok && o.ok) {
      EXPECT_DOUBLE_EQ(o.cost, k.cost) << k.what;
    }
  }
}

TEST(Auxcompfun, BareInfinitives) {
  const Wd will{L"will", nullptr, a_verb, {a_vfin, a_vpres}};
  const Wd need{L"need", nullptr, a_verb, {a_vfin, a_vpres}};
  const Wd needq{L"need", nullptr, a_verb, {a_vfin, a_vpres, a_q}};
  const Wd done{L"done", L"do", a_verb, {a_ven}};
  Wd doit{L"do", nullptr, a_verb, {a_vinf}};
  run_cases(auxcompfun, {
      {"will go", {will, kGo}, 2, 1, a_binf, 0, true, -1.0},
      {"will, go", {will, kComma, kGo}, 2, 1, a_binf, stok::comma, false, 0.0},
      {"will to go", {will, kTo, kGo}, 3, 1, a_binf, 0, false, 0.0},
      {"need go", {need, kGo}, 2, 1, a_binf, 0, false, 0.0},
      {"need we go", {needq, kGo}, 2, 1, a_binf, 0, true, -1.0},
      {"done go", {done, kGo}, 2, 1, a_binf, 0, false, 0.0},
  });
  // The main-verb sense of "do" after an auxiliary is not a bare infinitive.
  EnHandle h;
  Seg s(h, {will, doit});
  s.w[2]->head->sense = h.S(L"do1");
  EXPECT_FALSE(fill(h.g, auxcompfun, 1, 0, a_binf, s.w[2], s.w[1]).ok);
  // An adverb between auxiliary and verb; "not" earns nothing.
  const Wd really{L"really", nullptr, a_adv, {}};
  const Wd notw{L"not", nullptr, a_adv, {}};
  Seg t(h, {will, really, notw, kGo});
  EXPECT_DOUBLE_EQ(fill(h.g, auxcompfun, 1, 0, a_binf, t.over(1, 4, 4, {t.M(a_vadv, a_av, t.w[2])}, {}, {a_le1}),
                        t.w[1])
                       .cost,
                   -1.0);
  EXPECT_DOUBLE_EQ(fill(h.g, auxcompfun, 1, 0, a_binf, t.over(2, 4, 4, {t.M(a_vadv, a_av, t.w[3])}, {}, {a_le1}),
                        t.w[1])
                       .cost,
                   0.0);
}

TEST(Objprepfun, PrepositionObjects) {
  const Wd house{L"house", nullptr, a_noun, {a_cn, a_sg}};
  const Wd he{L"he", nullptr, a_noun, {a_pron, a_nom, a_sg}};
  const Wd monday{L"Monday", nullptr, a_noun, {a_propn, a_tm, a_sg}};
  const Wd by{L"by", nullptr, a_prep, {}};
  const Wd iff{L"if", nullptr, a_subconj, {}};
  const Wd run{L"run", nullptr, a_noun, {a_cn, a_sg}};
  run_cases(objprepfun, {
      {"to the house", {kTo, house}, 2, 1, a_n, 0, true, 0.0},
      {"to, house", {kTo, kComma, house}, 2, 1, a_n, stok::comma, false, 0.0},
      {"to he", {kTo, he}, 2, 1, a_n, 0, false, 0.0},
      {"by Monday", {by, monday}, 2, 1, a_n, 0, true, -2.0},
      {"to if", {kTo, iff}, 2, 1, a_wh, 0, false, 0.0},
  });
  // "to run": a verb reading after "to" makes the preposition costly.
  EnHandle h;
  Seg s(h, {kTo, run});
  s.reading(2, a_verb, {a_vinf});
  Fillout o = fill(h.g, objprepfun, 1, 0, a_n, s.w[2], s.w[1]);
  ASSERT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, 3.5);
  Seg t(h, {by, monday});
  Fillout tm = fill(h.g, objprepfun, 1, 0, a_n, t.w[2], t.w[1]);
  EXPECT_TRUE(Hasffea(h.g, &tm.hf, a_timepp));
}

TEST(Sccompfun, ClausesAndPhrasesAfterConjunctions) {
  const Wd iff{L"if", nullptr, a_subconj, {}};
  const Wd because{L"because", nullptr, a_subconj, {}};
  const Wd he{L"he", nullptr, a_noun, {a_pron, a_perspron, a_nom, a_sg}};
  const Wd anyone{L"anyone", nullptr, a_noun, {a_pron, a_sg}};
  const Wd left{L"left", L"leave", a_verb, {a_vfin, a_vpast, a_vsubj}};
  const Wd gone{L"gone", L"go", a_verb, {a_ven}};
  run_cases(sccompfun, {
      {"if he", {iff, he}, 2, 1, a_n, 0, false, 0.0},
      {"if anyone", {iff, anyone}, 2, 1, a_n, 0, true, 2.0},
      {"because he left", {because, left}, 2, 1, a_bfin, 0, true, 0.0},
      {"because, he left", {because, kComma, left}, 2, 1, a_bfin, stok::comma, false, 0.0},
      {"because gone: no subject, no comparison", {because, gone}, 2, 1, a_bfin, 0, false, 0.0},
  });
}

TEST(Clauseslots, PunctuationAndCoordination) {
  const Wd forw{L"for", nullptr, a_forto, {}};
  const Wd tow{L"to", nullptr, a_infto, {}};
  run_cases(forcompfun, {
      {"for him to go", {forw, kGo}, 2, 1, a_inf, 0, true, 0.0},
      {"for, to go", {forw, kComma, kGo}, 2, 1, a_inf, stok::comma, false, 0.0},
  });
  run_cases(tocompfun, {
      {"to go", {tow, kGo}, 2, 1, a_binf, 0, true, 0.0},
      {"to, go", {tow, kComma, kGo}, 2, 1, a_binf, stok::comma, false, 0.0},
  });
  run_cases(subinfcompfun, {
      {"go", {tow, kGo}, 2, 1, a_binf, 0, true, 0.0},
      {", go", {tow, kComma, kGo}, 2, 1, a_binf, stok::comma, false, 0.0},
  });
}

TEST(Vextrafun, ItSubjectAndPredicate) {
  EnHandle h;
  sgh* g = h.g;
  const Wd it{L"it", nullptr, a_noun, {a_pron, a_sg}};
  const Wd he{L"he", nullptr, a_noun, {a_pron, a_sg}};
  const Wd is{L"is", L"be", a_verb, {a_vfin, a_vpres, a_sg}};
  const Wd over{L"over", nullptr, a_prep, {}};
  const Wd happy{L"happy", nullptr, a_adj, {}};
  const Wd that{L"that", nullptr, a_thatconj, {}};
  Seg s(h, {it, is, over, that, he, happy});
  phrase* clause = s.over(3, 5, 4);
  struct Row {
    const char* what;
    phrase* verb;
    int punct;
    bool ok;
  };
  std::vector<Row> rows = {
      {"it is over that", s.over(0, 3, 2, {s.M(a_subj, a_n, s.w[1])}, {s.M(a_pred, a_p, s.w[3])}), 0, true},
      {"it is over, that", s.over(0, 3, 2, {s.M(a_subj, a_n, s.w[1])}, {s.M(a_pred, a_p, s.w[3])}), stok::comma,
       false},
      {"he is over that", s.over(0, 3, 2, {s.M(a_subj, a_n, s.w[5])}, {s.M(a_pred, a_p, s.w[3])}), 0, false},
      {"it is happy that", s.over(0, 3, 2, {s.M(a_subj, a_n, s.w[1])}, {s.M(a_pred, a_a, s.w[6])}), 0, false},
      {"it is (no predicate)", s.over(0, 2, 2, {s.M(a_subj, a_n, s.w[1])}), 0, false},
  };
  for (const Row& r : rows) {
    Fillout o = fill(g, vextrafun, 1, r.punct, a_fin, clause, r.verb);
    EXPECT_EQ(o.ok != 0, r.ok) << r.what;
    if (r.ok && o.ok) {
      EXPECT_DOUBLE_EQ(o.cost, -2.0) << r.what;
    }
  }
}

}  // namespace
}  // namespace qx::entest
