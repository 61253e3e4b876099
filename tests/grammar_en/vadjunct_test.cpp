// The verb adjunct fillers over hand-made English segments: "not" after
// auxiliaries, inverted conditionals, subordinate clauses on the right, the
// stranded preposition and vocatives.
#include <vector>

#include "base/tokrec.h"
#include "grammar_en/ensyn.h"
#include "grammar_en/fillers.h"
#include "morph/semtype.h"
#include "tests/grammar_en/fillfix.h"

namespace qx::entest {
namespace {

const Wd kComma{L",", nullptr, 0, {}};
const Wd kNot{L"not", nullptr, a_adv, {}};

TEST(Vadvfun, NotAfterAuxiliariesAndOtherVerbs) {
  struct Row {
    cst word, cite;
    double cost;
  };
  const std::vector<Row> rows = {
      {L"is", L"be", -2.0}, {L"does", L"do", -2.0}, {L"has", L"have", -2.0}, {L"will", L"will", -2.0},
      {L"can", L"can", -2.0}, {L"need", L"need", -2.0}, {L"dare", L"dare", -2.0}, {L"runs", L"run", 2.0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    Seg s(h, {{r.word, r.cite, a_verb, {a_vfin, a_vpres, a_sg}}, kNot});
    Fillout o = fill(h.g, vadvfun, 1, 0, a_av, s.w[2], s.w[1], 0);
    ASSERT_TRUE(o.ok) << N(r.word);
    EXPECT_DOUBLE_EQ(o.cost, r.cost) << N(r.word);
    EXPECT_TRUE(Hasffea(h.g, &o.hf, a_ri1)) << N(r.word);
  }
  // A wh adverb stands only on the left and makes the clause a wh clause.
  EnHandle h;
  Seg s(h, {{L"why", nullptr, a_adv, {a_wh}}, {L"runs", L"run", a_verb, {a_vfin, a_vpres, a_sg}}});
  Fillout o = fill(h.g, vadvfun, 0, 0, a_av, s.w[1], s.w[2], 0);
  ASSERT_TRUE(o.ok);
  EXPECT_TRUE(Hasffea(h.g, &o.hf, a_le4));
  EXPECT_TRUE(Hasffea(h.g, &o.hf, a_wh));
  EXPECT_FALSE(fill(h.g, vadvfun, 1, 0, a_av, s.w[1], s.w[2], 0).ok);
}

TEST(Vfvpfun, InvertedConditional) {
  struct Row {
    cst aux;
    int punct;
    bool ok;
    double cost;
  };
  const std::vector<Row> rows = {
      {L"had", stok::comma, true, 0.0},
      {L"had", 0, true, 2.0},
      {L"had", stok::colon, false, 0.0},
      {L"should", stok::comma, true, 0.0},
      {L"was", stok::comma, false, 0.0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    Seg s(h, {{r.aux, nullptr, a_verb, {a_vfin, a_vpast}},
              {L"he", nullptr, a_noun, {a_pron, a_nom, a_sg}},
              {L"known", L"know", a_verb, {a_ven}},
              {L"left", L"leave", a_verb, {a_vfin, a_vpast}}});
    phrase* cl = s.over(0, 3, 1, {}, {s.M(a_auxcomp, a_ena, s.w[3]), s.M(a_subj, a_n, s.w[2])}, {a_q, a_ri1});
    Fillout o = fill(h.g, vfvpfun, 0, r.punct, a_fin, cl, s.w[4], 0);
    EXPECT_EQ(o.ok != 0, r.ok) << N(r.aux) << " " << r.punct;
    if (!r.ok || !o.ok) continue;
    EXPECT_DOUBLE_EQ(o.cost, r.cost) << N(r.aux);
    EXPECT_FALSE(Hasffea(h.g, &o.ff, a_q)) << N(r.aux);
  }
  // Without its inverted subject it is no conditional.
  EnHandle h;
  Seg s(h, {{L"had", nullptr, a_verb, {a_vfin, a_vpast}}, {L"known", L"know", a_verb, {a_ven}},
            {L"left", L"leave", a_verb, {a_vfin, a_vpast}}});
  EXPECT_FALSE(fill(h.g, vfvpfun, 0, stok::comma, a_fin, s.over(0, 2, 1, {}, {s.M(a_auxcomp, a_ena, s.w[2])}),
                    s.w[3], 0)
                   .ok);
}

TEST(Vsubconjfun, RightClausesCloseTheVerbByLength) {
  EnHandle h;
  sgh* g = h.g;
  std::vector<Wd> w = {{L"left", L"leave", a_verb, {a_vfin, a_vpast, a_vsubj}},
                       {L"because", nullptr, a_subconj, {}}};
  for (int i = 0; i < 6; ++i) w.push_back({L"word", nullptr, a_noun, {a_cn, a_sg}});
  w.push_back({L"for", nullptr, a_subconj, {}});
  Seg s(h, w);
  Fillout shortc = fill(g, vsubconjfun, 1, 0, a_bfin, s.over(1, 6, 2), s.w[1], 0);
  ASSERT_TRUE(shortc.ok);
  EXPECT_TRUE(Hasffea(g, &shortc.hf, a_ri1));
  EXPECT_FALSE(Hasffea(g, &shortc.hf, a_ri3));
  Fillout longc = fill(g, vsubconjfun, 1, 0, a_bfin, s.over(1, 8, 2), s.w[1], 0);
  ASSERT_TRUE(longc.ok);
  EXPECT_TRUE(Hasffea(g, &longc.hf, a_ri3));
  // "for" as a conjunction after a verb needs punctuation before it.
  EXPECT_FALSE(fill(g, vsubconjfun, 1, 0, a_bfin, s.over(8, 9, 9), s.w[1], 0).ok);
  EXPECT_TRUE(fill(g, vsubconjfun, 1, stok::comma, a_bfin, s.over(8, 9, 9), s.w[1], 0).ok);
}

TEST(Vprepfun, StrandedPreposition) {
  EnHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"looking", L"look", a_verb, {a_ving}}, {L"at", nullptr, a_prep, {}},
            {L"home", nullptr, a_prep, {}}});
  slot* obj = mkslot(g, a_objprep, 2, nullptr, 1, nullptr, nullptr);
  phrase* at = mkphrase(g, s.w[2]->head, &s.w[2]->fea, nullptr, Mklist(PR(g), obj, nullptr), nullptr, nullptr, 0,
                        0, 0, 1, 2);
  Fillout o = fill(g, vprepfun, 1, 0, a_p, at, s.w[1], 0);
  ASSERT_TRUE(o.ok);
  ASSERT_NE(o.added, nullptr);
  EXPECT_EQ(o.added->p, obj);
  EXPECT_EQ(o.added->next, nullptr);
  // Not when the verb already has a prepositional adjunct, nor on the left.
  phrase* v = s.over(0, 3, 1, {}, {s.M(a_vprep, a_p, s.w[3])});
  EXPECT_FALSE(fill(g, vprepfun, 1, 0, a_p, at, v, 0).ok);
  EXPECT_FALSE(fill(g, vprepfun, 0, 0, a_p, at, s.w[1], 0).ok);
  // A satisfied prepositional phrase raises nothing.
  Fillout p = fill(g, vprepfun, 1, 0, a_p, s.over(1, 2, 2), s.w[1], 0);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.added, nullptr);
}

