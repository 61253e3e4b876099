// Agreement repairs after lexical transfer, on hand-made trees: which node
// comes to share which pair with which.
#include "tests/transfer/tftest.h"

namespace qx::tftest {
namespace {

struct Repairs : ::testing::Test, TfHandle {
  void opt(int position, int optat) { pnet(g)->opt[position] = optat; }
};

// "va a casa roja": a preposition 2 in obj whose object is the noun 3 with
// an adjective 4 after it.
struct Preps : Repairs {
  tnode *v, *p, *n, *a;
  phrase* pp;
  list* nodes;
  void SetUp() override {
    phrase* pv = P(1, L"ir", a_verb);
    pp = P(2, L"a", a_prep);
    phrase* pn = P(3, L"casa", a_noun);
    pn->rb = 4;  // the noun phrase covers words 3 and 4
    frame(pp, a_objprep, pn);
    v = N(1, a_top, pv);
    p = N(2, a_obj, pp, v);
    n = N(3, a_objprep, pn, p);
    a = N(4, a_nadj, P(4, L"rojo", a_adj), n);
    tree(v, {}, {p});
    tree(p, {}, {n});
    tree(n, {}, {a});
    feas(v, {{tf_POS, a_verb}});
    feas(p, {{tf_POS, a_prep}, {tf_Case, a_dat}});
    feas(n, {{tf_POS, a_noun}, {tf_Case, a_nom}});
    feas(a, {{tf_POS, a_adj}, {tf_Case, a_nom}});
    nodes = L({v, p, n, a});
  }
};

TEST_F(Preps, ObjectTakesThePrepositionsCase) {
  term* before = pair(v, tf_POS);
  x_fix_fea_share(g, nodes);
  EXPECT_EQ(pair(n, tf_Case), pair(p, tf_Case));
  EXPECT_EQ(pair(a, tf_Case), pair(p, tf_Case));
  set_fea(g, p, tf_Case, A(a_acc));
  EXPECT_EQ(val(a, tf_Case), L"acc");
  EXPECT_EQ(pair(v, tf_POS), before);
  EXPECT_EQ(text(v->features), L"([POS verb])");
}

TEST_F(Preps, NoRepairWhereThePartsSayNot) {
  const struct {
    const char* why;
    void (*change)(Preps&);
  } kCases[] = {
      {"modified preposition", [](Preps& t) { t.pp->lmods = Mklist(PR(t.g), nullptr, nullptr); }},
      {"not in obj", [](Preps& t) { t.p->slot = a_comp; }},
      {"relative clause", [](Preps& t) { t.v->slot = a_nrela; }},
      {"no frame", [](Preps& t) { t.pp->head->frame = nullptr; }},
  };
  for (auto& c : kCases) {
    SetUp();
    c.change(*this);
    x_fix_fea_share(g, nodes);
    EXPECT_EQ(val(n, tf_Case), L"nom") << c.why;
    EXPECT_NE(pair(n, tf_Case), pair(p, tf_Case)) << c.why;
  }
}

// "Ella es alta" / "lo considera tonto": a verb 2 with subject 1, and
// either an adjective 3 in pred or an object 3 and an adjective 4 in comp.
struct Complements : Repairs {
  tnode *v, *s, *o, *x;
  list* nodes;
  void build(bool pred) {
    phrase* pv = P(2, L"ser", a_verb);
    phrase* ps = P(1, L"ella", a_noun, {a_pron});
    frame(pv, a_subj, ps);
    v = N(2, a_top, pv);
    s = N(1, a_subj, ps, v);
    feas(v, {{tf_POS, a_verb}});
    feas(s, {{tf_POS, a_noun}, {tf_NType, a_pron}, {tf_Gender, a_f}, {tf_Number, a_pl}});
    if (pred) {
      x = N(3, a_pred, P(3, L"alto", a_adj), v);
      tree(v, {s}, {x});
      nodes = L({v, s, x});
    } else {
      o = N(3, a_obj, P(3, L"lo", a_noun), v);
      x = N(4, a_comp, P(4, L"tonto", a_adj), v);
      feas(o, {{tf_POS, a_noun}, {tf_Gender, a_m}, {tf_Number, a_sg}});
      tree(v, {s}, {o, x});
      nodes = L({v, s, o, x});
    }
    feas(x, {{tf_POS, a_adj}, {tf_Gender, a_mf}, {tf_Number, a_sg}});
  }
};

TEST_F(Complements, PredicativeAdjectiveAgreesWithSubject) {
  build(true);
  opt(3, a_a);
  roman_fix_fea(g, nodes);
  EXPECT_EQ(pair(x, tf_Gender), pair(s, tf_Gender));
  EXPECT_EQ(pair(x, tf_Number), pair(s, tf_Number));
  EXPECT_EQ(val(x, tf_Number), L"pl");
}

TEST_F(Complements, ObjectComplementAgreesWithObjectOfOptionN) {
  const struct {
    int objopt, compopt;
    bool agrees;
  } kCases[] = {
      {a_n, a_a, true},
      {a_n, a_n, true},     // option n with an undecided gender
      {a_nop, a_a, false},  // the object's option is not n: nothing at all
      {a_n, a_nop, false},
  };
  for (auto& c : kCases) {
    build(false);
    opt(3, c.objopt);
    opt(4, c.compopt);
    roman_fix_fea(g, nodes);
    EXPECT_EQ(pair(x, tf_Gender) == pair(o, tf_Gender), c.agrees) << c.objopt << " " << c.compopt;
    EXPECT_NE(pair(x, tf_Gender), pair(s, tf_Gender));
  }
}

TEST_F(Complements, PronounRepairsOnlyForRomanceTargets) {
  // Which node the predicative pronoun comes to share Gender and Number
  // with: the subject (fr, es), the verb ("pred_noun"), or none.
  const struct {
    int tgt;
    bool prednoun;
    tnode* Complements::*from;
  } kCases[] = {{21, false, &Complements::s},
                {7, false, &Complements::s},
                {5, false, nullptr},
                {5, true, &Complements::v}};
  for (auto& c : kCases) {
    build(true);
    feas(v, {{tf_POS, a_verb}, {tf_Gender, a_nt}, {tf_Number, a_sgpl}});
    feas(x, {{tf_POS, a_noun}, {tf_NType, a_pron}, {tf_Gender, a_m}, {tf_Number, a_sg}});
    g->tgtlang = c.tgt;
    g->subjareas = c.prednoun ? Mklist(PR(g), S(L"pred_noun"), nullptr) : nullptr;
    roman_fix_fea(g, nodes);
    for (tnode* t : {s, v}) {
      bool want = c.from && this->*c.from == t;
      EXPECT_EQ(pair(x, tf_Gender) == pair(t, tf_Gender), want) << c.tgt << c.prednoun;
      EXPECT_EQ(pair(x, tf_Number) == pair(t, tf_Number), want) << c.tgt << c.prednoun;
    }
  }
  g->subjareas = nullptr;
  g->tgtlang = 5;
}

// "ninguno de las casas": an indefinite pronoun 1 with "of" 2 in nprep
// over the noun 3, and an adjective 4 under the preposition.
TEST_F(Repairs, PronounOfTakesTheNounsGenderOverThePrepositionsTree) {
  tnode* pr = N(1, a_top, P(1, L"ninguno", a_noun, {a_pron}));
  tnode* of = N(2, a_nprep, P(2, L"of", a_prep), pr);
  tnode* no = N(3, a_objprep, P(3, L"casa", a_noun), of);
  tnode* in = N(4, a_nprep, P(4, L"in", a_prep), no);
  tree(pr, {}, {of});
  tree(of, {}, {no});
  tree(no, {}, {in});
  feas(pr, {{tf_POS, a_noun}, {tf_NType, a_pron}, {tf_DType, a_indef}, {tf_Gender, a_m}, {tf_Number, a_sg}});
  feas(of, {{tf_POS, a_prep}});
  feas(no, {{tf_POS, a_noun}, {tf_Gender, a_f}, {tf_Number, a_pl}});
  feas(in, {{tf_POS, a_prep}, {tf_Gender, a_nt}});
  g->tgtlang = 21;
  roman_fix_fea(g, L({pr, of, no, in}));
  EXPECT_EQ(val(pr, tf_Gender), L"f");
  EXPECT_EQ(pair(no, tf_Gender), pair(pr, tf_Gender));
  EXPECT_EQ(pair(of, tf_Gender), pair(pr, tf_Gender));
  EXPECT_EQ(val(in, tf_Gender), L"nt");  // prepositions below keep theirs
  EXPECT_EQ(val(pr, tf_Number), L"sg");  // Number only for a wh pronoun
  EXPECT_EQ(has_of_noun(g, pr), 1);
  no->features = Cons(PR(g), create_fea(g, tf_NType, A(a_pron)), no->features);
  EXPECT_EQ(has_of_noun(g, pr), 0);
  g->tgtlang = 5;
}

TEST_F(Repairs, PassiveParticipleTakesItsObjectsGenderAndNumber) {
  phrase* pv = P(2, L"escribir", a_verb);
  phrase* po = P(1, L"carta", a_noun);
  frame(pv, a_subj, nullptr);
  frame(pv, a_obj, po);
  tnode* v = N(2, a_top, pv);
  tnode* o = N(1, a_subj, po, v);
  tree(v, {o}, {});
  feas(v, {{tf_POS, a_verb}, {tf_VInfl, a_ven}, {tf_Voice, a_vpass}, {tf_Gender, a_m}});
  feas(o, {{tf_POS, a_noun}, {tf_Gender, a_f}, {tf_Number, a_pl}});
  for (int tgt : {5, 21}) {
    term* before = v->features;
    g->tgtlang = tgt;
    roman_fix_fea(g, L({v, o}));
    if (tgt == 5) {
      EXPECT_EQ(v->features, before);
      continue;
    }
    EXPECT_EQ(car(v->features), pair(o, tf_Gender));
    EXPECT_EQ(cadr(v->features), pair(o, tf_Number));
    EXPECT_EQ(cddr(v->features), before);  // the old pairs stay behind
  }
  g->tgtlang = 5;
}

}  // namespace
}  // namespace qx::tftest
