// Parsing speed with the Spanish grammar: a session over the grammar tests'
// mini lexicon parses segments of 10, 20, 40 and 60 words, ten-word clauses
// in a list ("A, B, C y D"). Counters: whether the parse is complete,
// phrases kept in the chart and milliseconds per segment.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "base/sgh.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/morph.h"
#include "parser/parser.h"
#include "session/qx.h"

namespace {

using namespace qx;

// Ten words each; the last clause of a list begins with "y".
const wchar_t* const kClauses[] = {
    L"el ni\u00f1o come pan con queso en la casa grande",
    L"Mar\u00eda lee un libro de su amigo en Madrid hoy",
    L"Juan habla con el vecino de mi padre muy bien",
    L"los ni\u00f1os beben leche en la escuela con su amigo",
};
const wchar_t* const kLastClauses[] = {
    L"y el ni\u00f1o come pan con queso en la casa",
    L"y Mar\u00eda lee un libro de su amigo en Madrid",
    L"y Juan habla con el vecino de mi padre hoy",
    L"y los ni\u00f1os beben leche en la escuela con Mar\u00eda",
};

// n words (a multiple of ten): n / 10 clauses separated by commas, the
// last one joined by "y".
std::wstring segment(int n) {
  int k = n / 10;
  if (k <= 1) return std::wstring(kClauses[0]) + L".";
  std::wstring s;
  for (int i = 0; i < k - 1; ++i) s += std::wstring(i ? L", " : L"") + kClauses[i % 4];
  return s + L" " + kLastClauses[(k - 1) % 4] + L".";
}

struct Fixture {
  void* s = nullptr;
  sgh* g = nullptr;
  lexicon* mini = nullptr;
  list node{};
  Fixture() {
    if (chdir(QX_DATA_DIR) != 0) return;
    s = qxBeginTranslation(nullptr);
    if (!s) return;
    g = static_cast<sgh*>(s);
    std::string path = std::string(QX_SOURCE_DIR) + "/tests/data/grammar_es/mini.lx";
    std::wstring wpath(path.begin(), path.end());
    if (filetolex(g, wpath.c_str(), &mini) != 1) {
      g = nullptr;
      return;
    }
    node.p = mini;
    LexSession* ls = lexsession(g);
    ls->mlexes = &node;
    ls->alexes = nullptr;
    sgflag(g, SG_colparses) = 1;
  }
};

int kept(sgh* g) {
  int n = 0;
  for (auto& l : pchart(g)->phs)
    for (list* p = l.head; p; p = p->next) ++n;
  return n;
}

void BM_ParseSpanish(benchmark::State& state) {
  static Fixture f;
  if (!f.g) {
    state.SkipWithError("no session (data directory or mini lexicon)");
    return;
  }
  std::wstring text = segment(static_cast<int>(state.range(0)));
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

BENCHMARK(BM_ParseSpanish)->Arg(10)->Arg(20)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
