// Punctuation, quotation and conjunction predicates over segments filed
// into the word chart and over hand-made coordinations.
#include <gtest/gtest.h>

#include <string>

#include "parser/punct.h"
#include "segfixture.h"
#include "base/sgflags.h"

using namespace qx;
using namespace qx::phtest;

namespace {

// Used only for failure messages: characters outside ASCII, such as the angle quotes, become "?",
// so the result must not be compared with segment text.
std::string narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s.push_back(c < 128 ? static_cast<char>(c) : '?');
  return s;
}

// One predicate over one segment and a phrase lb..rb headed by word h.
struct Row {
  // Tokens are separated by spaces, and a leading ~ glues a token to the one before it, so "( ~y
  // ~)" stands for "(y)". A leading # marks a word whose position gets no word phrase.
  const wchar_t* seg;
  const char* what;
  int (*fn)(sgh*, const phrase*);
  int lb, rb, h;
  int want;
};

// These three wrappers fix the token id to comma, which gives the predicates the two-argument
// shape that Row::fn needs.
int lb_comma(sgh* g, const phrase* p) { return Lbpunc(g, stok::comma, p); }
int rb_comma(sgh* g, const phrase* p) { return Rbpunc(g, stok::comma, p); }
int in_comma(sgh* g, const phrase* p) { return Puncin(g, stok::comma, p); }

