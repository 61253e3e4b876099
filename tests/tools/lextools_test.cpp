// The lexicon tools on small fixtures against golden outputs, their
// refusals, and a round trip over the project's own main lexicon.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/storage.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "session/consess.h"
#include "session/qx.h"
#include "session/start.h"
#include "tests/tmpdir.h"
#include "tools/lextools/lextools.h"

namespace qx {
namespace {

const std::string kData = std::string(QX_TEST_DATA) + "/lextools/";

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// A session and a working directory holding copies of the fixtures, so the
// tools see short relative names (the ones their headers print).
class LexTools : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ = initsg(0);
    ASSERT_NE(g_, nullptr);
    dir_ = qx_tmpdir() + "lextools";
    mkdir(dir_.c_str(), 0755);
    ASSERT_EQ(getcwd(old_, sizeof old_), old_);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    for (const char* f : {"comb.lx", "bad.lx", "other.lx", "text.txt", "words.lx"}) {
      std::ofstream(f, std::ios::binary) << qx_slurp(kData + f);
    }
  }
  void TearDown() override {
    if (chdir(old_) != 0) ADD_FAILURE() << "cannot return to " << old_;
    end_session(g_);
  }
  void golden(const char* out, const char* name) {
    EXPECT_EQ(qx_slurp(out), qx_slurp(kData + "golden/" + name)) << "output " << out << " against golden/" << name;
  }
  sgh* g_ = nullptr;
  std::string dir_;
  char old_[4096];
};

// One tool run and the golden file of each output it writes.
struct Case {
  const char* name;
  std::function<int(sgh*)> run;
  std::vector<std::pair<const char*, const char*>> outputs;  // file written, golden name
};

