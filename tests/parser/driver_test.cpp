// The parse driver: word limits and the hooks of segments it does not
// parse, ranking ties, the bounds of its tables, and the session's
// pass-through without a grammar.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "tests/parser/toygram.h"
#include "tests/tmpdir.h"

using namespace qxtest;

namespace {

struct Calls {
  int longseg = 0, unparsed = 0, unparsed_flag = -1, parses = 0;
  phrase* last = nullptr;
};
Calls* g_calls = nullptr;

int on_long(sgh*, st, list*) { return ++g_calls->longseg; }
int on_unparsed(sgh*, int flag, list*, void*) {
  g_calls->unparsed_flag = flag;
  return ++g_calls->unparsed;
}
int on_parse(sgh*, int, phrase* p) {
  g_calls->last = p;
  return ++g_calls->parses;
}

struct Hooked : Toy {
  Calls calls;
  Hooked() {
    g_calls = &calls;
    g->hooks.long_segment = on_long;
    g->hooks.unparsed = on_unparsed;
    g->hooks.per_parse = on_parse;
    sgflag(g, SG_do_longhk) = 1;
    sgflag(g, SG_do_sghook) = 1;
  }
  ~Hooked() { g_calls = nullptr; }
  // Parses the tokens of the text without the one-segment cut of sgparse.
  void run(const std::wstring& text) {
    clear_storage(g);
    int nwords = 0;
    list* toks = toy::cut(g, text.c_str(), &nwords);
    qx::parse(g, Mkst(SR(g), text.c_str()), toks);
  }
};

TEST(Driver, WordLimits) {
  struct Row {
    int words;
    int longseg, unparsed, parses;
    bool complete;
  } rows[] = {
      {0, 0, 1, 0, false},   // punctuation only
      {4, 0, 0, 1, true},    // a parse of the whole
      {61, 0, 0, 1, false},  // over sentlen: word phrases only
      {99, 0, 0, 1, false},  // the largest segment parsed
      {100, 1, 1, 0, false}, // refused
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.words);
    Hooked t;
    t.run(r.words ? Toy::words(r.words) + L" ." : L", ; .");
    EXPECT_EQ(t.calls.longseg, r.longseg);
    EXPECT_EQ(t.calls.unparsed, r.unparsed);
    if (r.unparsed) EXPECT_EQ(t.calls.unparsed_flag, 0);
    ASSERT_EQ(t.calls.parses, r.parses);
    if (!r.parses) continue;
    phrase* p = t.calls.last;
    EXPECT_EQ(p->lb, 0);
    EXPECT_EQ(p->rb, r.words);
    EXPECT_EQ(std::wstring(p->head->word) == L"incomplete", !r.complete);
    if (r.words > 60) {
      // Nothing was combined: one modifier per word phrase.
      EXPECT_EQ(length(p->rmods), r.words);
      EXPECT_TRUE(t.c().stop);
    }
  }
}

TEST(Driver, SgparseRefusesEmptyAndLongSegments) {
  Toy t;
  EXPECT_EQ(t.parse(L", ;"), nullptr);
  EXPECT_EQ(t.parse(Toy::words(100).c_str()), nullptr);
  EXPECT_NE(t.parse(Toy::words(99).c_str()), nullptr);
  EXPECT_NE(t.parse(L"el gato come pescado"), nullptr);
}

// Two readings of one word with equal cost + sizecost: the one filed
// first is the best, whatever its content.
void two_readings(sgh* g) {
  Chart* c = wchart(g);
  for (const wchar_t* cit : {L"gato", L"felino"}) {
    token* t = c->wtok[1];
    phrase* p = toy::wordphrase(g, 1, t, nullptr);
    p->head->cit = Mkst(SR(g), cit);
    p->cost = 0.5;
    p->sizecost = 0.25;
    list** at = &c->wphs[1];
    while (*at) at = &(*at)->next;
    *at = Mklist(PR(g), p, nullptr);
  }
}
void two_readings_swapped(sgh* g) {
  two_readings(g);
  Chart* c = wchart(g);
  list* a = c->wphs[1];
  c->wphs[1] = a->next;
  a->next = nullptr;
  c->wphs[1]->next = a;
}

