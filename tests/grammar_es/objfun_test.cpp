// The direct-object filler over hand-made segments: pronoun case and
// position, the personal "a", fronted clauses before verbs of saying,
// complement length, and objects that could be adverbs.
#include "tests/grammar_es/fillfix.h"

namespace qx::estest {
namespace {

const Wd kCome{L"come", L"comer", a_verb, {a_vfin, a_vsg, a_vpers3, a_vind}};
const Wd kComer{L"comer", nullptr, a_verb, {a_vinf}};
const Wd kLo{L"lo", nullptr, a_noun, {a_pron, a_perspron, a_acc, a_nom, a_dat, a_procprn, a_sg}};

TEST(Objfun, PronounObjects) {
  EsHandle h;
  sgh* g = h.g;
  {
    // "lo come": a proclitic object; the verb gains vobjc and le1.
    Seg s(h, {kLo, kCome});
    Fillout o = fill(g, objfun, 0, 0, a_n, s.w[1], s.w[2]);
    ASSERT_TRUE(o.ok);
    EXPECT_FALSE(Hasffea(g, &o.ff, a_nom));
    EXPECT_FALSE(Hasffea(g, &o.ff, a_dat));
    EXPECT_TRUE(Hasffea(g, &o.ff, a_acc));
    EXPECT_TRUE(Hasffea(g, &o.hf, a_vobjc));
    EXPECT_TRUE(Hasffea(g, &o.hf, a_le1));
    // Not accusative: refused.
    phrase* nom = s.over(0, 1, 1);
    Delffea(g, &nom->fea, a_acc);
    EXPECT_FALSE(fill(g, objfun, 0, 0, a_n, nom, s.w[2]).ok);
    // A verb that already has a left subject mark takes no proclitic.
    phrase* v = s.over(1, 2, 2);
    Addffea(g, &v->fea, a_le2);
    EXPECT_FALSE(fill(g, objfun, 0, 0, a_n, s.w[1], v).ok);
  }
  {
    // After a finite verb a pronoun needs a relative clause; "lo" with one costs 0.0.
    Seg s(h, {kCome, kLo, {L"que", nullptr, a_verb, {a_vfin}}});
    EXPECT_FALSE(fill(g, objfun, 1, 0, a_n, s.w[2], s.w[1]).ok);
    phrase* lorel = s.over(1, 3, 2, {}, {s.M(a_nrel, a_n, s.w[3])});
    Fillout o = fill(g, objfun, 1, 0, a_n, lorel, s.w[1]);
    ASSERT_TRUE(o.ok);
    EXPECT_DOUBLE_EQ(o.cost, 0.0);
  }
  {
    // "comerlo": an enclitic on an infinitive, +1.0.
    Seg s(h, {kComer, kLo});
    Fillout o = fill(g, objfun, 1, 0, a_n, s.w[2], s.w[1]);
    ASSERT_TRUE(o.ok);
    EXPECT_DOUBLE_EQ(o.cost, 1.0);
  }
}

TEST(Objfun, LeftNounObjectsAndRightReflexivesAreRefused) {
  EsHandle h;
  Seg s(h, {{L"pan", nullptr, a_noun, {a_cn, a_sg}}, kCome,
            {L"se", nullptr, a_noun, {a_pron, a_perspron, a_reflprn, a_acc, a_procprn}}});
  EXPECT_FALSE(fill(h.g, objfun, 0, 0, a_n, s.w[1], s.w[2]).ok);
  EXPECT_FALSE(fill(h.g, objfun, 1, 0, a_rflx, s.w[3], s.w[2]).ok);
}

TEST(Objfun, HumanObjectWithAndWithoutPersonalA) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"ve", L"ver", a_verb, {a_vfin, a_vsg, a_vpers3}}, {L"a", nullptr, a_prep, {}},
            {L"ni\u00f1o", nullptr, a_noun, {a_cn, a_sg, a_h}}, {L"mesa", nullptr, a_noun, {a_cn, a_sg}}});
  EXPECT_DOUBLE_EQ(fill(g, objfun, 1, 0, a_n, s.over(2, 3, 3), s.w[1]).cost, 1.0);
  phrase* an = s.over(1, 3, 2, {}, {s.M(a_objprep, a_n, s.w[3])});
  Fillout o = fill(g, objfun, 1, 0, a_a, an, s.w[1]);
  ASSERT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, -1.0);
  // "a" with a thing: refused; "a" without an object: refused.
  phrase* amesa = s.over(1, 4, 2, {}, {s.M(a_objprep, a_n, s.w[4])});
  EXPECT_FALSE(fill(g, objfun, 1, 0, a_a, amesa, s.w[1]).ok);
  EXPECT_FALSE(fill(g, objfun, 1, 0, a_a, s.w[2], s.w[1]).ok);
}

TEST(Objfun, FrontedClauseBeforeAVerbOfSaying) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"llueve", L"llover", a_verb, {a_vfin, a_vsubj}}, {L",", nullptr, 0, {}},
            {L"dijo", L"decir", a_verb, {a_vfin, a_sayv, a_vsg, a_vpers3}}});
  Fillout o = fill(g, objfun, 0, stok::comma, a_fin, s.w[1], s.w[2]);
  ASSERT_TRUE(o.ok);
  EXPECT_TRUE(Hasffea(g, &o.hf, a_le4));
  EXPECT_FALSE(fill(g, objfun, 0, 0, a_fin, s.w[1], s.w[2]).ok);  // no comma
}

TEST(Objfun, LongPrepositionalComplementCosts) {
  EsHandle h;
  std::vector<Wd> words{kCome, {L"pan", nullptr, a_noun, {a_cn, a_sg}}};
  for (int i = 0; i < 5; ++i) words.push_back({L"x", nullptr, a_noun, {}});
  Seg s(h, words);
  phrase* pp = s.over(2, 7, 3);
  phrase* v = s.over(0, 7, 1, {}, {s.M(a_vprep, a_p, pp)});
  EXPECT_DOUBLE_EQ(fill(h.g, objfun, 1, 0, a_n, s.w[2], v).cost, 2.0);  // 1.0 + 0.5 x 2
}

TEST(Objfun, ObjectThatCouldBeAnAdverb) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {kCome, {L"bien", nullptr, a_noun, {a_cn}}, {L"fin de semana", nullptr, a_noun, {a_cn}},
            {L"Bien", nullptr, a_noun, {a_propn}}});
  for (int n : {2, 3, 4}) s.reading(n, a_adv, {});
  EXPECT_FALSE(fill(g, objfun, 1, 0, a_n, s.w[2], s.w[1]).ok);
  EXPECT_TRUE(fill(g, objfun, 1, 0, a_n, s.w[3], s.w[1]).ok);  // a blank in the citation
  EXPECT_TRUE(fill(g, objfun, 1, 0, a_n, s.w[4], s.w[1]).ok);  // a proper noun
}

TEST(Objfun, FillerTableHoldsTheObjectFiller) {
  EsHandle h;
  EXPECT_EQ(gramfun(h.g, a_obj), &objfun);
}

}  // namespace
}  // namespace qx::estest
