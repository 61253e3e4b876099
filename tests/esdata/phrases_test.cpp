// Whole sentences through the Spanish-English pipeline, parse to output:
// the fixed expressions of everyday Spanish come out as their English
// equivalents, not word by word, and the sentences of everyday usage come
// out as their golden file writes them.
#ifdef QX_SRC_ES
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "tests/esdata/sentence_session.h"

namespace {

using namespace qx;

using qx::test::SentenceSession;

class Sentences : public SentenceSession {};

// Words that carry a semantic type keep their plain readings: the dative
// of a verb whose "se" is a dative stays a dative when it is not "se"; an
// adverb of time before "hace" belongs to the verb, and one after the
// preposition stays there; a multiword whose words also read apart is
// the adverb after its verb and gives way to its words where they fit.
TEST_F(Sentences, TypedWordsKeepTheirReadings) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"Nos han dado un libro.", "They have given us a book."},
      {"Se lo dio a Juan.", "He gave it to Juan."},
      {"Hoy hace frío.", "Today it is cold."},
      {"Ayer hizo calor.", "Yesterday it was hot."},
      {"Llegó hace dos años.", "He arrived two years ago."},
      {"Lo vi hace poco.", "I saw it recently."},
      {"Lo rompí sin querer.", "I broke it unintentionally."},
      {"Lo dijo sin querer ofender.", "He said it without wanting to offend."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

TEST_F(Sentences, FixedExpressionsComeOutWhole) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      // greetings and courtesy
      {"Buenos días, Juan.", "Good morning, Juan."},
      {"Buenas tardes a todos.", "Good afternoon to everybody."},
      {"Buenas noches, mamá.", "Good night, mum."},
      {"De nada.", "You are welcome."},
      {"Con permiso.", "Excuse me."},
      {"Hasta mañana.", "See you tomorrow."},
      {"Hasta pronto.", "See you soon."},
      {"Hasta luego.", "See you later."},
      {"Abre la ventana, por favor.", "Open the window, please."},
      {"Lo siento.", "I am sorry."},
      {"Lo siento muchísimo.", "I am very sorry."},
      {"Perdón.", "Sorry."},
      {"Perdón, no te vi.", "Sorry, I did not see you."},
      {"Gracias por la cena.", "Thanks for dinner."},
      {"Buenas tardes, señor.", "Good afternoon, sir."},
      {"Señora, siéntese.", "Madam, sit down."},
      {"La señora habló.", "The lady spoke."},
      {"Claro que no.", "Of course not."},
      {"Por supuesto que no.", "Of course not."},
      // connectors and manner
      {"De todas formas, iremos.", "Anyway, we will go."},
      {"Por desgracia, no pudo venir.", "Unfortunately, he could not come."},
      {"Por suerte, nadie murió.", "Luckily, nobody died."},
      {"Hablo en serio.", "I speak seriously."},
      {"Por lo general, como en casa.", "Generally, I eat at home."},
      {"Como mucho, llegaremos a las diez.", "At most, we will arrive at ten."},
      {"Fuimos a pie.", "We went on foot."},
      {"A lo mejor llueve mañana.", "Maybe it rains tomorrow."},
      // a subjunctive after an adverb of doubt states, and a time to come
      // makes it the future
      {"Quizás vengan mañana.", "Perhaps they will come tomorrow."},
      {"Tal vez tenga razón.", "Maybe he is right."},
      {"Tal vez lo sepan.", "Maybe they know it."},
      {"Venga mañana.", "Come tomorrow."},
      {"De lo contrario se callan.", "Otherwise they keep quiet."},
      {"Por el contrario, subió.", "On the contrary, he rose."},
      {"Llovió, por lo que no salimos.", "It rained, so we did not go out."},
      // time
      {"Lo hago ahora mismo.", "I do it right now."},
      {"Por ahora, todo va bien.", "For now, everything goes well."},
      {"Llegamos pasado mañana.", "We arrived the day after tomorrow."},
      {"El tren llegó a tiempo.", "The train arrived on time."},
      {"Vuelvo en seguida.", "I return right away."},
      {"Llámame cuanto antes.", "Call me as soon as possible."},
      {"Ya era de día.", "It was daytime already."},
      {"Es de noche.", "It is night."},
      {"Trabaja de noche.", "He works at night."},
      {"Lo vi antes del almuerzo.", "I saw it before lunch."},
      {"Después del desayuno, salimos.", "After breakfast, we went out."},
      {"Preparó la cena.", "He prepared the dinner."},
      {"Vamos al cine de vez en cuando.", "We are going to the cinema from time to time."},
      {"Este fin de semana voy a la playa.", "This weekend I am going to the beach."},
      // prepositions of several words
      {"A pesar de la lluvia, salimos.", "Despite the rain, we went out."},
      {"En vez de trabajar, duerme.", "Instead of working, he sleeps."},
      {"Al igual que su padre, es médico.", "Like his father, he is a doctor."},
      {"Nació a principios de mayo.", "He was born at the beginning of May."},
      {"A partir de mañana, trabajo aquí.", "From tomorrow, I work here."},
      {"Caminamos a través del parque.", "We walked through the park."},
      {"Hay árboles a lo largo del río.", "There are trees along the river."},
      {"El paro subió a lo largo del año.", "Unemployment rose throughout the year."},
      {"Vino junto con su hermana.", "He came together with his sister."},
      // compounds and support verbs
      {"Hay que proteger el medio ambiente.", "We have to protect the environment."},
      {"Damos un paseo por la tarde.", "We take a walk in the afternoon."},
      {"La empresa tuvo éxito.", "The company succeeded."},
      {"Tengo prisa.", "I am in a hurry."},
      {"El gobierno puso en marcha un plan.", "The government launched a plan."},
      {"El informe puso de manifiesto el problema.", "The report revealed the problem."},
      {"Puso de relieve el problema.", "He highlighted the problem."},
      {"Hizo frente a la crisis.", "He faced the crisis."},
      {"Hasta el momento no ha llegado.", "So far he has not arrived."},
      {"Dio a luz a una niña.", "He gave birth to a girl."},
      {"Estamos de acuerdo con el plan.", "We agree with the plan."},
      {"No estoy de acuerdo.", "I do not agree."},
      {"Habló conmigo ayer.", "He spoke with me yesterday."},
      {"No vale la pena.", "It is not worth it."},
      {"Valió la pena.", "It was worth it."},
      {"No vale la pena hacerlo.", "It is not worth doing."},
      {"Vale la pena visitar Madrid.", "It is worth visiting Madrid."},
      {"No tengo prisa.", "I am not in a hurry."},
      {"¿No tienes prisa?", "Are you not in a hurry?"},
      {"Todo salió bien.", "Everything went well."},
      {"No salió bien.", "It did not go well."},
      {"El examen salió mal.", "The exam went wrong."},
      {"Salió de casa.", "He left home."},
      {"Me hizo una pregunta.", "He asked me a question."},
      {"Hizo una casa.", "He made a house."},
      {"No prestó atención a la clase.", "He did not pay attention to the class."},
      {"Me prestó su coche.", "He lent me his car."},
      {"Me echó una mano.", "He lent me a hand."},
      {"Echó la pelota.", "He threw the ball."},
      {"¡Buen provecho!", "Enjoy your meal!"},
      // news and everyday phrases; their head words keep their own readings
      {"Se reunieron a puerta cerrada.", "They met behind closed doors."},
      {"Lo vimos en directo.", "We saw it live."},
      {"El presidente en funciones habló.", "The acting president spoke."},
      {"Mi padre está en paro.", "My father is unemployed."},
      {"El paro subió.", "Unemployment rose."},
      {"Trabajan de cara a las elecciones.", "They work with a view to the elections."},
      {"Lo firmaron en el marco del acuerdo.", "They signed it within the framework of the agreement."},
      {"Llegará en breve.", "He will arrive shortly."},
      {"Él, a su vez, habló.", "He, in turn, spoke."},
      {"De esta manera, ganamos.", "In this way, we won."},
      {"Leyó el texto en voz alta.", "He read the text aloud."},
      {"Viene con frecuencia.", "He comes frequently."},
      {"Vive lejos de la escuela.", "He lives far from the school."},
      {"Vive al lado de la escuela.", "He lives next to the school."},
      {"Lo hicieron con el fin de ganar.", "They did it with the aim of winning."},
      {"Salió en busca de trabajo.", "He went out in search of work."},
      {"Busca trabajo.", "He is looking for work."},
      {"Uno a uno salieron.", "One by one they went out."},
      {"Lo haré con mucho gusto.", "I will do it with pleasure."},
      {"Mucho gusto.", "Pleased to meet you."},
      {"¡Qué lástima!", "What a pity!"},
      {"Claro que sí.", "Of course."},
      {"¡Buen viaje!", "Have a good trip!"},
      {"En efecto, es verdad.", "Indeed, it is true."},
      // verbs whose forms the dictionary's classes miss, in the core
      {"No quiere deshacerse de su coche.", "He does not want to get rid of his car."},
      {"La ciudad fue reconstruida.", "The city was rebuilt."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// A dropped third-person subject is "it" when the verb's frames give it a
// thing for subject, "he" for a verb of persons; a feminine predicate, or
// the subject of the clause above (the nearest antecedent in the
// sentence), makes it "she", or "it" for a thing or an organisation.
TEST_F(Sentences, TheDroppedSubjectFitsTheVerb) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"Duró dos horas.", "It lasted two hours."},
      {"Sucedió ayer.", "It happened yesterday."},
      {"Cuesta mucho dinero.", "It costs a lot of money."},
      {"Habla muy bien.", "He speaks very well."},
      // the predicate tells
      {"Está cansada.", "She is tired."},
      {"Es médica.", "She is a doctor."},
      {"Fue detenida ayer.", "She was arrested yesterday."},
      {"Fue detenido ayer.", "He was arrested yesterday."},
      {"Fue secuestrado por la guerrilla.", "He was kidnapped by the guerrilla."},
      {"Fue construida en 1900.", "It was built in 1900."},
      {"Está cerrada.", "It is closed."},
      // the antecedent tells
      {"María dijo que vendría.", "María said that she would come."},
      {"Ana llegó tarde porque perdió el tren.", "Ana arrived late because she missed the train."},
      {"Mi madre dice que está enferma.", "My mother says that she is ill."},
      {"Está cansada porque perdió su tren.", "She is tired because she missed her train."},
      {"La empresa anunció que cerrará la fábrica.", "The company announced that it will close the factory."},
      {"El libro es caro porque tiene muchas fotos.", "The book is expensive because it has many photos."},
      {"El hombre dijo que vendría.", "The man said that he would come."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// "el que", "la que", "los que", "las que" (and "el cual" ...) after a
// preposition are the relative pronoun with its article: "which", "whom" for persons; the
// dropped subject of such a clause is not its own head noun.
TEST_F(Sentences, ArticleAndQueAfterAPrepositionAreOneRelative) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"Es la ciudad en la que nací.", "It is the city in which I was born."},
      {"La casa en la que vivo es grande.", "The house in which I live is big."},
      {"La mujer con la que habló es médica.", "The woman with whom he spoke is a doctor."},
      {"Los amigos con los que viajé son ingleses.", "The friends with whom I traveled are English."},
      // "el cual" and its forms choose the same way.
      {"El hombre con el cual hablé es médico.", "The man with whom I spoke is a doctor."},
      {"Las mujeres con las cuales trabajo son médicas.", "The women with whom I work are doctors."},
      {"La casa en la cual vivo es grande.", "The house in which I live is big."},
      {"Los libros de los cuales hablé son caros.", "The books about which I talked are expensive."},
      // A company is no person.
      {"La empresa para la cual trabajo es grande.", "The company for which I work is big."},
      // "por" and its relative after a reason are "why"; elsewhere they
      // keep the preposition (no fixed adverb "whereby").
      {"La razón por la que vine es sencilla.", "The reason why I came is simple."},
      {"La puerta por la cual entró está cerrada.", "The door by which he entered is closed."},
      // "cuyo" makes its noun phrase the relative, which goes first
      {"La mujer cuya casa compré es médica.", "The woman whose house I bought is a doctor."},
      {"Los niños cuyos padres trabajan aquí son felices.", "The children whose parents work here are happy."},
      {"Conozco a un hombre cuya hija es actriz.", "I know a man whose daughter is an actress."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// A quotation mark or a bracket comes back once, around what it enclosed,
// whatever punctuation or words the transfer put among the enclosed words;
// a closing quote whose quotation opened in an earlier segment closes
// after the words before it; a comma after a verb whose object clitic
// English puts after it follows the clitic.
TEST_F(Sentences, QuotationMarksComeBackOnceAroundWhatTheyEnclosed) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"La palabra \"casa\" es corta.", "The word \"house\" is short."},
      {"\"Perfecto, iremos mañana.\"", "\"Perfect, we will go tomorrow.\""},
      {"\"Perfecto, iremos mañana\", explicó Ana.", "\"Perfect, we will go tomorrow\", explained Ana."},
      {"\"Bueno, la casa es grande\", dijo el niño.", "\"Good, the house is big\", said the child."},
      {"Dijo: «Perfecto, iremos mañana».", "He said: «Perfect, we will go tomorrow»."},
      {"Los niños, \"muy contentos, cansados y felices\", volvieron.",
       "The children, \"very happy, tired and happy\", returned."},
      {"Compré \"El País\", \"El Mundo\" y \"ABC\".", "I bought \"El País\", \"The World\" and \"ABC\"."},
      {"La reunión (en Madrid, el lunes) fue larga.", "The meeting (in Madrid, on Monday) was long."},
      {"Dice: \"La casa es grande; el perro es malo\".", "He says: \"The house is big; the dog is bad\"."},
      {"Eso es bueno\".", "That is good\"."},
      // an object clitic the verb now precedes keeps the comma after it
      {"\"Sí, lo haré\", dijo Ana.", "\"Yes, I will do it\", said Ana."},
      {"\"No lo sé\", dijo Ana.", "\"I do not know\", said Ana."},
      {"Si lo hace, necesitará ayuda.", "If he does it, he will need help."},
      {"Para entenderlo, hay que leerlo.", "To understand it, we have to read it."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// The form of the third person present that is also the imperative of
// "tú" gives an order after "¡" or beside an adverbial clause of the second
// person; a clitic before it, or nothing, tells of someone.
TEST_F(Sentences, ThePresentThatIsAnImperative) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"¡Cierra la puerta!", "Close the door!"},
      {"Cuando llegues, llama a tu madre.", "When you arrive, call your mother."},
      {"Si quieres, espera aquí.", "If you want, wait here."},
      {"Te espera en casa.", "He is waiting for you at home."},
      {"Habla muy bien.", "He speaks very well."},
      // a closing "!", a vocative, a conjunct that is a plain imperative
      {"Cierra la puerta!", "Close the door!"},
      {"Pedro, espera un momento.", "Pedro, wait a moment."},
      {"Siéntate y espera.", "Sit down and wait."},
      {"Cierra la puerta y siéntate.", "Close the door and sit down."},
      // a shared subject, or no plain imperative beside it, tells
      {"Juan se levanta y anda.", "Juan gets up and walks."},
      {"Come y bebe.", "He eats and drinks."},
      // a dropped reflexive leaves a phrasal verb whole before a comma;
      // a pronoun object goes between the verb and its particle
      {"Levántate, por favor.", "Get up, please."},
      {"Apágalo.", "Turn it off."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// A verb first in the sentence that opens its text, with no subject, clitic
// or adverb before it, orders where it acts on something at hand or for a
// short while: nobody has been spoken of that a dropped subject could be.
// A habit or a trait tells, and so does the same sentence in running text.
TEST_F(Sentences, AVerbThatOpensItsTextGivesAnOrder) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      // definite, demonstrative or the hearer's own object; a short while
      {"Apaga la luz.", "Turn off the light."},
      {"Lee este libro.", "Read this book."},
      {"Deja eso.", "Leave that."},
      {"Lava tus manos.", "Wash your hands."},
      {"Espera un minuto.", "Wait a minute."},
      // no object, an indefinite one or someone else's, an instrument, an
      // attribute; a subject before the verb; a question
      {"Come una manzana.", "He eats an apple."},
      {"Lee sus libros.", "He reads his books."},
      {"Toca el piano.", "He plays the piano."},
      {"Protege la forma de vida.", "He protects the way of life."},
      {"Juan cierra la puerta.", "Juan closes the door."},
      {"¿Cierra la puerta?", "Does he close the door?"},
      // running text: the subject was spoken of before
      {"Juan vive aquí. Cierra la puerta cada noche.", "Juan lives here. He closes the door every night."},
      // the imperative of "usted" leaves its addressee out; the indicative keeps it
      {"Abra usted la puerta.", "Open the door."},
      {"Usted abre la puerta.", "You open the door."},
      {"Si usted quiere, venga mañana.", "If you want, come tomorrow."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// A clitic of the first or second person that agrees with the finite verb
// is the subject itself: the verb's reflexive frame reads it ("worry", not
// "worry you"); where the verb has none, it stays an object.
TEST_F(Sentences, ACliticOfTheSubjectsPersonIsReflexive) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"No te preocupes.", "Do not worry."},
      {"No os preocupéis.", "Do not worry."},
      {"Me siento cómodo.", "I feel comfortable."},
      {"¿Te sientes mejor?", "Do you feel better?"},
      {"Me siento aquí.", "I sit down here."},
      {"¿Cómo te llamas?", "What is your name?"},
      {"Te veo.", "I see you."},
      {"Os veo mañana.", "I see you tomorrow."},
      // an infinitive's clitic of the finite verb's person
      {"Quiero levantarme temprano.", "I want to get up early."},
      {"Suelo acostarme tarde.", "I usually go to bed late."},
      {"No debes preocuparte.", "You must not worry."},
      {"Quiero verte.", "I want to see you."},
      // a reflexive sense whose preposition is left out
      {"Nos reímos mucho.", "We laughed a lot."},
      // a plain object of the subject's own person is the subject itself
      {"Me ducho por la mañana.", "I shower in the morning."},
      {"Me veo en el espejo.", "I see myself in the mirror."},
      {"Me prometió que me llamaría.", "He promised me that he would call me."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// A dative clitic that doubles a person named with "a" is dropped, one
// that doubles an hour or stands alone stays; thanks are "for" something;
// "desde" is "since" with the perfect, "from" before a "hasta".
TEST_F(Sentences, DoubledDativesThanksAndRanges) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"Le di el libro a mi hermano.", "I gave the book to my brother."},
      {"Le llamó a las ocho.", "He called him at eight."},
      {"Le di el libro.", "I gave him the book."},
      {"Gracias por venir.", "Thanks for coming."},
      {"Vivo aquí desde 2004.", "I have lived here since 2004."},
      {"Trabajó desde enero hasta marzo.", "He worked from January until March."},
      {"Ayer hubo un accidente.", "Yesterday there was an accident."},
      {"En España hay muchos problemas.", "In Spain there are many problems."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// "se" before a third-person object clitic is the dative "le": on a verb
// of giving or telling it names the one the thing goes to, unless an "a"
// phrase names that one; on other verbs it stays reflexive. "decir" with
// a third-person object and no dative is "say".
TEST_F(Sentences, SeBeforeAnObjectCliticIsTheDative) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"Se lo ha dado.", "He has given it to him."},
      {"Se lo regaló.", "He gave it to him."},
      {"Se las enviaron.", "They sent them to him."},
      {"Se lo ha dicho.", "He has told him."},
      {"Se lo explicó a su madre.", "He explained it to his mother."},
      {"Se lo comió.", "He ate it."},
      {"Lo dijo ayer.", "He said it yesterday."},
      {"Me lo dijo.", "He told me."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// "según" and "como" before a verb of saying report the main clause: the
// noun after that verb is its speaker, and "según" before a noun stays
// "according to"; "informar" of a thing is "report", of a person "inform";
// a clause before "hay" stays before "there".
TEST_F(Sentences, ReportingClausesAndTheirSpeakers) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"Según informó el diario, el gobierno cayó.", "As the newspaper reported, the government fell."},
      {"El gobierno cayó, según informó el diario.", "The government fell, as the newspaper reported."},
      {"Según ha informado el diario, el gobierno cayó.", "As the newspaper has reported, the government fell."},
      {"Como dijo el presidente, habrá elecciones.", "As the president said, there will be elections."},
      {"Según el diario, el gobierno cayó.", "According to the newspaper, the government fell."},
      {"Según un portavoz, hay diez vuelos cancelados.", "According to a spokesperson, there are ten cancelled flights."},
      {"El diario informó que el gobierno cayó.", "The newspaper reported that the government fell."},
      {"Informó a la policía.", "He informed the police."},
      {"Nos informó del accidente.", "He informed us of the accident."},
      {"Cuando llegó, no había nadie.", "When he arrived, there was not anybody."},
      {"Si llueve, no habrá fiesta.", "If it rains, there will be no party."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// A verb takes the English verb its frame asks for: "preguntar" without
// its reflexive is "ask", "salir" of a vehicle "leave", "asegurar" to a
// person or of a clause "assure", of a thing "ensure", "alegrarse" "be
// glad"; "pedir" a person with a subjunctive clause is "ask" the person
// "to" do it, and a thing stays "ask for"; "bajar" something is "lower"
// it, and a way down or nothing "go down".
TEST_F(Sentences, VerbsOfAskingAndTellingTakeTheirEnglishFrame) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"Me pregunto si vendrá.", "I wonder if he will come."},
      {"Preguntó por su madre.", "He asked about his mother."},
      {"El tren salió tarde.", "The train left late."},
      {"El avión sale a las ocho.", "The plane leaves at eight."},
      {"Juan salió.", "Juan went out."},
      {"Hay que asegurar el futuro.", "We have to ensure the future."},
      {"La noticia me alegró.", "The news cheered me."},
      {"Le pedí que viniera.", "I asked him to come."},
      {"Pidió un café.", "He asked for a coffee."},
      {"El gobierno bajará los impuestos.", "The government will lower taxes."},
      {"Los precios bajaron.", "Prices went down."},
      {"Bajó la escalera.", "He went down the stairs."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// "se" and the plural clitics of the subject's person: reciprocal on a
// plural verb that acts on a person ("each other"), impersonal "one" on a
// verb in the present with no object that tells no motion or change, and
// neither on a verb whose reflexive is its own. The subjunctive after
// "aunque" is "even if" before a future, a conditional or an order, and
// after "posible" or "probable" an event comes in the future; after
// "ojalá" a verb is a wish.
TEST_F(Sentences, ReciprocalImpersonalAndHypotheticalClauses) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"Se odian.", "They hate each other."},
      {"Se quieren mucho.", "They love each other a lot."},
      {"Nos queremos.", "We love each other."},
      {"Se ayudan mucho.", "They help each other a lot."},
      {"Los quieren mucho.", "They want them a lot."},
      {"Se quieren ir.", "They want to go."},
      {"Se trabaja mucho.", "One works a lot."},
      {"Se come bien aquí.", "One eats well here."},
      {"Se fue a casa.", "He went home."},
      {"Se muere.", "He dies."},
      {"Aunque lloviera, iríamos.", "Even if it rained, we would go."},
      {"Aunque sea caro, es bueno.", "Although it is expensive, it is good."},
      {"Es probable que venga mañana.", "It is likely that he will come tomorrow."},
      {"Es posible que tengas razón.", "It is possible that you are right."},
      {"Es importante que estudies.", "It is important that you study."},
      // after "ojalá" the form of an order of "usted" is a wish
      {"Ojalá venga.", "Hopefully he comes."},
      {"Ojalá vengan.", "Hopefully they come."},
      {"Ojalá tengas razón.", "Hopefully you are right."},
      {"Venga aquí.", "Come here."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// A Spanish preposition is the one English uses with the same verb, noun
// or number: "de" of origin and separation is "from", "por" of a reason or
// a span of time "for", "hasta" before a number of things "up to", "en"
// "about" only as the complement of "pensar", "on" a list or the internet
// and "at" a meeting or a moment, and "de que" before a clause is a bare
// "that".
TEST_F(Sentences, PrepositionsFollowTheirHeadAndObject) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"Volvió de Madrid.", "He returned from Madrid."},
      {"Se separó de su mujer.", "He separated from his woman."},
      {"El uranio procedía de las armas israelíes.", "Uranium proceeded from the Israeli weapons."},
      {"No bajaron por motivos de seguridad.", "They did not go down for security reasons."},
      {"Trabajó allí por dos años.", "He worked there for two years."},
      {"Lucha por la independencia.", "He fights for the independence."},
      {"Por su parte, el ministro habló.", "For his part, the minister spoke."},
      {"Tomó la decisión de irse.", "He took the decision to go away."},
      {"La posibilidad de ganar es alta.", "The possibility of winning is high."},
      {"Es responsable de la seguridad.", "It is responsible for security."},
      {"Fue detenida por la policía.", "She was arrested by the police."},
      {"La propiedad podría aportar hasta 500 millones de euros.", "The property could contribute up to 500 million euros."},
      {"Trabajó hasta 2004.", "He worked until 2004."},
      {"En Nueva Zelanda, la gente pensó en los mineros.", "In New Zealand, people thought about the miners."},
      {"Lo tradujo al francés.", "He translated it into French."},
      {"Circula en la red una sinopsis.", "A synopsis circulates on the internet."},
      {"La red de carreteras es buena.", "The network of roads is good."},
      {"Está en la lista.", "It is on the list."},
      {"Trabaja en la Universidad de Florida.", "He works at the University of Florida."},
      {"Llegó a Madrid.", "He arrived in Madrid."},
      {"Llegaron a un acuerdo.", "They arrived at an agreement."},
      {"Ha contribuido a proteger a los más pobres.", "He has contributed to protect the poorest."},
      {"Los clientes negocian al máximo.", "Customers negotiate to the maximum."},
      {"Estoy seguro de que vendrá.", "I am sure that he will come."},
      {"No hay posibilidad de que llueva.", "There is no possibility that it rains."},
      // "de manera" with an adjective or a determiner tells how
      {"Lo compró de manera exclusiva.", "He bought it in an exclusive way."},
      {"Intentan ver este tema de manera positiva.", "They try to see this subject in a positive way."},
      {"Angelina Hilbeck piensa de la misma manera.", "Angelina Hilbeck thinks in the same way."},
      {"Protege la forma de vida.", "He protects the way of life."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// A word with several English senses takes the one its phrase tells:
// "alto" before a noun of persons ranks them and after it measures them,
// "historia" told or counted is a story, a "jefe" of something its head,
// "gran" with a quantity is large, a "campo" of refugees or prisoners a
// camp, the "violación" of a person rape; "seguir siendo" is "remain".
TEST_F(Sentences, SensesFollowTheirPhrase) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"Un alto diplomático habló.", "A senior diplomat spoke."},
      {"Un hombre alto habló.", "A tall man spoke."},
      {"Es una historia de amor.", "It is a love story."},
      {"No hay historias de amor.", "There are no love stories."},
      {"La historia de España es larga.", "The history of Spain is long."},
      {"El jefe del grupo habló.", "The group's head spoke."},
      {"Mi jefe es simpático.", "My boss is nice."},
      // "conocer" in the preterite with a person is to meet them
      {"Conocí a Juan en Madrid.", "I met Juan in Madrid."},
      {"Conozco a Juan.", "I know Juan."},
      {"Conoció la ciudad.", "He knew the city."},
      {"Un gran número de personas vino.", "A large number of people came."},
      {"Fue un gran éxito.", "It was a great success."},
      {"Viven en un campo de refugiados.", "They live in a camp of refugees."},
      {"El campo de fútbol es grande.", "The football field is big."},
      {"La víctima de la violación habló.", "The victim of the rape spoke."},
      {"La violación de la ley es grave.", "The violation of the law is serious."},
      {"La situación sigue siendo precaria.", "The situation remains precarious."},
      {"Sigue trabajando aquí.", "He keeps on working here."},
      {"Volvió a llamarme.", "He called me again."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
  // "volver a" without its infinitive returns; "again" is no verb to inflect
  std::string back = translate("Volvió a los pocos días.");
  EXPECT_EQ(back.find("again"), std::string::npos) << back;
  EXPECT_NE(back.find("returned"), std::string::npos) << back;
}

// "se" with a modal and an infinitive that has an object is the English
// passive of the infinitive, the perfect of "poder" its past; the comma
// that followed the object stays where the clause ended.
TEST_F(Sentences, SeWithAModalIsAPassive) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"Se pueden comprar los libros aquí.", "Books can be bought here."},
      {"Se debe tomar una decisión.", "A decision must be taken."},
      {"No se puede ver el mar.", "The sea cannot be seen."},
      {"No se han podido encontrar los cadáveres.", "The corpses could not be found."},
      {"No han podido encontrar los cadáveres.", "They have not been able to find the corpses."},
      {"Se construyeron muchas casas, porque había dinero.", "Many houses were built, because there was money."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// "otro" after a determiner is the adjective "other", alone the determiner
// "another"; standing for its noun it takes "one", and "lo" with an
// adjective is "the ... thing". A comparative with its "than" stays after
// its noun.
TEST_F(Sentences, OtherAndAdjectivesThatStandForANoun) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"Esa otra casa es bonita.", "That other house is pretty."},
      {"Sus otras hijas viven aquí.", "Their other daughters live here."},
      {"Tengo otro libro.", "I have another book."},
      {"Quiero el otro.", "I want the other one."},
      {"Los otros no vinieron.", "The others did not come."},
      {"Lo curioso es que nadie vino.", "The curious thing is that nobody came."},
      {"Es una ciudad más grande que Madrid.", "It is a city bigger than Madrid."},
      // after a possessive as after the article, a comparative ranks
      {"Sus mejores amigos viven aquí.", "Their best friends live here."},
      {"Mi peor error fue ese.", "My worst mistake was that."},
      {"Su hermano mayor vive aquí.", "His older brother lives here."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// The term a comparative compares with may be an adverb ("que antes", "que
// ayer"), but an adverb before a verb opens a clause ("como siempre ha
// dicho"); after "than" a negative word is its positive one; a
// demonstrative pronoun compared or governed takes "one"; "menos" before a
// plural is "fewer".
TEST_F(Sentences, WhatAComparativeComparesWith) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"Juan es más alto que antes.", "Juan is taller than before."},
      {"Juan es tan alto como antes.", "Juan is as tall as before."},
      {"Lo dijo como siempre ha dicho.", "He said it as he has always said."},
      {"Es peor que nunca.", "It is worse than ever."},
      {"Trabaja más que nadie.", "He works more than anybody."},
      {"Este es mejor que ese.", "This is better than that one."},
      {"Quiero esa.", "I want that one."},
      {"Eso es mejor que esto.", "That is better than this."},
      {"Ese es mi coche.", "That is my car."},
      {"Tengo menos libros que tú.", "I have fewer books than you."},
      {"Tengo menos dinero que tú.", "I have less money than you."},
      // "más" before an adverb of the verb compares the adverb: -er where
      // English takes it, "more" before the rest
      {"Corre más rápido que Juan.", "He runs faster than Juan."},
      {"Trabaja más duro que nunca.", "He works harder than ever."},
      {"Llega más pronto.", "He arrives sooner."},
      {"Come más despacio.", "He eats more slowly."},
      // a superlative ranks in a group with "in", and in a stretch of time with "of"
      {"Es el alumno más alto de la clase.", "He is the tallest pupil in the class."},
      {"Ana es la más alta de la clase.", "Ana is the tallest in the class."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// "un 5%" after a verb of change is the amount of the change, as "un 5 por
// ciento" is; "el 62% de ..." stays a part of something. "medio" before a
// unit with no article is "half a".
TEST_F(Sentences, AmountsAndMeasures) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"Las ventas cayeron un 5%.", "The sales fell 5%."},
      {"La producción creció un 20% en marzo.", "The production grew 20% in March."},
      {"El paro subió un 2%.", "Unemployment rose 2%."},
      {"Subió los precios.", "He raised prices."},
      {"El 80% de los votos fue para él.", "80% of the votes was for him."},
      {"Llegó hace media hora.", "He arrived half an hour ago."},
      {"Bebió medio litro.", "He drank half a litre."},
      {"La media hora.", "The half hour."},
      {"Medio mundo lo sabe.", "Half world knows it."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// An infinitive that is a question takes "to" after its question word; a
// finite one keeps its subject. "hacer" of "qué" is "do", and a question
// of "do" takes "do" as any other.
TEST_F(Sentences, QuestionsOfWhatToDo) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"No sé qué hacer.", "I do not know what to do."},
      {"No sabe dónde ir.", "He does not know where to go."},
      {"No sé qué hará.", "I do not know what he will do."},
      {"No sé dónde está.", "I do not know where it is."},
      {"¿Qué haces?", "What do you do?"},
      {"¿Qué hiciste ayer?", "What did you do yesterday?"},
      {"Hizo una mesa.", "He made a table."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// "work", "school", "bed" take no article where they name what is done
// there: after a verb of motion's "to" or "from", or after "after".
TEST_F(Sentences, PlacesOfWhatIsDoneThere) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"Voy al trabajo.", "I am going to work."},
      {"Los niños van a la escuela.", "The children are going to school."},
      {"Se fue a la cama.", "He went to bed."},
      {"Volvió del trabajo.", "He returned from work."},
      {"Después del trabajo, fuimos al bar.", "After work, we went to the bar."},
      {"Va a la escuela nueva.", "He is going to the new school."},
      {"Se refiere al trabajo.", "He refers to the work."},
      {"Dio el libro a la escuela.", "He gave the book to the school."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// "en que" after a time noun is left out; a noun before a weather verb is
// seldom its subject, and the imperfect of a weather verb is the past
// progressive; a time clause of a verb in the past is in the past.
TEST_F(Sentences, TimesAndTheWeather) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"Recuerdo el día en que llegó.", "I remember the day he arrived."},
      {"El año en que nací fue difícil.", "The year I was born was difficult."},
      {"La casa en que vivo es grande.", "The house in which I live is big."},
      {"Nevaba cuando salimos.", "It was snowing when we went out."},
      {"En invierno siempre nevaba.", "In winter it always snowed."},
      {"Llovió ayer.", "It rained yesterday."},
      {"Cuando llegamos, estaba cerrado.", "When we arrived, it was closed."},
      {"Cuando llegamos, comemos.", "When we arrive, we eat."},
      // "hacer" with a compared weather word says what the weather is like
      {"Hace menos frío que ayer.", "It is less cold than yesterday."},
      {"Mañana hará más frío.", "Tomorrow it will be colder."},
      {"Aquí hace más frío.", "Here it is colder."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// "lo que" with its clause is a free relative: "what", as subject or
// object, "which" after a comma (it takes up the clause before), and
// "todo lo que" is "everything that"; "lo" is no person, so a verb of
// persons in its clause has a subject of its own.
TEST_F(Sentences, LoQueIsAFreeRelative) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      {"Lo que quieres es imposible.", "What you want is impossible."},
      {"Lo que pasó es grave.", "What happened is serious."},
      {"Lo que dijo es verdad.", "What he said is true."},
      {"Eso es lo que quiero.", "That is what I want."},
      {"No sé lo que pasó.", "I do not know what happened."},
      {"Haz lo que quieras.", "Do what you want."},
      {"Compró todo lo que quería.", "He bought everything that he wanted."},
      {"Todo lo que dice es falso.", "Everything that he says is false."},
      {"Ganó el premio, lo que es raro.", "He won the prize, which is rare."},
      {"Juan ganó, lo que explica todo.", "Juan won, which explains everything."},
      // the clitic alone stays an object, never a subject
      {"Lo veo.", "I see it."},
      {"Me dijo que estaba cansado.", "He told me that he was tired."},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// A noun after a transitive verb whose object stays empty is its object,
// the dropped subject being "he"; what fills the object, a verb without
// one, a "se" or a speaker after a verb of saying leaves the noun the
// subject after its verb.
TEST_F(Sentences, ANounAfterTheVerbIsItsObjectOrItsSubject) {
  struct Case {
    const char* es;
    const char* en;
  };
  const Case cases[] = {
      // the object
      {"Tiene un hermano mayor.", "He has an older brother."},
      {"Dio el libro a su hermano.", "He gave the book to his brother."},
      {"Me escribió una carta.", "He wrote me a letter."},
      {"Me contó una historia.", "He told me a story."},
      {"Me dijo la verdad.", "He told me the truth."},
      // the subject
      {"Te llamó tu madre.", "Your mother called you."},
      {"Lo dijo el presidente.", "The president said it."},
      {"Lo compró mi padre.", "My father bought it."},
      {"La crisis es grave, dijo el presidente.", "The crisis is serious, the president said."},
      {"Llegó el tren.", "The train arrived."},
      {"Ocurrió un accidente.", "An accident happened."},
      {"Vino Juan.", "Juan came."},
      {"Me gusta el libro.", "I like the book."},
      {"¿Tiene Juan un hermano?", "Does Juan have a brother?"},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.es), c.en) << c.es;
}

// The golden file of everyday usage (tests/data/esdata/golden_usage_esen.txt):
// every sentence comes out exactly as written there, except the ones named
// here, which do not yet; a named one that comes out right must leave the
// list.
TEST_F(Sentences, EverydayUsageComesOutAsWritten) {
  const std::set<std::string> not_yet = {
      "Cuanto más estudias, más aprendes.",
      "Pase usted.",
      "Vamos a la playa.",
      "El libro del que te hablé está aquí.",
      "Quien mucho abarca poco aprieta.",
      "El lugar donde vivo es tranquilo.",
      "Las personas que conocí eran amables.",
      "El ministro anunció que bajarán los impuestos.",
      "Afirmó que la economía crecerá.",
      "Ojalá haga buen tiempo.",
      "Busco un piso que tenga terraza.",
      "Me gusta que me llames.",
      "Nos vemos mañana.",
      "Es tan alto como su padre.",
      "Lo haré solo.",
      "Solo tengo un hermano.",
      "Entre todos lo haremos.",
  };
  std::ifstream f(std::string(QX_TEST_DATA) + "/esdata/golden_usage_esen.txt", std::ios::binary);
  ASSERT_TRUE(f.good());
  std::string line, group;
  std::set<std::string> seen;
  std::map<std::string, int> per;
  while (std::getline(f, line)) {
    if (line.rfind("## ", 0) == 0) group = line.substr(3);
    size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    ASSERT_FALSE(group.empty()) << line;
    ++per[group];
    std::string es = line.substr(0, tab), want = line.substr(tab + 1), got = translate(es);
    seen.insert(es);
    // Where Spanish has one form for two readings, or English two standard
    // forms, the line lists each right English, split by " | ".
    bool right = false;
    for (size_t from = 0;;) {
      size_t bar = want.find(" | ", from);
      right |= got == want.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
      if (bar == std::string::npos) break;
      from = bar + 3;
    }
    if (not_yet.count(es))
      EXPECT_FALSE(right) << "[" << group << "] " << es << " comes out right now: drop it from the list";
    else
      EXPECT_TRUE(right) << "[" << group << "] " << es << "\n  want: " << want << "\n  got:  " << got;
  }
  for (auto& es : not_yet) EXPECT_TRUE(seen.count(es)) << es << " is not in the file";
  EXPECT_GE(per.size(), 8u);
  for (auto& [name, count] : per) EXPECT_GE(count, 15) << name;
}

}  // namespace
#endif
