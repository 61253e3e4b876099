// The auxiliary's complement filler: "Juan ha comido", participles of the
// auxiliary itself, and the perfect followed by an infinitive.
#include "tests/grammar_es/fillfix.h"

namespace qx::estest {
namespace {

TEST(Auxcompfun, PerfectParticiple) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"Juan", nullptr, a_noun, {a_propn, a_sg}},
            {L"ha", L"haber", a_verb, {a_vfin, a_vsg, a_vpers3}, L"have_perf"},
            {L"comido", L"comer", a_verb, {a_ven}, L"comer1"}, {L"ir", nullptr, a_verb, {a_vinf}},
            {L"habido", L"haber", a_verb, {a_ven}, L"have_perf"}});
  Fillout o = fill(g, auxcompfun, 1, 0, a_ena, s.w[3], s.w[2]);
  ASSERT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, -1.0);  // no left modifier: -1.0
  EXPECT_FALSE(fill(g, auxcompfun, 1, stok::comma, a_ena, s.w[3], s.w[2]).ok);
  EXPECT_FALSE(fill(g, auxcompfun, 1, 0, a_ena, s.w[5], s.w[2]).ok);  // the auxiliary's own participle
  // A participle with a comp modifier before an infinitive: -100.0.
  phrase* withcomp = s.over(2, 3, 3, {}, {s.M(a_comp, a_p, s.w[4])});
  EXPECT_DOUBLE_EQ(fill(g, auxcompfun, 1, 0, a_ena, withcomp, s.w[2]).cost, -101.0);
}

TEST(Auxcompfun, FillerTableHoldsIt) {
  EsHandle h;
  EXPECT_EQ(gramfun(h.g, a_auxcomp), &auxcompfun);
}

}  // namespace
}  // namespace qx::estest
