// Agreement of subject and verb, determiner and noun, number and gender,
// reflexive and verb, predicate adjective and verb, and comparatives.
#include "tests/grammar_es/g2fixture.h"

namespace qx::estest {
namespace {

// Verb forms by their person-number features.
struct Form {
  // Used in failure messages, and also compared as a pointer in the collective test, so two forms
  // must not share one literal.
  const char* name;
  std::initializer_list<int> feas;
};
const Form k3pl{"3pl", {a_vfin, a_vpers3, a_vpl}};
const Form k3sg{"3sg", {a_vfin, a_vpers3, a_vsg}};
const Form k1pl{"1pl", {a_vfin, a_vpers1, a_vpl}};
const Form k2pl{"2pl", {a_vfin, a_vpers2, a_vpl}};
// The features are those of k2pl. The row for tú thus pairs a singular pronoun with a verb that
// has no singular, and expects 0.
const Form k2sgonly{"2pl only", {a_vfin, a_vpers2, a_vpl}};
// Two persons and two numbers at once, so that a test can see which of them agreement takes away.
const Form kAmb{"1/3 sg/pl", {a_vfin, a_vpers1, a_vpers3, a_vsg, a_vpl}};
const Form k1sg{"1sg", {a_vfin, a_vpers1, a_vsg}};
// "sentémonos": the first plural of the imperative reading.
const Form k1plimpr{"1pl imperative", {a_vfin, a_vpers1, a_vpl, a_vimpr1pl}};

// A pronoun subject of one word.
struct PronCase {
  const wchar_t* cite;
  Form form;
  int agrees;
  std::initializer_list<int> keeps;  // verb features left
  std::initializer_list<int> loses;
};

// A match does more than answer 1: it removes from the verb's set the readings that the pronoun
// rules out. With nosotros, kAmb goes from first or third person, singular or plural, to first
// plural.
TEST(SubjVerb, PronounsNarrowTheVerbToTheirPerson) {
  const PronCase cases[] = {
      {L"nosotros", kAmb, 1, {a_vpers1, a_vpl}, {a_vpers3, a_vsg}},
      {L"tú", k2sgonly, 0, {}, {}},
      {L"todos vosotros", k2pl, 1, {a_vpers2, a_vpl}, {}},
      {L"todos vosotros", k1pl, 0, {}, {}},
      {L"yo", kAmb, 1, {a_vpers1, a_vpers3, a_vsg, a_vpl}, {}},  // yo leaves the person features
      {L"yo", k3pl, 0, {}, {}},
  };
  for (const PronCase& c : cases) {
    G2 h;
    // Every pronoun here gets a_sg, even nosotros, which still leaves the verb plural. The number
    // in that row therefore comes from the citation form and not from this feature.
    phrase* s = h.W(1, c.cite, c.cite, a_noun, {a_pron, a_sg});
    // A fresh set for each row, because subjvagr changes the one it is given.
    feaset vf = h.F(a_verb, c.form.feas);
    EXPECT_EQ(subjvagr(h.g, s, &s->fea, &vf), c.agrees) << N(c.cite) << " " << c.form.name;
    for (int a : c.keeps) EXPECT_TRUE(h.has(vf, a)) << N(c.cite) << " keeps " << N(atint_st(h.g, a));
    for (int a : c.loses) EXPECT_FALSE(h.has(vf, a)) << N(c.cite) << " loses " << N(atint_st(h.g, a));
  }
}

// la mayoría de los estudiantes: the collective head takes the number of
// its "de" complement; without it the head is an ordinary singular noun.
TEST(SubjVerb, CollectiveHeadAgreesThroughItsComplement) {
  for (bool withde : {true, false}) {
    // Two shapes of subject times two verb forms: with "de los estudiantes" only the plural verb
    // agrees, and bare "la mayoría" takes only the singular one.
    for (const Form& form : {k3pl, k3sg}) {
      G2 h;
      phrase* may = h.W(1, L"mayoría", L"la mayoría", a_noun, {a_cn, a_sg, a_f});
      phrase* de = h.W(2, L"de", L"de", a_prep);
      phrase* est = h.W(3, L"estudiantes", L"estudiante", a_noun, {a_cn, a_pl, a_m});
      phrase* s = may;
      // Built from the inside out: estudiantes is the object of de, and the de phrase is the
      // complement of mayoría. The head itself stays a_sg, so the plural can only be found by
      // going down this chain.
      if (withde) s = h.X(may, {}, {h.M(a_nobj, a_n, h.X(de, {}, {h.M(a_objprep, a_n, est)}))});
      feaset vf = h.F(a_verb, form.feas);
      // Expects 1 when both conditions hold or neither does. Comparing the names as pointers works
      // because the copies in the loop's list keep the pointer of k3pl.
      int want = withde == (form.name == k3pl.name) ? 1 : 0;
      EXPECT_EQ(subjvagr(h.g, s, &s->fea, &vf), want) << (withde ? "with de " : "bare ") << form.name;
    }
  }
}

TEST(SubjVerb, CoordinatedSingularsMakeAPluralSubject) {
  G2 h;
  phrase* juan = h.W(1, L"Juan", L"Juan", a_noun, {a_propn, a_sg, a_m});
  // The conjunction is the head of the coordinated phrase and starts out singular, as do both
  // conjuncts; the plural has to come from the coordination.
  phrase* y = h.W(2, L"y", L"y", a_noun, {a_cord, a_sg});
  phrase* maria = h.W(3, L"María", L"María", a_noun, {a_propn, a_sg, a_f});
  phrase* s = h.X(y, {h.M(a_lconj, a_nop, juan)}, {h.M(a_rconj, a_nop, maria)});
  feaset vf = h.F(a_verb, kAmb.feas);
  // The call gets this copy, yet the checks below read s->fea: the new number is written to the
  // phrase itself.
  feaset sf = s->fea;
  EXPECT_EQ(subjvagr(h.g, s, &sf, &vf), 1);
  EXPECT_TRUE(h.has(s->fea, a_pl));
  EXPECT_FALSE(h.has(s->fea, a_sg));
  EXPECT_FALSE(h.has(vf, a_vpers1));
  EXPECT_TRUE(h.has(vf, a_vpers3));

  G2 k;  // the same with a singular-only verb is an ordinary singular subject
  // This phrase has just a left conjunct. As k3sg offers no plural, the subject agrees as it
  // stands and keeps a_sg.
  phrase* s2 = k.X(k.W(2, L"y", L"y", a_noun, {a_cord, a_sg}),
                   {k.M(a_lconj, a_nop, k.W(1, L"Juan", L"Juan", a_noun, {a_sg}))}, {});
  feaset vs = k.F(a_verb, k3sg.feas);
  EXPECT_EQ(subjvagr(k.g, s2, &s2->fea, &vs), 1);
  EXPECT_TRUE(k.has(s2->fea, a_sg));
}

struct NounCase {
  const wchar_t* cite;
  std::initializer_list<int> sfeas;
  Form form;
  int agrees;
};

// The rows vary one thing at a time. For example, estudiante and casa in the plural meet the same
// first plural verb, and only the human noun agrees; the imperative form then refuses estudiante
// too.
TEST(SubjVerb, NounSubjectsAreThirdPersonUnlessHumanPluralWithFirstPlural) {
  const NounCase cases[] = {
      {L"casa", {a_cn, a_sg}, k3sg, 1},
      {L"casa", {a_cn, a_sg}, k3pl, 0},
      {L"casa", {a_cn, a_sg}, k1sg, 0},          // no third person: rule 6
      {L"estudiante", {a_cn, a_pl}, k1pl, 1},    // los estudiantes tenemos
      {L"estudiante", {a_cn, a_pl}, k1plimpr, 0},  // an imperative has no such subject
      {L"casa", {a_cn, a_pl}, k1pl, 0},          // not human
      {L"todo", {a_pl}, k2pl, 1},
      {L"qué", {a_sg, a_wh}, k3pl, 0},           // indirect wh word: singular only
      {L"grupo", {a_cn, a_sg}, k3pl, 0},         // collective type alone does not decide
  };
  for (const NounCase& c : cases) {
    G2 h;
    phrase* s = h.W(1, c.cite, c.cite, a_noun, c.sfeas);
    feaset vf = h.F(a_verb, c.form.feas);
    EXPECT_EQ(subjvagr(h.g, s, &s->fea, &vf), c.agrees) << N(c.cite) << " " << c.form.name;
  }
}

struct DetCase {
  const wchar_t* det;
  std::initializer_list<int> dfeas;
  const wchar_t* noun;
  std::initializer_list<int> nfeas;
  int agrees;
};

// A group of feminine nouns takes el, un and este and refuses la and una: "el agua" gives 1 and
// "la agua" 0. For casa it is the other way round, so the answer depends on the noun and not just
// on its gender feature.
TEST(DetNoun, FeminineNounsWithElAndTheGenderOfTheFill) {
  const DetCase cases[] = {
      {L"el", {a_m, a_sg}, L"agua", {a_f, a_sg, a_cn}, 1},
      {L"un", {a_m, a_sg}, L"hacha", {a_f, a_sg, a_cn}, 1},
      {L"este", {a_m, a_sg}, L"alma", {a_f, a_sg, a_cn}, 1},
      {L"la", {a_f, a_sg}, L"agua", {a_f, a_sg, a_cn}, 0},
      {L"una", {a_f, a_sg}, L"hacha", {a_f, a_sg, a_cn}, 0},
      {L"el", {a_m, a_sg}, L"casa", {a_f, a_sg, a_cn}, 0},   // not in the list: empty gender
      {L"la", {a_f, a_sg}, L"casa", {a_f, a_sg, a_cn}, 1},
      {L"la", {a_f, a_sg}, L"casas", {a_f, a_pl, a_cn}, 0},  // number
      {L"lo", {a_sg}, L"casa", {a_f, a_sg, a_cn}, 0},        // no gender against a gendered noun
  };
  for (const DetCase& c : cases) {
    G2 h;
    phrase* d = h.W(1, c.det, c.det, a_det, c.dfeas);
    phrase* n = h.W(2, c.noun, c.noun, a_noun, c.nfeas);
    // Copies, because ndetagr narrows both sets; the phrases keep the features they were made
    // with.
    feaset df = d->fea, nf = n->fea;
    EXPECT_EQ(ndetagr(h.g, d, n, &df, &nf), c.agrees) << N(c.det) << " " << N(c.noun);
  }
}

TEST(DetNoun, AgreedNumberAndGenderGoToBothSets) {
  G2 h;
  phrase* d = h.W(1, L"los", L"el", a_det, {a_m, a_pl});
  // The noun allows both genders, and los settles it: the noun's set keeps a_m and loses a_f.
  phrase* n = h.W(2, L"estudiantes", L"estudiante", a_noun, {a_m, a_f, a_pl, a_cn});
  feaset df = d->fea, nf = n->fea;
  EXPECT_EQ(ndetagr(h.g, d, n, &df, &nf), 1);
  EXPECT_TRUE(h.has(nf, a_m));
  EXPECT_FALSE(h.has(nf, a_f));
  EXPECT_TRUE(h.has(df, a_pl));
}

TEST(NumGen, GenderlessSetsTakeTheOther) {
  G2 h;
  feaset a = h.F(a_adj, {a_sg, a_f}), b = h.F(a_noun, {a_sg});
  // The noun has no gender of its own, so it agrees and takes a_f from the adjective.
  EXPECT_EQ(numgenagr(h.g, &a, &b, nullptr, 0), 1);
  EXPECT_TRUE(h.has(b, a_f));
  // Here the adjective lacks the gender and the last argument is 1; the same number is then not
  // enough.
  feaset a2 = h.F(a_adj, {a_sg}), b2 = h.F(a_noun, {a_sg, a_m});
  EXPECT_EQ(numgenagr(h.g, &a2, &b2, nullptr, 1), 0);
  // Each side loses what the other lacks. The shared part is plural and masculine, so the
  // adjective drops a_f and the noun drops a_sg.
  feaset a3 = h.F(a_adj, {a_pl, a_m, a_f}), b3 = h.F(a_noun, {a_pl, a_sg, a_m});
  EXPECT_EQ(numgenagr(h.g, &a3, &b3, nullptr, 1), 1);
  EXPECT_FALSE(h.has(a3, a_f));
  EXPECT_FALSE(h.has(b3, a_sg));
  // No number in common, so the pair fails although neither side has a gender that could clash.
  feaset a4 = h.F(a_adj, {a_sg}), b4 = h.F(a_noun, {a_pl});
  EXPECT_EQ(numgenagr(h.g, &a4, &b4, nullptr, 0), 0);
}

struct ReflCase {
  // A set without a person feature stands for the third person: it fails against a verb that is
  // first person only, and takes a_vpers1 away from one that is first or third.
  std::initializer_list<int> pron;
  std::initializer_list<int> verb;
  int agrees;
  std::initializer_list<int> loses;
};

TEST(Reflexive, PersonAndNumberOfTheVerb) {
  const ReflCase cases[] = {
      {{a_sg}, {a_vfin, a_vpers1, a_vsg}, 0, {}},                        // third person against first
      {{a_sg}, {a_vinf}, 1, {}},                                         // not finite: always
      {{a_sg, a_pers1}, {a_vfin, a_vpers1, a_vpers3, a_vsg}, 1, {a_vpers3}},
      {{a_pl, a_pers2}, {a_vfin, a_vpers2, a_vsg}, 0, {}},               // number
      {{a_sg}, {a_vfin, a_vpers1, a_vpers3, a_vsg}, 1, {a_vpers1}},
  };
  for (const ReflCase& c : cases) {
    G2 h;
    feaset f = h.F(a_noun, c.pron), vf = h.F(a_verb, c.verb);
    // No phrase is passed, so these answers rest on the two feature sets alone.
    EXPECT_EQ(rflxvagr(h.g, nullptr, &f, &vf), c.agrees);
    for (int a : c.loses) EXPECT_FALSE(h.has(vf, a));
  }
}

// Number matters only for a finite verb: a singular adjective passes with an infinitive. With a
// finite verb, an adjective that has no number at all fails as well.
TEST(AdjVerb, NumberOfAFiniteVerb) {
  G2 h;
  struct {
    std::initializer_list<int> adj, verb;
    int agrees;
  } cases[] = {
      {{a_sg}, {a_vinf}, 1}, {{a_sg}, {a_vfin, a_vsg}, 1}, {{a_pl}, {a_vfin, a_vpl}, 1},
      {{a_pl}, {a_vfin, a_vsg}, 0}, {{}, {a_vfin, a_vsg}, 0},
  };
  for (auto& c : cases) {
    feaset a = h.F(a_adj, c.adj), vf = h.F(a_verb, c.verb);
    EXPECT_EQ(adjvagr(h.g, &a, &vf), c.agrees);
  }
}

TEST(Comparatives, TheClauseNeedsItsComparativeWord) {
  G2 h;
  phrase* mas = h.W(2, L"más", L"más", a_adv, {});
  phrase* tan = h.W(2, L"tan", L"tan", a_adv, {});
  phrase* v = h.W(1, L"es", L"ser", a_verb, {a_vfin});
  feaset than = h.F(a_subconj, {a_thansc}), as = h.F(a_subconj, {a_assc});
  // Both phrases are built on the same verb, and v stays without a modifier, which the last check
  // relies on.
  phrase* withmas = h.X(v, {}, {h.M(a_vadv, a_av, mas)});
  phrase* withtan = h.X(v, {}, {h.M(a_vadv, a_av, tan)});
  // The kind of clause and the adverb must fit together: than goes with más and as goes with tan.
  // An as clause with más gives 0, and so does a than clause on the bare verb.
  EXPECT_EQ(checkasthan(h.g, &than, nullptr, nullptr, withmas), 1);
  EXPECT_EQ(checkasthan(h.g, &as, nullptr, nullptr, withmas), 0);
  EXPECT_EQ(checkasthan(h.g, &as, nullptr, nullptr, withtan), 1);
  EXPECT_EQ(checkasthan(h.g, &than, nullptr, nullptr, v), 0);
}

}  // namespace
}  // namespace qx::estest
