// The adjective's and adverb's fillers: "más alto que Juan", "más alto de
// lo que", measure nouns, "lo" before a possessive, "y más rápido",
// "invece", and complements of an adjective with a noun before it.
#include "grammar_es/adjfill.h"
#include "tests/grammar_es/fillfix.h"

namespace qx::estest {
namespace {

// Calls the Spanish fillers for adjectives and adverbs one at a time on small hand-built segments,
// and checks whether a phrase is accepted and at what cost. Seg makes the words, numbered from 1
// in w; over joins neighbouring words into a phrase with left and right modifiers; fill takes the
// filling phrase before the head and gives back ok, the cost and the head's features. Bounds in
// over lie between words, so over(1, 3, 2) spans words 2 and 3 with word 2 as head. In fill, 1
// goes with a filler after the head and 0 with one before it.
TEST(Acompar, ThanAndAsClauses) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"alto", nullptr, a_adj, {a_compar}}, {L"que", nullptr, a_subconj, {a_thansc}},
            {L"Juan", nullptr, a_noun, {a_propn}}, {L"como", nullptr, a_subconj, {a_assc}}});
  phrase* que = s.over(1, 3, 2, {}, {s.M(a_sccomp, a_n, s.w[3])});
  Fillout o = fill(g, acomparfun, 1, 0, a_sc, que, s.w[1], 1.0);
  EXPECT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, 0.0);
  // The same than clause that was accepted above is refused once a comma stands before it.
  EXPECT_FALSE(fill(g, acomparfun, 1, stok::comma, a_sc, que, s.w[1], 1.0).ok);
  // An "as" clause needs "tan" or "tanto" before the adjective.
  phrase* como = s.over(3, 4, 4);
  EXPECT_FALSE(fill(g, acomparfun, 1, 0, a_sc, como, s.w[1], 1.0).ok);
  Seg t(h, {{L"tan", nullptr, a_adv, {}}, {L"alto", nullptr, a_adj, {}}, {L"como", nullptr, a_subconj, {a_assc}}});
  // The phrase "tan alto" has alto as its head, so the filler has to find tan among the left
  // modifiers.
  phrase* tan = t.over(0, 2, 2, {t.M(a_adjpre, a_qual, t.w[1])});
  Fillout a = fill(g, acomparfun, 1, 0, a_sc, t.w[3], tan, 1.0);
  EXPECT_TRUE(a.ok);
  EXPECT_DOUBLE_EQ(a.cost, -1.0);
}

TEST(Acompar, DeLoQueNeedsAComparisonWord) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"m\u00e1s", nullptr, a_adv, {}}, {L"alto", nullptr, a_adj, {}}, {L"de", nullptr, a_prep, {}},
            {L"lo", nullptr, a_noun, {a_pron}}});
  phrase* de = s.over(2, 4, 3, {}, {s.M(a_objprep, a_n, s.w[4])});
  // The bare adjective is the head here. The word más precedes it in the segment but is not part
  // of its phrase, so that is not enough.
  EXPECT_FALSE(fill(g, acomparfun, 1, 0, a_p, de, s.w[2], 1.0).ok);
  phrase* mas = s.over(0, 2, 2, {s.M(a_adjpre, a_qual, s.w[1])});
  Fillout o = fill(g, acomparfun, 1, 0, a_p, de, mas, 1.0);
  EXPECT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, -1.0);
}

TEST(Anoun, MeasuresNumbersAndPlurals) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"a\u00f1os", L"a\u00f1o", a_noun, {a_cn, a_tm, a_pl}}, {L"mayor", nullptr, a_adj, {a_tmadj, a_superl}},
            {L"tres", nullptr, a_noun, {a_num}}, {L"casas", L"casa", a_noun, {a_cn, a_pl}},
            {L"alto", nullptr, a_adj, {}}});
  // The measure noun stands before the adjective: años is a plural time noun, and mayor carries
  // both a_tmadj and a_superl.
  Fillout o = fill(g, anounfun, 0, 0, a_n, s.w[1], s.w[2], 1.0);
  EXPECT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, 0.0);
  EXPECT_FALSE(fill(g, anounfun, 0, 0, a_n, s.w[4], s.w[5], 1.0).ok);  // a plural that is no measure
  EXPECT_FALSE(fill(g, anounfun, 0, 0, a_n, s.w[3], s.w[5], 1.0).ok);  // a number without a superlative
}

