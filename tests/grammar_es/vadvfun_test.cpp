// The verb's adverb adjunct filler: relative adverbs, "más" as a left
// adverb, adverbs that refuse a side, time nouns and possessives.
#include "tests/grammar_es/fillfix.h"

namespace qx::estest {
namespace {

const Wd kCome{L"come", L"comer", a_verb, {a_vfin, a_vsg, a_vpers3}};
const Wd kQuedan{L"quedan", L"quedar", a_verb, {a_vfin, a_vpl, a_vpers3}};

TEST(Vadvfun, RelativeAdverbs) {
  EsHandle h;
  sgh* g = h.g;
  // The words of a Seg are numbered from 1, so w[1] is "donde" and w[2] is "come". In fill, the
  // argument after the filler picks the side (0 left, 1 right), the next is the separator, then
  // come the adjunct, the head and the starting cost.
  Seg s(h, {{L"donde", nullptr, a_adv, {a_reladv}}, kCome});
  Fillout o = fill(g, vadvfun, 0, 0, a_av, s.w[1], s.w[2], 1.0);
  ASSERT_TRUE(o.ok);
  EXPECT_TRUE(Hasffea(g, &o.hf, a_le4));
  EXPECT_TRUE(Hasffea(g, &o.hf, a_relvp));
  // The same pair fails on the right side, and again on the left once a comma separates the two.
  EXPECT_FALSE(fill(g, vadvfun, 1, 0, a_av, s.w[1], s.w[2], 1.0).ok);
  EXPECT_FALSE(fill(g, vadvfun, 0, stok::comma, a_av, s.w[1], s.w[2], 1.0).ok);
}

TEST(Vadvfun, MasAsALeftAdverb) {
  EsHandle h;
  sgh* g = h.g;
  {
    // "más come": accepted at once, no le1 for the verb.
    Seg s(h, {{L"m\u00e1s", nullptr, a_adv, {}}, kCome});
    Fillout o = fill(g, vadvfun, 0, 0, a_av, s.w[1], s.w[2], 1.0);
    ASSERT_TRUE(o.ok);
    EXPECT_FALSE(Hasffea(g, &o.hf, a_le1));
    // The starting cost of 1.0 comes back unchanged, so this path adds nothing.
    EXPECT_DOUBLE_EQ(o.cost, 1.0);
  }
  {
    // "lo que más come": refused; with a verb like "quedar" it is taken.
    Seg s(h, {{L"lo que", nullptr, a_noun, {a_pron}}, {L"m\u00e1s", nullptr, a_adv, {}}, kCome, kQuedan});
    // Adjunct and context are the same in both calls and only the head differs, so the verb alone
    // decides the outcome. Here "más" has a word before it, unlike in the block above.
    EXPECT_FALSE(fill(g, vadvfun, 0, 0, a_av, s.w[2], s.w[3], 1.0).ok);
    EXPECT_TRUE(fill(g, vadvfun, 0, 0, a_av, s.w[2], s.w[4], 1.0).ok);
  }
}

TEST(Vadvfun, SidesAnAdverbRefuses) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {kCome, {L"a", nullptr, a_adv, {a_notleftmod}}, {L"b", nullptr, a_adv, {a_notleftmod, a_ri1}},
            {L"c", nullptr, a_adv, {a_notrightmod}}, {L"d", nullptr, a_adv, {a_initialmod}}});
  // a_notleftmod alone refuses the left side. The next word carries a_ri1 as well, and that is
  // enough to let it through.
  EXPECT_FALSE(fill(g, vadvfun, 0, 0, a_av, s.w[2], s.w[1], 1.0).ok);
  EXPECT_TRUE(fill(g, vadvfun, 0, 0, a_av, s.w[3], s.w[1], 1.0).ok);
  // On the right side both a_notrightmod and a_initialmod refuse.
  EXPECT_FALSE(fill(g, vadvfun, 1, 0, a_av, s.w[4], s.w[1], 1.0).ok);
  EXPECT_FALSE(fill(g, vadvfun, 1, 0, a_av, s.w[5], s.w[1], 1.0).ok);
  Fillout o = fill(g, vadvfun, 1, 0, a_av, s.w[2], s.w[1], 1.0);
  ASSERT_TRUE(o.ok);
  EXPECT_TRUE(Hasffea(g, &o.hf, a_ri1));
}

TEST(Vadvfun, TimeNouns) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {kCome, {L"la", nullptr, a_det, {}}, {L"semana", nullptr, a_noun, {a_cn, a_tm, a_advnoun, a_sg}},
            {L"semanas", L"semana", a_noun, {a_cn, a_tm, a_advnoun, a_pl}}, {L"su", nullptr, a_det, {a_possdet}},
            {L"ma\u00f1ana", nullptr, a_noun, {a_cn, a_tm, a_advnoun, a_tma}}, {L"salir", nullptr, a_verb, {a_vinf}}});
  double sg = fill(g, vadvfun, 1, 0, a_n, s.w[3], s.w[1], 1.0).cost;
  double pl = fill(g, vadvfun, 1, 0, a_n, s.w[4], s.w[1], 1.0).cost;
  // Subtracting the two costs cancels whatever both nouns share, leaving 5.0 - 2.0 = 3.0.
  EXPECT_DOUBLE_EQ(sg - pl, 3.0);  // +5.0 singular, +2.0 plural
  // Covers words 5 and 6 with "mañana" as head and "su" as its determiner; the possessive makes
  // the filler refuse the noun.
  phrase* su = s.over(4, 6, 6, {s.M(a_ndet, a_dt, s.w[5])});
  EXPECT_FALSE(fill(g, vadvfun, 1, 0, a_n, su, s.w[1], 1.0).ok);
  // "mañana" before "salir", no determiner: -10.0.
  double before = fill(g, vadvfun, 0, 0, a_n, s.w[6], s.w[7], 1.0).cost;
  phrase* other = s.over(6, 7, 7);
  // The phrase keeps the position of "salir" but takes the head of "come", so the difference
  // between the two costs comes from the head word alone.
  other->head = s.w[1]->head;
  double elsewhere = fill(g, vadvfun, 0, 0, a_n, s.w[6], other, 1.0).cost;
  EXPECT_DOUBLE_EQ(before - elsewhere, -10.0);
  // The grammar must reach this same function through its slot name.
  EXPECT_EQ(gramfun(g, a_vadv), &vadvfun);
}

}  // namespace
}  // namespace qx::estest
