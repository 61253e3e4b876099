// Combination, pruning, coordination and selection with the toy grammar:
// pruning boundaries, the bracket, semicolon and markup costs, comma and
// pre-conjunction coordination, the penalties of a coordination, the
// partial cover and the incomplete parse, and the post-parse adjustment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/parser/toygram.h"

using namespace qxtest;

namespace {

// The phrase over lb..rb whose head word is word id h (any head: 0).
phrase* find(Toy& t, int lb, int rb, int h = 0) {
  for (list* l = t.c().phs[rb].head; l; l = l->next) {
    auto* p = static_cast<phrase*>(l->p);
    if (p->lb == lb && (!h || p->head->wid == h)) return p;
  }
  return nullptr;
}
// The coordination over lb..rb itself (not a phrase that took one in).
phrase* coord(Toy& t, int lb, int rb) {
  for (list* l = t.c().phs[rb].head; l; l = l->next) {
    auto* p = static_cast<phrase*>(l->p);
    if (p->lb != lb || !p->lmods || !p->rmods) continue;
    int ls = static_cast<mod*>(p->lmods->p)->slotat, rs = static_cast<mod*>(p->rmods->p)->slotat;
    if ((ls == a_lconj || ls == a_pconj) && rs == a_rconj && length(p->rmods) == 1) return p;
  }
  return nullptr;
}
double score(const phrase* p) { return p->cost + p->sizecost; }

TEST(Combine, FiveWordParses) {
  struct Row {
    const wchar_t* text;
    const wchar_t* head;
    int lmods, rmods;
  } rows[] = {{L"el gato come pescado", L"come", 1, 1},
              {L"el gato negro come pescado", L"come", 1, 1},
              {L"el gato duerme muy bien", L"duerme", 1, 2},
              {L"el gato come en casa", L"come", 1, 1},
              {L"Juan ve el perro negro", L"ve", 1, 1}};
  for (auto& r : rows) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(r.text)));
    Toy t;
    ASSERT_NE(t.parse(r.text), nullptr);
    phrase* p = t.best();
    EXPECT_GE(t.c().nparses, 1);
    EXPECT_STREQ(p->head->word, r.head);
    EXPECT_EQ(length(p->lmods), r.lmods);
    EXPECT_EQ(length(p->rmods), r.rmods);
  }
}

// goodphrase at a fresh key, in both index modes.
TEST(Combine, PruningBoundaries) {
  for (int indexed : {0, 1}) {
    SCOPED_TRACE(indexed);
    Toy t;
    sgh* g = t.g;
    pst(g)->memoindex = indexed;
    t.parse(L"gato");
    double d = pst(g)->prunedelta = 0.5;
    feaset hw = toy::fs(a_noun);
    auto offer = [&](double s, double credit = 0.0, double w = 0.0) {
      return goodphrase(g, 0, 1, nullptr, a_nop, nullptr, nullptr, 50, L"x", L"x", &hw, nullptr, credit, s, w);
    };
    EXPECT_EQ(offer(2.0), 1);  // first of its key: the memo's best is 2.0
    peval* m = getpeval(g, 0, 50, 1, a_noun);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->score, 2.0);
    EXPECT_EQ(offer(2.0 + d), 1);         // exactly best + D survives
    EXPECT_EQ(offer(2.0 + d + 1e-9), 0);  // just above it does not
    EXPECT_EQ(offer(2.6, 0.2), 1);        // the credit counts against the score
    EXPECT_EQ(offer(3.0, 0.0, 1.0), 1);   // a wider window from the evaluation
    // The memo keeps cost + sizecost, without the credit.
    EXPECT_EQ(offer(1.9, 0.5), 1);
    EXPECT_EQ(m->score, 1.9);
  }
}

