// The word-analysis benchmark shared by the two source languages: a
// session whose main lexicon is a fixture of a few dozen lemmas, a text of
// about 1.2 MB of their forms in a fixed pseudo-random order, and cmorph
// timed word by word and over the whole text. Each language's file gives
// its stems and forms and registers the benchmarks.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "base/sgh.h"
#include "base/storage.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/morph.h"
#include "session/qx.h"

namespace qxbench {

using namespace qx;

template <size_t N>
std::vector<std::wstring> text_words(const wchar_t* const (&forms)[N]) {
  std::vector<std::wstring> w;
  std::mt19937 rng(7);
  size_t bytes = 0;
  while (bytes < 1200000) {
    w.emplace_back(forms[rng() % N]);
    bytes += w.back().size() + 1;
  }
  return w;
}

struct MorphFixture {
  void* s = nullptr;
  sgh* g = nullptr;
  lexicon* fix = nullptr;
  list node{};
  std::vector<std::wstring> words;
  template <size_t S, size_t F>
  MorphFixture(const wchar_t* const (&stems)[S][2], const wchar_t* const (&forms)[F]) : words(text_words(forms)) {
    if (chdir(QX_DATA_DIR) != 0) return;
    s = qxBeginTranslation(nullptr);
    if (!s) return;
    g = static_cast<sgh*>(s);
    mkzerolex(g, L"benchfix", 64, &fix);
    for (auto& e : stems) addentry(g, e[0], e[1], fix, 0);
    lexsort(g, fix);
    node.p = fix;
    LexSession* ls = lexsession(g);
    ls->mlexes = &node;
    ls->alexes = nullptr;
  }
};

inline void run_words(benchmark::State& state, MorphFixture& f) {
  if (!f.g) {
    state.SkipWithError("no session (data directory)");
    return;
  }
  size_t i = 0, n = 0, readings = 0;
  for (auto _ : state) {
    if (i == f.words.size()) i = 0;
    if ((n & 255) == 0) clear_storage(f.g);
    list* a = cmorph(f.g, 1, f.words[i++].c_str());
    readings += a != nullptr;
    benchmark::DoNotOptimize(a);
    ++n;
  }
  state.SetItemsProcessed(static_cast<int64_t>(n));
  state.counters["words_in_text"] = static_cast<double>(f.words.size());
  state.counters["analysed_share"] = n ? static_cast<double>(readings) / static_cast<double>(n) : 0.0;
}

// One pass over the whole text, for a figure per megabyte.
inline void run_text(benchmark::State& state, MorphFixture& f) {
  if (!f.g) {
    state.SkipWithError("no session (data directory)");
    return;
  }
  for (auto _ : state) {
    size_t n = 0;
    for (auto& w : f.words) {
      if ((n++ & 255) == 0) clear_storage(f.g);
      benchmark::DoNotOptimize(cmorph(f.g, 1, w.c_str()));
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * f.words.size()));
}

}  // namespace qxbench
