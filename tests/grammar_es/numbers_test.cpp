// Number words (no Spanish entries: nothing joins) and company names.
#include <algorithm>
#include <cstring>
#include <vector>

#include "base/sexpr.h"
#include "tests/grammar_es/estest.h"

namespace qx::estest {
namespace {

TEST(EsNumbers, NoNumberRunJoins) {
  EsHandle h;
  h.segment({L"dos", L"mil", L"cuatro", L"y", L"tres"});
  std::vector<list*> before;
  for (int k = 1; k <= 5; ++k) before.push_back(h.g->chart.wphs[k]);
  gops(h.g).litnum(h.g);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(h.g->chart.wphs[k], before[k - 1]);
    int e = 0;
    EXPECT_EQ(getlnum(h.g, k, &e), 0);
  }
  EXPECT_EQ(bigint(3, 2), 300.0);
  EXPECT_EQ(bigint(7, 0), 7.0);
  EXPECT_EQ(bigint(7, -1), 7.0);
}

struct CoCase {
  std::initializer_list<cst> words;
  int lcseg;
  std::vector<int> propn;  // positions that become proper nouns
};

TEST(EsNumbers, CompanyTitlesMakeProperNouns) {
  const CoCase cases[] = {
      {{L"Compra", L"Banco", L"Central", L"SA"}, 1, {2, 3}},
      {{L"Compra", L"Banco", L"Central", L"SA"}, 0, {3}},
      {{L"Banco", L"Central", L"SA"}, 1, {2}},  // word 1 never
      {{L"compra", L"banco", L"SA"}, 1, {}},
  };
  for (const CoCase& c : cases) {
    EsHandle h;
    h.segment(c.words);
    int n = h.g->chart.nwords;
    h.reading(n)->extra = St_term(h.g, PR(h.g), SR(h.g), L"(ctitle)");
    h.g->chart.lcseg = c.lcseg;
    gops(h.g).conames(h.g);
    for (int k = 1; k < n; ++k) {
      bool want = std::find(c.propn.begin(), c.propn.end(), k) != c.propn.end();
      SCOPED_TRACE(k);
      ASSERT_EQ(length(h.g->chart.wphs[k]), 1);
      EXPECT_EQ(Hasffea(h.g, &h.reading(k)->fea, a_propn) == 1, want);
    }
  }
}

}  // namespace
}  // namespace qx::estest
