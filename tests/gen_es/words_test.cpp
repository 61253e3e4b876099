// Nouns, adjectives, articles, determiners and pronouns by class and
// features, through the driver's get_morph with the class given (no
// lexicon is consulted). Text is ISO-8859-1 bytes.
// The generator is linked into the English-to-Spanish library only.
#ifdef QX_SRC_EN
#include <gtest/gtest.h>

#include <string>

#include "gen_es/sentry.h"
#include "tests/transfer/tftest.h"

namespace qx::sgen {
namespace {

using tftest::TfHandle;

struct Word {
  const char* lemma;
  char pos;
  int cls;  // 0: none given
  const char* feats;  // gender, number and (optional) case letters: "fp", "msa"
  const char* want;
};

std::string form(sgh* g, const Word& w) {
  EntryPool pool;
  entry src{};
  set_text(src.lemma, w.lemma);
  src.pos = w.pos;
  src.gender = w.feats[0];
  src.number = w.feats[1];
  src.cas = w.feats[1] && w.feats[2] ? w.feats[2] : 'p';
  src.person = '3';
  src.classes[0] = static_cast<int16_t>(w.cls);
  return get_morph(g, pool, &src)->form;
}

void check(const Word* begin, const Word* end) {
  TfHandle h;
  for (const Word* w = begin; w != end; ++w)
    EXPECT_EQ(form(h.g, *w), w->want) << w->lemma << " class " << w->cls << " " << w->feats;
}
#define CHECK_TABLE(t) check(std::begin(t), std::end(t))

TEST(SpanishWords, Nouns) {
  const Word kCases[] = {
      {"ni\xF1o", 'n', 952, "ms", "ni\xF1o"},
      {"ni\xF1o", 'n', 952, "fs", "ni\xF1" "a"},
      {"ni\xF1o", 'n', 952, "mp", "ni\xF1os"},
      {"ni\xF1o", 'n', 952, "fp", "ni\xF1" "as"},
      // A person in -or has four forms (pintor, pintora, pintores, pintoras).
      {"pintor", 'n', 955, "ms", "pintor"},
      {"pintor", 'n', 955, "fs", "pintora"},
      {"pintor", 'n', 955, "mp", "pintores"},
      {"pintor", 'n', 955, "fp", "pintoras"},
      {"l\xE1piz", 'n', 913, "mp", "l\xE1pices"},
      {"examen", 'n', 935, "mp", "ex\xE1menes"},
      {"casa", 'n', 910, "fp", "casas"},
      {"libro", 'n', 909, "mp", "libros"},
      // an -s stressed on the last syllable takes -es, without its accent
      {"autob\xFAs", 'n', 909, "mp", "autobuses"},
      {"men\xFA", 'n', 909, "mp", "men\xFAs"},
      {"motor", 'n', 911, "mp", "motores"},
      {"flor", 'n', 912, "fp", "flores"},
      {"cami\xF3n", 'n', 921, "mp", "camiones"},
      {"naci\xF3n", 'n', 922, "fp", "naciones"},
      {"ingl\xE9s", 'n', 925, "mp", "ingleses"},
      {"orden", 'n', 936, "fp", "\xF3rdenes"},
      {"imagen", 'n', 938, "fs", "imagen"},
      {"crimen", 'n', 945, "mp", "cr\xEDmenes"},
      // A feminine class refuses a masculine word: the lemma stays.
      {"casa", 'n', 910, "mp", "casa"},
      // Invariable plurals, and the words of their class that take s.
      {"crisis", 'n', 904, "fp", "crisis"},
      {"lunes", 'n', 903, "mp", "lunes"},
      {"domingo", 'n', 903, "mp", "domingos"},
      {"gafas", 'n', 908, "fp", "gafas"},
      {"gafas", 'n', 908, "fs", "gafas"},
      // A lemma outside its row's ending takes the regular plural.
      {"champ\xFA", 'n', 949, "mp", "champ\xFAs"},
      {"estudiante", 'n', 953, "fp", "estudiantes"},
      {"hinchaz\xF3n", 'n', 954, "fp", "hinchazones"},
      {"papel", 'n', 901, "mp", "papel"},
      // The built-in irregular nouns come before any class.
      {"jabal\xED", 'n', 0, "fp", "jabalinas"},
      {"jabal\xED", 'n', 0, "mp", "jabal\xED" "es"},
      {"car\xE1" "cter", 'n', 0, "mp", "caracteres"},
      {"cinc", 'n', 0, "mp", "cincs"},
      {"zinc", 'n', 0, "mp", "zincs"},
      {"imagen", 'n', 0, "fp", "im\xE1genes"},
      {"margen", 'n', 0, "mp", "margen"},
      {"margen", 'n', 0, "fp", "margen"},
      {"r\xE9gimen", 'n', 0, "fp", "r\xE9gimen"},
  };
  CHECK_TABLE(kCases);
}

TEST(SpanishWords, Adjectives) {
  const Word kCases[] = {
      {"blanco", 'j', 501, "ms", "blanco"},
      {"blanco", 'j', 501, "fs", "blanca"},
      {"blanco", 'j', 501, "mp", "blancos"},
      {"blanco", 'j', 501, "fp", "blancas"},
      {"gris", 'j', 503, "mp", "grises"},
      {"f\xE1" "cil", 'j', 503, "fp", "f\xE1" "ciles"},
      {"verde", 'j', 503, "fp", "verdes"},
      {"feliz", 'j', 505, "mp", "felices"},
      {"motor", 'j', 510, "fs", "motriz"},
      {"motor", 'j', 510, "mp", "motores"},
      {"motor", 'j', 510, "fp", "motrices"},
      {"trabajador", 'j', 512, "fp", "trabajadoras"},
      {"ingl\xE9s", 'j', 515, "fs", "inglesa"},
      {"ingl\xE9s", 'j', 515, "mp", "ingleses"},
      {"alem\xE1n", 'j', 517, "fp", "alemanas"},
      {"alem\xE1n", 'j', 517, "mp", "alemanes"},
      {"alguno", 'j', 523, "mp", "algunos"},
      {"alguno", 'j', 523, "fp", "algunas"},
      {"joven", 'j', 524, "fp", "j\xF3venes"},
      // A lemma outside the row's citation ending keeps its lemma.
      {"azul", 'j', 501, "fp", "azul"},
      {"gran", 'j', 0, "mp", "grandes"},
      {"buen", 'j', 0, "fs", "buena"},
      {"primer", 'j', 0, "fp", "primeras"},
  };
  CHECK_TABLE(kCases);
}

TEST(SpanishWords, ArticlesAndDeterminers) {
  const Word kCases[] = {
      {"el", 'p', 451, "ms", "el"},          {"el", 'p', 451, "fs", "la"},
      {"el", 'p', 451, "mp", "los"},         {"el", 'p', 451, "fp", "las"},
      {"un", 'p', 452, "ms", "un"},          {"un", 'p', 452, "fp", "unas"},
      {"otro", 'p', 461, "fp", "otras"},     {"alguno", 'p', 461, "mp", "algunos"},
      {"cual", 'p', 462, "mp", "cuales"},    {"cual", 'p', 462, "ms", "cual"},
      {"cualquiera", 'p', 463, "fp", "cualesquiera"},
      {"varios", 'p', 464, "fp", "varias"},  {"varios", 'p', 464, "ms", "varios"},
      {"mi", 'p', 470, "fp", "mis"},         {"mi", 'p', 470, "fs", "mi"},
      // Demonstratives.
      {"este", 'p', 468, "fs", "esta"},      {"este", 'p', 468, "mp", "estos"},
      {"ese", 'p', 468, "fp", "esas"},       {"aquel", 'p', 466, "ms", "aquel"},
      {"aquel", 'p', 466, "fs", "aquella"},  {"aquel", 'p', 466, "mp", "aquellos"},
      {"\xE9ste", 'p', 466, "fp", "\xE9stas"}, {"\xE9se", 'p', 466, "mp", "\xE9sos"},
      {"aqu\xE9l", 'p', 466, "fs", "aquella"},
      // A class outside the part of speech's range is passed over.
      {"el", 'p', 501, "fp", "el"},
  };
  CHECK_TABLE(kCases);
}

TEST(SpanishWords, PersonalPronouns) {
  const Word kCases[] = {
      {"\xE9l", 'p', 0, "msa", "lo"},        {"\xE9l", 'p', 0, "msd", "le"},
      {"\xE9l", 'p', 0, "msn", "\xE9l"},      {"\xE9l", 'p', 0, "msp", "\xE9l"},
      {"ella", 'p', 0, "fsa", "la"},         {"ella", 'p', 0, "fsp", "ella"},
      {"usted", 'p', 0, "msp", "usted"},     {"ellos", 'p', 0, "mpp", "ellos"},
      {"ellas", 'p', 0, "fpa", "las"},       {"ellas", 'p', 0, "fpd", "les"},
      {"yo", 'p', 0, "msp", "m\xED"},         {"yo", 'p', 0, "msa", "me"},
      {"t\xFA", 'p', 0, "msp", "ti"},         {"nosotros", 'p', 0, "mpa", "nos"},
      {"ustedes", 'p', 0, "mpa", "los"},     {"vosotros", 'p', 0, "mpd", "os"},
      // A pronoun's nominative with another part of speech is not one.
      {"ella", 'n', 0, "fsa", "ella"},
  };
  CHECK_TABLE(kCases);
}

// Words no class covers: the default plural of an adjective, and the
// infinitive of a verb that the lexicons do not know.
TEST(SpanishWords, Fallbacks) {
  const Word kCases[] = {
      {"feliz", 'j', 0, "mp", "felices"},      {"cort\xE9s", 'j', 0, "mp", "corteses"},
      {"alem\xE1n", 'j', 0, "mp", "alemanes"}, {"gris", 'j', 0, "fp", "grises"},
      {"azul", 'j', 0, "mp", "azules"},        {"rojo", 'j', 0, "fp", "rojos"},
      {"feliz", 'j', 0, "ms", "feliz"},        {"ab", 'j', 0, "mp", "ab"},
      {"cantar", 'v', 0, "ms", "cantar"},      {"mesa", 'n', 0, "fp", "mesa"},
  };
  CHECK_TABLE(kCases);
}

// The plural of a word no class covers keeps the stress where it was.
TEST(SpanishWords, DefaultPlural) {
  const struct {
    const char *in, *want;
  } kCases[] = {
      {"casa", "casas"},           {"champ\xFA", "champ\xFAs"},   {"feliz", "felices"},
      {"alem\xE1n", "alemanes"},   {"cort\xE9s", "corteses"},     {"autob\xFAs", "autobuses"},
      {"gris", "grises"},          {"rey", "reyes"},              {"azul", "azules"},
      {"mes", "meses"},            {"tren", "trenes"},            {"examen", "ex\xE1menes"},
      {"desorden", "des\xF3rdenes"}, {"certamen", "cert\xE1menes"}, {"lunes", "lunes"},
      {"crisis", "crisis"},        {"t\xF3rax", "t\xF3rax"},       {"motor", "motores"},
  };
  for (auto& c : kCases) {
    char f[kTextMax];
    set_text(f, c.in);
    default_plural(f);
    EXPECT_STREQ(f, c.want) << c.in;
  }
}

// Every text field is bounded: a 300-letter lemma is cut, not overrun, and
// the class syntax stops at five numbers or at a character outside it.
TEST(SpanishWords, BoundedRecords) {
  TfHandle h;
  std::string longw(300, 'a');
  Word w{longw.c_str(), 'j', 501, "fp", ""};
  std::string got = form(h.g, w);
  EXPECT_LT(got.size(), static_cast<size_t>(kTextMax));
  entry e{};
  read_class("910 952 1 2 3 4 5 6", &e);
  EXPECT_EQ(e.classes[0], 910);
  EXPECT_EQ(e.classes[4], 3);
  read_class("952 901 (ni\xF1) (x)", &e);
  EXPECT_EQ(e.classes[0], 952);
  EXPECT_EQ(e.classes[1], 901);
  EXPECT_EQ(e.classes[2], 0);
  read_class("910 x12", &e);
  EXPECT_EQ(e.classes[0], 910);
  EXPECT_EQ(e.classes[1], 0);
  read_class("99999999999", &e);
  EXPECT_GT(e.classes[0], 0);
}

}  // namespace
}  // namespace qx::sgen
#endif
