// The second complements of verbs and the predicate complement over
// hand-made English segments: particles on either side of the object, the
// distance from the object, adjectives, participles, bare infinitives and
// noun predicates.
#include <deque>
#include <vector>

#include "base/tokrec.h"
#include "grammar_en/fillers.h"
#include "tests/grammar_en/fillfix.h"

namespace qx::entest {
namespace {

// Checks the fill functions compfun and predfun by offering one filler phrase to one head and
// comparing the verdict, the cost and sometimes the returned head features with expected values. A
// test makes an EnHandle, lays a Seg of words over it, takes single-word phrases from w or wider
// ones from over, and passes them to fill, directly or in a table through run_rows. Results can
// depend on the words around a phrase as well as on its features. A table is built in full before
// its first row runs, so a phrase changed in place changes for every row that holds it.
const Wd kComma{L",", nullptr, 0, {}};

// One fill of phrases built over a segment: side and punctuation given.
struct Row {
  const char* what;
  phrase* f;
  phrase* h;
  // side is 1 for a filler to the right of the head and 0 for one to its left; punct is 0 or the
  // stok code of the mark between them; optat is the option under which the filler is tried.
  int side, punct, optat;
  bool ok;
  // Compared only when the fill is both expected to succeed and does, so refused rows just carry
  // 0.
  double cost;
};

void run_rows(sgh* g, FillFn fn, const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    Fillout o = fill(g, fn, r.side, r.punct, r.optat, r.f, r.h);
    EXPECT_EQ(o.ok != 0, r.ok) << r.what;
    if (r.ok && o.ok) {
      // The tolerance is needed because some costs come from rates such as 0.1 or 0.4 a word,
      // which binary doubles cannot hold exactly.
      EXPECT_NEAR(o.cost, r.cost, 1e-9) << r.what;
    }
  }
}

// Open slots with options, owned by a word.
struct Slots {
  EnHandle& h;
  // The option lists keep the addresses of these elements. A deque leaves its elements in place on
  // push_back, where a vector could move them and leave the lists dangling.
  std::deque<slotopt> opts;
  // Puts each new option in front of the list, so {x, y} comes out as y, x. The tests here name
  // one option per slot, where the order makes no difference.
  slot* S(int slotat, int owner, int oblig, std::initializer_list<int> os) {
    list* ol = nullptr;
    for (int o : os) {
      opts.push_back(slotopt{});
      opts.back().optat = o;
      ol = Mklist(PR(h.g), &opts.back(), ol);
    }
    slot* s = mkslot(h.g, slotat, owner, nullptr, oblig, ol, nullptr);
    s->datum = Mklist(PR(h.g), s, nullptr);
    return s;
  }
  // Hangs the slots on p in the order given and returns p itself, not a copy. Slots that p had
  // before are replaced; an empty list leaves p as it was.
  phrase* with(phrase* p, std::initializer_list<slot*> ss) {
    list** tail = &p->slots;
    for (slot* s : ss) {
      *tail = Mklist(PR(h.g), s, nullptr);
      tail = &(*tail)->next;
    }
    return p;
  }
};

const Wd kPick{L"pick", nullptr, a_verb, {a_vfin, a_vpres, a_pl}};
const Wd kUp{L"up", nullptr, a_prep, {a_partf}};
const Wd kBook{L"book", nullptr, a_noun, {a_cn, a_sg}};

TEST(Compfun, ParticlesBeforeAndAfterTheObject) {
  EnHandle h;
  sgh* g = h.g;
  const Wd the{L"the", nullptr, a_det, {a_the}};
  // "pick up the book": the particle right after the verb earns credit.
  Seg a(h, {kPick, kUp, the, kBook});
  // The credit shows as -1.0, and the returned head features carry a_ri2, which the verb did not
  // have before.
  Fillout up = fill(g, compfun, 1, 0, a_lo, a.w[2], a.w[1]);
  ASSERT_TRUE(up.ok);
  EXPECT_DOUBLE_EQ(up.cost, -1.0);
  EXPECT_TRUE(Hasffea(g, &up.hf, a_ri2));
  run_rows(g, compfun, {
      {"pick, up: a comma needs one inside the object", a.w[2], a.w[1], 1, stok::comma, a_lo, false, 0},
      {"pick (closed) up", a.w[2], a.over(0, 1, 1, {}, {}, {a_ri3}), 1, 0, a_lo, false, 0},
  });
  // "pick the book up": after the object, no credit and no cost.
  Seg b(h, {kPick, the, kBook, kUp});
  // A span starts after word lb and ends with word rb, so over(1, 3, 3) is words 2 and 3 with book
  // as its head.
  phrase* obj = b.over(1, 3, 3, {}, {}, {a_le3});
  phrase* v = b.over(0, 3, 1, {}, {b.M(a_obj, a_n, obj)}, {a_ri1});
  Fillout after = fill(g, compfun, 1, 0, a_lo, b.w[4], v);
  ASSERT_TRUE(after.ok);
  EXPECT_DOUBLE_EQ(after.cost, 0.0);
  // "up went the balloon": a fronted particle needs an inverting verb,
  // which then loses its participle reading.
  const Wd went{L"went", L"go", a_verb, {a_vfin, a_vpast, a_ven, a_invertv}};
  const Wd rose{L"rose", L"rise", a_verb, {a_vfin, a_vpast}};
  Seg c(h, {kUp, went, rose});
  // Side 0 puts the particle before the verb. went has a_invertv and is accepted; rose lacks it
  // and is refused.
  Fillout front = fill(g, compfun, 0, 0, a_lo, c.w[1], c.w[2]);
  ASSERT_TRUE(front.ok);
  EXPECT_DOUBLE_EQ(front.cost, 0.0);
  EXPECT_TRUE(Hasffea(g, &front.hf, a_le2));
  EXPECT_FALSE(Hasffea(g, &front.hf, a_ven));
  EXPECT_FALSE(fill(g, compfun, 0, 0, a_lo, c.w[1], c.w[3]).ok);
}

// How far a complement may stand beyond the object: per word 0.1 up to 2
// words, then 0.2, 0.4, 0.6 and 0.8 from the object's head word; from its
// end at 0.1 a word for a particle; never more than 10 words.
TEST(Compfun, DistanceFromTheObject) {
  EnHandle h;
  sgh* g = h.g;
  std::vector<Wd> words = {{L"want", nullptr, a_verb, {a_vfin, a_vpres, a_pl}},
                           {L"him", L"he", a_noun, {a_pron, a_acc, a_sg}}};
  // Eleven words take up places 3 to 13, one more than the longest gap allowed, so that a row can
  // cross the limit.
  for (int k = 0; k < 11; ++k) words.push_back({L"very", nullptr, a_adv, {}});
  words.push_back({L"to", nullptr, a_infto, {}});
  words.push_back({L"come", nullptr, a_verb, {a_vinf}});
  words.push_back(kUp);
  Seg s(h, words);
  phrase* inf = s.over(13, 15, 14);
  // Gives want its object him but stretches the phrase to end at word rb. The gap is therefore rb
  // less 2, wherever the filler itself stands.
  auto verb = [&](int rb) { return s.over(0, rb, 1, {}, {s.M(a_obj, a_n, s.w[2])}, {a_ri1}); };
  // The rate of a band applies to the whole gap: verb(6) leaves 4 words at 0.2, giving 0.8, and
  // verb(12) leaves 10 at 0.8, giving 8.0. For the particle the same 10 words cost 1.0. With
  // verb(13) the gap is 11 and both fillers are refused.
  run_rows(g, compfun, {
      {"want him to come", inf, verb(2), 1, 0, a_inf, true, 0.0},
      {"two words on", inf, verb(4), 1, 0, a_inf, true, 0.2},
      {"four words on", inf, verb(6), 1, 0, a_inf, true, 0.8},
      {"six words on", inf, verb(8), 1, 0, a_inf, true, 2.4},
      {"eight words on", inf, verb(10), 1, 0, a_inf, true, 4.8},
      {"ten words on", inf, verb(12), 1, 0, a_inf, true, 8.0},
      {"eleven words on", inf, verb(13), 1, 0, a_inf, false, 0},
      {"a particle ten words on", s.w[16], verb(12), 1, 0, a_lo, true, 1.0},
      {"a particle eleven words on", s.w[16], verb(13), 1, 0, a_lo, false, 0},
  });
}

TEST(Compfun, AdjectivesNounsParticiplesAndAdverbs) {
  EnHandle h;
  sgh* g = h.g;
  Slots sl{h};
  Seg s(h, {{L"turned", L"turn", a_verb, {a_vfin, a_vpast}},
            {L"red", nullptr, a_adj, {}},
            {L"him", L"he", a_noun, {a_pron, a_acc, a_sg}},
            {L"president", nullptr, a_noun, {a_cn, a_sg}},
            {L"so", nullptr, a_adv, {}},
            {L"well", nullptr, a_adv, {}},
            {L"tired", L"tire", a_verb, {a_ven}},
            {L"home", nullptr, a_noun, {a_locnoun, a_sg}},
            {L"have", nullptr, a_verb, {a_vfin, a_vpres, a_pl}}});
  phrase* v = s.w[1];
  // The slot goes onto s.w[7] itself, so the row that needs the participle without it builds a
  // separate phrase with over.
  phrase* tired = sl.with(s.w[7], {sl.S(a_obj, 7, 1, {a_n})});
  // The same participle costs nothing after turned and 0.5 after have, while the adverb well and
  // the noun home, which has a_locnoun, earn 1.0.
  run_rows(g, compfun, {
      {"turned red", s.w[2], v, 1, 0, a_a, true, 0.0},
      {"turned, red", s.w[2], v, 1, stok::comma, a_a, false, 0},
      {"turned him: a pronoun is an object", s.w[3], v, 1, 0, a_n, false, 0},
      {"turned president", s.w[4], v, 1, 0, a_n, true, 0.0},
      {"turned so", s.w[5], v, 1, 0, a_so, true, 0.0},
      {"turned, so", s.w[5], v, 1, stok::comma, a_so, false, 0},
      {"turned well", s.w[6], v, 1, 0, a_av, true, -1.0},
      {"turned, well", s.w[6], v, 1, stok::comma, a_av, false, 0},
      {"turned tired", tired, v, 1, 0, a_en, true, 0.0},
      {"tired without its object slot", s.over(6, 7, 7), v, 1, 0, a_en, false, 0},
      {"have tired", tired, s.w[9], 1, 0, a_en, true, 0.5},
      {"turned home", s.w[8], v, 1, 0, a_lo, true, -1.0},
      {"home turned: no inversion", s.w[8], v, 0, 0, a_lo, false, 0},
  });
}

TEST(Compfun, BareInfinitives) {
  EnHandle h;
  sgh* g = h.g;
  const Wd go{L"go", nullptr, a_verb, {a_vinf}};
  Seg s(h, {{L"let", nullptr, a_verb, {a_vfin, a_vpast}},
            {L"him", L"he", a_noun, {a_pron, a_acc, a_sg}},
            go,
            {L"have", nullptr, a_verb, {a_vfin, a_vpres, a_pl}},
            {L"to", nullptr, a_infto, {}},
            go,
            {L"run", nullptr, a_verb, {a_vinf}}});
  // Gives word 7 a noun reading beside its verb reading, which is what raises "let run" to 1.0
  // where "let go" costs nothing.
  s.reading(7, a_noun, {a_cn, a_sg});
  mod* him = s.M(a_obj, a_n, s.w[2]);
  // Head number 4 over words 1 and 2 makes have the head while him stays its object, so the first
  // two rows differ in the verb alone. s.w[6] is the same infinitive as s.w[3], but the word
  // before it is "to", and that is enough to refuse it.
  run_rows(g, compfun, {
      {"let him go", s.w[3], s.over(0, 2, 1, {}, {him}, {a_ri1}), 1, 0, a_binf, true, 0.0},
      {"have him go: have needs its object closed", s.w[3], s.over(0, 2, 4, {}, {him}, {a_ri1}), 1, 0, a_binf,
       false, 0},
      {"let him to go", s.w[6], s.over(0, 2, 1, {}, {him}, {a_ri1}), 1, 0, a_binf, false, 0},
      {"let go", s.w[3], s.w[1], 1, 0, a_binf, true, 0.0},
      {"let run: run may be a noun", s.w[7], s.w[1], 1, 0, a_binf, true, 1.0},
  });
}

TEST(Predfun, PredicatesOfCopulas) {
  EnHandle h;
  sgh* g = h.g;
  Slots sl{h};
  Seg s(h, {{L"she", nullptr, a_noun, {a_pron, a_nom, a_sg}},
            {L"is", L"be", a_verb, {a_vfin, a_vpres, a_sg}},
            {L"a", nullptr, a_det, {}},
            {L"doctor", nullptr, a_noun, {a_cn, a_sg}},
            {L"happy", nullptr, a_adj, {}},
            {L"very", nullptr, a_adv, {}},
            {L"in", nullptr, a_prep, {a_partf}},
            {L"closed", L"close", a_verb, {a_ven}},
            {L"running", L"run", a_verb, {a_ving}},
            {L"seems", L"seem", a_verb, {a_vfin, a_vpres, a_sg}},
            {L"which", nullptr, a_noun, {a_pron, a_wh}},
            {L"aposts", nullptr, a_verb, {a_vfin, a_vpres, a_sg}}});
  phrase* is = s.w[2];
  phrase* closed = sl.with(s.w[8], {sl.S(a_obj, 8, 1, {a_n})});
  // The place of a modifier in the segment is not what counts here: very is word 6 but hangs to
  // the left of happy, and it raises the cost from 0.0 to 2.0. Unlike compfun, predfun takes a
  // fronted particle although the verb has no a_invertv.
  run_rows(g, predfun, {
      {"is a doctor", s.over(2, 4, 4, {}, {}, {a_le3}), is, 1, 0, a_n, true, 0.0},
      {"seems happy", s.w[5], s.w[10], 1, 0, a_a, true, 0.0},
      {"seems very happy", s.over(4, 6, 5, {s.M(a_adjpre, a_av, s.w[6])}, {}, {a_le1}), s.w[10], 1, 0, a_a, true,
       2.0},
      {"is in", s.w[7], is, 1, 0, a_lo, true, 0.0},
      {"in is: a fronted particle", s.w[7], is, 0, 0, a_lo, true, 0.0},
      {"in, is", s.w[7], is, 0, stok::comma, a_lo, false, 0},
      {"is running", s.w[9], is, 1, 0, a_ing, true, 0.0},
      {"is (closed) running", s.w[9], s.over(1, 2, 2, {}, {}, {a_ri3}), 1, 0, a_ing, false, 0},
      {"is which", s.w[11], is, 1, 0, a_wh, false, 0},
      {"'s on the left", s.w[12], is, 0, 0, a_n, false, 0},
  });
  // "is closed": the participle's object slot moves up for the subject.
  Fillout o = fill(g, predfun, 1, 0, a_en, closed, is);
  ASSERT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, 0.0);
  EXPECT_TRUE(Hasffea(g, &o.hf, a_ri3));
  // The slot handed up by the filler is read from the first item of this list, so a null list has
  // to end the test before the cast.
  ASSERT_NE(o.added, nullptr);
  EXPECT_EQ(static_cast<slot*>(o.added->p)->slotat, a_obj);
}

