// Spanish conjugation by class: a table of forms over every class 1-107,
// the stem-changing kinds, gerunds, participles, future and conditional
// stems, imperative and subjunctive; the classes' infinitive endings.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "gen_es/sverb.h"
#include "gentest.h"

namespace {

using qx::test::latin1;
using qx::test::utf8;
using qx::test::vform;

// Class, lemma, then "name form" pairs; "-" where the class has no form
// (the infinitive stays).
struct Row {
  // Runs from 1 to 107 and indexes seen[] in the test below, so a higher class needs that array
  // and the loops up to 107 raised with it.
  int cls;
  // Need not be unique: haber stands under 49 and 50, and decir under 38 and 99, because the class
  // selects the forms. Under 49 pr1 is he, under 50 there is no pr1.
  const char* lemma;
  // A name is a two-letter code, with a digit where the form has a person, or pt with gender and
  // number letters. Digits 1 to 3 are the singular persons and 4 to 6 the plural ones, so fu5 of
  // cantar is cantaréis and ptfp is cantadas. Where a row is split over several literals, the
  // space after the comma must stay, or two pairs run into one token.
  const char* forms;
};
// Only the listed forms are compared; one left out of a row is not tested. A class may have
// several rows, as 104 does: rehacer gives rehíce with an accent, hacer and deshacer give hice and
// deshice without, so one class must answer differently by lemma. Row order does not matter to the
// test.
const Row kRows[] = {
    {1, "cantar", "pr1 canto, pr2 cantas, pr5 cantáis, pa1 canté, pa3 cantó, im4 cantábamos, su1 cante, su5 cantéis, "
                  "is4 cantáramos, fu5 cantaréis, co6 cantarían, ge cantando, ptfp cantadas, in cantar, "
                  "ip2 canta, ip5 cantad, ip3 cante, ip4 cantemos"},
    {2, "comer", "pr1 como, pr5 coméis, pa1 comí, pa3 comió, pa6 comieron, im1 comía, su4 comamos, is3 comiera, "
                 "is4 comiéramos, fu1 comeré, ge comiendo, ptms comido, ip2 come, ip5 comed"},
    {3, "vivir", "pr4 vivimos, pr5 vivís, pa3 vivió, im5 vivíais, su6 vivan, co1 viviría, ge viviendo, ptfs vivida, "
                 "ip2 vive, ip5 vivid"},
    {4, "pensar", "pr1 pienso, pr4 pensamos, pr6 piensan, su2 pienses, su4 pensemos, pa1 pensé, ip2 piensa"},
    {5, "encender", "pr1 enciendo, pr5 encendéis, su3 encienda, ptms encendido, ptfp encendidas"},
    {6, "perder", "pr3 pierde, pr4 perdemos, su6 pierdan, ptfs perdida"},
    {7, "discernir", "pr1 discierno, pr4 discernimos, su1 discierna, pa3 discernió"},
    {8, "contar", "pr1 cuento, pr4 contamos, su6 cuenten, ip2 cuenta"},
    {9, "mover", "pr6 mueven, pr5 movéis, su1 mueva"},
    {10, "adquirir", "pr1 adquiero, pr4 adquirimos, su3 adquiera, pa3 adquirió"},
    {11, "pedir", "pr1 pido, pr4 pedimos, pr5 pedís, pa3 pidió, pa6 pidieron, su4 pidamos, is1 pidiera, im1 pedía, "
                  "ge pidiendo, ip2 pide"},
    {12, "sentir", "pr3 siente, pr4 sentimos, pa3 sintió, pa6 sintieron, su4 sintamos, is3 sintiera, ge sintiendo"},
    {13, "dormir", "pr1 duermo, pr4 dormimos, pa3 durmió, su5 durmáis, ge durmiendo"},
    {14, "conocer", "pr1 conozco, pr2 conoces, su3 conozca, pa1 conocí"},
    {15, "lucir", "pr1 luzco, pr2 luces, su4 luzcamos"},
    {16, "asir", "pr1 asgo, pr2 ases, su1 asga"},
    {17, "huir", "pr1 huyo, pr4 huimos, pr5 huís, pa3 huyó, pa6 huyeron, su1 huya, is1 huyera, ge huyendo"},
    {18, "leer", "pa3 leyó, pa2 leíste, pa4 leímos, pa6 leyeron, is1 leyera, pr5 leéis, ge leyendo, ptms leído"},
    {19, "oír", "pr1 oigo, pr2 oyes, pr4 oímos, pr5 oís, pr6 oyen, pa1 oí, pa3 oyó, pa6 oyeron, su4 oigamos, "
                "is1 oyera, fu1 oiré, ge oyendo, ptfs oída, ip2 oye, ip5 oíd"},
    {20, "caer", "pr1 caigo, pr3 cae, pa2 caíste, pa3 cayó, pa6 cayeron, su1 caiga, is3 cayera, ge cayendo, ptms caído"},
    {21, "abrir", "pr1 abro, ptms abierto, ptfp abiertas, ge abriendo"},
    {22, "escribir", "pr3 escribe, ptms escrito, ptfs escrita"},
    {23, "romper", "pr1 rompo, ptms roto, ptmp rotos"},
    {24, "ver", "pr1 veo, pr2 ves, pr5 veis, im1 veía, pa1 vi, pa3 vio, su4 veamos, ptms visto, ip2 ve, ge viendo"},
    {25, "volver", "pr1 vuelvo, pr4 volvemos, ptms vuelto, ptfs vuelta"},
    {26, "morir", "pr1 muero, pa3 murió, ge muriendo, ptms muerto"},
    {27, "andar", "pr1 ando, pa1 anduve, pa3 anduvo, pa6 anduvieron, is1 anduviera"},
    {28, "conducir", "pr1 conduzco, pr2 conduces, pa1 conduje, pa3 condujo, pa6 condujeron, is3 condujera"},
    {29, "traer", "pr1 traigo, pa1 traje, pa6 trajeron, is1 trajera, ge trayendo, ptms traído"},
    {30, "ser", "pr1 soy, pr5 sois, pa1 fui, pa3 fue, pa6 fueron, is1 fuera, su1 sea, im4 éramos, fu1 seré, "
                "ge siendo, ptms sido, ip2 sé, ip5 sed"},
    {31, "ir", "pr1 voy, pr4 vamos, pa1 fui, pa3 fue, su4 vayamos, im1 iba, im4 íbamos, fu1 iré, co3 iría, ge yendo, "
               "ptms ido, ip2 ve, ip5 id"},
    {32, "erguir", "pr1 yergo, pr2 yergues, pr4 erguimos, pa1 erguí, pa3 irguió, pa6 irguieron, su1 yerga, "
                   "ge irguiendo"},
    {33, "errar", "pr1 yerro, pr4 erramos, su3 yerre, pa1 erré"},
    {34, "caber", "pr1 quepo, pr2 cabes, pa1 cupe, pa3 cupo, pa6 cupieron, su4 quepamos, fu1 cabré, co3 cabría"},
    {35, "estar", "pr1 estoy, pr2 estás, pr3 está, pr4 estamos, pr6 están, su1 esté, su4 estemos, su6 estén, "
                  "pa1 estuve, pa6 estuvieron, is1 estuviera, ptms estado, ip2 está"},
    {36, "reír", "pr1 río, pr3 ríe, pr4 reímos, pr5 reís, pa1 reí, pa2 reíste, pa3 rió, pa6 rieron, su1 ría, "
                 "su4 riamos, is1 riera, fu1 reiré, ge riendo, ptms reído"},
    {37, "hacer", "pr1 hago, pr2 haces, pa1 hice, pa3 hizo, pa6 hicieron, su1 haga, is1 hiciera, fu1 haré, "
                  "co1 haría, ptms hecho, ip2 haz"},
    {37, "satisfacer", "pr1 satisfago, pa3 satisfizo, ptms satisfecho"},
    {38, "decir", "pr1 digo, pr2 dices, pr4 decimos, pa1 dije, pa6 dijeron, im2 decías, su1 diga, fu1 diré, "
                  "ge diciendo, ptms dicho, ip2 di"},
    {39, "bendecir", "pr1 bendigo, pr3 bendice, pa6 bendijeron, fu1 bendeciré, ge bendiciendo, ptms bendecido, "
                     "ip2 bendice"},
    {40, "predecir", "pr1 predigo, pa3 predijo, ge prediciendo, ptms predicho"},
    {41, "poner", "pr1 pongo, pr2 pones, pa1 puse, pa3 puso, pa6 pusieron, is1 pusiera, su4 pongamos, fu1 pondré, "
                  "ptms puesto, ip2 pon"},
    {42, "tener", "pr1 tengo, pr2 tienes, pr4 tenemos, su1 tenga, pa1 tuve, pa6 tuvieron, fu3 tendrá, ip2 ten"},
    {43, "sobrevenir", "pr1 sobrevengo, pr2 sobrevienes, pa3 sobrevino, fu1 sobrevendré, ge sobreviniendo, "
                       "ip2 sobrevén"},
    {44, "valer", "pr1 valgo, pr2 vales, su3 valga, fu1 valdré, ip2 vale"},
    {45, "salir", "pr1 salgo, pr4 salimos, su1 salga, fu1 saldré, ip2 sal"},
    {46, "querer", "pr1 quiero, pr4 queremos, pa1 quise, pa3 quiso, pa6 quisieron, is1 quisiera, fu1 querré, "
                   "ip2 quiere"},
    {47, "poder", "pr1 puedo, pr4 podemos, pa1 pude, pa3 pudo, pa6 pudieron, is3 pudiera, fu1 podré, ge pudiendo, "
                  "ptms podido"},
    {48, "saber", "pr1 sé, pr2 sabes, su1 sepa, pa1 supe, pa3 supo, pa6 supieron, fu1 sabré, im1 sabía"},
    {49, "haber", "pr1 he, pr2 has, pr3 ha, pr4 hemos, pr5 habéis, pr6 han, im1 había, pa1 hube, pa2 hubiste, "
                  "pa3 hubo, pa6 hubieron, su3 haya, is1 hubiera, fu1 habré"},
    // haber of existence: the third singular only (hay, hubo, habrá).
    {50, "haber", "pr3 hay, pr1 -, pa3 hubo, im3 había, su3 haya, is3 hubiera, fu3 habrá, co3 habría, pa6 -"},
    {51, "dar", "pr1 doy, pr2 das, pr5 dais, su1 dé, su2 des, su5 deis, pa1 di, pa2 diste, pa3 dio, pa6 dieron, "
                "is1 diera, im1 daba, fu1 daré, ip2 da"},
    {52, "averiguar", "pr1 averiguo, pa1 averigüé, su3 averigüe"},
    {53, "buscar", "pr1 busco, pa1 busqué, su2 busques, ip2 busca"},
    {54, "esparcir", "pr1 esparzo, pr2 esparces, su1 esparza"},
    {55, "vencer", "pr1 venzo, su1 venza, pa1 vencí"},
    {56, "pagar", "pr3 paga, pa1 pagué, su1 pague"},
    {57, "coger", "pr1 cojo, pr2 coges, su4 cojamos"},
    {58, "dirigir", "pr1 dirijo, pr2 diriges, su1 dirija"},
    {59, "distinguir", "pr1 distingo, pr2 distingues, su1 distinga"},
    {60, "cazar", "pr1 cazo, pa1 cacé, su1 cace"},
    {61, "agorar", "pr1 agüero, pr4 agoramos, su3 agüere"},
    {62, "avergonzar", "pr1 avergüenzo, pr4 avergonzamos, su1 avergüence, pa1 avergoncé"},
    {63, "cocer", "pr1 cuezo, pr2 cueces, pr4 cocemos, su1 cueza, su4 cozamos"},
    {64, "empezar", "pr1 empiezo, su1 empiece, su4 empecemos, pa1 empecé"},
    {65, "negar", "pr1 niego, pa1 negué, su1 niegue, su4 neguemos"},
    {66, "forzar", "pr1 fuerzo, su3 fuerce, pa1 forcé"},
    {67, "rogar", "pr1 ruego, su1 ruegue, pa1 rogué, ptfs rogada"},
    {68, "colgar", "pr3 cuelga, su1 cuelgue, ptfs colgada"},
    {69, "volcar", "pr1 vuelco, su1 vuelque, pa1 volqué"},
    {70, "jugar", "pr1 juego, pr4 jugamos, su1 juegue, su4 juguemos, pa1 jugué"},
    {71, "oler", "pr1 huelo, pr3 huele, pr4 olemos, su1 huela, ge oliendo"},
    {72, "elegir", "pr1 elijo, pr2 eliges, pr4 elegimos, pa3 eligió, su1 elija, ge eligiendo"},
    {73, "seguir", "pr1 sigo, pr2 sigues, pr4 seguimos, pa3 siguió, su1 siga, ge siguiendo"},
    {73, "conseguir", "pr1 consigo, su4 consigamos"},
    {74, "tañer", "pr1 taño, pa3 tañó, pa6 tañeron, is1 tañera, ge tañendo"},
    {75, "gruñir", "pa3 gruñó, pa6 gruñeron, is3 gruñera, ge gruñendo"},
    {76, "reñir", "pr1 riño, pr4 reñimos, pa3 riñó, pa6 riñeron, su1 riña, ge riñendo"},
    {77, "argüir", "pr1 arguyo, pr4 argüimos, pa3 arguyó, pa6 arguyeron, su1 arguya, ge arguyendo"},
    // Third persons only.
    {78, "constar", "pr3 consta, pr6 constan, pa3 constó, pr1 -, fu3 constará, fu1 -, ptms constado"},
    {79, "ocurrir", "pr3 ocurre, pa6 ocurrieron, su3 ocurra, pr1 -, fu6 ocurrirán, ptms ocurrido"},
    {80, "acontecer", "pr3 acontece, su3 acontezca, pa3 aconteció, pr1 -"},
    {81, "atañer", "pr3 atañe, pa3 atañó, pa6 atañeron, pr1 -, ge atañendo"},
    {82, "concernir", "pr3 concierne, pr6 conciernen, su3 concierna, pr1 -"},
    // Third singular only.
    {83, "lloviznar", "pr3 llovizna, pr6 -, pr1 -, fu3 lloviznará, fu1 -"},
    {84, "granizar", "pr3 graniza, su3 granice, pr6 -"},
    {85, "amanecer", "pr3 amanece, su3 amanezca, pr1 -"},
    {86, "llover", "pr3 llueve, su3 llueva, pa3 llovió, pr1 -"},
    {87, "nevar", "pr3 nieva, su3 nieve, pr6 -"},
    {88, "abolir", "pr4 abolimos, pr1 -, pr3 -, pa3 abolió, ip5 abolid"},
    {89, "soler", "pr1 suelo, pr3 suele, im3 solía, fu1 -"},
    {90, "pudrir", "pr1 pudro, pa3 pudrió, fu1 pudriré, ge pudriendo"},
    {91, "podrir", "pr1 pudro, im1 pudría, fu1 pudriré, ge pudriendo, ptms podrido, in podrir"},
    {92, "actuar", "pr1 actúo, pr3 actúa, pr4 actuamos, su3 actúe"},
    {93, "enviar", "pr1 envío, pr4 enviamos, su6 envíen"},
    {94, "aullar", "pr1 aúllo, pr6 aúllan"},
    {95, "aislar", "pr1 aíslo, su1 aísle"},
    {96, "enraizar", "pr1 enraízo, su1 enraíce, pa1 enraicé"},
    {97, "reunir", "pr1 reúno, pr4 reunimos, su3 reúna"},
    {98, "prohibir", "pr1 prohíbo, pr4 prohibimos"},
    {99, "decir", "pr1 digo, pr2 dices, pr4 decimos, pa6 dijeron, fu1 diré, ptms dicho, ip2 di"},
    {99, "contradecir", "pa3 contradijo, fu1 contradiré, ptms contradicho, ip2 contradice"},
    {100, "venir", "pr1 vengo, pr2 vienes, pr4 venimos, pa1 vine, pa3 vino, fu1 vendré, ge viniendo, ip2 ven"},
    {100, "prevenir", "pr1 prevengo, ip2 prevén"},
    {101, "prever", "pr1 preveo, pr2 prevés, pr3 prevé, pr5 prevéis, pr6 prevén, pa1 preví, pa3 previó, "
                    "im1 preveía, su1 prevea, ptms previsto"},
    // Without a prefix the accents of prever and rehacer have nothing to
    // part: ves, vio, hice, deshizo.
    {101, "ver", "pr2 ves, pr3 ve, pr5 veis, pr6 ven, pa1 vi, pa3 vio, pr1 veo, ptms visto"},
    {102, "componer", "pr1 compongo, pa1 compuse, pa3 compuso, fu1 compondré, ptms compuesto, ip2 compón"},
    {103, "obtener", "pr1 obtengo, pr2 obtienes, pa6 obtuvieron, co1 obtendría, ip2 obtén"},
    {104, "rehacer", "pr1 rehago, pa1 rehíce, pa3 rehízo, pa6 rehicieron, fu1 reharé, ptms rehecho, ip2 rehaz"},
    {104, "hacer", "pa1 hice, pa3 hizo, pr1 hago, fu1 haré"},
    {104, "deshacer", "pa1 deshice, pa3 deshizo, ptms deshecho"},
    {105, "balbucir", "pr1 -, su1 -, pr2 balbuces, pa3 balbució, ptfp balbucidas"},
    {106, "delinquir", "pr1 delinco, pr2 delinques, su1 delinca"},
    {107, "yacer", "pr1 yazgo, pr2 yaces, su1 yazga, pa3 yació"},
};

TEST(Conjugation, FormsOfEveryClass) {
  // Sized 108 so that a class number is its own index; slot 0 is not looked at.
  bool seen[108] = {};
  for (const Row& r : kRows) {
    seen[r.cls] = true;
    std::istringstream in(r.forms);
    std::string name, want;
    // Reads two blank-separated tokens per turn, so neither a name nor a form may contain a space:
    // one extra word would shift the later pairs of the row.
    while (in >> name >> want) {
      // The comma sticks to the form because the stream splits at blanks. back() is valid here, as
      // a successful read never leaves want empty; the last pair of a row has no comma to drop.
      if (want.back() == ',') want.pop_back();
      std::string got = vform(r.cls, r.lemma, name);
      // The table is UTF-8 and the generated form Latin-1, so the expected text is converted for
      // the comparison and the actual one converted back for the message. A lone - is compared as
      // it stands: vform returns it when the class lacks the form.
      EXPECT_EQ(got, want == "-" ? "-" : latin1(want))
          << "class " << r.cls << " " << r.lemma << " " << name << ": want " << want << ", got " << utf8(got);
    }
  }
  // Without this a class that has no row would go untested and the loop above would still pass.
  for (int c = 1; c <= 107; ++c) EXPECT_TRUE(seen[c]) << "class " << c << " has no row";
}

// What a form carries besides its text: the row's person and number, the
// participle's agreement, the infinitive left by a class without the form.
TEST(Conjugation, ResultFields) {
  // One record serves the whole test, so each group of checks has to follow the call that filled
  // it.
  qx::sgen::VerbForm f;
  // The digits count three singular persons and then three plural ones, so 4 is person 1 again,
  // with number p.
  vform(1, "cantar", "is4", &f);
  EXPECT_EQ(f.person, '1');
  EXPECT_EQ(f.number, 'p');
  EXPECT_STREQ(f.tense, "is");
  EXPECT_EQ(f.cls, 1);
  vform(1, "cantar", "ptfp", &f);
  EXPECT_EQ(f.gender, 'f');
  EXPECT_EQ(f.number, 'p');
  // Estar's participle is always masculine singular.
  EXPECT_EQ(vform(35, "estar", "ptfp", &f), "estado");
  // The record must describe the form produced and not the one asked for: ptfp asked for f and p,
  // but estado is m and s.
  EXPECT_EQ(f.gender, 'm');
  EXPECT_EQ(f.number, 's');
  EXPECT_EQ(vform(47, "poder", "ptfp", &f), "podido");
  // Class 83 has only third-singular forms, so fu1 cannot be built: made is 0 and the record holds
  // the bare infinitive. The - that vform returns for such a form does not appear in the record.
  vform(83, "lloviznar", "fu1", &f);
  EXPECT_EQ(f.made, 0);
  EXPECT_STREQ(f.form, "lloviznar");
  // Outside the classes and the tense codes: the infinitive.
  for (int cls : {0, 108, -1, 501}) EXPECT_EQ(vform(cls, "cantar", "pr1", &f), "-") << cls;
  // Checks what the last turn of the loop, class 501, left behind: the return value is -, but the
  // record holds the whole lemma.
  EXPECT_STREQ(f.form, "cantar");
  EXPECT_EQ(vform(1, "cantar", "xx1", &f), "-");
}

// Odd lemmas stay inside the record: a lemma of one or two letters, one
// longer than a form may be, the empty one.
TEST(Conjugation, OddLemmas) {
  std::string longl(150, 'a');
  longl += "ar";
  qx::sgen::VerbForm f;
  for (const char* name : {"pr1", "pa3", "is4", "fu5", "ge", "ptfp", "ip2", "ip5", "in"}) {
    // Goes over 9 names, 107 classes and 4 lemmas, 3852 calls, since each class may change a
    // different part of the stem.
    for (int cls = 1; cls <= 107; ++cls) {
      // ar is an ending without a stem, r is shorter than an ending, and the empty string has
      // nothing to strip, so code that steps back from the end of the lemma could run past its
      // start.
      for (const std::string& l : {longl, std::string("ar"), std::string("r"), std::string()}) {
        vform(cls, l, name, &f);
        EXPECT_LT(std::string(f.form).size(), 100u) << cls << " " << name;
      }
    }
  }
  vform(1, longl, "pr1", &f);
  // The 152 letters come back as 98: 97 times a, then o. The person ending is thus still put on
  // after the cut and not lost with the tail of the lemma.
  EXPECT_EQ(std::string(f.form), std::string(97, 'a') + "o");
}

// Each class has one infinitive ending of the four, and the ending tells
// which lemmas it fits.
TEST(Conjugation, EachClassHasOneInfinitiveEnding) {
  const std::string ends[4] = {"ar", "er", "ir", latin1("ír")};
  int count[4] = {};
  for (int c = 1; c <= 107; ++c) {
    int fits = 0;
    for (int e = 0; e < 4; ++e)
      if (qx::sgen::verb_class_fits(c, ("cant" + ends[e]).c_str())) ++fits, ++count[e];
    // Zero would be a class that none of the four endings suits, and two a class whose ending is
    // ambiguous.
    EXPECT_EQ(fits, 1) << "class " << c;
    // ASSERT and not EXPECT: a null must stop the test here, because the ending of class 19 is
    // compared with a std::string further down, which is undefined for a null pointer.
    ASSERT_NE(qx::sgen::verb_ending(c), nullptr) << c;
  }
  // 29, 37, 39 and 2 add up to 107, one for each class, so moving a class to another ending
  // changes two of these counts.
  EXPECT_EQ(count[0], 29);
  EXPECT_EQ(count[1], 37);
  EXPECT_EQ(count[2], 39);
  // These are 19 and 36, the classes of oír and reír in the table above.
  EXPECT_EQ(count[3], 2);
  EXPECT_EQ(qx::sgen::verb_ending(19), latin1("ír"));
  EXPECT_EQ(qx::sgen::verb_ending(0), nullptr);
  // Just past the last class, as 0 is just before the first: both ends of the range give null and
  // not a neighbour's ending.
  EXPECT_EQ(qx::sgen::verb_ending(108), nullptr);
  // Class 1 takes -ar, yet the bare ending is refused: a lemma needs a stem before it.
  EXPECT_FALSE(qx::sgen::verb_class_fits(1, "ar"));
  EXPECT_FALSE(qx::sgen::verb_class_fits(1, nullptr));
}

}  // namespace

