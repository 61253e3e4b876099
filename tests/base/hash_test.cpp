// Hash tables: the bucket function, insert/replace/delete, the node and
// character block discipline, entry arrays, the term table and the dumps.
#include "base/hash.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "base/atom.h"
#include "base/sexpr.h"
#include "base/storage.h"
#include "base/term.h"

using namespace qx;

namespace {

struct HashSession {
  sgh* g = getsgh();
  HashSession() {
    EXPECT_EQ(tallocate_storage(g), 1);
    EXPECT_EQ(pallocate_storage(g), 1);
    EXPECT_EQ(init_atomtab(g), 1);
  }
  ~HashSession() { sghfree(g); }
};

// Counts the blocks a table has filled and set aside. The block in use is not on the chain, so a
// table still on its first block gives 0.
int retired(const hblock* b) {
  int n = 0;
  for (; b; b = b->next) ++n;
  return n;
}

// Reads raw bytes, so ISO-8859-1 output can be compared directly. A missing file gives the empty
// string.
std::string slurp(const std::string& path) {
  std::string s;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    int c;
    while ((c = std::getc(f)) != EOF) s.push_back(static_cast<char>(c));
    std::fclose(f);
  }
  return s;
}

// A file name in the temporary directory, as a wide string.
struct TmpName {
  std::string path;
  std::wstring wide;
  explicit TmpName(const char* tag) {
    char buf[] = "/tmp/qxhashXXXXXX";
    // mkstemp is used just to obtain a unique name. The file it creates is closed and removed, and
    // the tag is appended, so the dump under test has to create its own file.
    int fd = mkstemp(buf);
    if (fd >= 0) close(fd);
    path = std::string(buf) + tag;
    std::remove(buf);
    wide.assign(path.begin(), path.end());
  }
  ~TmpName() { std::remove(path.c_str()); }
};

}  // namespace

TEST(Hash, BucketFunction) {
  EXPECT_EQ(hash(L"a", 10), 7);  // 97 mod 10
  EXPECT_EQ(hash(L"", 10), 0);
  // A table size of 0 gives bucket 0, where a plain remainder would divide by zero.
  EXPECT_EQ(hash(L"abc", 0), 0);
  // Each step multiplies by 31 and adds the next character: 31 * 97 + 98 = 3105, which is bucket
  // 105 of 1000.
  EXPECT_EQ(hash(L"ab", 1000), (31 * 97 + 98) % 1000);
  // Unsigned wrap-around: a long key still lands in range.
  std::wstring k(1000, L'\u00ff');
  int b = hash(k.c_str(), 7);
  EXPECT_GE(b, 0);
  EXPECT_LT(b, 7);
}

TEST(Hash, InsertReplaceAndDelete) {
  HashSession s;
  ihashtab* it;
  ASSERT_EQ(mkihashtab(s.g, 10, 5, &it), 1);
  ASSERT_EQ(ihinsert(L"key", 1, it), 1);
  ASSERT_EQ(ihinsert(L"key", 2, it), 1);
  EXPECT_EQ(ihlookup(L"key", it)->val, 2);
  StNum* a;
  int n;
  // The array length is the real check on replacement: a second node for the same key could stay
  // hidden from lookup but would make n 2.
  ASSERT_EQ(iht_array(it, &a, &n), 1);
  EXPECT_EQ(n, 1);
  safefree(a);

  hashtab* t;
  ASSERT_EQ(mkhashtab(s.g, 10, 5, &t), 1);
  std::wstring k = L"temp", v = L"one";
  ASSERT_EQ(hinsert(k.c_str(), v.c_str(), t), 1);
  k = L"xxxx";  // the table holds its own copies
  v = L"yyy";
  EXPECT_STREQ(hlookup(L"temp", t)->val, L"one");
  ASSERT_EQ(hinsert(L"temp", L"two", t), 1);
  EXPECT_STREQ(hlookup(L"temp", t)->val, L"two");
  StSt* sa;
  ASSERT_EQ(ht_array(t, &sa, &n), 1);
  EXPECT_EQ(n, 1);
  safefree(sa);

  // Deleting a key that is not there also counts as success, and must leave the other entries
  // alone.
  EXPECT_EQ(hdelete(L"absent", t), 1);
  EXPECT_NE(hlookup(L"temp", t), nullptr);
  // The old node's address is kept for comparison and is not read after the deletion.
  hnode* old = hlookup(L"temp", t);
  EXPECT_EQ(hdelete(L"temp", t), 1);
  EXPECT_EQ(hlookup(L"temp", t), nullptr);
  ASSERT_EQ(hinsert(L"temp", L"three", t), 1);
  EXPECT_NE(hlookup(L"temp", t), old);  // a fresh node
  EXPECT_STREQ(hlookup(L"temp", t)->val, L"three");

  fhashtab* ft;
  ASSERT_EQ(mkfhashtab(s.g, 3, 2, &ft), 1);
  fhinsert(L"pi", 3.14, ft);
  fhinsert(L"pi", 2.5, ft);
  EXPECT_EQ(fhlookup(L"pi", ft)->val, 2.5);
  EXPECT_EQ(fhdelete(L"pi", ft), 1);
  EXPECT_EQ(fhlookup(L"pi", ft), nullptr);

  freehashtab(t);
  freeihashtab(it);
  freefhashtab(ft);
  EXPECT_EQ(freehashtab(nullptr), 1);
}

