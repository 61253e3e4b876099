// Slot and option accessors over slot records, open slots and slot frames
// of hand-made phrases.
#include <gtest/gtest.h>

#include <functional>

#include "parser/slotacc.h"
#include "phfixture.h"

using namespace qx;
using namespace qx::phtest;

namespace {

// A verb with open slots: obj (optional; options n, fin), iobj
// (obligatory; option p with "a", a free n), p (obligatory; p with "de"
// and "en" and a test term).
struct VerbPh {
  slotopt *n, *fin, *pa, *pde, *n2;
  slot *obj, *iobj, *pobj;
  phrase *verb, *bare, *filler;
};

VerbPh make(PhSession& s) {
  VerbPh v{};
  v.n = Slotopt(s.g, L"n ==> noun (st h)");
  v.fin = Slotopt(s.g, L"fin ==> verb vfin");
  v.pa = Slotopt(s.g, L"p ==> (p a)");
  v.n2 = Slotopt(s.g, L"n ==> noun");
  v.pde = Slotopt(s.g, L"p ==> (p de) (st lugar)");
  v.pde->preps = s.SL({L"de", L"en"});
  v.obj = mkslot(s.g, a_obj, 2, nullptr, 0, s.L({v.n, v.fin}), nullptr);
  v.iobj = mkslot(s.g, a_iobj, 2, nullptr, 1, s.L({v.pa, v.n2}), nullptr);
  v.pobj = mkslot(s.g, a_p, 2, nullptr, 1, s.L({v.pde}), nullptr);
  v.bare = wordph(s, {.wid = 2, .word = L"da", .cit = L"dar", .pos = a_verb});
  v.verb = withslots(s, v.bare, s.L({v.obj, v.iobj, v.pobj}));
  v.filler = wordph(s, {.wid = 3, .word = L"libro"});
  // The head's slot frame: obj filled, iobj and p open.
  v.verb->head->frame = s.L({mkslotph(s.g, v.obj, v.filler), mkslotph(s.g, v.iobj, nullptr),
                             mkslotph(s.g, v.pobj, nullptr)});
  return v;
}

TEST(Slotacc, CaseTable) {
  PhSession s;
  VerbPh v = make(s);
  struct Row {
    const char* name;
    std::function<int(const VerbPh&)> fn;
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
  for (const Row& r : rows) EXPECT_EQ(r.fn(v), r.want) << r.name;
}

TEST(Slotacc, GetslotoptAndAdvparticles) {
  PhSession s;
  VerbPh v = make(s);
  slot* got = v.obj;
  EXPECT_EQ(getslotopt(v.verb, a_iobj, a_n, &got), 1);
  EXPECT_EQ(got, v.iobj);
  EXPECT_EQ(getslotopt(v.verb, a_iobj, a_fin, &got), 0);
  EXPECT_EQ(got, v.iobj);
  // Neither grammar has adverb particles yet.
  EXPECT_EQ(Eadvopt(s.g, v.verb, L"a"), 0);
}

TEST(Slotacc, AlleprepoptsJoinsThePrepositionLists) {
  PhSession s;
  VerbPh v = make(s);
  list* l = alleprepopts(s.g, v.verb);
  ASSERT_EQ(length(l), 3);
  EXPECT_STREQ(l->s, L"a");
  EXPECT_STREQ(l->next->s, L"de");
  EXPECT_STREQ(l->next->next->s, L"en");
  EXPECT_EQ(l->next, v.pde->preps);  // the last piece is shared
  EXPECT_EQ(alleprepopts(s.g, v.bare), nullptr);
}

TEST(Slotacc, Citest) {
  PhSession s;
  list* de_en = s.SL({L"de", L"en"});
  EXPECT_EQ(citest(de_en, nullptr), 1);
  EXPECT_EQ(citest(nullptr, s.SL({L"de"})), 1);
  EXPECT_EQ(citest(de_en, s.SL({L"en", L"de"})), 1);
  EXPECT_EQ(citest(de_en, s.SL({L"en", L"con"})), 0);
  EXPECT_EQ(citest(de_en, s.SL({L"De"})), 0);  // exact text
}

}  // namespace