#include "gen_es/sverbpriv.h"

namespace {

// The stem vowel changes only the letter it looks for, among the last eight,
// never the first letter, and stays inside the record.
TEST(Conjugation, StemVowel) {
  // The ten-letter words mark the reach: in xexxxxxxxx the e is ninth from the end and stays, in
  // xxexxxxxxx it is eighth and becomes ie. In ent the e is near enough but is the first letter. A
  // letter that does not occur and an empty stem also leave the text as it was.
  struct C { const char* in; int letter; const char* repl; const char* out; } cases[] = {
      {"pens", 'e', "ie", "piens"},     {"cont", 'o', "ue", "cuent"},
      {"ent", 'e', "ie", "ent"},        {"abcdefghij", 'z', "q", "abcdefghij"},
      {"xexxxxxxxx", 'e', "ie", "xexxxxxxxx"}, {"xxexxxxxxx", 'e', "ie", "xxiexxxxxxx"},
      {"", 'e', "ie", ""},
  };
  for (const C& c : cases) {
    qx::sgen::Buf b;
    b.set(c.in);
    qx::sgen::stem_vowel(&b, c.letter, c.repl);
    EXPECT_STREQ(b.s, c.out) << c.in;
  }
  qx::sgen::Buf b;
  b.set(std::string(98, 'p').append("e").c_str());
  // The stem already has 99 characters, with its e at the very end. Six letters in place of that
  // one would make 104, so the first i of the replacement fits, the other five are dropped, and
  // the length stays at 99.
  qx::sgen::stem_vowel(&b, 'e', "iiiiie");
  EXPECT_EQ(b.n, 99);
  EXPECT_EQ(std::string(b.s), std::string(98, 'p') + "i");
}

}  // namespace
