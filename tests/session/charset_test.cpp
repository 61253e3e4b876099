// Character-set conversion: UTF-16 in and out, the euro mapping and the
// narrowing of ISO-8859-1 output.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "base/sgh.h"
#include "base/storage.h"
#include "session/charset.h"

namespace qx {
namespace {

using Bytes = std::vector<unsigned char>;
using Wide = std::vector<wchar_t>;

struct Cs : ::testing::Test {
  sgh* g = nullptr;
  void SetUp() override { g = getsgh(); }
  void TearDown() override { sghfree(g); }
};

Wide widen_n(const wchar_t* w, int n) { return Wide(w, w + n); }

TEST(Charset, UnicodeSTReadsBigEndianUnits) {
  struct Case {
    Bytes in;
    Wide want;
  } cases[] = {
      {{0x00, 0x41, 0x20, 0xAC}, {0x41, 0x20AC}},
      {{0x00, 0x41, 0x00, 0x42, 0x43}, {0x41, 0x42}},  // odd last byte ignored
      {{0xD8, 0x3D, 0xDE, 0x00}, {0xD83D, 0xDE00}},    // a pair stays two units
      {{0xDC, 0x00, 0x00, 0x61}, {0xDC00, 0x61}},      // unpaired low surrogate kept
      {{0xD8, 0x00}, {0xD800}},                         // unpaired high surrogate at the end
      {{}, {}},
  };
  for (const Case& c : cases) {
    long len = static_cast<long>(c.in.size());
    auto in = std::make_unique<unsigned char[]>(c.in.size() + 1);  // exact bytes for ASan
    if (!c.in.empty()) std::memcpy(in.get(), c.in.data(), c.in.size());
    st w = UnicodeST(in.get(), &len);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(len, static_cast<long>(c.want.size() * 4)) << "input of " << c.in.size() << " bytes";
    EXPECT_EQ(widen_n(w, static_cast<int>(c.want.size())), c.want);
    EXPECT_EQ(w[c.want.size()], 0);
    safefree(w);
  }
  long len = 7;
  EXPECT_EQ(UnicodeST(nullptr, &len), nullptr);
  EXPECT_EQ(len, 7);
}

// In place; the buffer holds the code points and their terminator.
Bytes to_utf16(Wide w, long* len) {
  w.push_back(0);
  *len = static_cast<long>((w.size() - 1) * sizeof(wchar_t));
  STUnicode(w.data(), len);
  const unsigned char* b = reinterpret_cast<const unsigned char*>(w.data());
  return Bytes(b, b + *len + 2);  // with the zero unit
}

TEST(Charset, STUnicodeWritesUnitsInPlace) {
  struct Case {
    Wide in;
    Bytes want;  // including the closing zero unit
  } cases[] = {
      {{0xE9, 0x80}, {0x00, 0xE9, 0x00, 0x80, 0x00, 0x00}},
      {{0xD83D, 0xDE00, 0xDC00}, {0xD8, 0x3D, 0xDE, 0x00, 0xDC, 0x00, 0x00, 0x00}},
      // Above U+FFFF: a surrogate pair, never the low 16 bits (0xF600).
      {{0x1F600, 0x61}, {0xD8, 0x3D, 0xDE, 0x00, 0x00, 0x61, 0x00, 0x00}},
      // No room for a pair and the zero unit in one code point's bytes.
      {{0x1F600}, {0xFF, 0xFD, 0x00, 0x00}},
      {{0x110000, 0x41}, {0xFF, 0xFD, 0x00, 0x41, 0x00, 0x00}},
      {{}, {0x00, 0x00}},
  };
  for (const Case& c : cases) {
    long len = 0;
    Bytes got = to_utf16(c.in, &len);
    EXPECT_EQ(got, c.want) << "first code point " << int(c.in.empty() ? 0 : c.in[0]);
    EXPECT_EQ(len, static_cast<long>(c.want.size()) - 2);
  }
  long len = 8;
  STUnicode(nullptr, &len);  // does nothing
  EXPECT_EQ(len, 8);
}

TEST(Charset, Utf16RoundTripKeepsEveryUnit) {
  Bytes in = {0x00, 0x48, 0xD8, 0x3D, 0xDE, 0x00, 0xDF, 0xFF, 0x20, 0xAC, 0xFF, 0xFE};
  long len = static_cast<long>(in.size());
  st w = UnicodeST(in.data(), &len);
  ASSERT_NE(w, nullptr);
  STUnicode(w, &len);
  ASSERT_EQ(len, static_cast<long>(in.size()));
  EXPECT_EQ(Bytes(reinterpret_cast<unsigned char*>(w), reinterpret_cast<unsigned char*>(w) + len), in);
  safefree(w);
}

struct MapCase {
  wchar_t wide;
  wchar_t code;
  bool mapped;  // in this library
};
const MapCase kMap[] = {
    {0x20AC, 0x80, true},
    {0x2018, 0x91, !kSpanishSource}, {0x2019, 0x92, !kSpanishSource},
    {0x201C, 0x93, !kSpanishSource}, {0x201D, 0x94, !kSpanishSource},
    {0x2039, 0x8B, !kSpanishSource}, {0x203A, 0x9B, !kSpanishSource},
    {0x2013, 0x96, !kSpanishSource},
};

TEST_F(Cs, EuroMappingBothWaysInUtf16Sessions) {
  for (const MapCase& m : kMap) {
    for (int charset : {0, 1}) {
      g->charset = charset;
      wchar_t a[] = {L'x', m.wide, 0};
      MapEuroAsc(g, a, 8);
      EXPECT_EQ(a[1], charset && m.mapped ? m.code : m.wide) << std::hex << int(m.wide) << " in";
      EXPECT_EQ(a[0], L'x');
      wchar_t b[] = {m.code, 0};
      MapEuroSt(g, b, 4);
      EXPECT_EQ(b[0], charset && m.mapped ? m.wide : m.code) << std::hex << int(m.wide) << " out";
    }
  }
  g->charset = 1;
  wchar_t c[] = {0x20AC, 0x20AC, 0};
  MapEuroAsc(g, c, 4);  // only the first length / 4 code points
  EXPECT_EQ(c[0], 0x80);
  EXPECT_EQ(c[1], 0x20AC);
  MapEuroAsc(g, c, 3);  // under one code point: nothing
  MapEuroAsc(g, nullptr, 8);
  EXPECT_EQ(c[1], 0x20AC);
}

TEST_F(Cs, Iso88591OutputNeverTruncatesToAnotherCharacter) {
  struct Case {
    wchar_t c;
    unsigned char want;
  } cases[] = {
      {L'A', 'A'}, {0xE9, 0xE9}, {0xFF, 0xFF}, {0x80, 0x80}, {0x20AC, 0x80},
      {0x2019, kSpanishSource ? '?' : 0x92},  // the low byte would be the control 0x19
      {0x2013, kSpanishSource ? '?' : 0x96},
      {0x0100, '?'}, {0x0141, '?'}, {0x4E2D, '?'}, {0x1F600, '?'}, {0xDC00, '?'},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(isobyte(k.c), k.want) << std::hex << int(k.c);
    wchar_t buf[] = {k.c, L'z', 0};
    st_to_str(g, buf, 2);
    const unsigned char* b = reinterpret_cast<unsigned char*>(buf);
    EXPECT_EQ(b[0], k.want) << std::hex << int(k.c);
    EXPECT_EQ(b[1], 'z');
    EXPECT_EQ(b[2], 0);
  }
}

TEST_F(Cs, NarrowingCountsASurrogatePairAsOneCharacter) {
  wchar_t buf[] = {L'a', 0xD83D, 0xDE00, L'b', 0xD83D, 0};
  st_to_str(g, buf, 5);
  EXPECT_STREQ(reinterpret_cast<char*>(buf), "a?b?");
  wchar_t e[] = {L'q', 0};
  st_to_str(g, e, 0);
  EXPECT_STREQ(reinterpret_cast<char*>(e), "");
  str s = mk_st_2_str(g, L"x\xD83D\xDE00y\x2019", 10);
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s, kSpanishSource ? "x?y?" : "x?y\x92");
  safefree(s);
}

TEST_F(Cs, EightBitCopies) {
  str a = mk_st_2_str(g, L"caf\u00E9 au lait", 4);
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a, "caf\xE9");
  safefree(a);
  str b = mk_st_2_str(g, L"ab", 10);  // stops at the terminator
  EXPECT_STREQ(b, "ab");
  safefree(b);
  st w = mk_nonwcs_st(g, "\xF1o\xF1o", 3);
  ASSERT_NE(w, nullptr);
  EXPECT_STREQ(w, L"\u00F1o\u00F1");
  safefree(w);
  st e = mk_nonwcs_st(g, "abc", 0);
  EXPECT_STREQ(e, L"");
  safefree(e);
  char t[] = "word   ";
  trim(t);
  EXPECT_STREQ(t, "word");
  char u[] = " a\t ";
  trim(u);  // blanks only
  EXPECT_STREQ(u, " a\t");
}

TEST(Charset, UniSize) {
  const unsigned char one[] = {0x00, 0x41, 0x00, 0x00};
  EXPECT_EQ(uni_size(one), 3);
  EXPECT_EQ(uni_size(nullptr), 1);
  const unsigned char odd[] = {0x41, 0x00, 0x00, 0x42, 0x00, 0x00};  // pair at an odd offset
  EXPECT_EQ(uni_size(odd), 2);
  std::vector<unsigned char> none(300, 0x41);
  EXPECT_EQ(uni_size(none.data()), 0);
  // 8-bit text: the scan stops at the NUL, nothing after it is read.
  auto abc = std::make_unique<unsigned char[]>(4);
  std::memcpy(abc.get(), "abc", 4);
  EXPECT_EQ(uni_size(abc.get(), 0), 4);
  none.back() = 0;
  EXPECT_EQ(uni_size(none.data(), 0), 0);
}

}  // namespace
}  // namespace qx
