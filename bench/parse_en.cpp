// Parsing speed with the English grammar (parsebench.h): segments of 10,
// 20, 40 and 60 words whose nouns take relative clauses, participles,
// infinitives and prepositional phrases after them, over the noun-phrase
// fixture lexicon of the grammar tests and over the session's lexicons.
#include "bench/parsebench.h"

namespace {

// Ten words each; the last clause of a list begins with "and".
const wchar_t* const kClauses[] = {
    L"the man who I saw in the car bought books",
    L"the students read the books that the old teacher wrote",
    L"a woman living in the new house drinks water here",
    L"the people in the city love the security council meeting",
};
const wchar_t* const kLastClauses[] = {
    L"and the man who I saw bought a new car",
    L"and the students read the new books that she wrote",
    L"and a woman living in the old house drinks water",
    L"and the people in the city love the council meeting",
};

void BM_ParseEnglish(benchmark::State& state) {
  static qxbench::ParseFixture f("tests/data/grammar_en/nouns.lx");
  qxbench::parse_loop(state, f, qxbench::list_segment(static_cast<int>(state.range(0)), kClauses, kLastClauses));
}

// The same segments over the session's own lexicons (the core English
// lexicon and whatever bulk vocabulary the build imported): more readings
// per word, so more phrases to combine.
void BM_ParseEnglishCore(benchmark::State& state) {
  static qxbench::ParseFixture f(nullptr);
  qxbench::parse_loop(state, f, qxbench::list_segment(static_cast<int>(state.range(0)), kClauses, kLastClauses));
}

BENCHMARK(BM_ParseEnglish)->Arg(10)->Arg(20)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseEnglishCore)->Arg(10)->Arg(20)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
