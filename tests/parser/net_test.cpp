// The parse net of a hand-made parse, its accessors and their defaults,
// the source text of spans in both input modes, and the head and
// boundary tests over the readings of a segment.
#include <gtest/gtest.h>

#include <string>

#include "tests/parser/toygram.h"

using namespace qxtest;

namespace {

// "el gato come pescado" built by hand from the toy's word phrases:
// come(3) <- subj gato(2) <- ndet el(1); come -> obj pescado(4).
struct HandParse : Toy {
  phrase* top = nullptr;
  HandParse() {
    sgflag(g, SG_prune) = 0;  // keep every phrase, the word phrases are what matters
    parse(L"el gato come pescado");
    feaset f{};
    phrase* el = wph(1);
    phrase* gato = wph(2);
    phrase* come = wph(3);
    phrase* pescado = wph(4);
    // The determiner goes into the left modifiers, and the final 0, 2 are the boundaries, so the
    // phrase covers "el gato" while sharing the head of the word phrase.
    phrase* np = mkphrase(g, gato->head, &gato->fea, nullptr, nullptr,
                          Mklist(PR(g), mkmod(g, a_ndet, nullptr, a_dt, &el->fea, el), nullptr), nullptr, 0, 1.0, 0,
                          0, 2);
    // The subject goes into the left modifier list and the object into the right one. The
    // boundaries 0 and 4 take in the whole segment.
    top = mkphrase(g, come->head, &come->fea, nullptr, nullptr,
                   Mklist(PR(g), mkmod(g, a_subj, nullptr, a_n, &f, np), nullptr),
                   Mklist(PR(g), mkmod(g, a_obj, nullptr, a_n, &f, pescado), nullptr), 0, 2.0, 0, 0, 4);
    // The parse of the toy filled the shared frames; the hand-made one starts empty.
    for (list* l = come->head->frame; l; l = l->next) static_cast<slotph*>(l->p)->ph = nullptr;
    // The net is built last, when the modifiers are in place and the frame entries are cleared.
    mknet(g, top);
  }
};

TEST(Net, NodesInSurfaceOrder) {
  HandParse t;
  Net* n = pnet(t.g);
  // Nodes are numbered by the position of their head word, so the top node is 3, for "come".
  EXPECT_EQ(n->top, 3);
  std::vector<int> seen;
  // Starting from 0 gives the first node, and a result of 0 ends the walk. An unknown node such as
  // 77 also gives 0, so a loop from there stops at once.
  for (int k = Nextnode(t.g, 0); k; k = Nextnode(t.g, k)) seen.push_back(k);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Prevnode(t.g, 1), 0);
  EXPECT_EQ(Prevnode(t.g, 3), 2);
  EXPECT_EQ(Nextnode(t.g, 4), 0);
  EXPECT_EQ(Nextnode(t.g, 77), 0);
}

