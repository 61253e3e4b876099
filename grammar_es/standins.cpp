// Stand-ins for the agreement and clitic-raising rules until they are
// built. Weak, so the real rules replace them as soon as they are linked in.
#include "grammar_es/vfill.h"

namespace qx {

// Number agreement; a noun subject needs a third-person verb.
__attribute__((weak)) int subjvagr(sgh* g, phrase* s, feaset* sf, feaset* vf) {
  if (!s || !sf || !vf) return 0;
  if (vf::has(g, sf, a_sg) && !vf::has(g, sf, a_pl) && !vf::has(g, vf, a_vsg)) return 0;
  if (vf::has(g, sf, a_pl) && !vf::has(g, sf, a_sg) && !vf::has(g, vf, a_vpl)) return 0;
  return vf::has(g, sf, a_pron) || vf::has(g, vf, a_vpers3);
}

__attribute__((weak)) int rflxvagr(sgh*, phrase*, const feaset*, feaset*) { return 1; }

__attribute__((weak)) int adjvagr(sgh*, const feaset*, const feaset*) { return 1; }
__attribute__((weak)) int numgenagr(sgh*, feaset*, feaset*, phrase*, int) { return 1; }

// No raising: the object must be complete.
__attribute__((weak)) int raisetoclitic(sgh* g, slot*, int, phrase* f, phrase*, list**, list**, list**) {
  return Satisfied(g, f);
}

__attribute__((weak)) int Raiseslots(sgh* g, slot*, int, phrase* f, phrase*, list**) { return Satisfied(g, f); }
__attribute__((weak)) int Satfillraise(sgh* g, phrase* f, list**, double*) { return Satisfied(g, f); }
__attribute__((weak)) int satorfill(phrase* f) {
  int gaps = 0;
  for (list* l = f ? f->slots : nullptr; l; l = l->next) gaps += static_cast<slot*>(l->p)->oblig;
  return f && gaps <= 1;
}

__attribute__((weak)) int Eraiseslots(sgh* g, slot*, int, phrase* f, phrase*, list**) { return Satisfied(g, f); }
__attribute__((weak)) int sat1isfill(int, phrase* f, slot**) { return satorfill(f); }

}  // namespace qx
