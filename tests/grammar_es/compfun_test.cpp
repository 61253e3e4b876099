// The verb's second-complement filler: the distance from the object,
// complements after a comma, particles, and "considerar" with an adjective.
#include "base/term.h"
#include "tests/grammar_es/fillfix.h"

namespace qx::estest {
namespace {

const Wd kPuso{L"puso", L"poner", a_verb, {a_vfin, a_vsg, a_vpers3}};
const Wd kX{L"x", nullptr, a_noun, {a_cn}};
const Wd kEn{L"en", nullptr, a_prep, {}};

// "puso" then an object of one word and n more words of the verb phrase.
std::vector<Wd> words(int n) {
  std::vector<Wd> w{kPuso, kX};
  for (int i = 0; i < n; ++i) w.push_back(kX);
  w.push_back(kEn);
  return w;
}

TEST(Compfun, DistanceFromTheObject) {
  EsHandle h;
  sgh* g = h.g;
  {
    Seg s(h, words(6));  // object word 2, six words, then "en"
    phrase* v = s.over(0, 8, 1, {}, {s.M(a_obj, a_n, s.w[2])});
    Fillout o = fill(g, compfun, 1, 0, a_p, s.w[9], v);
    ASSERT_TRUE(o.ok);
    EXPECT_NEAR(o.cost, 0.6, 1e-9);
  }
  {
    Seg s(h, words(11));
    phrase* v = s.over(0, 13, 1, {}, {s.M(a_obj, a_n, s.w[2])});
    EXPECT_FALSE(fill(g, compfun, 1, 0, a_p, s.w[14], v).ok);
    phrase* ten = s.over(0, 12, 1, {}, {s.M(a_obj, a_n, s.w[2])});
    EXPECT_TRUE(fill(g, compfun, 1, 0, a_p, s.w[14], ten).ok);
  }
}

TEST(Compfun, AfterACommaOnlyWhenTheObjectHasOne) {
  EsHandle h;
  sgh* g = h.g;
  {
    Seg s(h, {kPuso, kX, {L",", nullptr, 0, {}}, kEn});
    phrase* v = s.over(0, 2, 1, {}, {s.M(a_obj, a_n, s.over(1, 2, 2))});
    EXPECT_FALSE(fill(g, compfun, 1, stok::comma, a_p, s.w[3], v).ok);
  }
  {
    Seg s(h, {kPuso, kX, {L",", nullptr, 0, {}}, kX, {L",", nullptr, 0, {}}, kEn});
    phrase* v = s.over(0, 3, 1, {}, {s.M(a_obj, a_n, s.over(1, 3, 2))});
    EXPECT_TRUE(fill(g, compfun, 1, stok::comma, a_p, s.w[4], v).ok);
  }
}

TEST(Compfun, Particles) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {kPuso, {L"arriba", nullptr, a_adv, {}}, {L"abajo", nullptr, a_adv, {a_ri1}}});
  Fillout o = fill(g, compfun, 1, 0, a_pt, s.w[2], s.w[1]);
  ASSERT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, -1.0);
  EXPECT_FALSE(fill(g, compfun, 1, 0, a_pt, s.w[3], s.w[1]).ok);  // an adverb with ri1
  phrase* verb = s.over(1, 2, 2);
  verb->fea = h.F(a_verb, {a_vfin});
  EXPECT_FALSE(fill(g, compfun, 1, 0, a_pt, verb, s.w[1]).ok);  // a finite verb is no particle
}

TEST(Compfun, ConsiderarTakesAnAdjectiveAtOnce) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"considera", L"considerar", a_verb, {a_vfin, a_vsg, a_vpers3}}, kX,
            {L"tonto", nullptr, a_adj, {a_sg}}, {L"pone", L"poner", a_verb, {a_vfin}}});
  phrase* v = s.over(0, 2, 1, {}, {s.M(a_obj, a_n, s.w[2])});
  Fillout o = fill(g, compfun, 1, 0, a_a, s.w[3], v);
  ASSERT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, 2.0);  // a predicate of the object: +2.0
  // Another verb goes on to the closing tests; after a comma it is refused.
  phrase* p = s.over(3, 4, 4, {}, {s.M(a_obj, a_n, s.w[2])});
  EXPECT_FALSE(fill(g, compfun, 1, stok::comma, a_a, s.w[3], p).ok);
}

TEST(Compfun, FillerTableHoldsIt) {
  EsHandle h;
  EXPECT_EQ(gramfun(h.g, a_comp), &compfun);
}

}  // namespace
}  // namespace qx::estest
