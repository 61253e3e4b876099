// The English fillers of the phrases after a noun that are no relative
// clauses, over hand-made segments: infinitive and participle phrases (a
// man to trust, the people living here), the noun's own complements and
// postposed adjective-like phrases, as (head, phrase, punctuation, option)
// -> answer, cost.
#include "base/feas.h"
#include "base/tokrec.h"
#include "grammar_en/fillers.h"
#include "tests/grammar_en/nounfix.h"

namespace qx {
namespace {

using entest::EnHandle;
using entest::noun::fill;
using entest::noun::NSeg;
using entest::noun::Wd;

// "[det] head [punct] word [next]": H the head with its determiner, and
// the word as a one-word F. The rows add modifiers where they need them.
struct Two {
  cst det = nullptr;
  Wd head{};
  Wd word{};
  Wd next{};  // a word after F; null text: none
  int punct = 0;
};

struct Seg2 {
  NSeg s;
  phrase *H, *F;
  int hp, fp;
  Seg2(EnHandle& h, const Two& t) : s(h, words(t)) {
    hp = t.det ? 2 : 1;
    fp = hp + 1;
    H = t.det ? s.over(0, hp, hp, {s.M(a_ndet, a_dt, s.w[1])}, {}, {a_le1, a_le3}) : s.w[hp];
    F = s.w[fp];
  }
  static std::vector<Wd> words(const Two& t) {
    std::vector<Wd> ws;
    if (t.det) ws.push_back({t.det, a_det, {}});
    ws.push_back(t.head);
    if (t.punct == stok::comma) ws.push_back({L","});
    if (t.punct == stok::hyphen) ws.push_back({L"-"});
    if (t.punct == stok::lparen) ws.push_back({L"("});
    ws.push_back(t.word);
    if (t.next.text) ws.push_back(t.next);
    return ws;
  }
};

const Wd kMan{L"man", a_noun, {a_cn, a_sg, a_h}};
const Wd kPeople{L"people", a_noun, {a_cn, a_pl, a_h}};
const Wd kHere{L"here", a_adv, {a_locadv}};
const Wd kWay{L"way", a_noun, {a_cn, a_sg}};
const Wd kMeeting{L"meeting", a_noun, {a_cn, a_sg}};

TEST(EnNnfvp, InfinitivesAfterTheNoun) {
  struct Row {
    const char* name;
    Two t;  // word: "to"; next: the verb
    int punct;
    int ok;
    double cost;
  } rows[] = {
      {"a man to trust", {L"a", kMan}, 0, 1, 2.0},
      {"someone to trust", {nullptr, {L"someone", a_noun, {a_pron, a_indef, a_sg}}}, 0, 1, 1.0},
      // A wh head without punctuation: -1.
      {"what to trust", {nullptr, {L"what", a_noun, {a_pron, a_wh}}}, 0, 1, 0.0},
      {"John to trust", {nullptr, {L"John", a_noun, {a_propn, a_sg}}}, 0, 1, 3.0},
      {"it to trust", {nullptr, {L"it", a_noun, {a_pron, a_perspron, a_sg}}}, 0, 0, 0},
      {"those to trust", {nullptr, {L"those", a_noun, {a_pron, a_pl}}}, 0, 1, 2.0},
      {"a man, to trust", {L"a", kMan}, stok::comma, 1, 3.0},
      {"five to trust", {nullptr, {L"five", a_noun, {a_num, a_pl}}}, 0, 1, 3.0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    Two t = r.t;
    t.word = {L"to", a_infto, {}};
    t.next = {L"trust", a_verb, {a_vinf}};
    t.punct = r.punct;
    Seg2 g2(h, t);
    NSeg& s = g2.s;
    phrase* F = s.over(g2.hp, g2.fp + 1, g2.fp, {}, {s.M(a_tocomp, a_binf, s.w[g2.fp + 1])}, {a_ri1});
    auto o = fill(h.g, nnfvpfun, r.punct, a_inf, F, g2.H, 1.0, 1);
    EXPECT_EQ(o.ok, r.ok) << r.name;
    if (o.ok && r.ok) {
      EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.name;
    }
  }
  // "to do" as the auxiliary's own infinitive is no postmodifier; an
  // open obligatory slot other than an object refuses.
  for (int k = 0; k < 2; ++k) {
    EnHandle h;
    Seg2 g2(h, {L"a", kMan, {L"to", a_infto, {}}, {L"do", a_verb, {a_vinf}, nullptr, k ? L"do2" : L"do1"}});
    NSeg& s = g2.s;
    phrase* F = s.over(2, 4, 3, {}, {s.M(a_tocomp, a_binf, s.w[4])}, {a_ri1});
    EXPECT_EQ(fill(h.g, nnfvpfun, 0, a_inf, F, g2.H, 1.0, 1).ok, k) << "sense " << k;
    if (k) {
      s.open(F, a_pred, 1, {a_a});
      EXPECT_EQ(fill(h.g, nnfvpfun, 0, a_inf, F, g2.H, 1.0, 1).ok, 0) << "an open predicate";
    }
  }
}

TEST(EnNnfvp, PresentParticiples) {
  struct Row {
    const char* name;
    Two t;
    bool here;      // F takes "here" as a right modifier
    bool fnoun;     // F's word has a noun reading as well
    int ok;
    double cost;
  } rows[] = {
      {"the people living here", {L"the", kPeople, {L"living", a_verb, {a_ving}, L"live"}, kHere}, true, false, 1, 1.0},
      {"the people living", {L"the", kPeople, {L"living", a_verb, {a_ving}, L"live"}}, false, false, 1, 1.0},
      // A gerund that could be a noun, with nothing after it: +1.
      {"the people living, a noun too", {L"the", kPeople, {L"living", a_verb, {a_ving}, L"live"}}, false, true, 1,
       2.0},
      // A time noun +1; "being" alone +5.
      {"the time being",
       {L"the", {L"time", a_noun, {a_cn, a_sg, a_tm}}, {L"being", a_verb, {a_ving}, L"be"}}, false, false, 1, 7.0},
      {"John living here", {nullptr, {L"John", a_noun, {a_propn, a_sg}}, {L"living", a_verb, {a_ving}, L"live"}, kHere},
       true, false, 0, 0},
      {"that living here", {nullptr, {L"that", a_noun, {a_pron, a_sg}}, {L"living", a_verb, {a_ving}, L"live"}, kHere},
       true, false, 1, 2.0},
      {"it living here", {nullptr, {L"it", a_noun, {a_pron, a_perspron}}, {L"living", a_verb, {a_ving}, L"live"}, kHere},
       true, false, 0, 0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    Seg2 g2(h, r.t);
    NSeg& s = g2.s;
    if (r.fnoun) s.reading(g2.fp, a_noun, {a_cn, a_sg});
    phrase* F = r.here ? s.over(g2.hp, g2.fp + 1, g2.fp, {}, {s.M(a_vadv, a_av, s.w[g2.fp + 1])}, {a_ri1}) : g2.F;
    auto o = fill(h.g, nnfvpfun, 0, a_ing, F, g2.H, 1.0, 1);
    EXPECT_EQ(o.ok, r.ok) << r.name;
    if (o.ok && r.ok) {
      EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.name;
    }
  }
}

TEST(EnNnfvp, PastParticiplesAndPunctuation) {
  // F: "arrested" with its object open for the noun, alone or with "by
  // police" as its agent.
  struct Row {
    const char* name;
    cst det;
    bool agent;
    int punct;
    bool adjpass;  // "arrested" also an adjective reading with adjpass
    int ok;
    double cost;
  } rows[] = {
      {"the man arrested", L"the", false, 0, false, 1, 2.0},
      {"a man arrested", L"a", false, 0, false, 1, 4.0},
      // An agent and no by-slot left open: -2.
      {"the man arrested by police", L"the", true, 0, false, 1, -1.0},
      {"the man, arrested by police", L"the", true, stok::comma, false, 1, 0.0},
      {"the man, arrested", L"the", false, stok::comma, false, 1, 4.0},
      // A hyphen +3, +3 more when it stands right before the participle.
      {"the man - arrested by police", L"the", true, stok::hyphen, false, 1, 5.0},
      {"the man: arrested by police", L"the", true, stok::colon, false, 1, 1.0},
      {"the man arrested, adjpass", L"the", false, 0, true, 0, 0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    std::vector<Wd> ws{{r.det, a_det, {}}, kMan};
    if (r.punct == stok::comma) ws.push_back({L","});
    if (r.punct == stok::hyphen) ws.push_back({L"-"});
    ws.push_back({L"arrested", a_verb, {a_ven, a_vpast}, L"arrest"});
    if (r.agent) {
      ws.push_back({L"by", a_prep, {}});
      ws.push_back({L"police", a_noun, {a_cn, a_pl}});
    }
    NSeg s(h, ws);
    const int fp = 3;  // punctuation takes no word position
    if (r.adjpass) s.reading(fp, a_adj, {a_adjpass});
    phrase* H = s.over(0, 2, 2, {s.M(a_ndet, a_dt, s.w[1])}, {}, {a_le1, a_le3});
    phrase* F = s.w[fp];
    if (r.agent) {
      phrase* by = s.over(fp, fp + 2, fp + 1, {}, {s.M(a_objprep, a_n, s.w[fp + 2])}, {a_ri1});
      F = s.over(2, fp + 2, fp, {}, {s.M(a_subj, a_agent, by)}, {a_ri1});
    }
    s.open(F, a_obj, 1, {a_n});
    auto o = fill(h.g, nnfvpfun, r.punct, a_en, F, H, 1.0, 1);
    EXPECT_EQ(o.ok, r.ok) << r.name;
    if (o.ok && r.ok) {
      EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.name;
    }
  }
  // The participle may leave its object for the noun, not its preposition's.
  for (int slotat : {a_obj, a_objprep, a_subj}) {
    EnHandle h;
    Seg2 g2(h, {L"the", kMan, {L"arrested", a_verb, {a_ven, a_vpast}, L"arrest"}});
    g2.s.open(g2.F, slotat, 1, {a_n});
    EXPECT_EQ(fill(h.g, nnfvpfun, 0, a_en, g2.F, g2.H, 1.0, 1).ok, slotat == a_obj) << slotat;
  }
}

TEST(EnNnfvp, ReachAndNumbers) {
  // Past ten words between the noun and its end, each word costs 0.2.
  EnHandle h;
  std::vector<Wd> ws{kPeople};
  for (int i = 0; i < 13; ++i) ws.push_back({L"x", a_noun, {}});
  ws.push_back({L"living", a_verb, {a_ving}, L"live"});
  NSeg s(h, ws);
  phrase* H = s.over(0, 14, 1, {}, {}, {a_ri1});
  auto o = fill(h.g, nnfvpfun, 0, a_ing, s.w[15], H, 1.0, 1);
  EXPECT_EQ(o.ok, 1);
  EXPECT_DOUBLE_EQ(o.cost, 1.0 + 0.2 * 3);
  // A number written in digits takes a participle at +3, a word at +1.
  for (int type : {wordtok, numtok}) {
    EnHandle h2;
    Seg2 g2(h2, {nullptr, {L"5", a_noun, {a_num, a_pl}}, {L"living", a_verb, {a_ving}, L"live"}});
    g2.H->head->toktype = type;
    auto n = fill(h2.g, nnfvpfun, 0, a_ing, g2.F, g2.H, 1.0, 1);
    EXPECT_DOUBLE_EQ(n.cost, type == wordtok ? 2.0 : 4.0);
  }
}

TEST(EnNobj, ComplementsOfTheNoun) {
  // F after a bare "capital", with its object when the row names one.
  // nobj is a complement slot: the fill starts at 0.
  struct Row {
    const char* name;
    Wd word;
    Wd obj;      // F's objprep filler (a preposition F); null text: none
    int optat;
    int side;
    int punct;
    int ok;
    double cost;
  } rows[] = {
      // A bare head and a bare preposition: -1, and -2 more for option n.
      {"the capital of France", {L"of", a_prep, {}}, {L"France", a_noun, {a_propn, a_sg}}, a_n, 1, 0, 1, -3.0},
      {"of France the capital", {L"of", a_prep, {}}, {L"France", a_noun, {a_propn, a_sg}}, a_n, 0, 0, 0, 0},
      {"the capital on Monday, lo", {L"on", a_prep, {}}, {L"Monday", a_noun, {a_propn, a_tm}}, a_lo, 1, 0, 1, 1.0},
      {"the capital out, a particle", {L"out", a_prep, {}}, {}, a_lo, 1, 0, 1, -1.0},
      {"the capital of, no object", {L"of", a_prep, {}}, {}, a_lo, 1, 0, 0, 0},
      {"the fact that", {L"that", a_thatconj, {}}, {}, a_thatc, 1, 0, 1, 0.0},
      {"the fact, that", {L"that", a_thatconj, {}}, {}, a_thatc, 1, stok::comma, 1, 2.0},
      {"the need for", {L"for", a_forto, {}}, {}, a_ft, 1, 0, 1, -1.0},
      {"the plan to", {L"to", a_infto, {}}, {}, a_inf, 1, 0, 1, 0.0},
      {"the plan, to", {L"to", a_infto, {}}, {}, a_inf, 1, stok::comma, 1, 2.0},
      {"the word, unquoted", {L"yes", a_noun, {}}, {}, a_qt, 1, 0, 0, 0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    std::vector<Wd> ws{{L"capital", a_noun, {a_cn, a_sg}}};
    if (r.punct == stok::comma) ws.push_back({L","});
    ws.push_back(r.word);
    if (r.obj.text) ws.push_back(r.obj);
    NSeg s(h, ws);
    phrase* F = r.obj.text ? s.over(1, 3, 2, {}, {s.M(a_objprep, a_n, s.w[3])}, {a_ri1}) : s.w[2];
    auto o = fill(h.g, nobjfun, r.punct, r.optat, F, s.w[1], 0.0, r.side);
    EXPECT_EQ(o.ok, r.ok) << r.name;
    if (o.ok && r.ok) {
      EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.name;
    }
  }
}

TEST(EnNobj, ClausesWhAndOpenSlots) {
  // the fact he left: the words before the clause's verb cost 0.2 each,
  // and a head without a left modifier 0.8.
  {
    EnHandle h;
    NSeg s(h, {{L"the", a_det, {}}, {L"fact", a_noun, {a_cn, a_sg, a_thatcpref}}, {L"he", a_noun, {a_pron}},
               {L"left", a_verb, {a_vfin, a_vsubj}, L"leave"}});
    phrase* H = s.over(0, 2, 2, {s.M(a_ndet, a_dt, s.w[1])}, {}, {a_le1, a_le3});
    phrase* F = s.over(2, 4, 4, {s.M(a_subj, a_n, s.w[3])}, {}, {a_le1});
    auto o = fill(h.g, nobjfun, 0, a_fin, F, H, 0.0, 1);
    EXPECT_EQ(o.ok, 1);
    EXPECT_DOUBLE_EQ(o.cost, 0.2 + 2.0);  // one word before the verb; thatcpref
    EXPECT_DOUBLE_EQ(fill(h.g, nobjfun, 0, a_fin, F, s.w[2], 0.0, 1).cost, 0.2 + 0.8 + 2.0);
    EXPECT_EQ(fill(h.g, nobjfun, stok::comma, a_fin, F, H, 0.0, 1).ok, 0) << "a comma before the first right modifier";
  }
  // the capital of which: the wh goes up to the head.
  {
    EnHandle h;
    NSeg s(h, {{L"capital", a_noun, {a_cn, a_sg}}, {L"of", a_prep, {}}, {L"which", a_noun, {a_pron, a_wh}}});
    phrase* F = s.over(1, 3, 2, {}, {s.M(a_objprep, a_n, s.w[3])}, {a_ri1, a_wh});
    auto o = fill(h.g, nobjfun, 0, a_n, F, s.w[1], 0.0, 1);
    EXPECT_EQ(o.ok, 1);
    EXPECT_TRUE(Hasffea(h.g, &o.hf, a_wh));
  }
  // A particle without right modifiers is taken at once, an open slot or
  // not; another option wants F satisfied, except at a colon at the end.
  {
    EnHandle h;
    NSeg s(h, {{L"way", a_noun, {a_cn, a_sg}}, {L"out", a_prep, {a_partf}}});
    s.open(s.w[2], a_objprep, 1, {a_n});
    EXPECT_EQ(fill(h.g, nobjfun, 0, a_pt, s.w[2], s.w[1], 0.0, 1).ok, 1);
    EXPECT_EQ(fill(h.g, nobjfun, 0, a_thatc, s.w[2], s.w[1], 0.0, 1).ok, 0);
    h.g->chart.lastpunct = stok::colon;
    EXPECT_EQ(fill(h.g, nobjfun, 0, a_thatc, s.w[2], s.w[1], 0.0, 1).ok, 1);
  }
}

TEST(EnNadjp, PostposedAdjectives) {
  struct Row {
    const char* name;
    Two t;
    bool fnoun;  // the adjective's word has a noun reading as well
    int ok;
    double cost;
  } rows[] = {
      {"the people present", {L"the", kPeople, {L"present", a_adj, {a_post}}}, false, 1, 1.0},
      // A noun reading of the adjective: +2.
      {"the people present, a noun too", {L"the", kPeople, {L"present", a_adj, {a_post}}}, true, 1, 3.0},
      {"something new", {nullptr, {L"something", a_noun, {a_pron, a_indef, a_sg}}, {L"new", a_adj, {}}}, false, 1,
       1.0},
      {"it new", {nullptr, {L"it", a_noun, {a_pron, a_perspron}}, {L"new", a_adj, {}}}, false, 0, 0},
      {"those present", {nullptr, {L"those", a_noun, {a_pron, a_pl}}, {L"present", a_adj, {a_post}}}, false, 1, 1.0},
      {"a person available", {L"a", kMan, {L"available", a_adj, {}}}, false, 0, 0},
      // A compound citation form: +1.
      {"a meeting ad hoc", {L"a", kMeeting, {L"ad hoc", a_adj, {}}}, false, 1, 2.0},
      {"the people, present", {L"the", kPeople, {L"present", a_adj, {a_post}}, {}, stok::comma}, false, 1, 2.0},
      {"the people (present", {L"the", kPeople, {L"present", a_adj, {a_post}}, {}, stok::lparen}, false, 1, 1.0},
      {"a man (available", {L"a", kMan, {L"available", a_adj, {}}, {}, stok::lparen}, false, 0, 0},
      {"the people - present", {L"the", kPeople, {L"present", a_adj, {a_post}}, {}, stok::hyphen}, false, 0, 0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    Seg2 g2(h, r.t);
    if (r.fnoun) g2.s.reading(g2.fp, a_noun, {a_cn, a_sg});
    auto o = fill(h.g, nadjpfun, r.t.punct, a_a, g2.F, g2.H, 1.0, 1);
    EXPECT_EQ(o.ok, r.ok) << r.name;
    if (o.ok && r.ok) {
      EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.name;
    }
  }
  // the only person available: "the" and "only" before the noun let any
  // adjective follow it.
  EnHandle h;
  NSeg s(h, {{L"the", a_det, {}}, {L"only", a_adj, {}}, kMan, {L"available", a_adj, {}}});
  phrase* H = s.over(0, 3, 3, {s.M(a_ndet, a_dt, s.w[1]), s.M(a_nadj, a_a, s.w[2])}, {}, {a_le1, a_le3});
  auto o = fill(h.g, nadjpfun, 0, a_a, s.w[4], H, 1.0, 1);
  EXPECT_EQ(o.ok, 1);
  EXPECT_DOUBLE_EQ(o.cost, 1.0);
  // An adjective whose only right modifier is its adjunct prepositional phrase.
  NSeg s2(h, {{L"something", a_noun, {a_pron, a_indef}}, {L"new", a_adj, {}}, {L"at", a_prep, {}},
              {L"noon", a_noun, {a_tm}}});
  phrase* pp = s2.over(2, 4, 3, {}, {s2.M(a_objprep, a_n, s2.w[4])}, {a_ri1});
  phrase* F = s2.over(1, 4, 2, {}, {s2.M(a_aprep, a_p, pp)}, {a_ri1});
  EXPECT_EQ(fill(h.g, nadjpfun, 0, a_a, F, s2.w[1], 1.0, 1).ok, 0);
}

TEST(EnNadjp, NumbersAdverbsAndNouns) {
  struct Row {
    const char* name;
    Two t;
    int optat;
    int ok;
    double cost;
  } rows[] = {
      {"we two", {nullptr, {L"we", a_noun, {a_pron, a_perspron, a_pl}}, {L"two", a_noun, {a_num, a_pl}}}, a_num, 1,
       1.0},
      {"John, 35", {nullptr, {L"John", a_noun, {a_propn, a_sg, a_h}}, {L"35", a_noun, {a_num, a_pl}}, {}, stok::comma},
       a_num, 1, 1.0},
      {"the book 35", {L"the", {L"book", a_noun, {a_cn, a_sg}}, {L"35", a_noun, {a_num, a_pl}}}, a_num, 0, 0},
      // A postposed adverb: -0.5; a finite verb next: +1 instead.
      {"the people here", {L"the", kPeople, {L"here", a_adv, {a_post}}}, a_av, 1, 0.5},
      {"the people here go",
       {L"the", kPeople, {L"here", a_adv, {a_post}}, {L"go", a_verb, {a_vfin, a_pl}}}, a_av, 1, 2.0},
      {"the year before", {L"the", {L"year", a_noun, {a_cn, a_tm}}, {L"before", a_adv, {a_tmadv}}}, a_av, 1, 0.5},
      {"the man before", {L"the", kMan, {L"before", a_adv, {a_tmadv}}}, a_av, 0, 0},
      {"the people, here", {L"the", kPeople, {L"here", a_adv, {a_post}}, {}, stok::comma}, a_av, 0, 0},
      {"the way out", {L"the", kWay, {L"out", a_prep, {a_partf}}}, a_p, 1, 3.0},
      {"the way out going",
       {L"the", kWay, {L"out", a_prep, {a_partf}}, {L"going", a_verb, {a_ving}}}, a_p, 0, 0},
      {"the meeting today", {L"the", kMeeting, {L"today", a_noun, {a_tma, a_tm}}}, a_n, 1, 1.0},
      {"the meeting, today", {L"the", kMeeting, {L"today", a_noun, {a_tma, a_tm}}, {}, stok::comma}, a_n, 1, 4.0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    Seg2 g2(h, r.t);
    auto o = fill(h.g, nadjpfun, r.t.punct, r.optat, g2.F, g2.H, 1.0, 1);
    EXPECT_EQ(o.ok, r.ok) << r.name;
    if (o.ok && r.ok) {
      EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.name;
    }
  }
  // the day before the war: an adverb that is also a preposition before a
  // noun phrase reads better as the preposition (+2).
  EnHandle h;
  Seg2 g2(h, {L"the", {L"day", a_noun, {a_cn, a_tm}}, {L"before", a_adv, {a_tmadv}}, {L"the", a_det, {}}});
  g2.s.reading(g2.fp, a_prep, {});
  auto o = fill(h.g, nadjpfun, 0, a_av, g2.F, g2.H, 1.0, 1);
  EXPECT_EQ(o.ok, 1);
  EXPECT_DOUBLE_EQ(o.cost, 2.5);
}

}  // namespace
}  // namespace qx
