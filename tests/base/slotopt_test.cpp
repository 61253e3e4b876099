// The slot-option language: compiling option texts, the printed text of an
// option, refused texts, and the option tables.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "base/atname.h"
#include "base/atom.h"
#include "base/slotopt.h"
#include "base/storage.h"
#include "base/term.h"

using namespace qx;

namespace {

feaset w0(uint32_t a) {
  feaset s{};
  s.w[0] = a;
  return s;
}
feaset w1(uint32_t a) {
  feaset s{};
  s.w[1] = a;
  return s;
}

struct OptSession {
  sgh* g = getsgh();
  OptSession() {
    EXPECT_EQ(tallocate_storage(g), 1);
    EXPECT_EQ(pallocate_storage(g), 1);
    EXPECT_EQ(init_atomtab(g), 1);
    EXPECT_EQ(init_gramtabs(g), 1);
    code(a_le1, w1(0x1));
    code(a_ri, w1(0x10));
    code(a_ri1, w1(0x20));
    code(a_ri2, w1(0x40), w1(0x60));  // implies ri1
    code(a_partf, w0(0x100));
    code(a_vfin, w0(0x200));
    code(a_vinf, w0(0x400));
    code(a_vpres, w0(0x800));
    code(a_vpast, w0(0x1000));
    code(a_sg, w0(0x2000));
  }
  ~OptSession() {
    free_gramtabs(g);
    sghfree(g);
  }
  void code(int atom, feaset t) { code(atom, t, t); }
  void code(int atom, feaset t, feaset s) { EXPECT_EQ(setfeacode(g, atom, &t, &s), 1); }
  std::wstring text(const slotopt* o, int head, int full) {
    feaset h = w0(static_cast<uint32_t>(head));
    return opt_st(g, o, &h, full);
  }
};

TEST(Slotopt, RealOptionCompilesAndPrintsBack) {
  OptSession s;
  slotopt* o = Slotopt(s.g, L"agent ==> (p por) ri1 (^ le1) (- partf) < ri (- vfin vpres vpast vinf) (+ ri2)");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->optat, a_agent);
  EXPECT_EQ(o->fmask.w[0], 0xFu);
  EXPECT_EQ(o->fval.w[0], static_cast<uint32_t>(a_prep));
  EXPECT_EQ(o->fmask.w[1], 0x21u);  // ri1 present, le1 absent
  EXPECT_EQ(o->fval.w[1], 0x20u);
  EXPECT_EQ(o->fkeep.w[0], ~0x100u);
  EXPECT_EQ(o->hkeep.w[0], ~0x1E00u);
  EXPECT_EQ(o->hadd.w[1], 0x60u);
  ASSERT_NE(o->preps, nullptr);
  EXPECT_EQ(std::wstring(o->preps->s), L"por");
  // The prepositions live in permanent storage.
  EXPECT_TRUE(o->preps->s >= s.g->PstStorage.base && o->preps->s < s.g->PstStorage.end);

  // partf is not on the print list of prep, so its removal is not shown.
  EXPECT_EQ(s.text(o, a_verb, 1), L"agent ==> prep ri1 (^ le1) ctest=por < ri (- vfin vinf vpres vpast) (+ ri2)");
  EXPECT_EQ(s.text(o, a_verb, 0), L"agent ==> prep");
}

TEST(Slotopt, NounOptionHasNoHeadPart) {
  OptSession s;
  slotopt* o = Slotopt(s.g, L"n ==> noun");
  ASSERT_NE(o, nullptr);
  feaset posfield = w0(0xF), zero{};
  EXPECT_TRUE(feasteq(&o->fmask, &posfield));
  EXPECT_TRUE(feasteq(&o->fval, &zero));
  EXPECT_TRUE(Feaeq(&o->hkeep, ~0u));
  EXPECT_EQ(s.text(o, a_verb, 0), L"n ==> noun");
  EXPECT_EQ(s.text(o, a_verb, 1), L"n ==> noun");

  slotopt* f = Slotopt(s.g, L"a ==> adj sg (- sg)");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(s.text(f, a_noun, 1), L"a ==> adj sg (- sg)");
}

