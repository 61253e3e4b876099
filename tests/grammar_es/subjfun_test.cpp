// The subject fillers over hand-made segments: position marks, pronoun
// case, comma-separated and long subjects, agents, questions, and the
// options that a plural verb refuses.
#include "parser/punct.h"
#include "tests/grammar_es/fillfix.h"
#include "tests/grammar_es/g2fixture.h"

namespace qx::estest {
namespace {

const Wd kJuan{L"Juan", nullptr, a_noun, {a_propn, a_sg, a_h}};
const Wd kCome{L"come", L"comer", a_verb, {a_vfin, a_vsg, a_vpers3, a_vind}};
const Wd kComen{L"comen", L"comer", a_verb, {a_vfin, a_vpl, a_vpers3, a_vind}};

TEST(Subjfun, LeftAndRightSubjectsMarkTheVerb) {
  EsHandle h;
  sgh* g = h.g;
  {
    Seg s(h, {kJuan, kCome});
    Fillout o = fill(g, subjfun, 0, 0, a_n, s.w[1], s.w[2]);
    ASSERT_TRUE(o.ok);
    EXPECT_TRUE(Hasffea(g, &o.hf, a_le2));
    EXPECT_TRUE(Hasffea(g, &o.hf, a_le1));  // le2 implies le1
    EXPECT_FALSE(Hasffea(g, &o.hf, a_ri1));
    EXPECT_DOUBLE_EQ(o.cost, 0.0);
    // A second left subject without punctuation costs 2.0 more.
    feaset marked = s.w[2]->fea;
    Addffea(g, &marked, a_le2);
    phrase* v = mkphrase(g, s.w[2]->head, &marked, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 1, 2);
    EXPECT_DOUBLE_EQ(fill(g, subjfun, 0, 0, a_n, s.w[1], v).cost, 2.0);
  }
  {
    Seg s(h, {kCome, kJuan});
    Fillout o = fill(g, subjfun, 1, 0, a_n, s.w[2], s.w[1]);
    ASSERT_TRUE(o.ok);
    EXPECT_TRUE(Hasffea(g, &o.hf, a_ri1));
    EXPECT_FALSE(Hasffea(g, &o.hf, a_le1));
    // Not an animate type (+1.0), not a question nor an imperative (+0.2).
    EXPECT_DOUBLE_EQ(o.cost, 1.2);
    // A right complement already marked the verb ri2: no subject after it.
    feaset marked = s.w[1]->fea;
    Addffea(g, &marked, a_ri2);
    phrase* v = mkphrase(g, s.w[1]->head, &marked, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 1);
    EXPECT_FALSE(fill(g, subjfun, 1, 0, a_n, s.w[2], v).ok);
  }
}

TEST(Subjfun, QuestionSegmentCostsLessOnTheRight) {
  EsHandle h;
  Seg s(h, {{L"\u00bf", nullptr, 0, {}}, kCome, kJuan, {L"?", nullptr, 0, {}}});
  ASSERT_TRUE(isqseg(h.g));
  Fillout o = fill(h.g, subjfun, 1, 0, a_n, s.w[2], s.w[1]);
  ASSERT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, 1.001);
}

TEST(Subjfun, PronounCase) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"\u00e9l", nullptr, a_noun, {a_pron, a_perspron, a_nom, a_acc, a_dat, a_sg}},
            {L"lo", nullptr, a_noun, {a_pron, a_perspron, a_acc, a_sg}}, kCome});
  Fillout o = fill(g, subjfun, 0, 0, a_n, s.w[1], s.w[3]);
  ASSERT_TRUE(o.ok);
  EXPECT_TRUE(Hasffea(g, &o.ff, a_nom));
  EXPECT_FALSE(Hasffea(g, &o.ff, a_acc));
  EXPECT_FALSE(Hasffea(g, &o.ff, a_dat));
  EXPECT_FALSE(fill(g, subjfun, 0, 0, a_n, s.w[2], s.w[3]).ok);  // "lo" is not nominative
}

