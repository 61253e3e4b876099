// Text lexicons: syntax of entries and values, the "~" layout, multiword
// spreading, the writers, and the round trip text -> binary -> lookup.
#include "tests/lexicon/lextest.h"

namespace qx::test {

class TextLex : public LexTest {};

// Keys and values are narrow text; value() answers "<null>" for an absent key, so rows that must
// be missing go through the same comparison as the others.
struct Case {
  const char* key;
  const char* value;  // "<null>": not a key
};

// Shared by the syntax test and the binary round trip. Eleven of the thirteen rows are real keys,
// which is the count the syntax test expects; a new entry in small.lx changes both.
static const Case kSmall[] = {
    {"casa", "n sg f<v pres<adj"},                   // continuation line joined
    {"k", "a<<b"},                                   // empty middle part kept
    {"k2", "a<"},                                    // empty last part
    {"solo", ""},                                    // no separator: empty value
    {"a<b", "sym"},                                  // escaped separator in key
    {"x", ""},                                       // "%%" comment, blanks trimmed
    {"y", "n"},                                      // "/*" comment to line end
    {"new york", "propn sg"},                        // escaped blank in key
    {"new", "adj"},
    {"big house", "(n (big) (house)) sg<(broken"},   // "~" layout; bad term kept
    {"car park", "(n (aposts John) (car park)) pl"}, // 's counts as two words
    {"orphan", "<null>"},                            // continuation before first entry
    {"   orphan", "<null>"},
};

TEST_F(TextLex, SyntaxOfEntriesAndValues) {
  lexicon* lex = nullptr;
  std::wstring name = W(data("small.lx"));
  // The fifth argument, 1 here, turns on the "~" layout. The multiword tests pass 0 there and 2 in
  // the fourth argument, which files multiword entries under their head word.
  ASSERT_EQ(cifiletolex(g, 0, L'<', 0, 1, 0, name.c_str(), &lex), 1);
  EXPECT_EQ(lex->count, 11);
  EXPECT_EQ(N(lex->base), "small");
  EXPECT_EQ(N(lex->ext), "lx");
  for (const Case& c : kSmall) EXPECT_EQ(value(lex, c.key), c.value) << "key " << c.key;
  // Strictly rising order proves two things at once: the keys are sorted by wcscmp, and no key
  // occurs twice.
  for (int i = 1; i < lex->count; ++i) EXPECT_LT(wcscmp(lex->keys[i - 1], lex->keys[i]), 0);
  freelex(lex);
}

TEST_F(TextLex, WithoutLayoutTermsStayAsWritten) {
  lexicon* lex = nullptr;
  std::wstring name = text("t.lx", "big\\ house < (n big ~ house) sg\n");
  ASSERT_EQ(filetolex(g, name.c_str(), &lex), 1);
  // filetolex leaves the "~" term untouched, but still reads the escaped blank as part of the key.
  EXPECT_EQ(value(lex, "big house"), "(n big ~ house) sg");
  freelex(lex);
}

TEST_F(TextLex, MultiwordKeysJoinTheirHeadEntry) {
  lexicon* lex = nullptr;
  std::wstring name = text("mw.lx", "casa blanca < n sg f\nblanca < adj\nNew =York City < propn\n");
  ASSERT_EQ(cifiletolex(g, 0, L'<', 2, 0, 0, name.c_str(), &lex), 1);
  // Three lines give two entries. "casa blanca" has no "=" mark, so its last word is the head and
  // its sense is joined to that of "blanca" with "<". In "New =York City" the mark makes York the
  // head; the word before it goes in beside the part of speech and the word after it follows.
  EXPECT_EQ(lex->count, 2);
  EXPECT_EQ(value(lex, "blanca"), "(n(casa)) sg f<adj");
  EXPECT_EQ(value(lex, "York"), "(propn(New) (City))");
  freelex(lex);
}

TEST_F(TextLex, SeveralFilesMergeFirstEntryStays) {
  std::wstring a = text("a.lx", "casa < n\nperro < n\n");
  std::wstring b = text("b.lx", "casa < v\ngato < n\nnew york < propn\n");
  std::wstring names = a + L"  " + b;
  lexicon* lex = nullptr;
  ASSERT_EQ(mfiletolex(g, 0, L'<', 2, 0, 1, names.c_str(), L"merged.lx", &lex), 1);
  EXPECT_EQ(N(lex->base), "merged");
  // Both files define casa; the "n" of a.lx stays and the "v" of b.lx is dropped, not joined as a
  // further sense.
  EXPECT_EQ(value(lex, "casa"), "n");
  EXPECT_EQ(value(lex, "gato"), "n");
  EXPECT_EQ(value(lex, "york"), "(propn(new))");  // rewritten after the merge
  EXPECT_EQ(value(lex, "new york"), "<null>");
  freelex(lex);
}

TEST_F(TextLex, OverlongEntryIsDroppedNamingItsLine) {
  // 60,004 + 1 + 50,003 characters: over the entry limit only when joined.
  std::string body = "a < x\nb < " + std::string(60000, 'v') + "\n   " + std::string(50000, 'w') + "\nc < z\n";
  std::wstring name = text("long.lx", body);
  lexicon* lex = nullptr;
  testing::internal::CaptureStderr();
  // One refused entry does not fail the load: the result is still 1, and the entries on both sides
  // of it are kept.
  ASSERT_EQ(filetolex(g, name.c_str(), &lex), 1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("long.lx line 2"), std::string::npos) << err;
  EXPECT_EQ(value(lex, "a"), "x");
  EXPECT_EQ(value(lex, "b"), "<null>");
  EXPECT_EQ(value(lex, "c"), "z");
  freelex(lex);
}

TEST_F(TextLex, MissingFileIsReported) {
  lexicon* lex = nullptr;
  std::wstring name = W(dir + "absent.lx");
  testing::internal::CaptureStderr();
  EXPECT_EQ(filetolex(g, name.c_str(), &lex), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cifiletolex: Cannot open file " + dir + "absent.lx"), std::string::npos) << err;
  // Tested as a bit, so other error bits set in the session do not disturb the check.
  EXPECT_TRUE(g->err & ERR_FILE);
}

#ifdef QX_SRC_ES
TEST_F(TextLex, MissingTextFileFallsBackToItsBinaryLexicon) {
  lexicon* lex = nullptr;
  std::wstring t = text("f.lx", "casa < n\n");
  ASSERT_EQ(filetolex(g, t.c_str(), &lex), 1);
  testing::internal::CaptureStdout();
  ASSERT_EQ(mklexfiles(g, 0, 0, 0, lex, nullptr, W(dir).c_str()), 1);
  testing::internal::GetCapturedStdout();
  freelex(lex);
  // The text file has to go before the second load, which uses the same path; otherwise the text
  // would satisfy it and the binary set would not be tried.
  std::remove((dir + "f.lx").c_str());
  ASSERT_EQ(filetolex(g, t.c_str(), &lex), 1);
  EXPECT_EQ(value(lex, "casa"), "n");
  freelex(lex);
}
#endif

TEST_F(TextLex, WritersReadBack) {
  lexicon* lex = nullptr;
  std::wstring name = W(data("small.lx"));
  ASSERT_EQ(cifiletolex(g, 0, L'<', 0, 1, 0, name.c_str(), &lex), 1);
  std::wstring out = W(dir + "out.lx");
  for (int spacing : {0, 1, 2}) {
    ASSERT_EQ(lextofile(g, spacing, 1, lex, out.c_str()), 1);
    lexicon* back = nullptr;
    ASSERT_EQ(cifiletolex(g, 0, L'<', 0, 1, 0, out.c_str(), &back), 1);
    // Must stop the test on a mismatch, because the loop below indexes the arrays of back by the
    // count of lex.
    ASSERT_EQ(back->count, lex->count) << "spacing " << spacing;
    for (int i = 0; i < lex->count; ++i) {
      EXPECT_EQ(N(back->keys[i]), N(lex->keys[i]));
      EXPECT_EQ(N(back->values[i]), N(lex->values[i])) << "spacing " << spacing << " key " << N(lex->keys[i]);
    }
    freelex(back);
  }
  ASSERT_EQ(lextofile(g, 1, 0, lex, out.c_str()), 1);
  // The file is read twice, once for the pointer and once for the size. A temporary lives until
  // the end of the initializer, so the pointer holds while the string copies the bytes.
  std::string written(reinterpret_cast<const char*>(slurp(dir + "out.lx").data()), slurp(dir + "out.lx").size());
  EXPECT_NE(written.find("casa < n sg f < v pres < adj\n"), std::string::npos) << written;
  EXPECT_NE(written.find("new\\ york < propn sg\n"), std::string::npos) << written;
  freelex(lex);
}

TEST_F(TextLex, VerbatimFormKeepsTheText) {
  std::string body = "casa < n sg\n   < v pres\n\nperro<n\n/* ignored\n";
  std::wstring name = text("v.lx", body);
  lexicon* lex = nullptr;
  ASSERT_EQ(sfiletolex(g, 0, name.c_str(), &lex), 1);
  // The value starts right after the key and runs to the next entry, with the blank before "<",
  // the continuation line and the empty line. Only the comment line is lost, so writing key and
  // value back to back restores the rest of the body exactly.
  EXPECT_EQ(value(lex, "casa"), " < n sg\n   < v pres\n\n");
  std::wstring out = W(dir + "v2.lx");
  ASSERT_EQ(slextofile(g, lex, out.c_str()), 1);
  auto b = slurp(dir + "v2.lx");
  EXPECT_EQ(std::string(b.begin(), b.end()), "casa < n sg\n   < v pres\n\nperro<n\n");
  freelex(lex);
}

TEST_F(TextLex, PartOfSpeechSummary) {
  std::wstring name = text("p.lx", "ir < v vsg infven < n sg pl < v x < (ved x) y < (zz q) < sup z\nmas < adv superl\n");
  lexicon* lex = nullptr;
  ASSERT_EQ(filetolex(g, name.c_str(), &lex), 1);
  std::wstring out = W(dir + "p.out");
  ASSERT_EQ(plextofile(g, lex, out.c_str()), 1);
  auto b = slurp(dir + "p.out");
  // Each sense shrinks to its part of speech and selected marks: "v vsg infven" gives "v infven"
  // and "n sg pl" gives "n pl". The later "v x", "(zz q)" and "sup z" leave nothing, while "(ved
  // x) y" keeps its bracketed term.
  EXPECT_EQ(std::string(b.begin(), b.end()), "ir<v infven<n pl<(ved x)\nmas<adv superl\n");
  freelex(lex);
}

TEST_F(TextLex, LexcmpComparesKeysOnly) {
  // Neither the leading quote nor the text after "<" counts. In the next check c sorts before d
  // although the values would order the other way.
  EXPECT_EQ(lexcmp(L"'casa<n", L"casa<v"), 0);
  EXPECT_LT(lexcmp(L"abc<z", L"abd<a"), 0);
  std::wstring in = text("u.lx", "b<2\nno separator\na<1\n");
  std::wstring out = W(dir + "s.lx");
  testing::internal::CaptureStderr();
  // A line without a separator is reported and left out of the output, yet the sort still answers
  // 1.
  ASSERT_EQ(lexfsort(g, in.c_str(), out.c_str()), 1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Bad line for lexsort: no separator"), std::string::npos);
  auto b = slurp(dir + "s.lx");
  EXPECT_EQ(std::string(b.begin(), b.end()), "a<1\nb<2\n");
}

// Text -> binary file set -> lookups, keys-only and whole, plain and
// enciphered: every value comes back as the text loader made it.
TEST_F(TextLex, RoundTripThroughBinaryFiles) {
  ASSERT_EQ(setlexkey(g, 3, "k3y-of-test"), 1);
  lexicon* lex = nullptr;
  std::wstring name = W(data("small.lx"));
  ASSERT_EQ(cifiletolex(g, 0, L'<', 0, 1, 0, name.c_str(), &lex), 1);
  // The second value is 49: bit 0 plus the number 3 shifted up by four bits, the same 3 that
  // setlexkey was given above. That call must therefore come before the files are written and
  // loaded.
  for (int flags : {0, 1 | (3 << 4)}) {
    std::wstring out = W(dir);
    testing::internal::CaptureStdout();
    ASSERT_EQ(mklexfiles(g, flags, 0, 0, lex, nullptr, out.c_str()), 1);
    testing::internal::GetCapturedStdout();
    std::wstring bin = W(dir + "small.lx");
    for (int whole : {0, 1}) {
      lexicon* b = nullptr;
      ASSERT_EQ(lexload(g, bin.c_str(), &b, 1, whole, ERR_LEXMEMORY), 1);
      EXPECT_EQ(b->flags, static_cast<uint32_t>(flags));
      EXPECT_EQ(b->sep, static_cast<uint32_t>(L'<'));
      for (const Case& c : kSmall) EXPECT_EQ(value(b, c.key), c.value) << "flags " << flags << " whole " << whole;
      freelex(b);
      // All four loads share one session, so its storage is emptied after each pass, once the
      // values have been compared and the lexicon freed.
      clear_storage(g);
    }
  }
  freelex(lex);
}

}  // namespace qx::test
