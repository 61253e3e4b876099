// User dictionary entries: the string and table routines, the joining of
// physical lines into entries, the header, and the compiled form of every
// entry form as a golden table.
#include "tests/lexicon/ulxtest.h"

namespace qx::test {
namespace {

// One table drives both routines: want is the answer of nxt_str, has that of has_str. A 1 means
// that no difference was met before the text, the pattern or the count ran out, so it does not
// prove that the whole pattern is there. The "  obj" row tells the two apart: nxt_str compares the
// first blank with "o" and answers 0.
TEST(UlxRoutines, NxtStrAndHasStr) {
  struct Case {
    const char *text, *pattern;
    // n bounds the characters compared: "inf" and "int" differ at the third, so n = 3 answers 0
    // and n = 2 answers 1.
    int n, want, has;
  } cases[] = {
      {"in", "inf", 3, 1, 1},      // the text ends first
      {"inf", "int", 3, 0, 0},
      {"inf", "int", 2, 1, 1},
      {"", "x", 3, 1, 1},
      {"abc", "", 3, 1, 1},
      {"abc", "x", 0, 1, 1},       // n < 1
      {"  obj", "obj", 3, 0, 1},   // has_str skips leading blanks
      {"\tobj", "obj", 3, 0, 0},   // only U+0020
  };
  for (auto& c : cases) {
    EXPECT_EQ(nxt_str(W(c.text).c_str(), W(c.pattern).c_str(), c.n), c.want) << c.text << "/" << c.pattern;
    EXPECT_EQ(has_str(W(c.text).c_str(), W(c.pattern).c_str(), c.n), c.has) << c.text << "/" << c.pattern;
  }
}

// The search starts on the opening bracket and counts nesting of that kind only. In "{a {b} c}"
// the brace at index 5 closes the inner pair, and the depth returns to zero at index 8.
TEST(UlxRoutines, FindEnd) {
  struct Case {
    const char* text;
    int want;  // index answered; -1 for the terminating 0
  } cases[] = {
      {"(a [b) c)", 5},  // other bracket kinds do not count
      {"[a (b] c]", 5},
      {"{a {b} c}", 8},
      {"(a (b c)", -1},
      {"abc", 0},        // not at a bracket: p itself
      {"", 0},
  };
  for (auto& c : cases) {
    std::wstring w = W(c.text);
    cst r = find_end(w.c_str());
    // An unclosed bracket answers the terminating 0, not null: "(a (b c)" has 8 characters, so the
    // pointer stands at index 8 and can still be read.
    long want = c.want < 0 ? static_cast<long>(w.size()) : c.want;
    EXPECT_EQ(r - w.c_str(), want) << c.text;
  }
  EXPECT_EQ(find_end(nullptr), nullptr);
}

// Two limits are at work. The raw length plus 5 must not exceed max, and the escaped text with its
// terminator must fit. "a b c d e f" is 11 characters, so 11 + 5 = 16 passes the first at max 16,
// but five backslashes make 16 characters plus the terminator, which needs 17.
TEST(UlxRoutines, GetMw) {
  struct Case {
    const char* text;
    int max;
    int ok;
    const char* want;
  } cases[] = {
      {"  big   red house  ", 100, 1, "big\\ red\\ house"},
      {"casa (", 100, 1, "casa"},
      {"   ", 100, 1, ""},
      {"abcdef", 10, 0, ""},   // 6 + 5 > 10
      {"abcde", 10, 1, "abcde"},
      {"a b c d e f", 16, 0, ""},    // the escaped text would not fit
      {"a b c d e f", 17, 1, "a\\ b\\ c\\ d\\ e\\ f"},
  };
  for (auto& c : cases) {
    std::wstring w = W(c.text);
    // The buffer starts with other text so that the blank row shows an empty string being written,
    // not merely a success code returned.
    wchar_t out[128] = L"unchanged";
    int ok = get_mw(w.c_str(), w.c_str() + w.size(), out, c.max);
    EXPECT_EQ(ok, c.ok) << c.text;
    // After a refusal the content of the buffer is left open; only the return code counts.
    if (ok) {
      EXPECT_EQ(N(out), c.want) << c.text;
    }
  }
}

TEST(UlxRoutines, CopiesAndBinarySearch) {
  wchar_t buf[16];
  st e = mystcat(L"ab", buf);
  // mystcat answers the position of the terminator it wrote, so the next piece is appended there
  // without a new scan for the end.
  e = mystcat(L"cd", e);
  EXPECT_EQ(N(buf), "abcd");
  EXPECT_EQ(e - buf, 4);
  // The size counts the terminator: 4 leaves room for three characters.
  mystcp(L"abcdef", buf, 4);
  EXPECT_EQ(N(buf), "abc");
  wchar_t k0[] = L"abeja", k1[] = L"casa", k2[] = L"perro", k3[] = L"zorro";
  // The search halves the range, so the keys have to stand in ascending order. Both bounds are
  // inclusive: 0 and 3 cover all four keys, and an upper bound of -1 is an empty range.
  st keys[] = {k0, k1, k2, k3};
  EXPECT_EQ(find_def(keys, L"perro", 0, 3), 2);
  EXPECT_EQ(find_def(keys, L"abeja", 1, 3), -1);  // outside the range
  EXPECT_EQ(find_def(keys, L"gato", 0, 3), -1);
  EXPECT_EQ(find_def(keys, L"casa", 0, -1), -1);
}

// The position picks the offset added to the number: 900 for 0 and 107, 500 for 2, none for 1,
// while 3 answers 0 whatever the number. Leading blanks are skipped and a closing bracket ends the
// digits. With position 0, 100 would give 1000, which is refused as 0.
TEST(UlxRoutines, GetSmorf) {
  struct Case {
    const char* text;
    int pos, want;
  } cases[] = {
      {"1)", 0, 901},  {" 12)", 107, 912}, {"49", 0, 0},  {"50", 0, 0}, {"51", 0, 0},
      {"3", 2, 503},   {"7", 1, 7},        {"7", 3, 0},   {"12345", 1, 0},
      {"100", 0, 0},   // past 999
  };
  for (auto& c : cases) EXPECT_EQ(get_smorf(W(c.text).c_str(), c.pos), c.want) << c.text << " " << c.pos;
}

// A sense is named by its key unless it has an mw group, whose text then replaces the key. Blanks,
// commas and exclamation marks get a backslash; "-", "_" and the "=" head mark stay bare.
TEST(UlxRoutines, SenseNames) {
  struct Case {
    const char *key, *sense, *want;
  } cases[] = {
      {"casa", "n > house", "casa"},
      {"casa de campo", "n > x", "casa\\ de\\ campo"},
      {"casa", "n (mw =casa de campo) > x", "=casa\\ de\\ campo"},
      {"fin", "n (mw fin_de-semana, ya!) > x", "fin_de-semana\\,\\ ya\\!"},
  };
  for (auto& c : cases) {
    wchar_t out[kUlxKey + 1];
    create_sn(W(c.key).c_str(), W(c.sense).c_str(), out);
    EXPECT_EQ(N(out), c.want) << c.sense;
  }
}

// ---- Joining ----

std::string join(const std::vector<std::string>& lines, int* possessive = nullptr, int* cut = nullptr) {
  // A cut entry still holds kUlxLine characters, so the buffer must be larger than that to take
  // the terminator.
  std::vector<wchar_t> out(kUlxLine + 2);
  UlxJoin j{};
  j.out = out.data();
  // The calls have a fixed order: join_first once, join_cont for each further line, and join_end
  // before the text or the flags are read. The list of lines must therefore not be empty.
  join_first(&j, W(lines[0]).c_str());
  for (size_t i = 1; i < lines.size(); ++i) join_cont(&j, W(lines[i]).c_str());
  join_end(&j);
  if (possessive) *possessive = j.possessive;
  if (cut) *cut = j.cut;
  return N(j.out);
}

// Line ends vanish and runs of blanks and tabs shrink to one blank. A possessive key loses its 's,
// and every sense gets an mw group right after its first word, ahead of groups such as (gender m).
// Inside an mw group that is already written, 's turns into the separate word aposts.
TEST(UlxJoinLines, Table) {
  struct Case {
    std::vector<std::string> lines;
    const char* want;
  } cases[] = {
      {{"casa < n > house\n"}, "casa < n > house"},
      {{"casa\t <  n\n", "    > house  \n"}, "casa < n > house"},
      {{"casa < n\n", "\n", "  > house\n"}, "casa < n > house"},  // an empty line adds nothing
      {{"John's\n", "  < n > Juan\n"}, "John < n (mw =John aposts) > Juan"},
      {{"John's\n", "  < propn (gender m) > Juan\n", "  < n > juanito\n"},
       "John < propn (mw =John aposts) (gender m) > Juan < n (mw =John aposts) > juanito"},
      {{"de l'eau < n > water\n"}, "de l' eau < n > water"},
      {{"l'eau < n > water\n"}, "l'eau < n > water"},  // not after a blank
      {{"la d'or < n > x\n"}, "la d' or < n > x"},
      {{"de l\x92" "eau < n > x\n"}, "de l' eau < n > x"},  // U+0092 is an apostrophe
      {{"casa\n", "  < n (mw =Mary's lamb) > x\n"}, "casa < n (mw =Mary aposts lamb) > x"},
      {{"casa\n", "  < n (mw =Mary's) > x\n"}, "casa < n (mw =Mary aposts) > x"},
  };
  for (auto& c : cases) EXPECT_EQ(join(c.lines), c.want) << c.lines[0];
  int poss = 0;
  join({"John's\n"}, &poss);
  // The flag stands at 1 when the next call begins, so that call has to bring it back to 0 for an
  // ordinary key.
  EXPECT_EQ(poss, 1);
  join({"John < n > x\n"}, &poss);
  EXPECT_EQ(poss, 0);
}

// Joined in full the entry would be 11 + 8000 + 1 + 8000 = 16,012 characters. It is shortened to
// exactly kUlxLine and flagged, not thrown away.
TEST(UlxJoinLines, LongEntryIsCut) {
  int cut = 0;
  std::string s = join({"casa < n > " + std::string(8000, 'x') + "\n", "  " + std::string(8000, 'y') + "\n"}, nullptr, &cut);
  EXPECT_EQ(cut, 1);
  EXPECT_EQ(s.size(), static_cast<size_t>(kUlxLine));
}

class UlxFile : public UlxTest {};

TEST_F(UlxFile, HeaderAndCount) {
  // The reverse of the language pair this build reads, so the refusal is tested in either build.
  std::string other = kSpanishSource ? "enes" : "esen";
  struct Case {
    std::string body;
    // The number of entries, 0 for a header with nothing after it, or -1 for a refused header.
    // Only lines that start in the first column count, so the indented "< v > y" belongs to casa
    // and the first body has 2. A given 1 is kept though two entries follow, 999999 is lowered to
    // the one line there is, and 0 still answers 1.
    int want;
  } cases[] = {
      {pairhdr() + "\ncasa < n > x\n  < v > y\nperro < n > z\n", 2},  // counted
      {pairhdr() + " 1\ncasa < n > x\nperro < n > y\n", 1},        // given
      {pairhdr() + "   999999\ncasa < n > x\n", 1},                  // never past the lines
      {pairhdr() + " 0\ncasa < n > x\n", 1},
      {pairhdr(), 0},
      {other + "\ncasa < n > x\n", -1},
      {"", -1},
      {std::string("es\0en\n", 6), -1},
  };
  for (auto& c : cases) {
    std::string p = file("h.udf", c.body);
    FILE* f = std::fopen(p.c_str(), "rb");
    ASSERT_TRUE(f);
    EXPECT_EQ(ulx_header(f), c.want) << c.body;
    std::fclose(f);
  }
}

// The surplus of the 12,005 characters has to be consumed with its line; otherwise the second read
// would answer leftover letters instead of "b".
TEST_F(UlxFile, OverlongLineIsReadAsOneLine) {
  std::string p = file("l.udf", std::string(12005, 'a') + "\nb\n");
  FILE* f = std::fopen(p.c_str(), "rb");
  ASSERT_TRUE(f);
  std::vector<wchar_t> buf(kUlxLine + 2);
  int cut = 0, nul = 0;
  ASSERT_TRUE(ulx_readline(f, buf.data(), &cut, &nul));
  EXPECT_EQ(cut, 1);
  EXPECT_EQ(std::wcslen(buf.data()), static_cast<size_t>(kUlxLine));
  ASSERT_TRUE(ulx_readline(f, buf.data(), &cut, &nul));
  // A line that fits keeps its newline, and cut is set back to 0 by the call itself.
  EXPECT_EQ(N(buf.data()), "b\n");
  EXPECT_EQ(cut, 0);
  EXPECT_FALSE(ulx_readline(f, buf.data(), &cut, &nul));
  std::fclose(f);
}

// Follows a possessive through joining and compiling: the entry becomes John < n (mw =John aposts)
// > Juan, so it is filed under John while the sense name carries the whole multiword.
TEST_F(UlxFile, PossessiveEntryCompiles) {
  compile({udf("p.udf", "John's\n  < n > Juan\n")});
  EXPECT_EQ(src("John"), " (n () (aposts)) (sn =John\\ aposts301)");
  EXPECT_EQ(tgt("John"), "=John\\ aposts301 if (slts (udf 0)) Juan");
}

// ---- Entry forms ----

struct Golden {
  const char* entry;
  // 1 as long as one sense survives; a bad sense beside a good one does not fail the entry.
  int ok;
  // The key can be filled in although the entry fails: "casa < x > house" still answers casa,
  // whereas "casa n > house", with no "<" to end the key, answers nothing.
  const char *key, *src, *tgt;
};

void check(sgh* g, const Golden* rows, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const Golden& r = rows[i];
    ::testing::internal::CaptureStderr();
    OneEntry e = compile_entry(g, r.entry);
    // The capture ends before the comparisons, so that the compiler's messages show up only beside
    // a failed ok.
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(e.ok, r.ok) << r.entry << "\n" << err;
    EXPECT_EQ(e.key, r.key) << r.entry;
    EXPECT_EQ(e.src, r.src) << r.entry;
    EXPECT_EQ(e.tgt, r.tgt) << r.entry;
    // Storage is emptied after the row has been compared, so each entry compiles without leftovers
    // of the one before.
    clear_storage(g);
  }
}

class UlxEntry : public UlxTest {};

#ifdef QX_SRC_ES
// Texts are compared exactly, doubled blanks included. Senses are numbered from 301 and separated
// by "<"; a refused sense uses up no number, so in "casa < x > y < n > house" the noun is casa301.
// The morph number becomes the code get_smorf gives: noun 1 is 901, adjective 3 is 503. Multiword
// elements before the head are listed backwards: "casa de =campo santo" gives (de casa) and
// (santo). Without "=" the head is the word equal to the key.
const Golden kForms[] = {
    // A feminine noun of paradigm 1 with a one-word translation.
    {"casa < n (gender f) (morph 1) > house", 1, "casa", " n f (mor_code 901) (sn casa301)",
     "casa301 if (slts (udf 0)) house"},
    {"casa < n (gender f) (morph 1) > house < v > (live in)", 1, "casa",
     " n f (mor_code 901) (sn casa301)< v (sn casa302)",
     "casa301 if (slts (udf 0)) house<casa302 if (slts (udf 0)) (live in)"},
    {"casa < n (morph 49) > house", 1, "casa", " n (mor_code 0) (sn casa301)", "casa301 if (slts (udf 0)) house"},
    {"casa < noun > x", 1, "casa", " n oun (sn casa301)", "casa301 if (slts (udf 0)) x"},
    {"Juan < propn (gender m) > John", 1, "Juan", " propn m (sn Juan301)", "Juan301 if (slts (udf 0)) John"},
    {"rojo < adj (morph 3) > red", 1, "rojo", " adj (mor_code 503) (sn rojo301)", "rojo301 if (slts (udf 0)) red"},
    {"rapido < adv (morph 3) > quickly", 1, "rapido", " adv (sn rapido301)", "rapido301 if (slts (udf 0)) quickly"},
    {"casa < n (gender mf) > x < n (gender nt) > y < n (gender q) > z", 1, "casa",
     " n mf (sn casa301)< n nt (sn casa302)< n  (sn casa303)",
     "casa301 if (slts (udf 0)) x<casa302 if (slts (udf 0)) y<casa303 if (slts (udf 0)) z"},
    // Multiwords: "=" first, "=" inside, none, an adjective element.
    {"casa < n (mw =casa de campo) (gender f) > country house", 1, "casa",
     " (n () (de campo)) f (sn =casa\\ de\\ campo301)",
     "=casa\\ de\\ campo301 if (slts (udf 0)) country\\ house"},
    {"campo < n (mw casa de =campo santo) > x", 1, "campo", " (n (de casa) (santo)) (sn casa\\ de\\ =campo\\ santo301)",
     "casa\\ de\\ =campo\\ santo301 if (slts (udf 0)) x"},
    {"campo < n (mw casa de campo) > x", 1, "campo", " (n (de casa)) (sn casa\\ de\\ campo301)",
     "casa\\ de\\ campo301 if (slts (udf 0)) x"},
    {"casa < n (mw =casa :blanca) > x", 1, "casa", " (n () ((aj blanca))) (sn =casa\\ \\:blanca301)",
     "=casa\\ \\:blanca301 if (slts (udf 0)) x"},
    {"fin < n (mw fin-de,=semana) > x", 1, "fin", " (n (, de - fin)) (sn fin-de\\,=semana301)",
     "fin-de\\,=semana301 if (slts (udf 0)) x"},
    {"dar < v (mw dar =cuenta) > x", 1, "dar", " v (sn dar301)", "dar301 if (slts (udf 0)) x"},  // not for verbs
    // Feature words and complement groups.
    {"dar < v trans (obj) [iobj] [de \"por favor\"] (inf) {law|tax} > give", 1, "dar",
     " v trans obj iobj1 (p1 de (objprep (n (wds por favor)))) (obj inf) (sa law| tax) (sn dar301)",
     "dar301 if (slts (udf 0)) give"},
    {"dar < v (gen) (nid ^hombre) (aobj thatc) (q) (thatc) (p1 con (| uno dos)) > (give up)", 1, "dar",
     " v obj (nid (n ^ (st hombre))) (obj fin) (obj wh) (obj fin) (p1 con (objprep (n (| (st uno) (st dos))))) (sn "
     "dar301)",
     "dar301 if (slts (udf 0)) (give up)"},
    {"ver < v (subj n) [comp adj] (pred ^x|y) (sa law) (p a gente) > see", 1, "ver",
     " v (subj n) (comp1 adj) (pred ^ x| y) (sa law) (p a (objprep (n (st gente)))) (sn ver301)",
     "ver301 if (slts (udf 0)) see"},
    {"ver < v x (gen casa) \"w\" -z y > see", 1, "ver", " v x y (obj (n (st casa))) (sn ver301)",
     "ver301 if (slts (udf 0)) see"},
    // Degree senses.
    {"mejor < (compar bueno) >", 1, "mejor", " (compar bueno) (sn mejor301)", "mejor301 (compar bueno)"},
    {"mejor < (superl bueno) (mw lo =mejor) >", 1, "mejor", " ((lo)) (superl bueno) (sn lo\\ =mejor301)",
     "lo\\ =mejor301 (superl bueno)"},
    // Target definitions (English target: the head is the last word).
    {"casa < n > big =house of cards", 1, "casa", " n (sn casa301)",
     "casa301 if (slts (udf 0)) (big\\ house ::: of\\ cards)"},
    {"casa < n > white: house", 1, "casa", " n (sn casa301)", "casa301 if (slts (udf 0)) ((aj white) :: house)"},
    {"casa < n > =house :white of x", 1, "casa", " n (sn casa301)",
     "casa301 if (slts (udf 0)) (house :: (aj white) ::: of\\ x)"},
    {"casa < n > house ui (gender f)", 1, "casa", " n (sn casa301)", "casa301 if (slts (udf 0)) (ui house) (png f)"},
    {"casa < n > house (morph pl)", 1, "casa", " n (sn casa301)", "casa301 if (slts (udf 0)) house (png  pl)"},
    {"casa < n > house (gender f) (morph sg)", 1, "casa", " n (sn casa301)",
     "casa301 if (slts (udf 0)) house (png f sg)"},
    {"casa < n > house (p de) (p delprep) (p x) (p (cval en)) (xf (a b))", 1, "casa", " n (sn casa301)",
     "casa301 if (slts (udf 0)) house (sxf de del1 x en) (xf (a b))"},
    {"dar < v > (give up) (p delprep)", 1, "dar", " v (sn dar301)", "dar301 if (slts (udf 0)) (give up) (sxf acc)"},
    // Conditional alternatives: in score order when the scores reorder them.
    {"casa < n > [(sa law)] firm [subj=x] house [obj=(n)] home", 1, "casa", " n (sn casa301)",
     "casa301 if (slts (udf 0) (sa law)) firm if (slts (udf 0) subj x) house if (slts (udf 0) obj (n)) home"},
    {"casa < n > [obj=(n)] home [subj= x y] house", 1, "casa", " n (sn casa301)",
     "casa301 if (slts (udf 0) obj (n)) home if (slts (udf 0) subj x y) house"},  // equal scores
    {"casa < n > [obj=(n)] home [subj=xy] house", 1, "casa", " n (sn casa301)",
     "casa301 if (slts (udf 0) subj xy) house  if (slts (udf 0) obj (n)) home"},
    // Refused senses and entries.
    {"casa < x > house", 0, "casa", "", ""},
    {"casa < n (gender f > house", 0, "casa", "", ""},
    {"casa < n > house]", 0, "casa", "", ""},
    {"casa n > house", 0, "", "", ""},
    {"casa < n house", 0, "casa", "", ""},
    {"casa < x > y < n > house", 1, "casa", " n (sn casa301)", "casa301 if (slts (udf 0)) house"},
    {"casa <  < n > house", 1, "casa", " n (sn casa301)", "casa301 if (slts (udf 0)) house"},
};
#else
// The other direction, under the same name so that one test serves both builds. Here morph on the
// source side gives number words, and on the target a Paradigm with the same offsets: noun 7 is
// 907, adjective 3 is 503, verb 12 stays 12. In the first row the paradigm takes the place of the
// gender, which is written as (png f) only where no morph is given.
const Golden kForms[] = {
    {"house < n (morph sgpl) > casa (gender f) (morph 1)", 1, "house", " n sgpl (sn house301)",
     "house301 if (slts (udf 0)) casa (Paradigm 901)"},
    {"house < n (morph x) > casa (gender f)", 1, "house", " n  (sn house301)",
     "house301 if (slts (udf 0)) casa (png f)"},
    // The head of a Spanish target is its first word.
    {"house < n (mw country =house) > casa de campo", 1, "house", " (n (country)) (sn country\\ =house301)",
     "country\\ =house301 if (slts (udf 0)) (casa ::: de\\ campo)"},
    {"house < n > casa :blanca de x", 1, "house", " n (sn house301)",
     "house301 if (slts (udf 0)) (casa :: (aj blanca) ::: de\\ x)"},
    {"house < n > gran: =casa", 1, "house", " n (sn house301)", "house301 if (slts (udf 0)) ((aj gran) :: casa)"},
    {"house < n > casa ui (gender f)", 1, "house", " n (sn house301)", "house301 if (slts (udf 0)) (ui casa) (png f)"},
    {"trousers < n > pantalones (morph 7)", 1, "trousers", " n (sn trousers301)",
     "trousers301 if (slts (udf 0)) pantalones (Paradigm 907)(png pl)"},
    {"red < adj (morph sg) > rojo (morph 3)", 1, "red", " adj sg (sn red301)",
     "red301 if (slts (udf 0)) rojo (Paradigm 503)"},
    {"go < v > ir (morph 12)", 1, "go", " v (sn go301)", "go301 if (slts (udf 0)) ir (Paradigm 12)"},
    {"big < n (mw =big :red) > x", 1, "big", " (n () (:red)) (sn =big\\ \\:red301)", "=big\\ \\:red301 if (slts (udf 0)) x"},
    {"house < x > casa", 0, "house", "", ""},
};
#endif

// The row count is taken from the array, since the two tables differ in length.
TEST_F(UlxEntry, GoldenForms) { check(g, kForms, sizeof kForms / sizeof kForms[0]); }

TEST_F(UlxEntry, LimitsOfOneSense) {
  // 100 alternatives compile, 101 drop the sense.
  std::string e100 = "casa < n >", e101;
  for (int i = 0; i < 100; ++i) e100 += " [a] x";
  e101 = e100 + " [a] x";
  ::testing::internal::CaptureStderr();
  // Both entries have a single sense, so dropping it for its 101st alternative fails the whole
  // entry. One capture spans both calls, and the message is looked for in their joint output.
  OneEntry a = compile_entry(g, e100), b = compile_entry(g, e101);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(a.ok, 1);
  EXPECT_EQ(b.ok, 0);
  EXPECT_NE(err.find("more than 100 alternatives"), std::string::npos) << err;
  // A target text past 1,000 characters drops the sense.
  OneEntry c = compile_entry(g, "casa < n > " + std::string(1200, 'x') + " < v > live");
  // The dropped noun leaves no gap: the verb becomes casa301, not casa302.
  EXPECT_EQ(c.src, " v (sn casa301)");
  // A key is cut at 400 characters.
  OneEntry d = compile_entry(g, std::string(450, 'k') + " < n > x");
  // The literal 400 pins the limit itself, so a changed key size shows up here.
  EXPECT_EQ(d.key, std::string(400, 'k'));
}

}  // namespace
}  // namespace qx::test
