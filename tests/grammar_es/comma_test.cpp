// Coordination across a comma with the Spanish hooks, on conjuncts built
// by hand: the penalty the comma costs, among them none for a noun in
// apposition to a possessive or demonstrative noun phrase and a small one
// for a one-word participle after an adjective.
#include "tests/grammar_es/g2fixture.h"

#include <utility>

namespace qx::estest {
namespace {

// A segment with one comma in it, ready for two conjuncts to be joined across that comma. Each
// case builds its own, so no phrase of an earlier case is in the chart.
struct Comma : G2 {
  token* comma = nullptr;
  // A segment of n words with a comma after word k.
  Comma(int n, int k) {
    words(n);
    after(k, stok::comma);
    // The words must exist before the comma is put after one of them, and the token is then read
    // back from the chart. It is the first in its list because nothing else was put after word k.
    comma = static_cast<token*>(g->chart.after[k]->p);
  }
  // The phrase coordinate built from l and r (null when none).
  phrase* join(phrase* l, phrase* r) {
    // coordinate only says whether it succeeded; the phrase it builds goes into the chart. It is
    // looked up among the phrases that end where r ends.
    if (!coordinate(g, l, nullptr, comma, r)) return nullptr;
    for (list* q = pchart(g)->phs[r->rb].head; q; q = q->next) {
      auto* p = static_cast<phrase*>(q->p);
      // The wanted phrase has l as its first left modifier and r as its first right one. Both
      // lists are tested before use because the conjuncts themselves and other phrases in the same
      // chart cell may have none.
      if (p->lmods && p->rmods && static_cast<mod*>(p->lmods->p)->ph == l && static_cast<mod*>(p->rmods->p)->ph == r)
        return p;
    }
    return nullptr;
  }
  // The one string serves as word and citation form, so a determiner "this" is also cited this.
  // The sense is left null unless a case needs it.
  phrase* det(int w, cst cit, std::initializer_list<int> feas = {}, cst sense = nullptr) {
    return W(w, cit, cit, a_det, feas, sense);
  }
  phrase* noun(int w, cst cit, std::initializer_list<int> feas) { return W(w, cit, cit, a_noun, feas); }
};

using Pair = std::pair<phrase*, phrase*>;

struct Case {
  const char* name;
  int nwords, comma_after;
  // A plain function pointer, so the lambdas in the tables cannot capture anything; all they need
  // comes through the Comma argument.
  Pair (*build)(Comma&);
  double extra;  // the coordination's cost beyond its conjuncts'
};

// Taking the array by reference keeps its size, so a table can grow without a count to update.
template <size_t N>
void check(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    Comma h(c.nwords, c.comma_after);
    auto [l, r] = c.build(h);
    phrase* p = h.join(l, r);
    // ASSERT leaves check at the first failed join, so the later rows of the table are not run; a
    // wrong cost only marks its own row.
    ASSERT_NE(p, nullptr) << c.name;
    // The conjuncts' own costs are taken off so that only what the joining added is compared. The
    // tolerance is needed because sums such as 0.3 + 0.2 are not exact in binary.
    EXPECT_NEAR(p->cost - l->cost - r->cost, c.extra, 1e-9) << c.name;
  }
}

// Common terms of the extra cost: 0.3 a word of offset between the heads
// in their conjuncts, 0.2 a word the left conjunct is longer, 1.0 when the
// conjuncts differ in left-position features, 0.5 in right-position ones;
// the grammar's agreement adds kClass for nouns of different kinds and
// kMixed for different parts of speech.
constexpr double kClass = 2.0, kMixed = 1.0;
// The noun rule adds 2.0, and apposition is what avoids it. For "el hermano, médico" the heads are
// second and first in their conjuncts (0.3), the left conjunct is one word longer (0.2) and the
// rule applies (2.0), 2.5 in all; with "mi" in place of "el" only 0.5 is left.
TEST(CommaRules, AppositionOfANounPhrase) {
  const Case cases[] = {
      {"mi hermano, médico: a possessive before a bare common noun", 3, 2,
       [](Comma& h) -> Pair {
         // The position features are given by hand. This noun has a left modifier but no le1, so
         // the 1.0 for differing left features does not come in.
         phrase* l = h.X(h.noun(2, L"hermano", {a_cn, a_sg, a_h}), {h.M(a_ndet, a_dt, h.det(1, L"mi", {a_possdet}))}, {});
         return {l, h.noun(3, L"médico", {a_cn, a_sg, a_h})};
       },
       0.3 + 0.2},
      {"a possessive before an indefinite article sensed a", 4, 2,
       [](Comma& h) -> Pair {
         phrase* l = h.X(h.noun(2, L"hermano", {a_cn, a_sg, a_h, a_le1}),
                         {h.M(a_ndet, a_dt, h.det(1, L"mi", {a_possdet}))}, {});
         // Both conjuncts are two words long with the head second and le1 set, so each common term
         // is zero and the row shows the apposition rule alone. It is the sense a on the article
         // that lets it apply.
         phrase* r = h.X(h.noun(4, L"médico", {a_cn, a_sg, a_h, a_le1}), {h.M(a_ndet, a_dt, h.det(3, L"un", {}, L"a"))}, {});
         return {l, r};
       },
       0.0},
      {"a possessive before another determiner: the noun rule", 4, 2,
       [](Comma& h) -> Pair {
         phrase* l = h.X(h.noun(2, L"hermano", {a_cn, a_sg, a_h, a_le1}),
                         {h.M(a_ndet, a_dt, h.det(1, L"mi", {a_possdet}))}, {});
         // The same shape with "el" and no sense: the whole 2.0 is the noun rule.
         phrase* r = h.X(h.noun(4, L"médico", {a_cn, a_sg, a_h, a_le1}), {h.M(a_ndet, a_dt, h.det(3, L"el"))}, {});
         return {l, r};
       },
       2.0},
      {"a possessive with a name after it", 4, 3,
       [](Comma& h) -> Pair {
         // The left conjunct is two words longer (0.4), its head is one word further in (0.3) and
         // only it has ri1 (0.5), 1.2 in all. The name after the noun does not stop the
         // apposition.
         phrase* l = h.X(h.noun(2, L"hermano", {a_cn, a_sg, a_h, a_ri1}),
                         {h.M(a_ndet, a_dt, h.det(1, L"mi", {a_possdet}))},
                         {h.M(a_nprop, a_propn, h.noun(3, L"Juan", {a_propn, a_sg, a_h}))});
         return {l, h.noun(4, L"médico", {a_cn, a_sg, a_h})};
       },
       0.3 + 0.4 + 0.5},
      {"a possessive with an adjective after it: the noun rule", 4, 3,
       [](Comma& h) -> Pair {
         // The same lengths and features as with the name, so the extra 2.0 comes from the
         // modifier being an adjective.
         phrase* l = h.X(h.noun(2, L"hermano", {a_cn, a_sg, a_h, a_ri1}),
                         {h.M(a_ndet, a_dt, h.det(1, L"mi", {a_possdet}))},
                         {h.M(a_nadj, a_a, h.W(3, L"alto", L"alto", a_adj))});
         return {l, h.noun(4, L"médico", {a_cn, a_sg, a_h})};
       },
       0.3 + 0.4 + 0.5 + 2.0},
      {"a possessive before a name: the noun rule", 3, 2,
       [](Comma& h) -> Pair {
         // A name on the right pays twice: 2.0 for the noun rule and kClass for a common noun
         // beside a proper one.
         phrase* l = h.X(h.noun(2, L"hermano", {a_cn, a_sg, a_h}), {h.M(a_ndet, a_dt, h.det(1, L"mi", {a_possdet}))}, {});
         return {l, h.noun(3, L"Pedro", {a_propn, a_sg, a_h})};
       },
       0.3 + 0.2 + 2.0 + kClass},
      {"el hermano, médico: no possessive, the noun rule", 3, 2,
       [](Comma& h) -> Pair {
         phrase* l = h.X(h.noun(2, L"hermano", {a_cn, a_sg, a_h}), {h.M(a_ndet, a_dt, h.det(1, L"el"))}, {});
         return {l, h.noun(3, L"médico", {a_cn, a_sg, a_h})};
       },
       0.3 + 0.2 + 2.0},
      {"el hermano, libro: and half more for one human conjunct", 3, 2,
       [](Comma& h) -> Pair {
         phrase* l = h.X(h.noun(2, L"hermano", {a_cn, a_sg, a_h}), {h.M(a_ndet, a_dt, h.det(1, L"el"))}, {});
         // The noun lacks a_h while "hermano" has it, which raises the rule from 2.0 to 2.5. Both
         // are common nouns, so kClass stays out.
         return {l, h.noun(3, L"libro", {a_cn, a_sg})};
       },
       0.3 + 0.2 + 2.5},
      {"a determiner cited this before a bare common noun", 3, 2,
       [](Comma& h) -> Pair {
         // The determiner has no possdet here; its citation form alone gives it the effect of a
         // possessive.
         phrase* l = h.X(h.noun(2, L"hermano", {a_cn, a_sg, a_h}), {h.M(a_ndet, a_dt, h.det(1, L"this"))}, {});
         return {l, h.noun(3, L"médico", {a_cn, a_sg, a_h})};
       },
       0.3 + 0.2},
      {"a determiner cited this before a name: the noun rule", 3, 2,
       [](Comma& h) -> Pair {
         phrase* l = h.X(h.noun(2, L"hermano", {a_cn, a_sg, a_h}), {h.M(a_ndet, a_dt, h.det(1, L"this"))}, {});
         return {l, h.noun(3, L"Pedro", {a_propn, a_sg, a_h})};
       },
       0.3 + 0.2 + 2.0 + kClass},
      {"a head cited this: no penalty", 2, 1,
       [](Comma& h) -> Pair { return {h.noun(1, L"this", {a_pron, a_sg}), h.noun(2, L"médico", {a_cn, a_sg})}; },
       kClass},
      {"a head cited this whose only left modifier is an adjective", 3, 2,
       [](Comma& h) -> Pair {
         // The left adjective costs only the common terms: 0.3 for the offset, 0.2 for the length
         // and 1.0 because le1 is on one side only. The noun rule still stays away.
         phrase* l = h.X(h.noun(2, L"this", {a_pron, a_sg, a_le1}), {h.M(a_nadj, a_a, h.W(1, L"gran", L"gran", a_adj))}, {});
         return {l, h.noun(3, L"médico", {a_cn, a_sg})};
       },
       0.3 + 0.2 + 1.0 + kClass},
      {"a head cited this with a right modifier: the noun rule", 3, 2,
       [](Comma& h) -> Pair {
         // The head comes first in both conjuncts, so there is no offset term; the right modifier
         // brings 0.2 for length, 0.5 for ri1 and the noun rule's 2.0.
         phrase* l = h.X(h.noun(1, L"this", {a_pron, a_sg, a_ri1}), {}, {h.M(a_nadj, a_a, h.W(2, L"alto", L"alto", a_adj))});
         return {l, h.noun(3, L"médico", {a_cn, a_sg})};
       },
       0.2 + 0.5 + 2.0 + kClass},
      {"another pronoun: the noun rule", 2, 1,
       [](Comma& h) -> Pair { return {h.noun(1, L"ese", {a_pron, a_sg}), h.noun(2, L"médico", {a_cn, a_sg})}; },
       2.0 + kClass},
  };
  check(cases);
}

// An adjective and a one-word participle ("cansado, dormido") cost 1; any
// other adjective and verb fall to the general rule, 4 for the whole
// segment.
TEST(CommaRules, AdjectiveAndParticiple) {
  // Every row pays kMixed for joining an adjective with a verb, so the rule under test shows as
  // the 1.0 or 4.0 added to it.
  const Case cases[] = {
      {"a one-word participle", 2, 1,
       [](Comma& h) -> Pair {
         return {h.W(1, L"cansado", L"cansado", a_adj), h.W(2, L"dormido", L"dormir", a_verb, {a_ven, a_unitph})};
       },
       kMixed + 1.0},
      {"with a one-word complement", 3, 1,
       [](Comma& h) -> Pair {
         phrase* v = h.W(2, L"dormido", L"dormir", a_verb, {a_ven, a_unitph});
         // The right conjunct is now the longer one, which costs nothing: the length term counts
         // only extra words on the left.
         return {h.W(1, L"cansado", L"cansado", a_adj), h.X(v, {}, {h.M(a_comp, a_n, h.noun(3, L"allí", {}))})};
       },
       kMixed + 1.0},
      {"with a longer complement", 4, 1,
       [](Comma& h) -> Pair {
         phrase* v = h.W(2, L"dormido", L"dormir", a_verb, {a_ven, a_unitph});
         // "la casa" makes the complement two words long, and that is enough to lose the small
         // penalty.
         phrase* casa = h.X(h.noun(4, L"casa", {a_cn}), {h.M(a_ndet, a_dt, h.det(3, L"la"))}, {});
         return {h.W(1, L"cansado", L"cansado", a_adj), h.X(v, {}, {h.M(a_comp, a_n, casa)})};
       },
       kMixed + 4.0},
      {"with an adverb after it", 3, 1,
       [](Comma& h) -> Pair {
         phrase* v = h.W(2, L"dormido", L"dormir", a_verb, {a_ven, a_unitph});
         // One word as well, but in a vadv slot and not comp, so length alone does not decide.
         return {h.W(1, L"cansado", L"cansado", a_adj), h.X(v, {}, {h.M(a_vadv, a_av, h.W(3, L"ya", L"ya", a_adv))})};
       },
       kMixed + 4.0},
      {"not a unit", 2, 1,
       [](Comma& h) -> Pair {
         // The same participle as in the first row without unitph; the feature is required even
         // when the phrase is a single word.
         return {h.W(1, L"cansado", L"cansado", a_adj), h.W(2, L"dormido", L"dormir", a_verb, {a_ven})};
       },
       kMixed + 4.0},
      {"not a participle", 2, 1,
       [](Comma& h) -> Pair {
         return {h.W(1, L"cansado", L"cansado", a_adj), h.W(2, L"durmiendo", L"dormir", a_verb, {a_ving, a_unitph})};
       },
       kMixed + 4.0},
      {"an adjective with a modifier of its own", 3, 2,
       [](Comma& h) -> Pair {
         // Here the participle qualifies and the adjective does not: its own modifier brings 0.2
         // for length, 0.5 for ri1 and the general 4.0, which with kMixed makes 5.7.
         phrase* a = h.X(h.W(1, L"cansado", L"cansado", a_adj, {a_ri1}), {}, {h.M(a_adjpost, a_nop, h.W(2, L"ya", L"ya", a_adv))});
         return {a, h.W(3, L"dormido", L"dormir", a_verb, {a_ven, a_unitph})};
       },
       kMixed + 0.2 + 0.5 + 4.0},
  };
  check(cases);
}

}  // namespace
}  // namespace qx::estest
