// Whole sentences of the kinds news text is made of, through the
// Spanish-English pipeline: the subject English needs where Spanish has
// none, the order of English words, the senses news gives its words.
#ifdef QX_SRC_ES
#include <gtest/gtest.h>

#include <string>

#include "tests/esdata/sentence_session.h"

namespace {

using qx::test::SentenceSession;

class NewsSentences : public SentenceSession {};

struct Case {
  const char* es;
  const char* en;
};

// Impersonal "haber" under a modal, "ir a", an aspect verb or the perfect
// gives its "there" to the finite verb, which agrees with what there is;
// no other subject is made up for it.
TEST_F(NewsSentences, ThereIsRaisedToTheFiniteVerb) {
  const Case cases[] = {
      {"Debería haber un acuerdo.", "There should be an agreement."},
      {"No puede haber problemas.", "There cannot be problems."},
      {"Tiene que haber una solución.", "There has to be a solution."},
      {"Va a haber elecciones.", "There are going to be elections."},
      {"Va a haber un problema.", "There is going to be a problem."},
      {"Ha habido problemas.", "There have been problems."},
      {"Había habido un error.", "There had been a mistake."},
      // a "there" of its own clause stays there
      {"Habrá problemas.", "There will be problems."},
      {"Dijo que había problemas.", "He said that there were problems."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// An adjective after a coordination of nouns goes before the last noun,
// after that noun's article; one of the last noun alone stays with it, and
// a comma after the adjective stays after the whole coordination.
TEST_F(NewsSentences, AnAdjectiveAfterACoordinationGoesBeforeTheLastNoun) {
  const Case cases[] = {
      {"Había fotos y objetos personales.", "There were photos and personal objects."},
      {"Compró una mesa y unas sillas nuevas, pero no las usa.",
       "He bought a table and some new chairs, but does not use them."},
      {"Llegaron turistas y visitantes extranjeros.", "Tourists and foreign visitors arrived."},
      {"El robo, la corrupción y el comercio ilegal aumentan.", "The theft, corruption and illegal trade increase."},
      {"Vinieron la madre y el hijo menor.", "The mother and the younger son came."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// "hacer", "pasar" and "parecer" without a subject are "it" only where
// they are impersonal: the weather or a time, something that happens, a
// thing that seems; with an object of their own, or a person for the
// predicate, the subject is a person.
TEST_F(NewsSentences, ImpersonalVerbsAreItOnlyWhenImpersonal) {
  const Case cases[] = {
      {"Hace frío.", "It is cold."},
      {"Hacía calor.", "It was hot."},
      {"No lo hizo.", "He did not do it."},
      {"Pasó ayer.", "It happened yesterday."},
      {"¿Qué pasó?", "What happened?"},
      {"Pasó dos años allí.", "He spent two years there."},
      {"Parece difícil.", "It seems difficult."},
      {"Parece cansado.", "He seems tired."},
      {"Parece cansada.", "She seems tired."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// A figure that "alrededor de", "en torno a" or "cerca de" approximates,
// fronted before a verb without a subject, is that verb's subject, and
// "cerca de" a figure is "close to" it; a place stays an adjunct.
TEST_F(NewsSentences, AnApproximateFigureIsTheSubject) {
  const Case cases[] = {
      {"Alrededor del 34% afirmó que estaba satisfecho.", "Around 34% said that it was satisfied."},
      {"Alrededor de 200 personas murieron.", "Around 200 people died."},
      {"En torno al 40% votó.", "Around 40% voted."},
      {"Cerca de 200 personas murieron.", "Close to 200 people died."},
      {"Vive cerca de Madrid.", "He lives near Madrid."},
      {"Cerca de la casa hay un río.", "Near the house there is a river."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// "por" after a feeling is "for", after "nominar" "for" what is
// nominated and "by" who nominates, after "inclinarse" "towards"; "en"
// after a verb of change before an amount is "by" it, before a place "in".
TEST_F(NewsSentences, PrepositionsOfFeelingsNominationsAndChange) {
  const Case cases[] = {
      {"Siente una gran simpatía por ella.", "He feels a great sympathy for her."},
      {"Fue nominada por su disco.", "She was nominated for her record."},
      {"Fue nominada por la academia.", "She was nominated by the academy."},
      {"Los votantes se inclinaron por el KMT.", "The voters leaned towards the KMT."},
      {"Inclinó la cabeza.", "He tilted his head."},
      {"Su popularidad ha aumentado en 20 puntos.", "His popularity has increased by 20 points."},
      {"La producción cayó en un 5%.", "The production fell by 5%."},
      {"La economía creció en dos países.", "The economy grew in two countries."},
      {"Los precios subieron en 2008.", "Prices rose in 2008."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// "pasado" before a day is "last", and "el pasado" the noun is no time of
// its own that could stand as an adjunct.
TEST_F(NewsSentences, LastBeforeADay) {
  const Case cases[] = {
      {"Llegó el pasado martes.", "He arrived last Tuesday."},
      {"El pasado martes el Gobierno aprobó la ley.", "Last Tuesday the government approved the law."},
      {"Llegó el martes pasado.", "He arrived last Tuesday."},
      {"En el pasado vivía aquí.", "In the past he lived here."},
      {"El pasado es importante.", "The past is important."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// A person's age: before the noun as a compound adjective, also where the
// parse gave it to a bare noun after the person's "de"; set off by commas
// after a person it is the bare number.
TEST_F(NewsSentences, APersonsAge) {
  const Case cases[] = {
      {"Murió un hombre de 40 años.", "A 40-year-old man died."},
      {"La cantante de jazz de 26 años ganó.", "The 26-year-old jazz singer won."},
      {"Juan, de 30 años, llegó.", "Juan, 30, arrived."},
      {"La víctima, de 30 años, murió ayer.", "The victim, 30, died yesterday."},
      {"El director Pierre Boulez, de 85 años, fue nominado.", "Director Pierre Boulez, 85, was nominated."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// A day, or today, right before "por la mañana", "por la tarde" or "por
// la noche" names that part of the day; one set off by a comma or with a
// modifier of its own keeps the part apart.
TEST_F(NewsSentences, APartOfADay) {
  const Case cases[] = {
      {"Llegó el miércoles por la noche.", "He arrived on Wednesday night."},
      {"El jueves por la mañana habló.", "He spoke on Thursday morning."},
      {"El lunes por la tarde se reunieron.", "They met on Monday afternoon."},
      {"Hoy por la mañana salió.", "This morning he went out."},
      {"Hoy por la noche saldrá.", "He will go out tonight."},
      {"El lunes, por la tarde, se reunieron.", "In the afternoon, they met on Monday."},
      {"Mañana por la mañana saldrá.", "Tomorrow morning he will go out."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// The head of a national government is its prime minister; the
// president of a government named after it keeps the words.
TEST_F(NewsSentences, ThePresidentOfTheGovernment) {
  const Case cases[] = {
      {"El presidente del Gobierno habló ayer.", "The prime minister spoke yesterday."},
      {"La presidenta del Gobierno llegó.", "The prime minister arrived."},
      {"El presidente del Gobierno, Mariano Rajoy, habló.", "The prime minister, Mariano Rajoy, spoke."},
      {"El presidente del Gobierno de Navarra habló.", "The president of the government of Navarra spoke."},
      {"El presidente de la comisión habló.", "The president of the commission spoke."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// "por" with a bare unit of time after an amount, or with a bare person
// after a noun of things, is "per"; a time with its article is not.
TEST_F(NewsSentences, PerAUnit) {
  const Case cases[] = {
      {"Gana 2.000 euros por mes.", "He earns 2,000 euros per month."},
      {"Pagó 5 euros por hora.", "He paid 5 euros per hour."},
      {"La renta por habitante es baja.", "The income per inhabitant is low."},
      {"Trabajó dos años por la noche.", "He worked two years at night."},
      {"Lucha por la libertad.", "He fights for freedom."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// "resultar" with an adjective is "be" where it has a subject or a clause
// that the adjective speaks of, whose "it" stands for the clause; with a
// clause alone it is "it turns out".
TEST_F(NewsSentences, ResultarWithAnAdjectiveOrAClause) {
  const Case cases[] = {
      {"El viaje resultó caro.", "The journey was expensive."},
      {"Resulta interesante que el país crezca.", "It is interesting that the country grows."},
      {"Resultó sorprendente que no vinieran.", "It was surprising that they did not come."},
      {"Resultó que no vinieron.", "It turned out that they did not come."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// A modal over "ser" with a thing for predicate has "it" for its dropped
// subject; a person, or an adjective, leaves the choice to the verb.
TEST_F(NewsSentences, AModalOverSerWithAThing) {
  const Case cases[] = {
      {"Puede ser casualidad.", "It can be chance."},
      {"Debe ser un error.", "It must be a mistake."},
      {"No puede ser verdad.", "It cannot be true."},
      {"Podría ser el fin.", "It could be the end."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

}  // namespace
#endif
