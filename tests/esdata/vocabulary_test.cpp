// Whole sentences through the Spanish-English pipeline with the core
// lexicon alone: everyday words of home, food, body, family, time, weather
// and travel take their everyday English; a word that the lexicons do not
// list and the analysis reads through a prefix or a derivational ending
// comes out as the English of its base with the affix's English
// equivalent, and keeps its Spanish word where the affix has none.
#ifdef QX_SRC_ES
#include <gtest/gtest.h>

#include <string>

#include "tests/esdata/sentence_session.h"

namespace {

using namespace qx;

using qx::test::SentenceSession;

class Vocabulary : public SentenceSession {
 protected:
  Vocabulary() : SentenceSession("*slexicons=esens.lx") {}
};

TEST_F(Vocabulary, EverydayWordsTakeTheirEverydaySense) {
  const struct {
    const char* es;
    const char* en;
  } cases[] = {
      // home and family; the feminine of a person noun
      {"Mi suegra vive en el ático.", "My mother-in-law lives in the attic."},
      {"Mi cuñada es pelirroja.", "My sister-in-law is red-haired."},
      {"Planché las camisas.", "I ironed the shirts."},
      // an adverb set off by a comma at the start stays first
      {"Además, llegó tarde.", "Also, he arrived late."},
      // "also" goes after "be", an auxiliary or a modal, as "not" does
      {"El coche también es rojo.", "The car is also red."},
      {"También puede venir.", "He can also come."},
      // "gracias" is thanks, never graces; "gracia" alone stays grace
      {"Gracias, señora.", "Thanks, madam."},
      {"Tiene mucha gracia.", "He has a lot of grace."},
      // "tarde" as the bare predicate of "ser" is the hour, not the afternoon
      {"Ya es muy tarde.", "It is already very late."},
      {"Era una tarde fría.", "It was a cold afternoon."},
      // a masculine plural of kin names both sexes
      {"Mis abuelos viven en el pueblo.", "My grandparents live in the village."},
      {"Mis suegros y mis nietos.", "My parents-in-law and my grandchildren."},
      // food and cooking
      {"Ella frió los huevos y asó la carne.", "She fried the eggs and roasted the meat."},
      {"La sopa está tibia.", "The soup is lukewarm."},
      {"El pan está podrido.", "The bread is rotten."},
      {"El niño masticó el pan.", "The child chewed the bread."},
      // the body
      {"Me duele la barriga.", "My belly hurts."},
      {"Ella se desmayó.", "She fainted."},
      {"Los niños están hambrientos y sedientos.", "The children are hungry and thirsty."},
      // time and weather: a weather verb's subject is "it"
      {"El hielo se derritió.", "The ice melted."},
      {"Ayer tronó.", "It thundered yesterday."},
      {"Graniza.", "It hails."},
      // travel
      {"Dormimos en un albergue.", "We slept in a hostel."},
      {"Dejamos una propina en el restaurante.", "We left a tip in the restaurant."},
      {"Mandé una postal a mi abuela.", "I sent a postcard to my grandmother."},
  };
  for (const auto& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

TEST_F(Vocabulary, AffixedWordsTakeTheEnglishOfTheirBase) {
  const struct {
    const char* es;
    const char* en;
  } cases[] = {
      // a prefix with a regular English equivalent, on the inflected base
      {"Él recalentó la sopa.", "He reheated the soup."},
      {"Ella revendió el coche.", "She resold the car."},
      {"El partido antieuropeo ganó.", "The anti-European party won."},
      {"El exministro y la coautora hablaron.", "The ex-minister and the coauthor spoke."},
      // the absolute superlative, the adverb in -mente, the diminutive
      {"La casa es carísima.", "The house is very expensive."},
      {"Lo resolvieron económicamente.", "They solved it economically."},
      {"Es terriblemente caro.", "It is terribly expensive."},
      {"Los perritos comen.", "Dogs eat."},
      // an ending that changes its base's spelling: largo larguísimo,
      // amable amabilísimo, luz lucecita, pez pececito
      {"El camino es larguísimo.", "The way is very long."},
      {"Ella es amabilísima.", "She is very kind."},
      {"Vimos una lucecita.", "We saw a light."},
      {"Un pececito nada.", "A fish swims."},
      // casita is casa's diminutive, not caso's
      {"La casita es bonita.", "The house is pretty."},
      // re- of intensity on an adjective has no English coinage
      {"Es un hombre receloso.", "He is a receloso man."},
  };
  for (const auto& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

}  // namespace
#endif
