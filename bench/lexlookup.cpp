// Lookup speed in a generated binary lexicon of 100,000 entries, with its
// values in memory and on disk; load time and memory are reported as
// counters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/sgh.h"
#include "base/storage.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"

namespace {

using namespace qx;

// Builds a lexicon of generated words once, writes it as text to a temporary directory, converts
// it there, and then times looklex over those same words in the order they were made. Both
// benchmarks share that one set of files. Each run loads the lexicon again before its timed loop
// and frees it afterwards, so load time shows up only in its own counter.
constexpr int kEntries = 100000;

std::wstring word(int i) {
  // Spread the keys over the alphabet so the search is not degenerate.
  std::wstring w;
  // The unsigned product wraps, so neighbouring indexes get unrelated letters: i = 1 gives
  // "ddeskp1", while i = 0 gives "aaaaaa0".
  unsigned x = static_cast<unsigned>(i) * 2654435761u;
  for (int k = 0; k < 6; ++k, x /= 26) w.push_back(static_cast<wchar_t>(L'a' + x % 26));
  // Exactly six letters precede the index, so two different indexes can never yield the same key.
  return w + std::to_wstring(i);
}

struct Fixture {
  sgh* g = nullptr;
  std::string dir;
  std::vector<std::wstring> words;
  Fixture() {
    g = getsgh();
    tallocate_storage(g);
    pallocate_storage(g);
    char tmpl[] = "/tmp/qxlexbenchXXXXXX";
    dir = std::string(mkdtemp(tmpl)) + "/";
    std::string text = dir + "big.lx";
    FILE* f = std::fopen(text.c_str(), "w");
    for (int i = 0; i < kEntries; ++i) {
      words.push_back(word(i));
      // Narrowing character by character loses nothing, because word() produces only ASCII letters
      // and digits.
      std::string w(words.back().begin(), words.back().end());
      std::fprintf(f, "%s < n sg m < v pres %d\n", w.c_str(), i % 97);
    }
    std::fclose(f);
    lexicon* lex = nullptr;
    std::wstring wt(text.begin(), text.end()), wd(dir.begin(), dir.end());
    filetolex(g, wt.c_str(), &lex);
    mklexfiles(g, 0, 0, 0, lex, nullptr, wd.c_str());
    freelex(lex);
  }
  ~Fixture() {
    end_lexsession(g);
    sghfree(g);
    std::string cmd = "rm -rf '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) std::perror("rm");
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void Lookup(benchmark::State& state, int whole) {
  Fixture& fx = fixture();
  std::string n = fx.dir + "big.lx";
  std::wstring name(n.begin(), n.end());
  lexicon* lex = nullptr;
  auto t0 = std::chrono::steady_clock::now();
  if (!lexload(fx.g, name.c_str(), &lex, 1, whole, ERR_LEXMEMORY)) {
    state.SkipWithError("lexicon did not load");
    return;
  }
  double load_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  // The size is computed, not measured: one pointer per entry plus one extra for each array, then
  // every string with its terminator. Values count only when whole is set.
  size_t bytes = (lex->count + 1) * sizeof(st) * (whole ? 2 : 1);
  for (int i = 0; i < lex->count; ++i)
    bytes += (wcslen(lex->keys[i]) + 1 + (whole ? wcslen(lex->values[i]) + 1 : 0)) * sizeof(wchar_t);
  size_t i = 0;
  for (auto _ : state) {
    st v = looklex(fx.g, fx.words[i].c_str(), lex);
    benchmark::DoNotOptimize(v);
    // The clear runs inside the timed loop, once per 100,000 lookups, and v is not used after it.
    if (++i == fx.words.size()) {
      i = 0;
      clear_storage(fx.g);  // values read from disk live in the segment's storage
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["load_ms"] = load_ms;
  state.counters["memory_bytes"] = static_cast<double>(bytes);
  state.counters["entries"] = lex->count;
  freelex(lex);
  clear_storage(fx.g);
}

void BM_LookupInMemory(benchmark::State& state) { Lookup(state, 1); }
void BM_LookupOnDisk(benchmark::State& state) { Lookup(state, 0); }

}  // namespace

BENCHMARK(BM_LookupInMemory);
BENCHMARK(BM_LookupOnDisk);