TEST(Combine, PruningRemovesOnlyPhrasesAboveTheWindow) {
  for (int indexed : {0, 1}) {
    SCOPED_TRACE(indexed);
    Toy t;
    sgh* g = t.g;
    pst(g)->memoindex = indexed;
    t.parse(L"gato");
    pst(g)->prunedelta = 0.5;
    PChart& c = t.c();
    feaset hw = toy::fs(a_noun);
    wordframe* head = t.wph(1)->head;
    head->wid = 50;
    std::vector<phrase*> ps;
    for (double cost : {1.5, 1.5 + 1e-6, 3.0}) {
      phrase* p = mkphrase(g, head, &hw, nullptr, nullptr, nullptr, nullptr, 0.0, cost, 0.0, 0, 1);
      addphrase(g, p);
      ps.push_back(p);
    }
    ASSERT_EQ(goodphrase(g, 0, 1, nullptr, a_nop, nullptr, nullptr, 50, L"x", L"x", &hw, nullptr, 0.0, 3.0, 0.0), 1);
    ASSERT_EQ(goodphrase(g, 0, 1, nullptr, a_nop, nullptr, nullptr, 50, L"x", L"x", &hw, nullptr, 0.0, 1.0, 0.0), 1);
    // T = 1.0 + 0.5: the phrase at exactly 1.5 stays, those above go.
    std::vector<phrase*> left;
    for (list* l = c.phs[1].head; l; l = l->next)
      if (l->p != t.wph(1)) left.push_back(static_cast<phrase*>(l->p));
    EXPECT_EQ(left, std::vector<phrase*>{ps[0]});
    EXPECT_EQ(*c.phs[1].tail, nullptr);
  }
}

TEST(Combine, IndexGivesTheSamePhrases) {
  for (const wchar_t* s : {L"el gato negro come pescado en la casa y el perro ve el gato", L"Juan y María duermen"}) {
    std::vector<std::vector<double>> runs;
    for (int indexed : {0, 1}) {
      Toy t;
      pst(t.g)->memoindex = indexed;
      t.parse(s);
      std::vector<double> v;
      for (auto& l : t.c().phs)
        for (list* p = l.head; p; p = p->next) v.push_back(score(static_cast<phrase*>(p->p)));
      runs.push_back(v);
    }
    EXPECT_EQ(runs[0], runs[1]);
  }
}

TEST(Combine, BracketSemicolonAndMarkupCosts) {
  Toy plain;
  plain.parse(L"el gato come pescado");
  double base = score(plain.best());
  {
    Toy t;  // a left modifier followed by ")" it did not open
    t.parse(L"el gato ) come pescado");
    ASSERT_GE(t.c().nparses, 1);
    EXPECT_DOUBLE_EQ(score(t.best()), base + 5.0);
  }
  {
    Toy t;  // no slot is filled across ";"
    t.parse(L"el gato ; come pescado");
    EXPECT_EQ(find(t, 0, 4, 3), nullptr);
  }
  {
    Toy t;  // a subject inside a quotation that began before the verb's...
    static int open = 0;
    open = 0;
    pst(t.g)->sess.begmarkup = [](sgh*, const token* tk) { return tk->id == stok::dquote ? (open = 1) : 0; };
    pst(t.g)->sess.endmarkup = [](sgh*, const token* tk, cst* key, int) {
      if (tk->id != stok::dquote || !open) return 0;
      open = 0;
      *key = tk->tagname;
      return 1;
    };
    t.parse(L"el \" gato come \" pescado");
    ASSERT_GE(t.c().nparses, 1);
    phrase* np = find(t, 0, 2, 2);
    ASSERT_NE(np, nullptr);
    EXPECT_NE(find(t, 0, 3, 3), nullptr);
    EXPECT_DOUBLE_EQ(score(find(t, 0, 3, 3)) - score(find(plain, 0, 3, 3)), kSpanishSource ? 4.0 : 0.0);
  }
}

TEST(Coordination, CommaSeries) {
  Toy t;
  t.parse(L"gato , perro y casa");
  phrase* p = coord(t, 0, 4);
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p->head->word, L",");
  EXPECT_EQ(p->head->wid, 1 + 100);  // a separator conjunction: R.lb + 100
  EXPECT_TRUE(Hasffea(t.g, &p->fea, a_comcord));
  auto* r = static_cast<mod*>(p->rmods->p);
  EXPECT_EQ(r->slotat, a_rconj);
  EXPECT_STREQ(r->ph->head->word, L"y");  // the comma joins A to "B y C"
  EXPECT_EQ(static_cast<mod*>(p->lmods->p)->slotat, a_lconj);
}

