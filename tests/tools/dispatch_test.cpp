// The three tool dispatchers as one table: every command word with the
// argument counts under which it is taken, its usage or refusal lines byte
// for byte, and the answer (1 handled, also after an error; 0 not mine).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/flagset.h"
#include "session/consess.h"
#include "session/start.h"
#include "tests/tmpdir.h"
#include "tests/tools/console_dir.h"
#include "tools/console/console.h"
#include "tools/lextools/lextools.h"

namespace qx {
namespace {

// Feeds whole command lines to the three dispatchers and compares the return value and the
// captured streams with a table. Each test builds a vector of Row, and check runs the rows in
// order on the suite's shared session, inside the directory "dispatch". Flags and files changed by
// one row therefore stay for later rows and tests. Rows with names like nothere.lx show that a
// command was taken by letting it fail on a file the tests do not create. QX_SRC_ES switches the
// rows where the two libraries accept different words.
enum Disp { A0, LC, L2 };  // lexacommand with developer flag 0, lexcommand, lex2command

struct Row {
  // Selects the function under test, so one table can show that a word belongs to one dispatcher
  // and not to another.
  Disp d;
  // Holds the words after the program name; check puts "qx" in front, and usage lines that quote
  // argv[0] show it.
  std::vector<std::string> args;  // argv[0] is "qx"
  int answer;
  // An empty string is a real expectation, that nothing is written, unlike null. The pointer is
  // not owned, so text built at run time must outlive the call to check.
  const char* err;  // the standard error stream byte for byte; null: not compared
  const char* out = nullptr;  // the standard output, when compared
};

// The base class opens the session once for the suite and returns to the old directory after each
// test; this class adds the working directory and the runner.
class Dispatch : public ConsoleDir {
 protected:
  void SetUp() override {
    // Must come before any file is written, because the tests use relative names. The directory
    // may already exist from the test before.
    enter("dispatch");
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // command reads it. Its value is 2 * (1 + 2) = 6, which "-calcf" without a file name prints.
    std::ofstream("calc.txt") << "(* 2 (+ 1 2))\n";
  }
  // Runs each row with a fresh argument vector and both streams captured. The EXPECT checks let
  // the remaining rows run after a mismatch, and each message carries the command line to identify
  // the row.
  void check(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
      // A copy, since the rows are const while the dispatchers take writable char pointers and may
      // rearrange the vector.
      std::vector<std::string> words = r.args;
      words.insert(words.begin(), "qx");
      // Filled only after "qx" is inserted: the insertion can move the strings and would leave
      // earlier pointers dangling.
      std::vector<char*> argv;
      for (auto& w : words) argv.push_back(w.data());
      int argc = static_cast<int>(argv.size());
      testing::internal::CaptureStdout();
      testing::internal::CaptureStderr();
      // Only lexacommand takes the developer flag as an argument; 0 here keeps the cipher commands
      // out of its reach.
      int got = r.d == A0 ? lexacommand(g_, 0, argc, argv.data())
                : r.d == LC ? lexcommand(g_, argc, argv.data())
                            : lex2command(g_, argc, argv.data());
      // Both captures have to be ended in each round, as a second capture of the same stream
      // cannot start while one is active. They also end before the checks, so failure messages
      // reach the real output.
      std::string err = testing::internal::GetCapturedStderr();
      std::string out = testing::internal::GetCapturedStdout();
      std::string what;
      for (auto& w : words) what += " " + w;
      EXPECT_EQ(got, r.answer) << (r.d == A0 ? "lexacommand" : r.d == LC ? "lexcommand" : "lex2command") << what;
      // Null is used where the command really starts work and its messages are not part of the
      // dispatcher's contract.
      if (r.err) {
        EXPECT_EQ(err, r.err) << what;
      }
      if (r.out) {
        EXPECT_EQ(out, r.out) << what;
      }
    }
  }
};

// The words taken by their exact bytes, each with too few and too many
// positionals: the usage line with argv[0] and the synopsis.
TEST_F(Dispatch, FirstStage) {
  // Options and their values do not count as positionals: "-compiles -enc 3 a b c" has three, one
  // too many, and "-btermize -spacing 3 a" has one, one too few. The count is checked before the
  // names are compared, so "a a" passes the count and is refused as the same file. After that
  // refusal lexsort adds its usage line, while slexsort and the others do not. "-Compilex" shows
  // that case matters: it answers 0 in silence.
  std::vector<Row> rows = {
      {A0, {"-compilex"}, 1, "*** usage: qx -compilex [-enc n] [-lexname Name] [-nosort] Infile [Outdir]\n"},
      {A0, {"-compilex", "a", "b", "c"}, 1, "*** usage: qx -compilex [-enc n] [-lexname Name] [-nosort] Infile [Outdir]\n"},
      {A0, {"-Compilex", "a"}, 0, ""},
      {A0, {"-compilexenc"}, 1, "*** usage: qx -compilexenc  Infile [Outdir]\n"},
      {A0, {"-compilexenc", "a", "b", "c"}, 1, "*** usage: qx -compilexenc  Infile [Outdir]\n"},
      {A0, {"-compiles"}, 1, "*** usage: qx -compiles [-enc n] [-lexname Name] Infile [Outdir]\n"},
      {A0, {"-compiles", "-enc", "3", "a", "b", "c"}, 1, "*** usage: qx -compiles [-enc n] [-lexname Name] Infile [Outdir]\n"},
      {A0, {"-compilesenc"}, 1, "*** usage: qx -compilesenc [-lexname Name] Infile [Outdir]\n"},
      {A0, {"-compilest"}, 1, "*** usage: qx -compilest [-enc n] [-outbase] [-lexname Name] Infile [Outdir]\n"},
      {A0, {"-compilest", "-sensebase", "5", "-outbase"}, 1,
       "*** usage: qx -compilest [-enc n] [-outbase] [-lexname Name] Infile [Outdir]\n"},
      {A0, {"-compilestnoenc", "a", "b", "c"}, 1, "*** usage: qx -compilestnoenc [-outbase] [-lexname Name] Infile [Outdir]\n"},
      {A0, {"-lexsort", "a"}, 1, "*** usage: qx -lexsort [-spacing n] Infile Outfile\n"},
      {A0, {"-lexsort", "a", "a"}, 1,
       "*** lexsort:  Output file should be different from input file.\n*** usage: qx -lexsort [-spacing n] Infile Outfile\n"},
      {A0, {"-slexsort", "a", "b", "c"}, 1, "*** usage: qx -slexsort [-sortopt n] Infile Outfile\n"},
      {A0, {"-slexsort", "a", "a"}, 1, "*** slexsort:  Output file should be different from input file.\n"},
      {A0, {"-termize"}, 1, "*** usage: qx -termize [-spacing n] Infile Outfile\n"},
      {A0, {"-termize", "a", "a"}, 1, "*** termize:  Output file should be different from input file.\n"},
      {A0, {"-btermize", "-spacing", "3", "a"}, 1, "*** usage: qx -btermize [-spacing n] Infile Outfile\n"},
      {A0, {"-btermize", "a", "a"}, 1, "*** btermize:  Output file should be different from input file.\n"},
      {A0, {"-checklex", "a"}, 1, "*** usage: qx -checklex Infile Outfile\n"},
      {A0, {"-checklex", "a", "a"}, 1, "*** checklex:  Output file should be different from input file.\n"},
      {A0, {"-checktran", "a", "b", "c"}, 1, "*** usage: qx -checktran Infile Outfile\n"},
      {A0, {"-checktran", "a", "a"}, 1, "*** checktran:  Output file should be different from input file.\n"},
      {A0, {"-lexredund"}, 1, "*** usage: qx -lexredund Infile Outfile\n"},
      {A0, {"-lexredund", "a", "a"}, 1, "*** lexredund:  Output file should be different from input file.\n"},
      {A0, {"-wrapfile", "-len", "40", "a"}, 1, "*** usage: qx -wrapfile [-len n] [-linesep] [-brk] Infile Outfile\n"},
      {A0, {"-wrapfile", "a", "a"}, 1, "*** wrapfile:  Output file should be different from input file.\n"},
#ifdef QX_SRC_ES
      {A0, {"-compilexnoenc"}, 1, "*** usage: qx -compilexnoenc [-lexname Name] [-nosort] Infile [Outdir]\n"},
      {A0, {"-segfile"}, 1,
       "*** usage: qx -segfile [-flist] [-dospn] [-notags] [-outfname Name] [-bookie] [-sgml] [-fnames] [-on Flag] "
       "[-off Flag] [-wrap] [-minlen M] [-maxlen N] Infile [Outdir]\n"},
#else
      {A0, {"-compilexnoenc", "a"}, 0, ""},
      {A0, {"-segfile"}, 1,
       "*** usage: qx -segfile [-flist] [-dospn] [-notags] [-outfname Name] [-bookie] [-sgml] [-fnames] [-on Flag] "
       "[-off Flag] [-minlen M] [-maxlen N] Infile [Outdir]\n"},
#endif
      {A0, {"-resegfile", "a", "b", "c"}, 1, "*** usage: qx -resegfile [-short] [-long] [-bookie] [-sgml] Infile [Outdir]\n"},
      {A0, {"-segselect"}, 1,
       "*** usage: qx -segselect \"Infile1 Outfile1 Infile2 Outfile2 ...\" [-minlen M] [-maxlen N] [-on Flag] [-off "
       "Flag]\n"},
      {A0, {"-segselect", "a", "b", "c"}, 1,
       "*** usage: qx -segselect \"Infile1 Outfile1 Infile2 Outfile2 ...\" [-minlen M] [-maxlen N] [-on Flag] [-off "
       "Flag]\n"},
      {A0, {"-trmext", "-dl", "a"}, 1, "*** usage: qx -trmext [-dl] [-bookie] [-sgml] Infile Outfile\n"},
      {A0, {"-trmext", "a", "a"}, 1, "*** trmext:  Output file should be different from input file.\n"},
  };
  // These rows end at a usage line, a refusal or the answer 0, so names such as a and b need no
  // files behind them.
  check(rows);
}

// The words of the second stage under their argument conditions; below
// the condition a word is not the dispatcher's.
TEST_F(Dispatch, SecondStage) {
  // Too few arguments have two outcomes here. Some words, such as -ctrm or -lexcount, are then
  // simply not taken: answer 0 and no message. Others, such as -lexmerge or -proclex, are taken
  // and complain: answer 1. "-evalaverage" mixes the two, printing its message and still answering
  // 0. The calc rows join their words into one expression: "(/ 4)" gives 0.25, with fifteen
  // decimals under -calcl where -calc prints six. A missing file for -calcfl is reported on
  // standard output, so the error text is empty.
  std::vector<Row> rows = {
      {A0, {}, 0, ""},
      {A0, {"-htmltxt", "a"}, 0, ""},
      {A0, {"-htmltxt", "nothere.html", "h.out"}, 1, nullptr},
      {A0, {"-mkalex", "."}, 0, ""},
      {A0, {"-ctrm"}, 0, ""},
      {A0, {"-ctrm", "nothere.trm"}, 1, nullptr},
      {A0, {"-cdct"}, 0, ""},
      {A0, {"-cdct", "nothere.lx"}, 1, nullptr},
      {A0, {"-cddct"}, 0, ""},
      {A0, {"-cddct", "nothere.lx", "."}, 1, nullptr},
      {A0, {"-cryptlex", "nothere.lx"}, 0, ""},
      {A0, {"-decryptlex", "a", "b"}, 0, ""},
      {A0, {"-cryptfile", "a", "b"}, 0, ""},
      {A0, {"-lexmerge"}, 1, "*** lexmerge: No input file given.\n"},
      {A0, {"-lexmerge", "a"}, 1, "*** lexmerge: Second input file not given.\n"},
      {A0, {"-lexmerge", "-wmerge", "a", "b"}, 1, "*** lexmerge: No output file given.\n"},
      {A0, {"-lexmerge", "a", "b", "b"}, 1, "*** lexmerge:  No two argument files can be the same.\n"},
      {A0, {"-lexmerge", "a", "b", "c", "d"}, 1, "*** lexmerge:  Too many arguments.\n"},
      {A0, {"-lexdiff", "a", "b", "c", "d"}, 1, "*** Usage: -lexdiff Lexfile1 Lexfile2 Outfile1 Outfile2 Outfile12\n"},
      {A0, {"-lexdiff", "a", "b", "c", "d", "e", "f"}, 1,
       "*** Usage: -lexdiff Lexfile1 Lexfile2 Outfile1 Outfile2 Outfile12\n"},
      {A0, {"-lexsub"}, 1, "*** lexsub: No input file given.\n"},
      {A0, {"-lexsub", "-sortopt", "2", "a"}, 1, "*** lexsub: Second input file not given.\n"},
      {A0, {"-lexsub", "a", "b", "a"}, 1, "*** lexsub:  No two argument files can be the same.\n"},
      {A0, {"-lexsub", "a", "b", "c", "d"}, 1, "*** lexsub:  Too many arguments.\n"},
      {A0, {"-lexq", "v", "a"}, 1, "Usage: -lexq Poses Lexfile Outfile [-arrayout]\n"},
      {A0, {"-lexq", "v", "a", "b", "c", "d"}, 1, "Usage: -lexq Poses Lexfile Outfile [-arrayout]\n"},
      {A0, {"-lexcount"}, 0, ""},
      {A0, {"-lexcount", "a", "b"}, 0, ""},
      {A0, {"-lexcount", "nothere.lx"}, 1, nullptr},
      {A0, {"-compare"}, 0, ""},
      {A0, {"-compare", "a", "b", "c"}, 1, "*** compare:  Too many arguments.\n"},
      {A0, {"-compare", "-flist", "a", "b"}, 1, "*** compare:  Too many arguments.\n"},
      {A0, {"-compare", "-wrap", "-compfile", "x"}, 1, "*** compare:  Too few arguments.\n"},
      {A0, {"-evalsave"}, 0, ""},
      {A0, {"-evalsave", "-evalfile", "e.fl"}, 1, "*** evalsave:  Give input file argument.\n"},
      {A0, {"-evalsave", "a", "b"}, 1, "*** evalsave:  Too many arguments.\n"},
      {A0, {"-evalaverage"}, 0, "*** evalaverage: Give input file argument.\n"},
      {A0, {"-evalaverage", "a", "b"}, 0, "*** evalaverage: Give input file argument.\n"},
      {A0, {"word", "-esearch"}, 0, ""},
      {A0, {"-bookdct"}, 1, "*** bookdct:  No input file given.\n"},
      {A0, {"-bookdct", "-sgml", "a", "b", "c"}, 1, "*** bookdct:  Too many arguments.\n"},
      {A0, {"-bookbin", "-dl"}, 1, "*** bookbin:  No input file given.\n"},
      {A0, {"-bookbin", "a", "b", "c"}, 1, "*** bookbin:  Too many arguments.\n"},
      {A0, {"-strocc", "-flist", "a"}, 1, "*** strocc:  Too few arguments.\n"},
      {A0, {"-strocc", "a", "b", "c", "d"}, 1, "*** strocc:  Too many arguments.\n"},
      {A0, {"-stsplit"}, 0, ""},
      {A0, {"-cbs"}, 0, ""},
      {A0, {"-cbt"}, 0, ""},
      {A0, {"-lookup", "word"}, 0, ""},
      {A0, {"-lookup", "word", "nothere.lx"}, 1, nullptr},
      {A0, {"-proclex"}, 1, "*** proclex usage: qx -proclex Infile Outfile\n"},
      {A0, {"-proclex", "a", "b", "c"}, 1, "*** proclex usage: qx -proclex Infile Outfile\n"},
      {A0, {"-lacmd"}, 1, nullptr},
      {A0, {"-qwcs"}, 1, "wcs/Unicode is on.\n"},
#ifdef QX_SRC_ES
      {A0, {"-calc", "(*", "2", "(+", "1", "2))"}, 1, "", "6.000000\n"},
      {A0, {"-calcl", "(/", "4)"}, 1, "", "0.250000000000000\n"},
      {A0, {"-calcf"}, 1, "", "6.000000\n"},
      {A0, {"-calcfl", "nothere.txt"}, 1, "", "*** Cannot open file nothere.txt\n"},
      {A0, {"-flextract", "1", "2", "a"}, 0, ""},
      {A0, {"-flextract", "1", "1", "calc.txt", "fl.out"}, 1, nullptr},
      {A0, {"-parsim"}, 1, nullptr},
#else
      {A0, {"-lacmd"}, 1, "*** lacmd not defined.\n"},
      {A0, {"-calc", "1"}, 0, ""},
      {A0, {"-calcl", "1"}, 0, ""},
      {A0, {"-calcf"}, 0, ""},
      {A0, {"-calcfl"}, 0, ""},
      {A0, {"-flextract", "1", "1", "calc.txt", "fl.out"}, 0, ""},
      {A0, {"-parsim"}, 0, ""},
#endif
  };
  // "-lacmd" stands in the common rows without its text, because the libraries differ there; the
  // other branch repeats it with the exact line.
  check(rows);
}

// lexcommand is lexacommand with the developer flag: the cipher commands
// become its own.
TEST_F(Dispatch, DeveloperFlag) {
  // With one file "-cryptlex" is now taken, where lexacommand with flag 0 answered 0. A wrong
  // count has no single rule: "-decryptlex" prints its usage, but "-cryptlex" without a file and
  // "-cryptfile" with one are not taken. "-lexmerge" answers as before, and "-sgtest" stays with
  // lex2command.
  std::vector<Row> rows = {
      {LC, {"-cryptlex"}, 0, ""},
      {LC, {"-cryptlex", "nothere.lx"}, 1, nullptr},
      {LC, {"-decryptlex", "a"}, 1, "*** Usage:  -decryptlex Infile Outfile\n"},
      {LC, {"-decryptlex", "a", "b", "c"}, 1, "*** Usage:  -decryptlex Infile Outfile\n"},
      {LC, {"-cryptfile", "a"}, 0, ""},
      {LC, {"-cryptfile", "nothere", "c.out"}, 1, nullptr},
      {LC, {"-lexmerge"}, 1, "*** lexmerge: No input file given.\n"},
      {LC, {"-sgtest", "a"}, 0, ""},
  };
  check(rows);
}

// Checks the words of lex2command, and in the last two rows that neither dispatcher takes a word
// of the other: -compilex is refused here and -findvocab by lexacommand.
TEST_F(Dispatch, SecondDispatcher) {
  // This usage line has the fixed word "Executable" where the others print argv[0].
  const char* trm = "*** trmclean:  Usage: Executable -trmclean InputTermFile [-usealex]\n";
  const char* tail = " [-flist] Infile [Outfile] [-sortopt N] [-showfreq N] [-on Flag] [-off Flag] [-sa SubjArea]\n";
  // Named strings, because the rows keep only their c_str() pointers; temporaries would be gone
  // before check reads them.
  std::string vusage = std::string("Usage: qx -findvocab") + tail, uusage = std::string("Usage: qx -findunknowns") + tail;
  // A bare "-sgtest" or "-findvocab" is not taken, but one option is enough to make it a command
  // with an error. "-h" brings the usage from any position, even between file names. An option at
  // the end without its value, such as "-sortopt", gives "Too few arguments", while an unknown
  // flag name after "-on" ends in "Too many arguments".
  std::vector<Row> rows = {
      {L2, {}, 0, ""},
      {L2, {"-trmclean"}, 1, trm},
      {L2, {"-trmclean", "-usealex"}, 1, trm},
      {L2, {"-trmclean", "a", "b"}, 1, trm},
      {L2, {"-sgtest"}, 0, ""},
      {L2, {"-sgtest", "-sgml"}, 1, "*** sgtest:  No input file given.\n"},
      {L2, {"-sgtest", "a", "b", "c"}, 1, "*** sgtest:  Too many arguments.\n"},
      {L2, {"-findvocab"}, 0, ""},
      {L2, {"-findunknowns"}, 0, ""},
      {L2, {"-findvocab", "-h"}, 1, vusage.c_str()},
      {L2, {"-findunknowns", "a", "-h", "b"}, 1, uusage.c_str()},
      {L2, {"-findvocab", "a", "-sortopt"}, 1, "*** Too few arguments.\n"},
      {L2, {"-findunknowns", "-showfreq"}, 1, "*** Too few arguments.\n"},
      {L2, {"-findvocab", "a", "b", "c"}, 1, "*** Too many arguments.\n"},
      {L2, {"-findvocab", "a", "-on", "nosuchflag"}, 1, "*** Too many arguments.\n"},
      {L2, {"-findvocab", "-flist", "-sortopt", "0"}, 1, "*** No input or acc file given.\n"},
      {L2, {"-compilex", "a"}, 0, ""},
      {A0, {"-findvocab", "a"}, 0, ""},
  };
  check(rows);
  // The flag stays off after the command returns, even though the -findunknowns rows above ended
  // in a usage or error line.
  EXPECT_EQ(sgflag(g_, SG_derivmorph), 0) << "-findunknowns turns derivmorph off";
  // The session is shared by the suite, so without this later tests would run with derivmorph off.
  sgflag(g_, SG_derivmorph) = 1;
}

// The vocabulary of a text and its unknown words from the command line,
// with the defaults and an accumulation file seeding the counts.
TEST_F(Dispatch, VocabularyCommands) {
#ifdef QX_SRC_ES
  // Eight words: el three times, y twice, and perro, gato and zzqx once each. The last is in no
  // lexicon, so it is the single unknown.
  std::ofstream("voc.txt") << "el perro y el gato y el zzqx\n";
  // Seeds for the counts: a word with a number starts from that number, a bare word counts as 1.
  // So perro ends at 4 + 1 = 5 and gato at 1 + 1 = 2.
  std::ofstream("voc.acc") << "perro < 4\ngato\n";
  // Highest count first, and equal counts in alphabetical order.
  const char* all = "el                     < 3\ny                      < 2\ngato                   < 1\n"
                    "perro                  < 1\nzzqx                   < 1\n";
  // The seeds change the order too: perro moves from the ties at 1 to the top, and gato joins y at
  // 2.
  const char* seeded = "perro                  < 5\nel                     < 3\ngato                   < 2\n"
                       "y                      < 2\nzzqx                   < 1\n";
#else
  // Built like the Spanish text: the three times, and twice, and three words once, so the same
  // sums hold.
  std::ofstream("voc.txt") << "the dog and the cat and the zzqx\n";
  // As above, dog ends at 4 + 1 = 5 and cat, without a number, at 1 + 1 = 2.
  std::ofstream("voc.acc") << "dog < 4\ncat\n";
  const char* all = "the                    < 3\nand                    < 2\ncat                    < 1\n"
                    "dog                    < 1\nzzqx                   < 1\n";
  const char* seeded = "dog                    < 5\nthe                    < 3\nand                    < 2\n"
                       "cat                    < 2\nzzqx                   < 1\n";
#endif
  // Old results are removed, so the comparisons below cannot pass on files from an earlier run.
  std::remove("vocab.lx");
  std::remove("unknowns.lx");
  // Without an output name the first two commands write vocab.lx and unknowns.lx. The third takes
  // voc.acc as the value of its option, which leaves voc.txt as input and acc.lx as output.
  check({{L2, {"-findvocab", "voc.txt"}, 1, ""},
         {L2, {"-findunknowns", "voc.txt", "-sortopt", "0", "-showfreq", "0"}, 1, ""},
         {L2, {"-findvocab", "-accfile", "voc.acc", "voc.txt", "acc.lx"}, 1, ""}});
  EXPECT_EQ(qx_slurp("vocab.lx"), std::string("Total number of words = 8\n") + all);
  // With "-sortopt 0 -showfreq 0" the word stands alone, without padding or a count.
  EXPECT_EQ(qx_slurp("unknowns.lx"), "Total number of words = 8\nTotal number of unknowns = 1\nzzqx\n");
  // The total is still 8: the seeds raise the counts of single words, not the number of words
  // read.
  EXPECT_EQ(qx_slurp("acc.lx"), std::string("Total number of words = 8\n") + seeded);
}

}  // namespace
}  // namespace qx
