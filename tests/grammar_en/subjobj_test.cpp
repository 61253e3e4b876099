// The subject, object and indirect-object fillers over hand-made English
// segments: agreement, position marks, punctuation, pronoun case, and the
// particle whose object slot an object after it closes.
#include <deque>
#include <vector>

#include "base/tokrec.h"
#include "grammar_en/fillers.h"
#include "tests/grammar_en/fillfix.h"

namespace qx::entest {
namespace {

const Wd kDog{L"dog", nullptr, a_noun, {a_cn, a_sg}};
const Wd kDogs{L"dogs", L"dog", a_noun, {a_cn, a_pl}};
const Wd kRuns{L"runs", L"run", a_verb, {a_vfin, a_vpres, a_sg}};
const Wd kRun{L"run", nullptr, a_verb, {a_vfin, a_vpres, a_pl}};
const Wd kWas{L"was", L"be", a_verb, {a_vfin, a_vpast, a_sg}};
const Wd kWere{L"were", L"be", a_verb, {a_vfin, a_vpast, a_pl}};
const Wd kSaw{L"saw", L"see", a_verb, {a_vfin, a_vpast, a_sg, a_pl}};
const Wd kComma{L",", nullptr, 0, {}};

// One fill of two one-word phrases: the filler is word f, the head word h.
struct Case {
  const char* what;
  std::vector<Wd> words;
  int f, h;
  int optat;
  int punct;
  bool ok;
  double cost;
};

void run_cases(FillFn fn, const std::vector<Case>& cases) {
  for (const Case& k : cases) {
    EnHandle h;
    Seg s(h, k.words);
    int side = k.f > k.h ? 1 : 0;
    Fillout o = fill(h.g, fn, side, k.punct, k.optat, s.w[k.f], s.w[k.h]);
    EXPECT_EQ(o.ok != 0, k.ok) << k.what;
    if (k.ok && o.ok) {
      EXPECT_DOUBLE_EQ(o.cost, k.cost) << k.what;
    }
  }
}

TEST(Subjfun, AgreementPronounCaseAndPunctuation) {
  const Wd you{L"you", nullptr, a_noun, {a_pron, a_nom}};
  const Wd i{L"I", L"i", a_noun, {a_pron, a_nom}};
  const Wd he{L"he", nullptr, a_noun, {a_pron, a_nom, a_sg}};
  const Wd him{L"him", L"he", a_noun, {a_pron, a_acc, a_sg}};
  const Wd staff{L"staff", nullptr, a_noun, {a_cn, a_sg}, L"collectn"};
  const Wd it{L"it", nullptr, a_noun, {a_pron, a_sg}};
  const Wd swimming{L"swimming", L"swim", a_verb, {a_ving}};
  const Wd is{L"is", L"be", a_verb, {a_vfin, a_vpres, a_sg}};
  const Wd poor{L"poor", nullptr, a_adj, {}};
  const Wd iff{L"if", nullptr, a_subconj, {}};
  run_cases(subjfun, {
      {"the dog runs", {kDog, kRuns}, 1, 2, a_n, 0, true, 0.0},
      {"the dogs run", {kDogs, kRun}, 1, 2, a_n, 0, true, 0.0},
      {"the dogs runs", {kDogs, kRuns}, 1, 2, a_n, 0, true, 7.0},
      {"I was", {i, kWas}, 1, 2, a_n, 0, true, 0.0},
      {"you was", {you, kWas}, 1, 2, a_n, 0, true, 7.0},
      {"he were", {he, kWere}, 1, 2, a_n, 0, true, 0.0},
      {"staff run: a collective noun", {staff, kRun}, 1, 2, a_n, 0, true, 0.0},
      {"him runs", {him, kRuns}, 1, 2, a_n, 0, false, 0.0},
      {"dog, runs", {kDog, kComma, kRuns}, 1, 2, a_n, stok::comma, true, 8.0},
      {"it runs", {it, kRuns}, 1, 2, a_it, 0, true, 0.0},
      // No shared number, and a verb without sg.
      {"it run", {it, kRun}, 1, 2, a_it, 0, true, 12.0},
      {"swimming is", {swimming, is}, 1, 2, a_ing, 0, true, 1.0},
      {"swimming, is", {swimming, kComma, is}, 1, 2, a_ing, stok::comma, false, 0.0},
      {"if ... is", {iff, is}, 1, 2, a_wh, 0, false, 0.0},
      {"poor run", {poor, kRun}, 1, 2, a_na, 0, true, 5.0},
  });
}

// The verb narrows a subject to the number they share, but "you" takes the
// plural form whatever its number, so it stays both (tú eres, not sois).
TEST(Subjfun, NumberNarrowingSparesYou) {
  const Wd you{L"you", nullptr, a_noun, {a_pron, a_nom, a_sg, a_pl}};
  const Wd fish{L"fish", nullptr, a_noun, {a_cn, a_sg, a_pl}};
  struct Row {
    const char* what;
    Wd subj;
    bool keeps_sg;
  };
  for (const Row& r : {Row{"you run", you, true}, Row{"fish run", fish, false}}) {
    EnHandle h;
    Seg s(h, {r.subj, kRun});
    Fillout o = fill(h.g, subjfun, 0, 0, a_n, s.w[1], s.w[2]);
    ASSERT_TRUE(o.ok) << r.what;
    EXPECT_DOUBLE_EQ(o.cost, 0.0) << r.what;
    EXPECT_TRUE(Hasffea(h.g, &o.ff, a_pl)) << r.what;
    EXPECT_EQ(Hasffea(h.g, &o.ff, a_sg) != 0, r.keeps_sg) << r.what;
    EXPECT_FALSE(Hasffea(h.g, &o.hf, a_sg)) << r.what;
  }
}

TEST(Subjfun, SideMarksAndQuestions) {
  EnHandle h;
  sgh* g = h.g;
  const Wd never{L"never", nullptr, a_adv, {a_invertadv}};
  const Wd happy{L"happy", nullptr, a_adj, {}};
  Seg s(h, {never, kRuns, kDog, happy});
  phrase* v = s.w[2];
  Fillout left = fill(g, subjfun, 0, 0, a_n, s.w[3], v);
  ASSERT_TRUE(left.ok);
  EXPECT_TRUE(Hasffea(g, &left.hf, a_le2));
  // A verb that already has a left subject, or is closed on the left.
  EXPECT_DOUBLE_EQ(fill(g, subjfun, 0, 0, a_n, s.w[3], s.over(1, 2, 2, {}, {}, {a_le2})).cost, 2.0);
  EXPECT_FALSE(fill(g, subjfun, 0, 0, a_n, s.w[3], s.over(1, 2, 2, {}, {}, {a_le4})).ok);
  EXPECT_FALSE(fill(g, subjfun, 0, 0, a_n, s.w[3], s.over(1, 2, 2, {s.M(a_pred, a_a, s.w[4])})).ok);

  struct Inv {
    const char* what;
    phrase* verb;
    bool question;
  };
  std::vector<Inv> inv = {
      {"runs the dog", v, true},
      {"never runs the dog", s.over(0, 2, 2, {s.M(a_vadv, a_av, s.w[1])}), false},
      {"happy runs the dog", s.over(0, 2, 2, {s.M(a_pred, a_a, s.w[1])}), false},
  };
  for (const Inv& k : inv) {
    Fillout o = fill(g, subjfun, 1, 0, a_n, s.w[3], k.verb);
    ASSERT_TRUE(o.ok) << k.what;
    EXPECT_TRUE(Hasffea(g, &o.hf, a_ri1)) << k.what;
    EXPECT_EQ(Hasffea(g, &o.hf, a_q) != 0, k.question) << k.what;
  }
}

TEST(Objfun, NounObjectsAndPunctuation) {
  const Wd he{L"he", nullptr, a_noun, {a_pron, a_nom, a_sg}};
  const Wd his{L"his", L"he", a_noun, {a_pron, a_gen, a_sg}};
  const Wd it{L"it", nullptr, a_noun, {a_pron, a_sg}};
  const Wd that{L"that", nullptr, a_thatconj, {}};
  const Wd then{L"then", nullptr, a_adv, {}};
  const Wd so{L"so", nullptr, a_adv, {}};
  const Wd think{L"think", nullptr, a_verb, {a_vfin, a_vpres, a_pl}};
  run_cases(objfun, {
      {"saw the dog", {kSaw, kDog}, 2, 1, a_n, 0, true, 0.0},
      {"saw, the dog: no right modifier yet", {kSaw, kComma, kDog}, 2, 1, a_n, stok::comma, false, 0.0},
      {"saw he", {kSaw, he}, 2, 1, a_n, 0, false, 0.0},
      {"saw his", {kSaw, his}, 2, 1, a_n, 0, true, 2.0},
      {"believe it that", {kSaw, it, that}, 2, 1, a_it, 0, true, 0.0},
      {"believe it then", {kSaw, it, then}, 2, 1, a_it, 0, false, 0.0},
      {"think so", {think, so}, 2, 1, a_so, 0, true, 0.0},
      {"so think (no vsubj)", {so, think}, 1, 2, a_so, 0, false, 0.0},
  });
}

TEST(Objfun, CommaAfterARightModifierAndFiniteClauses) {
  EnHandle h;
  sgh* g = h.g;
  const Wd said{L"said", L"say", a_verb, {a_vfin, a_vpast, a_sayv}};
  const Wd she{L"she", nullptr, a_noun, {a_pron, a_nom, a_sg}};
  const Wd left{L"left", L"leave", a_verb, {a_vfin, a_vpast, a_vsubj}};
  const Wd today{L"today", nullptr, a_adv, {}};
  Seg s(h, {kSaw, today, kComma, kDog});
  // With an adverb already on the right the comma is allowed, at a cost.
  phrase* v = s.over(0, 2, 1, {}, {s.M(a_vadv, a_av, s.w[2])}, {a_ri1});
  Fillout o = fill(g, objfun, 1, stok::comma, a_n, s.w[3], v);
  ASSERT_TRUE(o.ok);
  EXPECT_DOUBLE_EQ(o.cost, 6.0);

  // "he left, she said": a fronted clause after a quoting verb.
  Seg t(h, {kDog, left, kComma, she, said});
  phrase* clause = t.over(0, 2, 2, {t.M(a_subj, a_n, t.w[1])}, {}, {a_le1, a_le2});
  Fillout f = fill(g, objfun, 0, stok::comma, a_fin, clause, t.w[4]);
  ASSERT_TRUE(f.ok);
  EXPECT_TRUE(Hasffea(g, &f.hf, a_le4));
  EXPECT_FALSE(fill(g, objfun, 0, 0, a_fin, clause, t.w[4]).ok);
  // "said the dog left": after the verb the clause closes it on the right.
  Seg u(h, {she, said, kDog, left});
  phrase* c2 = u.over(2, 4, 4, {u.M(a_subj, a_n, u.w[3])}, {}, {a_le1, a_le2});
  Fillout r = fill(g, objfun, 1, 0, a_fin, c2, u.w[2]);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(Hasffea(g, &r.hf, a_ri3));
  EXPECT_DOUBLE_EQ(r.cost, 0.0);
}

TEST(Objfun, ObjectAfterAParticleClosesItsObjectSlot) {
  EnHandle h;
  sgh* g = h.g;
  const Wd pick{L"pick", nullptr, a_verb, {a_vfin, a_vpres, a_pl}};
  const Wd up{L"up", nullptr, a_prep, {}};
  const Wd book{L"book", nullptr, a_noun, {a_cn, a_sg}};
  Seg s(h, {pick, up, book});
  slot* own = mkslot(g, a_objprep, 2, nullptr, 0, nullptr, nullptr);
  slot* other = mkslot(g, a_vadv, 1, nullptr, 0, nullptr, nullptr);
  list* open = Mklist(PR(g), own, Mklist(PR(g), other, nullptr));
  phrase* v = s.over(0, 2, 1, {}, {s.M(a_comp, a_lo, s.w[2])}, {a_ri1});
  Fillout o = fill(g, objfun, 1, 0, a_n, s.w[3], v, 1, open);
  ASSERT_TRUE(o.ok);
  ASSERT_NE(o.open, nullptr);
  EXPECT_EQ(o.open->p, other);
  EXPECT_EQ(o.open->next, nullptr);
  // A particle that took its own object keeps nothing to close.
  phrase* done = s.over(0, 2, 1, {}, {mkmod(g, a_comp, nullptr, a_lo, &s.over(1, 2, 2, {}, {}, {a_ri1})->fea,
                                             s.w[2])},
                        {a_ri1});
  Fillout d = fill(g, objfun, 1, 0, a_n, s.w[3], done, 1, open);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.open, open);
}

TEST(Iobjfun, IndirectObjects) {
  const Wd gave{L"gave", L"give", a_verb, {a_vfin, a_vpast}};
  const Wd mary{L"Mary", L"Mary", a_noun, {a_propn, a_sg}};
  const Wd today{L"today", nullptr, a_noun, {a_tm, a_sg}};
  const Wd kilo{L"kilo", nullptr, a_noun, {a_cn, a_sg}, L"mmeas"};
  run_cases(iobjfun, {
      {"gave Mary", {gave, mary}, 2, 1, a_n, 0, true, 0.0},
      {"gave, Mary", {gave, kComma, mary}, 2, 1, a_n, stok::comma, false, 0.0},
      {"gave a kilo", {gave, kilo}, 2, 1, a_n, 0, true, 2.0},
  });
  EnHandle h;
  Seg s(h, {gave, today});
  // A time noun costs only where the slot may stay empty.
  EXPECT_DOUBLE_EQ(fill(h.g, iobjfun, 1, 0, a_n, s.w[2], s.w[1], 0).cost, 2.0);
  EXPECT_DOUBLE_EQ(fill(h.g, iobjfun, 1, 0, a_n, s.w[2], s.w[1], 1).cost, 0.0);
  // One that took a right modifier.
  EXPECT_DOUBLE_EQ(fill(h.g, iobjfun, 1, 0, a_n, s.over(1, 2, 2, {}, {}, {a_ri1}), s.w[1], 1).cost, 1.0);
}

// The costs that rank an object against the other readings of its words:
// a name that may be an indirect object, a quoted subject read as a
// compound noun, a coordination whose last conjunct may be a verb, and a
// comma before a finite clause.
TEST(Objfun, CostsOfCompetingReadings) {
  EnHandle h;
  sgh* g = h.g;
  std::deque<slotopt> opts;
  auto open = [&](phrase* p, std::initializer_list<std::pair<int, int>> ss) {
    list** tail = &p->slots;
    for (auto [slotat, opt] : ss) {
      opts.push_back(slotopt{});
      opts.back().optat = opt;
      slot* x = mkslot(g, slotat, p->head->wid, nullptr, 0, Mklist(PR(g), &opts.back(), nullptr), nullptr);
      *tail = Mklist(PR(g), x, nullptr);
      tail = &(*tail)->next;
    }
    return p;
  };
  struct Row {
    const char* what;
    phrase* f;
    phrase* h;
    int punct, optat;
    double cost;
  };
  auto run = [&](const std::vector<Row>& rows) {
    for (const Row& r : rows) {
      Fillout o = fill(g, objfun, 1, r.punct, r.optat, r.f, r.h);
      ASSERT_TRUE(o.ok) << r.what;
      EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.what;
    }
  };
  const Wd said{L"said", L"say", a_verb, {a_vfin, a_vpast, a_sayv}};
  Seg a(h, {said, {L"John", nullptr, a_noun, {a_propn, a_sg}}, {L"runs", L"run", a_noun, {a_cn, a_pl}}, kSaw});
  a.reading(3, a_verb, {a_vsg});
  phrase* john_runs = a.over(1, 3, 3, {a.M(a_nadj, a_n, a.w[2])}, {}, {a_le1});
  run({{"said John runs: rather a clause", john_runs, a.w[1], 0, a_n, 0.5},
       {"saw John runs", john_runs, a.w[4], 0, a_n, 0.0}});

  const Wd gave{L"gave", L"give", a_verb, {a_vfin, a_vpast}};
  Seg b(h, {gave, {L"Mary", nullptr, a_noun, {a_propn, a_sg}}, {L"who", nullptr, a_noun, {a_pron, a_wh}}});
  phrase* mary = b.over(1, 2, 2, {}, {}, {a_le2});
  run({{"gave Mary: rather the indirect object", mary, open(b.over(0, 1, 1), {{a_iobj, a_n}}), 0, a_n, 0.5},
       {"gave no iobj slot", mary, b.w[1], 0, a_n, 0.0},
       {"asked Mary who: a wh complement follows", mary, open(b.over(0, 1, 1), {{a_iobj, a_n}, {a_comp, a_wh}}), 0,
        a_n, 0.0}});

  Seg c(h, {{L"see", nullptr, a_verb, {a_vfin, a_vpres, a_pl}},
            kDog,
            {L"and", nullptr, a_noun, {}},
            {L"fish", nullptr, a_noun, {a_cn, a_pl}},
            {L"sees", L"see", a_verb, {a_vfin, a_vpres, a_sg}}});
  c.reading(4, a_verb, {a_vfin, a_vpres, a_pl});
  phrase* dogfish = c.over(1, 4, 3, {c.M(a_lconj, a_n, c.w[2])}, {c.M(a_rconj, a_n, c.w[4])}, {a_cord});
  run({{"see the dog and fish (swim)", dogfish, c.w[1], 0, a_n, 2.0},
       {"sees the dog and fish: fish cannot agree", dogfish, c.w[5], 0, a_n, 0.0}});

  const Wd left{L"left", L"leave", a_verb, {a_vfin, a_vpast, a_vsubj}};
  Seg d(h, {said, kComma, kDog, left});
  phrase* clause = d.over(1, 3, 3, {d.M(a_subj, a_n, d.w[2])}, {}, {a_le1, a_le2});
  run({{"said, the dog left", clause, d.over(0, 1, 1, {}, {}, {a_ri1}), stok::comma, a_fin, 2.0}});

  // A verb that prefers "that" before its clause, the more so when the
  // clause's verb may be a noun after its subject; a subject that has a
  // verb phrase of its own.
  const Wd think{L"think", nullptr, a_verb, {a_vfin, a_vpres, a_pl, a_thatcpref}};
  Seg e(h, {think, kDog, {L"runs", L"run", a_verb, {a_vsg, a_vsubj}}, {L"left", L"leave", a_verb, {a_ved, a_vsubj}},
            {L"to", nullptr, a_infto, {}}, {L"eat", nullptr, a_verb, {a_vinf}}, said});
  e.reading(3, a_noun, {a_cn, a_pl});
  phrase* runs = e.over(1, 3, 3, {e.M(a_subj, a_n, e.w[2])}, {}, {a_le1, a_le2});
  phrase* dogleft = e.over(1, 4, 4, {e.M(a_subj, a_n, e.over(1, 2, 2))}, {}, {a_le1, a_le2});
  phrase* dogto = e.over(1, 6, 4, {e.M(a_subj, a_n, e.over(1, 2, 2, {}, {e.M(a_nnfvp, a_inf, e.over(4, 6, 5))}))}, {},
                         {a_le1, a_le2});
  run({{"think the dog runs", runs, e.w[1], 0, a_fin, 3.0},
       {"think the dog left", dogleft, e.w[1], 0, a_fin, 2.0},
       {"said the dog to eat left", dogto, e.w[7], 0, a_fin, 2.0}});
}

// A verb coordination shares its object slot; the left verb's part of it
// may not hang on a non-locative preposition inside the left conjunct.
TEST(Objfun, SharedObjectOfCoordinatedVerbs) {
  EnHandle h;
  sgh* g = h.g;
  Seg s(h, {{L"looked", L"look", a_verb, {a_vfin, a_vpast}},
            {L"into", nullptr, a_prep, {a_nonlocp}},
            {L"quickly", nullptr, a_adv, {}},
            {L"and", nullptr, a_verb, {a_vfin, a_vpast}},
            {L"bought", L"buy", a_verb, {a_vfin, a_vpast}},
            {L"house", nullptr, a_noun, {a_cn, a_sg}}});
  slot* into = mkslot(g, a_objprep, 2, nullptr, 1, nullptr, nullptr);
  into->datum = Mklist(PR(g), into, nullptr);
  slot* buy = mkslot(g, a_obj, 5, nullptr, 1, nullptr, nullptr);
  buy->datum = Mklist(PR(g), buy, nullptr);
  slot* shared = mkslot(g, a_obj, 4, Mklist(PR(g), into, Mklist(PR(g), buy, nullptr)), 1, nullptr, nullptr);
  phrase* inside = s.over(0, 3, 1, {}, {s.M(a_vadv, a_av, s.w[3]), s.M(a_vprep, a_p, s.w[2])}, {a_ri1});
  phrase* atend = s.over(0, 2, 1, {}, {s.M(a_vprep, a_p, s.w[2])}, {a_ri1});
  auto coord = [&](phrase* l) {
    return s.over(0, 5, 4, {s.M(a_lconj, a_n, l)}, {s.M(a_rconj, a_n, s.w[5])}, {a_cord});
  };
  EXPECT_FALSE(fill(g, objfun, 1, 0, a_n, s.w[6], coord(inside), 1, nullptr, shared).ok);
  EXPECT_TRUE(fill(g, objfun, 1, 0, a_n, s.w[6], coord(atend), 1, nullptr, shared).ok);
  // A slot of the verb's own is no shared slot.
  EXPECT_TRUE(fill(g, objfun, 1, 0, a_n, s.w[6], coord(inside), 1, nullptr, buy).ok);
}

}  // namespace
}  // namespace qx::entest
