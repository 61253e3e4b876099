// Spanish word lists and word-class tests: exact membership (case and
// accents count), abbreviations, titles, finite auxiliaries, numbers.
#include "base/wordlists.h"
#include "grammar_es/eslists.h"
#include "tests/grammar_es/estest.h"

namespace qx::estest {
namespace {

TEST(EsWordLists, MembershipIsExact) {
  // Rows come in near pairs to show that nothing is normalised: "más" is a member and "mas" is
  // not, "ser" is and "Ser" is not. A numbered entry such as "poder1" does not let "poder2" in,
  // and "en que" does not make "en" a member.
  struct {
    const wchar_t* const* list;
    const wchar_t* word;
    int member;
  } rows[] = {
      {be2wds, L"ser", 1},          {be2wds, L"Ser", 0},           {be2wds, L"estar", 1},
      {compwds, L"más", 1},         {compwds, L"mas", 0},          {allowrclitic, L"poder", 1},
      {allowrclitic, L"poder1", 1}, {allowrclitic, L"poder2", 0},  {allowrclitic, L"=haber de1", 1},
      {allowrclitic, L"have_perf", 1}, {sayvbs, L"sugerir", 1},    {sayvbs, L"acordar", 1},
      {sayvbs, L"Decir", 0},        {whenwherewds, L"en que", 1},  {whenwherewds, L"en", 0},
      {nounadjwds, L"técnico", 1},  {nounadjwds, L"tecnico", 0},   {coordwds, L"ni", 1},
      {defdet, L"lo", 1},           {demdet, L"ese", 0},           {nadvtmwds, L"fecha", 1},
      {finaux, L"deber", 1},        {vbprepwds, L"parir", 1},      {hacerwds, L"hacía", 1},
  };
  for (auto& r : rows) EXPECT_EQ(memstar(r.word, r.list), r.member) << N(r.word);
  // The empty string is never a member.
  for (const wchar_t* const* l : {allowrclitic, sayvbs, be2wds, coordwds, ambnounvbs, notwds, badprepwds})
    EXPECT_EQ(memstar(L"", l), 0);
  // Stored order and length: sayvbs keeps its duplicates.
  int n = 0;
  while (sayvbs[n][0]) ++n;
  // An empty string ends the list, which is also why looking up an empty string must answer 0 and
  // not match the end mark. The count changes if a duplicate is dropped.
  EXPECT_EQ(n, 52);
  EXPECT_EQ(N(sayvbs[0]), "preguntar");
}

TEST(EsWordClass, Abbreviations) {
  // Case is relaxed for the first letter only, so "Etc." passes and "ETC." does not. A single
  // capital passes before one blank and a capital, but not before two blanks. "U.S" passes because
  // its letters are split by dots; "US" and "U.SA" do not.
  struct {
    const wchar_t* word;  // the word read so far, up to the "."
    const wchar_t* after; // the text after the "."; null: the whole word
    int answer;
  } rows[] = {
      {L"etc.", nullptr, 1}, {L"Etc.", nullptr, 1}, {L"ETC.", nullptr, 0}, {L"Sr.", nullptr, 1},
      {L"casa.", nullptr, 0}, {L"etc", nullptr, 0}, {L"p.m.", nullptr, 1}, {L"M.B.A.", nullptr, 1},
      {L"J", L" Pérez", 1},   {L"J", L"  Pérez", 0}, {L"j", L" Pérez", 0}, {L"U.S", L" Army", 1},
      {L"US", L" Army", 0},   {L"U.SA", L" Army", 0}, {L"km", L"5", 1},     {L"Ñ", L" Ñu", 1},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(N(r.word));
    if (r.after) {
      std::wstring w = r.word;
      // The word is passed as a start and an end pointer, the end being one past its last
      // character, together with the text that follows the dot.
      EXPECT_EQ(isabbrev(w.c_str(), w.c_str() + w.size(), r.after), r.answer);
    } else {
      // Two null pointers mean that the word is complete and includes its own dot.
      EXPECT_EQ(isabbrev(r.word, nullptr, nullptr), r.answer);
    }
  }
  EXPECT_EQ(endabbrev(L"Etc."), 1);
  EXPECT_EQ(endabbrev(L"ETC."), 0);
  EXPECT_EQ(isprefabbrev(L"Srta."), 1);
  // The dot is required here, unlike in ishumtitle below, which takes "Sr" as well.
  EXPECT_EQ(isprefabbrev(L"Srta"), 0);
  // These three answer 0 for the words given, even for "de", which is a Spanish preposition.
  EXPECT_EQ(isapword(L"l", nullptr), 0);
  EXPECT_EQ(isprepparticle(L"de"), 0);
  EXPECT_EQ(isadvparticle(L"arriba"), 0);
}

TEST(EsWordClass, TitlesAuxiliariesNumbers) {
  EsHandle h;
  // One final dot is optional, so "Sr." and "Sr" both count. "Sr.." still has a dot left after one
  // is dropped, and "." leaves nothing. Case and the tilde matter.
  struct {
    const wchar_t* word;
    int title;
  } titles[] = {{L"Sr.", 1}, {L"Sr", 1}, {L"sr", 0}, {L"sr.", 0}, {L"Sr..", 0}, {L"Dña.", 1}, {L"Dna", 0},
                {L"Prof", 1}, {L"", 0}, {L".", 0}};
  for (auto& t : titles) EXPECT_EQ(ishumtitle(h.g, t.word), t.title) << N(t.word);
  // Through the module as the name rules reach it.
  EXPECT_EQ(gops(h.g).ishumtitle(h.g, L"Sra."), 1);
  EXPECT_EQ(isfinaux(L"haber"), 1);
  EXPECT_EQ(isfinaux(L"Haber"), 0);
  // A word token must match a listed number word exactly, accents and case included. A symbol
  // token is refused even when its text is "dos".
  struct {
    int type;
    const wchar_t* lc;
    int num;
  } toks[] = {{numtok, L"12", 1},       {wordtok, L"treinta", 1}, {wordtok, L"trenta", 0},
              {wordtok, L"dieciséis", 1}, {wordtok, L"millón", 1}, {wordtok, L"millon", 0},
              {symtok, L"dos", 0},       {wordtok, L"Dos", 0}};
  for (auto& t : toks) {
    // All four texts of the token are the same, so the result does not depend on which of them
    // isnum reads.
    token* k = Mktoken(PR(h.g), t.type, 0, h.S(t.lc), h.S(t.lc), h.S(t.lc), h.S(t.lc), nullptr);
    EXPECT_EQ(isnum(k), t.num) << N(t.lc);
  }
  // A null token is a valid question and gets 0.
  EXPECT_EQ(isnum(nullptr), 0);
}

TEST(EsWordClass, ContractionTable) {
  struct {
    const wchar_t *word, *first, *second;
  } want[] = {{L"al", L"a", L"el"}, {L"del", L"de", L"el"}, {L"conmigo", L"con", L"m\u00ed"}, {L"contigo", L"con", L"ti"}};
  int n = 0;
  // A row with an empty word ends the table.
  for (const Cntrct3Row* r = cntrct3; r->word[0]; ++r, ++n) {
    // Stops the test before it would read past the four rows of want, should the table grow. The
    // count after the loop catches a table that became shorter.
    ASSERT_LT(n, 4);
    EXPECT_EQ(N(r->word), N(want[n].word));
    EXPECT_EQ(N(r->first), N(want[n].first));
    EXPECT_EQ(N(r->second), N(want[n].second));
  }
  EXPECT_EQ(n, 4);
  // The first row is already the end mark, so both of these tables are empty for Spanish.
  EXPECT_EQ(cntrct2[0].right[0], 0);
  EXPECT_EQ(cntrct4[0].left[0], 0);
}

}  // namespace
}  // namespace qx::estest
