// TEMPORARY STAND-INS for parser functions whose owners have not landed
// them yet. Each owner deletes its entries here when landing the real one:
//   wordanal, supwords, lexstats                       (word phrases)
//   dotokparse, dolf                                   (displays)
// The stand-ins do the least that keeps a parse whole: every word gets one
// noun reading, nothing is displayed.
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/tokrec.h"
#include "parser/parser.h"
#include "parser/pwords.h"
#include "base/sgh.h"

namespace qx {

void wordanal(sgh* g) {
  Chart* c = wchart(g);
  for (int n = 1; n <= c->nwords; ++n) {
    token* t = c->wtok[n];
    feaset f{};
    f.w[0] = a_noun;
    wordframe* w = mkwordframe(g, n, t->type, t->id, t->word, t->lcword, t->lcword, nullptr, t->lcword, t->lcword,
                               nullptr, &f, nullptr, nullptr, t->sp, n - 1, n, c->omarkup[n], c->cmarkup[n], nullptr);
    addwphrase(g, mkphrase(g, w, &f, nullptr, nullptr, nullptr, nullptr, 0.0, 0.0, 0.0, n - 1, n));
  }
}
void supwords(sgh*) {}
void lexstats(sgh*) {}

void dotokparse(sgh*, st, list*) {}
void* dolf(sgh*, phrase*) { return nullptr; }

}  // namespace qx