TEST(Vvocfun, CommaAndChatArea) {
  EnHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"John", nullptr, a_noun, {a_propn, a_sg}}, kComma, {L"come", nullptr, a_verb, {a_vinf}}});
  EXPECT_FALSE(fill(g, vvocfun, 0, stok::comma, a_n, s.w[1], s.w[2], 0).ok);
  ASSERT_TRUE(addsa(g, L"chat"));
  EXPECT_TRUE(fill(g, vvocfun, 0, stok::comma, a_n, s.w[1], s.w[2], 0).ok);
  EXPECT_FALSE(fill(g, vvocfun, 0, 0, a_n, s.w[1], s.w[2], 0).ok);
  Fillout r = fill(g, vvocfun, 1, stok::comma, a_n, s.w[1], s.w[2], 0);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(Hasffea(g, &r.hf, a_ri3));
}

// The smaller verb adjuncts, each by its own rows: the comment clause
// between commas, the relative clause moved off its subject, so ... that,
// adjectives after a comma and without one, for ... to, and the
// infinitive after an adverb. Costs are what the filler adds to the
// adjunct's starting cost.
TEST(SmallAdjuncts, EachByItsRows) {
  EnHandle h;
  sgh* g = h.g;
  struct Row {
    const char* what;
    FillFn fn;
    phrase* f;
    phrase* hd;
    int side, punct;
    bool ok;
    double cost;
  };
  auto run = [&](const std::vector<Row>& rows) {
    for (const Row& r : rows) {
      Fillout o = fill(g, r.fn, r.side, r.punct, a_n, r.f, r.hd, 0);
      EXPECT_EQ(o.ok != 0, r.ok) << r.what;
      if (r.ok && o.ok) {
        EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.what;
      }
    }
  };
  slotopt fin{};
  fin.optat = a_fin;
  auto open = [&](phrase* p, int slotat, int oblig) {
    p->slots = Mklist(PR(g), mkslot(g, slotat, p->head->wid, nullptr, oblig, Mklist(PR(g), &fin, nullptr), nullptr),
                      nullptr);
    return p;
  };
  const Wd john{L"John", nullptr, a_noun, {a_propn, a_sg}};
  const Wd i{L"I", L"i", a_noun, {a_pron, a_nom}};
  const Wd think{L"think", nullptr, a_verb, {a_vfin, a_vpres}};
  const Wd left{L"left", L"leave", a_verb, {a_vfin, a_vpast}};
  // "John, I think, left" and "John I think, left".
  Seg a(h, {john, kComma, i, think, kComma, left});
  phrase* comment = open(a.over(1, 3, 3, {a.M(a_subj, a_n, a.w[2])}), a_obj, 0);
  phrase* nosubj = open(a.over(2, 3, 3), a_obj, 0);
  phrase* closed = a.over(1, 3, 3, {a.M(a_subj, a_n, a.w[2])});
  run({{"John, I think, left", vcommentfun, comment, a.w[4], 0, stok::comma, true, 0.0},
       {"I think left", vcommentfun, comment, a.w[4], 0, 0, false, 0},
       {"think, left: no subject", vcommentfun, nosubj, a.w[4], 0, stok::comma, false, 0},
       {"I think (no clause slot), left", vcommentfun, closed, a.w[4], 0, stok::comma, false, 0},
       {"John, I think, (closed) left", vcommentfun, comment, a.over(4, 4, 4, {}, {}, {a_le1}), 0, stok::comma,
        false, 0}});
  Seg b(h, {john, i, think, kComma, left});
  run({{"John I think, left: no comma before", vcommentfun, open(b.over(1, 3, 3, {b.M(a_subj, a_n, b.w[2])}), a_obj, 0),
        b.w[4], 0, stok::comma, false, 0}});

  // "a man came in who knew": the clause goes with a common-noun subject.
  const Wd man{L"man", nullptr, a_noun, {a_cn, a_sg}};
  const Wd came{L"came", L"come", a_verb, {a_vfin, a_vpast}};
  const Wd who{L"who", nullptr, a_noun, {a_pron, a_wh}};
  const Wd knew{L"knew", L"know", a_verb, {a_vfin, a_vpast, a_wh}};
  Seg c(h, {man, came, who, knew, {L"he", nullptr, a_noun, {a_pron, a_sg}}});
  phrase* rel = c.over(2, 4, 4, {c.M(a_subj, a_n, c.w[3])}, {}, {a_le1});
  run({{"a man came who knew", vrelfun, rel, c.over(0, 2, 2, {c.M(a_subj, a_n, c.w[1])}), 1, 0, true, 0.0},
       {"a man came, who knew", vrelfun, rel, c.over(0, 2, 2, {c.M(a_subj, a_n, c.w[1])}), 1, stok::comma, false, 0},
       {"he came who knew", vrelfun, rel, c.over(0, 2, 2, {c.M(a_subj, a_n, c.w[5])}), 1, 0, false, 0},
       {"knew without its relative word", vrelfun, c.over(3, 4, 4), c.over(0, 2, 2, {c.M(a_subj, a_n, c.w[1])}), 1,
        0, false, 0}});

  // "so tired that ...": the clause needs "so" on the verb's left.
  const Wd so{L"so", nullptr, a_adv, {}};
  Seg d(h, {so, {L"ran", L"run", a_verb, {a_vfin, a_vpast}}, {L"that", nullptr, a_thatconj, {}}});
  phrase* ran = d.over(0, 2, 2, {d.M(a_vadv, a_av, d.w[1])}, {}, {a_le1});
  run({{"so ran that", vsothatfun, d.w[3], ran, 1, 0, true, 0.0},
       {"so ran, that", vsothatfun, d.w[3], ran, 1, stok::comma, false, 0},
       {"ran that", vsothatfun, d.w[3], d.w[2], 1, 0, false, 0}});

  // Adjectives: after a comma ("he left, happy"), or bare; never a word
  // that may be an adverb.
  Seg e(h, {left, kComma, {L"happy", nullptr, a_adj, {}}, {L"fast", nullptr, a_adj, {}}});
  e.reading(3, a_adv, {});
  run({{"left, happy", vadjpfun, e.w[2], e.w[1], 1, stok::comma, true, 1.0},
       {"left, happy (with its complement)", vadjpfun, e.over(1, 2, 2, {}, {}, {a_ri1}), e.w[1], 1, stok::comma, true,
        0.0},
       {"left happy", vadjpfun, e.w[2], e.w[1], 1, 0, false, 0},
       {"left, fast (an adverb too)", vadjpfun, e.w[3], e.w[1], 1, stok::comma, false, 0},
       {"left happy (vadj)", vadjfun, e.w[2], e.w[1], 1, 0, true, 0.0},
       {"left fast (vadj)", vadjfun, e.w[3], e.w[1], 1, 0, false, 0}});

  // The infinitive after "enough" earns credit; never after punctuation.
  Seg f(h, {{L"enough", nullptr, a_adv, {}}, {L"to", nullptr, a_infto, {}}});
  run({{"enough to", advinffun, f.w[2], f.w[1], 1, 0, true, -2.0},
       {"enough, to", advinffun, f.w[2], f.w[1], 1, stok::comma, false, 0}});

  // for ... to closes the verb on the side it stands.
  Seg k(h, {left, {L"for", nullptr, a_forto, {}}});
  Fillout r = fill(g, vfortofun, 1, 0, a_ft, k.w[2], k.w[1], 0);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(Hasffea(g, &r.hf, a_ri3));
  Fillout l = fill(g, vfortofun, 0, 0, a_ft, k.w[2], k.w[1], 0);
  ASSERT_TRUE(l.ok);
  EXPECT_TRUE(Hasffea(g, &l.hf, a_le2));
  EXPECT_FALSE(Hasffea(g, &l.hf, a_ri3));
}

// A passive participle coordinated with an adjective may leave its object
// slot without a partner ("closed and empty"); nothing else may.
TEST(Passcoord, ParticipleWithAdjective) {
  EnHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"closed", L"close", a_verb, {a_ven}},
            {L"empty", nullptr, a_adj, {}},
            {L"closes", L"close", a_verb, {a_vfin, a_vpres, a_sg}}});
  slot* obj = mkslot(g, a_obj, 1, nullptr, 1, nullptr, nullptr);
  slot* iobj = mkslot(g, a_iobj, 1, nullptr, 1, nullptr, nullptr);
  EXPECT_TRUE(passcoord(g, obj, s.w[1], s.w[2]));
  EXPECT_FALSE(passcoord(g, iobj, s.w[1], s.w[2]));
  EXPECT_FALSE(passcoord(g, obj, s.w[3], s.w[2]));
  EXPECT_FALSE(passcoord(g, obj, s.w[1], s.w[3]));
}

}  // namespace
}  // namespace qx::entest
