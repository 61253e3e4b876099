// Random segments through the name rules and the multiword builder under
// every combination of the capital switches: the lists stay well formed
// (each reading ends at its position and starts before it) and nothing
// reads outside the chart.
#include <random>

#include "parser/multiword.h"
#include "pwords_fixture.h"

namespace pwtest {
namespace {

struct MwRandom : WordSession {};

TEST_F(MwRandom, ListsStayWellFormed) {
  std::mt19937 rng(20261227);
  const wchar_t* words[] = {L"Ana", L"de", L"&", L"of", L"Sr.", L"R.", L"casa", L"Banco", L"I", L"Mr.", L"1995",
                            L"*", L"Lo", L"es", L"\u00C1ngel", L"\u00D1and\u00FA", L"e-mail", L"OF"};
  const wchar_t* extras[] = {L"", L"h gname f", L"h sname", L"h title", L"ptitle", L"ctitle", L"sepmw", L"notfnd"};
  const int poses[] = {a_noun, a_verb, a_adj, a_adv, a_det, a_prep, a_conj};
  const int feas[] = {a_cn, a_propn, a_num, a_pron, a_sg, a_pl, a_tm, a_ving};
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 400; ++round) {
    clear_chart(g);
    int n = 1 + pick(12);
    for (int k = 1; k <= n; ++k) {
      word(words[pick(18)], pick(6) ? wordtok : symtok);
      if (pick(4) == 0) punct(k, pick(2) ? stok::comma : stok::hyphen, L"-", pick(3) ? septok : quotetok, pick(2));
      int readings = pick(4);
      for (int r = 0; r < readings; ++r) {
        std::vector<int> fs;
        for (int f : feas)
          if (pick(3) == 0) fs.push_back(f);
        int lb = k - 1 - (pick(5) == 0 ? pick(k) : 0);
        add(k, {poses[pick(7)], fs, pick(2) ? nullptr : words[pick(18)], extras[pick(8)], lb});
      }
    }
    c()->capsw = pick(4) == 0;
    for (SgFlag f : {SG_captoprop, SG_capprop, SG_capng, SG_decaplook, SG_rvk}) sgflag(g, f) = pick(2);
    humnames(g);
    buildmw(g);
    for (int k = 1; k <= n; ++k)
      for (list* l = *cw_wphs(g, k); l; l = l->next) {
        phrase* p = ph(l);
        ASSERT_EQ(p->rb, k) << "round " << round;
        ASSERT_TRUE(p->lb >= 0 && p->lb < k) << "round " << round;
        ASSERT_NE(p->head, nullptr);
      }
  }
}

}  // namespace
}  // namespace pwtest
