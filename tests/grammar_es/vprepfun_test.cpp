// The verb's prepositional adjunct filler: hyphens, left adjuncts of
// non-finite verbs, "para" after an infinitive, relative clauses in the
// way, wh marks, and unfinished phrases.
#include "tests/grammar_es/fillfix.h"

namespace qx::estest {
namespace {

const Wd kComer{L"comer", nullptr, a_verb, {a_vinf}};
const Wd kPara{L"para", nullptr, a_prep, {a_ri1}};
const Wd kNoche{L"noche", nullptr, a_noun, {a_cn, a_tm, a_advnoun, a_sg}};

TEST(Vprepfun, HyphenAndNonFiniteLeftHeads) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {kPara, kNoche, {L"comiendo", L"comer", a_verb, {a_ving}}, kComer});
  // Joins "para" and "noche" into one phrase headed by the preposition, with the noun in its
  // a_objprep slot, so that the phrase counts as finished.
  phrase* pp = s.over(0, 2, 1, {}, {s.M(a_objprep, a_n, s.w[2])});
  // A hyphen refuses the phrase on either side, even with the infinitive, which does take it on
  // the left when there is no separator.
  EXPECT_FALSE(fill(g, vprepfun, 0, stok::hyphen, a_p, pp, s.w[4], 1.0).ok);
  EXPECT_FALSE(fill(g, vprepfun, 1, stok::hyphen, a_p, pp, s.w[4], 1.0).ok);
  EXPECT_FALSE(fill(g, vprepfun, 0, 0, a_p, pp, s.w[3], 1.0).ok);  // a gerund takes no left adjunct
  Fillout o = fill(g, vprepfun, 0, 0, a_p, pp, s.w[4], 1.0);
  ASSERT_TRUE(o.ok);
  EXPECT_TRUE(Hasffea(g, &o.hf, a_le2));
}

TEST(Vprepfun, ParaAfterAnInfinitive) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {kComer, kPara, kNoche, {L"ma\u00f1ana", nullptr, a_noun, {a_cn, a_sg}}});
  // The two phrases have the same span, 1 to 3, and differ only in their object: one noun carries
  // a_tm and a_advnoun, the other does not.
  phrase* tm = s.over(1, 3, 2, {}, {s.M(a_objprep, a_n, s.w[3])});
  phrase* plain = s.over(1, 3, 2, {}, {s.M(a_objprep, a_n, s.w[4])});
  // A plain object gives 1.0 - 5.0 = -4.0, the base for the cases below.
  EXPECT_DOUBLE_EQ(fill(g, vprepfun, 1, 0, a_p, plain, s.w[1], 1.0).cost, 1.0 - 5.0);
  Fillout o = fill(g, vprepfun, 1, 0, a_p, tm, s.w[1], 1.0);
  ASSERT_TRUE(o.ok);
  // The time noun brings 200.0 more than the plain one, and the total is -206.0.
  EXPECT_DOUBLE_EQ(o.cost, 1.0 - 205.0 - 2.0);  // and -2.0 for "para" with an adverbial noun
  EXPECT_TRUE(Hasffea(g, &o.hf, a_ri1));
  // With an adjective reading before "para": -10.0 more.
  s.reading(1, a_adj, {});
  EXPECT_DOUBLE_EQ(fill(g, vprepfun, 1, 0, a_p, tm, s.w[1], 1.0).cost, 1.0 - 215.0 - 2.0);
}

TEST(Vprepfun, RelativeClauseInTheWay) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {kComer, {L"pan", nullptr, a_noun, {a_cn}}, {L"que", nullptr, a_verb, {a_vfin}},
            {L"con", nullptr, a_prep, {}}});
  // "pan" with "que" attached as a_nrel becomes the object of the verb, which puts a relative
  // clause between the verb and "con".
  phrase* obj = s.over(1, 3, 2, {}, {s.M(a_nrel, a_n, s.w[3])});
  phrase* v = s.over(0, 3, 1, {}, {s.M(a_obj, a_n, obj)});
  EXPECT_FALSE(fill(g, vprepfun, 1, 0, a_p, s.w[4], v, 1.0).ok);
  // A second phrase over the same word "con", to which a_ri1 is added. That feature alone lifts
  // the refusal seen just above.
  phrase* ri1 = s.over(3, 4, 4);
  Addffea(g, &ri1->fea, a_ri1);
  EXPECT_TRUE(fill(g, vprepfun, 1, 0, a_p, ri1, v, 1.0).ok);
}

TEST(Vprepfun, WhMarksStayAndUnfinishedPhrasesFail) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"para", nullptr, a_prep, {a_wh}}, kComer});
  // A list with one a_objprep slot that has no filler, which is what makes the phrase unfinished.
  list* open = Mklist(PR(g), mkslot(g, a_objprep, 1, nullptr, 1, nullptr, nullptr), nullptr);
  phrase* unfinished = s.over(0, 1, 1, {}, {}, open);
  Fillout o = fill(g, vprepfun, 0, 0, a_p, unfinished, s.w[2], 1.0);
  // The head's features are written before the refusal and are not taken back. A caller must
  // therefore look at ok before it uses hf.
  EXPECT_FALSE(o.ok);
  EXPECT_TRUE(Hasffea(g, &o.hf, a_wh));
  EXPECT_TRUE(Hasffea(g, &o.hf, a_le4));
  EXPECT_EQ(gramfun(g, a_vprep), &vprepfun);
}

}  // namespace
}  // namespace qx::estest
