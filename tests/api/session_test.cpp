// Session start: the option string, the once-per-process load of the shared
// data, user-dictionary selection, and the per-segment hook's pieces.
#include <gtest/gtest.h>

#include "tests/tmpdir.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/files.h"
#include "base/list.h"
#include "base/output.h"
#include "base/sgh.h"
#include "base/sgl.h"
#include "base/storage.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "session/drivers.h"
#include "morph/semtype.h"
#include "session/hook.h"
#include "session/options.h"
#include "session/qx.h"
#include "session/start.h"
#include "tests/api/passthru.h"

using namespace qx;

namespace {

// The API hands a session out as a void pointer, and the tests reach its fields through this cast.
// It holds only for pointers that came from a session start; a null stays null, so check the start
// before reading a field.
sgh* G(void* s) { return static_cast<sgh*>(s); }

// One row of the option table: the string given to the start, the flag to read from the new
// session with its expected value, and the expected result of metacontent().
struct OptCase {
  const char* options;
  SgFlag flag;  // kSgFlags: check `field` instead
  int value;
  int meta;     // -1: not checked
};

}  // namespace

// The option string's edge cases, one row each.
TEST(Options, EdgeCases) {
  // Order counts in several rows. SG_holdrs stays 0 when bilingual=on comes before format=html and
  // is 1 when it comes after. metacontent=1 alone reads back as 0, but a format=text behind it
  // brings back 1. The allcap=weak rows give the same flag in either order.
  const OptCase cases[] = {
      {"*charset=unicode*format=html", SG_html, 1, 1},
      {"*allcap=weak*format=html", SG_allcapprop, 0, 1},
      {"*format=html*allcap=weak", SG_allcapprop, 0, 1},
      {"*format=html*allcap=weak", SG_allcappropl, 0, -1},
      {"*format=html", SG_allcapprop, 1, 1},
      {"*format=otext", SG_otext, 1, 0},
      {"*format=HTML ", SG_html, 1, 1},
      {"*format=htmlx", SG_html, 0, 0},
      {"*allcap=medium", SG_allcappropl, 1, -1},
      {"*bilingual=on*format=html", SG_holdrs, 0, -1},
      {"*format=html*bilingual=on", SG_holdrs, 1, -1},
      {"*metacontent=1", SG_html, 0, 0},
      {"*metacontent=0", SG_html, 0, 1},
      {"*metacontent=1*format=text", SG_html, 0, 1},
      {"*linemode=0", SG_linemode, 0, -1},
      {"*linemode=yes", SG_linemode, 1, -1},
      {"*spacelinecut=0", SG_spacelinecut, 1, -1},
      {"*regtst=1", SG_echosegext, 0, -1},
      {"*regtst=1", SG_echoseg, 1, -1},
      {"ignored before the first star*linemode=1", SG_linemode, 1, -1},
      {"*abcdefghijklmnop=1*linemode=1", SG_linemode, 1, -1},  // 16-letter key ignored
      {"*nosuchkey=1", SG_linemode, 0, -1},
      {"*timeout= ", SG_linemode, 0, -1},
      {"*linemode=", SG_linemode, 0, -1},  // an empty value is ignored
      {"**", SG_linemode, 0, -1},
  };
  // Each row ends its session before the next one starts. metacontent() takes no session argument,
  // so it has to be read here, while the row's own start is the latest one.
  for (auto& c : cases) {
    void* s = qxBeginTranslation(c.options);
    ASSERT_NE(s, nullptr) << c.options;
    EXPECT_EQ(sgflag(G(s), c.flag), c.value) << c.options;
    if (c.meta >= 0) {
      EXPECT_EQ(metacontent(), c.meta) << c.options;
    }
    qxEndTranslation(s);
  }
}

// Reads the two numeric fields directly from the session. Without options the charset is 0 and the
// sentence length 60; sentlen=10 is kept as given, while 150 is expected to come back as 99. With
// two charset options the later one wins, and an unknown charset name leaves 0.
TEST(Options, SessionFields) {
  struct {
    const char* options;
    int charset, sentlen;
  } cases[] = {
      {nullptr, 0, 60},
      {"*CHARSET = Unicode", 1, 60},
      {"*charset=unicode*charset=ISO-8859-1", 0, 60},
      {"*charset=ebcdic", 0, 60},
      {"*sentlen=150", 0, 99},
      {"*sentlen=10", 0, 10},
      {"*sentlen= 42 *charset=unicode", 1, 42},
  };
  for (auto& c : cases) {
    void* s = qxBeginTranslation(c.options);
    ASSERT_NE(s, nullptr) << (c.options ? c.options : "null");
    EXPECT_EQ(G(s)->charset, c.charset) << (c.options ? c.options : "null");
    EXPECT_EQ(G(s)->maxsentlen, c.sentlen) << (c.options ? c.options : "null");
    qxEndTranslation(s);
  }
}

