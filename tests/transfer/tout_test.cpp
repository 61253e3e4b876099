// Output of a segment's translation from target trees built by hand: the
// golden text for punctuation, commas, capitals, entities, currency links,
// markup and orphan marks, the unfound-word line and the buffer.
#include <cstdlib>
#include <string>
#include <vector>

#include "base/langblock.h"
#include "base/output.h"
#include "base/tokrec.h"
#include "tests/transfer/tftest.h"
#include "transfer/tfatoms.h"
#include "transfer/thooks.h"
#include "transfer/tout.h"

namespace qx::tftest {
namespace {

struct Out : ::testing::Test, TfHandle {
  LangBlock* lb = nullptr;
  std::vector<tnode*> words;  // source-word nodes by position - 1
  int col = 0;

  Out() {
    lb = static_cast<LangBlock*>(std::calloc(1, sizeof(LangBlock)));
    g->lang = lb;
    init_language(g);
    lb->link = L"http://rates.test/q";
    lb->linkcolor = L"FF0000";
    lb->fwdisp = 1;
    // Session start fills the 65 entity names; the tests write only these.
    for (cst& e : lb->entities) e = L"&?;";
    lb->entities[0xE9 - 191] = L"&eacute;";
    clear_buf(g);
    g->rsmode = 1;
    sgflag(g, SG_sgml) = 0;
    sgflag(g, SG_html) = 0;
    sgflag(g, SG_holdrs) = 0;
    sgflag(g, SG_echosegext) = 1;
    g->chart.lastpunct = kNoPunct;
    if (PChart* c = pchart(g)) c->prevlastpunct = kNoPunct;
  }
  ~Out() override {
    g->lang = nullptr;
    std::free(lb);
    std::free(g->rsbase);
    g->rsbase = g->rsfree = nullptr;
  }

  std::wstring rs() const { return g->rsbase ? std::wstring(g->rsbase, g->rsfree) : std::wstring(); }

  token* tok(int type, int id, cst text) {
    span* sp = Mkspan(PR(g), 1, col, 1, col + 1);
    ++col;
    return Mktoken(PR(g), type, id, S(text), S(text), S(text), S(text), sp);
  }
  token* mark(int type, cst text, cst tag = L"") {
    token* t = tok(type, 0, text);
    t->tagname = S(tag);
    return t;
  }
  // A source word at the next position, translated as `target`.
  tnode* word(cst src, cst target, int toktype = wordtok, int slotat = a_subj) {
    int pos = static_cast<int>(words.size()) + 1;
    phrase* p = P(pos, src, a_noun);
    p->head->word = S(src);
    p->head->toktype = toktype;
    tnode* n = N(pos, slotat, p);
    n->term = target ? A(adatom(g, target)) : nullptr;
    words.push_back(n);
    g->chart.nwords = pos;
    g->chart.wtok[pos] = tok(toktype, 0, src);
    return n;
  }
  // A node made by transfer (no source word).
  tnode* gen(cst target, int slotat = a_ndet) {
    tnode* n = N(60 + col++, slotat);
    n->term = A(adatom(g, target));
    return n;
  }
  void after(int pos, token* t) { g->chart.after[pos] = Conc(PR(g), g->chart.after[pos], Mklist(PR(g), t, nullptr)); }
  void final(int id, cst text) {
    after(g->chart.nwords, tok(termtok, id, text));
    g->chart.lastpunct = id;
  }
  void fea(tnode* n, int attr, int value) { n->features = Cons(PR(g), iCons(PR(g), attr, A(value)), n->features); }

