// Participle and gerund adjuncts over hand-made English segments: the
// infinitive of purpose, participles after a comma, possessives before a
// gerund, and noun-participle compounds.
#include <vector>

#include "base/tokrec.h"
#include "grammar_en/fillers.h"
#include "tests/grammar_en/fillfix.h"

namespace qx::entest {
namespace {

const Wd kComma{L",", nullptr, 0, {}};

TEST(Vnfvpfun, InfinitivesAndParticiples) {
  EnHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"left", L"leave", a_verb, {a_vfin, a_vpast, a_vsubj}},
            {L"to", nullptr, a_infto, {}},
            {L"rest", nullptr, a_verb, {a_vinf}},
            kComma,
            {L"tired", L"tire", a_verb, {a_ven, a_vipass}}});
  phrase* v = s.over(0, 1, 1, {}, {}, {a_le1, a_le2});
  // "left to rest": the verb may end here, and the adjunct closes it.
  Fillout inf = fill(g, vnfvpfun, 1, 0, a_inf, s.over(1, 3, 2), v, 0);
  ASSERT_TRUE(inf.ok);
  EXPECT_DOUBLE_EQ(inf.cost, 0.0);
  EXPECT_TRUE(Hasffea(g, &inf.hf, a_vlast));
  // "left, tired" at the end: the comma needs no partner there.
  Fillout en = fill(g, vnfvpfun, 1, stok::comma, a_en, s.over(3, 4, 4), s.over(0, 3, 1, {}, {}, {a_ri1}), 0);
  ASSERT_TRUE(en.ok);
  EXPECT_DOUBLE_EQ(en.cost, 0.0);
  // A participle on the left needs a comma.
  EXPECT_FALSE(fill(g, vnfvpfun, 0, 0, a_en, s.w[4], s.w[1], 0).ok);
}

// "went to work": when "to" may start the verb's place complement and a
// noun may follow it, the infinitive of purpose costs 2.0 more.
TEST(Vnfvpfun, InfinitiveOrPlaceAfterTo) {
  EnHandle h;
  sgh* g = h.g;
  slotopt lo{};
  lo.optat = a_lo;
  Seg s(h, {{L"went", L"go", a_verb, {a_vfin, a_vpast, a_vsubj}},
            {L"to", nullptr, a_infto, {}},
            {L"work", nullptr, a_verb, {a_vinf}}});
  s.reading(3, a_noun, {a_cn, a_sg});
  phrase* went = s.over(0, 1, 1, {}, {}, {a_le1, a_le2});
  phrase* place = s.over(0, 1, 1, {}, {}, {a_le1, a_le2});
  place->slots = Mklist(PR(g), mkslot(g, a_comp, 1, nullptr, 0, Mklist(PR(g), &lo, nullptr), nullptr), nullptr);
  EXPECT_DOUBLE_EQ(fill(g, vnfvpfun, 1, 0, a_inf, s.over(1, 3, 2), place, 0).cost, 2.0);
  EXPECT_DOUBLE_EQ(fill(g, vnfvpfun, 1, 0, a_inf, s.over(1, 3, 2), went, 0).cost, 0.0);
  // "to rest": no noun after "to".
  Seg t(h, {{L"went", L"go", a_verb, {a_vfin, a_vpast, a_vsubj}},
            {L"to", nullptr, a_infto, {}},
            {L"rest", nullptr, a_verb, {a_vinf}}});
  phrase* place2 = t.over(0, 1, 1, {}, {}, {a_le1, a_le2});
  place2->slots = place->slots;
  EXPECT_DOUBLE_EQ(fill(g, vnfvpfun, 1, 0, a_inf, t.over(1, 3, 2), place2, 0).cost, 0.0);
}

TEST(Vdetfun, PossessivesAndArticlesBeforeGerunds) {
  struct Row {
    const char* what;
    std::vector<Wd> words;
    int optat;
    bool ok;
    double cost;
  };
  const Wd reading{L"reading", L"read", a_verb, {a_ving}};
  const std::vector<Row> rows = {
      {"John's reading", {{L"John's", L"John", a_noun, {a_propn, a_gen, a_sg}}, reading}, a_n, true, -0.5},
      {"the boys' reading", {{L"boys", L"boy", a_noun, {a_cn, a_pl}}, {L"'", nullptr, 0, {}}, reading}, a_n, true,
       -0.5},
      {"the boys reading", {{L"boys", L"boy", a_noun, {a_cn, a_pl}}, reading}, a_n, false, 0.0},
      {"his reading", {{L"his", nullptr, a_det, {a_possdet}}, reading}, a_dt, true, -1.0},
      {"no reading", {{L"no", nullptr, a_det, {}}, reading}, a_dt, true, 0.0},
      {"some reading", {{L"some", nullptr, a_det, {}}, reading}, a_dt, false, 0.0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    Seg s(h, r.words);
    Fillout o = fill(h.g, vdetfun, 0, 0, r.optat, s.w[1], s.w[2], 0);
    EXPECT_EQ(o.ok != 0, r.ok) << r.what;
    if (r.ok && o.ok) {
      EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.what;
    }
  }
}

TEST(Vnounfun, CompoundsWithParticiples) {
  EnHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"state", nullptr, a_noun, {a_cn, a_sg}}, {L"owned", L"own", a_verb, {a_ven}},
            {L"fund", nullptr, a_noun, {a_cn, a_sg}}, {L"raising", L"raise", a_verb, {a_ving}}});
  EXPECT_DOUBLE_EQ(fill(g, vnounfun, 0, stok::hyphen, a_n, s.w[1], s.w[2], 0).cost, -1.0);
  EXPECT_DOUBLE_EQ(fill(g, vnounfun, 0, 0, a_n, s.w[1], s.w[2], 0).cost, 5.0);
  EXPECT_FALSE(fill(g, vnounfun, 0, stok::comma, a_n, s.w[3], s.w[4], 0).ok);
  Fillout ger = fill(g, vnounfun, 0, stok::hyphen, a_n, s.w[3], s.w[4], 0);
  ASSERT_TRUE(ger.ok);
  EXPECT_TRUE(Hasffea(g, &ger.hf, a_gerund));
  // A noun is no compound with a finite verb.
  EXPECT_FALSE(fill(g, vnounfun, 0, 0, a_n, s.w[1], s.w[3], 0).ok);
}

}  // namespace
}  // namespace qx::entest
