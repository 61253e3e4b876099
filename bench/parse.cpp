// Parsing speed of the chart with the toy grammar: generated segments of
// 10, 20, 40 and 60 words, with and without the index of the pruning memos
// and phrase lists. Counters: phrases kept in the chart and milliseconds
// per segment, so the growth with the length can be read off.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "tests/parser/toygram.h"

using namespace qxtest;

namespace {

// Noun phrases, verbs, prepositional phrases and coordinations in turn.
std::wstring segment(int n) {
  static const wchar_t* const kRun[] = {L"el",  L"gato", L"negro", L"y",    L"el",    L"perro", L"grande",
                                        L"come", L"muy", L"bien",  L"el",   L"pescado", L"en",  L"la",
                                        L"casa", L"o",   L"con",   L"el",   L"niño",  L"y",     L"María"};
  std::wstring s;
  for (int i = 0; i < n; ++i) s += std::wstring(i ? L" " : L"") + kRun[i % 21];
  return s;
}

int kept(sgh* g) {
  int n = 0;
  for (auto& l : pchart(g)->phs)
    for (list* p = l.head; p; p = p->next) ++n;
  return n;
}

void BM_ParseToy(benchmark::State& state) {
  Toy t;
  pst(t.g)->memoindex = static_cast<int>(state.range(1));
  std::wstring text = segment(static_cast<int>(state.range(0)));
  int phrases = 0;
  double ms = 0.0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    t.parse(text.c_str());
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    phrases = kept(t.g);
  }
  state.counters["phrases"] = phrases;
  state.counters["ms_per_segment"] = ms / static_cast<double>(state.iterations());
  state.SetLabel(state.range(1) ? "indexed" : "linear");
}

BENCHMARK(BM_ParseToy)->ArgsProduct({{10, 20, 40, 60}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
