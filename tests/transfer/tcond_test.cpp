// Target-choice conditions against a hand-built parse of
// "Juan come las manzanas rojas": slot-frame lists, single tests on the
// last filler, test lists from the last entry back, paths, features, and
// the deletions that matching tests push.
#include <string>

#include "base/list.h"
#include "transfer/tlexpriv.h"
#include "tests/transfer/tlexfix.h"

namespace qx::tlextest {
namespace {

// Checks which target-choice conditions hold for a word, using a five-word parse built by hand in
// place of a real one. SetUp attaches the phrases twice, as left and right modifiers and as slot
// fillers in the verb's frame, because path tests walk the first and slot tests read the second.
// holds() then parses a condition, picks the evaluator for it and passes along a result object,
// into which matching tests push their deletions. The table test compares both the truth value and
// those deletions; the later tests build smaller parses for open slots, empty frames, subject
// areas, preposition phrases and coordinated or relative objects.
class TcondTest : public ::testing::Test {
 protected:
  TxHandle h;
  phrase *juan = nullptr, *come = nullptr, *las = nullptr, *manzanas = nullptr, *rojas = nullptr;
  void SetUp() override {
    int sg = h.atom(L"sg"), pl = h.atom(L"pl");
    juan = h.P(1, L"Juan", L"Juan", h.F(a_noun, {sg, h.atom(L"propn")}));
    come = h.P(2, L"come", L"comer", h.F(a_verb, {}));
    las = h.P(3, L"las", L"el", h.F(a_det, {pl}));
    manzanas = h.P(4, L"manzanas", L"manzana", h.F(a_noun, {pl, h.atom(L"cn")}));
    rojas = h.P(5, L"rojas", L"rojo", h.F(a_adj, {pl}));
    h.left(manzanas, h.atom(L"ndet"), a_nop, las);
    h.right(manzanas, a_nadj, a_nop, rojas);
    h.left(come, a_subj, a_n, juan);
    h.right(come, a_obj, a_n, manzanas);
    // Filler order matters: the subject goes in first and the object last, and a single test reads
    // the last filler. So "pl" holds at word 2 through manzanas, while "sg" fails there although
    // Juan is singular.
    h.frame(come, a_subj, juan, a_n);
    h.frame(come, a_obj, manzanas, a_n);
    h.net(come);
    pnet(h.g)->phstr[4] = h.S(L"las manzanas rojas");
  }
  // The null in front makes k the word number itself; k must be 1 to 5.
  phrase* word(int k) {
    phrase* const all[] = {nullptr, juan, come, las, manzanas, rojas};
    return all[k];
  }
  // As an entry's if reads its condition.
  int holds(phrase* p, cst cond, transres* r) {
    // A bare condition such as "pl" is an atom without a car, so ispair has to come before the
    // head is looked at.
    term* c = h.T(cond);
    if (ispair(c) && (isname(h.g, c->car, L"slts") || isname(h.g, c->car, L"cond"))) return sltst_met(h.g, p, c, r);
    // The inner call groups ^ before the outer one groups & and |, so a negation binds tighter
    // than the infix operators around it. Lists headed by slts or cond skip both steps and reach
    // sltst_met as parsed.
    return test_met(h.g, p, bind_and(h.g, bind_not(h.g, c)), r);
  }
};

struct Case {
  cst cond;
  int at;        // word the entry belongs to
  int expected;
  // Printed form of the deletions left in the result, newest first; "nil" when none was pushed.
  const char* actions;
  bool features;  // needs the source grammar's feature codes
};

// Worked rows: in (sg pl) at word 2, pl is tried on the last filler manzanas and sg on the one
// before it, Juan, so the list holds; (pl sg) fails. In (del1 del) the last entry goes first and
// pushes (del 4), then del1 pushes (del1 1) in front of it, which gives the printed order. (sg &
// del) leaves "nil" because sg already fails on the object.
const Case kCases[] = {
    // Slot-frame lists.
    {L"(slts (subj f) (obj f))", 2, 1, "nil", false},
    {L"(slts (obj e))", 2, 0, "nil", false},
    {L"(slts (iobj e))", 2, 1, "nil", false},
    {L"(slts (iobj f n))", 2, 0, "nil", false},
    {L"(slts (obj x n))", 2, 1, "nil", false},
    {L"(slts (obj x pobj))", 2, 0, "nil", false},
    {L"(cond (obj x n) (subj x n))", 2, 1, "nil", false},
    {L"(slts obj)", 2, 0, "nil", false},
    {L"(slts)", 2, 1, "nil", false},
    {L"(slts (nhead x))", 5, 1, "nil", false},
    {L"(slts (nhead manzanas))", 5, 1, "nil", false},
    {L"(slts (nhead peras))", 5, 0, "nil", false},
    {L"(slts (self attrib))", 5, 1, "nil", false},
    {L"(slts (self pred))", 5, 0, "nil", false},
    {L"(slts (obj x n manzanas))", 2, 1, "nil", false},
    {L"(slts (obj x n (^ manzanas)))", 2, 0, "nil", false},
    // One test: the last filler of the frame (the object).
    {L"pl", 2, 1, "nil", true},
    {L"sg", 2, 0, "nil", true},
    {L"(^ sg)", 2, 1, "nil", true},
    {L"(sg | pl)", 2, 1, "nil", true},
    {L"(sg & pl)", 2, 0, "nil", true},
    {L"f", 2, 1, "nil", false},
    {L"e", 2, 0, "nil", false},
    {L"manzanas", 2, 1, "nil", false},
    {L"vobj", 4, 1, "nil", false},
    {L"vobj", 1, 0, "nil", false},
    // Lists of tests, from the last entry back.
    {L"(sg pl)", 2, 1, "nil", true},
    {L"(pl sg)", 2, 0, "nil", true},
    {L"(Juan manzanas)", 2, 1, "nil", false},
    {L"((^ pl) x)", 2, 1, "nil", true},
    {L"(x (^ pl))", 2, 0, "nil", true},
    // No frame: an adjective's test goes to the noun it modifies, except
    // attrib and pred; a second test past the frame goes to the word.
    {L"pl", 5, 1, "nil", true},
    {L"manzanas", 5, 1, "nil", false},
    {L"attrib", 5, 1, "nil", false},
    {L"(attrib pl)", 5, 1, "nil", true},
    {L"(pl attrib)", 5, 0, "nil", true},
    {L"e", 5, 0, "nil", false},
    {L"x", 5, 1, "nil", false},
    // Paths.
    {L"(pth --u (sf obj))", 5, 1, "nil", false},
    {L"(pth --u (sf subj))", 5, 0, "nil", false},
    {L"(pth (--u nadj) (sf obj))", 5, 1, "nil", false},
    {L"(pth (--u ndet) (sf obj))", 5, 0, "nil", false},
    {L"(pth --d (sf subj))", 2, 1, "nil", false},
    {L"(pth --dr (sf subj))", 2, 0, "nil", false},
    {L"(pth --u --u (sf top))", 5, 1, "nil", false},
    {L"(pth (--u obj) (| beber comer))", 4, 1, "nil", false},
    {L"(pth (--u obj) (| beber tomar))", 4, 0, "nil", false},
    {L"(| Pedro Juan)", 2, 0, "nil", false},
    {L"(| peras manzanas)", 2, 1, "nil", false},
    // Parts of speech and features of the last filler.
    {L"(fea noun pl)", 2, 1, "nil", true},
    {L"(fea noun (^ pl))", 2, 0, "nil", true},
    {L"(fea (verb | noun))", 2, 1, "nil", false},
    {L"(fea adj)", 2, 0, "nil", false},
    {L"(pos noun)", 2, 1, "nil", false},
    {L"(sf obj)", 2, 1, "nil", false},
    {L"(sf (obj n))", 2, 1, "nil", false},
    {L"(sf (obj pobj))", 2, 0, "nil", false},
    {L"(phr las\\ manzanas\\ rojas)", 2, 1, "nil", false},
    // Deletions.
    {L"(pl & del)", 2, 1, "((del 4))", true},
    {L"(del & pl)", 2, 1, "((del 4))", true},
    {L"(sg & del)", 2, 0, "nil", true},
    {L"(las\\ manzanas\\ rojas & del)", 2, 1, "((del1 5) (del1 4) (del1 3))", false},
    {L"(del x)", 2, 1, "((del 1))", false},
    {L"(del1 del)", 2, 1, "((del1 1) (del 4))", false},
};

TEST_F(TcondTest, ConditionsOnTheParse) {
  for (const Case& c : kCases) {
    // Skipped, not failed, when the source grammar's feature codes are unavailable.
    if (c.features && !h.features()) continue;
    // A fresh result for each row, or the deletions of one condition would show up in the next
    // row's text.
    transres* r = mktransres(h.g);
    EXPECT_EQ(holds(word(c.at), c.cond, r), c.expected) << N(c.cond) << " at word " << c.at;
    EXPECT_EQ(h.acts(r->actions), c.actions) << N(c.cond) << " at word " << c.at;
  }
}

// A null filler means that the slot is in the frame but nothing fills it. Then e holds, and a
// feature test such as sg fails for want of a word to look at. The h test also needs the vimpr
// feature on the verb, hence its guard.
TEST_F(TcondTest, OpenSlotsAndTheImperative) {
  phrase* v = h.P(1, L"come", L"comer", h.F(a_verb, {a_vimpr}));
  h.frame(v, a_subj, nullptr);
  h.net(v);
  transres* r = mktransres(h.g);
  if (h.features()) EXPECT_EQ(holds(v, L"h", r), 1);
  EXPECT_EQ(holds(v, L"e", r), 1);
  EXPECT_EQ(holds(v, L"sg", r), 0);
  // Without the imperative the open subject is no h.
  phrase* w = h.P(1, L"come", L"comer", h.F(a_verb, {}));
  h.frame(w, a_subj, nullptr);
  EXPECT_EQ(holds(w, L"h", r), 0);
}

// Here the frame has no slot at all, unlike the open subject above: e fails as well as f, and x
// still holds.
TEST_F(TcondTest, EmptyFrameOfAVerb) {
  phrase* v = h.P(1, L"llueve", L"llover", h.F(a_verb, {}));
  h.net(v);
  transres* r = mktransres(h.g);
  EXPECT_EQ(holds(v, L"e", r), 0);
  EXPECT_EQ(holds(v, L"f", r), 0);
  EXPECT_EQ(holds(v, L"x", r), 1);
}

TEST_F(TcondTest, SubjectAreasAndUserDictionaries) {
  h.g->subjareas = Mklist(&h.g->PptStorage, h.S(L"law"), nullptr);
  LexSession* ls = lexsession(h.g);
  ls->active[0] = 3;
  // Dictionary 3 is the one active entry and -1 ends the list, so (udf 3) holds and (udf 4) does
  // not.
  ls->active[1] = -1;
  struct C {
    cst cond;
    int expected;
  };
  // Alternatives inside slts are written in prefix form, (| med law), because holds() does no
  // infix grouping for slts lists. The plain sa conditions may use (med | law).
  const C cases[] = {
      {L"(sa law)", 1},          {L"(sa med)", 0},          {L"(sa (^ med))", 1},
      {L"(sa (med | law))", 1},  {L"(sa (med & law))", 0},  {L"(slts (sa law))", 1},
      {L"(slts (sa (| med law)))", 1}, {L"(slts (sa (^ law)))", 0}, {L"(slts (udf 3))", 1},
      {L"(slts (udf 4))", 0},
  };
  for (const C& c : cases) {
    transres* r = mktransres(h.g);
    EXPECT_EQ(holds(come, c.cond, r), c.expected) << N(c.cond);
  }
  h.g->subjareas = nullptr;
}

}  // namespace
}  // namespace qx::tlextest

