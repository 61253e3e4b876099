// Contractions over the surface list and the default affix hooks.
#include <gtest/gtest.h>

#include <string>

#include "tests/transfer/tftest.h"
#include "transfer/contract.h"
#include "transfer/tfeas.h"

namespace qx {
namespace {

// The feature handle; without a language block it reads the default hooks.
struct CtxHandle : tftest::TfHandle {
  tnode* W(int pos, cst word, bool ctxn) {
    tnode* n = N(pos, a_top);
    n->term = S_t(PR(g), SR(g), word);
    if (ctxn) n->features = Cons(PR(g), create_fea(g, tf_Ctxn, A(a_T)), nullptr);
    return n;
  }
  bool zero(tnode* n) { return fea_is(n->features, tf_IsZero, a_T); }
  std::wstring sense(tnode* n) { return n->sense ? n->sense : L""; }
};

TEST(Contractions, FusedRunsAndTheirLimits) {
  CtxHandle h;
  // The two texts are joined as they stand.
  tnode* can = h.W(1, L"can", true);
  tnode* nt = h.W(2, L"not", false);
  tnode* go = h.W(3, L"go", false);
  list* s = h.L({can, nt, go});
  EXPECT_EQ(make_contrxns(h.g, s), s);
  EXPECT_TRUE(h.zero(can));
  EXPECT_EQ(h.sense(nt), L"cannot");
  EXPECT_FALSE(h.zero(nt));
  EXPECT_FALSE(h.zero(go));
  EXPECT_EQ(h.sense(go), L"");

  // A run of three: a+b+c ends in c; both a and b are silenced.
  tnode* a = h.W(1, L"a", true);
  tnode* b = h.W(2, L"b", true);
  tnode* c = h.W(3, L"c", false);
  make_contrxns(h.g, h.L({a, b, c}));
  EXPECT_TRUE(h.zero(a));
  EXPECT_TRUE(h.zero(b));
  EXPECT_EQ(h.sense(c), L"abc");

  // 251 characters together are too long; a list term is never fused.
  tnode* longa = h.W(1, std::wstring(200, L'x').c_str(), true);
  tnode* longb = h.W(2, std::wstring(51, L'y').c_str(), false);
  make_contrxns(h.g, h.L({longa, longb}));
  EXPECT_FALSE(h.zero(longa));
  EXPECT_EQ(h.sense(longb), L"");
  tnode* fitb = h.W(2, std::wstring(50, L'y').c_str(), false);
  EXPECT_EQ(x_do_ctxn(h.g, longa, fitb), 1);
  tnode* la = h.W(1, L"de", true);
  tnode* lb = h.W(2, L"el", false);
  lb->term = h.T(L"(el la)");
  EXPECT_EQ(x_do_ctxn(h.g, la, h.W(2, L"", false)), 0);
  EXPECT_EQ(x_do_ctxn(h.g, la, lb), 0);
  EXPECT_EQ(x_do_ctxn(h.g, nullptr, lb), 0);

  // Without Ctxn nothing changes.
  tnode* p = h.W(1, L"de", false);
  tnode* q = h.W(2, L"el", false);
  make_contrxns(h.g, h.L({p, q}));
  EXPECT_FALSE(h.zero(p));
  EXPECT_EQ(h.sense(q), L"");
  EXPECT_EQ(make_contrxns(h.g, nullptr), nullptr);
}

TEST(Contractions, DefaultAffixHooks) {
  CtxHandle h;
  const struct {
    cst (*hook)(sgh*, cst);
    const wchar_t* in;
    const wchar_t* want;
  } cases[] = {{x_get_prefix, L"self", L"self+"}, {x_get_prefix, L"re", L"re+"},   {x_get_prefix, L"anti", L"anti+"},
               {x_get_prefix, L"pre", nullptr},   {x_get_prefix, nullptr, nullptr}, {x_get_suffix, L"er", L"+er"},
               {x_get_suffix, L"less", L"+less"}, {x_get_suffix, L"ness", nullptr}, {x_get_suffix, L"re", nullptr}};
  for (auto& c : cases) {
    cst r = c.hook(h.g, c.in);
    if (c.want) {
      ASSERT_NE(r, nullptr) << c.in;
      EXPECT_STREQ(r, c.want);
    } else {
      EXPECT_EQ(r, nullptr) << (c.in ? c.in : L"null");
    }
  }
}

}  // namespace
}  // namespace qx
