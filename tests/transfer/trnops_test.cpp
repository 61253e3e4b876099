// The operations, run on one small tree: each case runs its forms on a
// fresh copy of m[a t[l1 * r1] b] and compares the result, the tree and
// the node list written out.
#include "tests/transfer/trntest.h"
#include "base/langblock.h"
#include "base/tokrec.h"
#include "transfer/tfatoms.h"

namespace qx::trntest {
namespace {

struct TrnOps : ::testing::Test, TrnHandle {
  tnode *m, *a, *t, *b, *l1, *r1;
  list* nodes = nullptr;
  term* bs = nullptr;
  void build() {
    m = N(L"m", 3, a_top);
    a = N(L"a", 1, a_subj);
    t = N(L"t", 4, a_obj);
    b = N(L"b", 6, a_iobj);
    l1 = N(L"l1", 2, a_subj);
    r1 = N(L"r1", 5, a_comp);
    tree(m, {a}, {t, b});
    tree(t, {l1}, {r1});
    nodes = L({m, a, t, l1, r1, b});
    bs = nullptr;
    a->features = Cons(PR(g), iCons(PR(g), tf_POS, A_t(PR(g), a_noun)),
                       Cons(PR(g), iCons(PR(g), tf_Number, A_t(PR(g), a_pl)),
                            Cons(PR(g), iCons(PR(g), tf_Gender, A_t(PR(g), a_f)), nullptr)));
    t->features = Cons(PR(g), iCons(PR(g), tf_POS, A_t(PR(g), a_verb)), nullptr);
  }
  tnode* named(cst n) {
    for (tnode* x : {m, a, t, b, l1, r1})
      if (text(x->term) == n) return x;
    return nullptr;
  }
  std::wstring value(int var) { return text(valv(var + kVarBase, bs)); }
};

TEST_F(TrnOps, OperationTable) {
  const struct {
    cst on;     // the current node
    cst forms;
    int want;
    cst tree;   // m's tree afterwards ("" = unchanged)
    // "vN=text" a binding, "feas:NODE=text" a feature list (pairs written
    // [attr value]), "nodes=..." the node list
    cst check;
  } kCases[] = {
      // cdelete: t's daughters take its place; t leaves the node list.
      {L"t", L"((cdelete))", 1, L"m[a * l1 r1 b]", L"nodes=m a l1 r1 b"},
      {L"m", L"((cdelete))", 0, L"", L"nodes=m a t l1 r1 b"},  // the top node has no mother
      {L"l1", L"((cdelete))", 1, L"m[a * t[* r1] b]", L""},     // a leaf simply goes
      // cadd builds a node; cm then puts it into its mother's list.
      {L"t", L"((cadd v1 (new) ((Number . sg)) this obj ()) (cm (head v1)))", 1, L"m[a * t[* (new)] b]",
       L"feas:(new)=([Number sg])"},
      {L"t", L"((cadd v1 (new) () this \"str\" ()) (ts v1 u))", 1, L"", L"nodes=(new) m a t l1 r1 b"},
      {L"t", L"((cadd x (new) () this obj ()))", 0, L"", L""},  // V must be a simple variable
      // cm refuses to make a node its own ancestor, and changes nothing.
      {L"t", L"((tnd >v1 (th m)) (cm (head v1)))", 0, L"", L""},
      // copynf: the noun's agreement pairs, shared, go to the front.
      {L"m", L"((tnd >v1 (th a)) (tnd >v2 (th b)) (copynf v1 v2))", 1, L"", L"feas:b=([Number pl] [Gender f])"},
      {L"m", L"((tnd >v1 (th t)) (tnd >v2 (th b)) (copynf v1 v2))", 0, L"", L""},  // t is no noun
      // Daughter patterns with list variables take the fewest nodes.
      {L"t", L"((tm (head *v1)))", 0, L"", L""},
      {L"t", L"((tm (*v1 head *v2)) (th *v1 l1) (th *v2 r1))", 1, L"", L""},
      {L"m", L"((tm (v1 head *v2)) (th v1 a))", 1, L"", L""},
      {L"m", L"((tm (*v1 head (v2 (tf ((POS . verb)))) *v3)) (th v2 t))", 1, L"", L""},
      {L"m", L"((tm (*v1 head (v2 (tf ((POS . noun)))) *v3)))", 0, L"", L""},
      // eval binds a double; dividing by zero fails.
      {L"m", L"((eval (+ 2 3) >v1))", 1, L"", L"v1=5.000000"},
      {L"m", L"((eval (* (- 7 1) 0.5) >v1))", 1, L"", L"v1=3.000000"},
      {L"m", L"((eval (/ 1 0) >v1))", 0, L"", L""},
      {L"m", L"((eval (% 4 2) >v1))", 1, L"", L"v1=1.000000"},
      {L"m", L"((eval (+ 2 3) v1))", 0, L"", L""},  // V must be a binding occurrence
      // Values, texts and lists.
      {L"m", L"((ccat abc d v1))", 1, L"", L"v1=abcd"},
      {L"m", L"((cest >v1 (in (the house)) s))", 1, L"", L"v1=(in (the houses))"},
      {L"m", L"((cconc (x y) (z) v1))", 1, L"", L"v1=(x y z)"},
      {L"m", L"((cunion (x y z) (y w) v1))", 1, L"", L"v1=(x z y w)"},
      {L"m", L"((ccat a b v2) (ccatt (x y) v2 v1))", 1, L"", L"v1=(x y ab)"},
      {L"m", L"((ti >v1) (ti 3) (ts top) (ts >v2))", 1, L"", L"v2=top"},
      // Feature tests and changes.
      {L"a", L"((tf ((Number . pl) (Person . F))))", 1, L"", L""},
      {L"a", L"((tf ((Number . F))))", 0, L"", L""},
      {L"a", L"((tf v1))", 1, L"", L"v1=([POS noun] [Number pl] [Gender f])"},
      {L"a", L"((cf1 (Number . sg)))", 1, L"", L"feas:a=([POS noun] [Number sg] [Gender f])"},
      {L"a", L"((cf1n (Number . sg)))", 1, L"", L"feas:a=([Number sg] [POS noun] [Number pl] [Gender f])"},
      {L"a", L"((cf1 ()))", 1, L"", L"feas:a=nil"},
      {L"a", L"((cf ((Case . obj) (Number v1))))", 1, L"", L"feas:a=([Case obj] [Number (v1)])"},
      {L"t", L"((tv ()) (cv ((Tense . past))))", 1, L"", L"feas:t=([Tense past])"},
      {L"a", L"((tv ()))", 0, L"", L""},
      {L"a", L"((tverb))", 0, L"", L""},  // as an operation it always fails
      // Terms, slots and the transformation list.
      {L"a", L"((th (>v1)))", 0, L"", L""},
      {L"a", L"((ch (the v9 house)) (th (the >v1 house)))", 1, L"m[(the () house) * t[l1 * r1] b]", L"v1=nil"},
      {L"a", L"((cs obj) (ts obj) (tmo obj this) (tmo obj >v1))", 0, L"", L""},
      {L"a", L"((cs obj) (tmo obj >v1) (teq v1 this))", 0, L"", L""},
      {L"a", L"((tmo subj >v1) (tnd >v2 (th m)) (teq v1 v2))", 1, L"", L""},
      {L"a", L"((teq 2 2))", 0, L"", L""},
      {L"a", L"((tnd >v1 (th a)) (teq this v1))", 1, L"", L""},
      // copyvf: with this as FROM no verb test; through a variable FROM must be a verb.
      {L"a", L"((tnd >v1 (th t)) (copyvf this v1))", 1, L"", L"feas:t=([Gender f] [Number pl] [POS verb])"},
      {L"t", L"((tnd >v1 (th a)) (copyvf v1 this))", 0, L"", L""},
      {L"a", L"((teq \"s\" \"s\") (teq (x >v1) (x y)))", 1, L"", L"v1=y"},
      {L"a", L"((caddtrans c) (caddtrans a) (caddtrans b) (caddtrans a) (cdeletetrans a) (ttrans c))", 1, L"",
       L"trans:a=(c b)"},
      {L"a", L"((cxf (p q)) (cxf1 r) (cxfdelete p) (txf q))", 1, L"", L"xf:a=(r q)"},
      {L"a", L"((tw))", 0, L"", L""},
      {L"a", L"((ptt x) (true) (tcut))", 1, L"", L""},
  };
  for (auto& c : kCases) {
    build();
    std::wstring before = dump(m);
    tnode* cur = named(c.on);
    ASSERT_NE(cur, nullptr) << u8(c.on);
    int got = run(c.forms, cur, &nodes, &bs);
    std::string what = u8(c.forms);
    EXPECT_EQ(got, c.want) << what;
    EXPECT_EQ(u8(dump(m)), u8(*c.tree ? c.tree : before.c_str())) << what;
    std::wstring chk = c.check;
    if (chk.empty()) continue;
    size_t eq = chk.find(L'=');
    std::wstring key = chk.substr(0, eq), want = chk.substr(eq + 1);
    if (key == L"nodes") {
      EXPECT_EQ(u8(names(nodes)), u8(want)) << what;
    } else if (key[0] == L'v') {
      EXPECT_EQ(u8(value(std::stoi(key.substr(1)))), u8(want)) << what;
    } else {
      size_t colon = key.find(L':');
      std::wstring field = key.substr(0, colon), who = key.substr(colon + 1);
      tnode* x = nullptr;
      for (list* l = nodes; l; l = l->next)
        if (text(static_cast<tnode*>(l->p)->term) == who) x = static_cast<tnode*>(l->p);
      ASSERT_NE(x, nullptr) << what;
      term* v = field == L"feas" ? x->features : field == L"trans" ? x->translist : x->xfeatures;
      EXPECT_EQ(u8(text(v)), u8(want)) << what;
    }
  }
}

// A deletion that cannot be completed changes nothing: here t has left
// its mother's list already.
TEST_F(TrnOps, HalfFailedDeletionLeavesTheTree) {
  build();
  m->daughters = L({a, m, b});
  std::wstring before = dump(m) + L"|" + dump(t);
  EXPECT_FALSE(trn_cdelete(g, t, &nodes));
  EXPECT_EQ(u8(dump(m) + L"|" + dump(t)), u8(before));
  EXPECT_EQ(l1->mother, t);
  EXPECT_EQ(u8(names(nodes)), "m a t l1 r1 b");
}

// The markup of a deleted node is not lost: it goes to the daughter after
// it (else the one before), or to the mother of a leaf; openings in front
// of the heir's own, closings after them, a shared token once.
TEST_F(TrnOps, DeletedNodesHandTheirMarkupOn) {
  auto tok = [&](int type, cst text) { return Mktoken(PR(g), type, 0, S(text), S(text), S(text), S(text), nullptr); };
  const struct {
    cst del, heir;
    bool dropright;  // t without its right daughter
  } rows[] = {{L"t", L"r1", false}, {L"t", L"l1", true}, {L"l1", L"t", false}, {L"a", L"m", false}};
  for (auto& r : rows) {
    build();
    if (r.dropright) t->daughters = L({l1, t});
    tnode* del = named(r.del);
    tnode* heir = named(r.heir);
    token *open = tok(lhili, L"<b>"), *close = tok(rhili, L"</b>"), *own = tok(lhili, L"<i>");
    del->lsticky = Mklist(PR(g), open, nullptr);
    del->rsticky = Mklist(PR(g), close, nullptr);
    heir->lsticky = Mklist(PR(g), own, Mklist(PR(g), open, nullptr));  // the opening shared already
    ASSERT_TRUE(trn_cdelete(g, del, &nodes)) << u8(r.del);
    ASSERT_EQ(length(heir->lsticky), 2) << u8(r.del);
    EXPECT_EQ(heir->lsticky->p, open) << u8(r.del);
    EXPECT_EQ(heir->lsticky->next->p, own) << u8(r.del);
    ASSERT_EQ(length(heir->rsticky), 1) << u8(r.del);
    EXPECT_EQ(heir->rsticky->p, close) << u8(r.del);
    EXPECT_EQ(del->lsticky, nullptr);
  }
}

}  // namespace
}  // namespace qx::trntest

