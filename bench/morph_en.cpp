// Analysis speed of the English morphology, beside the Spanish one
// (morph.cpp): cmorph over the words of a generated English text of more
// than 1 MB, written from the forms of a fixture lexicon of a few dozen
// lemmas (regular and irregular inflections, derivations, unknown words),
// in a session whose main lexicon is that fixture. Reports analyses per
// second. Linked against the English-source engine.
#include "bench/morphbench.h"

namespace {

const wchar_t* const kStems[][2] = {
    {L"house", L"n (sn house1) < v (sn house2) (obj n)"},
    {L"child", L"n h (sn child1)"},
    {L"box", L"n (sn box1)"},
    {L"fly", L"n (sn fly1) < v (sn fly2)"},
    {L"nation", L"n (sn nation1)"},
    {L"government", L"n (sn government1)"},
    {L"city", L"n (sn city1)"},
    {L"dog", L"n (sn dog1)"},
    {L"happy", L"adj (sn happy1)"},
    {L"big", L"adj (sn big1)"},
    {L"good", L"adj (sn good1)"},
    {L"easy", L"adj (sn easy1)"},
    {L"new", L"adj (sn new1)"},
    {L"hope", L"n (sn hope1) < v (sn hope2) (obj n)"},
    {L"walk", L"v (sn walk1) < n (sn walk2)"},
    {L"love", L"v (sn love1) (obj n) < n (sn love2)"},
    {L"stop", L"v (sn stop1) (obj n) < n (sn stop2)"},
    {L"try", L"v (sn try1) (obj n)"},
    {L"elect", L"v (sn elect1) (obj n)"},
    {L"open", L"v (sn open1) (obj n) < adj (sn open2)"},
    {L"go", L"v (sn go1) (comp lo)"},
    {L"take", L"v (sn take1) (obj n)"},
    {L"see", L"v (sn see1) (obj n)"},
    {L"do", L"v (sn do1) (auxcomp binf) < v (sn do2) (obj n)"},
    {L"have", L"v (sn have1) (obj n)"},
    {L"can", L"modal (sn can1) < n (sn can2)"},
    {L"the", L"det (sn the1)"},
    {L"of", L"prep (sn of1)"},
    {L"in", L"prep (sn in1)"},
    {L"and", L"conj (sn and1)"},
    {L"very", L"adv (sn very1)"},
    {L"be", L"v (sn be1) (pred a)"},
    {L"is", L"(vsg be)"},
};

const wchar_t* const kForms[] = {
    L"house",    L"houses",     L"House",      L"child",       L"children",   L"boxes",     L"flies",
    L"nations",  L"government", L"governments", L"cities",     L"dogs",       L"happy",     L"happier",
    L"happiest", L"happily",    L"happiness",  L"unhappiness", L"bigger",     L"biggest",   L"better",
    L"best",     L"easily",     L"newer",      L"hopeless",    L"hopelessness", L"hoped",   L"hoping",
    L"walk",     L"walks",      L"walked",     L"walking",     L"loved",      L"loving",    L"lovable",
    L"stopped",  L"stopping",   L"tried",      L"tries",       L"re-elected", L"reelect",   L"unopened",
    L"went",     L"gone",       L"goes",       L"going",       L"took",       L"taken",     L"saw",
    L"seen",     L"did",        L"does",       L"done",        L"had",        L"has",       L"could",
    L"the",      L"of",         L"in",         L"and",         L"very",       L"is",        L"THE",
    L"counterattack", L"zzxq",  L"television", L"internet",    L"Madrid",
};

qxbench::MorphFixture& fixture() {
  static qxbench::MorphFixture f(kStems, kForms);
  return f;
}

void BM_cmorph_en(benchmark::State& state) { qxbench::run_words(state, fixture()); }
BENCHMARK(BM_cmorph_en);

void BM_cmorph_en_text(benchmark::State& state) { qxbench::run_text(state, fixture()); }
BENCHMARK(BM_cmorph_en_text)->Unit(benchmark::kMillisecond);

}  // namespace
