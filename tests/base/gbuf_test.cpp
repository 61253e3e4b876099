// Bounded name and node buffers: the bounds, their messages, and the
// process-wide pair.
#include <gtest/gtest.h>

#include <string>

#include "base/gbuf.h"
#include "base/region.h"
#include "base/storage.h"

using namespace qx;

namespace {

struct GbufSession {
  sgh* g = getsgh();
  GbufSession() {
    EXPECT_EQ(tallocate_storage(g), 1);
    EXPECT_EQ(pallocate_storage(g), 1);
  }
  ~GbufSession() { sghfree(g); }
};

}  // namespace

TEST(Gbuf, FourHundredNodesThenRefused) {
  GbufSession s;
  list* l = nullptr;
  for (int i = 0; i < 400; ++i) {
    // The loop number is stored in the pointer-sized value field and read back below as p->i. Each
    // node is put in front of the previous ones, so the list runs from 399 down to 0.
    list* n = Mkglist(s.g, reinterpret_cast<void*>(intptr_t(i)), l);
    ASSERT_NE(n, nullptr) << i;
    l = n;
  }
  testing::internal::CaptureStderr();
  // The 401st node is refused with null. The message speaks of 800, which is two units for each of
  // the 400 nodes.
  EXPECT_EQ(Mkglist(s.g, nullptr, l), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** Mkglist: Exceeded bound (800) for gbuf\n");
  int n = 0;
  for (list* p = l; p; p = p->next, ++n) ASSERT_EQ(p->i, 399 - n);  // nothing overwritten
  EXPECT_EQ(n, 400);
  EXPECT_EQ(s.g->err, 0u);  // the region itself never overflowed
}

TEST(Gbuf, StringsUpToTheBound) {
  GbufSession s;
  std::wstring big(1390, L'x');  // 1,391 characters with the terminator
  st a = Mkgst(s.g, big.c_str());
  EXPECT_EQ(std::wstring(a), big);
  EXPECT_EQ(a, s.g->gsb->base);
  // 9 characters are left: "12345678" fits exactly.
  st b = Mkgst(s.g, L"12345678");
  EXPECT_EQ(std::wstring(b), L"12345678");
  EXPECT_EQ(b, a + 1391);
  testing::internal::CaptureStderr();
  // A refused string yields the shared empty string, not null, so the message is what tells
  // refusal from success.
  EXPECT_EQ(Mkgst(s.g, L""), emptyst());  // 5,600 bytes in use
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** Mkgst: Exceeded bound (1400) for gsbuf\n");
}

TEST(Gbuf, StringRunningPastTheEndIsRefusedEvenWithRoomInUse) {
  GbufSession s;
  st a = Mkgst(s.g, std::wstring(999, L'a').c_str());  // 4,000 bytes in use
  ASSERT_EQ(std::wstring(a).size(), 999u);
  testing::internal::CaptureStderr();
  // The refusal must leave the fill position unchanged: the 400 characters still free are then
  // taken exactly by 399 letters and a terminator.
  EXPECT_EQ(Mkgst(s.g, std::wstring(400, L'b').c_str()), emptyst());  // 401 > 400 left
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** Mkgst: Exceeded bound (1400) for gsbuf\n");
  EXPECT_EQ(std::wstring(Mkgst(s.g, std::wstring(399, L'c').c_str())).size(), 399u);  // exactly fits
  // The count is in characters, not bytes; at 4 bytes each, 1,400 of them are the 5,600 bytes
  // mentioned above.
  EXPECT_EQ(s.g->gsb->used(), 1400);
}

TEST(Gbuf, MoreThan5595BytesInUseRefusesEvenTheEmptyString) {
  GbufSession s;
  Mkgst(s.g, std::wstring(1398, L'a').c_str());  // 1,399 characters: 5,596 bytes
  testing::internal::CaptureStderr();
  // One character is still free, enough for a lone terminator, but the check on bytes in use comes
  // out against it: 5,596 is more than 5,595.
  EXPECT_EQ(Mkgst(s.g, L""), emptyst());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** Mkgst: Exceeded bound (1400) for gsbuf\n");
}

TEST(Gbuf, SharedPairOutlivesTheSessionThatLoadedIt) {
  st name;
  list* node;
  {
    // The inner scope frees the first session while name and node live on outside it. The session
    // is switched back to its own buffers before it ends.
    GbufSession first;
    use_shared_gbufs(first.g, true);
    EXPECT_EQ(first.g->gsb, shared_gsbuf());
    name = Mkgst(first.g, L"es.lx");
    node = Mkglist(first.g, name, nullptr);
    use_shared_gbufs(first.g, false);
    EXPECT_EQ(first.g->gsb, &first.g->own_gsb);
    EXPECT_EQ(first.g->gb, &first.g->own_gb);
  }
  // A later session allocates from its own buffers and cannot overwrite
  // what the first one loaded.
  GbufSession later;
  st mine = Mkgst(later.g, L"XXXXXXXX");
  list* n2 = Mkglist(later.g, mine, nullptr);
  EXPECT_NE(mine, name);
  EXPECT_NE(n2, node);
  EXPECT_EQ(std::wstring(name), L"es.lx");
  // The node still points at the same text, so both halves of the shared pair survived.
  EXPECT_EQ(node->s, name);
}
