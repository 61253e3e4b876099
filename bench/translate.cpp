// Translation speed over the development news text (QX_DEV_TEXT, default
// the aligned Spanish text beside the checkout): source words per second
// in one session, and with 1, 2, 4 and 8 sessions translating at once on
// as many threads; and the start time of a first session (the shared data
// loaded) and of a second one (the data already there).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "session/qx.h"
#include "tools/vocab/u8.h"

namespace {

// The text as ISO-8859-1 bytes (the session's default charset), one
// segment a line; characters beyond Latin-1 become "?".
struct DevText {
  std::string latin1;
  long words = 0;
  DevText() {
    const char* path = std::getenv("QX_DEV_TEXT");
    std::string p = path ? path : QX_SOURCE_DIR "/../shared/eval/dev/newstest2011-dev.es";
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    std::string u = ss.str();
    for (wchar_t c : qx::vocab::widen(u)) latin1.push_back(c < 0x100 ? static_cast<char>(c) : '?');
    std::istringstream ws(u);
    std::string w;
    while (ws >> w) ++words;
  }
};

const DevText& dev() {
  static DevText d;
  return d;
}

bool in_data_dir() { return chdir(QX_DATA_DIR) == 0; }

void BM_TranslateDevText(benchmark::State& state) {
  const DevText& d = dev();
  if (d.latin1.empty() || !in_data_dir()) {
    state.SkipWithError("no development text or data directory");
    return;
  }
  void* s = qxBeginTranslation("*linemode=1");
  if (!s) {
    state.SkipWithError("no session");
    return;
  }
  for (auto _ : state) {
    char* out = nullptr;
    int n = 0;
    qxTranslate(s, d.latin1.data(), static_cast<int>(d.latin1.size()), &out, &n);
    benchmark::DoNotOptimize(out);
  }
  // Items are source words: items_per_second sums the threads' words over
  // the wall time.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * d.words);
  qxEndTranslation(s);
}
BENCHMARK(BM_TranslateDevText)->Unit(benchmark::kMillisecond)->UseRealTime()->ThreadRange(1, 8);

// The first session of a process loads the shared data; closemtlexes
// frees it again, so every iteration is a first start.
void BM_FirstSessionStart(benchmark::State& state) {
  if (!in_data_dir()) {
    state.SkipWithError("no data directory");
    return;
  }
  for (auto _ : state) {
    void* s = qxBeginTranslation(nullptr);
    benchmark::DoNotOptimize(s);
    state.PauseTiming();
    if (s) qxEndTranslation(s);
    closemtlexes();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstSessionStart)->Unit(benchmark::kMillisecond);

// A second session while a first one holds the shared data.
void BM_SecondSessionStart(benchmark::State& state) {
  if (!in_data_dir()) {
    state.SkipWithError("no data directory");
    return;
  }
  void* first = qxBeginTranslation(nullptr);
  for (auto _ : state) {
    void* s = qxBeginTranslation(nullptr);
    benchmark::DoNotOptimize(s);
    state.PauseTiming();
    if (s) qxEndTranslation(s);
    state.ResumeTiming();
  }
  if (first) qxEndTranslation(first);
}
BENCHMARK(BM_SecondSessionStart)->Unit(benchmark::kMillisecond);

}  // namespace
