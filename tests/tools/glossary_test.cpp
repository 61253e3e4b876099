// The glossary and dictionary tools on small glossaries in both styles:
// the dictionary lexicon they make, the terms they list, the sorting of a
// term file by the session's lexicon, and the dictionary search.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/storage.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "session/consess.h"
#include "session/start.h"
#include "tests/tmpdir.h"
#include "tools/lextools/lextools.h"

namespace qx {
namespace {

// Writes small glossaries, runs the glossary tools on them directly or through lexacommand, and
// compares the resulting files byte for byte. The data passes along a chain: bookdct turns a
// glossary into a text dictionary, -bookbin into a compiled one, and esearch reads both through a
// list file. trmext and trmclean work beside it on term lists. The fixture opens a new session for
// each test, but the directory and its files stay, so the tests write the inputs they read.
bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// A tag-style glossary: a term tag with attributes, an emphasised phrase
// through a style attribute, entities, a pass-through anchor and a mapped
// paragraph tag.
const char kSgml[] =
    "<glossary>\n"
    "<glentry><term id=\"t1\" lang=en>access</term>\n"
    "<defn>The <ph style=\"italic\">right</ph> to enter &odq;a place&cdq;.\n"
    "See <a href=\"x\">there</a>.</defn></glentry>\n"
    "<glentry><term>node</term><defn><p>A point</p></defn></glentry>\n";

// A control-word glossary: a definition over three lines, control words of
// the table and others, an entity followed by a period.
const char kBookie[] =
    ".* comment line\n"
    ":gl.\n"
    ":gt.buffer\n"
    ":gd.A :hp1.temporary:ehp1. storage\n"
    "area used &dash. for\n"
    "data.\n"
    ":egl.\n"
    "   :gt.cache&period.\n"
    ":gd.Fast :q.memory:eq.:spot.x\n";

// One entry a line: the key, a byte 0xff, then the definition. The italic phrase becomes em, the
// entities become quotes, the line break inside the definition becomes a blank, and the anchor
// passes through unchanged.
const char kSgmlDict[] =
    "access\xffThe <em>right</em> to enter \"a place\". See <a href=\"x\">there</a>.\n"
    "node\xff<p>A point</p>\n";
// The literals are split after \xff because a hex escape takes in all hex digits that follow, and
// the A and F of the definitions are such digits. The blank before each newline belongs to the
// expected output.
const char kBookieDict[] =
    "buffer\xff" "A <em>temporary</em> storage area used -- for data. \n"
    "cache.\xff" "Fast \"memory\"x \n";

// Unlike ConsoleDir, this fixture pays for a session per test, so error bits and flags set by one
// test cannot reach the next.
class Glossary : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ = initsg(0);
    ASSERT_NE(g_, nullptr);
    std::string dir = qx_tmpdir() + "glossary";
    mkdir(dir.c_str(), 0755);
    ASSERT_EQ(getcwd(old_, sizeof old_), old_);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // Written after the change of directory, and afresh for each test; the temporary streams close
    // at once, so the tools see complete files.
    std::ofstream("g.sgm", std::ios::binary) << kSgml;
    std::ofstream("g.bk", std::ios::binary) << kBookie;
  }
  void TearDown() override {
    // Records the failure without returning, so the session below is still closed.
    if (chdir(old_) != 0) ADD_FAILURE() << "cannot return to " << old_;
    end_session(g_);
  }
  // Runs one command line, program name included, through lexacommand without the developer flag.
  // The words come by value because argv needs writable characters. Standard output is captured
  // only to keep it quiet; the error text goes to err if the caller wants it.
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
  sgh* g_ = nullptr;
  char old_[4096];
};

