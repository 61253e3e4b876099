// The lexicon set: search order of the main and addenda lists, private
// copies per session, and the once-per-process load from two threads.
#include <latch>
#include <thread>

#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/sgl.h"
#include "tests/lexicon/lextest.h"

namespace qx::test {

// Writes lexicon file sets to disk, names them in a session, and checks which entries a lookup
// then answers and how often the files are loaded. The usual path is bin to write a set, names to
// point the session at it, initlexicons to load it, then lookset or a related search. The shared
// set outlives the session that loaded it, so the fixture clears the process-wide state before and
// after each test to keep one test's lexicons out of the next.
class LexSet : public LexTest {
 protected:
  // The session holds raw pointers into these two buffers, so they live in the fixture and must
  // not be reassigned while a session still reads them.
  std::wstring mnames, anames;
  void SetUp() override {
    LexTest::SetUp();
    zeroglex();
  }
  // The session ends before the process-wide lexicons close, and the base class comes last because
  // it frees g and deletes the directory.
  void TearDown() override {
    end_lexsession(g);
    closelexicons();
    zeroglex();
    LexTest::TearDown();
  }
  // Goes from text to an in-memory lexicon to binary files, and answers the narrow base name. The
  // checks are EXPECT because ASSERT returns without a value and cannot be used in a function that
  // answers a string.
  std::string bin(const std::string& name, const std::string& body) {
    lexicon* lex = nullptr;
    std::wstring t = text(name, body);
    EXPECT_EQ(filetolex(g, t.c_str(), &lex), 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(mklexfiles(g, 0, 0, 0, lex, nullptr, W(dir).c_str()), 1);
    testing::internal::GetCapturedStdout();
    freelex(lex);
    return dir + name;
  }
  void names(sgh* s, const std::string& m, const std::string& a) {
    LexSession* ls = lexsession(s);
    mnames = W(m), anames = W(a);
    ls->mlexnames = mnames.data();
    ls->alexnames = anames.data();
    ls->ontname = ls->domname = emptyst();
  }
};

TEST_F(LexSet, FirstMainLexiconWinsAddendaAreAppended) {
  std::string m1 = bin("m1.lx", "casa < n1\nperro < n\n");
  std::string m2 = bin("m2.lx", "casa < n2\ngato < g\n");
  std::string a1 = bin("a1.lx", "casa < add\nraro < r\n");
  names(g, m1 + ", " + m2, a1);
  sgflag(g, SG_rvk) = 1;  // main lexicons keys-only, values on disk
  ASSERT_EQ(initlexicons(g), 1);
  ASSERT_EQ(hinitlexicons(g), 1);
  LexSession* ls = lexsession(g);
  ASSERT_EQ(length(ls->mlexes), 2);
  using V = std::vector<std::string>;
  // "casa" is in all three files: n1 from the first main lexicon hides n2 from the second, then
  // the addenda value follows.
  EXPECT_EQ(strings(lookset(g, L"casa")), (V{"n1", "add"}));
  EXPECT_EQ(strings(lookset(g, L"gato")), (V{"g"}));
  EXPECT_EQ(strings(lookset(g, L"raro")), (V{"r"}));
  EXPECT_TRUE(inlexicon(g, L"raro"));
  EXPECT_TRUE(inlexes(g, L"gato", ls->mlexes));
  EXPECT_FALSE(inlexes(g, L"nada", ls->mlexes));
  // The flag is consulted at lookup time, so clearing it after the load hides the addenda although
  // they are already in memory.
  sgflag(g, SG_usealex) = 0;
  EXPECT_EQ(strings(lookset(g, L"casa")), (V{"n1"}));
  EXPECT_FALSE(inlexicon(g, L"raro"));
}

TEST_F(LexSet, UsealexOffLeavesAddendaEmpty) {
  std::string m1 = bin("m1.lx", "casa < n1\n");
  // The addenda name has no file behind it, so the load below can succeed only if the cleared flag
  // keeps it from being opened.
  names(g, m1, dir + "missing.lx");
  sgflag(g, SG_usealex) = 0;
  ASSERT_EQ(initlexicons(g), 1);
  EXPECT_EQ(lexsession(g)->alexes, nullptr);
  ASSERT_EQ(initlexicons(g), 1);  // the set is held: nothing more is loaded
  EXPECT_EQ(length(lexsession(g)->mlexes), 1);
}

TEST_F(LexSet, MissingLexiconsFailTheLoad) {
  std::string m1 = bin("m1.lx", "casa < n1\n");
  names(g, m1, dir + "missing.lx");
  testing::internal::CaptureStderr();
  EXPECT_EQ(initlexicons(g), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("missing.lxw not found"), std::string::npos);
  EXPECT_TRUE(g->err & ERR_FILE);
  // Cleared so that the second half cannot pass on an error bit left by the first.
  g->err = 0;
  end_lexsession(g);
  names(g, dir + "nomain.lx", "");
  testing::internal::CaptureStderr();
  EXPECT_EQ(initlexicons(g), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(g->err & ERR_LEXMEMORY);
}

TEST_F(LexSet, SetlexesSkipsWhatFails) {
  std::string m1 = bin("m1.lx", "casa < n1\n");
  list* out = nullptr;
  testing::internal::CaptureStderr();
  // One good and one absent name: the call still answers 1, and the list holds just the lexicon
  // that loaded.
  ASSERT_EQ(setlexes(g, W(m1 + " " + dir + "none.lx").c_str(), &out), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Could not loadlexicon"), std::string::npos);
  ASSERT_EQ(length(out), 1);
  EXPECT_EQ(value(static_cast<lexicon*>(out->p), "casa"), "n1");
  freelex(static_cast<lexicon*>(out->p));
}

// Two sessions started at once: the set is loaded exactly once and both
// sessions see the same shared records through their own file handles.
TEST_F(LexSet, TwoThreadsLoadOnce) {
  std::string m1 = bin("m1.lx", "casa < n1\nperro < n\n");
  // The counter runs for the whole process, so only the difference from this value counts.
  int before = lexset_loads();
  // Holds each thread until both sessions are set up, so that their loads really compete.
  std::latch start(2);
  st* keys[2] = {nullptr, nullptr};
  std::string got[2];
  int ok[2] = {0, 0};
  auto run = [&](int t) {
    sgh* s = getsgh();
    if (!s || !tallocate_storage(s) || !pallocate_storage(s)) return;
    LexSession* ls = lexsession(s);
    ls->mlexnames = mnames.data();
    ls->alexnames = emptyst();
    ls->ontname = ls->domname = emptyst();
    sgflag(s, SG_rvk) = 1;
    start.arrive_and_wait();
    ok[t] = initelex(s) && attach_shared_lexicons(s);
    if (ok[t]) {
      auto* lex = static_cast<lexicon*>(ls->mlexes->p);
      keys[t] = lex->keys;
      st v = looklex(s, L"perro", lex);
      got[t] = v ? N(v) : "<null>";
    }
    end_lexsession(s);
    sghfree(s);
  };
  // Must be set before the threads start, since run takes a pointer into this one buffer for both
  // sessions.
  mnames = W(m1);
  std::thread a(run, 0), b(run, 1);
  a.join();
  b.join();
  EXPECT_EQ(lexset_loads() - before, 1);
  EXPECT_TRUE(ok[0] && ok[1]);
  // Equal addresses, not just equal contents, show that both sessions use one key array.
  EXPECT_EQ(keys[0], keys[1]);
  EXPECT_EQ(got[0], "n");
  EXPECT_EQ(got[1], "n");
  // A later session finds the set loaded: nothing more is loaded.
  sgh* late = getsgh();
  ASSERT_TRUE(late && tallocate_storage(late) && pallocate_storage(late));
  sgflag(late, SG_rvk) = 1;
  // No main or addenda names are given here; the lists come from the set already in memory.
  lexsession(late)->ontname = lexsession(late)->domname = emptyst();
  EXPECT_EQ(load_shared_lexicons(late), 1);
  EXPECT_EQ(attach_shared_lexicons(late), 1);
  EXPECT_EQ(lexset_loads() - before, 1);
  EXPECT_EQ(static_cast<lexicon*>(lexsession(late)->mlexes->p)->keys, keys[0]);
  end_lexsession(late);
  sghfree(late);
}

// Lextables of the rule language reach their lexicon through this
// subsystem; a second session defining the same table loads nothing (its
// files are gone by then).
TEST_F(LexSet, LextablesLoadOncePerProcess) {
  std::string t = bin("terms.lx", "red < warm\nblue < cold\n");
  auto session = [] {
    sgh* s = getsgh();
    EXPECT_TRUE(s && tallocate_storage(s) && pallocate_storage(s) && init_atomtab(s) && init_sgl(s));
    return s;
  };
  std::wstring def = W("terms lextable " + t);
  sgh* one = session();
  ASSERT_EQ(readpred(one, def.c_str()), 1);
  EXPECT_EQ(sglst(one, L"(terms blue cold)"), 1);
  EXPECT_EQ(sglst(one, L"(terms blue warm)"), 0);
  // With the files gone, the second readpred can succeed only through the table the process
  // already holds.
  for (const char* l : {"w", "v", "i"}) std::remove((t + l).c_str());
  sgh* two = session();
  ASSERT_EQ(readpred(two, def.c_str()), 1);
  EXPECT_EQ(sglst(two, L"(terms red warm)"), 1);
  for (sgh* s : {one, two}) {
    end_lexsession(s);
    free_gramtabs(s);
    sghfree(s);
  }
}

}  // namespace qx::test
