// Transfer actions on small hand-made trees: where each action form lands,
// what it changes and which notes it leaves.
#include "tests/transfer/tftest.h"

namespace qx::tftest {
namespace {

// "Juan da libro": verb 2 with subject 1 and object 3; the object has a
// determiner 4 below it. Node list in preorder.
struct Actions : ::testing::Test, TfHandle {
  phrase *pv, *ps, *po, *pd;
  tnode *v, *s, *o, *d;
  list* nodes;
  void SetUp() override {
    ps = P(1, L"Juan", a_noun, {a_propn});
    pv = P(2, L"dar", a_verb);
    po = P(3, L"libro", a_noun);
    pd = P(4, L"el", a_det);
    frame(pv, a_subj, ps);
    frame(pv, a_obj, po);
    v = N(2, a_top, pv);
    s = N(1, a_subj, ps, v);
    o = N(3, a_obj, po, v);
    d = N(4, a_ndet, pd, o);
    tree(v, {s}, {o});
    tree(o, {d}, {});
    for (tnode* n : {v, s, o, d}) n->term = S_t(PR(g), SR(g), n->source->head->cit);
    feas(v, {{tf_POS, a_verb}, {tf_Voice, tf_vact}, {tf_Number, a_sg}, {tf_Gender, a_m}});
    feas(s, {{tf_POS, a_noun}, {tf_Case, a_nom}});
    feas(o, {{tf_POS, a_noun}, {tf_Case, a_nom}});
    feas(d, {{tf_POS, a_det}});
    nodes = L({v, s, o, d});
  }
  void act(tnode* n, cst actions) { n->actions = Sdt_lterm(g, PR(g), SR(g), actions, 0, 1, 0); }
  void run() { do_nl_actions(g, nodes, nodes); }
};

TEST_F(Actions, FormsOnAVerbWithSubjectAndObject) {
  const struct {
    cst actions;
    tnode* Actions::*target;
    int attr;
    cst want;
  } kCases[] = {
      {L"dat", &Actions::o, tf_Case, L"dat"},  // the last frame filler
      {L"opr", &Actions::o, tf_Case, L"acc"},
      {L"(sxf nom acc)", &Actions::s, tf_Case, L"nom"},
      {L"(sxf gen acc)", &Actions::o, tf_Case, L"acc"},
      {L"(sxf gen)", &Actions::o, tf_Case, L"gen"},  // items pair from the last
      {L"(sxf gen)", &Actions::s, tf_Case, L"nom"},
      {L"binf", &Actions::o, tf_VInfl, L"binf"},
      {L"(if foo dat else acc)", &Actions::o, tf_Case, L"acc"},
      {L"(if foo dat if libro gen else acc)", &Actions::o, tf_Case, L"gen"},  // citation form
      {L"(if foo dat)", &Actions::o, tf_Case, L"nom"},
      {L"(dat & gen)", &Actions::o, tf_Case, L"gen"},
      {L"x", &Actions::o, tf_Case, L"nom"},
      {L"(png pl f)", &Actions::v, tf_Number, L"pl"},  // the word itself, existing pairs
      {L"(png pl f)", &Actions::v, tf_Gender, L"f"},
      {L"(png pers1)", &Actions::v, tf_Person, L"()"},
      {L"(Paradigm 12)", &Actions::v, tf_Paradigm, L"12"},
      {L"(Cap_z mimics)", &Actions::o, tf_Cap_z, L"()"},
  };
  for (auto& c : kCases) {
    SetUp();
    act(v, c.actions);
    run();
    EXPECT_EQ(val(this->*c.target, c.attr), c.want) << nar(c.actions);
    EXPECT_EQ(v->actions, nullptr);
  }
}

TEST_F(Actions, EveryActionIsRecordedAndOthersBecomeNotes) {
  act(v, L"foo (bar 1)");
  run();
  EXPECT_EQ(text(v->xfeatures), L"((lxact foo) (lxact (bar 1)))");
  EXPECT_EQ(text(o->xfeatures), L"((bar 1) foo)");
}

TEST_F(Actions, PassiveSubjectTakesNoAccusative) {
  feas(v, {{tf_POS, a_verb}, {tf_Voice, a_vpass}});
  act(v, L"(sxf acc gen)");
  run();
  EXPECT_EQ(val(s, tf_Case), L"nom");
  EXPECT_EQ(val(o, tf_Case), L"gen");
  SetUp();
  feas(v, {{tf_POS, a_verb}, {tf_Voice, a_vpass}});
  act(v, L"(sxf dat acc)");
  run();
#ifdef QX_SRC_ES
  EXPECT_EQ(val(s, tf_Case), L"dat");
#else
  EXPECT_EQ(val(s, tf_Case), L"nom");
#endif
  EXPECT_EQ(val(o, tf_Case), L"acc");
}

TEST_F(Actions, PrepositionNoteOrReplacement) {
  act(v, L"(p to)");
  run();
  EXPECT_EQ(text(car(o->xfeatures)), L"(pcase to dat)");  // default_case answers dat
  EXPECT_EQ(val(o, tf_Case), L"nom");

  SetUp();
  feas(o, {{tf_POS, a_prep}, {tf_IsZero, a_T}, {tf_Case, a_dat}});
  act(v, L"(p to acc)");
  run();
  EXPECT_EQ(text(o->term), L"to");
  EXPECT_EQ(val(o, tf_Case), L"acc");
  EXPECT_EQ(get_fea(o->features, tf_IsZero), nullptr);
}

TEST_F(Actions, DeletionBlanksPhraseOrWord) {
  const struct {
    cst actions;
    bool nonzero;
    cst oterm, dterm;
    bool dsilent;
  } kCases[] = {
      {L"del", false, L"0", L"0", true},
      {L"del1", false, L"0", L"el", false},
      {L"del", true, L"libro", L"el", true},
      {L"del1", true, L"libro", L"el", false},
  };
  for (auto& c : kCases) {
    SetUp();
    g->subjareas = c.nonzero ? Mklist(PR(g), S(L"nonzero"), nullptr) : nullptr;
    act(v, c.actions);
    run();
    EXPECT_EQ(text(o->term), c.oterm) << nar(c.actions) << c.nonzero;
    EXPECT_EQ(val(o, tf_IsZero), L"T");
    EXPECT_EQ(text(d->term), c.dterm);
    EXPECT_EQ(val(d, tf_IsZero), c.dsilent ? L"T" : L"()");
    EXPECT_EQ(text(s->term), L"Juan");
  }
  g->subjareas = nullptr;
}

TEST_F(Actions, DeletionByPositionFromACondition) {
  // Conditions number the word by an atom term; an entry's text gives an
  // integer.
  act(v, L"(del 1)");
  v->actions = Cons(PR(g), Cons(PR(g), A(tf_del1), Cons(PR(g), A(4), nullptr)), v->actions);
  run();
  EXPECT_EQ(val(d, tf_IsZero), L"T");
  EXPECT_EQ(val(o, tf_IsZero), L"()");
  EXPECT_EQ(val(s, tf_IsZero), L"T");
}

TEST_F(Actions, DaughtersActBeforeTheirMother) {
  // The object's own png runs first; the verb's dat then has the last word.
  act(o, L"(png acc)");
  act(v, L"dat");
  run();
  EXPECT_EQ(val(o, tf_Case), L"dat");
  EXPECT_EQ(o->actions, nullptr);
}

// "compra y vende libros": two verb conjuncts under a coordination share
// their object, which hangs under the coordination.
struct Conjuncts : Actions {
  tnode *c, *v1, *v2, *ob;
  void SetUp() override {
    phrase* pc = P(2, L"y", a_verb, {a_cord});
    phrase* p1 = P(1, L"comprar", a_verb);
    phrase* p2 = P(3, L"vender", a_verb);
    phrase* pob = P(4, L"libro", a_noun);
    frame(p1, a_obj, pob);
    frame(p2, a_obj, pob);
    c = N(102, a_top, pc);
    v1 = N(1, a_lconj, p1, c);
    v2 = N(3, a_rconj, p2, c);
    ob = N(4, a_obj, pob, c);
    tree(c, {v1}, {v2, ob});
    feas(c, {{tf_POS, a_verb}, {tf_IsCoord, a_T}});
    feas(v1, {{tf_POS, a_verb}});
    feas(v2, {{tf_POS, a_verb}});
    feas(ob, {{tf_POS, a_noun}, {tf_Case, a_nom}});
    nodes = L({c, v1, v2, ob});
  }
};

// The same action from both conjuncts reaches the shared object once; from
// one conjunct only it stays a note.
TEST_F(Conjuncts, SharedObjectActsOnlyWhenBothAsk) {
  const struct {
    cst a1, a2, note, cas;
  } kCases[] = {
      {L"dat", L"dat", L"()", L"dat"},
      {L"dat", L"", L"((lconj dat))", L"nom"},
      {L"", L"dat", L"((rconj dat))", L"nom"},
      {L"dat", L"gen", L"((rconj gen) (lconj dat))", L"nom"},
      {L"(p de)", L"(p de)", L"((pcase de dat))", L"nom"},
      {L"(p de)", L"", L"((lconj (pcase de dat)))", L"nom"},
  };
  for (auto& k : kCases) {
    SetUp();
    act(v1, k.a1);
    act(v2, k.a2);
    run();
    EXPECT_EQ(text(ob->xfeatures), k.note) << nar(k.a1) << "/" << nar(k.a2);
    EXPECT_EQ(val(ob, tf_Case), k.cas);
  }
}

TEST_F(Conjuncts, ConflictRules) {
  term* a = A(a_dat);
  EXPECT_EQ(conflict(g, ob, nullptr, a), 0);
  EXPECT_EQ(conflict(g, ob, c, a), 0);  // the mother itself
  EXPECT_EQ(conflict(g, ob, v1, a), 1);
  EXPECT_EQ(conflict(g, ob, v2, a), 1);
  ob->xfeatures = Cons(PR(g), T(L"(lconj dat)"), nullptr);
  EXPECT_EQ(conflict(g, ob, v2, a), 0);
  EXPECT_EQ(ob->xfeatures, nullptr);
}

}  // namespace
}  // namespace qx::tftest
