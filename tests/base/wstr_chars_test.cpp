// Character classes, case tables, case copies, case-insensitive comparison,
// Latin collation and lookinit; none of it may move with the process locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>
#include <vector>

#include "base/storage.h"
#include "base/wstr.h"

using namespace qx;

namespace {

#ifdef QX_SRC_ES
// Picks the expected column where the two builds of the library differ. It is fixed at compile
// time, so one run checks one build.
constexpr bool kEs = true;
#else
constexpr bool kEs = false;
#endif

// Every test gets fresh string and cell storage. If an allocation fails, ASSERT in SetUp skips the
// test body, while TearDown still runs.
class WcharsTest : public ::testing::Test {
 protected:
  sgh* g = getsgh();
  void SetUp() override {
    ASSERT_EQ(tallocate_storage(g), 1);
    ASSERT_EQ(pallocate_storage(g), 1);
  }
  void TearDown() override { sghfree(g); }
  WRegion* r() { return SR(g); }
};

// Reduces a comparison result to -1, 0 or 1, for functions where only the sign is promised.
int sign(int x) { return (x > 0) - (x < 0); }

TEST_F(WcharsTest, CaseMappingTables) {
  // es / en: the Spanish-source library maps only A-Z; the English-source
  // one maps every cased letter of its table.
  struct Case {
    // Mapping up and then down need not return to the start: 0x3C2 goes up to 0x3A3, which comes
    // down to 0x3C3, and 0x131 goes up to 'I', which comes down to 'i'.
    int c, lower_es, upper_es, lower_en, upper_en;
  } cases[] = {
      {'A', 'a', 'A', 'a', 'A'},          {'z', 'z', 'Z', 'z', 'Z'},
      {'5', '5', '5', '5', '5'},          {0xC9, 0xC9, 0xC9, 0xE9, 0xC9},   // É
      {0xE9, 0xE9, 0xE9, 0xE9, 0xC9},     {0xD7, 0xD7, 0xD7, 0xD7, 0xD7},   // ×
      {0xDF, 0xDF, 0xDF, 0xDF, 0xDF},     {0xFF, 0xFF, 0xFF, 0xFF, 0x178},  // ß ÿ
      {0xB5, 0xB5, 0xB5, 0xB5, 0x39C},    {0x100, 0x100, 0x100, 0x101, 0x100},
      {0x130, 0x130, 0x130, 'i', 0x130},  {'i', 'i', 'I', 'i', 'I'},        // İ, and i stays dotless-free
      {0x131, 0x131, 0x131, 0x131, 'I'},  {0x141, 0x141, 0x141, 0x142, 0x141},
      {0x17D, 0x17D, 0x17D, 0x17E, 0x17D}, {0x17F, 0x17F, 0x17F, 0x17F, 'S'},
      {0x218, 0x218, 0x218, 0x219, 0x218}, {0x3A3, 0x3A3, 0x3A3, 0x3C3, 0x3A3},
      {0x3C2, 0x3C2, 0x3C2, 0x3C2, 0x3A3}, {0x386, 0x386, 0x386, 0x3AC, 0x386},
      {0x3CE, 0x3CE, 0x3CE, 0x3CE, 0x38F}, {0x42F, 0x42F, 0x42F, 0x44F, 0x42F},
      {0x401, 0x401, 0x401, 0x451, 0x401}, {0x463, 0x463, 0x463, 0x463, 0x462},
      {0x4C0, 0x4C0, 0x4C0, 0x4CF, 0x4C0}, {0x4D9, 0x4D9, 0x4D9, 0x4D9, 0x4D8},
      {0x5D0, 0x5D0, 0x5D0, 0x5D0, 0x5D0}, {0x1E9E, 0x1E9E, 0x1E9E, 0x1E9E, 0x1E9E},
  };
  for (auto& c : cases) {
    EXPECT_EQ(tuLower(c.c), kEs ? c.lower_es : c.lower_en) << std::hex << c.c;
    EXPECT_EQ(tuUpper(c.c), kEs ? c.upper_es : c.upper_en) << std::hex << c.c;
    // The qx_ functions answer from the English columns in both builds; only the tu pair follows
    // the build.
    EXPECT_EQ(qx_towlower(c.c), c.lower_en) << std::hex << c.c;
    EXPECT_EQ(qx_towupper(c.c), c.upper_en) << std::hex << c.c;
  }
}

TEST_F(WcharsTest, SpecialLettersAndLatinCase) {
  // Both tables hold 27 letters closed by -1. ASSERT stops the test if the length is off, before
  // the loop indexes them.
  ASSERT_EQ(speclower[27], -1);
  ASSERT_EQ(specupper[27], -1);
  for (int i = 0; i < 27; ++i) {
    // The tables are parallel: entry i of one is the other case of entry i of the other.
    EXPECT_EQ(Ltlower(specupper[i]), speclower[i]);
    EXPECT_EQ(Ltupper(speclower[i]), specupper[i]);
    EXPECT_TRUE(Lizupper(specupper[i]) && Lizlower(speclower[i]));
  }
  EXPECT_EQ(speclower[5], 0xE6);  // æ before å
  EXPECT_EQ(speclower[6], 0xE5);
  EXPECT_EQ(Ltlower(0xD1), 0xF1);  // Ñ
  EXPECT_EQ(Ltlower('Q'), 'q');
  // A letter missing from the special tables falls back on the build's own mapping, which in the
  // Spanish build changes only A-Z.
  EXPECT_EQ(Ltlower(0xDD), kEs ? 0xDD : 0xFD);  // Ý is in neither table
  EXPECT_EQ(Ltupper(0xFD), kEs ? 0xFD : 0xDD);
  EXPECT_EQ(tuLower(0x100), kEs ? 0x100 : 0x101);
  EXPECT_EQ(Lizalpha(0xDF), qx_iswalpha(0xDF));  // ß rests on the class alone
  EXPECT_EQ(Lizalpha(0xDF), 1);
}

TEST_F(WcharsTest, CharacterClasses) {
  struct Case {
    // Not every letter has a case: 0xAA and 0xBA are letters but neither upper nor lower. The
    // no-break space 0xA0 and the control 0x85 do not count as space.
    int c, alpha, upper, lower, space;
  } cases[] = {
      {'a', 1, 0, 1, 0},   {'Z', 1, 1, 0, 0},   {'5', 0, 0, 0, 0},   {' ', 0, 0, 0, 1},
      {'\t', 0, 0, 0, 1},  {'\r', 0, 0, 0, 1},  {0xA0, 0, 0, 0, 0},  {0x85, 0, 0, 0, 0},
      {0xAA, 1, 0, 0, 0},  {0xB5, 1, 0, 1, 0},  {0xBA, 1, 0, 0, 0},  {0xC0, 1, 1, 0, 0},
      {0xD7, 0, 0, 0, 0},  {0xDE, 1, 1, 0, 0},  {0xDF, 1, 0, 1, 0},  {0xF7, 0, 0, 0, 0},
      {0xFF, 1, 0, 1, 0},  {0x130, 1, 1, 0, 0}, {0x131, 1, 0, 1, 0}, {0x138, 1, 0, 1, 0},
      {0x17F, 1, 0, 1, 0}, {0x218, 1, 1, 0, 0}, {0x250, 0, 0, 0, 0}, {0x391, 1, 1, 0, 0},
      {0x3A2, 0, 0, 0, 0}, {0x3C2, 1, 0, 1, 0}, {0x410, 1, 1, 0, 0}, {0x44F, 1, 0, 1, 0},
      {0x482, 0, 0, 0, 0}, {0x4E9, 1, 0, 1, 0}, {0x5D0, 0, 0, 0, 0}, {0x2028, 0, 0, 0, 0},
  };
  for (auto& c : cases) {
    EXPECT_EQ(qx_iswalpha(c.c), c.alpha) << std::hex << c.c;
    EXPECT_EQ(qx_iswupper(c.c), c.upper) << std::hex << c.c;
    EXPECT_EQ(qx_iswlower(c.c), c.lower) << std::hex << c.c;
    EXPECT_EQ(qx_iswspace(c.c), c.space) << std::hex << c.c;
    // '5' is the one digit in the table, so it is the only row where alphanumeric and letter
    // differ.
    EXPECT_EQ(qx_iswalnum(c.c), c.alpha || c.c == '5') << std::hex << c.c;
  }
  for (int c = '0'; c <= '9'; ++c) EXPECT_TRUE(qx_iswdigit(c) && qx_iswalnum(c));
  // Only ASCII 0-9 are digits; an Arabic-Indic one is refused, as is the superscript below.
  EXPECT_EQ(qx_iswdigit(0x661), 0);
  EXPECT_EQ(qx_iswdigit(0xB2), 0);  // ²
  // Every cased letter is a letter, and case maps stay within letters.
  for (int c = 0; c < 0x600; ++c) {
    if (qx_iswupper(c) || qx_iswlower(c)) {
      EXPECT_TRUE(qx_iswalpha(c)) << std::hex << c;
    }
    // Each capital must map to a lower-case letter. The reverse is not asked, because 0xDF is
    // lower case and has no capital in these tables.
    if (qx_iswupper(c)) {
      EXPECT_TRUE(qx_iswlower(qx_towlower(c))) << std::hex << c;
    }
  }
}

TEST_F(WcharsTest, WholeStringCharacterTests) {
  struct Case {
    // All the tests share one signature, so a row can name its function. On an empty string the
    // "all" tests answer 1, having no character to fail on, while capfirst needs a first letter
    // and answers 0.
    int (*f)(cst);
    const wchar_t* s;
    int ans;
  } cases[] = {
      {someuc, L"abC", 1},       {someuc, L"abc", 0},      {allcaps, L"ÁB", 1},       {allcaps, L"", 1},
      {allcaps, L"AB1", 0},      {somelc, L"ABc", 1},      {somelc, L"AB", 0},        {alllower, L"ñu", 1},
      {alllower, L"", 1},        {alllower, L"ñU", 0},     {alletters, L"año", 1},    {alletters, L"", 1},
      {alletters, L"a1", 0},     {noletters, L"12-", 1},   {noletters, L"1ñ", 0},     {allalnum, L"a1", 1},
      {allalnum, L"", 1},        {allalnum, L"a-1", 0},    {allalsym, L"a-1/*", 1},   {allalsym, L"", 1},
      {allalsym, L"a b", 0},     {isinitial, L"J.", 1},    {isinitial, L"Á.", 1},     {isinitial, L"Jo.", 0},
      {isinitial, L"J", 0},      {isinitial, L"1.", 0},    {capfirst, L"Ángel", 1},   {capfirst, L"ÁNgel", 0},
      {capfirst, L"", 0},        {capfirst, L"A", 1},      {capfirst, L"Ab1", 0},     {mixedc, L"aB", 1},
      {mixedc, L"ab", 0},        {mixedc, L"ÑA", 0},
  };
  for (auto& c : cases) EXPECT_EQ(c.f(c.s), c.ans) << c.s;
}

TEST_F(WcharsTest, CaseCopies) {
  EXPECT_STREQ(Capitalize(r(), L"abc"), L"Abc");
  // Capitalize and Uncapitalize follow the build's mapping, so the Spanish build leaves accented
  // letters as they are.
  EXPECT_STREQ(Capitalize(r(), L"élan"), kEs ? L"élan" : L"Élan");
  EXPECT_STREQ(Capitalize(r(), L""), L"");
  EXPECT_STREQ(Uncapitalize(r(), L"ÁBC"), kEs ? L"Ábc" : L"ábc");
  // Starts at -1, a value no call should leave, so a 0 below shows that the flag was really
  // written.
  int f = -1;
  EXPECT_STREQ(Decapitalize(r(), L"abc", &f), L"abc");
  EXPECT_EQ(f, 0);
  EXPECT_STREQ(Decapitalize(r(), L"aBc", &f), L"abc");
  EXPECT_EQ(f, 1);
  Decapitalize(r(), L"Á", &f);
  // The flag tells whether a letter changed, not whether a capital was seen: the Spanish build
  // leaves Á alone and reports 0.
  EXPECT_EQ(f, kEs ? 0 : 1);

  struct DecapfCase {
    const wchar_t *in, *out;
    // Decapf lowers a first capital only when no other capital follows: "Hola" becomes "hola", but
    // "HOla" stays whole.
    int flag;
  } dcases[] = {{L"Hola", L"hola", 1}, {L"HOla", L"HOla", 0}, {L"hola", L"hola", 0}, {L"H", L"h", 1}, {L"", L"", 0}};
  for (auto& c : dcases) {
    f = -1;
    st out = Decapf(r(), c.in, &f);
    EXPECT_STREQ(out, c.out) << c.in;
    EXPECT_EQ(f, c.flag) << c.in;
    // Compares pointers, not text: an unchanged string comes back as the argument itself, so the
    // caller may be holding its own input and not a copy.
    EXPECT_EQ(out == c.in, c.flag == 0) << c.in;  // unchanged: s itself
  }

  // These copies use the Latin tables, so Á and Ñ are lowered in both builds. Only Ý, which those
  // tables lack, still depends on the build.
  EXPECT_STREQ(lUncapitalize(r(), L"ÁÑO Ý"), kEs ? L"áño Ý" : L"áño ý");
  EXPECT_STREQ(Rdecapitalize(r(), L"ÁÑO"), L"Áño");
  cst empty = L"";
  EXPECT_EQ(Rdecapitalize(r(), empty), empty);
  // A hyphen starts a new word just as a space does, and so does the tab in the next check.
  EXPECT_STREQ(Mwcapitalize(r(), L"san josé-maría de la o"), L"San José-María De La O");
  EXPECT_STREQ(Mwcapitalize(r(), L"ñu\tárbol"), L"Ñu\tÁrbol");

  struct Mdc {
    const wchar_t *in, *out;
    // f1 reports that something was lowered. In these rows f2 is 1 just where the input is all
    // letters and mixes both cases: "McDonald" has it, "ABC" has no lower-case letter, and
    // "Mc-Donald" has a hyphen.
    int f1, f2;
  } mcases[] = {
      {L"McDonald", L"mcdonald", 1, 1}, {L"ABC", L"abc", 1, 0}, {L"Mc-Donald", L"mc-donald", 1, 0},
      {L"aB1", L"ab1", 1, 0},           {L"abc", L"abc", 0, 0}, {L"ÉlÑ", L"élñ", 1, 1},
      {L"", L"", 0, 0},
  };
  for (auto& c : mcases) {
    int f1 = -1, f2 = -1;
    EXPECT_STREQ(Mdecapitalize(r(), c.in, &f1, &f2), c.out) << c.in;
    EXPECT_EQ(f1, c.f1) << c.in;
    EXPECT_EQ(f2, c.f2) << c.in;
    // Mdecap must give the same text as Mdecapitalize, without the flags.
    EXPECT_STREQ(Mdecap(r(), c.in), c.out) << c.in;
  }
}

TEST_F(WcharsTest, Specdecap) {
  struct Case {
    const wchar_t *cap, *lc;
    // The accented spellings that a plain capital may stand for, in the order they must come out.
    // "Uno" gets none because U has no alternatives here, "eso" because it does not start with a
    // capital.
    std::vector<std::wstring> alts;
  } cases[] = {
      {L"Etude", L"etude", {L"étude", L"êtude", L"ètude"}},
      {L"Age", L"age", {L"àge", L"âge"}},
      {L"Ile", L"ile", {L"île"}},
      {L"Ote", L"ote", {L"ôte"}},
      {L"Uno", L"uno", {}},
      {L"eso", L"eso", {}},
  };
  for (auto& c : cases) {
    list* l = specdecap(g, c.cap, c.lc);
    std::vector<std::wstring> got;
    for (list* n = l; n; n = n->next) {
      got.emplace_back(n->s);
      // Nodes must lie in the session's cell region and their strings in its string region, so
      // they last as long as that storage and the test frees neither.
      EXPECT_TRUE(reinterpret_cast<char*>(n) >= g->ptStorage.base && reinterpret_cast<char*>(n) < g->ptStorage.end);
      EXPECT_TRUE(n->s >= g->stStorage.base && n->s < g->stStorage.end);
    }
    EXPECT_EQ(got, c.alts) << c.cap;
  }
}

TEST_F(WcharsTest, CaseInsensitiveComparisons) {
  EXPECT_EQ(cicmp(L"ABC", L"abc", 0), 0);
  EXPECT_EQ(cicmp(L"ab", L"abc", 0), -1);
  // With the last argument 1, a first string that is a beginning of the second counts as equal. It
  // does not work the other way round, as "abc" against "ab" shows two lines down.
  EXPECT_EQ(cicmp(L"ab", L"abc", 1), 0);
  EXPECT_GT(cicmp(L"abd", L"abc", 0), 0);
  EXPECT_GT(cicmp(L"abc", L"ab", 1), 0);
  // cicmp folds case with the build's mapping, so É and é match only in the English build; lccmp
  // below folds them in both.
  EXPECT_EQ(cicmp(L"É", L"é", 0) == 0, !kEs);
  EXPECT_EQ(lccmp(L"ÁRBOL", L"árbol"), 0);
  EXPECT_LT(lccmp(L"a", L"ab"), 0);
  EXPECT_GT(lccmp(L"ab", L"a"), 0);
  EXPECT_EQ(llccmp(L"ÁRBOL", L"árbol"), 0);
  EXPECT_NE(llccmp(L"árbol", L"ÁRBOL"), 0);  // the second side is not lowered
  EXPECT_EQ(lcstinit(L"ab", L"ABc"), 1);
  EXPECT_EQ(lcstinit(L"ab", L"A"), 0);
  // Only the second string is lowered, so a capital in the first can never match.
  EXPECT_EQ(lcstinit(L"Ab", L"ab"), 0);
  struct {
    const wchar_t *a, *b;
    int ans;
  } subs[] = {{L"bc", L"ABCD", 1}, {L"", L"x", 1},   {L"", L"", 0},          {L"x", L"", 0},
              {L"cde", L"abcd", 0}, {L"abc", L"xxABCxx", 1}, {L"aab", L"aaab", 1}};
  // "aab" in "aaab" needs a restart: the match begun at the first a fails on the third letter, and
  // the search must resume one place later, not after the letters already read. An empty string is
  // found in "x" but not in another empty one.
  for (auto& c : subs) EXPECT_EQ(lcsubstr(c.a, c.b), c.ans) << c.a << " in " << c.b;
  int n = -1;
  EXPECT_EQ(lbegcmp(L"áb", L"ÁBC", &n), 0);
  // On a match n is the length of the beginning, 2 here; a mismatch must overwrite that old value
  // with 0.
  EXPECT_EQ(n, 2);
  EXPECT_NE(lbegcmp(L"ax", L"ÁBC", &n), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(lstfinal(L"ón", L"CANCIÓN"), 1);
  EXPECT_EQ(lstfinal(L"ÓN", L"canción"), 0);
  EXPECT_EQ(lstfinal(L"xcanción", L"canción"), 0);

  wchar_t w1[] = L"casa", w2[] = L"árbol";
  list n2{}, n1{};
  // The nodes live on the stack and are linked by hand, n1 before n2, so a match on "árbol" has to
  // follow the link.
  n1.s = w1, n1.next = &n2, n2.s = w2;
  EXPECT_EQ(lcstmember(L"ÁRBOL", &n1), 1);
  EXPECT_EQ(lcstmember(L"perro", &n1), 0);
  EXPECT_EQ(lcstmember(L"x", nullptr), 0);
  // These arrays carry no length: an empty string marks the end.
  const wchar_t* arr[] = {L"perro", L"casa", L""};
  EXPECT_EQ(lmemstar(L"CASA", arr), 1);
  EXPECT_EQ(lmemstar(L"gato", arr), 0);
  const wchar_t* lower[] = {L"casa", L""};
  const wchar_t* upper[] = {L"CASA", L""};
  EXPECT_EQ(llmemstar(L"CASA", lower), 1);
  // Only the probe is lowered, never the rows, so a row in capitals cannot be found.
  EXPECT_EQ(llmemstar(L"casa", upper), 0);
}

// A long list is looked up by hash: the answers are a plain scan's, in
// any case, also for another list made later at the same address.
TEST_F(WcharsTest, LmemstarLongListsAnswerAsAScan) {
  const wchar_t* words[] = {L"casa", L"árbol", L"perro", L"gato", L"niño", L"mesa", L"silla", L"libro",
                            L"agua", L"fuego", L"tierra", L"aire", L"sol", L"luna", L"mar", L"zorro",
                            L"y", L"él"};
  // One-letter rows and probes, and capitals, meet the rows' first two letters.
  const wchar_t* probes[] = {L"CASA", L"Árbol", L"ÁRBOL", L"arbol", L"cas", L"casas", L"", L"Zorro",
                             L"NIÑO", L"nino", L"sol", L"soles", L"x", L"luna", L"mes", L"Y", L"yo",
                             L"ÉL", L"é", L"el"};
  // The plain scan that gives the expected answers. It skips the empty row at the end, so an empty
  // probe is never found.
  auto scan = [](cst s, const std::vector<const wchar_t*>& a) {
    for (const wchar_t* w : a)
      if (*w && lccmp(s, w) == 0) return 1;
    return 0;
  };
  std::vector<const wchar_t*> list;
  // Room for all the words and the closing empty string, so that no later assign reallocates and
  // the array keeps its address.
  list.reserve(std::size(words) + 1);
  // The lists have 18, 13, 4 and 2 rows. "casa" is only in the first, so an index remembered by
  // address alone would still find it in the second.
  for (size_t start : {0, 5, 14, 16}) {  // the same buffer each time
    list.assign(std::begin(words) + static_cast<long>(start), std::end(words));
    list.push_back(L"");
    for (const wchar_t* p : probes)
      EXPECT_EQ(lmemstar(p, list.data()), scan(p, list)) << "list from row " << start << ", probe " << p;
  }
}

TEST_F(WcharsTest, LcstsortOrdersByLowerCase) {
  const wchar_t* a[] = {L"b", L"É", L"A", L"e", L"a", L"ñ", L"n"};
  ASSERT_EQ(lcstsort(a, 7), 1);
  // Neighbours may be equal: "A" and "a" compare as the same and can come in either order, which
  // is why the exact checks start at index 2.
  for (int i = 1; i < 7; ++i) EXPECT_LE(lccmp(a[i - 1], a[i]), 0) << i;
  EXPECT_STREQ(a[2], L"b");
  EXPECT_STREQ(a[3], L"e");
  EXPECT_STREQ(a[4], L"n");
  EXPECT_STREQ(a[5], L"É");  // é sorts after every ASCII letter
  EXPECT_EQ(lcstsort(a, 0), 0);
}

TEST_F(WcharsTest, Collation) {
  struct Case {
    const wchar_t *a, *b;
    // Base letters decide first, so "ábc" comes before "abd" despite its accent. Accents and case
    // only break ties: "ña" and "ná" share their base letters, and there the later difference, a
    // before á, outweighs ñ after n.
    int ltcmp_sign;
  } cases[] = {
      {L"ab", L"Ab", -1},     {L"b", L"á", 1},       {L"ña", L"ná", -1},   {L"canon", L"cañón", -1},
      {L"casa", L"casa", 0},  {L"a", L"", 1},        {L"", L"a", -1},      {L"", L"", 0},
      {L"Ab", L"ab", 1},      {L"á", L"à", 1},       {L"ab", L"a", 1},     {L"x", L"ß", 1},
      {L"ß", L"t", -1},       {L"ß", L"ss", -1},     {L"a-b", L"a b", 1},  {L"Zoo", L"abc", 1},
      {L"ábc", L"abd", -1},   {L"Ña", L"ñb", -1},    {L"ñ", L"o", -1},
  };
  for (auto& c : cases) {
    EXPECT_EQ(sign(ltcmp(c.a, c.b)), c.ltcmp_sign) << c.a << " / " << c.b;
    // Swapping the arguments must flip the sign, or a sort using ltcmp could give an inconsistent
    // order.
    EXPECT_EQ(sign(ltcmp(c.b, c.a)), -c.ltcmp_sign) << c.b << " / " << c.a;
  }
  struct Comp {
    const wchar_t *a, *b;
    int ans;  // exact for -1, 0, 1; else only the sign
    bool exact;
  } comps[] = {
      {L"a", L"A", -1, false}, {L"á", L"b", -1, false}, {L"", L"", 0, true},    {L"", L"a", -1, true},
      {L"a", L"", 1, true},    {L"ab", L"a", 1, true},  {L"a", L"ab", -1, true}, {L"Z", L"b", 1, false},
      {L"Ab", L"ab", 1, false}, {L"ña", L"ná", 1, false},  // the first difference decides
  };
  for (auto& c : comps) {
    int v = ltcomp(c.a, c.b);
    if (c.exact)
      EXPECT_EQ(v, c.ans) << c.a << " / " << c.b;
    else
      EXPECT_EQ(sign(v), c.ans) << c.a << " / " << c.b;
  }
  EXPECT_EQ(ltccmp('a', 'a'), 0);
  EXPECT_EQ(ltccmp('a', 0xE0), -1);
  // Two letters of the collation table compare by their positions in it: 'A' stands at 8 and 'b'
  // at 16, giving -8.
  EXPECT_EQ(ltccmp('A', 'b'), 8 - 16);
  EXPECT_EQ(ltccmp('1', '2'), -1);
  // When one side is not in the table, the plain codes are subtracted: 256 - 97 = 159.
  EXPECT_EQ(ltccmp(0x100, 'a'), 0x100 - 'a');
  // Long strings that differ only by accents do not recurse.
  std::wstring x(200000, L'a'), y(200000, 0xE1);
  EXPECT_LT(ltcmp(x.c_str(), y.c_str()), 0);
}

TEST_F(WcharsTest, CollationTables) {
  ASSERT_EQ(ltalpha[107], -1);
  ASSERT_EQ(ltbeta[107], -1);
  // Each letter of the table stands once; groups are in alphabetical order.
  for (int i = 0; i < 107; ++i) {
    // A letter standing twice would have two positions, and comparisons by position would no
    // longer be well defined.
    for (int j = i + 1; j < 107; ++j) EXPECT_NE(ltalpha[i], ltalpha[j]) << i << " " << j;
    if (i) {
      // Equal neighbours are allowed because the variants of one letter share a group number; what
      // matters is that each group stays together.
      EXPECT_LE(ltbeta[i - 1], ltbeta[i]) << i;
    }
  }
  EXPECT_EQ(ltalpha[0], 'a');
  EXPECT_EQ(ltalpha[8], 'A');
  EXPECT_EQ(ltalpha[106], 'Z');
}

TEST_F(WcharsTest, Lookinit) {
  // The keys stand in code order, each shorter key before the longer ones it begins.
  const wchar_t* keys[] = {L"de", L"de acuerdo", L"de nuevo", L"del", L"en", L"entre", L"ñu"};
  int n = 7;
  st out = nullptr;
  int len = -1;
  // "de" also begins this text, but the longest key wins, and len gives its 8 characters.
  EXPECT_EQ(lookinit(g, L"de nuevo y", keys, n, &out, &len, 0), 1);
  EXPECT_STREQ(out, L"de nuevo");
  EXPECT_EQ(len, 8);
  EXPECT_EQ(lookinit(g, L"Del mar", keys, n, &out, &len, 1), 1);
  EXPECT_STREQ(out, L"del");
  EXPECT_EQ(len, 3);
  // Without the final flag the text is compared as it stands, and no key begins with a capital D.
  EXPECT_EQ(lookinit(g, L"Del mar", keys, n, &out, &len, 0), 0);
  EXPECT_EQ(lookinit(g, L"ÑU", keys, n, &out, &len, 1), 1);
  EXPECT_STREQ(out, L"ñu");
  // "entre" fails at its fifth letter, so the search falls back to the shorter "en". The key need
  // not end at a word boundary of the text.
  EXPECT_EQ(lookinit(g, L"entrada", keys, n, &out, &len, 0), 1);
  EXPECT_STREQ(out, L"en");
  EXPECT_EQ(len, 2);
  EXPECT_EQ(lookinit(g, L"dx", keys, n, &out, &len, 0), 0);
  EXPECT_EQ(lookinit(g, L"zz", keys, n, &out, &len, 0), 0);
  EXPECT_EQ(lookinit(g, L"d", keys, n, &out, &len, 0), 0);  // one code point
  EXPECT_EQ(lookinit(g, L"", keys, n, &out, &len, 0), 0);
  EXPECT_EQ(lookinit(g, L"de", keys, 0, &out, &len, 0), 0);
}

// Everything the character layer answers, for a range of code points.
std::vector<int> snapshot() {
  std::vector<int> v;
  for (int c = 0; c < 0x600; ++c) {
    v.push_back(tuLower(c));
    v.push_back(tuUpper(c));
    v.push_back(Ltlower(c));
    v.push_back(Ltupper(c));
    // Packs the six class answers into one number, a bit each, so a mismatch in any of them
    // changes the entry.
    v.push_back(Lizupper(c) | Lizlower(c) << 1 | Lizalpha(c) << 2 | qx_iswdigit(c) << 3 | qx_iswspace(c) << 4 |
                qx_iswalnum(c) << 5);
  }
  v.push_back(sign(ltcmp(L"canon", L"cañón")));
  v.push_back(sign(lccmp(L"ÁRBOL", L"árbol")));
  // A locale with a decimal comma would make a locale-bound parser stop after the 1 and give 10
  // instead of 15.
  v.push_back(static_cast<int>(sttof(L"1.5") * 10));
  v.push_back(sttoi(L" -42"));
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape.
  v.push_back(wordcount(L"a\xA0" L"b c"));
  return v;
}

TEST_F(WcharsTest, SameAnswersUnderAnyLocale) {
  std::setlocale(LC_ALL, "C");
  std::vector<int> base = snapshot();
  // Third from the end is the sttof entry. Checking it against 15 makes sure that the base is
  // right, and not just equally wrong under every locale.
  EXPECT_EQ(base[base.size() - 3], 15);
  for (const char* name : {"", "C.UTF-8", "C.utf8", "en_US.UTF-8", "es_ES.UTF-8", "es_ES.ISO-8859-1"}) {
    // setlocale returns null for a locale that is not installed and leaves the current one in
    // place, so that name is passed over. The empty name takes the locale from the environment.
    if (!std::setlocale(LC_ALL, name)) continue;
    EXPECT_EQ(snapshot(), base) << "locale " << name;
  }
  // The locale belongs to the whole process, so it is put back for the tests that run afterwards.
  std::setlocale(LC_ALL, "C");
}

}  // namespace
