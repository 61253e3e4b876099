// Seeded random documents with translation on: real Spanish sentences
// (the golden file's, and the development news text's where the test is
// told where it is, QX_DEV_TEXT) recombined and wrapped in random HTML or SGML markup,
// comments, scripts, styles, entities, addresses, numbers, codes and paths.
// Whatever the document, every markup item comes back once and in order
// (scripts, styles and comments verbatim), every address, number, code and
// path byte for byte, every sentence gives output, and the same text in
// random pieces or as UTF-16 gives the same translation. A failure prints
// the seed and the document.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "base/qxconfig.h"
#include "session/qx.h"

namespace {

// UTF-8 narrowed to ISO-8859-1; false for a character beyond it.
bool narrow(const std::string& u8, std::string* out) {
  out->clear();
  for (size_t i = 0; i < u8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(u8[i]);
    if (c < 0x80) {
      *out += u8[i];
    } else if (c >= 0xC2 && c <= 0xC3 && i + 1 < u8.size()) {
      *out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(u8[++i]) & 0x3F));
    } else {
      return false;
    }
  }
  return true;
}

// The golden sentences; then the development text's lines that are one
// sentence ending in a full stop, of at most 40 words, in ISO-8859-1.
std::vector<std::string> sentences() {
  std::ifstream f(std::string(QX_TEST_DATA) + "/esdata/golden_esen.txt");
  std::vector<std::string> out;
  std::string line, s;
  while (std::getline(f, line)) {
    size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    if (narrow(line.substr(0, tab), &s)) out.push_back(s);
  }
  const char* dev = std::getenv("QX_DEV_TEXT");
  std::ifstream d(dev ? dev : "");
  while (dev && std::getline(d, line)) {
    if (!narrow(line, &s) || s.size() < 2 || s.back() != '.' || std::count(s.begin(), s.end(), ' ') >= 40) continue;
    if (s.find(". ") != std::string::npos || s.find_first_of("?!:;\"") != std::string::npos) continue;
    out.push_back(s);
  }
  return out;
}

const char* const kLiterals[] = {"http://www.ejemplo.es/a/b.html", "www.ejemplo.es", "ana@mi-correo.es",
                                 "192.168.0.1",  "2.0.1",  "ABC-123", "C:\\datos\\a.txt", "/usr/local/bin", "2001"};
const char* const kVerbatim[] = {"<!-- nota -->", "<script>var a = 1 < 2;</script>", "<style>p { x: 1 }</style>",
                                 "<br>", "&nbsp;", "<img src=\"a.png\">"};
const char* const kPairs[][2] = {{"<b>", "</b>"}, {"<i>", "</i>"}, {"<a href=\"x.html\">", "</a>"},
                                 {"<span class=\"c\">", "</span>"}, {"<u>", "</u>"}};

struct Doc {
  std::string text;
  std::vector<std::string> literals;
  size_t sentences = 0;
};

std::vector<std::string> words_of(const std::string& s) {
  std::vector<std::string> w;
  size_t at = 0;
  while (at < s.size()) {
    size_t sp = s.find(' ', at);
    if (sp == std::string::npos) sp = s.size();
    w.push_back(s.substr(at, sp - at));
    at = sp + 1;
  }
  return w;
}

Doc make_doc(std::mt19937& rng, const std::vector<std::string>& pool) {
  auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
  Doc d;
  int nsent = 1 + static_cast<int>(pick(3));
  d.sentences = static_cast<size_t>(nsent);
  for (int k = 0; k < nsent; ++k) {
    std::vector<std::string> w = words_of(pool[pick(pool.size())]);
    std::string s;
    for (size_t i = 0; i < w.size(); ++i) {
      std::string word = w[i];
      switch (pick(14)) {
        case 0: {  // a tag pair around the word (before its punctuation)
          size_t e = word.size();
          while (e > 1 && std::string(".,;:?!").find(word[e - 1]) != std::string::npos) --e;
          auto& p = kPairs[pick(std::size(kPairs))];
          word = p[0] + word.substr(0, e) + p[1] + word.substr(e);
          break;
        }
        case 1:
          s += std::string(kVerbatim[pick(std::size(kVerbatim))]) + " ";
          break;
        case 2: {
          std::string lit = kLiterals[pick(std::size(kLiterals))];
          d.literals.push_back(lit);
          s += lit + " ";
          break;
        }
        default:
          break;
      }
      s += word;
      if (i + 1 < w.size()) s += " ";
    }
    if (pick(4) == 0) s = "<p>" + s + "</p>";
    d.text += s + (pick(3) == 0 ? "\n" : " ");
  }
  return d;
}

