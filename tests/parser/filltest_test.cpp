// The slot-option test language: each operator over hand-made phrases and
// the fixture ontology, with the credit it leaves; malformed terms fail
// with a message; the semantic-type tests and the basic features.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>

#include "parser/filltest.h"
#include "morph/semtype.h"
#include "segfixture.h"

using namespace qx;
using namespace qx::phtest;

namespace {

struct Phrases {
  phrase* man;   // hombre: noun sg m, term (h), feature cord set
  phrase* dog;   // perro: noun pl, no terms (types through its citation)
  phrase* prep;  // de with the dog as objprep
  phrase* verb;
  phrase* manmod;  // the man with a left modifier
};

Phrases make(PhSession& s) {
  Phrases p{};
  p.man = wordph(s, {.wid = 1, .word = L"hombre", .sense = L"man1", .feas = {a_sg, a_m, a_cord}, .extra = L"h"});
  p.dog = wordph(s, {.wid = 3, .word = L"perro", .feas = {a_pl}});
  phrase* de = wordph(s, {.wid = 2, .word = L"de", .pos = a_prep});
  p.prep = withmods(s, de, {}, {M(s, a_objprep, a_n, p.dog)});
  p.prep->rb = 3;
  p.verb = wordph(s, {.wid = 2, .word = L"ladra", .cit = L"ladrar", .pos = a_verb});
  phrase* el = wordph(s, {.wid = 1, .word = L"el", .pos = a_det});
  p.manmod = withmods(s, p.man, {M(s, a_ndet, a_dt, el)}, {});
  return p;
}

struct Row {
  const wchar_t* term;
  const char* who;  // man, dog, prep, verb, manmod
  int want;
  double credit = 0.0;
};

phrase* pick(const Phrases& p, const std::string& who) {
  if (who == "man") return p.man;
  if (who == "dog") return p.dog;
  if (who == "prep") return p.prep;
  if (who == "verb") return p.verb;
  return p.manmod;
}

const Row kShared[] = {
    // Bare atoms: a feature of the feature range, else a semantic type.
    {L"sg", "man", 1},
    {L"sg", "dog", 0},
    {L"h", "man", 1},  // its term (h)
    {L"h", "dog", 0},
    {L"animal", "dog", 1},  // through the ontology from its citation form
    {L"animal", "man", 0},
    {L"animate", "man", 1},  // a string (no atom of that name): h is an animate
    {L"cord", "man", 0},         // a low feature is a type test, not a feature test
    // st
    {L"(st h)", "man", 1},
    {L"(st h)", "dog", 0},
    {L"(st h 2.5)", "man", 1, 2.5},
    {L"(st h 2.5)", "dog", 1, 0.0},
    {L"(st h 2.5 -1.0)", "dog", 1, -1.0},
    {L"(st h 2.5 -1.0)", "man", 1, 2.5},
    {L"(st title h)", "dog", 1},  // x is skipped and nothing follows it
    {L"(st title h animal)", "dog", 1},
    {L"(st title h animal)", "man", 0},
    // fe: features of the feature range only; others ignored
    {L"(fe sg m)", "man", 1},
    {L"(fe sg pl)", "man", 0},
    {L"(fe cord animal)", "dog", 1},
    // f, nf, of
    {L"(f noun sg)", "man", 1},
    {L"(f verb)", "man", 0},
    {L"(f noun animal)", "dog", 1},
    {L"(f cord)", "man", 0},
    {L"(nf pl verb)", "man", 1},
    {L"(nf sg)", "man", 0},
    {L"(nf cord)", "man", 1},
    {L"(nf)", "man", 1},
    {L"(of pl verb)", "man", 0},
    {L"(of pl noun)", "man", 1},
    {L"(of cord)", "man", 0},
    {L"(of)", "man", 0},
    // head words and senses
    {L"(hd mujer hombre)", "man", 1},
    {L"(hd mujer)", "man", 0},
    {L"(hd ladrar)", "verb", 1},
    {L"(sn man1)", "man", 1},
    {L"(sn man2)", "man", 0},
    // rewards
    {L"(rwd 1.5)", "man", 1, 1.5},
    {L"(rwd 2)", "man", 1, 2.0},
    {L"(rwd x)", "man", 1, 0.0},
    // connectives
    {L"(& (f noun) (hd hombre))", "man", 1},
    {L"(& (f noun) (hd perro))", "man", 0},
    {L"(& (rwd 1) (f verb) (rwd 4))", "man", 0, 1.0},  // stops at the first failure
    {L"(| (hd perro) (hd hombre))", "man", 1},
    {L"(| (rwd 1) (rwd 4))", "man", 1, 1.0},  // stops at the first success
    {L"(|)", "man", 0},
    {L"(^ (hd perro) (f verb))", "man", 1},
    {L"(^ (hd perro) (f noun))", "man", 0},
};

#ifdef QX_SRC_ES
const Row kSpanish[] = {
    {L"(lone hombre)", "man", 1},
    {L"(lone hombre)", "manmod", 0},
    {L"(lone perro)", "manmod", 1},  // not one of the listed words
    {L"(if (hd perro) (rwd 5))", "man", 1},  // no condition passes
    {L"(if (hd perro) (rwd 5) (rwd 1))", "man", 1, 1.0},  // a lone last condition decides
    {L"(if (hd hombre) (f verb) (rwd 1))", "man", 0},
    {L"(if (hd perro) (rwd 5) (hd hombre) (rwd 2) (rwd 9))", "man", 1, 2.0},
    {L"(if (hd perro) (rwd 5) (f verb))", "man", 0},  // the else part fails
    {L"(if)", "man", 1},
    {L"(d (hd perro) animal)", "prep", 1},
    {L"(d (hd hombre))", "prep", 0},
    {L"(d (hd hombre))", "man", 0},  // no prep, no objprep
};
#endif

void check(PhSession& s, const Phrases& p, const Row& r) {
  term* t = s.T(r.term);
  list* added = nullptr;
  double cost = 0.0, credit = 0.0;
  int got = filltest(s.g, t, pick(p, r.who), nullptr, &added, &cost, &credit);
  EXPECT_EQ(got, r.want) << testing::PrintToString(r.term) << " on " << r.who;
  EXPECT_DOUBLE_EQ(credit, r.credit) << testing::PrintToString(r.term) << " on " << r.who;
  EXPECT_DOUBLE_EQ(cost, 0.0) << testing::PrintToString(r.term);
}

TEST(Filltest, OperatorTable) {
  PhSession s;
  Phrases p = make(s);
  EXPECT_EQ(filltest(s.g, nullptr, p.dog, nullptr, nullptr, nullptr, nullptr), 1);
  for (const Row& r : kShared) check(s, p, r);
#ifdef QX_SRC_ES
  for (const Row& r : kSpanish) check(s, p, r);
#endif
}

// The English-source library has no lone, if or d: they fail like any
// unknown operator, with a message (lone is not even an atom there).
#ifndef QX_SRC_ES
TEST(Filltest, EnglishLacksLoneIfAndD) {
  PhSession s;
  Phrases p = make(s);
  for (cst t : {L"(if (hd perro) (rwd 5))", L"(d (hd perro))", L"(lone hombre)"}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(filltest(s.g, s.T(t), p.prep, nullptr, nullptr, nullptr, nullptr), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(err.find("*** filltest: unknown operator") != std::string::npos ||
                err.find("*** filltest: test term does not begin with an operator") != std::string::npos)
        << err;
  }
}
#endif

// The credit and cost accumulate across the tests of one fill.
TEST(Filltest, WorkingValuesAccumulate) {
  PhSession s;
  Phrases p = make(s);
  double cost = 3.0, credit = 1.0;
  EXPECT_EQ(filltest(s.g, s.T(L"(& (rwd 0.5) (st h 2.0))"), p.man, nullptr, nullptr, &cost, &credit), 1);
  EXPECT_DOUBLE_EQ(credit, 3.5);
  EXPECT_DOUBLE_EQ(cost, 3.0);
}

TEST(Filltest, AuxslotPutsTheSlotFirst) {
  PhSession s;
  Phrases p = make(s);
  slot* old = mkslot(s.g, a_obj, 2, nullptr, 0, nullptr, nullptr);
  slot* aux = mkslot(s.g, a_comp, 2, nullptr, 1, nullptr, nullptr);
  term* t = Cons(PR(s.g), A_t(PR(s.g), a_auxslot), Cons(PR(s.g), U_t(PR(s.g), a_auxslot, aux), nullptr));
  list* added = s.L({old});
  EXPECT_EQ(filltest(s.g, t, p.man, nullptr, &added, nullptr, nullptr), 1);
  ASSERT_EQ(length(added), 2);
  EXPECT_EQ(added->p, aux);
  EXPECT_EQ(added->next->p, old);
  // Any other operand fails and adds nothing.
  EXPECT_EQ(filltest(s.g, s.T(L"(auxslot obj)"), p.man, nullptr, &added, nullptr, nullptr), 0);
  EXPECT_EQ(length(added), 2);
}

// Malformed terms fail with a message and leave the working values alone.
TEST(Filltest, MalformedTermsFailWithAMessage) {
  PhSession s;
  Phrases p = make(s);
  BRegion* r = PR(s.g);
  // (& X) whose only operand is the term itself, and an operand list whose
  // tail points back at itself.
  term* self = Cons(r, A_t(r, a_op_and), nullptr);
  self->cdr = Cons(r, self, nullptr);
  term* loop = Cons(r, A_t(r, a_op_or), nullptr);
  term* ops = Cons(r, s.T(L"(f verb)"), nullptr);
  ops->cdr = ops;
  loop->cdr = ops;
  term* dotted = Cons(r, A_t(r, a_hd), S_t(r, SR(s.g), L"hombre"));
  struct Bad {
    term* t;
    const char* msg;
  } bad[] = {
      {s.T(L"(rwd)"), "wrong number of operands (0) for \"rwd\""},
      {s.T(L"(rwd 1 2)"), "wrong number of operands (2) for \"rwd\""},
      {s.T(L"(st)"), "wrong number of operands (0) for \"st\""},
      {s.T(L"(auxslot)"), "wrong number of operands (0) for \"auxslot\""},
      {s.T(L"(ph a b c d)"), "wrong number of operands (4) for \"ph\""},
      {s.T(L"(verb sg)"), "unknown operator \"verb\""},
      {s.T(L"(nosuchop sg)"), "does not begin with an operator"},  // not an atom name: a string
      {s.T(L"((f noun) sg)"), "does not begin with an operator"},
      {s.T(L"(3 sg)"), "does not begin with an operator"},
      {self, "nested too deeply"},
      {loop, "cyclic, dotted or too long"},
      {dotted, "cyclic, dotted or too long"},
      {s.T(L"(& (f noun) (| (hd perro) (rwd 1 2)))"), "wrong number of operands (2) for \"rwd\""},
  };
  for (const Bad& b : bad) {
    double cost = 0.0, credit = 0.0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(filltest(s.g, b.t, p.man, nullptr, nullptr, &cost, &credit), 0) << b.msg;
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("*** filltest: "), std::string::npos) << b.msg;
    EXPECT_NE(err.find(b.msg), std::string::npos) << err;
    EXPECT_EQ(credit, 0.0);
  }
  // The session stays usable.
  EXPECT_EQ(filltest(s.g, s.T(L"(f noun)"), p.man, nullptr, nullptr, nullptr, nullptr), 1);
}

// ---- Option tests ----

TEST(Filltest, OptionPrepositionListAndTest) {
  PhSession s;
  Phrases p = make(s);
  slotopt* pde = Slotopt(s.g, L"p ==> (p de)");
  slotopt* pdeh = Slotopt(s.g, L"p ==> (p de) (st h)");
  slotopt* hum = Slotopt(s.g, L"n ==> noun (st h)");
  slotopt* free_ = Slotopt(s.g, L"n ==> noun");
  ASSERT_TRUE(pde && pdeh && hum && free_);
  phrase* de = wordph(s, {.wid = 2, .word = L"de", .pos = a_prep});
  de->head->cits = s.SL({L"de"});
  phrase* en = wordph(s, {.wid = 2, .word = L"en", .pos = a_prep});
  en->head->cits = s.SL({L"en"});
  struct Case {
    slotopt* o;
    phrase* f;
    int es, en;
  } cases[] = {
      {free_, p.dog, 1, 1},  {hum, p.man, 1, 1},   {hum, p.dog, 0, 0},  {pde, de, 1, 1},
      {pde, en, 0, 0},       {pde, p.man, 1, 1},   // no string list: nothing to refuse
      {pdeh, de, 0, 1},      // es: the test decides; en: the matching list stands for it
      {pdeh, p.man, 1, 1},   // no string list; man is an h
  };
  for (const Case& c : cases) {
#ifdef QX_SRC_ES
    int want = c.es;
#else
    int want = c.en;
#endif
    EXPECT_EQ(ofilltest(s.g, c.o, c.f, nullptr, nullptr, nullptr, nullptr), want)
        << testing::PrintToString(opt_st(s.g, c.o, &c.f->fea, 1)) << " on " << testing::PrintToString(c.f->head->cit);
  }
}

TEST(Filltest, OpttestFindsAPassingOptionOfTheAtom) {
  PhSession s;
  Phrases p = make(s);
  slotopt* n1 = Slotopt(s.g, L"n ==> noun (st animal)");
  slotopt* n2 = Slotopt(s.g, L"n ==> noun (st h)");
  slotopt* fin = Slotopt(s.g, L"fin ==> verb");
  slot* sl = mkslot(s.g, a_obj, 2, nullptr, 0, s.L({n1, n2, fin}), nullptr);
  EXPECT_EQ(opttest(s.g, sl, a_n, p.man, nullptr), 1);  // the second n
  EXPECT_EQ(opttest(s.g, sl, a_n, p.dog, nullptr), 1);
  EXPECT_EQ(opttest(s.g, sl, a_n, p.verb, nullptr), 0);
  EXPECT_EQ(opttest(s.g, sl, a_fin, p.verb, nullptr), 1);
  EXPECT_EQ(opttest(s.g, sl, a_inf, p.verb, nullptr), 0);
  slot* none = mkslot(s.g, a_obj, 2, nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(opttest(s.g, none, a_n, p.man, nullptr), 0);
}

// ---- Semantic types ----

TEST(Isa, ExtraTermsThenCitation) {
  PhSession s;
  // A doctor whose phrase terms say casa and perro: types come from them
  // first, and the citation form only for Isa.
  phrase* d = wordph(s, {.wid = 1, .word = L"doctor"}, s.TL(L"(1 2) casa perro"));
  struct Case {
    cst type;
    int isa, isa1, isa0;
  } cases[] = {
      {L"cosa", 1, 1, 0},     // casa < edificio < cosa... casa's supertypes hold cosa
      {L"animal", 1, 1, 0},   // the string "perro"
      {L"perro", 1, 1, 1},    // equal text
      {L"casa", 1, 1, 1},
      {L"title", 1, 0, 0},    // only through the citation form doctor
      {L"doctor", 1, 0, 0},
      {L"edificio", 1, 1, 0},
      {L"mesa", 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Isa(s.g, d, c.type), c.isa) << testing::PrintToString(c.type);
    EXPECT_EQ(Isa1(s.g, d, c.type), c.isa1) << testing::PrintToString(c.type);
    EXPECT_EQ(Isa0(s.g, d, c.type), c.isa0) << testing::PrintToString(c.type);
  }
  EXPECT_EQ(sfisa(s.g, s.TL(L"perro casa"), L"animal"), 1);
  EXPECT_EQ(sfisa(s.g, s.TL(L"(perro) 3"), L"animal"), 0);  // a list is no type name
  EXPECT_EQ(sfisa(s.g, nullptr, L"animal"), 0);
}

// Isa keeps its answers for the segment: they follow the type asked, the
// phrase's own terms and, after the segment's reset, a citation text that
// new storage put at the same address.
TEST(Isa, KeptAnswersFollowTheQuestionAndTheSegment) {
  PhSession s;
  phrase* d = wordph(s, {.wid = 1, .word = L"doctor"});
  phrase* dterms = wordph(s, {.wid = 1, .word = L"doctor"}, s.TL(L"perro"));
  d->head = dterms->head;  // one head, two term lists
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(Isa(s.g, d, L"title"), 1);
    EXPECT_EQ(Isa(s.g, d, L"animal"), 0);
    EXPECT_EQ(Isa(s.g, dterms, L"animal"), 1);
    EXPECT_EQ(Isa(s.g, dterms, L"title"), 1);
  }
  std::wcscpy(d->head->cit, L"perro");
  clear_pchart(s.g);
  EXPECT_EQ(Isa(s.g, d, L"animal"), 1);
  EXPECT_EQ(Isa(s.g, d, L"title"), 0);
}

TEST(Isa, TypeExpressions) {
  PhSession s;
  phrase* dog = wordph(s, {.wid = 1, .word = L"perro"});
  struct Case {
    cst e;
    int want;
  } cases[] = {
      {L"animal", 1},           {L"ser", 1},          {L"h", 0},
      {L"(^ h)", 1},            {L"(^ animal)", 0},       {L"(& animal ser)", 1},
      {L"(& animal h)", 0},     {L"(| h animal)", 1},     {L"(| h casa)", 0},
      {L"(^ (| h casa))", 1},   {L"(^)", 0},              {L"(& animal)", 0},
      {L"(|)", 0},              {L"(f animal)", 0},       {L"((animal))", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(phisa(s.g, dog, s.T(c.e)), c.want) << testing::PrintToString(c.e);
  EXPECT_EQ(phisa(s.g, dog, nullptr), 0);
  // A cycle fails instead of recursing without end.
  BRegion* r = PR(s.g);
  term* e = Cons(r, A_t(r, a_op_xor), nullptr);
  e->cdr = Cons(r, e, nullptr);
  EXPECT_EQ(phisa(s.g, dog, e), 0);
}

TEST(Isa, EqualNamesWithoutAnOntology) {
  PhSession s;
  lexsession(s.g)->ontology = nullptr;
  phrase* dog = wordph(s, {.wid = 1, .word = L"perro"});
  EXPECT_EQ(Isa(s.g, dog, L"perro"), 1);
  EXPECT_EQ(Isa(s.g, dog, L"animal"), 0);
  lexsession(s.g)->ontology = s.ont;
}

TEST(Addbfeas, BasicFeaturesFromTheHeadsTerms) {
  PhSession s;
  // doctor < h, title; the word frame already has m.
  phrase* d = wordph(s, {.wid = 1, .word = L"médico", .feas = {a_m}, .extra = L"doctor"});
  EXPECT_EQ(addbfeas(s.g, d), 1);
  for (int a : {a_h, a_title, a_m}) {
    EXPECT_TRUE(Hasffea(s.g, &d->fea, a) || a == a_m) << a;
    EXPECT_TRUE(Hasffea(s.g, &d->head->fea, a)) << a;
  }
  EXPECT_FALSE(Hasffea(s.g, &d->fea, a_f));
  // Not a noun, or no terms: nothing changes.
  phrase* v = wordph(s, {.wid = 1, .word = L"cura", .pos = a_verb, .extra = L"doctor"});
  phrase* n = wordph(s, {.wid = 1, .word = L"doctor"});
  EXPECT_EQ(addbfeas(s.g, v), 1);
  EXPECT_EQ(addbfeas(s.g, n), 1);
  EXPECT_FALSE(Hasffea(s.g, &v->fea, a_h));
  EXPECT_FALSE(Hasffea(s.g, &n->fea, a_h));  // the citation form is not asked
}

}  // namespace

// ---- Operators that read the segment and the subject areas ----

namespace {

TEST(Filltest, WordsOfThePhraseAndAroundItsHead) {
  PhSession s;
  auto w = segment(s, L"el perro grande de mi casa");
  phrase* np = over(s, w, 0, 3, 2);  // el perro grande
  phrase* far = over(s, w, 0, 3, 2);
  far->head = wordph(s, {.wid = 7, .word = L"perro"})->head;  // a head beyond the segment
  struct Case {
    const wchar_t* t;
    phrase* p;
    int want;
  } cases[] = {
      {L"(wds el perro grande)", np, 1},
      {L"(wds el perro)", np, 0},
      {L"(wds el perro grande de)", np, 0},
      {L"(wds el perro chico)", np, 0},
      {L"(ph perro)", np, 1},
      {L"(ph gato)", np, 0},
      {L"(ph perro (el) (grande))", np, 1},
      {L"(ph perro (el))", np, 1},
      {L"(ph perro () (grande))", np, 1},
      {L"(ph perro (la))", np, 0},
      {L"(ph perro (el x))", np, 0},         // a word before the phrase
      {L"(ph perro () (grande de))", np, 0},  // a word after the phrase
      {L"(ph perro)", far, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(filltest(s.g, s.T(c.t), c.p, nullptr, nullptr, nullptr, nullptr), c.want)
        << testing::PrintToString(c.t);
  testing::internal::CaptureStderr();
  EXPECT_EQ(filltest(s.g, s.T(L"(ph perro el)"), np, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("*** filltest: \"ph\" wants lists of words"),
            std::string::npos);
  // Wordisa asks every reading of the word.
  EXPECT_EQ(Wordisa(s.g, 2, L"animal"), 1);
  EXPECT_EQ(Wordisa(s.g, 1, L"animal"), 0);
  EXPECT_EQ(Wordisa(s.g, 0, L"animal"), 0);
  EXPECT_EQ(Wordisa(s.g, 7, L"animal"), 0);
}

TEST(Filltest, SubjectAreasSetTheCost) {
  PhSession s;
  phrase* p = wordph(s, {.wid = 1, .word = L"receta"});
  setsa(s.g, L"medicina");
  struct Case {
    const wchar_t* t;
    int want;
    double cost;
  } cases[] = {
      {L"(sa medicina 2.0)", 1, 2.0},
      {L"(sa derecho 1.0)", 1, 0.0},
      {L"(sa derecho)", 0, 0.0},
      {L"(sa derecho 1.0 0.5)", 1, 0.5},
      {L"(ev derecho 1.0 medicina -1.0)", 1, -1.0},
      {L"(sa)", 1, 0.0},
      {L"(& (sa medicina 2.0) (sa derecho 1.0 0.25))", 1, 0.25},  // the last one sets it
  };
  for (const Case& c : cases) {
    double cost = 3.0, credit = 0.0;
    EXPECT_EQ(filltest(s.g, s.T(c.t), p, nullptr, nullptr, &cost, &credit), c.want) << testing::PrintToString(c.t);
    if (c.want) EXPECT_DOUBLE_EQ(cost, c.cost) << testing::PrintToString(c.t);
  }
}

}  // namespace
