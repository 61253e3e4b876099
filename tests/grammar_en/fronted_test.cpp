// A fronted phrase filling an extractable slot of the verb on its right,
// over hand-built clauses.
#include <deque>
#include <vector>

#include "base/tokrec.h"
#include "grammar_en/ensyn.h"
#include "tests/grammar_en/entest.h"

namespace qx::entest {
namespace {

// Hands extfun a fronted phrase at word 1 and a clause verb at word 3, and checks whether the
// phrase may fill the given slot. The fixture owns the handle and the option storage, and sets the
// chart to four words before each test. Its clause builder puts an optional subject at word 2,
// between the two. The table test covers acceptance, cost and the features left on the head, while
// the last test looks at the features left on the fronted phrase.
struct FrontFix : ::testing::Test {
  EnHandle h;
  std::deque<slotopt> opts;
  void SetUp() override { h.g->chart.nwords = 4; }
  // The returned pointer stays valid while later options are added, because push_back on a deque
  // does not move existing elements. A vector could reallocate and leave earlier slotopt pointers
  // dangling.
  slotopt* O(int optat) {
    opts.push_back(slotopt{});
    opts.back().optat = optat;
    return &opts.back();
  }
  // The clause verb at word 3 ("does he read"), with a left subject.
  phrase* clause(cst cit, std::initializer_list<int> f, cst subj, std::initializer_list<int> sf) {
    phrase* v = h.P(3, cit, h.F(a_verb, f));
    // A null subj gives a verb with no left modifier, as needed when the fronted phrase is itself
    // to be the subject.
    if (subj) {
      h.left(v, h.M(a_subj, a_n, h.P(2, subj, h.F(a_noun, sf))));
      // lb is the position before the first word covered, so 1 makes the clause start at its
      // subject, word 2.
      v->lb = 1;
    }
    return v;
  }
};

TEST_F(FrontFix, Extfun) {
  struct Case {
    const char* what;
    int punct, slotat, owner, optat;
    phrase *f, *head;
    // The expected result of extfun. A row with 0 leaves the cost and feature lists blank, since
    // they are not compared after a refusal.
    int ok;
    double cost;
    // Features the head's set must hold and must lack after the call. In the first row the verb
    // goes in with a_vinf and must come out without it, but with a_wh and a_xtra added.
    std::vector<int> hwith, hwithout;
  };
  feaset adv = h.F(a_adv, {a_wh});
  std::vector<Case> cases = {
      {"what books does he read: the object", kNoPunct, a_obj, 3, a_n, h.P(1, L"book", h.F(a_noun, {a_wh, a_pl})),
       clause(L"read", {a_vfin, a_vsubj, a_vinf}, L"he", {a_pron}), 1, 0.0, {a_wh, a_xtra}, {a_vinf}},
      {"who left: the subject", kNoPunct, a_subj, 3, a_n, h.P(1, L"who", h.F(a_noun, {a_wh, a_pron})),
       clause(L"leave", {a_vfin, a_vpast}, nullptr, {}), 1, 0.0, {a_vsubj, a_wh, a_xtra}, {}},
      {"after a comma, no adverb first", stok::comma, a_obj, 3, a_n, h.P(1, L"what", h.F(a_noun, {a_wh, a_pron})),
       clause(L"read", {a_vfin, a_vsubj}, L"he", {a_pron}), 0, 0.0, {}, {}},
      {"object of a clause without subject", kNoPunct, a_obj, 3, a_n, h.P(1, L"what", h.F(a_noun, {a_wh})),
       clause(L"read", {a_vfin}, nullptr, {}), 0, 0.0, {}, {}},
      {"no noun indirect object", kNoPunct, a_iobj, 3, a_n, h.P(1, L"who", h.F(a_noun, {a_wh})),
       clause(L"give", {a_vfin, a_vsubj}, L"he", {a_pron}), 0, 0.0, {}, {}},
      {"an adverb is no noun", kNoPunct, a_obj, 3, a_n, h.P(1, L"how", adv),
       clause(L"read", {a_vfin, a_vsubj}, L"he", {a_pron}), 0, 0.0, {}, {}},
      {"that as subject", kNoPunct, a_subj, 3, a_n, h.P(1, L"that", h.F(a_noun, {a_pron})),
       clause(L"leave", {a_vfin}, nullptr, {}), 0, 0.0, {}, {}},
      {"that as object", kNoPunct, a_obj, 3, a_n, h.P(1, L"that", h.F(a_noun, {a_pron})),
       clause(L"know", {a_vfin, a_vsubj}, L"he", {a_pron}), 1, 0.0, {a_vthat, a_wh, a_xtra}, {}},
      {"that with a right modifier", kNoPunct, a_obj, 3, a_n, h.P(1, L"that", h.F(a_noun, {a_pron, a_ri1})),
       clause(L"know", {a_vfin, a_vsubj}, L"he", {a_pron}), 0, 0.0, {}, {}},
      {"a noun before can", kNoPunct, a_auxcomp, 3, a_n, h.P(1, L"what", h.F(a_noun, {a_wh})),
       clause(L"can", {a_vfin, a_vsubj}, L"he", {a_pron}), 1, 0.0, {a_wh}, {}},
      {"a noun before another auxiliary", kNoPunct, a_auxcomp, 3, a_n, h.P(1, L"what", h.F(a_noun, {a_wh})),
       clause(L"will", {a_vfin, a_vsubj}, L"he", {a_pron}), 0, 0.0, {}, {}},
      {"how happy: an adjective predicate", kNoPunct, a_pred, 3, a_a, h.P(1, L"happy", h.F(a_adj, {a_wh})),
       clause(L"be", {a_vfin, a_vsubj}, L"he", {a_pron}), 1, 0.0, {a_wh}, {}},
      {"a noun for an adjective option", kNoPunct, a_pred, 3, a_a, h.P(1, L"what", h.F(a_noun, {a_wh})),
       clause(L"be", {a_vfin, a_vsubj}, L"he", {a_pron}), 0, 0.0, {}, {}},
      {"who before a common-noun subject", kNoPunct, a_obj, 3, a_n, h.P(1, L"who", h.F(a_noun, {a_wh})),
       clause(L"see", {a_vfin, a_vsubj}, L"dog", {a_cn, a_sg}), 1, 2.0, {}, {}},
      {"what before a singular common noun", kNoPunct, a_obj, 3, a_n, h.P(1, L"what", h.F(a_noun, {a_wh})),
       clause(L"see", {a_vfin, a_vsubj}, L"dog", {a_cn, a_sg}), 1, 2.0, {}, {}},
      {"what before a plural common noun", kNoPunct, a_obj, 3, a_n, h.P(1, L"what", h.F(a_noun, {a_wh})),
       clause(L"see", {a_vfin, a_vsubj}, L"dogs", {a_cn, a_pl}), 1, 0.0, {}, {}},
      {"what as the subject of a plural verb", kNoPunct, a_subj, 3, a_n,
       h.P(1, L"what", h.F(a_noun, {a_wh, a_sg})), clause(L"run", {a_vfin, a_pl}, nullptr, {}), 1, 7.0, {}, {}},
  };
  for (const Case& c : cases) {
    slot* s = mkslot(h.g, c.slotat, c.owner, nullptr, 1, nullptr, nullptr);
    // extfun works on these two sets through pointers, so the checks below read hf and not the
    // head phrase.
    feaset ff = c.f->fea, hf = c.head->fea;
    // Both start at zero, so the expected cost is just what this call adds: "what" costs 2.0
    // before the subject "dog" but nothing before the plural "dogs".
    double cost = 0.0, credit = 0.0;
    EXPECT_EQ(extfun(h.g, c.punct, s, O(c.optat), c.f, c.head, &ff, &hf, &cost, &credit), c.ok) << c.what;
    if (!c.ok) continue;
    EXPECT_DOUBLE_EQ(cost, c.cost) << c.what;
    for (int a : c.hwith) EXPECT_TRUE(Hasffea(h.g, &hf, a)) << c.what << " " << N(atint_st(h.g, a));
    for (int a : c.hwithout) EXPECT_FALSE(Hasffea(h.g, &hf, a)) << c.what << " " << N(atint_st(h.g, a));
  }
}

// A fronted subject with both numbers keeps the verb's.
TEST_F(FrontFix, SubjectTakesTheVerbsNumber) {
  for (int num : {a_sg, a_pl}) {
    // The phrase carries a_sg and a_pl together, so agreement with the verb has to drop one of
    // them.
    phrase* f = h.P(1, L"which", h.F(a_noun, {a_wh, a_sg, a_pl}));
    phrase* v = h.P(3, L"run", h.F(a_verb, {a_vfin, num}));
    feaset ff = f->fea, hf = v->fea;
    double cost = 0.0, credit = 0.0;
    slot* s = mkslot(h.g, a_subj, 3, nullptr, 1, nullptr, nullptr);
    ASSERT_EQ(extfun(h.g, kNoPunct, s, O(a_n), f, v, &ff, &hf, &cost, &credit), 1);
    EXPECT_TRUE(Hasffea(h.g, &ff, num));
    // With a singular verb a_pl must be gone, and on the second round, with a plural verb, a_sg
    // must be gone.
    EXPECT_FALSE(Hasffea(h.g, &ff, num == a_sg ? a_pl : a_sg));
  }
}

}  // namespace
}  // namespace qx::entest