// What session start installs: the rule language's built-in predicates,
// the lexicon-path search (the API clears the no-path flag), and the subject
// areas of the option string as the text layer asks about them.
TEST(SessionStart, RuleLanguagePathSearchAndSubjectAreas) {
  // The value holds a list: "email" and "medicine:x" are two entries, and the final star opens an
  // option with nothing in it. Of "medicine:x" only the part before the colon becomes an active
  // area, so "x" is expected to be inactive.
  void* s = qxBeginTranslation("*subject=email, medicine:x*");
  ASSERT_NE(s, nullptr);
  EXPECT_NE(G(s)->gtabs, nullptr);
  // The less-than predicate is asked both ways round, so a predicate that gave the same answer for
  // everything would fail one of the two lines.
  EXPECT_EQ(sglst(G(s), L"(< 1 2)"), 1);
  EXPECT_EQ(sglst(G(s), L"(< 2 1)"), 0);
  EXPECT_EQ(sglst(G(s), L"(= x x)"), 1);
  EXPECT_EQ(G(s)->nopath, 0);
  const struct {
    const wchar_t* area;
    int active;
  } areas[] = {{L"email", 1}, {L"medicine", 1}, {L"x", 0}, {L"chat", 0}, {L"", 0}, {L"emai", 0}};
  // "emai" is in the table to show that an area has to match as a whole name; a prefix of "email"
  // is not enough, and neither is the empty name.
  for (auto& a : areas) EXPECT_EQ(actsa(G(s), a.area), a.active) << static_cast<int>(wcslen(a.area));
  qxEndTranslation(s);
}

TEST(Options, PathListsEachDirectoryWithThePairFirst) {
  // Two directories, the second with a slash and a space behind it. Both of these are dropped:
  // "d2/ " appears in the path as "d2", once with the language pair below it and once alone. The
  // pair by itself closes the list.
  void* s = qxBeginTranslation("*path=d1;d2/ ");
  ASSERT_NE(s, nullptr);
  std::wstring pair = kSpanishSource ? L"esen" : L"enes";
  EXPECT_EQ(std::wstring(G(s)->lexpath), L"d1/" + pair + L";d1;d2/" + pair + L";d2;" + pair + L";");
  qxEndTranslation(s);
  // A list too long for the path is ignored whole.
  std::string longp = "*path=" + std::string(3000, 'd');
  // With 3000 characters in the directory name nothing of the option is kept, and the path falls
  // back to the pair alone. The start still succeeds, unlike with the malformed options of the
  // next test.
  s = qxBeginTranslation(longp.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(std::wstring(G(s)->lexpath), pair + L";");
  qxEndTranslation(s);
}

// A malformed option fails the start with a message naming the option.
TEST(Options, MalformedOptionsFailTheStart) {
  // The rows cover a blank value, a value that is no number, a length of zero, an empty value
  // before another option, and a missing key both at the front and after a good option. The last
  // one shows that a valid option ahead of a bad one does not save the start.
  const char* bad[] = {"*charset=   ", "*sentlen=abc", "*sentlen=0", "*charset=*format=html", "*=html",
                       "*format=html*  =x"};
  for (const char* o : bad) {
    testing::internal::CaptureStderr();
    void* s = qxBeginTranslation(o);
    std::string msg = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s, nullptr) << o;
    EXPECT_NE(msg.find("*** qxBeginTranslation: Option "), std::string::npos) << o << ": " << msg;
    // On a passing row s is null here, so the call also requires qxEndTranslation to accept null.
    // If a start wrongly succeeds, it closes that session, which would otherwise stay open and
    // make later closemtlexes calls refuse.
    qxEndTranslation(s);
  }
  // A value of 5000 letters must be refused for its length. Only the words "too long" are looked
  // for, not the message prefix that the rows above check.
  std::string huge = "*format=" + std::string(5000, 'h');
  testing::internal::CaptureStderr();
  EXPECT_EQ(qxBeginTranslation(huge.c_str()), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("too long"), std::string::npos);
}