// Position n is the gap after word n, and a phrase lb..rb covers words lb+1 to rb. In the first
// segment the comma stands at position 3, so it is the left neighbour of 3..4, the right neighbour
// of 1..3, and inside 0..7. The inner tests leave out both ends, so 0..3 and 3..7 do not count it.
const Row kAround[] = {
    {L"viene el perro , grande ( ~y ~) roja ~- ~azul ?", "Lbpunc comma", lb_comma, 3, 4, 4, 1},
    {L"viene el perro , grande ( ~y ~) roja ~- ~azul ?", "Lbpunc comma", lb_comma, 2, 3, 3, 0},
    {L"viene el perro , grande ( ~y ~) roja ~- ~azul ?", "Rbpunc comma", rb_comma, 1, 3, 3, 1},
    {L"viene el perro , grande ( ~y ~) roja ~- ~azul ?", "Puncin comma", in_comma, 0, 7, 1, 1},
    {L"viene el perro , grande ( ~y ~) roja ~- ~azul ?", "Puncin before", in_comma, 0, 3, 1, 0},
    {L"viene el perro , grande ( ~y ~) roja ~- ~azul ?", "Puncfree", Puncfree, 0, 3, 1, 1},
    {L"viene el perro , grande ( ~y ~) roja ~- ~azul ?", "Puncfree bracket", Puncfree, 3, 7, 4, 0},
    {L"viene el perro , grande ( ~y ~) roja ~- ~azul ?", "Commafree", Commafree, 0, 7, 1, 0},
    {L"viene el perro , grande ( ~y ~) roja ~- ~azul ?", "Commafree after", Commafree, 3, 7, 4, 1},
    // One word: no inner positions.
    {L"viene el perro , grande", "Puncin one word", in_comma, 3, 4, 4, 0},
    {L"a , b", "Puncfree one word", Puncfree, 0, 1, 1, 1},
    {L"a , b", "Commafree one word", Commafree, 0, 1, 1, 1},
    // A position without word phrases is skipped by Puncin and Puncfree only.
    {L"a #b , c", "Puncfree absorbed", Puncfree, 0, 3, 1, 1},
    {L"a #b , c", "Puncin absorbed", in_comma, 0, 3, 1, 0},
    {L"a #b , c", "Commafree absorbed", Commafree, 0, 3, 1, 0},
    {L"dijo : \u00AB ~hola , amigo ~\u00BB .", "Rquoted", Rquoted, 1, 3, 2, 1},
    {L"dijo : \u00AB ~hola , amigo ~\u00BB .", "Rquoted inside", Rquoted, 1, 2, 2, 0},
    {L"<b> hola </b>", "Rquoted highlight", Rquoted, 0, 1, 1, 1},
    // Quotation.
    {L"dijo : \u00AB ~hola , amigo ~\u00BB .", "Quoted", Quoted, 1, 3, 2, 1},
    {L"\u00AB ~a \u00AB ~b ~\u00BB c ~\u00BB", "Quoted nested outer", Quoted, 0, 3, 1, 0},
    {L"\u00AB ~a \u00AB ~b ~\u00BB c ~\u00BB", "Quoted nested inner", Quoted, 1, 2, 2, 1},
    {L"\u00AB ~a b c", "Quoted unbalanced", Quoted, 0, 3, 1, 0},
    {L"a b ~\u00BB", "Quoted no opener", Quoted, 0, 2, 1, 0},
    {L"<b> hola </b>", "Quoted highlight", Quoted, 0, 1, 1, 1},
    {L"'' ~dijo ~''", "Quoted ''..''", Quoted, 0, 1, 1, 1},
    {L"\" ~dijo ~\"", "Quoted \"..\"", Quoted, 0, 1, 1, 1},
    {L"\" ~dijo ~''", "Quoted \"..''", Quoted, 0, 1, 1, 0},
    {L"\" ~hola , amigo ~\"", "Quoted two words", Quoted, 0, 2, 1, 1},
    {L"\" ~hola ~\" , amigo ~\"", "Quoted closer inside", Quoted, 0, 2, 1, 0},
    {L"( ~hola ~)", "Quoted brackets", Quoted, 0, 1, 1, 0},
    {L"( ~hola ~)", "Rquoted bracket", Rquoted, 0, 1, 1, 0},
    {L"( ~hola ~)", "Badquoted bracket", Badquoted, 0, 1, 1, 0},
    {L"\u00AB ~hola ~\u00BB", "Badquoted balanced", Badquoted, 0, 1, 1, 0},
    {L"\u00AB ~hola amigo", "Badquoted open", Badquoted, 0, 1, 1, 1},
    {L"hola", "Badquoted no quote", Badquoted, 0, 1, 1, 0},
    {L"\u00AB ~hola ~\u00BB", "RBadquoted balanced", RBadquoted, 0, 1, 1, 0},
    {L"\u00AB ~hola ~\"", "RBadquoted wrong closer", RBadquoted, 0, 1, 1, 1},
    {L"hola ~\"", "RBadquoted no opener", RBadquoted, 0, 1, 1, 1},
    {L"hola ~\u00BB .", "RBadquoted two tokens", RBadquoted, 0, 1, 1, 0},
    {L"dijo \u00AB ~hola y adios", "Lbalquoted open", Lbalquoted, 1, 4, 2, 0},
    {L"dijo \u00AB ~hola y adios ~\u00BB", "Lbalquoted closed", Lbalquoted, 1, 4, 2, 1},
    {L"dijo \u00AB hola y adios", "Lbalquoted spaced", Lbalquoted, 1, 4, 2, 1},
    {L"dijo ' ~hola y adios", "Lbalquoted self-closing", Lbalquoted, 1, 4, 2, 1},
    {L"dijo \" ~hola y adios", "Lbalquoted dquote", Lbalquoted, 1, 4, 2, 0},
    {L"dijo . \" ~hola y adios", "Lbalquoted termtok", Lbalquoted, 1, 4, 2, 1},
    {L"los perros ~' casa", "QuoteIn possessive", QuoteIn, 0, 3, 2, 0},
    {L"los perros ' casa", "QuoteIn spaced", QuoteIn, 0, 3, 2, 1},
    {L"los gatos ~\" casa", "QuoteIn dquote", QuoteIn, 0, 3, 2, 1},
    {L"\" ~hola", "QuoteIn before", QuoteIn, 0, 1, 1, 1},
};

TEST(Punct, AroundAndInsideAPhrase) {
  PhSession s;
  sgflag(s.g, SG_sgml) = 1;  // highlight closers are "/" + name
  for (const Row& r : kAround) {
    // Each row files its segment into the same chart, replacing the one before, so the phrase has
    // to be built from this row's words and used before the next row.
    auto w = segment(s, r.seg);
    phrase* p = over(s, w, r.lb, r.rb, r.h);
    EXPECT_EQ(r.fn(s.g, p), r.want) << r.what << " over " << r.lb << ".." << r.rb << " of " << narrow(r.seg);
  }
}

