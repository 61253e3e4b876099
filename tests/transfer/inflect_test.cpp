// The inflection walk over target trees built by hand: marked terms,
// operator chains, affix levels, incomplete and deleted nodes, and (in the
// Spanish-to-English library) words handed to the English module.
#include <string>

#include "tests/transfer/tftest.h"
#include "transfer/tfatoms.h"
#include "transfer/tout.h"
#ifdef QX_SRC_ES
#include "transfer/english/english.h"
#endif

namespace qx::tftest {
namespace {

struct Infl : ::testing::Test, TfHandle {
  Infl() {
    // The nodes below that stand for words use positions 1 to 3; those at 7 and 102 have no
    // phrase.
    g->chart.nwords = 3;
#ifdef QX_SRC_ES
    init_tmorph(g);
#endif
  }
  // The base destructor runs after this body, so the pointer is cleared along with the free.
  ~Infl() override { safefree(g->tmorph), g->tmorph = nullptr; }

  // Puts the pair in front, so the newest feature comes first and older ones stay behind it.
  void fea(tnode* n, int attr, int value) { n->features = Cons(PR(g), iCons(PR(g), attr, A(value)), n->features); }
  // Inflects a one-node tree and answers the node's new term as text.
  std::wstring one(cst term, tnode* n = nullptr) {
    if (!n) n = N(1, a_top, P(1, L"palabra", a_noun));
    n->term = T(term);
    // With a single node, one cell serves as both the root list and the surface list.
    list* cell = Mklist(PR(g), n, nullptr);
    inflection(g, cell, cell);
    if (!n->term) return L"<null>";
    // A string is read directly; a term that is still a list is printed with its brackets, which
    // shows that it was not reduced.
    return isstring(n->term) ? std::wstring(n->term->s) : text(n->term);
  }
};

TEST_F(Infl, MarkedTermsAndOperators) {
  const struct {
    cst in, out;
  } kCases[] = {
      {L"(ui New\\ York)", L"New York"},
      {L"(num 42)", L"42"},
      {L"(x _ y)", L"x y"},
      {L"(x _+ y)", L"xy"},
      {L"(x :: y)", L"x y"},
      {L"((ui re) _+ (num 5))", L"re5"},
      // The chain folds from the left: ((a _+ b) _ c).
      {L"(a _+ b _ c)", L"ab c"},
      {L"(a _ b _+ c)", L"a bc"},
  };
  for (auto& c : kCases) EXPECT_EQ(one(c.in), c.out) << std::wstring(c.in);
  // A non-operator in the middle leaves the triple as it is.
  tnode* n = N(1, a_top, P(1, L"x", a_noun));
  EXPECT_EQ(text(reduce_sense(g, n, T(L"(a b c)"), n->daughters, nullptr)), L"(a b c)");
  // The first triple folds into one ui term; c has no operator before it and stays as a second
  // element.
  EXPECT_EQ(text(reduce_sense(g, n, T(L"(a _ b c)"), n->daughters, nullptr)), L"((ui a b) c)");
}

TEST_F(Infl, UnresolvedAffixWritesTheSourceWord) {
  EXPECT_EQ(one(L"(pfx re (sfx hacer ble))"), L"palabra");
  // This node has no phrase and so no source word to fall back on: a single blank comes out.
  tnode* gen = N(7, a_nadj);
  EXPECT_EQ(one(L"(pfx re x)", gen), L" ");
}

TEST_F(Infl, IncompleteLosesItsWordAndDeletedKeepsIt) {
  tnode* n = N(1, a_top, P(1, L"x", a_noun));
  fea(n, tf_POS, a_incomplete);
  EXPECT_EQ(one(L"(ui casa)", n), L"casa");  // a final term is taken first
  // The list starts over, so the second run does not depend on what the first left in it.
  n->features = nullptr;
  fea(n, tf_POS, a_incomplete);
  EXPECT_EQ(one(L"house", n), L"<null>");
  tnode* z = N(2, a_top, P(2, L"y", a_noun));
  fea(z, tf_IsZero, a_T);
  // The operator is not applied either: the term comes back whole, where a live node would give "a
  // b".
  EXPECT_EQ(one(L"(a _ b)", z), L"(a _ b)");
}

TEST_F(Infl, CoordinationTakesItsConjunction) {
  tnode* n = N(102, a_top);
  fea(n, tf_IsCoord, a_T);
  // Of the two elements the second is taken, and the node needs no phrase for it.
  EXPECT_EQ(one(L"(y and)", n), L"and");
}

TEST_F(Infl, WalkReachesEveryNodeInSurfaceOrder) {
  tnode* v = N(2, a_top, P(2, L"ve", a_verb));
  tnode* s = N(1, a_subj, P(1, L"el", a_noun));
  tnode* o = N(3, a_obj, P(3, L"la", a_noun));
  tree(v, {s}, {o});
  s->term = T(L"(ui he)");
  v->term = T(L"(ui sees)");
  o->term = T(L"(ui her)");
  list* surface = L({s, v, o});
  // The ui marks make the words final, so this tests the walk alone: a node it missed would still
  // print as "(ui he)".
  inflection(g, Mklist(PR(g), v, nullptr), surface);
  EXPECT_EQ(text(s->term) + L" " + text(v->term) + L" " + text(o->term), L"he sees her");
}

#ifdef QX_SRC_ES
TEST_F(Infl, SimpleWordsGoToTheEnglishModule) {
  tnode* n = N(1, a_top, P(1, L"ni\u00F1os", a_noun));
  fea(n, tf_POS, a_noun);
  fea(n, tf_Number, a_pl);
  fea(n, tf_NType, a_cn);
  // Without a ui mark the word is inflected by its features, here to the irregular plural.
  EXPECT_EQ(one(L"child", n), L"children");
}

TEST_F(Infl, ArticleLooksAtTheNextWord) {
  tnode* noun = N(2, a_top, P(2, L"manzana", a_noun));
  tnode* det = N(1, a_ndet, P(1, L"una", a_det));
  tree(noun, {det}, {});
  det->term = T(L"a");
  fea(det, tf_POS, a_det);
  noun->term = T(L"apple");
  fea(noun, tf_POS, a_noun);
  // The noun is the root, but the surface list puts the article before it, so "a" meets the vowel
  // of "apple" and becomes "an".
  inflection(g, Mklist(PR(g), noun, nullptr), L({det, noun}));
  EXPECT_EQ(text(det->term) + L" " + text(noun->term), L"an apple");
}
#endif

TEST(InflOps, Tests) {
  TfHandle h;
  sgh* g = h.g;
  // The sfx sits two levels down, so the search has to go into nested lists.
  EXPECT_TRUE(still_pfx(h.T(L"(a (b (sfx c d)))")));
  EXPECT_FALSE(still_pfx(h.T(L"(a (b c))")));
  EXPECT_TRUE(infix_pair(g, h.T(L"(a :+ b)")));
  // The operator is in the middle place, but a fourth element means this is no longer a single
  // pair.
  EXPECT_FALSE(infix_pair(g, h.T(L"(a :+ b c)")));
  EXPECT_FALSE(infix_pair(g, h.T(L"(a b c)")));
  // Left uninitialised, so the null found in slot 3 must have been written by get_ops after the
  // three elements.
  term* ops[5];
  get_ops(h.T(L"(a b c)"), ops);
  EXPECT_EQ(h.text(ops[2]), L"c");
  EXPECT_EQ(ops[3], nullptr);
}

}  // namespace
}  // namespace qx::tftest
