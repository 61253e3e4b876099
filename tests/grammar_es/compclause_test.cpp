// Clause complements of function words and the object of a preposition:
// "antes de" with a finite clause, the forto and infinitive clauses'
// punctuation, and the article of "del" moved into its object.
#include "grammar_es/compfill.h"
#include "tests/grammar_es/fillfix.h"

namespace qx::estest {
namespace {

const Wd kVino{L"vino", L"venir", a_verb, {a_vfin, a_vind, a_vpast, a_vsubj}};

TEST(Sccomp, FiniteClauseAfterConjunctionsOfTheInfinitive) {
  EsHandle h;
  sgh* g = h.g;
  for (cst head : {L"antes de", L"a el momento de", L"despu\u00e9s de"}) {
    Seg s(h, {{head, nullptr, a_subconj, {}}, kVino});
    EXPECT_FALSE(fill(g, sccompfun, 1, 0, a_bfin, s.w[2], s.w[1]).ok) << N(head);
  }
  Seg s(h, {{L"cuando", nullptr, a_subconj, {}}, kVino});
  EXPECT_TRUE(fill(g, sccompfun, 1, 0, a_bfin, s.w[2], s.w[1]).ok);
  // A present subjunctive after "si" is refused; a past one is not.
  Seg si(h, {{L"si", nullptr, a_subconj, {}}, {L"venga", L"venir", a_verb, {a_vfin, a_vsbjnc, a_vsubj}}});
  EXPECT_FALSE(fill(g, sccompfun, 1, 0, a_bfin, si.w[2], si.w[1]).ok);
  Addffea(g, &si.w[2]->fea, a_vimperf);
  Fillout o = fill(g, sccompfun, 1, 0, a_bfin, si.w[2], si.w[1]);
  EXPECT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, -3.0);  // a subjunctive without vind
}

TEST(Sccomp, OptionRules) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"aunque", nullptr, a_subconj, {a_sbjncsc}},
            {L"venga", L"venir", a_verb, {a_vfin, a_vsbjnc, a_vind, a_vsubj}},
            {L"el", nullptr, a_noun, {a_pron}}, {L"de", nullptr, a_prep, {}}});
  // A governing conjunction takes vind off a subjunctive.
  Fillout o = fill(g, sccompfun, 1, 0, a_bfin, s.w[2], s.w[1]);
  ASSERT_TRUE(o.ok);
  EXPECT_FALSE(Hasffea(g, &o.ff, a_vind));
  EXPECT_DOUBLE_EQ(o.cost, -3.0);
  // Option n: no article, no prepositional head; +2.0 without thansc.
  EXPECT_FALSE(fill(g, sccompfun, 1, 0, a_n, s.w[3], s.w[1]).ok);
  EXPECT_FALSE(fill(g, sccompfun, 1, 0, a_n, s.w[2], s.w[4]).ok);
  EXPECT_DOUBLE_EQ(fill(g, sccompfun, 1, 0, a_n, s.w[2], s.w[1]).cost, 2.0);
}

TEST(Clausecomp, PunctuationAndCompleteness) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"para", nullptr, a_forto, {}}, {L"comer", nullptr, a_verb, {a_vinf}}});
  EXPECT_TRUE(fill(g, forcompfun, 1, 0, a_n, s.w[2], s.w[1]).ok);
  EXPECT_FALSE(fill(g, forcompfun, 1, stok::comma, a_n, s.w[2], s.w[1]).ok);
  EXPECT_FALSE(fill(g, subinfcompfun, 1, stok::comma, a_n, s.w[2], s.w[1]).ok);
  // An infinitive with both an adverb and a direct object: -20.0.
  Seg v(h, {{L"sin", nullptr, a_subinf, {}}, {L"comer", nullptr, a_verb, {a_vinf}}, {L"bien", nullptr, a_adv, {}},
            {L"pan", nullptr, a_noun, {a_cn}}});
  phrase* vp = v.over(1, 4, 2, {}, {v.M(a_vadv, a_av, v.w[3]), v.M(a_obj, a_n, v.w[4])});
  Fillout o = fill(g, subinfcompfun, 1, 0, a_binf, vp, v.w[1]);
  EXPECT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, -20.0);
  // The infinitive marker takes a hyphen only for a unit phrase.
  EXPECT_FALSE(fill(g, tocompfun, 1, stok::hyphen, a_binf, s.w[2], s.w[1]).ok);
  EXPECT_EQ(gramfun(g, a_thatcomp), &thatcompfun);
  EXPECT_EQ(gramfun(g, a_sccomp), &sccompfun);
}

// One objprepfun call with the head's right modifiers in and out.
struct PrepFill {
  int ok;
  double cost;
  feaset ff;
  phrase* repl;
  list* rmods;
};
PrepFill objprep(sgh* g, int punct, int optat, phrase* F, phrase* H) {
  PrepFill o{0, 0.0, F->fea, nullptr, H->rmods};
  feaset hf = H->fea;
  list *lm = H->lmods, *open = nullptr, *added = nullptr;
  double credit = 0.0;
  o.ok = objprepfun(g, 1, punct, nullptr, optat, nullptr, 1, F, H, &o.ff, &hf, &o.repl, &lm, &o.rmods, &open, &added,
                    &o.cost, &credit);
  return o;
}

