// Semantic types and subject areas: the two small condition languages that
// let senses and rules depend on a word's type in the ontology and on the
// domains the caller declared for the session. None of these prints or
// fails: a malformed expression is simply false.
#pragma once

#include <cwchar>

#include "base/sgh.h"
#include "base/types.h"
#include "lexicon/lexset.h"

namespace qx {

// Nonzero when b is among a's supertypes in the ontology star lexicon.
int subtype(sgh* g, cst a, cst b);
// 1 when a equals b or subtype(a, b) holds, else 0 (no ontology needed
// for the equal case). Inline: the parser asks it millions of times a
// text, nearly always of a word that is no key of the ontology.
inline int esubtype(sgh* g, cst a, cst b) {
  if (!a || !b) return 0;
  if (a[0] == b[0] && std::wcscmp(a, b) == 0) return 1;
  const LexSession* ls = g->lexset;
  starlex* o = ls ? ls->ontology : nullptr;
  return o && starlex_maykey(o, a) && relstarlex(a, b, o) ? 1 : 0;
}
// 1 when the type expression holds for the term list of type names: a name
// T holds when some member satisfies esubtype(member, T); (^ x), (& x y),
// (| x y) combine, only the first two operands count; anything else is 0.
int tisa(sgh* g, const term* types, const term* e);

// 1 when the area is active: on the session's list, or listed by the
// domains lexicon among the areas of an active area.
int actsa(sgh* g, cst area);
// A subject-area expression: a name, or (| c ...), (& c ...), (^ c ...),
// (fl flag ...). 1 or 0.
int activesa(sgh* g, const term* e);
// Walks a weighted area list (condition, weight, ..., last weight): 1 with
// the weight in *w (0.0 when the walk ends without a number), or 0 when an
// inactive condition has no weight after it.
int testsa(sgh* g, const term* l, double* w);
// Appends each blank-separated word of the text to the active areas, in
// permanent storage; always 1.
int addsa(sgh* g, cst text);
// Empties the active areas, then addsa.
int setsa(sgh* g, cst text);
// The value of a named session switch: "ucseg", "lcseg" or an SG flag
// name; 0 for a name that is no switch.
int actflag(sgh* g, cst name);

}  // namespace qx
