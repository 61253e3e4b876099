// Seeded random texts through the C API: words, markup fragments, entities,
// line breaks, very long words, tags and processing instructions inside
// words, runs of more than 100 tokens, NUL bytes and arbitrary bytes, in
// several session modes (line mode, and regions smaller than a long token),
// after refused starts, and UTF-16 across the whole BMP. Every call
// succeeds, no text is lost or changed, continued pieces join to the
// one-call result and caller buffers are never written past their size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "base/latin1.h"
#include "base/sgh.h"
#include "session/qx.h"
#include "tests/api/passthru.h"

namespace {

// Texts that once went wrong, or sit on an edge of the tokeniser.
const char* const kFixed[] = {
    "<", "<<", "</", "<!", "<!-", "<!--", "<!-- x -", "<!-- x --", "-->", "<p", "<a href=\"x",
    "<a href='x'>y</a", "&", "&;", "&#", "&#;", "&#x", "&#97", "&#97;", "&#xZZ;", "&amp", "&amp;amp;",
    "<script>", "<script>a < b && c > d</script>", "</script>", "\r", "\r\n\r\n", "\n.", ". .", "...",
    "\xbf\xa1", "1.5.", "a\x01" "b", "\xff\xfe", "<p>\n</p>\n<b></b>",
    // A word glued to "?!" was read ahead by the cut and lost when a
    // continued piece kept it for the next call.
    "?!a", "Hola?!Adi\xf3s", "x!!a b",
    // Set-aside text (a script block, white space) before a word that begins
    // with "/" or "-" was dropped when the word was split there.
    "a <script>x</script>/e", "\xe1<script></script>/\xe9", "a <!-- c -->-x", "a <script></script>&hyphen;e",
    // Tags glued to words, a separator after a processing instruction.
    "<b>a</b><i>b</i>c", "Ca<b>s</b>a", "casa<?php echo 1/2; ?>-grande", "a<style", "<code>x</code> y",
};

// The one documented change of an ISO-8859-1 text: the string driver reads
// UTF-8 sequences in it (a lead 0xC2..0xEF, then one or two continuation
// bytes) as the characters they encode, which leave narrowed to a byte.
std::string expected_iso(const std::string& in) {
  auto u = [&in](size_t i) -> unsigned { return i < in.size() ? static_cast<unsigned char>(in[i]) : 0u; };
  auto cont = [](unsigned b) { return b >= 0x80 && b <= 0xBF; };
  std::string out;
  for (size_t i = 0; i < in.size();) {
    unsigned b0 = u(i);
    if (b0 >= 0xC2 && b0 <= 0xDF && cont(u(i + 1))) {
      out += static_cast<char>(qx::isobyte(static_cast<wchar_t>(((b0 & 0x1F) << 6) | (u(i + 1) & 0x3F))));
      i += 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF && cont(u(i + 1)) && cont(u(i + 2)) && !(b0 == 0xE0 && u(i + 1) < 0xA0) &&
               !(b0 == 0xED && u(i + 1) >= 0xA0)) {
      unsigned c = ((b0 & 0x0F) << 12) | ((u(i + 1) & 0x3F) << 6) | (u(i + 2) & 0x3F);
      out += static_cast<char>(qx::isobyte(static_cast<wchar_t>(c)));
      i += 3;
    } else {
      out += in[i++];
    }
  }
  return out;
}

const char* const kWords[] = {
    "el", "la", "ni\xf1o", "est\xe1", "canci\xf3n", "ping\xfcino", "\xbf" "D\xf3nde", "\xa1" "Hola",
    "Se\xf1or", "a\xf1o", "caf\xe9", "PAN", "Mar\xed" "a", "ma\xf1" "ana", "\xe9l", "c\xf3mo", "sr.", "EE.UU.",
};
const char* const kPunct[] = {". ", "? ", "! ", ", ", "; ", ": ", "...", "\"", "'", "(", ")",
                              " - ", "\xab", "\xbb", ".", "?!", "\xbf", "\xa1", "/", "%"};
const char* const kMarkup[] = {
    "<p>", "</p>", "<b>", "</b>", "<a href=\"x\">", "</a>", "<!-- nota. Otra. -->", "<!--",
    "-->", "<script>var a = 1 < 2;</script>", "<script>", "</script>", "<", ">", "&amp;",
    "&#97;", "&#233;", "&eacute;", "&", "&#", "&#x41;", "&nosuch;", "&amp", "<br/>", "<p class=\"x\">",
    "<!DOCTYPE html>", "</", "<title>T</title>", "<table><tr><td>", "<img src='a.png'>",
};
const char* const kBreaks[] = {"\n", "\r\n", "\n\n", "\r", "\t", "  ", " ", "\n\n\n"};

std::string number(std::mt19937& rng) {
  static const char* const kForms[] = {"%u", "%u.%u", "%u,%u", "%u.%03u.%03u", "%u:%02u", "%u%%"};
  char b[64];
  unsigned a = rng() % 100000, c = rng() % 1000, d = rng() % 1000;
  std::snprintf(b, sizeof b, kForms[rng() % 6], a, c, d);
  return b;
}

template <size_t N>
const char* pick(std::mt19937& rng, const char* const (&a)[N]) {
  return a[rng() % N];
}

const char* const kInline[] = {"<b>", "</b>", "<i>", "</i>", "<span class=\"x\">", "</span>", "<?p 1/2 ?>",
                               "<?x-y?>", "&#45;", "&hyphen;", "-", "/", "<br>", "<code>", "</code>"};

// A word with tags, processing instructions and separators inside it.
std::string tagged_word(std::mt19937& rng) {
  std::string w = pick(rng, kWords);
  for (int k = static_cast<int>(rng() % 4); k >= 0; --k) {
    w += pick(rng, kInline);
    w += pick(rng, kWords);
  }
  return w;
}

// More than 100 tokens without a sentence end, then what may end them.
std::string long_run(std::mt19937& rng) {
  static const char* const kEnds[] = {"", "\n", "  ", "</td>", "<!-- c -->", "\xb7", "<p>", ". Fin."};
  std::string t = rng() % 2 ? "<td>" : "";
  for (int k = 95 + static_cast<int>(rng() % 80); k > 0; --k) {
    std::string w = pick(rng, kWords);
    if (w.find('.') != std::string::npos) w = "y";  // an abbreviation may end the sentence
    t += rng() % 5 ? w : rng() % 2 ? "," : "<b>x</b>";
    t += rng() % 9 ? " " : "\n";
  }
  if (rng() % 9 == 0) t += '\0';
  return t + pick(rng, kEnds);
}

// One random ISO-8859-1 text; any byte, NUL included.
std::string random_text(std::mt19937& rng) {
  std::string t;
  int pieces = static_cast<int>(rng() % 40);
  for (int i = 0; i < pieces; ++i) {
    switch (rng() % 15) {
      case 12: t += tagged_word(rng); break;
      case 13:  // often the end of the text, where what follows the run is set aside
        if (rng() % 4) break;
        t += long_run(rng);
        if (rng() % 2) return t;
        break;
      case 14: t += '\0'; break;
      case 0: case 1: case 2: t += pick(rng, kWords); t += ' '; break;
      case 3: case 4: t += pick(rng, kPunct); break;
      case 5: t += number(rng); break;
      case 6: case 7: t += pick(rng, kMarkup); break;
      case 8: t += pick(rng, kBreaks); break;
      case 9:  // a very long word, sometimes of accented letters
        t.append(1 + rng() % (rng() % 8 ? 300 : 3000), rng() % 2 ? 'a' : '\xe1');
        break;
      case 10:  // accented Latin-1 letters
        for (int k = static_cast<int>(rng() % 6); k >= 0; --k) t += static_cast<char>(0xC0 + rng() % 64);
        break;
      default:  // arbitrary bytes
        for (int k = static_cast<int>(rng() % 8); k >= 0; --k) t += static_cast<char>(rng() % 256);
    }
  }
  return t;
}

std::string shown(const std::string& s) {
  std::string o;
  for (unsigned char c : s.substr(0, 400)) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      o += static_cast<char>(c);
    } else {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02x", c);
      o += b;
    }
  }
  return s.size() > 400 ? o + "...(" + std::to_string(s.size()) + " bytes)" : o;
}

