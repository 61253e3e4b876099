// Regions: bounded ends, limits, renewal of permanent regions, reset.
#include <gtest/gtest.h>

#include <cstring>

#include "base/alloc.h"
#include "base/feas.h"
#include "base/records.h"
#include "base/region.h"
#include "base/storage.h"
#include "base/wstr.h"

using namespace qx;

namespace {

struct Session {
  sgh* g = getsgh();
  Session(long st = 0, long pt = 0) {
    if (st) g->stStorage.size = st;
    if (pt) g->ptStorage.size = pt;
    EXPECT_EQ(tallocate_storage(g), 1);
    EXPECT_EQ(pallocate_storage(g), 1);
  }
  ~Session() { sghfree(g); }
};

}  // namespace

TEST(Storage, RegionRefusesToRunPastItsEnd) {
  Session s(100, 256);
  testing::internal::CaptureStderr();
  wchar_t* a = ralloc(&s.g->stStorage, 90);
  wchar_t* b = ralloc(&s.g->stStorage, 20);  // does not fit: served elsewhere
  std::string msg = testing::internal::GetCapturedStderr();
  EXPECT_EQ(a, s.g->stStorage.base);
  EXPECT_TRUE(b < s.g->stStorage.base || b >= s.g->stStorage.end);
  std::wmemset(b, L'x', 20);  // writable without touching the block
  EXPECT_EQ(msg, "*** stStorage: Insufficient storage.\n");
  EXPECT_TRUE(s.g->err & ERR_MEMORY);
  EXPECT_EQ(okstor(s.g), 0);
  clear_storage(s.g);
  EXPECT_EQ(okstor(s.g), 1);
  EXPECT_EQ(s.g->stStorage.free, s.g->stStorage.base);
}

// With the heap gone as well, a request past the block's end is served from
// the region's reserve: usable memory, error bit 1 and a message, no abort.
// An open string loses the unit the heap had no room for, and goes on.
TEST(Storage, SpillFailureIsAnErrorNotAnAbort) {
  Session s(100, 256);
  ASSERT_EQ(s.g->err, 0u);
  testing::internal::CaptureStderr();
  ralloc(&s.g->stStorage, 90);
  fail_nth_alloc(1);
  wchar_t* b = ralloc(&s.g->stStorage, 20);
  EXPECT_EQ(alloc_failed(), 1);
  fail_nth_alloc(0);
  std::wmemset(b, L'x', 20);
  EXPECT_TRUE(b < s.g->stStorage.base || b >= s.g->stStorage.end);
  balloc(&s.g->ptStorage, 100, 16);
  fail_nth_alloc(1);
  void* p = balloc(&s.g->ptStorage, 250, 16);  // with 100 bytes taken, past the block
  fail_nth_alloc(0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
  std::memset(p, 1, 250);
  for (int i = 0; i < 20; ++i) radd(&s.g->stStorage, L'a');  // outgrows the block
  fail_nth_alloc(1);
  wchar_t* start = s.g->stStorage.free;
  for (int i = 0; i < 5000; ++i) radd(&s.g->stStorage, L'b');  // one growth of the heap copy fails
  wchar_t* w = rterm(&s.g->stStorage, start);
  fail_nth_alloc(0);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(std::wcslen(w), 4999u + 11);  // the unit without room is lost, the rest kept
  std::string msg = testing::internal::GetCapturedStderr();
  EXPECT_NE(msg.find("*** stStorage: Insufficient memory."), std::string::npos) << msg;
  EXPECT_TRUE(s.g->err & ERR_MEMORY);
  EXPECT_EQ(okstor(s.g), 0);
  clear_storage(s.g);
  EXPECT_EQ(okstor(s.g), 1);
}

// The hook counts engine allocations on this thread: the nth fails, the
// others and the ones after it do not.
TEST(Storage, AllocationHookFailsExactlyTheNth) {
  fail_nth_alloc(3);
  void* a = qx_malloc(8);
  void* b = qx_calloc(1, 8);
  void* c = qx_malloc(8);
  void* d = qx_malloc(8);
  EXPECT_NE(a, nullptr);
  EXPECT_NE(b, nullptr);
  EXPECT_EQ(c, nullptr);
  EXPECT_NE(d, nullptr);
  EXPECT_EQ(alloc_failed(), 1);
  fail_nth_alloc(0);
  EXPECT_EQ(alloc_failed(), 0);
  std::free(a), std::free(b), std::free(d);
}

// An open string that outgrows the block moves to the heap whole, however
// far it grows, and the block is free again behind the string's start.
TEST(Storage, OpenStringOutgrowsTheBlockWhole) {
  struct Case {
    int before;  // units allocated ahead of the string
    int n;       // units appended
    int mark;    // position whose offset is asked while building
  } cases[] = {{0, 7, 3}, {0, 8, 7}, {2, 20, 10}, {5, 5000, 4000}, {0, 300000, 1}};
  for (const Case& c : cases) {
    Session s(8, 256);
    testing::internal::CaptureStderr();
    if (c.before) ralloc(&s.g->stStorage, static_cast<size_t>(c.before));
    wchar_t* start = s.g->stStorage.free;
    long at = -1;
    for (int i = 0; i < c.n; ++i) {
      if (i == c.mark) at = ropenlen(&s.g->stStorage, start);
      radd(&s.g->stStorage, static_cast<wchar_t>(L'a' + i % 26));
    }
    EXPECT_EQ(ropenlen(&s.g->stStorage, start), c.n);
    wchar_t* out = rterm(&s.g->stStorage, start);
    std::string msg = testing::internal::GetCapturedStderr();
    ASSERT_EQ(std::wcslen(out), static_cast<size_t>(c.n)) << c.n;
    for (int i = 0; i < c.n; ++i) ASSERT_EQ(out[i], static_cast<wchar_t>(L'a' + i % 26)) << c.n << " at " << i;
    EXPECT_EQ(at, c.mark);
    bool fits = c.before + c.n < 8;
    EXPECT_EQ(out == start, fits) << c.n;
    EXPECT_EQ((s.g->err & ERR_MEMORY) != 0, !fits) << c.n;
    if (!fits) {
      EXPECT_EQ(msg, "*** stStorage: Insufficient storage.\n");
      EXPECT_EQ(s.g->stStorage.free, start);
      wchar_t* next = Mkst(&s.g->stStorage, L"ok");  // the block goes on from start
      EXPECT_EQ(next, start);
      EXPECT_EQ(out[0], L'a');
    }
  }
}

// A string begun before an allocation keeps what lies between.
TEST(Storage, OpenStringKeepsUnitsAllocatedInside) {
  Session s(8, 256);
  testing::internal::CaptureStderr();
  wchar_t* start = s.g->stStorage.free;
  radd(&s.g->stStorage, L'x');
  wchar_t* mid = ralloc(&s.g->stStorage, 1);
  *mid = L'y';
  for (int i = 0; i < 30; ++i) radd(&s.g->stStorage, L'z');
  wchar_t* out = rterm(&s.g->stStorage, start);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::wstring(out), L"xy" + std::wstring(30, L'z'));
}

