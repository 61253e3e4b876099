// S-expressions: token forms, list reading with and without dotted pairs,
// the writers' escapes, bad text, and write-then-read over generated terms.
#include "base/sexpr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/atname.h"
#include "base/atom.h"
#include "base/list.h"
#include "base/output.h"
#include "base/region.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/wstr.h"

using namespace qx;

namespace {

// Checks that text read into terms and terms written back to text agree, first case by case and
// then over random terms. Each test opens a session of its own, which owns one sgh and has to run
// tallocate_storage, pallocate_storage and init_atomtab before any term is made. read and text go
// from text to term and back, while printed takes the way through the output buffer of the same
// sgh. The terms are built in the session's regions, so they must not be used once the session has
// ended or clear_storage has run.
struct SxSession {
  sgh* g = getsgh();
  SxSession() {
    EXPECT_EQ(tallocate_storage(g), 1);
    EXPECT_EQ(pallocate_storage(g), 1);
    EXPECT_EQ(init_atomtab(g), 1);
  }
  ~SxSession() { sghfree(g); }
  BRegion* r() { return PR(g); }
  WRegion* sr() { return SR(g); }
  int atom(const wchar_t* name) { return adatom(g, name); }
  term* read(const std::wstring& s) { return St_term(g, r(), sr(), s.c_str()); }
  std::wstring text(const term* t) { return Term_st(g, sr(), t); }
  // Conses from the last element to the first, so the list keeps the order of xs: {a, b} makes (b)
  // and then (a b). An empty xs gives null, the empty list.
  term* L(std::initializer_list<term*> xs) {
    term* l = nullptr;
    for (auto it = std::rbegin(xs); it != std::rend(xs); ++it) l = Cons(r(), *it, l);
    return l;
  }
  // Setting rsmode to 1 sends Printo's output to the buffer between rsbase and rsfree, and winding
  // rsfree back first leaves only this call's text in it. The result is a copy, so a later call
  // may overwrite the buffer. rsmode stays 1 afterwards.
  std::wstring printed(const term* t, int bare) {
    g->rsmode = 1;
    g->rsfree = g->rsbase;
    Printo(g, t, bare);
    return std::wstring(g->rsbase, g->rsfree);
  }
};

// Failure messages are narrow streams, so wide text goes through gtest's printer before it is
// streamed into one.
std::string P(const std::wstring& s) { return testing::PrintToString(s); }

}  // namespace