TEST(Predfun, AdjectiveReadingsComeFirst) {
  EnHandle h;
  sgh* g = h.g;
  Slots sl{h};
  const Wd was{L"was", L"be", a_verb, {a_vfin, a_vpast, a_sg}};
  const Wd closed{L"closed", L"close", a_verb, {a_ven}};
  // A participle with an adjective reading is rather the adjective, save
  // after "how" ("how was it closed").
  Seg s(h, {{L"door", nullptr, a_noun, {a_cn, a_sg}}, was, closed});
  s.reading(3, a_adj, {});
  phrase* p = sl.with(s.w[3], {sl.S(a_obj, 3, 1, {a_n})});
  EXPECT_FALSE(fill(g, predfun, 1, 0, a_en, p, s.w[2]).ok);
  Seg t(h, {{L"how", nullptr, a_adv, {a_wh}}, was, closed});
  t.reading(3, a_adj, {});
  // Apart from word 1, which is now how with a_wh, this is the fill refused above; it turns into a
  // credit of 0.5.
  Fillout how = fill(g, predfun, 1, 0, a_en, sl.with(t.w[3], {sl.S(a_obj, 3, 1, {a_n})}), t.w[2]);
  ASSERT_TRUE(how.ok);
  EXPECT_DOUBLE_EQ(how.cost, -0.5);
  // A noun predicate whose word is an adjective needs a modifier, unless
  // the adjective never stands as a predicate.
  Seg u(h, {was, {L"happy", nullptr, a_adj, {}}});
  u.reading(2, a_noun, {a_cn, a_sg});
  // The chart keeps the readings of word 2 in a list, and the noun just added is taken from its
  // front, so this lookup has to follow the call of reading.
  phrase* noun = static_cast<phrase*>(g->chart.wphs[2]->p);
  EXPECT_FALSE(fill(g, predfun, 1, 0, a_n, noun, u.w[1]).ok);
  Seg w(h, {was, {L"mere", nullptr, a_adj, {a_nopred}}});
  w.reading(2, a_noun, {a_cn, a_sg});
  EXPECT_TRUE(fill(g, predfun, 1, 0, a_n, static_cast<phrase*>(g->chart.wphs[2]->p), w.w[1]).ok);
}

