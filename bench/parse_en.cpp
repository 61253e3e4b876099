// Parsing speed with the English grammar over the noun-phrase fixture
// lexicon of the grammar tests (parsebench.h): segments of 10, 20, 40 and
// 60 words whose nouns take relative clauses, participles, infinitives
// and prepositional phrases after them.
#include "bench/parsebench.h"
#include "grammar_en/engram.h"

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
  // The phrases must close for a parse to exist, whichever evaluation the
  // module table installs.
  if (f.g)
    if (qx::Grammar* gr = qx::grammar(f.g)) gr->ops.evalphrase = qx::evalphrase;
  qxbench::parse_loop(state, f, qxbench::list_segment(static_cast<int>(state.range(0)), kClauses, kLastClauses));
}

BENCHMARK(BM_ParseEnglish)->Arg(10)->Arg(20)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
