// Small helpers shared by the phrase tests and accessors of this folder;
// not part of the parser's interface.
#pragma once

#include <cwchar>

#include "base/atom.h"
#include "base/feas.h"
#include "base/records.h"
#include "base/term.h"
#include "parser/access.h"

namespace qx {

// Posfea over a read-only phrase.
inline int Phposfea(sgh* g, const phrase* p, int pos, int f) { return Posfea(g, const_cast<phrase*>(p), pos, f); }

// The text of an atom or string term; null for anything else.
inline cst ttext(sgh* g, const term* t) {
  if (isatom(t)) return atint_st(g, t->n);
  if (isstring(t)) return t->s;
  return nullptr;
}

inline bool wseq(cst a, cst b) { return a && b && std::wcscmp(a, b) == 0; }

}  // namespace qx
