// English words through the whole word analysis of a session: the
// morphology over a fixture lexicon, the word-phrase builder and the
// English filter, as the parser runs them before combining phrases.
#include <string>
#include <vector>

#include "base/chart.h"
#include "base/records.h"
#include "base/sexpr.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/morph.h"
#include "parser/parser.h"
#include "parser/pwords.h"
#include "session/qx.h"
#include "tests/grammar_en/entest.h"

namespace qx::entest {
namespace {

// Builds a small lexicon for each test, runs hand-made word tokens through wordanal and compares
// the resulting phrases as strings. SetUp opens a session and puts the fixture lexicon in place of
// the session's list; analyse fills the chart and runs the analysis; readings turns the phrases at
// one position into text. A test therefore calls analyse before readings, and a second analyse
// replaces what the first left in the chart. The last test works without the fixture and reads
// from the lexicon the session brings itself.
class EnWordAnalysis : public ::testing::Test {
 protected:
  void* s = nullptr;
  sgh* g = nullptr;
  lexicon* lx = nullptr;
  list node{};
  list* keep = nullptr;
  void SetUp() override {
    s = qxBeginTranslation(nullptr);
    ASSERT_NE(s, nullptr);
    g = static_cast<sgh*>(s);
    ASSERT_TRUE(grammar_present(g));
    mkzerolex(g, L"enwords", 32, &lx);
    const wchar_t* const entries[][2] = {
        {L"do", L"v (sn do1) (auxcomp binf) < v (sn do2) (obj n)"},
        {L"not", L"adv (sn not1)"},
        {L"go", L"v (sn go1)"},
        {L"child", L"n h (sn child1)"},
        {L"fly", L"n (sn fly1) < v (sn fly2)"},
        {L"good", L"adj (sn good1)"},
        {L"happy", L"adj (sn happy1)"},
        {L"elect", L"v (sn elect1) (obj n)"},
    };
    for (auto& e : entries) addentry(g, e[0], e[1], lx, 0);
    // The entries above are in no alphabetical order, so the sort follows the last addentry and
    // comes before the session sees the lexicon.
    lexsort(g, lx);
    node.p = lx;
    LexSession* ls = lexsession(g);
    keep = ls->mlexes;
    // The node belongs to the fixture and its next is null, so the session's own lexicons are out
    // of the chain while a test runs.
    ls->mlexes = &node;
  }
  void TearDown() override {
    // The saved list goes back before the lexicon is freed, so that the session is not left
    // pointing at freed memory while it ends.
    lexsession(g)->mlexes = keep;
    freelex(lx);
    qxEndTranslation(s);
  }
  // The words in the chart with their source texts, then the analysis.
  void analyse(std::initializer_list<std::pair<cst, cst>> words) {
    clear_storage(g);
    clear_chart(g);
    Chart& c = g->chart;
    int n = 0;
    for (auto& [w, src] : words) {
      // Counted before use: the first word goes to wtok[1], and nwords is then also the last
      // index.
      ++n;
      st word = Mkst(SR(g), w);
      // The source text carries its leading blank. A word written as part of the one before gets
      // an empty text: "don't" is do with " don't", then not with "".
      c.wtok[n] = Mktoken(PR(g), wordtok, 0, word, Mdecap(SR(g), w), Mkst(SR(g), src), Mkst(SR(g), L""), nullptr);
    }
    c.nwords = n;
    wordanal(g);
  }
  // "sense pos: feature ... c=cost" for each reading of word n.
  std::vector<std::string> readings(int n, std::initializer_list<int> feas) {
    std::vector<std::string> v;
    for (list* l = g->chart.wphs[n]; l; l = l->next) {
      auto* p = static_cast<phrase*>(l->p);
      std::string r = N(p->head->sense) + " " + N(atint_st(g, feapos(&p->fea))) + ":";
      for (int f : feas)
        if (Hasffea(g, &p->fea, f)) r += " " + N(atint_st(g, f));
      // A zero cost is left out. Three characters are kept, so 2.0 prints as "2.0", while 10.0
      // would come out as "10.".
      if (p->cost != 0.0) r += " c=" + std::to_string(p->cost).substr(0, 3);
      v.push_back(r);
    }
    return v;
  }
};

// The order here is the order of the features in the expected strings.
const std::initializer_list<int> kVerbFeas = {a_vfin, a_vpres, a_vpast, a_ven, a_vinf, a_sg, a_pl};

TEST_F(EnWordAnalysis, ContractedDoIsTheAuxiliary) {
  analyse({{L"do", L" don't"}, {L"not", L""}});
  EXPECT_EQ(readings(1, kVerbFeas), (std::vector<std::string>{"do1 verb: vfin vpres vinf pl"}));
  analyse({{L"do", L" do"}, {L"not", L" not"}});
  // Written apart, do2 stays as a second reading at cost 2.0; with " don't" above it is gone.
  EXPECT_EQ(readings(1, kVerbFeas),
            (std::vector<std::string>{"do1 verb: vfin vpres vinf pl", "do2 verb: vfin vpres vinf pl c=2.0"}));
}

TEST_F(EnWordAnalysis, InflectedFormsGetTheirFeatures) {
  analyse({{L"went", L" went"}, {L"children", L" children"}, {L"flies", L" flies"}, {L"better", L" better"},
           {L"unhappiness", L" unhappiness"}, {L"re-elected", L" re-elected"}});
  EXPECT_EQ(readings(1, kVerbFeas), (std::vector<std::string>{"go1 verb: vfin vpast sg pl"}));
  EXPECT_EQ(readings(2, {a_sg, a_pl}), (std::vector<std::string>{"child1 noun: pl"}));
  // (The verb-form bits of a noun's feature set mean other things.)
  EXPECT_EQ(readings(3, {a_sg, a_pl}), (std::vector<std::string>{"fly1 noun: pl", "fly2 verb: sg"}));
  EXPECT_EQ(readings(4, {a_compar}), (std::vector<std::string>{"good1 adj: compar"}));
  // The affixes nest in the order they apply: un to happy1 first, then ness to the result, which
  // makes the noun.
  EXPECT_EQ(readings(5, {a_sg}), (std::vector<std::string>{"(sfx (pfx un happy1) ness) noun: sg"}));
  EXPECT_EQ(readings(6, kVerbFeas), (std::vector<std::string>{"(pfx re elect1) verb: vfin vpast ven sg pl"}));
}

// The session's own main lexicon follows the convention too: a noun lemma
// names no number, so its plural reads.
TEST(EnSessionLexicon, PluralsAndPastsRead) {
  void* s = qxBeginTranslation(nullptr);
  ASSERT_NE(s, nullptr);
  sgh* g = static_cast<sgh*>(s);
  const std::pair<cst, cst> words[] = {{L"houses", L"house"}, {L"ate", L"eat"}, {L"better", L"good"}};
  for (auto& [form, lemma] : words) {
    list* a = cmorph(g, 1, form);
    ASSERT_NE(a, nullptr) << N(form);
    EXPECT_EQ(N(a->s), N(lemma));
  }
  clear_storage(g);
  clear_chart(g);
  g->chart.wtok[1] = Mktoken(PR(g), wordtok, 0, Mkst(SR(g), L"houses"), Mkst(SR(g), L"houses"),
                             Mkst(SR(g), L" houses"), Mkst(SR(g), L""), nullptr);
  g->chart.nwords = 1;
  wordanal(g);
  bool plural = false;
  for (list* l = g->chart.wphs[1]; l; l = l->next) {
    auto* p = static_cast<phrase*>(l->p);
    // One noun reading that is plural and not singular is enough; other readings of the form do
    // not matter.
    plural = plural || (feapos(&p->fea) == a_noun && Hasffea(g, &p->fea, a_pl) && !Hasffea(g, &p->fea, a_sg));
  }
  EXPECT_TRUE(plural);
  qxEndTranslation(s);
}

}  // namespace
}  // namespace qx::entest
