// The grammar inside a real session over the mini lexicon: word analysis,
// the multiword stage and the chosen parse's clean-up run with the Spanish
// grammar, and the chosen parse goes on to transfer.
#include <string>

#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/morph.h"
#include "base/sexpr.h"
#include "session/qx.h"
#include "tests/grammar_es/sesfix.h"

namespace qx::estest {
namespace {

TEST_F(EsSession, MiniLexiconFollowsTheConvention) {
  EXPECT_GE(mini->count, 100);
  // The morphology reads the entries: inflected forms find their stems.
  for (cst w : {L"habla", L"mayo", L"el", L"soy", L"casas", L"libros"}) EXPECT_NE(cmorph(g, 1, w), nullptr) << N(w);
}

TEST_F(EsSession, DateExpressionBecomesOnePhrase) {
  int n = parse_words(L"Llega el lunes 5 de mayo de 2004.");
  ASSERT_GE(n, 8);
  phrase* d = nullptr;
  for (int k = 1; k <= n && !d; ++k)
    for (list* l = g->chart.wphs[k]; l; l = l->next) {
      auto* p = static_cast<phrase*>(l->p);
      if (p->head && p->head->senseterm && p->rb - p->lb > 1) d = p;
    }
  ASSERT_NE(d, nullptr);
  // "el" before a weekday stays outside the date.
  EXPECT_EQ(std::wstring(d->head->word), L"lunes 5 de mayo 2004");
  EXPECT_EQ(N(Term_st(g, SR(g), d->head->senseterm)), "(date 1 5 5 2004)");
}

TEST_F(EsSession, ParsedTextIsTranslated) {
  const std::string text = "El ni\xf1o habla con el vecino el lunes 5 de mayo de 2004.";  // ISO-8859-1
  char* r = nullptr;
  int n = 0;
  ASSERT_EQ(qxTranslate(s, text.data(), static_cast<int>(text.size()), &r, &n), 0);
  const std::string out(r, static_cast<size_t>(n));
  // Words, date and final stop come through transfer, not as the source.
  EXPECT_EQ(out.rfind("The child ", 0), 0u) << out;
  EXPECT_NE(out.find("May 2004."), std::string::npos) << out;
}

}  // namespace
}  // namespace qx::estest
