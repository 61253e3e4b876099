// Capitalisation tests: the text tests as a table answered alike under
// every process locale, and the chart tests over small segments.
#include <clocale>
#include <string>

#include "pwords_fixture.h"

namespace pwtest {
namespace {

struct TextCase {
  const wchar_t* text;
  int capword, ltcapped, txokay, txokay_flag;
};

// Ángel, ÑANDÚ, İ (dotted capital I) and ß (no capital of its own).
const TextCase kText[] = {
    {L"New York", 1, 1, 1, 1},
    {L"New york", 0, 1, 1, 1},
    {L"new York", 0, 0, 1, 1},
    {L"New York ", 1, 1, 1, 1},      // final white space allowed
    {L"New  York", 0, 1, 1, 1},      // a blank right after a blank
    {L"\u00C1ngel", 1, 1, 1, 1},     // Ángel
    {L"\u00E1ngel", 0, 0, 1, 1},     // ángel
    {L"\u00D1AND\u00DA", 1, 1, 1, 0}, // ÑANDÚ: capitals after a letter
    {L"\u0130stanbul", 1, 1, 1, 1},  // İstanbul
    {L"\u0130", 1, 1, 0, 0},         // one letter
    {L"stra\u00DFe", 0, 0, 1, 1},    // straße
    {L"\u00DF", 0, 0, 0, 0},
    {L"McDonald", 1, 1, 1, 0},
    {L"e-mail", 0, 0, 1, 1},
    {L"and/or", 0, 0, 1, 1},
    {L"1990s", 0, 0, 0, 0},          // a digit first
    {L"John's", 1, 1, 0, 0},         // an apostrophe
    {L" \"Ana", 0, 1, 0, 0},         // ltcapped skips to the first letter
    {L"", 0, 0, 0, 0},
};

std::vector<int> answers(sgh* g) {
  std::vector<int> v;
  for (const TextCase& k : kText)
    for (int a : {capword(k.text), ltcapped(k.text), txokay(g, k.text, 0), txokay(g, k.text, 1)}) v.push_back(a);
  return v;
}

TEST_F(WordSession, TextTestsAreTheSameUnderEveryLocale) {
  for (const TextCase& k : kText) {
    SCOPED_TRACE(N(k.text));
    EXPECT_EQ(capword(k.text), k.capword);
    EXPECT_EQ(ltcapped(k.text), k.ltcapped);
    EXPECT_EQ(txokay(g, k.text, 0), k.txokay);
    EXPECT_EQ(txokay(g, k.text, 1), k.txokay_flag);
  }
  std::vector<int> base = answers(g);
  std::string saved = std::setlocale(LC_ALL, nullptr);
  int tried = 0;
  for (const char* loc : {"C", "POSIX", "C.UTF-8", "C.utf8", "tr_TR.UTF-8", "de_DE.UTF-8", "es_ES.ISO-8859-1"}) {
    if (!std::setlocale(LC_ALL, loc)) continue;
    ++tried;
    EXPECT_EQ(answers(g), base) << "locale " << loc;
  }
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_GE(tried, 2);
}

TEST_F(WordSession, CapheadAndInitials) {
  struct Case {
    const wchar_t* word;
    int caphead, abbrev;
  } cases[] = {
      {L"Of", 1, 0}, {L"OF", 1, 0}, {L"of", 0, 0}, {L"\u00C1ngel", 1, 0}, {L"\u0130zmir", 1, 0},
      {L"\u00DF", 0, 0}, {L"J.", 1, 1}, {L"j.", 0, 0}, {L"JR.", 1, 0}, {L"\u00D1.", 1, 1},
  };
#ifdef QX_SRC_ES
  cases[0].caphead = 0;  // "Of" is no name head in the Spanish-source library
#endif
  for (const Case& k : cases) {
    int n = word(k.word);
    phrase* p = add(n, {});
    SCOPED_TRACE(N(k.word));
    EXPECT_EQ(caphead(p), k.caphead);
    EXPECT_EQ(abbrevph(g, p), k.abbrev);
  }
}

TEST_F(WordSession, OkcapelRefusesTitlesAndTimeNouns) {
  struct Case {
    const wchar_t* word;
    bool timenoun;
    int ok;
  } cases[] = {{L"Mrs.", false, 0}, {L"Mrs", false, 1}, {L"Mr.", false, 0}, {L"Ms.", false, 0},
               {L"Monday", true, 0}, {L"Madrid", false, 1}, {L"madrid", false, 0}, {L"\u00D1and\u00FA", false, 1}};
  for (const Case& k : cases) {
    int n = word(k.word);
    add(n, {a_noun, k.timenoun ? std::vector<int>{a_tm} : std::vector<int>{}});
    st out = nullptr;
    EXPECT_EQ(okcapel(g, n, &out), k.ok) << N(k.word);
    EXPECT_EQ(N(out), N(k.word));
  }
}

TEST_F(WordSession, OkmidcapsSeparators) {
  // Boundaries 1..5 between words 1..6; word 3 and word 6 follow a glued
  // token, word 5 a spaced one.
  for (cst w : {L"A", L"B", L"^C", L"D", L"E", L"^F"}) word(w);
  punct(2, stok::hyphen, L"-");                                // A B-C: glued on both sides
  punct(3, stok::hyphen, L"-", septok, /*glued=*/false);       // C -D: white space before it
  punct(4, stok::hyphen, L"-");                                // D- E: white space after it
  punct(5, stok::comma, L",");
  struct Case {
    int q, ok;
    const char* sep;
  } cases[] = {{1, 1, " "}, {2, 1, "-"}, {3, 0, " "}, {4, 0, " "}, {5, 1, " , "}};
  for (const Case& k : cases) {
    cst sep = nullptr;
    EXPECT_EQ(okmidcaps(g, k.q, &sep), k.ok) << k.q;
    if (k.ok) {
      EXPECT_EQ(N(sep), k.sep) << k.q;
    }
  }
  punct(1, stok::comma, L",");
  punct(1, stok::comma, L",");
  cst sep = nullptr;
  EXPECT_EQ(okmidcaps(g, 1, &sep), 0);  // more than one token
  EXPECT_EQ(okmidlcaps(g, 1, L"of", &sep), 0);
}

TEST_F(WordSession, OkprecapsLooksAtTheLastToken) {
  for (cst w : {L"dijo", L"El", L"Pa\u00EDs", L"Ana"}) word(w);
  punct(1, stok::dquote, L"\"", quotetok, /*glued=*/false);  // spaced opening quote
  punct(2, stok::dquote, L"\"", quotetok, /*glued=*/true);   // glued to the word before
  punct(3, stok::comma, L",");
  int out = 7;
  EXPECT_EQ(okprecaps(g, 0, &out), 1);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(okprecaps(g, 1, &out), 1);
  EXPECT_EQ(okprecaps(g, 2, &out), 0);
  EXPECT_EQ(okprecaps(g, 3, &out), 0);
  punct(3, 0, L"<b>", lhili);
  EXPECT_EQ(okprecaps(g, 3, &out), 1);  // the last token counts
}

TEST_F(WordSession, CapwfAllowsLittleWordsInside) {
  for (cst w : {L"Banco", L"de", L"Espa\u00F1a", L"de"}) word(w);
  phrase* name = add(3, {a_noun, {a_propn}, L"Banco de Espa\u00F1a", L"", 0});
  phrase* tail = add(4, {a_prep, {}, nullptr, L"", 2});
  EXPECT_EQ(capwf(g, name->head), 1);
  EXPECT_EQ(capwf(g, tail->head), 0);  // a little word may not end the run
  phrase* first = add(1, {a_prep});
  EXPECT_EQ(capwf(g, first->head), 0);  // a capitalised preposition opening the segment
}

TEST_F(WordSession, HaswpcnounNeedsANounOverVerbs) {
  for (cst w : {L"Pedro", L"Canta", L"Entre", L"canta"}) word(w);
  add(1, {a_noun, {a_propn}});
  add(2, {a_verb});
  add(3, {a_prep});
  add(3, {a_noun, {a_cn}});
  add(4, {a_noun});
  EXPECT_EQ(haswpcnoun(g, 1), 1);
  EXPECT_EQ(haswpcnoun(g, 2), 0);
  EXPECT_EQ(haswpcnoun(g, 3), 1);  // a noun reading beside the preposition
  EXPECT_EQ(haswpcnoun(g, 4), 0);
}

}  // namespace
}  // namespace pwtest

