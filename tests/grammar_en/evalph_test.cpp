// The English judgement of closed phrases and complete parses, over
// hand-built phrases.
#include <deque>

#include "base/sgflags.h"
#include "base/term.h"
#include "grammar_en/ensyn.h"
#include "tests/grammar_en/entest.h"

namespace qx::entest {
namespace {

// Each test gets its own handle, with the parser set up as at session start, and a three-word
// segment. Tests build phrases by hand, attach modifiers or open slots, and pass them straight to
// the judging functions without running a parse. The phrases live in the handle's regions, while
// the slot options live in the fixture, so both last until the test ends.
struct EvalFix : ::testing::Test {
  EnHandle h;
  // Slots keep pointers into this container. A deque leaves its elements in place on push_back,
  // where a growing vector would move them and leave earlier slots dangling.
  std::deque<slotopt> opts;
  void SetUp() override { h.g->chart.nwords = 3; }
  // An open slot of p's head word with the options.
  slot* open(phrase* p, int slotat, int oblig, std::initializer_list<int> os) {
    list* ol = nullptr;
    // Each option goes on the front of the list, so the list runs in the reverse of the order
    // given.
    for (int o : os) {
      opts.push_back(slotopt{});
      opts.back().optat = o;
      ol = Mklist(PR(h.g), &opts.back(), ol);
    }
    slot* s = mkslot(h.g, slotat, p->head->wid, nullptr, oblig, ol, nullptr);
    p->slots = Mklist(PR(h.g), s, p->slots);
    return s;
  }
  struct Out {
    int ok;
    double cost, window;
  };
  // The cost starts from the filler's own and is adjusted through the pointer. The filler's and
  // the head's feature sets are passed by address, so whatever evalphrase changes there shows on
  // the phrases afterwards. A null head gives a null feature set as well.
  Out eval(phrase* f, phrase* head, int slotat, int optat, int full, term** extra = nullptr) {
    Out o{0, f->cost, 0.0};
    double credit = 0.0;
    feaset* hf = head ? &head->fea : nullptr;
    o.ok = evalphrase(h.g, 0, slotat, nullptr, optat, f, &f->fea, head, hf, nullptr, full, &o.cost, &credit,
                      &o.window, extra);
    return o;
  }
};

TEST_F(EvalFix, ClosingRules) {
  // Fillers built fresh per case.
  auto verb = [&](cst cit, std::initializer_list<int> f) { return h.P(2, cit, h.F(a_verb, f)); };
  // Both heads carry the same features and position; only the citation form differs, so the
  // differing windows expected below come from the word itself.
  phrase* aux = h.P(1, L"will", h.F(a_verb, {a_vfin}));
  phrase* main = h.P(1, L"see", h.F(a_verb, {a_vfin}));
  struct Case {
    const char* what;
    phrase* f;
    phrase* head;
    int slotat, optat, full;
    int ok;
    double cost, window;
  };
  phrase* credited = h.P(2, L"dog", h.F(a_noun, {}));
  // With a starting cost of 0, a credit of 2.0 must leave -2.0.
  credited->eval = 2.0;
  phrase* post = verb(L"run", {a_vsubj});
  h.left(post, h.M(a_vadv, a_av, h.P(1, L"only", h.F(a_adv, {a_vpost}))));
  phrase* pref = verb(L"take", {a_objpref});
  phrase* ing = verb(L"making", {a_ving, a_transalt});
  h.right(ing, h.M(a_obj, a_n, h.P(3, L"tea", h.F(a_noun, {a_cn}))));
  // Differs from the phrase above only in a_le3, which takes the expected cost from 3.0 to 0.0.
  phrase* ing3 = verb(L"making", {a_ving, a_transalt, a_le3});
  h.right(ing3, h.M(a_obj, a_n, h.P(3, L"tea", h.F(a_noun, {a_cn}))));
  // Participles whose adverb phrase runs one and two words past the
  // adverb itself.
  phrase* part = h.P(3, L"seen", h.F(a_verb, {a_ven}));
  // P gives word 1 the span 0 to 1. Moving the right edge to 2 makes the adverb phrase run one
  // word past its head, which is still accepted; the edge at 3 below makes it two words, and the
  // participle is refused.
  phrase* far = h.P(1, L"long", h.F(a_adv, {}));
  far->rb = 2;
  far->lb = 0;
  h.left(part, h.M(a_vadv, a_av, far));
  phrase* longadv = h.P(1, L"long", h.F(a_adv, {}));
  longadv->lb = 0;
  longadv->rb = 3;
  phrase* part2 = h.P(3, L"seen", h.F(a_verb, {a_ven}));
  h.left(part2, h.M(a_vadv, a_av, longadv));
  phrase* be = verb(L"be", {});
  // The segment has three words, so "be" at word 3 has nothing after it and costs nothing, while
  // the one at word 2 costs 1.0.
  phrase* belast = h.P(3, L"be", h.F(a_verb, {}));
  Case cases[] = {
      {"filler credit comes off first", credited, nullptr, a_top, a_nop, 1, 1, -2.0, 0.0},
      {"under a finite auxiliary the pruning allows more", h.P(2, L"dog", h.F(a_noun, {})), aux, a_obj, a_n, 1, 1,
       0.0, 1.00000001},
      {"under a main verb it does not", h.P(2, L"dog", h.F(a_noun, {})), main, a_obj, a_n, 1, 1, 0.0, 0.0},
      {"post-verbal adverb before a clause", post, nullptr, a_top, a_nop, 0, 1, 5.0, 0.0},
      {"be before another word", be, nullptr, a_top, a_nop, 0, 1, 1.0, 0.0},
      {"be as the last word", belast, nullptr, a_top, a_nop, 0, 1, 0.0, 0.0},
      {"object preferred but missing", pref, nullptr, a_obj, a_n, 1, 1, 2.0, 0.0},
      {"object preferred, passive", verb(L"take", {a_objpref}), nullptr, a_obj, a_en, 1, 1, 0.0, 0.0},
      {"object preferred, closing only", verb(L"take", {a_objpref}), nullptr, a_obj, a_n, 0, 1, 0.0, 0.0},
      {"gerund with its object", ing, nullptr, a_obj, a_n, 1, 1, 3.0, 0.0},
      {"gerund with its object, whole clause", ing3, nullptr, a_obj, a_n, 1, 1, 0.0, 0.0},
      {"participle adverb one word longer", part, nullptr, a_nadj, a_en, 1, 1, 0.0, 0.0},
      {"participle adverb two words longer", part2, nullptr, a_nadj, a_en, 1, 0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    Out o = eval(c.f, c.head, c.slotat, c.optat, c.full);
    EXPECT_EQ(o.ok, c.ok) << c.what;
    // A refused phrase has no meaningful cost or window, so the zeros in such a row are not
    // compared.
    if (!c.ok) continue;
    EXPECT_DOUBLE_EQ(o.cost, c.cost) << c.what;
    EXPECT_DOUBLE_EQ(o.window, c.window) << c.what;
  }
}

// The measure under a quantity noun hands its class and terms to the head.
TEST_F(EvalFix, QuantityNounTakesTheMeasure) {
  struct Case {
    int mfea;
    int want;
  } cases[] = {{a_tm, a_tm}, {a_h, a_h}, {a_lmeas, a_lmeas}};
  // The head is built anew for each class because the call writes into its features; a shared head
  // would still hold the class from the case before.
  for (const Case& c : cases) {
    phrase* head = h.P(1, L"number", h.F(a_noun, {a_quantn}));
    phrase* of = h.P(2, L"of", h.F(a_prep, {}));
    phrase* m = h.P(3, L"days", h.F(a_noun, {c.mfea}));
    m->extra = A_t(PR(h.g), a_tm);
    h.right(of, h.M(a_objprep, a_n, m));
    term* extra = nullptr;
    Out o = eval(of, head, a_nobj, a_n, 1, &extra);
    EXPECT_EQ(o.ok, 1);
    EXPECT_TRUE(Hasffea(h.g, &head->fea, c.want)) << N(atint_st(h.g, c.want));
    // Compares pointers: the head must receive the measure's own term list, not an equal copy.
    EXPECT_EQ(extra, m->extra);
  }
}

struct TopOut {
  int ok;
  double cost;
  phrase* p;
};

struct TopFix : EvalFix {
  // topeval writes its result into the phrase, so the cost is read only after the call.
  TopOut top(phrase* p) {
    int ok = topeval(h.g, p);
    return {ok, p->cost, p};
  }
};

TEST_F(TopFix, Verbs) {
  h.g->chart.nwords = 2;
  // The span 0 to 2 covers the whole two-word segment, though the head is word 2 alone.
  auto clause = [&](cst cit, std::initializer_list<int> f) {
    phrase* p = h.P(2, cit, h.F(a_verb, f));
    p->lb = 0;
    p->rb = 2;
    return p;
  };
  // The verb features stay the same for every subject, so the three "be" rows differ only in the
  // subject word: "you" and "everybody" pass, "he" is refused.
  auto withsubj = [&](cst cit, cst subj) {
    phrase* p = clause(cit, {a_vfin, a_vsubj, a_vpres});
    h.left(p, h.M(a_subj, a_n, h.P(1, subj, h.F(a_noun, {a_pron}))));
    return p;
  };
  phrase* bepred = clause(L"be", {a_vfin});
  h.right(bepred, h.M(a_pred, a_n, h.P(3, L"happy", h.F(a_adj, {}))));
  phrase* unsat = withsubj(L"see", L"he");
  // An obligatory open slot does not refuse the parse but adds 1000 to its cost; the same slot
  // made optional below adds nothing.
  open(unsat, a_obj, 1, {a_n});
  phrase* opt = withsubj(L"see", L"he");
  open(opt, a_obj, 0, {a_n});
  struct Case {
    const char* what;
    phrase* p;
    int ok;
    double cost;
  } cases[] = {
      {"imperative", clause(L"go", {a_vinf, a_vfin, a_vpres}), 1, 0.0},
      {"finite clause without subject", clause(L"goes", {a_vfin, a_vpres}), 1, 2.0},
      {"be with a noun predicate and no subject", bepred, 0, 0.0},
      {"be with you", withsubj(L"be", L"you"), 1, 0.0},
      {"be with everybody", withsubj(L"be", L"everybody"), 1, 0.0},
      {"be with another subject", withsubj(L"be", L"he"), 0, 0.0},
      {"unsatisfied complete parse", unsat, 1, 1000.0},
      {"an optional open object", opt, 1, 0.0},
  };
  for (const Case& c : cases) {
    TopOut o = top(c.p);
    EXPECT_EQ(o.ok, c.ok) << c.what;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(o.cost, c.cost) << c.what;
    }
  }
}

TEST_F(TopFix, ImperativeFeatures) {
  // The casts give both elements one type, without which the braced list could not be deduced. The
  // "sstep" tag makes the imperative 2.0 cheaper.
  for (cst tag : {static_cast<cst>(nullptr), static_cast<cst>(L"sstep")}) {
    h.g->lasttag = tag;
    phrase* p = h.P(1, L"go", h.F(a_verb, {a_vinf, a_vfin, a_vpres, a_sg}));
    ASSERT_EQ(topeval(h.g, p), 1);
    EXPECT_TRUE(Hasffea(h.g, &p->fea, a_vimpr));
    for (int a : {a_vinf, a_vfin, a_vpres, a_sg}) EXPECT_FALSE(Hasffea(h.g, &p->fea, a)) << N(atint_st(h.g, a));
    EXPECT_DOUBLE_EQ(p->cost, tag ? -2.0 : 0.0);
  }
  h.g->lasttag = nullptr;
}

// A bare participle stands as a passive even with its object open.
TEST_F(TopFix, StandAlonePassive) {
  phrase* p = h.P(1, L"seen", h.F(a_verb, {a_ven, a_vfin, a_vpast}));
  // The same obligatory open object costs an active clause 1000 in the Verbs test; here it must
  // cost nothing.
  open(p, a_obj, 1, {a_n});
  ASSERT_EQ(topeval(h.g, p), 1);
  EXPECT_TRUE(Hasffea(h.g, &p->fea, a_vpass));
  EXPECT_FALSE(Hasffea(h.g, &p->fea, a_vfin));
  EXPECT_DOUBLE_EQ(p->cost, 0.0);
}

TEST_F(TopFix, NounSegmentLength) {
  // With prefnp 1, five words earn 0.4, seven earn nothing and eight cost 0.5. Raising prefnp to 2
  // doubles the five-word credit to 0.8, and forcenp gives -1.0 even at eight words.
  struct Case {
    int n, prefnp, forcenp;
    double cost;
  } cases[] = {
      {5, 1, 0, -0.4}, {8, 1, 0, 0.5}, {7, 1, 0, 0.0}, {5, 0, 0, 0.5}, {5, 2, 0, -0.8}, {8, 0, 1, -1.0},
  };
  for (const Case& c : cases) {
    h.g->chart.nwords = c.n;
    sgflag(h.g, SG_prefnp) = c.prefnp;
    sgflag(h.g, SG_forcenp) = c.forcenp;
    phrase* p = h.P(1, L"dogs", h.F(a_noun, {a_cn, a_pl}));
    ASSERT_EQ(topeval(h.g, p), 1);
    // A tolerance is used because fractions such as 0.4 have no exact binary form.
    EXPECT_NEAR(p->cost, c.cost, 1e-12) << c.n << " words, prefnp " << c.prefnp;
  }
  sgflag(h.g, SG_prefnp) = 0;
  sgflag(h.g, SG_forcenp) = 0;
}

// Under forcenp a verb parse of a one-word segment gives way to a noun
// phrase over the segment.
TEST_F(TopFix, ForcedNounPhrase) {
  h.g->chart.nwords = 1;
  for (int forcenp : {0, 1})
    for (bool noun : {false, true}) {
      // Without this, the noun added in one pass would still be in the chart for the next, which
      // expects none.
      clear_pchart(h.g);
      sgflag(h.g, SG_forcenp) = forcenp;
      if (noun) ph_append(h.g, &pchart(h.g)->phs[1], h.P(1, L"run", h.F(a_noun, {a_cn})));
      phrase* v = h.P(1, L"run", h.F(a_verb, {a_vfin, a_vsubj}));
      // Only forcenp together with a noun in the chart refuses the verb; either one alone leaves
      // it accepted. The message prints the two values side by side, such as 10.
      EXPECT_EQ(topeval(h.g, v), forcenp && noun ? 0 : 1) << forcenp << noun;
    }
  sgflag(h.g, SG_forcenp) = 0;
}

// Parts of speech are told by their code: an adverb's code holds the
// verb's bits, so a feature test would take it for a verb (here an
// imperative).
TEST_F(TopFix, OtherPartsOfSpeech) {
  feaset adv = h.F(a_adv, {});
  // The part-of-speech code and feature bits share this word, so setting the infinitive's bits
  // makes the adverb look like an infinitive to a plain feature test.
  adv.w[0] |= ftestmask(h.g, a_vinf)->w[0];
  struct Case {
    const char* what;
    feaset f;
    double cost;
  } cases[] = {
      {"adverb holding the infinitive bit", adv, 2.0},
      {"introductory adverb", h.F(a_adv, {a_introadv}), -1.0},
      {"subordinate conjunction", h.F(a_subconj, {}), 2.0},
      {"that-conjunction", h.F(a_thatconj, {}), 2.0},
      {"adjective", h.F(a_adj, {}), 2.0},
  };
  for (const Case& c : cases) {
    phrase* p = h.P(1, L"so", c.f);
    ASSERT_EQ(topeval(h.g, p), 1) << c.what;
    EXPECT_DOUBLE_EQ(p->cost, c.cost) << c.what;
    // The feature test alone can answer yes for an adverb through shared bits, so the part of
    // speech is checked along with it.
    EXPECT_FALSE(Hasffea(h.g, &p->fea, a_vimpr) && feapos(&p->fea) == a_verb) << c.what;
  }
  EXPECT_EQ(Hasffea(h.g, &adv, a_verb), 1);  // why the code is compared
}

}  // namespace
}  // namespace qx::entest
