// Semantic types over the ontology star lexicon, the session's active
// subject areas and the weighted subject-area lists of senses.
#include "morph/semtype.h"

#include <cwchar>

#include "base/atname.h"
#include "base/atom.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "lexicon/lexset.h"

namespace qx {

namespace {

// The text of an atom or string term; null for any other term.
cst term_text(sgh* g, const term* t) {
  if (isatom(t)) return atint_st(g, t->n);
  if (isstring(t)) return t->s;
  return nullptr;
}

// A flag name as the flag table spells it: exact, byte for code point.
bool same_name(cst w, const char* n) {
  for (; *w && *n; ++w, ++n)
    if (*w != static_cast<unsigned char>(*n)) return false;
  return !*w && !*n;
}

// The first two operands of a combining list, or false when one is missing.
bool two_operands(const term* e, const term** x, const term** y) {
  const term* r = cdr(e);
  if (!ispair(r) || !ispair(cdr(r))) return false;
  *x = car(r);
  *y = cadr(r);
  return true;
}

bool in_active(sgh* g, cst area) {
  for (list* l = g->subjareas; l; l = l->next)
    if (std::wcscmp(l->s, area) == 0) return true;
  return false;
}

}  // namespace

int subtype(sgh* g, cst a, cst b) {
  LexSession* ls = g->lexset;
  if (!ls || !ls->ontology || !a || !b) return 0;
  return relstarlex(a, b, ls->ontology);
}

int tisa(sgh* g, const term* types, const term* e) {
  if (cst T = term_text(g, e)) {
    for (const term* l = types; ispair(l); l = cdr(l))
      if (esubtype(g, term_text(g, car(l)), T)) return 1;
    return 0;
  }
  if (!ispair(e) || !isatom(car(e))) return 0;
  const term* x = nullptr;
  const term* y = nullptr;
  switch (car(e)->n) {
    case a_op_xor:
      if (!ispair(cdr(e))) return 0;
      return !tisa(g, types, cadr(e));
    case a_op_and:
      return two_operands(e, &x, &y) && tisa(g, types, x) && tisa(g, types, y);
    case a_op_or:
      return two_operands(e, &x, &y) && (tisa(g, types, x) || tisa(g, types, y));
    default:
      return 0;
  }
}

int actsa(sgh* g, cst area) {
  if (!area) return 0;
  if (in_active(g, area)) return 1;
  LexSession* ls = g->lexset;
  lexicon* dom = ls ? ls->domains : nullptr;
  if (!dom) return 0;
  // An active area includes every area its domains entry lists.
  for (list* b = g->subjareas; b; b = b->next)
    if (stmember(area, llooklex(g, b->s, dom))) return 1;
  return 0;
}

int activesa(sgh* g, const term* e) {
  if (cst t = term_text(g, e)) return actsa(g, t);
  if (!ispair(e) || !isatom(car(e))) return 0;
  const term* args = cdr(e);
  switch (car(e)->n) {
    case a_op_or:
      for (; ispair(args); args = cdr(args))
        if (activesa(g, car(args))) return 1;
      return 0;
    case a_op_and:
      for (; ispair(args); args = cdr(args))
        if (!activesa(g, car(args))) return 0;
      return 1;
    case a_op_xor:
      for (; ispair(args); args = cdr(args))
        if (activesa(g, car(args))) return 0;
      return 1;
    case a_fl:
      for (; ispair(args); args = cdr(args)) {
        cst f = term_text(g, car(args));
        if (!f || !actflag(g, f)) return 0;
      }
      return 1;
    default:
      return 0;
  }
}

int testsa(sgh* g, const term* l, double* w) {
  *w = 0.0;
  for (; ispair(l); l = cdr(l)) {
    const term* c = car(l);
    if (isint(c) || isdouble(c)) {
      *w = term_num(c);
      return 1;
    }
    if (activesa(g, c)) continue;
    // An inactive condition passes over its weight; without one the list
    // refuses.
    l = cdr(l);
    if (!ispair(l)) return 0;
  }
  return 1;
}

int addsa(sgh* g, cst text) {
  if (!text) return 1;
  list** tail = &g->subjareas;
  while (*tail) tail = &(*tail)->next;
  for (cst p = text; *p;) {
    while (*p && qx_iswspace(*p)) ++p;
    cst e = p;
    while (*e && !qx_iswspace(*e)) ++e;
    if (e == p) break;
    *tail = Mklist(&g->PptStorage, tiestr(&g->PstStorage, p, e), nullptr);
    tail = &(*tail)->next;
    p = e;
  }
  return 1;
}

int setsa(sgh* g, cst text) {
  g->subjareas = nullptr;
  return addsa(g, text);
}

int actflag(sgh* g, cst name) {
  if (!name) return 0;
  if (std::wcscmp(name, L"ucseg") == 0) return g->ucseg;
  if (std::wcscmp(name, L"lcseg") == 0) return g->chart.lcseg;
  for (int i = 0; i < kSgFlags && g->sgflagnames; ++i)
    if (g->sgflagnames[i] && same_name(name, g->sgflagnames[i])) return g->flags[i];
  return 0;
}

}  // namespace qx
