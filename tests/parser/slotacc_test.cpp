// Slot and option accessors over slot records, open slots and slot frames
// of hand-made phrases.
#include <gtest/gtest.h>

#include <functional>

#include "parser/slotacc.h"
#include "segfixture.h"

using namespace qx;
using namespace qx::phtest;

namespace {

// A verb with open slots: obj (optional; options n, fin), iobj
// (obligatory; option p with "a", a free n), p (obligatory; p with "de"
// and "en" and a test term).
struct VerbPh {
  slotopt *n, *fin, *pa, *pde, *n2;
  slot *obj, *iobj, *pobj;
  // The verb is built from bare, which itself keeps no slots and so serves as the empty case;
  // filler is the noun that fills obj in the frame.
  phrase *verb, *bare, *filler;
};

// Builds the phrases by hand, so a test depends only on the slot records written here and not on a
// lexicon or a parse.
VerbPh make(PhSession& s) {
  VerbPh v{};
  v.n = Slotopt(s.g, L"n ==> noun (st h)");
  v.fin = Slotopt(s.g, L"fin ==> verb vfin");
  v.pa = Slotopt(s.g, L"p ==> (p a)");
  v.n2 = Slotopt(s.g, L"n ==> noun");
  v.pde = Slotopt(s.g, L"p ==> (p de) (st lugar)");
  // The list is set by hand because the option text names only "de". The "en" rows and the
  // three-piece preposition list depend on this line; pa keeps just the "a" from its own text.
  v.pde->preps = s.SL({L"de", L"en"});
  // The fifth argument is the obligatory flag: 0 here, 1 for iobj and pobj. The eobslot, eobslopt
  // and frslotob rows turn on that difference.
  v.obj = mkslot(s.g, a_obj, 2, nullptr, 0, s.L({v.n, v.fin}), nullptr);
  v.iobj = mkslot(s.g, a_iobj, 2, nullptr, 1, s.L({v.pa, v.n2}), nullptr);
  v.pobj = mkslot(s.g, a_p, 2, nullptr, 1, s.L({v.pde}), nullptr);
  v.bare = wordph(s, {.wid = 2, .word = L"da", .cit = L"dar", .pos = a_verb});
  // Slot order matters: alleprepopts is expected to give iobj's "a" before pobj's "de" and "en".
  v.verb = withslots(s, v.bare, s.L({v.obj, v.iobj, v.pobj}));
  v.filler = wordph(s, {.wid = 3, .word = L"libro"});
  // The head's slot frame: obj filled, iobj and p open.
  v.verb->head->frame = s.L({mkslotph(s.g, v.obj, v.filler), mkslotph(s.g, v.iobj, nullptr),
                             mkslotph(s.g, v.pobj, nullptr)});
  return v;
}

// An option counts as free when it has neither a test nor prepositions: n of obj has (st h) and
// gives 0, p of iobj has "a" and gives 0, while fin gives 1 although it asks for vfin. For
// ebslotopt the slot passed in is left out of the search, so iobj finds no second iobj. The last
// argument of frslotob is the obligatory value to match, and -1 in frslotopt accepts every part of
// speech.
TEST(Slotacc, CaseTable) {
  PhSession s;
  VerbPh v = make(s);
  struct Row {
    const char* name;
    // The phrases come in as an argument, so the lambdas need no captures and the call is made in
    // the loop, not while the table is built.
    std::function<int(const VerbPh&)> fn;
    // Compared for equality, so an accessor must answer exactly 1, not just something nonzero.
    int want;
  } rows[] = {
      {"hasopt obj n", [](const VerbPh& v) { return hasopt(v.obj, a_n); }, 1},
      {"hasopt obj p", [](const VerbPh& v) { return hasopt(v.obj, a_p); }, 0},
      {"hasfreeopt obj n (a test)", [](const VerbPh& v) { return hasfreeopt(v.obj, a_n); }, 0},
      {"hasfreeopt obj fin", [](const VerbPh& v) { return hasfreeopt(v.obj, a_fin); }, 1},
      {"hasfreeopt iobj n", [](const VerbPh& v) { return hasfreeopt(v.iobj, a_n); }, 1},
      {"hasfreeopt iobj p (prepositions)", [](const VerbPh& v) { return hasfreeopt(v.iobj, a_p); }, 0},
      {"hasslopt", [](const VerbPh& v) { return hasslopt(v.verb->slots, a_iobj, a_p); }, 1},
      {"hasslopt none", [](const VerbPh& v) { return hasslopt(v.verb->slots, a_obj, a_p); }, 0},
      {"eslot obj", [](const VerbPh& v) { return eslot(v.verb, a_obj); }, 1},
      {"eslot comp", [](const VerbPh& v) { return eslot(v.verb, a_comp); }, 0},
      {"eobslot obj (optional)", [](const VerbPh& v) { return eobslot(v.verb, a_obj); }, 0},
      {"eobslot iobj", [](const VerbPh& v) { return eobslot(v.verb, a_iobj); }, 1},
      {"eslotopt", [](const VerbPh& v) { return eslotopt(v.verb, a_obj, a_fin); }, 1},
      {"freeslotopt iobj n", [](const VerbPh& v) { return freeslotopt(v.verb, a_iobj, a_n); }, 1},
      {"freeslotopt p p", [](const VerbPh& v) { return freeslotopt(v.verb, a_p, a_p); }, 0},
      {"eobslopt iobj p", [](const VerbPh& v) { return eobslopt(v.verb, a_iobj, a_p); }, 1},
      {"eobslopt obj n", [](const VerbPh& v) { return eobslopt(v.verb, a_obj, a_n); }, 0},
      {"ebslotopt other", [](const VerbPh& v) { return ebslotopt(v.verb, v.obj, a_iobj, a_p); }, 1},
      {"ebslotopt itself", [](const VerbPh& v) { return ebslotopt(v.verb, v.iobj, a_iobj, a_p); }, 0},
      {"eprepopt en", [](const VerbPh& v) { return eprepopt(v.verb, L"en"); }, 1},
      {"eprepopt a", [](const VerbPh& v) { return eprepopt(v.verb, L"a"); }, 1},
      {"eprepopt con", [](const VerbPh& v) { return eprepopt(v.verb, L"con"); }, 0},
      {"eslot on no slots", [](const VerbPh& v) { return eslot(v.bare, a_obj); }, 0},
      // Slot frame.
      {"frslot p", [](const VerbPh& v) { return frslot(v.verb, a_p); }, 1},
      {"frslot comp", [](const VerbPh& v) { return frslot(v.verb, a_comp); }, 0},
      {"frslotfilled obj", [](const VerbPh& v) { return frslotfilled(v.verb, a_obj); }, 1},
      {"frslotfilled iobj", [](const VerbPh& v) { return frslotfilled(v.verb, a_iobj); }, 0},
      {"frslotob iobj 1", [](const VerbPh& v) { return frslotob(v.verb, a_iobj, 1); }, 1},
      {"frslotob obj 1", [](const VerbPh& v) { return frslotob(v.verb, a_obj, 1); }, 0},
      {"frslotob obj 0", [](const VerbPh& v) { return frslotob(v.verb, a_obj, 0); }, 1},
      {"frslotopt obj fin verb", [](const VerbPh& v) { return frslotopt(v.verb, a_obj, a_fin, a_verb); }, 1},
      {"frslotopt obj fin noun", [](const VerbPh& v) { return frslotopt(v.verb, a_obj, a_fin, a_noun); }, 0},
      {"frslotopt p p any", [](const VerbPh& v) { return frslotopt(v.verb, a_p, a_p, -1); }, 1},
      {"frslotopt p p prep", [](const VerbPh& v) { return frslotopt(v.verb, a_p, a_p, a_prep); }, 1},
      {"frempty filled", [](const VerbPh& v) { return frempty(v.verb); }, 0},
      {"frempty no frame", [](const VerbPh& v) { return frempty(v.filler); }, 1},
  };
  // All rows share one set of phrases. The const reference does not protect what its pointers lead
  // to, so an accessor that wrote to a phrase would disturb the rows after it.
  for (const Row& r : rows) EXPECT_EQ(r.fn(v), r.want) << r.name;
}

TEST(Slotacc, GetslotoptAndAdvparticles) {
  PhSession s;
  VerbPh v = make(s);
  // Starts at a different slot from the one expected, so that the write through the pointer shows.
  slot* got = v.obj;
  EXPECT_EQ(getslotopt(v.verb, a_iobj, a_n, &got), 1);
  EXPECT_EQ(got, v.iobj);
  // The option fin belongs to obj, not iobj, so this misses. After a miss got still holds the
  // earlier hit, and a caller must go by the return value.
  EXPECT_EQ(getslotopt(v.verb, a_iobj, a_fin, &got), 0);
  EXPECT_EQ(got, v.iobj);
  // Neither grammar has adverb particles yet.
  EXPECT_EQ(Eadvopt(s.g, v.verb, L"a"), 0);
}

TEST(Slotacc, AlleprepoptsJoinsThePrepositionLists) {
  PhSession s;
  VerbPh v = make(s);
  list* l = alleprepopts(s.g, v.verb);
  // Three pieces: "a" from iobj, "de" and "en" from pobj. Options without prepositions, such as
  // both of obj's, add nothing.
  ASSERT_EQ(length(l), 3);
  EXPECT_STREQ(l->s, L"a");
  EXPECT_STREQ(l->next->s, L"de");
  EXPECT_STREQ(l->next->next->s, L"en");
  EXPECT_EQ(l->next, v.pde->preps);  // the last piece is shared
  EXPECT_EQ(alleprepopts(s.g, v.bare), nullptr);
}

// The first list holds the permitted words, the second the words asked for. Each word asked for
// must be permitted, and a null list on either side passes.
TEST(Slotacc, Citest) {
  PhSession s;
  list* de_en = s.SL({L"de", L"en"});
  EXPECT_EQ(citest(de_en, nullptr), 1);
  EXPECT_EQ(citest(nullptr, s.SL({L"de"})), 1);
  // Order does not count; in the next check one word outside the list, "con", is enough to fail.
  EXPECT_EQ(citest(de_en, s.SL({L"en", L"de"})), 1);
  EXPECT_EQ(citest(de_en, s.SL({L"en", L"con"})), 0);
  EXPECT_EQ(citest(de_en, s.SL({L"De"})), 0);  // exact text
}

}  // namespace

