// Stand-in for the subject-verb agreement rules until they are built:
// number agreement, and a noun subject needs a third-person verb. Weak,
// so the real rules replace it as soon as they are linked in.
#include "grammar_es/vfill.h"

namespace qx {

__attribute__((weak)) int subjvagr(sgh* g, phrase* s, feaset* sf, feaset* vf) {
  if (!s || !sf || !vf) return 0;
  if (vf::has(g, sf, a_sg) && !vf::has(g, sf, a_pl) && !vf::has(g, vf, a_vsg)) return 0;
  if (vf::has(g, sf, a_pl) && !vf::has(g, sf, a_sg) && !vf::has(g, vf, a_vpl)) return 0;
  return vf::has(g, sf, a_pron) || vf::has(g, vf, a_vpers3);
}

}  // namespace qx