// One token read alone: the kind of term and its value.
TEST(Sexpr, TokenForms) {
  SxSession s;
  // Only the column chosen by the tag is compared: d for T_DOUBLE, text for T_STRING and n for the
  // rest. Variable numbers are stored with 10000 added, so v3 gives 10003, while _12 gives atom
  // number 12 with no offset. Near misses such as 12ab, 5.2x and 0xFF stay strings, yet 0x1fz
  // still reads as 31.
  struct {
    const wchar_t* tok;
    uint32_t tag;
    int n;                // atom number, int, xint, stored variable number
    double d;             // doubles
    const wchar_t* text;  // strings
  } cases[] = {
      {L"-5", T_INT, -5, 0, nullptr},       {L"5.25", T_DOUBLE, 0, 5.25, nullptr},
      {L"5.", T_DOUBLE, 0, 5.0, nullptr},   {L"-0.5", T_DOUBLE, 0, -0.5, nullptr},
      {L".5", T_STRING, 0, 0, L".5"},       {L"+5", T_STRING, 0, 0, L"+5"},
      {L"_12", T_ATOM, 12, 0, nullptr},     {L"v3", T_SVAR, 10003, 0, nullptr},
      {L">v3", T_PVAR, 10003, 0, nullptr},  {L"<v3", T_GVAR, 10003, 0, nullptr},
      {L"*v3", T_SLVAR, 10003, 0, nullptr}, {L">*v3", T_PSLVAR, 10003, 0, nullptr},
      {L"v", T_ATOM, a_v, 0, nullptr},      {L"det", T_ATOM, a_det, 0, nullptr},
      {L"0x1f", T_XINT, 31, 0, nullptr},    {L"0x1fz", T_XINT, 31, 0, nullptr},
      {L"0x", T_XINT, 0, 0, nullptr},       {L"0xFF", T_STRING, 0, 0, L"0xFF"},
      {L"1e5", T_STRING, 0, 0, L"1e5"},     {L"vx", T_STRING, 0, 0, L"vx"},
      {L"12ab", T_STRING, 0, 0, L"12ab"},   {L"5.2x", T_STRING, 0, 0, L"5.2x"},
      {L"a\\ b", T_STRING, 0, 0, L"a b"},   {L"\\(", T_STRING, 0, 0, L"("},
      {L"\\.", T_STRING, 0, 0, L"."},       {L"\"abc", T_STRING, 0, 0, L"\"abc"},
  };
  for (auto& c : cases) {
    term* t = s.read(c.tok);
    // This has to stop the test, since the checks below dereference t.
    ASSERT_NE(t, nullptr) << P(c.tok);
    EXPECT_EQ(t->tag, c.tag) << P(c.tok);
    if (c.tag == T_DOUBLE) {
      EXPECT_DOUBLE_EQ(t->d, c.d) << P(c.tok);
    } else if (c.tag == T_STRING) {
      EXPECT_STREQ(t->s, c.text) << P(c.tok);
    } else {
      EXPECT_EQ(t->n, c.n) << P(c.tok);
    }
  }
}

TEST(Sexpr, NumbersSwitchOff) {
  SxSession s;
  for (const wchar_t* tok : {L"v3", L"_12", L"-5", L"7"}) {
    // The 0 is the switch for numbers. It turns off the variable form v3 as well, although the
    // switch for variables after it is 1.
    term* t = Sdt_term(s.g, s.r(), s.sr(), tok, 1, 0, 1);
    EXPECT_TRUE(isstring(t)) << P(tok);
  }
  // The hex form does not depend on the number switch, so 0x1f is still an xint.
  EXPECT_TRUE(isxint(Sdt_term(s.g, s.r(), s.sr(), L"0x1f", 1, 0, 1)));
  EXPECT_TRUE(isstring(Sdt_term(s.g, s.r(), s.sr(), L"v3", 1, 1, 0)));  // variables off
}

