// The C API of a translating session: the Spanish-to-English library
// writes each parsed segment in English with its markup in place, the
// same whether the text comes in one call or in pieces, in ISO-8859-1 or
// in UTF-16. (The other library has no grammar yet: its text passes
// through, as the text-path checks show.)
#include <gtest/gtest.h>

#include <string>

#include "base/qxconfig.h"
#include "session/qx.h"
#include "tests/api/translate.h"

namespace {

std::string pieces(void* s, const std::string& in, size_t size) {
  std::string out;
  for (size_t at = 0; at < in.size(); at += size) {
    char* r = nullptr;
    int n = 0;
    size_t k = std::min(size, in.size() - at);
    EXPECT_EQ(qxExtTranslate(s, in.data() + at, static_cast<int>(k), &r, &n), 0);
    if (r) out.append(r, static_cast<size_t>(n));
  }
  char* r = nullptr;
  int n = 0;
  EXPECT_EQ(qxExtTranslate(s, nullptr, 0, &r, &n), 0);
  if (r) out.append(r, static_cast<size_t>(n));
  return out;
}

std::string utf16(const std::string& latin1) {
  std::string o;
  for (unsigned char c : latin1) o += '\0', o += static_cast<char>(c);
  return o;
}

struct Case {
  const char* options;
  std::string in, out;
};

TEST(Translate, SegmentsComeOutInEnglishWithTheirMarkup) {
  if (!qx::kSpanishSource) GTEST_SKIP() << "no grammar in this library yet";
  const Case cases[] = {
      {nullptr, "El ni\xf1o come pan.", "The child eats bread."},
      {"*format=html", "<p>El ni\xf1o come <b>pan</b>.</p>\n", "<p>The child eats <b>bread</b>.</p>\n"},
      {nullptr, "Los perros ladran. La casa blanca es muy grande.", "Dogs bark. The white house is very big."},
      // A quotation or a tag that closes after a verb with an enclitic
      // pronoun closes after the pronoun, once.
      {nullptr, "Quiero \"venderlas\".", "I want \"to sell them\"."},
      {"*format=html", "<b>Quiero venderlas</b> ahora.", "<b>I want to sell them</b> now."},
      // A comma after a fronted clause stays.
      {nullptr, "Cuando llegue, te llamar\xe9.", "When I arrive, I will call you."},
      // Every comma of a long list stays.
      {nullptr,
       "Compramos pan, leche, queso, huevos, fruta, arroz, aceite, sal, agua, vino, cerveza, carne, pescado, "
       "pollo, patatas, tomates, cebollas, ajo, limones, naranjas, uvas, peras, manzanas, fresas, melones, "
       "cerezas, ciruelas, nueces, almendras, harina, miel y chocolate.",
       "We bought bread, milk, cheese, eggs, fruit, rice, oil, salt, water, wine, beer, meat, fish, chicken, "
       "potatoes, tomatoes, onions, garlic, lemons, oranges, grapes, pears, apples, strawberries, melons, "
       "cherries, plums, walnuts, almonds, flour, honey and chocolate."},
  };
  for (const Case& c : cases) {
    void* s = qxBeginTranslation(c.options);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(translate(s, c.in), c.out) << c.in;
    // In pieces of any size the translation is the same.
    for (size_t size : {1u, 3u, 7u}) EXPECT_EQ(pieces(s, c.in, size), c.out) << c.in << " in pieces of " << size;
    qxEndTranslation(s);
  }
}

TEST(Translate, Utf16SessionsTranslateToo) {
  if (!qx::kSpanishSource) GTEST_SKIP() << "no grammar in this library yet";
  void* s = qxBeginTranslation("*charset=unicode");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(translate(s, utf16("El ni\xf1o come pan.")), utf16("The child eats bread."));
  qxEndTranslation(s);
}

}  // namespace
