// The verb's clause adjunct fillers: subordinate clauses on either side,
// comment clauses between commas, forto phrases and relative clauses.
#include "tests/grammar_es/fillfix.h"

namespace qx::estest {
namespace {

const Wd kCome{L"come", L"comer", a_verb, {a_vfin, a_vsg, a_vpers3}};
const Wd kComer{L"comer", nullptr, a_verb, {a_vinf}};
const Wd kX{L"x", nullptr, a_noun, {a_cn}};

TEST(Vsubconjfun, LeftClauses) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"cuando", nullptr, a_subconj, {}}, {L"llueve", L"llover", a_verb, {a_vfin}}, {L",", nullptr, 0, {}},
            kCome, {L"comiendo", L"comer", a_verb, {a_ving}}, {L"bien", nullptr, a_adv, {}}});
  phrase* verbal = s.over(0, 2, 1, {}, {s.M(a_sccomp, a_bfin, s.w[2])});
  Fillout o = fill(g, vsubconjfun, 0, 0, a_n, verbal, s.w[3], 1.0);
  ASSERT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, 2.0);  // a verb clause on a verb without le1: +1.0
  EXPECT_TRUE(Hasffea(g, &o.hf, a_le2));
  EXPECT_FALSE(fill(g, vsubconjfun, 0, 0, a_n, verbal, s.w[4], 1.0).ok);  // a gerund head
  // An adverb clause: refused, unless a comma separates it from the verb.
  phrase* adv = s.over(0, 2, 1, {}, {s.M(a_sccomp, a_bfin, s.w[5])});
  EXPECT_FALSE(fill(g, vsubconjfun, 0, 0, a_n, adv, s.w[3], 1.0).ok);
  EXPECT_TRUE(fill(g, vsubconjfun, 0, stok::comma, a_n, adv, s.w[3], 1.0).ok);
  // A "than" clause never stands left.
  phrase* than = s.over(0, 2, 1, {}, {s.M(a_sccomp, a_bfin, s.w[2])});
  Addffea(g, &than->fea, a_thansc);
  EXPECT_FALSE(fill(g, vsubconjfun, 0, 0, a_n, than, s.w[3], 1.0).ok);
}

TEST(Vsubconjfun, RightClauses) {
  EsHandle h;
  sgh* g = h.g;
  std::vector<Wd> w{kCome, kComer, {L"que", nullptr, a_subconj, {}}};
  for (int i = 0; i < 6; ++i) w.push_back(kX);
  Seg s(h, w);
  EXPECT_FALSE(fill(g, vsubconjfun, 1, 0, a_n, s.over(2, 4, 3), s.w[2], 1.0).ok);  // "que" after an infinitive
  Fillout five = fill(g, vsubconjfun, 1, 0, a_n, s.over(2, 7, 3), s.w[1], 1.0);
  Fillout six = fill(g, vsubconjfun, 1, 0, a_n, s.over(2, 8, 3), s.w[1], 1.0);
  ASSERT_TRUE(five.ok && six.ok);
  EXPECT_TRUE(Hasffea(g, &five.hf, a_ri1));
  EXPECT_FALSE(Hasffea(g, &five.hf, a_ri3));
  EXPECT_TRUE(Hasffea(g, &six.hf, a_ri3));
}

TEST(Vcommentfun, NeedsCommasAndANounSubject) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {kCome, {L",", nullptr, 0, {}}, {L"dijo", L"decir", a_verb, {a_vfin}}, {L"\u00e9l", nullptr, a_noun, {a_pron}},
            {L",", nullptr, 0, {}}, kX});
  phrase* dijo = s.over(1, 3, 2, {}, {s.M(a_subj, a_n, s.w[3])});
  // No open clause complement: refused even between commas.
  EXPECT_FALSE(fill(g, vcommentfun, 1, stok::comma, a_n, dijo, s.w[1], 1.0).ok);
  EXPECT_FALSE(fill(g, vcommentfun, 1, 0, a_n, dijo, s.w[1], 1.0).ok);
  EXPECT_FALSE(fill(g, vcommentfun, 1, stok::comma, a_n, s.w[2], s.w[1], 1.0).ok);  // no subject
}

TEST(Vfortofun, MarksTheSide) {
  EsHandle h;
  sgh* g = h.g;
  Seg s(h, {kCome, kX});
  Fillout r = fill(g, vfortofun, 1, 0, a_n, s.w[2], s.w[1], 1.0);
  Fillout l = fill(g, vfortofun, 0, 0, a_n, s.w[2], s.w[1], 1.0);
  EXPECT_TRUE(r.ok && l.ok);
  EXPECT_TRUE(Hasffea(g, &r.hf, a_ri3));
  EXPECT_TRUE(Hasffea(g, &l.hf, a_le2));
  EXPECT_FALSE(fill(g, vrelfun, 1, stok::comma, a_n, s.w[2], s.w[1], 1.0).ok);
  EXPECT_EQ(gramfun(g, a_vsubconj), &vsubconjfun);
}

}  // namespace
}  // namespace qx::estest