namespace qx::trntest {
namespace {

// cadd numbers the new node above the sentence's words and copies the
// current node's markup; caddnm leaves the markup out.
TEST_F(TrnOps, NewNodesTakePositionAndMarkup) {
  build();
  LangBlock lbk{};
  lbk.posbase = 7;  // a six-word sentence
  g->lang = &lbk;
  t->lsticky = Mklist(PR(g), nullptr, nullptr);
  t->rsticky = Mklist(PR(g), nullptr, nullptr);
  ASSERT_TRUE(run(L"((cadd v1 (x) () v2 obj ()))", t, &nodes, &bs) == 0);  // v2 names no node
  ASSERT_TRUE(run(L"((cadd v1 (x) () this obj ()) (tnd >v3 (th m)) (caddnm v2 (y) () v3 obj (head v1)))", t, &nodes, &bs));
  tnode *x, *y;
  ASSERT_TRUE(getnd(g, bs, 1 + kVarBase, &x));
  ASSERT_TRUE(getnd(g, bs, 2 + kVarBase, &y));
  EXPECT_EQ(x->position, 8);
  EXPECT_EQ(y->position, 9);
  EXPECT_EQ(x->lsticky, t->lsticky);
  EXPECT_EQ(x->rsticky, t->rsticky);
  EXPECT_EQ(y->lsticky, nullptr);
  EXPECT_EQ(x->done + y->done, 2);
  EXPECT_EQ(x->mother, y);  // named by y's daughter spec
  EXPECT_EQ(y->mother, m);
  EXPECT_EQ(u8(names(nodes)), "(y) (x) m a t l1 r1 b");
  EXPECT_EQ(u8(dump(m)), "m[a * t[l1 * r1] b]");  // not in m's list until a cm puts it there
  g->lang = nullptr;
}

}  // namespace
}  // namespace qx::trntest