TEST(Options, TextRoutines) {
  // str_eq skips leading spaces, ignores case and stops at the first space after the word: "html
  // more" equals "html", but "html5" does not. Null equals null and nothing else, not even the
  // empty string.
  struct {
    const char* a;
    const char* b;
    int eq;
  } eqs[] = {{"html", "HTML", 1},   {"  html", "html", 1},     {"html more", "html", 1}, {"html5", "html", 0},
             {"htm", "html", 0},    {"", "", 1},               {nullptr, nullptr, 1},    {nullptr, "", 0},
             {"Unicode ", "unicode", 1}, {"ISO-8859-1", "iso-8859-1", 1}};
  for (auto& c : eqs) EXPECT_EQ(str_eq(c.a, c.b), c.eq) << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null");
  // get_wl_size takes the first run of digits wherever it stands: " x12y3" gives 12, not 123 or 3.
  // Text without digits and a null both give 0.
  struct {
    const char* t;
    long n;
  } sizes[] = {{"5", 5}, {" x12y3", 12}, {"none", 0}, {nullptr, 0}, {"007", 7}};
  for (auto& c : sizes) EXPECT_EQ(get_wl_size(c.t), c.n) << (c.t ? c.t : "null");
}

// ---- Shared data ----

namespace {

// Counts the runs of counting_load. It is atomic because the load runs on whichever thread starts
// a session first. Tests either reset it or compare against an earlier reading, since it keeps its
// value from one test to the next.
std::atomic<int> g_counted{0};
int counting_load(sgh*) {
  g_counted.fetch_add(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // widen the window for a second loader
  return 1;
}
// Registered and unregistered by address, so it has to outlive the sessions; static storage sees
// to that. The message field is null because this load always returns 1.
const SharedLoader kCounting = {"counting", counting_load, nullptr, nullptr, nullptr};

// A data file that must be found along the session's path.
int needs_file(sgh* g) {
  // Only the presence of the file matters: it is opened along the path of the session being
  // started and closed again unread. Returning 0 makes the start fail with the message in
  // kNeedsFile.
  FILE* f = sgopen(g, L"qxdata.trn", "r");
  if (!f) return 0;
  std::fclose(f);
  return 1;
}
const SharedLoader kNeedsFile = {"transformations", needs_file, nullptr, nullptr,
                                 "*** Could not read binary transformations.\n"};

}  // namespace

// Eight threads start sessions at the same moment with nothing loaded. The sleep in counting_load
// keeps the first load running while the others arrive, so a second loader would show up as a
// count above 1.
TEST(Threads, EightSessionsAtOnceLoadTheSharedDataOnce) {
  // Needed so that the coming starts have something to load. If the shared data were still there
  // from an earlier test, the new loader would not run and the count would stay 0.
  closemtlexes();
  ASSERT_EQ(register_shared_loader(&kCounting), 1);
  g_counted = 0;
  // shared_loads() counts over the whole process, so the test keeps the earlier value and expects
  // exactly one more. g_counted can be set to zero instead, because it belongs to the tests.
  int before = shared_loads();
  std::vector<std::thread> ts;
  std::atomic<int> good{0};
  for (int i = 0; i < 8; ++i) {
    ts.emplace_back([i, &good] {
      void* s = qx::test::begin_passthrough(i % 2 ? "*charset=unicode" : "*format=html");
      if (!s) return;
      std::string text = "Hilo " + std::to_string(i) + ". <p>Texto</p> de prueba! ";
      for (int k = 0; k < 5; ++k) {
        // Odd threads run with charset=unicode and need two bytes per character, high byte first.
        // The text is plain ASCII, so each high byte is zero: "H" becomes 00 48.
        if (i % 2) {
          std::string u;
          for (char c : text) {
            u += '\0';
            u += c;
          }
          text = u;
        }
        char* r = nullptr;
        int n = 0;
        // The comparison is made in the session's own encoding: odd threads compare the widened
        // bytes, even ones the plain text. Only a complete match is counted.
        if (qxTranslate(s, text.data(), static_cast<int>(text.size()), &r, &n) == 0 && r &&
            std::string(r, static_cast<size_t>(n)) == text)
          good.fetch_add(1);
        // Puts the narrow text back for the next round. Without this the already widened bytes
        // would be widened again, giving four bytes per character on the second pass.
        if (i % 2) text = "Hilo " + std::to_string(i) + ". <p>Texto</p> de prueba! ";
      }
      qxEndTranslation(s);
    });
  }
  // All threads must be finished before the counters are read and before the loader is taken out
  // of the register.
  for (auto& t : ts) t.join();
  // 8 threads with 5 rounds each give 40. A session that failed to start returns early and lowers
  // the sum by 5, so this line also catches failed starts; the threads themselves make no
  // assertions.
  EXPECT_EQ(good.load(), 40);
  EXPECT_EQ(g_counted.load(), 1);
  EXPECT_EQ(shared_loads(), before + 1);
  unregister_shared_loader(&kCounting);
}

TEST(SharedData, StartAfterClosingReloads) {
  ASSERT_EQ(register_shared_loader(&kCounting), 1);
  void* s = qx::test::begin_passthrough(nullptr);
  ASSERT_NE(s, nullptr);
  qxEndTranslation(s);
  // Taken after the first start, because that start may or may not have loaded, depending on what
  // earlier tests left behind. From here on the difference must be exactly one load.
  int loads = g_counted.load();
  closemtlexes();
  EXPECT_EQ(shared_loaded(), 0);
  s = qx::test::begin_passthrough(nullptr);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(g_counted.load(), loads + 1);
  char* r = nullptr;
  int n = 0;
  EXPECT_EQ(qxTranslate(s, "Otra vez.", 9, &r, &n), 0);
  EXPECT_EQ(n, 9);
  qxEndTranslation(s);
  unregister_shared_loader(&kCounting);
}

TEST(SharedData, MissingDataFileFailsTheStartUntilItIsThere) {
  const std::string dir = qx_tmpdir() + "qxdata";
  // The temporary directory may still hold the file from an earlier run, which would let the first
  // start succeed. So it is removed, and only the directory is made.
  ASSERT_EQ(std::system(("mkdir -p " + dir + " && rm -f " + dir + "/qxdata.trn").c_str()), 0);
  closemtlexes();
  ASSERT_EQ(register_shared_loader(&kNeedsFile), 1);
  const std::string opt = "*path=" + dir;
  testing::internal::CaptureStderr();
  void* s = qxBeginTranslation(opt.c_str());
  std::string msg = testing::internal::GetCapturedStderr();
  EXPECT_EQ(s, nullptr);
  EXPECT_NE(msg.find("*** Could not read binary transformations.\n"), std::string::npos) << msg;
  EXPECT_EQ(shared_loaded(), 0);
  // The stream is a temporary, so it is closed and its data written by the end of this statement,
  // before the next start looks for the file.
  std::ofstream(dir + "/qxdata.trn") << "x\n";
  // Same option string as the refused start. It succeeds because the failure left the shared data
  // unloaded, so this start runs the loaders again.
  s = qxBeginTranslation(opt.c_str());
  EXPECT_NE(s, nullptr);
  EXPECT_EQ(shared_loaded(), 1);
  qxEndTranslation(s);
  unregister_shared_loader(&kNeedsFile);
}

TEST(SharedData, UserDictionariesSelectAmongTheFirstSessionsNames) {
  closemtlexes();
  // The first start after a close fixes the list of dictionary names, here "a,b". Sessions then
  // hold indexes into that list: this one gets 0 and 1, with -1 marking the end.
  void* first = qxBeginTranslation("*lexicons=a,b");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(lexsession(G(first))->active[0], 0);
  EXPECT_EQ(lexsession(G(first))->active[1], 1);
  EXPECT_EQ(lexsession(G(first))->active[2], -1);
  void* second = qxBeginTranslation("*lexicons=b");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(active_udf(G(second), 1), 1);
  EXPECT_EQ(active_udf(G(second), 0), 0);
  // "c" is not among the loaded names, so nothing is selected and the index list ends at once. The
  // start succeeds all the same.
  void* third = qxBeginTranslation("*lexicons=c");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(lexsession(G(third))->active[0], -1);
  // A udf request replaces the base names; sessions begun earlier keep
  // their own copy.
  EXPECT_EQ(qxInformation(third, "udf", "c,d"), nullptr);
  EXPECT_EQ(std::wstring(lexsession(G(third))->baseulx), L"c,d");
  EXPECT_EQ(active_udf(G(third), 0), 1);
  EXPECT_EQ(std::wstring(lexsession(G(second))->baseulx), L"a,b");
  qxEndTranslation(first);
  qxEndTranslation(second);
  qxEndTranslation(third);
  // Frees the data that was loaded with these names, so that the next start loads afresh. It works
  // only because the three sessions have been ended above.
  closemtlexes();
}

TEST(SharedData, FindIdx) {
  struct {
    const wchar_t* name;
    const wchar_t* list;
    int idx;
  } cases[] = {{L"a", L"a,b", 0}, {L"b", L"a,b", 1}, {L"b,c", L"a,b", 1}, {L"c", L"a,b", -1},
               {L"", L"a", -1},   {nullptr, L"a", -1}, {L"a", nullptr, -1}, {L"ab", L"a,ab", 1}};
  // The result is the position in the list of a name that occurs in both arguments: "b,c" against
  // "a,b" gives 1 through "b". Whole names are compared, so "ab" matches the second entry of
  // "a,ab" and not the first. Nulls and an empty name give -1.
  for (auto& c : cases) EXPECT_EQ(find_idx(nullptr, c.name, c.list), c.idx);
}

// ---- The hook's pieces ----

namespace {
struct Node {
  list* daughters;
};
// Takes the place of the session's own daughters routine, so a node passed to order_surface in
// this test must be a Node; the cast cannot check that.
list* node_daughters(void* n) { return static_cast<Node*>(n)->daughters; }
}  // namespace

TEST(Hook, SurfaceOrderRunsLastNodeFirst) {
  void* s = qxBeginTranslation(nullptr);
  sgh* g = G(s);
  // The table is copied and one entry changed, so the other operations stay as they were. The copy
  // is a local variable, which is why the session is taken off it before the test ends.
  TranOps ops = *tranops(g);
  ops.daughters = node_daughters;
  set_tranops(g, &ops);
  // top has a left daughter l (with its own left daughter ll) and a right
  // daughter r; a node without a daughter list has no surface position.
  Node ll{nullptr}, l{nullptr}, r{nullptr}, top{nullptr}, nopos{nullptr};
  // A node stands in its own daughter list, and its place there tells what comes before and after
  // it. Top's list is l, top, r and l's list is ll, l, so the surface order is ll, l, top, r.
  ll.daughters = Mklist(&g->ptStorage, &ll, nullptr);
  l.daughters = Mklist(&g->ptStorage, &ll, Mklist(&g->ptStorage, &l, nullptr));
  r.daughters = Mklist(&g->ptStorage, &r, Mklist(&g->ptStorage, &nopos, nullptr));
  top.daughters = Mklist(&g->ptStorage, &l, Mklist(&g->ptStorage, &top, Mklist(&g->ptStorage, &r, nullptr)));
  std::vector<void*> got;
  for (list* x = order_surface(g, nullptr, &top); x; x = x->next) got.push_back(x->p);
  // The reverse of the surface order, with nopos left out although it is in r's list, because its
  // daughter list is null.
  EXPECT_EQ(got, (std::vector<void*>{&r, &top, &l, &ll}));
  EXPECT_EQ(order_surface(g, nullptr, nullptr), nullptr);
  set_tranops(g, nullptr);
  qxEndTranslation(s);
}

TEST(Hook, LanguageBlockFlags) {
  void* s = qxBeginTranslation(nullptr);
  sgh* g = G(s);
  wchar_t wdisp[] = L"wdisp", caps[] = L"WDISP", outoff[] = L"outoff";
  EXPECT_EQ(langblock(g)->fwdisp, 1);
  // A minus clears the flag and a plus sets it; the return value tells whether the name was known.
  // "WDISP" gives 0, so names are matched with their case.
  EXPECT_EQ(g->hooks.flag_hook2(g, '-', wdisp), 1);
  EXPECT_EQ(langblock(g)->fwdisp, 0);
  EXPECT_EQ(islflag0(g, '-', caps), 0);
  EXPECT_EQ(islflag0(g, '+', outoff), 1);
  EXPECT_EQ(langblock(g)->foutoff, 1);
  qxEndTranslation(s);
}

TEST(Hook, StorageExhaustionWritesTheSourceTextAndSetsAbort) {
  void* s = qx::test::begin_passthrough(nullptr);
  sgh* g = G(s);
  wchar_t src[] = L"Fuente sin traducir";
  g->segsrc = src;
  // Sends the output to the rs buffer and empties it, so that everything between rsbase and rsfree
  // afterwards was written by the hook.
  g->rsmode = 1;
  g->rsfree = g->rsbase;
  // One byte past the room that translation has above the parse's limit.
  g->ptStorage.free = g->ptStorage.base + static_cast<long>(0.9 * static_cast<double>(g->ptStorage.size)) + 1;
  rvkhook(g, 1, nullptr);
  EXPECT_EQ(session_aborted(g), 1);
  // Built from the two pointers rather than read as a terminated string, because nothing here
  // relies on a terminator behind rsfree.
  std::wstring out(g->rsbase, static_cast<size_t>(g->rsfree - g->rsbase));
  EXPECT_EQ(out, L"Fuente sin traducir");
  // The state set by hand has to be undone before the next text: the parse storage is emptied, the
  // output mode switched off, and segsrc turned away from the local array.
  g->ptStorage.free = g->ptStorage.base;
  g->rsmode = 0;
  g->segsrc = emptyst();
  // The next segment starts clean.
  char* r = nullptr;
  int n = 0;
  EXPECT_EQ(qxTranslate(s, "Siguiente.", 10, &r, &n), 0);
  EXPECT_EQ(std::string(r, static_cast<size_t>(n)), "Siguiente.");
  qxEndTranslation(s);
}

// The shared lexicon set and the transfer lexicons loaded once, attached to
// each session, and read by qxLookup.
namespace {
// Binary fixture lexicons (main, transfer, ontology) in a fresh directory.
std::string make_lexicons(const char* name) {
  const std::string dir = qx_tmpdir() + name + "/";
  EXPECT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str()), 0);
  std::ofstream(dir + "tst.lx") << "casa < n sg f\nperro < n sg m\n";
  std::ofstream(dir + "tstt.lx") << "casa < house\n";
  std::ofstream(dir + "ont.lx") << "ser < cosa\n";
  void* s = qxBeginTranslation(nullptr);
  if (!s) {
    // ADD_FAILURE records the failure and goes on. An ASSERT macro cannot be used here, since it
    // returns without a value and this function returns a string.
    ADD_FAILURE() << "no session: run the tests from the build's data directory";
    return dir;
  }
  // Widens the path byte by byte, which gives the right characters as long as the path is ASCII.
  std::wstring wd(dir.begin(), dir.end());
  testing::internal::CaptureStdout();  // the compiler's counts
  for (const wchar_t* n : {L"tst.lx", L"tstt.lx", L"ont.lx"})
    EXPECT_EQ(mkbinlex(G(s), 0, 0, (wd + n).c_str(), wd.c_str()), 1);
  testing::internal::GetCapturedStdout();
  qxEndTranslation(s);
  return dir;
}
}  // namespace

