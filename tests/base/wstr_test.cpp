// Wide strings: makers, tests, splitters, numbers, markup and UTF-8.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/region.h"
#include "base/storage.h"
#include "base/wstr.h"

using namespace qx;

namespace {

// Owns one handle from getsgh for the life of a test. Both allocate calls must return 1 before a
// maker may use the regions, and the destructor releases them with the handle. Strings and list
// nodes made through r(), b() and nodes() are therefore never freed one by one in the tests.
struct WstrSession {
  sgh* g = getsgh();
  WstrSession() {
    EXPECT_EQ(tallocate_storage(g), 1);
    EXPECT_EQ(pallocate_storage(g), 1);
  }
  ~WstrSession() { sghfree(g); }
  WRegion* r() { return SR(g); }
  BRegion* b() { return &g->scratch; }
  BRegion* nodes() { return PR(g); }
};

// Copies the texts of a list into a vector so that a whole split compares in one step. A null list
// gives an empty vector, which keeps "no pieces" apart from one empty piece, W{L""}.
std::vector<std::wstring> pieces(const list* l) {
  std::vector<std::wstring> v;
  for (; l; l = l->next) v.emplace_back(l->s);
  return v;
}

using W = std::vector<std::wstring>;

// GoogleTest builds a new fixture for each TEST_F, so no test sees region contents left by
// another.
class WstrTest : public ::testing::Test {
 protected:
  WstrSession s;
};

TEST_F(WstrTest, WidenNullAllocatesNothingEmptyTakesOneUnit) {
  // free is the next unused unit of the region, so its value before and after a call shows exactly
  // what a maker took.
  wchar_t* before = s.r()->free;
  EXPECT_EQ(Mks(s.r(), nullptr), nullptr);
  EXPECT_EQ(s.r()->free, before);
  st e = Mks(s.r(), "");
  // The empty string starts at the old free pointer and costs only its terminator.
  EXPECT_EQ(e, before);
  EXPECT_EQ(e[0], 0);
  EXPECT_EQ(s.r()->free, before + 1);
  // Bytes are widened as ISO-8859-1, never sign-extended.
  st w = Mks(s.r(), "a\xE9\xFF");
  EXPECT_EQ(std::wstring(w), (std::wstring{L'a', 0xE9, 0xFF}));
  // Three letters and the terminator make four units.
  EXPECT_EQ(s.r()->free, w + 4);
}

TEST_F(WstrTest, NarrowIsIso88591) {
  EXPECT_EQ(Mksts(s.b(), nullptr), nullptr);
  // U+0141 has the low byte 0x41, so plain truncation would yield an "A"; Mksts must answer "?"
  // instead.
  const wchar_t in[] = {L'a', 0xE9, 0x141, 0};
  str n = Mksts(s.b(), in);
  EXPECT_EQ(std::string(n), std::string("a\xE9?"));  // no stray "A" from U+0141
  const wchar_t euro[] = {0x20AC, 0};
  // ISO-8859-1 has no euro sign; 0x80 is its place in Windows-1252.
  EXPECT_EQ(std::string(Mksts(s.b(), euro)), "\x80");
  EXPECT_EQ(std::string(Mkss(s.b(), "xy")), "xy");
  EXPECT_EQ(Mkss(s.b(), nullptr), nullptr);
  EXPECT_EQ(std::string(Stcats(s.b(), "ab", "cd")), "abcd");
  // weqs compares differently from Mksts: U+0141 counts as equal to the byte 0x41 here, though the
  // same letter narrows to "?" above.
  EXPECT_EQ(weqs(in, "a\xE9\x41"), 1);
  EXPECT_EQ(weqs(L"ab", "a"), 0);
  EXPECT_EQ(weqs(L"a", "ab"), 0);
}

TEST_F(WstrTest, BegstEndst) {
  // The answer tells whether fix matched, and out receives what remains of s. On a mismatch out is
  // s itself; on a match it is another pointer, even when fix is empty and nothing was cut off.
  struct Case {
    const wchar_t *fix, *s;
    int ans;
    const wchar_t* out;
    bool same;  // the answer is s itself
  };
  const Case ends[] = {
      {L"ab", L"ab", 1, L"", false},   {L"b", L"", 0, L"", true},
      {L"", L"xyz", 1, L"xyz", false}, {L"yz", L"xyz", 1, L"x", false},
      {L"xz", L"xyz", 0, L"xyz", true}, {L"wxyz", L"xyz", 0, L"xyz", true},
  };
  for (const Case& c : ends) {
    // Cleared for each case so that an out left unset cannot pass with the previous answer.
    st out = nullptr;
    EXPECT_EQ(Endst(s.r(), c.fix, c.s, &out), c.ans) << c.fix << " " << c.s;
    EXPECT_STREQ(out, c.out);
    EXPECT_EQ(out == c.s, c.same) << c.fix << " " << c.s;
  }
  const Case begs[] = {
      {L"", L"abc", 1, L"abc", false}, {L"ab", L"abc", 1, L"c", false},
      {L"abc", L"abc", 1, L"", false}, {L"abcd", L"abc", 0, L"abc", true},
      {L"b", L"abc", 0, L"abc", true},
  };
  // Same rules at the front of the string: "ab" on "abc" leaves "c", while "abcd" is longer than
  // the text and hands s back.
  for (const Case& c : begs) {
    st out = nullptr;
    EXPECT_EQ(Begst(s.r(), c.fix, c.s, &out), c.ans) << c.fix << " " << c.s;
    EXPECT_STREQ(out, c.out);
    EXPECT_EQ(out == c.s, c.same) << c.fix << " " << c.s;
  }
}

TEST_F(WstrTest, MakersCopyJoinAndCut) {
  // The cut is at the first dot, not the last, so "file.old.txt" loses both parts. A name without
  // a dot just gains the extension.
  EXPECT_STREQ(Replext(s.r(), L"file.old.txt", L"lx"), L"file.lx");
  EXPECT_STREQ(Replext(s.r(), L"file", L"lx"), L"file.lx");
  EXPECT_STREQ(Stcat(s.r(), L"ab", L""), L"ab");
  EXPECT_STREQ(Cstcat(s.r(), L'x', L"yz"), L"xyz");
  st c = Chst(s.r(), 0xF1);
  EXPECT_EQ(c[0], 0xF1);
  EXPECT_EQ(c[1], 0);
  EXPECT_EQ(s.r()->free, c + 2);
  EXPECT_STREQ(Streverse(s.r(), L"abc"), L"cba");
  EXPECT_STREQ(Streverse(s.r(), L""), L"");
  cst t = L"hello world";
  // The range is half open: offsets 2 to 6 are copied and the letter at offset 7 is not.
  EXPECT_STREQ(tiestr(s.r(), t + 2, t + 7), L"llo w");
  // The last argument is a set of letters to drop, not a substring.
  EXPECT_STREQ(Rmvchrs(s.r(), L"a-b.c-", L"-."), L"abc");
  // The count comes first and must agree with the strings after it. Empty strings add nothing, and
  // a count of 0 gives an empty string, not null.
  EXPECT_STREQ(Stcn(s.r(), 3, L"a", L"", L"bc"), L"abc");
  EXPECT_STREQ(stc(s.r(), 2, L"x", L"y"), L"xy");
  EXPECT_STREQ(Stcn(s.r(), 0), L"");
  EXPECT_STREQ(Stcn(s.r(), {L"p", L"q", L"r"}), L"pqr");
  st ps = pstc(s.g, 2, L"per", L"manent");
  EXPECT_STREQ(ps, L"permanent");
  // pstc has to write to PstStorage, not to the region behind r(); the range check is what proves
  // it.
  EXPECT_TRUE(ps >= s.g->PstStorage.base && ps < s.g->PstStorage.end);

  st out = nullptr;
  EXPECT_EQ(flnmcat(s.g, L"/d/", L"es", L"lx", &out), 1);
  EXPECT_STREQ(out, L"/d/es.lx");
  EXPECT_TRUE(out >= s.g->PstStorage.base && out < s.g->PstStorage.end);
  // With an empty extension the dot is left out as well.
  EXPECT_EQ(flnmcat(s.g, L"/d/", L"es", L"", &out), 1);
  EXPECT_STREQ(out, L"/d/es");

  // Returns the last letter and hands the text before it to out. Empty text gives 0 and an empty
  // string.
  EXPECT_EQ(Endchar(s.r(), L"abc", &out), L'c');
  EXPECT_STREQ(out, L"ab");
  EXPECT_EQ(Endchar(s.r(), L"", &out), 0);
  EXPECT_STREQ(out, L"");
}

TEST_F(WstrTest, SubstringNeverReadsPastTheSource) {
  // A negative start counts as 0 without shortening n, so {-3, 2} still gives two letters. A count
  // past the end is cut, as in {2, 100}, and a start at or past the end gives "".
  struct Case {
    int start, n;
    const wchar_t* out;
  } cases[] = {
      {0, 2, L"ab"}, {-3, 2, L"ab"}, {1, 3, L"bcd"}, {2, 100, L"cd"}, {4, 1, L""}, {9, 2, L""}, {1, 0, L""},
  };
  for (auto& c : cases) EXPECT_STREQ(Substring(s.r(), L"abcd", c.start, c.n), c.out) << c.start << "," << c.n;
}

TEST_F(WstrTest, NstrcpyIsBounded) {
  wchar_t buf[4];
  // nstrcpy takes up to n letters and adds a terminator, so the buffer needs n + 1 units: four for
  // n = 3. After the second copy it holds x, 0, c, 0.
  std::wmemset(buf, L'#', 4);
  EXPECT_STREQ(nstrcpy(buf, L"abcdef", 3), L"abc");
  EXPECT_STREQ(nstrcpy(buf, L"x", 3), L"x");
  EXPECT_EQ(buf[2], L'c');  // nothing written behind the terminator
}

TEST_F(WstrTest, PeelstStepsPastOneSeparator) {
  // Peelst moves p through the source, past the piece and one separator. Two commas in a row
  // therefore yield an empty piece. At the end p stays on the terminator and further calls keep
  // giving "", so a loop has to test *p, not the piece.
  cst p = L"ab,,c";
  EXPECT_STREQ(Peelst(s.r(), &p, L','), L"ab");
  EXPECT_STREQ(p, L",c");
  EXPECT_STREQ(Peelst(s.r(), &p, L','), L"");
  EXPECT_STREQ(p, L"c");
  EXPECT_STREQ(Peelst(s.r(), &p, L','), L"c");
  EXPECT_STREQ(p, L"");
  EXPECT_STREQ(Peelst(s.r(), &p, L','), L"");
  EXPECT_STREQ(p, L"");

  wchar_t a[] = L"x", b[] = L"y";
  list n2{}, n1{};
  n1.s = a, n1.next = &n2, n2.s = b;
  st out = nullptr;
  EXPECT_EQ(peelstl(s.r(), &n1, &out), &n2);
  // The node's own string is handed out, not a copy, and the return value is the next node.
  EXPECT_EQ(out, a);
  EXPECT_EQ(peelstl(s.r(), nullptr, &out), nullptr);
  EXPECT_STREQ(out, L"");
}

TEST_F(WstrTest, OpenStringAppenders) {
  // The appenders write at the free pointer and leave the string open until rterm ends it and
  // returns its start. The start has to be saved before the first append, and no other maker may
  // use the region in between.
  st start = s.r()->free;
  Stadd(s.r(), L"a\"b");
  Stadds(s.r(), "\xE9");
  // Null and empty arguments add nothing, so they can stand in the middle of an open string.
  cpst(s.r(), nullptr);
  cpstr(s.r(), nullptr);
  cpstdq(s.r(), nullptr);
  cpstdq(s.r(), L"");
  // cpstdq puts a backslash before each double quote, unlike Stadd, which copied the quote above
  // unchanged. The text q"" grows from three units to five, the length stlendq reports below.
  cpstdq(s.r(), L"q\"\"");
  cpstr(s.r(), "!");
  st done = rterm(s.r(), start);
  EXPECT_EQ(std::wstring(done), std::wstring(L"a\"b") + wchar_t(0xE9) + L"q\\\"\\\"!");
  EXPECT_EQ(stlendq(L"q\"\""), 5);
  EXPECT_EQ(stlendq(L""), 0);
}

TEST_F(WstrTest, PrefixAndComparisonTests) {
  // begcmp stores the length of the common beginning in n and returns 0 if the first string ends
  // there. Otherwise it returns the difference at that place, first minus second: "abc" against
  // "ab" stops at 2 with 'c' - 0.
  int n = -1;
  EXPECT_EQ(begcmp(L"ab", L"abc", &n), 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(begcmp(L"abd", L"abc", &n), L'd' - L'c');
  EXPECT_EQ(n, 2);
  EXPECT_EQ(begcmp(L"abc", L"ab", &n), L'c');
  EXPECT_EQ(n, 2);
  EXPECT_EQ(istcmp(L"", L"x"), 0);
  EXPECT_EQ(istcmp(L"ab", L"abc"), 0);
  EXPECT_EQ(istcmp(L"abc", L"ab"), L'c');
  EXPECT_LT(istcmp(L"aa", L"ab"), 0);
  EXPECT_EQ(stcmpn(L"abx", L"aby", 2), 0);
  EXPECT_LT(stcmpn(L"abx", L"aby", 3), 0);
  // A limit beyond both strings is harmless because the comparison ends at the terminator.
  EXPECT_EQ(stcmpn(L"a", L"a", 5), 0);
  EXPECT_EQ(stinit(L"", L"x"), 1);
  EXPECT_EQ(stinit(L"ab", L"a"), 0);
  // sstinit wants a true beginning: equal strings do not count, the second must be longer.
  EXPECT_EQ(sstinit(L"ab", L"ab"), 0);
  EXPECT_EQ(sstinit(L"ab", L"abc"), 1);
  // The byte 0xE9 must compare as 233; sign extension would make it negative and miss the wide
  // letter.
  EXPECT_EQ(sinit("\xE9t", L"\u00E9te"), 1);
  EXPECT_EQ(sinit("ab", L"a"), 0);
  EXPECT_EQ(sinits("ab", "abc"), 1);
  EXPECT_EQ(sinits("abd", "abc"), 0);
  EXPECT_EQ(steqn(L"abc", L"abd", 2), 1);
  EXPECT_EQ(steqn(L"abc", L"abd", 3), 0);
  EXPECT_EQ(steqn(L"ab", L"ab", 50), 1);  // stops at the common end
  EXPECT_EQ(steqn(L"ab", L"abc", 3), 0);
  EXPECT_EQ(stfinal(L"", L"x"), 1);
  EXPECT_EQ(stfinal(L"x", L"x"), 1);
  EXPECT_EQ(stfinal(L"bc", L"abc"), 1);
  EXPECT_EQ(stfinal(L"abc", L"bc"), 0);
  EXPECT_EQ(allchr(L"", L'x'), 1);
  EXPECT_EQ(allchr(L"xx", L'x'), 1);
  EXPECT_EQ(allchr(L"xy", L'x'), 0);
  EXPECT_EQ(lastchar(L""), 0);
  EXPECT_EQ(lastchar(L"ab"), L'b');
  cst t = L"a,b;c";
  EXPECT_EQ(Stchr(t, L';'), t + 3);
  // Unlike wcschr, Stchr does not find the terminator when asked for 0.
  EXPECT_EQ(Stchr(t, 0), nullptr);
  EXPECT_EQ(Stchr(t, L'z'), nullptr);
  EXPECT_EQ(st_pbrk(t, L";,"), t + 1);
  EXPECT_EQ(st_pbrk(t, L"xy"), nullptr);
  const wchar_t u[] = {0x100, 0x13B, L'x', 0};  // low bytes 0x00, 0x3B (';'), 'x'
  // The match is made on the low byte, so U+013B answers to ";". The end is judged on the whole
  // unit: U+0100 has a zero low byte and must not stop the search.
  EXPECT_EQ(wstpbrk(u, ";"), u + 1);
  EXPECT_EQ(wstpbrk(u, "q"), nullptr);
  EXPECT_EQ(numocc(L"a,b,,c", L","), 3);
  EXPECT_EQ(stin(L"b", 3, L"a", L"b", L"c"), 1);
  EXPECT_EQ(stin(L"d", 3, L"a", L"b", L"c"), 0);
  EXPECT_EQ(stin(L"d", 0), 0);
}

TEST_F(WstrTest, DigitsSpaceAndWordCount) {
  EXPECT_EQ(hasdigit(L"ab3"), 1);
  EXPECT_EQ(hasdigit(L"abc"), 0);
  // Empty text passes, as it does for allspace and allchr; callers that need at least one digit
  // have to check for that themselves.
  EXPECT_EQ(alldigits(L""), 1);
  EXPECT_EQ(alldigits(L"0129"), 1);
  EXPECT_EQ(alldigits(L"12a"), 0);
  EXPECT_EQ(alldigits(L"\u0661"), 0);  // only 0-9 are digits
  EXPECT_EQ(allspace(L""), 1);
  EXPECT_EQ(allspace(L" \t\n\r\v\f"), 1);
  EXPECT_EQ(allspace(L" x "), 0);
  struct {
    const wchar_t* s;
    int n;
  } wc[] = {{L"", 0}, {L"   ", 0}, {L"a", 1}, {L"  a  b\tc\n", 3}, {L"ab cd", 2}};
  for (auto& c : wc) EXPECT_EQ(wordcount(c.s), c.n) << c.s;
}

TEST_F(WstrTest, InitcmpBlankMatchesAnyRunOfWhiteSpace) {
  // len is how much of the text was used before the answer was known. For "a b" on "a  c" the
  // letter takes one unit and the blank two, then c meets b at 3. The difference is text minus
  // pattern, the reverse of begcmp. A blank needs at least one white space, so "ab" fails at 1.
  struct Case {
    const wchar_t *pat, *text;
    int ans, len;
  } cases[] = {
      {L"de acuerdo", L"de   acuerdo con", 0, 12},
      {L"a b", L"a  c", L'c' - L'b', 3},
      {L"a b", L"a\t\nb", 0, 4},
      {L"a b", L"ab", L'b' - L' ', 1},
      {L"abc", L"ab", -L'c', 2},
      {L"", L"xyz", 0, 0},
  };
  for (auto& c : cases) {
    int len = -1;
    EXPECT_EQ(initcmp(c.pat, c.text, &len), c.ans) << c.pat << " / " << c.text;
    EXPECT_EQ(len, c.len) << c.pat << " / " << c.text;
  }
}

TEST_F(WstrTest, WmatchStar) {
  // A pattern with something left when the text ends fails, even if only a star is left: "ab*"
  // does not match "ab". A star may still stand for nothing while text remains, as in "a*b" on
  // "ab".
  struct Case {
    const char *pat, *text;
    int ans;
  } cases[] = {
      {"*", "", 0},          {"*.txt", "a.txt", 1}, {"ab*", "ab", 0},    {"a*b", "ab", 1},
      {"*", "x", 1},         {"", "", 1},           {"", "a", 0},        {"abc", "abc", 1},
      {"a*c", "abbbc", 1},   {"a*c", "abbbd", 0},   {"*.lx", "es.lx", 1}, {"*.lx", "es.lxx", 0},
      {"a**", "ab", 1},      {"*a*b*", "xaybz", 1},
  };
  for (auto& c : cases) EXPECT_EQ(wmatch(c.pat, c.text), c.ans) << c.pat << " / " << c.text;
  // Many stars against a long mismatching name stay fast, and a star
  // against a very long text needs no deep recursion.
  std::string pat(40, '*'), text(300, 'a');
  pat += "b";
  EXPECT_EQ(wmatch(pat.c_str(), text.c_str()), 0);
  // Three million letters would overflow the stack if the matcher recursed once per letter.
  std::string huge(3000000, 'x');
  EXPECT_EQ(wmatch("*", huge.c_str()), 1);
  EXPECT_EQ(wmatch("*y", huge.c_str()), 0);
}

// The plain three-way recursion the matcher must agree with.
int wmatch_ref(const char* p, const char* t) {
  // Equal characters are consumed before stars are considered, so a star in the text uses up a
  // star in the pattern. The pattern "*" matches "xa" but not "*a". That is why the exhaustive
  // test has '*' in its alphabet.
  for (;;) {
    if (!*p) return !*t;
    if (!*t) return 0;
    if (*p != *t) break;
    ++p, ++t;
  }
  if (*p != '*') return 0;
  // The star takes this letter and stays, takes it as its last, or stands for nothing.
  return wmatch_ref(p, t + 1) || wmatch_ref(p + 1, t + 1) || wmatch_ref(p + 1, t);
}

TEST_F(WstrTest, WmatchAgreesWithPlainRecursion) {
  // Every pattern and text of up to 5 bytes over {a, b, *}.
  std::vector<std::string> all{""};
  // Each string shorter than five is extended by each letter, shortest first: 1 + 3 + 9 + 27 + 81
  // + 243 = 364. The index stays valid while push_back moves the elements; an iterator would not.
  for (size_t k = 0; k < all.size() && all.size() < 364; ++k)
    if (all[k].size() < 5)
      for (char c : {'a', 'b', '*'}) all.push_back(all[k] + c);
  // Every mismatch is counted, but only the first four are printed.
  int mismatches = 0;
  for (const auto& p : all)
    for (const auto& t : all)
      if (wmatch(p.c_str(), t.c_str()) != wmatch_ref(p.c_str(), t.c_str()) && ++mismatches < 5)
        ADD_FAILURE() << "pattern \"" << p << "\" text \"" << t << "\"";
  EXPECT_EQ(mismatches, 0);
}

TEST_F(WstrTest, Splitting) {
  // Sep1st keeps empty pieces at the front and between separators, but adds none after a trailing
  // separator. The second string is a set, so "a;b" splits on either "," or ";".
  EXPECT_EQ(pieces(Sep1st(s.nodes(), s.r(), L",a,,b,", L",")), (W{L"", L"a", L"", L"b"}));
  EXPECT_EQ(pieces(Sep1st(s.nodes(), s.r(), L"", L",")), W{});
  EXPECT_EQ(pieces(Sep1st(s.nodes(), s.r(), L"a;b", L",;")), (W{L"a", L"b"}));
  // Sepst drops all empty pieces, so text made only of separators gives no list.
  EXPECT_EQ(pieces(Sepst(s.nodes(), s.r(), L",a,,b,", L",")), (W{L"a", L"b"}));
  EXPECT_EQ(pieces(Sepst(s.nodes(), s.r(), L",,,", L",")), W{});
  // Sepstr takes the separator as a whole string. Empty text gives one empty piece here, where
  // Sep1st gives none.
  EXPECT_EQ(pieces(Sepstr(s.nodes(), s.r(), L"a--b--", L"--")), (W{L"a", L"b"}));
  EXPECT_EQ(pieces(Sepstr(s.nodes(), s.r(), L"--a", L"--")), (W{L"", L"a"}));
  EXPECT_EQ(pieces(Sepstr(s.nodes(), s.r(), L"", L"--")), (W{L""}));
  // The search runs from the left: the first "--" starts at offset 3, and the third dash stays
  // with the next piece.
  EXPECT_EQ(pieces(Sepstr(s.nodes(), s.r(), L"a-b---c", L"--")), (W{L"a-b", L"-c"}));
  EXPECT_EQ(pieces(St_list(s.nodes(), s.r(), L"  uno\tdos\n tres ")), (W{L"uno", L"dos", L"tres"}));
  EXPECT_EQ(St_list(s.nodes(), s.r(), L"   "), nullptr);

  st h = nullptr;
  cst rest = nullptr;
  cst t = L"key=value=x";
  // Only the first separator counts, and rest points into t itself, one past the "=" at offset 3.
  EXPECT_EQ(Splitst(s.r(), t, L"=", &h, &rest), 1);
  EXPECT_STREQ(h, L"key");
  EXPECT_EQ(rest, t + 4);
  h = nullptr;
  // Without a separator neither output is touched: h keeps the null just set and rest its value
  // from the call before.
  EXPECT_EQ(Splitst(s.r(), t, L"::", &h, &rest), 0);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(rest, t + 4);
}

TEST_F(WstrTest, Sttoi) {
  // es and en are the answers of two builds. With QX_SRC_ES other characters are skipped and the
  // digits joined, so "1,234" is 1234; otherwise reading stops there and gives 1. A minus counts
  // only at the front, and too large a value is held at 2147483647.
  struct Case {
    const wchar_t* s;
    int es, en;
  } cases[] = {
      {L"-12a3", -123, -12}, {L"-", 0, 0},     {L"1,234", 1234, 1}, {L"a1b2", 12, 0},
      {L"", 0, 0},           {L" 42", 42, 42}, {L"7", 7, 7},        {L"x-5", 5, 0},
      {L"99999999999", 2147483647, 2147483647},
  };
  for (auto& c : cases) {
#ifdef QX_SRC_ES
    EXPECT_EQ(sttoi(c.s), c.es) << c.s;
#else
    EXPECT_EQ(sttoi(c.s), c.en) << c.s;
#endif
  }
  // A letter of another block never narrows into a digit (U+0131 has low byte '1').
  const wchar_t odd[] = {L'2', 0x131, 0};
  EXPECT_EQ(sttoi(odd), 2);
  // 1001 digits are refused with 0 instead of being held at the maximum, and sttof gives 0.0
  // rather than infinity.
  std::wstring longnum(1001, L'1');
#ifdef QX_SRC_EN
  EXPECT_EQ(sttoi(longnum.c_str()), 0);
#endif
  EXPECT_DOUBLE_EQ(sttof(L"1.5"), 1.5);
  EXPECT_DOUBLE_EQ(sttof(L"-2e3x"), -2000.0);
  EXPECT_DOUBLE_EQ(sttof(longnum.c_str()), 0.0);
}

TEST_F(WstrTest, Years) {
  // n accepts 1000 to 2999, or an apostrophe with two digits; pl accepts the same forms followed
  // by s. No text passes both tests.
  struct Case {
    const wchar_t* s;
    int n, pl;
  } cases[] = {
      {L"'99", 1, 0},  {L"2999", 1, 0},  {L"1000", 1, 0}, {L"3000", 0, 0}, {L"12345", 0, 0}, {L"9", 0, 0},
      {L"999", 0, 0},  {L"99", 0, 0},    {L"'9", 0, 0},   {L"1990s", 0, 1}, {L"'90s", 0, 1}, {L"1990", 1, 0},
      {L"3000s", 0, 0}, {L"s", 0, 0},    {L"'s", 0, 0},   {L"", 0, 0},
  };
  for (auto& c : cases) {
    EXPECT_EQ(isnyear(s.g, c.s), c.n) << c.s;
    EXPECT_EQ(isplyear(s.g, c.s), c.pl) << c.s;
  }
}

TEST_F(WstrTest, FloatHelpers) {
  struct {
    // Rounding goes down, not toward zero, so -2.5 becomes -3. The values around 1e12 would break
    // a version that went through a 32-bit int.
    double x, t;
  } cases[] = {{2.5, 2}, {-2.5, -3}, {-3.0, -3}, {0.0, 0}, {1e12 + 0.5, 1e12}, {-1e12 - 0.5, -1e12 - 1}};
  for (auto& c : cases) EXPECT_DOUBLE_EQ(fltrunc(c.x), c.t) << c.x;
  EXPECT_DOUBLE_EQ(absf(-1.5), 1.5);
  EXPECT_EQ(absi(-7), 7);
  // -INT_MIN does not fit in an int, so the answer is held at INT_MAX.
  EXPECT_EQ(absi(INT_MIN), INT_MAX);
  EXPECT_EQ(sconvert(nullptr, 42), 42);
}

TEST_F(WstrTest, Attval) {
  // The name must match whole: xml:lang is not lang, and ab is not b. A name without "=" gives
  // null, but "a=" gives an empty string. A quoted value may hold an escaped quote and runs to the
  // end of the text if never closed; an unquoted one ends at a blank or ">".
  struct Case {
    const wchar_t *name, *text, *val;  // val null: no value
  } cases[] = {
      {L"lang", L"p xml:lang=fr lang=es", L"es"},
      {L"lang", L"p lang=\"en gb\" x=1", L"en gb"},
      {L"a", L"a=\"\"", L""},
      {L"a", L"a=\"x\\\"y\" b", L"x\"y"},
      {L"a", L"a=\"open", L"open"},
      {L"href", L"a href=x.html>text", L"x.html"},
      {L"b", L"a=1 b", nullptr},
      {L"b", L"ab=1", nullptr},
      {L"", L"a=1", nullptr},
      {L"a", L"a=", L""},
  };
  for (auto& c : cases) {
    st v = attval(s.g, c.name, c.text);
    if (!c.val) {
      EXPECT_EQ(v, nullptr) << c.name << " in " << c.text;
    } else {
      ASSERT_NE(v, nullptr) << c.name << " in " << c.text;
      EXPECT_STREQ(v, c.val) << c.name << " in " << c.text;
    }
  }
  std::wstring big = L"v=\"" + std::wstring(6000, L'x') + L"\"";
  // A value is cut at 5000 units.
  EXPECT_EQ(std::wcslen(attval(s.g, L"v", big.c_str())), 5000u);
}

TEST_F(WstrTest, Removetags) {
  cst plain = L"no markup";
  // Text without a tag comes back as the same pointer, so the result is not always a fresh string.
  EXPECT_EQ(removetags(s.g, plain, 1), plain);
  // With flag 1 the ch tags stay but lose their attributes; with 0 they go too. A tag that only
  // begins with ch, such as chapter, is removed either way, and an unclosed tag takes the rest of
  // the text with it.
  struct Case {
    const wchar_t *in, *keep, *drop;
  } cases[] = {
      {L"a<b>c</b>d", L"acd", L"acd"},
      {L"x<ch id=1>y</ch>z", L"x<ch>y</ch>z", L"xyz"},
      {L"<ch>1</ch>", L"<ch>1</ch>", L"1"},
      {L"<chapter>t", L"t", L"t"},
      {L"a<unclosed", L"a", L"a"},
      {L"a<ch", L"a", L"a"},
      {L"<", L"", L""},
  };
  for (auto& c : cases) {
    EXPECT_STREQ(removetags(s.g, c.in, 1), c.keep) << c.in;
    EXPECT_STREQ(removetags(s.g, c.in, 0), c.drop) << c.in;
  }
}

TEST_F(WstrTest, Utf8DecodingKeepsIncompleteSequences) {
  struct Case {
    std::vector<int> in, out;
  } cases[] = {
      {{0xC3, 0xA9}, {0xE9}},
      {{0xC3}, {0xC3}},                              // a lone lead byte at the end stays
      {{0xE2, 0x82, 0xAC}, {0x20AC}},
      {{0xF0, 0x9F}, {0xF0, 0x9F}},
      {{'e', 's', 't', 0xE1}, {'e', 's', 't', 0xE1}},  // ISO-8859-1 "está"
      {{0xBF, 'D', 0xF3, 'n'}, {0xBF, 'D', 0xF3, 'n'}},
      {{0xE1, 'x'}, {0xE1, 'x'}},
      {{0xE2, 0x82}, {0xE2, 0x82}},
      {{0xE2, 0x82, 'x'}, {0xE2, 0x82, 'x'}},
      {{0xC0, 0xAF}, {0xC0, 0xAF}},                  // overlong
      {{0xE0, 0x80, 0xAF}, {0xE0, 0x80, 0xAF}},      // overlong
      {{0xED, 0xA0, 0x80}, {0xED, 0xA0, 0x80}},      // surrogate
      {{0xE0, 0xA4, 0xB9}, {0x939}},
      {{0x80, 'a', 0xC3, 0xB1, 0xC3}, {0x80, 'a', 0xF1, 0xC3}},
      {{0x1C3, 0xA9}, {0x1C3, 0xA9}},                // not a byte: left alone
      {{}, {}},
  };
  for (auto& c : cases) {
    // Decoding is done in place, so each case needs its own writable, terminated copy.
    std::vector<wchar_t> buf(c.in.begin(), c.in.end());
    buf.push_back(0);
    int len = -1;
    st r = UTF8Unicode(s.g, buf.data(), &len);
    EXPECT_EQ(r, buf.data());
    // Compared by the reported length, so a wrong len shows even when the letters are right.
    std::vector<int> got(r, r + len);
    EXPECT_EQ(got, c.out);
    EXPECT_EQ(len, static_cast<int>(c.out.size()));
    EXPECT_EQ(r[len], 0);
  }
}

TEST_F(WstrTest, UniUTF8) {
  // Each output unit holds one UTF-8 byte. 0x110000 lies past the last code point, 0x10FFFF, and
  // comes out as U+FFFD, the bytes EF BF BD.
  struct Case {
    int c;
    std::vector<int> bytes;
  } cases[] = {
      {'a', {'a'}},
      {0xE9, {0xC3, 0xA9}},
      {0x7FF, {0xDF, 0xBF}},
      {0x20AC, {0xE2, 0x82, 0xAC}},
      {0x1F600, {0xF0, 0x9F, 0x98, 0x80}},
      {0x110000, {0xEF, 0xBF, 0xBD}},
  };
  for (auto& c : cases) {
    st u = UniUTF8(s.r(), c.c);
    EXPECT_EQ(std::vector<int>(u, u + std::wcslen(u)), c.bytes) << c.c;
    // What UniUTF8 writes below 0x10000, UTF8Unicode reads back.
    if (c.c < 0x10000) {
      int len = 0;
      // This overwrites u with the decoded letter, so the bytes have to be compared first.
      UTF8Unicode(s.g, u, &len);
      EXPECT_EQ(len, 1);
      EXPECT_EQ(u[0], c.c);
    }
  }
}

TEST_F(WstrTest, HeapStrings) {
  // Strings from newstr and restring live on the heap, outside the session, and are released with
  // safefree.
  st h = newstr(L"abc");
  ASSERT_NE(h, nullptr);
  EXPECT_STREQ(h, L"abc");
  st same = h;
  restring(nullptr, &h, L"abc");
  EXPECT_EQ(h, same);  // equal text: kept
  // The source lies inside the block being replaced, so restring has to copy before it frees.
  restring(nullptr, &h, h + 1);  // the new text may come from the old
  EXPECT_STREQ(h, L"bc");
  st none = nullptr;
  restring(nullptr, &none, L"x");
  EXPECT_STREQ(none, L"x");
  safefree(none);
  safefree(h);
}

TEST_F(WstrTest, Langpair) {
  cst src = langpair(s.g);
#ifdef QX_SRC_ES
  EXPECT_STREQ(src, L"es");
  // Without a target language only the source code is given; once tgtlang is set, both codes are
  // joined, source first.
  s.g->tgtlang = 5;
  EXPECT_STREQ(langpair(s.g), L"esen");
#else
  EXPECT_STREQ(src, L"en");
  s.g->tgtlang = 21;
  EXPECT_STREQ(langpair(s.g), L"enes");
#endif
}

}  // namespace

#include "base/tokrec.h"

namespace {

TEST_F(WstrTest, ToksStJoinsSourceTextWithoutLeadingSpace) {
  // Each spword carries the white space that stood before its word. Only the white space before
  // the first word is dropped; the blank and the newline inside the text stay.
  wchar_t a[] = L"  El", b[] = L" gato", c[] = L"\n.";
  token t1{}, t2{}, t3{};
  t1.spword = a, t2.spword = b, t3.spword = c;
  list n3{}, n2{}, n1{};
  // The nodes point to tokens through p here, not to text through s as the splitters' lists do.
  n1.p = &t1, n1.next = &n2, n2.p = &t2, n2.next = &n3, n3.p = &t3;
  EXPECT_STREQ(Toks_st(s.r(), &n1), L"El gato\n.");
  EXPECT_STREQ(Toks_st(s.r(), nullptr), L"");
}

}  // namespace