TEST(Compfun, PrepositionalMeasureAndClauseOptions) {
  EnHandle h;
  sgh* g = h.g;
  Slots sl{h};
  const Wd in{L"in", nullptr, a_prep, {a_partf}};
  Seg s(h, {{L"took", L"take", a_verb, {a_vfin, a_vpast}, L"supportw"},
            {L"part", nullptr, a_noun, {a_cn, a_sg}},
            in,
            {L"stood", L"stand", a_verb, {a_vfin, a_vpast, a_sta}},
            {L"to", nullptr, a_prep, {}},
            {L"weighs", L"weigh", a_verb, {a_vfin, a_vpres, a_sg}},
            {L"kilos", L"kilo", a_noun, {a_cn, a_pl}},
            {L"ten", nullptr, a_noun, {a_num, a_pl}},
            {L"think", nullptr, a_verb, {a_vfin, a_vpres, a_thatcpref}},
            {L"he", nullptr, a_noun, {a_pron, a_nom, a_sg}}});
  phrase* took = s.over(0, 2, 1, {}, {s.M(a_obj, a_n, s.w[2])}, {a_ri1});
  phrase* inthe = s.over(2, 3, 3, {}, {}, {a_ri1});
  phrase* stood = sl.with(s.over(3, 4, 4), {sl.S(a_comp, 4, 0, {a_inf})});
  // The first two rows share filler, span and object and differ in the head: word 1 carries the
  // supportw entry and earns 3.0, word 6 does not and costs nothing. In the a_fin rows a_thatcpref
  // on think makes the difference of 2.0.
  run_rows(g, compfun, {
      // A support verb with its noun takes the preposition it calls for.
      {"took part in", inthe, took, 1, 0, a_p, true, -3.0},
      {"had part in", inthe, s.over(0, 2, 6, {}, {s.M(a_obj, a_n, s.w[2])}, {a_ri1}), 1, 0, a_p, true, 0.0},
      // After a static verb that may take an infinitive, a bare "to" is
      // its marker, not a preposition.
      {"stood to", s.w[5], stood, 1, 0, a_p, false, 0},
      // 2.0 for the preposition, less 1.0 for a complete phrase right
      // after the verb.
      {"stood to (with its object)", s.over(4, 5, 5, {}, {}, {a_ri1}), stood, 1, 0, a_p, true, 1.0},
      {"weighs kilos: no number", s.w[7], s.w[6], 1, 0, a_meas, false, 0},
      {"weighs ten", s.w[8], s.w[6], 1, 0, a_meas, true, 0.0},
      {"think he ...: the verb prefers that", s.w[10], s.w[9], 1, 0, a_fin, true, 2.0},
      {"weighs he ... (no preference)", s.w[10], s.w[6], 1, 0, a_fin, true, 0.0},
  });
}

