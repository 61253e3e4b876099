// Parsing speed with the Spanish grammar over the grammar tests' mini
// lexicon (parsebench.h): segments of 10, 20, 40 and 60 words.
#include "bench/parsebench.h"

namespace {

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

void BM_ParseSpanish(benchmark::State& state) {
  static qxbench::ParseFixture f("tests/data/grammar_es/mini.lx");
  qxbench::parse_loop(state, f, qxbench::list_segment(static_cast<int>(state.range(0)), kClauses, kLastClauses));
}

BENCHMARK(BM_ParseSpanish)->Arg(10)->Arg(20)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
