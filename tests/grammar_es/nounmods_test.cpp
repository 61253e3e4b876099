// The noun's adjective, postposed, noun and comparison fillers: "lo
// bueno", "lo dicho", numbers that agree, words the lexicon lacks, noun
// modifiers after a comma or hyphen, and "más de" / "tanto ... como".
#include "grammar_es/nounfill.h"
#include "tests/grammar_es/fillfix.h"

namespace qx::estest {
namespace {

TEST(Nadj, LoBuenoAndLoDicho) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"lo", nullptr, a_noun, {a_pron, a_m, a_sg}}, {L"bueno", nullptr, a_adj, {a_m, a_sg}}});
  // Right of "lo": +2.0, -1.0 for every adjective; accepted.
  Fillout o = fill(g, nadjfun, 1, 0, a_a, s.w[2], s.w[1], 1.0);
  ASSERT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, 2.0);
  EXPECT_TRUE(Hasffea(g, &o.hf, a_ri1));
  // Left of a pronoun: refused.
  EXPECT_FALSE(fill(g, nadjfun, 0, 0, a_a, s.w[2], s.w[1], 1.0).ok);
  Seg d(h, {{L"lo", nullptr, a_noun, {a_pron}}, {L"dicho", L"decir", a_verb, {a_ven, a_vsg}},
            {L"libro", nullptr, a_noun, {a_cn, a_m, a_sg}}});
  EXPECT_FALSE(fill(g, nadjfun, 1, 0, a_en, d.w[2], d.w[3], 1.0).ok);
}

TEST(Nadj, NumbersAgreeAndTakeTheGender) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"dos", nullptr, a_noun, {a_num, a_pl}}, {L"libro", nullptr, a_noun, {a_cn, a_m, a_sg}},
            {L"casas", L"casa", a_noun, {a_cn, a_f, a_pl}}});
  EXPECT_FALSE(fill(g, nadjfun, 0, 0, a_num, s.w[1], s.w[2], 1.0).ok);
  Fillout o = fill(g, nadjfun, 0, 0, a_num, s.w[1], s.w[3], 1.0);
  ASSERT_TRUE(o.ok);
  EXPECT_TRUE(Hasffea(g, &o.ff, a_f));
  EXPECT_TRUE(Hasffea(g, &o.ff, a_pl));
  EXPECT_FALSE(Hasffea(g, &o.ff, a_sg));
}

TEST(Nadj, DeterminerLevelAndPunctuation) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"bueno", nullptr, a_adj, {a_m, a_sg}}, {L"libro", nullptr, a_noun, {a_cn, a_m, a_sg, a_le3}}});
  EXPECT_FALSE(fill(g, nadjfun, 0, 0, a_a, s.w[1], s.w[2], 1.0).ok);  // already has its determiner
  Delffea(g, &s.w[2]->fea, a_le3);
  Fillout o = fill(g, nadjfun, 0, 0, a_a, s.w[1], s.w[2], 1.0);
  EXPECT_TRUE(o.ok);
  EXPECT_TRUE(Hasffea(g, &o.hf, a_le2));
  EXPECT_FALSE(fill(g, nadjfun, 0, stok::comma, a_a, s.w[1], s.w[2], 1.0).ok);
}

TEST(Nnoun, CommaHyphenAndAdjectives) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"palabra", nullptr, a_noun, {a_cn, a_f, a_sg}}, {L"clave", nullptr, a_noun, {a_cn, a_sg}},
            {L"alto", nullptr, a_noun, {a_cn, a_sg}}});
  s.reading(3, a_adj, {});
  struct {
    int punct, ok;
    double cost;
  } cases[] = {{0, 1, 3.0}, {stok::hyphen, 1, 5.0}, {stok::comma, 0, 0.0}};
  for (const auto& c : cases) {
    Fillout o = fill(g, nnounfun, 1, c.punct, a_n, s.w[2], s.w[1], 1.0);
    EXPECT_EQ(o.ok, c.ok) << c.punct;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(o.cost, c.cost) << c.punct;
    }
  }
  // A word that also reads as a plain adjective is no noun modifier.
  EXPECT_FALSE(fill(g, nnounfun, 1, 0, a_n, s.w[3], s.w[1], 1.0).ok);
}

TEST(Ncompar, MasDeAndTanto) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"m\u00e1s", nullptr, a_det, {}}, {L"libros", L"libro", a_noun, {a_cn, a_pl}},
            {L"de", nullptr, a_prep, {}}, {L"diez", nullptr, a_noun, {a_num}}});
  phrase* de = s.over(2, 4, 3, {}, {s.M(a_objprep, a_n, s.w[4])});
  EXPECT_FALSE(fill(g, ncomparfun, 1, 0, a_p, de, s.w[2], 1.0).ok);  // no comparison word
  phrase* mas = s.over(0, 2, 2, {s.M(a_ndet, a_dt, s.w[1])});
  Fillout o = fill(g, ncomparfun, 1, 0, a_p, de, mas, 1.0);
  EXPECT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, 0.0);
  EXPECT_FALSE(fill(g, ncomparfun, 1, stok::comma, a_p, de, mas, 1.0).ok);
  // "tantos libros como revistas": -3.0 for tanto with an object, then
  // the "as" preposition and the word "como" on a tanto head.
  Seg t(h, {{L"tantos", L"tanto", a_det, {}}, {L"libros", L"libro", a_noun, {a_cn, a_pl}},
            {L"como", nullptr, a_prep, {a_asprep}}, {L"revistas", L"revista", a_noun, {a_cn, a_pl}}});
  phrase* como = t.over(2, 4, 3, {}, {t.M(a_objprep, a_n, t.w[4])});
  phrase* tanto = t.over(0, 2, 2, {t.M(a_ndet, a_dt, t.w[1])});
  Fillout c = fill(g, ncomparfun, 1, 0, a_p, como, tanto, 1.0);
  EXPECT_TRUE(c.ok);
  EXPECT_DOUBLE_EQ(c.cost, 1.0 - 3.0 - 1.0 + 0.0);
}

}  // namespace
}  // namespace qx::estest