TEST(Coordination, PreConjunctionReward) {
  Toy t;
  t.parse(L"ni gato ni perro");
  if (!kSpanishSource) {  // there only an adverb becomes the pre-conjunction
    EXPECT_EQ(coord(t, 0, 4), nullptr);
    EXPECT_NE(coord(t, 1, 4), nullptr);
    return;
  }
  phrase* p = coord(t, 0, 4);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(length(p->lmods), 2);
  auto* first = static_cast<mod*>(p->lmods->p);
  EXPECT_EQ(first->slotat, a_pconj);
  Toy u;  // the same conjuncts without the pre-conjunction
  u.parse(L"gato ni perro");
  phrase* q = coord(u, 0, 3);
  ASSERT_NE(q, nullptr);
  EXPECT_DOUBLE_EQ(p->cost, q->cost - 4.0);
}

TEST(Coordination, PenaltiesAsATable) {
  struct Row {
    const wchar_t* text;
    int lb, rb;
    double extra;  // cost of the coordination beyond its conjuncts'
  } rows[] = {
      {L"gato y perro", 0, 3, 0.0},           // same offsets
      {L"el gato y el perro", 0, 5, -1.0},    // heads at the same offset, the same determiner
      {L"el gato y perro", 0, 4, 1.5},        // 0.3 offset, 0.2 longer left, 1.0 left-position mask
      {L"gato , perro", 0, 2, 2.0},           // comma, whole segment, two nouns
      {L"Juan , niño", 0, 2, 0.0},            // a name and a common noun
      {L"gato , perro come", 0, 2, 4.0},      // comma, right conjunct not at a boundary
      {L"gato , y perro come", 0, 3, 1.0},    // a comma before a word conjunction
  };
  for (auto& r : rows) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(r.text)));
    Toy t;
    sgflag(t.g, SG_prune) = 0;
    t.parse(r.text);
    phrase* p = coord(t, r.lb, r.rb);
    ASSERT_NE(p, nullptr);
    auto* l = static_cast<mod*>(p->lmods->p)->ph;
    ASSERT_EQ(l->lb, r.lb);
    auto* rr = static_cast<mod*>(p->rmods->p)->ph;
    EXPECT_NEAR(p->cost - l->cost - rr->cost, r.extra, 1e-9);
    EXPECT_NEAR(p->sizecost, (l->sizecost + rr->sizecost + 2.0) * 0.1, 1e-12);
  }
}

TEST(Coordination, SemicolonOnlyAtSegmentEnd) {
  Toy t;
  t.parse(L"gato ; perro");
  phrase* p = coord(t, 0, 2);
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p->head->word, L";");
  Toy u;
  u.parse(L"gato ; perro come");
  EXPECT_EQ(coord(u, 0, 2), nullptr);
}

// A complement after "(" cannot fill an obligatory slot; an optional
// complement and an adjunct can.
TEST(Combine, OpeningBracketBlocksOnlyObligatorySlots) {
  const struct {
    const wchar_t* text;
    int lb, rb, head;
    bool made;
  } rows[] = {
      {L"gato en casa", 1, 3, 2, true},         {L"gato en ( casa )", 1, 3, 2, false},
      {L"gato come ( pescado )", 1, 3, 2, true}, {L"gato ( negro )", 0, 2, 1, true},
  };
  for (auto& r : rows) {
    Toy t;
    t.parse(r.text);
    EXPECT_EQ(find(t, r.lb, r.rb, r.head) != nullptr, r.made) << testing::PrintToString(std::wstring(r.text));
  }
}