TEST(Driver, EqualScoresKeepFilingOrder) {
  struct {
    void (*fn)(sgh*);
    const wchar_t* first;
  } rows[] = {{two_readings, L"gato"}, {two_readings_swapped, L"felino"}};
  for (auto [fn, first] : rows) {
    Toy t;
    pst(t.g)->steps.wordanal = fn;
    ASSERT_NE(t.parse(L"gato"), nullptr);
    EXPECT_EQ(t.c().nparses, 2);
    EXPECT_STREQ(t.best()->head->cit, first);
  }
}

TEST(Driver, TablesAreNeverOverrun) {
  // 150 words: refused at the 99-word table with a message.
  {
    Hooked t;
    testing::internal::CaptureStderr();
    t.run(Toy::words(150));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("*** parse: Segment of more than 99 words not parsed."), std::string::npos);
    EXPECT_EQ(t.calls.longseg, 1);
    EXPECT_EQ(t.calls.parses, 0);
    EXPECT_EQ(wchart(t.g)->nwords, 0);
  }
  // 400 tokens, 50 of them words: every punctuation token is filed after
  // its word and the segment is parsed.
  {
    Hooked t;
    std::wstring s;
    for (int i = 0; i < 50; ++i) s += L"gato , , , , , , , ";
    t.run(s);
    EXPECT_EQ(pchart(t.g)->ntoks, 400);
    EXPECT_EQ(wchart(t.g)->nwords, 50);
    EXPECT_EQ(length(wchart(t.g)->after[50]), 7);
    ASSERT_EQ(t.calls.parses, 1);
    EXPECT_EQ(t.calls.last->rb, 50);
  }
}

TEST(Driver, NoGrammarMeansNoParse) {
  Hooked t;
  use_grammar(t.g, nullptr);
  EXPECT_FALSE(grammar_present(t.g));
  // Every hook has its default: rejections accept, questions answer no.
  EXPECT_EQ(gops(t.g).topeval(t.g, nullptr), 1);
  EXPECT_EQ(gops(t.g).xmodifier(t.g, nullptr, nullptr), 0);
  EXPECT_EQ(gramfun(t.g, a_subj), nullptr);
  EXPECT_LT(adjslots(t.g, a_noun)[0], 0);
}

TEST(Driver, EditorCommands) {
  struct {
    const wchar_t* setting;
    const wchar_t* cmd;
  } rows[] = {{L"XEDIT", L"exec sgdisp sg out a"},       {L"kedit", L"start keditw32 sg.out (profile sgprof"},
              {L"uedit32", L"uedit32 sg.out"},          {L"epsilon", L"epsilon -tpw sg.out"},
              {L"e32x", L"e32 -tpw32 sg.out"},          {L"vi", L"vi sg.out"},
              {L"", L""}};
  for (auto& r : rows) {
    wchar_t out[160];
    editor_command(r.setting, out, 160);
    EXPECT_STREQ(out, r.cmd);
  }
}

// Output files the parser opens are closed and the caller's stream given
// back: the stream a session writes to is never closed by a parse.
TEST(Driver, OutputFilesLeaveTheCallersStreamOpen) {
  Toy t;
  FILE* mine = std::tmpfile();
  ASSERT_NE(mine, nullptr);
  t.g->out = mine;
  std::string file = qx_tmpdir() + "parsest.out";
  std::wstring wfile(file.begin(), file.end());
  ASSERT_EQ(parsest(t.g, L"el gato come", wfile.c_str()), 1);
  EXPECT_EQ(t.g->out, mine);
  EXPECT_GE(std::fputs("still open", mine), 0);  // a closed stream would fail (or trip ASan)
  FILE* f = std::fopen(file.c_str(), "r");
  ASSERT_NE(f, nullptr);
  EXPECT_NE(std::fgetc(f), EOF);  // the parse went to the named file
  std::fclose(f);
  std::remove(file.c_str());

  // "sg.out" is written in the working directory; run it from the test's own one.
  std::string dir = qx_tmpdir() + "sgout";
  ASSERT_EQ(mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST, true);
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  t.g->out = stdout;
  sgflag(t.g, SG_xout) = 1;
  pst(t.g)->editor[0] = 0;
  t.parse(L"el gato come");
  sgflag(t.g, SG_xout) = 0;
  EXPECT_EQ(t.g->out, stdout);
  EXPECT_EQ(pst(t.g)->sgout, nullptr);
  EXPECT_EQ(access("sg.out", F_OK), 0);
  std::remove("sg.out");
  ASSERT_EQ(chdir(cwd), 0);
  rmdir(dir.c_str());
  std::fclose(mine);
}

}  // namespace