// Where two texts part, with some context of each.
std::string first_difference(const std::string& want, const std::string& got) {
  size_t k = 0;
  while (k < want.size() && k < got.size() && want[k] == got[k]) ++k;
  size_t from = k < 12 ? 0 : k - 12;
  return "\n differs at byte " + std::to_string(k) + ": want " + shown(want.substr(from, 24)) + "\n got  " +
         shown(got.substr(from, 24));
}

// Regions this small make long tokens and long segments outgrow them.
constexpr long kSmallSt = 2048, kSmallPt = 64 << 10;

struct Session {
  void* s;
  explicit Session(const char* opts, bool small = false) : s(qx::test::begin_passthrough(opts)) {
    if (!s || !small) return;
    auto* g = static_cast<qx::sgh*>(s);
    tfree_storage(s);
    g->stStorage.size = kSmallSt;
    g->ptStorage.size = kSmallPt;
    EXPECT_EQ(tallocate_storage(s), 1);
  }
  ~Session() { qxEndTranslation(s); }
};

std::string translate(void* s, const std::string& in, int* code) {
  char* r = nullptr;
  int n = -1;
  *code = qxTranslate(s, in.data(), static_cast<int>(in.size()), &r, &n);
  return r ? std::string(r, static_cast<size_t>(n)) : std::string();
}

