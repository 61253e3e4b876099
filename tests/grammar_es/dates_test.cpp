// Spanish date phrases over segments built in the chart.
#include <cstring>
#include <vector>

#include "tests/grammar_es/estest.h"

namespace qx::estest {
namespace {

// One row pairs a segment with the phrase expected from it. Positions count words only, because
// segment gives "," and ";" no position: "lunes , mayo 5" has three words, so its date runs from 1
// to 3.
struct DateCase {
  std::initializer_list<cst> words;
  int first, last;     // the date phrase's positions (0: nothing joined)
  cst text;
  // The printed term lists weekday, day, month and year, with u for a part the words don't give:
  // "mayo de 2004" yields (date u u 5 2004).
  const char* term;
  int mark;            // dy or mo
};

TEST(EsDates, ExpressionsJoinIntoOneDatePhrase) {
  const DateCase cases[] = {
      {{L"lunes", L"5", L"de", L"mayo", L"de", L"2004"}, 1, 6, L"lunes 5 de mayo 2004", "(date 1 5 5 2004)", a_dy},
      {{L"el", L"día", L"3", L"de", L"marzo"}, 1, 5, L"el día 3 de marzo", "(date u 3 3 u)", a_dy},
      {{L"día", L"3", L"de", L"marzo"}, 1, 4, L"el día 3 de marzo", "(date u 3 3 u)", a_dy},
      {{L"mayo", L"de", L"2004"}, 1, 3, L"mayo 2004", "(date u u 5 2004)", a_mo},
      {{L"viene", L"el", L"1er", L"de", L"mayo"}, 2, 5, L"el 1er de mayo", "(date u 1 5 u)", a_dy},
      {{L"lunes", L",", L"mayo", L"5"}, 1, 3, L"lunes, mayo 5", "(date 1 5 5 u)", a_dy},
      {{L"lunes", L"mayo", L"5"}, 1, 3, L"lunes mayo 5", "(date 1 5 5 u)", a_dy},
      {{L"5", L"de", L"mayo", L"en", L"1999"}, 1, 5, L"5 de mayo 1999", "(date u 5 5 1999)", a_dy},
      {{L"sáb.", L"12", L"dic", L"2010"}, 1, 4, L"sáb. 12 dic 2010", "(date 6 12 12 2010)", a_dy},
      // The weekday does not join across a semicolon; the rest does.
      {{L"lunes", L";", L"mayo", L"5"}, 2, 3, L"mayo 5", "(date u 5 5 u)", a_dy},
      {{L"mayo"}, 0, 0, L"", "", 0},
      {{L"lunes"}, 0, 0, L"", "", 0},
      {{L"32", L"de", L"mayo"}, 0, 0, L"", "", 0},
      {{L"mayo", L"de", L"499"}, 0, 0, L"", "", 0},
      {{L"mayo", L"de", L"9000"}, 0, 0, L"", "", 0},
      {{L"mayo", L"de", L"'04"}, 0, 0, L"", "", 0},
  };
  for (const DateCase& dc : cases) {
    EsHandle h;
    h.segment(dc.words);
    std::string seg;
    for (cst w : dc.words) seg += N(w) + " ";
    // All rows share the same assertions, so the trace tells which segment failed.
    SCOPED_TRACE(seg);
    int n = h.g->chart.nwords;
    std::vector<phrase*> before;
    // Saved before sgdates runs, so that comparing pointers later shows which readings it left
    // alone.
    for (int k = 1; k <= n; ++k) before.push_back(h.reading(k));
    gops(h.g).sgdates(h.g);
    // A row where nothing joins must keep every reading. It stops here because the checks below
    // index from first and last, which are 0.
    if (!dc.first) {
      for (int k = 1; k <= n; ++k) EXPECT_EQ(h.reading(k), before[k - 1]) << k;
      continue;
    }
    // The joined phrase is filed at its last word and the earlier positions are emptied. For
    // "viene el 1er de mayo", 2 to 4 are null and 5 holds the date.
    for (int k = dc.first; k < dc.last; ++k) EXPECT_EQ(h.g->chart.wphs[k], nullptr) << k;
    // reading returns just the head of the list, so the length check is what rules out a leftover
    // reading beside the date.
    ASSERT_EQ(length(h.g->chart.wphs[dc.last]), 1);
    phrase* d = h.reading(dc.last);
    // lb is the boundary before the first word: a date starting at word 2 has lb 1.
    EXPECT_EQ(d->lb, dc.first - 1);
    EXPECT_EQ(d->rb, dc.last);
    EXPECT_EQ(std::wstring(d->head->word), dc.text);
    EXPECT_EQ(std::wstring(d->head->cit), dc.text);
    EXPECT_EQ(h.text(d->head->senseterm), dc.term);
    EXPECT_EQ(h.text(d->extra), std::string("(") + N(atint_st(h.g, dc.mark)) + ")");
    for (int f : {int(a_glom), int(a_sg), int(a_propn), int(a_tma), dc.mark}) EXPECT_TRUE(Hasffea(h.g, &d->fea, f)) << N(atint_st(h.g, f));
    for (int f : {a_cn, a_num}) EXPECT_FALSE(Hasffea(h.g, &d->fea, f));
    ASSERT_NE(d->head->sp, nullptr);
    EXPECT_EQ(d->head->sp->scol, 10 * dc.first);
    // Word k spans columns 10k to 10k plus its length, so "el 1er de mayo" at 2 to 5 runs from 20
    // to 54. The last word's length comes from before, since its chart entry is now the date.
    EXPECT_EQ(d->head->sp->ecol, 10 * dc.last + static_cast<int>(std::wcslen(before[dc.last - 1]->head->word)));
    for (int k = 1; k < dc.first; ++k) EXPECT_EQ(h.reading(k), before[k - 1]);
  }
}

TEST(EsDates, SingleTokenMarks) {
  struct {
    cst word;
    bool tma;
  } rows[] = {{L"12/05/2004", true}, {L"12/05", true}, {L"12/05/", false}, {L"12/", false},
              {L"10 30 h", true},    {L"1030 45", true}, {L"10 3", false},  {L"1000 2000", false},
              {L"casa", false},      {L"5", false}};
  for (auto& r : rows) {
    EsHandle h;
    h.segment({r.word});
    gops(h.g).sgdates(h.g);
    phrase* p = h.reading(1);
    EXPECT_EQ(Hasffea(h.g, &p->fea, a_tma) == 1, r.tma) << N(r.word);
    // The phrase and its head word carry separate feature sets, and the mark must be on both.
    EXPECT_EQ(Hasffea(h.g, &p->head->fea, a_tma) == 1, r.tma) << N(r.word);
  }
  // The date switch off: the marks stay, nothing joins.
  EsHandle h;
  pst(h.g)->dateswitch = 0;
  h.segment({L"5", L"de", L"mayo", L"12/05"});
  gops(h.g).sgdates(h.g);
  EXPECT_NE(h.g->chart.wphs[1], nullptr);
  EXPECT_TRUE(Hasffea(h.g, &h.reading(4)->fea, a_tma));
}

TEST(EsDates, DayMonthYearRecognisers) {
  EsHandle h;
  sgh* g = h.g;
  term* t = nullptr;
  EXPECT_EQ(ismonth(g, L"septiembre", &t), 1);
  EXPECT_EQ(term_int(t), 9);
  // The month match is case-sensitive.
  EXPECT_EQ(ismonth(g, L"Mayo", &t), 0);
  // When the word is no number, the day comes from the sense with its fraction dropped, so 7.9
  // gives 7. The range check still applies, so 40.0 is refused.
  struct {
    cst word;
    const char* sense;
    int day;  // 0: no day
  } days[] = {{L"1er", nullptr, 1}, {L"2nd", nullptr, 2}, {L"31", nullptr, 31}, {L"32", nullptr, 0},
              {L"0", nullptr, 0},   {L"123", nullptr, 0}, {L"x", "(lnum 7.9)", 7}, {L"x", "(olnum 3.0)", 3},
              {L"x", "(lnum 40.0)", 0}};
  for (auto& d : days) {
    term* s = d.sense ? St_term(g, PR(g), SR(g), std::wstring(d.sense, d.sense + std::strlen(d.sense)).c_str()) : nullptr;
    term* out = nullptr;
    EXPECT_EQ(ismday(g, d.word, s, &out), d.day ? 1 : 0) << N(d.word);
    if (d.day) EXPECT_EQ(term_int(out), d.day);
  }
  // Accepted years run from 500 to 8999. Unlike a day, the year is read from the word: "2004a"
  // gives 2004 despite a sense of 1.0, and "a" is refused although its sense says 2004.
  struct {
    cst word;
    const char* sense;
    int year;
  } years[] = {{L"500", nullptr, 500}, {L"8999", nullptr, 8999}, {L"499", nullptr, 0}, {L"9000", nullptr, 0},
               {L"'99", nullptr, 0},   {L"'1999", nullptr, 1999}, {L"12345", nullptr, 0},
               {L"2004", "(lnum 2004.0)", 2004}, {L"2004a", "(lnum 1.0)", 2004}, {L"a", "(lnum 2004.0)", 0}};
  for (auto& y : years) {
    term* s = y.sense ? St_term(g, PR(g), SR(g), std::wstring(y.sense, y.sense + std::strlen(y.sense)).c_str()) : nullptr;
    term* out = nullptr;
    EXPECT_EQ(isyear(g, y.word, s, &out), y.year ? 1 : 0) << N(y.word);
    if (y.year) EXPECT_EQ(term_int(out), y.year);
  }
}

}  // namespace
}  // namespace qx::estest
