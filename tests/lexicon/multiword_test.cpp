// Multiword keys: elements, head choice, rest text and value rewriting.
#include "lexicon/lexpriv.h"
#include "tests/lexicon/lextest.h"

namespace qx::test {

// Checks how a key of several words is reduced to one head word, with the other words moved into
// the value. mwhead and headof pick the head, ismwkey decides whether a key qualifies, mwspread
// rewrites key and value together, and the layout functions convert the value between two
// notations.
class Multiword : public LexTest {};

TEST_F(Multiword, HeadAndRestText) {
  // By default the last word is the head and the words before it are listed nearest first, so "red
  // big house" gives "(big red)". A "=" marks another head; words after it form a second group in
  // text order, and "()" stands for an empty first group.
  struct {
    int mode;
    const char* key;
    const char* head;
    const char* rest;
  } cases[] = {
      {2, "New York", "York", "(New)"},
      {2, "red big house", "house", "(big red)"},
      {2, "New =York City", "York", "(New) (City)"},
      {2, "=big red house", "big", "() (red house)"},
      {2, "take (st care)", "take", "() ((st care))"},
      {2, "John's car", "car", "(aposts John)"},
      {2, "e-mail", "mail", "(- e)"},
      {2, "casa", "casa", ""},
  };
  for (auto& c : cases) {
    st head = nullptr, rest = nullptr;
    ASSERT_EQ(mwhead(g, c.mode, W(c.key).c_str(), &head, &rest), 1);
    EXPECT_EQ(N(head), c.head) << c.key;
    EXPECT_EQ(N(rest), c.rest) << c.key;
  }
}

// Mode 0 accepts no key, mode 1 splits at spaces, and mode 2 also at hyphens.
TEST_F(Multiword, WhichKeysAreMultiword) {
  EXPECT_FALSE(ismwkey(g, 1, L"e-mail"));
  EXPECT_TRUE(ismwkey(g, 2, L"e-mail"));
  EXPECT_TRUE(ismwkey(g, 1, L"new york"));
  EXPECT_FALSE(ismwkey(g, 0, L"new york"));
  EXPECT_FALSE(ismwkey(g, 2, L"casa"));
}

// The multiword code asks the handle's special-word test, which the token
// layer installs; a stand-in here names two special words.
TEST_F(Multiword, SpecialWordsAreNeverMultiword) {
  g->isspecword = [](sgh*, cst w) { return int(std::wcscmp(w, L"e-mail") == 0 || std::wcscmp(w, L"A/C") == 0); };
  EXPECT_FALSE(ismwkey(g, 2, L"e-mail"));
  EXPECT_FALSE(ismwkey(g, 2, L"A/C"));
  EXPECT_TRUE(ismwkey(g, 2, L"x-ray"));
  EXPECT_TRUE(ismwkey(g, 1, L"new york"));
}

TEST_F(Multiword, SpreadRewritesEachPart) {
  st k, v;
  int mw = -1;
  ASSERT_EQ(mwspread(g, 2, 0, L"casa blanca", L"n sg f<adj", &k, &v, &mw), 1);
  EXPECT_EQ(mw, 1);
  EXPECT_EQ(N(k), "blanca");
  // Each part between "<" signs has its first word wrapped together with the non-head words;
  // features such as "sg f" stay outside.
  EXPECT_EQ(N(v), "(n(casa)) sg f<(adj(casa))");
  ASSERT_EQ(mwspread(g, 2, 1, L"perro", L"", &k, &v, &mw), 1);
  EXPECT_EQ(mw, 0);
  EXPECT_EQ(N(v), "n");
  // With an empty value the key's capital decides: "perro" gave n, "Madrid" gives propn.
  ASSERT_EQ(mwspread(g, 2, 1, L"Madrid", L"", &k, &v, &mw), 1);
  EXPECT_EQ(N(v), "propn");
}

TEST_F(Multiword, TermLayoutAndItsInverse) {
  EXPECT_EQ(lx_layout_in(L"(n big ~ house)"), L"(n (big) (house))");
  EXPECT_EQ(lx_layout_in(L"(n red big ~) sg"), L"(n (big red)) sg");
  EXPECT_EQ(lx_layout_in(L"(n sg m)"), L"(n sg m)");
  // An unclosed parenthesis leaves the text unchanged.
  EXPECT_EQ(lx_layout_in(L"(n big ~ house"), L"(n big ~ house");
  EXPECT_EQ(lx_layout_out(L"(n (big) (house))"), L"(n big ~ house)");
  EXPECT_EQ(lx_layout_out(L"(n (big red)) sg"), L"(n red big ~) sg");
  EXPECT_EQ(lx_layout_out(L"(n sg)"), L"(n sg)");
}

TEST_F(Multiword, HeadofAndIsmwel) {
  EXPECT_EQ(N(headof(SR(g), 2, L"New =York City")), "York");
  EXPECT_EQ(N(headof(SR(g), 1, L"casa")), "casa");
  EXPECT_EQ(N(headof(SR(g), 2, L"red big house")), "house");
  EXPECT_TRUE(ismwel(g, L"  (n big)"));
  EXPECT_FALSE(ismwel(g, L"(sg big)"));
  EXPECT_FALSE(ismwel(g, L"n big"));
}

}  // namespace qx::test
