// English sentences of the kind news text is made of, through the whole
// library with the pair's own data: each case a fault of the development
// text mended at its general cause, the whole translation compared.
#ifndef QX_SRC_ES
#include <gtest/gtest.h>

#include <string>

#include "session/qx.h"

namespace {

struct Case {
  const char* en;
  const char* es;  // ISO-8859-1, as the library writes it
};

std::string translate(void* s, const std::string& in) {
  char* r = nullptr;
  int n = 0;
  EXPECT_EQ(qxTranslate(s, in.data(), static_cast<int>(in.size()), &r, &n), 0) << in;
  std::string out = r ? std::string(r, static_cast<size_t>(n)) : std::string();
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

void expect_spanish(std::initializer_list<Case> cases) {
  void* s = qxBeginTranslation(nullptr);
  ASSERT_NE(s, nullptr) << "run from the build's data directory";
  for (const Case& c : cases) EXPECT_EQ(translate(s, c.en), c.es) << c.en;
  qxEndTranslation(s);
}

// A comma after a phrase follows the whole phrase, not its head word, when
// an adjective moved after the head ("En sol, brillante," was written);
// the comma of a right modifier that stood after its head still does.
TEST(EnesNews, CommaFollowsThePhraseNotTheHead) {
  expect_spanish({
      {"In the big house, we work.", "En la casa grande, trabajamos."},
      {"In strong winds, the boats stay in the port.", "En vientos fuertes, los barcos se quedan en el puerto."},
      {"In the white house, the man, who lives here, works.", "En la casa blanca, el hombre, que vive aqu\xed, trabaja."},
  });
}

// A dash that joins two clauses is the conjunction's own word, written
// once ("- -" was written).
TEST(EnesNews, DashBetweenClausesIsWrittenOnce) {
  expect_spanish({
      {"The house is old - it is very big.", "La casa es vieja - es muy grande."},
  });
}

// A gerund after a preposition, or after "after", "before", "until" or
// "when" read as a conjunction, is an infinitive; after "by" it is the
// gerund alone ("sin diciendo", "despu\xe9s de que analizando" were
// written). A conjunction with a finite clause keeps its "que".
TEST(EnesNews, GerundAfterPrepositionIsAnInfinitive) {
  expect_spanish({
      {"He left without saying a word.", "Se fue sin decir una palabra."},
      {"He insisted on paying.", "Insisti\xf3 en pagar."},
      {"He won by using his hands.", "Gan\xf3 usando sus manos."},
      {"After analysing the particles, he left.", "Despu\xe9s de analizar las part\xed" "culas, se fue."},
      {"When leaving the house, he saw her.", "Al dejar la casa, la vio."},
      {"After he left, she ate.", "Despu\xe9s de que se fue, comi\xf3."},
  });
}

// "otro" as an adjective agrees with its noun by its determiner class
// ("las otro casas" was written).
TEST(EnesNews, OtherAgreesWithItsNoun) {
  expect_spanish({
      {"I want the other house.", "Quiero la otra casa."},
      {"Many other houses are big.", "Muchas otras casas son grandes."},
      {"I want another book.", "Quiero otro libro."},
  });
}

// Senses and word order of news English: "such as" is "como", "up to"
// before an amount "hasta", "ago" is "hace" before its time, "could" the
// conditional (the imperfect when negated), "this" alone the neuter
// "esto" (tan como, hacia arriba a, dos semanas hace, pudo, este were
// written).
TEST(EnesNews, SensesAndOrderOfNewsWords) {
  expect_spanish({
      {"ILSI receives funds from corporations such as Monsanto.", "ILSI recibe fondos de corporaciones como Monsanto."},
      {"The property could fetch up to 500 million Euros.", "La propiedad podr\xed" "a traer hasta 500 millones de Euros."},
      {"He came three years ago.", "Vino hace tres a\xf1os."},
      {"He could not sleep.", "No pod\xed" "a dormir."},
      {"This is a shame.", "Esto es una verg\xfc" "enza."},
      {"He wants this book.", "Quiere este libro."},
  });
}

// An infinitive of purpose is "para" with the infinitive, "a" after a verb
// of motion ("usado producir" was written); an infinitive object stays
// bare.
TEST(EnesNews, InfinitiveOfPurposeTakesPara) {
  expect_spanish({
      {"It could be used to produce plutonium.", "Podr\xed" "a ser usado para producir plutonio."},
      {"They use the money to build schools.", "Usan el dinero para construir escuelas."},
      {"He came to see me.", "Vino a verme."},
      {"The bank wants to sell its emblem.", "El banco quiere vender su emblema."},
  });
}

// "large" and "great" compare as "mayor", the superlative before its noun
// ("la ciudad m\xe1s grande" was written for the largest city).
TEST(EnesNews, LargestIsElMayor) {
  expect_spanish({
      {"It is the largest city in the world.", "Es la mayor ciudad del mundo."},
      {"The risk is greater.", "El riesgo es mayor."},
      {"He has a bigger house.", "Tiene una casa m\xe1s grande."},
  });
}

}  // namespace
#endif
