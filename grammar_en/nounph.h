// Small tests of phrases that the English noun fillers share: a missing
// phrase or head answers false, null or -1 rather than failing.
#pragma once

#include <cwchar>
#include <initializer_list>

#include "base/feas.h"
#include "base/records.h"

namespace qx::nounph {

inline bool same(cst a, cst b) { return a && b && std::wcscmp(a, b) == 0; }
inline cst cite(const phrase* p) { return p && p->head ? p->head->cit : nullptr; }
inline cst sense(const phrase* p) { return p && p->head ? p->head->sense : nullptr; }
inline bool has(sgh* g, const feaset* f, int a) { return Hasffea(g, f, a) != 0; }
inline bool ph(sgh* g, const phrase* p, int a) { return p && Hasffea(g, &p->fea, a) != 0; }
inline int pos(const phrase* p) { return p ? feapos(&p->fea) : -1; }
inline bool citein(const phrase* p, std::initializer_list<cst> ws) {
  for (cst w : ws)
    if (same(cite(p), w)) return true;
  return false;
}

}  // namespace qx::nounph