TEST(Punct, NQuotedStretches) {
  PhSession s;
  // Both an opener at lb and a closer at rb are needed. For "dijo : « hola , amigo »", 1..3 has
  // them at positions 1 and 3, while 1..2 finds only a comma at its right end. An empty stretch
  // gives 0, and so does an end far past the segment, such as 200.
  struct Case {
    const wchar_t* seg;
    int lb, rb, want;
  } cases[] = {
      {L"dijo : \u00AB ~hola , amigo ~\u00BB .", 1, 3, 1},
      {L"dijo : \u00AB ~hola , amigo ~\u00BB .", 1, 2, 0},
      {L"dijo : \u00AB ~hola , amigo ~\u00BB .", 3, 3, 0},
      {L"dijo : \u00AB hola , amigo ~\u00BB .", 1, 3, 0},  // the opener's word is spaced off
      {L"\" ( ~hola ~) ~\"", 0, 1, 0},                     // a quote with tokens after it is passed over
      {L"\u00AB ~a \u00AB ~b ~\u00BB c ~\u00BB", 0, 3, 0},
      {L"\u00AB ~a \u00AB ~b ~\u00BB c ~\u00BB", 1, 2, 1},
      {L"\u00AB ~a b ~\u00BB ~\u00BB", 0, 2, 1},
      {L"a b", 0, 2, 0},
      {L"a b", 0, 200, 0},
  };
  for (const Case& c : cases) {
    // The returned word phrases are not needed here, since NQuoted takes positions and reads the
    // tokens from the chart.
    segment(s, c.seg);
    EXPECT_EQ(NQuoted(s.g, c.lb, c.rb), c.want) << c.lb << ".." << c.rb << " of " << narrow(c.seg);
  }
}

TEST(Punct, Positions) {
  PhSession s;
  segment(s, L"viene el perro , grande ( ~y ~) roja ~- ~azul ?");
  sgh* g = s.g;
  EXPECT_EQ(Npuncid(g, 3, stok::comma), 1);
  EXPECT_EQ(Npuncid(g, 2, stok::comma), 0);
  // The segment has seven words, so position 100 lies past its end and must give 0 instead of a
  // match.
  EXPECT_EQ(Npuncid(g, 100, stok::comma), 0);
  // Npunct matches the type of a token, here an opening or closing bracket, where Npuncid matches
  // one token id.
  EXPECT_EQ(Npunct(g, 4, lbrktok), 1);
  EXPECT_EQ(Npunct(g, 4, rbrktok), 0);
  EXPECT_EQ(Npuncw(g, 6, L"-"), 1);
  EXPECT_EQ(Npuncspw(g, 6, L"-"), 1);  // unspaced hyphen
  // Npuncspw compares the text together with the white space before it, so a spaced comma matches
  // " ," but not ",". The glued hyphen above matches without a space.
  EXPECT_EQ(Npuncspw(g, 3, L","), 0);  // spaced: " ,"
  EXPECT_EQ(Npuncspw(g, 3, L" ,"), 1);
  EXPECT_EQ(Npuncrbd(g, 7), 1);
  EXPECT_EQ(Npuncrbd(g, 3), 1);
  EXPECT_EQ(Npuncrbd(g, 5), 1);  // ")"
  EXPECT_EQ(Npuncrbd(g, 1), 0);
  EXPECT_EQ(Npuncrbd(g, 150), 0);
  // The hyphen is glued on both sides. The three cases below each break that condition in their
  // own way: spaces around the comma, no word after the question mark, and a space after the
  // bracket.
  EXPECT_EQ(nonsppunc(g, 6, stok::hyphen), 1);
  EXPECT_EQ(nonsppunc(g, 3, stok::comma), 0);   // spaced off
  EXPECT_EQ(nonsppunc(g, 7, stok::qmark), 0);   // no word after it
  EXPECT_EQ(nonsppunc(g, 5, stok::rparen), 0);  // word 6 is spaced off
  segment(s, L"viene el perro");
  // The end of the segment counts as a boundary by itself. Position 3 was a boundary in the longer
  // segment because of its comma, but here no token follows the last word.
  EXPECT_EQ(Npuncrbd(g, 3), 1);  // the end, with nothing after it
}

