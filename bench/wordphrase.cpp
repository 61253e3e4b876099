// Word-phrase building over a 30-word segment: every word has eight
// readings, three of them duplicates that the option-by-option duplicate
// test must find, verbs with slot frames from a full option table, and a
// subject-area condition.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/slotopt.h"
#include "base/storage.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "morph/wordphrase.h"

namespace {

using namespace qx;

// Words count from 1 to kWords, as in the chart; arrays indexed by word need kWords + 1 places,
// and place 0 stays unused.
constexpr int kWords = 30;

const wchar_t* const kSenses[] = {
    L"(v (obj n) (sn a1))",       L"(v (obj n) (sn a2))",  // equal but for the name
    L"(v (comp (p de)) (sn b1))", L"(v (comp (p de)) (sn b2))",
    L"(n f (sn c1))",             L"(n f (sn c2))",
    L"(v (obj inf) (iobj))",      L"(adj (sa law 2))",
};

// Tokens and sense terms are built once in PptStorage and PstStorage and used again after every
// clear_storage of the timed loop, so they must not be moved to storage that this call empties.
struct Fixture {
  sgh* g = getsgh();
  token* toks[kWords + 1] = {};
  std::vector<term*> senses;
  Fixture() {
    tallocate_storage(g);
    pallocate_storage(g);
    init_atomtab(g);
    init_gramtabs(g);
    // Every option number gets the same definition, so the table has no gaps.
    for (int i = 0; i < kDefOpts; ++i) Cso(g, i, L"n ==> noun < (^ wh)");
    for (cst s : kSenses) senses.push_back(St_term(g, &g->PptStorage, &g->PstStorage, s));
    for (int n = 1; n <= kWords; ++n) {
      token* t = rnew<token>(&g->PptStorage);
      t->type = wordtok;
      t->word = t->lcword = Mkst(&g->PstStorage, (L"w" + std::to_wstring(n)).c_str());
      toks[n] = t;
    }
  }
  ~Fixture() {
    free_gramtabs(g);
    sghfree(g);
  }
};

void BM_SegmentWordPhrases(benchmark::State& state) {
  Fixture f;
  sgh* g = f.g;
  long made = 0;
  for (auto _ : state) {
    clear_storage(g);
    g->chart.nwords = kWords;
    for (int n = 1; n <= kWords; ++n) {
      g->chart.wtok[n] = f.toks[n];
      // tail addresses the link to fill next, which appends in sense order without walking the
      // list.
      list** tail = &g->chart.wphs[n];
      int k = 0;
      for (term* s : f.senses) {
        term* cl = nullptr;
        // Word n spans positions n - 1 to n. k rises even when no phrase comes back, so a sense
        // keeps its number from 1 to 8.
        phrase* p = wordphrase(g, 0, n, n - 1, n, ++k, f.toks[n], f.toks[n]->word, s, &cl, 1);
        if (!p) continue;
        *tail = Mklist(PR(g), p, nullptr);
        tail = &(*tail)->next;
        ++made;
      }
    }
    benchmark::DoNotOptimize(g->chart.wphs[kWords]);
  }
  // Items are the readings tried, 30 * 8 = 240 per pass; the counter below has the phrases
  // actually made.
  state.SetItemsProcessed(state.iterations() * kWords * static_cast<long>(f.senses.size()));
  state.counters["phrases/segment"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SegmentWordPhrases);

}  // namespace