TEST(Predfun, ClausesAndSubordinatePredicates) {
  EnHandle h;
  sgh* g = h.g;
  Slots sl{h};
  Seg s(h, {{L"what", nullptr, a_noun, {a_pron, a_wh}},
            {L"is", L"be", a_verb, {a_vfin, a_vpres, a_sg}},
            {L"problem", nullptr, a_noun, {a_cn, a_sg}},
            {L"that", nullptr, a_thatconj, {}},
            {L"than", nullptr, a_subconj, {a_thansc}},
            {L"because", nullptr, a_subconj, {}},
            {L"how", nullptr, a_adv, {a_wh}},
            {L"to", nullptr, a_infto, {}}});
  phrase* is_subj = s.over(0, 3, 2, {}, {s.M(a_subj, a_n, s.w[3])}, {a_ri1});
  // The obligatory slot is hung on a new phrase from over. On s.w[8] it would also be seen by the
  // row before, which expects that word to have no open slot. For the same filler, is_subj pays
  // 1.0 and the bare copula nothing.
  run_rows(g, predfun, {
      {"what is the problem is that", s.w[4], is_subj, 1, 0, a_thatc, true, 1.0},
      {"is the problem that", s.w[4], s.w[2], 1, 0, a_thatc, true, 0.0},
      {"is than", s.w[5], s.w[2], 1, 0, a_sc, true, 2.0},
      {"is because", s.w[6], s.w[2], 1, 0, a_sc, true, 0.0},
      {"is how: a wh adverb is no subordinate predicate", s.w[7], s.w[2], 1, 0, a_sc, false, 0},
      {"is to", s.w[8], s.w[2], 1, 0, a_inf, true, 0.0},
      {"is to (an obligatory slot left)", sl.with(s.over(7, 8, 8), {sl.S(a_tocomp, 8, 1, {a_binf})}), s.w[2], 1, 0,
       a_inf, false, 0},
  });
  // Without "what" before the verb the subject after it costs nothing.
  Seg t(h, {{L"so", nullptr, a_adv, {}},
            {L"is", L"be", a_verb, {a_vfin, a_vpres, a_sg}},
            {L"problem", nullptr, a_noun, {a_cn, a_sg}},
            {L"that", nullptr, a_thatconj, {}}});
  phrase* so_is = t.over(0, 3, 2, {}, {t.M(a_subj, a_n, t.w[3])}, {a_ri1});
  Fillout o = fill(g, predfun, 1, 0, a_thatc, t.w[4], so_is);
  ASSERT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, 0.0);
}

}  // namespace
}  // namespace qx::entest
