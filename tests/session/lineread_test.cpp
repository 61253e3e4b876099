// The input line reader: end of input, long lines, Ctrl-D, the echo ring
// and the line breaks handed to the set-aside text.
#include <gtest/gtest.h>

#include "seg_harness.h"
#include "session/lineread.h"

using namespace qxtest;

namespace {

struct Reader : Session {
  FILE* f = nullptr;
  wchar_t* pos = nullptr;
  wchar_t* ls = nullptr;
  explicit Reader(const std::string& bytes) {
    f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    g->in = f;
    textin_reset_input(g);
  }
  ~Reader() {
    g->in = stdin;
    std::fclose(f);
  }
  int next(int ntoks = 0) { return sggetline(g, 0, 0, ntoks, &pos, &ls); }
  std::wstring line() const { return std::wstring(g->linebuf); }
};

TEST(LineReader, LastLineWithoutBreakThenEnd) {
  Reader r("uno\ndos");
  ASSERT_EQ(r.next(), 1);
  EXPECT_EQ(r.line(), L"uno");
  ASSERT_EQ(r.next(), 1);
  EXPECT_EQ(r.line(), L"dos");
  EXPECT_EQ(r.g->lineno, 2);
  EXPECT_EQ(r.next(), 0);
  EXPECT_EQ(r.g->endofinput, 1);
  EXPECT_EQ(r.g->lineno, 2);  // the end was seen with the last line: no further read
}

TEST(LineReader, LongLineGrowsTheBufferAndStaysWhole) {
  std::string big(50000, 'a');
  big[49999] = 'z';
  Reader r(big + "\nnext\n");
  ASSERT_EQ(r.next(), 1);
  EXPECT_EQ(r.g->linecap, 60000);
  EXPECT_EQ(r.line().size(), 50000u);
  EXPECT_EQ(r.line().back(), L'z');
  EXPECT_EQ(std::wstring(Linestring(r.g, 1)), std::wstring(132, L'a'));
  ASSERT_EQ(r.next(), 1);
  EXPECT_EQ(r.line(), L"next");
  EXPECT_EQ(r.g->linecap, 60000);  // never shrunk
}

TEST(LineReader, CtrlDStopsAfterItsLine) {
  Reader r("antes\x04 resto\ndespués\n");
  ASSERT_EQ(r.next(), 1);
  EXPECT_EQ(r.line(), L"antes\x04 resto");
  EXPECT_EQ(r.next(), 0);
  EXPECT_EQ(r.g->endofinput, 1);
}

TEST(LineReader, CtrlDIsPlainTextWithoutCtrldstop) {
  Reader r("a\x04\nb\n");
  r.flag("ctrldstop", 0);
  ASSERT_EQ(r.next(), 1);
  ASSERT_EQ(r.next(), 1);
  EXPECT_EQ(r.line(), L"b");
}

TEST(LineReader, RingKeepsTheLastTwentyLines) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + "\n";
  Reader r(text);
  for (int i = 1; i <= 30; ++i) ASSERT_EQ(r.next(), 1);
  EXPECT_EQ(r.g->lineno, 30);
  EXPECT_STREQ(Linestring(r.g, 5), L"");
  EXPECT_STREQ(Linestring(r.g, 11), L"line 11");
  EXPECT_STREQ(Linestring(r.g, 30), L"line 30");
  EXPECT_STREQ(Linestring(r.g, 31), L"");
  EXPECT_STREQ(Linestring(r.g, 0), L"");
  // The counter goes up before each read, the one that finds the end too:
  // the window moves on by one and the counted line has no text.
  EXPECT_EQ(r.next(), 0);
  EXPECT_EQ(r.g->lineno, 31);
  EXPECT_STREQ(Linestring(r.g, 11), L"");
  EXPECT_STREQ(Linestring(r.g, 12), L"line 12");
  EXPECT_STREQ(Linestring(r.g, 31), L"");
}

TEST(LineReader, BreaksGoToTheEchoOrTheSegment) {
  Reader r("uno\ndos\ntres\n");
  r.flag("echosegext", 1);
  ASSERT_EQ(r.next(), 1);
  EXPECT_EQ(r.echoed(), "");  // no break before the first line
  ASSERT_EQ(r.next(), 1);
  EXPECT_EQ(r.echoed(), "\n");
  // Inside a segment the break is collected into string storage instead.
  wchar_t* before = r.g->stStorage.free;
  ASSERT_EQ(r.next(/*ntoks=*/2), 1);
  EXPECT_EQ(r.echoed(), "");
  ASSERT_EQ(r.g->stStorage.free, before + 1);
  EXPECT_EQ(*before, L'\n');
  // The file's final line break is echoed too.
  EXPECT_EQ(r.next(), 0);
  EXPECT_EQ(r.echoed(), "\n");
}

TEST(LineReader, StringModeAndStringFlagReadNothing) {
  Reader r("uno\n");
  EXPECT_EQ(sggetline(r.g, 0, /*strflag=*/1, 0, &r.pos, &r.ls), 0);
  EXPECT_EQ(r.g->endofinput, 0);
  textin(r.g)->strmode = 1;
  EXPECT_EQ(r.next(), 0);
  EXPECT_EQ(r.g->endofinput, 1);
}

// "Está aquí" in ISO-8859-1 and in UTF-8, with rvk and doUTF8 on and off:
// the line comes back whole, decoded only where the Spanish-source reader
// decodes, and a final ISO-8859-1 accented letter is never taken for the
// start of a sequence.
TEST(LineReader, EstaAquiReadsBackWhole) {
  const std::wstring latin = L"Est\xE1 aqu\xED", raw8 = L"Est\xC3\xA1 aqu\xC3\xAD";
  struct Case {
    const char* bytes;
    int rvk, utf8;
    std::wstring want;
  } cases[] = {
      {"Est\xE1 aqu\xED\n", 0, 0, latin},
      {"Est\xE1 aqu\xED\n", 1, 0, latin},
      {"Est\xE1 aqu\xED\n", 0, 1, latin},
      {"Est\xE1 aqu\xED", 1, 0, latin},
      {"Est\xC3\xA1 aqu\xC3\xAD\n", 0, 0, raw8},
      {"Est\xC3\xA1 aqu\xC3\xAD\n", 1, 0, qx::kSpanishSource ? latin : raw8},
      {"Est\xC3\xA1 aqu\xC3\xAD\n", 0, 1, qx::kSpanishSource ? latin : raw8},
  };
  for (const Case& c : cases) {
    Reader r(c.bytes);
    r.flag("rvk", c.rvk);
    r.flag("doUTF8", c.utf8);
    ASSERT_EQ(r.next(), 1);
    EXPECT_EQ(r.line(), c.want) << c.bytes << " rvk " << c.rvk << " doUTF8 " << c.utf8;
  }
}

TEST(LineReader, Utf8IsDecodedOnlyInTheSpanishSourceLibrary) {
  Reader r("caf\xC3\xA9\n");
  ASSERT_EQ(r.next(), 1);
#ifdef QX_SRC_ES
  EXPECT_EQ(r.line(), L"caf\xE9");
#else
  EXPECT_EQ(r.line(), L"caf\xC3\xA9");
#endif
}

}  // namespace