TEST(Threads, EightSessionsShareTheLexiconsLoadedOnce) {
  const std::string dir = make_lexicons("qxlexth");
  closemtlexes();
  ASSERT_EQ(register_shared_loader(&kCounting), 1);
  ASSERT_EQ(register_shared_loader(&kLexiconLoader), 1);
  ASSERT_EQ(register_shared_loader(&kTransferLoader), 1);
  g_counted = 0;
  const std::string opt = "*path=" + dir + "*slexicons=tst.lx*tlexicons=tstt.lx";
  std::atomic<int> good{0};
  std::vector<std::thread> ts;
  for (int i = 0; i < 8; ++i) {
    // Everything is captured by reference, which holds because the threads are joined before opt
    // and good go out of scope.
    ts.emplace_back([&] {
      void* s = qxBeginTranslation(opt.c_str());
      if (!s) return;
      for (int k = 0; k < 5; ++k) {
        char buf[64];
        char* p = buf;
        int n = 0;
        qxLookup(s, "casa", sizeof buf, &p, &n);
        char* r = nullptr;
        int rn = 0;
        // The expected text joins both files: "casa < n sg f" comes from the main lexicon and
        // "house" from the transfer lexicon. The translation is judged by its length of 8 only,
        // since this session is not a pass-through one.
        if (std::string(buf, static_cast<size_t>(n)) == "casa < n sg f > house" &&
            qxTranslate(s, "La casa.", 8, &r, &rn) == 0 && rn == 8)
          good.fetch_add(1);
      }
      qxEndTranslation(s);
    });
  }
  for (auto& t : ts) t.join();
  EXPECT_EQ(good.load(), 40);
  EXPECT_EQ(g_counted.load(), 1);
  closemtlexes();
  unregister_shared_loader(&kCounting);
  // The names set by the option string outlast the sessions, as set_lexname takes none. Clearing
  // them keeps later starts from asking for these fixture files.
  set_lexname(LN_MAIN, nullptr);
  set_lexname(LN_TRANSFER, nullptr);
}

