// Multiword targets written as strings in double quotes: one string
// without its quotes, wherever it stands in the entry, so that the output
// never shows the quotes or the pieces of a cut string.
#include "tests/transfer/tlexfix.h"

namespace qx::tlextest {
namespace {

TEST(E2eQuote, QuotedTargetsReadAsOneString) {
  TxHandle h;
  h.use_lexicons({"e2e_quote_t.lx"});
  const struct {
    cst word, sense;
    const char *term, *xf;
  } kCases[] = {
      {L"aprovechar", L"aprovechar1", "(take // advantage\\ of)", "nil"},
      {L"decir", L"es_decir1", "(ui that\\ is)", "nil"},
      {L"frente", L"frente_a1", "facing", "nil"},
      {L"junto", L"junto_a1", "next\\ to", "(a)"},
      // An unclosed quote stays as its token was.
      {L"roto", L"roto1", "\"broken", "nil"},
      // A quoted "if" is the English word, not the keyword of a condition.
      {L"si", L"si1", "if", "nil"},
  };
  for (const auto& c : kCases) {
    phrase* p = h.P(1, c.word, c.word, h.F(a_verb, {}), c.sense);
    tnode* n = h.node(p);
    tranword(h.g, n);
    ASSERT_NE(n->term, nullptr) << N(c.word);
    // Term_st writes a string's blanks bare; the escaped form shows them.
    wchar_t* f = h.g->stStorage.free;
    Staddbterm(h.g, &h.g->stStorage, n->term);
    radd(&h.g->stStorage, 0);
    EXPECT_EQ(N(f), c.term) << N(c.word);
    EXPECT_EQ(h.text(n->xfeatures), c.xf) << N(c.word);
  }
}

}  // namespace
}  // namespace qx::tlextest