// Feeds the text in pieces of 1..maxchunk bytes, then flushes with a null text.
std::string chunked(void* s, const std::string& text, std::mt19937& rng, size_t maxchunk, int* bad) {
  std::string out;
  char* r = nullptr;
  int len = 0;
  for (size_t at = 0; at < text.size();) {
    size_t n = std::min(1 + rng() % maxchunk, text.size() - at);
    if (qxExtTranslate(s, text.data() + at, static_cast<int>(n), &r, &len) != 0) ++*bad;
    if (r) out.append(r, static_cast<size_t>(len));
    at += n;
  }
  if (qxExtTranslate(s, nullptr, 0, &r, &len) != 0) ++*bad;
  if (r) out.append(r, static_cast<size_t>(len));
  return out;
}

struct Mode {
  const char* options;
  bool identity;  // the whole text comes back as expected_iso says
  bool small;     // small regions
};
// The text format is run for the other properties only.
const Mode kModes[] = {{nullptr, true, false},        {"*format=html", true, false}, {"*linemode=1", true, false},
                       {"*format=html", true, true},  {nullptr, true, true},         {"*format=text", false, false}};

std::string mode_name(const Mode& m) {
  return std::string(m.options ? m.options : "default") + (m.small ? " small regions" : "");
}

std::vector<std::string> iso_inputs(unsigned seed, int count) {
  std::vector<std::string> v(std::begin(kFixed), std::end(kFixed));
  std::mt19937 rng(seed);
  for (int i = 0; i < count; ++i) v.push_back(random_text(rng));
  return v;
}

// UTF-16 big-endian units of random BMP code points, zero units and lone
// surrogates included, with ISO-8859-1 words and markup between them.
std::vector<unsigned> random_units(std::mt19937& rng) {
  std::vector<unsigned> us;
  int pieces = static_cast<int>(rng() % 30);
  for (int i = 0; i < pieces; ++i) {
    if (rng() % 3 == 0) {  // widened words, tagged words and markup
      std::string w = rng() % 3 == 0 ? tagged_word(rng) : rng() % 2 ? pick(rng, kWords) : pick(rng, kMarkup);
      for (unsigned char c : w) us.push_back(c);
      us.push_back(rng() % 2 ? ' ' : '.');
      continue;
    }
    for (int k = static_cast<int>(rng() % 10); k >= 0; --k)
      us.push_back(rng() % 4 ? rng() % 0x300 : rng() % 0x10000);
  }
  return us;
}

std::string units_bytes(const std::vector<unsigned>& us) {
  std::string b;
  for (unsigned u : us) {
    b += static_cast<char>(u >> 8);
    b += static_cast<char>(u & 0xFF);
  }
  return b;
}

// The documented change of a UTF-16 text: a code in 0x80..0x9F leaves as
// the character it stands for (0x80 as the euro sign).
std::string expected_utf16(std::vector<unsigned> us) {
  for (unsigned& u : us)
    if (u >= 0x80 && u <= 0x9F)
      if (wchar_t w = qx::isomapwide(static_cast<int>(u))) u = static_cast<unsigned>(w);
  return units_bytes(us);
}

}  // namespace

TEST(RandomText, EveryTextComesBackWhole) {
  for (const Mode& m : kModes) {
    Session s(m.options, m.small);
    ASSERT_NE(s.s, nullptr);
    testing::internal::CaptureStderr();  // small regions report their overflows
    int i = 0;
    for (const std::string& in : iso_inputs(11, 300)) {
      int code = -1;
      std::string out = translate(s.s, in, &code);
      ASSERT_EQ(code, 0) << mode_name(m) << " #" << i << ": " << shown(in);
      if (m.identity) {
        const std::string want = expected_iso(in);
        ASSERT_EQ(out, want) << mode_name(m) << " #" << i << ": " << shown(in) << first_difference(want, out);
      }
      ++i;
    }
    testing::internal::GetCapturedStderr();
  }
}

TEST(RandomText, ContinuedPiecesJoinToTheOneCallResult) {
  for (const Mode& m : kModes) {
    Session s(m.options, m.small);
    ASSERT_NE(s.s, nullptr);
    testing::internal::CaptureStderr();
    std::mt19937 rng(23);
    int i = 0;
    for (const std::string& in : iso_inputs(29, 50)) {
      int code = -1;
      const std::string whole = translate(s.s, in, &code);
      ASSERT_EQ(code, 0);
      for (size_t maxchunk : {1u, 7u, 64u}) {
        if (maxchunk == 1 && in.size() > 300) continue;  // each piece runs the kept text again
        int bad = 0;
        std::string joined = chunked(s.s, in, rng, maxchunk, &bad);
        EXPECT_EQ(bad, 0);
        ASSERT_EQ(joined, whole) << mode_name(m) << " #" << i << " chunk " << maxchunk << ": " << shown(in)
                                 << first_difference(whole, joined);
      }
      ++i;
    }
    testing::internal::GetCapturedStderr();
  }
}

