// Fronted complements and adjuncts: interrogatives, relatives, the
// object with "a", and the features the hooks leave on the verb.
#include "tests/grammar_es/g2fixture.h"

namespace qx::estest {
namespace {

// ¿Qué compró Juan?: "qué" is a fronted object of "compró", which already
// has its subject on the right.
TEST(Fronted, QueComproJuan) {
  G2 h;
  h.words(3);
  h.lastpunct(stok::qmark);
  phrase* que = h.W(1, L"Qué", L"qué", a_noun, {a_pron, a_wh, a_acc, a_sg}, nullptr, L"qué");
  phrase* compro = h.W(2, L"compró", L"comprar", a_verb, {a_vfin, a_vpers3, a_vsg, a_vpast});
  phrase* juan = h.W(3, L"Juan", L"Juan", a_noun, {a_propn, a_sg, a_m});
  // X returns a new phrase and leaves compro as it was. v therefore has the subject on its right,
  // while compro serves below as the same verb without one.
  phrase* v = h.X(compro, {}, {h.M(a_subj, a_n, juan)}, h.SL({h.Sl(a_obj, 2, 1, {a_n})}));
  EXPECT_EQ(xmodifier(h.g, que, v), 1);
  slot* obj = static_cast<slot*>(v->slots->p);
  // The fill works on copies of both feature sets, so v->fea keeps its first state and a later
  // call can start again from it.
  feaset ff = que->fea, hf = v->fea;
  double cost = 0.0, credit = 0.0;
  ASSERT_EQ(extfun(h.g, 0, obj, static_cast<slotopt*>(obj->opts->p), que, v, &ff, &hf, &cost, &credit), 1);
  // The cost went in as 0.0, so -2.0 is the whole bonus for an interrogative object whose verb has
  // its subject on the right.
  EXPECT_DOUBLE_EQ(cost, -2.0);
  EXPECT_TRUE(h.has(hf, a_wh));
  EXPECT_TRUE(h.has(hf, a_xtra));
  EXPECT_FALSE(h.has(hf, a_relvp));
  // Without the right subject there is no bonus; a pronoun without acc is
  // no object.
  hf = compro->fea;
  // The first call left -2.0 here. Clearing it makes the next figure belong to the call on compro
  // alone.
  cost = 0.0;
  ASSERT_EQ(extfun(h.g, 0, obj, static_cast<slotopt*>(obj->opts->p), que, compro, &ff, &hf, &cost, &credit), 1);
  EXPECT_DOUBLE_EQ(cost, 0.0);
  phrase* quien = h.W(1, L"quién", L"quién", a_noun, {a_pron, a_wh, a_nom, a_sg});
  feaset qf = quien->fea;
  EXPECT_EQ(extfun(h.g, 0, obj, static_cast<slotopt*>(obj->opts->p), quien, v, &qf, &hf, &cost, &credit), 0);
  // A fronted noun that filled nothing does not try the ordinary slots.
  EXPECT_EQ(nonwhxmod(h.g, que), 0);
  // The relative "que" is the exception among nouns: 1 lets it go on to the ordinary slots, where
  // "qué" above got 0.
  EXPECT_EQ(nonwhxmod(h.g, h.W(1, L"que", L"que", a_noun, {a_relnp})), 1);
}

// A Juan lo vi: the "a" phrase is a fronted complement; with option a in
// slot obj it needs its objprep.
TEST(Fronted, AJuanLoVi) {
  G2 h;
  phrase* a = h.W(1, L"A", L"a", a_prep, {}, nullptr, L"a");
  phrase* juan = h.W(2, L"Juan", L"Juan", a_noun, {a_propn, a_sg, a_m});
  phrase* vi = h.W(4, L"vi", L"ver", a_verb, {a_vfin, a_vpers1, a_vsg});
  phrase* aj = h.X(a, {}, {h.M(a_objprep, a_n, juan)});
  // Option a means different fillers by slot: in obj it takes a preposition phrase, in pred an
  // adjective. The slot is obligatory and still open when the fronted phrase arrives.
  slot* obj = h.Sl(a_obj, 4, 1, {a_a});
  vi = h.X(vi, {}, {}, h.SL({obj}));
  EXPECT_EQ(xmodifier(h.g, aj, vi), 1);
  slotopt* oa = static_cast<slotopt*>(obj->opts->p);
  feaset ff = aj->fea, hf = vi->fea;
  double cost = 0.0, credit = 0.0;
  EXPECT_EQ(extfun(h.g, 0, obj, oa, aj, vi, &ff, &hf, &cost, &credit), 1);
  EXPECT_TRUE(h.has(hf, a_xtra));
  // The accepted fill set a_xtra in hf, so the verb's own features are restored before the bare
  // "a" is tried.
  hf = vi->fea;
  EXPECT_EQ(extfun(h.g, 0, obj, oa, a, vi, &ff, &hf, &cost, &credit), 0) << "no objprep";
  EXPECT_EQ(nonwhxmod(h.g, aj), 1) << "a preposition phrase still tries the ordinary slots";
}

// One row pairs a filler at word 1 (the f fields) with a form of "vivir" at word 2 (hfeas). want
// is the answer of xmodifier.
struct XmodCase {
  const char* name;
  int fpos;
  std::initializer_list<int> ffeas;
  cst fcite;
  std::initializer_list<int> hfeas;
  int want;
};

// Both the filler's mark and the verb form decide. A finite verb admits wh and relative fillers,
// an infinitive admits the wh noun but not the relative, and a participle refuses even wh. The
// mark alone is not enough, since a wh determiner gets 0. The "a" phrase in the test above passes
// with no mark at all.
TEST(Fronted, XmodifierByFillerAndVerbForm) {
  const XmodCase cases[] = {
      {"wh noun, finite", a_noun, {a_wh}, L"qué", {a_vfin}, 1},
      {"relative noun, finite", a_noun, {a_relnp}, L"que", {a_vfin}, 1},
      {"plain noun", a_noun, {}, L"casa", {a_vfin}, 0},
      {"wh before an infinitive", a_noun, {a_wh}, L"qué", {a_vinf}, 1},
      {"relative before an infinitive", a_noun, {a_relnp}, L"que", {a_vinf}, 0},
      {"participle", a_noun, {a_wh}, L"qué", {a_ven}, 0},
      {"relative pp", a_prep, {a_relpp}, L"en", {a_vfin}, 1},
      {"wh adverb", a_adv, {a_wh}, L"dónde", {a_vfin}, 1},
      {"plain adverb", a_adv, {}, L"ayer", {a_vfin}, 0},
      {"determiner", a_det, {a_wh}, L"qué", {a_vfin}, 0},
  };
  for (const XmodCase& c : cases) {
    G2 h;
    phrase* f = h.W(1, c.fcite, c.fcite, c.fpos, c.ffeas);
    phrase* v = h.W(2, L"vive", L"vivir", a_verb, c.hfeas);
    EXPECT_EQ(xmodifier(h.g, f, v), c.want) << c.name;
  }
}

TEST(Fronted, SubjectNeedsAgreementAndMarksTheVerb) {
  G2 h;
  phrase* quien = h.W(1, L"quién", L"quién", a_noun, {a_pron, a_wh, a_nom, a_sg});
  // The verb is both finite and a_ven here, so the test can see the subject fill remove the
  // participle reading from hf.
  phrase* v = h.W(2, L"vino", L"venir", a_verb, {a_vfin, a_vpers3, a_vsg, a_ven});
  slot* subj = h.Sl(a_subj, 2, 1, {a_n});
  slotopt* on = static_cast<slotopt*>(subj->opts->p);
  feaset ff = quien->fea, hf = v->fea;
  double cost = 0.0, credit = 0.0;
  ASSERT_EQ(extfun(h.g, 0, subj, on, quien, v, &ff, &hf, &cost, &credit), 1);
  EXPECT_TRUE(h.has(hf, a_vsubj));
  EXPECT_FALSE(h.has(hf, a_ven));
  phrase* vp = h.W(2, L"vinieron", L"venir", a_verb, {a_vfin, a_vpers3, a_vpl});
  hf = vp->fea;
  // "quién" is singular and this verb is third person plural: person fits and number does not, so
  // the fill is refused.
  EXPECT_EQ(extfun(h.g, 0, subj, on, quien, vp, &ff, &hf, &cost, &credit), 0);
  // After a comma the verb needs a fronted adjunct first.
  hf = v->fea;
  EXPECT_EQ(extfun(h.g, stok::comma, subj, on, quien, v, &ff, &hf, &cost, &credit), 0);
}

TEST(FrontedAdjunct, XadjfunChoosesTheSlotOfAWhAdverb) {
  G2 h;
  phrase* donde = h.W(1, L"dónde", L"dónde", a_adv, {a_wh});
  phrase* vive = h.W(2, L"vive", L"vivir", a_verb, {a_vfin, a_vpers3, a_vsg});
  feaset ff = donde->fea, hf = vive->fea;
  // slotat and optat are outputs, and their starting values only have to differ from the expected
  // answer. The cost starts at 1.0, the opening cost of an adjunct, and a wh adverb brings it down
  // to 0.0.
  int slotat = 0, optat = a_n;
  double cost = 1.0, credit = 0.0;
  ASSERT_EQ(xadjfun(h.g, 0, donde, vive, &ff, &hf, &slotat, &optat, &cost, &credit), 1);
  EXPECT_EQ(slotat, a_whadv);
  EXPECT_EQ(optat, a_av);
  EXPECT_DOUBLE_EQ(cost, 0.0);
  EXPECT_TRUE(h.has(hf, a_wh));
  EXPECT_TRUE(h.has(hf, a_xtra));
  // A second fronted phrase of the clause-object kind is refused.
  phrase* dice = h.W(2, L"dice", L"decir", a_verb, {a_vfin, a_vpers3, a_vsg, a_vobjc, a_le4});
  // dice already carries a_le4, the mark that an accepted fronted noun leaves in the next test, so
  // it stands for a verb that has taken one such phrase.
  phrase* casa = h.W(1, L"casa", L"casa", a_noun, {a_cn, a_sg});
  ff = casa->fea;
  hf = dice->fea;
  EXPECT_EQ(xadjfun(h.g, 0, casa, dice, &ff, &hf, &slotat, &optat, &cost, &credit), 0);
  // An unsatisfied filler is refused.
  phrase* open = h.X(donde, {}, {}, h.SL({h.Sl(a_avobj, 1, 1, {a_n})}));
  // The open avobj slot is obligatory (third argument 1). The same adverb without that slot was
  // accepted above.
  ff = open->fea;
  hf = vive->fea;
  EXPECT_EQ(xadjfun(h.g, 0, open, vive, &ff, &hf, &slotat, &optat, &cost, &credit), 0);
}

// Before a verb taking clause objects a fronted noun is a vnp; a fronted
// preposition phrase, for which the rule names no slot, is taken as vprep.
TEST(FrontedAdjunct, FrontedPhrasesBeforeAClauseObjectVerb) {
  G2 h;
  phrase* eso = h.W(1, L"eso", L"eso", a_noun, {a_sg});
  // a_vsubj is the mark extfun leaves once a subject is filled, so this verb counts as having its
  // subject and the noun is placed as an adjunct.
  phrase* dice = h.W(2, L"dice", L"decir", a_verb, {a_vfin, a_vpers3, a_vsg, a_vobjc, a_vsubj});
  feaset ff = eso->fea, hf = dice->fea;
  int slotat = 0, optat = a_n;
  double cost = 1.0, credit = 0.0;
  ASSERT_EQ(xadjfun(h.g, 0, eso, dice, &ff, &hf, &slotat, &optat, &cost, &credit), 1);
  EXPECT_EQ(slotat, a_vnp);
  EXPECT_TRUE(h.has(hf, a_le4));
  phrase* en = h.W(1, L"en", L"en", a_prep, {});
  ff = en->fea;
  // The noun left a_le4 in hf. Starting again from dice->fea keeps the preposition phrase a first
  // fronting, not a second one.
  hf = dice->fea;
  cost = 1.0;
  ASSERT_EQ(xadjfun(h.g, 0, en, dice, &ff, &hf, &slotat, &optat, &cost, &credit), 1);
  // slotat still held a_vnp from the noun, so this value shows that the second call chose its own
  // slot.
  EXPECT_EQ(slotat, a_vprep);
  EXPECT_EQ(optat, a_p);
  EXPECT_DOUBLE_EQ(cost, 0.0);
}

TEST(ExtraAdjunct, LxadjfunAfterACommaAndRxadjfunForTheFrontedAdjective) {
  G2 h;
  h.words(3);
  phrase* v = h.W(2, L"dijo", L"decir", a_verb, {a_vfin, a_xtra});
  phrase* juan = h.W(1, L"Juan", L"Juan", a_noun, {a_propn, a_sg});
  feaset ff = juan->fea, hf = v->fea;
  int slotat = 0, optat = a_n;
  double cost = 1.0, credit = 0.0;
  EXPECT_EQ(lxadjfun(h.g, stok::comma, juan, v, &ff, &hf, &slotat, &optat, &cost, &credit), 1);
  EXPECT_EQ(slotat, a_vvoc);
  // Only the punctuation argument differs from the accepted call: without the comma the name is no
  // vocative.
  EXPECT_EQ(lxadjfun(h.g, 0, juan, v, &ff, &hf, &slotat, &optat, &cost, &credit), 0);

  // The adjective keeps an optional slot open for an infinitive and is itself the fronted pred of
  // "es". The infinitive to the right is then attached to the verb as a_vextra, though the open
  // slot belongs to the adjective.
  phrase* facil = h.X(h.W(1, L"fácil", L"fácil", a_adj), {}, {}, h.SL({h.Sl(a_aobj, 1, 0, {a_inf})}));
  phrase* es = h.X(h.W(2, L"es", L"ser", a_verb, {a_vfin, a_xtra}), {h.M(a_pred, a_a, facil)}, {});
  phrase* inf = h.W(3, L"decir", L"decir", a_infto, {});
  ff = inf->fea;
  ASSERT_EQ(rxadjfun(h.g, 0, inf, es, &ff, &hf, &slotat, &optat, &cost, &credit), 1);
  EXPECT_EQ(slotat, a_vextra);
  EXPECT_EQ(optat, a_inf);
  phrase* que = h.W(3, L"que", L"que", a_thatconj, {});
  ff = que->fea;
  // The adjective's open slot lists a_inf as its one option, so a "que" clause finds no place
  // there and is refused.
  EXPECT_EQ(rxadjfun(h.g, 0, que, es, &ff, &hf, &slotat, &optat, &cost, &credit), 0);
}

}  // namespace
}  // namespace qx::estest
