// English number runs, dates and company names over segments built in the
// chart, and the left-quote spellings.
#include <string>
#include <vector>

#include "grammar_en/enmw.h"
#include "parser/parser.h"
#include "tests/grammar_en/mwfix.h"

namespace qx::entest {
namespace {

// What a recogniser left: the joined phrase's positions (0: nothing
// joined), its text and its sense term.
struct JoinCase {
  // The items as segment() takes them. Punctuation gets no position of its own, so "twenty", "-",
  // "one" spans words 1 to 2.
  std::initializer_list<cst> words;
  int first, last;
  cst text;
  const char* term;
};

std::string seg_name(std::initializer_list<cst> words) {
  std::string s;
  for (cst w : words) s += N(w) + " ";
  return s;
}

// before holds the reading of word k at index k - 1, and must be collected after the segment is
// built and before the recogniser runs. If no join is expected, each position must still hold the
// very same phrase object.
void expect_join(Segment& h, const JoinCase& jc, const std::vector<phrase*>& before) {
  int n = h.g->chart.nwords;
  if (!jc.first) {
    for (int k = 1; k <= n; ++k) EXPECT_EQ(h.reading(k), before[k - 1]) << k;
    return;
  }
  // A joined phrase is filed under its last word and the positions before it are emptied: a join
  // of words 1 to 4 leaves 1, 2 and 3 null.
  for (int k = jc.first; k < jc.last; ++k) EXPECT_EQ(h.g->chart.wphs[k], nullptr) << k;
  ASSERT_EQ(length(h.g->chart.wphs[jc.last]), 1);
  phrase* d = h.reading(jc.last);
  EXPECT_EQ(d->lb, jc.first - 1);
  EXPECT_EQ(d->rb, jc.last);
  EXPECT_EQ(N(d->head->word), N(jc.text));
  EXPECT_EQ(N(d->head->cit), N(jc.text));
  EXPECT_EQ(h.text(d->head->senseterm), jc.term);
  EXPECT_TRUE(Hasffea(h.g, &d->fea, a_glom));
  ASSERT_NE(d->head->sp, nullptr);
  // segment() starts word k at column 10k, so the joined span must begin where its first word did,
  // at column 20 for a join starting at word 2.
  EXPECT_EQ(d->head->sp->scol, 10 * jc.first);
}

TEST(EnNumbers, RunsJoinWithTheirValue) {
  // Scale words multiply what precedes them: (3 * 100 + 20) * 1000 + 5 gives 320005. A digit word
  // before a scale word stays a separate value in the term, as in "3 million", and an ordinal at
  // the end turns lnum into olnum.
  const JoinCase cases[] = {
      {{L"twenty", L"-", L"one"}, 1, 2, L"twenty-one", "(lnum 21.000000)"},
      {{L"three", L"hundred", L"twenty", L"thousand", L"and", L"five"}, 1, 6,
       L"three hundred twenty thousand and five", "(lnum 320005.000000)"},
      {{L"a", L"hundred"}, 1, 2, L"a hundred", "(lnum 100.000000)"},
      {{L"3", L"million"}, 1, 2, L"3 million", "(lnum 3 1000000.000000)"},
      {{L"twenty", L"first"}, 1, 2, L"twenty first", "(olnum 21.000000)"},
      {{L"two", L"trillionth"}, 1, 2, L"two trillionth", "(olnum 2000000000000.000000)"},
      // "and" needs a scale word before it and no punctuation around it.
      {{L"twenty", L"and", L"five"}, 0, 0, L"", ""},
      {{L"hundred", L",", L"and", L"five"}, 0, 0, L"", ""},
      // A fraction: an ordinal after "one" is not part of the number.
      {{L"one", L"third"}, 0, 0, L"", ""},
      {{L"the", L"dog"}, 0, 0, L"", ""},
  };
  for (const JoinCase& jc : cases) {
    Segment h;
    h.segment(jc.words);
    SCOPED_TRACE(seg_name(jc.words));
    std::vector<phrase*> before;
    for (int k = 1; k <= h.g->chart.nwords; ++k) before.push_back(h.reading(k));
    gops(h.g).litnum(h.g);
    expect_join(h, jc, before);
  }
}

TEST(EnNumbers, ASingleWordGetsItsTermInPlace) {
  Segment h;
  // The comma keeps "hundred" and "five" from joining, so each stays a one-word number. It takes
  // no position, which makes "dogs" word 3.
  h.segment({L"hundred", L",", L"five", L"dogs"});
  int e = 0;
  ASSERT_EQ(getlnum(h.g, 1, &e), 1);
  EXPECT_EQ(e, 1);
  EXPECT_EQ(h.text(h.reading(1)->head->senseterm), "(lnum 100.000000)");
  litnum(h.g);
  EXPECT_EQ(h.text(h.reading(2)->head->senseterm), "(lnum 5.000000)");
  EXPECT_EQ(getlnum(h.g, 3, &e), 0);
  // Position 9 lies beyond the three words and must give 0, just as the non-number "dogs" does.
  EXPECT_EQ(getlnum(h.g, 9, &e), 0);
}

TEST(EnDates, ExpressionsJoinIntoOneDatePhrase) {
  // The term lists weekday, day, month and year, with u for a part not given. "May 1999" has
  // neither weekday nor day, hence (date u u 5 1999). In the last row the hyphen keeps Monday out,
  // so the join starts at word 2.
  const JoinCase cases[] = {
      {{L"Monday", L",", L"May", L"5", L",", L"1999"}, 1, 4, L"Monday, May 5, 1999", "(date 1 5 5 1999)"},
      {{L"May", L"1999"}, 1, 2, L"May 1999", "(date u u 5 1999)"},
      {{L"the", L"5th", L"of", L"May"}, 1, 4, L"the 5th of May", "(date u 5 5 u)"},
      {{L"5", L"May", L"99"}, 1, 3, L"5 May 99", "(date u 5 5 99)"},
      {{L"sat.", L"12", L"dec", L"2010"}, 1, 4, L"sat. 12 dec 2010", "(date 6 12 12 2010)"},
      {{L"May"}, 0, 0, L"", ""},
      {{L"May", L",", L"5"}, 0, 0, L"", ""},  // no day after a comma, and 5 is no year
      {{L"32", L"May"}, 0, 0, L"", ""},
      {{L"Monday", L"-", L"May", L"5"}, 2, 3, L"May 5", "(date u 5 5 u)"},
  };
  for (const JoinCase& jc : cases) {
    Segment h;
    h.segment(jc.words);
    SCOPED_TRACE(seg_name(jc.words));
    std::vector<phrase*> before;
    for (int k = 1; k <= h.g->chart.nwords; ++k) before.push_back(h.reading(k));
    gops(h.g).sgdates(h.g);
    expect_join(h, jc, before);
    if (!jc.first) continue;
    phrase* d = h.reading(jc.last);
    // A term with neither weekday nor day is marked as a month, any other as a day: "May 1999"
    // gets a_mo, "the 5th of May" a_dy.
    int mark = std::string(jc.term).find("date u u") != std::string::npos ? a_mo : a_dy;
    for (int f : {int(a_propn), int(a_tma), mark}) EXPECT_TRUE(Hasffea(h.g, &d->fea, f)) << N(atint_st(h.g, f));
    // The words went in as common nouns or numbers, and the joined date must keep neither feature.
    for (int f : {a_cn, a_num}) EXPECT_FALSE(Hasffea(h.g, &d->fea, f)) << N(atint_st(h.g, f));
    EXPECT_EQ(h.text(d->extra), "(" + N(atint_st(h.g, mark)) + ")");
  }
}

TEST(EnDates, SlashDatesAreMarkedWhateverTheSwitch) {
  struct {
    cst word;
    bool tma;
  } rows[] = {{L"12/25/99", true}, {L"12/25", true}, {L"12/25/", false}, {L"12//25", false}, {L"1999", false}};
  for (auto& r : rows) {
    Segment h;
    h.segment({r.word});
    // Switching dates off stops the joining of words but not the marking of a single slash date,
    // which the rows check.
    pst(h.g)->dateswitch = 0;
    gops(h.g).sgdates(h.g);
    EXPECT_EQ(Hasffea(h.g, &h.reading(1)->fea, a_tma) != 0, r.tma) << N(r.word);
    // The phrase and its head word each have a feature set, and both must carry the mark.
    EXPECT_EQ(Hasffea(h.g, &h.reading(1)->head->fea, a_tma) != 0, r.tma) << N(r.word);
  }
  Segment h;
  h.segment({L"May", L"1999"});
  pst(h.g)->dateswitch = 0;
  sgdates(h.g);
  // The same words join when the switch is on, which would empty position 1.
  EXPECT_NE(h.g->chart.wphs[1], nullptr);  // off: no date joined
}

TEST(EnDates, MonthsAndDays) {
  Segment h;
  term* t = nullptr;
  EXPECT_EQ(ismonth(h.g, L"sept.", &t), 1);
  EXPECT_EQ(h.text(t), "9");
  EXPECT_EQ(ismonth(h.g, L"May", &t), 0);  // exact, lower case
  EXPECT_EQ(ismday(h.g, L"31st", nullptr, &t), 1);
  EXPECT_EQ(h.text(t), "31");
  EXPECT_EQ(ismday(h.g, L"32", nullptr, &t), 0);
  EXPECT_EQ(ismday(h.g, L"5x", nullptr, &t), 0);
  // Builds the term (olnum 5), from which the spelled-out "fifth" gets its day number. "31st"
  // above needs no term, as its digits give the value.
  term* fifth = Cons(PR(h.g), A_t(PR(h.g), a_olnum), Cons(PR(h.g), Dbl_t(PR(h.g), 5.0), nullptr));
  EXPECT_EQ(ismday(h.g, L"fifth", fifth, &t), 1);
  EXPECT_EQ(h.text(t), "5");
}

TEST(EnCompanies, CapitalisedWordsBeforeADesignationAreProperNouns) {
  struct Case {
    std::initializer_list<cst> words;
    // Copied to the chart's lcseg. With 1, "Red" becomes a proper noun along with "Acme"; with 0,
    // only the word right before the designation does.
    int lcseg;
    std::vector<int> propn;  // positions made proper nouns
  };
  const Case cases[] = {
      {{L"Acme", L"Corp"}, 0, {1}},
      {{L"buy", L"Acme", L"Corp"}, 0, {2}},
      {{L"Big", L"Red", L"Acme", L"Corp"}, 1, {2, 3}},  // never the segment's first word
      {{L"Big", L"Red", L"Acme", L"Corp"}, 0, {3}},
      {{L"the", L"Corp"}, 0, {}},
      {{L"The", L"Corp"}, 0, {}},  // a determiner reading
  };
  for (const Case& c : cases) {
    Segment h;
    h.segment(c.words);
    // Has to follow segment(), which clears the chart before filling it.
    h.g->chart.lcseg = c.lcseg;
    SCOPED_TRACE(seg_name(c.words));
    int n = h.g->chart.nwords;
    gops(h.g).conames(h.g);
    // Stops short of word n, the designation itself, which is checked separately below.
    for (int k = 1; k < n; ++k) {
      bool want = false;
      for (int p : c.propn) want = want || p == k;
      EXPECT_EQ(Hasffea(h.g, &h.reading(k)->fea, a_propn) != 0, want) << k;
    }
    if (!c.propn.empty()) {
      EXPECT_EQ(length(h.g->chart.wphs[n]), 1);
      EXPECT_EQ(N(h.reading(c.propn.back())->head->cit), N(h.reading(c.propn.back())->head->word));
    }
  }
}

TEST(EnQuotes, LeftQuoteSpellings) {
  const std::pair<cst, int> rows[] = {{L"'", 1},        {L"`", 1},      {L"&#145;", 1}, {L"&#0145;", 1},
                                      {L"&#8216;", 1},  {L"&osq;", 1},  {L"&osq.", 1},  {L"&#146;", 0},
                                      {L"\"", 0}};
  for (auto& [q, want] : rows) {
    Segment h;
    h.segment({L"he", L"said", q, L"dog"});
    // The quote is filed after word 2, "said", so only position 2 can report it and position 1
    // must give 0.
    EXPECT_EQ(haslsquote(h.g, 2), want) << N(q);
    EXPECT_EQ(haslsquote(h.g, 1), 0);
  }
}

}  // namespace
}  // namespace qx::entest