// Markup items read independently of the engine's own reader.
std::vector<std::string> markup(const std::string& s) {
  static const std::regex item(
      "<!--[\\s\\S]*?-->|<script[\\s\\S]*?</script>|<style[\\s\\S]*?</style>|<[A-Za-z/!?][^>]*>|&nbsp;",
      std::regex::icase);
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(s.begin(), s.end(), item); it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  return out;
}

size_t count_of(const std::string& s, const std::string& w) {
  size_t n = 0;
  for (size_t at = s.find(w); at != std::string::npos; at = s.find(w, at + w.size())) ++n;
  return n;
}

std::string call(void* s, const std::string& in) {
  char* r = nullptr;
  int n = 0;
  EXPECT_EQ(qxTranslate(s, in.data(), static_cast<int>(in.size()), &r, &n), 0);
  return r ? std::string(r, static_cast<size_t>(n)) : std::string();
}

std::string in_pieces(void* s, const std::string& in, std::mt19937& rng) {
  std::string out;
  auto put = [&](const char* p, size_t k) {
    char* r = nullptr;
    int n = 0;
    EXPECT_EQ(qxExtTranslate(s, p, static_cast<int>(k), &r, &n), 0);
    if (r) out.append(r, static_cast<size_t>(n));
  };
  for (size_t at = 0; at < in.size();) {
    size_t k = std::min<size_t>(1 + rng() % 7, in.size() - at);
    put(in.data() + at, k);
    at += k;
  }
  put(nullptr, 0);
  return out;
}

std::string utf16(const std::string& latin1) {
  std::string o;
  for (unsigned char c : latin1) o += '\0', o += static_cast<char>(c);
  return o;
}

TEST(Oracle, RandomDocumentsComeBackWhole) {
  if (!qx::kSpanishSource) GTEST_SKIP() << "no grammar in this library yet";
  const std::vector<std::string> pool = sentences();
  ASSERT_GT(pool.size(), 100u);
  for (const char* opt : {"*format=html", static_cast<const char*>(nullptr)}) {
    void* s = qxBeginTranslation(opt);
    void* u = qxBeginTranslation(opt ? "*charset=unicode*format=html" : "*charset=unicode");
    ASSERT_NE(s, nullptr);
    ASSERT_NE(u, nullptr);
    for (unsigned seed = 1; seed <= 120; ++seed) {
      std::mt19937 rng(seed);
      Doc d = make_doc(rng, pool);
      const std::string where = "seed " + std::to_string(seed) + (opt ? " html" : "") + ": " + d.text;
      std::string out = call(s, d.text);
      EXPECT_EQ(markup(out), markup(d.text)) << where << "\n-> " << out;
      for (const std::string& lit : d.literals)
        EXPECT_GE(count_of(out, lit), count_of(d.text, lit)) << lit << " in " << where << "\n-> " << out;
      // Every sentence has output, with its final mark.
      EXPECT_GE(count_of(out, ".") + count_of(out, "?") + count_of(out, "!"), d.sentences) << where << "\n-> " << out;
      EXPECT_EQ(in_pieces(s, d.text, rng), out) << where;
      EXPECT_EQ(call(u, utf16(d.text)), utf16(out)) << where;
    }
    qxEndTranslation(s);
    qxEndTranslation(u);
  }
}

}  // namespace
