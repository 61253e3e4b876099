// Sorting, merging and single-entry edits of in-memory lexicons.
#include "lexicon/lexpriv.h"
#include "tests/lexicon/lextest.h"

namespace qx::test {

class LexEdit : public LexTest {
 protected:
  using Rows = std::vector<std::pair<std::string, std::string>>;
  // Writes straight into the arrays without checking room, so cap must be at least the number of
  // rows.
  lexicon* make(const Rows& rows, int cap = 10) {
    lexicon* lex = nullptr;
    EXPECT_EQ(mkzerolex(g, L"ed", cap, &lex), 1);
    for (auto& r : rows) {  // appended unsorted on purpose
      lex->keys[lex->count] = lx(r.first);
      lex->values[lex->count] = lx(r.second);
      ++lex->count;
    }
    return lex;
  }
  // Puts the text in the session's storage, so the rows do not own their texts.
  st lx(const std::string& s) {
    std::wstring w = W(s);
    return lx_rstr(&g->PstStorage, w.c_str(), w.size());
  }
  Rows rows(lexicon* lex) {
    Rows r;
    for (int i = 0; i < lex->count; ++i) r.emplace_back(N(lex->keys[i]), N(lex->values[i]));
    return r;
  }
};

TEST_F(LexEdit, SortsDropExactDuplicates) {
  lexicon* lex = make({{"b", "1"}, {"a", "2"}, {"a", "1"}, {"a", "1"}});
  ASSERT_EQ(lexsort(g, lex), 1);
  // Rows are ordered by key and then by value. That brings the two ("a", "1") rows together and
  // one is dropped; ("a", "2") differs in its value and stays.
  EXPECT_EQ(rows(lex), (Rows{{"a", "1"}, {"a", "2"}, {"b", "1"}}));
  lexicon* ci = make({{"casa", "x"}, {"Casa", "x"}, {"BETA", "y"}});
  ASSERT_EQ(cilexsort(g, ci), 1);
  // Without regard to case, "casa" and "Casa" with the same value count as duplicates, which
  // leaves two of the three rows.
  EXPECT_EQ(ci->count, 2);
  EXPECT_EQ(N(ci->keys[0]), "BETA");
  lexicon* lt = make({{"abd", "1"}, {"=abc", "2"}, {"=abd", "3"}});
  ASSERT_EQ(ltlexsort(g, 1, lt), 1);
  // A leading "=" is skipped in the comparison, so "=abc" sorts before "abd". "abd" and "=abd"
  // compare equal as keys, yet both rows remain.
  EXPECT_EQ(rows(lt), (Rows{{"=abc", "2"}, {"abd", "1"}, {"=abd", "3"}}));
  EXPECT_LT(estrcmp(1, L"=abc", L"abd"), 0);
  EXPECT_EQ(estrcmp(1, L"=abc", L"abc"), 0);
  for (lexicon* l : {lex, ci, lt}) freelex(l);
}

TEST_F(LexEdit, LexcombJoinsEqualKeys) {
  lexicon* lex = make({{"a", "1"}, {"a", "2"}, {"b", "3"}});
  ASSERT_EQ(lexcomb(g, lex), 1);
  // Values of equal neighbouring keys are joined with "<", the separator between the parts of a
  // value.
  EXPECT_EQ(rows(lex), (Rows{{"a", "1<2"}, {"b", "3"}}));
  lexicon* empty = make({});
  EXPECT_EQ(lexcomb(g, empty), 1);
  freelex(lex);
  freelex(empty);
}

TEST_F(LexEdit, AddAndDeleteKeepOrder) {
  // Two rows in a lexicon with room for two, so the first new key has to make it grow.
  lexicon* lex = make({{"b", "n"}, {"d", "x"}}, 2);
  // The last argument decides what happens to an existing key: 1 adds to its value, 0 replaces it.
  // Neither takes a new row.
  ASSERT_EQ(addentry(g, L"b", L"v", lex, 1), 1);
  EXPECT_EQ(value(lex, "b"), "n<v");
  ASSERT_EQ(addentry(g, L"b", L"w", lex, 0), 1);
  EXPECT_EQ(value(lex, "b"), "w");
  ASSERT_EQ(addentry(g, L"z", L"last", lex, 0), 1);  // grows by 100
  ASSERT_EQ(addentry(g, L"a", L"first", lex, 0), 1);
  // "z" was the third entry and raised the room from 2 to 102; "a" then fitted without growing.
  EXPECT_EQ(lex->capacity, 102);
  EXPECT_EQ(rows(lex), (Rows{{"a", "first"}, {"b", "w"}, {"d", "x"}, {"z", "last"}}));
  // The names have equal length, so they sort in number order, between "d" and "z". 4 + 150 = 154
  // entries pass 102 and force a second growth, to 202, which must keep the old rows intact.
  for (int i = 0; i < 150; ++i) ASSERT_EQ(addentry(g, W("m" + std::to_string(1000 + i)).c_str(), L"n", lex, 0), 1);
  EXPECT_EQ(lex->count, 154);
  EXPECT_EQ(lex->capacity, 202);
  EXPECT_EQ(value(lex, "a"), "first");
  EXPECT_EQ(value(lex, "z"), "last");
  ASSERT_EQ(addentry(g, L"casa blanca", L"", lex, 1), 1);  // spread: mode 1, default pos
  // A key of two words is entered under its last word, with the first word inside the value.
  EXPECT_EQ(value(lex, "blanca"), "(n(casa))");
  ASSERT_EQ(addentry(g, L"Paris", L"", lex, 1), 1);
  // With no value given, the capitalised word gets "propn".
  EXPECT_EQ(value(lex, "Paris"), "propn");
  ASSERT_EQ(eaddentry(g, L"  perro  < n sg m ", lex, 0), 1);
  // Splits the line at "<". The key loses its blanks at both ends, the value only the one in
  // front.
  EXPECT_EQ(value(lex, "perro"), "n sg m ");
  EXPECT_EQ(delentry(g, L"d", lex), 1);
  // Deleting a key that is no longer there answers 0.
  EXPECT_EQ(delentry(g, L"d", lex), 0);
  EXPECT_EQ(value(lex, "d"), "<null>");
  // After all these edits the keys must still rise strictly, so no key occurs twice.
  for (int i = 1; i < lex->count; ++i) EXPECT_LT(wcscmp(lex->keys[i - 1], lex->keys[i]), 0);
  freelex(lex);
}

TEST_F(LexEdit, EditsNeedValuesInMemory) {
  // Everything is zero except the base name, so values is null, as in a lexicon whose values stay
  // on disk. The name is needed for the error text.
  lexicon words{};
  words.base = const_cast<st>(L"disk");
  lexicon* lex = Mklexicon(nullptr, words);
  testing::internal::CaptureStderr();
  EXPECT_EQ(lexsort(g, lex), 0);
  EXPECT_EQ(addentry(g, L"a", L"b", lex, 0), 0);
  EXPECT_EQ(addentry(g, L"a", L"b", nullptr, 0), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Cannot sort the lexicon disk because values are not in memory"), std::string::npos);
  EXPECT_NE(err.find("lexicon is nil"), std::string::npos);
  EXPECT_TRUE(g->err & ERR_LEXICON);
}

TEST_F(LexEdit, StcopylexMovesTextsOutOfSessionStorage) {
  lexicon* lex = make({{"b", "2"}, {"a", "1"}});
  ASSERT_EQ(stcopylex(g, lex), 1);
  // The texts now lie in blocks held by the lexicon, with the first row at the start of each
  // block.
  EXPECT_EQ(lex->keys[0], lex->keytext);
  EXPECT_EQ(lex->values[0], lex->valtext);
  // Overwriting the start of the session storage would show up as "#" in any row still pointing
  // there, so this has to follow the copy. The rows also keep their unsorted order.
  wmemset(g->PstStorage.base, L'#', 16);  // the old texts are no longer read
  EXPECT_EQ(rows(lex), (Rows{{"b", "2"}, {"a", "1"}}));
  freelex(lex);
}

}  // namespace qx::test
