// Default target features, number terms and the case of output words.
#include <gtest/gtest.h>

#include <vector>

#include "base/langblock.h"
#include "base/wstr.h"
#include "tests/transfer/tlexfix.h"
#include "transfer/tfatoms.h"
#include "transfer/tgen.h"
#include "transfer/thooks.h"
#include "transfer/tnode.h"

namespace qx {
namespace {

using tlextest::N;
using tlextest::TxHandle;

// A handle with a language block of defaults and the extra letters.
struct GenHandle : TxHandle {
  // The handle's g keeps a bare pointer to this block. The destructor body clears it before the
  // block and the base part are torn down, so the base destructor never meets a dangling g->lang.
  LangBlock lb{};
  GenHandle() {
    set_default_hooks(lb.hooks);
    g->lang = &lb;
    // This needs g->lang set first, because the letter tables it fills are those of the attached
    // block.
    fill_extra_letters(g);
    g->tgtlang = 5;
  }
  ~GenHandle() { g->lang = nullptr; }
  // The node takes its word number from the source head, or 30 when there is no source.
  tnode* node(phrase* src, int slotat, term* feas = nullptr, term* t = nullptr) {
    return mktnode(g, src && src->head ? src->head->wid : 30, t, nullptr, feas, nullptr, slotat, 0, nullptr, nullptr,
                   src);
  }
};

TEST(TargetGen, MrphFeasLeavesNumbersAndMarkedTerms) {
  GenHandle h;
  for (cst text : {L"3", L"2.5", L"(num \"3\")", L"(lnum 3.0)", L"(olnum 1.0)", L"(ui casa)"}) {
    term* t = h.T(text);
    // The comparison is of pointers: the very same term must come back, not an equal copy.
    EXPECT_EQ(mrph_feas(h.g, t, nullptr), t) << h.text(t);
  }
}

TEST(TargetGen, DefaultFeaturesWithoutSource) {
  GenHandle h;
  // With no source phrase and no features on the node, only the slot and the built-in defaults can
  // decide the answer. An expected 0 means that the feature has no default.
  tnode* n = h.node(nullptr, a_nadj);
  struct {
    int fea, value;
  } cases[] = {
      {tf_Person, a_pers3}, {tf_Number, a_sg},      {tf_Tense, a_vpres},   {tf_VInfl, a_vfin},
      {tf_HasWh, a_F},      {tf_Formality, tf_formal}, {tf_ClLev, 0},     {tf_Mood, a_vind},
      {tf_WK_ST, tf_strng}, {tf_Definite, a_F},     {tf_PCS, tf_posi},     {tf_Voice, tf_vact},
      {tf_Gender, 0},       {tf_Case, a_nom},       {tf_TName, 0},
  };
  for (auto& c : cases) EXPECT_EQ(x_fea_default(h.g, c.fea, n), c.value) << N(atint_st(h.g, c.fea));
  // Case is the default that hangs on the slot: a_obj gives a_acc and a_iobj gives a_dat, while
  // a_subj, like a_nadj above, gives a_nom.
  EXPECT_EQ(x_fea_default(h.g, tf_Case, h.node(nullptr, a_obj)), a_acc);
  EXPECT_EQ(x_fea_default(h.g, tf_Case, h.node(nullptr, a_iobj)), a_dat);
  EXPECT_EQ(x_fea_default(h.g, tf_Case, h.node(nullptr, a_subj)), a_nom);
}

TEST(TargetGen, DefaultFeaturesFromTheSource) {
  GenHandle h;
  if (!h.features()) GTEST_SKIP() << "no feature codes in this library yet";
  // Each row puts one feature on a source word and asks for one target feature. The two need not
  // share a name: a_vpl on a verb must come out as tf_Number a_pl.
  struct {
    int pos;
    std::vector<int> feas;
    int slot, fea, value;
  } cases[] = {
      {a_noun, {a_pl}, a_subj, tf_Number, a_pl},
      {a_noun, {a_acc}, a_obj, tf_Case, a_acc},  // the slot decides
      {a_noun, {a_pers1}, a_subj, tf_Person, a_pers1},
      {a_verb, {a_vpl}, a_top, tf_Number, a_pl},
      {a_verb, {a_vpast}, a_top, tf_Tense, a_vpast},
      {a_verb, {a_vpass}, a_top, tf_Voice, a_vpass},
      {a_noun, {a_propn}, a_subj, tf_NType, a_propn},
      {a_det, {a_def}, a_ndet, tf_DType, a_def},
  };
  for (auto& c : cases) {
    feaset f{};
    // The part of speech is assigned to word 0 before the features are added, since a plain
    // assignment afterwards would wipe any bits already there.
    f.w[0] = static_cast<uint32_t>(c.pos);
    for (int a : c.feas) Addffea(h.g, &f, a);
    tnode* n = h.node(h.P(1, L"x", L"x", f), c.slot);
    EXPECT_EQ(x_fea_default(h.g, c.fea, n), c.value) << N(atint_st(h.g, c.fea)) << " of " << N(atint_st(h.g, c.feas[0]));
  }
}

// The hook is a plain function pointer and can carry no state, so it leaves what it saw in this
// global. An n of -1 means it was not called, and a null answer makes it return null.
struct LitCall {
  std::vector<int> digits;
  int n = -1;
  cst answer = L"LIT";
} g_lit;

term* fake_lit(sgh* g, int* d, int n) {
  // Digits come lowest first and n is the index of the highest one, so the caller's array must
  // hold n + 3 entries. For 21, n is 1 and the four copied entries are 1, 2, 0, 0.
  g_lit.digits.assign(d, d + n + 3);
  g_lit.n = n;
  return g_lit.answer ? S_t(&g->ptStorage, &g->stStorage, g_lit.answer) : nullptr;
}

TEST(TargetGen, NumbersInWords) {
  GenHandle h;
  h.lb.hooks.lit_num = fake_lit;
  // The rows fix several edge cases. 0.5 loses its fraction and reaches the hook as digit 0; a
  // null answer leaves 7.0 to print as a double. A word before the number replaces a leading "one"
  // (mil with "one thousand" gives "mil thousand"), but otherwise goes in front, as in "x twenty".
  // The flag is 1 for 100 and 1000 and 0 for 20 and 21.
  struct Case {
    cst term;
    cst answer;           // the hook's text (null: it answers 0)
    std::vector<int> digits;  // as the hook saw them
    int flag;
    const char* result;
  } cases[] = {
      {L"(lnum 21.0)", L"twenty-one", {1, 2, 0, 0}, 0, "twenty-one"},
      {L"(lnum 1000.0)", L"one thousand", {0, 0, 0, 1, 0, 0}, 1, "one thousand"},
      {L"(lnum 100.0)", L"one hundred", {0, 0, 1, 0, 0}, 1, "one hundred"},
      {L"(lnum 0.5)", L"zero", {0, 0, 0}, 0, "zero"},
      {L"(lnum 7.0)", nullptr, {7, 0, 0}, 0, "7.000000"},
      {L"(lnum mil 1000.0)", L"one thousand", {0, 0, 0, 1, 0, 0}, 1, "mil thousand"},
      {L"(lnum x 20.0)", L"twenty", {0, 2, 0, 0}, 0, "x twenty"},
  };
  for (const Case& c : cases) {
    // Resetting the record for each row keeps the digits of an earlier call from passing for this
    // one's.
    g_lit = LitCall{};
    g_lit.answer = c.answer;
    int flag = 0;
    term* r = gen_num(h.g, h.T(c.term), a_lnum, &flag);
    EXPECT_EQ(h.text(r), c.result) << N(c.term);
    EXPECT_EQ(g_lit.digits, c.digits) << N(c.term);
    EXPECT_EQ(flag, c.flag) << N(c.term);
  }
  int flag = 0;
  g_lit = LitCall{};
  // A negative number must come back as a double without the hook being asked, which the untouched
  // n of -1 shows.
  term* neg = gen_num(h.g, h.T(L"(lnum -5.0)"), a_lnum, &flag);
  ASSERT_TRUE(isdouble(neg));
  EXPECT_EQ(term_double(neg), -5.0);
  EXPECT_EQ(g_lit.n, -1);  // not asked
  term* odd = h.T(L"(lnum 5)");
  EXPECT_EQ(gen_num(h.g, odd, a_lnum, &flag), odd);  // no double: unchanged
}

TEST(TargetGen, NumbersInFigures) {
  GenHandle h;
  int flag = 0;
  term* t = gen_num(h.g, h.T(L"(num 25)"), a_num, &flag);
  ASSERT_TRUE(isstring(t));
  EXPECT_STREQ(t_s(t), L"25");
  term* word = S_t(&h.g->ptStorage, &h.g->stStorage, L"abc");
  EXPECT_EQ(gen_num(h.g, word, a_num, &flag), word);
  // The outcome depends on the source language of the build: with kSpanishSource the string keeps
  // its ending, otherwise only the digits are left.
  term* ord = gen_num(h.g, S_t(&h.g->ptStorage, &h.g->stStorage, L"22nd"), a_num, &flag);
  EXPECT_STREQ(t_s(ord), kSpanishSource ? L"22nd" : L"22");  // x_ord_digit keeps the digits
}

TEST(TargetGen, CaseOfLetters) {
  GenHandle h;
  EXPECT_EQ(upshift(h.g, L'\u00F1'), L'\u00D1');
  EXPECT_EQ(dnshift(h.g, L'\u00C9'), L'\u00E9');
  EXPECT_EQ(upshift(h.g, L'\u00DF'), static_cast<wchar_t>(Ltupper(0xDF)));
  EXPECT_EQ(upshift(h.g, L'q'), L'Q');
  st s = h.S(L"\u00C1rbol");
  EXPECT_STREQ(decap(h.g, s), L"\u00E1rbol");
  EXPECT_EQ(decap(h.g, nullptr), nullptr);
  // The change is made in the string itself, so s has to be writable storage from h.S and not a
  // literal.
  do_all_cap(h.g, s);
  EXPECT_STREQ(s, L"\u00C1RBOL");
  EXPECT_EQ(h.text(cap2(h.g, h.T(L"(casa grande)"))), "(Casa grande)");
}

TEST(TargetGen, Cap1FollowsTheCaseFeature) {
  // The target word is "ipod" in each row, so any capital comes from cap1. Without Cap_z the start
  // of a sentence gives "Ipod"; tf_lowerc holds it back even there. The _mid values are tried with
  // start 0, where tf_mimics_mid follows "Casa" to "Ipod", and tf_lowerc_mid yields to the start
  // when start is 1.
  struct Case {
    cst source;
    int capz;  // 0: no Cap_z
    int start;
    cst sense;
  } cases[] = {
      {L"NASA", tf_mimics, 1, L"IPOD"},  {L"iPod", tf_mimics, 1, L"ipod"},
      {L"Casa", tf_lowerc, 1, L"ipod"},  {L"casa", 0, 1, L"Ipod"},
      {L"casa", tf_lowerc_mid, 0, L"ipod"}, {L"casa", tf_lowerc_mid, 1, L"Ipod"},
      {L"casa", tf_mimics_mid, 0, L"ipod"}, {L"Casa", tf_mimics_mid, 0, L"Ipod"},
  };
  for (const Case& c : cases) {
    GenHandle h;
    // The feature list is a single pair of tf_Cap_z and its value, or null when the row has no
    // Cap_z.
    term* feas = c.capz ? Cons(&h.g->ptStorage, iCons(&h.g->ptStorage, tf_Cap_z, A_t(&h.g->ptStorage, c.capz)), nullptr)
                        : nullptr;
    tnode* n = h.node(h.P(1, c.source, c.source, h.F(a_noun, {})), a_subj, feas,
                      S_t(&h.g->ptStorage, &h.g->stStorage, L"ipod"));
    cap1(h.g, n, c.start);
    // The cased word is read from n->sense, not from the term the node was built with.
    EXPECT_STREQ(n->sense, c.sense) << N(c.source) << " " << c.capz << " " << c.start;
  }
}

TEST(TargetGen, CompareMarks) {
  GenHandle h;
  // Only the addresses of these variables serve as marks; their values are never read. Equal lists
  // are those with the same marks in whatever order, so a, b matches b, a but not a, c.
  int a, b, c;
  list* x = Mklist(&h.g->ptStorage, &a, Mklist(&h.g->ptStorage, &b, nullptr));
  list* y = Mklist(&h.g->ptStorage, &b, Mklist(&h.g->ptStorage, &a, nullptr));
  list* z = Mklist(&h.g->ptStorage, &a, Mklist(&h.g->ptStorage, &c, nullptr));
  EXPECT_EQ(compare_marks(h.g, x, y), 1);
  EXPECT_EQ(compare_marks(h.g, x, x), 1);
  EXPECT_EQ(compare_marks(h.g, x, z), 0);
  EXPECT_EQ(compare_marks(h.g, nullptr, z), 0);
}

}  // namespace
}  // namespace qx
