// The verb's comparative adjunct filler: a comparative clause (option sc)
// or a comparative prepositional phrase (option p).
#include "grammar_es/vfill.h"
#include "parser/access.h"
#include "parser/modacc.h"

namespace qx {

using namespace vf;

int vcomparfun(sgh* g, int, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
               phrase**, list**, list**, list**, list**, double* cost, double*) {
  if (punct != 0) return 0;
  if (optat == a_p) {
    if (citeis(F, L"como")) {
      if (rmodoptcite(H, a_vadv, a_av, L"tanto")) *cost -= 2.0;
    } else if (!checkasthan(g, f, h, F, H)) {
      return 0;
    }
    if (!Satisfied(g, F)) return 0;
    if (whsubj_objprep(g, F)) *cost += 1.0;
    return 1;
  }
  if (optat == a_sc) {
    if (!satorfill(F)) return 0;
    *cost -= 1.0;
    return checkasthan(g, f, h, F, H);
  }
  return Satisfied(g, F);
}

}  // namespace qx
