// The parser tool commands: treebank records read and scored against the
// parser's best parse (by hand-made records and by a treebank made from
// the parses of golden sentences), and the dispatcher's words and messages.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/sgflags.h"
#include "session/consess.h"
#include "session/start.h"
#include "tests/tmpdir.h"
#include "tests/tools/console_dir.h"
#include "tools/console/console.h"

namespace qx {
namespace {

void put(const char* name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

const std::string kSep(37, '-');

// The summary a score run ends with.
std::string summary(double all, double node, double pos, double strict, int n, int m, int p, int b, int inc) {
  char buf[600];
  std::snprintf(buf, sizeof buf,
                "\nAverage score = %.2f%%\nAverage node score = %.2f%%\nAverage POS score = %.2f%%\n"
                "Average strict score = %.2f%%\n# nodes = %d, # good mothers = %d,\n# good POS = %d, # good both = "
                "%d\n# incomplete parses = %d\n",
                all, node, pos, strict, n, m, p, b, inc);
  return buf;
}

std::string tail_of(const std::string& s, const std::string& from) {
  size_t at = s.rfind(from);
  return at == std::string::npos ? "" : s.substr(at);
}

class Treebank : public ConsoleDir {
 protected:
  void SetUp() override {
    enter("treebank");
  }
  static int cmd(std::vector<std::string> words, std::string* err = nullptr) {
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    testing::internal::CaptureStderr();
    int r = syncommand(g_, static_cast<int>(argv.size()), argv.data());
    std::string e = testing::internal::GetCapturedStderr();
    if (err) *err = e;
    return r;
  }
};

#ifdef QX_SRC_ES
// A hand-made record: sentence lines joined, an empty line and a separator
// opening the tree, a wrong mother, a node number and a mother number of
// 300 or more ignored, a later line of a node overriding its part of
// speech; a record without its closing separator is not scored.
TEST_F(Treebank, HandMadeRecords) {
  put("tb.txt", "\n\nEl niño\n   come pan.\n\n" + kSep + "\n ndet el(1) 2 det sg\n .--- ~subj niño(2) 3 noun\n"
                "top comer(3,2,4) 0 verb\n obj pan(4) 1 noun\n x(350) 3 noun\n x(2) 300 verb\nno node here\n" + kSep +
                "\nEl perro.\n" + kSep + "\n x(1) 2 det\n");
  ASSERT_EQ(cmd({"qx", "-tbscore", "tb.txt", "score.out"}), 1);
  std::string out = qx_slurp("score.out");
  EXPECT_NE(out.find("# nodes = 4, # good mothers = 3, # good POS = 3, score = 75.00%\n"), std::string::npos) << out;
  EXPECT_EQ(tail_of(out, "\nAverage score"), summary(75, 75, 75, 50, 4, 3, 3, 2, 0));
  EXPECT_NE(out.find("El niño\n   come pan.\n"), std::string::npos) << "the lines read are echoed";
  // A file without nodes scores nothing.
  put("none.txt", "\n\n");
  ASSERT_EQ(cmd({"qx", "-tbscore", "none.txt", "none.out"}), 1);
  EXPECT_EQ(qx_slurp("none.out"), "\n\n" + summary(0, 0, 0, 0, 0, 0, 0, 0, 0));
}

// A treebank made from the parses of thirty golden sentences scores 100%;
// with three trees altered by hand (a mother, a part of speech, both) it
// loses what the alterations take.
TEST_F(Treebank, MadeFromGoldenParses) {
  std::ifstream golden(std::string(QX_TEST_DATA) + "/grammar_es/golden/parses.txt");
  std::string line, text;
  int n = 0;
  while (n < 30 && std::getline(golden, line))
    if (!line.empty() && line[0] != '#' && line[0] != '[') text += line + "\n", ++n;
  ASSERT_EQ(n, 30);
  put("golden.txt", text);
  ASSERT_EQ(cmd({"qx", "-makesgtb", "golden.txt", "tb.txt", "-on", "showwordno"}), 1);
  ASSERT_EQ(cmd({"qx", "-tbscore", "tb.txt", "s1.out"}), 1);
  std::string s1 = qx_slurp("s1.out");
  size_t at = s1.rfind("# nodes = ");
  ASSERT_NE(at, std::string::npos) << s1;
  int nodes = std::atoi(s1.c_str() + at + 10);
  ASSERT_GT(nodes, 60);
  EXPECT_EQ(tail_of(s1, "\nAverage score"), summary(100, 100, 100, 100, nodes, nodes, nodes, nodes, 0)) << s1;
  // The top node of trees 1, 2 and 3 altered: mother, part of speech, both.
  std::string tb = qx_slurp("tb.txt");
  const char* from[] = {") 0 verb", ") 0 verb", ") 0 verb"};
  const char* to[] = {") 1 verb", ") 0 noun", ") 1 noun"};
  size_t pos = 0;
  for (int k = 0; k < 3; ++k) {
    pos = tb.find(from[k], pos);
    ASSERT_NE(pos, std::string::npos) << k;
    tb.replace(pos, std::strlen(from[k]), to[k]);
    pos = tb.find(kSep, tb.find(kSep, pos) + 1);  // past this tree's record
  }
  put("tb3.txt", tb);
  ASSERT_EQ(cmd({"qx", "-tbscore", "tb3.txt", "s3.out"}), 1);
  int m = nodes - 2, p = nodes - 2, b = nodes - 3;
  EXPECT_EQ(tail_of(qx_slurp("s3.out"), "\nAverage score"),
            summary((m + p) * 100.0 / (2 * nodes), m * 100.0 / nodes, p * 100.0 / nodes, b * 100.0 / nodes, nodes, m,
                    p, b, 0));
}
#endif

TEST_F(Treebank, Dispatch) {
  struct Row {
    std::vector<std::string> args;
    int answer;
    const char* err;
  } rows[] = {
      {{"qx"}, 0, ""},
      {{"qx", "-nosuch"}, 0, ""},
      {{"qx", "-dofile"}, 0, ""},
      {{"qx", "-dofile", "a", "b", "c"}, 1, "*** dofile:  Too many arguments.\n"},
      {{"qx", "-seval", "-simple"}, 1, "*** dofile:  No input file given.\n"},
      {{"qx", "-dofile", "in", "-on", "nosuchflag"}, 1, "*** dofile:  Too many arguments.\n"},
      {{"qx", "-tokfile", "a", "b", "c"}, 1, "*** tokfile:  Too many arguments.\n"},
      {{"qx", "-tokcount", "-on"}, 1, ""},
      {{"qx", "-makesgtb", "-sa"}, 1, ""},
      {{"qx", "-dosgtb", "a", "b", "c"}, 1, "*** dosgtb:  Too many arguments.\n"},
      {{"qx", "-tbscore", "-makesgtb"}, 1, "*** dosgtb:  No input file given.\n"},
      {{"qx", "-srevlex"}, 1, "*** srevlex usage:\nqx -srevlex Outfile\n"},
      {{"qx", "-trevlex", "a", "b"}, 1, "*** trevlex usage:\nqx -trevlex Infile Outfile Diffile\n"},
  };
  for (const Row& r : rows) {
    std::string err;
    testing::internal::CaptureStdout();
    int got = cmd(r.args, &err);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(got, r.answer) << r.args.back();
    if (*r.err) EXPECT_EQ(err, r.err) << r.args.back();
  }
  // A sentence that looks like a switch is parsed into sg.out.
  ASSERT_EQ(cmd({"qx", "-dofile", "-parse"}), 1);
  EXPECT_NE(qx_slurp("sg.out").find("-dofile"), std::string::npos);
}

}  // namespace
}  // namespace qx
