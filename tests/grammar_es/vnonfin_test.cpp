// The verb's non-finite adjunct and its nominal and adjectival adjuncts:
// gerunds after infinitives, participles with one gap, vocatives between
// commas, "el comer", possessive apostrophes and predicative adjectives.
#include "tests/grammar_es/fillfix.h"

namespace qx::estest {
namespace {

const Wd kComer{L"comer", nullptr, a_verb, {a_vinf}};
const Wd kCome{L"come", L"comer", a_verb, {a_vfin, a_vsubj, a_vind}};

// Mklist puts each item at the front, so walking the arguments backwards leaves the list in the
// order they were given.
list* slots(sgh* g, std::initializer_list<slot*> ss) {
  list* l = nullptr;
  for (auto it = std::rbegin(ss); it != std::rend(ss); ++it) l = Mklist(PR(g), *it, l);
  return l;
}
// Builds one open slot for the word numbered owner. Options are put at the front one by one and so
// end up in reverse order; the callers here pass a single option, so the order does not show.
slot* obslot(sgh* g, int slotat, int owner, std::initializer_list<int> opts) {
  list* o = nullptr;
  feaset z{};
  for (int op : opts) o = Mklist(PR(g), mkpopt(g, op, &z, &z, &z, &z, &z, &z, &z, &z, nullptr, nullptr), o);
  return mkslot(g, slotat, owner, nullptr, 1, o, nullptr);
}

TEST(Vnfvp, GerundAfterAnInfinitive) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {kComer, {L"cantando", L"cantar", a_verb, {a_ving}}});
  // A bare infinitive with no open slots does not take the gerund.
  EXPECT_FALSE(fill(g, vnfvpfun, 1, 0, a_ing, s.w[2], s.w[1], 1.0).ok);
  // Covers the same single word as w[1] but carries an open a_iobj slot, which is the one
  // difference that turns the refusal into an acceptance.
  phrase* io = s.over(0, 1, 1, {}, {}, slots(g, {obslot(g, a_iobj, 1, {a_n})}));
  Fillout o = fill(g, vnfvpfun, 1, 0, a_ing, s.w[2], io, 1.0);
  EXPECT_TRUE(o.ok);
  EXPECT_TRUE(Hasffea(g, &o.hf, a_vlast));
}

TEST(Vnfvp, ParticipleKeepsOneExtractableGap) {
  EsHandle h;
  sgh* g = h.g;
  // The comma entry takes no number among the words, so "cansado" is w[2] and the phrase built
  // below spans 1 to 2. The comma reaches the filler as the separator argument.
  Seg s(h, {kCome, {L",", nullptr, 0, {}}, {L"cansado", nullptr, a_verb, {a_ven, a_vpast}}});
  // Each row gives the participle exactly one open slot. Only a gap in a_obj is accepted; one in
  // a_subj or a_objprep is refused although it is also a single gap.
  struct {
    const char* name;
    int slotat;
    int ok;
  } cases[] = {{"object gap", a_obj, 1}, {"subject gap", a_subj, 0}, {"objprep gap", a_objprep, 0}};
  for (const auto& c : cases) {
    phrase* p = s.over(1, 2, 2, {}, {}, slots(g, {obslot(g, c.slotat, 2, {a_n})}));
    // The row's name is printed on failure, since all rows share this line.
    EXPECT_EQ(fill(g, vnfvpfun, 1, stok::comma, a_en, p, s.w[1], 1.0).ok, c.ok) << c.name;
  }
  // With no gap at all the test finds no slot and refuses.
  EXPECT_FALSE(fill(g, vnfvpfun, 1, stok::comma, a_en, s.w[2], s.w[1], 1.0).ok);
}

TEST(Vvoc, CommasAndTheirCosts) {
  EsHandle h;
  sgh* g = h.g;
  // The comma is not numbered, so the verb is w[2].
  Seg s(h, {{L"Juan", nullptr, a_noun, {a_propn, a_sg}}, {L",", nullptr, 0, {}}, {L"ven", L"venir", a_verb, {a_vimpr2sg}}});
  // Without a comma as separator the noun is refused, even though the segment does contain one.
  EXPECT_FALSE(fill(g, vvocfun, 0, 0, a_n, s.w[1], s.w[2], 1.0).ok);
  Fillout o = fill(g, vvocfun, 0, stok::comma, a_n, s.w[1], s.w[2], 1.0);
  EXPECT_TRUE(o.ok);
  // A vocative at the start, with its one comma, adds nothing to the starting 1.0.
  EXPECT_DOUBLE_EQ(o.cost, 1.0);
  // "ven , Juan , come": commas on both sides and a finite verb after: +20.
  Seg t(h, {{L"ven", L"venir", a_verb, {a_vimpr2sg}}, {L",", nullptr, 0, {}}, {L"Juan", nullptr, a_noun, {a_propn}},
            {L",", nullptr, 0, {}}, kCome});
  Fillout r = fill(g, vvocfun, 1, stok::comma, a_n, t.w[2], t.w[1], 1.0);
  EXPECT_TRUE(r.ok);
  // 1.0 at the start plus 20.0 gives 21.0. Leaving out the comma or the finite verb after the name
  // would test another case.
  EXPECT_DOUBLE_EQ(r.cost, 21.0);
  EXPECT_TRUE(Hasffea(g, &r.hf, a_ri3));
}