TEST(Net, Accessors) {
  HandParse t;
  sgh* g = t.g;
  struct Row {
    // lb and rb bound the whole phrase of a node, not its word: node 2 is "gato" but starts at 0
    // because it includes "el". The top node has mother 0 and slot a_top.
    int node, mother, slot, lb, rb;
    const wchar_t *word, *cite;
  } rows[] = {{1, 2, a_ndet, 0, 1, L"el", L"el"},
              {2, 3, a_subj, 0, 2, L"gato", L"gato"},
              {3, 0, a_top, 0, 4, L"come", L"comer"},
              {4, 3, a_obj, 3, 4, L"pescado", L"pescado"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.node);
    EXPECT_EQ(pnet(g)->mother[r.node], r.mother);
    EXPECT_EQ(pnet(g)->slot[r.node], r.slot);
    EXPECT_EQ(Nphraselb(g, r.node), r.lb);
    EXPECT_EQ(Nphraserb(g, r.node), r.rb);
    EXPECT_STREQ(Netword(g, r.node), r.word);
    EXPECT_STREQ(Netcite(g, r.node), r.cite);
    EXPECT_EQ(Nwordrb(g, r.node), r.node);
    EXPECT_EQ(Nettype(g, r.node), wordtok);
  }
  EXPECT_EQ(Npos(g, 3), a_verb);
  EXPECT_EQ(Nphpos(g, 2), a_noun);
  EXPECT_STREQ(pnet(g)->phstr[2], L"el gato");
  EXPECT_STREQ(pnet(g)->phstr[3], L"el gato come pescado");
  EXPECT_EQ(Netdaughter(g, 3, a_obj), 4);
  // Slot 0 accepts a daughter in any slot; node 3 has 2 and 4, and the first one is returned.
  EXPECT_EQ(Netdaughter(g, 3, 0), 2);
  EXPECT_EQ(Netdaughter(g, 0, 0), 3);  // the top node's mother is 0
  // Dominance is not limited to direct daughters: node 1 hangs from 2, which hangs from 3.
  EXPECT_EQ(Netdominate(g, 3, 1), 1);
  EXPECT_EQ(Netdominate(g, 2, 4), 0);
  for (int a : {0, 1, 2, 4}) EXPECT_EQ(Netdominate(g, a, 3), 0);  // nothing dominates the top
  for (int n : {1, 2, 3, 4}) EXPECT_EQ(Netdominate(g, 0, n), 0);
  EXPECT_TRUE(Hasancestor(g, 1, a_subj));
  int m = 0;
  EXPECT_TRUE(Netancestor(g, 1, a_subj, &m));
  // The search climbs from node 1 to node 2, which fills the subject slot, and hands back the
  // mother of that node, 3, not the subject itself.
  EXPECT_EQ(m, 3);
  EXPECT_FALSE(Hasancestor(g, 4, a_subj));
  EXPECT_TRUE(Nheadpos(g, 3, a_verb));
  EXPECT_FALSE(Nheadpos(g, 3, a_noun));
  EXPECT_STREQ(Segwd(g, 2), L"gato");
  EXPECT_EQ(Segwdtype(g, 9), 1000);
}

TEST(Net, OutOfRangeDefaults) {
  HandParse t;
  sgh* g = t.g;
  for (int n : {300, 1000, 150}) {  // 150: in range, no phrase
    SCOPED_TRACE(n);
    // These accessors share one signature and return an empty string, not null, for a bad node, so
    // callers can compare the result directly.
    for (auto fn : {Netword, Netlcword, Netcite, Nethdcite, Netsense, Nlcphrasestring}) EXPECT_STREQ(fn(g, n), L"");
    EXPECT_EQ(Nettype(g, n), 2);
    EXPECT_EQ(Nwordspan(g, n), nullptr);
    EXPECT_EQ(Nphraselb(g, n), 0);
    EXPECT_EQ(Netframe(g, n), nullptr);
    EXPECT_EQ(Netdominate(g, 3, n), 0);
  }
  // The feature accessors tell the two cases apart: a node out of range gives null, while an
  // unused node within range gives an empty feature set. A caller must test for null before
  // reading w.
  EXPECT_EQ(Netf(g, 300), nullptr);
  EXPECT_EQ(Netwf(g, 300), nullptr);
  ASSERT_NE(Netf(g, 150), nullptr);
  EXPECT_EQ(Netf(g, 150)->w[0], 0u);
}

TEST(Net, LowerCasedPhraseString) {
  HandParse t;
  // EXPECT_EQ on wide strings compares addresses, which is what proves that no copy was made; the
  // check after the change compares contents.
  EXPECT_EQ(Nlcphrasestring(t.g, 2), pnet(t.g)->phstr[2]);  // unchanged: the stored string itself
  pnet(t.g)->phstr[2] = Mkst(SR(t.g), L"El GATO");
  EXPECT_STREQ(Nlcphrasestring(t.g, 2), L"el gato");
}

