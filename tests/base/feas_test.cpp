// Feature sets in this library's width: tests and changes through the
// per-atom mask tables, agreement, full-width construction and the text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/region.h"
#include "base/storage.h"

using namespace qx;

namespace {

constexpr int kLast = kFeaWords - 1;  // the highest word of a set

feaset fs(uint32_t w0, uint32_t w1 = 0, uint32_t wl = 0) {
  feaset s{};
  s.w[0] = w0;
  s.w[1] |= w1;
  s.w[kLast] |= wl;
  return s;
}

struct FeaSession {
  sgh* g = getsgh();
  FeaSession() {
    EXPECT_EQ(tallocate_storage(g), 1);
    EXPECT_EQ(pallocate_storage(g), 1);
    EXPECT_EQ(init_atomtab(g), 1);
    EXPECT_EQ(init_gramtabs(g), 1);
    // A small grammar: the level marks set their lower levels too.
    code(a_sg, fs(0x10));
    code(a_pl, fs(0x20));
    code(a_vsg, fs(0x40));
    code(a_vpl, fs(0x80));
    code(a_le1, fs(0, 0x1));
    code(a_le2, fs(0, 0x2), fs(0, 0x3));
    code(a_ri1, fs(0, 0x10));
    code(a_xtra, fs(0, 0x100));
    code(a_glom, fs(0x1000));
    code(a_wh, fs(0, 0, 0x10000));  // in the last word of the set
  }
  ~FeaSession() {
    free_gramtabs(g);
    sghfree(g);
  }
  void code(int atom, feaset test) { code(atom, test, test); }
  void code(int atom, feaset test, feaset set) { EXPECT_EQ(setfeacode(g, atom, &test, &set), 1); }
  std::wstring text(feaset s) { return fea_st(g, &s); }
};

TEST(Feas, WidthFollowsTheLibrary) {
#ifdef QX_SRC_ES
  EXPECT_EQ(sizeof(feaset), 12u);
#else
  EXPECT_EQ(sizeof(feaset), 8u);
#endif
}

TEST(Feas, HasAddDelThroughTheAtomTables) {
  FeaSession s;
  struct Case {
    const char* what;
    feaset set;
    int atom;
    int has, hasz;
  } cases[] = {
      {"bit present", fs(a_verb | 0x10), a_sg, 1, 0},
      {"bit absent", fs(a_verb | 0x20), a_sg, 0, 1},
      {"last word", fs(0, 0, 0x10000), a_wh, 1, 0},
      {"zero mask never holds", fs(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF), a_subj, 0, 1},
      {"noun's code is zero", fs(a_noun), a_noun, 0, 1},
      {"pos test is a subset test", fs(a_adv), a_verb, 1, 0},  // 3 holds the bit of 1
      {"pos absent", fs(a_verb), a_adj, 0, 1},
      {"outside the tables", fs(0xFFFFFFFF), kFeaAtoms + 5, 0, 1},
  };
  for (auto& c : cases) {
    EXPECT_EQ(Hasffea(s.g, &c.set, c.atom), c.has) << c.what;
    EXPECT_EQ(Haszffea(s.g, &c.set, c.atom), c.hasz) << c.what;
  }

  feaset f = fs(a_verb);
  Addffea(s.g, &f, a_wh);
  Addffea(s.g, &f, a_sg);
  feaset want = fs(a_verb | 0x10, 0, 0x10000);
  EXPECT_TRUE(feasteq(&f, &want));
  EXPECT_TRUE(Hasffea(s.g, &f, a_wh));
  Delffea(s.g, &f, a_wh);
  EXPECT_FALSE(Hasffea(s.g, &f, a_wh));
  EXPECT_TRUE(Hasffea(s.g, &f, a_sg));

  // The set mask of le2 includes le1: deleting le2 clears le1 as well,
  // even though le1 was there before le2 was added.
  feaset l = fs(a_noun, 0x1);
  Addffea(s.g, &l, a_le2);
  EXPECT_EQ(l.w[1], 0x3u);
  Delffea(s.g, &l, a_le2);
  EXPECT_EQ(l.w[1], 0u);
  EXPECT_FALSE(Hasffea(s.g, &l, a_le1));
}

// Hasffea reads a one-word mask through its short form: the answers must
// be those of the full mask when a mask spans words, moves to another
// word, or is written into the table directly and sealed.
TEST(Feas, ShortFormAnswersAsTheFullMask) {
  FeaSession s;
  auto full = [&](const feaset& set, int atom) {
    const feaset* m = ftestmask(s.g, atom);
    for (int i = 0; i < kFeaWords; ++i)
      if (m->w[i] && (set.w[i] & m->w[i]) == m->w[i]) return 1;
    return 0;
  };
  const feaset sets[] = {fs(0), fs(0x4010), fs(0, 0x4000), fs(0x4000, 0x4000), fs(0x10, 0x8, 0x10000),
                         fs(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF)};
  auto agree = [&](const char* what, int atom) {
    for (const feaset& set : sets) EXPECT_EQ(Hasffea(s.g, &set, atom), full(set, atom)) << what;
  };
  s.code(a_ri, fs(0x4000, 0x4000));  // either word holds it
  agree("spans words", a_ri);
  EXPECT_EQ(Hasffea(s.g, &sets[2], a_ri), 1);
  s.code(a_sg, fs(0, 0x8));
  agree("moved to word 1", a_sg);
  EXPECT_EQ(Hasffea(s.g, &sets[4], a_sg), 1);
  s.code(a_sg, fs(0));
  agree("emptied", a_sg);
  gramtabs(s.g)->ftest[a_pl] = fs(0, 0, 0x10000);
  seal_feacode(s.g, -1);
  agree("written and sealed", a_pl);
  EXPECT_EQ(Hasffea(s.g, &sets[4], a_pl), 1);
}

TEST(Feas, Agreement) {
  FeaSession s;
  feaset sg = fs(a_noun | 0x10), pl = fs(a_adj | 0x20);
  EXPECT_EQ(agreefeas(s.g, &sg, &pl, a_sg, a_pl), 0);
  EXPECT_EQ(sg.w[0], a_noun | 0x10u);
  EXPECT_EQ(pl.w[0], a_adj | 0x20u);

  feaset both = fs(a_noun | 0x30), plonly = fs(a_adj | 0x20);
  EXPECT_EQ(agreefeas(s.g, &both, &plonly, a_sg, a_pl), 1);
  EXPECT_EQ(both.w[0], a_noun | 0x20u);
  EXPECT_EQ(plonly.w[0], a_adj | 0x20u);
}

TEST(Feas, MatchAndEquality) {
  feaset zero{}, any = fs(0x1234, 0x5678, 0x9abc);
  EXPECT_EQ(Ffeamatch(&any, &zero, &zero), 1);
  feaset m = fs(0xF0), v = fs(0x30);
  EXPECT_EQ(Ffeamatch(&any, &m, &v), 1);
  feaset v2 = fs(0x20);
  EXPECT_EQ(Ffeamatch(&any, &m, &v2), 0);

  feaset ones;
  std::memset(&ones, 0xFF, sizeof ones);
  EXPECT_EQ(Feaeq(&ones, ~0u), 1);
  ones.w[kLast] = 0x7FFFFFFF;
  EXPECT_EQ(Feaeq(&ones, ~0u), 0);
  EXPECT_EQ(Feaeq(&zero, 0), 1);
}

TEST(Feas, MkfeastMakesAFullWidthSet) {
  FeaSession s;
  // Leave dirty bytes where the set will be made.
  void* dirty = balloc(PR(s.g), 64, 8);
  std::memset(dirty, 0xFF, 64);
  clear_storage(s.g);
  feaset* f = Mkfeast(PR(s.g), 7, 9);
  feaset* next = Mkfeast(PR(s.g), 1, 1);
  EXPECT_EQ(f->w[0], 7u);
  EXPECT_EQ(f->w[1], 9u);
  for (int i = 2; i < kFeaWords; ++i) EXPECT_EQ(f->w[i], 0u) << "word " << i;
  EXPECT_GE(reinterpret_cast<char*>(next) - reinterpret_cast<char*>(f), static_cast<long>(sizeof(feaset)));
  // Copying a whole set into it stays inside it.
  feaset full = fs(1, 2, 3);
  Feacpy(f, &full);
  EXPECT_EQ(next->w[0], 1u);
  EXPECT_TRUE(feasteq(f, &full));
}

TEST(Feas, Text) {
  FeaSession s;
  struct Case {
    const char* what;
    feaset set;
    SgFlag flag;
    const wchar_t* text;
  } cases[] = {
      {"no part of speech", fs(15 | 0x10, 0x100), SG_linemode, L"n"},
      {"vsg left out beside sg", fs(a_verb | 0x10 | 0x40), SG_linemode, L"verb sg"},
      {"vpl kept without pl", fs(a_verb | 0x80), SG_linemode, L"verb vpl"},
      {"last word listed", fs(a_noun | 0x20, 0, 0x10000), SG_linemode, L"noun pl wh"},
      {"pos only", fs(a_verb | 0x10), SG_showposonly, L"verb"},
      {"full: highest level, marks, glom",
       fs(a_noun | 0x1000, 0x3 | 0x10 | 0x100), SG_fullfeas, L"noun glom le2 ri1 xtra glom"},
  };
  for (auto& c : cases) {
    sgflag(s.g, SG_showposonly) = sgflag(s.g, SG_fullfeas) = 0;
    if (c.flag != SG_linemode) sgflag(s.g, c.flag) = 1;
    EXPECT_EQ(s.text(c.set), c.text) << c.what;
  }
}

TEST(Feas, FeasStListsEveryAtomItHolds) {
  FeaSession s;
  feaset adv = fs(a_adv | 0x10);
  // The code 3 holds the bits of verb (1) and adj (2); noun (0) never holds.
  EXPECT_EQ(std::wstring(feas_st(s.g, &adv)), L"adv verb adj adv sg");
  EXPECT_EQ(std::wstring(fea_st(s.g, &adv)), L"adv");  // sg is not on adv's print list
}

}  // namespace