TEST(Punct, QuestionsAndExclamations) {
  PhSession s;
  s.g->srclang = 21;
  // Both predicates run on each segment, so a question is also checked not to pass as an
  // exclamation and the other way round. For a segment with only the closing mark the expected
  // values depend on the source language of the build.
  struct Case {
    const wchar_t* seg;
    int q, ex;
  } cases[] = {
      {L"\u00BF viene ?", 1, 0},
      {L"\u00A1 viene !", 0, 1},
#ifdef QX_SRC_ES
      {L"viene ?", 0, 0},  // Spanish wants the opening mark too
      {L"viene !", 0, 0},
#else
      {L"viene ?", 1, 0},
      {L"viene !", 0, 1},
#endif
      {L"viene .", 0, 0},
  };
  for (const Case& c : cases) {
    segment(s, c.seg);
    EXPECT_EQ(isqseg(s.g), c.q) << narrow(c.seg);
    EXPECT_EQ(isexseg(s.g), c.ex) << narrow(c.seg);
  }
}

TEST(Punct, BetweenHeadAndModifier) {
  PhSession s;
  sgh* g = s.g;
  auto w = segment(s, L"el , gran ( ~viejo ~) perro");
  phrase* head = over(s, w, 0, 4, 4);
  // Only the positions strictly between are looked at, leaving out the one right after the
  // modifier. From el (word 1) to perro (word 4) these are 2 and 3, so the brackets are seen but
  // the comma at 1 is not.
  EXPECT_EQ(Lpuncfree(g, head, w[1]), 0);   // "(" after gran
  EXPECT_EQ(Lcommafree(g, head, w[1]), 1);  // the comma right after el is not looked at
  EXPECT_EQ(Lpuncfree(g, head, w[2]), 0);   // ")" after viejo
  // viejo is word 3, directly before the head, so no position is left to look at, and the ")"
  // right after it does not count.
  EXPECT_EQ(Lpuncfree(g, head, w[3]), 1);   // nothing between
  w = segment(s, L"perro ( ~muy ~) , viejo ; mas");
  // The new segment replaces the chart and w, so the head has to be built again. It is now word 1,
  // with its modifiers on the right.
  head = over(s, w, 0, 4, 1);
  EXPECT_EQ(Rpuncfree(g, head, w[3]), 0);   // "(" after perro
  EXPECT_EQ(Rcommafree(g, head, w[3]), 1);  // the comma right before viejo is not looked at
  // For mas (word 4) the positions looked at are 1 and 2, and the comma is at 2. For viejo (word
  // 3) position 2 is the one right before the modifier and is left out.
  EXPECT_EQ(Rcommafree(g, head, w[4]), 0);  // that comma lies between perro and mas
  // muy is word 2, next to the head, so the range is empty and the "(" between them is not looked
  // at.
  EXPECT_EQ(Rpuncfree(g, head, w[2]), 1);
}

TEST(Punct, ColonCoordination) {
  PhSession s;
  sgh* g = s.g;
  auto w = segment(s, L"nota : texto");
  // The left side begins the segment and the right side ends it, which is enough without any
  // features. The cases below take away one of these conditions at a time.
  EXPECT_EQ(okcoloncoord(g, w[1], w[2]), 1);  // from the start
  w = segment(s, L"dijo nota : texto mas");
  EXPECT_EQ(okcoloncoord(g, w[2], w[3]), 0);  // not at the end
  w = segment(s, L"dijo nota : texto");
  EXPECT_EQ(okcoloncoord(g, w[2], w[3]), 0);
  // The same two phrases were refused just above, so these features alone turn the answer to 1.
  Addffea(g, &w[2]->fea, a_cn);
  Addffea(g, &w[3]->fea, a_propn);
  EXPECT_EQ(okcoloncoord(g, w[2], w[3]), 1);  // cn : propn
  w = segment(s, L"dijo : nota : texto");
  EXPECT_EQ(okcoloncoord(g, w[2], w[3]), 1);  // a colon before the left side
  w = segment(s, L"dijo \u00AB ~nota : texto ~\u00BB");
#ifdef QX_SRC_ES
  EXPECT_EQ(okcoloncoord(g, w[2], w[3]), 1);  // quoted
#else
  EXPECT_EQ(okcoloncoord(g, w[2], w[3]), 0);
#endif
  EXPECT_EQ(semiqtn(g, w[2]) + mkqtphrase(g, w[2]), 0);
}

