// Spanish coordination hooks on hand-built conjuncts: the tables, the
// feature rules of the coordinated phrase and the pairing of open slots.
#include <vector>

#include "base/chart.h"
#include "base/tokrec.h"
#include "grammar_es/coordes.h"
#include "tests/grammar_es/estest.h"

namespace qx {
namespace {

using estest::EsHandle;

struct Coord : EsHandle {
  token* tok(int type, int id, cst text, cst sp = nullptr) {
    return Mktoken(PR(g), type, id, S(text), S(text), S(sp ? sp : text), nullptr, nullptr);
  }
  // A phrase over words lb+1..rb headed by word rb.
  phrase* ph(int lb, int rb, cst cit, const feaset& f) {
    phrase* p = P(rb, cit, cit, f);
    p->lb = lb;
    return p;
  }
  struct Out {
    int ok;
    feaset lf, rf, nf;
    double score;
  };
  Out feas(cst conj, token* sep, phrase* l, phrase* r) {
    Out o{0, l->fea, r->fea, {}, 0.0};
    o.ok = gops(g).coordfeas(g, conj, sep, &o.lf, &o.rf, l, r, &o.nf, &o.score);
    return o;
  }
  bool has(const feaset& f, int a) { return Hasffea(g, &f, a) != 0; }
};

TEST(EsCoord, ModuleTakesTheCoordinationHooks) {
  Coord s;
  const GramOps& o = gops(s.g);
  EXPECT_EQ(o.coordfeas, &coordfeas);
  EXPECT_EQ(o.coordslots, &coordslots);
  EXPECT_EQ(o.preconj, &preconj);
  EXPECT_EQ(o.isconj, &isconj);
  EXPECT_EQ(o.ispostconj, &ispostconj);
  EXPECT_EQ(o.postcord, &postcord);
}

TEST(EsCoord, PreconjunctionsConjunctionsAndVerbSeparators) {
  struct {
    cst word;
    cst pre;
    int conj;
  } cases[] = {{L"y", L"y", 1},       {L"o", L"o", 1},     {L"ó", L"ó", 1},   {L"u", L"u", 1},
               {L"ni", L"ni", 1},     {L"&amp;", L"&amp;", 1}, {L"ambos", L"ambos", 0}, {L"pero", nullptr, 1},
               {L"sino que", nullptr, 1}, {L"a la vez", nullptr, 1}, {L",", nullptr, 1}, {L"e", nullptr, 1},
               {L"Y", nullptr, 0},     {L"y/o", nullptr, 0}, {L"", nullptr, 0}};
  for (const auto& c : cases) {
    cst pre = preconj(c.word);
    if (c.pre)
      EXPECT_STREQ(pre, c.pre) << estest::N(c.word);
    else
      EXPECT_EQ(pre, nullptr) << estest::N(c.word);
    EXPECT_EQ(isconj(c.word), c.conj) << estest::N(c.word);
  }
  EXPECT_EQ(preconj(nullptr), nullptr);
  EXPECT_EQ(isconj(nullptr), 0);
  EXPECT_STREQ(obligpreconj[0], L"");
  // The separators by their numeric ids, in order.
  std::vector<int> ids;
  for (const int* v = verbconjs; *v >= 0; ++v) ids.push_back(*v);
  EXPECT_EQ(ids, (std::vector<int>{11, 12, 13, 19, 20, 22, 23, 24, 33, 34, 35, 36, 37}));
}

TEST(EsCoord, NounNumber) {
  Coord s;
  sgh* g = s.g;
  g->chart.nwords = 3;
  token* comma = s.tok(pntok, stok::comma, L",");
  // "el libro y la casa": plural, and sg stays from the masculine conjunct.
  auto y = s.feas(L"y", nullptr, s.ph(0, 1, L"libro", s.F(a_noun, {a_cn, a_sg, a_m})),
                  s.ph(2, 3, L"casa", s.F(a_noun, {a_cn, a_sg, a_f})));
  ASSERT_EQ(y.ok, 1);
  EXPECT_TRUE(s.has(y.nf, a_pl));
  EXPECT_TRUE(s.has(y.nf, a_sg));
  EXPECT_TRUE(s.has(y.nf, a_m));
  // Two names joined by a comma: plural without sg.
  auto names = s.feas(L",", comma, s.ph(0, 1, L"Juan", s.F(a_noun, {a_propn, a_sg})),
                      s.ph(1, 2, L"María", s.F(a_noun, {a_propn, a_sg})));
  ASSERT_EQ(names.ok, 1);
  EXPECT_TRUE(s.has(names.nf, a_pl));
  EXPECT_FALSE(s.has(names.nf, a_sg));
  // Two common nouns joined by a comma: both numbers.
  auto cns = s.feas(L",", comma, s.ph(0, 1, L"libro", s.F(a_noun, {a_cn, a_sg})),
                    s.ph(1, 2, L"casa", s.F(a_noun, {a_cn, a_sg})));
  ASSERT_EQ(cns.ok, 1);
  EXPECT_TRUE(s.has(cns.nf, a_pl));
  EXPECT_TRUE(s.has(cns.nf, a_sg));
  // "ni" gives both numbers; differing classes cost 2.
  auto ni = s.feas(L"ni", nullptr, s.ph(0, 1, L"Juan", s.F(a_noun, {a_propn, a_sg})),
                   s.ph(2, 3, L"casa", s.F(a_noun, {a_cn, a_sg})));
  ASSERT_EQ(ni.ok, 1);
  EXPECT_TRUE(s.has(ni.nf, a_sg) && s.has(ni.nf, a_pl));
  EXPECT_DOUBLE_EQ(ni.score, 2.0);
  // Nouns must agree in wh.
  EXPECT_EQ(s.feas(L"y", nullptr, s.ph(0, 1, L"quién", s.F(a_noun, {a_pron, a_wh})),
                   s.ph(2, 3, L"ella", s.F(a_noun, {a_pron})))
                .ok,
            0);
}

TEST(EsCoord, PronounClosingACommaCoordination) {
  Coord s;
  sgh* g = s.g;
  g->chart.nwords = 5;  // nothing after word 3, which is not the last
  token* comma = s.tok(pntok, stok::comma, L",");
  phrase* l = s.ph(0, 1, L"ella", s.F(a_noun, {a_pron, a_sg}));
  auto bare = s.feas(L",", comma, l, s.ph(2, 3, L"él", s.F(a_noun, {a_pron, a_sg})));
  EXPECT_EQ(bare.ok, 0);
  auto algo = s.feas(L",", comma, l, s.ph(2, 3, L"algo", s.F(a_noun, {a_pron, a_indef, a_sg})));
  ASSERT_EQ(algo.ok, 1);
  EXPECT_DOUBLE_EQ(algo.score, -10.0);
  // At the end of the segment the pronoun is fine.
  g->chart.nwords = 3;
  EXPECT_EQ(s.feas(L",", comma, l, s.ph(2, 3, L"él", s.F(a_noun, {a_pron, a_sg}))).ok, 1);
}

TEST(EsCoord, FiniteVerbsKeepSharedPersonAndNumber) {
  Coord s;
  auto v = s.feas(L"y", nullptr, s.ph(0, 1, L"cantar", s.F(a_verb, {a_vfin, a_vpers3, a_vsg})),
                  s.ph(2, 3, L"bailar", s.F(a_verb, {a_vfin, a_vpers3, a_vpl})));
  ASSERT_EQ(v.ok, 1);
  EXPECT_TRUE(s.has(v.nf, a_vpers3));
  EXPECT_FALSE(s.has(v.nf, a_vsg));
  EXPECT_FALSE(s.has(v.nf, a_vpl));
  EXPECT_TRUE(s.has(v.nf, a_vfin));
  // A finite verb with an infinitive is refused.
  EXPECT_EQ(s.feas(L"y", nullptr, s.ph(0, 1, L"cantar", s.F(a_verb, {a_vfin, a_vpers3})),
                   s.ph(2, 3, L"bailar", s.F(a_verb, {a_vinf})))
                .ok,
            0);
}

TEST(EsCoord, VerbSeparators) {
  Coord s;
  s.g->chart.nwords = 2;
  struct {
    int type, id;
    cst text;
    int ok;
  } cases[] = {{pntok, stok::comma, L",", 1},     {pntok, stok::semicolon, L";", 1}, {pntok, stok::ndash, L"–", 1},
               {pntok, stok::colon, L":", 0},     {pntok, stok::ellipsis, L"...", 0},
               {lbrktok, stok::lparen, L"(", 1}};
  for (const auto& c : cases) {
    phrase* l = s.ph(0, 1, L"cantar", s.F(a_verb, {a_vfin, a_vpers3}));
    phrase* r = s.ph(1, 2, L"bailar", s.F(a_verb, {a_vfin, a_vpers3}));
    EXPECT_EQ(s.feas(c.text, s.tok(c.type, c.id, c.text), l, r).ok, c.ok) << estest::N(c.text);
  }
}

TEST(EsCoord, MixedPartsOfSpeech) {
  Coord s;
  // Participle and adjective: the participle loses finiteness and number.
  auto pa = s.feas(L"y", nullptr, s.ph(0, 1, L"cansado", s.F(a_adj, {a_sg})),
                   s.ph(2, 3, L"vencer", s.F(a_verb, {a_ven, a_vfin, a_sg})));
  ASSERT_EQ(pa.ok, 1);
  EXPECT_FALSE(s.has(pa.rf, a_vfin));
  EXPECT_FALSE(s.has(pa.rf, a_sg));
  EXPECT_EQ(feapos(&pa.nf), a_adj);
  EXPECT_TRUE(s.has(pa.nf, a_pl));      // adjectives joined by "y" are plural
  EXPECT_DOUBLE_EQ(pa.score, 1.0);     // parts of speech differ
  // A noun and a gerund: +1, and +1 for the differing parts.
  auto ng = s.feas(L"y", nullptr, s.ph(0, 1, L"casa", s.F(a_noun, {a_cn})),
                   s.ph(2, 3, L"correr", s.F(a_verb, {a_ving})));
  ASSERT_EQ(ng.ok, 1);
  EXPECT_DOUBLE_EQ(ng.score, 2.0);
  // Unrelated parts of speech are refused.
  EXPECT_EQ(s.feas(L"y", nullptr, s.ph(0, 1, L"casa", s.F(a_noun, {a_cn})),
                   s.ph(2, 3, L"cantar", s.F(a_verb, {a_vfin})))
                .ok,
            0);
}

TEST(EsCoord, SharedSlots) {
  Coord s;
  sgh* g = s.g;
  static slotopt on{}, op{};
  on.optat = a_n;
  op.optat = a_p;
  auto opts = [&](std::initializer_list<slotopt*> os) {
    list* l = nullptr;
    for (auto it = std::rbegin(os); it != std::rend(os); ++it) l = Mklist(PR(g), *it, l);
    return l;
  };
  auto sl = [&](int at, int oblig, list* o) { return mkslot(g, at, 1, nullptr, oblig, o, nullptr); };
  auto with = [&](phrase* p, std::initializer_list<slot*> ss) {
    list* l = nullptr;
    for (auto it = std::rbegin(ss); it != std::rend(ss); ++it) l = Mklist(PR(g), *it, l);
    p->slots = l;
    return p;
  };
  list* out = nullptr;
  int oblig = 0;
  // obj of L with iobj of R: one shared iobj with the common option.
  phrase* l = with(s.ph(0, 1, L"dar", s.F(a_verb, {a_vfin})), {sl(a_obj, 1, opts({&on, &op}))});
  phrase* r = with(s.ph(2, 3, L"enviar", s.F(a_verb, {a_vfin})), {sl(a_iobj, 0, opts({&op}))});
  ASSERT_EQ(coordslots(g, l, 102, r, &out, &oblig), 1);
  ASSERT_NE(out, nullptr);
  slot* n = static_cast<slot*>(out->p);
  EXPECT_EQ(n->slotat, a_iobj);
  EXPECT_EQ(n->owner, 102);
  EXPECT_EQ(n->oblig, 1);
  EXPECT_EQ(oblig, 1);
  ASSERT_NE(n->opts, nullptr);
  EXPECT_EQ(static_cast<slotopt*>(n->opts->p)->optat, a_p);
  EXPECT_EQ(n->opts->next, nullptr);
  EXPECT_EQ(out->next, nullptr);
  // No common option: an obligatory slot left alone rejects.
  r = with(s.ph(2, 3, L"enviar", s.F(a_verb, {a_vfin})), {sl(a_obj, 0, opts({&on}))});
  l = with(s.ph(0, 1, L"dar", s.F(a_verb, {a_vfin})), {sl(a_obj, 1, opts({&op}))});
  EXPECT_EQ(coordslots(g, l, 102, r, &out, &oblig), 0);
  // A participle's obligatory object need not be shared with an adjective.
  phrase* ven = with(s.ph(0, 1, L"escribir", s.F(a_verb, {a_ven})), {sl(a_obj, 1, opts({&on}))});
  phrase* adj = s.ph(2, 3, L"breve", s.F(a_adj, {}));
  EXPECT_EQ(coordslots(g, ven, 102, adj, &out, &oblig), 1);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(coordslots(g, adj, 102, ven, &out, &oblig), 1);
  phrase* fin = with(s.ph(0, 1, L"escribir", s.F(a_verb, {a_vfin})), {sl(a_obj, 1, opts({&on}))});
  EXPECT_EQ(coordslots(g, fin, 102, adj, &out, &oblig), 0);
  EXPECT_EQ(coordslots(g, adj, 102, fin, &out, &oblig), 0);
  // An optional obj does not pair with objprep after a verb with transalt.
  l = with(s.ph(0, 1, L"dar", s.F(a_verb, {a_vfin, a_transalt})), {sl(a_obj, 0, opts({&on}))});
  r = with(s.ph(2, 3, L"pensar", s.F(a_verb, {a_vfin})), {sl(a_objprep, 0, opts({&on}))});
  ASSERT_EQ(coordslots(g, l, 102, r, &out, &oblig), 1);
  EXPECT_EQ(out, nullptr);
  r->slots = with(s.ph(2, 3, L"pensar", s.F(a_verb, {a_vfin})), {sl(a_obj, 0, opts({&on}))})->slots;
  ASSERT_EQ(coordslots(g, r, 102, with(s.ph(0, 1, L"x", s.F(a_verb, {})), {sl(a_objprep, 0, opts({&on}))}), &out,
                       &oblig),
            1);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(static_cast<slot*>(out->p)->slotat, a_obj);
}

TEST(EsCoord, ALaVezAfterY) {
  Coord s;
  phrase* y = s.ph(0, 3, L"y", s.F(a_verb, {}));
  phrase* vez = s.ph(3, 6, L"a la vez", s.F(a_adv, {}));
  EXPECT_EQ(postcord(s.g, y, 0, vez), 1);
  EXPECT_EQ(postcord(s.g, s.ph(0, 3, L"o", s.F(a_verb, {})), 0, vez), 0);
  EXPECT_EQ(postcord(s.g, y, 0, s.ph(3, 4, L"ahora", s.F(a_adv, {}))), 0);
  // Without the semantic type "sepmw" it is no post-conjunct.
  EXPECT_EQ(ispostconj(s.g, vez), 0);
}

}  // namespace
}  // namespace qx
