// Segment files: a document cut into segments and spans, edited lines put
// back, a numbered segment file rebuilt, parallel files kept by length; and
// the comparison of result files with the evaluation workflow.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/sgflags.h"
#include "base/storage.h"
#include "session/consess.h"
#include "session/start.h"
#include "tests/tmpdir.h"
#include "tests/tools/console_dir.h"
#include "tools/console/console.h"
#include "tools/lextools/lextools.h"

namespace qx {
namespace {

const std::string kRuler(72, '-');

void put(const char* name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

// One console session with its data loaded for the whole program: cutting
// text into segments needs the tokenizer and the lexicons.
class SegFiles : public ConsoleDir {
 protected:
  void SetUp() override {
    enter("segfiles");
  }
  int cmd(std::vector<std::string> words, std::string* err = nullptr) {
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    int r = lexacommand(g_, 0, static_cast<int>(argv.size()), argv.data());
    testing::internal::GetCapturedStdout();
    std::string e = testing::internal::GetCapturedStderr();
    if (err) *err = e;
    return r;
  }
};

// The round trip: a document cut into segments with their spans, the
// lines edited (one emptied, one left out by a nil span), put back with
// the markup in place.
TEST_F(SegFiles, RoundTrip) {
  put("doc.html", "<html><body>\n<p>La casa es <b>grande</b>.</p>\n<p>Fin del\ntexto.</p>\n<p>Otra frase.</p>\n");
  ASSERT_EQ(cmd({"qx", "-segfile", "-dospn", "doc.html"}), 1);
  EXPECT_EQ(qx_slurp("doc.seg"), "La casa es <b>grande</b>.\nFin del texto.\nOtra frase.\n");
  EXPECT_EQ(qx_slurp("doc.spn"), "2 3 2 28\n3 3 4 6\n5 3 5 14\n");
  put("doc.csg", "La casa es <b>enorme</b>.\n\nNo cambia.\n");
  ASSERT_EQ(cmd({"qx", "-resegfile", "-long", "doc.html"}), 1);
  EXPECT_EQ(qx_slurp("doc.rsg"), "<html><body>\n<p>La casa es <b>enorme</b>.</p>\n<p></p>\n<p>No cambia.</p>\n");
  put("doc.spn", "2 3 2 28\nnil\n5 3 5 14\n");
  ASSERT_EQ(resegfile(g_, L"doc.html", L"", 0), 1);
  EXPECT_EQ(qx_slurp("doc.rsg"), "<html><body>\n<p>La casa es <b>enorme</b>.</p>\n<p>Fin del\ntexto.</p>\n<p>No cambia.</p>\n");
  // The short form rewraps a long line at 66 columns, white space as one blank.
  put("doc.spn", "5 3 5 14\n");
  put("doc.csg", std::string("Una   frase") + std::string(12, ' ') + "muy larga que no cabe en una sola linea de sesenta y seis.\n");
  ASSERT_EQ(resegfile(g_, L"doc.html", L"", 1), 1);
  std::string r = qx_slurp("doc.rsg");
  EXPECT_EQ(r.substr(r.find("<p>Una")), "<p>Una frase muy larga que no cabe en una sola linea de\nsesenta y seis.</p>\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(resegfile(g_, L"nodoc.html", L"", 1), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** resegfile:  Could not open input file nodoc.html.\n");
}

// Options of -segfile: a list of files with DOC lines, no tags, an output
// name, length limits, wrapped lines; settings that stay in the session.
TEST_F(SegFiles, SegmentFileOptions) {
  put("a.txt", "Uno dos tres cuatro. Cinco.\n");
  put("b.txt", "<i>Seis siete</i> ocho.\n");
  put("files.lst", "/* two files\na.txt first\n\nb.txt\n");
  ASSERT_EQ(cmd({"qx", "-segfile", "-flist", "-fnames", "-notags", "-outfname", "both", "-minlen", "3", "files.lst"}),
            1);
  EXPECT_EQ(qx_slurp("both.seg"), "<DOC name=\"a.txt\">\nUno dos tres cuatro.\n<DOC name=\"b.txt\">\nSeis siete ocho.\n");
  EXPECT_EQ(g_->keeptags, 0);
  EXPECT_EQ(g_->minseglen, 3);
  EXPECT_EQ(g_->docnames, 0) << "cleared when segfile ends";
  EXPECT_EQ(g_->segoutmode, 0);
  g_->keeptags = 1;
  g_->minseglen = 1;
#ifdef QX_SRC_ES
  put("long.txt", std::string(30, ' ') + "Esta frase tiene bastantes palabras para que la linea pase de los sesenta y seis.\n");
  ASSERT_EQ(cmd({"qx", "-segfile", "-wrap", "long.txt"}), 1);
  EXPECT_EQ(qx_slurp("long.seg"),
            "Esta frase tiene bastantes palabras para que la linea pase de los\nsesenta y seis.\n\n");
#endif
  std::string err;
  EXPECT_EQ(cmd({"qx", "-segfile"}, &err), 1);
  EXPECT_EQ(err.rfind("*** usage: qx -segfile [-flist] [-dospn] [-notags] [-outfname Name]", 0), 0u) << err;
}

// A numbered segment file rebuilt into its document: in order, out of
// order (the rest of the document, then the later texts), and refused when
// its trailer is damaged or a number is out of range.
TEST_F(SegFiles, Rebuild) {
  put("d.txt", "one two three\n");
  const std::string blocks1 =
      "== 1 ==================\nfirst\ntwo lines\n--------------------------\n"
      "ignored\n== 2 ==================\nsecond\n--------------------------\n";
  const std::string blocks2 =
      "== 2 ==================\nsecond\n--------------------------\n"
      "== 1 ==================\nfirst\ntwo lines\n--------------------------\n";
  // Two segments: "one" (1,0)-(1,3) and "three" (1,8)-(1,13), each as end
  // column, end line, start column, start line, digit-reversed complements.
  const std::string trailer =
      "== End of segments =======\n======  Do not change the material on this line\n"
      "===========  before you rebuild your document.  =====\n7\n6 8 9 8\n68 8 1 8\n";
  put("d.nsg", blocks1 + trailer);
  ASSERT_EQ(ebuild(g_, L"d.txt", L"nsg", L""), 1);
  EXPECT_EQ(qx_slurp("d.new"), "first\ntwo lines two second\n");
  put("d.nsg", blocks2 + trailer);
  ASSERT_EQ(ebuild(g_, L"d.txt", L"nsg", L""), 1);
  EXPECT_EQ(qx_slurp("d.new"), "one two second\nfirst\ntwo lines");
  testing::internal::CaptureStderr();
  put("d.nsg", blocks1 + trailer.substr(0, trailer.size() - 9));
  EXPECT_EQ(ebuild(g_, L"d.txt", L"nsg", L""), 0);
  EXPECT_EQ(qx_slurp("d.new"), "");
  put("d.nsg", "== 3 ==================\nx\n" + trailer);
  EXPECT_EQ(ebuild(g_, L"d.txt", L"nsg", L""), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "*** ebuild: Data needed for rebuilding file d.txt is missing or changed at end of file d.nsg.\n"
            "*** ebuild: Segment number 3 is out of range.\n");
}

// Lengths count tokens: "Uno." is two.
TEST_F(SegFiles, SelectByLength) {
  put("s1.txt", "Uno.\nDos tres.\nCuatro cinco seis siete ocho.\nNueve diez.\n");
  put("s2.txt", "One.\nTwo three.\nFour five six seven eight.\n");
  ASSERT_EQ(cmd({"qx", "-segselect", "s1.txt o1.txt s2.txt o2.txt", "-minlen", "3", "-maxlen", "3"}), 1);
  EXPECT_EQ(qx_slurp("o1.txt"), "Dos tres.\nNueve diez.\n");
  EXPECT_EQ(qx_slurp("o2.txt"), "Two three.\n") << "the shorter parallel file ends first";
  testing::internal::CaptureStderr();
  EXPECT_EQ(segselect(g_, L"s1.txt o1.txt s2.txt", 1, 5), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** segselect: Must give even number of files\n");
}

// The evaluation workflow: two runs compared with their stored
// evaluations, an evaluation written after a heading and stored, then the
// file averaged.
TEST_F(SegFiles, CompareAndEvaluate) {
  put("old.out", "La casa.\nthe house\nEl perro.\nthe dog\nSG Statistics:\nignored\n");
  put("new.out", "La casa.\nthe house\nEl perro.\nThe dog.\nUn gato.\na cat\\nsecond line\n");
  put("eval.fl", "5\n3 fair\n");
  FILE* mine = std::tmpfile();
  g_->out = mine;
  ASSERT_EQ(cmd({"qx", "-compare", "old.out", "new.out", "-evalfile", "eval.fl"}), 1);
  EXPECT_EQ(g_->out, mine) << "the tree printer is given back";
  g_->out = stdout;
  std::fclose(mine);
  EXPECT_EQ(qx_slurp("comp.fl"),
            "Comparing files old.out and new.out...\n\nSegment 2 input:\nEl perro.\n\nOld result 2: 3\nthe dog\n"
            "\nNew result 2: 3\nThe dog.\n\nSegment 3 input:\nUn gato.\n\nNew result 3: \n" + kRuler +
                "\na cat\nsecond line" + kRuler + "\n")
      << "the old run ends at its statistics; a result with line escapes between rulers";
  std::string comp = qx_slurp("comp.fl");
  put("comp.fl", comp.replace(comp.find("New result 2: 3"), 15, "New result 2: 4"));
  ASSERT_EQ(cmd({"qx", "-evalsave", "comp.fl"}), 1);
  EXPECT_EQ(qx_slurp("eval.fl"), "5\n4\n\n");
  ASSERT_EQ(cmd({"qx", "-evalaverage", "eval.fl"}), 1);
  testing::internal::CaptureStdout();
  ASSERT_EQ(evalaverage(g_, L"eval.fl"), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nAverage evaluation in file eval.fl is 4.50.\n\n");
  // One file: every segment listed, with "New result" headings.
  ASSERT_EQ(cmd({"qx", "-compare", "new.out", "-compfile", "one.fl"}), 1);
  EXPECT_EQ(qx_slurp("one.fl"),
            "Comparing files  and new.out...\n\nSegment 1 input:\nLa casa.\n\nNew result 1:\nthe house\n\nSegment 2 input:\n"
            "El perro.\n\nNew result 2:\nThe dog.\n\nSegment 3 input:\nUn gato.\n\nNew result 3:\n" + kRuler +
                "\na cat\nsecond line" + kRuler + "\n");
  // Two identical files: only the line naming them.
  ASSERT_EQ(cmd({"qx", "-compare", "new.out", "new.out"}), 1);
  EXPECT_EQ(qx_slurp("comp.fl"), "Comparing files new.out and new.out...\n");
  // A second comparison file takes the new results, "Result" on both sides.
  ASSERT_EQ(cmd({"qx", "-compare", "old.out", "new.out", "-compfile1", "c1.fl", "-wrap"}), 1);
  EXPECT_EQ(qx_slurp("comp.fl"),
            "Comparing files old.out and new.out...\n\nSegment 2 input:\nEl perro.\n\nResult 2:\nthe dog\n"
            "\nSegment 3 input:\nUn gato.\n");
  EXPECT_EQ(qx_slurp("c1.fl").substr(0, 125),
            "Comparing files old.out and new.out...\n\nSegment 2 input:\nEl perro.\n\nResult 2:\nThe dog.\n"
            "\nSegment 3 input:\nUn gato.\n\nResult 3:\n");
}

TEST_F(SegFiles, CompareTreebankAndLists) {
  put("t1.out", "(np (det the) (n house))\nx\n");
  put("t2.out", "(np (det the) (n house))\ny\n");
  ASSERT_EQ(cmd({"qx", "-compare", "-tbank", "-results", "t1.out", "t2.out"}), 1);
  EXPECT_EQ(qx_slurp("comp.fl"), "Comparing files t1.out and t2.out...\n\nTree 1 input:\nnp\n  (det the)\n  (n house)\n");
  put("pairs.lst", "/* pairs\nt1.out t2.out\nlonely\n\nt2.out t2.out\n");
  testing::internal::CaptureStdout();
  ASSERT_EQ(sgcompare(g_, 1, L"pairs.lst", L"", L"", L"comp.fl", nullptr, 1, 0, 1, 1, 1, 0), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Comparing files t1.out and t2.out...\n*** sgcompare: Only one file name (lonely) on line in flist file.\n"
            "Comparing files t2.out and t2.out...\n");
  EXPECT_EQ(qx_slurp("comp.fl"),
            "Comparing files t1.out and t2.out...\n\nSegment 1 input:\n(np (det the) (n house))\n\nOld result 1:\nx\n"
            "\nNew result 1:\ny\n\nComparing files t2.out and t2.out...\n");
  struct Row {
    std::vector<std::string> args;
    int answer;
    const char* err;
  } rows[] = {
      {{"qx", "-compare"}, 0, ""},
      {{"qx", "-compare", "a", "b", "c"}, 1, "*** compare:  Too many arguments.\n"},
      {{"qx", "-compare", "-flist", "a", "b"}, 1, "*** compare:  Too many arguments.\n"},
      {{"qx", "-compare", "-wrap"}, 1, "*** compare:  Too few arguments.\n"},
      {{"qx", "-resegfile"}, 1, "*** usage: qx -resegfile [-short] [-long] [-bookie] [-sgml] Infile [Outdir]\n"},
      {{"qx", "-segselect", "a b", "c", "d"}, 1,
       "*** usage: qx -segselect \"Infile1 Outfile1 Infile2 Outfile2 ...\" [-minlen M] [-maxlen N] [-on Flag] [-off "
       "Flag]\n"},
  };
  for (const Row& r : rows) {
    std::string err;
    EXPECT_EQ(cmd(r.args, &err), r.answer) << r.args.back();
    EXPECT_EQ(err, r.err) << r.args.back();
  }
}

// lex2command: the term clean-up's usage, and a parse listing of a file
// whose parses are shown, one display a segment, not translated.
TEST_F(SegFiles, SecondDispatcher) {
  auto run = [](std::vector<std::string> words, std::string* err) {
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    testing::internal::CaptureStderr();
    int r = lex2command(g_, static_cast<int>(argv.size()), argv.data());
    *err = testing::internal::GetCapturedStderr();
    return r;
  };
  const char* usage = "*** trmclean:  Usage: Executable -trmclean InputTermFile [-usealex]\n";
  struct Row {
    std::vector<std::string> args;
    int answer;
    const char* err;
  } rows[] = {
      {{"qx"}, 0, ""},
      {{"qx", "-trmclean"}, 1, usage},
      {{"qx", "-trmclean", "a", "-usealex", "b"}, 1, usage},
      {{"qx", "-sgtest"}, 0, ""},
      {{"qx", "-sgtest", "-bookie"}, 1, "*** sgtest:  No input file given.\n"},
      {{"qx", "-sgtest", "a", "b", "c"}, 1, "*** sgtest:  Too many arguments.\n"},
      {{"qx", "-sgtest", "a", "-on", "nosuchflag"}, 1, "*** sgtest:  Too many arguments.\n"},
      {{"qx", "-compilex", "a"}, 0, ""},
  };
  for (const Row& r : rows) {
    std::string err;
    EXPECT_EQ(run(r.args, &err), r.answer) << r.args.back();
    EXPECT_EQ(err, r.err) << r.args.back();
  }
  put("in.txt", "El niño come pan.\n");
  std::string err;
  ASSERT_EQ(run({"qx", "-sgtest", "in.txt", "list.out", "-on", "showmo", "-sgml"}, &err), 1);
  std::string out = qx_slurp("list.out");
  // One line a parse, its lines joined by the escape, as -compare reads it.
#ifdef QX_SRC_ES
  EXPECT_NE(out.find("top     comer 0 verb"), std::string::npos) << out;
  EXPECT_NE(out.find(" \\n`--- obj(n)  pan 3"), std::string::npos) << out;
#else
  EXPECT_NE(out.find(" top "), std::string::npos) << out;
  EXPECT_NE(out.find(" \\n"), std::string::npos) << out;
#endif
  EXPECT_EQ(out.find("eats"), std::string::npos) << "a listing is not translated: " << out;
  EXPECT_EQ(sgflag(g_, SG_showmo), 1);
  sgflag(g_, SG_showmo) = 0;
}

}  // namespace
}  // namespace qx
