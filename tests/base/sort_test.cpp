// Shell sorts of fixed-layout entries and binary search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/sort.h"

using namespace qx;

namespace {

// The entry structs hold non-const string pointers, so literals need this cast. The text behind
// them must not be written to; a sort may move the entries but not edit their strings.
wchar_t* W(const wchar_t* s) { return const_cast<wchar_t*>(s); }

// The ";" after each key keeps the boundaries visible, so "ab" then "c" cannot pass for "a" then
// "bc".
std::wstring keys(const StNum* a, int n) {
  std::wstring s;
  for (int i = 0; i < n; ++i) s += std::wstring(a[i].s) + L";";
  return s;
}

}  // namespace

// The count passed decides how much is sorted, not the array's size: with 0 the answer is 0 even
// though an entry is there, and with 1 it is 1 and the entry is untouched.
TEST(Sort, ZeroEntriesAnswerZeroAndOneEntryStays) {
  StNum one[] = {{W(L"z"), 3}};
  EXPECT_EQ(stnumsort(one, 0), 0);
  EXPECT_EQ(stnumsort(one, 1), 1);
  EXPECT_EQ(one[0].n, 3);
  st words[] = {W(L"b")};
  EXPECT_EQ(stsort(words, 0), 0);
  NumNum nn[] = {{1, 2}};
  EXPECT_EQ(numnumsort(nn, 1), 1);
  DStNum d[] = {{W(L"x"), 1.0}};
  EXPECT_EQ(dstnumsort(d, 0), 0);
}

// Plain sorts compare by character code, so "Zeta" comes before "ab" (Z is 0x5A, a is 0x61), and a
// prefix comes before the longer word.
TEST(Sort, StringOrders) {
  st words[] = {W(L"pera"), W(L"Zeta"), W(L"abc"), W(L"ab"), W(L"b")};
  EXPECT_EQ(stsort(words, 5), 1);
  std::wstring got;
  for (st w : words) got += std::wstring(w) + L";";
  EXPECT_EQ(got, L"Zeta;ab;abc;b;pera;");

  StNum sn[] = {{W(L"c"), 1}, {W(L"a"), 2}, {W(L"b"), 3}};
  stnumsort(sn, 3);
  EXPECT_EQ(keys(sn, 3), L"a;b;c;");
  // The number must travel with its key: "a" came in second place with 2 and takes that 2 to the
  // front.
  EXPECT_EQ(sn[0].n, 2);

  char s1[] = "b", s2[] = "B", s3[] = "a";
  Str2Num s8[] = {{s1, 1}, {s2, 2}, {s3, 3}};
  str2sort(s8, 3);
  EXPECT_EQ(std::string(s8[0].s) + s8[1].s + s8[2].s, "Bab");

  StSt ss[] = {{W(L"y"), W(L"1")}, {W(L"x"), W(L"2")}};
  ststsort(ss, 2);
  // Only the value is checked here: "2" in front proves that the pair keyed "x" moved as a whole.
  EXPECT_EQ(std::wstring(ss[0].b), L"2");
  int v1 = 1, v2 = 2;
  StHval hv[] = {{W(L"q"), &v1}, {W(L"p"), &v2}};
  sthvalsort(hv, 2);
  EXPECT_EQ(hv[0].v, &v2);
}

TEST(Sort, LatinOrderPutsAccentsBesideTheirBaseLetter) {
  StNum a[] = {{W(L"b"), 0}, {W(L"\u00e1"), 0}, {W(L"a"), 0}};  // b, á, a
  lstnumsort(a, 3);
  EXPECT_EQ(keys(a, 3), L"a;\u00e1;b;");
  // Here the count leads, descending, so "z" with 4 comes first; the tie at 1 is settled by the
  // Latin order.
  StNum c[] = {{W(L"b"), 1}, {W(L"\u00e1"), 1}, {W(L"z"), 4}};
  nlstnumsort(c, 3);
  EXPECT_EQ(keys(c, 3), L"z;\u00e1;b;");
}

TEST(Sort, CountsDescendingFirst) {
  StNum a[] = {{W(L"b"), 5}, {W(L"a"), 5}, {W(L"c"), 9}};
  nstnumsort(a, 3);
  EXPECT_EQ(keys(a, 3), L"c;a;b;");

  // The second number leads, descending, and ties fall back to the first one ascending: 7 puts {2,
  // 7} in front, then 1 comes before 3.
  NumNum nn[] = {{3, 1}, {1, 1}, {2, 7}};
  numnumsort(nn, 3);
  std::vector<intptr_t> got;
  for (auto& e : nn) got.insert(got.end(), {e.a, e.b});
  EXPECT_EQ(got, (std::vector<intptr_t>{2, 7, 1, 1, 3, 1}));

  // Three keys in turn: the last number descending (9 before 2), the middle one descending (5
  // before 1), then the text, which puts "a" before "x".
  StNumNum t[] = {{W(L"x"), 1, 2}, {W(L"y"), 5, 2}, {W(L"a"), 1, 2}, {W(L"z"), 0, 9}};
  stnumnumsort(t, 4);
  std::wstring k;
  for (auto& e : t) k += e.s;
  EXPECT_EQ(k, L"zyax");
}

