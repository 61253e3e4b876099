// Filing word phrases: duplicates, year noun phrases, word-ontology terms
// and the clitic readings of a verb.
#include <cstdio>
#include <fstream>

#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "pwords_fixture.h"
#include "tests/tmpdir.h"

namespace pwtest {
namespace {

// Places a word with word(), builds readings of it with reading(), files them, and checks both the
// word's phrase list, cw_wphs, and the phrase itself, because filing may also set features or the
// extra term on the phrase it is given. The chart belongs to the session, so clear_chart has to
// run before a word is placed for a fresh case. Apart from the duplicate check, the tests are
// built only when QX_SRC_ES is defined.
struct WordPhrases : WordSession {};

TEST_F(WordPhrases, DuplicatesAreDroppedUnderChklexdup) {
  for (int dup : {1, 0}) {
    clear_chart(g);
    sgflag(g, SG_chklexdup) = dup;
    int n = word(L"casa");
    phrase* p = reading(n, {a_noun, {a_cn}});
    phrase* q = reading(n, {a_noun, {a_cn}});
    EXPECT_NE(addwphrase(g, p), 0);
    // A dropped duplicate still returns nonzero, so the return value doesn't tell whether q was
    // filed; the list length does.
    EXPECT_NE(addwphrase(g, q), 0);
    EXPECT_EQ(length(*cw_wphs(g, n)), dup ? 1 : 2) << dup;
    addwphrase(g, reading(n, {a_verb}));  // not equal: always filed
    EXPECT_EQ(length(*cw_wphs(g, n)), dup ? 2 : 3) << dup;
  }
}

#ifdef QX_SRC_ES
TEST_F(WordPhrases, YearNounPhrases) {
  struct Case {
    const wchar_t* cit;
    std::vector<int> feas;
    int yr, tma;
  } cases[] = {
      {L"1995", {a_num}, 1, 0},
      {L"1995", {a_num, a_ri1}, 0, 0},
      {L"1995", {a_num, a_le1}, 0, 0},   // a left modifier that is no nadv
      {L"995", {a_num}, 0, 0},
      {L"3000", {a_num}, 0, 0},
      {L"1995", {}, 0, 0},               // no num
      {L"1990 to 1995", {a_num}, 1, 1},
      {L"from 1990 to 1995", {a_num}, 1, 1},
      {L"1990 to", {a_num}, 0, 0},
      {L"from 1990 until 1995", {a_num}, 0, 0},
  };
  for (const Case& k : cases) {
    clear_chart(g);
    int n = word(k.cit);
    phrase* p = reading(n, {a_noun, k.feas, k.cit});
    addwphrase(g, p);
    SCOPED_TRACE(N(k.cit));
    // A span needs both years and the right joining word: "1990 to 1995" sets a_yr and a_tma,
    // while "1990 to" and "from 1990 until 1995" set neither.
    EXPECT_EQ(has(p, a_yr), k.yr);
    EXPECT_EQ(has(p, a_tma), k.tma);
  }
}

TEST_F(WordPhrases, WordOntologyTerms) {
  int n = word(L"perro");
  sgflag(g, SG_usewordont) = 1;
  phrase* p = reading(n, {a_noun, {a_cn}});
  addwphrase(g, p);  // no ontology lexicon: nothing changes
  EXPECT_EQ(p->extra, nullptr);

  std::string path = qx_tmpdir() + "pwords_wordont.lx";
  std::ofstream(path) << "perro < v x 0.9 vterm < n x 0.19 low < n x 0.2 animal pet < n x 0.1 late\n";
  std::wstring wpath(path.begin(), path.end());
  lexicon* lex = nullptr;
  ASSERT_EQ(filetolex(g, wpath.c_str(), &lex), 1);
  lexsession(g)->wordont = lex;
  phrase* q = reading(n, {a_noun, {a_pl}});
  addwphrase(g, q);
  // For the noun, the entry at 0.2 gives both its terms, while those at 0.19 and 0.1 add nothing.
  EXPECT_EQ(N(Term_st(g, SR(g), q->extra)), "(animal pet)");
  phrase* v = reading(n, {a_verb});
  addwphrase(g, v);
  EXPECT_EQ(N(Term_st(g, SR(g), v->extra)), "(vterm)");  // element 1 needs no weight
  // The session must let go of the lexicon before it is freed, or it would keep a dangling
  // pointer.
  lexsession(g)->wordont = nullptr;
  freelex(lex);
  std::remove(path.c_str());
}

TEST_F(WordPhrases, CliticReadingsAreNumberedFromTheNextFreeId) {
  int n = word(L"d\u00E1melo");
  term* groups = St_term(g, PR(g), SR(g), L"((enclitic me (pron dat)) (enclitic lo (pron acc)))");
  phrase* v = reading(n, {a_verb});
  // Ids are handed out in the order of the groups: with n = 1, me gets 102, lo gets 103 and next
  // is left at 104.
  int next = 101 + n;
  fillclitics(g, v, groups, &next);
  EXPECT_EQ(next, 103 + n);
  ASSERT_EQ(length(*cw_wphs(g, n)), 1);
  phrase* f = cw_first(g, n);
  ASSERT_EQ(length(f->rmods), 2);
  // The right modifiers hold the rightmost first.
  const mod* lo = static_cast<const mod*>(f->rmods->p);
  const mod* me = static_cast<const mod*>(f->rmods->next->p);
  EXPECT_EQ(me->ph->head->wid, 101 + n);
  EXPECT_EQ(lo->ph->head->wid, 102 + n);
  EXPECT_EQ(N(me->ph->head->word), "me");
  // A clitic has a word id of its own, but its phrase stays at the verb's position on both sides.
  EXPECT_EQ(me->ph->lb, n);
  EXPECT_EQ(me->ph->rb, n);

  clear_chart(g);
  n = word(L"dime");
  next = 300;
  // The groups me and lo don't fit the end of "dime", so nothing is filed and no id is used up.
  fillclitics(g, reading(n, {a_verb}), groups, &next);
  EXPECT_EQ(next, 300);
  EXPECT_EQ(*cw_wphs(g, n), nullptr);
}
#endif

}  // namespace
}  // namespace pwtest