TEST(Premodifiers, LoMasAndDegreeMarks) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"lo", nullptr, a_adv, {}}, {L"suyo", nullptr, a_adj, {}}, {L"muy", nullptr, a_adv, {}}});
  // Gives suyo a second reading as a possessive noun beside the adjective. The cost of 1.0 for lo
  // depends on the pair: muy before the same word costs 0.0.
  s.reading(2, a_noun, {a_poss});
  EXPECT_DOUBLE_EQ(fill(g, adjprefun, 0, 0, a_av, s.w[1], s.w[2], 1.0).cost, 1.0);
  EXPECT_DOUBLE_EQ(fill(g, adjprefun, 0, 0, a_av, s.w[3], s.w[2], 1.0).cost, 0.0);
  EXPECT_FALSE(fill(g, adjprefun, 0, stok::comma, a_av, s.w[3], s.w[2], 1.0).ok);
  // "y más rápido": más keeps the head unmarked and gains -2.0.
  Seg y(h, {{L"y", nullptr, a_conj, {}}, {L"m\u00e1s", nullptr, a_adv, {a_compar}}, {L"r\u00e1pido", nullptr, a_adv, {}}});
  Fillout o = fill(g, advprefun, 0, 0, a_av, y.w[2], y.w[3], 1.0);
  EXPECT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, -2.0);
  EXPECT_FALSE(Hasffea(g, &o.hf, a_compar));
  // The same two adverbs without "y" in front: now the head does receive a_compar from más.
  Seg z(h, {{L"m\u00e1s", nullptr, a_adv, {a_compar}}, {L"r\u00e1pido", nullptr, a_adv, {}}});
  Fillout m = fill(g, advprefun, 0, 0, a_av, z.w[1], z.w[2], 1.0);
  EXPECT_TRUE(Hasffea(g, &m.hf, a_compar));
}

TEST(Adverbs, InveceAndPunctuation) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"invece", nullptr, a_adv, {}}, {L"di", nullptr, a_prep, {}}, {L"bien", nullptr, a_adv, {}}});
  EXPECT_TRUE(fill(g, avcomparfun, 1, 0, a_n, s.w[2], s.w[1], 1.0).ok);
  // The three fillers share this rule, so each is run with a comma, which refuses the phrase, and
  // without one.
  for (FillFn fn : {&adjpostfun, &advpostfun, &advinffun}) {
    EXPECT_FALSE(fill(g, fn, 1, stok::comma, a_nop, s.w[3], s.w[1], 1.0).ok);
    EXPECT_TRUE(fill(g, fn, 1, 0, a_nop, s.w[3], s.w[1], 1.0).ok);
  }
}

TEST(Aobj, NounBeforeTheAdjectiveAndPrepositionalComplements) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"a\u00f1os", L"a\u00f1o", a_noun, {a_tm}}, {L"lleno", nullptr, a_adj, {}}, {L"de", nullptr, a_prep, {}},
            {L"agua", nullptr, a_noun, {a_cn}}});
  phrase* de = s.over(2, 4, 3, {}, {s.M(a_objprep, a_n, s.w[4])});
  // In "años lleno" the adjective already has a noun on its left, and that blocks the complement
  // "de agua" which the bare adjective takes.
  phrase* measured = s.over(0, 2, 2, {s.M(a_anoun, a_n, s.w[1])});
  EXPECT_FALSE(fill(g, aobjfun, 1, 0, a_p, de, measured).ok);
  EXPECT_TRUE(fill(g, aobjfun, 1, 0, a_p, de, s.w[2]).ok);
  // A head reading that offers aobj with option p, and no open obj slot:
  // -3.0 and -10.0 more.
  feaset z{};
  slotopt* p = mkpopt(g, a_p, &z, &z, &z, &z, &z, &z, &z, &z, nullptr, nullptr);
  // Replaces the head's slots with a single aobj slot. It comes after the two checks above, which
  // must see the word as Seg made it.
  s.w[2]->slots = Mklist(PR(g), mkslot(g, a_aobj, 2, nullptr, 0, Mklist(PR(g), p, nullptr), nullptr), nullptr);
  Fillout o = fill(g, aobjfun, 1, 0, a_p, de, s.w[2]);
  EXPECT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, -13.0);
  // Ties the slot atoms to the functions tested here, since the calls above pass the functions
  // directly and would not notice a wrong table entry.
  EXPECT_EQ(gramfun(g, a_aobj), &aobjfun);
  EXPECT_EQ(gramfun(g, a_avcompar), &avcomparfun);
}

}  // namespace
}  // namespace qx::estest
