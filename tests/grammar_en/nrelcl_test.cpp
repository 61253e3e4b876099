// The English relative-clause fillers over hand-made segments: a clause
// opened by a relative word (the man who I saw), the contact clause (the
// book she wrote) and the clause whose subject stands first (the book the
// man read), each as (head, clause, punctuation, option) -> answer, cost.
#include <memory>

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

// Builds "[det] head [punct] [W] [subj] verb" and answers H and F: H the
// head with its determiner, F the verb with W and the subject as its left
// modifiers (W outermost).
struct Clause {
  cst det = nullptr;  // the head's determiner, or null
  Wd head{};
  Wd rel{};           // the relative phrase W; null text: none
  int relslot = a_obj;
  Wd subj{};          // the clause's own subject; null text: none
  Wd verb{};
  int punct = 0;
  bool detindef = false;
};

struct Built {
  phrase *H = nullptr, *F = nullptr;
  int hpos = 0, vpos = 0, relpos = 0, subjpos = 0;
};

Built build(std::unique_ptr<NSeg>& s, EnHandle& h, const Clause& c) {
  std::vector<Wd> ws;
  if (c.det) ws.push_back({c.det, a_det, c.detindef ? std::vector<int>{a_indef} : std::vector<int>{}});
  ws.push_back(c.head);
  if (c.punct == stok::comma) ws.push_back({L","});
  if (c.punct == stok::hyphen) ws.push_back({L"-"});
  if (c.rel.text) ws.push_back(c.rel);
  if (c.subj.text) ws.push_back(c.subj);
  ws.push_back(c.verb);
  s = std::make_unique<NSeg>(h, ws);
  Built b;
  int n = 0;
  if (c.det) ++n;
  b.hpos = ++n;
  if (c.rel.text) b.relpos = ++n;
  if (c.subj.text) b.subjpos = ++n;
  b.vpos = ++n;
  b.H = c.det ? s->over(0, b.hpos, b.hpos, {s->M(a_ndet, a_dt, s->w[1])}, {}, {a_le1, a_le3}) : s->w[b.hpos];
  std::vector<mod*> lm;
  if (b.relpos) lm.push_back(s->M(c.relslot, a_n, s->w[b.relpos]));
  if (b.subjpos) lm.push_back(s->M(a_subj, a_n, s->w[b.subjpos]));
  list* l = nullptr;
  for (auto it = lm.rbegin(); it != lm.rend(); ++it) l = Mklist(PR(h.g), *it, l);
  phrase* v = s->w[b.vpos];
  feaset f = v->fea;
  if (!lm.empty()) Addffea(h.g, &f, a_le1);
  b.F = mkphrase(h.g, v->head, &f, nullptr, nullptr, l, nullptr, 0, 0, 0, b.hpos, b.vpos);
  return b;
}

const Wd kMan{L"man", a_noun, {a_cn, a_sg, a_h}};
const Wd kMen{L"men", a_noun, {a_cn, a_pl, a_h}, L"man"};
const Wd kBook{L"book", a_noun, {a_cn, a_sg}};
const Wd kWho{L"who", a_noun, {a_pron, a_wh}};
const Wd kI{L"I", a_noun, {a_pron, a_perspron, a_sg}};
const Wd kShe{L"she", a_noun, {a_pron, a_perspron, a_sg}};
const Wd kSaw{L"saw", a_verb, {a_vfin, a_vpast, a_vsubj, a_sg, a_pl}, L"see"};
const Wd kRuns{L"runs", a_verb, {a_vfin, a_vpres, a_vsubj, a_sg}, L"run"};
const Wd kCame{L"came", a_verb, {a_vfin, a_vpast, a_vsubj, a_sg, a_pl}, L"come"};
const Wd kWrote{L"wrote", a_verb, {a_vfin, a_vpast, a_vsubj, a_sg, a_pl}, L"write"};

