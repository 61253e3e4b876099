// Terminology files: entries of the terminology and variant lexicons.
#include "tests/lexicon/lextest.h"

namespace qx::test {

// Feeds terminology lines to the reader and checks the two lexicons that result: one maps each
// term to its grammatical value, the other maps a variant to its main term. Multiword terms are
// filed under their head word.
class TermLex : public LexTest {};

TEST_F(TermLex, LinesGiveTermAndVariantEntries) {
  std::string body =
      "NY (New York) < propn sg\n"
      "cat (feline, kitty)\n"
      "   .* ignored\n"
      "(bad) term < n\n"
      "hard disk < n sg\n";
  spit(dir + "g.trm", body);
  lexicon *tl = nullptr, *vl = nullptr;
  ASSERT_EQ(termconsult(g, W(dir + "g.trm").c_str(), &tl, 1, &vl), 1);
  ASSERT_NE(tl, nullptr);
  ASSERT_NE(vl, nullptr);
  EXPECT_EQ(N(tl->ext), "tr");
  EXPECT_EQ(N(vl->ext), "ab");
  // "New York" is stored under "York", with "New" moved into the value.
  EXPECT_EQ(value(tl, "York"), "(propn (New)) sg");
  EXPECT_EQ(value(tl, "NY"), "propn sg");
  EXPECT_EQ(value(vl, "NY"), "New York");
  // This line has no "<" part, so the term and both its variants get the default value n.
  for (const char* w : {"cat", "feline", "kitty"}) EXPECT_EQ(value(tl, w), "n") << w;
  EXPECT_EQ(value(vl, "feline"), "cat");
  EXPECT_EQ(value(vl, "kitty"), "cat");
  EXPECT_EQ(value(tl, "disk"), "(n (hard)) sg");
  EXPECT_EQ(value(tl, "term"), "<null>");  // a term beginning with "(" gives nothing
  freelex(tl);
  freelex(vl);
}

TEST_F(TermLex, LexcoAppendsToTheAddenda) {
  spit(dir + "x.trm", "hard disk < n sg\n");
  std::string arg = dir + "x.trm";
  char a0[] = "lexco", a1[] = "-trm";
  char* argv[] = {a0, a1, arg.data()};
  ASSERT_EQ(lexco(g, 3, argv), 1);
  LexSession* ls = lexsession(g);
  ASSERT_NE(ls->alexes, nullptr);
  EXPECT_EQ(strings(lookset(g, L"disk")), (std::vector<std::string>{"(n (hard)) sg"}));
  freelex(static_cast<lexicon*>(ls->alexes->p));
  // A second argument that is no option still answers 1.
  char* bad[] = {a0, a0, arg.data()};
  EXPECT_EQ(lexco(g, 3, bad), 1);
}

}  // namespace qx::test
