// Corpus statistics runs on a small corpus: the relation and word tables
// in each output option, accumulation files seeding the counts, and the
// copies of the previous outputs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>
#include <sstream>
#include <string>

#include "base/atname.h"
#include "base/flagset.h"
#include "lexicon/lexicon.h"
#include "parser/pwchart.h"
#include "session/consess.h"
#include "session/start.h"
#include "tests/tmpdir.h"
#include "tests/tools/console_dir.h"
#include "tools/console/console.h"
#include "tools/console/lexstat.h"

namespace qx {
namespace {

// Each test writes small text files, runs a corpus statistics function or its command over them,
// and compares the tables written with literal text, so one comparison fixes layout, order and
// counts together. Calls go two ways: directly, through run or the functions themselves, or
// through cmd, which builds an argument vector for syncommand and hands back the standard error.
// Both ways work on the session g_ and its CorpusStats, where settings can outlast a run, so
// several tests set back what they changed. The expected tables depend on the source language:
// Spanish tests stand under QX_SRC_ES, English ones in the other branch.
std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// tool that reads it starts. An existing file of that name is replaced.
void put(const char* name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

sgh* LexStatSession();

class LexStat : public ConsoleDir {
 protected:
  void SetUp() override {
    enter("lexstat");
    put("corpus.txt", "El perro come la carne.\nEl gato ve tres perros.\nEl perro come la carne.\n");
  }
  // g_ is out of reach for free functions; this friend hands the session to cmd, which is no
  // member of the fixture.
  friend sgh* LexStatSession();
};
sgh* LexStatSession() { return LexStat::g_; }

// A tool command through syncommand; its standard error kept.
int cmd(std::vector<std::string> words, std::string* err) {
  // The pointers lead into the strings of words, so words must not grow or change after this loop.
  // It is a copy, so a command that writes into its arguments leaves the caller's strings alone.
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int r = syncommand(LexStatSession(), static_cast<int>(argv.size()), argv.data());
  *err = testing::internal::GetCapturedStderr();
  // The text is dropped, but the call is needed: it ends the capture, and googletest allows only
  // one capture of a stream at a time.
  testing::internal::GetCapturedStdout();
  return r;
}

#ifdef QX_SRC_ES
// A run over the corpus with the given outputs; the progress lines kept.
int run(sgh* g, cst rel, cst word, int opt, int m, const Names& racc = {}, const Names& wacc = {}, int vonly = 0,
        std::string* progress = nullptr) {
  // A null rel or word leaves that table out. The one opt applies to both tables, though a value
  // need not mean the same layout in each: 2 gives the relation table a line per link and the word
  // table padded columns.
  testing::internal::CaptureStdout();
  int r = makelexstat(g, racc, wacc, 0, L"corpus.txt", rel, word, vonly, opt, m, nullptr);
  std::string o = testing::internal::GetCapturedStdout();
  if (progress) *progress = o;
  return r;
}

// Three segments: the first and the third alike; a number noun fills a
// noun's slot.
TEST_F(LexStat, RelationTableInEachOption) {
  // Option 0 joins the links of a word on one line, 2 gives each link a line, 4 added to 2 puts
  // the highest counts first, and 1 pads the fields into columns. The minimum count is held
  // against each link, not the word's total: at 2, perro keeps its subject link (2) and loses its
  // object link (1), although together they make 3.
  struct Case {
    int opt, mincount;
    const char* want;
  } cases[] = {
      {0, 1,
       "carne<obj<n<comer<2\ngato<subj<n<ver<1\nnum<nadj<num<perro<1\nperro<obj<n<ver<1<subj<n<comer<2\n"},
      {2, 1,
       "carne<obj<n<comer<2\ngato<subj<n<ver<1\nnum<nadj<num<perro<1\nperro<obj<n<ver<1\n"
       "perro<subj<n<comer<2\n"},
      {4 | 2, 1,
       "carne<obj<n<comer<2\nperro<subj<n<comer<2\ngato<subj<n<ver<1\nnum<nadj<num<perro<1\n"
       "perro<obj<n<ver<1\n"},
      {1, 1,
       "carne           obj:n        comer             2\n"
       "gato            subj:n       ver               1\n"
       "num             nadj:num     perro             1\n"
       "perro           obj:n        ver               1\n"
       "perro           subj:n       comer             2\n"},
      // An entry seen once is left out.
      {0, 2, "carne<obj<n<comer<2\nperro<subj<n<comer<2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opt);
    // Each round overwrites rel.out, so a failed run has to stop the test here; otherwise the
    // comparison would read the table of the round before.
    ASSERT_EQ(run(g_, L"rel.out", nullptr, c.opt, c.mincount), 1);
    EXPECT_EQ(slurp("rel.out"), c.want);
  }
}

TEST_F(LexStat, WordTableByFormAndInColumns) {
  // Counts go to the citation form: "perro" twice and "perros" once give perro 3, and "come" twice
  // gives comer 2. Option 0 orders by word.
  ASSERT_EQ(run(g_, nullptr, L"word.out", 0, 1), 1);
  EXPECT_EQ(slurp("word.out"),
            "carne<noun<2\ncomer<verb<2\nel<det<3\ngato<noun<1\nla<det<2\nperro<noun<3\nver<verb<1\n");
  // Option 1 orders by falling count, with ties by word: carne, comer and la, all at 2. The
  // minimum of 2 drops gato and ver.
  ASSERT_EQ(run(g_, nullptr, L"word.out", 1, 2), 1);
  EXPECT_EQ(slurp("word.out"),
            "el              det               3\n"
            "perro           noun              3\n"
            "carne           noun              2\n"
            "comer           verb              2\n"
            "la              det               2\n");
  // The bare forms alone.
  ASSERT_EQ(run(g_, nullptr, L"word.out", 0, 3, {}, {}, 1), 1);
  EXPECT_EQ(slurp("word.out"), "el<3\nperro<3\n");
  ASSERT_EQ(run(g_, nullptr, L"word.out", 2, 3, {}, {}, 1), 1);
  EXPECT_EQ(slurp("word.out"), "el                3\nperro             3\n");
}

// The seeds add up with the corpus: a relation link "log" counts as "n",
// a word line holds several tags.
TEST_F(LexStat, AccumulationFilesSeedTheCounts) {
  // The corpus has carne as object of comer twice, so the seed of 5 ends at 7. The "log" link
  // comes out as a separate "n" link to ver, and zorro, which the corpus lacks, is written from
  // its seed alone.
  put("rel.acc", "carne<obj<n<comer<5<obj<log<ver<2\nzorro<subj<n<correr<4\n");
  // The noun seed of 3 meets three nouns in the corpus and gives 6; the verb count of 1 comes from
  // the seed only.
  put("word.acc", "perro<noun<3<verb<1\n");
  std::string progress;
  ASSERT_EQ(run(g_, L"rel.out", L"word.out", 2, 1, {L"rel.acc"}, {L"word.acc"}, 0, &progress), 1);
  // The tables also hold the corpus's own entries, so the checks look for single lines rather than
  // compare whole files.
  std::string rel = slurp("rel.out"), word = slurp("word.out");
  EXPECT_NE(rel.find("carne<obj<n<comer<7\n"), std::string::npos) << rel;
  EXPECT_NE(rel.find("carne<obj<n<ver<2\n"), std::string::npos) << rel;
  EXPECT_NE(rel.find("zorro<subj<n<correr<4\n"), std::string::npos) << rel;
  EXPECT_NE(word.find("perro           noun              6\n"), std::string::npos) << word;
  EXPECT_NE(word.find("perro           verb              1\n"), std::string::npos) << word;
  EXPECT_NE(progress.find("Reading in accumulation file rel.acc...\n"), std::string::npos);
  EXPECT_NE(progress.find("Finished word accumulation file word.acc.\n"), std::string::npos);
  // A missing accumulation file fails the run.
  EXPECT_EQ(run(g_, L"rel.out", nullptr, 2, 1, {L"nothere.acc"}), 0);
}

TEST_F(LexStat, PreviousOutputsAreSaved) {
  put("rel.out", "old relations\n");
  put("word.out", "old words\n");
  ASSERT_EQ(run(g_, L"rel.out", L"word.out", 0, 1), 1);
  // Each table has a save file of its own, so a run that writes both keeps both earlier outputs.
  EXPECT_EQ(slurp("mkstat.save"), "old relations\n");
  EXPECT_EQ(slurp("mkwstat.save"), "old words\n");
  // rfind from position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(slurp("rel.out").rfind("carne<obj<n<comer<2\n", 0), 0u);
}

// The mirrored entries, and a filter of subjects alone that keeps objects
// and mirrors out.
TEST_F(LexStat, MirroredEntriesAndSlotFilter) {
  CorpusStats* cs = corpus_stats(g_);
  // Symmetry and the slot filter are fields of the session's statistics, not arguments of
  // makelexstat, so they hold for later runs until set back.
  cs->symmetry = 1;
  ASSERT_EQ(run(g_, L"rel.out", nullptr, 2, 1), 1);
  std::string rel = slurp("rel.out");
  // A mirror swaps word and head, marks the slot with "~" and keeps the count: carne as object of
  // comer, 2, also gives comer with ~obj carne, 2.
  EXPECT_NE(rel.find("comer<~obj<n<carne<2\n"), std::string::npos) << rel;
  EXPECT_NE(rel.find("comer<~subj<n<perro<2\n"), std::string::npos) << rel;
  static const int subj[] = {a_subj};
  // Symmetry is still on for this run, so the expected table shows that the filter stops "~subj"
  // entries as well as objects.
  cs->slotfilter = subj, cs->nslotfilter = 1;
  ASSERT_EQ(run(g_, L"rel.out", nullptr, 2, 1), 1);
  cs->slotfilter = nullptr, cs->nslotfilter = 0, cs->symmetry = 0;
  EXPECT_EQ(slurp("rel.out"), "gato<subj<n<ver<1\nperro<subj<n<comer<2\n");
}

// A verb with its subject and object in frame order; a subject the
// parse leaves empty.
TEST_F(LexStat, PredicationsInEachOption) {
  // "Mira el gato." has no written subject; its slot is kept as "(subj u)" so that the pattern
  // still shows both places.
  put("preds.txt", "El perro come la carne.\nMira el gato.\nEl perro come la carne.\n");
  struct Case {
    int opt;
    const char* want;
  } cases[] = {
      {0, "comer<(subj n perro)(obj n carne)<2\nmirar<(subj u)(obj n gato)<1\n"},
      {1,
       "(comer (subj n perro)(obj n carne))                          < 2\n"
       "(mirar (subj u)(obj n gato))                                 < 1\n"},
      {3, "(comer (subj n perro)(obj n carne)) < 2 < 2\n(mirar (subj u)(obj n gato)) < 1 < 1\n"},
  };
  // Gives the first round an earlier output to save; each later round saves the one before it.
  put("preds.out", "earlier\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opt);
    testing::internal::CaptureStdout();
    int r = getpreds(g_, {}, 0, L"preds.txt", nullptr, L"preds.out", c.opt, 1, nullptr);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(r, 1);
    EXPECT_EQ(slurp("preds.out"), c.want);
  }
  // The last round ran option 3 and saved what it was about to replace, the option 1 table, hence
  // cases[1].
  EXPECT_EQ(slurp("getpreds.save"), cases[1].want);
}

// Seeds add to the counts; a sum below 1 leaves the key out, and the
// largest head totals come first in option 3.
TEST_F(LexStat, PredicationAccumulation) {
  put("preds.txt", "El perro come la carne.\nMira el gato.\n");
  // The corpus has no mirar with zorro, so that sum stays at -1 and the pattern is dropped. The
  // head total counts only the patterns kept: perro 5 and gato 1 make 6, not 5. For comer, the
  // seed of 1 and one sentence make 2.
  put("preds.acc", "mirar<(subj u)(obj n zorro)<-1<(subj u)(obj n perro)<5\ncomer<(subj n perro)(obj n carne)<1\n");
  testing::internal::CaptureStdout();
  int r = getpreds(g_, {L"preds.acc"}, 0, L"preds.txt", nullptr, L"preds.out", 3, 1, nullptr);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(r, 1);
  EXPECT_EQ(slurp("preds.out"), "(mirar (subj u)(obj n perro)) < 5 < 6\n(mirar (subj u)(obj n gato)) < 1 < 6\n"
            "(comer (subj n perro)(obj n carne)) < 2 < 2\n");
  testing::internal::CaptureStdout();
  // With no output file named the run still succeeds.
  EXPECT_EQ(getpreds(g_, {}, 0, L"preds.txt", nullptr, nullptr, 0, 1, nullptr), 1);
  testing::internal::GetCapturedStdout();
}

TEST_F(LexStat, VocabularyTables) {
  // The vocabulary categories of the word table.
  testing::internal::CaptureStdout();
  // The tags here are the short ones, "n" and "v", where the word table of makelexstat has "noun"
  // and "verb".
  ASSERT_EQ(getvoc(g_, {}, 0, L"corpus.txt", L"gv.out", 0, 2, nullptr), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(slurp("gv.out"), "carne<n<2\ncomer<v<2\nel<det<3\nla<det<2\nperro<n<3\n");
  // Every word token, by count then key, with the counts.
  put("voc.txt", "el perro y el gato y el zzqx\n");
  testing::internal::CaptureStdout();
  // The total counts tokens, not entries: el three times, y twice and three single words make 8.
  // The last argument adds the count to each line.
  ASSERT_EQ(findvocab(g_, 0, 0, nullptr, L"voc.txt", L"voc.out", 1, 1), 1);
  // With the second argument at 1 only words unknown to the lexicon are listed, while the total
  // still covers all 8 tokens.
  ASSERT_EQ(findvocab(g_, 1, 0, nullptr, L"voc.txt", L"unk.out", 0, 0), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(slurp("voc.out"),
            "Total number of words = 8\n"
            "el                     < 3\ny                      < 2\ngato                   < 1\n"
            "perro                  < 1\nzzqx                   < 1\n");
  EXPECT_EQ(slurp("unk.out"), "Total number of words = 8\nTotal number of unknowns = 1\nzzqx\n");
  // Option 3 writes each entry on its own line; the sort options 0 and 2
  // differ in where an accented word goes.
  put("lat.txt", "zeta ábaco casa\n");
  testing::internal::CaptureStdout();
  ASSERT_EQ(getvoc(g_, {}, 0, L"corpus.txt", L"gv.out", 3, 3, nullptr), 1);
  ASSERT_EQ(findvocab(g_, 0, 0, nullptr, L"lat.txt", L"lat0.out", 0, 0), 1);
  ASSERT_EQ(findvocab(g_, 0, 0, nullptr, L"lat.txt", L"lat2.out", 2, 0), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(slurp("gv.out"), "el<det<3\nperro<n<3\n");
  // The literal is split after \xE1 because "bac" are hex digits too and would be read into the
  // escape. Option 0 puts the accented word with the a's; option 2 puts it after zeta, in the
  // order of character codes.
  EXPECT_EQ(slurp("lat0.out"), "Total number of words = 3\n\xE1" "baco\ncasa\nzeta\n");
  EXPECT_EQ(slurp("lat2.out"), "Total number of words = 3\ncasa\nzeta\n\xE1" "baco\n");
}

// The tool commands: defaults, a slot filter, and the messages.
TEST_F(LexStat, ToolCommands) {
  std::string err;
  // The command below names no output, so it writes to this default name; removing the file first
  // proves that this run made it.
  std::remove("outstat.lx");
  EXPECT_EQ(cmd({"qx", "-makelexstat", "corpus.txt", "-slots", "subj", "-outopt", "2"}, &err), 1);
  EXPECT_EQ(slurp("outstat.lx"), "gato<subj<n<ver<1\nperro<subj<n<comer<2\n");
  CorpusStats* cs = corpus_stats(g_);
  // Clears the filter that -slots set, so that it cannot narrow later runs on this session.
  cs->slotfilter = nullptr, cs->nslotfilter = 0;
  EXPECT_EQ(cmd({"qx", "-findstems", "corpus.txt", "w.lx", "-mincount", "3"}, &err), 1);
  EXPECT_EQ(slurp("w.lx"), "el<3\nperro<3\n");
  EXPECT_EQ(cmd({"qx", "-getpreds", "corpus.txt", "p.lx", "-outopt", "0", "-mincount", "2"}, &err), 1);
  // In option 0 a head keeps its line even when none of its patterns reaches the minimum: ver has
  // one pattern, seen once.
  EXPECT_EQ(slurp("p.lx"), "comer<(subj n perro)(obj n carne)<2\nver\n");
  // A name given with -outfile fills the output's place, so "b" is one argument too many in the
  // third row. In the last row -mincount stands without its number.
  struct Case {
    std::vector<std::string> argv;
    const char* message;
  } cases[] = {
      {{"qx", "-makelexstat"}, "*** makelexstat:  No input file given.\n"},
      {{"qx", "-makelexstat", "a", "b", "c"}, "*** makelexstat:  Too many arguments.\n"},
      {{"qx", "-makelexstat", "a", "-outfile", "x", "b"}, "*** makelexstat:  Too many arguments.\n"},
      {{"qx", "-getpreds", "a", "-mincount"}, "*** getpreds:  Too few arguments.\n"},
  };
  for (Case& c : cases) {
    // The command answers 1 for a refusal as well, so only the text on standard error tells the
    // two apart.
    EXPECT_EQ(cmd(c.argv, &err), 1);
    EXPECT_EQ(err, c.message);
  }
}

// The vocabulary run's commands: the defaults, the capitalised sequences
// and the in-lexicon words of a corpus, and the usage.
TEST_F(LexStat, VocabularyCommands) {
  std::string err;
  EXPECT_EQ(cmd({"qx", "-getvoc"}, &err), 1);
  EXPECT_EQ(err,
            "*** getvoc:  No input file given.\n*** getvoc usage:\nqx -getvoc [-flist, -url, -ulist] Infile/URL "
            "[Outfile]\n   [-accfile Accfile] [-outopt N] [-mincount N]\n   [-on Flag] [-off Flag] [-sa Subjarea] "
            "[UrlOptions]\n   (all on one line)\nUrlOptions (if -url is chosen):\n   [-pages N] [-depthfirst] [-depth "
            "N] [-chklang]\n   [-proxy Proxy] [-logfile Logfile]\n");
  // Drops the first line, the complaint about the missing input. The refusals that follow print
  // the usage alone.
  std::string usage = err.substr(err.find('\n') + 1);
  EXPECT_EQ(cmd({"qx", "-capseq", "a", "-mincount"}, &err), 1);
  EXPECT_EQ(err, usage);
  EXPECT_EQ(cmd({"qx", "-getinlex", "a", "b", "c"}, &err), 1);
  EXPECT_EQ(err, usage);
  EXPECT_EQ(cmd({"qx", "-getvoc", "-h", "a"}, &err), 1);
  EXPECT_EQ(err, usage);
  put("names.txt",
      "El presidente de Banco Central habla con Juan Pérez.\nEl perro de Juan Pérez come la carne.\n"
      "Banco Central come.\n");
  for (const char* f : {"voc.lx", "capseq.lx", "inlex.lx"}) std::remove(f);
  EXPECT_EQ(cmd({"qx", "-getvoc", "corpus.txt", "-mincount", "2"}, &err), 1);
  EXPECT_EQ(slurp("voc.lx"), "carne<n<2\ncomer<v<2\nel<det<3\nla<det<2\nperro<n<3\n");
  EXPECT_EQ(cmd({"qx", "-capseq", "names.txt"}, &err), 1);
  // "El" opens two sentences but is no name, so it is not listed. Entries stand in groups by
  // frequency.
  EXPECT_EQ(slurp("capseq.lx"), "\n/* Frequency 2: */\nBanco Central < propn\nJuan P\xE9rez < propn\n");
  EXPECT_EQ(cmd({"qx", "-capseq", "names.txt", "cm.lx", "-multi"}, &err), 1);
  // Both sequences found have two words, so -multi changes nothing here.
  EXPECT_EQ(slurp("cm.lx"), slurp("capseq.lx"));
  EXPECT_EQ(cmd({"qx", "-getinlex", "names.txt", "-mincount", "2"}, &err), 1);
  // Capitals sort before small letters. Banco and Central count under their small-letter entries,
  // Juan and Pérez under capitalised ones.
  EXPECT_EQ(slurp("inlex.lx"), "Juan < 2\nP\xE9rez < 2\nbanco < 2\ncentral < 2\ncomer < 2\nde < 2\nel < 2\n");
  EXPECT_EQ(cmd({"qx", "-getinlex", "names.txt", "in2.lx", "-nopropn", "-mincount", "2"}, &err), 1);
  // Only Juan and Pérez go: banco and central were counted as ordinary words, although the
  // sequence they form is listed as a name by -capseq.
  EXPECT_EQ(slurp("in2.lx"), "banco < 2\ncentral < 2\ncomer < 2\nde < 2\nel < 2\n");
}

// Term extraction: nouns under their written or citation forms, each with
// an example segment; the report of multiword terms and unknown words.
TEST_F(LexStat, TermExtraction) {
  sgflag(g_, SG_eterms) = 1;
  testing::internal::CaptureStdout();
  int r = getvoc(g_, {}, 0, L"corpus.txt", L"terms.out", 0, 1, nullptr);
  // The three seeds try the report's sections: a multiword term, an unknown word, and a single
  // known word, banco, which the report leaves out despite its count of 3.
  put("terms.acc", "banco central<etn<3\nzzqx<unk<1\nbanco<etn<3\n");
  // The results are summed and checked only after the flag is cleared; an ASSERT here could leave
  // the test with term extraction still on.
  r += getvoc(g_, {L"terms.acc"}, 0, L"corpus.txt", L"report.out", 1, 1, nullptr);
  testing::internal::GetCapturedStdout();
  sgflag(g_, SG_eterms) = 0;
  EXPECT_EQ(r, 2);
  EXPECT_EQ(slurp("terms.out"),
            "carne<n<2 < El perro come la carne. << corpus.txt\ngato<n<1 < El gato ve tres perros. << corpus.txt\n"
            "perro<n<3 < El perro come la carne. << corpus.txt\n");
  EXPECT_EQ(slurp("report.out"),
            "<<< TermExt Analysis of File corpus.txt >>>\n    Each entry of form:\n"
            "    Term < Part of Speech < Frequency < Example Segment << File Name\n\n<<< Multiword Terms >>>\n\n"
            "/* Frequency 3: */\nbanco central < n\n\n<<< Unknown Words >>>\n\n/* Frequency 1: */\nzzqx < unk\n");
}

// The sense mode merges relation accumulation files as text.
TEST_F(LexStat, SenseModeMergesText) {
  put("a.acc", "carne<obj<n<comer<5\nzorro<subj<n<correr<x4\n");
  // The same link has 5 in one file and 7 in the other; the merged line holds 7, not 12. Values
  // are kept as text, so "x4" passes through, yet "log" is still rewritten as "n".
  put("b.acc", "carne<obj<n<comer<7<obj<log<ver<2\n");
  std::string err;
  EXPECT_EQ(cmd({"qx", "-makelexstat", "-lexsn", "-accfile", "a.acc", "-accfile", "b.acc", "-outfile", "sn.out"}, &err),
            1);
  EXPECT_EQ(slurp("sn.out"), "carne<obj<n<comer<7<obj<n<ver<2\nzorro<subj<n<correr<x4\n");
}

// Predications with the semantic categories of their fillers: as they
// stand, or mapped through an ontology lexicon into a category file (a
// type without an ontology entry is left out).
TEST_F(LexStat, SemanticCategories) {
  // Maps type m to masc. Type f has no line, so carne is written as "(obj n)" with no category.
  put("ont.lx", "m < animado < masc\n");
  put("cats.txt", "masc\nzz\n");
  std::string err;
  EXPECT_EQ(cmd({"qx", "-getpreds", "corpus.txt", "ps.lx", "-sem", "-outopt", "2"}, &err), 1);
  EXPECT_EQ(slurp("ps.lx"),
            "(comer (subj n m)(obj n f))                                  < 2\n"
            "(ver (subj n m)(obj n m))                                    < 1\n");
  EXPECT_EQ(cmd({"qx", "-getpreds", "corpus.txt", "ps.lx", "-semfile", "cats.txt", "-ontfile", "ont.lx"}, &err), 1);
  EXPECT_EQ(slurp("ps.lx"), "comer<(subj n masc)(obj n)<2\nver<(subj n masc)(obj n masc)<1\n");
  CorpusStats* cs = corpus_stats(g_);
  // The ontology stays with the session after the command. It is freed and its pointer cleared
  // together, so that the next run neither maps through it nor reaches freed memory.
  freelex(cs->ontlex), cs->ontlex = nullptr, cs->predsem = 0;
  EXPECT_EQ(cmd({"qx", "-getpreds", "corpus.txt", "-semfile", "nosuch.txt", "ps.lx"}, &err), 1);
  EXPECT_EQ(err, "*** Cannot open semfile nosuch.txt\n");
  // A category file that cannot be opened is reported but does not stop the run: the types are
  // written as they stand, m and f.
  EXPECT_EQ(slurp("ps.lx"), "comer<(subj n m)(obj n f)<2\nver<(subj n m)(obj n m)<1\n");
  cs->predsem = 0;
}

// A focus file keeps the predications with a focus word among their
// noun fillers' words.
TEST_F(LexStat, FocusWords) {
  put("focus.txt", "carne\n");
  std::string err;
  EXPECT_EQ(cmd({"qx", "-getpreds", "corpus.txt", "pf.lx", "-focusfile", "focus.txt"}, &err), 1);
  EXPECT_EQ(err, "");
  // Of the two predications only that of comer has carne among its fillers; ver, with gato and
  // perro, gets no line at all.
  EXPECT_EQ(slurp("pf.lx"), "comer<(subj n perro)(obj n carne)<2\n");
  EXPECT_EQ(cmd({"qx", "-getpreds", "corpus.txt", "pf.lx", "-focusfile", "nosuch.txt"}, &err), 1);
  EXPECT_EQ(err, "*** Cannot open focusfile nosuch.txt\n");
  // Without a readable focus file the run goes on unfiltered, and the focus word of the command
  // before no longer applies.
  EXPECT_EQ(slurp("pf.lx"), "comer<(subj n perro)(obj n carne)<2\nver<(subj n gato)(obj n perro)<1\n");
}

// Every N segments the counters go to the log and "stat.info" and the
// tables so far to the outputs (the last of which the final output saves).
TEST_F(LexStat, IntermediateOutput) {
  std::remove("stat.info");
  std::string err;
  EXPECT_EQ(cmd({"qx", "-makelexstat", "corpus.txt", "iv.lx", "-outfreq", "2", "-logfile", "iv.log"}, &err), 1);
  // The interval given by -outfreq is kept in the statistics, so it is put back to a high value
  // before the next command.
  corpus_stats(g_)->outfreq = 100000;
  // The counters after two segments of five words each: 10 words. The line count is already 3.
  const char* head = "\nOutput for file corpus.txt:\nNumber of words = 10\nNumber of segments = 2\nNumber of lines = 3\n";
  EXPECT_EQ(slurp("stat.info"), head);
  EXPECT_EQ(slurp("iv.log").rfind(head, 0), 0u) << slurp("iv.log");
  // The save file holds the table as it stood after two segments, with comer's links at 1; the
  // final output, with the third segment, brings them to 2.
  EXPECT_EQ(slurp("mkstat.save"), "carne<obj<n<comer<1\ngato<subj<n<ver<1\nnum<nadj<num<perro<1\nperro<obj<n<ver<1<subj<n<comer<1\n");
  EXPECT_EQ(slurp("iv.lx"), "carne<obj<n<comer<2\ngato<subj<n<ver<1\nnum<nadj<num<perro<1\nperro<obj<n<ver<1<subj<n<comer<2\n");
  EXPECT_EQ(cmd({"qx", "-getpreds", "corpus.txt", "ip.lx", "-outfreq", "2"}, &err), 1);
  corpus_stats(g_)->outfreq = 100000;
  // getpreds follows the same course: the saved file has one comer pattern where the whole corpus
  // has two.
  EXPECT_EQ(slurp("getpreds.save"), "comer<(subj n perro)(obj n carne)<1\nver<(subj n gato)(obj n perro)<1\n");
}

#else
// An imperative's empty subject is "you"; "it" and the copula never
// make a relation.
TEST_F(LexStat, ImperativeSubjectAndSkippedWords) {
  // Three sentences have meat as object of eat, hence 3 in the relation table, but only one has a
  // noun as written subject, dog. The copula sentence adds no line.
  put("preds.txt", "The dog eats the meat.\nEat the meat.\nIt eats the meat.\nThe dog is big.\n");
  testing::internal::CaptureStdout();
  int r = getpreds(g_, {}, 0, L"preds.txt", nullptr, L"preds.out", 0, 1, nullptr);
  r += makelexstat(g_, {}, {}, 0, L"preds.txt", L"rel.out", nullptr, 0, 0, 1, nullptr);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(r, 2);
  // Only the slots and the count are looked for, which leaves the form of the head open.
  EXPECT_NE(slurp("preds.out").find("<(subj n you)(obj n meat)<1"), std::string::npos) << slurp("preds.out");
  EXPECT_EQ(slurp("rel.out"), "dog<subj<n<eat<1\nmeat<obj<n<eat<3\n");
  std::string err;
  EXPECT_EQ(cmd({"qx", "-getpreds", "preds.txt", "ps.lx", "-sem"}, &err), 1);
  EXPECT_NE(slurp("ps.lx").find("(subj n h)"), std::string::npos) << slurp("ps.lx");
}

TEST_F(LexStat, VocabularyCommands) {
  put("names.txt", "The head of Central Bank met John Smith.\nThe dog of John Smith eats the meat.\n");
  std::string err;
  EXPECT_EQ(cmd({"qx", "-capseq", "names.txt"}, &err), 1);
  // Higher frequencies come first. "The" opens both sentences and is not taken as part of a name.
  EXPECT_EQ(slurp("capseq.lx"), "\n/* Frequency 2: */\nJohn Smith < propn\n\n/* Frequency 1: */\nCentral Bank < propn\n");
  EXPECT_EQ(cmd({"qx", "-getvoc", "names.txt", "-outopt", "1", "-mincount", "2"}, &err), 1);
  // The name is counted as one entry of two words. It ties with "of" at 2 and comes first, as
  // capitals sort before small letters.
  EXPECT_EQ(slurp("voc.lx"),
            "the             det               3\nJohn Smith      propn             2\nof              prep              2\n");
}
#endif

}  // namespace
}  // namespace qx
