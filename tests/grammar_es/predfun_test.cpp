// The predicative complement filler: "es alto", participles after "ser",
// the coordinated infinitive complements of an adjective, and "sé".
#include "tests/grammar_es/fillfix.h"

namespace qx::estest {
namespace {

const Wd kEs{L"es", L"ser", a_verb, {a_vfin, a_vsg, a_vpers3}};

TEST(Predfun, PredicateAdjective) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {kEs, {L"alto", nullptr, a_adj, {a_sg, a_m}}});
  Fillout o = fill(g, predfun, 1, 0, a_a, s.w[2], s.w[1]);
  ASSERT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, -1.0);  // "ser" without its subject yet
  phrase* v = s.over(0, 1, 1);
  Addffea(g, &v->fea, a_vsubj);
  EXPECT_DOUBLE_EQ(fill(g, predfun, 1, 0, a_a, s.w[2], v).cost, 0.0);
  // After an object "que" clause: refused.
  phrase* withobj = s.over(0, 1, 1, {}, {s.M(a_obj, a_thatc, s.w[2])});
  EXPECT_FALSE(fill(g, predfun, 1, 0, a_a, s.w[2], withobj).ok);
}

TEST(Predfun, CoordinatedInfinitivesOfAnAdjective) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {kEs, {L"f\u00e1cil", nullptr, a_adj, {a_sg}}, {L"leer", nullptr, a_verb, {a_vinf}},
            {L"y", nullptr, a_verb, {a_vinf}}, {L"escribir", nullptr, a_verb, {a_vinf}}});
  phrase* coord = s.over(2, 5, 4, {s.M(a_lconj, 0, s.w[3])}, {s.M(a_rconj, 0, s.w[5])});
  phrase* adj = s.over(1, 5, 2, {}, {s.M(a_aobj, a_binf, coord)});
  Fillout o = fill(g, predfun, 1, 0, a_a, adj, s.w[1]);
  ASSERT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, -26.0);
}

TEST(Predfun, ParticipleAfterAParticipleOfSer) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"sido", L"ser", a_verb, {a_ven}}, {L"comido", L"comer", a_verb, {a_ven, a_pl}}});
  // Accepted at once: no agreement or adjective test is reached.
  Fillout o = fill(g, predfun, 1, 0, a_en, s.w[2], s.w[1]);
  ASSERT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, -3.0);  // -2.0 (no "por" slot) and -1.0 (bare participle)
}

TEST(Predfun, ImperativeSeAcceptsAtOnce) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"s\u00e9", L"ser", a_verb, {a_vimpr2sg}}, {L"bueno", nullptr, a_adj, {a_sg}}});
  list* open = Mklist(PR(g), mkslot(g, a_nobj, 2, nullptr, 1, nullptr, nullptr), nullptr);
  phrase* unfinished = s.over(1, 2, 2, {}, {}, open);
  EXPECT_TRUE(fill(g, predfun, 1, 0, a_a, unfinished, s.w[1]).ok);
  // A finite verb is not taken at once: it goes on to the next test.
  phrase* withobj = s.over(0, 1, 1, {}, {s.M(a_obj, a_thatc, s.w[2])});
  phrase* fin = s.over(1, 2, 2);
  fin->fea = h.F(a_verb, {a_vfin});
  EXPECT_TRUE(fill(g, predfun, 1, 0, a_a, s.w[2], withobj).ok);
  EXPECT_FALSE(fill(g, predfun, 1, 0, a_n, fin, withobj).ok);
}

TEST(Predfun, FillerTableHoldsIt) {
  EsHandle h;
  EXPECT_EQ(gramfun(h.g, a_pred), &predfun);
}

}  // namespace
}  // namespace qx::estest
