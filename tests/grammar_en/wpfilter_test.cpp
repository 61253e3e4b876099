// The English word-phrase filter, alone and through the word-phrase
// builder: readings that English forms rule out, and the features a
// reading without inflection receives.
#include <string>
#include <vector>

#include "morph/wordphrase.h"
#include "tests/grammar_en/mwfix.h"

namespace qx::entest {
namespace {

struct FilterCase {
  const char* name;
  cst lcword, cit, sname;
  int pos, infl, modal;
  int keep;
  std::vector<int> has, hasnot;
};

TEST(EnWpFilter, KeepsDropsAndCompletes) {
  const FilterCase cases[] = {
      {"bare noun gets sg", L"dog", L"dog", L"dog1", a_noun, 0, 0, 1, {a_sg}, {a_pl}},
      {"inflected noun keeps its number", L"dogs", L"dog", L"dog1", a_noun, 1, 0, 1, {}, {a_sg}},
      {"'s as perfect have", L"aposts", L"have", L"have_perf", a_verb, 1, 0, 1, {}, {}},
      {"'s as main have", L"aposts", L"have", L"have1", a_verb, 1, 0, 0, {}, {}},
      {"'d as main have", L"apostd", L"have", L"have2", a_verb, 1, 0, 0, {}, {}},
      {"could as the modal", L"could", L"can", L"can1", a_verb, 1, 1, 1, {}, {}},
      {"could as another can", L"could", L"can", L"can2", a_verb, 1, 0, 0, {}, {}},
      {"modal needs", L"needs", L"need", L"need1", a_verb, 0, 1, 0, {}, {}},
      {"modal needed", L"needed", L"need", L"need1", a_verb, 0, 1, 0, {}, {}},
      {"bare verb", L"walk", L"walk", L"walk1", a_verb, 0, 0, 1, {a_vfin, a_vpres, a_pl, a_vinf}, {a_sg}},
      {"bare modal", L"must", L"must", L"must1", a_verb, 0, 1, 1, {a_vfin, a_vpres, a_sg, a_pl}, {a_vinf}},
      {"inflected verb unchanged", L"walked", L"walk", L"walk1", a_verb, 1, 0, 1, {}, {a_vinf, a_vpres}},
      {"adjective unchanged", L"red", L"red", L"red1", a_adj, 0, 0, 1, {}, {a_sg, a_vfin}},
  };
  for (const FilterCase& c : cases) {
    Segment h;
    h.segment({L"x"});
    feaset f = h.F(c.pos, {});
    if (c.infl && c.pos == a_noun) Addffea(h.g, &f, a_pl);
    double cost = 0.0;
    EXPECT_EQ(wpbot(h.g, 1, c.lcword, c.cit, c.sname, c.pos, &f, c.infl, c.modal, &cost), c.keep) << c.name;
    for (int a : c.has) EXPECT_TRUE(Hasffea(h.g, &f, a)) << c.name << ": " << N(atint_st(h.g, a));
    for (int a : c.hasnot) EXPECT_FALSE(Hasffea(h.g, &f, a)) << c.name << ": " << N(atint_st(h.g, a));
    EXPECT_EQ(cost, 0.0) << c.name;
  }
}

// "do" other than the auxiliary do1: dropped when the word itself was
// written with n't, dearer before "not"; n't further on in the input is
// another word's.
TEST(EnWpFilter, DoBeforeItsNegation) {
  struct Case {
    std::initializer_list<cst> words;
    std::initializer_list<cst> spwords;
    cst sname;
    int keep;
    double cost;
  };
  const Case cases[] = {
      {{L"do", L"not"}, {L"don't", L""}, L"do2", 0, 0.0},
      {{L"do", L"not"}, {L"don't", L""}, L"do1", 1, 0.0},
      {{L"do", L"not"}, {L" do", L" not"}, L"do2", 1, 2.0},
      {{L"do", L"it", L"is", L"not"}, {L" do", L" it", L" isn't", L""}, L"do2", 1, 0.0},
      {{L"do"}, {L" do"}, L"do2", 1, 0.0},
  };
  for (const Case& c : cases) {
    Segment h;
    h.segment(c.words);
    int k = 1;
    for (cst s : c.spwords) h.g->chart.wtok[k++]->spword = h.S(s);
    feaset f = h.F(a_verb, {});
    double cost = 0.0;
    EXPECT_EQ(wpbot(h.g, 1, L"do", L"do", c.sname, a_verb, &f, 0, 0, &cost), c.keep) << N(*c.spwords.begin());
    EXPECT_EQ(cost, c.cost) << N(*c.spwords.begin());
  }
}

// Through the builder: the verb-form atoms, inflection after an
// inflection element, and a second inflection.
TEST(EnWpFilter, WordPhrasesOfInflectedSenses) {
  struct Case {
    cst word, stem, sense;
    bool made;
    std::vector<int> has, hasnot;
  };
  const Case cases[] = {
      {L"went", L"go", L"(v (sn go1) ved)", true, {a_vfin, a_vpast, a_sg, a_pl}, {a_vinf, a_ven}},
      {L"gone", L"go", L"(v (sn go1) ven)", true, {a_ven}, {a_vpres}},
      {L"was", L"be", L"(v (sn be1) ved)", true, {a_vfin, a_vpast, a_sg}, {a_pl}},
      {L"were", L"be", L"(v (sn be1) ved)", true, {a_vfin, a_vpast, a_pl}, {a_sg}},
      {L"dogs", L"dog", L"(n (sn dog1) pl)", true, {a_pl}, {a_sg}},
      {L"walk", L"walk", L"(v (sn walk1))", true, {a_vfin, a_vpres, a_pl, a_vinf}, {}},
      // The base's own number after an inflection element is not read.
      {L"fell", L"fall", L"(v (sn fall1) ved pl)", true, {a_sg, a_pl, a_vpast}, {}},
      // A lemma written with a number takes no second one.
      {L"dogs", L"dog", L"(n (sn dog1) sg pl)", false, {}, {}},
      {L"does", L"do", L"(v (sn do2) (obj n) vsg)", true, {a_vsg}, {}},
  };
  for (const Case& c : cases) {
    Segment h;
    h.segment({c.word});
    term* sense = St_term(h.g, PR(h.g), SR(h.g), c.sense);
    term* cl = nullptr;
    phrase* p = wordphrase(h.g, 1, 1, 0, 1, 0, h.g->chart.wtok[1], c.stem, sense, &cl, 1);
    ASSERT_EQ(p != nullptr, c.made) << N(c.word) << " " << N(c.sense);
    if (!p) continue;
    for (int a : c.has) EXPECT_TRUE(Hasffea(h.g, &p->fea, a)) << N(c.word) << ": " << N(atint_st(h.g, a));
    for (int a : c.hasnot) EXPECT_FALSE(Hasffea(h.g, &p->fea, a)) << N(c.word) << ": " << N(atint_st(h.g, a));
  }
}

}  // namespace
}  // namespace qx::entest