TEST(Subjfun, CommaSeparatedLeftSubject) {
  EsHandle h;
  sgh* g = h.g;
  const Wd el{L"el", nullptr, a_det, {}}, perro{L"perro", nullptr, a_noun, {a_cn, a_sg}},
      de{L"de", nullptr, a_prep, {}}, ana{L"Ana", nullptr, a_noun, {a_propn, a_sg}}, comma{L",", nullptr, 0, {}};
  {
    // "el perro , come": at most 3 words, +8.0.
    Seg s(h, {el, perro, comma, kCome});
    EXPECT_DOUBLE_EQ(fill(g, subjfun, 0, stok::comma, a_n, s.over(0, 2, 2), s.w[3]).cost, 8.0);
    // With a number feature, +2.0 more.
    phrase* f = s.over(0, 2, 2);
    Addffea(g, &f->fea, a_num);
    EXPECT_DOUBLE_EQ(fill(g, subjfun, 0, stok::comma, a_n, f, s.w[3]).cost, 10.0);
  }
  {
    // "el perro de Ana , come": 4 words, +6.0; indefinite: refused.
    Seg s(h, {el, perro, de, ana, comma, kCome});
    phrase* f = s.over(0, 4, 2);
    EXPECT_DOUBLE_EQ(fill(g, subjfun, 0, stok::comma, a_n, f, s.w[5]).cost, 6.0);
    Addffea(g, &f->fea, a_indef);
    EXPECT_FALSE(fill(g, subjfun, 0, stok::comma, a_n, f, s.w[5]).ok);
  }
  {
    // A comma inside the subject: no separation cost.
    Seg s(h, {el, perro, comma, de, ana, comma, kCome});
    EXPECT_DOUBLE_EQ(fill(g, subjfun, 0, stok::comma, a_n, s.over(0, 4, 2), s.w[5]).cost, 0.0);
  }
}

TEST(Subjfun, ClauseAndInfinitiveSubjectsNeedAThirdSingularVerb) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"que", nullptr, a_verb, {a_vfin}}, kComen, {L"rojo", nullptr, a_adj, {}}, kCome});
  for (int opt : {a_thatc, a_inf, a_ing, a_binf}) EXPECT_FALSE(fill(g, subjfun, 0, 0, opt, s.w[1], s.w[2]).ok);
  // An adjective under na is not held to it.
  EXPECT_TRUE(fill(g, subjfun, 0, 0, a_na, s.w[3], s.w[2]).ok);
  // With a third singular verb the clause is accepted.
  EXPECT_TRUE(fill(g, subjfun, 0, 0, a_thatc, s.w[1], s.w[4]).ok);
}

TEST(Subjfun, UnsatisfiedSubjectIsRejectedInEveryOption) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {kJuan, kCome});
  list* open = Mklist(PR(g), mkslot(g, a_nobj, 1, nullptr, 1, nullptr, nullptr), nullptr);
  phrase* f = s.over(0, 1, 1, {}, {}, open);
  for (int opt : {a_n, a_thatc, a_agent, a_it}) EXPECT_FALSE(fill(g, subjfun, 0, 0, opt, f, s.w[2]).ok);
}

TEST(Subjfun, AgentMarksThePassive) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"comido", L"comer", a_verb, {a_ven, a_vsg, a_vpers3}}, {L"por", nullptr, a_prep, {}},
            {L"Juan", nullptr, a_noun, {a_propn, a_sg}}, {L"la", nullptr, a_det, {}},
            {L"ma\u00f1ana", nullptr, a_noun, {a_cn, a_tm, a_sg}}});
  phrase* porjuan = s.over(1, 3, 2, {}, {s.M(a_objprep, a_n, s.w[3])});
  Fillout o = fill(g, subjfun, 1, 0, a_agent, porjuan, s.w[1]);
  ASSERT_TRUE(o.ok);
  EXPECT_TRUE(Hasffea(g, &o.hf, a_vpass));
  EXPECT_FALSE(Hasffea(g, &o.hf, a_ri1));
  phrase* manana = s.over(3, 5, 5);
  phrase* porman = mkphrase(g, s.w[2]->head, &s.w[2]->fea, nullptr, nullptr, nullptr,
                            Mklist(PR(g), s.M(a_objprep, a_n, manana), nullptr), 0, 0, 0, 1, 5);
  EXPECT_FALSE(fill(g, subjfun, 1, 0, a_agent, porman, s.w[1]).ok);
}