namespace pwtest {
namespace {

struct CapTitles : WordSession {
  // p with q attached as its right modifier; p then ends where q ends.
  phrase* withright(phrase* p, phrase* q) {
    p->rmods = Mklist(PR(g), mkmod(g, a_nobj, nullptr, a_n, &q->fea, q), p->rmods);
    p->rb = q->rb;
    return p;
  }
};

TEST_F(CapTitles, CapphCountsCapitalisedWordsOfATitle) {
  for (cst w : {L"Banco", L"de", L"Espa\u00F1a", L"abre"}) word(w);
  phrase* esp = reading(3, {a_noun, {a_propn}});
  phrase* de = withright(reading(2, {a_prep}), esp);
  phrase* top = withright(reading(1, {a_noun, {a_cn}}), de);
  int words = 0, caps = 0;
  EXPECT_EQ(capph(g, top, &words, &caps), 1);
  EXPECT_EQ(words, 3);
  EXPECT_EQ(caps, 2);
  // A title may not end in its little word.
  phrase* cut = withright(reading(1, {a_noun, {a_cn}}), reading(2, {a_prep}));
  EXPECT_EQ(capph(g, cut, &words, &caps), 0);
  // A lower-case content word spaced off breaks the title.
  phrase* verb = withright(reading(3, {a_noun, {a_propn}}), reading(4, {a_verb}));
  verb->lb = 2;
  EXPECT_EQ(capph(g, verb, &words, &caps), 0);
}

TEST_F(CapTitles, HeadCaseOfReadings) {
  word(L"Lima");
  phrase* city = add(1, {a_noun, {a_propn}, L"Lima"});
  add(1, {a_noun, {a_cn}, L"lima"});
  add(1, {a_verb, {}, L"limar"});
  EXPECT_EQ(Headucpos(g, city, a_noun), 1);
  EXPECT_EQ(Headlcpos(g, city, a_noun), 1);
  EXPECT_EQ(Headucpos(g, city, a_verb), 0);
  EXPECT_EQ(Headlcpos(g, city, a_verb), 1);
  EXPECT_EQ(upprpn(g, city), 1);
  EXPECT_EQ(upprpn(g, reading(1, {a_noun, {a_propn}, L"lima"})), 0);  // a lower-case sense
  EXPECT_EQ(upprpn(g, reading(1, {a_noun, {a_cn}, L"Lima"})), 0);     // no proper noun
}

}  // namespace
}  // namespace pwtest