TEST(Net, PhraseSpanFallsBackToTheHeadWord) {
  HandParse t;
  for (int w = 1; w <= 4; ++w) wchart(t.g)->wtok[w]->sp = nullptr;
  // Offsets 8 to 12 are "come" in "el gato come pescado". With the word spans cleared, the span of
  // the head is all that is left to build the string from, so the phrase shrinks to that word.
  t.top->head->sp = Mkspan(PR(t.g), 0, 8, 0, 12);
  mknet(t.g, t.top);
  EXPECT_STREQ(pnet(t.g)->phstr[3], L"come");
}

TEST(Net, SpanTextInBothModes) {
  Toy t;
  sgh* g = t.g;
  ParserSt* p = pst(g);
  pchart(g)->segspan = Mkspan(PR(g), 3, 2, 5, 4);
  p->in.input = L"uno dos\ntres cuatro\ncinco";
  struct Row {
    int sl, sc, el, ec;
    const wchar_t* want;
  } lines[] = {{3, 2, 3, 5, L"uno"},       {3, 6, 4, 4, L"dos tres"}, {4, 5, 5, 3, L"cuatro cin"},
               {2, 0, 3, 4, L""},          {3, 0, 3, 4, L""},         {5, 0, 5, 99, L"cinco"}};
  for (auto& r : lines) EXPECT_STREQ(Span_st(g, Mkspan(PR(g), r.sl, r.sc, r.el, r.ec)), r.want);
  p->in.strmode = 1;
  // In string mode only the offsets count, relative to the start of the segment: 12 to 15 become
  // indexes 2 to 5, which is "c", the line break and "d".
  pchart(g)->segspan = Mkspan(PR(g), 0, 10, 0, 30);
  p->in.input = L"abc\ndef ghi";
  EXPECT_STREQ(Span_st(g, Mkspan(PR(g), 0, 12, 0, 15)), L"c d");
  EXPECT_STREQ(Span_st(g, Mkspan(PR(g), 0, 14, 0, 90)), L"def ghi");
  EXPECT_STREQ(Span_st(g, nullptr), L"");
}

TEST(Net, SlotFrameOperations) {
  HandParse t;
  phrase* come = t.top;
  phrase* x = nullptr;
  EXPECT_FALSE(frameph(come, a_subj, &x));  // frame entries start empty
  EXPECT_TRUE(frameset(come, a_subj, t.wph(2)));
  EXPECT_TRUE(frameph(come, a_subj, &x));
  EXPECT_EQ(x, t.wph(2));
  // frameset fills an existing entry and adds none: "come" has no indirect object slot, so the
  // call reports failure.
  EXPECT_FALSE(frameset(come, a_iobj, x));
  // The frame was filled after mknet, and node 2 counts as an argument without rebuilding the net.
  // Node 4 stands in the object slot of the net, but its frame entry is empty, so it doesn't
  // count.
  EXPECT_TRUE(netargof(t.g, 2, 3));
  EXPECT_TRUE(netarg(t.g, 2));
  EXPECT_FALSE(netarg(t.g, 4));
}

// ---- Heads, boundaries and features ----

