// Tree displays of the fixture parse against golden files, one per display
// mode and deptree setting. A golden file holds its settings ("flags:",
// "disp:", "via:") and, after "out:", the expected output: bytes of 0x80
// and above as their Latin-1 characters in UTF-8, other control bytes as
// \xNN. QX_GOLDEN_UPDATE=1 writes the actual output back for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "parser/access.h"
#include "parser/ptree.h"
#include "toygram.h"

using namespace qx;

namespace {

std::string golden_dir() { return std::string(QX_TEST_DATA) + "/parser/golden/"; }

struct Golden {
  std::vector<std::string> head;  // lines up to and including "out:"
  int outline = 0;                // file line of the first output line
  std::string flags, disp, via;
  std::vector<std::string> expected;
};

Golden read_golden(const std::string& path) {
  std::ifstream f(path);
  Golden gd;
  std::string l;
  bool out = false;
  for (int n = 1; std::getline(f, l); ++n) {
    if (out) {
      gd.expected.push_back(l);
      continue;
    }
    gd.head.push_back(l);
    if (l.rfind("flags:", 0) == 0) gd.flags = l.substr(6);
    else if (l.rfind("disp:", 0) == 0) gd.disp = l.substr(6);
    else if (l.rfind("via:", 0) == 0) gd.via = l.substr(5);
    else if (l == "out:") out = true, gd.outline = n + 1;
  }
  return gd;
}

// Output bytes as golden-file lines.
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> v(1);
  for (unsigned char c : bytes) {
    if (c == '\n') {
      v.emplace_back();
    } else if (c >= 0x80) {
      v.back() += static_cast<char>(0xC0 | (c >> 6));
      v.back() += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x20 && c != '\t') {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02X", c);
      v.back() += b;
    } else v.back() += static_cast<char>(c);
  }
  if (v.back().empty()) v.pop_back();
  return v;
}

// The parse of the golden files: the best parse of a sentence of the toy
// test grammar.
const wchar_t kText[] = L"el gato negro come pescado en la casa";

// Sets an SG flag by name; false for an unknown name.
bool setflag(sgh* g, const std::string& name, int v) {
  for (int i = 0; i < kSgFlags; ++i)
    if (name == sgflagdefs[i].name) return g->flags[i] = v, true;
  return false;
}

std::vector<std::string> run(const Golden& gd) {
  qxtest::Toy toy;
  sgh* g = toy.g;
  toy.parse(kText);
  phrase* top = toy.best();
  EXPECT_NE(top, nullptr) << "the toy grammar gives no parse";
  if (!top) return {};
  mknet(g, top);
  std::istringstream fl(gd.flags);
  std::string kv;
  while (fl >> kv) {
    size_t eq = kv.find('=');
    EXPECT_TRUE(setflag(g, kv.substr(0, eq), eq == std::string::npos ? 1 : std::stoi(kv.substr(eq + 1)))) << kv;
  }
  if (!gd.disp.empty()) EXPECT_EQ(setdisp(g, std::wstring(gd.disp.begin(), gd.disp.end()).c_str()), 1);
  FILE* out = std::tmpfile();
  g->out = out;
  if (gd.via == "phrase") showphrase(g, top, 0);
  else if (gd.via == "net") shownet(g);
#ifdef QX_SRC_ES
  else if (gd.via == "lf") showlf(g, dolf(g, top));
#endif
  else showsgph(g, ph_sgph(g, top));
  g->out = stdout;
  std::string bytes;
  std::rewind(out);
  for (int c; (c = std::fgetc(out)) != EOF;) bytes += static_cast<char>(c);
  std::fclose(out);
  return lines_of(bytes);
}

class TreeGolden : public testing::TestWithParam<const char*> {};

TEST_P(TreeGolden, DisplayMatches) {
  std::string path = golden_dir() + GetParam();
  Golden gd = read_golden(path);
  ASSERT_GT(gd.outline, 0) << path << ": no \"out:\" line";
  std::vector<std::string> actual = run(gd);
  size_t n = std::max(actual.size(), gd.expected.size());
  for (size_t i = 0; i < n; ++i) {
    std::string e = i < gd.expected.size() ? gd.expected[i] : "<end of file>";
    std::string a = i < actual.size() ? actual[i] : "<end of output>";
    if (e != a) {
      ADD_FAILURE() << path << ":" << gd.outline + static_cast<int>(i) << ": display differs (flags:" << gd.flags
                    << " disp: " << gd.disp << ")\nexpected: " << e << "\nactual:   " << a;
      break;
    }
  }
  if (std::getenv("QX_GOLDEN_UPDATE")) {
    std::ofstream o(path);
    for (auto& l : gd.head) o << l << "\n";
    for (auto& l : actual) o << l << "\n";
  }
}

const char* const kGoldens[] = {
    "indented.txt", "box_ascii.txt", "box_vm.txt", "box_os2.txt", "box_latex.txt", "xml_indented.txt",
    "xml_flat.txt", "pslatex.txt", "pslatexl.txt", "pslatexn.txt", "bracketed.txt", "phrase_slots.txt",
    "netdump.txt",
#ifdef QX_SRC_ES
    "lf.txt", "penntags.txt", "pennwtags.txt",
#endif
};
INSTANTIATE_TEST_SUITE_P(Modes, TreeGolden, testing::ValuesIn(kGoldens));

}  // namespace
