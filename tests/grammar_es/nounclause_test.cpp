// Clauses and phrases after a noun: relative clauses ("el hombre que
// vino", "la casa en la que vivo"), "el hecho de que", the length charges,
// prepositional phrases, "el más alto" and subordinate clauses.
#include "grammar_es/nounfill.h"
#include "tests/grammar_es/fillfix.h"

namespace qx::estest {
namespace {

const Wd kHombre{L"hombre", nullptr, a_noun, {a_cn, a_m, a_sg, a_h}};
const Wd kQue{L"que", nullptr, a_noun, {a_pron, a_relnp}};
const Wd kVino{L"vino", L"venir", a_verb, {a_vfin, a_vind, a_vsubj}};

TEST(Nrel, RelativeClauses) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {kHombre, kQue, kVino});
  phrase* rel = s.over(1, 3, 3, {s.M(a_subj, a_n, s.w[2])});
  Fillout o = fill(g, nrelfun, 1, 0, a_fin, rel, s.w[1], 1.0);
  EXPECT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, 1.0);
  EXPECT_FALSE(fill(g, nrelfun, 1, stok::semicolon, a_fin, rel, s.w[1], 1.0).ok);
  // "el hombre más alto que vino": a superlative adjective on the head, -2.0.
  Seg m(h, {kHombre, {L"m\u00e1s", nullptr, a_adv, {}}, {L"alto", nullptr, a_adj, {}}, kQue, kVino});
  phrase* alto = m.over(1, 3, 3, {m.M(a_adjpre, a_qual, m.w[2])});
  phrase* head = m.over(0, 3, 1, {}, {m.M(a_nadj, a_a, alto)});
  phrase* rel2 = m.over(3, 5, 5, {m.M(a_subj, a_n, m.w[4])});
  EXPECT_DOUBLE_EQ(fill(g, nrelfun, 1, 0, a_fin, rel2, head, 1.0).cost, 1.0 - 2.0);
  // A head with time-adverb features, or an open obligatory objprep slot.
  phrase* tma = s.over(0, 1, 1);
  Addffea(g, &tma->fea, a_tma);
  EXPECT_FALSE(fill(g, nrelfun, 1, 0, a_fin, rel, tma, 1.0).ok);
  list* open = Mklist(PR(g), mkslot(g, a_objprep, 1, nullptr, 1, nullptr, nullptr), nullptr);
  EXPECT_FALSE(fill(g, nrelfun, 1, 0, a_fin, rel, s.over(0, 1, 1, {}, {}, open), 1.0).ok);
}

TEST(Nrel, PrepositionalRelativeWord) {
  EsHandle h;
  sgh* g = h.g;
  // "la casa en la que vivo"
  Seg s(h, {{L"casa", nullptr, a_noun, {a_cn, a_f, a_sg}}, {L"en", nullptr, a_prep, {}},
            {L"la", nullptr, a_det, {a_def, a_reldet}}, {L"que", nullptr, a_noun, {a_cn, a_relnp}},
            {L"vivo", L"vivir", a_verb, {a_vfin, a_vind, a_vsubj}}, {L"el", nullptr, a_det, {a_def}}});
  phrase* laque = s.over(2, 4, 4, {s.M(a_ndet, a_dt, s.w[3])});
  phrase* en = s.over(1, 4, 2, {}, {s.M(a_objprep, a_n, laque)});
  phrase* rel = s.over(1, 5, 5, {s.M(a_vprep, a_p, en)});
  Fillout o = fill(g, nrelfun, 1, 0, a_fin, rel, s.w[1], 1.0);
  EXPECT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, 2.0);
  // Without a relative determiner on its object the phrase is refused.
  phrase* plain = s.over(2, 4, 4, {s.M(a_ndet, a_dt, s.w[6])});
  phrase* en2 = s.over(1, 4, 2, {}, {s.M(a_objprep, a_n, plain)});
  EXPECT_FALSE(fill(g, nrelfun, 1, 0, a_fin, s.over(1, 5, 5, {s.M(a_vprep, a_p, en2)}), s.w[1], 1.0).ok);
}

TEST(Nrela, SubjectLimits) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"todos", L"todo", a_noun, {a_pron, a_indef, a_pl}}, {L"pero", nullptr, a_noun, {a_pron}},
            {L"vino", L"venir", a_verb, {a_vfin}}});
  phrase* clause = s.over(1, 3, 3, {s.M(a_subj, a_n, s.w[2])});
  EXPECT_FALSE(fill(g, nrelafun, 1, 0, a_n, clause, s.w[1], 1.0).ok);
}

