// The English word lists and word-class tests, and the special words a
// session registers.
#include <cmath>
#include <cwchar>
#include <set>

#include "base/tokrec.h"
#include "base/wordlists.h"
#include "grammar_en/enlists.h"
#include "session/specwords.h"
#include "tests/grammar_en/entest.h"

namespace qx::entest {
namespace {

// Checks the English word predicates, word lists and number helpers against fixed answers, then
// the special words that a session holds. A WordCase names its predicate by a string, which ask
// turns into the call, so that one loop covers functions with different parameters. The word lists
// end in an empty string, not in a null pointer, and the loops over them rely on that. The
// special-word test makes sure the grammar's atoms exist before it looks at the session's table.
struct WordCase {
  const char* test;
  const wchar_t* word;
  int want;
};

// Only ishumtitle needs the session. An unknown name records a failure and returns -1, which
// matches neither of the answers 0 and 1 used in the table.
int ask(const char* test, sgh* g, cst w) {
  std::string t = test;
  if (t == "ishumtitle") return ishumtitle(g, w);
  if (t == "isprefabbrev") return isprefabbrev(w);
  if (t == "endabbrev") return endabbrev(w);
  if (t == "isfinaux") return isfinaux(w);
  if (t == "isprepparticle") return isprepparticle(w);
  if (t == "isadvparticle") return isadvparticle(w);
  ADD_FAILURE() << "no test " << t;
  return -1;
}

// The rows fix how case and point count. ishumtitle takes "Dr." and "Dr" but not "dr." or "DR.";
// isprefabbrev takes all three spellings with a point but not "dr"; endabbrev takes "Etc." but not
// "ETC.".
const WordCase kWords[] = {
    {"ishumtitle", L"Dr.", 1},         {"ishumtitle", L"Dr", 1},
    {"ishumtitle", L"dr.", 0},         {"ishumtitle", L"DR.", 0},
    {"ishumtitle", L"Dr..", 0},        {"ishumtitle", L"Messrs.", 1},
    {"ishumtitle", L"Sen", 1},         {"ishumtitle", L"", 0},
    {"isprefabbrev", L"DR.", 1},       {"isprefabbrev", L"Dr.", 1},
    {"isprefabbrev", L"dr.", 1},       {"isprefabbrev", L"dr", 0},
    {"isprefabbrev", L"I.E.", 1},      {"isprefabbrev", L"etc.", 0},
    {"endabbrev", L"etc.", 1},         {"endabbrev", L"Etc.", 1},
    {"endabbrev", L"ETC.", 0},         {"endabbrev", L"etc", 0},
    {"isfinaux", L"have", 1},          {"isfinaux", L"Have", 0},
    {"isfinaux", L"must", 1},          {"isfinaux", L"would", 0},
    {"isprepparticle", L"on board", 1}, {"isprepparticle", L"from behind", 1},
    {"isprepparticle", L"On", 0},      {"isprepparticle", L"away", 0},
    {"isadvparticle", L"in front", 1}, {"isadvparticle", L"counterclockwise", 1},
    {"isadvparticle", L"up", 0},
};

TEST(EnWords, WordTestsByTable) {
  EnHandle h;
  for (const WordCase& c : kWords) EXPECT_EQ(ask(c.test, h.g, c.word), c.want) << c.test << "(" << N(c.word) << ")";
}

TEST(EnWords, ListLengths) {
  auto count = [](const wchar_t* const* l) {
    int n = 0;
    while (*l[n]) ++n;
    return n;
  };
  EXPECT_EQ(count(preppart), 29);
  EXPECT_EQ(count(advpart), 31);
  EXPECT_EQ(count(humtitles), 15);
  EXPECT_EQ(count(prefabbrev), 23);
  EXPECT_EQ(count(nbrwords), 34);
  // SpecialWordsRegistered expects the same 227, so a change to the list has to be made in both
  // tests.
  EXPECT_EQ(count(specwords), 227);
  EXPECT_EQ(count(finaux), 8);
  // An empty list still has its end mark as first entry, which count reads.
  EXPECT_EQ(count(es_quepreps), 0);
}

// The point of an initial stays in its token before a blank and a letter.
TEST(EnWords, InitialsKeepTheirPoint) {
  struct Case {
    const wchar_t* word;   // up to the point
    const wchar_t* after;  // the text behind the point
    int want;
  } cases[] = {
      {L"U.S", L" economy", 1}, {L"U.S.A", L" today", 1}, {L"J", L" Smith", 1}, {L"U.S", L" 1990", 0},
      {L"U.S", L"", 0},         {L"u.s", L" economy", 0}, {L"Jr", L" Smith", 0}, {L"U.S", L"  x", 0},
      {L"US", L" economy", 0},  {L"U.", L" x", 0},        {L"U..S", L" x", 0},
  };
  for (const Case& c : cases) {
    std::wstring text = std::wstring(c.word) + L"." + c.after;
    // For "U.S" and " economy" the text is "U.S. economy" and the point is at index 3; the third
    // argument of isabbrev is the place just behind it.
    cst point = text.c_str() + std::wcslen(c.word);
    EXPECT_EQ(isabbrev(text.c_str(), point, point + 1), c.want) << N(text.c_str());
  }
  EXPECT_EQ(isabbrev(L"U.S. x", nullptr, nullptr), 0);
}

TEST(EnWords, NumberWordsAndPowers) {
  EnHandle h;
  // The caller supplies the lower-case form by hand; nothing here derives it from the word.
  auto tk = [&](int type, const wchar_t* w, const wchar_t* lc) {
    return Mktoken(&h.g->ptStorage, type, 0, const_cast<wchar_t*>(w), const_cast<wchar_t*>(lc),
                   const_cast<wchar_t*>(w), const_cast<wchar_t*>(lc), nullptr);
  };
  EXPECT_EQ(isnum(tk(numtok, L"12", L"12")), 1);
  EXPECT_EQ(isnum(tk(wordtok, L"Two", L"two")), 1);
  EXPECT_EQ(isnum(tk(wordtok, L"quadrillion", L"quadrillion")), 1);
  EXPECT_EQ(isnum(tk(wordtok, L"first", L"first")), 0);
  // The token type counts as well as the word: "one" as a symbol is no number.
  EXPECT_EQ(isnum(tk(symtok, L"one", L"one")), 0);
  EXPECT_EQ(isnum(nullptr), 0);
  EXPECT_EQ(bigint(5, 3), 5000.0);
  EXPECT_EQ(bigint(7, 0), 7.0);
  // A zero or negative power leaves the number as it is, whereas 5 with power 3 gives 5 * 1000.
  EXPECT_EQ(bigint(7, -2), 7.0);
  EXPECT_EQ(bigint(1, 15), 1e15);
}

TEST(EnWords, PreConjunctions) {
  struct Case {
    const wchar_t* conj;
    const wchar_t* want;
  } cases[] = {{L"and", L"both"}, {L"&", L"both"}, {L"&amp;", L"both"}, {L"or", L"either"},
               {L"nor", L"neither"}, {L"but", nullptr}, {L"And", nullptr}};
  // The match is by exact case, so "And" has no partner. A null result needs its own check,
  // because the other branch compares the text and not the pointer.
  for (const Case& c : cases) {
    cst got = preconj(c.conj);
    if (!c.want)
      EXPECT_EQ(got, nullptr) << N(c.conj);
    else
      EXPECT_STREQ(got, c.want) << N(c.conj);
  }
  EXPECT_EQ(preconj(nullptr), nullptr);
}

// The session registers the 227 special words, each found again.
TEST(EnWords, SpecialWordsRegistered) {
  EnHandle h;
  if (!grammar_present(h.g)) init_xatoms(h.g);
  TokSt* t = tokst(h.g);
  std::set<std::wstring> distinct;
  for (const wchar_t* const* w = specwords; **w; ++w) distinct.insert(*w);
  // The set drops duplicates, so 227 here together with the 227 entries counted above means that
  // no word is listed twice.
  EXPECT_EQ(distinct.size(), 227u);
  // The registered words are split over two counters, and only their sum has to match the list.
  EXPECT_EQ(t->nsplower + t->nspother, 227);
  for (const wchar_t* const* w = specwords; **w; ++w) EXPECT_TRUE(isspecword(h.g, *w)) << N(*w);
  int len = 0;
  EXPECT_TRUE(lookspec(h.g, L"U.S. economy", &len));
  // The length covers "U.S." with its last point and stops before the blank.
  EXPECT_EQ(len, 4);
  EXPECT_FALSE(isspecword(h.g, L"Dr."));  // a lower-case entry, asked as written
}

}  // namespace
}  // namespace qx::entest
