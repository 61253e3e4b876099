// The transfer driver: its storage checks and what they leave behind, and
// a session that hands the best parse of each segment to transfer.
#include <gtest/gtest.h>

#include <string>

#include "base/langblock.h"
#include "base/storage.h"
#include "base/tokrec.h"
#include "session/hook.h"
#include "session/qx.h"
#include "tests/transfer/tlexfix.h"
#include "transfer/thooks.h"
#include "transfer/tnode.h"
#include "transfer/transfer.h"

namespace qx {
namespace {

using tlextest::TxHandle;

phrase* three_words(TxHandle& h) {
  feaset n = h.F(a_noun, {});
  phrase* top = h.P(2, L"b", L"b", n);
  h.left(top, a_nadj, a_nop, h.P(1, L"a", L"a", n));
  h.right(top, a_nadj, a_nop, h.P(3, L"c", L"c", n));
  return top;
}

TEST(TransferDriver, BuildsTheTreeAndAnswersOne) {
  TxHandle h;
  list* nodes = nullptr;
  EXPECT_EQ(transfer(h.g, three_words(h), &nodes), 1);
  ASSERT_EQ(length(nodes), 3);
  auto* root = static_cast<tnode*>(nl_top(nodes)->p);
  EXPECT_EQ(root->slot, a_top);
  EXPECT_EQ(root->position, 2);
}

TEST(TransferDriver, StorageChecks) {
  struct Case {
    const char* what;
    long room;  // bytes left below the pointer storage's limit
    int result;
    bool tree;  // the node list is handed out
  } cases[] = {
      {"over the limit at entry", -1, 0, false},
      {"the tree itself goes over", 64, 0, true},
      {"room enough", 1 << 20, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TxHandle h;
    phrase* top = three_words(h);
    h.g->chart.nwords = 3;
    token* colon = Mktoken(&h.g->ptStorage, septok, 0, h.S(L":"), h.S(L":"), h.S(L":"), h.S(L":"), nullptr);
    h.g->chart.after[1] = Mklist(&h.g->ptStorage, colon, nullptr);
    BRegion& pt = h.g->ptStorage;
    pt.free = pt.base + pt.lim - c.room;
    list* nodes = nullptr;
    EXPECT_EQ(transfer(h.g, top, &nodes), c.result);
    EXPECT_EQ(nodes != nullptr, c.tree);
    // No step after a failed check ran: the colon is restored only after a
    // complete transfer.
    if (tnode* n = gettnode(1, nodes)) EXPECT_EQ(n->puncs != nullptr, c.result == 1);
    pt.free = pt.base;
  }
}

TEST(TransferDriver, NoParseNoTree) {
  TxHandle h;
  list* nodes = reinterpret_cast<list*>(&h);
  EXPECT_EQ(transfer(h.g, nullptr, &nodes), 0);
  EXPECT_EQ(nodes, nullptr);
}

int g_seen = -1;
void count_nodes(sgh*, list* nodes) { g_seen = length(nodes); }
cst himself(sgh*) { return L"himself"; }

// The repairs hook sees the tree before the reflexive pronoun is split off
// the verb's term, so the pronoun takes no part in them.
TEST(TransferDriver, RepairsRunBeforeTheReflexiveSplit) {
  TxHandle h;
  LangBlock lb{};
  set_default_hooks(lb.hooks);
  lb.hooks.fix_fea_share = count_nodes;
  lb.hooks.lex_reflexive = himself;
  h.g->lang = &lb;
  h.use_lexicons({"driver.lx"});
  feaset v = h.F(a_verb, {}), n = h.F(a_noun, {});
  phrase* verb = h.P(2, L"lava", L"lavar", v, L"lavar1");
  h.left(verb, a_subj, a_n, h.P(1, L"Juan", L"Juan", n));
  h.g->chart.nwords = 2;
  lb.posbase = 3;
  list* nodes = nullptr;
  g_seen = -1;
  EXPECT_EQ(transfer(h.g, verb, &nodes), 1);
  EXPECT_EQ(g_seen, 2);
  EXPECT_EQ(length(nodes), 3);
  tnode* pron = gettnode(4, nodes);
  ASSERT_NE(pron, nullptr);
  EXPECT_EQ(pron->slot, a_nobj);
  EXPECT_EQ(h.text(pron->term), "himself");
  EXPECT_EQ(h.text(gettnode(2, nodes)->term), "wash");
  h.g->lang = nullptr;
}

// The session's own table with transfer counted.
int g_calls = 0;
int g_nodes = 0;
int counting_transfer(sgh* g, phrase* top, list** nodes) {
  ++g_calls;
  int r = transfer(g, top, nodes);
  g_nodes = length(*nodes);
  return r;
}

std::string translate(void* s, const std::string& text) {
  char* out = nullptr;
  int n = 0;
  EXPECT_EQ(qxTranslate(s, text.c_str(), static_cast<int>(text.size()), &out, &n), 0);
  return out ? std::string(out, static_cast<size_t>(n)) : std::string();
}

TEST(TransferDriver, SessionsHandTheParseOverToTransfer) {
  void* s = qxBeginTranslation(nullptr);
  ASSERT_NE(s, nullptr);
  auto* g = static_cast<sgh*>(s);
  TranOps ops = *tranops(g);
  EXPECT_EQ(tranops(g), transfer_table());
  ops.transfer = counting_transfer;
  set_tranops(g, &ops);
  struct Case {
    std::string es, en;  // the same kind of text in the library's source language
    int transfers;
  } cases[] = {
      {"La casa es grande.", "The dog eats the bread.", 1},
      {"El perro come. El gato duerme.", "The dog eats. The cat eats.", 2},
      {" ... ", " ... ", 0},  // no word: nothing to parse
      // Coordinations whose pruning once emptied a memo bucket.
      {"Los premios fueron para Ana por piano y orquesta, de cinco partes, y Pedro con una obra para orquesta "
       "de tres partes.",
       "The dog eats the bread and the cat eats the bread and the dog eats.", 1},
  };
  for (const Case& c : cases) {
    g_calls = 0;
    g_nodes = 0;
    // A transferred segment is written as its translation, any other as
    // its source text.
    const std::string& text = kSpanishSource ? c.es : c.en;
    const std::string out = translate(s, text);
    if (c.transfers) EXPECT_NE(out, text);
    else EXPECT_EQ(out, text);
    EXPECT_EQ(g_calls, c.transfers) << text;
    if (c.transfers) EXPECT_GT(g_nodes, 0) << text;
  }
  set_tranops(g, transfer_table());
  qxEndTranslation(s);
}

}  // namespace
}  // namespace qx
