// The atom table: built-in numbers per library, lookups after many
// additions, the Adatname limit and the feature print lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/atname.h"
#include "base/atom.h"
#include "base/storage.h"

using namespace qx;

namespace {

// Gives each test its own table, so names added in one test cannot shift the numbers another
// expects. Both storages are allocated before init_atomtab, and the destructor releases the whole
// session through sghfree.
struct AtomSession {
  sgh* g = getsgh();
  AtomSession() {
    EXPECT_EQ(tallocate_storage(g), 1);
    EXPECT_EQ(pallocate_storage(g), 1);
    EXPECT_EQ(init_atomtab(g), 1);
  }
  ~AtomSession() { sghfree(g); }
  // Turns a miss into -1, which no atom has as its number. Starting n at -7 exposes a lookat that
  // reports success without writing a number.
  int num(const wchar_t* name) {
    int n = -7;
    return lookat(g, name, &n) ? n : -1;
  }
};

struct Builtin {
  const wchar_t* name;
  int es, en;  // number in each library
};

// Picks the column for the library being built: for "u" that is 286 with the Spanish source,
// otherwise 270.
int here(const Builtin& b) { return kSpanishSource ? b.es : b.en; }

// Keeps only the low byte of each character, enough for the ASCII names that appear in failure
// messages.
std::string narrow(const wchar_t* s) {
  std::string o;
  for (; *s; ++s) o += char(*s);
  return o;
}

}  // namespace

TEST(Atom, BuiltinNumbersOfThisLibrary) {
  AtomSession s;
  const Builtin cases[] = {
      {L"noun", 0, 0},     {L"incomplete", 14, 14}, {L"n", 15, 15},         {L"possmk", 285, 269},
      {L"u", 286, 270},    {L"subj", 287, 271},     {L"top", 330, 313},     {L"nadv", 331, 314},
      {L"whprep", 391, 373}, {L"nop", 392, 374},    {L"dt", 431, 413},      {L"&", 432, 414},
      {L"=", 435, 417},    {L"==>", 455, 436},      {L"misspell", 456, 437}, {L"predicate", 499, 477},
      {L"lextable", 502, 480},
  };
  // Numbers start at 0, so the count is one more than that of the last name, "lextable": 502 gives
  // 503, and 480 gives 481.
  EXPECT_EQ(s.g->atcount, kSpanishSource ? 503 : 481);
  EXPECT_EQ(s.g->atcount, kBuiltinAtoms);
  for (auto& c : cases) {
    EXPECT_EQ(s.num(c.name), here(c)) << narrow(c.name);
    EXPECT_EQ(std::wstring(atint_st(s.g, here(c))), c.name);
  }
  // The compiled constants must agree with the table built at run time; these two repeat the "="
  // and "u" rows.
  EXPECT_EQ(a_op_eq, kSpanishSource ? 435 : 417);
  EXPECT_EQ(a_u, kSpanishSource ? 286 : 270);
  // Names only the Spanish-source library has.
  for (const wchar_t* n : {L"yr", L"cpropn", L"**", L"lone", L"qtsl", L"sup1"})
    EXPECT_EQ(s.num(n) >= 0, kSpanishSource) << narrow(n);
  // Every built-in name finds its own number.
  for (int k = 0; k < kBuiltinAtoms; ++k) EXPECT_EQ(s.num(atname[k]), k) << narrow(atname[k]);
  // Adatname leaves the empty string behind the names.
  EXPECT_EQ(std::wstring(s.g->atnames[s.g->atcount]), L"");
}

TEST(Atom, LookatMissAndAtintStBounds) {
  AtomSession s;
  // A miss overwrites the 55 with 0, which is also the number of "noun", so callers must test the
  // return value and not n.
  int n = 55;
  EXPECT_EQ(lookat(s.g, L"no-such-atom", &n), 0);
  EXPECT_EQ(n, 0);
  // Compares pointers, not text: an index out of range on either side yields the shared empty
  // string itself.
  EXPECT_EQ(atint_st(s.g, -1), emptyst());
  EXPECT_EQ(atint_st(s.g, s.g->atcount), emptyst());
  EXPECT_EQ(std::wstring(atint_st(s.g, s.g->atcount - 1)), L"lextable");
  EXPECT_EQ(lookat(s.g, nullptr, &n), 0);
  EXPECT_EQ(adatom(s.g, nullptr), -1);
  // Slots past the count hold the empty name and no definition.
  EXPECT_EQ(std::wstring(s.g->atnames[s.g->maxatoms - 1]), L"");
  EXPECT_EQ(s.g->atdefs[s.g->maxatoms - 1], nullptr);
}

TEST(Atom, AdatomAddsOnceAndCopiesTheName) {
  AtomSession s;
  int before = s.g->atcount;
  wchar_t name[] = L"zebra";
  int k = adatom(s.g, name);
  EXPECT_EQ(k, before);
  EXPECT_EQ(adatom(s.g, L"zebra"), k);  // old number, nothing added
  EXPECT_EQ(adatom(s.g, L"noun"), a_noun);
  EXPECT_EQ(s.g->atcount, before + 1);
  name[0] = L'Z';  // the table holds its own copy
  EXPECT_EQ(std::wstring(atint_st(s.g, k)), L"zebra");
  EXPECT_EQ(s.g->atdefs[k], nullptr);
  // The copy must lie inside PstStorage, so it lives as long as that storage and not as long as
  // the caller's buffer.
  wchar_t* copy = atint_st(s.g, k);
  EXPECT_TRUE(copy >= s.g->PstStorage.base && copy < s.g->PstStorage.end);
}

