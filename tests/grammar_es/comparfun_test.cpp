// The verb's comparative adjunct filler: "como" with and without "tanto"
// on the verb, punctuation, and unfinished phrases.
#include "tests/grammar_es/fillfix.h"

namespace qx::estest {
namespace {

TEST(Vcomparfun, ComoPhrases) {
  EsHandle h;
  sgh* g = h.g;
  // "come tanto como Juan"
  Seg s(h, {{L"come", L"comer", a_verb, {a_vfin, a_vsg, a_vpers3}}, {L"tanto", nullptr, a_adv, {}},
            {L"como", nullptr, a_prep, {}}, {L"Juan", nullptr, a_noun, {a_propn, a_sg}}});
  phrase* como = s.over(2, 4, 3, {}, {s.M(a_objprep, a_n, s.w[4])});
  phrase* tanto = s.over(0, 2, 1, {}, {s.M(a_vadv, a_av, s.w[2])});
  Fillout o = fill(g, vcomparfun, 1, 0, a_p, como, tanto, 1.0);
  ASSERT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, -1.0);
  Fillout plain = fill(g, vcomparfun, 1, 0, a_p, como, s.w[1], 1.0);
  ASSERT_TRUE(plain.ok);  // no comparative word needed on the verb
  EXPECT_DOUBLE_EQ(plain.cost, 1.0);
  EXPECT_FALSE(fill(g, vcomparfun, 1, stok::comma, a_p, como, tanto, 1.0).ok);
  list* open = Mklist(PR(g), mkslot(g, a_objprep, 3, nullptr, 1, nullptr, nullptr), nullptr);
  EXPECT_FALSE(fill(g, vcomparfun, 1, 0, a_p, s.over(2, 3, 3, {}, {}, open), tanto, 1.0).ok);
  EXPECT_EQ(gramfun(g, a_vcompar), &vcomparfun);
}

}  // namespace
}  // namespace qx::estest
