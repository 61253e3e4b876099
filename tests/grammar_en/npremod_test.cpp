// The English noun premodifier fillers over hand-made segments: noun
// compounds, and adjectives, numbers, names and participles before the
// noun, each as (filler, head, punctuation, option) -> answer and cost from
// the adjunct's opening 1.0.
#include "base/feas.h"
#include "grammar_en/fillers.h"
#include "tests/grammar_en/nounfix.h"

namespace qx {
namespace {

using entest::EnHandle;
using entest::noun::fill;
using entest::noun::NSeg;
using entest::noun::Wd;

struct Row {
  const char* name;
  std::vector<Wd> words;  // filler word 1 (or as given), head the last word
  int punct, optat, ok;
  double cost;
  int f = 1;
  std::vector<std::vector<int>> more = {};  // extra readings of word 1: pos, features
};

void run(FillFn fn, const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    EnHandle h;
    NSeg s(h, r.words);
    for (const auto& m : r.more) s.reading(r.f, m[0], std::vector<int>(m.begin() + 1, m.end()));
    int hd = static_cast<int>(s.w.size()) - 1;
    auto o = fill(h.g, fn, r.punct, r.optat, s.w[r.f], s.w[hd], 1.0);
    EXPECT_EQ(o.ok, r.ok) << r.name;
    if (o.ok && r.ok) EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.name;
  }
}

TEST(EnNnoun, Compounds) {
  const Wd security{L"security", a_noun, {a_cn, a_sg, a_lcase}};
  const Wd council{L"council", a_noun, {a_cn, a_sg, a_lcase}};
  const Wd sales{L"sales", a_noun, {a_cn, a_pl, a_lcase}};
  const Wd tax{L"tax", a_noun, {a_cn, a_sg, a_lcase}};
  run(nnounfun, {
                    {"security council", {security, council}, 0, a_n, 1, 0.0},
                    {"security-council: +2 without unitph", {security, {L"-"}, council}, stok::hyphen, a_n, 1, 2.0},
                    {"security, council", {security, {L","}, council}, stok::comma, a_n, 0, 0},
                    // A plural premodifier in lower case: +5; plmod lets it in free.
                    {"sales tax", {sales, tax}, 0, a_n, 1, 5.0},
                    {"sales tax, plmod", {{L"sales", a_noun, {a_cn, a_pl, a_lcase, a_plmod}}, tax}, 0, a_n, 1, 0.0},
                    // A word that is also a plain adjective needs npremod (+0.5).
                    {"light house", {{L"light", a_noun, {a_cn, a_sg, a_lcase}}, tax}, 0, a_n, 0, 0, 1,
                     {{a_adj}}},
                    {"light house, npremod", {{L"light", a_noun, {a_cn, a_sg, a_lcase, a_npremod}}, tax}, 0, a_n, 1,
                     0.5, 1, {{a_adj}}},
                    // A first word that reads as an -ing verb keeps the -1 off.
                    {"running shoes", {{L"running", a_noun, {a_cn, a_sg, a_lcase}}, tax}, 0, a_n, 1, 1.0, 1,
                     {{a_verb, a_ving}}},
                });
}

TEST(EnNadj, Premodifiers) {
  const Wd house{L"house", a_noun, {a_cn, a_sg, a_lcase}};
  const Wd houses{L"houses", a_noun, {a_cn, a_pl, a_lcase}};
  run(nadjfun, {
                   {"big house", {{L"big", a_adj, {a_lcase}}, house}, 0, a_a, 1, 0.0},
                   // A comma only inside a comma coordination of adjectives: +1.
                   {"big, old house", {{L"big", a_adj, {a_lcase, a_comcord}}, {L","}, house}, stok::comma, a_a, 1,
                    1.0},
                   {"big, house", {{L"big", a_adj, {a_lcase}}, {L","}, house}, stok::comma, a_a, 0, 0},
                   {"five houses", {{L"five", a_noun, {a_num, a_pl}}, houses}, 0, a_n, 1, 0.0},
                   {"two house: +1", {{L"two", a_noun, {a_num, a_pl}}, house}, 0, a_n, 1, 1.0},
                   {"1/2 house", {{L"1/2", a_noun, {a_num, a_pl}}, house}, 0, a_n, 1, 0.0},
                   {"one house", {{L"one", a_noun, {a_num, a_sg}}, house}, 0, a_n, 1, 0.0},
                   {"one houses", {{L"one", a_noun, {a_num, a_sg}}, houses}, 0, a_n, 0, 0},
                   {"Paris fashion", {{L"Paris", a_noun, {a_propn, a_sg}}, house}, 0, a_n, 1, 0.0},
                   {"Paris five", {{L"Paris", a_noun, {a_propn, a_sg}}, {L"five", a_noun, {a_num, a_pl}}}, 0, a_n, 0,
                    0},
                   // A lower-case common noun is a compound's, not a premodifier's.
                   {"house house", {house, house}, 0, a_n, 0, 0},
                   // A participle needs the noun to fill its open object, or an
                   // impersonal passive.
                   {"fallen leaves, nothing extracted", {{L"fallen", a_verb, {a_ven}}, houses}, 0, a_en, 0, 0},
                   {"said houses", {{L"said", a_verb, {a_ven, a_vipass}}, houses}, 0, a_en, 1, 0.0},
                   {"said houses, badvenadj", {{L"said", a_verb, {a_ven, a_vipass, a_badvenadj}}, houses}, 0, a_en, 1,
                    5.0},
                   {"running water", {{L"running", a_verb, {a_ving}}, house}, 0, a_ing, 1, 0.0},
                   {"running water, also a noun", {{L"running", a_verb, {a_ving}}, house}, 0, a_ing, 0, 0, 1,
                    {{a_noun, a_cn}}},
                   {"big; house", {{L"big", a_adj, {a_lcase}}, house}, stok::semicolon, a_a, 0, 0},
               });
}

TEST(EnNadj, NumberMarksPercentAndNarrowsOne) {
  EnHandle h;
  NSeg s(h, {{L"five", a_noun, {a_num, a_pl}}, {L"percent", a_noun, {a_cn, a_sg, a_pl}}});
  auto o = fill(h.g, nadjfun, 0, a_n, s.w[1], s.w[2], 1.0);
  ASSERT_EQ(o.ok, 1);
  EXPECT_TRUE(Hasffea(h.g, &o.hf, a_num));
  NSeg t(h, {{L"one", a_noun, {a_num, a_sg}}, {L"sheep", a_noun, {a_cn, a_sg, a_pl}}});
  o = fill(h.g, nadjfun, 0, a_n, t.w[1], t.w[2], 1.0);
  ASSERT_EQ(o.ok, 1);
  EXPECT_FALSE(Hasffea(h.g, &o.hf, a_pl));
}

}  // namespace
}  // namespace qx
