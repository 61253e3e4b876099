// English sentences through qxTranslate to Spanish with a fixture lexicon
// and transfer lexicon in place of the pair's: the English parse, the real
// transfer (lexical transfer, agreement, the pair's transformations) and
// the Spanish generator, whose finite verbs must agree with their subjects
// in person and number across tenses.
#ifdef QX_SRC_EN
#include <gtest/gtest.h>

#include <string>

#include "base/list.h"
#include "base/sgh.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "session/qx.h"

namespace qx {
namespace {

std::wstring wide(const std::string& path) { return std::wstring(path.begin(), path.end()); }

// ISO-8859-1 (the library's bytes) to UTF-8 (this file).
std::string utf8(const std::string& s) {
  std::string o;
  for (unsigned char c : s) {
    if (c < 0x80) {
      o.push_back(static_cast<char>(c));
    } else {
      o.push_back(static_cast<char>(0xc0 | (c >> 6)));
      o.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
  }
  return o;
}

class EnesFixture : public ::testing::Test {
 protected:
  void* s = nullptr;
  sgh* g = nullptr;
  lexicon *src = nullptr, *tlex = nullptr;
  list snode{}, tnode_{};
  list *keepm = nullptr, *keepa = nullptr, *keept = nullptr;

  void SetUp() override {
    s = qxBeginTranslation(nullptr);
    ASSERT_NE(s, nullptr);
    g = static_cast<sgh*>(s);
    ASSERT_EQ(filetolex(g, wide(std::string(QX_TEST_DATA) + "/transfer/e2e_enes.lx").c_str(), &src), 1);
    ASSERT_EQ(filetolex(g, wide(std::string(QX_TEST_DATA) + "/transfer/e2e_enes_t.lx").c_str(), &tlex), 1);
    LexSession* ls = lexsession(g);
    keepm = ls->mlexes;
    keepa = ls->alexes;
    keept = ls->tlexes;
    snode.p = src;
    tnode_.p = tlex;
    ls->mlexes = &snode;
    ls->alexes = nullptr;
    ls->tlexes = &tnode_;
  }
  void TearDown() override {
    LexSession* ls = lexsession(g);
    ls->mlexes = keepm;
    ls->alexes = keepa;
    ls->tlexes = keept;
    freelex(src);
    freelex(tlex);
    qxEndTranslation(s);
  }
  std::string translate(const std::string& in) {
    char* r = nullptr;
    int n = 0;
    EXPECT_EQ(qxTranslate(s, in.c_str(), static_cast<int>(in.size()), &r, &n), 0);
    return r ? std::string(r, static_cast<size_t>(n)) : std::string();
  }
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