// With prunesupw off a support-word phrase stays when a better phrase of
// its key prunes the others; with it on it goes like them.
TEST(Combine, PruningKeepsSupportWordPhrasesWhenAsked) {
  for (int keep : {0, 1}) {
    SCOPED_TRACE(keep);
    Toy t;
    sgh* g = t.g;
    t.parse(L"gato");
    pst(g)->prunedelta = 0.5;
    sgflag(g, SG_prunesupw) = keep ? 0 : 1;
    feaset hw = toy::fs(a_noun);
    wordframe* head = t.wph(1)->head;
    head->wid = 50;
    term* sw = Cons(PR(g), A_t(PR(g), a_supportw), nullptr);
    phrase* plain = mkphrase(g, head, &hw, nullptr, nullptr, nullptr, nullptr, 0.0, 3.0, 0.0, 0, 1);
    phrase* support = mkphrase(g, head, &hw, sw, nullptr, nullptr, nullptr, 0.0, 3.0, 0.0, 0, 1);
    addphrase(g, plain);
    addphrase(g, support);
    ASSERT_EQ(goodphrase(g, 0, 1, nullptr, a_nop, nullptr, nullptr, 50, L"x", L"x", &hw, nullptr, 0.0, 3.0, 0.0), 1);
    ASSERT_EQ(goodphrase(g, 0, 1, nullptr, a_nop, nullptr, nullptr, 50, L"x", L"x", &hw, nullptr, 0.0, 1.0, 0.0), 1);
    std::vector<phrase*> left;
    for (list* l = t.c().phs[1].head; l; l = l->next)
      if (l->p != t.wph(1)) left.push_back(static_cast<phrase*>(l->p));
    EXPECT_EQ(left, keep ? std::vector<phrase*>{support} : std::vector<phrase*>{});
  }
}

// A segment that begins with a conjunction: one phrase with only a right
// conjunct when the rest is one satisfied phrase, none when an obligatory
// slot of it is open.
TEST(Coordination, SegmentBeginningWithAConjunction) {
  for (const wchar_t* s : {L"y gato", L"y en"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(s)));
    Toy t;
    t.parse(s);
    phrase* got = nullptr;
    for (list* l = t.c().phs[2].head; l; l = l->next) {
      auto* p = static_cast<phrase*>(l->p);
      if (p->lb == 0 && p->head->wid == 1) got = p;
    }
    if (s[2] == L'e') {  // "en" wants its object
      EXPECT_EQ(got, nullptr);
      continue;
    }
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->lmods, nullptr);
    ASSERT_EQ(length(got->rmods), 1);
    auto* r = static_cast<mod*>(got->rmods->p);
    EXPECT_EQ(r->slotat, a_rconj);
    EXPECT_STREQ(r->ph->head->word, L"gato");
    EXPECT_DOUBLE_EQ(got->cost, r->ph->cost);
  }
}

// A coordination takes a further conjunct on its right only in the listed
// cases: "gato y perro y casa" joins gato to "perro y casa", never
// "gato y perro" to casa.
TEST(Coordination, CoordinatedLeftConjunctTakesNoFurtherConjunct) {
  Toy t;
  sgflag(t.g, SG_prune) = 0;
  t.parse(L"gato y perro y casa");
  int joined = 0;
  for (list* l = t.c().phs[5].head; l; l = l->next) {
    auto* p = static_cast<phrase*>(l->p);
    if (p->lb != 0 || !p->lmods || static_cast<mod*>(p->lmods->p)->slotat != a_lconj) continue;
    phrase* left = static_cast<mod*>(p->lmods->p)->ph;
    EXPECT_FALSE(Hasffea(t.g, &left->fea, a_cord)) << "a coordination took casa";
    ++joined;
  }
  EXPECT_GT(joined, 0);
}

// With usesgtb on, a conjunction that the treebank does not give as the
// mother of both conjunct heads yields no coordination.
TEST(Coordination, TreebankMothersDecideWithUsesgtb) {
  const struct {
    int usesgtb, mother1, mother3;
    bool made;
  } rows[] = {{0, 3, 3, true}, {1, 2, 2, true}, {1, -1, 2, true}, {1, 3, 2, false}, {1, 2, 1, false}};
  for (auto& r : rows) {
    Toy t;
    sgflag(t.g, SG_usesgtb) = r.usesgtb;
    Net* n = pnet(t.g);
    n->tbmother[1] = r.mother1;  // gato
    n->tbmother[3] = r.mother3;  // perro
    t.parse(L"gato y perro");
    EXPECT_EQ(coord(t, 0, 3) != nullptr, r.made) << r.usesgtb << " " << r.mother1 << " " << r.mother3;
  }
}

// ---- Grammar hooks and treebank constraints in combination ----

bool cites(const phrase* p, cst w) { return p && p->head && p->head->cit && std::wcscmp(p->head->cit, w) == 0; }

