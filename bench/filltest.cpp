// Speed of the slot-option test language: one option test of the kind the
// grammar runs on every slot trial, over a noun phrase whose types come
// from its terms and an ontology of a few thousand types.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/records.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/wstr.h"
#include "lexicon/lexset.h"
#include "parser/filltest.h"

namespace {

using namespace qx;

constexpr int kTypes = 4000;

struct Fixture {
  sgh* g = getsgh();
  starlex* ont = nullptr;
  phrase* p = nullptr;
  std::vector<std::string> keys, vals;
  Fixture() {
    tallocate_storage(g);
    pallocate_storage(g);
    init_atomtab(g);
    init_gramtabs(g);
    feaset m{};
    m.w[0] = 1u << 4;
    setfeacode(g, a_sg, &m, &m);
    // t0 .. t3999, each a subtype of a handful of others; "perro" an animal.
    for (int i = 0; i < kTypes; ++i) {
      keys.push_back("t" + std::to_string(i));
      vals.push_back("t" + std::to_string(i / 2) + " t" + std::to_string(i / 3) + " ser");
    }
    keys.push_back("perro");
    vals.push_back("animal ser");
    std::vector<std::array<const char*, 2>> pairs;
    for (size_t i = 0; i < keys.size(); ++i) pairs.push_back({keys[i].c_str(), vals[i].c_str()});
    pairs.push_back({"", ""});
    ar_starlex(g, reinterpret_cast<const char* const(*)[2]>(pairs.data()), &ont);
    lexsession(g)->ontology = ont;
    feaset f{};
    f.w[0] = a_noun;
    Addffea(g, &f, a_sg);
    term* extra = St_lterm(g, PR(g), SR(g), L"t3999 t17 perro");
    st w = Mkst(SR(g), L"perro");
    wordframe* wf = mkwordframe(g, 1, 0, 0, w, w, w, nullptr, w, w, nullptr, &f, extra, nullptr, nullptr, 0, 1,
                                nullptr, nullptr, nullptr);
    p = mkphrase(g, wf, &f, extra, nullptr, nullptr, nullptr, 0, 0, 0, 0, 1);
  }
  ~Fixture() {
    lexsession(g)->ontology = nullptr;
    freestarlex(ont);
    end_lexsession(g);
    free_gramtabs(g);
    sghfree(g);
  }
};

void BM_OptionTest(benchmark::State& state) {
  Fixture fx;
  term* t = St_term(fx.g, PR(fx.g), SR(fx.g), L"(& (f noun sg) (st animal 0.5 -0.5) (nf verb pl) (^ (hd gato)))");
  double cost = 0, credit = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(filltest(fx.g, t, fx.p, nullptr, nullptr, &cost, &credit));
  }
}
BENCHMARK(BM_OptionTest);

void BM_IsaMiss(benchmark::State& state) {
  Fixture fx;
  for (auto _ : state) benchmark::DoNotOptimize(Isa(fx.g, fx.p, L"abstracto"));
}
BENCHMARK(BM_IsaMiss);

}  // namespace
