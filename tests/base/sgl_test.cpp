// The sgl rule language: goals and bindings, matching, string patterns,
// rule files, recursion with and without "rec", lextables and the
// calculator.
#include <gtest/gtest.h>

#include "tests/tmpdir.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <map>
#include <string>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/sexpr.h"
#include "base/sgl.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/wstr.h"

using namespace qx;

namespace {

// Runs goals, matchers, rule files and the calculator of the sgl language and compares answers,
// bindings and printed text with expected values. The tests work inside an SglSession, which sets
// up storage, the atom table and the sgl tables in that order and sends printing to a buffer. A
// goal is text that either goes through T and is run by sgl1 against an environment from env, or
// is handed straight to sglst. Bindings made by a goal stay in that environment, where val reads
// them as text. narrow copies each wide character into a char for the failure messages, which
// suits ASCII text only.
std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// Owns one sgh from construction to destruction. Each setup step has to answer 1, and the
// destructor calls free_gramtabs first because that call still needs the sgh which sghfree
// releases.
struct SglSession {
  sgh* g = getsgh();
  explicit SglSession(long pt = 0) {
    // The size has to be in place before the storage is allocated; 0 keeps the size that getsgh
    // set.
    if (pt) g->ptStorage.size = pt;
    EXPECT_EQ(tallocate_storage(g), 1);
    EXPECT_EQ(pallocate_storage(g), 1);
    EXPECT_EQ(init_atomtab(g), 1);
    EXPECT_EQ(init_sgl(g), 1);
    g->rsmode = 1;  // printed text goes to rsbuf
  }
  ~SglSession() {
    free_gramtabs(g);
    sghfree(g);
  }
  term* T(const wchar_t* text) { return St_term(g, PR(g), SR(g), text); }
  // An environment binding v1..v9 to null, v2 optionally to a value.
  term* env(const wchar_t* v2 = nullptr) {
    term* e = nullptr;
    for (int i = 9; i >= 1; --i) Setva(PR(g), kVarBase + i, nullptr, &e);
    // setv gets e by value and cannot hand back a new head, so the loop above has to create the
    // binding for v2 first.
    if (v2) setv(kVarBase + 2, T(v2), e);
    return e;
  }
  // Writing the value as text lets one string comparison cover each type: 3 for an int, 3.500000
  // for a double, (a b) for a list and () for null.
  std::wstring val(int v, term* e) { return Term_st(g, SR(g), valv(kVarBase + v, e)); }
  // Returns what was printed since the last call and empties the buffer by winding rsfree back.
  // rsbase can still be null when nothing has been printed, and that gives an empty string.
  std::wstring out() {
    std::wstring s = g->rsbase ? std::wstring(g->rsbase, g->rsfree) : std::wstring();
    g->rsfree = g->rsbase;
    return s;
  }
  // Mode "w" empties a file of the same name left by an earlier run, so the rules read are just
  // those in text.
  std::string file(const char* name, const char* text) {
    std::string path = qx_tmpdir() + name;
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(text, f);
    std::fclose(f);
    return path;
  }
  int read(const std::string& path) { return read_sgl(g, std::wstring(path.begin(), path.end()).c_str()); }
};

TEST(Sgl, GoalsAndBindings) {
  SglSession s;
  // Integer division drops the fraction toward zero: 7 by 2 gives 3 and -7 by 2 gives -3. A double
  // turns the result into a double from that point on, so 7 2 2.0 goes through 3 to 1.5. With one
  // argument / takes the reciprocal, which is 0 for the int 4 and 0.25 for 4.0.
  struct Case {
    // A > marks a variable that the goal sets, and a * one that covers a run of elements. So (= (a
    // b c) (>*v1 c)) leaves (a b) in v1, and steq does the same with characters, taking ab from
    // abc.
    const wchar_t* goal;
    const wchar_t* v2;  // value of v2 before the goal
    // An empty & succeeds and an empty | fails, while ^ succeeds when none of its goals does. A
    // cond with no clause that applies answers 1, but once a clause's test holds its other goals
    // decide: (cond ((= 1 1) (= 1 2)) (T)) answers 0 without falling through to T.
    int result;
    const wchar_t* v1;  // written value of v1 after it (null: not checked)
  } cases[] = {
      {L"(&)", nullptr, 1, nullptr},
      {L"(|)", nullptr, 0, nullptr},
      {L"(^)", nullptr, 1, nullptr},
      {L"(cond)", nullptr, 1, nullptr},
      {L"()", nullptr, 0, nullptr},
      {L"T", nullptr, 1, nullptr},
      {L"((a) b)", nullptr, 0, nullptr},
      {L"(nosuchpredicate a)", nullptr, 0, nullptr},
      {L"(& (= 1 1) (= 1 2))", nullptr, 0, nullptr},
      {L"(| (= 1 2) (= >v1 x))", nullptr, 1, L"x"},
      {L"(^ (= 1 2) (= 2 3))", nullptr, 1, nullptr},
      {L"(^ (= 1 2) (= 2 2))", nullptr, 0, nullptr},
      {L"(cond ((= 1 2) (= >v1 x)) ((= 1 1) (= >v1 y)))", nullptr, 1, L"y"},
      {L"(cond ((= 1 2)) ((= 2 3)))", nullptr, 1, nullptr},
      {L"(cond (T (= >v1 z)))", nullptr, 1, L"z"},
      {L"(cond ((= 1 1) (= 1 2)) (T))", nullptr, 0, nullptr},
      {L"(+ >v1 1 2)", nullptr, 1, L"3"},
      {L"(+ >v1 1 2.5)", nullptr, 1, L"3.500000"},
      {L"(- >v1 5)", nullptr, 1, L"-5"},
      {L"(- >v1)", nullptr, 1, L"0"},
      {L"(* >v1)", nullptr, 1, L"1"},
      {L"(* >v1 2 3 4)", nullptr, 1, L"24"},
      {L"(/ >v1 7 2)", nullptr, 1, L"3"},
      {L"(/ >v1 -7 2)", nullptr, 1, L"-3"},
      {L"(/ >v1 7 2 2.0)", nullptr, 1, L"1.500000"},
      {L"(/ >v1 7 0)", nullptr, 0, nullptr},
      {L"(/ >v1 7 0.0)", nullptr, 0, nullptr},
      {L"(/ >v1 4)", nullptr, 1, L"0"},
      {L"(/ >v1 0)", nullptr, 1, L"0"},
      {L"(/ >v1 4.0)", nullptr, 1, L"0.250000"},
      {L"(/ >v1 -2147483648 -1)", nullptr, 1, L"-2147483648"},
      {L"(+ >v1 2147483647 1)", nullptr, 1, L"-2147483648"},
      {L"(+ >v1 1 x)", nullptr, 0, nullptr},
      {L"(+ 3 1 2)", nullptr, 1, nullptr},
      {L"(+ 4 1 2)", nullptr, 0, nullptr},
      {L"(< 1 2.5)", nullptr, 1, nullptr},
      {L"(< 1 x)", nullptr, 0, nullptr},
      {L"(<= 1 1.0)", nullptr, 1, nullptr},
      {L"(> 2.5 3)", nullptr, 0, nullptr},
      {L"(>= v2 2)", L"2", 1, nullptr},
      {L"(= (a >v1) (a b))", nullptr, 1, L"b"},
      {L"(= (a b c) (>*v1 c))", nullptr, 1, L"(a b)"},
      {L"(= (a b) (a >*v1))", nullptr, 1, L"(b)"},
      {L"(= (a b) (a b >*v1))", nullptr, 1, L"()"},
      {L"(= (a b) (*v2))", L"(a b)", 1, nullptr},
      {L"(= (a b) (*v2))", L"()", 0, nullptr},
      {L"(= (a b c) (a *v2 c))", L"(b)", 1, nullptr},
      {L"(= v2 (>v1 c))", L"(x c)", 1, L"x"},
      {L"(= 2 2.0)", nullptr, 1, nullptr},
      {L"(= (a) (a b))", nullptr, 0, nullptr},
      {L"(= 0x10 0x10)", nullptr, 0, nullptr},
      {L"(elem >v1 (a b c) 1)", nullptr, 1, L"b"},
      {L"(elem x (a b) 5)", nullptr, 0, nullptr},
      {L"(steq >v1 (ab 5 c v2))", L"(d e)", 1, L"ab5cde"},
      {L"(steq abc (>*v1 c))", nullptr, 1, L"ab"},
      {L"(steq abc (>v1 >v3 >v4))", nullptr, 1, L"a"},
      {L"(steq abc (ab v2))", L"c", 1, nullptr},
      {L"(steq abc (ab v2))", L"d", 0, nullptr},
      {L"(steq 5 (>*v1))", nullptr, 0, nullptr},
  };
  for (auto& c : cases) {
    // A new environment for each case keeps one goal's bindings from reaching the next.
    term* e = s.env(c.v2);
    EXPECT_EQ(sgl1(s.g, s.T(c.goal), e, nullptr, nullptr), c.result) << narrow(c.goal);
    if (c.v1) EXPECT_EQ(s.val(1, e), c.v1) << narrow(c.goal);
  }
}

TEST(Sgl, AtomAndStringWithTheSameTextMatch) {
  SglSession s;
  term* a = A_t(PR(s.g), a_noun);
  term* str = S_t(PR(s.g), SR(s.g), L"noun");
  // Both orders are tried because the two sides are separate arguments, each with its own
  // environment. Null environments are enough, since neither term holds a variable.
  EXPECT_EQ(tmatch(s.g, a, nullptr, str, nullptr), 1);
  EXPECT_EQ(tmatch(s.g, str, nullptr, a, nullptr), 1);
  EXPECT_EQ(tmatch(s.g, str, nullptr, A_t(PR(s.g), a_verb), nullptr), 0);
}

TEST(Sgl, StringPatterns) {
  SglSession s;
  BRegion* r = PR(s.g);
  auto S = [&](const wchar_t* t) { return S_t(r, SR(s.g), t); };
  term* e = nullptr;
  // The run variable takes what the literal c leaves over, so v1 becomes ab. e starts out null, so
  // its address is passed for the match to add the binding.
  EXPECT_EQ(stmatch(s.g, L"abc", tlist(s.g, 2, Pslv_t(r, 1), S(L"c")), &e), 1);
  EXPECT_EQ(std::wstring(t_s(valv(kVarBase + 1, e))), L"ab");

  e = nullptr;
  // Plain variables take one character each here, spreading abc over v1, v2 and v3.
  EXPECT_EQ(stmatch(s.g, L"abc", tlist(s.g, 3, Pv_t(r, 1), Pv_t(r, 2), Pv_t(r, 3)),
                    &e),
            1);
  EXPECT_EQ(std::wstring(t_s(valv(kVarBase + 1, e))), L"a");
  EXPECT_EQ(std::wstring(t_s(valv(kVarBase + 3, e))), L"c");

  e = nullptr;
  // With v4 bound to c beforehand, the pattern means ab followed by c. abc fits it, and abcd has a
  // character left over.
  Setva(r, kVarBase + 4, S(L"c"), &e);
  EXPECT_EQ(stmatch(s.g, L"abc", tlist(s.g, 2, S(L"ab"), Sv_t(r, 4)), &e), 1);
  EXPECT_EQ(stmatch(s.g, L"abcd", tlist(s.g, 2, S(L"ab"), Sv_t(r, 4)), &e), 0);
  EXPECT_EQ(stmatch(s.g, L"", nullptr, &e), 1);
  EXPECT_EQ(stmatch(s.g, L"x", nullptr, &e), 0);
  // A plain variable needs a character to take, so empty text fails here although it matches the
  // empty pattern above.
  EXPECT_EQ(stmatch(s.g, L"", tlist(s.g, 1, Pv_t(r, 5)), &e), 0);

  // stbuild: an unbound variable and a double give nothing.
  term* p = tlist(s.g, 5, S(L"x"), A_t(r, a_noun), Int_t(r, 12), Sv_t(r, 8), Dbl_t(r, 1.5));
  EXPECT_EQ(std::wstring(stbuild(s.g, p, e)), L"xnoun12");
}

TEST(Sgl, InstantiationSplicesAndResolves) {
  SglSession s;
  term* e = s.env(L"(b c)");
  setv(kVarBase + 3, s.T(L"z"), e);
  // *v2 is replaced by the elements of its list and not by the list itself. v3 is replaced at both
  // levels, while >v4 stays as written even though env gave v4 a null binding.
  EXPECT_EQ(std::wstring(Term_st(s.g, SR(s.g), tinst(s.g, s.T(L"(a *v2 d v3 >v4 (v3))"), e))),
            L"(a b c d z >v4 (z))");
  term* bl = altinst(s.g, s.T(L"()"), e);
  EXPECT_EQ(bl, nullptr);
}

TEST(Sgl, RuleFileLoadsAndEvaluates) {
  SglSession s;
  // An indented line continues the definition above it, which is how colour gets its second row.
  // warmth looks v1 up in colour, keeps the answer in v3 and passes it to same. For blue that
  // answer is cold, so (warmth blue cold) holds, and for red it is warm, so (warmth red cold)
  // fails.
  std::string path = s.file("qx_sgl_rules.sgl",
                            "/* colours and a rule */\n"
                            "preds red blue warm cold\n"
                            "same predicate (v1 v2) (= v1 v2)\n"
                            "colour table (red warm)\n"
                            "   (blue cold)\n"
                            "   /* an indented comment */\n"
                            "\n"
                            "warmth predicate (v1 v2)\n"
                            "  (colour v1 >v3)\n"
                            "  (same v3 v2)\n");
  ASSERT_EQ(s.read(path), 1);
  int red = -1;
  EXPECT_EQ(lookat(s.g, L"red", &red), 1);
  struct Case {
    const wchar_t* goals;
    int result;
  } cases[] = {
      {L"(same a a)", 1},     {L"(same a b)", 0},           {L"(colour red warm)", 1},
      {L"(colour blue warm)", 0}, {L"(colour green >v1)", 0}, {L"(warmth blue cold)", 1},
      {L"(warmth red cold)", 0},  {L"(same a a b)", 0},     // more arguments than parameters
  };
  for (auto& c : cases) EXPECT_EQ(sglst(s.g, c.goals), c.result) << narrow(c.goals);

  term* e = s.env();
  // A table can be searched from either column: cold in the second picks the row whose first entry
  // is blue.
  EXPECT_EQ(sgl1(s.g, s.T(L"(colour >v1 cold)"), e, nullptr, nullptr), 1);
  EXPECT_EQ(s.val(1, e), L"blue");

  // The definitions live in permanent storage.
  clear_storage(s.g);
  // The goal is given as text, because terms and environments made before the reset can no longer
  // be used.
  EXPECT_EQ(sglst(s.g, L"(warmth red warm)"), 1);

  testing::internal::CaptureStderr();
  EXPECT_EQ(read_sgl(s.g, L"/nonexistent/qx_rules.sgl"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** read_sgl: file /nonexistent/qx_rules.sgl not found.\n");
}

TEST(Sgl, RecursionWithAndWithoutRec) {
  SglSession s;
  // count goes down to 0 and adds 1 on the way back, so 4 gives 4. It needs rec because v2 and v4
  // of the outer call are used after the inner call returns. showrec and shownon have the same
  // body and differ in rec alone, so their output shows what the word does.
  std::string path = s.file("qx_sgl_rec.sgl",
                            "count predicate rec (v1 v2)\n"
                            "  (cond ((= v1 0) (= v2 0))\n"
                            "        (T (- >v3 v1 1) (count v3 >v4) (+ v2 v4 1)))\n"
                            "showrec predicate rec (v1) (cond ((= v1 0)) (T (prt v1) (showrec 0) (prt v1)))\n"
                            "shownon predicate (v1) (cond ((= v1 0)) (T (prt v1) (shownon 0) (prt v1)))\n"
                            "loop predicate (v1) (loop v1)\n");
  ASSERT_EQ(s.read(path), 1);
  term* e = s.env();
  EXPECT_EQ(sgl1(s.g, s.T(L"(count 4 >v1)"), e, nullptr, nullptr), 1);
  EXPECT_EQ(s.val(1, e), L"4");

  s.out();
  // The call prints 5, runs the inner call with 0, which prints nothing, and then prints its own
  // v1 once more.
  EXPECT_EQ(sglst(s.g, L"(showrec 5)"), 1);
  EXPECT_EQ(s.out(), L"55");  // each call has its own bindings
  EXPECT_EQ(sglst(s.g, L"(shownon 5)"), 1);
  EXPECT_EQ(s.out(), L"50");  // the inner call's parameter is seen afterwards

  // A call that never ends fails at the nesting bound instead of crashing.
  testing::internal::CaptureStderr();
  EXPECT_EQ(sglst(s.g, L"(loop 1)"), 0);
  std::string msg = testing::internal::GetCapturedStderr();
  EXPECT_NE(msg.find("nesting deeper"), std::string::npos) << msg;
  // The depth has to return to 0 after the failure; a remainder would bring the bound nearer for
  // the goals that follow.
  EXPECT_EQ(s.g->gtabs->depth, 0);
  EXPECT_EQ(sglst(s.g, L"(count 2 2)"), 1);  // the session is still usable
}

// A predicate without "rec" keeps its binding list between calls. Whatever
// the previous segment left there must not be read after the temporary
// storage is reset; under the sanitizers the old blocks are really freed.
TEST(Sgl, NonRecBindingsSurviveNoStorageReset) {
  SglSession s(1 << 20);
  // keep prints v3 before setting it, so a value left from an earlier call would show in the
  // output. It then sets v3 to a list of v1 twice and passes that out through v2.
  std::string path = s.file("qx_sgl_stale.sgl",
                            "keep predicate (v1 v2) (prt v3) (= >v3 (v1 v1)) (= v2 v3)\n");
  ASSERT_EQ(s.read(path), 1);
  term* e = s.env();
  EXPECT_EQ(sgl1(s.g, s.T(L"(keep (a b) >v1)"), e, nullptr, nullptr), 1);
  EXPECT_EQ(s.val(1, e), L"((a b) (a b))");
  // Drop the segment's storage for good: the old blocks are freed.
  tfree_storage(s.g);
  ASSERT_EQ(tallocate_storage(s.g), 1);
  // The old environment lay in the storage just freed, so a new one is needed before the next
  // goal.
  e = s.env();
  EXPECT_EQ(sgl1(s.g, s.T(L"(keep c >v1)"), e, nullptr, nullptr), 1);
  EXPECT_EQ(s.val(1, e), L"(c c)");
  EXPECT_EQ(s.out(), L"()()");  // v3 starts each outermost call empty
}

TEST(Sgl, DefinitionsAndTheirFailures) {
  SglSession s;
  int type = 0;
  // The type word is looked for at the head of the definition. The second call finds a parameter
  // list there instead and answers 0.
  EXPECT_EQ(sgltype(s.T(L"(table (a))"), &type), 1);
  EXPECT_EQ(type, a_table);
  EXPECT_EQ(sgltype(s.T(L"((v1) (= v1 1))"), &type), 0);

  testing::internal::CaptureStderr();
  // x is not a variable, so the parameter list is turned down. defpred answers 1 all the same; the
  // failure shows in the message and in the goal below, which answers 0.
  EXPECT_EQ(defpred(s.g, L"bad", s.T(L"((v1 x) (= v1 x))")), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "***mkalist: The variable list (v1 x) has a non-variable: x\n");
  EXPECT_EQ(sglst(s.g, L"(bad 1 2)"), 0);

  // A definition of an unknown type.
  int foo = adatom(s.g, L"foo");
  // Puts a definition straight into the atom's slot, with a_noun where a type such as a_table
  // belongs. The cell is made in PptStorage, where it lasts as long as the slot that points to it.
  s.g->atdefs[foo] = iCons(&s.g->PptStorage, a_noun, nullptr);
  // Drops anything printed so far, so that the comparison below sees this one message.
  s.out();
  EXPECT_EQ(sglst(s.g, L"(foo)"), 0);
  EXPECT_EQ(s.out(), L"foo has bad predicate type.\n");

  // A later definition replaces the earlier one.
  EXPECT_EQ(defpred(s.g, L"two", s.T(L"(table (1))")), 1);
  EXPECT_EQ(defpred(s.g, L"two", s.T(L"(table (2))")), 1);
  EXPECT_EQ(sglst(s.g, L"(two 1)"), 0);
  EXPECT_EQ(sglst(s.g, L"(two 2)"), 1);

  // The bindings of a predicate: parameters first, then the goals'
  // variables without run variables, each once.
  term* bl = mkalist(s.g, PR(s.g), s.T(L"(v2 v1)"), s.T(L"((= >v3 (*v4 <v5 >*v6 v1)) (= v3 v7))"));
  // v1 and v3 each occur twice but get one entry. >*v6 gets none, whereas v4 is listed although it
  // is written *v4.
  EXPECT_EQ(std::wstring(Term_st(s.g, SR(s.g), bl)), L"([v2 ()] [v1 ()] [v3 ()] [v4 ()] [v5 ()] [v7 ()])");
}

// A fake lexicon subsystem for lextables: one key, loads counted.
int loads = 0;
// Answers 0 for a name containing "missing" or a mode other than 2, and otherwise counts the load.
// The pointer handed out is the address of a static int, a mere handle that must not be read as a
// lexicon.
int fake_load(sgh*, cst name, lexicon** lex, int mode) {
  if (std::wcsstr(name, L"missing") || mode != 2) return 0;
  ++loads;
  static int dummy;
  *lex = reinterpret_cast<lexicon*>(&dummy);
  return 1;
}
// Knows the word red alone and returns its two values as one string with a blank between them.
// Null means that the word has no entry.
st fake_look(sgh* g, cst word, lexicon*) {
  if (std::wcscmp(word, L"red") == 0) return Mkst(SR(g), L"warm bright");
  return nullptr;
}

TEST(Sgl, LextablesLoadEachLexiconOnce) {
  // The hooks are set without a session and so outlast one. The present ones are saved here and
  // put back at the end for the tests that follow.
  SglLexLoad load0;
  SglLexLook look0;
  sgl_getlexhooks(&load0, &look0);
  sgl_lexhooks(fake_load, fake_look);
  {
    SglSession s;
    testing::internal::CaptureStderr();
    // readpred answers 1 even though the lexicon cannot be opened. The failure shows in the
    // message and in the definition slot of terms, which stays null.
    EXPECT_EQ(readpred(s.g, L"terms lextable /tmp/qxmissing.lx"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** defpred.  Cannot open file /tmp/qxmissing.lx.\n");
    int a = -1;
    ASSERT_EQ(lookat(s.g, L"terms", &a), 1);
    EXPECT_EQ(s.g->atdefs[a], nullptr);
  }
  loads = 0;
  static int run = 0;  // a new base name per run: the loaded list lives for the process
  std::wstring def = L"terms lextable /data/qxterms" + std::to_wstring(++run) + L".lx";
  // The second session defines the same lexicon again and has to be served from the loaded list,
  // so the count ends at 1 and not 2.
  for (int session = 0; session < 2; ++session) {
    SglSession s;
    EXPECT_EQ(readpred(s.g, def.c_str()), 1);
    term* e = s.env();
    EXPECT_EQ(sgl1(s.g, s.T(L"(terms red >v1 >v2)"), e, nullptr, nullptr), 1);
    // The looked-up string is split at its blank, so warm goes to v1 and bright to v2.
    EXPECT_EQ(s.val(2, e), L"bright");
    EXPECT_EQ(sglst(s.g, L"(terms blue >v1 >v2)"), 0);
    EXPECT_EQ(sglst(s.g, L"(terms red >v1)"), 0);  // two values, one pattern
  }
  EXPECT_EQ(loads, 1);
  sgl_lexhooks(load0, look0);
}

TEST(Sgl, Calculator) {
  SglSession s;
  // Powers group from the right: (** 2 3 2) is 2 to the 9th, 512, where grouping from the left
  // would give 64. A zero divisor is passed over, so (/ 4 0 2) gives 2, and (/ 0) gives 0. sqrt
  // and the bare x yield 0, and ceil and T use their first argument alone.
  struct Case {
    const wchar_t* text;
    double value;
  } cases[] = {
      {L"(** 2 3 2)", 512},      {L"(- 5)", -5},          {L"(/ 4 0 2)", 2},
      {L"(floor 2.7)", 2},       {L"(sqrt 4)", 0},        {L"(+ 1 2 3.5)", 6.5},
      {L"(* 2 (+ 1 2))", 6},     {L"(/ 4)", 0.25},        {L"(/ 0)", 0},
      {L"pi", 2 * std::asin(1.0)}, {L"(log e)", 1},       {L"(** 3)", 3},
      {L"(T 7 8)", 7},           {L"x", 0},               {L"(ceil 1.2 9)", 2},
  };
  for (auto& c : cases) EXPECT_NEAR(tcalc(s.g, s.T(c.text)), c.value, 1e-12) << narrow(c.text);
}

TEST(Sgl, SingleEnvironmentMatchers) {
  SglSession s;
  BRegion* r = PR(s.g);
  term* e = nullptr;
  // The pattern comes first and the data second, with one environment for both.
  EXPECT_EQ(t_match(s.g, s.T(L"(a >v1 c)"), s.T(L"(a b c)"), &e), 1);
  EXPECT_EQ(s.val(1, e), L"b");
  EXPECT_EQ(t_match(s.g, Int_t(r, 1), Int_t(r, 1), &e), 0);  // numbers never match
  EXPECT_EQ(t_match(s.g, nullptr, nullptr, &e), 1);

  e = nullptr;
  // >v2 binds v2 to the text, and the plain v2 below is compared with that binding, so these calls
  // depend on their order.
  EXPECT_EQ(tmatst(s.g, Pv_t(r, 2), L"text", &e), 1);
  EXPECT_EQ(std::wstring(t_s(valv(kVarBase + 2, e))), L"text");
  EXPECT_EQ(tmatst(s.g, Sv_t(r, 2), L"text", &e), 1);
  EXPECT_EQ(tmatst(s.g, A_t(r, a_noun), L"noun", &e), 1);
  // One matching element is enough, wherever it stands: noun is the second here.
  EXPECT_EQ(tmatlst(s.g, s.T(L"(verb noun)"), L"noun", &e), 1);
  EXPECT_EQ(tmatlst(s.g, s.T(L"(verb adj)"), L"noun", &e), 0);
  // The second operand is an atom number, and a string with the same text as that atom's name
  // counts as a match.
  EXPECT_EQ(tmateq(s.g, S_t(r, SR(s.g), L"verb"), a_verb, &e), 1);
  EXPECT_EQ(tmateq(s.g, Pv_t(r, 3), a_verb, &e), 1);
  EXPECT_EQ(tmateq(s.g, Sv_t(r, 3), a_verb, &e), 1);
  EXPECT_EQ(tmatint(s.g, Pv_t(r, 4), 42, &e), 1);
  // v4 holds 42 from the line above, so this compares with the binding and does not set it.
  EXPECT_EQ(tmatint(s.g, Sv_t(r, 4), 42, &e), 1);
  EXPECT_EQ(tmatint(s.g, Int_t(r, 41), 42, &e), 0);
}

}  // namespace
