// Target features of hand-made trees: agreement through shared pairs, the
// rows by part of speech, the reflexive split, silent particles and the
// noun-phrase features.
#include <cstdlib>

#include "base/langblock.h"
#include "tests/transfer/tftest.h"
#include "transfer/thooks.h"

namespace qx::tftest {
namespace {

// A handle with a language block whose hooks are the target-neutral
// defaults; tests replace single hooks.
struct TFeas : ::testing::Test, TfHandle {
  // Flat list of the tree's nodes, handed to the feature passes beside the tree itself; each test
  // must fill it before calling compute.
  list* nodes = nullptr;
  void SetUp() override {
    // The handle's own language block gives way to a zeroed one, so nothing but the default hooks
    // and what a test sets is in play. Freeing first also lets a test call SetUp again for each
    // table row.
    std::free(g->lang);
    g->lang = static_cast<LangBlock*>(std::calloc(1, sizeof(LangBlock)));
    set_default_hooks(thooks(g));
  }
  void TearDown() override {
    std::free(g->lang);
    g->lang = nullptr;
  }
  // Features of every node of the list, top-down as lexical transfer does.
  void compute(tnode* n, term* agree = nullptr) {
    // A mother's list has to be finished before her daughters are visited, because they receive it
    // as the agreement list and take pairs out of it.
    n->features = target_features(g, nodes, n, agree);
    // A node stands in its own daughters list, between its left and right daughters. Without the
    // test below, the recursion would never end.
    for (list* d = n->daughters; d; d = d->next)
      if (d->p != n) compute(static_cast<tnode*>(d->p), n->features);
  }
};

// "ella ve la casa": verb 2 with subject 1 (feminine) and object 3.
struct Clause : TFeas {
  tnode *v, *s, *o;
  phrase *pv, *ps, *po;
  void SetUp() override {
    // The base part comes first: it installs the hooks that compute relies on.
    TFeas::SetUp();
    pv = P(2, L"ver", a_verb, {a_vfin});
    ps = P(1, L"ella", a_noun, {a_pron, a_f, a_sg});
    po = P(3, L"casa", a_noun, {a_f, a_sg});
    frame(pv, a_subj, ps);
    frame(pv, a_obj, po);
    v = N(2, a_top, pv);
    s = N(1, a_subj, ps, v);
    o = N(3, a_obj, po, v);
    tree(v, {s}, {o});
    nodes = L({v, s, o});
  }
};

TEST_F(Clause, SubjectAndVerbShareTheGenderPair) {
  compute(v);
  ASSERT_NE(pair(v, tf_Gender), nullptr);
  EXPECT_EQ(pair(s, tf_Gender), pair(v, tf_Gender));
#ifdef QX_SRC_ES
  EXPECT_EQ(val(v, tf_Gender), L"f");  // the subject set its gender there
#else
  EXPECT_EQ(val(v, tf_Gender), L"()");  // an English common noun has none
#endif
  // Writing through the verb and reading through the subject shows that the pair is shared, not
  // merely equal in value.
  set_fea(g, v, tf_Gender, A(a_m));
  EXPECT_EQ(val(s, tf_Gender), L"m");
  // Person and Number are the subject's own.
  EXPECT_NE(pair(s, tf_Number), pair(v, tf_Number));
  EXPECT_NE(pair(s, tf_Person), pair(v, tf_Person));
  // The object shares nothing with the verb.
  for (int attr : {tf_Gender, tf_Number, tf_Case}) EXPECT_NE(pair(o, attr), pair(v, attr));
  EXPECT_EQ(val(o, tf_Case), L"acc");
  EXPECT_EQ(val(s, tf_Case), L"nom");
}

TEST_F(Clause, SubjectThatIsNotTheFirstSlotFillerSharesNothing) {
  // The frame still names ps as subject, so the slot on the node alone gives no agreement. Its
  // person comes out as pers3 on its own account.
  o->slot = a_subj;  // a second subj node, not the frame's first filler
  compute(v);
  for (int attr : {tf_Person, tf_Formality, tf_Number, tf_Gender, tf_Case})
    EXPECT_NE(pair(o, attr), pair(v, attr)) << attr;
  EXPECT_EQ(val(o, tf_Person), L"pers3");
  EXPECT_EQ(pair(s, tf_Gender), pair(v, tf_Gender));
}

TEST_F(Clause, VerbRowAndSlotOption) {
  // Indexed by word number: 3 is the object, so the option turns up as SSlotOpt on o, and the verb
  // gets no such pair.
  pnet(g)->opt[3] = a_a;
  compute(v);
  EXPECT_EQ(val(v, tf_POS), L"verb");
  EXPECT_EQ(val(v, tf_VInfl), L"vfin");
  // The phrase says nothing but vfin; tense, clause level and mood come out as what a finite verb
  // gets without further features.
  EXPECT_EQ(val(v, tf_Tense), L"vpres");
  EXPECT_EQ(val(v, tf_ClLev), L"indep");
  EXPECT_EQ(val(v, tf_Mood), L"vind");
  EXPECT_EQ(val(o, tf_SSlotOpt), L"a");
  EXPECT_EQ(pair(v, tf_SSlotOpt), nullptr);
}

// A participle in nadj is an attribute, not a clause.
TEST_F(TFeas, ParticipleInNadjIsAnAttribute) {
  const struct {
    int vinfl;
    bool attrib;
  } kCases[] = {{a_ven, true}, {a_ving, true}, {a_vfin, false}};
  for (auto& c : kCases) {
    tnode* n = N(1, a_top, P(1, L"casa", a_noun));
    tnode* p = N(2, a_nadj, P(2, L"pintar", a_verb, {c.vinfl}), n);
    tree(n, {}, {p});
    nodes = L({n, p});
    compute(n);
    // Tested on the pair, because val prints "()" both for a missing pair and for one with an open
    // value. An attribute must have no clause level or mood pair at all.
    EXPECT_EQ(pair(p, tf_ClLev) == nullptr, c.attrib);
    EXPECT_EQ(val(p, tf_PCS), c.attrib ? L"posi" : L"()");
    EXPECT_EQ(val(p, tf_Attrib), c.attrib ? L"T" : L"()");
    EXPECT_EQ(pair(p, tf_Mood) == nullptr, c.attrib);
  }
}

TEST_F(TFeas, SilentWordsByPartOfSpeech) {
  // Position decides as well as part of speech: infto is silent in comp but not at the top, and
  // coordination keeps it spoken even in comp.
  const struct {
    int pos, slot;
    bool cord, silent;
  } kCases[] = {
      {a_infto, a_top, false, false}, {a_infto, a_comp, false, true}, {a_infto, a_comp, true, false},
      {a_special, a_nposs, false, true}, {a_special, a_nadj, false, false}, {a_incomplete, a_top, false, true},
  };
  for (auto& c : kCases) {
    // A bare braced list cannot be an operand of ?:, so both arms name their type.
    tnode* n = N(1, c.slot, P(1, L"w", c.pos, c.cord ? std::initializer_list<int>{a_cord} : std::initializer_list<int>{}));
    nodes = L({n});
    compute(n);
    EXPECT_EQ(val(n, tf_IsZero), c.silent ? L"T" : L"()") << c.pos << " " << c.slot;
    EXPECT_EQ(val(n, tf_IsCoord), c.cord ? L"T" : L"()");
  }
}

TEST_F(TFeas, NounCase) {
  // The slot gives the default and the word's features can override it: nnoun alone gives cmp,
  // with gen it gives gen, and with num the noun falls back on the acc of the noun above it.
  const struct {
    int slot;
    std::initializer_list<int> feas;
    cst want;
  } kCases[] = {
      {a_nnoun, {a_gen}, L"gen"},     {a_nnoun, {}, L"cmp"},       {a_nnoun, {a_num}, L"acc"},
      {a_nadj, {}, L"cmp"},           {a_nadj, {a_propn}, L"nom"}, {a_nprop, {a_propn}, L"nom"},
      {a_nprop, {}, L"acc"},
  };
  for (auto& c : kCases) {
    // Under an object noun whose Case is acc: the shared value.
    tnode* h = N(1, a_obj, P(1, L"casa", a_noun));
    tnode* n = N(2, c.slot, P(2, L"w", a_noun, c.feas), h);
    tree(h, {}, {n});
    nodes = L({h, n});
    compute(h);
    EXPECT_EQ(val(n, tf_Case), c.want) << c.slot;
    // Where the case is acc it must be the head's own pair; a cmp, gen or nom needs a separate
    // pair, or setting it would change the head as well. The wstring makes this a comparison of
    // text, not of addresses.
    EXPECT_EQ(pair(n, tf_Case) == pair(h, tf_Case), std::wstring(c.want) == L"acc");
  }
}

TEST_F(TFeas, AdjectiveAgreesWithItsNounOrTheSubject) {
  // "casas rojas": the attribute shares Number, Gender and Case.
  tnode* n = N(1, a_top, P(1, L"casa", a_noun, {a_f, a_pl}));
  // The adjective has no features of its own, so the pl checked below can only have come from the
  // noun.
  tnode* a = N(2, a_nadj, P(2, L"rojo", a_adj), n);
  tree(n, {}, {a});
  nodes = L({n, a});
  compute(n);
  for (int attr : {tf_Number, tf_Gender, tf_Case}) EXPECT_EQ(pair(a, attr), pair(n, attr)) << attr;
  EXPECT_EQ(val(a, tf_Attrib), L"T");
  EXPECT_EQ(val(a, tf_Number), L"pl");

  // "ella es alta": the predicate shares the subject's pairs, no Case.
  phrase* pv = P(2, L"ser", a_verb, {a_vfin});
  phrase* ps = P(1, L"ella", a_noun, {a_pron, a_f});
  // The predicate hangs beside the subject, not under it. The frame is what tells the verb which
  // daughter is the subject.
  frame(pv, a_subj, ps);
  tnode* v = N(2, a_top, pv);
  tnode* s = N(1, a_subj, ps, v);
  tnode* p = N(3, a_pred, P(3, L"alto", a_adj), v);
  tree(v, {s}, {p});
  nodes = L({v, s, p});
  compute(v);
  EXPECT_EQ(pair(p, tf_Gender), pair(s, tf_Gender));
  EXPECT_EQ(pair(p, tf_Number), pair(s, tf_Number));
  EXPECT_NE(pair(p, tf_Case), pair(s, tf_Case));
  // A predicate gets the pair with the value F, in contrast to the T of the attribute above.
  EXPECT_EQ(val(p, tf_Attrib), L"F");
}

// "la casa que cae": the relative clause agrees with the antecedent.
TEST_F(TFeas, RelativeSubjectAgreesWithTheAntecedent) {
  phrase* pv = P(3, L"caer", a_verb, {a_vfin});
  phrase* pq = P(2, L"que", a_noun, {a_pron, a_wh});
  frame(pv, a_subj, pq);
  tnode* n = N(1, a_top, P(1, L"casa", a_noun, {a_f, a_pl}));
  tnode* v = N(3, a_nrel, pv, n);
  tnode* q = N(2, a_subj, pq, v);
  tree(n, {}, {v});
  tree(v, {q}, {});
  nodes = L({n, v, q});
  compute(n);
  // The pairs travel two levels down, from casa to the relative verb and on to que. The pronoun
  // has no number itself, so its pl is that of casa.
  for (int attr : {tf_Person, tf_Formality, tf_Number, tf_Gender}) EXPECT_EQ(pair(q, attr), pair(n, attr)) << attr;
  EXPECT_EQ(pair(v, tf_Gender), pair(n, tf_Gender));
  EXPECT_EQ(val(q, tf_Number), L"pl");
}

TEST_F(TFeas, NumberKindWithTheNumberSwitch) {
  // Digits with or without a comma give lnum, digits followed by a letter give olnum, and with the
  // switch at 0 even "25" gets no number kind.
  const struct {
    cst sense;
    int numsw;
    cst atype;
  } kCases[] = {{L"25", 1, L"lnum"}, {L"2,5", 1, L"lnum"}, {L"25a", 1, L"olnum"}, {L"25", 0, L"()"}};
  for (auto& c : kCases) {
    g->numswitch = c.numsw;
    phrase* p = P(1, c.sense, a_noun, {a_num});
    p->head->senseterm = S_t(PR(g), SR(g), c.sense);
    tnode* n = N(1, a_top, p);
    nodes = L({n});
    compute(n);
    EXPECT_EQ(val(n, tf_AType), c.atype) << nar(c.sense) << c.numsw;
  }
  g->numswitch = 1;
}

// Hook for the tests below: names the one word that may be split off a verb's term.
cst himself(sgh*) { return L"himself"; }

struct Refl : TFeas {
  tnode *v, *o;
  void SetUp() override {
    TFeas::SetUp();
    v = N(1, a_top, P(1, L"lavar", a_verb));
    o = N(2, a_obj, P(2, L"cara", a_noun), v);
    tree(v, {}, {o});
    nodes = L({v, o});
    // The verb's pairs must exist before the split, since the reflexive's node takes them over.
    compute(v);
    // New nodes are numbered on from here, so the reflexive gets position 4, clear of words 1 and
    // 2.
    langblock(g)->posbase = 3;
  }
};

TEST_F(Refl, ReflexiveSplitsOffTheVerbTerm) {
  thooks(g).lex_reflexive = himself;
  v->term = T(L"(himself :: wash)");
  adjust_refl(g, nodes);
  EXPECT_EQ(text(v->term), L"wash");
  // Two entries before the split, the verb itself and its object. The new node goes in front, and
  // the count is asserted before that first entry is read.
  ASSERT_EQ(length(v->daughters), 3);
  auto* r = static_cast<tnode*>(v->daughters->p);
  EXPECT_EQ(text(r->term), L"himself");
  EXPECT_EQ(r->slot, a_nobj);
  EXPECT_EQ(r->position, 4);
  EXPECT_EQ(r->mother, v);
  EXPECT_EQ(r->daughters->p, r);
  EXPECT_EQ(gettnode(4, nodes), r);
  EXPECT_EQ(val(r, tf_POS), L"noun");
  EXPECT_EQ(val(r, tf_DType), L"reflprn");
  // Sharing, not copying, keeps the reflexive in agreement if the verb's values change later.
  for (int attr : {tf_Person, tf_Number, tf_Gender, tf_Formality, tf_HasWh})
    EXPECT_EQ(pair(r, attr), pair(v, attr)) << attr;
}

TEST_F(Refl, OnlyTheHooksWordExactly) {
  const struct {
    bool hook;
    cst term;
  } kCases[] = {{false, L"(himself :: wash)"}, {true, L"(herself :: wash)"}, {true, L"(himself : wash)"},
                {true, L"himself"}};
  for (auto& c : kCases) {
    // Installs the default hooks again, so a hook set for one row cannot reach the next, and gives
    // each row an unsplit tree.
    SetUp();
    if (c.hook) thooks(g).lex_reflexive = himself;
    v->term = T(c.term);
    adjust_refl(g, nodes);
    EXPECT_EQ(text(v->term), text(T(c.term)));
    EXPECT_EQ(length(v->daughters), 2);
  }
}

TEST_F(TFeas, FirstParticleRightOfTheVerbFallsSilent) {
  tnode* v = N(1, a_top, P(1, L"dar", a_verb));
  tnode* a = N(2, a_vadv, P(2, L"up", a_adv), v);
  tnode* p1 = N(3, a_comp, P(3, L"up", a_adv), v);
  tnode* p2 = N(4, a_comp, P(4, L"up", a_adv), v);
  // Fails by side: it is in comp but to the left of the verb. The vadv node fails by slot, and p2
  // because p1 comes before it.
  tnode* l = N(0, a_comp, P(5, L"up", a_adv), v);
  tree(v, {l}, {a, p1, p2});
  nodes = L({v, l, a, p1, p2});
  // Set by hand so that all four words are particles and differ in nothing but slot and place.
  for (tnode* x : {l, a, p1, p2}) x->features = Cons(PR(g), create_fea(g, tf_POS, A(tf_ptcl)), nullptr);
  v->features = Cons(PR(g), create_fea(g, tf_POS, A(a_verb)), nullptr);
  clear_ptcls(g, nodes);
  EXPECT_EQ(val(p1, tf_IsZero), L"T");
  for (tnode* x : {l, a, p2}) EXPECT_EQ(val(x, tf_IsZero), L"()");
}

TEST_F(TFeas, NounPhraseFeaturesAreSharedDownTheNounPhrase) {
  // "el perro y el gato de Juan ven": the verb is outside every noun
  // phrase; each conjunct of the word coordination starts its own.
  tnode* v = N(7, a_top, P(7, L"ver", a_verb));
  tnode* c = N(103, a_subj, P(3, L"y", a_noun, {a_cord}), v);
  tnode* n1 = N(2, a_lconj, P(2, L"perro", a_noun), c);
  tnode* d1 = N(1, a_ndet, P(1, L"el", a_det), n1);
  tnode* n2 = N(5, a_rconj, P(5, L"gato", a_noun), c);
  tnode* d2 = N(4, a_ndet, P(4, L"el", a_det), n2);
  tree(v, {c}, {});
  tree(c, {n1}, {n2});
  tree(n1, {d1}, {});
  tree(n2, {d2}, {});
  nodes = L({v, c, n1, d1, n2, d2});
  // Goes before add_features, which adds to lists that are already there.
  compute(v);
  c->term = S_t(PR(g), SR(g), L"and");
  add_features(g, nodes);
  EXPECT_EQ(pair(v, tf_Definite), nullptr);
  EXPECT_EQ(pair(c, tf_Definite), nullptr);  // coordinated, its first daughter in lconj
  // Asserted first, because two missing pairs would also compare equal in the next check.
  ASSERT_NE(pair(n1, tf_Definite), nullptr);
  EXPECT_EQ(pair(d1, tf_Definite), pair(n1, tf_Definite));
  EXPECT_EQ(pair(d1, tf_WK_ST), pair(n1, tf_WK_ST));
  EXPECT_EQ(pair(d2, tf_Definite), pair(n2, tf_Definite));
  // Each conjunct needs its own pair, or a change of definiteness in one would spread to the
  // other.
  EXPECT_NE(pair(n2, tf_Definite), pair(n1, tf_Definite));
  EXPECT_EQ(val(n1, tf_WK_ST), L"strng");
  EXPECT_EQ(val(n1, tf_Definite), L"F");
}

TEST_F(TFeas, CompoundCaseOfACoordinatedNounIsItsMothers) {
  tnode* h = N(1, a_obj, P(1, L"casa", a_noun));
  tnode* n = N(2, a_nnoun, P(2, L"w", a_noun), h);
  tree(h, {}, {n});
  nodes = L({h, n});
  compute(h);
  EXPECT_EQ(val(n, tf_Case), L"cmp");
  add_features(g, nodes);
  EXPECT_EQ(val(n, tf_Case), L"cmp");  // neither coordinated nor a hyphen
  // The hyphen at the end of the word class is what makes the second pass drop cmp. The noun then
  // takes the head's Case pair itself, not a copy of its value.
  set_fea(g, n, tf_CClass, S_t(PR(g), SR(g), L"auto-"));
  add_features(g, nodes);
  EXPECT_EQ(pair(n, tf_Case), pair(h, tf_Case));
}

}  // namespace
}  // namespace qx::tftest