TEST(Heads, ReadingsAroundAPhrase) {
  Toy t;
  sgh* g = t.g;
  t.parse(L"el gato come pescado");
  phrase* gato = t.wph(2);
  phrase* come = t.wph(3);
  feaset f{};
  // "el gato": lb 0, rb 2.
  phrase* np = mkphrase(g, gato->head, &gato->fea, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 2);
  st w = nullptr;
  struct Row {
    const char* what;
    // The calls run while the table is initialised, so w is written there first and then again by
    // Hasnextword below. At left boundary 0 the tests on the previous word give 0; at right
    // boundary 2 the next reading is that of "come".
    int got, want;
  } rows[] = {
      {"Headpos noun", Headpos(g, np, a_noun), 1},
      {"Headpos verb", Headpos(g, np, a_verb), 0},
      {"Lbpos det", Lbpos(g, np, a_det), 1},
      {"Rbpos noun", Rbpos(g, np, a_noun), 1},
      {"Prevpos at 0", Prevpos(g, np, a_det), 0},
      {"Lbprevpos at 0", Lbprevpos(g, np, a_det), 0},
      {"Hasprevword at 0", Hasprevword(g, np, &w), 0},
      {"Rbnextpos verb", Rbnextpos(g, np, a_verb), 1},
      {"Lbprevpos of come", Lbprevpos(g, come, a_noun), 1},
      {"Firstw el", Firstw(g, np, L"el"), 1},
      {"Lastw gato", Lastw(g, np, L"gato"), 1},
      {"Firstw null", Firstw(g, nullptr, L"el"), 0},
      {"Headcite", Headcite(g, come, L"comer"), 1},
      {"chartcite", chartcite(g, 4, L"pescado"), 1},
      {"Wordpos out of range", Wordpos(g, 9, a_noun), 0},
      {"Headpfsat no feature", Headpfsat(g, gato, a_noun, -1), 1},
      {"Headpfsat verb with open slots", Headpfsat(g, come, a_verb, -1), 1},
      {"ismwph", ismwph(g, gato), 1},
      {"ismwph of np", ismwph(g, np), 0},
      {"Hasmw", Hasmw(g, 1, 2), 1},
      {"Hasmw at 1", Hasmw(g, 0, 1), 0},
  };
  for (auto& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
  EXPECT_TRUE(Hasnextword(g, np, &w));
  EXPECT_STREQ(w, L"come");
  EXPECT_TRUE(Phtagname(g, gato, &w));
  EXPECT_STREQ(w, L"gato");
  (void)f;
}

TEST(Heads, AbsorbedPositionsAreSkipped) {
  Toy t;
  sgh* g = t.g;
  t.parse(L"el gato come pescado");
  // Boundaries 1 and 3 cover words 2 and 3. Once the list of word 2 is emptied, the first node of
  // the phrase moves on to 3.
  phrase* np = mkphrase(g, t.wph(2)->head, &t.wph(2)->fea, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 1, 3);
  wchart(g)->wphs[2] = nullptr;  // word 2 absorbed
  EXPECT_EQ(Firstnode(g, np), 3);
  EXPECT_EQ(Lastnode(g, np), 3);
  // An empty phrase at boundary 2, directly after the absorbed word. Prevpos walks back over the
  // empty list to "el", whereas Lbprevpos looks at position 2 alone and finds nothing.
  phrase* p2 = mkphrase(g, t.wph(1)->head, &t.wph(1)->fea, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 2, 2);
  EXPECT_EQ(Prevpos(g, p2, a_det), 1);    // skips to position 1
  EXPECT_EQ(Lbprevpos(g, p2, a_det), 0);  // no skipping
  EXPECT_EQ(Lastnode(g, p2), 1);
}

TEST(Heads, PosfeaNeedsEveryBitInEveryWord) {
  Toy t;
  sgh* g = t.g;
  t.parse(L"gato");
  feaset two{};
  two.w[0] = toyf::sg | toyf::pl;
  // Defines a_sgpl as a code made of two bits. The phrase starts with one of them, so a test for
  // any shared bit would wrongly succeed; the answer turns true only once pl is added.
  setfeacode(g, a_sgpl, &two, &two);
  phrase* p = t.wph(1);  // sg only
  EXPECT_FALSE(Posfea(g, p, a_noun, a_sgpl));
  EXPECT_FALSE(Headpf(g, p, a_noun, a_sgpl));
  p->fea.w[0] |= toyf::pl;
  EXPECT_TRUE(Posfea(g, p, a_noun, a_sgpl));
  EXPECT_TRUE(Headpf(g, p, a_noun, a_sgpl));
  EXPECT_FALSE(Posfea(g, nullptr, a_noun, a_sg));
}

}  // namespace
