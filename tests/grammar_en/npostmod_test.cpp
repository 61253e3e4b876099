// The English noun postmodifier fillers over hand-made segments: the
// subordinate clause after a noun (which codes pass the adjective's bit
// test), prepositional phrases and comparative complements.
#include "base/feas.h"
#include "grammar_en/fillers.h"
#include "tests/grammar_en/nounfix.h"

namespace qx {
namespace {

using entest::EnHandle;
using entest::noun::fill;
using entest::noun::NSeg;
using entest::noun::Wd;

TEST(EnNsubconj, ClauseKindsAndTheAdjectiveBit) {
  struct Row {
    const char* name;
    cst conj;
    bool okn;   // the conjunction has oknsubconj
    int cpos;   // the clause's part of speech
    int punct, ok;
    double cost;
  } rows[] = {
      {"such that, a noun clause", L"such that", false, a_noun, 0, 1, 1.0},
      {"such that, a verb clause", L"such that", false, a_verb, 0, 1, 1.0},
      {"than, a noun", L"than", false, a_noun, 0, 0, 0},
      {"if, a verb clause", L"if", false, a_verb, 0, 0, 0},
      {"if, a noun", L"if", false, a_noun, 0, 1, 1.0},
      // oknsubconj lets in the codes with the adjective's bit: +2, +2 more after a comma.
      {"oknsubconj, an adjective", L"than", true, a_adj, 0, 1, 3.0},
      {"oknsubconj, an adverb", L"than", true, a_adv, stok::comma, 1, 5.0},
      {"oknsubconj, incomplete", L"than", true, a_incomplete, 0, 1, 3.0},
      {"oknsubconj, code 15", L"than", true, 15, 0, 1, 3.0},
      // special (13) lacks the bit: a non-noun clause after "than" stays out.
      {"oknsubconj, special", L"than", true, a_special, 0, 0, 0},
      {"oknsubconj, a preposition", L"than", true, a_prep, 0, 0, 0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    std::vector<int> cf;
    if (r.okn) cf.push_back(a_oknsubconj);
    NSeg s(h, {{L"idea", a_noun, {a_cn, a_sg}}, {r.conj, a_subconj, cf}, {L"x", r.cpos, {}}});
    phrase* F = s.over(1, 3, 2, {}, {s.M(a_sccomp, a_n, s.w[3])}, {a_ri1});
    auto o = fill(h.g, nsubconjfun, r.punct, a_fin, F, s.w[1], 1.0);
    EXPECT_EQ(o.ok, r.ok) << r.name;
    if (o.ok && r.ok) EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.name;
  }
  EnHandle h;
  NSeg s(h, {{L"idea", a_noun, {a_cn, a_sg}}, {L"if", a_subconj, {}}});
  EXPECT_EQ(fill(h.g, nsubconjfun, 0, a_fin, s.w[2], s.w[1], 1.0).ok, 0);  // no clause
}

TEST(EnNprep, CostsByPrepositionAndObject) {
  struct Row {
    const char* name;
    Wd head;
    Wd prep;
    Wd obj;
    int punct;
    double cost;
  } rows[] = {
      {"the man in the car", {L"man", a_noun, {a_cn, a_sg, a_h}}, {L"in", a_prep, {}}, {L"car", a_noun, {a_cn, a_sg}},
       0, 1.0},
      // Not a common noun: +1.
      {"John in the car", {L"John", a_noun, {a_propn, a_sg}}, {L"in", a_prep, {}}, {L"car", a_noun, {a_cn, a_sg}}, 0,
       2.0},
      {"those in the car", {L"those", a_noun, {a_pron, a_pl}}, {L"in", a_prep, {}}, {L"car", a_noun, {a_cn, a_sg}},
       0, 1.0},
      // A time object after a non-time noun: +2.
      {"the man on Monday", {L"man", a_noun, {a_cn, a_sg}}, {L"on", a_prep, {}}, {L"Monday", a_noun, {a_tm, a_sg}},
       0, 3.0},
      {"the price per day", {L"price", a_noun, {a_cn, a_sg}}, {L"per", a_prep, {}}, {L"day", a_noun, {a_tm, a_sg}},
       0, 1.0},
      {"the man by the car, pprefv", {L"man", a_noun, {a_cn, a_sg}}, {L"by", a_prep, {a_pprefv}},
       {L"car", a_noun, {a_cn, a_sg}}, 0, 2.0},
      {"the man, in the car", {L"man", a_noun, {a_cn, a_sg}}, {L"in", a_prep, {}}, {L"car", a_noun, {a_cn, a_sg}},
       stok::comma, 1.0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    NSeg s(h, {r.head, r.prep, r.obj});
    phrase* F = s.over(1, 3, 2, {}, {s.M(a_objprep, a_n, s.w[3])}, {a_ri1});
    auto o = fill(h.g, nprepfun, r.punct, a_n, F, s.w[1], 1.0);
    EXPECT_EQ(o.ok, 1) << r.name;
    EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.name;
  }  // A preposition still owing its object stands only at the end of a
  // segment that ends in a colon, semicolon-colon or hyphen (prices for:).
  struct End {
    int lastpunct;
    bool atend;
    int ok;
  } ends[] = {{stok::colon, true, 1}, {stok::sccolon, true, 1}, {stok::hyphen, true, 1},
              {stok::dot, true, 0},   {stok::colon, false, 0}};
  for (const End& e : ends) {
    EnHandle h;
    NSeg s(h, {{L"prices", a_noun, {a_cn, a_pl}}, {L"for", a_prep, {}}, {L"x", a_noun, {}}});
    s.open(s.w[2], a_objprep, 1, {a_n});
    if (e.atend) h.g->chart.nwords = 2;
    h.g->chart.lastpunct = e.lastpunct;
    EXPECT_EQ(fill(h.g, nprepfun, 0, a_n, s.w[2], s.w[1], 1.0).ok, e.ok) << e.lastpunct << " " << e.atend;
  }
}

TEST(EnNcompar, MoreThanAndAsManyAs) {
  struct Row {
    const char* name;
    cst head, det;  // det: the head's determiner, or null
    bool thansc;
    int optat, punct, ok;
    double cost;
  } rows[] = {
      {"more than", L"more", nullptr, true, a_sc, 0, 1, 1.0},
      {"a bit more than", L"a bit more", nullptr, true, a_sc, 0, 1, 1.0},
      {"books than", L"books", nullptr, true, a_sc, 0, 0, 0},
      {"more, than", L"more", nullptr, true, a_sc, stok::comma, 0, 0},
      {"as many books as", L"books", L"as many", false, a_p, 0, 1, 0.0},
      {"the same books as", L"books", L"the same", false, a_p, 0, 1, 0.0},
      {"the books as", L"books", L"the", false, a_p, 0, 0, 0},
      {"as many as, option n", L"as many", nullptr, false, a_n, 0, 0, 0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    std::vector<Wd> ws;
    if (r.det) ws.push_back({r.det, a_det, {}});
    ws.push_back({r.head, a_noun, {a_pl}});
    std::vector<int> cf;
    if (r.thansc) cf.push_back(a_thansc);
    else cf.push_back(a_assc);
    ws.push_back({r.thansc ? L"than" : L"as", a_subconj, cf});
    NSeg s(h, ws);
    int n = static_cast<int>(s.w.size()) - 1;
    phrase* H = r.det ? s.over(0, 2, 2, {s.M(a_ndet, a_dt, s.w[1])}) : s.w[1];
    auto o = fill(h.g, ncomparfun, r.punct, r.optat, s.w[n], H, 1.0);
    EXPECT_EQ(o.ok, r.ok) << r.name;
    if (o.ok && r.ok) EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.name;
  }
}

}  // namespace
}  // namespace qx
