// Small helpers shared by the phrase tests and accessors of this folder;
// not part of the parser's interface.
#pragma once

#include <cwchar>

#include "base/atom.h"
#include "base/feas.h"
#include "base/records.h"
#include "base/term.h"

namespace qx {

// The phrase's part of speech is pos and every bit of f's test code is set
// in every word of its feature set; 0 for a null phrase.
inline int Phposfea(sgh* g, const phrase* p, int pos, int f) {
  if (!p || feapos(&p->fea) != pos) return 0;
  const feaset* m = ftestmask(g, f);
  for (int i = 0; i < kFeaWords; ++i)
    if ((p->fea.w[i] & m->w[i]) != m->w[i]) return 0;
  return 1;
}

// The text of an atom or string term; null for anything else.
inline cst ttext(sgh* g, const term* t) {
  if (isatom(t)) return atint_st(g, t->n);
  if (isstring(t)) return t->s;
  return nullptr;
}

inline bool wseq(cst a, cst b) { return a && b && std::wcscmp(a, b) == 0; }

}  // namespace qx
