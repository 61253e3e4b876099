// Semantic types over a dozen-type ontology, the active subject areas with
// a domains lexicon, weighted area lists and named switches.
#include <cmath>

#include "base/atname.h"
#include "base/wstr.h"
#include "morph/semtype.h"
#include "tests/morph/wptest.h"

namespace qx::wptest {

namespace {

class SemType : public WpSession {};

TEST_F(SemType, SubtypeAndEqualTypes) {
  // Equal types hold before any ontology is loaded.
  EXPECT_EQ(esubtype(g, L"dog", L"dog"), 1);
  EXPECT_EQ(esubtype(g, L"dog", L"animal"), 0);
  with_ontology();
  const struct {
    cst a, b;
    int sub, esub;
  } rows[] = {
      {L"dog", L"animal", 1, 1},  {L"dog", L"thing", 1, 1},  {L"animal", L"dog", 0, 0},
      {L"teacher", L"human", 1, 1}, {L"dog", L"dog", 0, 1},  {L"unicorn", L"unicorn", 0, 1},
      {L"unicorn", L"thing", 0, 0}, {L"", L"", 0, 1},
  };
  for (auto& r : rows) {
    EXPECT_EQ(subtype(g, r.a, r.b) != 0, r.sub != 0) << N(r.a) << " " << N(r.b);
    EXPECT_EQ(esubtype(g, r.a, r.b), r.esub) << N(r.a) << " " << N(r.b);
  }
}

TEST_F(SemType, TisaTable) {
  with_ontology();
  const struct {
    cst types, expr;
    int want;
  } rows[] = {
      {L"(dog)", L"animal", 1},
      {L"(dog)", L"being", 1},
      {L"(dog)", L"place", 0},
      {L"(city dog)", L"place", 1},           // some member holds
      {L"(idea)", L"abst", 1},
      {L"(car)", L"(^ being)", 1},
      {L"(dog)", L"(^ being)", 0},
      {L"()", L"(^ animal)", 1},              // nothing in the list is an animal
      {L"(teacher)", L"(& human person)", 1},
      {L"(teacher)", L"(& human animal)", 0},
      {L"(teacher)", L"(& human person animal)", 1},  // a third operand is ignored
      {L"(love)", L"(| place feeling)", 1},
      {L"(love)", L"(| place animal)", 0},
      {L"(love)", L"(| feeling)", 0},         // fewer than two operands
      {L"(love)", L"(& feeling)", 0},
      {L"(love)", L"(^)", 0},
      {L"(love)", L"(st feeling)", 0},        // no such combinator
      {L"(love)", L"((feeling))", 0},         // head not an atom
      {L"(love)", L"3", 0},
      {L"(cat)", L"(| (& animal (^ place)) idea)", 1},
  };
  for (auto& r : rows) EXPECT_EQ(tisa(g, T(r.types), T(r.expr)), r.want) << N(r.types) << " " << N(r.expr);
}

TEST_F(SemType, AddsaAndSetsa) {
  EXPECT_EQ(addsa(g, L"   law  \t medicine  "), 1);
  ASSERT_NE(g->subjareas, nullptr);
  EXPECT_EQ(N(g->subjareas->s), "law");
  ASSERT_NE(g->subjareas->next, nullptr);
  EXPECT_EQ(N(g->subjareas->next->s), "medicine");
  EXPECT_EQ(g->subjareas->next->next, nullptr);
  // Permanent storage, so the areas survive the segment reset.
  EXPECT_TRUE(g->subjareas->s >= g->PstStorage.base && g->subjareas->s < g->PstStorage.end);
  clear_storage(g);
  EXPECT_EQ(actsa(g, L"law"), 1);
  addsa(g, L"sport");
  EXPECT_EQ(actsa(g, L"sport") + actsa(g, L"law"), 2);  // added at the end
  setsa(g, L"");
  EXPECT_EQ(g->subjareas, nullptr);
  setsa(g, L"chat");
  EXPECT_EQ(actsa(g, L"chat"), 1);
  EXPECT_EQ(actsa(g, L"law"), 0);
}

TEST_F(SemType, ActsaThroughDomains) {
  setsa(g, L"medicine law");
  EXPECT_EQ(actsa(g, L"anatomy"), 0);  // by name only without domains
  with_domains({{L"medicine", L"anatomy<pharmacy"}, {L"sport", L"football"}});
  const struct {
    cst area;
    int want;
  } rows[] = {{L"medicine", 1}, {L"anatomy", 1}, {L"pharmacy", 1}, {L"law", 1},
              {L"football", 0}, {L"sport", 0},   {L"anat", 0},     {L"", 0}};
  for (auto& r : rows) EXPECT_EQ(actsa(g, r.area), r.want) << N(r.area);
}

TEST_F(SemType, ActivesaTable) {
  setsa(g, L"law medicine");
  const struct {
    cst expr;
    int want;
  } rows[] = {
      {L"law", 1},
      {L"sport", 0},
      {L"(| sport law)", 1},
      {L"(| sport chat)", 0},
      {L"(|)", 0},
      {L"(& law medicine)", 1},
      {L"(& law sport)", 0},
      {L"(&)", 1},
      {L"(^ sport chat)", 1},
      {L"(^ sport law)", 0},
      {L"(^)", 1},
      {L"(fl usealex dosenses)", 1},
      {L"(fl usealex rvk)", 0},
      {L"(fl nosuchflag)", 0},
      {L"(fl)", 1},
      {L"(sa law)", 0},            // no such head
      {L"((law) law)", 0},         // head not an atom
      {L"(| (& law (^ sport)) chat)", 1},
      {L"7", 0},
  };
  for (auto& r : rows) EXPECT_EQ(activesa(g, T(r.expr)), r.want) << N(r.expr);
  // Names as atoms and as strings.
  EXPECT_EQ(activesa(g, S_t(PR(g), SR(g), L"medicine")), 1);
  setsa(g, L"sa");
  EXPECT_EQ(activesa(g, A_t(PR(g), a_sa)), 1);
}

TEST_F(SemType, TestsaTable) {
  setsa(g, L"law");
  const struct {
    cst list;
    int ok;
    double w;
  } rows[] = {
      {L"()", 1, 0.0},
      {L"(law)", 1, 0.0},
      {L"(sport)", 0, 0.0},                          // inactive, nothing after it
      {L"(law 2)", 1, 2.0},
      {L"(sport 2)", 1, 0.0},                        // weight skipped
      {L"(sport 2 law 3 1)", 1, 3.0},
      {L"(sport 2 chat 3 -1.5)", 1, -1.5},
      {L"(sport 2 chat 3)", 1, 0.0},
      {L"(sport 2 chat)", 0, 0.0},
      {L"(0.5)", 1, 0.5},                            // a bare number ends the walk
      {L"(law sport)", 0, 0.0},                      // active, then a lone inactive
      {L"((| sport law) 4)", 1, 4.0},
  };
  for (auto& r : rows) {
    double w = 99.0;
    EXPECT_EQ(testsa(g, T(r.list), &w), r.ok) << N(r.list);
    if (r.ok) {
      EXPECT_DOUBLE_EQ(w, r.w) << N(r.list);
    }
  }
}

TEST_F(SemType, ActflagReadsSwitches) {
  EXPECT_EQ(actflag(g, L"usealex"), 1);  // a default session
  EXPECT_EQ(actflag(g, L"rvk"), 0);
  sgflag(g, SG_rvk) = 1;
  EXPECT_EQ(actflag(g, L"rvk"), 1);
  EXPECT_EQ(actflag(g, L"ucseg"), 0);
  g->ucseg = 1;
  EXPECT_EQ(actflag(g, L"ucseg"), 1);
  g->chart.lcseg = 1;
  EXPECT_EQ(actflag(g, L"lcseg"), 1);
  EXPECT_EQ(actflag(g, L"nosuchflag"), 0);
  EXPECT_EQ(actflag(g, L""), 0);
}

}  // namespace

}  // namespace qx::wptest
