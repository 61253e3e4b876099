// Seeded random texts through the C API: words, markup fragments, entities,
// line breaks, very long words and arbitrary bytes. Every call succeeds, no
// text is lost or changed, continued pieces join to the one-call result and
// caller buffers are never written past their size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "session/qx.h"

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
};

// Two documented changes are kept out of the texts that must come back
// unchanged. The string driver decodes UTF-8 sequences carried as code
// points below 0x100 (a lead 0xC2..0xEF, then a continuation unit): every
// such pair is broken. An inline tag pair glued to the next word is joined
// into one word ("<b>C</b>asa" -> "Casa"): a blank after "</b>" keeps it.
template <typename T>
void identity_safe(T& units) {
  if constexpr (sizeof(units[0]) == 1) {
    for (size_t at = 0; (at = units.find("</b>", at)) != T::npos; at += 4)
      if (at + 4 < units.size() && units[at + 4] != ' ') units.insert(at + 4, " ");
  }
  auto code = [&units](size_t i) {
    if constexpr (sizeof(units[0]) == 1) return static_cast<unsigned>(static_cast<unsigned char>(units[i]));
    else return static_cast<unsigned>(units[i]);
  };
  for (size_t i = 0; i + 1 < units.size(); ++i)
    if (code(i) >= 0xC2 && code(i) <= 0xEF && code(i + 1) >= 0x80 && code(i + 1) <= 0xBF) units[i + 1] = 'x';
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

// One random ISO-8859-1 text; no byte 0 (the API takes lengths, but the
// engine's strings end at 0).
std::string random_text(std::mt19937& rng) {
  std::string t;
  int pieces = static_cast<int>(rng() % 40);
  for (int i = 0; i < pieces; ++i) {
    switch (rng() % 12) {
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
      default:  // arbitrary bytes 1..255
        for (int k = static_cast<int>(rng() % 8); k >= 0; --k) t += static_cast<char>(1 + rng() % 255);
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

struct Session {
  void* s;
  explicit Session(const char* opts) : s(qxBeginTranslation(opts)) {}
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
  bool identity;  // the whole text comes back unchanged in this mode
};
// The default and HTML sessions give every byte back; the text format is run
// for the other properties only.
const Mode kModes[] = {{nullptr, true}, {"*format=html", true}, {"*format=text", false}};

std::vector<std::string> iso_inputs(unsigned seed, int count) {
  std::vector<std::string> v(std::begin(kFixed), std::end(kFixed));
  std::mt19937 rng(seed);
  for (int i = 0; i < count; ++i) v.push_back(random_text(rng));
  return v;
}

// UTF-16 big-endian units of random BMP code points, surrogates left out.
// The C1 controls 0x80..0x9F are left out too: the session maps them to
// their Windows-1252 characters on the way out (the euro sign's test shows it).
std::string random_utf16(std::mt19937& rng) {
  std::vector<unsigned> us;
  auto unit = [&us](unsigned u) { us.push_back(u); };
  int pieces = static_cast<int>(rng() % 30);
  for (int i = 0; i < pieces; ++i) {
    if (rng() % 3 == 0) {  // ISO-8859-1 words and markup, widened
      std::string w = rng() % 2 ? pick(rng, kWords) : pick(rng, kMarkup);
      for (unsigned char c : w) unit(c);
      unit(rng() % 2 ? ' ' : '.');
      continue;
    }
    for (int k = static_cast<int>(rng() % 10); k >= 0; --k) {
      unsigned u;
      do {
        u = rng() % 4 ? 1 + rng() % 0x2FF : 1 + rng() % 0xFFFF;
      } while ((u >= 0xD800 && u <= 0xDFFF) || (u >= 0x80 && u <= 0x9F));
      unit(u);
    }
  }
  identity_safe(us);
  std::string b;
  for (unsigned u : us) {
    b += static_cast<char>(u >> 8);
    b += static_cast<char>(u & 0xFF);
  }
  return b;
}

}  // namespace

TEST(RandomText, EveryTextComesBackWhole) {
  for (const Mode& m : kModes) {
    Session s(m.options);
    ASSERT_NE(s.s, nullptr);
    int i = 0;
    for (std::string in : iso_inputs(11, 300)) {
      identity_safe(in);
      int code = -1;
      std::string out = translate(s.s, in, &code);
      ASSERT_EQ(code, 0) << (m.options ? m.options : "default") << " #" << i << ": " << shown(in);
      if (m.identity) {
        ASSERT_EQ(out, in) << (m.options ? m.options : "default") << " #" << i << ": " << shown(in)
                           << first_difference(in, out);
      }
      ++i;
    }
  }
}

TEST(RandomText, ContinuedPiecesJoinToTheOneCallResult) {
  for (const Mode& m : kModes) {
    Session s(m.options);
    ASSERT_NE(s.s, nullptr);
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
        ASSERT_EQ(joined, whole) << (m.options ? m.options : "default") << " #" << i << " chunk " << maxchunk
                                 << ": " << shown(in) << first_difference(whole, joined);
      }
      ++i;
    }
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
  Session s("*charset=unicode");
  ASSERT_NE(s.s, nullptr);
  std::mt19937 rng(41);
  for (int i = 0; i < 200; ++i) {
    const std::string in = random_utf16(rng);
    char* r = nullptr;
    int n = -1;
    ASSERT_EQ(qxTranslate(s.s, in.data(), static_cast<int>(in.size()), &r, &n), 0) << "#" << i;
    const std::string out = r ? std::string(r, static_cast<size_t>(n)) : std::string();
    ASSERT_EQ(out, in) << "#" << i << ": " << shown(in) << first_difference(in, out);
    if (r) {
      EXPECT_EQ(r[n], 0);
      EXPECT_EQ(r[n + 1], 0);
    }
    if (i % 4 == 0) {  // pieces of any byte length, units cut between pieces
      int bad = 0;
      ASSERT_EQ(chunked(s.s, in, rng, 1 + rng() % 9, &bad), in) << "#" << i << ": " << shown(in);
      EXPECT_EQ(bad, 0);
    }
  }
}
