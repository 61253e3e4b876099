// English numbers and ordinals in words and dates, as tables.
#ifdef QX_SRC_ES
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "base/langblock.h"
#include "base/storage.h"
#include "tests/transfer/entest.h"
#include "transfer/thooks.h"

namespace qx {
namespace {

using entest::EnHandle;

// The digit array of v: least significant first, two zeros after the
// highest digit; n is the index of the highest.
struct Digits {
  // Least significant digit first: "1234567" starts the array with 7. The string may hold decimal
  // digits only, as '0' is subtracted from each character unchecked.
  std::vector<int> d;
  int n = 0;
  explicit Digits(const std::string& v) {
    for (auto it = v.rbegin(); it != v.rend(); ++it) d.push_back(*it - '0');
    // Taken before the two zeros go in, so that it indexes the highest digit: "110" gives the
    // array 0 1 1 0 0 and n = 2.
    n = static_cast<int>(d.size()) - 1;
    d.push_back(0);
    d.push_back(0);
  }
};

std::wstring text(term* t) { return t ? std::wstring(t_s(t)) : L"<none>"; }

struct NumCase {
  const char* v;
  const wchar_t* want;
};
// Each number through the hook (e_lit_num or e_ord_num).
void check(sgh* g, term* (*hook)(sgh*, int*, int), std::initializer_list<NumCase> cases) {
  for (auto& c : cases) {
    // Built anew for each case: the hook gets a writable pointer into the array, and whatever it
    // stores there cannot reach the next case.
    Digits d(c.v);
    EXPECT_EQ(text(hook(g, d.d.data(), d.n)), c.want) << c.v;
  }
}

TEST(EnglishNumbers, Cardinals) {
  EnHandle h;
  // Groups of zeros leave no word: 1000001 goes straight from "million" to "one". The last number
  // has far more digits than a 64-bit integer holds.
  check(h.g, e_lit_num, {
      {"0", L"zero"},
      {"7", L"seven"},
      {"13", L"thirteen"},
      {"40", L"forty"},
      {"21", L"twenty-one"},
      {"100", L"one hundred"},
      {"101", L"one hundred one"},
      {"110", L"one hundred and ten"},
      {"120", L"one hundred twenty"},
      {"999", L"nine hundred ninety-nine"},
      {"1000", L"one thousand"},
      {"1000000", L"one million"},
      {"1000001", L"one million one"},
      {"2000300", L"two million three hundred"},
      {"1234567", L"one million two hundred thirty-four thousand five hundred sixty-seven"},
      {"5000000000", L"five billion"},
      {"1000000000000000000000000000000", L"one nonillion"},
  });
  // The words themselves are separated by escaped blanks.
  Digits d("110");
  // The literal doubles its backslashes, so the string holds one before each blank. The table
  // above reads the term's text, where the blanks are plain.
  EXPECT_STREQ(lit_num(h.g, d.d.data(), d.n), L"one\\ hundred\\ and\\ ten");
}

TEST(EnglishNumbers, Ordinals) {
  EnHandle h;
  // The last word alone takes the ordinal form, so 121 ends in "twenty-first". 110 has no "and"
  // here, unlike its cardinal.
  check(h.g, e_ord_num, {
      {"0", L"zero"},         {"1", L"first"},
      {"3", L"third"},        {"10", L"tenth"},
      {"12", L"twelfth"},     {"13", L"thirteenth"},
      {"20", L"twentieth"},   {"21", L"twenty-first"},
      {"40", L"fortieth"},    {"99", L"ninety-ninth"},
      {"100", L"one hundredth"}, {"101", L"one hundred first"},
      {"110", L"one hundred tenth"}, {"112", L"one hundred twelfth"},
      {"120", L"one hundred twentieth"}, {"121", L"one hundred twenty-first"},
      {"2000", L"two thousandth"}, {"1000000", L"one millionth"},
      {"1000003", L"one million third"},
  });
  EXPECT_EQ(text(e_ord_digit(h.g, L"21")), L"21th");
}

TEST(EnglishNumbers, Dates) {
  EnHandle h;
  // The arguments run weekday, day, month, year, with 1 for Monday and 7 for Sunday. A u, a
  // weekday 0, a month 13 or an argument left off the end drops its word, and a fifth argument
  // changes nothing.
  const struct {
    const wchar_t* term;
    const wchar_t* want;
  } cases[] = {
      {L"(date 3 14 2 2003)", L"Wednesday 14 February 2003"},
      {L"(date u u u 1999)", L"1999"},
      {L"(date 0 1 12 2000)", L"1 December 2000"},
      {L"(date 7 u 13 u)", L"Sunday"},
      {L"(date u 5 3)", L"5 March"},
      {L"(date 1 2 3 4 5)", L"Monday 2 March 4"},
      {L"(date)", L""},
  };
  for (auto& c : cases) {
    tnode* n = h.N(1, a_top);
    n->term = h.T(c.term);
    EXPECT_EQ(e_make_date(h.g, n), 1);
    EXPECT_EQ(std::wstring(n->sense), c.want) << c.term;
  }
}

TEST(EnglishNumbers, ReflexiveIsAFreshCopy) {
  EnHandle h;
  cst a = e_lex_reflexive(h.g), b = e_lex_reflexive(h.g);
  EXPECT_STREQ(a, L"himself");
  EXPECT_STREQ(b, L"himself");
  // This compares addresses: equal text is not enough, the two calls must answer different
  // buffers.
  EXPECT_NE(a, b);
}

// The module's set-up over the defaults of a language block.
TEST(EnglishNumbers, ModuleSetUp) {
  EnHandle h;
  init_tlang_code(h.g);
  EXPECT_EQ(h.g->tgtlang, 5);
  // The block has to be in place before init_language, whose case tables are read back from it
  // below.
  h.g->lang = static_cast<LangBlock*>(safemalloc(sizeof(LangBlock)));
  ASSERT_EQ(init_language(h.g), 1);
  TargetHooks& k = thooks(h.g);
  EXPECT_STREQ(k.lex_reflexive(h.g), L"himself");
  EXPECT_EQ(k.lit_num, e_lit_num);
  EXPECT_EQ(k.ord_num, e_ord_num);
  EXPECT_EQ(k.ord_digit, e_ord_digit);
  EXPECT_EQ(k.make_date, e_make_date);
  EXPECT_EQ(k.lang_features, x_lang_features);
  EXPECT_EQ(h.g->lang->xlower[0], 0xe1);
  EXPECT_EQ(h.g->lang->xupper[9], 0xcf);
  EXPECT_EQ(h.g->lang->xlower[10], 0);
  tnode* n = h.N(1, a_top);
  n->term = h.T(L"(date 3 u 12 1999)");
  // Through make_date this time, not e_make_date as in the Dates test. The day is u, so the month
  // follows the weekday directly.
  EXPECT_NE(make_date(h.g, n), 0);
  EXPECT_EQ(std::wstring(n->sense), L"Wednesday December 1999");
  safefree(h.g->lang);
  // Cleared so that nothing that runs later, the handle's destructor included, meets the freed
  // block.
  h.g->lang = nullptr;
}

}  // namespace
}  // namespace qx
#endif