// A string begun where the free pointer was set back, below the end of
// the last finished string, runs past that end and outgrows the block: it
// comes back whole, however far it grew before the block ran out.
TEST(Storage, OpenStringBegunBelowAResetPointStaysWhole) {
  for (int n : {3, 6, 30, 5000}) {
    Session s(16, 256);
    testing::internal::CaptureStderr();
    WRegion* r = &s.g->stStorage;
    Mkst(r, L"abcdefghij");  // ends at base + 11
    r->free = r->base + 2;
    wchar_t* start = r->free;
    for (int i = 0; i < n; ++i) radd(r, static_cast<wchar_t>(L'a' + i % 26));
    EXPECT_EQ(ropenlen(r, start), n);
    wchar_t* out = rterm(r, start);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(std::wcslen(out), static_cast<size_t>(n)) << n;
    for (int i = 0; i < n; ++i) ASSERT_EQ(out[i], static_cast<wchar_t>(L'a' + i % 26)) << n << " at " << i;
    EXPECT_EQ(out == start, n < 14) << n;
  }
}

TEST(Storage, OkstorAtTheLimitAndOneAbove) {
  Session s(1000, 1000);
  EXPECT_EQ(s.g->stStorage.lim, 600);
  EXPECT_EQ(s.g->ptStorage.lim, 600);
  s.g->ptStorage.free = s.g->ptStorage.base + 600;
  EXPECT_EQ(okstor(s.g), 1);
  s.g->ptStorage.free += 1;
  EXPECT_EQ(okstor(s.g), 0);
  clear_storage(s.g);
  s.g->stStorage.free = s.g->stStorage.base + 601;
  EXPECT_EQ(okstor(s.g), 0);
}

TEST(Storage, PermanentRegionRenewsAndKeepsOldStrings) {
  sgh* g = getsgh();
  g->PstStorage.size = 100;
  ASSERT_EQ(pallocate_storage(g), 1);
  wchar_t* old = ralloc(&g->PstStorage, 85);
  std::wmemset(old, L'k', 84);
  old[84] = 0;
  wchar_t* oldbase = g->PstStorage.base;
  EXPECT_EQ(chkpst(g), 1);
  EXPECT_NE(g->PstStorage.base, oldbase);
  EXPECT_EQ(g->PstStorage.used(), 0);
  EXPECT_EQ(std::wcslen(old), 84u);  // still readable
  EXPECT_EQ(chkpst(g), 1);           // below the limit: unchanged
  sghfree(g);
}

