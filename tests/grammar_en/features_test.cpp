// The English feature codes: the exact bits of each feature's test and set
// codes, the implications, features without a code, and the masks that
// coordination reads.
#include "tests/grammar_en/entest.h"

namespace qx::entest {
namespace {

struct Code {
  const wchar_t* name;
  uint32_t t0, t1;  // test code, words 0 and 1
  uint32_t s0, s1;  // set code
};
const Code kCodes[] = {
    // Parts of speech are their own numbers; 15 stands for n.
    {L"noun", 0, 0, 0, 0},
    {L"verb", 1, 0, 1, 0},
    {L"thatconj", 12, 0, 12, 0},
    {L"incomplete", 14, 0, 14, 0},
    {L"n", 15, 0, 15, 0},
    // One bit shared by features of different parts of speech.
    {L"vfin", 0x10, 0, 0x10, 0},
    {L"cn", 0x10, 0, 0x10, 0},
    {L"possmk", 0x10, 0, 0x10, 0},
    {L"okadjsc", 0x20, 0, 0x20, 0},
    {L"pron", 0x80, 0, 0x80, 0},
    {L"oknsubconj", 0x80, 0, 0x80, 0},
    {L"vpass", 0x400, 0, 0x400, 0},
    {L"partf", 0x1000, 0, 0x1000, 0},
    {L"locmp", 0x4000, 0, 0x4000, 0},
    {L"sg", 0x8000, 0, 0x8000, 0},
    {L"motionp", 0x10000, 0, 0x10000, 0},
    {L"whnom", 0x20000, 0, 0x20000, 0},  // no wh implied in English
    {L"wh", 0x40000, 0, 0x40000, 0},
    {L"cord", 0x400000, 0, 0x400000, 0},
    {L"ri", 0x4000000, 0, 0x4000000, 0},
    {L"le1", 0x40000000, 0, 0x40000000, 0},
    {L"xtra", 0x80000000, 0, 0x80000000, 0},
    {L"passen", 0, 0x1, 0, 0x1},
    {L"pprefv", 0, 0x2, 0, 0x2},
    {L"badcoord", 0, 0x8, 0, 0x8},
    {L"title", 0, 0x100, 0, 0x100},
    {L"gerund", 0, 0x1000, 0, 0x1000},
    {L"invertadv", 0, 0x8000, 0, 0x8000},
    {L"advnoun", 0, 0x40000, 0, 0x40000},
    {L"interj", 0, 0x1000000, 0, 0x1000000},
    {L"notadjmod", 0, 0x2000000, 0, 0x2000000},
    {L"perspron", 0, 0x10000000, 0, 0x10000000},
    {L"quantn", 0, 0x80000000, 0, 0x80000000},
    // Composite codes.
    {L"sgpl", 0x18000, 0, 0x18000, 0},
    {L"vsg", 0x8030, 0, 0x8030, 0},
    {L"vpl", 0x10030, 0, 0x10030, 0},
    {L"vpers1", 0x10030, 0, 0x10030, 0},
    {L"ved", 0x18050, 0, 0x18050, 0},
    {L"ed", 0x18250, 0, 0x18250, 0},
    {L"veden", 0x18250, 0, 0x18250, 0},
    {L"infven", 0x102B0, 0, 0x102B0, 0},
    {L"infveden", 0x182F0, 0, 0x182F0, 0},
    {L"the", 0x30, 0, 0x30, 0},
    {L"possdet", 0x50, 0, 0x50, 0},
    // Implied features: the set code takes in the implied ones.
    {L"le2", 0x20000000, 0, 0x60000000, 0},
    {L"le3", 0x10000000, 0, 0x70000000, 0},
    {L"le4", 0x8000000, 0, 0x78000000, 0},
    {L"ri2", 0x1000000, 0, 0x3000000, 0},
    {L"ri3", 0x800000, 0, 0x3800000, 0},
    {L"comcord", 0x200000, 0, 0x600000, 0},
    {L"vlast", 0, 0x80000000, 0x3800000, 0x80000000},
    {L"tm", 0, 0x80000, 0, 0xC0000},
    {L"tma", 0, 0x100000, 0, 0x1C0000},
    {L"mo", 0, 0x20, 0, 0x1C0020},
    {L"dy", 0, 0x40, 0, 0x1C0040},
    {L"loc", 0, 0x200000, 0, 0x20240000},
    {L"lmeas", 0, 0x800000, 0, 0x20C00000},
    {L"percent", 0, 0x2, 0, 0x20000002},
    {L"way", 0, 0x4, 0, 0x20040004},
    {L"thansc", 0x400, 0, 0x600, 0},
    {L"assc", 0x800, 0, 0xA00, 0},
    // Spanish-side atoms, the slot atoms and the option atoms have no code.
    {L"v", 0, 0, 0, 0},
    {L"modal", 0, 0, 0, 0},
    {L"le", 0, 0, 0, 0},
    {L"pers2", 0, 0, 0, 0},
    {L"dat", 0, 0, 0, 0},
    {L"vsbjnc", 0, 0, 0, 0},
    {L"preflprn", 0, 0, 0, 0},
    {L"u", 0, 0, 0, 0},
    {L"subj", 0, 0, 0, 0},
    {L"toadv", 0, 0, 0, 0},
    {L"fin", 0, 0, 0, 0},
};

TEST(EnFeatures, CodesAreExact) {
  EnHandle h;
  EXPECT_EQ(h.errors.find("***"), std::string::npos) << h.errors;
  for (const Code& c : kCodes) {
    int a = h.atom(c.name);
    ASSERT_GE(a, 0) << N(c.name);
    const feaset* t = ftestmask(h.g, a);
    const feaset* s = fsetmask(h.g, a);
    EXPECT_EQ(t->w[0], c.t0) << N(c.name);
    EXPECT_EQ(t->w[1], c.t1) << N(c.name);
    EXPECT_EQ(s->w[0], c.s0) << N(c.name);
    EXPECT_EQ(s->w[1], c.s1) << N(c.name);
  }
}

// Every atom from the slot names on has no code.
TEST(EnFeatures, NoCodeFromTheSlotAtomsOn) {
  EnHandle h;
  for (int a = a_subj; a < kFeaAtoms && a < a_lextable; ++a) {
    EXPECT_EQ(ftestmask(h.g, a)->w[0] | ftestmask(h.g, a)->w[1], 0u) << N(atint_st(h.g, a));
    EXPECT_EQ(fsetmask(h.g, a)->w[0] | fsetmask(h.g, a)->w[1], 0u) << N(atint_st(h.g, a));
  }
}

TEST(EnFeatures, TestsAndChangesThroughTheCodes) {
  EnHandle h;
  sgh* g = h.g;
  // A shared bit answers for each of its features.
  feaset cn = h.F(a_noun, {a_cn});
  EXPECT_TRUE(Hasffea(g, &cn, a_vfin));
  // A composite needs all its bits.
  feaset full = h.F(a_verb, {a_vfin, a_vpres, a_sg});
  feaset part = h.F(a_verb, {a_vfin, a_vpres});
  EXPECT_TRUE(Hasffea(g, &full, a_vsg));
  EXPECT_FALSE(Hasffea(g, &part, a_vsg));
  // Adding an implying feature adds what it implies, and no more.
  feaset le = h.F(a_noun, {a_le3});
  EXPECT_TRUE(Hasffea(g, &le, a_le1));
  EXPECT_TRUE(Hasffea(g, &le, a_le2));
  EXPECT_TRUE(Hasffea(g, &le, a_le3));
  EXPECT_FALSE(Hasffea(g, &le, a_le4));
  feaset mo = h.F(a_noun, {a_mo});
  for (int a : {a_mo, a_tma, a_tm, a_advnoun}) EXPECT_TRUE(Hasffea(g, &mo, a)) << N(atint_st(g, a));
  EXPECT_FALSE(Hasffea(g, &mo, a_dy));
  // Clearing takes the implied bits with it.
  Delffea(g, &le, a_le2);
  EXPECT_FALSE(Hasffea(g, &le, a_le1));
  EXPECT_TRUE(Hasffea(g, &le, a_le3));
  // A feature without a code is never there and adds nothing.
  feaset f = h.F(a_verb, {a_vfin});
  const feaset before = f;
  for (int a : {a_pers2, a_dat, a_subj, a_vsbjnc}) {
    EXPECT_FALSE(Hasffea(g, &f, a)) << N(atint_st(g, a));
    Addffea(g, &f, a);
    EXPECT_TRUE(feasteq(&f, &before)) << N(atint_st(g, a));
  }
}

TEST(EnFeatures, PositionMasks) {
  EnHandle h;
  Grammar* gr = grammar(h.g);
  ASSERT_NE(gr, nullptr);
  const uint32_t want[4] = {0x78000000, 0x03800000, 0x00400000, 0x00600000};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(gr->posmask[i].w[0], want[i]) << i;
    EXPECT_EQ(gr->posmask[i].w[1], 0u) << i;
  }
}

}  // namespace
}  // namespace qx::entest
