// Adverbs before a preposition, a subordinator and the infinitive marker.
#include "grammar_es/prepfill.h"
#include "tests/grammar_es/fillfix.h"

namespace qx {
namespace {

using estest::EsHandle;
using estest::fill;
using estest::Seg;

TEST(EsPadv, AdverbBeforeAPreposition) {
  EsHandle h;
  Seg s(h, {{L"justo", nullptr, a_adv, {a_ppadv}}, {L"antes de", nullptr, a_prep, {a_timep}},
            {L"poco", nullptr, a_adv, {a_tmadv}}, {L"muy", nullptr, a_adv, {}},
            {L"más", nullptr, a_adv, {a_compar}}, {L"casa", nullptr, a_noun, {a_cn}},
            {L"hace", nullptr, a_prep, {a_timep}}});
  struct {
    int f, punct, ok;
    double cost;
  } cases[] = {
      {1, 0, 1, 0.0},      // "justo antes de": -1
      {3, 0, 1, -1.0},     // time adverb before a time preposition: -2
      {4, 0, 1, 2.0},      // a plain adverb: +1
      {5, 0, 0, 0.0},      // comparatives never
      {1, stok::comma, 0, 0.0},   // punctuation between them
  };
  for (const auto& c : cases) {
    auto o = fill(h.g, padvfun, 0, c.punct, a_av, s.w[c.f], s.w[2], 1.0);
    EXPECT_EQ(o.ok, c.ok) << c.f;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(o.cost, c.cost) << c.f;
    }
  }
  // A word with a noun reading only is no adverb of a preposition.
  EXPECT_EQ(fill(h.g, padvfun, 0, 0, a_av, s.w[6], s.w[2], 1.0).ok, 0);
  // Before "hace" a time adverb is the verb's ("hoy hace frío"): no bonus.
  auto o = fill(h.g, padvfun, 0, 0, a_av, s.w[3], s.w[7], 1.0);
  EXPECT_EQ(o.ok, 1);
  EXPECT_DOUBLE_EQ(o.cost, 2.0);
}

TEST(EsScToAdv, ReadingsOfTheAdverb) {
  EsHandle h;
  Seg s(h, {{L"justo", nullptr, a_adv, {a_ppadv}}, {L"cuando", nullptr, a_subconj, {}},
            {L"solo", nullptr, a_adv, {}}, {L"bien", nullptr, a_adv, {}}});
  s.reading(3, a_adj, {});
  s.reading(4, a_qual, {a_pre});
  s.reading(4, a_noun, {a_cn});
  auto sc = fill(h.g, scadvfun, 0, 0, a_av, s.w[1], s.w[2], 1.0);
  EXPECT_EQ(sc.ok, 1);
  EXPECT_DOUBLE_EQ(sc.cost, 0.0);
  EXPECT_EQ(fill(h.g, scadvfun, 0, stok::comma, a_av, s.w[1], s.w[2], 1.0).ok, 0);
  // Adverb and adjective: only with a qual pre reading.
  EXPECT_EQ(fill(h.g, scadvfun, 0, 0, a_av, s.w[3], s.w[2], 1.0).ok, 0);
  auto b = fill(h.g, scadvfun, 0, 0, a_av, s.w[4], s.w[2], 1.0);
  EXPECT_EQ(b.ok, 1);
  EXPECT_DOUBLE_EQ(b.cost, 3.0);
  // Before the infinitive marker a noun reading also rules it out.
  EXPECT_EQ(fill(h.g, toadvfun, 0, 0, a_av, s.w[4], s.w[2], 1.0).ok, 0);
  EXPECT_EQ(fill(h.g, toadvfun, 0, 0, a_av, s.w[3], s.w[2], 1.0).ok, 0);
  auto t = fill(h.g, toadvfun, 0, 0, a_av, s.w[1], s.w[2], 1.0);
  EXPECT_EQ(t.ok, 1);
  EXPECT_DOUBLE_EQ(t.cost, 0.0);
}

}  // namespace
}  // namespace qx
