// The English adverb fillers and the small adverbs before prepositions,
// subordinating conjunctions and "to", over hand-made segments: each row
// is (filler, head, punctuation, option) -> answer and cost from the
// slot's opening value.
#include "base/feas.h"
#include "grammar_en/fillers.h"
#include "tests/grammar_en/afillfix.h"

namespace qx {
namespace {

using entest::EnHandle;
using entest::afill::fill_row;
using entest::afill::run;
using entest::afill::Slots;
using entest::noun::NSeg;
using entest::noun::Wd;

constexpr int kComma = stok::comma;

const Wd quickly{L"quickly", a_adv, {}};
const Wd sooner{L"sooner", a_adv, {a_compar}, L"soon"};
const Wd the{L"the", a_det, {a_the}};
const Wd all{L"all", a_det, {a_all}};

Slots slots;
// A filler word waiting for an obligatory complement.
phrase* open_at(NSeg& s, int n, int slotat) {
  phrase* p = s.over(n - 1, n, n);
  slots.open(s.h.g, p, slots.make(s.h.g, slotat, n, 1, {a_n}));
  return p;
}

TEST(EnAdvpre, DegreeWordsMeasuresAndDeterminers) {
  run(advprefun, a_advpre, 1.0,
      {
          {"very quickly", {{L"very", a_qual, {}}, quickly}, 0, a_qual, 1, 0.0},
          {"very, quickly", {{L"very", a_qual, {}}, {L","}, quickly}, kComma, a_qual, 0, 0},
          {"much quickly", {{L"much", a_qual, {a_c}}, quickly}, 0, a_qual, 0, 0},
          {"much sooner", {{L"much", a_qual, {a_c}}, sooner}, 0, a_qual, 1, 0.0},
          {"much too quickly", {{L"much", a_qual, {a_c}}, {L"too", a_qual, {}}, quickly}, 0, a_qual, 1, 0.0, 1, 0,
           {2}},
          {"more often, often takes -er", {{L"more", a_qual, {}}, {L"often", a_adv, {a_erest}}}, 0, a_qual, 1, 1.0},
          {"so quickly", {{L"so", a_qual, {a_soqual}}, quickly}, 0, a_qual, 1, 0.0},
          {"so sooner", {{L"so", a_qual, {a_soqual}}, sooner}, 0, a_qual, 0, 0},
          {"not quickly, no bonus", {{L"not", a_qual, {}}, quickly}, 0, a_qual, 1, 1.0},
          // Measures before adverbs of place and particles.
          {"miles away", {{L"miles", a_noun, {a_cn, a_lmeas}}, {L"away", a_adv, {a_locadv}}}, 0, a_meas, 1, 0.0},
          {"miles back, a particle", {{L"miles", a_noun, {a_cn, a_lmeas}}, {L"back", a_adv, {a_partf}}}, 0, a_meas,
           1, 0.0},
          {"miles quickly", {{L"miles", a_noun, {a_cn, a_lmeas}}, quickly}, 0, a_meas, 0, 0},
          // "the" before a comparative only after "all"; before a superlative always.
          {"all the sooner", {all, the, sooner}, 0, a_dt, 1, 1.0, 2},
          {"the sooner", {the, sooner}, 0, a_dt, 0, 0},
          {"the fastest", {the, {L"fastest", a_adv, {a_superl}}}, 0, a_dt, 1, 1.0},
          {"the quickly", {the, quickly}, 0, a_dt, 0, 0},
          {"all the sooner, all", {all, the, sooner}, 0, a_dt, 1, 0.0, 1, 0, {2}},
          {"all sooner", {all, sooner}, 0, a_dt, 0, 0},
          {"all the quickly", {all, the, quickly}, 0, a_dt, 0, 0, 1, 0, {2}},
      });
  struct Case {
    const char* name;
    Wd f;
    int want, notwant;
  } cases[] = {
      {"how passes wh", {L"how", a_qual, {a_wh, a_compar}}, a_wh, a_compar},
      {"more passes compar", {L"more", a_qual, {a_compar}}, a_compar, a_superl},
      {"most passes superl", {L"most", a_qual, {a_superl}}, a_superl, a_compar},
  };
  for (const Case& c : cases) {
    EnHandle h;
    auto out = fill_row(h, advprefun, a_advpre, 1.0, {c.name, {c.f, quickly}, 0, a_qual, 1, 0.0});
    ASSERT_EQ(out.o.ok, 1) << c.name;
    EXPECT_TRUE(Hasffea(h.g, &out.o.hf, c.want)) << c.name;
    EXPECT_FALSE(Hasffea(h.g, &out.o.hf, c.notwant)) << c.name;
  }
}

// CONJ(k) followed by a clause SUBJ(k+1) VERB(k+2).
phrase* than_clause(NSeg& s, int k) {
  phrase* v = s.over(k, k + 2, k + 2, {s.M(a_subj, a_n, s.w[k + 1])});
  return s.over(k - 1, k + 2, k, {}, {s.M(a_sccomp, a_fin, v)}, {a_ri1});
}

TEST(EnAdvComplements, ComparativesSoThatAndObjects) {
  const Wd than{L"than", a_subconj, {a_thansc}};
  const Wd as{L"as", a_subconj, {a_assc}};
  const Wd asq{L"as", a_qual, {}};
  const Wd we{L"we", a_noun, {a_pron}};
  const Wd could{L"could", a_verb, {a_vfin}};
  auto sc2 = [](NSeg& s) { return than_clause(s, 2); };
  auto sc3 = [](NSeg& s) { return than_clause(s, 3); };
  run(avcomparfun, a_advpre, 1.0,
      {
          {"sooner than we could", {sooner, than, we, could}, 0, a_sc, 1, 0.0, 2, 1, {}, {}, {}, {}, sc2},
          {"quickly than we could", {quickly, than, we, could}, 0, a_sc, 0, 0, 2, 1, {}, {}, {}, {}, sc2},
          {"as quickly as we could", {asq, quickly, as, we, could}, 0, a_sc, 1, 0.0, 3, 2, {1}, {}, {}, {}, sc3},
          {"quickly as we could", {quickly, as, we, could}, 0, a_sc, 0, 0, 2, 1, {}, {}, {}, {}, sc2},
          {"as much as we could", {{L"as much", a_adv, {}}, as, we, could}, 0, a_sc, 1, 0.0, 2, 1, {}, {}, {}, {},
           sc2},
          {"sooner, than we could", {sooner, {L","}, than, we, could}, kComma, a_sc, 0, 0, 2, 1, {}, {}, {}, {}, sc2},
          {"as quickly as ever", {asq, quickly, {L"as", a_prep, {a_asprep}}}, 0, a_p, 1, 0.0, 3, 2, {1}},
          {"quickly as ever", {quickly, {L"as", a_prep, {a_asprep}}}, 0, a_p, 0, 0, 2, 1},
          // The "as much" exception is the clause's alone.
          {"as much as ever", {{L"as much", a_adv, {}}, {L"as", a_prep, {a_asprep}}}, 0, a_p, 0, 0, 2, 1},
          {"as quickly as, open", {asq, quickly, {L"as", a_prep, {a_asprep}}}, 0, a_p, 0, 0, 3, 2, {1}, {}, {}, {},
           [](NSeg& s) { return open_at(s, 3, a_objprep); }},
      });
  const Wd that{L"that", a_thatconj, {}};
  const Wd asto{L"as to", a_subinf, {}};
  const Wd so{L"so", a_qual, {a_soqual}};
  run(avsothatfun, a_advpre, 1.0,
      {
          {"so quickly that", {so, quickly, that}, 0, a_thatc, 1, 1.0, 3, 2, {1}},
          {"quickly that", {quickly, that}, 0, a_thatc, 0, 0, 2, 1},
          {"so much that", {{L"so much", a_adv, {}}, that}, 0, a_thatc, 1, 1.0, 2, 1},
          {"so that", {{L"so", a_adv, {}}, that}, 0, a_thatc, 1, 1.0, 2, 1},
          {"so quickly as to", {so, quickly, asto}, 0, a_inf, 1, 1.0, 3, 2, {1}},
          {"so quickly to", {so, quickly, {L"to", a_subinf, {}}}, 0, a_inf, 0, 0, 3, 2, {1}},
          {"so quickly, that", {so, quickly, {L","}, that}, kComma, a_thatc, 0, 0, 3, 2, {1}},
          {"so quickly that, open", {so, quickly, that}, 0, a_thatc, 0, 0, 3, 2, {1}, {}, {}, {},
           [](NSeg& s) { return open_at(s, 3, a_sccomp); }},
      });
  const Wd of{L"of", a_prep, {a_ri1}};
  const Wd ind{L"independently", a_adv, {}};
  run(avobjfun, a_advpre, 0.0,
      {
          {"independently of them", {ind, of}, 0, a_p, 1, -1.0, 2, 1},
          {"independently (ri1) of them", {ind, of}, 0, a_p, 1, 0.0, 2, 1, {}, {}, {}, {a_ri1}},
          {"independently of, le1", {ind, {L"of", a_prep, {a_ri1, a_le1}}}, 0, a_p, 1, 0.0, 2, 1},
          {"independently of, open", {ind, {L"of", a_prep, {}}}, 0, a_p, 0, 0, 2, 1, {}, {}, {}, {},
           [](NSeg& s) { return open_at(s, 2, a_objprep); }},
          {"enough to", {{L"enough", a_adv, {}}, {L"to", a_infto, {}}}, 0, a_inf, 1, 0.0, 2, 1},
      });
  const Wd enough{L"enough", a_adv, {a_post}};
  run(advpostfun, a_advpre, 1.0,
      {
          {"quickly enough", {quickly, enough}, 0, a_nop, 1, 0.0, 2, 1},
          {"quickly indeed", {quickly, {L"indeed", a_adv, {a_post}}}, 0, a_nop, 1, 0.5, 2, 1},
          {"quickly (ri1) enough", {quickly, enough}, 0, a_nop, 1, 1.0, 2, 1, {}, {}, {}, {a_ri1}},
          {"quickly, enough", {quickly, {L","}, enough}, kComma, a_nop, 0, 0, 2, 1},
          // A word that is also a degree word takes none, but "far".
          {"very enough", {{L"very", a_adv, {}}, enough}, 0, a_nop, 0, 0, 2, 1, {}, {}, {{a_qual}}},
          {"far enough", {{L"far", a_adv, {}}, enough}, 0, a_nop, 1, 0.0, 2, 1, {}, {}, {{a_qual}}},
      });
}

TEST(EnPadv, ModifiersOfPrepositions) {
  const Wd after{L"after", a_prep, {}};
  const Wd from{L"from", a_prep, {a_nonlocp}};
  const Wd during{L"during", a_prep, {a_nonlocp}};
  run(padvfun, a_padv, 1.0,
      {
          {"up from", {{L"up", a_prep, {a_partf}}, from}, 0, a_pt, 1, 0.0},
          {"up during", {{L"up", a_prep, {a_partf}}, during}, 0, a_pt, 0, 0},
          {"up after", {{L"up", a_prep, {a_partf}}, after}, 0, a_pt, 1, 0.0},
          {"up, after", {{L"up", a_prep, {a_partf}}, {L","}, after}, kComma, a_pt, 0, 0},
          // Never asks whether the filler is satisfied.
          {"up after, up open", {{L"up", a_prep, {a_partf}}, after}, 0, a_pt, 1, 0.0, 1, 0, {}, {}, {}, {},
           [](NSeg& s) { return open_at(s, 1, a_objprep); }},
          // Adverbs.
          {"back in, a particle", {{L"back", a_adv, {a_partf}}, {L"in", a_prep, {}}}, 0, a_av, 1, 0.0},
          {"back in, a particle that follows", {{L"back", a_adv, {a_partf, a_post}}, {L"in", a_prep, {}}}, 0, a_av,
           1, 2.0},
          {"right after", {{L"right", a_adv, {a_ppadv}}, after}, 0, a_av, 1, 0.0},
          {"right like, like is a verb too", {{L"right", a_adv, {a_ppadv}}, {L"like", a_prep, {}}}, 0, a_av, 1, 1.0,
           1, 0, {}, {}, {{a_verb}}},
          {"out onto, place words", {{L"out", a_adv, {a_loadv}}, {L"onto", a_prep, {a_partf}}}, 0, a_av, 1, 0.0},
          {"out onto, not a particle", {{L"out", a_adv, {a_loadv}}, {L"onto", a_prep, {}}}, 0, a_av, 1, 2.0},
          {"soon after, a time preposition", {{L"soon", a_adv, {a_tmadv}}, {L"after", a_prep, {a_timep}}}, 0, a_av,
           1, -1.0},
          {"once per", {{L"once", a_adv, {a_tmadv}}, {L"per", a_prep, {}}}, 0, a_av, 1, -1.0},
          {"soon in", {{L"soon", a_adv, {a_tmadv}}, {L"in", a_prep, {}}}, 0, a_av, 1, 2.0},
          {"only after", {{L"only", a_adv, {}}, after}, 0, a_av, 1, 2.0},
          {"sooner in, a comparative", {{L"sooner", a_adv, {a_tmadv, a_compar}}, {L"in", a_prep, {}}}, 0, a_av,
           1, 4.0},
          {"fast after, fast is a verb too", {{L"fast", a_adv, {}}, after}, 0, a_av, 0, 0, 1, 0, {}, {{a_verb}}},
          {"home after, home is a noun too", {{L"home", a_adv, {}}, after}, 0, a_av, 0, 0, 1, 0, {}, {{a_noun}}},
          {"twice after, a number too", {{L"twice", a_adv, {}}, after}, 0, a_av, 1, 2.0, 1, 0, {},
           {{a_noun, a_num}, {a_verb}}},
          // Measures.
          {"miles from", {{L"miles", a_noun, {a_cn, a_lmeas}}, from}, 0, a_meas, 1, 1.0},
          {"miles during", {{L"miles", a_noun, {a_cn, a_lmeas}}, during}, 0, a_meas, 0, 0},
          {"miles after", {{L"miles", a_noun, {a_cn, a_lmeas}}, after}, 0, a_meas, 1, 1.0},
          {"miles next to", {{L"miles", a_noun, {a_cn, a_lmeas}}, {L"next to", a_prep, {}}}, 0, a_meas, 0, 0},
          {"miles next to, locmp", {{L"miles", a_noun, {a_cn, a_lmeas}}, {L"next to", a_prep, {a_locmp}}}, 0,
           a_meas, 1, 1.0},
          {"years after", {{L"years", a_noun, {a_tma}}, after}, 0, a_n, 1, 1.0},
      });
  // A wh adverb makes the prepositional phrase a wh phrase.
  EnHandle h;
  auto out = fill_row(h, padvfun, a_padv, 1.0, {"how soon after", {{L"how", a_adv, {a_wh}}, after}, 0, a_av, 1, 0});
  EXPECT_EQ(out.o.ok, 1);
  EXPECT_TRUE(Hasffea(h.g, &out.o.hf, a_wh));
}

TEST(EnScadvToadv, AdverbsBeforeConjunctionsAndTo) {
  const Wd because{L"because", a_subconj, {}};
  run(scadvfun, a_advpre, 1.0,
      {
          {"just because", {{L"just", a_adv, {a_ppadv}}, because}, 0, a_av, 1, 0.0},
          {"only because", {{L"only", a_adv, {}}, because}, 0, a_av, 1, 3.0},
          {"just, because", {{L"just", a_adv, {a_ppadv}}, {L","}, because}, kComma, a_av, 0, 0},
          {"home because, home is a noun too", {{L"home", a_adv, {}}, because}, 0, a_av, 0, 0, 1, 0, {},
           {{a_noun}}},
          {"right because, right is an adjective too", {{L"right", a_adv, {}}, because}, 0, a_av, 0, 0, 1, 0, {},
           {{a_adj}}},
          {"even because, a degree word before", {{L"even", a_adv, {}}, because}, 0, a_av, 1, 3.0, 1, 0, {},
           {{a_adj}, {a_qual, a_pre}}},
          {"just because, just open", {{L"just", a_adv, {a_ppadv}}, because}, 0, a_av, 1, 0.0, 1, 0, {}, {}, {}, {},
           [](NSeg& s) { return open_at(s, 1, a_avobj); }},
      });
  const Wd to{L"to", a_infto, {}};
  run(toadvfun, a_advpre, 1.0,
      {
          {"just to", {{L"just", a_adv, {a_ppadv}}, to}, 0, a_av, 1, 0.0},
          {"quickly to", {quickly, to}, 0, a_av, 1, 2.0},
          {"and, frankly, to", {{L"and", a_conj, {}}, {L"frankly", a_adv, {}}, {L","}, to}, kComma, a_av, 1, 2.0, 2},
          {"so, frankly, to", {{L"so", a_adv, {}}, {L"frankly", a_adv, {}}, {L","}, to}, kComma, a_av, 0, 0, 2},
          {"frankly: to", {{L"frankly", a_adv, {}}, to}, stok::colon, a_av, 0, 0},
          {"home to, home is a noun too", {{L"home", a_adv, {}}, to}, 0, a_av, 0, 0, 1, 0, {}, {{a_noun}}},
          {"right to, right is an adjective too", {{L"right", a_adv, {}}, to}, 0, a_av, 0, 0, 1, 0, {}, {{a_adj}}},
          {"even to, a degree word before", {{L"even", a_adv, {}}, to}, 0, a_av, 1, 2.0, 1, 0, {},
           {{a_adj}, {a_qual, a_pre}}},
      });
}

}  // namespace
}  // namespace qx