TEST(SharedData, LexiconsLoadOnceAndServeLookup) {
  const std::string dir = make_lexicons("qxlex");
  closemtlexes();
  ASSERT_EQ(register_shared_loader(&kLexiconLoader), 1);
  ASSERT_EQ(register_shared_loader(&kTransferLoader), 1);
  const std::string opt = "*path=" + dir + "*slexicons=tst.lx*tlexicons=tstt.lx";
  // Both sessions are open at once, so the second uses the data that the first one's start loaded.
  void* a = qxBeginTranslation(opt.c_str());
  void* b = qxBeginTranslation(opt.c_str());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  for (void* s : {a, b}) {
    char buf[64];
    char* p = buf;
    int n = 0;
    qxLookup(s, "casa", sizeof buf, &p, &n);
    EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), "casa < n sg f > house");
    qxLookup(s, "perro", sizeof buf, &p, &n);
    EXPECT_EQ(n, 0);  // no transfer entry
  }
  qxEndTranslation(a);
  qxEndTranslation(b);
  closemtlexes();
  set_lexname(LN_TRANSFER, nullptr);
  // Without the data the start fails with the loaders' message.
  set_lexname(LN_MAIN, L"qxmissing.lx");
  testing::internal::CaptureStderr();
  void* none = qxBeginTranslation(("*path=" + qx_tmpdir() + "qxnolex/").c_str());
  std::string msg = testing::internal::GetCapturedStderr();
  EXPECT_EQ(none, nullptr);
  EXPECT_NE(msg.find("*** lexconsult: lexical file qxmissing.lxw not found."), std::string::npos) << msg;
  EXPECT_EQ(shared_loaded(), 0);
  set_lexname(LN_MAIN, nullptr);
}

