// Analysis speed of the English morphology, beside the Spanish one
// (morph.cpp): cmorph over the words of a generated English text of more
// than 1 MB, written from the forms of a fixture lexicon of a few dozen
// lemmas (regular and irregular inflections, derivations, unknown words),
// in a session whose main lexicon is that fixture. Reports analyses per
// second. Linked against the English-source engine.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "base/sgh.h"
#include "base/storage.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/morph.h"
#include "session/qx.h"

namespace {

using namespace qx;

const wchar_t* const kStems[][2] = {
    {L"house", L"n (sn house1) < v (sn house2) (obj n)"},
    {L"child", L"n h (sn child1)"},
    {L"box", L"n (sn box1)"},
    {L"fly", L"n (sn fly1) < v (sn fly2)"},
    {L"nation", L"n (sn nation1)"},
    {L"government", L"n (sn government1)"},
    {L"city", L"n (sn city1)"},
    {L"dog", L"n (sn dog1)"},
    {L"happy", L"adj (sn happy1)"},
    {L"big", L"adj (sn big1)"},
    {L"good", L"adj (sn good1)"},
    {L"easy", L"adj (sn easy1)"},
    {L"new", L"adj (sn new1)"},
    {L"hope", L"n (sn hope1) < v (sn hope2) (obj n)"},
    {L"walk", L"v (sn walk1) < n (sn walk2)"},
    {L"love", L"v (sn love1) (obj n) < n (sn love2)"},
    {L"stop", L"v (sn stop1) (obj n) < n (sn stop2)"},
    {L"try", L"v (sn try1) (obj n)"},
    {L"elect", L"v (sn elect1) (obj n)"},
    {L"open", L"v (sn open1) (obj n) < adj (sn open2)"},
    {L"go", L"v (sn go1) (comp lo)"},
    {L"take", L"v (sn take1) (obj n)"},
    {L"see", L"v (sn see1) (obj n)"},
    {L"do", L"v (sn do1) (auxcomp binf) < v (sn do2) (obj n)"},
    {L"have", L"v (sn have1) (obj n)"},
    {L"can", L"modal (sn can1) < n (sn can2)"},
    {L"the", L"det (sn the1)"},
    {L"of", L"prep (sn of1)"},
    {L"in", L"prep (sn in1)"},
    {L"and", L"conj (sn and1)"},
    {L"very", L"adv (sn very1)"},
    {L"be", L"v (sn be1) (pred a)"},
    {L"is", L"(vsg be)"},
};

const wchar_t* const kForms[] = {
    L"house",    L"houses",     L"House",      L"child",       L"children",   L"boxes",     L"flies",
    L"nations",  L"government", L"governments", L"cities",     L"dogs",       L"happy",     L"happier",
    L"happiest", L"happily",    L"happiness",  L"unhappiness", L"bigger",     L"biggest",   L"better",
    L"best",     L"easily",     L"newer",      L"hopeless",    L"hopelessness", L"hoped",   L"hoping",
    L"walk",     L"walks",      L"walked",     L"walking",     L"loved",      L"loving",    L"lovable",
    L"stopped",  L"stopping",   L"tried",      L"tries",       L"re-elected", L"reelect",   L"unopened",
    L"went",     L"gone",       L"goes",       L"going",       L"took",       L"taken",     L"saw",
    L"seen",     L"did",        L"does",       L"done",        L"had",        L"has",       L"could",
    L"the",      L"of",         L"in",         L"and",         L"very",       L"is",        L"THE",
    L"counterattack", L"zzxq",  L"television", L"internet",    L"Madrid",
};

// A text of about 1.2 MB: the forms in a fixed pseudo-random order.
std::vector<std::wstring> text_words() {
  std::vector<std::wstring> w;
  std::mt19937 rng(7);
  size_t bytes = 0;
  const size_t n = sizeof(kForms) / sizeof(kForms[0]);
  while (bytes < 1200000) {
    w.emplace_back(kForms[rng() % n]);
    bytes += w.back().size() + 1;
  }
  return w;
}

struct Fixture {
  void* s = nullptr;
  sgh* g = nullptr;
  lexicon* fix = nullptr;
  list node{};
  std::vector<std::wstring> words = text_words();
  Fixture() {
    if (chdir(QX_DATA_DIR) != 0) return;
    s = qxBeginTranslation(nullptr);
    if (!s) return;
    g = static_cast<sgh*>(s);
    mkzerolex(g, L"benchfix", 64, &fix);
    for (auto& e : kStems) addentry(g, e[0], e[1], fix, 0);
    lexsort(g, fix);
    node.p = fix;
    LexSession* ls = lexsession(g);
    ls->mlexes = &node;
    ls->alexes = nullptr;
  }
};

void BM_cmorph_en(benchmark::State& state) {
  static Fixture f;
  if (!f.g) {
    state.SkipWithError("no session (data directory)");
    return;
  }
  size_t i = 0, n = 0, readings = 0;
  for (auto _ : state) {
    if (i == f.words.size()) i = 0;
    if ((n & 255) == 0) clear_storage(f.g);
    list* a = cmorph(f.g, 1, f.words[i++].c_str());
    readings += a != nullptr;
    benchmark::DoNotOptimize(a);
    ++n;
  }
  state.SetItemsProcessed(static_cast<int64_t>(n));
  state.counters["words_in_text"] = static_cast<double>(f.words.size());
  state.counters["analysed_share"] = n ? static_cast<double>(readings) / static_cast<double>(n) : 0.0;
}
BENCHMARK(BM_cmorph_en);

// One pass over the whole text, for a figure per megabyte.
void BM_cmorph_en_text(benchmark::State& state) {
  static Fixture f;
  if (!f.g) {
    state.SkipWithError("no session (data directory)");
    return;
  }
  for (auto _ : state) {
    size_t n = 0;
    for (auto& w : f.words) {
      if ((n++ & 255) == 0) clear_storage(f.g);
      benchmark::DoNotOptimize(cmorph(f.g, 1, w.c_str()));
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * f.words.size()));
}
BENCHMARK(BM_cmorph_en_text)->Unit(benchmark::kMillisecond);

}  // namespace