TEST(Nobj, HechoDeQueAndLengths) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"hecho", nullptr, a_noun, {a_cn, a_m, a_sg}}, {L"de que", nullptr, a_subconj, {}}, kVino});
  phrase* dq = s.over(1, 3, 2, {}, {s.M(a_sccomp, a_bfin, s.w[3])});
  Fillout o = fill(g, nobjfun, 1, 0, a_sc, dq, s.w[1]);
  EXPECT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, -11.5);
  EXPECT_TRUE(Hasffea(g, &o.hf, a_ri2));
  // A finite clause with more than 15 words before its head word.
  std::vector<Wd> words{{L"idea", nullptr, a_noun, {a_cn}}};
  for (int i = 0; i < 16; ++i) words.push_back({L"x", nullptr, a_adv, {}});
  words.push_back(kVino);
  Seg l(h, words);
  phrase* fin = l.over(1, 18, 18);
  EXPECT_FALSE(fill(g, nobjfun, 1, 0, a_fin, fin, l.w[1]).ok);
  Fillout k = fill(g, nobjfun, 1, 0, a_fin, l.over(3, 18, 18), l.w[1]);
  EXPECT_TRUE(k.ok);
  EXPECT_DOUBLE_EQ(k.cost, 14 * 0.2 + 0.8);
  // 0.2 for each word beyond ten right of the head word.
  phrase* longh = l.over(0, 13, 1);
  EXPECT_DOUBLE_EQ(fill(g, nnfvpfun, 1, 0, a_inf, l.w[18], longh, 1.0).cost, 1.0 + 0.4 + 1.0);
}

TEST(Nprep, CoordinatedInfinitiveAndSobre) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"libro", nullptr, a_noun, {a_cn}}, {L"sobre", nullptr, a_prep, {}}, {L"Roma", nullptr, a_noun, {a_propn}},
            {L"de", nullptr, a_prep, {}}, {L"leer", nullptr, a_verb, {a_vinf}}, {L"lee", L"leer", a_verb, {a_vfin}}});
  phrase* sobre = s.over(1, 3, 2, {}, {s.M(a_objprep, a_n, s.w[3])});
  Fillout o = fill(g, nprepfun, 1, 0, a_p, sobre, s.w[1], 1.0);
  EXPECT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, 1.0 - 6.0);
  phrase* inf = s.over(4, 6, 5, {s.M(a_lconj, a_n, s.w[6])});
  phrase* de = s.over(3, 6, 4, {}, {s.M(a_objprep, a_binf, inf)});
  EXPECT_DOUBLE_EQ(fill(g, nprepfun, 1, 0, a_p, de, s.w[1], 1.0).cost, 101.0);
}

TEST(Nadv, ElMasAltoAndSubordinateClauses) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"el", nullptr, a_det, {a_def}}, {L"m\u00e1s", nullptr, a_adv, {}}, {L"alto", nullptr, a_adj, {}}});
  // Only a head of type "adj1mod" takes "el más" at once; otherwise an
  // adverb of the noun before a word that reads as an adjective is refused.
  s.reading(2, a_adj, {});
  EXPECT_FALSE(fill(g, nadvfun, 0, 0, a_av, s.w[1], s.w[3], 1.0).ok);
  Seg c(h, {{L"d\u00eda", nullptr, a_noun, {a_cn}}, {L"cuando", nullptr, a_subconj, {}}, kVino});
  EXPECT_FALSE(fill(g, nsubconjfun, 1, 0, a_sc, c.w[2], c.w[1], 1.0).ok);
  phrase* sc = c.over(1, 3, 2, {}, {c.M(a_sccomp, a_bfin, c.w[3])});
  EXPECT_FALSE(fill(g, nsubconjfun, 1, 0, a_sc, sc, c.w[1], 1.0).ok);  // a verb clause without oknsubconj
  Addffea(g, &c.w[3]->fea, a_ven);
  Addffea(g, &sc->fea, a_oknsubconj);
  Fillout o = fill(g, nsubconjfun, 1, stok::comma, a_sc, sc, c.w[1], 1.0);
  EXPECT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, 1.0 + 3.5 + 2.0);
}

}  // namespace
}  // namespace qx::estest
