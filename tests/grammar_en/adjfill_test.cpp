// The English adjective fillers over hand-made segments: each row is
// (filler, head, punctuation, option) -> answer and cost, the cost counted
// from the slot's opening value (1.0 for an adjunct, 0.0 for a complement).
#include "base/feas.h"
#include "grammar_en/fillers.h"
#include "tests/grammar_en/afillfix.h"

namespace qx {
namespace {

using entest::EnHandle;
using entest::afill::fill_row;
using entest::afill::Row;
using entest::afill::run;
using entest::afill::Slots;
using entest::noun::NSeg;
using entest::noun::Wd;

// Values for the punctuation column of the rows, where 0 means none. The mark also appears in the
// word list but takes no number there: in "sure, it left" the words count as sure 1, it 2, left 3,
// and the positions in the row follow that count.
constexpr int kHyph = stok::hyphen;
constexpr int kComma = stok::comma;

const Wd big{L"big", a_adj, {a_lcase}};
const Wd bigger{L"bigger", a_adj, {a_compar}, L"big"};
const Wd best{L"best", a_adj, {a_superl}, L"good"};
const Wd very{L"very", a_qual, {}};
const Wd much{L"much", a_qual, {a_c}};
const Wd too{L"too", a_qual, {}};
const Wd so{L"so", a_qual, {a_soqual}};
// Carries a_compar itself. The feature test below checks that an adjective gains it from this
// word, and some rows mark expensive a_compar by hand to give the state after that step.
const Wd more{L"more", a_qual, {a_compar}};
const Wd the{L"the", a_det, {a_the}};

TEST(EnAdjpre, DegreeWordsDeterminersAndAdverbs) {
  const Wd expensive{L"expensive", a_adj, {}};
  // From the opening 1.0, a result of 0.0 means a full point off. More expensive gets it, but more
  // happy stays at 1.0 because happy can take -er; badly big and not open end at 2.0, one point
  // dearer than the start. The nested brace lists after the positions add readings, first to the
  // preceding word and then to the adjective, which is how open also becomes a verb.
  run(adjprefun, a_adjpre, 1.0,
      {
          {"very big", {very, big}, 0, a_qual, 1, 0.0},
          {"very, big", {very, {L","}, big}, kComma, a_qual, 0, 0},
          // A degree word with c wants a comparative, or "too" after it.
          {"much big", {much, big}, 0, a_qual, 0, 0},
          {"much bigger", {much, bigger}, 0, a_qual, 1, 0.0},
          {"much too big", {much, too, big}, 0, a_qual, 1, 0.0, 1, 0, {2}},
          {"more happy, happy takes -er", {more, {L"happy", a_adj, {a_erest}}}, 0, a_qual, 1, 1.0},
          {"more happier", {more, {L"happier", a_adj, {a_erest, a_compar}}}, 0, a_qual, 1, 0.0},
          {"more expensive", {more, expensive}, 0, a_qual, 1, 0.0},
          {"a bit more expensive", {{L"a bit", a_qual, {}}, more, {L"expensive", a_adj, {a_compar}}}, 0, a_qual, 1,
           0.0, 1, 0, {2}},
          {"so big", {so, big}, 0, a_qual, 1, 0.0},
          {"so bigger", {so, bigger}, 0, a_qual, 0, 0},
          {"so best", {so, best}, 0, a_qual, 0, 0},
          {"not big", {{L"not", a_qual, {}}, big}, 0, a_qual, 1, 0.0},
          {"not open, open is a verb too", {{L"not", a_qual, {}}, {L"open", a_adj, {}}}, 0, a_qual, 1, 2.0, 1, 0,
           {}, {}, {{a_verb}}},
          // Determiners stand before a superlative, a comparative or an adjnoun.
          {"the best", {the, best}, 0, a_dt, 1, 0.0},
          {"his finest", {{L"his", a_det, {a_possdet}}, {L"finest", a_adj, {a_superl}}}, 0, a_dt, 1, 0.0},
          {"the main", {the, {L"main", a_adj, {a_adjnoun}}}, 0, a_dt, 1, 0.0},
          {"the big", {the, big}, 0, a_dt, 0, 0},
          {"all the better", {{L"all", a_det, {a_all}}, the, {L"better", a_adj, {a_compar}}}, 0, a_dt, 1, 0.0, 1,
           0, {2}},
          {"all better", {{L"all", a_det, {a_all}}, {L"better", a_adj, {a_compar}}}, 0, a_dt, 0, 0},
          {"all the big", {{L"all", a_det, {a_all}}, the, big}, 0, a_dt, 0, 0, 1, 0, {2}},
          // Adverbs that are nothing else.
          {"really big", {{L"really", a_adv, {}}, big}, 0, a_av, 1, 0.0},
          {"well-known", {{L"well", a_adv, {}}, {L"-"}, {L"known", a_adj, {}}}, kHyph, a_av, 1, 0.0},
          {"badly big, badadjmod", {{L"badly", a_adv, {a_badadjmod}}, big}, 0, a_av, 1, 2.0},
          {"fast big, fast is an adjective too", {{L"fast", a_adv, {}}, big}, 0, a_av, 0, 0, 1, 0, {}, {{a_adj}}},
          {"right big, right is a qualifier too", {{L"right", a_adv, {}}, big}, 0, a_av, 0, 0, 1, 0, {}, {{a_qual}}},
          {"in big, in is a preposition too", {{L"in", a_adv, {}}, big}, 0, a_av, 0, 0, 1, 0, {}, {{a_prep}}},
          {"that big, that is a determiner too", {{L"that", a_adv, {}}, big}, 0, a_av, 0, 0, 1, 0, {}, {{a_det}}},
          {"more big, more is a determiner too", {{L"more", a_adv, {}}, big}, 0, a_av, 1, 0.0, 1, 0, {}, {{a_det}}},
          {"it big, it is a pronoun too", {{L"it", a_adv, {}}, big}, 0, a_av, 0, 0, 1, 0, {}, {{a_noun, a_pron}}},
      });
}

// What a word before an adjective passes on, and what a coordination
// without a conjunction word loses.
TEST(EnAdjpre, FeaturesPassedToTheAdjective) {
  // want and notwant may be 0, which skips that check.
  struct Case {
    const char* name;
    Wd f;
    int optat;
    Wd h;
    int want;     // a feature the head must gain
    int notwant;  // and one it must not
  } cases[] = {
      {"more passes compar", more, a_qual, big, a_compar, a_superl},
      {"most passes superl", {L"most", a_qual, {a_superl}}, a_qual, big, a_superl, a_compar},
      {"how passes wh before compar", {L"how", a_qual, {a_wh, a_compar}}, a_qual, big, a_wh, a_compar},
      {"so marks soadjp", so, a_qual, big, a_soadjp, a_compar},
      {"a badattrib degree word marks noattrib", {L"pretty", a_qual, {a_badattrib}}, a_qual, big, a_noattrib, 0},
      {"but not before a comparative", {L"pretty", a_qual, {a_badattrib}}, a_qual, {L"bigger", a_adj, {a_compar}},
       0, a_noattrib},
  };
  for (const Case& c : cases) {
    EnHandle h;
    auto out = fill_row(h, adjprefun, a_adjpre, 1.0, {c.name, {c.f, c.h}, 0, c.optat, 1, 0.0});
    // ASSERT, since the head's features are worth checking only when the slot was filled.
    ASSERT_EQ(out.o.ok, 1) << c.name;
    if (c.want) EXPECT_TRUE(Hasffea(h.g, &out.o.hf, c.want)) << c.name;
    if (c.notwant) EXPECT_FALSE(Hasffea(h.g, &out.o.hf, c.notwant)) << c.name;
  }
  // "big, red": a comma list without a conjunction word gets no bonus; one
  // with a conjunction word does.
  EnHandle h;
  NSeg s(h, {very, {L"list", a_adj, {a_comcord}}});
  // This phrase has a bare comma as its head and carries a_comcord: a list joined without a
  // conjunction word.
  phrase* list_head = h.P(100, L",", h.F(a_adj, {a_comcord}));
  // Calls the filler directly and not through a table row, since the head is made by hand. After
  // the handle and the filler come punctuation, option, filling phrase, head and opening cost.
  auto o = entest::noun::fill(h.g, adjprefun, 0, a_qual, s.w[1], list_head, 1.0);
  EXPECT_EQ(o.ok, 1);
  // The comma list accepts very but keeps the opening 1.0; the list headed by and, below, drops to
  // 0.0.
  EXPECT_DOUBLE_EQ(o.cost, 1.0);
  NSeg t(h, {very, {L"and", a_adj, {a_comcord}}});
  o = entest::noun::fill(h.g, adjprefun, 0, a_qual, t.w[1], t.w[2], 1.0);
  EXPECT_DOUBLE_EQ(o.cost, 0.0);
}

TEST(EnAnoun, MeasureAndTimeNounsBeforeAdjectives) {
  // a_tm here pairs with a_tmadj on old, as a_lmeas on feet pairs with a_lmeasadj on tall. Feet
  // old crosses the pairs and is refused, although years old and feet tall pass.
  const Wd years{L"years", a_noun, {a_tm, a_pl, a_cn}};
  const Wd feet{L"feet", a_noun, {a_lmeas, a_pl, a_cn}};
  const Wd old{L"old", a_adj, {a_tmadj}};
  const Wd tall{L"tall", a_adj, {a_lmeasadj}};
  const Wd ice{L"ice", a_noun, {a_cn, a_sg}};
  const Wd cold{L"cold", a_adj, {}};
  // From 1.0, a matching measure takes one off, giving 0.0, and a hyphen one more, giving -1.0.
  // The singular ice matches no measure and adds 5, giving 6.0, but with a hyphen ice-cold comes
  // to 0.0. The hyphen also lifts refusals: ice colder fails and ice-colder passes, and so with
  // cook cold and cook-cold.
  run(anounfun, a_anoun, 1.0,
      {
          {"years old", {years, old}, 0, a_n, 1, 0.0},
          {"feet tall", {feet, tall}, 0, a_n, 1, 0.0},
          {"years-old", {years, {L"-"}, old}, kHyph, a_n, 1, -1.0},
          {"years, old", {years, {L","}, old}, kComma, a_n, 0, 0},
          // Not a matching measure: a plural noun stays out, a singular costs 5.
          {"feet old", {feet, old}, 0, a_n, 0, 0},
          {"ice cold", {ice, cold}, 0, a_n, 1, 6.0},
          {"ice-cold", {ice, {L"-"}, cold}, kHyph, a_n, 1, 0.0},
          {"ice colder", {ice, {L"colder", a_adj, {a_compar}}}, 0, a_n, 0, 0},
          {"ice-colder", {ice, {L"-"}, {L"colder", a_adj, {a_compar}}}, kHyph, a_n, 1, 0.0},
          {"ice coldest", {ice, {L"coldest", a_adj, {a_superl}}}, 0, a_n, 0, 0},
          {"five old, a number", {{L"five", a_noun, {a_num, a_pl}}, old}, 0, a_n, 0, 0},
          {"the ice cold, le2", {{L"ice", a_noun, {a_cn, a_sg, a_le2}}, cold}, 0, a_n, 0, 0},
          {"home sick, home is an adverb too", {{L"home", a_noun, {a_cn, a_sg}}, cold}, 0, a_n, 0, 0, 1, 0, {},
           {{a_adv}}},
          // A word that may be a verb before one that may be a noun reads
          // as a clause; a hyphen joins them.
          {"cook cold", {{L"cook", a_noun, {a_cn, a_sg}}, cold}, 0, a_n, 0, 0, 1, 0, {}, {{a_verb}}, {{a_noun}}},
          {"cook-cold", {{L"cook", a_noun, {a_cn, a_sg}}, {L"-"}, cold}, kHyph, a_n, 1, 0.0, 1, 0, {}, {{a_verb}},
           {{a_noun}}},
      });
}

// Builders of the multi-word fillers the complement rows need.
Slots slots;
// over takes the two boundaries and then the head word, and the left boundary lies before the
// first word: 2, 4, 4 covers words 3 and 4 headed by result, and 1, 4, 2 covers words 2 to 4
// headed by with. Then come the left modifiers, the right modifiers and the features.
phrase* with_result(NSeg& s) {  // happy(1) with(2) the(3) result(4)
  phrase* np = s.over(2, 4, 4, {s.M(a_ndet, a_dt, s.w[3])}, {}, {a_le3});
  return s.over(1, 4, 2, {}, {s.M(a_objprep, a_n, np)}, {a_ri1});
}
phrase* open_with(NSeg& s) {  // "with" waiting for its object
  phrase* p = s.over(1, 2, 2);
  // The 1 before the option list makes the slot obligatory, so the phrase is unfinished until a
  // noun fills it; the 0 used for want further down makes a slot optional.
  slots.open(s.h.g, p, slots.make(s.h.g, a_objprep, 2, 1, {a_n}));
  return p;
}
// Serves both able to and sure that: word 2 heads the filler and still needs a complement, which
// gets those rows refused.
phrase* open_comp(NSeg& s) {  // a verb whose obligatory complement is open
  phrase* p = s.over(1, 2, 2);
  slots.open(s.h.g, p, slots.make(s.h.g, a_comp, 2, 1, {a_lo}));
  return p;
}
// sure(1) SUBJ(2) left(3), the subject's features as given.
phrase* clause(NSeg& s, int subjslot) {
  // Covers words 2 and 3, headed by the verb, with word 2 in the slot the caller names. With
  // a_subj it is the subject; the if row passes a_vsubconj, so the same span then begins with a
  // conjunction and has no subject.
  return s.over(1, 3, 3, {s.M(subjslot, a_n, s.w[2])});
}

TEST(EnAobj, ObjectsOfAdjectives) {
  const Wd happy{L"happy", a_adj, {}};
  const Wd with{L"with", a_prep, {}};
  const Wd result{L"result", a_noun, {a_cn, a_sg}};
  const Wd left{L"left", a_verb, {a_vfin, a_vsubj}};
  const Wd sure{L"sure", a_adj, {}};
  // The slot opens at 0.0, so a negative cost is a preference: happy with the result gets -1.0,
  // but 0.0 once the head carries a_ri1, and happy with alone also gets 0.0 while its object is
  // open. A comma before the clause adds 5. Starting with if, or with man lacking a_le3, adds 2,
  // while the pronoun it is free without that feature.
  run(aobjfun, a_anoun, 0.0,
      {
          // A plain prepositional complement is preferred.
          {"happy with the result", {happy, with, the, result}, 0, a_p, 1, -1.0, 2, 1, {}, {}, {}, {}, with_result},
          {"happy (ri1) with the result", {happy, with, the, result}, 0, a_p, 1, 0.0, 2, 1, {}, {}, {}, {a_ri1},
           with_result},
          {"happy with, its object open", {happy, with}, 0, a_p, 1, 0.0, 2, 1, {}, {}, {}, {}, open_with},
          {"ten years happy with", {{L"ten", a_noun, {a_num}}, happy, with}, 0, a_p, 0, 0, 3, 2, {1}},
          {"able to go", {{L"able", a_adj, {}}, {L"to", a_infto, {}}}, 0, a_inf, 1, 0.0, 2, 1},
          {"able to, open", {{L"able", a_adj, {}}, {L"to", a_infto, {}}}, 0, a_inf, 0, 0, 2, 1, {}, {}, {}, {},
           open_comp},
          {"busy working", {{L"busy", a_adj, {}}, {L"working", a_verb, {a_ving}}}, 0, a_ing, 1, 0.0, 2, 1},
          // Finite clauses.
          {"sure it left", {sure, {L"it", a_noun, {a_pron}}, left}, 0, a_fin, 1, 0.0, 3, 1, {}, {}, {}, {},
           [](NSeg& s) { return clause(s, a_subj); }},
          {"sure, it left", {sure, {L","}, {L"it", a_noun, {a_pron}}, left}, kComma, a_fin, 1, 5.0, 3, 1, {}, {},
           {}, {}, [](NSeg& s) { return clause(s, a_subj); }},
          {"sure man left, a bare noun first", {sure, {L"man", a_noun, {a_cn}}, left}, 0, a_fin, 1, 2.0, 3, 1, {},
           {}, {}, {}, [](NSeg& s) { return clause(s, a_subj); }},
          {"sure the man left", {sure, {L"man", a_noun, {a_cn, a_le3}}, left}, 0, a_fin, 1, 0.0, 3, 1, {}, {}, {},
           {}, [](NSeg& s) { return clause(s, a_subj); }},
          {"sure if it left", {sure, {L"if", a_subconj, {}}, left}, 0, a_fin, 1, 2.0, 3, 1, {}, {}, {}, {},
           [](NSeg& s) { return clause(s, a_vsubconj); }},
          {"sure that, open", {sure, {L"that", a_thatconj, {}}}, 0, a_thatc, 0, 0, 2, 1, {}, {}, {}, {},
           open_comp},
      });
  // The infinitive could belong to the verb just before it: +1 when the
  // adjective already has something after it.
  EnHandle h;
  NSeg s(h, {{L"ready", a_adj, {}}, {L"want", a_verb, {}}, {L"to", a_infto, {}}});
  // Gives want an optional slot that takes an infinitive, so it competes with ready for the to
  // that follows.
  s.w[2]->slots = Mklist(PR(h.g), slots.make(h.g, a_comp, 2, 0, {a_inf}), nullptr);
  // Covers words 1 and 2 but is headed by ready, and a_ri1 records that something already stands
  // after it. With this and the slot on want both in place, the call adds one point to the opening
  // 0.0.
  phrase* H = s.over(0, 2, 1, {}, {}, {a_ri1});
  auto o = entest::noun::fill(h.g, aobjfun, 0, a_inf, s.w[3], H, 0.0);
  EXPECT_EQ(o.ok, 1);
  EXPECT_DOUBLE_EQ(o.cost, 1.0);
}

// the(1) best(2) SUBJ(3) saw(4): a relative clause after a superlative.
phrase* saw_clause(NSeg& s, int subjslot, bool objopen) {
  phrase* p = s.over(2, 4, 4, {s.M(subjslot, a_n, s.w[3])});
  if (objopen) slots.open(s.h.g, p, slots.make(s.h.g, a_obj, 4, 1, {a_n}));
  return p;
}

TEST(EnArel, RelativeClausesAfterSuperlatives) {
  const Wd i{L"I", a_noun, {a_pron}};
  const Wd saw{L"saw", a_verb, {a_vfin, a_vsubj}};
  auto bfin = [](NSeg& s) { return saw_clause(s, a_subj, true); };
  auto bfin_s = [](Wd subj) { return std::vector<Wd>{the, best, subj, {L"saw", a_verb, {a_vfin, a_vsubj}}}; };
  run(arelfun, a_adjpre, 1.0,
      {
          {"the best I saw", bfin_s(i), 0, a_bfin, 1, 1.0, 3, 2, {1}, {}, {}, {}, bfin},
          {"the best I saw, nothing left for best", bfin_s(i), 0, a_bfin, 0, 0, 3, 2, {1}, {}, {}, {},
           [](NSeg& s) { return saw_clause(s, a_subj, false); }},
          {"best I saw, no the", bfin_s(i), 0, a_bfin, 0, 0, 3, 2, {}, {}, {}, {}, bfin},
          {"the last I saw", {the, {L"last", a_adj, {}}, i, saw}, 0, a_bfin, 1, 1.0, 3, 2, {1}, {}, {}, {}, bfin},
          {"the big I saw", {the, big, i, saw}, 0, a_bfin, 0, 0, 3, 2, {1}, {}, {}, {}, bfin},
          {"the best, I saw", {the, best, {L","}, i, saw}, kComma, a_bfin, 0, 0, 3, 2, {1}, {}, {}, {}, bfin},
          {"the best that I saw, fin", bfin_s(i), 0, a_fin, 1, 1.0, 3, 2, {1}, {}, {}, {},
           [](NSeg& s) { return saw_clause(s, a_subj, false); }},
          {"the best that I saw, fin, open", bfin_s(i), 0, a_fin, 0, 0, 3, 2, {1}, {}, {}, {}, bfin},
          // The subject of a clause without "that".
          {"the best man saw", bfin_s({L"man", a_noun, {a_cn}}), 0, a_bfin, 0, 0, 3, 2, {1}, {}, {}, {}, bfin},
          {"the best the man saw", bfin_s({L"man", a_noun, {a_cn, a_le3}}), 0, a_bfin, 1, 1.0, 3, 2, {1}, {}, {},
           {}, bfin},
          {"the best all the men saw, le4", bfin_s({L"men", a_noun, {a_cn, a_le4}}), 0, a_bfin, 0, 0, 3, 2, {1}, {},
           {}, {}, bfin},
          {"the best two saw", bfin_s({L"two", a_noun, {a_num}}), 0, a_bfin, 0, 0, 3, 2, {1}, {}, {}, {}, bfin},
          {"the best one saw", bfin_s({L"one", a_noun, {a_num}}), 0, a_bfin, 1, 1.0, 3, 2, {1}, {}, {}, {}, bfin},
          {"the best but saw", bfin_s({L"but", a_noun, {}}), 0, a_bfin, 0, 0, 3, 2, {1}, {}, {}, {}, bfin},
          {"the best, a subject that is no noun", bfin_s({L"quickly", a_adv, {}}), 0, a_bfin, 0, 0, 3, 2, {1}, {},
           {}, {}, bfin},
          {"the best, the noun first is no subject", bfin_s(i), 0, a_bfin, 0, 0, 3, 2, {1}, {}, {}, {},
           [](NSeg& s) { return saw_clause(s, a_vadv, true); }},
      });
  // A subject of more than five words, and one with a verb after it.
  EnHandle h;
  std::vector<Wd> words = {the, best};
  // Marks each word from all to men as a noun with a_le3, so in the loop below the length of the
  // subject is what decides.
  for (cst w : {L"all", L"the", L"six", L"old", L"tall", L"men"}) words.push_back({w, a_noun, {a_le3}});
  words.push_back(saw);
  NSeg s(h, words);  // the(1) best(2) all(3) .. men(8) saw(9)
  phrase* H = s.over(0, 2, 2);
  // Attaches the to best by hand, as the brace list of a table row does; without it the calls
  // below would be refused whatever the subject.
  H->lmods = Mklist(PR(h.g), s.M(a_adjpre, a_dt, s.w[1]), nullptr);
  for (int width : {5, 6}) {
    // The subject ends at men(8) and grows to the left: width 5 covers words 4 to 8 and is
    // accepted, width 6 covers words 3 to 8 and is refused.
    phrase* subj = s.over(8 - width, 8, 8);
    phrase* F = s.over(8 - width, 9, 9, {s.M(a_subj, a_n, subj)});
    slots.open(h.g, F, slots.make(h.g, a_obj, 9, 1, {a_n}));
    EXPECT_EQ(entest::noun::fill(h.g, arelfun, 0, a_bfin, F, H, 1.0).ok, width == 5 ? 1 : 0) << width;
  }
  // A one-word subject, so the length limit cannot be the cause; the verb attached on its right
  // gets the clause refused.
  phrase* subj = s.over(7, 8, 8, {}, {s.M(a_nnfvp, a_ing, s.w[9])});
  phrase* F = s.over(7, 9, 9, {s.M(a_subj, a_n, subj)});
  slots.open(h.g, F, slots.make(h.g, a_obj, 9, 1, {a_n}));
  EXPECT_EQ(entest::noun::fill(h.g, arelfun, 0, a_bfin, F, H, 1.0).ok, 0);
  // Nor when the superlative itself still waits for a complement.
  phrase* G = s.over(7, 9, 9, {s.M(a_subj, a_n, s.w[8])});
  slots.open(h.g, G, slots.make(h.g, a_obj, 9, 1, {a_n}));
  // This changes H for good, so the check has to come last: a later call with H would be refused
  // for the open complement. G itself is a plain men saw clause with an open object, like those
  // the table accepts.
  slots.open(h.g, H, slots.make(h.g, a_aobj, 2, 1, {a_p}));
  EXPECT_EQ(entest::noun::fill(h.g, arelfun, 0, a_bfin, G, H, 1.0).ok, 0);
}

// CONJ(k) followed by a clause SUBJ(k+1) VERB(k+2).
phrase* than_clause(NSeg& s, int k) {
  // This inner clause covers the two words after the conjunction, and the outer phrase then adds
  // the conjunction at k as its head. With k = 2 the boundaries are 2 and 4, then 1 and 4: we(3)
  // thought(4) inside than(2).
  phrase* v = s.over(k, k + 2, k + 2, {s.M(a_subj, a_n, s.w[k + 1])});
  return s.over(k - 1, k + 2, k, {}, {s.M(a_sccomp, a_fin, v)}, {a_ri1});
}

TEST(EnAcompar, ComparativeComplements) {
  const Wd than{L"than", a_subconj, {a_thansc}};
  const Wd as{L"as", a_subconj, {a_assc}};
  const Wd asp{L"as", a_prep, {a_asprep}};
  const Wd we{L"we", a_noun, {a_pron}};
  const Wd thought{L"thought", a_verb, {a_vfin}};
  // The conjunction is word 2 after a lone adjective and word 3 when more, as or so comes first.
  auto sc2 = [](NSeg& s) { return than_clause(s, 2); };
  auto sc3 = [](NSeg& s) { return than_clause(s, 3); };
  // An accepted complement usually takes the opening 1.0 down to 0.0. Than depends on a_compar on
  // the head, so bigger passes and big fails. The second as depends on an as or so attached to the
  // left of the adjective, so big as we thought fails and so big as we thought passes.
  run(acomparfun, a_adjpre, 1.0,
      {
          {"bigger than we thought", {bigger, than, we, thought}, 0, a_sc, 1, 0.0, 2, 1, {}, {}, {}, {}, sc2},
          {"more expensive than we thought", {more, {L"expensive", a_adj, {a_compar}}, than, we, thought}, 0, a_sc,
           1, 0.0, 3, 2, {1}, {}, {}, {}, sc3},
          {"big than we thought", {big, than, we, thought}, 0, a_sc, 0, 0, 2, 1, {}, {}, {}, {}, sc2},
          {"as big as we thought", {{L"as", a_qual, {}}, big, as, we, thought}, 0, a_sc, 1, 0.0, 3, 2, {1}, {}, {},
           {}, sc3},
          {"so big as we thought", {so, big, as, we, thought}, 0, a_sc, 1, 0.0, 3, 2, {1}, {}, {}, {}, sc3},
          {"big as we thought", {big, as, we, thought}, 0, a_sc, 0, 0, 2, 1, {}, {}, {}, {}, sc2},
          {"bigger, than we thought", {bigger, {L","}, than, we, thought}, kComma, a_sc, 0, 0, 2, 1, {}, {}, {}, {},
           sc2},
          // "than" before a verb that may be a noun: +1.
          {"bigger than cats work", {bigger, than, {L"cats", a_noun, {a_pl}}, {L"work", a_verb, {a_vfin}}}, 0, a_sc,
           1, 1.0, 2, 1, {}, {}, {}, {},
           [](NSeg& s) {
             // Lets work be read as a singular noun too, so cats work may be two nouns and not a
             // clause; that doubt leaves the row at 1.0 where bigger than we thought gets 0.0.
             s.reading(4, a_noun, {a_sg});
             return than_clause(s, 2);
           }},
          {"as big as a house", {{L"as", a_qual, {}}, big, asp}, 0, a_p, 1, 0.0, 3, 2, {1}},
          {"big as a house", {big, asp}, 0, a_p, 0, 0, 2, 1},
          {"as big as, open", {{L"as", a_qual, {}}, big, asp}, 0, a_p, 0, 0, 3, 2, {1}, {}, {}, {},
           [](NSeg& s) {
             // Word 3 alone, the second as, with its obligatory object open. The row as big as a
             // house has the same words without the open slot and is accepted.
             phrase* p = s.over(2, 3, 3);
             slots.open(s.h.g, p, slots.make(s.h.g, a_objprep, 3, 1, {a_n}));
             return p;
           }},
          // A unit joined by hyphens: "a bigger-than-life statue".
          {"bigger-than-life", {bigger, {L"-"}, {L"than", a_subconj, {a_thansc, a_unitph}}, {L"life", a_noun, {}}},
           kHyph, a_sc, 1, 0.0, 2, 1, {}, {}, {}, {},
           [](NSeg& s) { return s.over(1, 3, 2, {}, {s.M(a_sccomp, a_n, s.w[3])}); }},
          {"bigger-than-real-life", {bigger, {L"-"}, {L"than", a_subconj, {a_thansc, a_unitph}}, {L"life", a_noun, {}}},
           kHyph, a_sc, 0, 0, 2, 1, {}, {}, {}, {},
           [](NSeg& s) {
             // The phrase is built exactly as for bigger-than-life, and the word lists are the
             // same too, so the refusal comes from the assignment on the next line.
             phrase* p = s.over(1, 3, 2, {}, {s.M(a_sccomp, a_n, s.w[3])});
             p->rb = 4;
             return p;
           }},
          {"big-than-life", {big, {L"-"}, {L"than", a_subconj, {a_thansc, a_unitph}}, {L"life", a_noun, {}}}, kHyph,
           a_sc, 0, 0, 2, 1, {}, {}, {}, {},
           [](NSeg& s) { return s.over(1, 3, 2, {}, {s.M(a_sccomp, a_n, s.w[3])}); }},
      });
}

TEST(EnAdjSmallFillers, PrepositionsEnoughSoThatAndForSubjects) {
  const Wd with{L"with", a_prep, {}};
  const Wd happy{L"happy", a_adj, {}};
  // aprep: every prepositional adjunct costs 1.
  run(aprepfun, a_adjpre, 1.0,
      {
          {"happy with the result", {happy, with, the, {L"result", a_noun, {a_cn}}}, 0, a_p, 1, 2.0, 2, 1, {}, {},
           {}, {}, with_result},
          {"happy with, open", {happy, with}, 0, a_p, 0, 0, 2, 1, {}, {}, {}, {}, open_with},
      });
  const Wd enough{L"enough", a_adv, {a_post}};
  // From 1.0, enough takes off a full point and indeed half a point, though both carry a_post, so
  // the word matters as well as the feature. With a_ri1 on the head enough comes back to 1.0, and
  // a comma refuses it outright.
  run(adjpostfun, a_adjpre, 1.0,
      {
          {"big enough", {big, enough}, 0, a_nop, 1, 0.0, 2, 1},
          {"big indeed", {big, {L"indeed", a_adv, {a_post}}}, 0, a_nop, 1, 0.5, 2, 1},
          {"big (ri1) enough", {big, enough}, 0, a_nop, 1, 1.0, 2, 1, {}, {}, {}, {a_ri1}},
          {"big, enough", {big, {L","}, enough}, kComma, a_nop, 0, 0, 2, 1},
      });
  const Wd that{L"that", a_thatconj, {}};
  // The feature a_subinf is not enough by itself: as to is accepted after so big, while to with
  // the same feature is refused.
  const Wd asto{L"as to", a_subinf, {}};
  // So has to be attached to the adjective, as the 1 in braces does; with nothing attached, or
  // with too in its place, the clause is refused. Accepted rows keep the opening 1.0.
  run(asothatfun, a_adjpre, 1.0,
      {
          {"so big that", {so, big, that}, 0, a_thatc, 1, 1.0, 3, 2, {1}},
          {"so big as to", {so, big, asto}, 0, a_inf, 1, 1.0, 3, 2, {1}},
          {"so big to", {so, big, {L"to", a_subinf, {}}}, 0, a_inf, 0, 0, 3, 2, {1}},
          {"too big that", {too, big, that}, 0, a_thatc, 0, 0, 3, 2, {1}},
          {"big that", {big, that}, 0, a_thatc, 0, 0, 2, 1},
          {"so big, that", {so, big, {L","}, that}, kComma, a_thatc, 0, 0, 3, 2, {1}},
          {"so big that, open", {so, big, that}, 0, a_thatc, 0, 0, 3, 2, {1}, {}, {}, {},
           [](NSeg& s) {
             // The words are those of the first row, but that(3) still lacks its obligatory finite
             // clause, and an unfinished filler is refused.
             phrase* p = s.over(2, 3, 3);
             slots.open(s.h.g, p, slots.make(s.h.g, a_sccomp, 3, 1, {a_fin}));
             return p;
           }},
      });
  const Wd forw{L"for", a_forto, {}};
  const Wd him{L"him", a_noun, {a_pron}};
  // Here the head is for and the filler is the noun phrase after it. The slot opens at 0.0 and for
  // him adds nothing.
  run(forsubjfun, a_adjpre, 0.0,
      {
          {"for him", {forw, him}, 0, a_n, 1, 0.0, 2, 1},
          {"for, him", {forw, {L","}, him}, kComma, a_n, 0, 0, 2, 1},
          // "for John and Mary to go", where the first conjunct already
          // took the infinitive as its own.
          {"for John to go and Mary", {forw, {L"John", a_noun, {}}, {L"to", a_infto, {}}, {L"and", a_noun, {a_cord}},
                                       {L"Mary", a_noun, {}}},
           0, a_n, 1, 5.0, 4, 1, {}, {}, {}, {},
           [](NSeg& s) {
             // John(2) already holds to(3), so the infinitive is shut inside the first conjunct
             // and not shared by John and Mary. That costs 5.0, where the coordination without an
             // infinitive in the next row costs 0.0.
             phrase* john = s.over(1, 3, 2, {}, {s.M(a_nnfvp, a_inf, s.w[3])});
             // Covers words 2 to 5, headed by and(4), with John's phrase on the left and Mary(5)
             // on the right.
             return s.over(1, 5, 4, {s.M(a_lconj, a_n, john)}, {s.M(a_rconj, a_n, s.w[5])});
           }},
          {"for John and Mary", {forw, {L"John", a_noun, {}}, {L"and", a_noun, {a_cord}}, {L"Mary", a_noun, {}}}, 0,
           a_n, 1, 0.0, 3, 1, {}, {}, {}, {},
           [](NSeg& s) { return s.over(1, 4, 3, {s.M(a_lconj, a_n, s.w[2])}, {s.M(a_rconj, a_n, s.w[4])}); }},
      });
}

}  // namespace
}  // namespace qx
