// Sense terms: values read as terms, binary term values per entry (read on
// demand, plain and enciphered) and in the compact form (read whole).
#include "base/atname.h"
#include "base/atom.h"
#include "base/list.h"
#include "base/sexpr.h"
#include "tests/lexicon/lextest.h"

namespace qx::test {

class LexTerm : public LexTest {
 protected:
  void SetUp() override {
    LexTest::SetUp();
    ASSERT_EQ(init_atomtab(g), 1);
  }
  std::string tx(const term* t) { return N(Term_st(g, SR(g), t)); }
  lexicon* mem() {
    lexicon* lex = nullptr;
    std::wstring t = text("t.lx", "casa < n sg f < v pres\nsolo\nx < (a b) c\nnum < n 2.5 \"s\"\n");
    EXPECT_EQ(filetolex(g, t.c_str(), &lex), 1);
    return lex;
  }
};

TEST_F(LexTerm, ValueParts) {
  EXPECT_EQ(tx(lvalterm(g, L"n sg m<v trans")), "((n sg m) (v trans))");
  term* e = lvalterm(g, L"");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->car, nullptr);  // one empty list
  EXPECT_EQ(e->cdr, nullptr);
  lexicon* lex = mem();
  EXPECT_EQ(tx(slooklex(g, L"casa", lex)), "((n sg f) (v pres))");
  EXPECT_EQ(slooklex(g, L"none", lex), nullptr);
  list* il = ilooklex(g, L"casamiento", lex, 2);
  ASSERT_EQ(length(il), 2);
  EXPECT_EQ(N(il->s), "casa");
  freelex(lex);
}

TEST_F(LexTerm, PartOfSpeechTestsSearchTheMainList) {
  lexicon* first = mem();
  lexicon* second = nullptr;
  std::wstring t = text("u.lx", "casa < adj fem\nrojo < adj sg\n");
  ASSERT_EQ(filetolex(g, t.c_str(), &second), 1);
  LexSession* ls = lexsession(g);
  list n2{{second}, nullptr}, n1{{first}, &n2};
  EXPECT_FALSE(haspos(g, L"casa", a_n));  // empty main list
  ls->mlexes = &n1;
  EXPECT_TRUE(haspos(g, L"casa", a_n));
  EXPECT_TRUE(haspos(g, L"casa", a_v));
  EXPECT_FALSE(haspos(g, L"casa", a_adj));  // the first lexicon with the word decides
  EXPECT_TRUE(haspos(g, L"rojo", a_adj));
  EXPECT_TRUE(hasposfea(g, L"casa", a_n, L"sg"));
  EXPECT_FALSE(hasposfea(g, L"casa", a_v, L"sg"));
  EXPECT_FALSE(haspos(g, L"nada", a_n));
  ls->mlexes = nullptr;
  freelex(first);
  freelex(second);
}

TEST_F(LexTerm, PerEntryImagesReadOnDemand) {
  ASSERT_EQ(setlexkey(g, 7, "term-key"), 1);
  lexicon* lex = mem();
  for (int flags : {2, 2 | 1 | (7 << 4)}) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(mklexfiles(g, flags, 0, 0, lex, nullptr, W(dir).c_str()), 1);
    testing::internal::GetCapturedStdout();
    lexicon* b = nullptr;
    ASSERT_EQ(lexload(g, W(dir + "t.lx").c_str(), &b, 1, 0, 2), 1);
    for (int i = 0; i < lex->count; ++i)
      EXPECT_EQ(tx(slooklex(g, lex->keys[i], b)), tx(slooklex(g, lex->keys[i], lex))) << "flags " << flags;
    freelex(b);
    testing::internal::CaptureStderr();
    EXPECT_EQ(lexload(g, W(dir + "t.lx").c_str(), &b, 1, 1, 2), 0);  // never whole
    EXPECT_NE(testing::internal::GetCapturedStderr().find("load it keys-only"), std::string::npos);
  }
  freelex(lex);
}

// An entry of a value file looked up again answers a reading of its own,
// equal to the first, and takes of the segment's regions what the first
// lookup took; two entries with one value keep their own readings.
TEST_F(LexTerm, ValueFileEntriesLookedUpAgain) {
  ASSERT_EQ(setlexkey(g, 3, "value-key"), 1);
  lexicon* lex = nullptr;
  std::wstring t = text("t.lx", "casa < n sg f < v pres\nhogar < n sg f < v pres\nsolo\nx < (a b) c\n");
  ASSERT_EQ(filetolex(g, t.c_str(), &lex), 1);
  for (int flags : {0, 1 | (3 << 4)}) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(mklexfiles(g, flags, 0, 0, lex, nullptr, W(dir).c_str()), 1);
    testing::internal::GetCapturedStdout();
    lexicon* b = nullptr;
    ASSERT_EQ(lexload(g, W(dir + "t.lx").c_str(), &b, 1, 0, 2), 1);
    ASSERT_NE(b->vdata, nullptr);
    for (int round = 0; round < 3; ++round)
      for (int i = 0; i < lex->count; ++i) {
        clear_storage(g);
        term* r = slooklex(g, lex->keys[i], b);
        long pt = PR(g)->used(), st = SR(g)->used();
        std::string first = tx(r);
        EXPECT_EQ(first, tx(lvalterm(g, lex->values[i]))) << "flags " << flags << " round " << round;
        clear_storage(g);
        term* again = slooklex(g, lex->keys[i], b);
        EXPECT_EQ(PR(g)->used(), pt) << N(lex->keys[i]);
        EXPECT_EQ(SR(g)->used(), st) << N(lex->keys[i]);
        EXPECT_NE(again, nullptr);
        EXPECT_EQ(tx(again), first);
      }
    term* one = slooklex(g, L"casa", b);
    EXPECT_NE(one, slooklex(g, L"hogar", b));
    freelex(b);
  }
  freelex(lex);
}

TEST_F(LexTerm, CompactFormReadWhole) {
  ASSERT_EQ(setlexkey(g, 1, "compact"), 1);
  lexicon* lex = mem();
  for (int flags : {6, 6 | 1 | (1 << 4)}) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(mklexfiles(g, flags, 0, 0, lex, nullptr, W(dir).c_str()), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(slurp(dir + "t.lxi").empty());  // no index file in compact form
    lexicon* b = nullptr;
    ASSERT_EQ(lexconsult(g, W(dir + "t.lx").c_str(), &b, 2), 1);
    ASSERT_NE(b->valueterms, nullptr);
    clear_storage(g);  // the terms belong to the lexicon, not to the segment
    for (int i = 0; i < lex->count; ++i)
      EXPECT_EQ(tx(slooklex(g, lex->keys[i], b)), tx(lvalterm(g, lex->values[i]))) << "flags " << flags;
    freelex(b);
    lexicon* raw = nullptr;
    ASSERT_EQ(lexconsult(g, W(dir + "t.lx").c_str(), &raw, 6), 1);
    ASSERT_NE(raw->valueterms[0], nullptr);
    freelex(raw);
  }
  freelex(lex);
}

}  // namespace qx::test
