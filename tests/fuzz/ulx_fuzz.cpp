// Fuzz target of the user dictionary compiler and the dictionary queries:
// the input is the body of a user dictionary (after its header line),
// compiled twice as two dictionaries, then every word query is asked for
// the first word of each line. Built with -DQX_LIBFUZZER and
// -fsanitize=fuzzer it is a libFuzzer target; otherwise a seeded mutation
// driver runs it over a few thousand inputs inside the test program.
//
// libFuzzer build (engine library built with clang and -DQX_SANITIZE=ON):
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -DQX_LIBFUZZER
//     -DQX_SRC_ES -I. tests/fuzz/ulx_fuzz.cpp BUILD/libqxcore_esen.a -lpthread -ldl
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/atom.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "lexicon/userdict.h"

namespace {

using namespace qx;

struct FuzzSession {
  sgh* g = nullptr;
  std::string path;
  FuzzSession() {
    g = getsgh();
    if (!g || !tallocate_storage(g) || !pallocate_storage(g) || !init_atomtab(g)) std::abort();
    LexSession* ls = lexsession(g);
    if (!ls) std::abort();
    ls->answer = static_cast<wchar_t*>(safemalloc(kAnswerBytes));
    path = "/tmp/qxulxfuzz." + std::to_string(getpid()) + ".udf";
  }
  ~FuzzSession() {
    std::remove(path.c_str());
    free_userlex(g);
    end_lexsession(g);
    sghfree(g);
  }
};

FuzzSession& session() {
  static FuzzSession s;
  return s;
}

int g_compiled = 0;  // inputs that gave a user lexicon pair

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& s = session();
  sgh* g = s.g;
  LexSession* lb = lexsession(g);
  std::string body(kSpanishSource ? "esen\n" : "enes\n");
  body.append(reinterpret_cast<const char*>(data), size);
  FILE* f = std::fopen(s.path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(body.data(), 1, body.size(), f);
  std::fclose(f);
  std::wstring names;
  for (unsigned char c : s.path) names.push_back(c);
  names = names + L"," + names;
  safefree(lb->ulxnames);
  lb->ulxnames = newstr(names.c_str());
  create_userlex(g);
  if (user_srclex(g)) ++g_compiled;
  // The first word of every line, as a query.
  size_t lines = 0;
  for (size_t i = 0; i < size && lines < 50; ++lines) {
    size_t e = i;
    while (e < size && data[e] != '\n' && data[e] != '<' && data[e] != ' ') ++e;
    std::wstring w;
    for (size_t k = i; k < e && w.size() < 120; ++k) w.push_back(data[k] ? data[k] : L'?');
    for (const char* key : {"getsrc", "isnoun", "isadj", "getvcontext", "getncontext", "getjcontext", "getdefinition"}) {
      lb->answer[0] = 0;
      ulx_information(g, key, w.c_str());
    }
    while (e < size && data[e] != '\n') ++e;
    i = e + 1;
  }
  free_userlex(g);
  clear_storage(g);
  return 0;
}

#ifndef QX_LIBFUZZER
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "tests/fuzz/mutate.h"

namespace {

const char* const kSeeds[] = {
    "casa < n (gender f) (morph 1) > house\n",
    "casa < n (gender f) (morph 1) > house < v > (live in)\ncasa < n (gender f) (morph 1) > home\n",
    "casa < n (mw =casa de campo) (gender f) > country house\n",
    "blanca < n (mw casa :blanca) > white house\n",
    "dar < v trans (obj) [iobj] [de \"por favor\"] (inf) {law|tax} > give\n",
    "dar < v (gen) (nid ^hombre) (aobj thatc) (q) (p1 con (| uno (^ dos tres))) > (give up)\n",
    "mejor < (superl bueno) (mw lo =mejor) >\n",
    "casa < n > big =house :of cards ui (gender f) (morph sg) (p de) (p (cval en)) (xf (a b))\n",
    "perro < n (gender m) > [subj=x] hound [(sa law)] cur [obj= (n)] dog [e=f] x\n",
    "John's\n  < n > Juan\n  < n (mw =Mary's lamb) > cordero\n",
    "de l'eau < n > water\n\n   < v > wet\n",
};

// The specials as a view of the whole array: the NUL inside counts.
constexpr std::string_view kSpecial("<>()[]{}\"=:'^|-,\\ \n\t\x92\x00\xff", 23);

TEST(UlxFuzz, SeededMutationsOfDictionaries) {
  std::mt19937 r(20261227);
  auto start = std::chrono::steady_clock::now();
  int runs = 0;
  ::testing::internal::CaptureStderr();  // refusals are expected by the thousand
  for (; runs < 3000; ++runs) {
    std::string in = fuzz_mutate(r, kSeeds[runs % (sizeof kSeeds / sizeof kSeeds[0])], kSpecial, kSeeds);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(in.data()), in.size());
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) break;
  }
  ::testing::internal::GetCapturedStderr();
  EXPECT_GT(runs, 200);
  // Most mutants still hold a good entry: the compiler's paths are reached.
  EXPECT_GT(g_compiled, runs / 4) << g_compiled << " of " << runs;
}

}  // namespace
#endif
