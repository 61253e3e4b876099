// Whole sentences through the session, the mini lexicon and the Spanish
// grammar: each sentence of the golden file must get a complete parse whose
// bracketed display is the expected line. A failure names the file line.
#include <fstream>
#include <string>
#include <vector>

#include "tests/grammar_es/sesfix.h"

namespace qx::estest {
namespace {

struct GoldenCase {
  int line;  // of the sentence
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

// UTF-8 text as wide characters (the file holds Latin-1 letters only).
std::wstring widen(const std::string& s) {
  std::wstring w;
  for (size_t i = 0; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0xC0 && i + 1 < s.size()) {
      w += static_cast<wchar_t>(((c & 0x1F) << 6) | (static_cast<unsigned char>(s[++i]) & 0x3F));
    } else {
      w += static_cast<wchar_t>(c);
    }
  }
  return w;
}

TEST_F(EsSession, GoldenParses) {
  std::string path = std::string(QX_TEST_DATA) + "/grammar_es/golden/parses.txt";
  std::vector<GoldenCase> cases = read_cases(path);
  ASSERT_GE(cases.size(), 60u) << path;
  for (const GoldenCase& c : cases) {
    std::wstring w = widen(c.text);
    phrase* p = best(w.c_str());
    std::string actual = bracketed(p);
    EXPECT_TRUE(complete()) << path << ":" << c.line << ": no complete parse\n  input:  " << c.text
                            << "\n  parse:  " << actual;
    EXPECT_EQ(actual, c.expected) << path << ":" << c.line << ": parse differs\n  input:    " << c.text
                                  << "\n  expected: " << c.expected << "\n  actual:   " << actual;
  }
}

}  // namespace
}  // namespace qx::estest
