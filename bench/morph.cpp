// Analysis speed of the Spanish morphology: cmorph over the words of a
// generated Spanish text of more than 1 MB, written from the forms of a
// fixture lexicon of a few dozen stems (with some unknown words), in a
// session whose main lexicon is that fixture. Reports analyses per second.
#include "bench/morphbench.h"

namespace {

// Supplies the Spanish data for two morphology benchmarks: a table of lexicon entries and a list
// of inflected words to analyse. Both tables go into one MorphFixture, built on first use and
// shared, and the timing itself is left to run_words and run_text. Each row here pairs a headword
// with its entry text. Rows may share a mor_code, as niño and perro do with 952, while "es" has
// none and names ser instead, which has its own row.
const wchar_t* const kStems[][2] = {
    {L"casa", L"n (mor_code 910) (sn casa1)"},        {L"niño", L"n (mor_code 952) (sn niño1)"},
    {L"libro", L"n (mor_code 909) (sn libro1)"},      {L"nación", L"n (mor_code 922) (sn nación1)"},
    {L"ciudad", L"n (mor_code 912) (sn ciudad1)"},    {L"perro", L"n (mor_code 952) (sn perro1)"},
    {L"rápido", L"adj (mor_code 501) (sn rápido1)"},  {L"grande", L"adj (mor_code 503) (sn grande1)"},
    {L"fácil", L"adj (mor_code 503) (sn fácil1)"},    {L"nuevo", L"adj (mor_code 501) (sn nuevo1)"},
    {L"hablar", L"v (mor_code 1) (sn hablar1)"},      {L"comer", L"v (mor_code 2) (sn comer1) (obj n)"},
    {L"vivir", L"v (mor_code 3) (sn vivir1)"},        {L"pensar", L"v (mor_code 4) (sn pensar1)"},
    {L"contar", L"v (mor_code 8) (sn contar1)"},      {L"pedir", L"v (mor_code 11) (sn pedir1)"},
    {L"dormir", L"v (mor_code 13) (sn dormir1)"},     {L"conocer", L"v (mor_code 14) (sn conocer1)"},
    {L"dar", L"v (mor_code 1) (sn dar1) (iobj n)"},   {L"decir", L"v (mor_code 99) (sn decir1)"},
    {L"venir", L"v (mor_code 100) (sn venir1)"},      {L"tener", L"v (mor_code 103) (sn tener1)"},
    {L"jugar", L"v (mor_code 70) (sn jugar1)"},       {L"seguir", L"v (mor_code 73) (sn seguir1)"},
    {L"el", L"det (mor_code 210) def (sn el1)"},      {L"de", L"prep (sn de1)"},
    {L"en", L"prep (sn en1)"},                        {L"y", L"conj (sn y1)"},
    {L"muy", L"adv (sn muy1)"},                       {L"ser", L"v (mor_code 30) (sn ser1)"},
    {L"es", L"(vpers3 ser) (mor vpres vind sg)"},     {L"ir", L"v (mor_code 31) (sn ir1)"},
};

// The mix covers different kinds of work: plain plurals (casas), stem changes (pienso beside
// pensar), attached pronouns (dámelo), capitals (MADRID) and a missing accent (nacion beside
// nación). Words such as zzxq and internet have no row in kStems, so lookups that fail are timed
// too.
const wchar_t* const kForms[] = {
    L"casa", L"casas", L"Casa", L"niño", L"niña", L"niños", L"niñas", L"libros", L"naciones", L"nacion",
    L"ciudades", L"perros", L"rápido", L"rápidas", L"rápidamente", L"grandes", L"fácilmente", L"nuevos",
    L"hablo", L"hablas", L"habla", L"hablamos", L"hablaron", L"hablaba", L"hablábamos", L"hablaré",
    L"hablaría", L"hablando", L"hablado", L"como", L"comes", L"comieron", L"comía", L"comiendo", L"vivimos",
    L"vivió", L"pienso", L"piensan", L"pensamos", L"cuento", L"cuentan", L"pido", L"pidió", L"pidiendo",
    L"duermo", L"durmió", L"conozco", L"conoces", L"dámelo", L"darme", L"dijeron", L"digo", L"diré",
    L"vino", L"vengo", L"vendrá", L"tuvieron", L"tengo", L"tiene", L"juego", L"jugué", L"sigo", L"siguió",
    L"el", L"de", L"en", L"y", L"muy", L"es", L"vámonos", L"antiautoritario", L"MADRID", L"gatito",
    L"superhéroes", L"casita", L"zzxq", L"televisores", L"computadora", L"internet",
};

// The static is constructed at the first call, which is evaluated as an argument before run_words
// or run_text starts, so building it stays outside their loops. Whichever benchmark runs second
// reuses it.
qxbench::MorphFixture& fixture() {
  static qxbench::MorphFixture f(kStems, kForms);
  return f;
}

void BM_cmorph(benchmark::State& state) { qxbench::run_words(state, fixture()); }
BENCHMARK(BM_cmorph);

// The unit set below changes only how times are printed, not what is measured.
void BM_cmorph_text(benchmark::State& state) { qxbench::run_text(state, fixture()); }
BENCHMARK(BM_cmorph_text)->Unit(benchmark::kMillisecond);

}  // namespace
