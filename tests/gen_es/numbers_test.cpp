// Spanish cardinals, ordinals and dates in words, as exact ISO-8859-1 bytes.
// The generator is linked into the English-to-Spanish library only.
#ifdef QX_SRC_EN
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "gen_es/spanish.h"
#include "tests/transfer/tftest.h"

namespace qx {
namespace {

using tftest::TfHandle;

// The digit array of v: least significant first, two zeros after the
// highest digit; n is the index of the highest.
struct Digits {
  std::vector<int> d;
  int n = 0;
  explicit Digits(const std::string& v) {
    for (auto it = v.rbegin(); it != v.rend(); ++it) d.push_back(*it - '0');
    n = static_cast<int>(d.size()) - 1;
    d.push_back(0);
    d.push_back(0);
  }
};

// The term's text as bytes; a character above 255 shows as "<?>".
std::string bytes(term* t) {
  if (!t) return "<none>";
  std::string o;
  for (cst s = t_s(t); *s; ++s) o += *s < 256 ? std::string(1, static_cast<char>(*s)) : std::string("<?>");
  return o;
}

struct NumCase {
  const char* v;
  const char* want;
};
void check(sgh* g, term* (*hook)(sgh*, int*, int), std::initializer_list<NumCase> cases) {
  for (auto& c : cases) {
    Digits d(c.v);
    EXPECT_EQ(bytes(hook(g, d.d.data(), d.n)), c.want) << c.v;
  }
}

TEST(SpanishNumbers, Cardinals) {
  TfHandle h;
  check(h.g, s_lit_num, {
      {"0", "cero"},
      {"1", "uno"},
      {"7", "siete"},
      {"16", "diecis\xE9is"},
      {"20", "veinte"},
      {"21", "veintiuno"},
      {"22", "veintid\xF3s"},
      {"23", "veintitr\xE9s"},
      {"26", "veintis\xE9is"},
      {"45", "cuarenta y cinco"},
      {"100", "cien"},
      {"101", "ciento uno"},
      {"115", "ciento quince"},
      {"500", "quinientos"},
      {"999", "novecientos noventa y nueve"},
      {"1000", "mil"},
      {"1001", "mil uno"},
      {"2001", "dos mil uno"},
      {"21000", "veinti\xFAn mil"},
      {"31000", "treinta y un mil"},
      {"100000", "cien mil"},
      {"101000", "ciento un mil"},
      {"1000000", "un mill\xF3n"},
      {"1000001", "un mill\xF3n uno"},
      {"2000000", "dos millones"},
      {"21000000", "veinti\xFAn millones"},
      {"3000000000", "tres mil millones"},
      {"1500000000", "mil quinientos millones"},
      {"1000000000000", "un bill\xF3n"},
      {"2500000000000", "dos billones quinientos mil millones"},
  });
}

TEST(SpanishNumbers, Ordinals) {
  TfHandle h;
  check(h.g, s_ord_num, {
      {"1", "primero"},
      {"3", "tercero"},
      {"4", "cuarto"},
      {"10", "d\xE9" "cimo"},
      {"11", "und\xE9" "cimo"},
      {"13", "decimotercero"},
      {"14", "decimocuarto"},
      {"19", "decimonoveno"},
      {"20", "vig\xE9simo"},
      {"21", "vig\xE9simo primero"},
      {"30", "trig\xE9simo"},
      {"45", "cuadrag\xE9simo quinto"},
      {"100", "cent\xE9simo"},
      {"101", "ciento uno"},
      {"1000", "mil\xE9simo"},
      {"1000000", "millon\xE9simo"},
  });
  EXPECT_EQ(bytes(s_ord_digit(h.g, L"21")), "21\xBA");
  EXPECT_EQ(bytes(s_ord_digit(h.g, L"3")), "3\xBA");
}

TEST(SpanishNumbers, Dates) {
  TfHandle h;
  const struct {
    cst term;
    const char* want;
  } kCases[] = {
      {L"(date 1 5 1 2004)", "lunes 5 de enero de 2004"},
      {L"(date u 25 12 u)", "25 de diciembre"},
      {L"(date u u 3 1999)", "marzo de 1999"},
      {L"(date 3 u u u)", "mi\xE9rcoles"},
      {L"(date 6 14 u u)", "s\xE1" "bado 14"},
      {L"(date u u u 2010)", "2010"},
      // Values outside the tables and negative ones add nothing but keep
      // their place; a fifth element is not read.
      {L"(date 9 5 13 2004)", "5 2004"},
      {L"(date 0 -1 2 u 7)", "febrero"},
      {L"(date)", ""},
  };
  for (auto& c : kCases) {
    tnode* n = h.N(1, a_top);
    n->term = h.T(c.term);
    EXPECT_EQ(s_make_date(h.g, n), 1);
    std::string got;
    for (cst s = n->sense; s && *s; ++s) got.push_back(static_cast<char>(*s));
    EXPECT_EQ(got, c.want) << std::wstring(c.term);
  }
}

}  // namespace
}  // namespace qx
#endif