// ---- Coordinations ----

struct Coord {
  phrase *perro, *gato, *raton, *etc, *vino, *y, *yq, *comma, *commaetc, *commaplain, *nocord;
};

phrase* cord(PhSession& s, int wid, cst word, int tokid, phrase* l, phrase* r, std::initializer_list<int> feas) {
  phrase* head = wordph(s, {.wid = wid, .word = word, .feas = feas});
  // A tokid of 0 makes the head an ordinary word such as "y", while stok::comma makes it a
  // separator. The conjunction tests below rely on this difference.
  head->head->tokid = tokid;
  // The conjuncts hang on the head as an lconj modifier on the left and an rconj modifier on the
  // right. A conjunct may itself be a coordination, which is how longer chains are nested.
  return withmods(s, head, {M(s, a_lconj, a_n, l)}, {M(s, a_rconj, a_n, r)});
}

Coord coords(PhSession& s) {
  Coord c{};
  c.perro = wordph(s, {.wid = 1, .word = L"perro", .feas = {a_sg}});
  c.gato = wordph(s, {.wid = 3, .word = L"gato", .feas = {a_sg}});
  c.raton = wordph(s, {.wid = 5, .word = L"raton", .feas = {a_pl}});
  c.etc = wordph(s, {.wid = 5, .word = L"etc."});
  c.vino = wordph(s, {.wid = 5, .word = L"vino", .pos = a_verb});
  c.y = cord(s, 4, L"y", 0, c.gato, c.raton, {a_cord});
  // "perro, gato y raton" is nested to the right: the comma joins perro with the whole of c.y, so
  // the real conjunction sits one level down, inside the right conjunct.
  c.comma = cord(s, 102, L",", stok::comma, c.perro, c.y, {a_cord, a_comcord});
  c.commaetc = cord(s, 102, L",", stok::comma, c.perro, c.etc, {a_cord, a_comcord});
  // The comma head itself is given sg here, unlike the two above, because allpf asks the head as
  // well as the conjuncts.
  c.commaplain = cord(s, 102, L",", stok::comma, c.perro, c.gato, {a_cord, a_comcord, a_sg});
  // It has a right conjunct but its head is a plain noun without the cord feature, so it must not
  // pass as a coordination.
  c.nocord = withmods(s, c.perro, {}, {M(s, a_rconj, a_n, c.gato)});
  return c;
}

TEST(Conj, CaseTable) {
  PhSession s;
  Coord c = coords(s);
#ifdef QX_SRC_ES
  const int etc = 1;  // A, B, etc.: a real conjunction although no word joins it
#else
  const int etc = 0;
#endif
  struct Row {
    const char* name;
    phrase* p;
    int real;
    cst word;
    int hasreal, appos;
  } rows[] = {
      {"y", c.y, 1, L"y", 1, 0},
      {"A, B y C", c.comma, 1, L"y", 1, 0},  // through the separator head to "y"
      {"A, etc.", c.commaetc, 0, nullptr, etc, 1},
      {"A, B", c.commaplain, 0, nullptr, 0, 1},
      {"no cord", c.nocord, 0, nullptr, 0, 0},
      {"no conjuncts", c.perro, 0, nullptr, 0, 0},
  };
  for (const Row& r : rows) {
    // Cleared for each row, so a word left over from the row before cannot hide a call that sets
    // nothing. A null afterwards means that no joining word was found.
    st w = nullptr;
    EXPECT_EQ(Realconj(s.g, r.p, &w), r.real) << r.name;
    if (r.word)
      EXPECT_STREQ(w, r.word) << r.name;
    else
      EXPECT_EQ(w, nullptr) << r.name;
    EXPECT_EQ(Hasrealconj(s.g, r.p), r.hasreal) << r.name;
    EXPECT_EQ(apposph(s.g, r.p), r.appos) << r.name;
  }
}