// A phrase the grammar calls a post-conjunct ("bien" here) joins the phrase
// that ends where it begins, as that phrase's right modifier, when postcord
// accepts the pair.
TEST(Combine, PostConjunctsJoinWhereTheGrammarAccepts) {
  const struct {
    bool ispost, accept, made;
  } rows[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (auto& r : rows) {
    Toy t;
    GramOps& o = grammar(t.g)->ops;
    o.ispostconj = r.ispost ? +[](sgh*, phrase* p) { return cites(p, L"bien") ? 1 : 0; }
                            : +[](sgh*, phrase*) { return 0; };
    o.postcord = r.accept ? +[](sgh*, phrase* l, int, phrase*) { return feapos(&l->fea) == a_noun ? 1 : 0; }
                          : +[](sgh*, phrase*, int, phrase*) { return 0; };
    t.parse(L"gato bien");
    phrase* joined = nullptr;
    for (list* l = t.c().phs[2].head; l && !joined; l = l->next) {
      auto* p = static_cast<phrase*>(l->p);
      if (p->lb == 0 && p->rmods && static_cast<mod*>(p->rmods->p)->slotat == a_postconj) joined = p;
    }
    EXPECT_EQ(joined != nullptr, r.made) << r.ispost << r.accept;
    if (joined) {
      EXPECT_TRUE(cites(joined, L"gato"));
      EXPECT_TRUE(cites(static_cast<mod*>(joined->rmods->p)->ph, L"bien"));
    }
  }
}

// An adjunct slot is filled by its first option that fits; the later
// options of the slot make no second phrase.
TEST(Combine, AnAdjunctSlotTakesItsFirstFittingOption) {
  Toy t;
  int en = 0;
  ASSERT_TRUE(lookat(t.g, L"en", &en));
  Adslot(t.g, a_nadj, 2, L"a ==> adj", L"en ==> adj");
  t.parse(L"gato negro");
  std::vector<int> opts;
  for (list* l = t.c().phs[2].head; l; l = l->next) {
    auto* p = static_cast<phrase*>(l->p);
    if (p->lb != 0 || !cites(p, L"gato")) continue;
    for (list* m = p->rmods; m; m = m->next)
      if (static_cast<mod*>(m->p)->slotat == a_nadj) opts.push_back(static_cast<mod*>(m->p)->optat);
  }
  ASSERT_EQ(opts.size(), 1u);
  EXPECT_NE(opts[0], en);
}

// The adjunct fills of "gato" by "negro" in the slot (over the two words).
int adjunct_fills(Toy& t, int slotat) {
  int n = 0;
  for (list* l = t.c().phs[2].head; l; l = l->next) {
    auto* p = static_cast<phrase*>(l->p);
    if (p->lb != 0 || !cites(p, L"gato")) continue;
    for (list* m = p->rmods; m; m = m->next) n += static_cast<mod*>(m->p)->slotat == slotat;
  }
  return n;
}

// Marks the head a pronoun as it takes the filler.
int marks_head(sgh* g, int, int, slot*, int, term*, int, phrase*, phrase* h, feaset*, feaset*, phrase**, list**,
               list**, list**, list**, double*, double*) {
  int pron = 0;
  if (lookat(g, L"pron", &pron)) Addffea(g, &h->fea, pron);
  return 1;
}

// The adjunct options tried are those whose mask tests pass with the
// phrases as they stand when each is tried: after a slot's options were
// replaced on the same handle, and after a filler changed the head's
// features for the slots after its own.
TEST(Combine, AdjunctOptionsFollowThePhrasesAsTheyStand) {
  {
    Toy t;
    t.parse(L"gato negro");
    EXPECT_GE(adjunct_fills(t, a_nadj), 1);
    Adslot(t.g, a_nadj, 1, L"av ==> adv");
    t.parse(L"gato negro");
    EXPECT_EQ(adjunct_fills(t, a_nadj), 0);
    Adslot(t.g, a_nadj, 1, L"a ==> adj");
    t.parse(L"gato negro");
    EXPECT_GE(adjunct_fills(t, a_nadj), 1);
  }
  static const int kSlots[] = {a_nadj, a_nposs, -1};
  const struct {
    FillFn nadj;
    bool nposs;
  } rows[] = {{toy::anyside, false}, {marks_head, true}};
  for (auto& r : rows) {
    Toy t;
    set_adjslots(t.g, a_noun, kSlots);
    Adslot(t.g, a_nposs, 1, L"a ==> adj < pron");
    set_gramfun(t.g, a_nadj, r.nadj);
    set_gramfun(t.g, a_nposs, toy::anyside);
    t.parse(L"gato negro");
    EXPECT_GE(adjunct_fills(t, a_nadj), 1) << r.nposs;
    EXPECT_EQ(adjunct_fills(t, a_nposs) > 0, r.nposs);
  }
}

// A slot of many options, the fitting one at position fit of n, with a
// second fitting option after it: the first fills, once, whether the
// noun's adjunct options (n and one in each of its other two slots) are
// numbered into plans (up to 64) or tested one by one.
TEST(Combine, ManyAdjunctOptionsStillTakeTheFirstFittingOne) {
  const struct {
    int n, fit;
  } rows[] = {{2, 0}, {62, 60}, {63, 61}, {63, 0}, {80, 78}};
  for (auto& r : rows) {
    Toy t;
    int a = 0;
    ASSERT_TRUE(lookat(t.g, L"a", &a));
    list* opts = nullptr;
    list** tail = &opts;
    for (int i = 0; i < r.n; ++i) {
      cst text = i == r.fit ? L"a ==> adj" : i == r.fit + 1 ? L"en ==> adj" : L"av ==> adv";
      *tail = Mklist(&t.g->PptStorage, Slotopt(t.g, text), nullptr);
      tail = &(*tail)->next;
    }
    t.g->gtabs->adjopts[a_nadj] = opts;
    ++t.g->gtabs->adjgen;
    t.parse(L"gato negro");
    std::vector<int> got;
    for (list* l = t.c().phs[2].head; l; l = l->next) {
      auto* p = static_cast<phrase*>(l->p);
      if (p->lb != 0 || !cites(p, L"gato")) continue;
      for (list* m = p->rmods; m; m = m->next)
        if (static_cast<mod*>(m->p)->slotat == a_nadj) got.push_back(static_cast<mod*>(m->p)->optat);
    }
    ASSERT_EQ(got.size(), 1u) << r.n << " options, fitting at " << r.fit;
    EXPECT_EQ(got[0], a) << r.n << " options, fitting at " << r.fit;
  }
}

// With usesgtb on, the treebank's mother and slot of a word bind its fills:
// "pescado" (word 4) is the object of "come" (word 3) only when the
// treebank gives it no other mother and no other slot.
TEST(Combine, TreebankMotherAndSlotBindTheFills) {
  const struct {
    int usesgtb, mother, slotat;
    bool parsed;
  } rows[] = {{0, 2, a_subj, true}, {1, -1, -1, true}, {1, 3, -1, true}, {1, 2, -1, false},
              {1, -1, a_obj, true}, {1, -1, a_subj, false}, {1, 3, a_obj, true}};
  for (auto& r : rows) {
    Toy t;
    sgflag(t.g, SG_usesgtb) = r.usesgtb;
    Net* n = pnet(t.g);
    n->tbmother[4] = r.mother;
    n->tbslot[4] = r.slotat;
    t.parse(L"el gato come pescado");
    EXPECT_EQ(t.c().nparses > 0, r.parsed) << r.usesgtb << " " << r.mother << " " << r.slotat;
  }
}

// ---- Selection ----

TEST(Selection, IncompleteParseCoversGreedily) {
  Toy t;
  t.parse(L"el gato perro");  // two nouns: nothing joins them
  EXPECT_EQ(t.c().nparses, 0);
  phrase* p = t.best();
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p->head->word, L"incomplete");
  EXPECT_EQ(p->head->wid, 4);  // N + 1
  EXPECT_EQ(feapos(&p->fea), a_incomplete);
  EXPECT_EQ(p->lmods, nullptr);
  ASSERT_EQ(length(p->rmods), 2);
  auto* last = static_cast<mod*>(p->rmods->p);  // rightmost first
  auto* first = static_cast<mod*>(p->rmods->next->p);
  EXPECT_EQ(last->slotat, a_u);
  EXPECT_EQ(last->optat, a_nop);
  EXPECT_EQ(first->ph->lb, 0);
  EXPECT_EQ(first->ph->rb, 2);
  EXPECT_EQ(last->ph->lb, 2);
  EXPECT_DOUBLE_EQ(p->cost, 0.1 * (first->ph->cost + last->ph->cost));
  EXPECT_EQ(p->sizecost, 0.0);
  EXPECT_EQ(p->eval, 0.0);
}