// A nested text leaves the enclosing segment's storage and output as they
// stood, apart from the block it returns.
TEST(Drivers, NestedTextLeavesTheEnclosingSegmentAlone) {
  void* s = qx::test::begin_passthrough(nullptr);
  sgh* g = G(s);
  char* r = nullptr;
  int n = 0;
  ASSERT_EQ(qxTranslate(s, "Fuera.", 6, &r, &n), 0);
  g->rsmode = 1;
  g->rsfree = g->rsbase;
  Prst(g, L"antes ");
  // The marks of both storage regions and of the output buffer are noted after "antes " has been
  // written, so the nested run starts in the middle of an open segment.
  wchar_t* st0 = g->stStorage.free;
  char* pt0 = g->ptStorage.free;
  wchar_t *rs0 = g->rsbase, *rsf0 = g->rsfree;
  wchar_t* res = nullptr;
  ASSERT_EQ(sgdo_spec(g, L"Texto <b>anidado</b>.", &res), 1);
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(std::wstring(res), L"Texto <b>anidado</b>.");
  // The result belongs to the caller. It is freed before the marks are compared, and they must
  // match all the same.
  safefree(res);
  EXPECT_EQ(g->stStorage.free, st0);
  EXPECT_EQ(g->ptStorage.free, pt0);
  EXPECT_EQ(g->rsbase, rs0);
  EXPECT_EQ(g->rsfree, rsf0);
  EXPECT_EQ(std::wstring(g->rsbase, 6), L"antes ");
  g->rsmode = 0;
  qxEndTranslation(s);
}

