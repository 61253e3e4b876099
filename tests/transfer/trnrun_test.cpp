// The transformation interpreter: the control forms' truth table, node
// arguments, the done flags shared by same-named entries, and a
// transformation that would not end.
#include <array>
#include <ostream>

#include "tests/transfer/trntest.h"

namespace qx::trntest {
namespace {

struct TrnRun : ::testing::Test, TrnHandle {
  // m[a m b]: the top node m between its daughters a and b.
  tnode* m = N(L"m", 2, a_top);
  tnode* a = N(L"a", 1, a_subj);
  tnode* b = N(L"b", 3, a_obj);
  list* nodes = nullptr;
  TrnRun() {
    tree(m, {a}, {b});
    nodes = L({m, a, b});
  }
  // Stores entries as the loader does (name, body text).
  void entry(cst name, cst body) {
    TranTable* t = tab();
    t->names[t->count] = Mkst(&g->PstStorage, name);
    t->bodies[t->count] = T(body);
    ++t->count;
    t->names[t->count] = emptyst();
  }
  // A fresh m[a m b] and one body stored under two names, for a run alone.
  std::array<tnode*, 3> fresh_tree(cst body, list** ns) {
    tab()->count = 0;
    tnode* x = N(L"m", 2, a_top);
    tnode* y = N(L"a", 1, a_subj);
    tnode* z = N(L"b", 3, a_obj);
    tree(x, {y}, {z});
    *ns = L({x, y, z});
    entry(L"R", body);
    entry(L"S", body);
    return {x, y, z};
  }
};

TEST_F(TrnRun, ControlFormsTruthTable) {
  const struct {
    cst form;
    int want;
  } kCases[] = {
      {L"(& (true) (true))", 1}, {L"(& (true) (fail))", 0}, {L"(&)", 1},
      {L"(| (fail) (true))", 1}, {L"(| (fail) (fail))", 0}, {L"(|)", 0},
      {L"(^ (fail) (fail))", 1}, {L"(^ (fail) (true))", 0}, {L"(^)", 1},
      {L"(if (true) (true) (fail))", 1}, {L"(if (true) (fail) (true))", 0},
      {L"(if (fail) (fail) (true))", 1}, {L"(if (fail) (true) (fail))", 0}, {L"(if (fail) (fail))", 1},
      {L"(cond)", 1}, {L"(cond ((fail) (fail)) ((true) (true)))", 1}, {L"(cond ((true) (fail)) ((true)))", 0},
      {L"(cond ((fail)))", 1},
      {L"(tvars v1 >v2 x)", 1},
      {L"(u (th m))", 0},            // m is the top node: no mother
      {L"(d (th a))", 1}, {L"(d (th m))", 0},  // the node itself is no daughter
      {L"(dl (th a))", 1}, {L"(dl (th b))", 0}, {L"(dr (th b))", 1}, {L"(dr (th a))", 0},
      {L"(unknownop)", 0},         // no sgl definition
      {L"(th this m)", 1}, {L"(th m)", 1}, {L"(th this m extra)", 0},  // count 2: one or two arguments
      {L"(th v9 m)", 0},           // an unbound variable names no node
      {L"(tnd >v1 (th b))", 1}, {L"(tnd >v1 (th zz))", 0}, {L"(tnd x (true))", 0},
  };
  for (auto& c : kCases) {
    term* bs = nullptr;
    m->done = 0;
    EXPECT_EQ(app_trans(g, T(c.form), m, &nodes, &bs), c.want) << u8(c.form);
  }
}

TEST_F(TrnRun, CutsAndNodeArguments) {
  term* bs = nullptr;
  EXPECT_FALSE(app_trans(g, T(L"(cutonfailure (true) (fail) (true))"), a, &nodes, &bs));
  EXPECT_EQ(a->done, 1);
  // dl on the node that stands first among its daughters fails at once.
  tnode* c = N(L"c", 4);
  tree(c, {}, {N(L"k", 5)});
  EXPECT_FALSE(app_trans(g, T(L"(dl (tcut))"), c, &nodes, &bs));
  EXPECT_EQ(c->done, 0);
  // u with a node argument; a list variable as node argument runs the
  // operation on every node of it, an empty list succeeds without running.
  bs = nullptr;
  ASSERT_TRUE(app_trans(g, T(L"(tm (*v1 head *v2))"), m, &nodes, &bs));
  ASSERT_TRUE(app_trans(g, T(L"(tnd >v3 (th a))"), m, &nodes, &bs));
  EXPECT_TRUE(app_trans(g, T(L"(u v3 (th m))"), b, &nodes, &bs));
  EXPECT_TRUE(app_trans(g, T(L"(ts *v1 subj)"), m, &nodes, &bs));
  EXPECT_FALSE(app_trans(g, T(L"(ts *v1 obj)"), m, &nodes, &bs));
  bs = nullptr;
  ASSERT_TRUE(app_trans(g, T(L"(tm (head *v1))"), a, &nodes, &bs));
  EXPECT_TRUE(app_trans(g, T(L"(ts *v1 nothing)"), a, &nodes, &bs));
}

TEST_F(TrnRun, EmptyTableAndAbort) {
  EXPECT_EQ(restructure(g, &nodes), 1);
  tab()->aborted = [](sgh*) { return 1; };
  entry(L"R", L"((cs obj))");
  EXPECT_EQ(restructure(g, &nodes), 0);
  EXPECT_EQ(a->slot, a_subj);
}

// Each node is changed once per run of same-named entries: done flags are
// shared across a marker, not across an entry with another name.
TEST_F(TrnRun, DoneFlagsFollowTheNames) {
  atom(L"x");
  entry(L"R", L"((th a) (ch (x)))");
  entry(L"TraceOn", L"(u)");
  entry(L"R", L"((th (x)) (ch (y)))");  // a is done: not tried again
  ASSERT_EQ(restructure(g, &nodes), 1);
  EXPECT_EQ(text(a->term), L"(x)");

  tab()->count = 0;
  a->term = T(L"a");
  entry(L"R", L"((th a) (ch (x)))");
  entry(L"S", L"((true))");
  entry(L"R", L"((th (x)) (ch (y)))");
  ASSERT_EQ(restructure(g, &nodes), 1);
  EXPECT_EQ(text(a->term), L"(y)");
}

// A plain first test of the head or the features (no variable, the node
// itself), or a choice of such tests, is asked of each node without the
// interpreter's dispatch: it
// must count the steps the interpreter counts and leave what it leaves.
// Its twin names the node (this), which the interpreter runs as before.
TEST_F(TrnRun, PlainFirstTestsAsTheInterpreterRunsThem) {
  atom(L"POS");
  const struct {
    cst plain, named;
  } cases[] = {
      {L"((th a) (cs obj))", L"((th this a) (cs obj))"},            // one node passes
      {L"((th \"b\") (cs subj))", L"((th this \"b\") (cs subj))"},  // a string names the atom
      {L"((th z) (cs obj))", L"((th this z) (cs obj))"},            // none passes
      {L"((tf ((POS . F))) (th m) (cs subj))", L"((tf this ((POS . F))) (th m) (cs subj))"},
      {L"((th a) (fail))", L"((th this a) (fail))"},                // passes, then fails
      {L"((th (x y)) (cs obj))", L"((th this (x y)) (cs obj))"},    // a list pattern
      {L"((| (th z) (th a)) (cs obj))", L"((| (th this z) (th this a)) (cs obj))"},  // a choice: each tried
      {L"((| (th m) (th a) (th b)) (cs obj))", L"((| (th this m) (th this a) (th this b)) (cs obj))"},
      {L"((| (th z) (tf ((POS . F)))) (th b) (cs subj))", L"((| (th this z) (tf this ((POS . F)))) (th b) (cs subj))"},
  };
  struct Run {
    int r;
    long steps;
    std::vector<int> slots, done;
    bool operator==(const Run&) const = default;
  };
  auto run = [&](cst body) {
    list* ns = nullptr;
    auto [x, y, z] = fresh_tree(body, &ns);
    Run out{restructure(g, &ns), tab()->sentsteps, {}, {}};
    for (tnode* n : {x, y, z}) out.slots.push_back(n->slot), out.done.push_back(n->done);
    return out;
  };
  for (const auto& c : cases) {
    std::string shown;
    for (cst p = c.plain; *p; ++p) shown.push_back(static_cast<char>(*p));
    Run named = run(c.named);
    EXPECT_EQ(run(c.plain), named) << shown;
    EXPECT_GT(named.steps, 0) << shown;
  }
}

// What restructure did with one body on the fixture's tree.
struct BodyRun {
  int r;
  long steps;
  std::vector<int> slots, done;
  std::wstring tree;
  bool operator==(const BodyRun&) const = default;
};
std::ostream& operator<<(std::ostream& o, const BodyRun& x) {
  return o << "answer " << x.r << ", " << x.steps << " steps, " << u8(x.tree);
}

// An entry's body is decoded once and run from its codes: each body must
// give what the interpreter gives when it runs the same body as it stands
// (the entry's code cleared): the answer, the steps, the changes made and
// the done flags, for every control form, operations on the node and the
// forms left to the interpreter, also misshapen ones.
TEST_F(TrnRun, DecodedBodiesRunAsTheInterpreterRunsThem) {
  atom(L"POS");
  auto nest = [](int n) {
    std::wstring s = L"(";
    for (int i = 0; i < n; ++i) s += L"(& (true) ";
    s += L"(cs obj)";
    for (int i = 0; i < n; ++i) s += L")";
    return s + L")";
  };
  const std::wstring deep = nest(1200), shallow = nest(40);
  // A pattern matched right at the depth limit, on either side of it.
  std::vector<std::wstring> edge;
  for (int n = 996; n <= 999; ++n) {
    std::wstring e = nest(n);
    e.replace(e.find(L"(cs obj)"), 8, L"(tm (*v1 head *v2)) (cs obj)");
    edge.push_back(e);
  }
  const cst cases[] = {
      L"((th a) (cs obj))", L"((th \"b\") (cs subj))", L"((th (x y)) (cs obj))", L"((th a) (fail))",
      L"((| (th z) (th a)) (cs obj))", L"((|) (cs obj))", L"((^ (th m) (th b)) (cs obj))",
      L"((& (th a) (ts subj)) (cs obj))", L"((&) (ts obj) (cs subj))",
      L"((if (th a) (cs obj) (cs subj)))", L"((if (th a) (fail)) (cs obj))", L"((if (th z) (fail)))",
      L"((if (th a) (true) (true) (fail)) (cs obj))", L"((if (th a)) (cs obj))",
      L"((cond ((th a) (cs obj)) ((th b) (cs subj)) (x) ((true))))", L"((cond ((th z) (cs obj))) (cs subj))",
      L"((cond x ((th m) (cs obj) (fail))))",
      L"((d (th a)) (cs obj))", L"((d (th a) (th z)) (cs obj))", L"((d) (cs obj))",
      L"((u (th m)) (cs obj))", L"((u (d (th b))) (cs obj))", L"((u) (cs subj))",
      L"((tm (*v1 head *v2)) (cs obj))", L"((tm ((v1 (th a)) head *v2)) (cs v1 obj))",
      L"((tm (*v1 (v2 (ts obj)))) (cs v2 subj) (cm (v2 *v1)))", L"((tm ((*v1 (ts subj)) head v2)) (cm (v2 head *v1)))",
      L"((tm ((*v1 (fail)) head *v2)) (cs obj))", L"((tm (v1 head >v2)) (tm (v1 (>v2 (fail)) *v3)) (cs obj))",
      L"((tm (v1 head v2)) (tm (v1 (v2 (fail)) *v3)) (cs obj))", L"((tm (head . x)) (cs obj))", L"((tm ()) (cs obj))",
      L"((tm v1) (cs obj))", L"((tm ((x) head *v1)) (cs obj))", L"((tm ((>*v1 (true)) head)) (cs obj))",
      L"((tm (*v1 *v2 head *v3 *v4)) (cm (*v4 head *v3 *v2 *v1)))",
      L"((tm (*v1 head (v2 (fail)))) (cs obj))", L"((tm (*v1 head *v1)) (cm (head *v1)))",
      L"((tm (*v1 head v2 v3)) (cs obj))", L"((tm (*v1 head)) (cs obj))",
      L"((tm (v1 *v2 head)) (tm (*v3 head *v2)) (cm (head *v3 v1)))",
      L"((tf ((POS . F))) (ts >v1) (th m) (cs obj))", L"((th >v1) (tf ((POS . F))) (th b) (cs subj))",
      L"((tvars v1) (th a) (cs obj))", L"((th this a) (cs obj))", L"((th this a extra) (cs obj))",
      L"((th a) x (cs obj))", L"(((th a)) (cs obj))", L"((fail) (cs obj))", L"((th a) (cutonfailure (fail)))",
      L"((dl (th a)) (cs obj))", L"((tnd >v1 (th b)) (th m) (cs obj))", deep.c_str(), shallow.c_str(),
  };
  using Run = BodyRun;
  auto run = [&](cst body, bool decoded) {
    list* ns = nullptr;
    auto [x, y, z] = fresh_tree(body, &ns);
    for (int k = 0; k < tab()->count; ++k)
      tab()->first[k] = decoded ? TrnFirst{nullptr, -1, 0} : TrnFirst{tab()->bodies[k], -1, 0};
    Run out{restructure(g, &ns), tab()->sentsteps, {}, {}, dump(x)};
    for (tnode* n : {x, y, z}) out.slots.push_back(n->slot), out.done.push_back(n->done);
    return out;
  };
  std::vector<cst> all(std::begin(cases), std::end(cases));
  for (const auto& e : edge) all.push_back(e.c_str());
  for (cst c : all) {
    std::string shown = u8(c).substr(0, 80);
    Run plain = run(c, false);
    EXPECT_EQ(run(c, true), plain) << shown;
    EXPECT_GT(plain.steps, 0) << shown;
  }
}

// A change made before a failing form stays, and the node stays open.
TEST_F(TrnRun, FailedAttemptKeepsItsChanges) {
  entry(L"R", L"((th a) (cs obj) (fail))");
  ASSERT_EQ(restructure(g, &nodes), 1);
  EXPECT_EQ(a->slot, a_obj);
  EXPECT_EQ(a->done, 0);
}

// A pattern whose matching would take exponential time is stopped at the
// step limit with a message naming the entry and the file; the entries
// after it still run.
TEST_F(TrnRun, RunawayTransformationIsStopped) {
  tnode* w = N(L"w", 50);
  list* d = Mklist(PR(g), w, nullptr);
  for (int i = 0; i < 40; ++i) {
    tnode* k = N(L"k", 60 + i);
    k->mother = w;
    d = Mklist(PR(g), k, d);
  }
  w->daughters = d;  // forty daughters, then w itself
  list* ns = L({w});
  tab()->file = Mkst(&g->PstStorage, L"loop.trn");
  entry(L"Loop", L"((tm (*v1 *v2 *v3 *v4 *v5 *v6 *v7 *v8 *v9 *v10 *v11 *v12 head zz)))");
  entry(L"After", L"((th w) (cs obj))");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(restructure(g, &ns), 1);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "*** Transformation Loop.1 of loop.trn stopped: it did not end within 2000000 steps.\n");
  EXPECT_EQ(w->slot, a_obj);
}

}  // namespace
}  // namespace qx::trntest