TEST(Subjfun, LongGerundCostsByTheWord) {
  EsHandle h;
  std::vector<Wd> words{{L"cantando", L"cantar", a_verb, {a_ving}}};
  for (int i = 0; i < 14; ++i) words.push_back({L"x", nullptr, a_noun, {a_cn}});
  words.push_back(kCome);
  Seg s(h, words);
  phrase* ten = s.over(0, 10, 1);
  phrase* fourteen = s.over(0, 14, 1);
  double c10 = fill(h.g, subjfun, 0, 0, a_ing, ten, s.w[16]).cost;
  double c14 = fill(h.g, subjfun, 0, 0, a_ing, fourteen, s.w[16]).cost;
  EXPECT_NEAR(c14 - c10, 0.8, 1e-9);
}

TEST(Forsubjfun, PunctuationRejects) {
  EsHandle h;
  Seg s(h, {kJuan, kCome});
  EXPECT_TRUE(fill(h.g, forsubjfun, 0, 0, a_n, s.w[1], s.w[2]).ok);
  EXPECT_FALSE(fill(h.g, forsubjfun, 0, stok::comma, a_n, s.w[1], s.w[2]).ok);
}

TEST(Subjfun, FillerTableHoldsTheSubjectFillers) {
  EsHandle h;
  EXPECT_EQ(gramfun(h.g, a_subj), &subjfun);
  EXPECT_EQ(gramfun(h.g, a_forsubj), &forsubjfun);
}

// The position mark le4 and the coordinated "hacer": a subject marked le4
// on the right needs a nominal adverb before it, a verb marked le4 takes
// no subject on its left, and a person after "... y hace" costs 1000.
TEST(Subjfun, Le4AndTheCoordinatedHacer) {
  G2 h;  // its ontology knows Juan as a person
  sgh* g = h.g;
  {
    Seg s(h, {kCome, {L"muy", nullptr, a_adv, {}}, kJuan});
    phrase* juan = s.w[3];
    feaset marked = juan->fea;
    Addffea(g, &marked, a_le4);
    phrase* f = mkphrase(g, juan->head, &marked, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 2, 3);
    EXPECT_TRUE(fill(g, subjfun, 1, 0, a_n, s.w[3], s.w[1]).ok);
    EXPECT_FALSE(fill(g, subjfun, 1, 0, a_n, f, s.w[1]).ok);
    phrase* adv = s.over(1, 3, 3, {s.M(a_nadv, a_n, s.w[2])});
    adv->fea = marked;
    EXPECT_TRUE(fill(g, subjfun, 1, 0, a_n, adv, s.w[1]).ok);
  }
  {
    Seg s(h, {kJuan, kCome});
    feaset marked = s.w[2]->fea;
    Addffea(g, &marked, a_le4);
    phrase* v = mkphrase(g, s.w[2]->head, &marked, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 1, 2);
    EXPECT_TRUE(fill(g, subjfun, 0, 0, a_n, s.w[1], s.w[2]).ok);
    EXPECT_FALSE(fill(g, subjfun, 0, 0, a_n, s.w[1], v).ok);
  }
  double cost[2];
  for (int hacer : {0, 1}) {
    Seg s(h, {kCome, {L"y", nullptr, a_conj, {}},
              {hacer ? L"hace" : L"bebe", hacer ? L"hacer" : L"beber", a_verb, {a_vfin, a_vsg, a_vpers3, a_vind}},
              kJuan});
    phrase* y = s.w[2];
    feaset vf = s.w[1]->fea;
    phrase* both = mkphrase(g, y->head, &vf, nullptr, nullptr, Mklist(PR(g), s.M(a_lconj, a_nop, s.w[1]), nullptr),
                            Mklist(PR(g), s.M(a_rconj, a_nop, s.w[3]), nullptr), 0, 0, 0, 0, 3);
    Fillout o = fill(g, subjfun, 1, 0, a_n, s.w[4], both);
    ASSERT_TRUE(o.ok) << hacer;
    cost[hacer] = o.cost;
  }
  EXPECT_DOUBLE_EQ(cost[1] - cost[0], 1000.0);
}

}  // namespace
}  // namespace qx::estest
