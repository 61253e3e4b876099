// The English noun fillers over hand-made segments: for each, a table of
// (head, filler, punctuation, option) with the answer and the cost the
// fill leaves, from the parser's opening 1.0 for adjuncts and 0.0 for nid.
#include "base/feas.h"
#include "grammar_en/fillers.h"
#include "grammar_en/nounfill.h"
#include "tests/grammar_en/nounfix.h"

namespace qx {
namespace {

using entest::EnHandle;
using entest::noun::fill;
using entest::noun::NSeg;
using entest::noun::Wd;

// Feeds hand-made word segments to the noun fillers and checks the answer, the cost and, in some
// tests, the features written back. A table row becomes an NSeg in its own EnHandle, over()
// stretches a word's reading into the filler and head phrases, and fill() calls the filler on
// working copies of their features. Rows that need only words and spans go through Case and run();
// tests whose phrases carry modifiers build them by hand from a local Row. Word ids start at 1 and
// skip punctuation, and a span lb..rb covers words lb+1 to rb: in "a , book", book is word 2 with
// span 1..2.
struct Case {
  const char* name;
  std::vector<Wd> words;
  // Copied into the chart by NSeg before the words are laid down; it is set by hand and not worked
  // out from the words' spelling.
  bool lcseg;
  int f, h;           // filler and head word ids
  int flb, frb;       // the filler's span
  int hlb, hrb;       // the head's span
  // punct goes to the filler as an argument, apart from the tokens NSeg files in the chart, so a
  // row that needs both must give both. 0 means no punctuation.
  int punct, optat;
  int ok;
  // Compared only when the fill is expected to succeed and does; the 0 in a refused row is a
  // placeholder.
  double cost;
};

// Word phrases stretched to the given spans, the head with an "a" or
// "the" determiner at word 1 when dethead is set.
void run(FillFn fn, const std::vector<Case>& cases, double start) {
  for (const Case& c : cases) {
    // A handle for each case keeps the chart and features of one row from reaching the next.
    EnHandle h;
    NSeg s(h, c.words, c.lcseg);
    // over() passes no modifiers here, so a word inside the span, such as "big" in "big books", is
    // known to the filler only through the chart, the span and the features given to the head
    // word.
    phrase* F = s.over(c.flb, c.frb, c.f);
    phrase* H = s.over(c.hlb, c.hrb, c.h);
    // side and sl keep their defaults, 0 and null, even in the tables where the filler stands
    // after the head.
    auto o = fill(h.g, fn, c.punct, c.optat, F, H, start);
    EXPECT_EQ(o.ok, c.ok) << c.name;
    if (o.ok && c.ok) EXPECT_DOUBLE_EQ(o.cost, c.cost) << c.name;
  }
}

TEST(EnNdet, Table) {
  // Carries a_sg alone, which is what makes "a books" fail against a plural head; "the" below
  // lists both numbers and fits either.
  const Wd a{L"a", a_det, {a_sg}, nullptr, L"a"};
  const Wd the{L"the", a_det, {a_sg, a_pl, a_def, a_prefdet}};
  const Wd book{L"book", a_noun, {a_cn, a_sg}};
  const Wd books{L"books", a_noun, {a_cn, a_pl}};
  const Wd students{L"students", a_noun, {a_cn, a_pl}};
  std::vector<Case> cases = {
      // -1 for a common noun.
      {"a book", {a, book}, false, 1, 2, 0, 1, 1, 2, 0, a_dt, 1, 0.0},
      {"a books", {a, books}, false, 1, 2, 0, 1, 1, 2, 0, a_dt, 0, 0},
      // a preferred determiner: -1 more.
      {"the book", {the, book}, false, 1, 2, 0, 1, 1, 2, 0, a_dt, 1, -1.0},
      {"that Paris", {{L"that", a_det, {a_sg}}, {L"Paris", a_noun, {a_propn, a_sg}}}, false, 1, 2, 0, 1, 1, 2, 0,
       a_dt, 1, 2.0},
      // A proper noun in a segment with lower-case words: -1.
      {"that Paris, lcseg", {{L"that", a_det, {a_sg}}, {L"Paris", a_noun, {a_propn, a_sg}}}, true, 1, 2, 0, 1, 1, 2,
       0, a_dt, 1, 1.0},
      {"either team, comcord",
       {{L"either", a_det, {a_sg}}, {L"team", a_noun, {a_cn, a_sg, a_comcord}}}, false, 1, 2, 0, 1, 1, 2, 0, a_dt, 1,
       1.0},
      {"a book with a comma", {a, {L","}, book}, false, 1, 2, 0, 1, 1, 2, stok::comma, a_dt, 0, 0},
      // once-a-week: the hyphenated article, +1.
      {"once-a-week", {{L"once", a_adv}, {L"-"}, a, {L"-"}, {L"week", a_noun, {a_cn, a_sg, a_tm}}}, false, 2, 3, 1,
       2, 2, 3, stok::hyphen, a_dt, 1, 1.0},
      {"once a-week", {{L"once", a_adv}, a, {L"-"}, {L"week", a_noun, {a_cn, a_sg, a_tm}}}, false, 2, 3, 1, 2, 2, 3,
       stok::hyphen, a_dt, 0, 0},
      // The bare-apostrophe genitive serves as a determiner.
      {"the students' books", {students, {L"'"}, books}, false, 1, 2, 0, 1, 1, 2, 0, a_poss, 1, 0.0},
      {"'students' books", {{L"'"}, students, {L"'"}, books}, false, 1, 2, 0, 1, 1, 2, 0, a_poss, 0, 0},
      {"students books", {students, books}, false, 1, 2, 0, 1, 1, 2, 0, a_poss, 0, 0},
      {"the student' book", {{L"student", a_noun, {a_cn, a_sg}}, {L"'"}, book}, false, 1, 2, 0, 1, 1, 2, 0, a_poss,
       0, 0},
      {"John's book", {{L"John's", a_noun, {a_propn, a_sg, a_gen}}, book}, false, 1, 2, 0, 1, 1, 2, 0, a_poss, 1,
       0.0},
      {"book's, no name and no modifier", {{L"book's", a_noun, {a_cn, a_sg, a_gen}}, book}, false, 1, 2, 0, 1, 1, 2,
       0, a_poss, 0, 0},
      // what: +1 when the head is no common noun.
      {"what book", {{L"what", a_det, {a_sg, a_pl, a_wh}}, book}, false, 1, 2, 0, 1, 1, 2, 0, a_dt, 1, 0.0},
      {"what Paris", {{L"what", a_det, {a_sg, a_pl, a_wh}}, {L"Paris", a_noun, {a_propn, a_sg}}}, false, 1, 2, 0, 1,
       1, 2, 0, a_dt, 1, 2.0},
  };
  // Opening at 1.0, "a book" ends at 1.0 - 1 = 0.0 and "the book", with a_prefdet, at 1.0 - 1 - 1
  // = -1.0.
  run(ndetfun, cases, 1.0);
}

// Looks at the feature copies in Fillout, which the filler changes through pointers; the phrases'
// own features are not what is checked.
TEST(EnNdet, NarrowsNumberAndMarksPhrase) {
  EnHandle h;
  NSeg s(h, {{L"the", a_det, {a_sg, a_pl, a_def}}, {L"book", a_noun, {a_cn, a_sg}}});
  auto o = fill(h.g, ndetfun, 0, a_dt, s.w[1], s.w[2], 1.0);
  ASSERT_EQ(o.ok, 1);
  // "the" came in with both numbers and "book" with singular only, so the filler's copy must keep
  // a_sg and lose a_pl.
  EXPECT_TRUE(Hasffea(h.g, &o.ff, a_sg));
  EXPECT_FALSE(Hasffea(h.g, &o.ff, a_pl));

  // Building t clears the chart that s filled in the same handle, so work that depends on the
  // first segment has to be finished by now.
  NSeg t(h, {{L"students", a_noun, {a_cn, a_pl}}, {L"'"}, {L"books", a_noun, {a_cn, a_pl}}});
  o = fill(h.g, ndetfun, 0, a_poss, t.w[1], t.w[2], 1.0);
  ASSERT_EQ(o.ok, 1);
  // "students" has no a_gen of its own. The fill has to add it on the strength of the apostrophe
  // filed after word 1.
  EXPECT_TRUE(Hasffea(h.g, &o.ff, a_gen));
  // The genitive leaves a_le2 on the head but not a_le3; the pair of checks keeps the two marks
  // from being merged.
  EXPECT_TRUE(Hasffea(h.g, &o.hf, a_le2));
  EXPECT_FALSE(Hasffea(h.g, &o.hf, a_le3));

  // Neither word lists a_whevern, so finding it on the head shows that the fill set it, while a_wh
  // has to climb from the determiner.
  NSeg u(h, {{L"whatever", a_det, {a_sg, a_pl, a_wh}}, {L"book", a_noun, {a_cn, a_sg}}});
  o = fill(h.g, ndetfun, 0, a_dt, u.w[1], u.w[2], 1.0);
  ASSERT_EQ(o.ok, 1);
  EXPECT_TRUE(Hasffea(h.g, &o.hf, a_wh));
  EXPECT_TRUE(Hasffea(h.g, &o.hf, a_whevern));
}

TEST(EnHasapost, FirstPunctuationDecides) {
  EnHandle h;
  // Tokens are appended after the word they follow: the apostrophe lies after word 1, the comma
  // and then the second apostrophe after word 2, and nothing after word 3. hasapost is called
  // directly and needs no phrases.
  NSeg s(h, {{L"boys"}, {L"'"}, {L"games"}, {L","}, {L"'"}, {L"end"}});
  EXPECT_EQ(hasapost(h.g, 1), 1);
  EXPECT_EQ(hasapost(h.g, 2), 0);  // a comma comes first
  EXPECT_EQ(hasapost(h.g, 3), 0);  // nothing follows
  // A position before the segment must answer 0.
  EXPECT_EQ(hasapost(h.g, -1), 0);
}

TEST(EnNadv, WhatAndApproximators) {
  const Wd what{L"what", a_adv, {}};
  struct Row {
    const char* name;
    // Null also drops the word from the segment, which moves the head from word 3 to word 2.
    cst det;  // the head's determiner, or null
    // Features for the head word, whose text is "day" in every row; "what fools" differs by its
    // plural feature, not by its spelling.
    std::vector<int> head;
    int punct, ok;
    double cost;
  } rows[] = {
      {"what a day", L"a", {a_cn, a_sg, a_le1}, 0, 1, 2.0},
      {"what a day, comma", L"a", {a_cn, a_sg, a_le1}, stok::comma, 0, 0},
      {"what the day", L"the", {a_cn, a_sg, a_le1}, 0, 0, 0},
      {"what fools", nullptr, {a_cn, a_pl}, 0, 1, 2.0},
      {"what day", nullptr, {a_cn, a_sg}, 0, 0, 0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    std::vector<Wd> ws{what};
    // Each determiner gets the same single feature, so "a" and "the" can be told apart only by the
    // word itself.
    if (r.det) ws.push_back({r.det, a_det, {a_sg}, nullptr, r.det});
    ws.push_back({L"day", a_noun, r.head});
    NSeg s(h, ws);
    // w[0] is a null filler entry, so the last word id is the size less one: 3 with a determiner,
    // 2 without.
    int hd = static_cast<int>(s.w.size()) - 1;
    // The determiner is hung on as a left modifier because a span alone would not show the filler
    // which word fills that slot.
    phrase* H = r.det ? s.over(1, hd, hd, {s.M(a_ndet, a_dt, s.w[2])}) : s.w[hd];
    auto o = fill(h.g, nadvfun, r.punct, a_wh, s.w[1], H, 1.0);
    EXPECT_EQ(o.ok, r.ok) << r.name;
    if (o.ok) {
      EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.name;
      // The head starts without a_wh in all rows, so a successful fill must have raised it from
      // "what".
      EXPECT_TRUE(Hasffea(h.g, &o.hf, a_wh)) << r.name;
    }
  }
  const Wd about{L"about", a_adv, {}};
  // a_nounadv is the one feature that sets this word apart from "about", which has none.
  const Wd only{L"only", a_adv, {a_nounadv}};
  // Where "see" comes first, the filler's left boundary moves from 0 to 1. That alone turns "about
  // big books" from accepted to refused, so the spans must be kept in step with the words when a
  // row is edited.
  std::vector<Case> cases = {
      // an approximator: -1, -0.5, -0.5.
      {"about five", {about, {L"five", a_noun, {a_num, a_pl}}}, false, 1, 2, 0, 1, 1, 2, 0, a_av, 1, -1.0},
      {"see about big books: an adjective follows",
       {{L"see", a_verb}, about, {L"big", a_adj}, {L"books", a_noun, {a_cn, a_pl}}}, false, 2, 4, 1, 2, 2, 4, 0, a_av,
       0, 0},
      // At the start of the segment: +3.
      {"about big books", {about, {L"big", a_adj}, {L"books", a_noun, {a_cn, a_pl}}}, false, 1, 3, 0, 1, 1, 3, 0,
       a_av, 1, 3.0},
      {"see about books", {{L"see", a_verb}, about, {L"books", a_noun, {a_cn, a_pl}}}, false, 2, 3, 1, 2, 2, 3, 0,
       a_av, 1, 4.0},
      {"only the book", {only, {L"the", a_det}, {L"book", a_noun, {a_cn, a_sg, a_le1}}}, false, 1, 3, 0, 1, 1, 3, 0,
       a_av, 1, 0.0},
      {"only, the book", {only, {L","}, {L"the", a_det}, {L"book", a_noun, {a_cn, a_sg, a_le1}}}, false, 1, 3, 0, 1,
       1, 3, stok::comma, a_av, 0, 0},
      {"both books", {{L"both", a_adv}, {L"books", a_noun, {a_cn, a_pl}}}, false, 1, 2, 0, 1, 1, 2, 0, a_av, 1,
       0.0},
      {"both book", {{L"both", a_adv}, {L"book", a_noun, {a_cn, a_sg}}}, false, 1, 2, 0, 1, 1, 2, 0, a_av, 0, 0},
      {"much more", {{L"much", a_adv}, {L"more", a_noun}}, false, 1, 2, 0, 1, 1, 2, 0, a_qual, 1, 0.0},
      {"much less", {{L"much", a_adv}, {L"less", a_noun}}, false, 1, 2, 0, 1, 1, 2, 0, a_qual, 0, 0},
  };
  run(nadvfun, cases, 1.0);
}

// The head is the measured noun or adverb and the filler is the rate phrase after it, such as "a
// day" after "dollars".
TEST(EnNper, RatePhrases) {
  struct Row {
    const char* name;
    Wd head;
    // Added to the head phrase only, not to its word. a_le1 stands in for "five", which the
    // segment itself does not contain.
    std::vector<int> hmore;
    cst det;  // of the rate phrase
    Wd rate;
    int punct, ok;
    double cost;
  } rows[] = {
      {"five dollars a day", {L"dollars", a_noun, {a_cn, a_pl, a_meas}}, {a_le1}, L"a",
       {L"day", a_noun, {a_cn, a_sg, a_tm}}, 0, 1, 0.0},
      {"dollars every day", {L"dollars", a_noun, {a_cn, a_pl, a_meas}}, {}, L"every",
       {L"day", a_noun, {a_cn, a_sg, a_tm}}, 0, 1, 1.0},
      {"five dollars the day", {L"dollars", a_noun, {a_cn, a_pl, a_meas}}, {a_le1}, L"the",
       {L"day", a_noun, {a_cn, a_sg, a_tm}}, 0, 0, 0},
      {"five dollars day", {L"dollars", a_noun, {a_cn, a_pl, a_meas}}, {a_le1}, nullptr,
       {L"day", a_noun, {a_cn, a_sg, a_tm}}, 0, 0, 0},
      {"books a day", {L"books", a_noun, {a_cn, a_pl}}, {}, L"a", {L"day", a_noun, {a_cn, a_sg, a_tm}}, 0, 0, 0},
      {"twice a week", {L"twice", a_adv, {}}, {}, L"a", {L"week", a_noun, {a_cn, a_sg, a_tm}}, 0, 1, 0.0},
      {"twice a book", {L"twice", a_adv, {}}, {}, L"a", {L"book", a_noun, {a_cn, a_sg}}, 0, 0, 0},
      {"five dollars, a day", {L"dollars", a_noun, {a_cn, a_pl, a_meas}}, {a_le1}, L"a",
       {L"day", a_noun, {a_cn, a_sg, a_tm}}, stok::comma, 0, 0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    std::vector<Wd> ws{r.head};
    // As the features are the same for "a", "every" and "the", the refusal of "the day" has to
    // come from the word.
    if (r.det) ws.push_back({r.det, a_det, {a_sg}, nullptr, r.det});
    ws.push_back(r.rate);
    NSeg s(h, ws);
    int n = static_cast<int>(s.w.size()) - 1;
    // With a determiner the phrase runs from boundary 1 to 3 and its head is word 3; without one
    // it is the bare word 2.
    phrase* F = r.det ? s.over(1, n, n, {s.M(a_ndet, a_dt, s.w[2])}) : s.w[n];
    phrase* H = s.over(0, 1, 1, {}, {}, r.hmore);
    auto o = fill(h.g, nperfun, r.punct, a_n, F, H, 1.0);
    EXPECT_EQ(o.ok, r.ok) << r.name;
    if (o.ok && r.ok) EXPECT_DOUBLE_EQ(o.cost, r.cost) << r.name;
  }
}

TEST(EnNid, Identifiers) {
  // page and Page differ in a_lcase as well as in spelling. A number follows either of them, but
  // "B" is taken only after a head that has the feature.
  const Wd page{L"page", a_noun, {a_cn, a_sg, a_lcase}};
  const Wd Page{L"Page", a_noun, {a_cn, a_sg}};
  std::vector<Case> cases = {
      {"page 5", {page, {L"5", a_noun, {a_num}}}, false, 2, 1, 1, 2, 0, 1, 0, a_n, 1, -1.0},
      {"page 5-", {page, {L"5", a_noun, {a_num}}}, false, 2, 1, 1, 2, 0, 1, stok::hyphen, a_n, 1, -1.0},
      {"page, 5", {page, {L"5", a_noun, {a_num}}}, false, 2, 1, 1, 2, 0, 1, stok::comma, a_n, 0, 0},
      // A capitalised identifier needs a lower-case head.
      {"room B", {{L"room", a_noun, {a_cn, a_sg, a_lcase}}, {L"B", a_noun, {a_cn, a_sg}}}, false, 2, 1, 1, 2, 0, 1,
       0, a_n, 1, -1.0},
      {"Room B", {{L"Room", a_noun, {a_cn, a_sg}}, {L"B", a_noun, {a_cn, a_sg}}}, false, 2, 1, 1, 2, 0, 1, 0, a_n, 0,
       0},
      {"page kitchen", {page, {L"kitchen", a_noun, {a_cn, a_sg, a_lcase}}}, false, 2, 1, 1, 2, 0, 1, 0, a_n, 0, 0},
      {"Page 5", {Page, {L"5", a_noun, {a_num}}}, false, 2, 1, 1, 2, 0, 1, 0, a_n, 1, -1.0},
  };
  // Opens at 0.0, so -1.0 is the whole reward for an identifier. "page 5-" gets its hyphen through
  // punct alone, with no token in the segment.
  run(nidfun, cases, 0.0);

  // pages 5 to 10: a range, -1 more; "of" makes no range.
  for (cst prep : {L"to", L"of"}) {
    EnHandle h;
    NSeg s(h, {{L"pages", a_noun, {a_cn, a_pl, a_lcase}}, {L"5", a_noun, {a_num}}, {prep, a_prep},
               {L"10", a_noun, {a_num}}});
    // Built from the inside out, since a modifier needs its finished phrase: first "to 10" over
    // words 3 to 4, then "5 to 10" over words 2 to 4 with it as right modifier.
    phrase* P = s.over(2, 4, 3, {}, {s.M(a_objprep, a_n, s.w[4])});
    phrase* F = s.over(1, 4, 2, {}, {s.M(a_nprep, a_n, P)}, {a_ri1});
    auto o = fill(h.g, nidfun, 0, a_n, F, s.w[1], 0.0);
    // The std::wstring makes this a comparison of text; two cst values would be compared as
    // pointers.
    EXPECT_EQ(o.ok, std::wstring(prep) == L"to" ? 1 : 0) << entest::N(prep);
    // 0.0 - 1 for the identifier - 1 for the range.
    if (o.ok) EXPECT_DOUBLE_EQ(o.cost, -2.0);
  }
}

TEST(EnNposs, AfterTheNoun) {
  // A pronoun that is already genitive, so no apostrophe is needed in these segments.
  const Wd mine{L"mine", a_noun, {a_pron, a_gen}};
  std::vector<Case> cases = {
      // a friend of mine: -1 for an indefinite head, +5 for a definite one.
      {"a friend mine", {{L"friend", a_noun, {a_cn, a_sg}}, mine}, false, 2, 1, 1, 2, 0, 1, 0, a_n, 1, 0.0},
      {"the friend mine", {{L"friend", a_noun, {a_cn, a_sg, a_def}}, mine}, false, 2, 1, 1, 2, 0, 1, 0, a_n, 1, 6.0},
      {"here mine", {{L"here", a_noun, {a_pron, a_loc}}, mine}, false, 2, 1, 1, 2, 0, 1, 0, a_n, 0, 0},
      {"friend, mine", {{L"friend", a_noun, {a_cn, a_sg}}, {L","}, mine}, false, 2, 1, 1, 2, 0, 1, stok::comma, a_n,
       0, 0},
  };
  // From 1.0, the indefinite friend gives 1.0 - 1 = 0.0 and the definite one 1.0 + 5 = 6.0.
  // Definiteness comes from a_def on the head word, as no row has a determiner.
  run(npossfun, cases, 1.0);
}

TEST(EnNappos, TheAndShort) {
  // Both this and "poet" carry a_h; "poem" does not, and its row is refused with everything else
  // equal.
  const Wd burns{L"Burns", a_noun, {a_propn, a_sg, a_h}};
  const Wd poet{L"poet", a_noun, {a_cn, a_sg, a_h}};
  struct Row {
    const char* name;
    cst det;
    Wd noun;
    // The apposition starts at boundary 1, so 3 makes it two words long and 5 makes it four by
    // taking in the two padding words.
    int rb;  // the apposition's right boundary
    int punct, ok;
  } rows[] = {
      {"Burns the poet", L"the", poet, 3, 0, 1},
      {"Burns a poet", L"a", poet, 3, 0, 0},
      {"Burns the poem", L"the", {L"poem", a_noun, {a_cn, a_sg}}, 3, 0, 0},
      {"Burns the long poet", L"the", poet, 5, 0, 0},
      {"Burns, the poet", L"the", poet, 3, stok::comma, 0},
  };
  for (const Row& r : rows) {
    EnHandle h;
    // The same five words are laid down for each row, so only rb decides whether x and y belong to
    // the phrase. The comma row passes its comma through punct and files no token.
    NSeg s(h, {burns, {r.det, a_det, {a_sg}}, r.noun, {L"x", a_noun}, {L"y", a_noun}});
    phrase* F = s.over(1, r.rb, 3, {s.M(a_ndet, a_dt, s.w[2])});
    auto o = fill(h.g, napposfun, r.punct, a_n, F, s.w[1], 1.0);
    EXPECT_EQ(o.ok, r.ok) << r.name;
    // An accepted apposition leaves the opening cost as it was.
    if (o.ok) EXPECT_DOUBLE_EQ(o.cost, 1.0) << r.name;
  }
}

TEST(EnNprop, NamesAfterNouns) {
  const Wd river{L"river", a_noun, {a_cn, a_sg, a_lcase}};
  const Wd thames{L"Thames", a_noun, {a_propn, a_sg}};
  // Has a_h where "river" has none, which is why "the river, Thames," is refused while the
  // president's row passes.
  const Wd president{L"president", a_noun, {a_cn, a_sg, a_h, a_lcase}};
  const Wd obama{L"Obama", a_noun, {a_propn, a_sg}};
  std::vector<Case> cases = {
      {"river Thames", {river, thames}, false, 2, 1, 1, 2, 0, 1, 0, a_propn, 1, 1.0},
      {"river-Thames", {river, {L"-"}, thames}, false, 2, 1, 1, 2, 0, 1, stok::hyphen, a_propn, 1, 1.0},
      // A common noun after a capitalised singular head: +2.
      {"Room Kitchen", {{L"Room", a_noun, {a_cn, a_sg}}, {L"Kitchen", a_noun, {a_cn, a_sg}}}, false, 2, 1, 1, 2, 0,
       1, 0, a_propn, 1, 3.0},
      {"river first", {river, {L"first", a_noun, {a_num}}}, false, 2, 1, 1, 2, 0, 1, 0, a_num, 1, 2.0},
      // A name set off by commas after a determined human head: +1 for le3, -1.5.
      {"the president, Obama,", {president, {L","}, obama, {L","}}, true, 2, 1, 1, 2, 0, 1, stok::comma, a_propn, 1,
       0.5},
      {"the president, Obama, no lower-case words",
       {president, {L","}, obama, {L","}}, false, 2, 1, 1, 2, 0, 1, stok::comma, a_propn, 0, 0},
      {"the president, Obama said", {president, {L","}, obama, {L"said", a_verb}}, true, 2, 1, 1, 2, 0, 1,
       stok::comma, a_propn, 0, 0},
      {"the river, Thames,", {river, {L","}, thames, {L","}}, true, 2, 1, 1, 2, 0, 1, stok::comma, a_propn, 0, 0},
  };
  // The head of the comma cases carries its determiner's le3.
  for (Case& c : cases)
    if (c.punct == stok::comma) c.words[0].feas.push_back(a_le3);
  // Has to follow the loop above, because NSeg reads the words' features when run() builds each
  // segment. The accepted comma row then gives 1.0 + 1 - 1.5 = 0.5; without the closing comma or
  // without lcseg the same name is refused.
  run(npropfun, cases, 1.0);
}

}  // namespace
}  // namespace qx
