// Feature lists: the target-feature atom numbers, shared pairs, removal and
// the final order of a node's list.
#include "tests/transfer/tftest.h"

namespace qx::tftest {
namespace {

// Checks the lists of attribute-value pairs that tree nodes carry as their features. Two nodes can
// hold the very same pair, so a value set through one is seen through the other, and taking the
// pair off one list must leave the other intact. The tests therefore compare pointers where
// sharing matters and printed text where order or content does. A separate test starts a session
// of its own to check the atom numbers all this relies on.
struct FeaList : ::testing::Test, TfHandle {
  term* pair(int attr, int atom) { return create_fea(g, attr, A(atom)); }
  term* list3(term* a, term* b, term* c) { return Cons(PR(g), a, Cons(PR(g), b, Cons(PR(g), c, nullptr))); }
};

// Code compares the target features as constants: session start must give
// them exactly these numbers.
TEST(TfAtoms, SessionStartNumbersThem) {
  ::testing::internal::CaptureStderr();
  sgh* g = init1_sgh(kStStorage, kPtStorage, 0);
  ::testing::internal::GetCapturedStderr();
  // Stops here on failure, since the lookups and the cleanup below use g.
  ASSERT_NE(g, nullptr);
  const struct {
    cst name;
    int atom;
  } kCases[] = {{L"formal", tf_formal}, {L"--u", tf_go_up},  {L"_+", tf_op_underplus},
                {L"TName", tf_TName},   {L"Gender", tf_Gender}, {L"Paradigm", tf_Paradigm}};
  for (auto& c : kCases) {
    // Starts at -1 so that a failed lookup leaves no leftover number to compare.
    int a = -1;
    EXPECT_TRUE(lookat(g, c.name, &a));
    EXPECT_EQ(a, c.atom);
  }
  cleanup(g);
}

TEST_F(FeaList, SharedPairChangesForEveryHolder) {
  tnode* noun = N(1, a_subj);
  tnode* verb = N(2, a_top);
  term* gp = pair(tf_Gender, a_m);
  noun->features = Cons(PR(g), gp, nullptr);
  // Asks for f, but the noun's pair already says m: the verb gets that same pair and m stays.
  verb->features = Cons(PR(g), share_fea(g, tf_Gender, noun->features, A(a_f)), nullptr);
  // share_fea keeps a decided value.
  EXPECT_EQ(fea_val(verb->features, tf_Gender), fea_val(noun->features, tf_Gender));
  EXPECT_TRUE(fea_is(noun->features, tf_Gender, a_m));
  set_fea(g, verb, tf_Gender, A(a_f));
  EXPECT_TRUE(fea_is(noun->features, tf_Gender, a_f));
  // Dropping it from one list leaves the other's agreement.
  verb->features = kill_fea(g, verb->features, tf_Gender);
  EXPECT_EQ(get_fea(verb->features, tf_Gender), nullptr);
  EXPECT_EQ(get_fea(noun->features, tf_Gender), gp);
  // set_fea on a list without the attribute pushes a new pair in front.
  set_fea(g, verb, tf_Number, A(a_pl));
  EXPECT_EQ(text(verb->features), L"([Number pl])");
}

// An empty value is open in each build. The undecided values mf and sgpl count as open in the
// QX_SRC_ES build and as decided otherwise, so mf offered f gives f in the one and stays mf in the
// other.
TEST_F(FeaList, ShareFillsOnlyOpenValues) {
  const struct {
    int attr;
    term* held;
    int given;
    int want;
  } kCases[] = {
      {tf_Case, nullptr, a_acc, a_acc},
      {tf_Case, A(a_nom), a_acc, a_nom},
#ifdef QX_SRC_ES
      {tf_Gender, A(a_mf), a_f, a_f},
      {tf_Number, A(a_sgpl), a_pl, a_pl},
#else
      {tf_Gender, A(a_mf), a_f, a_mf},
      {tf_Number, A(a_sgpl), a_pl, a_sgpl},
#endif
      {tf_Person, A(a_pers1), a_pers3, a_pers1},
  };
  for (auto& c : kCases) {
    term* l = Cons(PR(g), create_fea(g, c.attr, c.held), nullptr);
    term* p = share_fea(g, c.attr, l, A(c.given));
    // The result is the list's own pair, whether or not its value was filled in.
    EXPECT_EQ(p, car(l));
    EXPECT_TRUE(ateq(icdr(p), c.want)) << text(l);
  }
  // No pair: a new one, outside the list.
  term* p = share_fea(g, tf_Case, nullptr, A(a_dat));
  EXPECT_EQ(text(p), L"[Case dat]");
  // own_fea ignores the dat it finds and answers with the value given.
  EXPECT_EQ(text(own_fea(g, tf_Case, Cons(PR(g), p, nullptr), A(a_acc))), L"[Case acc]");
}

TEST_F(FeaList, KillAndDelTakeTheFirstPairOnly) {
  term* a = pair(tf_Number, a_sg);
  term* b = pair(tf_Case, a_nom);
  term* c = pair(tf_Number, a_pl);
  term* l = list3(a, b, c);
  EXPECT_EQ(text(kill_fea(g, l, tf_Number)), L"([Case nom] [Number pl])");
  EXPECT_EQ(text(l), L"([Number sg] [Case nom] [Number pl])");  // unchanged
  EXPECT_EQ(kill_fea(g, l, tf_Gender), l);
  // del_fea needs the value to match too: acc against the stored nom returns the same list. A null
  // value, as in the last check, matches whatever is stored.
  EXPECT_EQ(del_fea(g, l, tf_Case, A(a_acc)), l);
  EXPECT_EQ(text(del_fea(g, l, tf_Case, A(a_nom))), L"([Number sg] [Number pl])");
  EXPECT_EQ(text(del_fea(g, l, tf_Case, nullptr)), L"([Number sg] [Number pl])");
}

TEST_F(FeaList, SortFeaturesOrdersKeepsFirstAndSharing) {
  tnode* n = N(1, a_top);
  // Kept in a variable to check by pointer that sorting moves pairs without copying them. It is
  // pushed after the Number pl pair, so it stands in front and is the one that survives.
  term* num = pair(tf_Number, a_sg);
  n->features = Cons(PR(g), pair(tf_Paradigm, a_x), nullptr);
  n->features = Cons(PR(g), pair(tf_TName, a_x), n->features);
  n->features = Cons(PR(g), pair(tf_Number, a_pl), n->features);
  n->features = Cons(PR(g), num, n->features);
  n->features = Cons(PR(g), pair(tf_Ctxn, a_x), n->features);
  n->features = Cons(PR(g), pair(tf_POS, a_noun), n->features);
  n->features = Cons(PR(g), pair(tf_BaseInfl, a_ven), n->features);
  n->features = Cons(PR(g), pair(tf_SSlot, a_top), n->features);
  sort_features(g, L({n}));
  EXPECT_EQ(text(n->features),
            L"([POS noun] [SSlot top] [Number sg] [Paradigm x] [TName x] [Ctxn x] [BaseInfl ven])");
  EXPECT_EQ(get_fea(n->features, tf_Number), num);
}

}  // namespace
}  // namespace qx::tftest