// Realconj over quoted conjuncts: quotes do not change which word joins.
TEST(Conj, RealconjInsideQuotes) {
  PhSession s;
  auto w = segment(s, L"\u00AB ~perro , \u00AB ~gato y raton ~\u00BB");
  phrase* y = cord(s, 3, L"y", 0, w[2], w[4], {a_cord});
  phrase* sep = cord(s, 102, L",", stok::comma, w[1], y, {a_cord, a_comcord});
  // The coordination was put together by hand, so its bounds are set here to span words 1 to 4,
  // from the first opening quote to the closing one.
  sep->lb = 0;
  sep->rb = 4;
  st cj = nullptr;
  EXPECT_EQ(Realconj(s.g, sep, &cj), 1);
  EXPECT_STREQ(cj, L"y");
  // The stretch 1..4 starts at the opener before gato, which stands after the comma at position 1,
  // and ends at the closer after raton.
  EXPECT_EQ(NQuoted(s.g, 1, 4), 1);  // the inner quote is balanced
  // One closer serves both openers: an opener inside the stretch is not
  // counted, only closers are.
  EXPECT_EQ(NQuoted(s.g, 0, 4), 1);
}

TEST(Conj, ConjunctTests) {
  PhSession s;
  Coord c = coords(s);
  EXPECT_EQ(allpf(s.g, c.commaplain, a_noun, a_sg), 1);
  EXPECT_EQ(allpf(s.g, c.comma, a_noun, a_sg), 0);  // the comma head lacks sg, and raton is pl
  // One conjunct is a verb without sg and the other a noun with it. Allconjpf asks only conjuncts
  // of the given part of speech, while allpf wants that part of speech from all of them.
  phrase* mixed = cord(s, 4, L"y", 0, c.vino, c.gato, {a_cord, a_sg});
  EXPECT_EQ(Allconjpf(s.g, mixed, a_noun, a_sg), 1);  // the verb is not asked
  EXPECT_EQ(allpf(s.g, mixed, a_noun, a_sg), 0);
  // raton is a conjunct of the inner "y", not of the comma, so the test has to go down into nested
  // coordinations to find it.
  EXPECT_EQ(Allconjpf(s.g, c.comma, a_noun, a_sg), 0);  // raton
  // Neither gato nor raton is a verb, so nobody is asked and the answer is 1. A 1 therefore does
  // not prove that such a conjunct exists.
  EXPECT_EQ(Allconjpf(s.g, c.y, a_verb, a_sg), 1);
}

#ifdef QX_SRC_ES
TEST(Conj, CQuoted) {
  PhSession s;
  phrase* a = wordph(s, {.wid = 1, .word = L"a", .feas = {a_quoted}});
  phrase* b = wordph(s, {.wid = 3, .word = L"b", .feas = {a_quoted}});
  phrase* n = wordph(s, {.wid = 3, .word = L"n"});
  // A phrase that is not a coordination is judged by its own quoted feature. For a coordination
  // each conjunct needs it, although the head "y" has none.
  EXPECT_EQ(CQuoted(s.g, a), 1);
  EXPECT_EQ(CQuoted(s.g, n), 0);
  EXPECT_EQ(CQuoted(s.g, cord(s, 2, L"y", 0, a, b, {a_cord})), 1);
  EXPECT_EQ(CQuoted(s.g, cord(s, 2, L"y", 0, a, n, {a_cord})), 0);
  // Both modifiers are quoted, but n lacks the cord feature, so they are not taken as its
  // conjuncts and n is judged alone.
  EXPECT_EQ(CQuoted(s.g, withmods(s, n, {M(s, a_lconj, a_n, a)}, {M(s, a_rconj, a_n, b)})), 0);  // no cord
}
#endif

}  // namespace
