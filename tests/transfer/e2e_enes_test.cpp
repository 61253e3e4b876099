// English sentences through qxTranslate to Spanish with a fixture lexicon
// and transfer lexicon in place of the pair's: the English parse, the real
// transfer (lexical transfer, agreement, the pair's transformations) and
// the Spanish generator, whose finite verbs must agree with their subjects
// in person and number across tenses.
#ifdef QX_SRC_EN
#include <gtest/gtest.h>

#include <string>

#include "base/sgh.h"
#include "session/qx.h"
#include "tests/api/translate.h"
#include "tests/latin1.h"
#include "tests/transfer/fixture_lexicons.h"

namespace qx {
namespace {

using test::utf8;

class EnesFixture : public ::testing::Test {
 protected:
  void* s = nullptr;
  sgh* g = nullptr;
  test::FixtureLexicons lex;

  void SetUp() override {
    s = qxBeginTranslation(nullptr);
    ASSERT_NE(s, nullptr);
    g = static_cast<sgh*>(s);
    lex.load(g, "transfer/e2e_enes.lx", "transfer/e2e_enes_t.lx");
  }
  void TearDown() override {
    lex.restore();
    qxEndTranslation(s);
  }
  std::string translate(const std::string& in) { return ::translate(s, in); }
};

// Every person and both numbers, pronoun subjects (dropped, so the verb
// alone shows the person) and noun subjects, over the present, preterite,
// future, conditional and perfect, regular and irregular verbs.
TEST_F(EnesFixture, FiniteVerbsAgreeWithTheirSubjects) {
  const struct {
    const char* en;
    const char* es;  // UTF-8
  } kCases[] = {
      {"I sing.", "Canto."},
      {"You sing.", "Cantas."},
      {"He sings.", "Canta."},
      {"We sing.", "Cantamos."},
      {"They sing.", "Cantan."},
      {"The dog sleeps.", "El perro duerme."},
      {"The dogs sleep.", "Los perros duermen."},
      {"The dogs slept.", "Los perros durmieron."},
      {"I ate the bread.", "Comí el pan."},
      {"You ate the bread.", "Comiste el pan."},
      {"She asked.", "Pidió."},
      {"We asked.", "Pedimos."},
      {"They asked.", "Pidieron."},
      {"The women will come.", "Las mujeres vendrán."},
      {"You will live.", "Vivirás."},
      {"I will come.", "Vendré."},
      {"We would come.", "Vendríamos."},
      {"The teacher would sing a song.", "El profesor cantaría una canción."},
      {"I have eaten the bread.", "He comido el pan."},
      {"They have eaten.", "Han comido."},
      {"The teachers have a house.", "Los profesores tienen una casa."},
      {"We have a house.", "Tenemos una casa."},
      {"The dogs have slept.", "Los perros han dormido."},
      // Two subjects joined by and are plural; do and not leave their verb.
      {"The woman and the teacher sing.", "La mujer y el profesor cantan."},
      {"The dog does not sleep.", "El perro no duerme."},
      {"We did not eat the bread.", "No comimos el pan."},
  };
  for (auto& c : kCases) EXPECT_EQ(utf8(translate(c.en)), c.es) << c.en;
}

}  // namespace
}  // namespace qx
#endif  // QX_SRC_EN