TEST_F(Glossary, DictionaryInBothStyles) {
  testing::internal::CaptureStdout();
  // The first number chooses the style, 1 for tags and 0 for control words; the second says
  // whether the input is a list of glossaries.
  ASSERT_EQ(bookdct(g_, 1, 0, L"g.sgm", L"s.lx"), 1);
  ASSERT_EQ(bookdct(g_, 0, 0, L"g.bk", L"b.lx"), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Processing file g.sgm...\nProcessing file g.bk...\n");
  EXPECT_EQ(qx_slurp("s.lx"), kSgmlDict);
  EXPECT_EQ(qx_slurp("b.lx"), kBookieDict);
  // A list of glossaries: one dictionary of both, one entry a line.
  std::ofstream("gl.lst") << "g.bk first\n\ng.bk again\n";
  testing::internal::CaptureStdout();
  ASSERT_EQ(bookdct(g_, 0, 1, L"gl.lst", L"two.lx"), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(qx_slurp("two.lx"), std::string(kBookieDict) + kBookieDict);
}

TEST_F(Glossary, EntitiesAndRefusals) {
  // An entity may end in a period, a semicolon or the end of the text, and its name matches in any
  // case. "&period. x" uses up eight units and leaves " x", so rest is 2. A refused entity leaves
  // the cursor on the ampersand: all 9 units of "&unknown;" remain.
  struct Row {
    const wchar_t* text;
    int answer;
    const char* out;
    size_t rest;  // units left after the cursor
  } rows[] = {
      {L"&period. x", 1, ".", 2},  {L"&ODQ;y", 1, "\"", 1}, {L"&mdash", 1, "--", 0},
      {L"&unknown;", 0, "", 9},     {L"&", 0, "", 1},
  };
  for (const Row& r : rows) {
    FILE* f = std::tmpfile();
    // A copy, since bookand moves the pointer it is given.
    cst p = r.text;
    EXPECT_EQ(bookand(&p, f), r.answer) << r.out;
    std::rewind(f);
    std::string out;
    for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
    std::fclose(f);
    EXPECT_EQ(out, r.out);
    EXPECT_EQ(std::wcslen(p), r.rest) << r.out;
  }
  testing::internal::CaptureStderr();
  EXPECT_EQ(bookdct(g_, 1, 0, L"missing.sgm", L"m.lx"), 0);
  EXPECT_EQ(bookdct(g_, 1, 1, L"missing.lst", L"m.lx"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "*** bookdct: Cannot find dictionary file missing.sgm.\n"
            "*** bookdct: Cannot find dictionary list file missing.lst.\n");
  // A missing input must be noticed before the output file is created.
  EXPECT_FALSE(exists("m.lx"));
  EXPECT_TRUE(g_->err & ERR_FILE);
}

TEST_F(Glossary, TermsExtracted) {
  testing::internal::CaptureStdout();
  ASSERT_EQ(trmext(g_, 1, 0, L"g.sgm", L"s.trm"), 1);
  ASSERT_EQ(trmext(g_, 0, 0, L"g.bk", L"b.trm"), 1);
  // A term broken over two lines comes out on one, joined by a blank, and the tags match in any
  // case.
  std::ofstream("t.sgm") << "<term>wide\narea network</term> <TERM>x</Term>\n";
  ASSERT_EQ(trmext(g_, 1, 0, L"t.sgm", L"t.trm"), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(qx_slurp("s.trm"), "access\nnode\n");
  // trmext leaves the entity as written, where the dictionary made "cache." of it.
  EXPECT_EQ(qx_slurp("b.trm"), "buffer\ncache&period.\n");
  EXPECT_EQ(qx_slurp("t.trm"), "wide area network\nx\n");
}

// A term file sorted by a lexicon of four entries: nouns, non-nouns, and
// new terms (unknown heads, multiword terms without their sense, lines of
// markup and comments).
TEST_F(Glossary, TermsSortedByTheLexicon) {
  lexicon* lex = nullptr;
  ASSERT_EQ(mkzerolex(g_, L"tc", 8, &lex), 1);
  ASSERT_EQ(addentry(g_, L"access", L"n < v", lex, 0), 1);
  ASSERT_EQ(addentry(g_, L"run", L"v < adj", lex, 0), 1);
  // plant is a noun only with the sense power, so "power plant" counts as a noun while "steel
  // plant" goes to the new terms.
  ASSERT_EQ(addentry(g_, L"plant", L"v < (n(power))", lex, 0), 1);
  ASSERT_EQ(addentry(g_, L"modem", L"n", lex, 0), 1);
  ASSERT_EQ(lexsort(g_, lex), 1);
  // A list of one node on the stack takes the place of the session's lexicons, so the result
  // depends on the four entries alone.
  list node{};
  node.p = lex;
  LexSession* ls = lexsession(g_);
  list* keep = ls->mlexes;
  ls->mlexes = &node;
  std::ofstream("terms.txt") << "/* terms */\naccess\nrun > runs\npower plant\nsteel plant\nmodem (device)\n"
                                "zyx\n<b>bold</b>\n\n";
  int r = trmclean(g_, L"terms.txt", 0);
  // The session must get its own list back before the lexicon is freed and node goes out of scope;
  // the ASSERT on r waits until then because it would leave the test early.
  ls->mlexes = keep;
  freelex(lex);
  ASSERT_EQ(r, 1);
  // The bracketed "(device)" does not stop modem from being found.
  EXPECT_EQ(qx_slurp("nounout.trm"),
            "/*  Entries in terms.txt that appear as nouns  */\n/*  in the general English dictionaries  */\n\n"
            "access\npower plant\nmodem (device)\n");
  // The part before ">" is looked up, and run has only verb and adjective entries; the line is
  // still written out whole.
  EXPECT_EQ(qx_slurp("nonnouns.trm"),
            "/*  Entries in terms.txt that appear in the general  */\n/*  English dictionaries, but not as nouns  */\n\n"
            "run > runs\n");
  EXPECT_EQ(qx_slurp("newtrms.trm"), "/* terms */\nsteel plant\nzyx\n<b>bold</b>\n\n");
}

// The search in a text dictionary and in one compiled by -bookbin, in
// another case than the keys, plain and as HTML.
TEST_F(Glossary, Search) {
  std::ofstream("g.lx") << "not ours\n";  // -bookbin must leave it alone
  ASSERT_EQ(cmd({"qx", "-bookdct", "-sgml", "g.sgm", "s.lx"}), 1);
  ASSERT_EQ(cmd({"qx", "-bookbin", "g.bk"}), 1);
  EXPECT_EQ(qx_slurp("g.lx"), "not ours\n");
  ASSERT_TRUE(exists("g.lxw") && exists("g.lxv"));
  // The first, second and fourth lines are skipped as comments. After a file name the rest of the
  // line is the title shown in the results; without one, as for g.lxw, the file name is shown.
  std::ofstream("d.lst") << "/* dictionaries\n  .* none\ns.lx Tag glossary\n\x1a skipped\ng.lxw\n";
  // Mode 0 looks for the whole word, 1 for the beginning of a key, 2 for any part of it.
  ASSERT_EQ(esearch(g_, L"NODE", L"d.lst", L"o1", 0, 2, 0, 1), 1);
  std::string o1 = qx_slurp("o1");
  EXPECT_EQ(o1.substr(0, 33), "Search for \"NODE\":\nFound 1 entry.");
  // The file starts with two lines of 80 blanks, 2 * 81 = 162 bytes, reserved for the summary; the
  // results begin after them.
  EXPECT_EQ(o1.substr(162),
            "\n========================================================================\nTag glossary:\n"
            "------------------------------------------------------------------------\nnode\n1.    <p>A point</p>\n");
  // A minimum length of 1 is passed here, which is what lets the single letter c through.
  ASSERT_EQ(esearch(g_, L"c", L"d.lst", L"o2", 1, 1, 1, 1), 1);
  std::string o2 = qx_slurp("o2");
  EXPECT_EQ(o2.substr(0, 34), "Search for \"c\":\n<br>Found 1 entry.");
  EXPECT_EQ(o2.substr(162), "<hr>\ng.lxw:\n<ol>\n<li>\ncache.\n</li>\n<ol>\n<li>\nFast \"memory\"x\n</li>\n</ol>\n</ol>\n");
  // Any substring, as a menu, without the dictionary's title, on the
  // standard output (and so without a summary).
  testing::internal::CaptureStdout();
  ASSERT_EQ(esearch(g_, L"uff", L"d.lst", nullptr, 2, 2, 2, 0), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "<ol>\n<li>\nbuffer\n</li>\n<menu>\n<li>\nA <em>temporary</em> storage area used -- for data.\n</li>\n"
            "</menu>\n</ol>\n");
}

// The summary never overwrites results, however long the word; refused
// words write their message only.
TEST_F(Glossary, SearchSummaryAndRefusals) {
  // The second 0xff separates two definitions of one key, which become two list items.
  std::ofstream("d.lx", std::ios::binary) << "key\xff:hp1.one:ehp1.\xfftwo\n";
  std::ofstream("d.lst") << "d.lx\n";
  std::wstring word(200, L'k');
  ASSERT_EQ(esearch(g_, word.c_str(), L"d.lst", L"long", 0, 2, 0, 1), 1);
  std::string s = qx_slurp("long");
  // The word does not fit the reserved lines, so they stay blank and the summary follows at the
  // end of the file.
  EXPECT_EQ(s.substr(0, 162), std::string(80, ' ') + "\n" + std::string(80, ' ') + "\n");
  EXPECT_EQ(s.substr(162), "\nSearch for \"" + std::string(200, 'k') + "\":\nNo matches.\n");
  ASSERT_EQ(esearch(g_, L"KEY", L"d.lst", L"h", 0, 2, 1, 0), 1);
  EXPECT_EQ(qx_slurp("h").substr(162), "<ol>\n<li>\nkey\n</li>\n<ol>\n<li>\n<em>one</em>\n</li>\n<li>\ntwo\n</li>\n</ol>\n</ol>\n");
  struct Row {
    const wchar_t* word;
    int mode, initlen;
    const char* msg;
  } rows[] = {
      {L"", 0, 2, "*** esearch: Search string must not be empty.\n"},
      {L"k", 1, 2, "*** esearch: For initial substring search, search string must have at least 2 characters.\n"},
      {L"k", 1, 0, "*** esearch: For initial substring search, search string must have at least 2 characters.\n"},
      {L"ke", 2, 2,
       "*** esearch: For arbitrary substring search, search string must have at least three characters.\n"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(esearch(g_, r.word, L"d.lst", L"ref", r.mode, r.initlen, 0, 1), 0) << r.msg;
    // The whole file is compared, so a refusal must not write the reserved blank lines.
    EXPECT_EQ(qx_slurp("ref"), r.msg);
  }
  testing::internal::CaptureStderr();
  EXPECT_EQ(esearch(g_, L"key", L"nolist", L"x", 0, 2, 0, 1), 0);
  std::ofstream("bad.lst") << "nodict.lx\nd.lx\n";
  // A dictionary that cannot be loaded is reported and passed over; the search goes on to d.lx and
  // still answers 1.
  EXPECT_EQ(esearch(g_, L"key", L"bad.lst", L"y", 0, 2, 0, 0), 1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("*** esearch: Cannot find dictionary list file nolist.\n"), std::string::npos) << err;
  EXPECT_NE(err.find("*** esearch: Cannot load dictionary file nodict.lx.\n"), std::string::npos) << err;
  EXPECT_NE(qx_slurp("y").find("Found 1 entry."), std::string::npos);
}

TEST_F(Glossary, Commands) {
  struct Row {
    std::vector<std::string> args;
    int answer;
    const char* err;
  } rows[] = {
      {{"qx", "-bookdct"}, 1, "*** bookdct:  No input file given.\n"},
      {{"qx", "-bookdct", "a", "b", "c"}, 1, "*** bookdct:  Too many arguments.\n"},
      {{"qx", "-bookbin", "-dl"}, 1, "*** bookbin:  No input file given.\n"},
      {{"qx", "-bookbin", "a", "b", "c"}, 1, "*** bookbin:  Too many arguments.\n"},
      {{"qx", "-trmext", "a"}, 1, "*** usage: qx -trmext [-dl] [-bookie] [-sgml] Infile Outfile\n"},
      {{"qx", "-trmext", "a", "a"}, 1, "*** trmext:  Output file should be different from input file.\n"},
      {{"qx", "word", "-esearch"}, 0, ""},
  };
  for (const Row& r : rows) {
    std::string err;
    EXPECT_EQ(cmd(r.args, &err), r.answer) << r.args[1];
    EXPECT_EQ(err, r.err) << r.args[1];
  }
  // The default style of -bookdct is the control-word style, of -trmext
  // the tag style; -sgml and -bookie choose.
  ASSERT_EQ(cmd({"qx", "-bookdct", "g.bk"}), 1);
  // Without an output name -bookdct writes book.lx.
  EXPECT_EQ(qx_slurp("book.lx"), kBookieDict);
  ASSERT_EQ(cmd({"qx", "-trmext", "g.sgm", "t1"}), 1);
  EXPECT_EQ(qx_slurp("t1"), "access\nnode\n");
  ASSERT_EQ(cmd({"qx", "-trmext", "-bookie", "g.bk", "t2"}), 1);
  EXPECT_EQ(qx_slurp("t2"), "buffer\ncache&period.\n");
  std::ofstream("d.lst") << "book.lx\n";
  std::string err;
  // The search word stands before the switch. The unknown option is reported but does not stop the
  // search, and BUF finds buffer, so the default mode accepts the beginning of a key.
  ASSERT_EQ(cmd({"qx", "BUF", "-esearch", "d.lst", "-o", "o", "-bogus", "-nosaydict"}, &err), 1);
  EXPECT_EQ(err, "*** esearch: Unrecognized argument: -bogus\n");
  EXPECT_EQ(qx_slurp("o").substr(0, 32), "Search for \"BUF\":\nFound 1 entry.");
  // With -nosaydict the rule of dashes follows the reserved 162 bytes directly, without the line
  // of equals signs and the title.
  EXPECT_EQ(qx_slurp("o").substr(162, 73), std::string(72, '-') + "\n");
}

}  // namespace
}  // namespace qx