TEST(Hash, BadSizeIsRefused) {
  HashSession s;
  // The non-null start value shows that a refused size also sets the output to null.
  hashtab* t = reinterpret_cast<hashtab*>(1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(mkhashtab(s.g, 0, 5, &t), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(t, nullptr);
}

TEST(Hash, NodeBlocksLeaveTheirLastSlotEmpty) {
  HashSession s;
  ihashtab* t;
  // 4 buckets times 3 gives blocks of 12 nodes. One slot stays unused, so 11 insertions fit in the
  // first block.
  ASSERT_EQ(mkihashtab(s.g, 4, 3, &t), 1);
  for (int i = 0; i < 11; ++i) ASSERT_EQ(ihinsert(std::to_wstring(i).c_str(), i, t), 1);
  EXPECT_EQ(retired(t->oldnodes), 0);
  ASSERT_EQ(ihinsert(L"11", 11, t), 1);  // the twelfth opens a second block
  EXPECT_EQ(retired(t->oldnodes), 1);
  // Entries from the first block must still be reachable, so a block that is set aside cannot be
  // freed before the table is.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(ihlookup(std::to_wstring(i).c_str(), t)->val, i);
  freeihashtab(t);
}

TEST(Hash, LongKeyGetsABlockOfItsOwn) {
  HashSession s;
  hashtab* t;
  ASSERT_EQ(mkhashtab(s.g, 2, 4, &t), 1);  // 8 characters per block
  // With its terminator the key needs 21 characters, more than the 8 of a normal block.
  std::wstring key(20, L'k');
  ASSERT_EQ(hinsert(key.c_str(), L"", t), 1);
  // The key took a block of exactly its length + 1; the value went on.
  EXPECT_GE(retired(t->oldchars), 1);
  EXPECT_STREQ(hlookup(key.c_str(), t)->key, key.c_str());
  ASSERT_EQ(hinsert(L"z", L"v", t), 1);
  EXPECT_STREQ(hlookup(L"z", t)->val, L"v");

  ihashtab* it;
  ASSERT_EQ(mkihashtab(s.g, 2, 4, &it), 1);
  ASSERT_EQ(ihinsert(key.c_str(), 1, it), 1);
  EXPECT_EQ(it->charsize, 21);  // length + 1
  // The one block set aside is the original of 8 characters. The key fills its own block exactly,
  // so even the two characters of "z" need another.
  EXPECT_EQ(retired(it->oldchars), 1);
  ASSERT_EQ(ihinsert(L"z", 2, it), 1);
  EXPECT_EQ(retired(it->oldchars), 2);  // the next insertion starts a new block
  freehashtab(t);
  freeihashtab(it);
}

// Many keys of random lengths: every block boundary is crossed, and every
// key and value must still be found intact (run under the sanitizers too).
TEST(Hash, ManyInsertionsStayIntact) {
  HashSession s;
  hashtab* t;
  ASSERT_EQ(mkhashtab(s.g, 7, 3, &t), 1);
  // The fixed seed repeats the same lengths in every run, so a failure can be reproduced.
  std::mt19937 rng(7);
  std::vector<std::pair<std::wstring, std::wstring>> kv;
  for (int i = 0; i < 3000; ++i) {
    // The number in front, followed by letters, makes every key distinct, so no insertion replaces
    // another and each stored pair can be checked. Filler and value may both be empty.
    std::wstring k = std::to_wstring(i) + std::wstring(rng() % 40, L'a' + static_cast<wchar_t>(i % 26));
    std::wstring v(rng() % 60, L'v');
    ASSERT_EQ(hinsert(k.c_str(), v.c_str(), t), 1);
    kv.emplace_back(k, v);
  }
  for (auto& [k, v] : kv) {
    hnode* n = hlookup(k.c_str(), t);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->val, v);
  }
  freehashtab(t);
}

TEST(Hash, ArraysInBucketOrderNewestFirst) {
  HashSession s;
  ihashtab* t;
  ASSERT_EQ(mkihashtab(s.g, 1, 4, &t), 1);  // one bucket: every key collides
  StNum* a = reinterpret_cast<StNum*>(1);
  int n = -1;
  // An empty table is a success with a count of 0 and a null array, so callers must not take null
  // for failure.
  ASSERT_EQ(iht_array(t, &a, &n), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(a, nullptr);
  ihinsert(L"first", 1, t);
  ihinsert(L"second", 2, t);
  ASSERT_EQ(iht_array(t, &a, &n), 1);
  ASSERT_EQ(n, 2);
  EXPECT_STREQ(a[0].s, L"second");
  EXPECT_STREQ(a[1].s, L"first");
  // Just the array is freed here; the key strings it points to belong to the table.
  safefree(a);
  StNumNum* a3;
  ASSERT_EQ(iht2_array(t, &a3, &n), 1);
  EXPECT_EQ(a3[0].a, 2);
  // Entries made by ihinsert carry one number, and the second one reads as 0.
  EXPECT_EQ(a3[0].b, 0);
  safefree(a3);
  freeihashtab(t);

  hashtab* h;
  ASSERT_EQ(mkhashtab(s.g, 10, 4, &h), 1);
  StSt* e = reinterpret_cast<StSt*>(1);
  ASSERT_EQ(ht_array(h, &e, &n), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(e, nullptr);
  hinsert(L"b", L"2", h);  // bucket 8
  hinsert(L"a", L"1", h);  // bucket 7
  ASSERT_EQ(ht_array(h, &e, &n), 1);
  ASSERT_EQ(n, 2);
  // Bucket order wins over insertion order: "a" was added last but sits in the lower bucket.
  EXPECT_STREQ(e[0].a, L"a");
  EXPECT_STREQ(e[1].b, L"2");
  safefree(e);
  freehashtab(h);
}

TEST(Hash, TermTableKeepsItsOwnCopies) {
  HashSession s;
  xhashtab* t;
  ASSERT_EQ(mkxhashtab(s.g, 5, 4, &t), 1);
  adatom(s.g, L"a");
  const wchar_t* texts[] = {L"(a \"x y\" 2.5 (-3 . 0x1f) v3)", L"a", L"()", L"(((deep)))"};
  std::vector<std::wstring> want;
  for (int i = 0; i < 4; ++i) {
    term* v = St_term(s.g, PR(s.g), SR(s.g), texts[i]);
    // The expected text is copied out of the session's string storage at once, because that
    // storage is cleared and overwritten below.
    want.push_back(Term_st(s.g, SR(s.g), v));
    ASSERT_EQ(thinsert((L"k" + std::to_wstring(i)).c_str(), v, t), 1);
  }
  clear_storage(s.g);  // the originals are gone; the copies stay
  // Overwriting the start of the string storage makes a stored term that still pointed into it
  // show up as # characters.
  std::wmemset(SR(s.g)->base, L'#', 1000);
  for (int i = 0; i < 4; ++i) {
    xhnode* n = xhlookup((L"k" + std::to_wstring(i)).c_str(), t);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(std::wstring(Term_st(s.g, SR(s.g), static_cast<term*>(n->val))), want[static_cast<size_t>(i)]);
  }
  StSt* a;
  int n;
  ASSERT_EQ(tht_array(s.g, t, &a, &n), 1);
  ASSERT_EQ(n, 4);
  int found = 0;
  // Entries come in bucket order, so k0 is searched for and not expected at a fixed index.
  for (int i = 0; i < n; ++i)
    if (std::wstring(a[i].a) == L"k0") found += std::wstring(a[i].b) == want[0];
  EXPECT_EQ(found, 1);
  // Unlike the arrays of the other tables, this one holds texts made for the caller, so strings
  // and array are released together.
  free2stst(a, n);
  // Many values force new word and character blocks.
  for (int i = 0; i < 500; ++i) {
    term* v = St_term(s.g, PR(s.g), SR(s.g), L"(alpha beta (gamma \"a long string value\") 7)");
    ASSERT_EQ(thinsert((L"m" + std::to_wstring(i)).c_str(), v, t), 1);
  }
  for (int i = 0; i < 500; ++i) {
    xhnode* x = xhlookup((L"m" + std::to_wstring(i)).c_str(), t);
    ASSERT_NE(x, nullptr);
    EXPECT_STREQ(Term_st(s.g, SR(s.g), static_cast<term*>(x->val)), L"(alpha beta (gamma \"a long string value\") 7)");
  }
  // Null is the empty list, and Cons adds in front. A copy or comparison that recursed once per
  // element would need 100,000 stack frames here.
  term* longl = nullptr;
  for (int i = 0; i < 100000; ++i) longl = Cons(PR(s.g), S_t(PR(s.g), SR(s.g), L"e"), longl);
  ASSERT_EQ(thinsert(L"long", longl, t), 1);
  EXPECT_TRUE(term_eq(static_cast<term*>(xhlookup(L"long", t)->val), longl));
  EXPECT_EQ(xhdelete(L"m3", t), 1);
  EXPECT_EQ(xhlookup(L"m3", t), nullptr);
  freexhashtab(t);
}

TEST(Hash, SortedDumps) {
  HashSession s;
  ihashtab* it;
  ASSERT_EQ(mkihashtab(s.g, 10, 4, &it), 1);
  ihinsert(L"b", 5, it);
  ihinsert(L"a", 5, it);
  ihinsert(L"c", 9, it);
  TmpName f1("i1"), f2("i2");
  // The last argument picks the direction: 1 puts the highest number first, 0 the lowest. Equal
  // numbers are ordered by key in both cases, so a precedes b although b was inserted first.
  ASSERT_EQ(prihashtab(s.g, it, f1.wide.c_str(), 1), 1);
  EXPECT_EQ(slurp(f1.path), "c < 9\na < 5\nb < 5\n");
  ASSERT_EQ(prihashtab(s.g, it, f2.wide.c_str(), 0), 1);
  EXPECT_EQ(slurp(f2.path), "a < 5\nb < 5\nc < 9\n");

  hashtab* h;
  ASSERT_EQ(mkhashtab(s.g, 10, 4, &h), 1);
  hinsert(L"zeta", L"\u00e9t\u00e9", h);
  hinsert(L"alpha", L"one", h);
  TmpName f3("s");
  ASSERT_EQ(prhashtab(s.g, h, f3.wide.c_str()), 1);
  EXPECT_EQ(slurp(f3.path), "alpha < one\nzeta < \xe9t\xe9\n");

  fhashtab* fh;
  ASSERT_EQ(mkfhashtab(s.g, 10, 4, &fh), 1);
  fhinsert(L"x", 2.0, fh);
  fhinsert(L"y", 0.5, fh);
  TmpName f4("f");
  // For this table the argument 1 gives the lowest value first, the reverse of what it means to
  // prihashtab.
  ASSERT_EQ(prfhashtab(s.g, fh, f4.wide.c_str(), 1), 1);
  EXPECT_EQ(slurp(f4.path), "y < 0.500000\nx < 2.000000\n");

  xhashtab* xt;
  ASSERT_EQ(mkxhashtab(s.g, 10, 4, &xt), 1);
  thinsert(L"q", St_term(s.g, PR(s.g), SR(s.g), L"(1 2)"), xt);
  thinsert(L"p", Int_t(PR(s.g), 3), xt);
  TmpName f5("t");
  ASSERT_EQ(prthashtab(s.g, xt, f5.wide.c_str()), 1);
  EXPECT_EQ(slurp(f5.path), "p < 3\nq < (1 2)\n");

  testing::internal::CaptureStderr();
  // The table is valid, so the 0 and the message come from the output file alone, whose directory
  // does not exist.
  EXPECT_EQ(prhashtab(s.g, h, L"/nonexistent-dir/x"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** prhashtab: Cannot open file /nonexistent-dir/x.\n");
  freeihashtab(it);
  freehashtab(h);
  freefhashtab(fh);
  freexhashtab(xt);
}
