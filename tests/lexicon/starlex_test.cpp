// Star lexicons and the cipher's whole-file operation.
#include <map>
#include <set>

#include "tests/lexicon/lextest.h"

namespace qx::test {

class StarLex : public LexTest {};

TEST_F(StarLex, RelationFromLexicon) {
  lexicon* lex = nullptr;
  std::wstring name = text("ont.lx", "animal < being < thing\ndog < animal\nodd < a << b\n");
  ASSERT_EQ(filetolex(g, name.c_str(), &lex), 1);
  starlex* s = nullptr;
  ASSERT_EQ(lex_starlex(g, lex, &s), 1);
  freelex(lex);  // the starlex is independent of it
  EXPECT_TRUE(relstarlex(L"dog", L"animal", s));
  EXPECT_TRUE(relstarlex(L"animal", L"thing", s));
  EXPECT_FALSE(relstarlex(L"dog", L"thing", s));
  EXPECT_FALSE(relstarlex(L"cat", L"animal", s));
  EXPECT_TRUE(instarlex(L"odd", s));
  ASSERT_EQ(s->wordcounts[2], 3);
  EXPECT_EQ(N(s->words[2][0]), "");
  EXPECT_EQ(N(s->words[2][1]), "a");
  EXPECT_EQ(N(s->words[2][2]), "b");
  freestarlex(s);
}

TEST_F(StarLex, FromPairsAndEmpty) {
  const char* const pairs[][2] = {{"z", "c a b"}, {"m", "x"}, {"", ""}};
  starlex* s = nullptr;
  ASSERT_EQ(ar_starlex(g, pairs, &s), 1);
  EXPECT_EQ(N(s->keys[0]), "m");
  EXPECT_TRUE(relstarlex(L"z", L"b", s));
  freestarlex(s);
  const char* const none[][2] = {{"", ""}};
  ASSERT_EQ(ar_starlex(g, none, &s), 1);
  EXPECT_FALSE(instarlex(L"a", s));
  freestarlex(s);
  EXPECT_FALSE(instarlex(L"a", nullptr));
}

// Keys that share their first characters with words that are no key (the
// key test refuses most words by their first three characters alone), and
// words shorter than three: every word of every length up to four over a
// small alphabet is asked for against a plain map.
TEST_F(StarLex, KeyTestAgreesWithAMap) {
  const char* const pairs[][2] = {{"a", "b"},     {"ab", "c"},   {"abc", "d"},  {"abcd", "a"}, {"abca", "b"},
                                  {"ba", "c a"},  {"bca", "d"},  {"cc", "a"},   {"dab", "b c"}, {"ddd", "a"},
                                  {"", ""}};
  starlex* s = nullptr;
  ASSERT_EQ(ar_starlex(g, pairs, &s), 1);
  std::map<std::wstring, std::set<std::wstring>> ref;
  for (int i = 0; pairs[i][0][0]; ++i) {
    std::istringstream in(pairs[i][1]);
    for (std::string w; in >> w;) ref[W(pairs[i][0])].insert(W(w));
  }
  std::vector<std::wstring> words{L""};
  for (size_t at = 0; at < words.size(); ++at)
    if (words[at].size() < 4)
      for (wchar_t c : std::wstring(L"abcd")) words.push_back(words[at] + c);
  for (const auto& w : words) {
    auto it = ref.find(w);
    EXPECT_EQ(instarlex(w.c_str(), s) != 0, it != ref.end()) << N(w.c_str());
    for (const wchar_t* t : {L"a", L"b", L"c", L"d"})
      EXPECT_EQ(relstarlex(w.c_str(), t, s) != 0, it != ref.end() && it->second.count(t)) << N(w.c_str()) << " " << N(t);
  }
  freestarlex(s);
}

TEST_F(StarLex, CryptfileTwiceGivesTheFile) {
  ASSERT_EQ(setlexkey(g, 4, "xyz"), 1);
  spit(dir + "plain", std::string("hello\0world", 11));
  ASSERT_EQ(cryptfile(g, 4, W(dir + "plain").c_str(), W(dir + "enc").c_str()), 1);
  auto enc = slurp(dir + "enc");
  ASSERT_EQ(enc.size(), 11u);
  EXPECT_EQ(enc[0], 'h' ^ 'x');
  EXPECT_EQ(enc[5], 'z');  // a 0 byte shows the key byte (position 5 mod 3)
  ASSERT_EQ(cryptfile(g, 4, W(dir + "enc").c_str(), W(dir + "back").c_str()), 1);
  EXPECT_EQ(slurp(dir + "back"), slurp(dir + "plain"));
  testing::internal::CaptureStderr();
  EXPECT_EQ(cryptfile(g, 4, W(dir + "absent").c_str(), W(dir + "x").c_str()), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cryptfile: Cannot open file"), std::string::npos);
}

TEST_F(StarLex, SetlexAssemblesSlotZeroFromPieces) {
  static const char* const a[] = {"A1", "A2", ""};
  static const char* const b[] = {"B1", ""};
  static const char* const aux[] = {"unused", "slot1", "", ""};
  LexSession* ls = lexsession(g);
  ls->lkeya = a;
  ls->lkeyb = b;
  ls->auxlexkey = aux;
  ASSERT_EQ(setlex(g), 1);
  int len = 0;
  // Built-in pieces (empty in test builds), then lkeya and lkeyb, last
  // piece first, one from each list in turn.
  EXPECT_EQ(ls->keylen[0], 6);
  EXPECT_EQ(std::wstring(ls->key[0]), L"A2B1A1");
  EXPECT_EQ(std::wstring(ls->key[1]), L"slot1");
  EXPECT_EQ(ls->key[2], nullptr);
  (void)len;
}

}  // namespace qx::test
