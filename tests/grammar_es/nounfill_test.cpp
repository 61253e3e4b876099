// The noun's determiner filler on hand-made segments: the cost sums of
// "el libro" and "un libro" and the rejections.
#include "grammar_es/nounfill.h"
#include "tests/grammar_es/fillfix.h"

namespace qx {
namespace {

using estest::EsHandle;
using estest::fill;
using estest::Seg;
using estest::Wd;

constexpr int kLeft = 0;

TEST(EsNdet, CostSumsOfArticles) {
  struct {
    const char* name;
    std::vector<Wd> words;
    int det, noun;
    double cost;  // from the adjunct's opening 1.0
  } cases[] = {
      // -2 def cn, -10 "el", -2 defdet, -0.5 noun after, -1 common noun.
      {"el libro", {{L"el", nullptr, a_det, {a_def, a_m, a_sg}}, {L"libro", nullptr, a_noun, {a_cn, a_m, a_sg}}},
       1, 2, 1.0 - 15.5},
      // "más" after the article: no -10, and no noun right after it.
      {"el más libro",
       {{L"el", nullptr, a_det, {a_def, a_m, a_sg}}, {L"más", nullptr, a_adv, {}},
        {L"libro", nullptr, a_noun, {a_cn, a_m, a_sg}}},
       1, 3, 1.0 - 5.0},
      // -1 indefdet, -1.5 noun after, -5 "un", -0.5, -2.5, -1.
      {"un libro", {{L"un", nullptr, a_det, {a_indef, a_m, a_sg}}, {L"libro", nullptr, a_noun, {a_cn, a_m, a_sg}}},
       1, 2, 1.0 - 11.5},
      // A number word before "un" takes the -1 away.
      {"diez un libro",
       {{L"diez", nullptr, a_noun, {a_num}}, {L"un", nullptr, a_det, {a_indef, a_m, a_sg}},
        {L"libro", nullptr, a_noun, {a_cn, a_m, a_sg}}},
       2, 3, 1.0 - 10.5},
  };
  for (const auto& c : cases) {
    EsHandle h;
    Seg s(h, c.words);
    auto o = fill(h.g, ndetfun, kLeft, 0, a_dt, s.w[c.det], s.over(c.det - 1, c.noun, c.noun), 1.0);
    EXPECT_EQ(o.ok, 1) << c.name;
    EXPECT_DOUBLE_EQ(o.cost, c.cost) << c.name;
  }
}

TEST(EsNdet, Rejections) {
  EsHandle h;
  Seg s(h, {{L"el", nullptr, a_det, {a_def, a_m, a_sg}},
            {L"él", nullptr, a_noun, {a_pron, a_perspron, a_m, a_sg}},
            {L"libro", nullptr, a_noun, {a_cn, a_m, a_sg}}});
  // A determiner before a personal pronoun.
  EXPECT_EQ(fill(h.g, ndetfun, kLeft, 0, a_dt, s.w[1], s.w[2], 1.0).ok, 0);
  // Any punctuation between determiner and noun.
  EXPECT_EQ(fill(h.g, ndetfun, kLeft, stok::comma, a_dt, s.w[1], s.w[3], 1.0).ok, 0);
  // Gender disagreement ("la libro") goes through the agreement rule.
  Seg t(h, {{L"la", nullptr, a_det, {a_def, a_f, a_sg}}, {L"libro", nullptr, a_noun, {a_cn, a_m, a_sg}}});
  EXPECT_EQ(fill(h.g, ndetfun, kLeft, 0, a_dt, t.w[1], t.w[2], 1.0).ok, 0);
}

TEST(EsNdet, PossessiveName) {
  EsHandle h;
  Seg s(h, {{L"Juan", nullptr, a_noun, {a_gen}}, {L"Juan", nullptr, a_noun, {a_gen, a_propn}},
            {L"libro", nullptr, a_noun, {a_cn, a_sg}}});
  EXPECT_EQ(fill(h.g, ndetfun, kLeft, 0, a_poss, s.w[1], s.w[3], 1.0).ok, 0);
  auto o = fill(h.g, ndetfun, kLeft, 0, a_poss, s.w[2], s.w[3], 1.0);
  EXPECT_EQ(o.ok, 1);
  EXPECT_TRUE(Hasffea(h.g, &o.hf, a_le3));
}

TEST(EsNposs, CostByTheOwner) {
  EsHandle h;
  Seg s(h, {{L"él", nullptr, a_noun, {a_pron, a_perspron, a_sg}}, {L"libro", nullptr, a_noun, {a_cn, a_def}},
            {L"libro", nullptr, a_noun, {a_cn}}, {L"quién", nullptr, a_noun, {a_pron, a_wh}},
            {L"'s", nullptr, a_noun, {}}});
  phrase* marker = s.w[5];
  struct {
    int owner, punct, ok;
    double cost;
  } cases[] = {{1, 0, 1, 6.0}, {2, 0, 1, 6.0}, {3, 0, 1, 0.0},
               {4, 0, 0, 0.0}, {3, stok::comma, 0, 0.0}};
  for (const auto& c : cases) {
    auto o = fill(h.g, npossfun, 1, c.punct, a_nop, marker, s.w[c.owner], 1.0);
    EXPECT_EQ(o.ok, c.ok) << c.owner;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(o.cost, c.cost) << c.owner;
    }
  }
}

TEST(EsNper, DeterminerOfTheRatePhrase) {
  EsHandle h;
  Seg s(h, {{L"diez", nullptr, a_noun, {a_num}}, {L"la", nullptr, a_det, {a_def}, L"a"},
            {L"hora", nullptr, a_noun, {a_cn}}, {L"una", nullptr, a_det, {a_indef}, L"uno"},
            {L"hora", nullptr, a_noun, {a_cn}}, {L"each", nullptr, a_det, {}, L"cada"},
            {L"hora", nullptr, a_noun, {a_cn}}});
  phrase* la = s.over(1, 3, 3, {s.M(a_ndet, a_dt, s.w[2])});
  phrase* una = s.over(3, 5, 5, {s.M(a_ndet, a_dt, s.w[4])});
  phrase* each = s.over(5, 7, 7, {s.M(a_ndet, a_dt, s.w[6])});
  auto o = fill(h.g, nperfun, 1, 0, a_n, la, s.w[1], 1.0);
  EXPECT_EQ(o.ok, 1);
  EXPECT_DOUBLE_EQ(o.cost, 0.0);  // -1 for the number head
  EXPECT_EQ(fill(h.g, nperfun, 1, 0, a_n, una, s.w[1], 1.0).ok, 0);
  EXPECT_EQ(fill(h.g, nperfun, 1, 0, a_n, each, s.w[1], 1.0).ok, 1);
  EXPECT_EQ(fill(h.g, nperfun, 1, 0, a_n, s.w[3], s.w[1], 1.0).ok, 0);  // no determiner
  EXPECT_EQ(fill(h.g, nperfun, 1, 0, a_n, la, s.w[3], 1.0).ok, 0);      // head no number or measure
  EXPECT_EQ(fill(h.g, nperfun, 1, stok::comma, a_n, la, s.w[1], 1.0).ok, 0);
}

TEST(EsNpropNid, NamesAfterANoun) {
  EsHandle h;
  Seg s(h, {{L"río", nullptr, a_noun, {a_cn, a_sg, a_lcase}}, {L"Amazonas", nullptr, a_noun, {a_propn, a_sg}},
            {L"doctor", nullptr, a_noun, {a_cn, a_sg, a_h, a_lcase}}, {L"Pérez", nullptr, a_noun, {a_propn, a_h}},
            {L"casa", nullptr, a_noun, {a_cn, a_sg}}});
  // A name: -1; a human one +4.
  auto id = fill(h.g, nidfun, 1, 0, a_n, s.w[2], s.w[1], 0.0);
  EXPECT_EQ(id.ok, 1);
  EXPECT_DOUBLE_EQ(id.cost, -1.0);
  EXPECT_DOUBLE_EQ(fill(h.g, nidfun, 1, 0, a_n, s.w[4], s.w[3], 0.0).cost, 3.0);
  EXPECT_EQ(fill(h.g, nidfun, 1, stok::hyphen, a_n, s.w[2], s.w[1], 0.0).ok, 1);
  EXPECT_EQ(fill(h.g, nidfun, 1, stok::comma, a_n, s.w[2], s.w[1], 0.0).ok, 0);
  // A common noun as identifier needs a lower-case head and a capitalised filler.
  EXPECT_EQ(fill(h.g, nidfun, 1, 0, a_n, s.w[5], s.w[1], 0.0).ok, 1);
  EXPECT_EQ(fill(h.g, nidfun, 1, 0, a_n, s.w[5], s.w[2], 0.0).ok, 0);
  EXPECT_EQ(fill(h.g, nidfun, 1, 0, a_n, s.w[3], s.w[1], 0.0).ok, 0);
  // "doctor Pérez" as nprop: human filler +2, and -2 with a common noun before it.
  auto pr = fill(h.g, npropfun, 1, 0, a_propn, s.w[4], s.w[3], 1.0);
  EXPECT_EQ(pr.ok, 1);
  EXPECT_DOUBLE_EQ(pr.cost, 1.0);
  EXPECT_EQ(fill(h.g, npropfun, 1, stok::comma, a_propn, s.w[4], s.w[3], 1.0).ok, 0);
}

}  // namespace
}  // namespace qx