TEST(Selection, EqualCoverScoresTakeTheLater) {
  Toy t;
  t.parse(L"gato perro");
  list* cover = nullptr;
  findbestpartial(t.g, 0, 2, &cover);
  ASSERT_EQ(length(cover), 2);
  EXPECT_EQ(static_cast<phrase*>(cover->p)->lb, 0);
  EXPECT_EQ(static_cast<phrase*>(cover->next->p)->lb, 1);
}

// A noun modified by a passive participle that still has its object
// slot open, and a verb whose infinitive complement takes its subject.
struct Frames : Toy {
  phrase* word(int n, int pos, cst w, const std::vector<int>& slots) {
    token* tk = Mktoken(PR(g), wordtok, 0, Mkst(SR(g), w), Mkst(SR(g), w), Mkst(SR(g), w), Mkst(SR(g), w), nullptr);
    feaset f = toy::fs(static_cast<uint32_t>(pos));
    list *open = nullptr, *frame = nullptr;
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
      slot* s = mkslot(g, *it, n, nullptr, 0, nullptr, nullptr);
      s->datum = Mklist(PR(g), s, nullptr);
      open = Mklist(PR(g), s, open);
      frame = Mklist(PR(g), mkslotph(g, s, nullptr), frame);
    }
    wordframe* wf = mkwordframe(g, n, wordtok, 0, tk->word, tk->word, tk->word, nullptr, tk->word, tk->word, nullptr,
                                &f, nullptr, nullptr, nullptr, n - 1, n, nullptr, nullptr, frame);
    return mkphrase(g, wf, &f, nullptr, open, nullptr, nullptr, 0, 0, 0, n - 1, n);
  }
  mod* md(int slotat, int optat, phrase* p, list* datum = nullptr) {
    return mkmod(g, slotat, datum, optat, &p->fea, p);
  }
  static phrase* filler(phrase* p, int slotat) {
    for (list* l = p->head->frame; l; l = l->next) {
      auto* e = static_cast<slotph*>(l->p);
      if (e->sl->slotat == slotat) return e->ph;
    }
    return nullptr;
  }
};

