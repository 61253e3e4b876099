// Number words (no Spanish entries: nothing joins; a test table joins
// runs) and company names.
#include <algorithm>
#include <cstring>
#include <vector>

#include "base/sexpr.h"
#include "tests/grammar_es/estest.h"

namespace qx::estest {
namespace {

TEST(EsNumbers, NoNumberRunJoins) {
  EsHandle h;
  h.segment({L"dos", L"mil", L"cuatro", L"y", L"tres"});
  std::vector<list*> before;
  for (int k = 1; k <= 5; ++k) before.push_back(h.g->chart.wphs[k]);
  // This call and the three-argument getlnum take no table, so the grammar's own number words
  // apply; later tests pass kTab instead.
  gops(h.g).litnum(h.g);
  for (int k = 1; k <= 5; ++k) {
    // Comparing list pointers catches a chart entry that was replaced, even by one with the same
    // words.
    EXPECT_EQ(h.g->chart.wphs[k], before[k - 1]);
    int e = 0;
    EXPECT_EQ(getlnum(h.g, k, &e), 0);
  }
  // The second argument is a power of ten, 3 * 10^2 = 300; zero or a negative power leaves the
  // number as it is.
  EXPECT_EQ(bigint(3, 2), 300.0);
  EXPECT_EQ(bigint(7, 0), 7.0);
  EXPECT_EQ(bigint(7, -1), 7.0);
}

// A small English-like number table: 2, 100, 30, 4 (ordinal "fourth"), 1000.
const LnumRow kRows[] = {{L"two", L"", 2, 0},   {L"hundred", L"", 1, 2}, {L"thirty", L"", 3, 1},
                         {L"four", L"fourth", 4, 0}, {L"thousand", L"", 1, 3}, {L"", L"", 0, 0}};
// An empty string ends each word list, as the empty row ends kRows.
const wchar_t* const kLow[] = {L"four", L""};
const wchar_t* const kBig[] = {L"hundred", L""};
// In kRows a digit and a power of ten give the value, so thirty is 3, 1 and thousand is 1, 3.
// Having hundred in kBig matters to the "y" cases: "hundred y four" joins to 104, "two y four"
// stops at 2.
const NumTables kTab = {kRows, kLow, kBig};

struct Tok {
  int after;  // boundary
  cst spword;
};

// A segment of number nouns (position `plain` a common noun) with the
// tokens filed after their boundaries.
void numseg(EsHandle& h, std::initializer_list<cst> words, std::initializer_list<Tok> toks = {}, int plain = 0) {
  h.segment(words);
  for (int k = 1; k <= h.g->chart.nwords; ++k) {
    // Positions start at 1, so the default plain of 0 skips no word.
    if (k == plain) continue;
    phrase* r = h.reading(k);
    // The phrase and its head word each hold features, and both are replaced so that they agree.
    r->fea = r->head->fea = h.F(a_noun, {a_num});
  }
  for (const Tok& t : toks) {
    // Each token is a hyphen; only spword varies, and a leading blank there (" -") keeps the words
    // apart.
    token* tk = Mktoken(PR(h.g), pntok, stok::hyphen, h.S(L"-"), h.S(L"-"), h.S(t.spword), h.S(L"-"), nullptr);
    h.g->chart.after[t.after] = Mklist(PR(h.g), tk, h.g->chart.after[t.after]);
  }
}

// A null term gives false. Exact comparison of doubles is fine here because the expected values
// are small whole numbers.
bool numterm(const term* t, int atom, double v) {
  return t && ispair(t) && ateq(car(t), atom) && isdouble(cadr(t)) && term_double(cadr(t)) == v;
}

TEST(EsNumbers, FiveWordRunBecomesOnePhrase) {
  EsHandle h;
  numseg(h, {L"two", L"hundred", L"thirty", L"four", L"thousand"});
  term* extra = St_term(h.g, PR(h.g), SR(h.g), L"(x)");
  // The mark goes on the last word because the joined phrase is expected to carry that word's
  // extra, the very same pointer.
  h.reading(5)->extra = extra;
  int e = 0;
  ASSERT_EQ(getlnum(h.g, kTab, 1, &e), 1);
  EXPECT_EQ(e, 5);
  // The run is filed at its last position only. Leaving the single words in place would let them
  // compete with the joined phrase.
  for (int k = 1; k < 5; ++k) EXPECT_EQ(h.g->chart.wphs[k], nullptr);
  ASSERT_EQ(length(h.g->chart.wphs[5]), 1);
  phrase* r = h.reading(5);
  EXPECT_EQ(r->lb, 0);
  EXPECT_EQ(r->rb, 5);
  EXPECT_EQ(N(r->head->word), "two hundred thirty four thousand");
  EXPECT_EQ(N(r->head->cit), N(r->head->word));
  EXPECT_EQ(N(static_cast<cst>(r->head->cits->p)), N(r->head->word));
  // The value builds up as 2 * 100 + 30 + 4 = 234, then times 1000.
  EXPECT_TRUE(numterm(r->head->senseterm, a_lnum, 234000.0)) << h.text(r->head->senseterm);
  EXPECT_EQ(r->extra, extra);
  for (int a : {a_glom, a_quantn, a_pl}) EXPECT_EQ(Hasffea(h.g, &r->fea, a), 1) << a;
  ASSERT_NE(r->head->sp, nullptr);
  EXPECT_EQ(r->head->sp->scol, 10);
  EXPECT_EQ(r->head->sp->ecol, 58);
}

struct RunCase {
  const char* name;
  std::initializer_list<cst> words;
  std::initializer_list<Tok> toks;
  int plain;
  int answer, e;     // getlnum at 1
  int atom;          // the number term's head
  double value;
  const char* text;  // joined text; "" for a single word
};

TEST(EsNumbers, RunEndings) {
  // An ordinal ends its run: "hundred fourth two" stops at word 2 with 100 + 4 = 104. After thirty
  // it needs exactly one hyphen with no blank before it, or the run stops at 30. Around "y"
  // hyphens must stand on both sides or neither, and the joined text shows only the second.
  const RunCase cases[] = {
      {"hyphen ordinal", {L"thirty", L"fourth"}, {{1, L"-"}}, 0, 1, 2, a_olnum, 34.0, "thirty-fourth"},
      {"ordinal without hyphen", {L"thirty", L"fourth"}, {}, 0, 1, 1, a_lnum, 30.0, ""},
      {"ordinal after 100", {L"hundred", L"fourth", L"two"}, {}, 0, 1, 2, a_olnum, 104.0, "hundred fourth"},
      {"lone ordinal", {L"fourth", L"two"}, {}, 0, 1, 1, a_olnum, 4.0, ""},
      {"hyphen after white space", {L"thirty", L"four"}, {{1, L" -"}}, 0, 1, 1, a_lnum, 30.0, ""},
      {"two hyphens", {L"thirty", L"four"}, {{1, L"-"}, {1, L"-"}}, 0, 1, 1, a_lnum, 30.0, ""},
      {"y after a big word", {L"hundred", L"y", L"four"}, {}, 0, 1, 3, a_lnum, 104.0, "hundred y four"},
      {"y hyphens both sides", {L"hundred", L"y", L"four"}, {{1, L"-"}, {2, L"-"}}, 0, 1, 3, a_lnum, 104.0,
       "hundred y-four"},
      {"y hyphen one side", {L"hundred", L"y", L"four"}, {{1, L"-"}}, 0, 1, 1, a_lnum, 100.0, ""},
      {"y after a small word", {L"two", L"y", L"four"}, {}, 0, 1, 1, a_lnum, 2.0, ""},
      {"other word", {L"four", L"thousand", L"apples"}, {}, 0, 1, 2, a_lnum, 4000.0, "four thousand"},
      {"not a number noun", {L"four", L"thousand"}, {}, 2, 1, 1, a_lnum, 4.0, ""},
      {"not a number at all", {L"apples", L"four"}, {}, 0, 0, 0, 0, 0.0, ""},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new handle for each case, since joining changes the chart.
    EsHandle h;
    numseg(h, c.words, c.toks, c.plain);
    list* first = h.g->chart.wphs[1];
    int e = 0;
    ASSERT_EQ(getlnum(h.g, kTab, 1, &e), c.answer);
    if (!c.answer) {
      EXPECT_EQ(h.g->chart.wphs[1], first);
      continue;
    }
    EXPECT_EQ(e, c.e);
    phrase* r = h.reading(e);
    ASSERT_NE(r, nullptr);
    // A single word must carry the number term too, although its reading list stays the same.
    EXPECT_TRUE(numterm(r->head->senseterm, c.atom, c.value)) << h.text(r->head->senseterm);
    if (*c.text) {
      EXPECT_EQ(N(r->head->word), c.text);
      EXPECT_EQ(r->lb, 0);
      EXPECT_EQ(Hasffea(h.g, &r->fea, a_glom), 1);
    } else {
      EXPECT_EQ(h.g->chart.wphs[1], first);  // a single word keeps its reading
    }
  }
}

TEST(EsNumbers, LitnumJoinsEveryRun) {
  EsHandle h;
  numseg(h, {L"four", L"thousand", L"apples", L"two", L"hundred"});
  // With "apples" in place the run would end there and join to 4000; the empty position drops it
  // instead.
  h.g->chart.wphs[3] = nullptr;  // a gap answers 0: the first run joins nothing
  litnum(h.g, kTab);
  EXPECT_NE(h.g->chart.wphs[1], nullptr);
  EXPECT_NE(h.g->chart.wphs[2], nullptr);
  EXPECT_EQ(h.g->chart.wphs[2]->next, nullptr);
  // Word 2 still starts at boundary 1; a joined phrase would start at 0.
  EXPECT_EQ(h.reading(2)->lb, 1);
  // The scan goes on past the gap, so words 4 and 5 still join, at position 5.
  EXPECT_EQ(h.g->chart.wphs[4], nullptr);
  ASSERT_NE(h.reading(5), nullptr);
  EXPECT_EQ(N(h.reading(5)->head->word), "two hundred");
  EXPECT_TRUE(numterm(h.reading(5)->head->senseterm, a_lnum, 200.0));
}

struct CoCase {
  std::initializer_list<cst> words;
  int lcseg;
  std::vector<int> propn;  // positions that become proper nouns
};

TEST(EsNumbers, CompanyTitlesMakeProperNouns) {
  const CoCase cases[] = {
      {{L"Compra", L"Banco", L"Central", L"SA"}, 1, {2, 3}},
      {{L"Compra", L"Banco", L"Central", L"SA"}, 0, {3}},
      {{L"Banco", L"Central", L"SA"}, 1, {2}},  // word 1 never
      {{L"compra", L"banco", L"SA"}, 1, {}},
  };
  for (const CoCase& c : cases) {
    EsHandle h;
    h.segment(c.words);
    int n = h.g->chart.nwords;
    // The title mark sits on the last word, and the words before it are the candidates. With lcseg
    // 1 the capitalised words back to word 2 change; with 0 only the one next to the title does.
    h.reading(n)->extra = St_term(h.g, PR(h.g), SR(h.g), L"(ctitle)");
    h.g->chart.lcseg = c.lcseg;
    gops(h.g).conames(h.g);
    for (int k = 1; k < n; ++k) {
      bool want = std::find(c.propn.begin(), c.propn.end(), k) != c.propn.end();
      SCOPED_TRACE(k);
      // One reading must remain, so the proper noun may not be added beside the old one.
      ASSERT_EQ(length(h.g->chart.wphs[k]), 1);
      EXPECT_EQ(Hasffea(h.g, &h.reading(k)->fea, a_propn) == 1, want);
    }
  }
}

}  // namespace
}  // namespace qx::estest