namespace qx::trntest {
namespace {

// The source tests look through the node's position at the parse net and
// at the tokens after a word boundary; a generated position has no word.
TEST_F(TrnOps, SourceSentenceTests) {
  tnode* w = N(1, a_subj, P(1, L"casa", 0));
  tnode* gen = N(9, a_subj);
  g->chart.nwords = 2;
  token* comma = Mktoken(PR(g), pntok, stok::comma, S(L","), S(L","), S(L","), S(L"c"), nullptr);
  g->chart.after[1] = Mklist(PR(g), comma, nullptr);
  list* ns = L({w, gen});
  const struct {
    tnode* on;
    cst form;
    int want;
  } kCases[] = {
      {w, L"(trsourcepunc ,)", 1},       {w, L"(tlsourcepunc ,)", 0},  {w, L"(trsourcetoktype pntok)", 1},
      {w, L"(trsourcetag c)", 1},        {w, L"(tsourceword casa)", 1}, {w, L"(tsourcecite (>v1))", 0},
      {w, L"(tsourcecite >v1)", 1},      {gen, L"(trsourcepunc ,)", 0}, {gen, L"(tsourceword casa)", 0},
  };
  for (auto& c : kCases) {
    term* b = nullptr;
    EXPECT_EQ(app_trans(g, T(c.form), c.on, &ns, &b), c.want) << u8(c.form);
  }
  g->chart.after[1] = nullptr;
  g->chart.nwords = 0;
}

}  // namespace
}  // namespace qx::trntest