TEST(Sexpr, ListsAndDottedPairs) {
  SxSession s;
  int a = s.atom(L"a"), b = s.atom(L"b"), c = s.atom(L"c");
  term* t = s.read(L"(a b . c)");
  ASSERT_TRUE(ispair(t));
  EXPECT_TRUE(ateq(car(t), a));
  EXPECT_TRUE(ateq(cadr(t), b));
  EXPECT_TRUE(ateq(cddr(t), c));  // the chain ends in the atom itself
  EXPECT_EQ(s.text(t), L"(a b . c)");

  // With the first switch at 0 the dot is an ordinary token, so the same text gives a flat list of
  // four with the string "." in third place.
  term* u = Sdt_term(s.g, s.r(), s.sr(), L"(a b . c)", 0, 1, 1);
  ASSERT_EQ(tlength(u), 4);
  EXPECT_TRUE(isstring(car(cddr(u))));
  EXPECT_STREQ(t_s(car(cddr(u))), L".");

  // The junk start value shows that a failing read stores null itself. The text fails because two
  // items follow the dot.
  term* out = reinterpret_cast<term*>(1);
  cst p = L"(a . b c)";
  EXPECT_EQ(St_to_term(s.g, s.r(), s.sr(), &p, &out), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(s.text(s.read(L"((a) (b (c)) ())")), L"((a) (b (c)) ())");
}

TEST(Sexpr, EmptyListsEmptyTextAndUnclosedLists) {
  SxSession s;
  for (const wchar_t* txt : {L"()", L"( )", L"  (\t\n)  "}) {
    cst p = txt;
    // A result of 1 with a null term means an empty list, unlike the blank text below, which gives
    // 0. Starting from a junk pointer proves that the null was stored by the reader.
    term* t = reinterpret_cast<term*>(1);
    EXPECT_EQ(St_to_term(s.g, s.r(), s.sr(), &p, &t), 1) << P(txt);
    EXPECT_EQ(t, nullptr) << P(txt);
  }
  cst p = L"   ";
  term* t;
  EXPECT_EQ(St_to_term(s.g, s.r(), s.sr(), &p, &t), 0);
  EXPECT_STREQ(t_s(s.read(L"")), L"");  // St_term's empty-string answer

  s.atom(L"a");
  s.atom(L"b");
  p = L"(a b";
  EXPECT_EQ(St_to_term(s.g, s.r(), s.sr(), &p, &t), 0);
  int ok = -1;
  // St_fgterm keeps what it had read when the text ran out: the unclosed list comes back as (a b)
  // and ok is set to 0. Starting ok at -1 tells a stored 0 from an untouched flag.
  term* f = St_fgterm(s.g, s.r(), s.sr(), L"  (a b", &ok);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(s.text(f), L"(a b)");
  EXPECT_EQ(s.text(St_fterm(s.g, s.r(), s.sr(), L"(a b)")), L"(a b)");
  // A closing parenthesis with nothing open gives an empty string here, not null.
  EXPECT_STREQ(t_s(St_fterm(s.g, s.r(), s.sr(), L")")), L"");
}

TEST(Sexpr, TextPointerAdvancesOneItemAtATime) {
  SxSession s;
  s.atom(L"a");
  cst p = L" a (b c) 7 ";
  term* t;
  ASSERT_EQ(St_to_term(s.g, s.r(), s.sr(), &p, &t), 1);
  EXPECT_EQ(s.text(t), L"a");
  // p was left behind the first item, so the same call now goes on with (b c).
  ASSERT_EQ(St_to_term(s.g, s.r(), s.sr(), &p, &t), 1);
  EXPECT_EQ(s.text(t), L"(b c)");
  // St_lterm gathers all items of the text into one list, so the text needs no outer parentheses.
  // Text that starts with a stray ")" gives null, as the next line shows.
  EXPECT_EQ(s.text(St_lterm(s.g, s.r(), s.sr(), L"a (b c) 7")), L"(a (b c) 7)");
  EXPECT_EQ(St_lterm(s.g, s.r(), s.sr(), L")"), nullptr);
}

// Bad text gives the reader's answer and never reads past the terminator:
// every text is copied into a heap block of its exact size, so the address
// sanitizer sees any overrun.
TEST(Sexpr, BadTextNeverReadsPastTheEnd) {
  SxSession s;
  // ok is the expected answer for the first item alone, which is why (a)) succeeds despite its
  // extra parenthesis. A lone dot in parentheses is accepted, but a dot after an element needs
  // exactly one item behind it.
  struct {
    const wchar_t* text;
    int ok;
  } cases[] = {
      {L"abc\\", 1},  {L"(a \\", 0}, {L"\\", 1},     {L")", 0},     {L"))(", 0},  {L"(((a", 0},
      {L"(a))", 1},   {L"\"abc", 1}, {L"(\"a b", 0}, {L"( . )", 1}, {L"(a .", 0}, {L"(a . )", 0},
      {L"(a . b", 0}, {L"\\(", 1},   {L"(\\", 0},    {L"0x", 1},    {L"(_", 0},   {L"-", 1},
  };
  for (auto& c : cases) {
    // The count includes the terminator, so the terminator is the last element of the block.
    size_t n = std::wcslen(c.text) + 1;
    std::unique_ptr<wchar_t[]> buf(new wchar_t[n]);
    std::wmemcpy(buf.get(), c.text, n);
    cst p = buf.get();
    term* t;
    EXPECT_EQ(St_to_term(s.g, s.r(), s.sr(), &p, &t), c.ok) << P(c.text);
    EXPECT_LE(p, buf.get() + n - 1) << P(c.text);
    // The results of these two readers are not compared; the calls run so that an overrun in them
    // would be caught too.
    St_fterm(s.g, s.r(), s.sr(), buf.get());
    St_lterm(s.g, s.r(), s.sr(), buf.get());
  }
  // A lone trailing backslash ends the token.
  EXPECT_STREQ(t_s(s.read(L"abc\\")), L"abc");
}

TEST(Sexpr, DeepNestingIsRefusedNotCrashed) {
  SxSession s;
  // Depth 200000 must be refused with 0 and depth 500 must be read, so the reader's nesting limit
  // has to lie between the two.
  std::wstring deep(200000, L'(');
  deep += L"x";
  deep += std::wstring(200000, L')');
  cst p = deep.c_str();
  term* t;
  EXPECT_EQ(St_to_term(s.g, s.r(), s.sr(), &p, &t), 0);
  std::wstring ok(500, L'(');
  ok += L"x" + std::wstring(500, L')');
  p = ok.c_str();
  EXPECT_EQ(St_to_term(s.g, s.r(), s.sr(), &p, &t), 1);
}

TEST(Sexpr, LongListsNeedNoDeepStack) {
  SxSession s;
  term* l = nullptr;
  // The length lies along the cdr chain, not in nesting. A writer, reader or term_eq that recursed
  // once for each cdr would need 100000 frames here.
  for (int i = 0; i < 100000; ++i) l = Cons(s.r(), Int_t(s.r(), i % 10), l);
  std::wstring text = s.text(l);
  cst p = text.c_str();
  term* back;
  ASSERT_EQ(St_to_term(s.g, s.r(), s.sr(), &p, &back), 1);
  EXPECT_EQ(tlength(back), 100000);
  EXPECT_TRUE(term_eq(l, back));
}

TEST(Sexpr, WritersAndTheirEscapes) {
  SxSession s;
  int a = s.atom(L"a");
  term* l = s.L({A_t(s.r(), a), S_t(s.r(), s.sr(), L"b c"), Int_t(s.r(), 5), Dbl_t(s.r(), 2.5)});
  // Term_st writes the blank inside a string as it is, so this list of four looks like five items.
  // Lterm_st escapes that blank and leaves off the outer parentheses.
  EXPECT_EQ(s.text(l), L"(a b c 5 2.500000)");
  EXPECT_STREQ(Lterm_st(s.g, s.sr(), l), L"a b\\ c 5 2.500000");

  int xy = s.atom(L"x y");
  EXPECT_EQ(s.text(s.L({A_t(s.r(), xy), Int_t(s.r(), 1)})), L"(x\\ y 1)");
  // Appending keeps building the same open string after an escaped name.
  WRegion* r = s.sr();
  // The start has to be noted before the first append, because r->free moves on as text is added;
  // rterm then finishes the string that began here.
  wchar_t* start = r->free;
  Staddterm(s.g, r, A_t(s.r(), xy));
  Stadd(r, L"+");
  Staddterm(s.g, r, A_t(s.r(), a));
  EXPECT_STREQ(rterm(r, start), L"x\\ y+a");

  EXPECT_STREQ(A_st(s.g, r, a), atint_st(s.g, a));  // the name itself, not a copy
  EXPECT_EQ(A_st(s.g, r, a), atint_st(s.g, a));
  EXPECT_STREQ(A_st(s.g, r, xy), L"x\\ y");
  // A number with no atom behind it is written in the same form that the reader takes for an atom
  // number, as in _12.
  EXPECT_STREQ(A_st(s.g, r, 99999), L"_99999");
  EXPECT_STREQ(At_st(s.g, r, nullptr), L"()");

  // A negative item number puts ^ before the bracket, and a number in the variable range is
  // written as the variable, so 10003 gives v3.
  EXPECT_EQ(s.text(iCons(s.r(), -a_det, Int_t(s.r(), 1))), L"^[det 1]");
  EXPECT_EQ(s.text(iCons(s.r(), 10003, Int_t(s.r(), 1))), L"[v3 1]");
  EXPECT_EQ(s.text(s.L({Sv_t(s.r(), 3), Pv_t(s.r(), 4), Gv_t(s.r(), 5), Slv_t(s.r(), 6), Pslv_t(s.r(), 7)})),
            L"(v3 >v4 <v5 *v6 >*v7)");
  EXPECT_EQ(s.text(U_t(s.r(), a_det, nullptr)), L"*det*");
  // No atom has the number 99999, so a fixed word is written in place of the name.
  EXPECT_EQ(s.text(U_t(s.r(), 99999, nullptr)), L"*uterm*");
  EXPECT_EQ(s.text(Xint_t(s.r(), 255)), L"ff");
  EXPECT_EQ(s.text(eCons(s.r(), Int_t(s.r(), 3), nullptr)), L"3");

  EXPECT_STREQ(Aterm_st(s.g, 0, r, Int_t(s.r(), 7)), L"7");
  // Aterm_st writes single tokens; null and lists both give the question marks.
  EXPECT_STREQ(Aterm_st(s.g, 0, r, nullptr), L"???");
  EXPECT_STREQ(Aterm_st(s.g, 0, r, s.L({Int_t(s.r(), 1)})), L"???");
  term* str = S_t(s.r(), r, L"txt");
  // The second argument tells whether the string's own characters may be returned. With 1 the
  // result shares memory with str, and with 0 it is at another address.
  EXPECT_EQ(Aterm_st(s.g, 1, r, str), str->s);
  EXPECT_NE(Aterm_st(s.g, 0, r, str), str->s);
}

TEST(Sexpr, PrintoEscapesForReadingBack) {
  SxSession s;
  term* str = S_t(s.r(), s.sr(), L"a(b c)\\\\");  // S_t keeps the escaped backslash
  // With bare 0 the parentheses, the blank and the backslash each get an escape. With bare 1 the
  // text comes out plain and ends in one backslash.
  EXPECT_EQ(s.printed(str, 0), L"a\\(b\\ c\\)\\\\");
  EXPECT_EQ(s.printed(str, 1), L"a(b c)\\");
  EXPECT_EQ(s.printed(Xint_t(s.r(), 255), 0), L"0xff");
  // 1e300 has 301 digits before the point; the point and six decimals bring that to 308
  // characters.
  EXPECT_EQ(s.printed(Dbl_t(s.r(), 1e300), 0).size(), 308u);  // huge doubles come out whole
}

TEST(Sexpr, PairPrinters) {
  SxSession s;
  int a = s.atom(L"a");
  s.g->rsmode = 1;
  list* l = vlist(s.r(), 3, L"k1", Int_t(s.r(), 4), L"k2");
  Pranlist(s.g, l);
  // Items are taken in twos as label and value. The odd third item is still printed as a label,
  // with no value and no newline after it.
  EXPECT_EQ(std::wstring(s.g->rsbase, s.g->rsfree), L"k1: 4\nk2: ");
  // Without this the first printer's text would still stand in front of the second's.
  s.g->rsfree = s.g->rsbase;
  Pr2tml(s.g, s.L({A_t(s.r(), a), Int_t(s.r(), 1), Int_t(s.r(), 2)}));
  EXPECT_EQ(std::wstring(s.g->rsbase, s.g->rsfree), L"a: 1\n2: ");
}

// Write-then-read gives back the same term, for a seeded mix of atoms,
// strings, ints, doubles, nested and dotted lists, through each writer with
// the strings it can carry.
namespace {

// Makes random terms that survive writing and reading. The usable atoms are gathered once in the
// constructor, so names must be entered in the session before a Gen is made. The same seed and the
// same atom table give the same terms again.
struct Gen {
  SxSession& s;
  std::mt19937 rng;
  std::vector<int> atoms;
  bool blanks;  // strings may hold blanks and parentheses
  Gen(SxSession& s, unsigned seed, bool blanks) : s(s), rng(seed), blanks(blanks) {
    for (int a = 0; a < s.g->atcount; ++a) {
      cst n = atint_st(s.g, a);
      // Names the reader cannot give back: "(" or ")" first, ".", a "\".
      if (!*n || n[0] == L'(' || n[0] == L')' || std::wcscmp(n, L".") == 0 || std::wcschr(n, L'\\')) continue;
      atoms.push_back(a);
    }
  }
  int pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
  // Makes q followed by up to five characters from alpha, and starts over when the result names an
  // atom. The leading q keeps the text from taking a number, variable or hex form or starting with
  // a parenthesis, so it reads back as a string.
  term* str() {
    for (;;) {
      std::wstring w = L"q";
      const wchar_t* alpha = blanks ? L"abxyz ()." : L"abxyz.-_";
      int len = pick(6);
      for (int i = 0; i < len; ++i) w.push_back(alpha[pick(static_cast<int>(std::wcslen(alpha)))]);
      int dummy;
      if (lookat(s.g, w.c_str(), &dummy)) continue;  // would read back as the atom
      // w holds at least the q, so back() is valid even when len is 0.
      if (w.back() == L' ') w.back() = L'z';
      return S_t(s.r(), s.sr(), w.c_str());
    }
  }
  term* atomic() {
    switch (pick(4)) {
      case 0:
        return A_t(s.r(), atoms[static_cast<size_t>(pick(static_cast<int>(atoms.size())))]);
      case 1:
        return str();
      case 2:
        // The cast can give a negative number and % keeps its sign, so the values run from
        // -3000000 to 1000000.
        return Int_t(s.r(), static_cast<int>(rng()) % 2000001 - 1000000);
      default:
        // Steps of an eighth have at most three decimals, so the six decimals written hold the
        // value exactly. The range is -12500 to 12500.
        return Dbl_t(s.r(), (static_cast<int>(rng() % 200001) - 100000) / 8.0);
    }
  }
  // Gives an atomic term at depth 0 and about one time in three above it. Otherwise it conses up
  // to four items, each one level shallower, onto null or a dotted end. With n at 0 the result is
  // the empty list, and the n > 0 test keeps a dotted end from standing without an element before
  // it.
  term* any(int depth) {
    if (depth == 0 || pick(3) == 0) return atomic();
    int n = pick(5);
    term* tail = pick(4) == 0 && n > 0 ? atomic() : nullptr;  // a dotted end
    for (int i = 0; i < n; ++i) tail = Cons(s.r(), any(depth - 1), tail);
    return tail;
  }
};

// term_eq, but doubles need only agree to the six decimals written.
bool same(const term* a, const term* b) {
  // The loop follows cdr and recurses into car alone, so stack use grows with nesting and not with
  // length. Afterwards a and b are what ended the chains, null or a dotted end, and a double there
  // still gets the tolerance.
  while (ispair(a) && ispair(b)) {
    if (!same(a->car, b->car)) return false;
    a = a->cdr;
    b = b->cdr;
  }
  if (isdouble(a) && isdouble(b)) return std::fabs(a->d - b->d) < 1e-9;
  return term_eq(a, b);
}

}  // namespace

TEST(Sexpr, WriteThenReadGivesTheSameTerm) {
  SxSession s;
  s.atom(L"x y");  // a name that needs escapes
  // With q in the atom table, str has to reject a bare q, which would read back as this atom.
  s.atom(L"q");
  struct Writer {
    const char* name;
    bool blanks;
    std::wstring (*write)(SxSession&, const term*);
  } writers[] = {
      {"Staddterm", false, [](SxSession& s, const term* t) { return std::wstring(Term_st(s.g, s.sr(), t)); }},
      {"Staddbterm", false,
       [](SxSession& s, const term* t) {
         wchar_t* start = s.sr()->free;
         Staddbterm(s.g, s.sr(), t);
         return std::wstring(rterm(s.sr(), start));
       }},
      {"Printt", true, [](SxSession& s, const term* t) { return s.printed(t, 0); }},
  };
  for (const Writer& w : writers) {
    // Strings with blanks and parentheses go to the third writer alone, whose bare argument of 0
    // makes Printo escape them.
    Gen gen(s, 20261227, w.blanks);
    for (int i = 0; i < 3000; ++i) {
      term* t = gen.any(4);
      std::wstring text = w.write(s, t);
      cst p = text.c_str();
      term* back = reinterpret_cast<term*>(1);
      ASSERT_EQ(St_to_term(s.g, s.r(), s.sr(), &p, &back), 1) << w.name << " " << P(text);
      ASSERT_TRUE(same(t, back)) << w.name << " wrote " << P(text) << ", read back " << P(Term_st(s.g, s.sr(), back));
      // Resets the storage that the round's terms were built in, so it has to come after the
      // comparison and its failure message.
      clear_storage(s.g);
    }
  }
}

TEST(Sexpr, WriteThenReadExceptions) {
  SxSession s;
  s.atom(L"a");
  // The written form has no mark that tells a string from an atom or a number, so the reader
  // decides by the look of the text alone.
  auto back = [&](const term* t) { return s.read(Term_st(s.g, s.sr(), t)); };
  // A string that names an atom or has a number form does not come back.
  EXPECT_TRUE(isatom(back(S_t(s.r(), s.sr(), L"a"))));
  EXPECT_TRUE(isint(back(S_t(s.r(), s.sr(), L"12"))));
  // Doubles come back rounded to six decimals; xints as ints or strings.
  EXPECT_NEAR(term_double(back(Dbl_t(s.r(), 1.0 / 3))), 0.333333, 1e-12);
  // Term_st writes hex digits without a prefix: 16 becomes 10, which reads as an int, and 255
  // becomes ff, which reads as a string. Printo writes 0xff, which keeps the type.
  EXPECT_TRUE(isint(back(Xint_t(s.r(), 16))));
  EXPECT_TRUE(isstring(back(Xint_t(s.r(), 255))));
  EXPECT_TRUE(isxint(s.read(s.printed(Xint_t(s.r(), 255), 0))));
  // A "\" in a string is taken for an escape; blanks split a bare string.
  EXPECT_STREQ(t_s(back(S_t(s.r(), s.sr(), L"a\\\\b"))), L"ab");
  EXPECT_FALSE(term_eq(back(S_t(s.r(), s.sr(), L"b c")), S_t(s.r(), s.sr(), L"b c")));
  // A name beginning with "(" comes back as a string; "." in a list is the
  // dotted-pair mark.
  int paren = s.atom(L"(x"), dot = s.atom(L".");
  term* pb = back(A_t(s.r(), paren));
  EXPECT_TRUE(isstring(pb));
  EXPECT_STREQ(t_s(pb), L"(x");
  // Three elements go in, but the middle one is written as a bare dot, so what comes back is one
  // pair with noun as its cdr.
  term* dl = s.L({A_t(s.r(), a_det), A_t(s.r(), dot), A_t(s.r(), a_noun)});
  term* db = back(dl);
  EXPECT_EQ(s.text(db), L"(det . noun)");
  EXPECT_TRUE(ateq(cdr(db), a_noun));
  // Itpairs and uterms are display only.
  EXPECT_STREQ(t_s(back(iCons(s.r(), a_det, Int_t(s.r(), 1)))), L"[det");
  EXPECT_TRUE(isstring(back(U_t(s.r(), a_det, nullptr))));
}
