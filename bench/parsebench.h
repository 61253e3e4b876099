// The parsing benchmark shared by the two source languages: a session
// whose main lexicon is a grammar-test fixture parses segments of 10, 20,
// 40 and 60 words, ten-word clauses in a list ("A, B, C and D"). Counters:
// whether the parse is complete, phrases kept in the chart and milliseconds
// per segment. Each language's file gives its clauses and lexicon.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "base/sgh.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/morph.h"
#include "parser/parser.h"
#include "session/qx.h"

namespace qxbench {

using namespace qx;

// n words (a multiple of ten): n / 10 clauses separated by commas, the last
// one from lasts (which begin with the conjunction).
template <size_t N>
std::wstring list_segment(int n, const wchar_t* const (&clauses)[N], const wchar_t* const (&lasts)[N]) {
  int k = n / 10;
  if (k <= 1) return std::wstring(clauses[0]) + L".";
  std::wstring s;
  for (int i = 0; i < k - 1; ++i) s += std::wstring(i ? L", " : L"") + clauses[i % N];
  return s + L" " + lasts[(k - 1) % N] + L".";
}

struct ParseFixture {
  void* s = nullptr;
  sgh* g = nullptr;
  lexicon* lx = nullptr;
  list node{};
  // lexfile: below the source tree; null keeps the session's own lexicons.
  explicit ParseFixture(const char* lexfile) {
    if (chdir(QX_DATA_DIR) != 0) return;
    s = qxBeginTranslation(nullptr);
    if (!s) return;
    g = static_cast<sgh*>(s);
    sgflag(g, SG_colparses) = 1;
    // The translation each parse hands on is not what is timed to read.
    if (FILE* null = std::fopen("/dev/null", "w")) g->out = null;
    if (!lexfile) return;
    std::string path = std::string(QX_SOURCE_DIR) + "/" + lexfile;
    std::wstring wpath(path.begin(), path.end());
    if (filetolex(g, wpath.c_str(), &lx) != 1) {
      g = nullptr;
      return;
    }
    node.p = lx;
    LexSession* ls = lexsession(g);
    ls->mlexes = &node;
    ls->alexes = nullptr;
  }
};

inline int kept(sgh* g) {
  int n = 0;
  for (auto& l : pchart(g)->phs)
    for (list* p = l.head; p; p = p->next) ++n;
  return n;
}

inline void parse_loop(benchmark::State& state, ParseFixture& f, const std::wstring& text) {
  if (!f.g) {
    state.SkipWithError("no session (data directory or fixture lexicon)");
    return;
  }
  double ms = 0.0;
  int phrases = 0, complete = 0;
  for (auto _ : state) {
    // The morphology's stems of inflected entries live in segment storage.
    if (MorphSt* m = morphst(f.g)) m->suplex = nullptr;
    auto t0 = std::chrono::steady_clock::now();
    sgparse(f.g, text.c_str());
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    phrases = kept(f.g);
    complete = pchart(f.g)->nparses > 0;
  }
  state.counters["complete"] = complete;
  state.counters["phrases"] = phrases;
  state.counters["ms_per_segment"] = ms / static_cast<double>(state.iterations());
}

}  // namespace qxbench
