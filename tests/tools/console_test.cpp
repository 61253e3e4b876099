// The console's flag table, presets, flag commands, switches and report.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "base/flagset.h"
#include "base/stopwatch.h"
#include "base/storage.h"
#include "parser/parser.h"
#include "parser/ptree.h"
#include "session/consess.h"
#include "session/start.h"
#include "tests/tmpdir.h"
#include "tools/console/console.h"

namespace qx {
namespace {

// Drives the console layer in process against real sessions and checks its effects in the
// session's own state: the flag array, display mode, limits and report stream. The session tests
// each build a Session on the stack, so flag changes end with the test and the session is closed
// even when an ASSERT returns early. They change state through flag calls, console commands or
// command-line switches, then read it back through flag() or a field. QX_SRC_ES selects the
// expected flag table and report text, since the two libraries differ there.
struct Session {
  sgh* g = initsg(0);
  ~Session() {
    // The tests assert on g only after construction, so the destructor can meet a null session and
    // must skip it.
    if (g) end_session(g);
  }
};

// Widens the name byte by byte, which suits plain ASCII names only, and looks up its index afresh
// for the live value. An unknown name gives -1, so a flag that really held -1 could not be told
// apart from a missing one.
int flag(sgh* g, const char* name) {
  std::wstring w(name, name + std::strlen(name));
  int i = flagindex(g, w.c_str());
  return i < 0 ? -1 : g->flags[i];
}

// Index, name and default, where the two libraries differ and at the ends.
struct FlagRow {
  int index;
  const char* name;
  // A negative value marks a name this library must not know; the row's index is then only filler.
  int value;
};
#ifdef QX_SRC_ES
// One more than the highest index in the rows below, 145, so the last row also checks the end of
// the table.
constexpr int kFlags = 146;
const FlagRow kRows[] = {{0, "linemode", 0},    {3, "usealex", 1},     {22, "markwnsenses", 0}, {23, "usewordont", 0},
                         {27, "sgml", 1},       {32, "wiki", 0},       {33, "doUTF8", 1},       {34, "prefnp", 0},
                         {50, "qtnodes", 0},    {58, "doparsim", 0},   {61, "tokparse", 0},     {62, "ptokparse", 0},
                         {91, "dosupwords", 1}, {115, "penntags", 0},  {116, "pennwtags", 0},   {123, "limitall", 1},
                         {140, "doLF", 0},      {141, "showLF", 0},    {145, "chklexdup", 1}};
#else
constexpr int kFlags = 133;
const FlagRow kRows[] = {{0, "linemode", 0},    {3, "usealex", 1},    {22, "do_seghook", 0}, {25, "sgml", 1},
                         {30, "prefnp", 0},     {46, "decaplook", 1}, {87, "dosenses", 1},   {112, "limitall", 1},
                         {132, "chklexdup", 1}, {0, "markwnsenses", -1}, {0, "usewordont", -1}, {0, "wiki", -1},
                         {0, "doUTF8", -1},     {0, "qtnodes", -1},   {0, "doparsim", -1},   {0, "tokparse", -1},
                         {0, "ptokparse", -1},  {0, "dosupwords", -1}, {0, "penntags", -1},  {0, "pennwtags", -1},
                         {0, "doLF", -1},       {0, "showLF", -1}};
#endif

TEST(Flags, TableByLibrary) {
  Session s;
  ASSERT_NE(s.g, nullptr);
  EXPECT_EQ(kSgFlags, kFlags);
  // The slot after the last flag is an end entry, so the table holds kSgFlags + 1 entries.
  EXPECT_STREQ(sgflagdefs[kSgFlags].name, "");
  EXPECT_EQ(sgflagdefs[kSgFlags].value, 2);
  for (const FlagRow& r : kRows) {
    std::wstring w(r.name, r.name + std::strlen(r.name));
    int i = flagindex(s.g, w.c_str());
    if (r.value < 0) {
      EXPECT_EQ(i, -1) << r.name << " is not a flag of this library";
      // Going on would compare the filler index 0, which belongs to linemode, with this row.
      continue;
    }
    EXPECT_EQ(i, r.index) << r.name;
    // The default is read from the static table and not from the session, so whatever session
    // start sets has no influence here.
    EXPECT_EQ(sgflagdefs[r.index].value, r.value) << r.name;
  }
}

TEST(Flags, Presets) {
  Session s;
  ASSERT_NE(s.g, nullptr);
  struct Row {
    int mode;
    const char* name;
    int value;
  } rows[] = {
      {0, "xout", 0}, {0, "syn", 1}, {0, "net", 1}, {0, "doshowstat", 1}, {0, "limitall", 1000000},
      {1, "syn", 0},  {1, "colparses", 1}, {1, "printsentno", 0}, {1, "echoseg", 1},
      {2, "echoseg", 0}, {2, "zjo", 1}, {2, "html", 0}, {2, "doshowstat", 0}, {2, "all", 0},
      {3, "usealex", 1}, {3, "shownumsent", 1}, {3, "printsentno", 0}, {3, "html", 1},
      {4, "doshowstat", 0}, {4, "syn", 1}, {4, "limitall", 1000000},
  };
  for (const Row& r : rows) {
    // 42 is a value no row expects, so a syn row passes only if init_flags really writes the flag:
    // 1 in mode 0, 0 in mode 1, 1 in mode 4.
    sgflag(s.g, SG_syn) = 42;
    init_flags(s.g, r.mode);
    EXPECT_EQ(flag(s.g, r.name), r.value) << "mode " << r.mode << " " << r.name;
  }
}

TEST(Flags, ByName) {
  Session s;
  ASSERT_NE(s.g, nullptr);
  EXPECT_EQ(issgflag(s.g, L"syn"), 1);
  // Names match whole and in exact case: a prefix such as "limital" or a trailing blank is enough
  // to miss.
  for (cst bad : {L"", L"Syn", L"SYN", L"sy", L"limital", L"syn "}) EXPECT_EQ(issgflag(s.g, bad), 0) << bad;
  // With '+', a number after the name becomes the value and a bare name gives 1; with '-', the
  // value is 0 whatever number follows. A tab separates as well as a blank.
  struct Row {
    wchar_t sign;
    cst text;
    int handled;
    const char* name;
    int value;
  } rows[] = {
      {L'+', L"limitall 5000", 1, "limitall", 5000}, {L'+', L"syn", 1, "syn", 1}, {L'-', L"syn 7", 1, "syn", 0},
      {L'+', L"all\t3", 1, "all", 3},                {L'+', L"nosuch", 0, "syn", 0},
  };
  // The rows share one session and their order matters: "+nosuch" expects syn to be 0 because the
  // "-syn 7" row before it turned syn off.
  for (const Row& r : rows) {
    EXPECT_EQ(sgflag(s.g, r.sign, r.text), r.handled) << r.text;
    EXPECT_EQ(flag(s.g, r.name), r.value) << r.text;
  }
}

TEST(Display, Names) {
  Session s;
  ASSERT_NE(s.g, nullptr);
  EXPECT_EQ(setdisp(s.g, L"tbank"), 1);
  EXPECT_EQ(dispmode(s.g), 8);
  EXPECT_EQ(setdisp(s.g, L"LATEX"), 0);
  // A refused name leaves the mode as it was, here still 8 from tbank.
  EXPECT_EQ(dispmode(s.g), 8);
  EXPECT_EQ(setdisp(s.g, L"latex"), 1);
  EXPECT_EQ(dispmode(s.g), 4);
  EXPECT_EQ(setdisp(s.g, L"aix"), 1);
  EXPECT_EQ(dispmode(s.g), 2);
}

// Commands that need no parse: the table's effects.
TEST(Commands, Effects) {
  Session s;
  ASSERT_NE(s.g, nullptr);
  // The closing period ends the command and is not part of the number. An answer of 0 means the
  // line was not carried out as a command.
  EXPECT_EQ(command(s.g, L"+limitall 5000."), 1);
  EXPECT_EQ(flag(s.g, "limitall"), 5000);
  EXPECT_EQ(command(s.g, L"-syn 7."), 1);
  EXPECT_EQ(flag(s.g, "syn"), 0);
  EXPECT_EQ(command(s.g, L"+nosuchflag."), 0);
  EXPECT_EQ(command(s.g, L"tbank."), 1);
  EXPECT_EQ(dispmode(s.g), 8);
  EXPECT_EQ(command(s.g, L"simpledisp."), 1);
  EXPECT_EQ(dispmode(s.g), 0);
  EXPECT_EQ(command(s.g, L"setdisp LATEX."), 0);
  EXPECT_EQ(command(s.g, L"settimelimit 250."), 1);
  EXPECT_EQ(s.g->seglimitms, 250);
  EXPECT_EQ(command(s.g, L"prunedelta 0.5."), 1);
  EXPECT_DOUBLE_EQ(pst(s.g)->prunedelta, 0.5);
  EXPECT_EQ(command(s.g, L"sgeditor ."), 0) << "an editor command without a name is a sentence";
  EXPECT_EQ(command(s.g, L"sgeditor kedit."), 1);
  EXPECT_EQ(console(s.g)->editor, L"kedit");
  EXPECT_EQ(command(s.g, L"stop"), 0);
  EXPECT_EQ(command(s.g, L"the dog runs"), 0);
  EXPECT_EQ(command(s.g, L"do."), 0) << "do without a file";
  EXPECT_EQ(command(s.g, L"do no_such_file.txt."), 0);
  // Cleared first because the table default is 1; the check after dostat then shows that the
  // command leaves the user's setting in place.
  sgflag(s.g, SG_sgml) = 0;
  EXPECT_EQ(command(s.g, L"dostat."), 1);
  EXPECT_EQ(flag(s.g, "sgml"), 0);
  EXPECT_EQ(flag(s.g, "echoseg"), 0);
}

// The edit-and-reparse loop without an editor: a missing sentence file
// ends it at once, and a file that does not change between passes ends it
// after one parse instead of looping.
TEST(Commands, LdoEnds) {
  Session s;
  ASSERT_NE(s.g, nullptr);
  ASSERT_EQ(console_ready(s.g), 1);  // the data, before leaving its directory
  // "rvkdo" in a directory of this program's own: the other library's
  // tests write theirs at the same time.
  std::string dir = qx_tmpdir() + "ldo";
  mkdir(dir.c_str(), 0700);
  char old[4096];
  ASSERT_EQ(getcwd(old, sizeof old), old);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  // A file left by an earlier run would make the first ldo find a sentence.
  std::remove("rvkdo");
  testing::internal::CaptureStdout();
  // The command counts as handled, answer 1, although there is no sentence to work on.
  EXPECT_EQ(command(s.g, L"ldo."), 1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("No ldo sentence saved."), std::string::npos);
  FILE* f = std::fopen("rvkdo", "w");
  // The "Use" line sets a flag and is not part of the sentence: alteditor becomes 1 and only "stop
  // now" with its newline is saved.
  std::fputs("Use alteditor\nstop now\n", f);
  std::fclose(f);
  sgflag(s.g, SG_syn) = 0;
  testing::internal::CaptureStdout();
  EXPECT_EQ(command(s.g, L"tdo."), 1);
  // Fetching the text also ends the capture and gives standard output back, so the call is needed
  // though its result is dropped.
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(console(s.g)->saved, L"stop now\n");
  EXPECT_EQ(flag(s.g, "alteditor"), 1);
  EXPECT_EQ(flag(s.g, "echoseg"), 1) << "tdo's flags afterwards";
  // rmdir removes only an empty directory, so the file has to go first, and the process must have
  // left the directory too.
  std::remove("rvkdo");
  ASSERT_EQ(chdir(old), 0);
  rmdir(dir.c_str());
}

// The stopwatch counts the thread's own processor time: waiting costs none.
TEST(Stopwatch, ThreadTime) {
  double t0 = thread_ms();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  double waited = thread_ms() - t0;
  // The bound is half the sleep: a wall clock would show at least 200 and fail, while a little
  // processor time for the call itself still passes.
  EXPECT_LT(waited, 100.0) << "a sleeping thread's clock stands still";
  // volatile keeps the compiler from dropping the loop, whose result nobody reads.
  volatile double x = 0;
  for (int i = 0; i < 20000000; ++i) x = x + i * 0.5;
  EXPECT_GT(thread_ms() - t0, waited);
}

// Storage and limit switches, then the console switches: each consumes the
// leading run of its own and leaves the rest.
TEST(Switches, Consume) {
  Session s;
  ASSERT_NE(s.g, nullptr);
  {
    // A vector of exactly its arguments, with no null after them: the
    // switches read nothing past its end (checked under AddressSanitizer).
    std::string w0 = "qxdev", w1 = "-sentlen", w2 = "35", w3 = "-on", w4 = "syn";
    std::unique_ptr<char*[]> exact(new char*[5]{w0.data(), w1.data(), w2.data(), w3.data(), w4.data()});
    int n = 5;
    EXPECT_EQ(sghcommand(s.g, &n, exact.get()), 1);
    // "-sentlen 35" is taken out, 5 - 2 = 3, which leaves "-on syn" for sgcommand and then the
    // program name alone.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(sgcommand(s.g, &n, exact.get()), 1);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(s.g->maxsentlen, 35);
  }
  std::vector<std::string> words{"qxdev", "-sentlen", "40", "-timelimit", "900", "-on", "all", "2", "file"};
  std::vector<char*> argv;
  // The pointers refer to the strings' own buffers, so words must not grow or change while argv is
  // in use.
  for (auto& w : words) argv.push_back(w.data());
  int argc = static_cast<int>(argv.size());
  EXPECT_EQ(sghcommand(s.g, &argc, argv.data()), 1);
  EXPECT_EQ(argc, 5);
  // The remaining arguments move down behind argv[0]: of nine, the four storage and limit words
  // are gone.
  EXPECT_STREQ(argv[1], "-on");
  EXPECT_EQ(s.g->maxsentlen, 40);
  EXPECT_EQ(s.g->seglimitms, 900);
  // The leading switch is now "-on", which is not one of its own, so it answers 0 and leaves the
  // vector for sgcommand.
  EXPECT_EQ(sghcommand(s.g, &argc, argv.data()), 0);
  EXPECT_EQ(sgcommand(s.g, &argc, argv.data()), 1);
  // "-on all 2" goes as three words, the number being the flag's value, so 5 - 3 = 2.
  EXPECT_EQ(argc, 2);
  EXPECT_STREQ(argv[1], "file");
  EXPECT_EQ(flag(s.g, "all"), 2);

  std::vector<std::string> w2{"qxdev", "-on", "syn", "abc", "-off", "nosuch", "-disp", "tbank", "-memory"};
  argv.clear();
  for (auto& w : w2) argv.push_back(w.data());
  argc = static_cast<int>(argv.size());
  sgflag(s.g, SG_syn) = 0;
  EXPECT_EQ(sgcommand(s.g, &argc, argv.data()), 1);
  // "-on syn abc": syn on and "abc" left for the next call.
  EXPECT_EQ(argc, 7) << "stopped at abc";
  EXPECT_STREQ(argv[1], "abc");
  EXPECT_EQ(flag(s.g, "syn"), 1);
}

// The report from fixed counters, as the library prints it.
TEST(Report, FromCounters) {
  Session s;
  ASSERT_NE(s.g, nullptr);
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  s.g->out = f;
  // The derived lines follow from these counters: 85 / 10 = 8.50 words, 10 - 2 = 8 parsed, 80.00
  // percent, and 24 / 8 = 3.00 analyses.
  ParseStats& st = pst(s.g)->stats;
  st.segno = 10;
  st.ntokens = 85;
  st.nincomplete = 2;
  st.nparses = 24;
  st.maxn = 17;
  // The 5 extra bytes show that kilobytes are cut off, not rounded up: the report says 2048.
  s.g->ptmaxuse = 2048 * 1024 + 5;
  s.g->stmaxuse = 3 * 1024;
  sgflag(s.g, SG_dotime) = 0;
  showstat(s.g, L"in.txt");
  std::rewind(f);
  std::string out;
  for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
  // The session outlives the file, so its stream is put back before the file is closed.
  s.g->out = stdout;
  std::fclose(f);
  // The part from "Time = " on varies from run to run. "Max time" has a small t and does not
  // match, so it stays in the comparison.
  out = out.substr(0, out.find("Time = "));
#ifdef QX_SRC_ES
  const char* want =
      "\nSG Statistics:\nInput file = in.txt\nNumber of sentences = 10\nNumber of words = 85\n"
      "Average number of words per sentence = 8.50\nNumber of sentences parsed = 8\n"
      "Number of incomplete parses = 2\nPercentage of sentences parsed = 80.00\n"
      "Average number of analyses per parsed input = 3.00\nMax storage usage = 2048 kb (pointers), 3 kb (chars)\n"
      "Max time = 0.00 msec.\nMax segment length = 17, sentlencut = 60\nSG version number = 91\n"
      "Run on Linux, with +syn, +net, +usealex, -alexcore, wcs = 1\n";
#else
  // This library prints neither the maximum time nor the segment length, so maxn does not show.
  const char* want =
      "\nSG Statistics:\nInput file = in.txt\nNumber of sentences = 10\nNumber of words = 85\n"
      "Average number of words per sentence = 8.50\nNumber of sentences parsed = 8\n"
      "Number of incomplete parses = 2\nPercentage of sentences parsed = 80.00\n"
      "Average number of analyses per parsed input = 3.00\nMax storage usage = 2048 kb (pointers), 3 kb (chars)\n"
      "SG version number = 87\nRun on Linux, with +syn, +net, +usealex, -alexcore, wcs = 1\n";
#endif
  EXPECT_EQ(out, want);
}

TEST(Report, OffAndEmpty) {
  Session s;
  ASSERT_NE(s.g, nullptr);
  FILE* f = std::tmpfile();
  s.g->out = f;
  sgflag(s.g, SG_doshowstat) = 0;
  showstat(s.g, nullptr);
  EXPECT_EQ(std::ftell(f), 0) << "doshowstat off prints nothing";
  sgflag(s.g, SG_doshowstat) = 1;
  showstat(s.g, nullptr);
  std::rewind(f);
  std::string out;
  for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
  s.g->out = stdout;
  std::fclose(f);
  EXPECT_NE(out.find("Input file = stdin\nNumber of sentences = 0\nNumber of words = 0\n"
                     "Number of sentences parsed = 0\nNumber of incomplete parses = 0\n"),
            std::string::npos)
      << out;
  // With no sentences there is nothing to divide by, and the lines with averages are left out
  // altogether.
  EXPECT_EQ(out.find("Average"), std::string::npos) << out;
}

}  // namespace
}  // namespace qx