TEST(Objprep, EncliticArticleBecomesTheDeterminer) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"de", nullptr, a_prep, {}}, {L"el", nullptr, a_det, {a_def, a_m, a_sg}},
            {L"libro", nullptr, a_noun, {a_cn, a_m, a_sg}}, {L"casa", nullptr, a_noun, {a_cn, a_f, a_sg}}});
  phrase* del = s.over(0, 2, 1, {}, {s.M(a_enclitic, a_dt, s.w[2])});
  PrepFill o = objprep(g, 0, a_n, s.w[3], del);
  ASSERT_TRUE(o.ok);
  ASSERT_NE(o.repl, nullptr);
  EXPECT_EQ(o.rmods, nullptr);  // the preposition loses its enclitic
  ASSERT_NE(o.repl->lmods, nullptr);
  auto* m = static_cast<mod*>(o.repl->lmods->p);
  EXPECT_EQ(m->slotat, a_ndet);
  EXPECT_EQ(m->optat, a_dt);
  EXPECT_EQ(m->ph, s.w[2]);
  EXPECT_EQ(o.repl->head, s.w[3]->head);
  // "del casa": the article disagrees; any option but n is refused too.
  EXPECT_FALSE(objprep(g, 0, a_n, s.w[4], del).ok);
  EXPECT_FALSE(objprep(g, 0, a_na, s.w[3], del).ok);
}

TEST(Objprep, CommaAndOptionRules) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"en", nullptr, a_prep, {}}, {L"ayer", nullptr, a_adv, {}}, {L",", nullptr, 0, {}},
            {L"casa", nullptr, a_noun, {a_cn, a_f, a_sg}}});
  EXPECT_FALSE(objprep(g, stok::comma, a_n, s.w[3], s.w[1]).ok);
  // An object that begins with an adverb and its comma is let through.
  phrase* adv = s.over(1, 3, 3, {s.M(a_nadv, a_av, s.w[2])});
  EXPECT_TRUE(objprep(g, stok::comma, a_n, adv, s.w[1]).ok);
  // Option na: a determiner before the adjective and an aobj phrase: +200.
  Seg a(h, {{L"de", nullptr, a_prep, {}}, {L"el", nullptr, a_det, {a_def}}, {L"lleno", nullptr, a_adj, {}},
            {L"de", nullptr, a_prep, {}}, {L"agua", nullptr, a_noun, {a_cn}}});
  phrase* pp = a.over(3, 5, 4, {}, {a.M(a_objprep, a_n, a.w[5])});
  phrase* adj = a.over(2, 5, 3, {}, {a.M(a_aobj, a_p, pp)});
  PrepFill na = objprep(g, 0, a_na, adj, a.w[1]);
  EXPECT_TRUE(na.ok);
  EXPECT_DOUBLE_EQ(na.cost, 200.0);
  // Option nen: an unfinished participle is accepted.
  Seg p(h, {{L"por", nullptr, a_prep, {}}, {L"hecho", nullptr, a_verb, {a_ven}}});
  slot* open = mkslot(g, a_obj, 2, nullptr, 1, nullptr, nullptr);
  phrase* part = p.over(1, 2, 2, {}, {}, Mklist(PR(g), open, nullptr));
  EXPECT_TRUE(objprep(g, 0, a_nen, part, p.w[1]).ok);
  EXPECT_FALSE(objprep(g, 0, a_n, part, p.w[1]).ok);
}

TEST(Objprep, PronounsTimeAndRelativeMarks) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"por", nullptr, a_prep, {}}, {L"\u00e9l", nullptr, a_noun, {a_pron, a_perspron, a_nom}},
            {L"noche", nullptr, a_noun, {a_cn, a_tm}}, {L"que", nullptr, a_noun, {a_pron, a_relnp}}});
  EXPECT_FALSE(objprep(g, 0, a_n, s.w[2], s.w[1]).ok);  // no object form
  Addffea(g, &s.w[2]->fea, a_objpprn);
  PrepFill o = objprep(g, 0, a_n, s.w[2], s.w[1]);
  ASSERT_TRUE(o.ok);
  EXPECT_FALSE(Hasffea(g, &o.ff, a_nom));
  // A time object after "por": -2.0, and the phrase becomes a time phrase.
  feaset hf = s.w[1]->fea;
  list *lm = nullptr, *rm = nullptr, *op = nullptr, *ad = nullptr;
  phrase* repl = nullptr;
  feaset ff = s.w[3]->fea;
  double cost = 0.0, credit = 0.0;
  ASSERT_TRUE(objprepfun(g, 1, 0, nullptr, a_n, nullptr, 1, s.w[3], s.w[1], &ff, &hf, &repl, &lm, &rm, &op, &ad, &cost,
                         &credit));
  EXPECT_DOUBLE_EQ(cost, -2.0);
  EXPECT_TRUE(Hasffea(g, &hf, a_timepp));
  hf = s.w[1]->fea;
  ff = s.w[4]->fea;
  ASSERT_TRUE(objprepfun(g, 1, 0, nullptr, a_n, nullptr, 1, s.w[4], s.w[1], &ff, &hf, &repl, &lm, &rm, &op, &ad, &cost,
                         &credit));
  EXPECT_TRUE(Hasffea(g, &hf, a_relpp));
}

}  // namespace
}  // namespace qx::estest