TEST(Vdet, ArticlesBeforeVerbPhrases) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"el", nullptr, a_det, {a_def, a_m, a_sg}}, {L"la", nullptr, a_det, {a_def, a_f, a_sg}}, kComer});
  // Three calls around one infinitive: the masculine article is taken, a comma between the two
  // refuses it, and the feminine article is refused.
  EXPECT_TRUE(fill(g, vdetfun, 0, 0, a_dt, s.w[1], s.w[3], 1.0).ok);
  EXPECT_FALSE(fill(g, vdetfun, 0, stok::comma, a_dt, s.w[1], s.w[3], 1.0).ok);
  EXPECT_FALSE(fill(g, vdetfun, 0, 0, a_dt, s.w[2], s.w[3], 1.0).ok);
  // "la dicha": an agreeing participle costs -1.0; with "más" on it -10.0.
  Seg p(h, {{L"la", nullptr, a_det, {a_def, a_f, a_sg}}, {L"m\u00e1s", nullptr, a_adv, {}},
            {L"querida", L"querer", a_verb, {a_ven, a_vfin, a_f, a_sg}}});
  Fillout o = fill(g, vdetfun, 0, 0, a_dt, p.w[1], p.w[3], 1.0);
  ASSERT_TRUE(o.ok);
  // 1.0 at the start minus 1.0 for the agreeing participle.
  EXPECT_DOUBLE_EQ(o.cost, 0.0);
  // The participle was set up with a_vfin, so its absence here shows that the filler removes the
  // mark from the head's features.
  EXPECT_FALSE(Hasffea(g, &o.hf, a_vfin));
  // Spans "más querida" with the participle as head and the adverb as a left modifier. The -10.0
  // takes the place of the -1.0 and is not added to it: 1.0 - 10.0 = -9.0, where both together
  // would give -10.0.
  phrase* mas = p.over(1, 3, 3, {p.M(a_vadv, a_av, p.w[2])});
  EXPECT_DOUBLE_EQ(fill(g, vdetfun, 0, 0, a_dt, p.w[1], mas, 1.0).cost, -9.0);
}

TEST(Vdet, PossessiveApostrophe) {
  EsHandle h;
  sgh* g = h.g;
  // The two rounds differ only in whether a blank stands before the apostrophe. A new Seg is built
  // for each, so the token hung on the chart in one round does not carry over to the next.
  for (bool blank : {false, true}) {
    Seg s(h, {{L"amigos", L"amigo", a_noun, {a_cn, a_pl}}, {L"cantando", L"cantar", a_verb, {a_ving}}});
    cst sp = blank ? L" '" : L"'";
    token* t = Mktoken(PR(g), septok, stok::squote, h.S(L"'"), h.S(L"'"), h.S(sp), h.S(L"'"), nullptr);
    // Makes the apostrophe the only separator after word 1. The separator argument of fill stays 0
    // below, so the filler has to find the mark through the chart.
    g->chart.after[1] = Mklist(PR(g), t, nullptr);
    Fillout o = fill(g, vdetfun, 0, 0, a_n, s.w[1], s.w[2], 1.0);
    EXPECT_EQ(o.ok, blank ? 0 : 1);
    if (!blank) {
      // Success marks both sides: ff holds the features of the noun that fills the slot, hf those
      // of the verb.
      EXPECT_TRUE(Hasffea(g, &o.ff, a_gen));
      EXPECT_TRUE(Hasffea(g, &o.hf, a_le2));
    }
  }
}

TEST(Vnoun, HyphenCostsAndPredicativeAdjectives) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"mano", nullptr, a_noun, {a_cn, a_sg}}, {L"hecho", L"hacer", a_verb, {a_ven}},
            {L"alto", nullptr, a_adj, {}}});
  Fillout o = fill(g, vnounfun, 0, stok::hyphen, a_n, s.w[1], s.w[2], 1.0);
  EXPECT_TRUE(o.ok);
  // The hyphen earns -1.0, which cancels the starting 1.0. With a comma in its place the same pair
  // is refused.
  EXPECT_DOUBLE_EQ(o.cost, 0.0);
  EXPECT_FALSE(fill(g, vnounfun, 0, stok::comma, a_n, s.w[1], s.w[2], 1.0).ok);
  EXPECT_FALSE(fill(g, vnounfun, 0, 0, a_n, s.w[1], s.w[3], 1.0).ok);  // no participle head
  // A predicative adjective after a comma, with a common noun before it.
  Seg a(h, {kCome, {L"pan", nullptr, a_noun, {a_cn}}, {L",", nullptr, 0, {}}, {L"contento", nullptr, a_adj, {}}});
  // vadjpfun refuses this adjective with the comma and without it, while vadjfun, a separate
  // filler, accepts the same two phrases.
  EXPECT_FALSE(fill(g, vadjpfun, 1, stok::comma, a_a, a.w[3], a.w[1], 1.0).ok);
  EXPECT_FALSE(fill(g, vadjpfun, 1, 0, a_a, a.w[3], a.w[1], 1.0).ok);
  Fillout adj = fill(g, vadjfun, 1, 0, a_a, a.w[3], a.w[1], 1.0);
  EXPECT_TRUE(adj.ok);
  // 1.0 at the start plus 5.0.
  EXPECT_DOUBLE_EQ(adj.cost, 6.0);
}

}  // namespace
}  // namespace qx::estest