TEST(Selection, ParticipleGapAndControl) {
  Frames t;
  sgh* g = t.g;
  phrase* casa = t.word(1, a_noun, L"casa", {});
  phrase* vista = t.word(2, a_verb, L"vista", {a_subj, a_obj});
  casa->rmods = Mklist(PR(g), t.md(a_nadj, a_en, vista), nullptr);
  adjustphrase(g, casa);
  EXPECT_EQ(Frames::filler(vista, a_obj), casa);

  phrase* juan = t.word(1, a_noun, L"Juan", {});
  phrase* quiere = t.word(2, a_verb, L"quiere", {a_subj, a_comp});
  phrase* comer = t.word(3, a_verb, L"comer", {a_subj});
  slot* subj = static_cast<slot*>(quiere->slots->p);
  slot* comp = static_cast<slot*>(quiere->slots->next->p);
  quiere->lmods = Mklist(PR(g), t.md(a_subj, a_n, juan, subj->datum), nullptr);
  quiere->rmods = Mklist(PR(g), t.md(a_comp, a_n, comer, comp->datum), nullptr);
  adjustphrase(g, quiere);
  EXPECT_EQ(Frames::filler(quiere, a_subj), juan);
  EXPECT_EQ(Frames::filler(quiere, a_comp), comer);
  EXPECT_EQ(Frames::filler(comer, a_subj), juan);  // the controller handed down
}

