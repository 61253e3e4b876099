// Spanish sentences through qxTranslate to English: the grammar tests' mini
// lexicon, a fixture transfer lexicon and a fixture transformation file,
// the whole pipeline from parse to output with the HTML markup in place.
#ifdef QX_SRC_ES
#include <gtest/gtest.h>

#include <string>

#include "base/list.h"
#include "base/sgh.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "session/hook.h"
#include "session/qx.h"
#include "tests/api/translate.h"
#include "tests/transfer/fixture_lexicons.h"
#include "transfer/tnode.h"
#include "transfer/tout.h"
#include "transfer/transfer.h"
#include "transfer/trn.h"

namespace qx {
namespace {

std::wstring wide(const std::string& path) { return std::wstring(path.begin(), path.end()); }

class EndToEnd : public ::testing::Test {
 protected:
  void* s = nullptr;
  sgh* g = nullptr;
  test::FixtureLexicons lex;
  bool ownstable = false;

  void SetUp() override {
    s = qxBeginTranslation("*format=html");
    ASSERT_NE(s, nullptr);
    g = static_cast<sgh*>(s);
    lex.load(g, "grammar_es/mini.lx", "transfer/e2e_t.lx");
    // The fixture's transformations in place of the pair's (a session
    // start that makes no table gets one here).
    if (!trantable(g)) {
      ownstable = true;
      ASSERT_EQ(inita_tran(g), 1);
      ASSERT_EQ(init_trop(g), 1);
    }
    trantable(g)->count = 0;
    ::testing::internal::CaptureStderr();
    int ok = read_tran(g, 0, wide(std::string(QX_TEST_DATA) + "/transfer/e2e.trn").c_str(), nullptr);
    std::string msgs = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(ok, 1) << msgs;
    set_tranops(g, transfer_table());
  }
  void TearDown() override {
    lex.restore();
    if (ownstable) end_tran(g);
    qxEndTranslation(s);
  }
  std::string translate(const std::string& in) { return ::translate(s, in); }
};

TEST_F(EndToEnd, SentencesComeOutInEnglish) {
  // ISO-8859-1 in and out, as the API passes bytes.
  const struct {
    const char* es;
    const char* en;
  } kCases[] = {
      {"El perro come.", "The dog eats."},
      {"Juan lee el libro.", "Juan reads the book."},
      {"Juan come la manzana.", "Juan eats the apple."},
      {"La madre habla con el profesor.", "The mother speaks with the teacher."},
      {"Mi hermano estudia en la escuela.", "My brother studies in the school."},
      {"Juan y el perro comen pan.", "Juan and the dog eat bread."},
      // The fixture's transformation puts the subject before its verb.
      {"Llega Juan.", "Juan arrives."},
      {"El <b>perro</b> come.", "The <b>dog</b> eats."},
      {"<i>Juan</i> lee un libro.", "<i>Juan</i> reads a book."},
      {"<p>El perro come.</p> <p>Mi madre lee el <em>libro</em>.</p>",
       "<p>The dog eats.</p> <p>My mother reads the <em>book</em>.</p>"},
      {"Juan lee el libro de mi hermano.", "Juan reads the book of my brother."},
      {"El perro come pan con la madre.", "The dog eats bread with the mother."},
  };
  for (auto& c : kCases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// A segment that cannot be translated is written as its source text.
TEST_F(EndToEnd, UntranslatableTextPassesThrough) {
  EXPECT_EQ(translate("<br> 12345 "), "<br> 12345 ");
}

}  // namespace
}  // namespace qx
#endif
