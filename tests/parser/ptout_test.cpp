// Outputs that read the parse net: Penn tags of net nodes, the logical
// form's special arguments, the token-parse mode, citation forms of a
// phrase tree and the publishing of external trees.
#include <gtest/gtest.h>

#include "parser/penn.h"
#include "parser/ptree.h"
#include "ptfixture.h"

using namespace pttest;

namespace {

// Checks outputs made from a finished parse. Most tests call build() for the fixture parse and its
// net, alter phrases, frame slots or net entries in place, and compare what the output functions
// return or print. The token-parse tests start from a token list instead and let dotokparse make
// both tree and net. Net entries and chart tokens are indexed by word id, as is Parse::ph, and
// build() fills the net itself, so direct edits to the net have to follow it.
TEST(Publish, FirstTreeListAndHook) {
  PtSession s;
  Parse p = build(s);
  static int calls;
  // The hook is a plain function pointer, so its lambda can't capture and the counter is static;
  // the reset keeps a repeated run in the same process from starting at 2.
  calls = 0;
  s.g->hooks.parse_graph = [](sgh*, void*) { return ++calls; };
  sgph* a = ph_sgph(s.g, p.top);
  sgph* b = ph_sgph(s.g, p.ph[2]);
  publish_sgph(s.g, a);
  EXPECT_EQ(calls, 0);  // dosgph off
  s.flag("colsgphs", 1);
  s.flag("dosgph", 1);
  publish_sgph(s.g, a);
  publish_sgph(s.g, b);
  EXPECT_EQ(calls, 2);
  // firstsgph follows the latest tree published, here b, while the collected list keeps publishing
  // order with a at its head.
  EXPECT_EQ(pst(s.g)->firstsgph, b);
  ASSERT_EQ(length(pst(s.g)->sgphs), 2);
  EXPECT_EQ(pst(s.g)->sgphs->p, a);
  clear_pchart(s.g);
  EXPECT_EQ(pst(s.g)->firstsgph, nullptr);
  EXPECT_EQ(pst(s.g)->sgphs, nullptr);
}

#ifdef QX_SRC_ES

// output() empties the session file after reading it, so each call returns just the text printed
// since the last one.
std::string lf(PtSession& s, phrase* p) {
  showlf(s.g, dolf(s.g, p));
  return s.output();
}

TEST(LogicalForm, PrepositionsConjunctsAndEmptyForms) {
  PtSession s;
  Parse p = build(s);
  // A preposition filling subj gives only its object; elsewhere word:e<id>.
  auto* subj = static_cast<slotph*>(p.top->head->frame->p);
  subj->ph = p.ph[4];
  // The arguments follow ve's frame: e3 is the verb itself, subj gives e5 (Juan, the object of
  // "a"), obj gives the same phrase as a:e5, and the unfilled iobj gives u.
  EXPECT_NE(lf(s, p.top).find("ver(e3,e5,a:e5,u)"), std::string::npos);
  // A preposition without object, and one that is no frame argument.
  PtSession t;
  Parse q = build(t);
  static_cast<slotph*>(q.ph[4]->head->frame->p)->ph = nullptr;
  EXPECT_NE(lf(t, q.top).find("ver(e3,e2,a:u,u)"), std::string::npos);
  static_cast<slotph*>(q.top->head->frame->next->p)->ph = nullptr;
  // With obj emptied as well, no frame slot of the verb holds "a" any more. The net is rebuilt
  // from the changed frames before the form is made, and "a" then gets a predication of its own.
  mknet(t.g, q.top);
  std::string out = lf(t, q.top);
  EXPECT_NE(out.find("a(e4,u)\n"), std::string::npos) << out;
  // A coordinated phrase names its conjuncts; a missing one is u.
  PtSession c;
  Parse r = build(c);
  Addffea(c.g, &r.ph[3]->fea, a_cord);
  // Marks perro as the left conjunct in the net alone. The form therefore adds e2 after the three
  // frame arguments, then u because no node has the right conjunct's slot.
  pnet(c.g)->slot[2] = a_lconj;
  out = lf(c, r.top);
  EXPECT_NE(out.find("ver(e3,e2,a:e5,u,e2,u)"), std::string::npos) << out;
  // An incomplete phrase makes no predication; no parse prints two breaks.
  r.ph[6]->fea.w[0] = (r.ph[6]->fea.w[0] & ~kPosMask) | a_incomplete;
  EXPECT_EQ(lf(c, r.ph[6]), "\n\n");
  EXPECT_EQ(lf(c, nullptr), "\n\n");
}

TEST(LogicalForm, Phwords) {
  PtSession s;
  Parse p = build(s);
  std::string words;
  for (list* l = phwords(s.g, p.top); l; l = l->next) words += narrow(l->s) + " ";
  // Read backwards, this is left modifiers, head, then right modifiers in list order, which is
  // rightmost first: hoy comes before "a" and its object Juan. The words are citation forms, so
  // "ve" appears as "ver".
  EXPECT_EQ(words, "Juan a hoy ver perro el ");  // the order of the walk
  EXPECT_EQ(phwords(s.g, nullptr), nullptr);
}

// The tag of net node n after changing its phrase's features and slot.
struct NetCase {
  int node;
  int pos;
  std::initializer_list<int> feas;
  cst cit;
  int slot;  // 0: unchanged
  // Passed on to getpenntag: 0 asks for the tag of the head word, 1 for that of the phrase. The
  // coordinated "y" is CC under 0 but VB under 1, from its verb features.
  int flag;
  const char* want;
};

// Unlike lpenntags, getpenntag settles on one tag: singular with plural gives NNS, and "there" is
// EX in the subj slot but DT elsewhere.
TEST(Penn, TagsOfNetNodes) {
  NetCase cases[] = {
      {2, a_noun, {a_cn, a_pl}, L"perros", 0, 1, "NNS"},
      {2, a_noun, {a_cn, a_sg, a_pl}, L"crisis", 0, 1, "NNS"},
      {5, a_noun, {a_propn}, L"#5", 0, 1, "#"},
      {5, a_noun, {a_propn, a_pl}, L"Andes", 0, 1, "NNPS"},
      {5, a_noun, {}, L"X", 0, 1, "NNP"},
      {5, a_noun, {a_num}, L"1.5", 0, 1, "CD"},
      {5, a_noun, {a_num}, L"$5", 0, 1, "$"},
      {5, a_noun, {a_num}, L"#x", 0, 1, "#"},
      {5, a_noun, {a_num}, L"dos", 0, 1, "CD"},
      {2, a_noun, {a_pron, a_perspron}, L"él", 0, 1, "PRP"},
      {2, a_noun, {a_pron}, L"there", a_subj, 1, "EX"},
      {5, a_noun, {a_pron}, L"there", 0, 1, "DT"},
      {2, a_noun, {a_pron}, L"today", 0, 1, "NN"},
      {2, a_noun, {a_pron, a_advnoun}, L"aquí", 0, 1, "RB"},
      {3, a_verb, {a_vfin}, L"must", 0, 1, "MD"},
      {3, a_verb, {a_vfin, a_vpres, a_pl}, L"ver", 0, 1, "VBP"},
      {3, a_verb, {a_vfin, a_vpast}, L"ver", 0, 1, "VBD"},
      {3, a_verb, {a_vfin}, L"ver", 0, 1, "VB"},
      {3, a_verb, {a_ving, a_ven}, L"ver", 0, 1, "VBG"},
      {3, a_verb, {a_ven}, L"ver", 0, 1, "VBN"},
      {6, a_adv, {}, L"todo", a_nadv, 1, "PDT"},
      {6, a_adv, {a_wh}, L"dónde", 0, 1, "WRB"},
      {6, a_adv, {a_superl}, L"muy", 0, 1, "RBS"},
      {6, a_adj, {a_compar}, L"mejor", 0, 1, "JJR"},
      {1, a_det, {a_possdet}, L"su", 0, 1, "PRP$"},
      {4, a_prep, {}, L"to", 0, 1, "TO"},
      {4, a_prep, {}, L"a", a_comp, 1, "IN"},  // no particles: never RP
      {4, a_incomplete, {}, L"a", 0, 1, "X"},
      {3, a_verb, {a_cord, a_vfin}, L"y", 0, 0, "CC"},
      {3, a_verb, {a_cord, a_vfin}, L"y", 0, 1, "VB"},
  };
  for (const NetCase& c : cases) {
    // A fresh parse for each row, since the edits below would otherwise carry over into later
    // rows.
    PtSession s;
    Parse p = build(s);
    phrase* ph = p.ph[c.node];
    // Changes the phrase's features but leaves those of its head word as build() made them.
    ph->fea = s.F(c.pos, c.feas);
    ph->head->cit = s.S(c.cit);
    if (c.slot) pnet(s.g)->slot[c.node] = c.slot;
    EXPECT_EQ(narrow(getpenntag(s.g, c.node, c.flag)), c.want) << "node " << c.node << " " << narrow(c.cit);
  }
}

TEST(Penn, NetSpecials) {
  PtSession s;
  Parse p = build(s);
  // "that" heading a relative clause's first left modifier: WDT.
  p.ph[1]->fea = s.F(a_noun, {a_pron});
  p.ph[1]->head->cit = s.S(L"that");
  // Node 1 is the left modifier of node 2, so relabelling the parent's slot is enough to switch
  // the tag of "that" between WDT and DT.
  pnet(s.g)->slot[2] = a_nrel;
  EXPECT_STREQ(getpenntag(s.g, 1, 1), L"WDT");
  pnet(s.g)->slot[2] = a_subj;
  EXPECT_STREQ(getpenntag(s.g, 1, 1), L"DT");
  // A proper noun over a symbol token.
  s.g->chart.wtok[5]->type = symtok;
  EXPECT_STREQ(getpenntag(s.g, 5, 1), L"SYM");
  // Comparison from the word's own features under the word-level flag.
  p.ph[6]->fea = s.F(a_adj, {a_compar});
  p.ph[6]->head->fea = s.F(a_adj, {a_superl});
  EXPECT_STREQ(getpenntag(s.g, 6, 1), L"JJR");
  EXPECT_STREQ(getpenntag(s.g, 6, 0), L"JJS");
  // A coordination node above 99 is tagged with its citation form.
  Addffea(s.g, &p.ph[4]->fea, a_cord);
  // The phrase stays at net index 4, so the lookup still uses 4 while the head's word id, 104,
  // marks it as a coordination node.
  p.ph[4]->head->wid = 104;
  EXPECT_STREQ(getpenntag(s.g, 4, 0), L"a");
  pnet(s.g)->ph[7] = nullptr;
  EXPECT_STREQ(getpenntag(s.g, 7, 0), L"");
}

// ---- Token parse

list* tokens(PtSession& s, std::initializer_list<std::pair<int, cst>> toks) {
  // Appends through the end pointer to keep the given order. Spans are laid out as if the texts
  // were joined by single blanks: "Zzyzx" covers 0 to 5 and "1.200,5" covers 6 to 13. The segment
  // text in the test must match this layout.
  list* l = nullptr;
  list** end = &l;
  int col = 0;
  for (auto [type, text] : toks) {
    int len = static_cast<int>(std::wcslen(text));
    span* sp = Mkspan(PR(s.g), 0, col, 0, col + len);
    col += len + 1;
    *end = Mklist(PR(s.g), Mktoken(PR(s.g), type, 0, s.S(text), s.S(text), s.S(text), s.S(text), sp), nullptr);
    end = &(*end)->next;
  }
  return l;
}

std::string tagstring(const sgph* n) { return narrow(n->senseterm); }

TEST(TokenParse, NodesTagsAndNet) {
  PtSession s;
  s.flag("dosgph", 1);
  static sgph* hooked;
  hooked = nullptr;
  s.g->hooks.parse_graph = [](sgh*, void* t) { return hooked = static_cast<sgph*>(t), 1; };
  list* toks = tokens(s, {{wordtok, L"Zzyzx"}, {numtok, L"1.200,5"}, {numtok, L"$3k"}, {numtok, L"#4a"},
                          {numtok, L"7th"}, {symtok, L"%"}, {septok, L","}});
  std::wstring text = L"Zzyzx 1.200,5 $3k #4a 7th % ,";
  PChart* c = pchart(s.g);
  c->segspan = Mkspan(PR(s.g), 0, 0, 0, static_cast<int>(text.size()));
  s.g->parser->in.input = s.S(text.c_str());
  s.g->parser->in.strmode = 1;
  dotokparse(s.g, nullptr, toks);
  EXPECT_EQ(sgflag(s.g, SG_showwordno), 0);
  EXPECT_EQ(sgflag(s.g, SG_predargs), 0);
  sgph* root = pst(s.g)->firstsgph;
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(hooked, root);
  // The root takes the id after the last token, 7 + 1, and the tokens hang from it as right
  // modifiers in text order.
  EXPECT_EQ(root->wid, 8);
  EXPECT_EQ(narrow(root->word), "XsgTokens");
  EXPECT_EQ(narrow(root->slotname), "top");
  const char* want[] = {"propn Zzyzx", "CD 1.200,5", "$ $3k", "# #4a", "CD 7th", "SYM %", "PUNC ,"};
  int i = 0;
  for (list* l = root->rmods; l; l = l->next, ++i) {
    auto* n = static_cast<sgph*>(l->p);
    EXPECT_EQ(n->wid, i + 1);
    EXPECT_EQ(tagstring(n), want[i]);
    EXPECT_EQ(narrow(n->slotname), "tok");
    EXPECT_EQ(narrow(n->optname), "nop");
  }
  EXPECT_EQ(i, 7);
  Net* net = pnet(s.g);
  EXPECT_EQ(net->top, 8);
  EXPECT_EQ(length(net->nodes), 8);
  // The root's string is the whole segment, cut from the input by segspan, while a token's string
  // comes from its own span.
  EXPECT_EQ(narrow(net->phstr[8]), narrow(text.c_str()));
  EXPECT_EQ(narrow(net->phstr[2]), "1.200,5");
  EXPECT_EQ(narrow(net->wordstr[1]), "Zzyzx");
  EXPECT_EQ(s.g->chart.nwords, 7);
  // The display of the token parse shows tags as features.
  s.flag("deptree", 0);
  showsgph(s.g, root);
  std::string out = s.output();
  EXPECT_NE(out.find("   tok $ $3k\n      $3k\n"), std::string::npos) << out;
}

// Of 120 tokens 99 are kept, which leaves id 100 for the root. The tokens have null spans and no
// input text is set, so dotokparse must also cope without them.
TEST(TokenParse, LongSegmentsKeepTheWordTableBound) {
  PtSession s;
  list* toks = nullptr;
  for (int i = 0; i < 120; ++i)
    toks = Mklist(PR(s.g), Mktoken(PR(s.g), septok, 0, s.S(L","), s.S(L","), s.S(L","), s.S(L","), nullptr), toks);
  dotokparse(s.g, nullptr, toks);
  EXPECT_EQ(s.g->chart.nwords, 99);
  EXPECT_EQ(pnet(s.g)->top, 100);
  EXPECT_EQ(length(pst(s.g)->firstsgph->rmods), 99);
}

#endif

}  // namespace