// A word no phrase of the cover starts at is passed over on its own: the
// incomplete parse goes on with the phrases after it.
TEST(Selection, AnUncoveredWordIsSkippedAlone) {
  Toy t;
  grammar(t.g)->ops.topeval = +[](sgh*, phrase* p) { return cites(p, L"muy") ? 0 : 1; };
  t.parse(L"gato muy perro");
  phrase* p = t.best();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(feapos(&p->fea), a_incomplete);
  std::vector<int> lbs;
  for (list* l = p->rmods; l; l = l->next) lbs.push_back(static_cast<mod*>(l->p)->ph->lb);
  EXPECT_EQ(lbs, (std::vector<int>{2, 0}));  // rightmost first
}

// A participle modifying a noun (nadj, option en) associates its first
// open object slot with the noun; another option or no object slot, nothing.
TEST(Selection, HeadfillGivesAParticiplesObjectItsNoun) {
  int n = 0;
  const struct {
    bool en;
    std::vector<int> slots;
    bool assoc;
  } rows[] = {{true, {a_subj, a_obj}, true}, {false, {a_subj, a_obj}, false}, {true, {a_subj}, false}};
  for (auto& r : rows) {
    Frames t;
    sgh* g = t.g;
    ASSERT_TRUE(lookat(g, L"n", &n));
    phrase* casa = t.word(1, a_noun, L"casa", {});
    phrase* vista = t.word(2, a_verb, L"vista", r.slots);
    casa->rmods = Mklist(PR(g), t.md(a_nadj, r.en ? a_en : n, vista), nullptr);
    list* assoc = nullptr;
    mkslotfillassoc(g, &assoc, casa);
    bool found = false;
    for (list* l = assoc; l; l = l->next) {
      auto* e = static_cast<slotph*>(l->p);
      found = found || (e->sl && e->sl->slotat == a_obj && e->ph == casa);
    }
    EXPECT_EQ(found, r.assoc) << r.en << " " << r.slots.size();
  }
}

TEST(Selection, ReflexiveAgreement) {
  Toy t;
  sgh* g = t.g;
  struct Code {
    const wchar_t* name;
    uint32_t bit;
  } codes[] = {{L"pers1", 0x10000}, {L"pers2", 0x20000}, {L"pers3", 0x40000}};
  for (auto& c : codes) {
    int at = 0;
    ASSERT_TRUE(lookat(g, c.name, &at));
    feaset f = toy::fs(c.bit);
    setfeacode(g, at, &f, &f);
  }
  auto np = [&](uint32_t bits) {
    feaset f = toy::fs(a_noun | bits);
    return mkphrase(g, nullptr, &f, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 1);
  };
  struct Row {
    uint32_t x, s;
    int agree;
  } rows[] = {
      {0x10000 | toyf::sg, 0x10000 | toyf::sg, 1}, {0x10000 | toyf::sg, 0x10000 | toyf::pl, 0},
      {0x10000 | toyf::sg, 0x40000 | toyf::sg, 0}, {0x20000 | toyf::pl, 0x20000 | toyf::pl, 1},
      {0x40000 | toyf::sg, toyf::sg, 1},           {0x40000 | toyf::sg, toyf::pl, 0},
      {0x40000 | toyf::sg, toyf::pron | 0x10000, 0},
  };
  for (auto& r : rows) EXPECT_EQ(reflagr(g, np(r.x), np(r.s)), r.agree) << std::hex << r.x << " " << r.s;
}

std::vector<std::string>* g_order = nullptr;
int hook_second(sgh* g, int k, phrase*) {
  g_order->push_back("second " + std::to_string(k) + (pnet(g)->top ? " net" : ""));
  return 1;
}
int hook_transfer(sgh*, int k, phrase*) {
  g_order->push_back("transfer " + std::to_string(k));
  return 1;
}

TEST(Selection, ProcessparseHookOrder) {
  Toy t;
  std::vector<std::string> order;
  g_order = &order;
  t.g->hooks.before_parse = hook_second;
  t.g->hooks.per_parse = hook_transfer;
  sgflag(t.g, SG_do_sghook) = 1;
  t.parse(L"el gato come pescado");
  EXPECT_EQ(order, (std::vector<std::string>{"second 1 net", "transfer 1"}));
  EXPECT_EQ(length(t.c().parses.head), 1);  // collected before the hooks
  g_order = nullptr;
}

}  // namespace
