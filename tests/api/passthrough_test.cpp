// The pass-through never loses or moves text: texts that once came back
// changed, each whole, in random pieces, byte by byte and through a file
// run; a failed start that once broke the later ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <fstream>
#include <random>
#include <string>

#include "session/qx.h"
#include "tests/api/passthru.h"
#include "tests/tmpdir.h"

namespace {

struct Session {
  void* s;
  explicit Session(const char* opts = nullptr) : s(qx::test::begin_passthrough(opts)) {}
  ~Session() { qxEndTranslation(s); }
};

std::string whole(void* s, const std::string& in) {
  char* r = nullptr;
  int n = -1;
  EXPECT_EQ(qxTranslate(s, in.data(), static_cast<int>(in.size()), &r, &n), 0);
  return r ? std::string(r, static_cast<size_t>(n)) : std::string();
}

// Pieces of 1 to maxchunk bytes, then the flush call.
std::string pieces(void* s, const std::string& in, size_t maxchunk, unsigned seed) {
  std::mt19937 rng(seed);
  std::string out;
  for (size_t at = 0; at <= in.size();) {
    size_t n = at == in.size() ? 0 : 1 + rng() % maxchunk;
    if (n > in.size() - at) n = in.size() - at;
    char* r = nullptr;
    int len = 0;
    EXPECT_EQ(qxExtTranslate(s, n ? in.data() + at : nullptr, static_cast<int>(n), &r, &len), 0);
    if (r) out.append(r, static_cast<size_t>(len));
    if (!n) break;
    at += n;
  }
  return out;
}

std::string utf16(const std::u16string& u) {
  std::string b;
  for (char16_t c : u) b += static_cast<char>(c >> 8), b += static_cast<char>(c & 0xFF);
  return b;
}

std::string repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

}  // namespace

TEST(PassThrough, TextsThatOnceChangedComeBackWhole) {
  struct Case {
    const char* why;
    const char* opts;
    std::string text;
  } cases[] = {
      {"a tag longer than the string storage", "", "a <p " + std::string(3000000, 'x') + "> b. Fin."},
      {"a word longer than the string storage", "", "Hola " + std::string(2100000, 'n') + "o. Fin."},
      {"more than 100 tokens, ended by a line break", "", repeat("a\n", 101)},
      {"more than 100 tokens, ended by an end tag", "*format=html", "<td>" + repeat("uno, ", 60) + "fin</td>"},
      {"more than 100 tokens, ended by a comment", "*format=html", repeat("y ", 150) + "<!-- c -->"},
      {"a processing instruction inside a word", "*format=html", "casa<?php echo 1/2; ?>-grande"},
      {"a reference as the separator", "*format=html", "a&#45;b c&hyphen;d"},
      {"a NUL byte", "", std::string("uno\0dos. tres.\n", 15)},
      {"NUL bytes at both ends", "", std::string("\0a b.\0", 6)},
      {"a style block opening a line", "*linemode=1", "<style>p{a:b}</style> Hola."},
      {"a code element opening a line", "*linemode=1", "<code>x</code> Hola.\nDos."},
      {"an unclosed tag at the end", "*linemode=1", "a<style"},
      {"a display opened past the 100-token cut", "*linemode=1", repeat("y ", 110) + "<code>x z"},
      {"inline tags glued to a word", "*format=html", "<b>a</b><i>b</i>c"},
      {"inline tags inside a word", "*format=html", "Ca<b>s</b>a"},
      {"two inline tags before a word", "*format=html", " <b>C</b><i>asa</i> grande."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Session s(c.opts);
    ASSERT_NE(s.s, nullptr);
    testing::internal::CaptureStderr();  // the storage overflow is reported
    EXPECT_TRUE(whole(s.s, c.text) == c.text);
    EXPECT_TRUE(pieces(s.s, c.text, std::max<size_t>(4096, c.text.size() / 3), 7) == c.text);
    if (c.text.size() < 1000) EXPECT_EQ(pieces(s.s, c.text, 1, 0), c.text);
    testing::internal::GetCapturedStderr();
  }
}

// A file run reads its input whole: a NUL byte in it is text too.
TEST(PassThrough, FileRunsKeepNulBytes) {
  Session s;
  ASSERT_NE(s.s, nullptr);
  const std::string in = qx_tmpdir() + "nul.txt", out = qx_tmpdir() + "nul.out";
  const std::string text("uno\0dos. tres.\ncuatro\0\n\0", 25);
  std::ofstream(in, std::ios::binary) << text;
  ASSERT_EQ(qxFile(s.s, in.c_str(), out.c_str()), 0);
  std::ifstream f(out, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()), text);
}

// Text that came as UTF-16 holds characters, never UTF-8 bytes: a letter
// in U+00C2..U+00EF before a character in (or mapped into) 0x80..0xBF
// stays two characters.
TEST(PassThrough, Utf16IsNeverReadAsUtf8) {
  Session s("*charset=unicode");
  ASSERT_NE(s.s, nullptr);
  for (const std::u16string& u : {std::u16string(u"5\u00c9\u20ac \u201cCAF\u00c9\u201d"), std::u16string(u"\u00e2\u2019 \u00c3\u00a9"),
                                  std::u16string(u"\u0100\u4e2d\u00c2\u00a9.") + char16_t(0) + u" x"}) {
    std::string in = utf16(u);
    EXPECT_EQ(whole(s.s, in), in);
    EXPECT_EQ(pieces(s.s, in, 3, 1), in);
  }
}

// The exported conversions make their strings in the session's regions;
// one longer than the region comes back whole.
TEST(PassThrough, ExportedConversionsKeepLongStrings) {
  Session s;
  ASSERT_NE(s.s, nullptr);
  const std::string text(3000000, 'q');
  testing::internal::CaptureStderr();
  wchar_t* w = str_wst(s.s, text.c_str());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(std::wcslen(w), text.size());
  char* b = wst_str(s.s, w);
  testing::internal::GetCapturedStderr();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(std::string(b) == text);
}

// A start refused for a lexicon name leaves nothing behind. The names are
// read by the load of the shared data, so each refusal comes first.
TEST(PassThrough, FailedStartsLeaveLaterStartsAlone) {
  for (const char* bad : {"*slexicons=nosuch.lx", "*tlexicons=nosuch.lx", "*alexicons=nosuch.lx"}) {
    SCOPED_TRACE(bad);
    closemtlexes();
    testing::internal::CaptureStderr();
    void* refused = qxBeginTranslation(bad);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(refused, nullptr);
    Session good("");
    ASSERT_NE(good.s, nullptr);
    EXPECT_EQ(whole(good.s, "Hola."), "Hola.");
  }
}
