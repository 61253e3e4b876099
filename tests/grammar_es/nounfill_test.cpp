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
    auto o = fill(h.g, ndetfun, kLeft, kNoPunct, a_dt, s.w[c.det], s.over(c.det - 1, c.noun, c.noun), 1.0);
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
  EXPECT_EQ(fill(h.g, ndetfun, kLeft, kNoPunct, a_dt, s.w[1], s.w[2], 1.0).ok, 0);
  // Any punctuation between determiner and noun.
  EXPECT_EQ(fill(h.g, ndetfun, kLeft, stok::comma, a_dt, s.w[1], s.w[3], 1.0).ok, 0);
  // Gender disagreement ("la libro") goes through the agreement rule.
  Seg t(h, {{L"la", nullptr, a_det, {a_def, a_f, a_sg}}, {L"libro", nullptr, a_noun, {a_cn, a_m, a_sg}}});
  EXPECT_EQ(fill(h.g, ndetfun, kLeft, kNoPunct, a_dt, t.w[1], t.w[2], 1.0).ok, 0);
}

TEST(EsNdet, PossessiveName) {
  EsHandle h;
  Seg s(h, {{L"Juan", nullptr, a_noun, {a_gen}}, {L"Juan", nullptr, a_noun, {a_gen, a_propn}},
            {L"libro", nullptr, a_noun, {a_cn, a_sg}}});
  EXPECT_EQ(fill(h.g, ndetfun, kLeft, kNoPunct, a_poss, s.w[1], s.w[3], 1.0).ok, 0);
  auto o = fill(h.g, ndetfun, kLeft, kNoPunct, a_poss, s.w[2], s.w[3], 1.0);
  EXPECT_EQ(o.ok, 1);
  EXPECT_TRUE(Hasffea(h.g, &o.hf, a_le3));
}

}  // namespace
}  // namespace qx
