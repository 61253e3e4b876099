// Whole English sentences through a session over the golden fixture
// lexicon: each sentence of the golden file must get a complete parse whose
// bracketed display is the expected line. A failure names the file line.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/sgh.h"
#include "base/sgflags.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/morph.h"
#include "parser/access.h"
#include "parser/parser.h"
#include "parser/ptree.h"
#include "session/qx.h"
#include "tests/grammar_en/entest.h"

namespace qx::entest {
namespace {

// A session whose main lexicon list is the fixture lexicon alone.
class EnGolden : public ::testing::Test {
 protected:
  void* s = nullptr;
  sgh* g = nullptr;
  lexicon* lx = nullptr;
  list node{};
  list *keepm = nullptr, *keepa = nullptr;
  void SetUp() override {
    s = qxBeginTranslation(nullptr);
    ASSERT_NE(s, nullptr) << "run from the build's data directory";
    g = static_cast<sgh*>(s);
    std::string path = std::string(QX_TEST_DATA) + "/grammar_en/golden.lx";
    std::wstring wpath(path.begin(), path.end());
    ASSERT_EQ(filetolex(g, wpath.c_str(), &lx), 1) << path;
    LexSession* ls = lexsession(g);
    keepm = ls->mlexes;
    keepa = ls->alexes;
    node.p = lx;
    ls->mlexes = &node;
    ls->alexes = nullptr;
    setflag("colparses", 1);
    sgflag(g, SG_xout) = 0;  // no translation on the standard output
  }
  void TearDown() override {
    LexSession* ls = lexsession(g);
    ls->mlexes = keepm;
    ls->alexes = keepa;
    freelex(lx);
    qxEndTranslation(s);
  }
  void setflag(const std::string& name, int v) {
    for (int i = 0; i < kSgFlags; ++i)
      if (name == sgflagdefs[i].name) g->flags[i] = v;
  }
  // The best parse of text, null when the parser found none.
  phrase* best(cst text) {
    // The morphology keeps the stems of inflected entries it met in a list
    // made in segment storage; a later segment would read them freed.
    if (MorphSt* m = morphst(g)) m->suplex = nullptr;
    // The translation goes to the session's output: not to the test's.
    FILE* sink = std::tmpfile();
    FILE* keep = g->out;
    g->out = sink;
    list* l = sgparse(g, text);
    g->out = keep;
    std::fclose(sink);
    return l ? static_cast<phrase*>(l->p) : nullptr;
  }
  // Whether the segment just parsed had a complete parse.
  bool complete() { return pchart(g)->nparses > 0; }
  // The display of p in the given deptree style, lines joined by sep.
  std::string display(phrase* p, int style, const char* sep) {
    if (!p) return "<no parse>";
    mknet(g, p);
    setflag("deptree", style);
    setdisp(g, L"ascii");
    FILE* out = std::tmpfile();
    FILE* keep = g->out;
    g->out = out;
    showphrase(g, p, 0);
    g->out = keep;
    std::string bytes;
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;) {
      if (c == '\n') bytes += sep;
      else bytes += static_cast<char>(c);
    }
    std::fclose(out);
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    return bytes;
  }
};

struct GoldenCase {
  int line;
  std::string text, expected;
};

std::vector<GoldenCase> read_cases(const std::string& path) {
  std::ifstream in(path);
  std::vector<GoldenCase> v;
  std::string l;
  int n = 0;
  GoldenCase* open = nullptr;
  while (std::getline(in, l)) {
    ++n;
    if (l.empty() || l[0] == '#') continue;
    if (!open) {
      v.push_back({n, l, ""});
      open = &v.back();
    } else {
      open->expected = l;
      open = nullptr;
    }
  }
  return v;
}

std::wstring widen(const std::string& s) { return std::wstring(s.begin(), s.end()); }

const std::string kGolden = std::string(QX_TEST_DATA) + "/grammar_en/golden_parses.txt";

TEST_F(EnGolden, GoldenParses) {
  std::vector<GoldenCase> cases = read_cases(kGolden);
  ASSERT_FALSE(cases.empty()) << kGolden;
  for (const GoldenCase& c : cases) {
    std::wstring w = widen(c.text);
    phrase* p = best(w.c_str());
    std::string actual = display(p, 4, " ");
    EXPECT_TRUE(complete()) << kGolden << ":" << c.line << ": no complete parse\n  input:  " << c.text
                            << "\n  parse:  " << actual;
    EXPECT_EQ(actual, c.expected) << kGolden << ":" << c.line << ": parse differs\n  input:    " << c.text
                                  << "\n  expected: " << c.expected << "\n  actual:   " << actual;
  }
}

// For review by hand: every golden sentence in the slot display
// (--gtest_also_run_disabled_tests).
TEST_F(EnGolden, DISABLED_SlotDisplays) {
  for (const GoldenCase& c : read_cases(kGolden)) {
    std::wstring w = widen(c.text);
    phrase* p = best(w.c_str());
    std::printf("%s\n%s%s\n", c.text.c_str(), complete() ? "" : "(incomplete)\n", display(p, 0, "\n").c_str());
  }
}

}  // namespace
}  // namespace qx::entest
