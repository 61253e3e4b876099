// The English-to-Spanish golden translations of
// tests/data/enesdata/golden_enes.txt through the whole library: every
// sentence comes out exactly as written there, unless
// golden_enes_known.txt lists it with the reason it does not yet; a listed
// sentence that comes out exactly must leave that list.
#ifndef QX_SRC_ES
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "session/qx.h"
#include "tests/latin1.h"

namespace {

using qx::test::latin1;
using qx::test::utf8;

// One sentence pair, as read_golden fills it: the line number counts from 1 for failure messages,
// group is the nearest "## " heading above, and en and es are the text before and after the tab.
struct Golden {
  int line;
  std::string group, en, es;
};

// A malformed line is added to *error and skipped, so the sentences after it are still returned.
// The text is appended, so the caller passes in an empty string.
std::vector<Golden> read_golden(std::string* error) {
  std::ifstream f(std::string(QX_TEST_DATA) + "/enesdata/golden_enes.txt", std::ios::binary);
  std::vector<Golden> out;
  if (!f) *error = "golden_enes.txt cannot be read";
  std::string line, group;
  for (int n = 1; std::getline(f, line); ++n) {
    // A heading sets the group and then falls through to the next test, which skips it as a '#'
    // line: "## Questions" gives the group "Questions".
    if (line.rfind("## ", 0) == 0) group = line.substr(3);
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    if (tab == std::string::npos || group.empty()) {
      *error += "golden_enes.txt line " + std::to_string(n) + ": no tab, or no phenomenon heading above\n";
      continue;
    }
    out.push_back({n, group, line.substr(0, tab), line.substr(tab + 1)});
  }
  return out;
}

// The known failures: "English<TAB>reason" (comments and blank lines aside).
std::map<std::string, std::string> read_known() {
  std::ifstream f(std::string(QX_TEST_DATA) + "/enesdata/golden_enes_known.txt", std::ios::binary);
  std::map<std::string, std::string> known;
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    // Without a tab, substr(0, npos) takes the whole line as the sentence and the reason stays
    // empty, which FilesAreWellFormed reports. A sentence listed twice keeps its last reason.
    known[line.substr(0, tab)] = tab == std::string::npos ? "" : line.substr(tab + 1);
  }
  return known;
}

class EnesGolden : public ::testing::Test {
 protected:
  void SetUp() override {
    s = qxBeginTranslation(nullptr);
    ASSERT_NE(s, nullptr) << "run from the build's data directory";
  }
  void TearDown() override { qxEndTranslation(s); }
  // The translation of one English sentence, as UTF-8, trailing space cut.
  std::string translate(const std::string& en) {
    // The library reads and writes ISO-8859-1 while the golden file is compared as UTF-8, so the
    // text is converted on the way in and back on the way out.
    std::string in = latin1(en);
    char* r = nullptr;
    int n = 0;
    EXPECT_EQ(qxTranslate(s, in.data(), static_cast<int>(in.size()), &r, &n), 0) << en;
    std::string out = r ? utf8(std::string(r, static_cast<size_t>(n))) : std::string();
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }
  void* s = nullptr;
};

TEST_F(EnesGolden, FilesAreWellFormed) {
  std::string error;
  std::vector<Golden> g = read_golden(&error);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_GE(g.size(), 200u);
  std::map<std::string, int> per;
  std::set<std::string> sentences;
  for (const Golden& x : g) {
    ++per[x.group];
    // The known failures are looked up by English sentence alone, so a repeated sentence would
    // share one listing between two expected translations.
    EXPECT_TRUE(sentences.insert(x.en).second) << "golden_enes.txt line " << x.line << ": repeated: " << x.en;
  }
  // Only headings with at least one sentence get into the map, so an empty heading is not reported
  // here.
  for (auto& [name, count] : per) EXPECT_GE(count, 3) << "phenomenon " << name;
  for (auto& [en, why] : read_known()) {
    EXPECT_TRUE(sentences.count(en)) << "golden_enes_known.txt names a sentence the golden file lacks: " << en;
    EXPECT_FALSE(why.empty()) << "golden_enes_known.txt gives no reason for: " << en;
  }
}

TEST_F(EnesGolden, Translations) {
  std::string error, wrong, mended;
  std::map<std::string, std::string> known = read_known();
  for (const Golden& x : read_golden(&error)) {
    std::string out = translate(x.en);
    // Two of the four cases pass: exact and unlisted, or different and listed. The other two are
    // gathered into strings, so one run shows every sentence concerned instead of stopping at the
    // first.
    bool same = out == x.es, listed = known.count(x.en) > 0;
    if (!same && !listed)
      wrong += "\n  line " + std::to_string(x.line) + " [" + x.group + "] " + x.en + "\n     got: " + out +
               "\n    want: " + x.es;
    if (same && listed) mended += "\n  " + x.en;
  }
  EXPECT_TRUE(wrong.empty()) << "golden_enes.txt: translated otherwise than written:" << wrong;
  EXPECT_TRUE(mended.empty()) << "golden_enes_known.txt: listed but now exact:" << mended;
}

// The sentence the library is judged by first.
TEST_F(EnesGolden, WhiteHouse) { EXPECT_EQ(translate("The white house is very big."), "La casa blanca es muy grande."); }

}  // namespace
#endif
