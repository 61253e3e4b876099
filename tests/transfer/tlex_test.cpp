// Lexical transfer against the fixture transfer lexicons: target terms of
// plain, conditional, multiword, variable and affixed entries, the order of
// items, fall-through to the next lexicon, unfound words, the capital code.
#include <cwchar>
#include <vector>

#include "tests/transfer/tlexfix.h"

namespace qx::tlextest {
namespace {

// Each test gets its own handle, so entries deleted, atoms added or limits changed in one test do
// not reach the next. The lexicons are searched in the order given: tlex1.lx is asked first, and
// tlex2.lx only gives a term when the first has none that applies.
class TlexTest : public ::testing::Test {
 protected:
  TxHandle h;
  void SetUp() override { h.use_lexicons({"tlex1.lx", "tlex2.lx"}); }
};

// How the source verb's frame is filled.
enum Frame { kNoFrame, kObjFilled, kObjOpen, kSubjSgObj, kSubjPlObj };

// The input half describes the source word: hcit is the citation form, with + between a stem and
// its affix, and senseterm is needed for multiword and affixed entries. The expected half holds
// printed terms, where "nil" stands for an empty list.
struct Case {
  const char* name;
  cst word, hcit, sense;
  cst senseterm;  // read as a term; null for none
  Frame frame;
  const char* term, *xf, *actions;
  int unfound;
};

// Rows with the same word and sense but another frame show that the choice depends on the source
// phrase: tomar1 gives "drink" from the first lexicon with an open object, and "take" from the
// second once it is filled. Affixed words go through their base: casita1 takes "house" and also
// the features and actions of casa1, while the suffix ven leaves the bare term "do" and adds a
// BaseInfl feature.
const Case kCases[] = {
    {"plain entry", L"banco", L"banco", L"banco1", nullptr, kNoFrame, "bank", "nil", "nil", 0},
    {"second part of the value", L"banco", L"banco", L"banco2", nullptr, kNoFrame, "bench", "nil", "nil", 0},
    {"sense only in the second lexicon", L"banco", L"banco", L"banco3", nullptr, kNoFrame, "shore", "nil", "nil",
     0},
    {"items come out last first", L"casa", L"casa", L"casa1", nullptr, kNoFrame, "house", "(b a)", "(act2 act1)",
     0},
    {"if holds", L"llevar", L"llevar", L"llevar1", nullptr, kObjFilled, "carry", "(c)", "nil", 0},
    {"else when the condition fails", L"llevar", L"llevar", L"llevar1", nullptr, kObjOpen, "wear", "nil", "nil", 0},
    {"condition with a deletion holds", L"mirar", L"mirar", L"mirar1", nullptr, kSubjPlObj, "see", "nil",
     "((del 3))", 0},
    {"failed condition drops its deletion", L"mirar", L"mirar", L"mirar1", nullptr, kSubjSgObj, "look", "nil", "nil",
     0},
    {"no else: the first lexicon's condition holds", L"tomar", L"tomar", L"tomar1", nullptr, kObjOpen, "drink",
     "nil", "nil", 0},
    {"no else: falls through to the next lexicon", L"tomar", L"tomar", L"tomar1", nullptr, kObjFilled, "take", "nil",
     "nil", 0},
    {"multiword key stored with an escaped blank; variables", L"casa blanca", L"casa blanca", L"casa_blanca1",
     L"(casa1 blanco1)", kNoFrame, "(white house v3)", "nil", "nil", 0},
    {"variables: else target, and a chain without else", L"llevar tomar", L"llevar tomar", L"llevar_tomar1",
     L"(llevar1 tomar1)", kNoFrame, "(wear tomar)", "nil", "nil", 0},
    {"chain regrouped to the right", L"cadena", L"cadena", L"cadena1", nullptr, kNoFrame, "(a + (b + c))", "nil",
     "nil", 0},
    {"prefix", L"rehacer", L"re+hacer", L"rehacer1", L"(pfx re \"hacer1\")", kNoFrame, "(pfx re do)", "nil", "nil",
     0},
    {"suffix", L"casita", L"casa+ito", L"casita1", L"(sfx \"casa1\" ito)", kNoFrame, "(sfx house ito)", "(b a)",
     "(act2 act1)", 0},
    {"participle suffix keeps the base term", L"hecho", L"hacer+ven", L"hecho1", L"(sfx \"hacer1\" ven)", kNoFrame,
     "do", "((BaseInfl ven))", "nil", 0},
    {"unknown sense", L"banco", L"banco", L"banco9", nullptr, kNoFrame, "banco", "nil", "nil", 1},
    {"unknown word", L"xyzzy", L"xyzzy", L"xyzzy1", nullptr, kNoFrame, "xyzzy", "nil", "nil", 1},
};

TEST_F(TlexTest, TargetTermsFromTheFixtureLexicons) {
  int sg = h.atom(L"sg"), pl = h.atom(L"pl");
  for (const Case& c : kCases) {
    // These rows test the number of the subject, which cannot be put on a phrase without feature
    // codes. Only they are passed over; the rest of the table still runs.
    if ((c.frame == kSubjSgObj || c.frame == kSubjPlObj) && !h.features()) continue;
    phrase* v = h.P(2, c.word, c.hcit, h.F(a_verb, {}), c.sense);
    if (c.senseterm) v->head->senseterm = h.T(c.senseterm);
    if (c.frame == kSubjSgObj || c.frame == kSubjPlObj)
      h.frame(v, a_subj, h.P(1, L"ellos", L"ellos", h.F(a_noun, {c.frame == kSubjSgObj ? sg : pl})));
    // An open object is a slot with a null filler, which is not the same as a verb with no frame
    // at all.
    if (c.frame != kNoFrame) h.frame(v, a_obj, c.frame == kObjOpen ? nullptr : h.P(3, L"pan", L"pan", h.F(a_noun, {sg})));
    tnode* n = h.node(v);
    tranword(h.g, n);
    EXPECT_EQ(h.text(n->term), c.term) << c.name;
    EXPECT_EQ(h.text(n->xfeatures), c.xf) << c.name;
    // The actions are printed through h.acts and not h.text as the other fields are.
    EXPECT_EQ(h.acts(n->actions), c.actions) << c.name;
    EXPECT_EQ(n->unfound, c.unfound) << c.name;
  }
}

TEST_F(TlexTest, OwnTransferPartComesBeforeTheLexicons) {
  phrase* v = h.P(1, L"casa", L"casa", h.F(a_noun, {}), L"casa1");
  // The own part splits three ways: the leading word becomes the term, the content of (xf ...) the
  // transfer features, and what remains the actions.
  v->head->tpart = h.S(L"home (xf z) act");
  tnode* n = h.node(v);
  tranword(h.g, n);
  EXPECT_EQ(h.text(n->term), "home");
  EXPECT_EQ(h.text(n->xfeatures), "(z)");
  EXPECT_EQ(h.text(n->actions), "(act)");
  // No group of the own part applies: the lexicons give the term.
  phrase* w = h.P(1, L"casa", L"casa", h.F(a_noun, {}), L"casa1");
  w->head->tpart = h.S(L"if f home");
  tnode* m = h.node(w);
  tranword(h.g, m);
  EXPECT_EQ(h.text(m->term), "house");
}

// A part's if/else chain is read once per session and kept: the choice is
// still made for each phrase, a part is known by its text wherever that is
// stored, and a name the atom table has gained since is read as that atom.
TEST_F(TlexTest, KeptChainStillChoosesForEachPhrase) {
  // The part is handed over by its pointer and not copied, so repeated calls present the same
  // storage. A null obj leaves the object slot open, which makes the "if f" test fail.
  auto choose = [&](cst part, phrase* obj) {
    phrase* v = h.P(2, L"portar", L"portar", h.F(a_verb, {}), L"portar1");
    h.frame(v, a_obj, obj);
    v->head->tpart = const_cast<st>(part);
    tnode* n = h.node(v);
    tranword(h.g, n);
    return h.text(n->term);
  };
  auto noun = [&] { return h.P(3, L"pan", L"pan", h.F(a_noun, {})); };
  auto prep = [&] { return h.P(3, L"zz", L"zz", h.F(a_prep, {})); };
  st part = h.S(L"if f carry else wear");
  EXPECT_EQ(choose(part, noun()), "carry");
  EXPECT_EQ(choose(part, nullptr), "wear");
  // The text is overwritten in place, and the new one is a character shorter, so it fits. A chain
  // looked up by address alone would still answer "carry" here.
  std::wcscpy(part, L"if f take else hold");
  EXPECT_EQ(choose(part, noun()), "take");
  EXPECT_EQ(choose(part, nullptr), "hold");
  // Unknown, the quoted name reads as a string and loses its quotes; an
  // atom of that name keeps them, and the test no longer holds.
  cst byprep = h.S(L"if (p \"zz\") yes else no");
  // This call has to come before the atom is made, so that a chain read under the old atom table
  // is already kept when the name changes its meaning.
  EXPECT_EQ(choose(byprep, prep()), "yes");
  h.atom(L"\"zz\"");
  EXPECT_EQ(choose(byprep, prep()), "no");
}

// The lexicons' parts are kept per session: an entry deleted since is no
// longer found, and the next lexicon is asked.
TEST_F(TlexTest, DeletedEntryIsNoLongerFound) {
  auto term_of = [&](cst sense) {
    tnode* n = h.node(h.P(1, L"banco", L"banco", h.F(a_noun, {}), sense));
    tranword(h.g, n);
    return h.text(n->term);
  };
  // Looking the entry up once before the deletion puts its part among the kept ones; without this
  // the test would not show that a kept part is dropped.
  EXPECT_EQ(term_of(L"banco1"), "bank");
  // The head of the tlexes list is the first lexicon searched, and only its entry goes. Sense
  // banco1 then falls back to the source word, while banco3 is still served by the second lexicon.
  ASSERT_EQ(delentry(h.g, L"banco", static_cast<lexicon*>(lexsession(h.g)->tlexes->p)), 1);
  EXPECT_EQ(term_of(L"banco1"), "banco");
  EXPECT_EQ(term_of(L"banco3"), "shore");
}

TEST_F(TlexTest, UnfoundWordGetsNotfndInItsSemantics) {
  phrase* v = h.P(1, L"xyzzy", L"xyzzy", h.F(a_noun, {}));
  tnode* n = h.node(v);
  ASSERT_EQ(tran(h.g, v, nullptr, n, nullptr), 1);
  EXPECT_EQ(n->unfound, 1);
  EXPECT_TRUE(isstring(n->term));
  EXPECT_EQ(h.text(n->term), "xyzzy");
  term* ssem = nullptr;
  // The loop does not stop at a match, so the last SSem pair in the list is the one compared, and
  // ssem stays null if there is none.
  for (term* f = n->features; ispair(f); f = f->cdr)
    if (icar(f->car) == h.atom(L"SSem")) ssem = icdr(f->car);
#ifdef QX_SRC_ES
  EXPECT_EQ(h.text(ssem), "(notfnd)");
#else
  EXPECT_EQ(ssem, nullptr);
#endif
}

#ifndef QX_SRC_ES
// The English tokenizer's names of the clitics "'s" and "'d" never reach
// the output: unfound, they are written as the source wrote them.
TEST_F(TlexTest, UnfoundCliticKeepsItsWrittenForm) {
  // No sense is given, and the word serves as its own citation form, so the written clitic can
  // only come from the internal name.
  for (auto [word, want] : {std::pair{L"aposts", "'s"}, std::pair{L"apostd", "'d"}}) {
    tnode* n = h.node(h.P(1, word, word, h.F(a_noun, {})));
    tranword(h.g, n);
    EXPECT_EQ(n->unfound, 1);
    EXPECT_EQ(h.text(n->term), want);
  }
}
#endif

TEST_F(TlexTest, WalkReachesEveryDaughter) {
  phrase* adj = h.P(1, L"blanco", L"blanco", h.F(a_adj, {}), L"blanco1");
  phrase* noun = h.P(2, L"casa", L"casa", h.F(a_noun, {}), L"casa1");
  tnode* top = h.node(noun);
  tnode* d = h.node(adj, a_nadj);
  d->mother = top;
  // The adjective goes in front of the list top already has, and its mother is set by hand,
  // because building a node alone does not link it into the tree.
  top->daughters = Mklist(PR(h.g), d, top->daughters);
  // Only the top node and its phrase are passed in, so "white" on d shows that the walk went down
  // to it and used that node's own source.
  ASSERT_EQ(tran(h.g, noun, nullptr, top, nullptr), 1);
  EXPECT_EQ(h.text(top->term), "house");
  EXPECT_EQ(h.text(d->term), "white");
}

TEST(TlexNoLexicons, WordKeepsItsTextAndBracketsHaveNoTerm) {
  TxHandle h;
  // With no lexicon loaded both words count as unfound, but the bracket is left with no term at
  // all. Once lexicons are in use it does get a string, as the next test shows.
  for (cst w : {L"casa", L"("}) {
    tnode* n = h.node(h.P(1, w, w, h.F(a_noun, {})));
    tranword(h.g, n);
    EXPECT_EQ(n->unfound, 1);
    EXPECT_EQ(h.text(n->term), w[0] == L'(' ? "nil" : "casa");
  }
}

TEST_F(TlexTest, BracketWithLexiconsKeepsItsText) {
  tnode* n = h.node(h.P(1, L"(", L"(", h.F(a_noun, {})));
  tranword(h.g, n);
  EXPECT_EQ(n->unfound, 1);
  EXPECT_TRUE(isstring(n->term));
}

TEST_F(TlexTest, WalkStopsWhenStorageIsOverItsLimit) {
  phrase* v = h.P(1, L"casa", L"casa", h.F(a_noun, {}), L"casa1");
  tnode* n = h.node(v);
  long lim = h.g->ptStorage.lim;
  // A limit of 0 puts the storage over its limit at once, so tran must return 0 before it has
  // given the node a term.
  h.g->ptStorage.lim = 0;
  EXPECT_EQ(tran(h.g, v, nullptr, n, nullptr), 0);
  h.g->ptStorage.lim = lim;
  EXPECT_EQ(n->term, nullptr);
  // The stopped walk leaves the node fit for use: with the old limit back, the same call on the
  // same node succeeds.
  EXPECT_EQ(tran(h.g, v, nullptr, n, nullptr), 1);
  EXPECT_EQ(h.text(n->term), "house");
}

TEST_F(TlexTest, NumbersAndDates) {
  phrase* one = h.P(1, L"uno", L"1", h.F(a_noun, {a_num}));
  // The number is built by hand as a list of a_lnum and a double. Its value 1.0 is what makes the
  // Number feature singular.
  one->head->senseterm = Cons(PR(h.g), A_t(PR(h.g), a_lnum), Cons(PR(h.g), Dbl_t(PR(h.g), 1.0), nullptr));
  tnode* n = h.node(one);
  tranword(h.g, n);
  EXPECT_EQ(n->unfound, 0);
  term* number = nullptr;
  for (term* f = n->features; ispair(f); f = f->cdr)
    if (icar(f->car) == h.atom(L"Number")) number = icdr(f->car);
  EXPECT_EQ(h.text(number), "sg");

  phrase* date = h.P(1, L"5 de mayo", L"5 de mayo", h.F(a_noun, {}));
  date->head->senseterm = h.T(L"(date 1 5 5 2004)");
  tnode* d = h.node(date);
  tranword(h.g, d);
  // The pointers are compared: a date term is passed on as it stands, not copied or looked up.
  EXPECT_EQ(d->term, date->head->senseterm);
}

TEST(TlexRegroup, CompoundChains) {
  TxHandle h;
  // A chain of one operator is nested from the right, so a : b : c : d becomes a : (b : (c : d)).
  // A pair has nothing to regroup, a chain inside another list is still found, and a single word
  // is returned as it is.
  const std::vector<std::pair<cst, const char*>> cases = {
      {L"(a + b + c)", "(a + (b + c))"},
      {L"(a // b)", "(a // b)"},
      {L"(a : b : c : d)", "(a : (b : (c : d)))"},
      {L"(x (a ++ b ++ c))", "(x (a ++ (b ++ c)))"},
      {L"word", "word"},
  };
  for (auto& [in, out] : cases) EXPECT_EQ(h.text(regroup_term(h.g, h.T(in))), out) << N(in);
}

TEST(TlexCapitals, CapInfoCodes) {
  TxHandle h;
  struct C {
    cst word;
    int initial, mid;
  };
  // Code 0 means no capital worth noting, 1 a leading capital, 2 mixed case and 3 all capitals. At
  // the start of a sentence the capital of "Casa" says nothing and gives 0, but the second capital
  // in "Nueva York" keeps it at 1. A single letter such as "A" counts as a leading capital, not as
  // all capitals.
  const C cases[] = {
      {L"Casa", 0, 1},       {L"casa", 0, 0},  {L"CASA", 3, 3},        {L"Nueva York", 1, 1},
      {L"iPod", 0, 2},       {L"A", 0, 1},     {L"NUEVA YORK", 3, 3},  {L"McDonald", 2, 2},
  };
  for (const C& c : cases) {
    phrase* p = h.P(1, c.word, c.word, h.F(a_noun, {}));
    EXPECT_EQ(cap_info(h.g, p, 1), c.initial) << N(c.word) << " initial";
    EXPECT_EQ(cap_info(h.g, p, 0), c.mid) << N(c.word) << " inside";
  }
}

}  // namespace
}  // namespace qx::tlextest
