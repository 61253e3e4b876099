// Fuzz target of the transformation reader: the input is a transformation
// file, loaded with its check into a fresh table and then run over a small
// target tree. Built with -DQX_LIBFUZZER and -fsanitize=fuzzer it is a
// libFuzzer target (one target per binary, as for ulx_fuzz.cpp); otherwise
// a seeded mutation driver runs it inside the test program.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/list.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/sgl.h"
#include "base/storage.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/term.h"
#include "parser/parser.h"
#include "session/start.h"
#include "transfer/tnode.h"
#include "transfer/trn.h"

namespace {

using namespace qx;

// A handle lasts a few hundred inputs: each load adds to its permanent
// storage and atom table.
struct TrnFuzzSession {
  sgh* g = nullptr;
  int uses = 0;
  std::string path = "/tmp/qxtrnfuzz." + std::to_string(getpid()) + ".trn";
  void open() {
    g = getsgh();
    if (!g || !tallocate_storage(g) || !pallocate_storage(g) || !init_atomtab(g) || !init_parser(g) ||
        !init_gramtabs(g) || !init_tfeas(g) || !init_sgl(g) || !inita_tran(g) || !init_trop(g))
      std::abort();
  }
  void close() {
    if (!g) return;
    end_tran(g);
    free_parser(g);
    free_gramtabs(g);
    sghfree(g);
    g = nullptr;
  }
  sgh* get() {
    if (g && ++uses > 200) close();
    if (!g) open(), uses = 0;
    return g;
  }
  ~TrnFuzzSession() {
    close();
    std::remove(path.c_str());
  }
};

TrnFuzzSession& fuzz_session() {
  static TrnFuzzSession s;
  return s;
}

int g_loaded = 0;  // inputs that loaded at least one entry

tnode* fuzz_node(sgh* g, int pos, tnode* mother) {
  auto* n = rnew<tnode>(PR(g));
  n->position = pos;
  n->slot = 0;
  n->term = A_t(PR(g), 0);
  n->sense = emptyst();
  n->mother = mother;
  n->daughters = Mklist(PR(g), n, nullptr);
  return n;
}

}  // namespace

static int trn_fuzz_one(const uint8_t* data, size_t size) {
  TrnFuzzSession& s = fuzz_session();
  sgh* g = s.get();
  FILE* f = std::fopen(s.path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::wstring name(s.path.begin(), s.path.end());
  TranTable* t = trantable(g);
  t->count = 0;
  t->names[0] = emptyst();
  if (read_tran(g, 0, name.c_str(), nullptr) && t->count > 0) ++g_loaded;
  // m[a * b] with a below a.
  tnode* m = fuzz_node(g, 2, nullptr);
  tnode* a = fuzz_node(g, 1, m);
  tnode* b = fuzz_node(g, 3, m);
  m->daughters = Mklist(PR(g), a, Mklist(PR(g), m, Mklist(PR(g), b, nullptr)));
  list* nodes = Mklist(PR(g), m, Mklist(PR(g), a, Mklist(PR(g), b, nullptr)));
  restructure(g, &nodes);
  clear_storage(g);
  return 0;
}

#ifdef QX_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return trn_fuzz_one(data, size); }
#else
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "tests/fuzz/mutate.h"

namespace {

const char* const kTrnSeeds[] = {
    "R (th a) (cs obj)\nR (tm (head *v1)) (ch (x))\n",
    "/* c */\nA (cadd v1 (new) ((Number . sg)) this obj (head)) (cm (head v1))\n  (tnd >v2 (th new))\n",
    "B (if (tf ((POS . verb))) (cf1 (Tense . past)) (cdelete))\nTraceOn x\nB (cond ((ts subj) (cs obj)))\n",
    "C (eval (/ (+ 2 3) 0) >v1) (ccat abc v1 v2) (cest >v3 (a (b c)) s)\nP predicate (v1) (true)\nD (P v1)\n",
    "E (d (th a) (tcut)) (u (tmo top >v1)) (dl (true)) (dr (fail))\n(x) y\n)\n",
    "F (tm (*v1 (v2 (tf v3)) <v2 head *v4)) (copynf v2 *v4) (copyvf this v2) (teq v1 v4)\n",
};

constexpr std::string_view kTrnSpecial("()<>*v.\\/ \n\t\x1a\"0123456789\xff", 25);

TEST(TrnFuzz, SeededMutationsOfTransformationFiles) {
  std::mt19937 r(20261227);
  auto start = std::chrono::steady_clock::now();
  int runs = 0;
  ::testing::internal::CaptureStderr();  // load-check messages by the thousand
  for (; runs < 2000; ++runs) {
    std::string in = fuzz_mutate(r, kTrnSeeds[runs % (sizeof kTrnSeeds / sizeof kTrnSeeds[0])], kTrnSpecial, kTrnSeeds);
    trn_fuzz_one(reinterpret_cast<const uint8_t*>(in.data()), in.size());
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) break;
  }
  ::testing::internal::GetCapturedStderr();
  EXPECT_GT(runs, 200);
  EXPECT_GT(g_loaded, runs / 2) << g_loaded << " of " << runs;
}

}  // namespace
#endif