TEST(Slotopt, LaterTestTermReplacesEarlier) {
  OptSession s;
  slotopt* o = Slotopt(s.g, L"n ==> noun (st h) < (st notfnd)");
  ASSERT_NE(o, nullptr);
  ASSERT_TRUE(ispair(o->test));
  EXPECT_TRUE(ateq(car(o->test), a_st));
  EXPECT_TRUE(ateq(cadr(o->test), a_notfnd));
  EXPECT_EQ(s.text(o, a_verb, 1), L"n ==> noun (st notfnd)");
  // The test term survives the reset of the temporary storage.
  clear_storage(s.g);
  EXPECT_TRUE(ateq(cadr(o->test), a_notfnd));
}

TEST(Slotopt, HexItems) {
  OptSession s;
#ifdef QX_SRC_ES
  slotopt* o = Slotopt(s.g, L"n ==> noun 0x10 (^ 0x3) < (- 0x4) (+ 0x8)");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->fmask.w[2], ~0u);
  EXPECT_EQ(o->fval.w[2], 16u);
  EXPECT_EQ(o->hkeep.w[2], ~0x4u);
  EXPECT_EQ(o->hadd.w[2], 0x8u);
  slotopt* m = Slotopt(s.g, L"n ==> noun (^ 0x3)");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->fmask.w[2], 0x3u);
#else
  testing::internal::CaptureStderr();
  EXPECT_EQ(Slotopt(s.g, L"n ==> noun 0x10"), nullptr);
  EXPECT_EQ(Slotopt(s.g, L"n ==> noun (^ 0x3)"), nullptr);
  testing::internal::GetCapturedStderr();
#endif
}

TEST(Slotopt, RefusedTexts) {
  OptSession s;
  const wchar_t* bad[] = {
      L"",                          // no option name
      L"(n) ==> noun",              // name not an atom
      L"n => noun",                 // second word not ==>
      L"n",                         // no ==>
      L"n ==> noun < (p por)",      // preposition on the head side
      L"n ==> (p)",                 // preposition without its word
      L"n ==> nuon",                // misspelled feature: a string
      L"n ==> ((sg) pl)",           // list item not headed by an atom
      L"n ==> (^ sg 5)",            // element neither atom nor hex
      L"n ==> (+ (sg))",            // element a list
      L"n ==> noun < 0x10",         // hex on the head side
      L"n ==> 12",                  // a number item
  };
  for (const wchar_t* t : bad) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Slotopt(s.g, t), nullptr) << std::string(t, t + std::wcslen(t));
    std::string msg = testing::internal::GetCapturedStderr();
    EXPECT_EQ(msg, "*** Error in slot option: \"" + std::string(t, t + std::wcslen(t)) + "\"\n");
  }
  // A stray ")" where an item is expected ends the text.
  slotopt* o = Slotopt(s.g, L"n ==> noun ) sg");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->fmask.w[0], 0xFu);
}

TEST(Slotopt, OptionTables) {
  OptSession s;
  slotopt* d = Cso(s.g, 7, L"n ==> noun");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(defopt(s.g, 7), d);
  EXPECT_EQ(defopt(s.g, 8), nullptr);

  testing::internal::CaptureStderr();
  list* l = Adslot(s.g, a_vadv, 3, L"a ==> adj", L"bad option", L"n ==> noun sg");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(l, adjopts(s.g, a_vadv));
  ASSERT_EQ(length(l), 2);
  EXPECT_EQ(static_cast<slotopt*>(l->p)->optat, a_a);
  EXPECT_EQ(static_cast<slotopt*>(l->next->p)->optat, a_n);
  EXPECT_EQ(optnmem(s.g, a_n, l), 1);
  EXPECT_EQ(optnmem(s.g, a_agent, l), 0);

  slotopt* again = Slotopt(s.g, L"n ==> noun sg");
  EXPECT_EQ(opteq(again, static_cast<slotopt*>(l->next->p)), 1);
  EXPECT_EQ(opteq(again, static_cast<slotopt*>(l->p)), 0);
}

}  // namespace