TEST(Sort, FloatingValuesAscending) {
  // The values ascend, unlike the counts above, and the three entries at 2.0 are ordered by their
  // text.
  DStNum d[] = {{W(L"b"), 2.0}, {W(L"z"), 0.5}, {W(L"c"), 2.0}, {W(L"a"), 2.0}};
  dstnumsort(d, 4);
  std::wstring k;
  for (auto& e : d) k += e.s;
  EXPECT_EQ(k, L"zabc");
  DnStNum dn[] = {{W(L"q"), 3.5, 1}, {W(L"p"), -1.0, 2}, {W(L"o"), 3.5, 3}};
  dnstnumsort(dn, 3);
  EXPECT_EQ(dn[0].n, 2);
  // The tie at 3.5 goes to "o" before "q", hence number 3 in the middle.
  EXPECT_EQ(dn[1].n, 3);
}

TEST(Sort, ShellSortIsNotStable) {
  // The gap-2 pass carries the last "a" over the third one; a stable sort
  // would keep 0, 2, 3.
  StNum a[] = {{W(L"a"), 0}, {W(L"b"), 1}, {W(L"a"), 2}, {W(L"a"), 3}};
  // At gap 2 the entries 1 and 3 are "b" and "a" and change places, which gives 0, 3, 2, 1. At gap
  // 1 no neighbours are out of order, so the equal keys stay that way.
  stnumsort(a, 4);
  std::vector<intptr_t> order;
  for (auto& e : a) order.push_back(e.n);
  EXPECT_EQ(order, (std::vector<intptr_t>{0, 3, 2, 1}));
}

TEST(Sort, KeyComparisonsWithCounts) {
  struct {
    const wchar_t* a;
    intptr_t na;
    const wchar_t* b;
    intptr_t nb;
    // 1 means that the first key belongs after the second; 0 covers both "before" and "equal",
    // which is why most pairs also appear swapped.
    int after1, after2;
  } cases[] = {
      {L"ab<x", 2, L"ab<y", 5, 1, 0},  // st1numc: larger count first; st2numc: text
      {L"ab<y", 5, L"ab<x", 2, 0, 1},
      {L"ab<x", 3, L"ab<y", 3, 0, 0},  // equal counts: text after "<"
      {L"ab<y", 3, L"ab<x", 3, 1, 1},
      {L"ab", 1, L"abc", 1, 0, 0},     // ab before abc
      {L"abc", 1, L"ab", 1, 1, 1},
      {L"ab", 1, L"ab", 4, 1, 1},      // both end: count descending
      {L"ab", 4, L"ab", 4, 0, 0},      // equal keys keep their order
      {L"b", 9, L"a", 1, 1, 1},
      {L"a<b", 1, L"a!", 1, 0, 1},     // st1numc: "<" lowest; st2numc: by code before the first "<"
      {L"x<a<q", 1, L"x<a<b", 2, 1, 1},  // st2numc stops at the second "<"
  };
  for (auto& c : cases) {
    std::wstring what = std::wstring(c.a) + L" vs " + c.b;
    EXPECT_EQ(st1numc(c.a, c.na, c.b, c.nb), c.after1) << std::string(what.begin(), what.end());
    EXPECT_EQ(st2numc(c.a, c.na, c.b, c.nb), c.after2) << std::string(what.begin(), what.end());
  }
  // Same keys as the last row, other counts: the texts agree up to the second "<", so the larger
  // count, 3, now puts the first key in front.
  EXPECT_EQ(st2numc(L"x<a<q", 3, L"x<a<b", 2), 0);
  EXPECT_EQ(st2numc(L"x<a", 1, L"x<ab", 1), 0);  // the end is lowest after the "<"
  EXPECT_EQ(st2numc(L"x<a<", 1, L"x<ab", 1), 0);      // "<" lowest after the first
  EXPECT_EQ(st2numc(L"x<ab", 1, L"x<a<", 1), 1);

  StNum k[] = {{W(L"ab<x"), 2}, {W(L"ab<y"), 5}, {W(L"abc"), 1}, {W(L"ab"), 1}};
  st1numsort(k, 4);
  // "ab" ends where the others go on, so it leads despite its count of 1. The two "ab<" keys
  // follow by count, 5 before 2, and "<" ranks below "c", so "abc" is last.
  EXPECT_EQ(keys(k, 4), L"ab;ab<y;ab<x;abc;");
}

// The tables searched here are in ascending order, which a binary search relies on. lookst answers
// the index, or -1 when the key is missing or the table is empty.
TEST(Sort, BinarySearch) {
  const wchar_t* one[] = {L"m"};
  EXPECT_EQ(lookst(L"m", one, 1), 0);
  EXPECT_EQ(lookst(L"a", one, 1), -1);
  EXPECT_EQ(lookst(L"z", one, 1), -1);
  EXPECT_EQ(lookst(L"m", one, 0), -1);
  const wchar_t* many[] = {L"a", L"c", L"e", L"g", L"i"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lookst(many[i], many, 5), i);
  EXPECT_EQ(lookst(L"d", many, 5), -1);

  StNum sn[] = {{W(L"a"), 1}, {W(L"b"), 2}, {W(L"c"), 3}};
  intptr_t v = -1;
  EXPECT_EQ(lookstnum(L"c", sn, 3, &v), 1);
  EXPECT_EQ(v, 3);
  v = -1;
  EXPECT_EQ(lookstnum(L"d", sn, 3, &v), 0);
  // On a miss the output keeps its old value, so a caller must test the return value before using
  // it.
  EXPECT_EQ(v, -1);

  StSt ss[] = {{W(L"a"), W(L"A")}, {W(L"b"), nullptr}};
  EXPECT_EQ(std::wstring(lookstst(L"a", ss, 2)), L"A");
  EXPECT_EQ(lookstst(L"b", ss, 2), nullptr);  // present, null value
  EXPECT_EQ(lookstst(L"q", ss, 2), nullptr);  // missing
}
