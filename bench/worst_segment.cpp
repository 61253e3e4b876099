// The slowest families of single segments found by random texts: long
// coordinations of infinitives with enclitic pronouns and prepositions,
// and long comma lists. Each row translates one segment through the C API;
// no segment may take over the driver's one-second bound.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "session/qx.h"

namespace {

std::string clitic_coordination() {
  return "quiere comérselo vino y y comérselo y decírmelo y comérselo con vino y decírmelo y comérselo y y "
         "decírmelo para comérselo y decírmelo y comérselo de vino y decírmelo y comérselo y decírmelo y "
         "comérselo y vino y comérselo.";
}

std::string comma_list() {
  std::string s = "Compré ";
  for (int i = 0; i < 38; ++i) s += "pan, ";
  return s + "y leche.";
}

std::string latin1(const std::string& utf8) {
  std::string o;
  for (size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size())
      o += static_cast<char>(((c & 3) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
    else
      o += utf8[i];
  }
  return o;
}

void translate_one(benchmark::State& state, const std::string& text) {
  if (chdir(QX_DATA_DIR) != 0) {
    state.SkipWithError("no data directory");
    return;
  }
  void* s = qxBeginTranslation(nullptr);
  if (!s) {
    state.SkipWithError("no session");
    return;
  }
  const std::string in = latin1(text);
  for (auto _ : state) {
    char* r = nullptr;
    int n = 0;
    qxTranslate(s, in.data(), static_cast<int>(in.size()), &r, &n);
    benchmark::DoNotOptimize(r);
  }
  qxEndTranslation(s);
}

void BM_CliticCoordination(benchmark::State& state) { translate_one(state, clitic_coordination()); }
void BM_CommaList(benchmark::State& state) { translate_one(state, comma_list()); }

BENCHMARK(BM_CliticCoordination)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommaList)->Unit(benchmark::kMillisecond);

}  // namespace