TEST(Drivers, BuffersGrowToTheInput) {
  void* s = qx::test::begin_passthrough(nullptr);
  sgh* g = G(s);
  std::string big(100000, 'a');
  // A space after every 50 letters keeps the words short, so it is the length of the whole text
  // that makes the buffers grow. There is no sentence end in it.
  for (size_t i = 50; i < big.size(); i += 51) big[i] = ' ';
  char* r = nullptr;
  int n = 0;
  ASSERT_EQ(qxTranslate(s, big.data(), static_cast<int>(big.size()), &r, &n), 0);
  EXPECT_EQ(std::string(r, static_cast<size_t>(n)), big);
  // Exact sizes: 100000 characters give a line buffer of 101000, and the output buffer is twice
  // that. A change to the growth rule has to change both numbers.
  EXPECT_EQ(g->linecap, 101000);
  EXPECT_EQ(g->rscap, 202000);
  // A document that is not text goes through unsegmented, and the next call
  // segments again.
  const std::string pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3. Dos. Tres.";
  // None of the four high bytes is followed by a UTF-8 continuation byte, so the string driver has
  // no sequence to fold and the bytes can come back unchanged.
  ASSERT_EQ(qxTranslate(s, pdf.data(), static_cast<int>(pdf.size()), &r, &n), 0);
  EXPECT_EQ(std::string(r, static_cast<size_t>(n)), pdf);
  EXPECT_EQ(g->segment, 1);
  qxEndTranslation(s);
}

