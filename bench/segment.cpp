// Segmenting and tokenising speed: about 1 MB of Spanish text (sentences
// with abbreviations, numbers, markup, hyphens and contractions) cut into
// segments the way the string driver does it.
#include <benchmark/benchmark.h>

#include <string>

#include "base/sgh.h"
#include "base/storage.h"
#include "session/segment.h"
#include "session/textin.h"
#include "session/token.h"

using namespace qx;

namespace {

// Cycles through the seven sentences and stops at the first whole one that reaches the wanted
// size, so the text can run a little over. The size counts wide characters.
std::wstring spanish_text(size_t bytes) {
  static const wchar_t* const kSentences[] = {
      L"El Sr. García llegó del mercado con 1 000 000 de pesos. ",
      L"¿Vienes al cine esta noche? ",
      L"La <b>casa</b> grande tiene un jardín-museo muy bonito. ",
      L"Compró pan, leche, fruta, etc. Luego volvió a casa. ",
      L"Entre 1990-1995 el precio subió un 20% (según el informe). ",
      L"Dijo \"¡qué bien!\" y se fue contigo al parque.\n",
      L"Caf&eacute; con leche y un croissant&nbsp;caliente, por favor. ",
  };
  std::wstring s;
  for (size_t i = 0; s.size() < bytes; ++i) s += kSentences[i % 7];
  return s;
}

void BM_SegmentSpanishText(benchmark::State& state) {
  sgh* g = getsgh();
  tallocate_storage(g);
  pallocate_storage(g);
  init_stoks(g);
  std::wstring text = spanish_text(1 << 20);
  long segments = 0;
  for (auto _ : state) {
    // Each pass cuts a fresh copy, because getsegment is handed pointers into a writable buffer.
    std::wstring buf = text;
    wchar_t* start = buf.data();
    wchar_t* pos = start;
    textin(g)->strmode = 1;
    g->lineno = 1;
    // A flag left set by the previous pass would end this one at the break below, after its first
    // segment.
    g->endofinput = 0;
    // A segment can still be held once pos has reached the terminator, so both conditions are
    // needed to get the last ones out.
    while (*pos || segment_held(g)) {
      // Storage is cleared per segment, so toks must not be used beyond its own turn.
      clear_storage(g);
      int count = 0, boundary = 0;
      list* toks = getsegment(g, 0, start, &pos, &count, &boundary);
      benchmark::DoNotOptimize(toks);
      ++segments;
      if (g->endofinput && !segment_held(g)) break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  // kAvgIterations divides the running total by the passes, giving segments per text.
  state.counters["segments"] = benchmark::Counter(static_cast<double>(segments), benchmark::Counter::kAvgIterations);
  tokst_free(g);
  textin_free(g);
  sghfree(g);
}
BENCHMARK(BM_SegmentSpanishText)->Unit(benchmark::kMillisecond);

}  // namespace
