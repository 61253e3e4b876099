// The target-language hook table of a started session, the DOS code page,
// the extra letters and the date gate.
#include <gtest/gtest.h>

#include "base/langblock.h"
#include "base/sgh.h"
#include "session/qx.h"
#include "tests/transfer/tlexfix.h"
#include "transfer/tfeas.h"
#include "transfer/tgen.h"
#include "transfer/thooks.h"
#include "transfer/tnode.h"

namespace qx {
namespace {

using tlextest::TxHandle;

// The session lives as long as this object. If the start fails, s is null and the destructor skips
// the end call, so a test can leave early on a failed assertion.
struct Session {
  void* s = qxBeginTranslation(nullptr);
  ~Session() {
    if (s) qxEndTranslation(s);
  }
  sgh* g() const { return static_cast<sgh*>(s); }
};

TEST(TargetHooks, SessionStartFillsEverySlot) {
  Session s;
  ASSERT_NE(s.s, nullptr);
  TargetHooks& h = thooks(s.g());
  // The table is walked as a plain array of pointers, which holds only while its first 17 members
  // are function pointers of pointer size. Adding or removing a slot means changing the bound as
  // well.
  void* const* slot = reinterpret_cast<void* const*>(&h);
  for (int i = 0; i < 17; ++i) EXPECT_NE(slot[i], nullptr) << "slot " << i + 1;
  // The slots no module replaces keep their defaults.
  EXPECT_EQ(h.lang_features, &x_lang_features);
  EXPECT_EQ(h.fea_default, &x_fea_default);
  EXPECT_EQ(h.noun_compounds, &x_noun_compounds);
  EXPECT_EQ(h.compoundable, &x_compoundable);
  EXPECT_EQ(h.adjust_caps, &x_adjust_caps);
  EXPECT_EQ(h.default_case, &x_default_case);
  EXPECT_STREQ(h.lex_reflexive(s.g()), kSpanishSource ? L"himself" : L"se");
  // This slot and the values around it differ by build, so each expectation branches on
  // kSpanishSource.
  EXPECT_EQ(h.fix_fea_share, kSpanishSource ? &x_fix_fea_share : &roman_fix_fea);
  EXPECT_EQ(s.g()->tgtlang, kSpanishSource ? 5 : 21);
  LangBlock* lb = langblock(s.g());
  // A letter's lower and upper forms share an index, and unused entries are 0: the lower table
  // ends after index 9.
  EXPECT_EQ(lb->xlower[0], L'\u00E1');
  EXPECT_EQ(lb->xupper[5], L'\u00D1');
  EXPECT_EQ(lb->xlower[9], L'\u00EF');
  EXPECT_EQ(lb->xlower[10], 0);
  EXPECT_EQ(lb->xupper[15], 0);
}

TEST(TargetHooks, DefaultsAnswerNothingOrTheirInput) {
  TxHandle h;
  TargetHooks d{};
  set_default_hooks(d);
  term* feas = h.T(L"((a . b))");
  // Terms and lists are compared by pointer, so these defaults must hand back their argument
  // itself.
  list* surface = Mklist(&h.g->ptStorage, nullptr, nullptr);
  int digits[4] = {7, 0, 0, 0};
  EXPECT_EQ(d.lang_features(h.g, nullptr, feas, nullptr, a_subj), feas);
  EXPECT_EQ(d.noun_compounds(h.g, surface), surface);
  EXPECT_EQ(d.compoundable(h.g, nullptr, nullptr), 0);
  EXPECT_EQ(d.default_case(h.g, nullptr), a_dat);
  EXPECT_STREQ(d.lex_reflexive(h.g), L"");
  EXPECT_EQ(d.lit_num(h.g, digits, 0), nullptr);
  EXPECT_EQ(d.ord_num(h.g, digits, 0), nullptr);
  term* od = d.ord_digit(h.g, L"22");
  ASSERT_TRUE(isstring(od));
  EXPECT_STREQ(t_s(od), L"22");
  EXPECT_EQ(d.make_date(h.g, nullptr), 0);
}

TEST(TargetHooks, DosCharacters) {
  TxHandle h;
  LangBlock lb{};
  // Each byte holds its index plus 1, so an output tells which entry was read. The 65 entries
  // cover low bytes 191 to 255: 233 reads entry 42 and gives 43, and 191 reads entry 0 and gives
  // 1.
  for (int i = 0; i < 65; ++i) lb.cpbytes[i] = static_cast<unsigned char>(i + 1);
  h.g->lang = &lb;
  struct {
    wchar_t in, out;
  } cases[] = {
      {L'a', L'a'},
      {L'Z', L'Z'},
      {L'\u00BA', L'.'},
      {L'\u00E9', static_cast<wchar_t>(233 - 191 + 1)},
      {L'\u20AC', L'\u20AC'},                             // low byte 172: unchanged
      {L'\u01E9', static_cast<wchar_t>(233 - 191 + 1)},  // low byte 233
      {L'\u00BF', 1},
      {L'1', L'1'},
  };
  for (auto& c : cases) EXPECT_EQ(dos_char(h.g, c.in), c.out) << std::hex << int(c.in);
  // The block is a local declared after h and dies before it, so the pointer is cleared while both
  // are alive.
  h.g->lang = nullptr;
}

TEST(TargetHooks, ExtraLetterIndex) {
  TxHandle h;
  LangBlock lb{};
  h.g->lang = &lb;
  fill_extra_letters(h.g);
  EXPECT_EQ(char_idx(h.g, L'\u00C1', lb.xupper), 0);
  EXPECT_EQ(char_idx(h.g, L'\u00F1', lb.xlower), 5);
  EXPECT_EQ(char_idx(h.g, L'x', lb.xlower), -1);
  EXPECT_EQ(char_idx(h.g, L'\u0100', lb.xlower), -1);  // low byte 0 meets no unused entry
  // A letter without a table entry gets whatever Ltupper makes of it.
  EXPECT_EQ(upshift(h.g, L'\u0100'), static_cast<wchar_t>(Ltupper(0x100)));
  h.g->lang = nullptr;
}

int g_datecalls = 0;
// Counting up before returning makes the answer nonzero, so the caller's result also shows whether
// the hook ran.
int count_date(sgh*, tnode*) { return ++g_datecalls; }

TEST(TargetHooks, MakeDateGoesToTheHookOnlyForDateTerms) {
  TxHandle h;
  LangBlock lb{};
  set_default_hooks(lb.hooks);
  lb.hooks.make_date = count_date;
  h.g->lang = &lb;
  // An empty date list passes, and u is accepted among the numbers, but a string or x stops the
  // call. The bare atom date is no list and does not count either.
  struct {
    const wchar_t* term;
    int calls;
  } cases[] = {
      {L"(date 3 u 12 1999)", 1}, {L"(date)", 1}, {L"(date \"x\")", 0},
      {L"(date 3 x)", 0},         {L"date", 0},   {L"(num 3)", 0},
  };
  for (auto& c : cases) {
    g_datecalls = 0;
    tnode* n = mktnode(h.g, 1, h.T(c.term), nullptr, nullptr, nullptr, a_top, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(make_date(h.g, n) != 0, c.calls != 0) << h.text(n->term);
    EXPECT_EQ(g_datecalls, c.calls) << h.text(n->term);
  }
  h.g->lang = nullptr;
}

TEST(TargetHooks, SourceFeatureMembership) {
  TxHandle h;
  phrase* p = h.P(1, L"Ana", L"Ana", h.F(a_noun, {}));
  // The feature set of the phrase is empty, so a_f can only be found through the extra list.
  p->extra = h.T(L"(h f)");
  EXPECT_EQ(has_sfea(h.g, p, a_f), 1);
  EXPECT_EQ(has_sfea(h.g, p, a_m), 0);
  EXPECT_EQ(has_sfea(h.g, nullptr, a_f), 0);
}

}  // namespace
}  // namespace qx
