// The translating tools of the console on a session opened as the API
// opens one: a file run writes a translation file, and lexicons are tested
// by translating their keys and their values back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/qxconfig.h"
#include "base/sgh.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "session/qx.h"
#include "tests/tmpdir.h"
#include "tools/console/console.h"

namespace qx {
namespace {

struct ApiSession {
  void* s = qxBeginTranslation(nullptr);
  sgh* g() const { return static_cast<sgh*>(s); }
  ~ApiSession() {
    if (s) qxEndTranslation(s);
  }
};

int run(sgh* g, std::vector<std::string> words) {
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  return syncommand(g, static_cast<int>(argv.size()), argv.data());
}

std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

TEST(ApiTools, FileRunTranslates) {
  ApiSession a;
  ASSERT_NE(a.s, nullptr);
  std::string dir = qx_tmpdir() + "apitools/";
  mkdir(dir.c_str(), 0755);
  std::ofstream(dir + "in.txt") << (kSpanishSource ? "La casa es grande.\n" : "The house is big.\n");
  ASSERT_EQ(run(a.g(), {"qx", "-dofile", dir + "in.txt", dir + "out.txt"}), 1);
  std::string out = qx_slurp(dir + "out.txt");
  EXPECT_FALSE(out.empty());
  if (kSpanishSource) EXPECT_NE(out.find("The house is big."), std::string::npos) << out;
}

#ifdef QX_SRC_ES
// A five-entry lexicon first on the main list (its entries those of the
// project's lexicon, so they translate as always): every key but the
// number word is translated; values translated back are set beside their
// keys, and the ones that do not give the key back are listed apart.
TEST(ApiTools, ReverseLexicons) {
  ApiSession a;
  ASSERT_NE(a.s, nullptr);
  sgh* g = a.g();
  LexSession* ls = lexsession(g);
  ASSERT_TRUE(ls && ls->mlexes);
  auto* real = static_cast<lexicon*>(ls->mlexes->p);
  lexicon* lex = nullptr;
  ASSERT_EQ(mkzerolex(g, L"five", 8, &lex), 1);
  for (const wchar_t* k : {L"casa", L"perro", L"grande", L"verde"}) {
    st v = looklex(g, k, real);
    ASSERT_NE(v, nullptr) << "the project's lexicon lacks a fixture word";
    ASSERT_EQ(addentry(g, k, std::wstring(v).c_str(), lex, 0), 1);
  }
  ASSERT_EQ(addentry(g, L"num casa", L"n", lex, 0), 1);
  ASSERT_EQ(lexsort(g, lex), 1);
  list node{};
  node.p = lex;
  node.next = ls->mlexes;
  list* keep = ls->mlexes;
  ls->mlexes = &node;
  std::string dir = qx_tmpdir() + "apitools/";
  mkdir(dir.c_str(), 0755);
  int r1 = srevlex(g, wide(dir + "rev.lx").c_str());
  std::ofstream(dir + "tl.lx") << "house<casa\ndog<perro\nbig<grande\nred<verde\nrun<v1 correr\nno value here\n";
  int r2 = trevlex(g, wide(dir + "tl.lx").c_str(), wide(dir + "back.lx").c_str(), wide(dir + "diff.lx").c_str());
  ls->mlexes = keep;
  freelex(lex);
  ASSERT_EQ(r1, 1);
  ASSERT_EQ(r2, 1);
  EXPECT_EQ(qx_slurp(dir + "rev.lx"), "casa<house\ngrande<big\nperro<dog\nverde<green\n");
  EXPECT_EQ(qx_slurp(dir + "back.lx"), "house<casa<house\ndog<perro<dog\nbig<grande<big\nred<verde<green\n");
  EXPECT_EQ(qx_slurp(dir + "diff.lx"), "red<verde<green\n");
  // The main lexicon's own name is refused.
  EXPECT_EQ(trevlex(g, L"esen.lx", L"x", L"y"), 0);
}
#endif

}  // namespace
}  // namespace qx
