// The verb adjunct fillers over hand-made English segments: "not" after
// auxiliaries, inverted conditionals, subordinate clauses on the right, the
// stranded preposition and vocatives.
#include <vector>

#include "base/tokrec.h"
#include "grammar_en/fillers.h"
#include "morph/semtype.h"
#include "tests/grammar_en/fillfix.h"

namespace qx::entest {
namespace {

const Wd kComma{L",", nullptr, 0, {}};
const Wd kNot{L"not", nullptr, a_adv, {}};

TEST(Vadvfun, NotAfterAuxiliariesAndOtherVerbs) {
  struct Row {
    cst word, cite;
    double cost;
  };
  const std::vector<Row> rows = {
      {L"is", L"be", -2.0}, {L"does", L"do", -2.0}, {L"has", L"have", -2.0}, {L"will", L"will", -2.0},
      {L"can", L"can", -2.0}, {L"need", L"need", -2.0}, {L"dare", L"dare", -2.0}, {L"runs", L"run", 2.0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    Seg s(h, {{r.word, r.cite, a_verb, {a_vfin, a_vpres, a_sg}}, kNot});
    Fillout o = fill(h.g, vadvfun, 1, 0, a_av, s.w[2], s.w[1], 0);
    ASSERT_TRUE(o.ok) << N(r.word);
    EXPECT_DOUBLE_EQ(o.cost, r.cost) << N(r.word);
    EXPECT_TRUE(Hasffea(h.g, &o.hf, a_ri1)) << N(r.word);
  }
  // A wh adverb stands only on the left and makes the clause a wh clause.
  EnHandle h;
  Seg s(h, {{L"why", nullptr, a_adv, {a_wh}}, {L"runs", L"run", a_verb, {a_vfin, a_vpres, a_sg}}});
  Fillout o = fill(h.g, vadvfun, 0, 0, a_av, s.w[1], s.w[2], 0);
  ASSERT_TRUE(o.ok);
  EXPECT_TRUE(Hasffea(h.g, &o.hf, a_le4));
  EXPECT_TRUE(Hasffea(h.g, &o.hf, a_wh));
  EXPECT_FALSE(fill(h.g, vadvfun, 1, 0, a_av, s.w[1], s.w[2], 0).ok);
}

TEST(Vfvpfun, InvertedConditional) {
  struct Row {
    cst aux;
    int punct;
    bool ok;
    double cost;
  };
  const std::vector<Row> rows = {
      {L"had", stok::comma, true, 0.0},
      {L"had", 0, true, 2.0},
      {L"had", stok::colon, false, 0.0},
      {L"should", stok::comma, true, 0.0},
      {L"was", stok::comma, false, 0.0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    Seg s(h, {{r.aux, nullptr, a_verb, {a_vfin, a_vpast}},
              {L"he", nullptr, a_noun, {a_pron, a_nom, a_sg}},
              {L"known", L"know", a_verb, {a_ven}},
              {L"left", L"leave", a_verb, {a_vfin, a_vpast}}});
    phrase* cl = s.over(0, 3, 1, {}, {s.M(a_auxcomp, a_ena, s.w[3]), s.M(a_subj, a_n, s.w[2])}, {a_q, a_ri1});
    Fillout o = fill(h.g, vfvpfun, 0, r.punct, a_fin, cl, s.w[4], 0);
    EXPECT_EQ(o.ok != 0, r.ok) << N(r.aux) << " " << r.punct;
    if (!r.ok || !o.ok) continue;
    EXPECT_DOUBLE_EQ(o.cost, r.cost) << N(r.aux);
    EXPECT_FALSE(Hasffea(h.g, &o.ff, a_q)) << N(r.aux);
  }
  // Without its inverted subject it is no conditional.
  EnHandle h;
  Seg s(h, {{L"had", nullptr, a_verb, {a_vfin, a_vpast}}, {L"known", L"know", a_verb, {a_ven}},
            {L"left", L"leave", a_verb, {a_vfin, a_vpast}}});
  EXPECT_FALSE(fill(h.g, vfvpfun, 0, stok::comma, a_fin, s.over(0, 2, 1, {}, {s.M(a_auxcomp, a_ena, s.w[2])}),
                    s.w[3], 0)
                   .ok);
}

TEST(Vsubconjfun, RightClausesCloseTheVerbByLength) {
  EnHandle h;
  sgh* g = h.g;
  std::vector<Wd> w = {{L"left", L"leave", a_verb, {a_vfin, a_vpast, a_vsubj}},
                       {L"because", nullptr, a_subconj, {}}};
  for (int i = 0; i < 6; ++i) w.push_back({L"word", nullptr, a_noun, {a_cn, a_sg}});
  w.push_back({L"for", nullptr, a_subconj, {}});
  Seg s(h, w);
  Fillout shortc = fill(g, vsubconjfun, 1, 0, a_bfin, s.over(1, 6, 2), s.w[1], 0);
  ASSERT_TRUE(shortc.ok);
  EXPECT_TRUE(Hasffea(g, &shortc.hf, a_ri1));
  EXPECT_FALSE(Hasffea(g, &shortc.hf, a_ri3));
  Fillout longc = fill(g, vsubconjfun, 1, 0, a_bfin, s.over(1, 8, 2), s.w[1], 0);
  ASSERT_TRUE(longc.ok);
  EXPECT_TRUE(Hasffea(g, &longc.hf, a_ri3));
  // "for" as a conjunction after a verb needs punctuation before it.
  EXPECT_FALSE(fill(g, vsubconjfun, 1, 0, a_bfin, s.over(8, 9, 9), s.w[1], 0).ok);
  EXPECT_TRUE(fill(g, vsubconjfun, 1, stok::comma, a_bfin, s.over(8, 9, 9), s.w[1], 0).ok);
}

TEST(Vprepfun, StrandedPreposition) {
  EnHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"looking", L"look", a_verb, {a_ving}}, {L"at", nullptr, a_prep, {}},
            {L"home", nullptr, a_prep, {}}});
  slot* obj = mkslot(g, a_objprep, 2, nullptr, 1, nullptr, nullptr);
  phrase* at = mkphrase(g, s.w[2]->head, &s.w[2]->fea, nullptr, Mklist(PR(g), obj, nullptr), nullptr, nullptr, 0,
                        0, 0, 1, 2);
  Fillout o = fill(g, vprepfun, 1, 0, a_p, at, s.w[1], 0);
  ASSERT_TRUE(o.ok);
  ASSERT_NE(o.added, nullptr);
  EXPECT_EQ(o.added->p, obj);
  EXPECT_EQ(o.added->next, nullptr);
  // Not when the verb already has a prepositional adjunct, nor on the left.
  phrase* v = s.over(0, 3, 1, {}, {s.M(a_vprep, a_p, s.w[3])});
  EXPECT_FALSE(fill(g, vprepfun, 1, 0, a_p, at, v, 0).ok);
  EXPECT_FALSE(fill(g, vprepfun, 0, 0, a_p, at, s.w[1], 0).ok);
  // A satisfied prepositional phrase raises nothing.
  Fillout p = fill(g, vprepfun, 1, 0, a_p, s.over(1, 2, 2), s.w[1], 0);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.added, nullptr);
}

TEST(Vvocfun, CommaAndChatArea) {
  EnHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"John", nullptr, a_noun, {a_propn, a_sg}}, kComma, {L"come", nullptr, a_verb, {a_vinf}}});
  EXPECT_FALSE(fill(g, vvocfun, 0, stok::comma, a_n, s.w[1], s.w[2], 0).ok);
  ASSERT_TRUE(addsa(g, L"chat"));
  EXPECT_TRUE(fill(g, vvocfun, 0, stok::comma, a_n, s.w[1], s.w[2], 0).ok);
  EXPECT_FALSE(fill(g, vvocfun, 0, 0, a_n, s.w[1], s.w[2], 0).ok);
  Fillout r = fill(g, vvocfun, 1, stok::comma, a_n, s.w[1], s.w[2], 0);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(Hasffea(g, &r.hf, a_ri3));
}

}  // namespace
}  // namespace qx::entest