TEST(Atom, FifteenHundredAdditionsInAnyOrderStayFindable) {
  AtomSession s;
  std::vector<std::wstring> names;
  // The names must be distinct, or adatom would return an old number and the count would fall
  // short. As 100003 is prime and i stays below it, no remainder repeats; i = 13 gives 102947 %
  // 100003 = 2944.
  for (int i = 0; i < 1500; ++i) names.push_back(L"w" + std::to_wstring((i * 7919) % 100003));
  // A fixed seed makes a failure repeatable.
  std::mt19937 rng(42);
  std::shuffle(names.begin(), names.end(), rng);
  std::vector<int> nums;
  for (auto& n : names) nums.push_back(adatom(s.g, n.c_str()));
  EXPECT_EQ(s.g->atcount, kBuiltinAtoms + 1500);
  EXPECT_GE(s.g->maxatoms, s.g->atcount);
  for (size_t i = 0; i < names.size(); ++i) {
    // Numbers follow the order of addition, not the alphabet: the first new name gets
    // kBuiltinAtoms, the next one more.
    ASSERT_EQ(nums[i], kBuiltinAtoms + int(i));
    EXPECT_EQ(s.num(names[i].c_str()), nums[i]) << i;
  }
  for (int k = 0; k < kBuiltinAtoms; ++k) ASSERT_EQ(s.num(atname[k]), k);
  // The index is strictly ascending by wcscmp, so a duplicate name would fail here as well as a
  // misplaced one.
  for (int k = 1; k < s.g->atcount; ++k) ASSERT_LT(std::wcscmp(s.g->atindex[k - 1].s, s.g->atindex[k].s), 0);
}

TEST(Atom, AdatnameStopsAtTheLimit) {
  AtomSession s;
  // Fill up to 995 atoms with generated names "_<number>".
  EXPECT_EQ(Adatname(s.g, nullptr, 995 - s.g->atcount), 1);
  EXPECT_EQ(s.g->atcount, 995);
  EXPECT_EQ(std::wstring(atint_st(s.g, 994)), L"_994");
  EXPECT_EQ(s.num(L"_994"), 994);
  // Ten names meet five free places: t0 to t4 take 995 to 999, then t5 is refused and Adatname
  // returns 0.
  const wchar_t* table[] = {L"t0", L"t1", L"t2", L"t3", L"t4", L"t5", L"t6", L"t7", L"t8", L"t9", L""};
  testing::internal::CaptureStderr();
  EXPECT_EQ(Adatname(s.g, table, 0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** adatname: Exceeded atnamelen = 1000\n");
  EXPECT_EQ(s.g->atcount, 1000);
  EXPECT_EQ(s.num(L"t4"), 999);
  EXPECT_EQ(s.num(L"t5"), -1);
  // Pointer equality shows that the table keeps the caller's own string, so names given to
  // Adatname must outlive the session.
  EXPECT_EQ(atint_st(s.g, 995), table[0]);  // static names are not copied
  // adatom still grows the table past the limit.
  EXPECT_EQ(adatom(s.g, L"t5"), 1000);
  EXPECT_EQ(s.num(L"t5"), 1000);
}

TEST(Atom, FeaturePrintLists) {
  AtomSession s;
  ASSERT_NE(s.g->posf, nullptr);
  // A negative entry ends a list, so a list without one would be read past its end.
  auto count = [](const int* l) {
    int n = 0;
    while (l[n] >= 0) ++n;
    return n;
  };
  struct {
    int pos;
    int full_es, full_en, simp_es, simp_en;
  } cases[] = {{a_noun, 79, 71, 19, 16}, {a_verb, 67, 64, 28, 22}, {a_adj, 28, 28, 9, 9},
               {a_adv, 33, 33, 3, 3},    {a_det, 19, 19, 11, 11},  {a_prep, 28, 26, 1, 1},
               {a_subconj, 12, 12, 0, 0}, {a_qual, 6, 6, 1, 1},    {a_conj, 0, 0, 0, 0},
               {a_incomplete, 0, 0, 0, 0}};
  for (auto& c : cases) {
    EXPECT_EQ(count(s.g->posf[c.pos]), kSpanishSource ? c.full_es : c.full_en) << c.pos;
    EXPECT_EQ(count(s.g->simpposf[c.pos]), kSpanishSource ? c.simp_es : c.simp_en) << c.pos;
  }
  EXPECT_EQ(s.g->posf[a_noun][0], a_cn);
  EXPECT_EQ(s.g->simpposf[a_qual][0], a_wh);
  // Both entries must be the same pointer; two separate empty lists would fail.
  EXPECT_EQ(s.g->simpposf[a_conj], s.g->posf[a_conj]);
}
