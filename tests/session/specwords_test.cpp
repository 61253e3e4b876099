// Special words and symbols: the special-word tables, the symbol and
// enumerator recognisers, the word and number tests and substitutions.
#include <gtest/gtest.h>

#include <cstdlib>

#include <cstring>
#include <memory>
#include <string>

#include "base/list.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "session/specwords.h"
#include "session/token.h"
#include "session_fixture.h"

namespace qx {
namespace {

using qxtest::exact;
using Spec = qxtest::TokSession;

// Expected values that differ between the two libraries are written with this: a bare ES means 1
// in the Spanish-source library and 0 in the other.
constexpr int ES = kSpanishSource;

TEST_F(Spec, SpecialSymbols) {
  struct Case {
    cst text;
    int want, len, sep;  // expected in this library
  } cases[] = {
      {L"...", 1, 3, 0}, {L".....x", 1, 5, 0}, {L"?!", 1, 2, 0}, {L"?!?", 1, 3, 0},
      {L"--", 1, 2, 0}, {L"---", 1, 3, 0}, {L"-- x", 1, 2, 0},
      {L"===", ES, ES ? 3 : 1, 0}, {L"==", ES, ES ? 2 : 1, 0},
      {L"\u0097\u0097\u0097", 1, ES ? 3 : 1, 0}, {L"\u0096x", 1, 1, 0},
      {L"``x", 1, 2, 0}, {L"''", 1, 2, 0}, {L"[[x", 1, ES ? 2 : 1, 0}, {L"}}", 1, ES ? 2 : 1, 0},
      {L"'98 ", 1, 3, 0}, {L"'98", 1, 3, 0}, {L"'98)", 1, 3, 0}, {L"'98\u2019", 1, 3, 0},
      {L"'98-", 1, ES ? 3 : 1, 0}, {L"'98. ", 1, ES ? 3 : 1, 0}, {L"'98.x", 1, 1, 0},
      {L"'98x", 1, 1, 0},
      {L"(a)", 1, 3, 0}, {L"(7)", 1, 3, 0}, {L"(12)", 1, 4, 0}, {L"()", 1, 2, 0},
      {L")", 1, 1, 0},
      {L",x", 1, 1, ES}, {L", ", 1, 1, ES}, {L",5", 0, 1, 0},
      {L":x", ES, 1, ES}, {L": ", 1, 1, ES}, {L":30", 0, 1, 0}, {L";x", ES, 1, ES},
      {L"; ", 1, 1, ES},
      {L"[", 1, 1, 0}, {L"\"", 1, 1, 0}, {L"\u00AB", 1, 1, 0}, {L"\u201C", 1, 1, 0},
      {L"\u00A9", 1, 1, 0}, {L"\u0099", 1, 1, 0}, {L"\u0085", 1, 1, 0},
      {L". ", 1, 1, 0}, {L".", 1, 1, 0}, {L".)", 1, 1, 0}, {L"!\u201D", 1, 1, 0},
      {L".x", 0, 1, 0}, {L".A", 0, 1, 0},
      {L"&#147;x", 1, 6, 0}, {L"&#151", 1, 5, 0}, {L"&#0148;", 1, 7, 0}, {L"&#149;", 0, 1, 0},
      {L"\u00A7", 1, 1, 0}, {L"x", 0, 1, 0}, {L"+", 0, 1, 0}, {L"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The depth is session state that specsymbol changes on brackets, so it is cleared to keep
    // each row independent of the rows before it.
    tokst(g)->brkdepth = 0;
    auto t = exact(c.text);
    // Starting at -1 shows that both outputs are written even without a match: ",5" gives length 1
    // and the empty string gives 0.
    int len = -1, sep = -1;
    EXPECT_EQ(specsymbol(g, t.get(), &len, &sep), c.want) << c.text;
    EXPECT_EQ(len, c.len) << c.text;
    EXPECT_EQ(sep, c.sep) << c.text;
  }
}

TEST_F(Spec, BracketDepthAndLetterParen) {
  int len = 0, sep = 0;
  EXPECT_EQ(specasymbol(g, L"a)", &len), 1);
  EXPECT_EQ(len, 2);
  // "(abc" is not a closed form like "(a)", so just the bracket is taken, with length 1, and the
  // depth goes from 0 to 1.
  EXPECT_EQ(specsymbol(g, L"(abc", &len, &sep), 1);
  EXPECT_EQ(len, 1);
  EXPECT_EQ(tokst(g)->brkdepth, 1);
  EXPECT_EQ(specasymbol(g, L"a)", &len), 0);  // a "(" is open
  EXPECT_EQ(len, 1);
  EXPECT_EQ(specsymbol(g, L")", &len, &sep), 1);
  EXPECT_EQ(tokst(g)->brkdepth, 0);
  EXPECT_EQ(specsymbol(g, L")", &len, &sep), 1);
  EXPECT_EQ(tokst(g)->brkdepth, 0);  // never below 0
  EXPECT_EQ(specasymbol(g, L"7)", &len), 1);
  EXPECT_EQ(specasymbol(g, L"ab)", &len), 0);
  EXPECT_EQ(specasymbol(g, L"", &len), 0);
  EXPECT_EQ(len, 0);
}

TEST_F(Spec, Enumerators) {
  struct Case {
    cst text;
    int len;  // 0: no enumerator
  } cases[] = {
      {L"iv.", 3}, {L"iv. x", 3}, {L"12)", 3}, {L"19.", 3}, {L"25)", 0}, {L"a)", 2},
      {L"(a)", 3}, {L"(iii) x", 5}, {L"XIV.", 4}, {L"xx)", 3}, {L"ab.", 0}, {L"iiv.", 0},
      {L"abcd.", 0}, {L"a.x", 0}, {L"a", 0}, {L"(", 0}, {L"", 0}, {L"1:", 0},
  };
  for (const Case& c : cases) {
    auto t = exact(c.text);
    int len = -1;
    // A row with length 0 expects a refusal, and the length written is then not checked. Roman
    // numerals must be well formed, so "xx)" passes and "iiv." fails; what follows the mark
    // matters too, so "a.x" fails.
    EXPECT_EQ(enumform(t.get(), &len), c.len != 0) << c.text;
    if (c.len) {
      EXPECT_EQ(len, c.len) << c.text;
    }
  }
  int len = 0;
  EXPECT_EQ(enumsymbol(g, L"iv.", &len), 0);  // no "email" or "chat" area is active
}

TEST_F(Spec, BlankSeparatedNumberGroups) {
  struct Case {
    cst text;
    int want;
  } cases[] = {
      {L"345", 1}, {L"345 678", 1}, {L"345.6", 1}, {L"345,", 1}, {L"345-6", 1},
      {L"345abc", 0}, {L"34%", 0}, {L"345-a", 0}, {L"a", 0}, {L"", 0}, {L"3.", 1},
  };
  // What follows the first digits decides: a blank, a full stop, a comma or a hyphen before a
  // digit is accepted, while a letter, "%" or "-a" rules the group out.
  for (const Case& c : cases) EXPECT_EQ(okblksnum(exact(c.text).get()), c.want) << c.text;
}

TEST_F(Spec, WordCharacters) {
  struct Case {
    wchar_t c;
    int natlet, natlet0;
  } cases[] = {
      {L'a', 1, 1}, {0xE9, 1, 1}, {0xD1, 1, 1}, {L'7', 1, 0}, {L'_', 1, 1}, {L'#', 1, 1},
      {L'@', 1, 1}, {L'&', 0, 0}, {L'-', 0, 0}, {L'\'', 0, 0}, {L'\\', 0, 0}, {0xBF, 0, 0},
      {0x2019, 0, 0}, {0x92, 0, 0}, {0x97, 0, 0}, {0xA7, 0, 0}, {L'\t', 0, 0}, {L' ', 0, 0},
      {0x01, 0, 0}, {0x7F, 0, 0}, {L'$', ES, ES}, {0xA3, ES, ES},
  };
  for (const Case& c : cases) {
    // The digit tells the two functions apart: '7' passes natlet but not natlet0, and in the other
    // rows they agree. "$" and 0xA3 pass in the Spanish-source library alone.
    EXPECT_EQ(natlet(g, c.c), c.natlet) << int(c.c);
    EXPECT_EQ(natlet0(g, c.c), c.natlet0) << int(c.c);
  }
}

TEST_F(Spec, WordTest) {
  struct Case {
    cst s;
    int want;
  } cases[] = {
      {L"casa", 1}, {L"AT&T", 1}, {L"rock&roll", 1}, {L"A-T&T", 0}, {L"a&&b", 0}, {L"a&", 0},
      {L"don't", 1}, {L"don\u2019t", 1}, {L"l&#39;eau", 1}, {L"o&apos;clock", 1},
      {L"d&csq;Arc", 1}, {L"e-mail", 1}, {L"a/b", 1}, {L"word-", 0}, {L"word'", 0},
      {L"a+b", 0}, {L"1abc", 0}, {L"-x", 0}, {L"abc1", 1}, {L"", 0}, {L"a.b", 0},
  };
  // A single "&" between letters is accepted, but not doubled, at the end or together with a
  // hyphen: "AT&T" passes, while "a&&b", "a&" and "A-T&T" fail. An entity for the apostrophe
  // counts like the apostrophe, as in "l&#39;eau".
  for (const Case& c : cases) EXPECT_EQ(iswordst(g, exact(c.s).get()), c.want) << c.s;
}

TEST_F(Spec, NumberTest) {
  struct Case {
    cst s;
    int want;
  } cases[] = {
      {L"$1,000.50", 1}, {L"\u00A3300", 1}, {L"123 456", 1}, {L"1990-1995", 1}, {L"3/4", 1},
      {L"50%", 1}, {L"1,000", 1}, {L"3.", 1}, {L"12,-", 1}, {L"1-2-3", 0}, {L"1/2/3", 0},
      {L"1st", 1}, {L"21st", 1}, {L"1-st", 0}, {L"1990's", 1}, {L"'98", ES}, {L"'987", 0},
      {L"$", 0}, {L"abc", 0}, {L"5 x", 0}, {L"5  6", 0}, {L"5%x", 0}, {L"", 0}, {L",5", 0},
      {L"3km-h", 0}, {L"10x+", 0},
  };
  // One hyphen or slash may join two numbers, so "1990-1995" and "3/4" pass and "1-2-3" and
  // "1/2/3" fail. In the same way one blank between groups passes and two fail.
  for (const Case& c : cases) EXPECT_EQ(isnumst(g, exact(c.s).get()), c.want) << c.s;
}

TEST_F(Spec, SpecialWordTables) {
  const wchar_t* words[] = {L"e.g.", L"Inc.", L"a.m.", L"U.S.A.", L"U.S.", L"3-D", L""};
  ASSERT_EQ(adspecwords(g, words), 1);
  // The empty string ends the list and is not counted. "e.g." and "a.m." go to the lower-case
  // table, and the four words with a capital go to the other.
  EXPECT_EQ(tokst(g)->nsplower, 2);
  EXPECT_EQ(tokst(g)->nspother, 4);
  struct Case {
    cst w;
    int want;
  } known[] = {{L"e.g.", 1}, {L"Inc.", 1}, {L"inc.", 0}, {L"E.g.", 0}, {L"3-D", 1}, {L"x", 0}};
  for (const Case& c : known) EXPECT_EQ(isspecword(g, c.w), c.want) << c.w;
  struct Look {
    cst text;
    int len;
  } looks[] = {
      {L"e.g. hola", 4}, {L"E.G. hola", 4}, {L"U.S.A. x", 6}, {L"U.S. x", 4}, {L"u.s.a.", 0},
      {L"Inc.", 4}, {L"a.m.x", 4}, {L"3-D film", 3}, {L"zz", 0}, {L"e", 0}, {L"", 0},
  };
  for (const Look& c : looks) {
    int len = -1;
    // lookspec matches at the start of running text and takes the longest entry: "U.S.A. x" gives
    // 6, not the 4 of "U.S.". Unlike isspecword it finds "E.G." through the lower-case entry, but
    // "u.s.a." does not reach the capital one.
    EXPECT_EQ(lookspec(g, exact(c.text).get(), &len), c.len != 0) << c.text;
    if (c.len) {
      EXPECT_EQ(len, c.len) << c.text;
    }
  }
  // More words join the sorted tables.
  const wchar_t* more[] = {L"etc.", L""};
  ASSERT_EQ(adspecwords(g, more), 1);
  EXPECT_EQ(isspecword(g, L"etc."), 1);
  EXPECT_EQ(isspecword(g, L"e.g."), 1);
}

TEST_F(Spec, SpecialWordFile) {
  EXPECT_STREQ(specfilename(), ES ? "estoks.lx" : "entoks.lx");
  std::string path = std::string(QX_TEST_DATA) + "/session/toks_sample.lx";
  ASSERT_EQ(adspecfile(g, path.c_str()), 1);
  // The words after the blank line are there too.
  for (cst w : {L"e.g.", L"Inc.", L"a.m.", L"U.S.A.", L"S.A."}) EXPECT_EQ(isspecword(g, w), 1) << w;
  EXPECT_EQ(tokst(g)->nsplower + tokst(g)->nspother, 5);
  EXPECT_EQ(adspecfile(g, "/nonexistent/dir/estoks.lx"), 0);
  // A file that cannot be opened gives 0 and leaves the five words already loaded in place.
  EXPECT_EQ(tokst(g)->nsplower + tokst(g)->nspother, 5);
}

// Session start reads the list while plain names are still the rule and no
// lexicon path is set: it is found along ZJOPATH all the same.
TEST_F(Spec, SpecialWordFileAlongTheSearchPath) {
  const char* old = std::getenv("ZJOPATH");
  // The value is copied because setenv may invalidate the pointer from getenv; after that, old
  // serves just to tell whether the variable was set.
  std::string keep = old ? old : "";
  setenv("ZJOPATH", (std::string(QX_TEST_DATA) + "/session").c_str(), 1);
  int nopath = g->nopath;
  g->nopath = 1;
  EXPECT_EQ(adspecfile(g, "toks_sample.lx"), 1);
  EXPECT_EQ(isspecword(g, L"U.S.A."), 1);
  EXPECT_EQ(g->nopath, 1);
  g->nopath = nopath;
  // A variable that was unset is removed again and not left empty, so later tests in the process
  // see the environment as it was.
  if (old) setenv("ZJOPATH", keep.c_str(), 1); else unsetenv("ZJOPATH");
}

TEST_F(Spec, WordSubstitutions) {
  auto mk = [&](cst w) {
    st s = const_cast<st>(w);
    return Mktoken(PR(g), wordtok, 0, s, s, s, s, nullptr);
  };
  token* a = mk(L"grey");
  token* b = mk(L"casa");
  list* l = Mklist(PR(g), a, Mklist(PR(g), b, nullptr));
  wdsubsts(g, l);  // no table: nothing changes
  EXPECT_STREQ(a->word, L"grey");
  const StSt pairs[] = {{const_cast<st>(L"grey"), const_cast<st>(L"gray")},
                        {const_cast<st>(L"colour"), const_cast<st>(L"color")},
                        {const_cast<st>(L""), nullptr}};
  ASSERT_EQ(initsubst(g, pairs), 1);
  EXPECT_EQ(tokst(g)->nsubst, 2);
  EXPECT_STREQ(tokst(g)->subst[0].a, L"colour");  // sorted by "from"
  // The end mark is stored after the last pair, at index 2, but is left out of nsubst.
  EXPECT_STREQ(tokst(g)->subst[2].a, L"");
  wdsubsts(g, l);
  EXPECT_STREQ(a->word, L"gray");
  EXPECT_STREQ(a->lcword, L"gray");
  EXPECT_STREQ(a->spword, L"grey");  // the source text stays
  EXPECT_STREQ(b->word, L"casa");
  // Starting at pairs + 1 leaves colour and the end mark, so a count of 1 shows that grey is gone;
  // adding to the old table would have kept it.
  ASSERT_EQ(initsubst(g, pairs + 1), 1);  // a new table replaces the old
  EXPECT_EQ(tokst(g)->nsubst, 1);
}

}  // namespace
}  // namespace qx