TEST(EnNrel, RelativeWordOpensTheClause) {
  struct Row {
    const char* name;
    Clause c;
    int ok;
    double cost;
  } rows[] = {
      {"the man who I saw", {L"the", kMan, kWho, a_obj, kI, kSaw}, 1, 1.0},
      {"the book that she wrote", {L"the", kBook, {L"that", a_noun, {a_pron}}, a_obj, kShe, kWrote}, 1, 1.0},
      {"the house where she lives",
       {L"the", {L"house", a_noun, {a_cn, a_sg}}, {L"where", a_adv, {a_wh}}, a_vadv, kShe,
        {L"lives", a_verb, {a_vfin, a_vpres, a_vsubj, a_sg}, L"live"}},
       1, 1.0},
      // The relative subject agrees with the noun: +5 without a shared number.
      {"the men who runs", {L"the", kMen, kWho, a_subj, {}, kRuns}, 1, 6.0},
      {"the men who came", {L"the", kMen, kWho, a_subj, {}, kCame}, 1, 1.0},
      {"the men whom she sees",
       {L"the", kMen, {L"whom", a_noun, {a_pron, a_wh}, L"who"}, a_obj, kShe,
        {L"sees", a_verb, {a_vfin, a_vpres, a_vsubj, a_sg}, L"see"}},
       1, 1.0},
      {"the book what she wrote", {L"the", kBook, {L"what", a_noun, {a_pron, a_wh}}, a_obj, kShe, kWrote}, 0, 0},
      {"the day when she came",
       {L"the", {L"day", a_noun, {a_cn, a_sg, a_tm}}, {L"when", a_adv, {a_wh}}, a_vadv, kShe, kCame}, 1, 1.0},
      {"the book when she came", {L"the", kBook, {L"when", a_adv, {a_wh}}, a_vadv, kShe, kCame}, 0, 0},
      // A number takes no who-clause; "one" does, and gains the pronoun's -1.
      {"five who came", {nullptr, {L"five", a_noun, {a_num, a_pl}}, kWho, a_subj, {}, kCame}, 0, 0},
      {"one who came", {nullptr, {L"one", a_noun, {a_num, a_sg}}, kWho, a_subj, {}, kCame}, 1, 0.0},
      {"someone who came", {nullptr, {L"someone", a_noun, {a_pron, a_indef, a_sg}}, kWho, a_subj, {}, kCame}, 1, 0.0},
      {"he who came", {nullptr, {L"he", a_noun, {a_pron, a_perspron, a_sg}}, kWho, a_subj, {}, kCame}, 1, 2.0},
      // After punctuation "who" wants a person.
      {"the man, who I saw", {L"the", kMan, kWho, a_obj, kI, kSaw, stok::comma}, 1, 1.0},
      {"the book, who I saw", {L"the", kBook, kWho, a_obj, kI, kSaw, stok::comma}, 1, 2.0},
      {"the man who is", {L"the", kMan, kWho, a_subj, {}, {L"is", a_verb, {a_vfin, a_vpres, a_vsubj, a_sg}, L"be"}},
       1, 5.0},
      // A semicolon shuts the clause out; a hyphen that also stands right
      // before the clause costs 2 more.
      {"the man; who I saw", {L"the", kMan, kWho, a_obj, kI, kSaw, stok::semicolon}, 0, 0},
      {"the man - who I saw", {L"the", kMan, kWho, a_obj, kI, kSaw, stok::hyphen}, 1, 3.0},
      {"today who came", {nullptr, {L"today", a_noun, {a_tm, a_tma, a_sg}}, kWho, a_subj, {}, kCame}, 0, 0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    std::unique_ptr<NSeg> s;
    Built b = build(s, h, r.c);
    auto o = fill(h.g, nrelfun, r.c.punct, a_fin, b.F, b.H, 1.0, 1);
    EXPECT_EQ(o.ok, r.ok) << r.name;
    if (o.ok && r.ok) {
      EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.name;
    }
  }
}

TEST(EnNrel, RelativePhraseShapes) {
  struct Row {
    const char* name;
    bool prep;     // W is "in" with the noun phrase as its object
    cst det;       // the determiner inside the noun phrase; null: the object is "which"
    bool detwh;
    int ok;
    double cost;
  } rows[] = {
      {"the room whose door I saw", false, L"whose", true, 1, 1.0},
      {"the room which door I saw", false, L"which", true, 0, 0},
      {"the room in which I sat", true, nullptr, false, 1, 1.0},
      // A noun phrase as the preposition's object needs a wh determiner: +1.
      {"the room in whose corner I sat", true, L"whose", true, 1, 2.0},
      {"the room in the corner I sat", true, L"the", false, 0, 0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    std::vector<Wd> ws{{L"the", a_det, {}}, {L"room", a_noun, {a_cn, a_sg}}};
    if (r.prep) ws.push_back({L"in", a_prep, {}});
    if (!r.det) {
      ws.push_back({L"which", a_noun, {a_pron, a_wh}});
    } else {
      ws.push_back({r.det, a_det, r.detwh ? std::vector<int>{a_wh} : std::vector<int>{}});
      ws.push_back({L"corner", a_noun, {a_cn, a_sg}});
    }
    ws.push_back(kI);
    ws.push_back(kSaw);
    NSeg s(h, ws);
    int n = static_cast<int>(s.w.size()) - 1;  // the verb
    phrase* H = s.over(0, 2, 2, {s.M(a_ndet, a_dt, s.w[1])}, {}, {a_le1, a_le3});
    int o0 = r.prep ? 4 : 3;  // first word of the relative noun phrase
    phrase* np = !r.det ? s.w[o0] : s.over(o0 - 1, o0 + 1, o0 + 1, {s.M(a_ndet, a_dt, s.w[o0])}, {}, {a_le1});
    phrase* W = r.prep ? s.over(2, np->rb, 3, {}, {s.M(a_objprep, a_n, np)}, {a_ri1}) : np;
    phrase* F = s.over(2, n, n, {s.M(r.prep ? a_vprep : a_obj, a_n, W), s.M(a_subj, a_n, s.w[n - 1])}, {}, {a_le1});
    auto o = fill(h.g, nrelfun, 0, a_fin, F, H, 1.0, 1);
    EXPECT_EQ(o.ok, r.ok) << r.name;
    if (o.ok && r.ok) {
      EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.name;
    }
  }
}

TEST(EnNrel, HeadsAndClausesRefused) {
  // The second word of a split contraction (who's) heading the clause with
  // nothing after it, and a noun still owing its preposition's object.
  {
    EnHandle h;
    std::unique_ptr<NSeg> s;
    Built b = build(s, h, {L"the", kMan, kWho, a_subj, {}, {L"is", a_verb, {a_vfin, a_vsubj, a_sg}, L"be"}});
    h.g->chart.wtok[b.vpos]->tagname = h.S(L"");
    EXPECT_EQ(fill(h.g, nrelfun, 0, a_fin, b.F, b.H, 1.0, 1).ok, 0);
    Addffea(h.g, &b.F->fea, a_ri1);
    EXPECT_EQ(fill(h.g, nrelfun, 0, a_fin, b.F, b.H, 1.0, 1).ok, 1) << "the man who's here";
  }
  {
    EnHandle h;
    std::unique_ptr<NSeg> s;
    Built b = build(s, h, {L"the", kMan, kWho, a_obj, kI, kSaw});
    EXPECT_EQ(fill(h.g, nrelfun, 0, a_fin, b.F, b.H, 1.0, 1).ok, 1);
    s->open(b.H, a_objprep, 1, {a_n});
    EXPECT_EQ(fill(h.g, nrelfun, 0, a_fin, b.F, b.H, 1.0, 1).ok, 0);
    s->open(b.F, a_obj, 1, {a_n});
    b.H->slots = nullptr;
    EXPECT_EQ(fill(h.g, nrelfun, 0, a_fin, b.F, b.H, 1.0, 1).ok, 0) << "the clause must be satisfied";
  }
}

TEST(EnNrel, ContactClauseAndThat) {
  struct Row {
    const char* name;
    Clause c;
    int optat;
    int ok;
    double cost;
  } rows[] = {
      // the, not indefinite: -1.
      {"the book she wrote", {L"the", kBook, {}, a_obj, kShe, kWrote}, a_bfin, 1, 0.0},
      {"any book she wrote", {L"any", kBook, {}, a_obj, kShe, kWrote, 0, true}, a_bfin, 1, 1.0},
      {"the book, she wrote", {L"the", kBook, {}, a_obj, kShe, kWrote, stok::comma}, a_bfin, 0, 0},
      // A subject that is a common noun: +1, +2 more after a bare singular head.
      {"the book people read",
       {L"the", kBook, {}, a_obj, {L"people", a_noun, {a_cn, a_pl}},
        {L"read", a_verb, {a_vfin, a_vpast, a_vsubj, a_pl}}},
       a_bfin, 1, 3.0},
      {"the day Monday came",
       {L"the", {L"day", a_noun, {a_cn, a_sg, a_tm}}, {}, a_obj, {L"Monday", a_noun, {a_propn, a_tm, a_sg}}, kCame},
       a_bfin, 0, 0},
      {"the book wrote", {L"the", kBook, {}, a_obj, {}, kWrote}, a_bfin, 0, 0},
      {"the man who I saw, as a contact clause", {L"the", kMan, kWho, a_obj, kI, kSaw}, a_bfin, 0, 0},
      {"the day that, a that-clause",
       {L"the", {L"day", a_noun, {a_cn, a_sg, a_tm}}, {}, a_obj, {},
        {L"that", a_thatconj, {}}},
       a_thatc, 1, 0.0},
      {"the day, that", {L"the", {L"day", a_noun, {a_cn, a_sg, a_tm}}, {}, a_obj, {}, {L"that", a_thatconj, {}},
                         stok::comma},
       a_thatc, 1, 1.0},
      {"then that", {nullptr, {L"then", a_noun, {a_tm}}, {}, a_obj, {}, {L"that", a_thatconj, {}}}, a_thatc, 0, 0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    std::unique_ptr<NSeg> s;
    Built b = build(s, h, r.c);
    auto o = fill(h.g, nrelfun, r.c.punct, r.optat, b.F, b.H, 1.0, 1);
    EXPECT_EQ(o.ok, r.ok) << r.name;
    if (o.ok && r.ok) {
      EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.name;
    }
  }
  // "a" before the noun: only a noun that takes such clauses (tmrel) may.
  for (bool tmrel : {false, true}) {
    EnHandle h;
    std::unique_ptr<NSeg> s;
    Wd time{L"time", a_noun, {a_cn, a_sg}};
    if (tmrel) time.feas.push_back(a_tmrel);
    Clause c{L"a", time, {}, a_obj, kShe, kCame};
    Built b = build(s, h, c);
    s->w[1]->head->sense = h.S(L"a");
    auto o = fill(h.g, nrelfun, 0, a_bfin, b.F, b.H, 1.0, 1);
    EXPECT_EQ(o.ok, tmrel ? 1 : 0) << "a time she came, tmrel " << tmrel;
  }
}

// the book the man read: F's subject first, its object left for the noun.
TEST(EnNrela, SubjectFirstClauses) {
  struct Row {
    const char* name;
    cst det;   // the head's determiner
    Wd head;
    cst sdet;  // the subject's determiner
    Wd subj;
    int punct;
    int ok;
    double cost;
  } rows[] = {
      {"the book the man read", L"the", kBook, L"the", kMan, 0, 1, 1.0},
      {"the book man read", L"the", kBook, nullptr, kMan, 0, 0, 0},
      {"books he read", nullptr, {L"books", a_noun, {a_cn, a_pl}}, nullptr, kShe, 0, 1, 1.0},
      {"book he read", nullptr, kBook, nullptr, kShe, 0, 0, 0},
      {"something he read", nullptr, {L"something", a_noun, {a_pron, a_indef, a_sg}}, nullptr, kShe, 0, 1, 1.0},
      {"those he read", nullptr, {L"those", a_noun, {a_pron, a_pl}}, nullptr, kShe, 0, 1, 1.0},
      {"it he read", nullptr, {L"it", a_noun, {a_pron, a_perspron, a_sg}}, nullptr, kShe, 0, 0, 0},
      {"that he read", nullptr, {L"that", a_noun, {a_pron, a_indef, a_sg}}, nullptr, kShe, 0, 0, 0},
      {"all the man read", nullptr, {L"all", a_noun, {a_pron, a_indef, a_pl}}, L"the", kMan, 0, 1, 2.0},
      {"five the man read", nullptr, {L"five", a_noun, {a_num, a_pl}}, L"the", kMan, 0, 1, 1.0},
      {"five he read", nullptr, {L"five", a_noun, {a_num, a_pl}}, nullptr, kShe, 0, 1, 1.0},
      {"the book, the man read", L"the", kBook, L"the", kMan, stok::comma, 0, 0},
      {"the book five read", L"the", kBook, nullptr, {L"five", a_noun, {a_num, a_pl}}, 0, 0, 0},
      {"the book one read", L"the", kBook, nullptr, {L"one", a_noun, {a_num, a_sg}}, 0, 1, 1.0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    std::vector<Wd> ws;
    if (r.det) ws.push_back({r.det, a_det, {}});
    ws.push_back(r.head);
    if (r.punct == stok::comma) ws.push_back({L","});
    if (r.sdet) ws.push_back({r.sdet, a_det, {}});
    ws.push_back(r.subj);
    ws.push_back({L"read", a_verb, {a_vfin, a_vpast, a_vsubj, a_sg, a_pl}});
    NSeg s(h, ws);
    int hp = r.det ? 2 : 1, sp = hp + (r.sdet ? 2 : 1), vp = sp + 1;
    phrase* H = r.det ? s.over(0, hp, hp, {s.M(a_ndet, a_dt, s.w[1])}, {}, {a_le1, a_le3}) : s.w[hp];
    phrase* S = r.sdet ? s.over(hp, sp, sp, {s.M(a_ndet, a_dt, s.w[hp + 1])}, {}, {a_le1, a_le3}) : s.w[sp];
    phrase* F = s.over(hp, vp, vp, {s.M(a_subj, a_n, S)}, {}, {a_le1});
    s.open(F, a_obj, 1, {a_n});
    auto o = fill(h.g, nrelafun, r.punct, a_fin, F, H, 1.0, 1);
    EXPECT_EQ(o.ok, r.ok) << r.name;
    if (o.ok && r.ok) {
      EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.name;
    }
  }
}

TEST(EnNrela, GapAndSurroundings) {
  // F must leave its object (or, after a noun, its predicate) open.
  struct Row {
    const char* name;
    int slotat;    // the open slot of F, -1 for none
    bool hpron;    // the head is "something"
    bool bracket;  // an opening bracket stands before F
    int ok;
  } rows[] = {
      {"the book the man read", a_obj, false, false, 1},
      {"the book the man read it", -1, false, false, 0},
      {"the book the man is, a predicate", a_pred, false, false, 1},
      {"something the man is, a predicate", a_pred, true, false, 0},
      {"the book (the man read", a_obj, false, true, 0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    std::vector<Wd> ws;
    if (r.hpron) ws.push_back({L"something", a_noun, {a_pron, a_indef, a_sg}});
    else ws.push_back({L"the", a_det, {}}), ws.push_back(kBook);
    if (r.bracket) ws.push_back({L"("});
    ws.push_back({L"the", a_det, {}});
    ws.push_back(kMan);
    ws.push_back({L"read", a_verb, {a_vfin, a_vpast, a_vsubj, a_sg, a_pl}});
    NSeg s(h, ws);
    int hp = r.hpron ? 1 : 2;
    phrase* H = r.hpron ? s.w[1] : s.over(0, 2, 2, {s.M(a_ndet, a_dt, s.w[1])}, {}, {a_le1, a_le3});
    phrase* S = s.over(hp, hp + 2, hp + 2, {s.M(a_ndet, a_dt, s.w[hp + 1])}, {}, {a_le1, a_le3});
    phrase* F = s.over(hp, hp + 3, hp + 3, {s.M(a_subj, a_n, S)}, {}, {a_le1});
    if (r.slotat >= 0) s.open(F, r.slotat, 1, {a_n});
    EXPECT_EQ(fill(h.g, nrelafun, 0, a_fin, F, H, 1.0, 1).ok, r.ok) << r.name;
  }
}

}  // namespace
}  // namespace qx