  // A flat tree: the root with the given daughters in surface order.
  std::wstring print(tnode* root, std::initializer_list<tnode*> surface) {
    list* d = nullptr;
    for (auto it = surface.end(); it != surface.begin();) d = Mklist(PR(g), *--it, d);
    root->daughters = d;
    root->slot = a_top;
    for (tnode* x : surface)
      if (x != root) x->mother = root;
    list* nodes = Mklist(PR(g), root, nullptr);
    list* lastfirst = nullptr;
    for (tnode* x : surface) {
      if (x != root) nodes = Conc(PR(g), nodes, Mklist(PR(g), x, nullptr));
      lastfirst = Mklist(PR(g), x, lastfirst);
    }
    mrk_split(g, nodes);
    print_target(g, nodes, lastfirst);
    return rs();
  }
};

TEST_F(Out, SentenceCapitalBlanksAndFinalPunctuation) {
  tnode* casa = word(L"casa", L"house");
  tnode* es = word(L"es", L"is");
  tnode* grande = word(L"grande", L"big", wordtok, a_pred);
  tnode* the = gen(L"the");
  final(stok::dot, L".");
  EXPECT_EQ(print(es, {the, casa, es, grande}), L"The house is big.");
}

TEST_F(Out, Commas) {
  // Of two commas in a row one is written; a comma that opens the sentence
  // is dropped; no blank goes before a comma.
  tnode* c0 = gen(L",", a_nadj);
  tnode* a = word(L"rojo", L"red");
  tnode* c1 = gen(L",", a_nadj);
  tnode* c2 = gen(L",", a_nadj);
  tnode* b = word(L"verde", L"green");
  final(stok::dot, L".");
  EXPECT_EQ(print(b, {c0, a, c1, c2, b}), L"Red, green.");
}

TEST_F(Out, TrailingSeparatorsAreNotWritten) {
  tnode* a = word(L"si", L"yes");
  tnode* c = gen(L",", a_nadj);
  tnode* s = gen(L";", a_nadj);
  EXPECT_EQ(print(a, {a, c, s}), L"Yes");
}

TEST_F(Out, TrailingPunctuationOfANode) {
  tnode* a = word(L"nota", L"note");
  tnode* b = word(L"texto", L"text");
  a->puncs = Mklist(PR(g), S(L":"), nullptr);
  final(stok::dot, L".");
  EXPECT_EQ(print(b, {a, b}), L"Note: text.");
}

// Capitals kept from the source: a capcode-1 title, a word that mimics the
// source's all-capitals spelling, and one whose source starts in lower case.
TEST_F(Out, Capitals) {
  struct Case {
    cst src, target;
    int capcode, capz;
    cst want;
  } kCases[] = {
      {L"Ciudad", L"city of light", 1, 0, L"X City of Light."},
      {L"Nueva", L"new york", 1, 0, L"X New York."},
      {L"NASA", L"nasa", 0, tf_mimics, L"X NASA."},
      {L"iPod", L"iPod", 0, tf_mimics, L"X iPod."},
      {L"mesa", L"table", 3, 0, L"X TABLE."},
      {L"Gobierno", L"government", 1, tf_lowerc_mid, L"X government."},  // the word's own lower case
  };
  for (auto& c : kCases) {
    words.clear();
    g->rsfree = g->rsbase;
    g->chart = Chart{};
    tnode* x = word(L"x", L"x");
    tnode* w = word(c.src, c.target);
    w->capcode = c.capcode;
    if (c.capz) fea(w, tf_Cap_z, c.capz);
    final(stok::dot, L".");
    EXPECT_EQ(print(x, {x, w}), c.want) << c.target;
  }
}

TEST_F(Out, MimickedCapitalsAtSentenceStart) {
  tnode* a = word(L"iPod", L"iPod");
  fea(a, tf_Cap_z, tf_mimics);
  tnode* b = word(L"nuevo", L"new");
  final(stok::dot, L".");
  EXPECT_EQ(print(a, {a, b}), L"iPod new.");
}

TEST_F(Out, LowerCaseWordStillStartsTheSentence) {
  tnode* a = word(L"Gobierno", L"government");
  a->capcode = 1;
  fea(a, tf_Cap_z, tf_lowerc_mid);
  tnode* b = word(L"nuevo", L"new");
  final(stok::dot, L".");
  EXPECT_EQ(print(a, {a, b}), L"Government new.");
}

TEST_F(Out, NumberAtSentenceStartGivesNoCapital) {
  tnode* n = word(L"3", L"3", numtok);
  tnode* c = word(L"casas", L"houses");
  final(stok::dot, L".");
  EXPECT_EQ(print(c, {n, c}), L"3 houses.");
}

TEST_F(Out, ContractedPairIsWrittenOnce) {
  // The first node's text moves onto the second; the first is not written.
  tnode* a = word(L"no", L"can");
  tnode* b = word(L"puede", L"not");
  tnode* c = word(L"ir", L"go");
  fea(a, tf_Ctxn, a_T);
  final(stok::dot, L".");
  EXPECT_EQ(print(c, {a, b, c}), L"Cannot go.");
}

TEST_F(Out, HtmlEntitiesOnlyForSourceWordsWrittenWithThem) {
  sgflag(g, SG_sgml) = 1;
  sgflag(g, SG_html) = 1;
  // A word the source wrote with a character reference is written so; one
  // it wrote in plain letters, and a made word, stay plain.
  tnode* a = word(L"caf\u00E9", L"caf\u00E9");
  g->chart.wtok[1]->spword = S(L"caf&eacute;");
  tnode* b = gen(L"\u00E9t\u00E9");
  tnode* c = word(L"euro", L"\u0080");
  g->chart.wtok[2]->spword = S(L"&#101;uro");
  tnode* d = word(L"ni\u00F1o", L"ni\u00F1o");
  final(stok::dot, L".");
  EXPECT_EQ(print(a, {a, b, c, d}), L"Caf&eacute; \u00E9t\u00E9 &euro; ni\u00F1o.");
}

TEST_F(Out, CurrencyLink) {
  lb->foutoff = 1;
  tnode* a = word(L"$5", L"$5", symtok);
  tnode* b = word(L"$x", L"$x", symtok);
  final(stok::dot, L".");
  EXPECT_EQ(print(a, {a, b}),
            L"<a href=\"http://rates.test/q\"><font color=\"#FF0000\">$5</font></a> $x.");
}

TEST_F(Out, MarkupOnOneNodeStaysOnIt) {
  // casa <b>blanca</b>: the adjective moves before the noun with its tags.
  tnode* casa = word(L"casa", L"house");
  tnode* blanca = word(L"blanca", L"white", wordtok, a_nadj);
  blanca->lsticky = Mklist(PR(g), mark(lhili, L"<b>", L"b"), nullptr);
  blanca->rsticky = Mklist(PR(g), mark(rhili, L"</b>", L"/b"), nullptr);
  tnode* the = gen(L"the");
  final(stok::dot, L".");
  EXPECT_EQ(print(casa, {the, blanca, casa}), L"The <b>white</b> house.");
  EXPECT_EQ(lb->orphans, nullptr);
}

TEST_F(Out, UnbalancedMarkupBecomesOrphans) {
  // <i>casa</i> <b>muy blanca: the bold span opens on one word and closes
  // after another that moved; both tags are written at their positions.
  tnode* a = word(L"hola", L"hello");
  tnode* b = word(L"mundo", L"world");
  tnode* c = word(L"feliz", L"happy");
  a->lsticky = Mklist(PR(g), mark(lhili, L"<b class=\"x\">", L"b"), nullptr);
  b->rsticky = Mklist(PR(g), mark(rhili, L"</b>", L"/b"), nullptr);
  final(stok::dot, L".");
  EXPECT_EQ(print(b, {a, b, c}), L"<b class=\"x\">Hello world</b> happy.");
}

TEST_F(Out, SpanOverTwoNodesIsWrittenOnce) {
  token* open = mark(lhili, L"<i>", L"i");
  token* close = mark(rhili, L"</i>", L"/i");
  tnode* a = word(L"muy", L"very");
  tnode* b = word(L"bien", L"well");
  a->lsticky = Mklist(PR(g), open, nullptr);
  b->lsticky = Mklist(PR(g), open, nullptr);
  a->rsticky = Mklist(PR(g), close, nullptr);
  b->rsticky = Mklist(PR(g), close, nullptr);
  tnode* c = word(L"hoy", L"today");
  final(stok::dot, L".");
  EXPECT_EQ(print(b, {a, b, c}), L"<i>Very well</i> today.");
}

TEST_F(Out, UnfoundWordLine) {
  lb->showunfound = 1;
  g->chart.unknown = Mklist(PR(g), tok(wordtok, 0, L"zxqv"), Mklist(PR(g), tok(wordtok, 0, L"blorf"), nullptr));
  tnode* a = word(L"zxqv", L"zxqv");
  final(stok::dot, L".");
  EXPECT_EQ(print(a, {a}), L"\n*** Unfound word(s): zxqv, blorf ***\nZxqv.");
}

TEST_F(Out, EmptyTargetWritesTheSourceWord) {
  tnode* a = word(L"Barcelona", L"x");
  a->term = S_t(PR(g), SR(g), L"");
  tnode* b = word(L"hoy", L"today");
  b->term = Cons(PR(g), Cons(PR(g), A(a_m), nullptr), nullptr);  // no atomic element: "???"
  final(stok::dot, L".");
  // The English-source library writes "???" as it stands.
  EXPECT_EQ(print(a, {a, b}), kSpanishSource ? L"Barcelona hoy." : L"Barcelona ???.");
}

TEST_F(Out, LongTextIsWrittenDirectlyAfterWhatWaits) {
  std::wstring big(600, L'z');
  tnode* a = word(L"uno", L"one");
  tnode* b = word(L"zz", big.c_str());
  final(stok::dot, L".");
  EXPECT_EQ(print(a, {a, b}), L"One " + big + L".");
}

TEST_F(Out, EndOfSegmentMarks) {
  sgflag(g, SG_echosegext) = 0;
  sgflag(g, SG_holdrs) = 0;
  tnode* a = word(L"fin", L"end");
  final(stok::dot, L".");
  EXPECT_EQ(print(a, {a}), L"End.\n");
}

TEST_F(Out, WordMarkedNotToTranslate) {
  tnode* a = word(L"dijo", L"said");
  after(1, mark(stickl, L"<xqa:w tran=\"no\">", L"xqa:w"));
  tnode* b = word(L"Gracias", L"thanks");
  final(stok::dot, L".");
  EXPECT_EQ(print(a, {a, b}), L"Said Gracias.");
}

#ifdef QX_SRC_ES
TEST_F(Out, InvertedSpanishMarksAreDroppedBeforeAQuestion) {
  after(0, tok(begtok, stok::iqmark, L"\u00BF"));
  tnode* a = word(L"qu\u00E9", L"what");
  final(stok::qmark, L"?");
  EXPECT_EQ(print(a, {a}), L"What?");
  EXPECT_EQ(valid_es_punc(g, L"&iquest;"), 0);
  EXPECT_EQ(valid_es_punc(g, L"\u00A1"), 1);
}

TEST_F(Out, InvertedExclamationStaysBeforeAStatement) {
  after(0, tok(begtok, stok::iexmark, L"\u00A1"));
  tnode* a = word(L"hola", L"hello");
  final(stok::dot, L".");
  EXPECT_EQ(print(a, {a}), L"\u00A1 Hello.");
}
#else
// The Spanish output opens a question with its own mark: a mark the source
// already has is not written twice; under HTML it is a character reference
// only in a segment whose words are written with them.
class SpanishQuestion : public Out {
 protected:
  std::wstring run(bool html, cst written) {
    lb->entities[0] = L"&iquest;";
    lb->entities[0xF3 - 191] = L"&oacute;";
    sgflag(g, SG_sgml) = html;
    sgflag(g, SG_html) = html;
    after(0, tok(begtok, stok::iqmark, L"\u00BF"));
    tnode* a = word(L"where", L"d\u00F3nde");
    g->chart.wtok[1]->spword = S(written);
    final(stok::qmark, L"?");
    return print(a, {a});
  }
};

TEST_F(SpanishQuestion, PlainText) { EXPECT_EQ(run(false, L"where"), L"\u00BFD\u00F3nde?"); }
TEST_F(SpanishQuestion, HtmlWrittenInPlainLetters) { EXPECT_EQ(run(true, L"where"), L"\u00BFD\u00F3nde?"); }
TEST_F(SpanishQuestion, HtmlWrittenWithReferences) {
  EXPECT_EQ(run(true, L"wh&#101;re"), L"&iquest;D&oacute;nde?");
}
#endif

TEST(MarkTexts, OpenCloseAndBalance) {
  EXPECT_TRUE(open_mrk(L"(") && open_mrk(L"<b>") && !open_mrk(L"</b>") && !open_mrk(L"<b"));
  EXPECT_TRUE(close_mrk(L"]") && close_mrk(L"</a>") && !close_mrk(L"<a>"));
  EXPECT_TRUE(balanced(L"<a href=\"x\">", L"</a>"));
  EXPECT_FALSE(balanced(L"<b>", L"</i>"));
  EXPECT_TRUE(balanced(L"(", L")"));
  EXPECT_FALSE(balanced(L"(", L"]"));
  EXPECT_TRUE(mrk_match(L"<b>", L"<b class=\"x\">"));
  EXPECT_TRUE(mrk_match(L"<a href=\"y\">", L"<a>"));
  EXPECT_FALSE(mrk_match(L"<b>", L"<bold>"));
}

TEST_F(Out, MoreThanFortyNineMarksStayOnTheNode) {
  tnode* a = word(L"x", L"x");
  list* l = nullptr;
  for (int i = 0; i < 60; ++i) {
    std::wstring t = L"<t" + std::to_wstring(i) + L">";
    l = Mklist(PR(g), mark(lhili, t.c_str()), l);
  }
  a->lsticky = l;
  mrk_split(g, Mklist(PR(g), a, nullptr));
  EXPECT_EQ(length(lb->orphans), 49);
  EXPECT_EQ(length(a->lsticky), 11);
}

}  // namespace
}  // namespace qx::tftest