TEST_F(LexTools, GoldenOutputs) {
  const Case cases[] = {
      {"checklex", [](sgh* g) { return chklex(g, L"bad.lx", L"chk1.txt", 1, 1); }, {{"chk1.txt", "checklex.txt"}}},
      {"checktran", [](sgh* g) { return chklex(g, L"bad.lx", L"chk2.txt", 0, 0); }, {{"chk2.txt", "checktran.txt"}}},
      {"checklex default name", [](sgh* g) { return chklex(g, L"bad.lx", nullptr, 1, 1); }, {{"bad.chk", "checklex.txt"}}},
      {"lexredund", [](sgh* g) { return lexredund(g, L"comb.lx", L"red.txt"); }, {{"red.txt", "lexredund.txt"}}},
      {"lexdiff", [](sgh* g) { return lexdiff(g, L"comb.lx", L"other.lx", L"d1", L"d2", L"d12"); },
       {{"d1", "lexdiff1.txt"}, {"d2", "lexdiff2.txt"}, {"d12", "lexdiff12.txt"}}},
      {"lexsub", [](sgh* g) { return lexsub(g, 1, L"comb.lx", L"other.lx", L"sub"); }, {{"sub", "lexsub.txt"}}},
      {"lexmerge", [](sgh* g) { return lexfmerge(g, 0, L"comb.lx", L"other.lx", L"m1"); }, {{"m1", "lexmerge.txt"}}},
      {"lexmerge values", [](sgh* g) { return lexfmerge(g, 1, L"comb.lx", L"other.lx", L"m2"); },
       {{"m2", "lexmergew.txt"}}},
      {"lexq", [](sgh* g) { return lexq(g, L"v", L"comb.lx", L"q1", 0); }, {{"q1", "lexq.txt"}}},
      {"lexq array", [](sgh* g) { return lexq(g, L"v obj", L"comb.lx", L"q2", 1); }, {{"q2", "lexqa.txt"}}},
      {"lexq all", [](sgh* g) { return lexq(g, L"", L"other.lx", L"q3", 0); }, {{"q3", "lexqall.txt"}}},
      {"lexsort", [](sgh* g) { return lxfsort(g, 2, 0, 0, '<', L"comb.lx", L"s1"); }, {{"s1", "lexsort.txt"}}},
      {"mkposlex", [](sgh* g) { return mkposlex(g, L"comb.lx", L"pos"); }, {{"pos", "mkposlex.txt"}}},
      {"termize", [](sgh* g) { return termize(g, 0, 2, L"comb.lx", L"t1"); }, {{"t1", "termize.txt"}}},
      {"btermize", [](sgh* g) { return termize(g, 1, 2, L"comb.lx", L"t2"); }, {{"t2", "btermize.txt"}}},
      {"stsplit", [](sgh* g) { return spltstlx(g, L"comb.lx", L"", 1, 100, 0, 0); },
       {{"combs.lx", "stsplits.txt"}, {"combt.lx", "stsplitt.txt"}}},
      {"strocc", [](sgh* g) { return strocc(g, L"words.lx", 0, L"text.txt", L"occ", 0); }, {{"occ", "strocc.txt"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.run(g_), 1);
    for (auto& o : c.outputs) golden(o.first, o.second);
  }
}

TEST_F(LexTools, CountsOnStandardOutput) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(lexcount(g_, L"comb.lx"), 1);
  EXPECT_EQ(lexcount(g_, L"words.lx"), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\nNumber of source words = 10\nNumber of source senses = 16\nNumber of transfer choices = 14\n\n"
            "\nNumber of source words = 3\nNumber of source senses = 3\n\n");
}

// The combined lexicon split and compiled: generated ids from the sense
// base, the existing mark kept twice, inflection parts under the head; the
// binary lexicons then answer lookout.
TEST_F(LexTools, SplitCompileLookup) {
  ASSERT_EQ(mspltstlx(g_, L"comb.lx", nullptr, L"", 500, 1, 1, 0, 1), 1);
  golden("combs.lx", "compilests.txt");
  golden("combt.lx", "compilestt.txt");
  for (const char* f : {"combs.lxw", "combs.lxv", "combt.lxw", "combt.lxv"}) EXPECT_TRUE(exists(f)) << f;
  safefree(g_->lexpath);  // the working directory
  g_->lexpath = nullptr;
  ASSERT_EQ(lookout(g_, L"dar", L"combt.lx", L"l1"), 1);
  EXPECT_EQ(qx_slurp("l1"), "dar\n   < dar501 give\n   < dar502 hand\n");
  ASSERT_EQ(lookout(g_, L"nada", L"combt.lx", L"l2"), 1);
  EXPECT_EQ(qx_slurp("l2"), "nada\n   < NOT FOUND\n");
  EXPECT_EQ(lookout(g_, L"dar", L"nosuch.lx", L"l3"), 0);
  EXPECT_FALSE(exists("l3"));
}

// Bad input is refused with nothing written, and no file the tool was not
// asked to write is touched.
TEST_F(LexTools, Refusals) {
  std::string before = qx_slurp("comb.lx");
  EXPECT_EQ(lxfsort(g_, 2, 0, 0, '<', L"comb.lx", L"comb.lx"), 0);
  EXPECT_EQ(termize(g_, 0, 2, L"comb.lx", L"comb.lx"), 0);
  EXPECT_EQ(chklex(g_, L"comb.lx", L"comb.lx", 1, 1), 0);
  EXPECT_EQ(lexdiff(g_, L"comb.lx", L"other.lx", L"x1", L"comb.lx", L"x12"), 0);
  EXPECT_EQ(qx_slurp("comb.lx"), before);
  EXPECT_FALSE(exists("x1"));
  EXPECT_EQ(lexsub(g_, 1, L"comb.lx", L"missing.lx", L"y"), 0);
  EXPECT_FALSE(exists("y"));
  EXPECT_EQ(lexredund(g_, L"missing.lx", L"z"), 0);
  EXPECT_FALSE(exists("z"));
  EXPECT_EQ(spltstlx(g_, L"missing.lx", L"", 1, 100, 0, 0), 0);
  EXPECT_EQ(proclex(g_, nullptr, L"comb.lx", L"p"), 0);
}

// The dispatcher: which words are its own under which argument counts, the
// refusals it prints itself, and the answer 1 also after an error.
TEST_F(LexTools, Dispatch) {
  struct Row {
    std::vector<std::string> args;
    int answer;
    const char* err;  // a message the dispatcher prints, or ""
  } rows[] = {
      {{"qx"}, 0, ""},
      {{"qx", "-nosuchcommand"}, 0, ""},
      {{"qx", "-lexcount"}, 0, ""},
      {{"qx", "-lexcount", "a", "b"}, 0, ""},
      {{"qx", "-lexsort", "comb.lx", "comb.lx"}, 1,
       "*** lexsort:  Output file should be different from input file.\n*** usage: qx -lexsort [-spacing n] Infile Outfile\n"},
      {{"qx", "-checklex", "comb.lx", "comb.lx"}, 1, "*** checklex:  Output file should be different from input file.\n"},
      {{"qx", "-lexmerge"}, 1, "*** lexmerge: No input file given.\n"},
      {{"qx", "-lexsub", "a", "b"}, 1, "*** lexsub: No output file given.\n"},
      {{"qx", "-lexmerge", "a", "b", "a"}, 1, "*** lexmerge:  No two argument files can be the same.\n"},
      {{"qx", "-lexdiff", "a", "b"}, 1, "*** Usage: -lexdiff Lexfile1 Lexfile2 Outfile1 Outfile2 Outfile12\n"},
      {{"qx", "-lexq", "v", "comb.lx"}, 1, "Usage: -lexq Poses Lexfile Outfile [-arrayout]\n"},
      {{"qx", "-strocc", "words.lx"}, 1, "*** strocc:  Too few arguments.\n"},
      {{"qx", "-proclex", "a"}, 1, "*** proclex usage: qx -proclex Infile Outfile\n"},
      {{"qx", "-cryptlex", "comb.lx"}, 0, ""},
      {{"qx", "-qwcs"}, 1, "wcs/Unicode is on.\n"},
      {{"qx", "-compilexenc"}, 1, "*** usage: qx -compilexenc  Infile [Outdir]\n"},
  };
  for (const Row& r : rows) {
    std::vector<std::string> words = r.args;
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    testing::internal::CaptureStderr();
    int got = lexacommand(g_, 0, static_cast<int>(argv.size()), argv.data());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(got, r.answer) << words[1 < words.size() ? 1 : 0];
    EXPECT_EQ(err, r.err) << words[1 < words.size() ? 1 : 0];
  }
  EXPECT_EQ(qx_slurp("comb.lx"), qx_slurp(kData + "comb.lx")) << "a refused command writes nothing";
  // An option in the last place is a positional: -lexsort's Outfile here.
  std::vector<std::string> w{"qx", "-lexsort", "comb.lx", "-spacing"};
  std::vector<char*> argv;
  for (auto& x : w) argv.push_back(x.data());
  EXPECT_EQ(lexacommand(g_, 0, 4, argv.data()), 1);
  EXPECT_TRUE(exists("-spacing"));
}

// Documents: HTML to text, rewrapping, the trailer numbers, PDF data.
TEST_F(LexTools, Documents) {
  std::ofstream("page.html") << "<html><head><script>var a = 1;</script></head>\n"
                                "<p>Hello <b>world</b><!-- note\nmore -->!\n"
                                "   <SCRIPT>x</SCRIPT> dropped</script>kept\n";
  ASSERT_EQ(htmltxt(g_, L"page.html", L"page.txt"), 1);
  // Lines are read one at a time: the comment's second line writes its "!".
  EXPECT_EQ(qx_slurp("page.txt"), "\n\n    Hello world\n!\nkept\n");
  std::ofstream("long.txt") << "one two three four five six seven eight nine ten\nshort\n";
  ASSERT_EQ(wrapfile(g_, L"long.txt", L"wrapped.txt", 20, 0, 0), 1);
  // A line ends at the last blank before the width.
  EXPECT_EQ(qx_slurp("wrapped.txt"), "one two three four\nfive six seven\neight nine ten\nshort\n");
  std::ofstream("nums.txt") << "x12 , 321\n";
  FILE* f = std::fopen("nums.txt", "rb");
  int n = 0;
  EXPECT_EQ(getnum(f, &n), 1);
  EXPECT_EQ(n, 78);
  EXPECT_EQ(getnum(f, &n), 1);
  EXPECT_EQ(n, 876);
  EXPECT_EQ(getnum(f, &n), 0);
  std::fclose(f);
  EXPECT_EQ(skipdoc(g_, L"%PDF-1.4 ..."), 1);
  EXPECT_EQ(skipdoc(g_, L"text"), 0);
  EXPECT_EQ(skipdoc(g_, nullptr), 0);
}

// The evaluation workflow: evaluations written after the headings of a
// comparison file are stored by segment number, then averaged; lines with
// no evaluation count for nothing.
TEST_F(LexTools, Evaluations) {
  std::ofstream("eval.fl") << "4 first\n2\n\n";
  std::ofstream("comp.fl") << "Comparing files a and b...\n\nSegment 7 input:\nLa casa.\n"
                              "\nOld result 7:\nthe house\n\nNew result 7:  5 better\nThe house.\n"
                              "New result 9:\n";
  ASSERT_EQ(evalsave(g_, L"comp.fl", L"eval.fl"), 1);
  EXPECT_EQ(qx_slurp("eval.fl"), "4\n2\n\n\n\n\n5\n\n\n");
  testing::internal::CaptureStdout();
  ASSERT_EQ(evalaverage(g_, L"eval.fl"), 1);
  std::ofstream("empty.fl").close();
  ASSERT_EQ(evalaverage(g_, L"empty.fl"), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\nAverage evaluation in file eval.fl is 3.67.\n\n"
            "\nNo evaluation to average in file empty.fl.\n\n");
}

TEST_F(LexTools, TraceFirstEntries) {
  lexicon* lex = nullptr;
  ASSERT_EQ(filetolex(g_, L"words.lx", &lex), 1);
  FILE* f = std::tmpfile();
  g_->out = f;
  EXPECT_EQ(trlex(g_, lex, 2), 1);
  EXPECT_EQ(trlex(g_, nullptr, 2), 0);
  std::rewind(f);
  std::string out;
  for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
  g_->out = stdout;
  std::fclose(f);
  freelex(lex);
  EXPECT_EQ(out, "gato\n   n\nla casa\n   n f\n");
}

TEST_F(LexTools, ProcessEveryEntry) {
  auto keys = [](sgh* g, int i, cst key, cst) -> st {
    std::wstring s = std::to_wstring(i) + L":" + key + L"\n";
    return Mkst(SR(g), s.c_str());
  };
  ASSERT_EQ(proclex(g_, keys, L"words.lx", L"p"), 1);
  EXPECT_EQ(qx_slurp("p"), "0:gato\n1:la casa\n2:perro\n");
}

// The project's own main lexicon checks clean, and a sort followed by a
// split and a merge gives back the same entries.
TEST_F(LexTools, RealLexicon) {
  std::string real = std::string(QX_TEST_DATA) + "/../../data/esen/esens.lx";
  std::wstring w(real.begin(), real.end());
  ASSERT_EQ(chklex(g_, w.c_str(), L"real.chk", 1, 1), 1);
  std::string chk = qx_slurp("real.chk");
  EXPECT_NE(chk.find("Number of errors found = 0\n"), std::string::npos) << chk.substr(0, 2000);
  ASSERT_EQ(slxfsort(g_, 0, w.c_str(), L"sorted.lx"), 1);
  lexicon *a = nullptr, *b = nullptr;
  ASSERT_EQ(sfiletolex(g_, 0, w.c_str(), &a), 1);
  ASSERT_EQ(sfiletolex(g_, 0, L"sorted.lx", &b), 1);
  ASSERT_EQ(a->count, b->count);
  for (int i = 0; i < a->count; ++i) {
    ASSERT_STREQ(a->keys[i], b->keys[i]);
    ASSERT_STREQ(a->values[i], b->values[i]);
  }
  // Split the sorted lexicon in two at its middle key and merge it back.
  std::ofstream l1("half1.lx", std::ios::binary), l2("half2.lx", std::ios::binary);
  std::string s = qx_slurp("sorted.lx");
  size_t mid = s.find("\nm");
  ASSERT_NE(mid, std::string::npos);
  l1 << s.substr(0, mid + 1);
  l2 << s.substr(mid + 1);
  l1.close();
  l2.close();
  ASSERT_EQ(lexfmerge(g_, 0, L"half1.lx", L"half2.lx", L"merged.lx"), 1);
  EXPECT_EQ(qx_slurp("merged.lx"), s);
  freelex(a);
  freelex(b);
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

// The compile keys of qxInformation, called again and again on one API
// session: each call makes the lexicons afresh and none keeps storage of
// the session for its arguments.
TEST(CompileKeys, RepeatedCallsKeepNoStorage) {
  void* s = qxBeginTranslation(nullptr);
  ASSERT_NE(s, nullptr);
  auto* g = static_cast<sgh*>(s);
  std::string dir = qx_tmpdir() + "compilekeys/";
  mkdir(dir.c_str(), 0755);
  std::ofstream(dir + "comb.lx", std::ios::binary) << qx_slurp(kData + "comb.lx");
  std::string name = dir + "comb.lx";
  testing::internal::CaptureStdout();
  qxInformation(s, "compilest", name.c_str());
  wchar_t* after1 = g->PstStorage.free;
  for (int i = 0; i < 200; ++i) qxInformation(s, i % 2 ? "compilest" : "acompilest", name.c_str());
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(g->PstStorage.free, after1);
  for (const char* f : {"combs.lxw", "combs.lxv", "combt.lxw", "combt.lxv"}) EXPECT_TRUE(exists(dir + f)) << f;
  // The transfer lexicon made is one the session's loader reads.
  lexicon* lex = nullptr;
  std::wstring t(dir.begin(), dir.end());
  t += L"combt.lx";
  ASSERT_EQ(lexload(g, t.c_str(), &lex, 1, 1, ERR_LEXICON), 1);
  EXPECT_GE(lexfind(L"dar", lex), 0);
  freelex(lex);
  qxEndTranslation(s);
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

// -enc n picks the cipher key slot n mod 16 into bits 4-7 of the flags
// byte that opens the key file; without the developer flag nothing is
// enciphered. -wrapfile's default width is 66.
TEST_F(LexTools, EncodingSlotAndWrapWidth) {
  struct Row {
    std::vector<std::string> args;
    int dev, flags;
  } rows[] = {
      {{"-compilex", "-enc", "19"}, 0, 48},
      {{"-compilex", "-enc", "16"}, 0, 0},
      {{"-compilex", "-enc", "3"}, 0, 48},
      // With the developer flag (lexcommand) the output is enciphered too.
      {{"-compilex", "-enc", "19"}, 1, 49},
      {{"-compilex", "-enc", "-13"}, 0, 0x100 - 13 * 16},
      {{"-compilexenc"}, 0, 49},
      {{"-compilesenc"}, 0, 65},
      {{"-compiles", "-enc", "20"}, 1, 65},
  };
  setlexkey(g_, 3, "k3test");
  setlexkey(g_, 4, "k4test");
  for (const Row& r : rows) {
    std::vector<std::string> w{"qx"};
    w.insert(w.end(), r.args.begin(), r.args.end());
    w.push_back("words.lx");
    std::vector<char*> argv;
    for (auto& x : w) argv.push_back(x.data());
    std::remove("words.lxw");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(lexacommand(g_, r.dev, static_cast<int>(argv.size()), argv.data()), 1);
    std::string err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    std::string key = qx_slurp("words.lxw");
    ASSERT_FALSE(key.empty()) << r.args[0] << " " << err;
    EXPECT_EQ(static_cast<unsigned char>(key[0]), r.flags) << r.args.back() << " dev " << r.dev;
  }
  std::ofstream("w.txt") << std::string(30, 'a') + " " + std::string(30, 'b') + " " + std::string(30, 'c') + "\n";
  std::vector<std::string> w{"qx", "-wrapfile", "w.txt", "w.out"};
  std::vector<char*> argv;
  for (auto& x : w) argv.push_back(x.data());
  EXPECT_EQ(lexacommand(g_, 0, 4, argv.data()), 1);
  EXPECT_EQ(qx_slurp("w.out"), std::string(30, 'a') + " " + std::string(30, 'b') + "\n" + std::string(30, 'c') + "\n");
}

}  // namespace
}  // namespace qx
