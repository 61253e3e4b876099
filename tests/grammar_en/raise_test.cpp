// Which open slots of an English filler move up, and which may stay open
// for an extracted or passive object.
#include <deque>
#include <vector>

#include "base/tokrec.h"
#include "grammar_en/ensyn.h"
#include "tests/grammar_en/entest.h"

namespace qx::entest {
namespace {

// Builds small phrases with hand-made open slots and checks which of those slots the raising and
// satisfaction calls accept or pass up. A test makes slots with S, hangs them on a phrase through
// with, calls the grammar function, and either reads its return value alone or has got flatten the
// output list for comparison. Each test gets a fresh fixture, so its session and option store are
// shared by the rows of one test but not between tests. In the rows, a slot whose owner equals the
// first argument of h.P is the phrase's own; another number marks a slot that came from elsewhere.
struct RaiseFix : ::testing::Test {
  EnHandle h;
  // Owns the options that the slots point to. It must be a deque: push_back leaves references to
  // earlier elements valid, while a growing vector would move them and leave the lists dangling.
  std::deque<slotopt> opts;
  // The segment is 4 words long, which the closing-colon test relies on: a filler with right edge
  // 4 ends the segment, one with 3 does not.
  void SetUp() override { h.g->chart.nwords = 4; }
  // Makes an open slot for word owner that accepts the options in os. Only optat is set in each
  // option; the rest keeps the defaults of slotopt.
  slot* S(int slotat, int owner, int oblig, std::initializer_list<int> os) {
    list* ol = nullptr;
    for (int o : os) {
      opts.push_back(slotopt{});
      opts.back().optat = o;
      // Each option goes in front, so the list ends up in the reverse order of os. The rows here
      // give one option per slot, where this makes no difference.
      ol = Mklist(PR(h.g), &opts.back(), ol);
    }
    return mkslot(h.g, slotat, owner, nullptr, oblig, ol, nullptr);
  }
  // Changes p itself and returns it, so the call can sit inside a table row. Slots are linked in
  // the order given, and any list p already had is replaced.
  phrase* with(phrase* p, std::initializer_list<slot*> ss) {
    list** tail = &p->slots;
    for (slot* s : ss) {
      *tail = Mklist(PR(h.g), s, nullptr);
      tail = &(*tail)->next;
    }
    return p;
  }
  struct Got {
    int ok;
    // Parallel vectors: oblig[i] belongs to slots[i], both in list order.
    std::vector<int> slots, oblig;
  };
  // Walks out even when ok is 0, so callers must start it at nullptr.
  Got got(int ok, list* out) {
    Got g{ok, {}, {}};
    for (list* l = out; l; l = l->next) {
      g.slots.push_back(static_cast<slot*>(l->p)->slotat);
      g.oblig.push_back(static_cast<slot*>(l->p)->oblig);
    }
    return g;
  }
};

TEST_F(RaiseFix, Raiseslots) {
  phrase* in = h.P(2, L"in", h.F(a_prep, {}));
  phrase* thead = h.P(1, L"think", h.F(a_verb, {a_thatcpref}));
  phrase* shead = h.P(1, L"say", h.F(a_verb, {}));
  struct Case {
    const char* what;
    phrase* f;
    phrase* head;
    // These describe the slot being filled, not the filler's open slots, which are set in the S
    // calls inside f.
    int slotat, optat, ok;
    std::vector<int> slots, oblig;
  };
  // Neighbouring rows mostly differ in one input. The object slot of "up" starts with oblig 1:
  // under a_pt nothing is raised, under a_lo it comes out with oblig 0, while the preposition "in"
  // under a_p passes it up still at 1.
  std::vector<Case> cases = {
      {"particle as pt keeps its object", with(h.P(2, L"up", h.F(a_prep, {a_partf})), {S(a_objprep, 2, 1, {a_n})}),
       shead, a_comp, a_pt, 1, {}, {}},
      {"particle as lo raises it loose", with(h.P(2, L"up", h.F(a_prep, {a_partf})), {S(a_objprep, 2, 1, {a_n})}),
       shead, a_comp, a_lo, 1, {a_objprep}, {0}},
      {"preposition raises its object", with(in, {S(a_objprep, 2, 1, {a_n})}), shead, a_comp, a_p, 1, {a_objprep},
       {1}},
      {"noun object and predicate", with(h.P(2, L"make", h.F(a_verb, {})), {S(a_obj, 2, 1, {a_n}), S(a_pred, 2, 0, {a_a})}),
       shead, a_comp, a_inf, 1, {a_obj, a_pred}, {1, 0}},
      {"clausal object, obligatory", with(h.P(2, L"say", h.F(a_verb, {})), {S(a_obj, 2, 1, {a_fin})}), shead, a_comp,
       a_inf, 0, {}, {}},
      {"clausal object, optional", with(h.P(2, L"say", h.F(a_verb, {})), {S(a_obj, 2, 0, {a_fin})}), shead, a_comp,
       a_inf, 1, {}, {}},
      {"own subject stays", with(h.P(2, L"go", h.F(a_verb, {})), {S(a_subj, 2, 1, {a_n})}), shead, a_comp, a_inf, 1,
       {}, {}},
      {"another's subject is raised", with(h.P(2, L"go", h.F(a_verb, {})), {S(a_subj, 3, 1, {a_n})}), shead, a_comp,
       a_inf, 1, {a_subj}, {1}},
      {"two subjects", with(h.P(2, L"go", h.F(a_verb, {})), {S(a_subj, 3, 1, {a_n}), S(a_subj, 4, 1, {a_n})}), shead,
       a_comp, a_inf, 0, {}, {}},
      {"that-clause object under a head preferring that",
       with(h.P(2, L"go", h.F(a_verb, {})), {S(a_subj, 2, 1, {a_n})}), thead, a_obj, a_fin, 0, {}, {}},
      {"finite object raises even its own subject", with(h.P(2, L"go", h.F(a_verb, {})), {S(a_subj, 2, 1, {a_n})}),
       shead, a_obj, a_fin, 1, {a_subj}, {1}},
      {"perfect having keeps no auxiliary gap",
       with(h.P(2, L"have_perf", h.F(a_verb, {a_ving})), {S(a_auxcomp, 2, 0, {a_en})}), shead, a_comp, a_inf, 0, {},
       {}},
      {"other optional slots stay", with(h.P(2, L"go", h.F(a_verb, {})), {S(a_auxcomp, 2, 0, {a_en})}), shead, a_comp,
       a_inf, 1, {}, {}},
  };
  for (const Case& c : cases) {
    // The slot belongs to word 1 and has the single option that is also passed to Raiseslots, so
    // the two arguments agree.
    slot* sl = S(c.slotat, 1, 1, {c.optat});
    list* out = nullptr;
    int ok = Raiseslots(h.g, sl, c.optat, c.f, c.head, &out);
    Got g = got(ok, out);
    EXPECT_EQ(g.ok, c.ok) << c.what;
    // After an expected refusal the lists are not compared, so the empty vectors in those rows say
    // nothing about out.
    if (!c.ok) continue;
    EXPECT_EQ(g.slots, c.slots) << c.what;
    EXPECT_EQ(g.oblig, c.oblig) << c.what;
  }
}

// A prepositional filler at the end of a segment closed by a colon keeps
// its gap.
TEST_F(RaiseFix, EraiseslotsAtAClosingColon) {
  struct Case {
    int lastpunct, rb;
    std::vector<int> slots;
  } cases[] = {
      {stok::colon, 4, {}}, {stok::hyphen, 4, {}}, {stok::dot, 4, {a_objprep}}, {stok::colon, 3, {a_objprep}}};
  for (const Case& c : cases) {
    h.g->chart.lastpunct = c.lastpunct;
    // The right edge also serves as the slot's owner, so the object stays the phrase's own when
    // the edge moves from 4 to 3.
    phrase* f = with(h.P(c.rb, L"in", h.F(a_prep, {})), {S(a_objprep, c.rb, 1, {a_n})});
    list* out = nullptr;
    int ok = Eraiseslots(h.g, S(a_comp, 1, 1, {a_p}), a_p, f, nullptr, &out);
    Got g = got(ok, out);
    // Keeping the gap is a success with an empty list, not a refusal, so ok is 1 in all four rows.
    EXPECT_EQ(g.ok, 1);
    EXPECT_EQ(g.slots, c.slots) << c.lastpunct << " " << c.rb;
  }
  h.g->chart.lastpunct = 0;
}

TEST_F(RaiseFix, SatisfactionWithOneGap) {
  auto verb = [&](std::initializer_list<int> f) { return h.P(2, L"give", h.F(a_verb, f)); };
  struct Case {
    const char* what;
    phrase* p;
    // The mode goes to satisfill alone. With another word's object open, a_en gives 0 and mode 0
    // gives 1, while satorfill gives 1 both times.
    int mode, satisfill, satorfill;
  };
  std::vector<Case> cases = {
      {"no open slots", verb({}), a_en, 0, 1},
      {"no open slots, impersonal passive", verb({a_vipass}), a_en, 1, 1},
      {"own object open", with(verb({}), {S(a_obj, 2, 1, {a_n})}), a_en, 1, 1},
      {"another's object open", with(verb({}), {S(a_obj, 3, 1, {a_n})}), a_en, 0, 1},
      {"another's object open, mode 0", with(verb({}), {S(a_obj, 3, 1, {a_n})}), 0, 1, 1},
      {"object and a second obligatory gap", with(verb({}), {S(a_obj, 2, 1, {a_n}), S(a_iobj, 2, 1, {a_n})}), a_en,
       0, 0},
      {"an obligatory non-object", with(verb({}), {S(a_comp, 2, 1, {a_fin})}), a_en, 0, 0},
      {"predicate gap in mode 1", with(verb({}), {S(a_pred, 2, 1, {a_a})}), 1, 1, 0},
      {"subject of another word", with(verb({}), {S(a_subj, 3, 0, {a_n})}), a_en, 0, 0},
      {"can with its auxiliary in mode 1", with(h.P(2, L"can", h.F(a_verb, {})), {S(a_auxcomp, 2, 1, {a_inf})}), 1,
       1, 0},
  };
  for (const Case& c : cases) {
    slot* out = nullptr;
    double cost = 0.0;
    // Only the return value is checked; out and cost are there because the call needs somewhere to
    // write.
    EXPECT_EQ(satisfill(h.g, c.mode, c.p, &out, &cost), c.satisfill) << c.what;
    EXPECT_EQ(satorfill(h.g, c.p), c.satorfill) << c.what;
  }
}

TEST_F(RaiseFix, Satfillraise) {
  auto verb = [&](std::initializer_list<int> f) { return h.P(2, L"give", h.F(a_verb, f)); };
  struct Case {
    const char* what;
    phrase* p;
    int ok;
    std::vector<int> slots, oblig;
  };
  // An empty list can go with either result: "nothing open" gives 0, but the impersonal passive
  // gives 1. Where an indirect-object gap follows the object, the object is still the slot raised,
  // but its oblig drops from 1 to 0.
  std::vector<Case> cases = {
      {"nothing open", verb({}), 0, {}, {}},
      {"nothing open, impersonal passive", verb({a_vipass}), 1, {}, {}},
      {"own object", with(verb({}), {S(a_obj, 2, 1, {a_n})}), 1, {a_obj}, {1}},
      {"object then an indirect-object gap ends the walk loose",
       with(verb({}), {S(a_obj, 2, 1, {a_n}), S(a_iobj, 2, 1, {a_n})}), 1, {a_obj}, {0}},
      {"object then a prepositional object", with(verb({}), {S(a_obj, 2, 0, {a_n}), S(a_objprep, 2, 0, {a_n})}), 1,
       {a_objprep}, {0}},
      {"an obligatory clause", with(verb({}), {S(a_comp, 2, 1, {a_fin})}), 0, {}, {}},
  };
  for (const Case& c : cases) {
    list* out = nullptr;
    double cost = 0.0;
    int ok = Satfillraise(h.g, c.p, &out, &cost);
    Got g = got(ok, out);
    EXPECT_EQ(g.ok, c.ok) << c.what;
    if (!c.ok) continue;
    EXPECT_EQ(g.slots, c.slots) << c.what;
    EXPECT_EQ(g.oblig, c.oblig) << c.what;
  }
}

}  // namespace
}  // namespace qx::entest