TEST(Drivers, HtmlFileRunsBeginWithTheMetaLine) {
  const std::string in = qx_tmpdir() + "qxmeta.html", out = qx_tmpdir() + "qxmeta.out";
  std::ofstream(in) << "<p>Hola.</p>\n";
  struct {
    const char* options;
    const char* meta;
  } cases[] = {
      {"*format=html", "<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html; charset=iso-8859-1\">\n"},
      {"*format=html*charset=unicode", "<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html; charset=unicode\">\n"},
      {"*format=html*metacontent=1", "<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html; charset=iso-8859-1\">\n"},
      {"*metacontent=0", ""},  // the switch alone: no html format
      {nullptr, ""},
  };
  // The meta line depends on the html format and names the session's charset; the metacontent
  // switch alone does not bring it. The output is read in binary so that each byte is compared as
  // written.
  for (auto& c : cases) {
    void* s = qxBeginTranslation(c.options);
    ASSERT_EQ(qxFile(s, in.c_str(), out.c_str()), 0);
    std::ifstream f(out, std::ios::binary);
    std::string got((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, std::string(c.meta) + "<p>Hola.</p>\n") << (c.options ? c.options : "null");
    qxEndTranslation(s);
  }
}

namespace {

// Freeing the shared data under an open session would leave the session
// reading freed lexicons: the call is refused until the last session ends.
TEST(SharedData, FreeingIsRefusedWhileASessionIsOpen) {
  void* s = qxBeginTranslation(nullptr);
  ASSERT_NE(s, nullptr);
  void* t = qxBeginTranslation("*charset=unicode");
  ASSERT_NE(t, nullptr);
  // 3 means refused because a session is open, 0 means freed. Ending one of the two sessions is
  // not enough, as the second refusal below shows.
  EXPECT_EQ(closemtlexes(), 3);
  EXPECT_EQ(shared_loaded(), 1);
  qxEndTranslation(s);
  EXPECT_EQ(closemtlexes(), 3);
  // The session left open still translates with its data.
  char* r = nullptr;
  int n = 0;
  EXPECT_EQ(qxTranslate(t, "", 0, &r, &n), 0);
  qxEndTranslation(t);
  EXPECT_EQ(closemtlexes(), 0);
  EXPECT_EQ(shared_loaded(), 0);
  // A start that fails counts no open session.
  const std::string dir = qx_tmpdir() + "qxnodata";
  ASSERT_EQ(std::system(("mkdir -p " + dir + " && rm -f " + dir + "/qxdata.trn").c_str()), 0);
  // Registered while nothing is loaded, so the next start has to run this loader and fails on the
  // absent file.
  ASSERT_EQ(register_shared_loader(&kNeedsFile), 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(qxBeginTranslation(("*path=" + dir).c_str()), nullptr);
  testing::internal::GetCapturedStderr();
  unregister_shared_loader(&kNeedsFile);
  // Expects 0, not 3. If the failed start were counted as an open session, no qxEndTranslation
  // could ever take it off again and each later close would be refused.
  EXPECT_EQ(closemtlexes(), 0);
}

}  // namespace