// Refused starts, each reading its bad option or lexicon name, followed by
// good sessions of every mode: nothing of a refusal stays behind.
TEST(RandomText, RefusedStartsLeaveTheNextSessionWhole) {
  const char* const kBad[] = {"*slexicons=nosuch.lx", "*tlexicons=nosuch.lx", "*alexicons=nosuch.lx",
                              "*sentlen=abc", "*charset=   ", "*=html"};
  std::mt19937 rng(53);
  std::vector<std::string> inputs = iso_inputs(59, 24);
  for (size_t i = 0; i < inputs.size(); ++i) {
    closemtlexes();  // no session is open: the next start loads again
    const char* bad = kBad[rng() % (sizeof kBad / sizeof kBad[0])];
    testing::internal::CaptureStderr();
    void* refused = qxBeginTranslation(bad);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(refused, nullptr) << bad;
    const Mode& m = kModes[rng() % 5];
    Session s(m.options, m.small);
    ASSERT_NE(s.s, nullptr) << "after " << bad;
    testing::internal::CaptureStderr();
    int code = -1;
    std::string out = translate(s.s, inputs[i], &code);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(code, 0);
    ASSERT_EQ(out, expected_iso(inputs[i])) << "after " << bad << ", " << mode_name(m) << ": " << shown(inputs[i]);
  }
}

TEST(RandomText, RBTranslateNeverWritesPastTheSize) {
  Session s(nullptr);
  ASSERT_NE(s.s, nullptr);
  constexpr size_t kGuard = 32;
  int i = 0;
  for (const std::string& in : iso_inputs(37, 150)) {
    int code = -1;
    const std::string whole = translate(s.s, in, &code);
    ASSERT_EQ(code, 0);
    const int len = static_cast<int>(whole.size());
    for (int size : {0, 1, 3, 4, 5, 7, 16, len / 2 + 4, len + 3, len + 4, len + 5}) {
      std::vector<char> buf(static_cast<size_t>(size) + kGuard, 'x');
      ASSERT_EQ(qxRBTranslate(s.s, in.data(), static_cast<int>(in.size()), buf.data(), size), len)
          << "#" << i << " size " << size << ": " << shown(in);
      const int copied = size < 4 ? 0 : std::min(len, size - 4);
      const int zeros = size < 4 ? size : 4;
      EXPECT_EQ(std::string(buf.data(), static_cast<size_t>(copied)), whole.substr(0, static_cast<size_t>(copied)))
          << "#" << i << " size " << size;
      for (int k = 0; k < zeros; ++k) ASSERT_EQ(buf[static_cast<size_t>(copied + k)], 0) << "#" << i << " size " << size;
      for (size_t k = static_cast<size_t>(copied + zeros); k < buf.size(); ++k)
        ASSERT_EQ(buf[k], 'x') << "#" << i << " written past size " << size << " at " << k << ": " << shown(in);
    }
    ++i;
  }
}

TEST(RandomText, Utf16RoundTripsWholeAndInPieces) {
  for (bool small : {false, true}) {
    Session s("*charset=unicode", small);
    ASSERT_NE(s.s, nullptr);
    testing::internal::CaptureStderr();
    std::mt19937 rng(41);
    for (int i = 0; i < 200; ++i) {
      const std::vector<unsigned> us = random_units(rng);
      const std::string in = units_bytes(us), want = expected_utf16(us);
      char* r = nullptr;
      int n = -1;
      ASSERT_EQ(qxTranslate(s.s, in.data(), static_cast<int>(in.size()), &r, &n), 0) << "#" << i;
      const std::string out = r ? std::string(r, static_cast<size_t>(n)) : std::string();
      ASSERT_EQ(out, want) << "#" << i << (small ? " small regions" : "") << ": " << shown(in)
                           << first_difference(want, out);
      if (r) {
        EXPECT_EQ(r[n], 0);
        EXPECT_EQ(r[n + 1], 0);
      }
      if (i % 4 == 0) {  // pieces of any byte length, units cut between pieces
        int bad = 0;
        ASSERT_EQ(chunked(s.s, in, rng, 1 + rng() % 9, &bad), want) << "#" << i << ": " << shown(in);
        EXPECT_EQ(bad, 0);
      }
    }
    testing::internal::GetCapturedStderr();
  }
}
