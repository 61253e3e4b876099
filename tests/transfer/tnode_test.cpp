// The target tree: building from hand-made parses (preorder node list,
// surface-order daughters), insertion, trailing punctuation and the shared
// tree queries.
#include <gtest/gtest.h>

#include <vector>

#include "base/langblock.h"
#include "base/tokrec.h"
#include "tests/transfer/tlexfix.h"
#include "transfer/tfatoms.h"
#include "transfer/tnode.h"

namespace qx {
namespace {

using tlextest::TxHandle;

// Works on a node list and on a daughters list alike, since both hold tnode pointers; the order of
// the result is the order of the cells.
std::vector<int> positions(const list* nodes) {
  std::vector<int> v;
  for (const list* l = nodes; l; l = l->next) v.push_back(static_cast<tnode*>(l->p)->position);
  return v;
}

// Reads the sentence order off the tree: a node's own cell among its daughters marks where its
// word stands between left and right daughters. With daughters 2, 3, 5 of node 3, the walk goes
// down into 2, writes 3, then goes down into 5.
void surface(const tnode* n, std::vector<int>* out) {
  for (const list* d = n->daughters; d; d = d->next) {
    auto* x = static_cast<const tnode*>(d->p);
    // The node's own cell must be caught by pointer here; recursing into it would never end.
    if (x == n) out->push_back(n->position);
    else surface(x, out);
  }
}
std::vector<int> surface(const tnode* n) {
  std::vector<int> v;
  surface(n, &v);
  return v;
}

// Every node once in the list and once in its own daughters; every other
// daughter has it as mother and is in the list; the root is top.
void expect_invariants(const list* nodes, const tnode* root) {
  // The root is dereferenced without a check, so callers must pass a tree that was really built.
  EXPECT_EQ(root->slot, a_top);
  EXPECT_EQ(root->mother, nullptr);
  for (const list* l = nodes; l; l = l->next) {
    auto* n = static_cast<const tnode*>(l->p);
    int inlist = 0, self = 0;
    // Counts by pointer over the whole list, so a node listed twice fails as well as one left out.
    for (const list* m = nodes; m; m = m->next) inlist += m->p == n;
    EXPECT_EQ(inlist, 1) << "node " << n->position << " in the node list";
    for (const list* d = n->daughters; d; d = d->next) {
      // The node's own cell is counted and skipped, because the mother check below holds just for
      // real daughters.
      if (d->p == n) {
        ++self;
        continue;
      }
      EXPECT_EQ(static_cast<tnode*>(d->p)->mother, n) << "daughter of " << n->position;
      EXPECT_TRUE(imember(d->p, nodes)) << "daughter of " << n->position << " in the node list";
    }
    EXPECT_EQ(self, 1) << "node " << n->position << " in its own daughters";
  }
}

// Plain pointers with no ownership: a Tree frees nothing.
struct Tree {
  tnode* root = nullptr;
  list* nodes = nullptr;
};

// Builds with no mother and slot a_top. A failed build is recorded by EXPECT and does not stop the
// test, so the root may still be null on return.
Tree build(TxHandle& h, phrase* top) {
  Tree t;
  EXPECT_EQ(create_tnl(h.g, nullptr, a_top, top, &t.root, &t.nodes), 1);
  return t;
}

// The smallest tree: the root is its own sole daughter, and nl_top gives back the very list it was
// handed.
TEST(TargetTree, OneWordIsOneTopNode) {
  TxHandle h;
  Tree t = build(h, h.P(1, L"gato", L"gato", h.F(a_noun, {})));
  ASSERT_NE(t.root, nullptr);
  EXPECT_EQ(t.root->slot, a_top);
  EXPECT_EQ(positions(t.root->daughters), std::vector<int>{1});
  EXPECT_EQ(length(t.nodes), 1);
  EXPECT_EQ(nl_top(t.nodes), t.nodes);
  EXPECT_STREQ(t.root->sense, L"");
  expect_invariants(t.nodes, t.root);
}

// "el gato negro come pescado fresco" in shape: the node list is preorder,
// the daughters surface order, right modifiers leftmost first although the
// parse keeps them rightmost first.
TEST(TargetTree, NodeListIsPreorderAndDaughtersAreSurfaceOrder) {
  TxHandle h;
  feaset n = h.F(a_noun, {}), a = h.F(a_adj, {}), v = h.F(a_verb, {});
  phrase* noun = h.P(2, L"casa", L"casa", n);
  // Modifiers are attached from the bottom up, because left and right widen the head's bounds from
  // the filler's bounds at that moment. The noun's lb goes from 1 to 0 here, and the verb takes
  // over that 0 when the noun is attached to it.
  h.left(noun, a_ndet, a_nop, h.P(1, L"la", L"el", h.F(a_det, {})));
  phrase* obj = h.P(5, L"pescado", L"pescado", n);
  h.left(obj, a_nadj, a_nop, h.P(4, L"mucho", L"mucho", a));
  h.right(obj, a_nadj, a_nop, h.P(6, L"fresco", L"fresco", a));
  phrase* verb = h.P(3, L"come", L"comer", v);
  h.left(verb, a_subj, a_n, noun);
  h.right(verb, a_obj, a_n, obj);
  // Added after the object, hoy stands first in rmods, yet its node must come after the object's
  // in both orders checked below.
  h.right(verb, a_vadv, a_nop, h.P(7, L"hoy", L"hoy", h.F(a_adv, {})));
  Tree t = build(h, verb);
  // Preorder puts a head before its modifiers: 3, then 2 with its 1, then 5 with its 4 and 6, then
  // 7.
  EXPECT_EQ(positions(t.nodes), (std::vector<int>{3, 2, 1, 5, 4, 6, 7}));
  EXPECT_EQ(surface(t.root), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // Words 1, 4 and 6 are absent because they hang under 2 and 5, not directly under the verb.
  EXPECT_EQ(positions(t.root->daughters), (std::vector<int>{2, 3, 5, 7}));
  EXPECT_EQ(gettnode(5, t.nodes)->slot, a_obj);
  EXPECT_EQ(gettnode(4, t.nodes)->mother, gettnode(5, t.nodes));
  // A position that no node has gives null.
  EXPECT_EQ(gettnode(9, t.nodes), nullptr);
  expect_invariants(t.nodes, t.root);
}

// The new node 9 must land directly before y's own cell in y's daughters, and in the node list at
// its preorder place. For y = 2 the daughters 1, 2, 3 become 1, 9, 2, 3 and the list 2, 1, 3
// becomes 2, 1, 9, 3.
TEST(TargetTree, InsertChildKeepsTheInvariants) {
  struct Case {
    const char* what;
    int y;                    // the node inserted before
    // With node 3 cut from the list, 9 still joins the daughters, but the node list stays 2, 1.
    bool drop_right;          // the right daughter is taken out of the node list
    std::vector<int> daughters, nodes;
  } cases[] = {
      {"before a node with daughters on both sides", 2, false, {1, 9, 2, 3}, {2, 1, 9, 3}},
      {"first in a leaf's daughters", 1, false, {9, 1}, {2, 1, 9, 3}},
      {"the right daughter's cell is missing", 2, true, {1, 9, 2, 3}, {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TxHandle h;
    feaset n = h.F(a_noun, {});
    phrase* top = h.P(2, L"b", L"b", n);
    h.left(top, a_nadj, a_nop, h.P(1, L"a", L"a", n));
    h.right(top, a_nadj, a_nop, h.P(3, L"c", L"c", n));
    Tree t = build(h, top);
    // The list is 2, 1, 3 in preorder, so ending it after the second cell takes out the right
    // daughter.
    if (c.drop_right) t.nodes->next->next = nullptr;
    tnode* y = gettnode(c.y, t.nodes);
    tnode* x = mktnode(h.g, 9, nullptr, nullptr, nullptr, y, a_nadj, 0, nullptr, nullptr, nullptr);
    // The node needs its own cell among its daughters before it goes in; expect_invariants demands
    // exactly one.
    x->daughters = Mklist(&h.g->ptStorage, x, nullptr);
    insert_child(h.g, t.nodes, x, y);
    EXPECT_EQ(positions(y->daughters), c.daughters);
    EXPECT_EQ(positions(t.nodes), c.nodes);
    // The cut list breaks the rule that daughters are listed, so the check is left out for that
    // case.
    if (!c.drop_right) expect_invariants(t.nodes, t.root);
  }
}

token* tok(TxHandle& h, int type, cst word, cst spword, int col) {
  // The span covers one column from col, so two tokens made with the same col are separate records
  // with equal spans. The markup tests below rest on that difference.
  return Mktoken(&h.g->ptStorage, type, 0, h.S(word), h.S(word), h.S(spword), h.S(word),
                 Mkspan(&h.g->ptStorage, 0, col, 0, col + 1));
}

void after(TxHandle& h, int n, std::initializer_list<token*> toks) {
  // Writing starts at the head of the slot, so a second call for the same n replaces the first
  // call's tokens.
  list** tail = &h.g->chart.after[n];
  for (token* t : toks) {
    *tail = Mklist(&h.g->ptStorage, t, nullptr);
    tail = &(*tail)->next;
  }
}

std::vector<std::wstring> puncs(const tnode* n) {
  std::vector<std::wstring> v;
  // Cells of puncs hold strings, not nodes or tokens.
  for (const list* l = n->puncs; l; l = l->next) v.emplace_back(static_cast<cst>(l->p));
  return v;
}

// Five words, the third the head of the others. Only the colon after word 3
// and the bang after word 4 are restored: grammatical punctuation, what
// the tree already writes (a word of its own, a node's markup) and what
// follows the last word stay out.
TEST(TargetTree, RestorePuncsKeepsOnlyWhatNothingElseWrites) {
  TxHandle h;
  feaset n = h.F(a_noun, {});
  phrase* top = h.P(3, L"c", L"c", n);
  h.left(top, a_nadj, a_nop, h.P(1, L"a", L"a", n));
  h.left(top, a_nadj, a_nop, h.P(2, L"b", L"b", n));  // now the leftmost: reorder below
  // left puts its phrase in front, so lmods holds 2, 1 at this point; reversing it gives 1, 2,
  // which is surface order.
  top->lmods = Reverse(&h.g->ptStorage, top->lmods);
  phrase* p4 = h.P(4, L"d", L"d", n);
  h.right(top, a_nadj, a_nop, p4);
  h.right(top, a_nadj, a_nop, h.P(5, L"e", L"e", n));
  token* mark = tok(h, rhili, L"</b>", L"</b>", 40);
  // A separate record at the same column as mark: the node carries one and the chart the other, so
  // the match has to be made by span.
  token* markcopy = tok(h, rhili, L"</b>", L"</b>", 40);
  p4->head->cmarkup = Mklist(&h.g->ptStorage, mark, nullptr);
  Tree t = build(h, top);
  Chart& c = h.g->chart;
  c.nwords = 5;
  token* ownword = tok(h, pntok, L"*", L"*", 30);
  for (int i = 1; i <= 5; ++i) c.wtok[i] = tok(h, wordtok, L"w", L" w", 10 * i);
  // The same record is also listed after word 2 below. Being a word in its own right, it must not
  // be restored as punctuation too. This has to follow the loop, which fills all five entries.
  c.wtok[5] = ownword;
  after(h, 1, {tok(h, septok, L",", L",", 11), tok(h, lbrktok, L"(", L" (", 12)});
  after(h, 2, {tok(h, septok, L"-", L"-", 21), ownword, tok(h, quotetok, L"\"", L"\"", 22)});
  after(h, 3, {tok(h, septok, L":", L":", 31)});
  after(h, 4, {markcopy, tok(h, pntok, L"!", L" !", 41)});
  // Word 5 is the last by nwords, so the full stop after it is left out.
  after(h, 5, {tok(h, termtok, L".", L".", 51)});
  restore_puncs(h.g, nl_top(t.nodes));
  using V = std::vector<std::wstring>;
  EXPECT_EQ(puncs(gettnode(1, t.nodes)), V{});
  EXPECT_EQ(puncs(gettnode(2, t.nodes)), V{});
  EXPECT_EQ(puncs(gettnode(3, t.nodes)), V{L":"});
  // The leading blank shows that the spaced spelling is kept, not the bare word.
  EXPECT_EQ(puncs(gettnode(4, t.nodes)), V{L" !"});
  EXPECT_EQ(puncs(gettnode(5, t.nodes)), V{});
}

// All three marks have the same text and type, so the column alone decides: 5 matches 5, and 6
// does not.
TEST(TargetTree, MarkupIsRecognisedBySpan) {
  TxHandle h;
  token* a = tok(h, lhili, L"<b>", L"<b>", 5);
  token* same = tok(h, lhili, L"<b>", L"<b>", 5);
  token* other = tok(h, lhili, L"<b>", L"<b>", 6);
  list* l = Mklist(&h.g->ptStorage, a, nullptr);
  EXPECT_EQ(same_mrk(a, same), 1);
  EXPECT_EQ(same_mrk(a, other), 0);
  EXPECT_EQ(on_markup(same, l), 1);
  EXPECT_EQ(on_markup(other, l), 0);
  EXPECT_EQ(mrk_member(Mklist(&h.g->ptStorage, same, nullptr), l), 1);
  EXPECT_EQ(tok_member(a, l), 1);
  EXPECT_EQ(tok_member(same, l), 0);  // the very record, not an equal one
}

TEST(TargetTree, OrphanMarksGoOnTheFront) {
  TxHandle h;
  LangBlock lb{};
  // The block is a local declared after the handle and so dies before it; the last line of the
  // test takes it off g so that the handle's destructor never sees a dangling pointer.
  h.g->lang = &lb;
  feaset n = h.F(a_noun, {});
  Tree t = build(h, h.P(4, L"d", L"d", n));
  // Made with a null source phrase; its own position, 12, does not become the mark's position.
  tnode* gen = mktnode(h.g, 12, nullptr, nullptr, nullptr, t.root, a_nadj, 0, nullptr, nullptr, nullptr);
  token* a = tok(h, lhili, L"<b>", L"<b>", 1);
  token* b = tok(h, rhili, L"</b>", L"</b>", 2);
  add_orphan(h.g, a, t.root);
  add_orphan(h.g, b, gen);
  ASSERT_EQ(length(lb.orphans), 2);
  // Marks are put on the front, so the one added last comes first.
  auto* first = static_cast<orphmark*>(lb.orphans->p);
  auto* second = static_cast<orphmark*>(lb.orphans->next->p);
  EXPECT_EQ(first->tok, b);
  EXPECT_EQ(first->pos, 100);  // no source phrase
  EXPECT_EQ(second->node, t.root);
  EXPECT_EQ(second->pos, 4);
  h.g->lang = nullptr;
}

// The filler queries are checked against hand-made frames, the relative-clause queries against
// slots and mothers in the tree.
TEST(TargetTree, FirstFillerAndRelativeChains) {
  TxHandle h;
  feaset n = h.F(a_noun, {}), v = h.F(a_verb, {});
  phrase* subj = h.P(1, L"Juan", L"Juan", n);
  phrase* obj = h.P(3, L"pan", L"pan", n);
  phrase* verb = h.P(2, L"come", L"comer", v);
  // Frame entries are added as well as the modifiers below, and their order counts: the subject
  // goes in first, so it is the first filler.
  h.frame(verb, a_subj, subj);
  h.frame(verb, a_obj, obj);
  h.left(verb, a_subj, a_n, subj);
  h.right(verb, a_obj, a_n, obj);
  phrase* open = h.P(5, L"duerme", L"dormir", v);
  h.frame(open, a_subj, nullptr);
  phrase* top = h.P(4, L"que", L"que", n);
  // The relative slot is on the verb itself, so both it and its object 3 count as inside a
  // relative, while 5, attached to top as a_nadj, does not.
  h.left(top, a_nrela, a_nop, verb);
  h.right(top, a_nadj, a_nop, open);
  Tree t = build(h, top);
  tnode* vn = gettnode(2, t.nodes);
  term* dflt = h.T(L"(x)");
  gettnode(1, t.nodes)->features = h.T(L"(y)");
  EXPECT_EQ(get_fill1_node(h.g, t.nodes, vn), gettnode(1, t.nodes));
  // The subject's own term must come back, not an equal copy: the comparison is by pointer.
  EXPECT_EQ(get_subj_feas(h.g, t.nodes, vn, dflt), gettnode(1, t.nodes)->features);
  EXPECT_EQ(get_fill1_node(h.g, t.nodes, gettnode(5, t.nodes)), nullptr);  // first slot open
  EXPECT_EQ(get_fill1_node(h.g, t.nodes, gettnode(3, t.nodes)), nullptr);  // not a verb
  // Without a node the caller's default is returned as it is.
  EXPECT_EQ(get_subj_feas(h.g, t.nodes, nullptr, dflt), dflt);
  EXPECT_EQ(has_nrela(h.g, vn), 1);
  EXPECT_EQ(has_nrela(h.g, gettnode(3, t.nodes)), 1);  // through its verb mother
  EXPECT_EQ(has_nrela(h.g, gettnode(5, t.nodes)), 0);
  EXPECT_EQ(get_lev(h.g, a_top), tf_indep);
  EXPECT_EQ(get_lev(h.g, a_obj), tf_dep);
}

// The net is filled in by hand: mother and slot are indexed by position, and ph gives the phrase
// there. From word 1 the climb passes 103, because 1 hangs on it as a conjunct, and stops at 5,
// because 103 fills an ordinary slot there.
TEST(TargetTree, GoverningPhrasePassesOverCoordinations) {
  TxHandle h;
  feaset n = h.F(a_noun, {});
  phrase* gov = h.P(5, L"v", L"v", n);
  phrase* conj1 = h.P(1, L"a", L"a", n);
  ASSERT_EQ(h.g->parser != nullptr, true);
  Net* net = pnet(h.g);
  net->ph[5] = gov;
  net->mother[1] = 103;  // conjunct of the coordination at 3 + 100
  net->slot[1] = a_lconj;
  net->mother[103] = 5;
  net->slot[103] = a_subj;
  EXPECT_EQ(get_noncoord_mom(h.g, conj1), gov);
  // A mother of 0 means there is nothing above the coordination, so the result is null rather than
  // the coordination.
  net->mother[103] = 0;
  EXPECT_EQ(get_noncoord_mom(h.g, conj1), nullptr);
  net->mother[1] = 400;  // outside the net
  EXPECT_EQ(get_noncoord_mom(h.g, conj1), nullptr);
}

}  // namespace
}  // namespace qx
