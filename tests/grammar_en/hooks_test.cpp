// The English parser hooks of the set-up: fronted phrases, extractable
// slots, open slots a filler may leave, pruning classes, the valency gap.
#include "base/slotopt.h"
#include "tests/grammar_en/entest.h"

namespace qx::entest {
namespace {

// Calls the parser hooks directly on hand-made slots, phrases and feature sets, and compares their
// return values with small tables. Each test creates its own EnHandle, so no chart or feature
// state passes from one to the next. Most hooks are judged on a single phrase or slot, or on a
// pair. The valency test instead builds verbs with frames and modifiers, because valadjust adds up
// its result over a whole tree.
TEST(EnHooks, ExtractableSlots) {
  EnHandle h;
  for (int s : {a_subj, a_obj, a_iobj, a_comp, a_pred, a_auxcomp, a_objprep})
    EXPECT_EQ(extslot(mkslot(h.g, s, 1, nullptr, 0, nullptr, nullptr), nullptr), 1) << N(atint_st(h.g, s));
  // A slot close to an accepted one is still refused: a_obj may be extracted, a_obj1 may not.
  for (int s : {a_obj1, a_nobj, a_sccomp, a_vadv, a_nrel})
    EXPECT_EQ(extslot(mkslot(h.g, s, 1, nullptr, 0, nullptr, nullptr), nullptr), 0) << N(atint_st(h.g, s));
  EXPECT_EQ(extslot(nullptr, nullptr), 0);
}

TEST(EnHooks, FrontedPhrases) {
  EnHandle h;
  // The three verb heads differ only in their features, so a change of result between rows with
  // the same left phrase comes from finiteness or from a_q.
  phrase* fin = h.P(2, L"see", h.F(a_verb, {a_vfin, a_vpast}));
  phrase* finq = h.P(2, L"see", h.F(a_verb, {a_vfin, a_q}));
  phrase* inf = h.P(2, L"see", h.F(a_verb, {a_vinf}));
  phrase* noun = h.P(2, L"dog", h.F(a_noun, {a_cn}));
  struct Case {
    const char* what;
    phrase* left;
    phrase* head;
    // fronted depends on the left phrase and the head together, nonwh on the left phrase alone.
    // That is why "that" before a question expects 0 and 1.
    int fronted, nonwh;
  } cases[] = {
      {"wh pronoun before a finite verb", h.P(1, L"what", h.F(a_noun, {a_pron, a_wh})), fin, 1, 0},
      {"that before a finite verb", h.P(1, L"that", h.F(a_noun, {a_pron})), fin, 1, 1},
      {"that before a question", h.P(1, L"that", h.F(a_noun, {a_pron})), finq, 0, 1},
      {"wh adverb before a non-finite verb", h.P(1, L"when", h.F(a_adv, {a_wh})), inf, 0, 0},
      {"wh adverb before a finite verb", h.P(1, L"when", h.F(a_adv, {a_wh})), fin, 1, 0},
      {"wh preposition phrase", h.P(1, L"in", h.F(a_prep, {a_wh})), fin, 1, 0},
      {"wh adjective", h.P(1, L"how", h.F(a_adj, {a_wh})), fin, 1, 0},
      {"plain noun", h.P(1, L"John", h.F(a_noun, {a_propn})), fin, 0, 0},
      {"plain adverb", h.P(1, L"then", h.F(a_adv, {})), fin, 0, 0},
      {"wh determiner", h.P(1, L"which", h.F(a_det, {a_wh})), fin, 0, 0},
      {"head not a verb", h.P(1, L"what", h.F(a_noun, {a_pron, a_wh})), noun, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(xmodifier(h.g, c.left, c.head), c.fronted) << c.what;
    EXPECT_EQ(nonwhxmod(h.g, c.left), c.nonwh) << c.what;
    // xamodifier must refuse every row, including those that xmodifier accepts.
    EXPECT_EQ(xamodifier(h.g, 0, c.left, c.head), 0) << c.what;
  }
}

TEST(EnHooks, OpenSlotsAFillerMayLeave) {
  EnHandle h;
  // part and prep differ only in a_partf, and advpart has a_partf but is an adverb. Together they
  // show that a_lo needs both the preposition and the particle feature.
  phrase* part = h.P(2, L"up", h.F(a_prep, {a_partf}));
  phrase* prep = h.P(2, L"in", h.F(a_prep, {}));
  phrase* advpart = h.P(2, L"away", h.F(a_adv, {a_partf}));
  slot* obj = mkslot(h.g, a_obj, 2, nullptr, 1, nullptr, nullptr);
  slot* objprep = mkslot(h.g, a_objprep, 2, nullptr, 1, nullptr, nullptr);
  struct Case {
    const char* what;
    phrase* f;
    slot* open;
    int opt, want;
  } cases[] = {
      {"particle as lo", part, objprep, a_lo, 1},  {"particle as pt", part, objprep, a_pt, 1},
      {"particle as p", part, objprep, a_p, 0},    {"plain preposition as lo", prep, objprep, a_lo, 0},
      {"adverb particle as lo", advpart, objprep, a_lo, 0},
      {"participle leaves obj", h.P(2, L"seen", h.F(a_verb, {a_ven})), obj, a_en, 1},
      {"participle and another slot", h.P(2, L"seen", h.F(a_verb, {a_ven})), objprep, a_en, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(satixception(h.g, c.f, c.open, c.opt), c.want) << c.what;
}

TEST(EnHooks, PruningClasses) {
  EnHandle h;
  struct Case {
    int pos;
    std::initializer_list<int> feas;
    // For a verb the class is a bit set: 0x001 in each row, plus 0x400 with a_vpass and 0x800 with
    // a_vsubj, so both give 0xC01. a_le3 adds nothing. For the other parts of speech it is the
    // part of speech itself.
    int cls;
  } cases[] = {
      {a_verb, {a_vfin}, 0x001},           {a_verb, {a_vpass}, 0x401},          {a_verb, {a_vsubj}, 0x801},
      {a_verb, {a_vpass, a_vsubj, a_le3}, 0xC01}, {a_noun, {a_cn, a_pl}, a_noun}, {a_adj, {a_le3}, a_adj},
      {a_incomplete, {a_ri}, a_incomplete},
  };
  for (const Case& c : cases) {
    feaset f = h.F(c.pos, c.feas);
    EXPECT_EQ(evalfeature(h.g, &f), c.cls);
  }
}

// A verb with a noun-phrase indirect object and an empty obj slot.
TEST(EnHooks, ValencyGapAtEachVerb) {
  EnHandle h;
  sgh* g = h.g;
  // Builds "give" at wid with "him" at wid + 1 and, if objfilled, "book" at wid + 2. ioslot and
  // ioopt set how "him" is attached, which decides whether it counts as an indirect object.
  auto verb = [&](int wid, bool objfilled, int ioslot, int ioopt) {
    phrase* v = h.P(wid, L"give", h.F(a_verb, {a_vfin}));
    slot* obj = mkslot(g, a_obj, wid, nullptr, 0, nullptr, nullptr);
    phrase* o = objfilled ? h.P(wid + 2, L"book", h.F(a_noun, {a_cn})) : nullptr;
    // The frame lists only the obj slot, and a null filler o is what leaves it open.
    v->head->frame = Mklist(PR(g), mkslotph(g, obj, o), nullptr);
    h.right(v, h.M(ioslot, ioopt, h.P(wid + 1, L"him", h.F(a_noun, {a_pron}))));
    return v;
  };
  EXPECT_EQ(valadjust(verb(1, false, a_iobj, a_n)), 0.5);
  // A complement slot counts as an indirect object when its option is a_io; with a_n, tested
  // below, it does not.
  EXPECT_EQ(valadjust(verb(1, false, a_comp, a_io)), 0.5);
  EXPECT_EQ(valadjust(verb(1, true, a_iobj, a_n)), 0.0);
  EXPECT_EQ(valadjust(verb(1, false, a_iobj, a_rflx)), 0.0);
  EXPECT_EQ(valadjust(verb(1, false, a_comp, a_n)), 0.0);
  // Each verb of the tree counts: a gap below a gap.
  phrase* top = verb(1, false, a_iobj, a_n);
  // The inner verb starts at word 5, clear of the outer one's words 1 and 2. Each has an empty
  // obj, so the sum is 0.5 + 0.5 = 1.0.
  h.right(top, h.M(a_comp, a_inf, verb(5, false, a_iobj, a_n)));
  EXPECT_EQ(valadjust(top), 1.0);
  phrase* noun = h.P(1, L"man", h.F(a_noun, {a_cn}));
  // The noun adds nothing itself; the 0.5 comes from the verb in its left modifier, so the walk
  // must go through non-verbs and left modifiers too.
  h.left(noun, h.M(a_nnfvp, a_ing, verb(2, false, a_iobj, a_n)));
  EXPECT_EQ(valadjust(noun), 0.5);
  EXPECT_EQ(valadjust(nullptr), 0.0);
}

}  // namespace
}  // namespace qx::entest