// ---- Readings of words in the chart ----

namespace {

// "mira el cuadro": word 1 has three readings (verb with optional obj fin,
// verb with obligatory iobj n and p de/en, noun without slots); word 3 a
// multiword reading over words 2..3 that has a slot and a single one
// that has none.
struct Readings {
  // The plain noun phrases from segment, with index 0 null. They stay usable for over() after the
  // chart lists below are replaced.
  std::vector<phrase*> w;
  phrase *v1, *v2, *n1, *mw, *one;
};

Readings readings(PhSession& s) {
  Readings r{};
  // Must come first: segment clears the chart and files one noun for each word, which would wipe
  // out the readings set below.
  r.w = segment(s, L"mira el cuadro");
  sgh* g = s.g;
  slotopt* fin = Slotopt(g, L"fin ==> verb");
  slotopt* n = Slotopt(g, L"n ==> noun");
  slotopt* p = Slotopt(g, L"p ==> (p de)");
  p->preps = s.SL({L"de", L"en"});
  phrase* base = wordph(s, {.wid = 1, .word = L"mira", .cit = L"mirar", .pos = a_verb});
  r.v1 = withslots(s, base, s.L({mkslot(g, a_obj, 1, nullptr, 0, s.L({fin}), nullptr)}));
  // Starts from the same base as v1 but with other slots, so a question about mira can be answered
  // by one verb reading and not the other.
  r.v2 = withslots(s, base,
                   s.L({mkslot(g, a_iobj, 1, nullptr, 1, s.L({n}), nullptr),
                        mkslot(g, a_p, 1, nullptr, 0, s.L({p}), nullptr)}));
  r.n1 = wordph(s, {.wid = 1, .word = L"mira"});
  g->chart.wphs[1] = s.L({r.v1, r.v2, r.n1});
  // Covers words 2..3 (lb 1, rb 3) but carries word number 3, which is why it is filed at position
  // 3 next to the single word.
  r.mw = withslots(s, wordph(s, {.wid = 3, .word = L"el cuadro", .lb = 1, .rb = 3}),
                   s.L({mkslot(g, a_nobj, 3, nullptr, 1, s.L({n}), nullptr)}));
  r.one = wordph(s, {.wid = 3, .word = L"cuadro"});
  g->chart.wphs[3] = s.L({r.mw, r.one});
  g->chart.wphs[2] = nullptr;  // "el" absorbed by the multiword
  return r;
}

TEST(Slotacc, ReadingsOfTheHeadWord) {
  PhSession s;
  Readings r = readings(s);
  sgh* g = s.g;
  phrase* vp = over(s, r.w, 0, 3, 1);  // a phrase headed by mira
  // Replaces the plain noun head from segment. The accessors still look at every reading of mira:
  // iobj is found although only v2 has it and the head is v1's.
  vp->head = r.v1->head;
  list* de = s.SL({L"de"});
  struct Row {
    const char* name;
    // Holds the result itself, so every accessor has already run when the loop starts. In the
    // rows, Head2slotopt finds obj/fin in v1 and iobj/n in v2, so the two pairs may come from
    // different readings.
    int got, want;
  } rows[] = {
      {"Hdslot obj", Hdslot(g, vp, a_obj), 1},
      {"Hdslot comp", Hdslot(g, vp, a_comp), 0},
      {"Headslotopt iobj n", Headslotopt(g, vp, a_iobj, a_n), 1},
      {"Headslotopt obj n", Headslotopt(g, vp, a_obj, a_n), 0},
      {"Headopt fin", Headopt(g, vp, a_fin), 1},
      {"Headopt inf", Headopt(g, vp, a_inf), 0},
      {"Headobslot iobj", Headobslot(g, vp, a_iobj), 1},
      {"Headobslot obj", Headobslot(g, vp, a_obj), 0},
      {"Hdoptslot obj", Hdoptslot(g, vp, a_obj), 1},
      {"Hdoptslot iobj", Hdoptslot(g, vp, a_iobj), 0},
      {"Hdprepopt de", Hdprepopt(g, vp, de), 1},
      {"Hdprepopt de con", Hdprepopt(g, vp, s.SL({L"de", L"con"})), 0},
      {"Hdprepopt no words", Hdprepopt(g, vp, nullptr), 1},  // still needs a preposition list
      {"Hdposprepopt verb en", Hdposprepopt(g, vp, a_verb, L"en"), 1},
      {"Hdposprepopt noun en", Hdposprepopt(g, vp, a_noun, L"en"), 0},
      {"Hdoptcite en", Hdoptcite(g, vp, L"en"), 1},
      {"Hdoptcite a", Hdoptcite(g, vp, L"a"), 0},
      {"Headsatslots verb", Headsatslots(g, vp, a_verb), 1},  // v1: obj is optional
      {"Headsatslots noun", Headsatslots(g, vp, a_noun), 1},  // no slots at all
      {"Headsatslots adj", Headsatslots(g, vp, a_adj), 0},
      {"Head2slotopt two readings", Head2slotopt(g, vp, a_obj, a_fin, a_iobj, a_n), 1},
      {"Head2slotopt missing", Head2slotopt(g, vp, a_obj, a_fin, a_iobj, a_fin), 0},
      {"Nheadslotopt 1", Nheadslotopt(g, 1, a_p, a_p), 1},
      {"Nheadslotopt 3 multiword", Nheadslotopt(g, 3, a_nobj, a_n), 1},
      {"Nheadslotopt 4", Nheadslotopt(g, 4, a_nobj, a_n), 0},
  };
  for (const Row& row : rows) EXPECT_EQ(row.got, row.want) << row.name;
  // The head word cuadro alone: the multiword reading over 1..3 is not one of its readings.
  phrase* np = over(s, r.w, 1, 3, 3);
  np->head = r.one->head;
  // Position 3 does hold a reading with nobj, but its span differs from that of the head, so it is
  // passed over.
  EXPECT_EQ(Hdslot(g, np, a_nobj), 0);
  // Only the head changes, not the span of np or the word number, and the answer turns to 1: the
  // choice follows the head's own span.
  np->head = r.mw->head;
  EXPECT_EQ(Hdslot(g, np, a_nobj), 1);
  // A head beyond the segment has no readings.
  np->head = wordph(s, {.wid = 5, .word = L"x"})->head;
  // Position 5 lies past the three words. A noun without slots would count as satisfied, so 0
  // shows that no reading was found.
  EXPECT_EQ(Headsatslots(g, np, a_noun), 0);
}

TEST(Slotacc, ReadingsOfThePreviousWord) {
  PhSession s;
  Readings r = readings(s);
  sgh* g = s.g;
  // A phrase over word 3 alone: position 2 has no readings, so the
  // previous word is mira.
  phrase* p = over(s, r.w, 2, 3, 3);
  // The phrase begins after word 2, whose list is null, so the search goes on to position 1. There
  // v2 supplies iobj with n, and v1 supplies fin for the next check.
  EXPECT_EQ(Prevslotopt(g, p, a_iobj, a_n), 1);
  EXPECT_EQ(Prevopt(g, p, a_fin), 1);
  EXPECT_EQ(Prevopt(g, p, a_inf), 0);
  // With lb 0 there is no position to step back to, and the answer is 0.
  phrase* first = over(s, r.w, 0, 1, 1);  // nothing before it
  EXPECT_EQ(Prevopt(g, first, a_fin), 0);
}

}  // namespace
