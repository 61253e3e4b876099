// A translating session gives the whole text back: every segment has
// output (one the engine cannot translate is written as its source),
// every line of a line-mode text stays one line, and the same text in
// pieces of any size gives the same translation. Each row is a text that
// once lost or moved something.
#include <gtest/gtest.h>

#include <string>

#include "base/qxconfig.h"
#include "session/qx.h"

namespace {

std::string whole(void* s, const std::string& in) {
  char* r = nullptr;
  int n = -1;
  EXPECT_EQ(qxTranslate(s, in.data(), static_cast<int>(in.size()), &r, &n), 0);
  return r ? std::string(r, static_cast<size_t>(n)) : std::string();
}

std::string pieces(void* s, const std::string& in, size_t size) {
  std::string out;
  auto put = [&](const char* p, size_t k) {
    char* r = nullptr;
    int n = 0;
    EXPECT_EQ(qxExtTranslate(s, p, static_cast<int>(k), &r, &n), 0);
    if (r) out.append(r, static_cast<size_t>(n));
  };
  for (size_t at = 0; at < in.size(); at += size) put(in.data() + at, std::min(size, in.size() - at));
  put(nullptr, 0);
  return out;
}

struct Case {
  const char* name;
  const char* options;
  std::string in, out;
};

void check(const Case& c) {
  void* s = qxBeginTranslation(c.options);
  ASSERT_NE(s, nullptr) << c.name;
  EXPECT_EQ(whole(s, c.in), c.out) << c.name << ": " << c.in;
  for (size_t size = 1; size <= 16; ++size)
    EXPECT_EQ(pieces(s, c.in, size), c.out) << c.name << " in pieces of " << size << ": " << c.in;
  qxEndTranslation(s);
}

const char* const kHtml = "*format=html";

TEST(WholeText, EverySegmentHasOutput) {
  if (!qx::kSpanishSource) GTEST_SKIP() << "no grammar in this library yet";
  const Case cases[] = {
      {"an auxiliary alone", nullptr, "Han.", "Han."},
      {"a clitic alone between sentences", nullptr, "El perro come. Se. El gato duerme.",
       "The dog eats. Se. The cat sleeps."},
      {"a clitic alone in a link", kHtml, "<a href=\"x\">se</a>", "<a href=\"x\">se</a>"},
  };
  for (const Case& c : cases) check(c);
}

TEST(WholeText, LineModesKeepEveryLine) {
  if (!qx::kSpanishSource) GTEST_SKIP() << "no grammar in this library yet";
  const Case cases[] = {
      // Each line one segment: no word moves across the line break.
      {"line mode", "*linemode=1", "La casa es grande.\nEl perro come\n", "The house is big.\nThe dog eats\n"},
      // Each line a segment, and sentences inside a line still apart.
      {"line cut", "*linemodesep=1", "Titular sin punto\nLa casa es grande. El perro come.\n\nEl gato duerme.\n",
       "Headline without point\nThe house is big. The dog eats.\n\nThe cat sleeps.\n"},
  };
  for (const Case& c : cases) check(c);
}

}  // namespace