namespace qx::trntest {
namespace {

// Forms and daughter patterns nested past the limit fail instead of
// running the stack out; within it they run.
TEST_F(TrnRun, DeepNestingFails) {
  auto nest = [](int n) {
    std::wstring s;
    for (int i = 0; i < n; ++i) s += L"(& (true) ";
    s += L"(true)";
    for (int i = 0; i < n; ++i) s += L")";
    return s;
  };
  term* bs = nullptr;
  EXPECT_TRUE(app_trans(g, T(nest(100).c_str()), m, &nodes, &bs));
  EXPECT_FALSE(app_trans(g, T(nest(3000).c_str()), m, &nodes, &bs));
  std::wstring lv = L"(tm (";
  for (int i = 0; i < 20000; ++i) lv += L"*v1 ";
  lv += L"head))";
  EXPECT_FALSE(app_trans(g, T(lv.c_str()), a, &nodes, &bs));
  EXPECT_TRUE(app_trans(g, T(L"(tm (*v1 *v1 head))"), a, &nodes, &bs));
}

// A daughter spec that would put a node below itself is refused, also
// through a node list, whose nodes keep their mothers.
TEST_F(TrnRun, CyclesAreRefused) {
  term* bs = nullptr;
  ASSERT_TRUE(app_trans(g, T(L"(tm (*v1 head *v2))"), m, &nodes, &bs));
  ASSERT_TRUE(app_trans(g, T(L"(tnd >v3 (th m))"), a, &nodes, &bs));
  ASSERT_TRUE(app_trans(g, T(L"(tvars v4)"), a, &nodes, &bs));
  ASSERT_TRUE(app_trans(g, T(L"(cconc (x) (y) v4)"), a, &nodes, &bs));
  EXPECT_FALSE(app_trans(g, T(L"(cm (head v3))"), a, &nodes, &bs));   // m adopted under a
  EXPECT_FALSE(app_trans(g, T(L"(cm (head *v1))"), a, &nodes, &bs));  // a under itself
  EXPECT_EQ(u8(dump(m)), "m[a * b]");
  EXPECT_EQ(a->mother, m);
  EXPECT_TRUE(app_trans(g, T(L"(cm (*v2 head))"), a, &nodes, &bs));  // b moves under a
  EXPECT_EQ(u8(dump(a)), "a[b *]");
}

// A list variable may span the head: the node keeps its own place among its
// daughters and its mother, but can stand in the list only once.
TEST_F(TrnRun, ListVariableSpanningTheHead) {
  term* bs = nullptr;
  ASSERT_TRUE(app_trans(g, T(L"(tm (v1 *v2))"), m, &nodes, &bs));
  EXPECT_FALSE(app_trans(g, T(L"(cm (*v2 *v2))"), m, &nodes, &bs));
  EXPECT_EQ(u8(dump(m)), "m[a * b]");
  EXPECT_TRUE(app_trans(g, T(L"(cm (*v2 v1))"), m, &nodes, &bs));
  EXPECT_EQ(u8(dump(m)), "m[* b a]");
  EXPECT_EQ(m->mother, nullptr);
  EXPECT_EQ(a->mother, m);
}

}  // namespace
}  // namespace qx::trntest

namespace qx::trntest {
namespace {

// A form headed by an atom with a rule-language definition is its goal.
TEST_F(TrnRun, RuleGoals) {
  ASSERT_TRUE(defpred(g, L"P", T(L"(predicate (v1))")));
  ASSERT_TRUE(defpred(g, L"Nope", T(L"(predicate (v1) (Undefined v1))")));
  term* bs = nullptr;
  EXPECT_TRUE(app_trans(g, T(L"(P x)"), m, &nodes, &bs));
  EXPECT_FALSE(app_trans(g, T(L"(Nope x)"), m, &nodes, &bs));
  EXPECT_FALSE(app_trans(g, T(L"(Undefined x)"), m, &nodes, &bs));
}

}  // namespace
}  // namespace qx::trntest