namespace qx::tlextest {
namespace {

// "Juan piensa en María": tests on a preposition phrase reach its object.
TEST(TcondPrep, TestsReachThePrepositionsObject) {
  TxHandle h;
  int sg = h.atom(L"sg");
  phrase* juan = h.P(1, L"Juan", L"Juan", h.F(a_noun, {sg}));
  phrase* piensa = h.P(2, L"piensa", L"pensar", h.F(a_verb, {}));
  phrase* en = h.P(3, L"en", L"en", h.F(a_prep, {}));
  phrase* maria = h.P(4, L"María", L"María", h.F(a_noun, {sg}));
  h.right(en, a_obj, a_n, maria);
  h.frame(en, a_obj, maria, a_n);
  h.left(piensa, a_subj, a_n, juan);
  h.right(piensa, h.atom(L"comp"), h.atom(L"pobj"), en);
  h.frame(piensa, a_subj, juan, a_n);
  // The preposition phrase is the verb's last filler, so single tests start at en and not at
  // María.
  h.frame(piensa, h.atom(L"comp"), en, h.atom(L"pobj"));
  h.net(piensa);
  struct C {
    cst cond;
    int expected;
    bool features;
  };
  // Which word answers depends on the test: p and pos look at the preposition, so (pos noun)
  // fails, while sg, st, fea and a bare word get through to María.
  const C cases[] = {
      {L"(p en)", 1, false},         {L"(p de)", 0, false},       {L"María", 1, false},
      {L"(st María)", 1, false},     {L"(st Pedro)", 0, false},   {L"sg", 1, true},
      {L"(fea noun sg)", 1, true},   {L"(pos noun)", 0, false},   {L"(ping en)", 0, false},
      {L"(pos prep)", 1, false},     {L"(slts (comp x pobj))", 1, false},
  };
  for (const C& c : cases) {
    if (c.features && !h.features()) continue;
    transres* r = mktransres(h.g);
    term* t = h.T(c.cond);
    // The same choice of evaluator as in the fixture's holds(), spelled out because this test
    // stands outside that fixture.
    int got = ispair(t) && isname(h.g, t->car, L"slts") ? sltst_met(h.g, piensa, t, r)
                                                        : test_met(h.g, piensa, bind_and(h.g, bind_not(h.g, t)), r);
    EXPECT_EQ(got, c.expected) << N(c.cond);
  }
}

// vobj: a conjunct of a coordinated object, and the noun a relative
// clause's object pronoun stands for.
TEST(TcondVobj, ConjunctsAndRelativeClauses) {
  TxHandle h;
  phrase* juan = h.P(1, L"Juan", L"Juan", h.F(a_noun, {}));
  phrase* come = h.P(2, L"come", L"comer", h.F(a_verb, {}));
  phrase* manzanas = h.P(3, L"manzanas", L"manzana", h.F(a_noun, {}));
  phrase* y = h.P(4, L"y", L"y", h.F(a_noun, {}));
  phrase* peras = h.P(5, L"peras", L"pera", h.F(a_noun, {}));
  h.left(y, a_lconj, a_nop, manzanas);
  h.right(y, a_rconj, a_nop, peras);
  h.left(come, a_subj, a_n, juan);
  h.right(come, a_obj, a_n, y);
  h.frame(come, a_subj, juan, a_n);
  // The frame names the coordination y as object; manzanas and peras hang below it. A conjunct
  // therefore counts as vobj by way of its mother, with no frame entry of its own.
  h.frame(come, a_obj, y, a_n);
  h.net(come);
  transres* r = mktransres(h.g);
  EXPECT_EQ(vobj_tst(h.g, peras, come, h.T(L"vobj"), r), 1);
  EXPECT_EQ(vobj_tst(h.g, juan, come, h.T(L"vobj"), r), 0);
  // The second element of (vobj T) is a test on the verb.
  EXPECT_EQ(vobj_tst(h.g, peras, come, h.T(L"(vobj (sf top))"), r), 1);
  // Fails on the second element alone: peras is still an object, but come is the top of the
  // sentence and not in an obj slot.
  EXPECT_EQ(vobj_tst(h.g, peras, come, h.T(L"(vobj (sf obj))"), r), 0);

  // The relative clause below needs que to carry the pronoun feature, which takes the grammar's
  // codes. The coordination checks above have run by now in either case.
  if (!h.features()) return;
  // "la manzana que Juan come"
  phrase* manzana = h.P(2, L"manzana", L"manzana", h.F(a_noun, {}));
  phrase* que = h.P(3, L"que", L"que", h.F(a_noun, {a_pron}));
  phrase* juan2 = h.P(4, L"Juan", L"Juan", h.F(a_noun, {}));
  phrase* come2 = h.P(5, L"come", L"comer", h.F(a_verb, {}));
  h.left(come2, a_obj, a_n, que);
  h.left(come2, a_subj, a_n, juan2);
  h.frame(come2, a_subj, juan2, a_n);
  h.frame(come2, a_obj, que, a_n);
  // The nrel link ties the clause to its antecedent. With que filling obj inside the clause,
  // manzana passes as the verb's object although it is in no frame; Juan, the clause's subject,
  // does not.
  h.right(manzana, a_nrel, a_nop, come2);
  h.net(manzana);
  EXPECT_EQ(vobj_tst(h.g, manzana, manzana, h.T(L"vobj"), r), 1);
  EXPECT_EQ(vobj_tst(h.g, juan2, manzana, h.T(L"vobj"), r), 0);
}

}  // namespace
}  // namespace qx::tlextest