TEST(Storage, ClearStorageResetsOnlyTemporaryRegions) {
  Session s;
  ralloc(&s.g->stStorage, 10);
  balloc(&s.g->ptStorage, 10, 8);
  balloc(&s.g->scratch, 10, 1);
  ralloc(&s.g->PstStorage, 10);
  balloc(&s.g->PptStorage, 10, 8);
  clear_storage(s.g);
  EXPECT_EQ(s.g->stStorage.used(), 0);
  EXPECT_EQ(s.g->ptStorage.used(), 0);
  EXPECT_EQ(s.g->scratch.used(), 0);
  EXPECT_EQ(s.g->PstStorage.used(), 10);
  EXPECT_GE(s.g->PptStorage.used(), 10);
}

TEST(Storage, ReallocatedTemporaryRegionsAreFreshAndZeroed) {
  Session s(50, 64);
  std::wmemset(ralloc(&s.g->stStorage, 50), L'z', 50);
  tfree_storage(s.g);
  ASSERT_EQ(tallocate_storage(s.g), 1);
  EXPECT_EQ(s.g->stStorage.size, 50);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(s.g->stStorage.base[i], 0);
}

// Blocks of every size are zero-filled, small ones from the heap and large
// ones from fresh pages, also when a block is renewed or when the size is
// changed before the next allocation (as a console switch does): each block
// is released with the size it was made with.
TEST(Storage, BlocksOfEverySizeAreZeroFilledAndReleasedWhole) {
  for (long units : {64L, 300000L, 3000000L}) {
    WRegion r;
    ASSERT_EQ(region_alloc(&r, units), 1);
    for (long i = 0; i < units; i += 4093) EXPECT_EQ(r.base[i], 0) << units;
    std::wmemset(ralloc(&r, static_cast<size_t>(units)), L'z', static_cast<size_t>(units));
    wchar_t* old = r.base;
    ASSERT_EQ(region_renew(&r), 1);
    EXPECT_EQ(old[units - 1], L'z');  // the retired block is still readable
    for (long i = 0; i < units; i += 4093) EXPECT_EQ(r.base[i], 0) << units;
    r.size = units * 2;  // a new size for the next block
    ASSERT_EQ(region_alloc(&r, r.size), 1);
    EXPECT_EQ(r.base[units * 2 - 1], 0);
    std::wmemset(r.base, L'y', static_cast<size_t>(units * 2));
    region_free(&r);
    EXPECT_EQ(r.base, nullptr);
  }
}

TEST(Storage, FlagDefaults) {
  sgh* g = getsgh();
  EXPECT_EQ(sgflag(g, SG_usealex), 1);
  EXPECT_EQ(sgflag(g, SG_linemode), 0);
  EXPECT_EQ(sgflag(g, SG_chklexdup), 1);
#ifdef QX_SRC_ES
  EXPECT_STREQ(g->sgflagnames[SG_doUTF8], "doUTF8");
#else
  // A flag the library lacks has a slot, always off, that no name reaches.
  EXPECT_GE(SG_doUTF8, kSgFlags);
  EXPECT_EQ(sgflag(g, SG_doUTF8), 0);
#endif
  EXPECT_STREQ(sgflagdefs[kSgFlags].name, "");
  EXPECT_EQ(sgflagdefs[kSgFlags].value, 2);
  sghfree(g);
}

// Per segment: slot serials start again at 1, and every block registered
// on the handle gets its segment reset. A bare handle, without any block,
// goes through clear_parse too.
TEST(Storage, ClearParseRestartsSlotSerialsAndResetsBlocks) {
  Session s;
  clear_parse(s.g);
  ASSERT_EQ(init_gramtabs(s.g), 1);
  EXPECT_EQ(mkslot(s.g, 0, 0, nullptr, 0, nullptr, nullptr)->serial, 1);
  EXPECT_EQ(mkslot(s.g, 0, 0, nullptr, 0, nullptr, nullptr)->serial, 2);
  static int resets, releases;
  resets = releases = 0;
  s.g->blockops[BLK_TOKST] = BlockOps{[](sgh*) { ++resets; }, [](sgh*) { ++releases; }};
  clear_storage(s.g);
  EXPECT_EQ(mkslot(s.g, 0, 0, nullptr, 0, nullptr, nullptr)->serial, 1);
  EXPECT_EQ(resets, 1);
  reset_block_ops(s.g, BLK_TOKST);
  clear_storage(s.g);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(releases, 0);
}

// The grammar tables go with the handle (the leak check of the sanitizer
// build sees them otherwise); a fresh handle opens data files by their
// plain names until a lexicon path is set.
TEST(Storage, HandleDefaultsAndTheGrammarTablesItOwns) {
  sgh* g = getsgh();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->nopath, 1);
  ASSERT_EQ(init_gramtabs(g), 1);
  EXPECT_NE(g->gtabs, nullptr);
  sghfree(g);
}
