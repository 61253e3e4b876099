// Short readers shared by the Spanish rule files: features by atom,
// citations and senses of a phrase's head word, neighbouring words and
// tokens. Null phrases answer "no" everywhere.
#pragma once

#include <cwchar>
#include <initializer_list>

#include "base/chart.h"
#include "base/feas.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "grammar_es/vfill.h"
#include "parser/access.h"

namespace qx::es {

// The fillers' readers of features, citations and words.
using vf::cite;
using vf::citein;
using vf::citeis;
using vf::citelist;
using vf::inlist;
using vf::has;
using vf::lcword;
using vf::ph;
using vf::pos;
using vf::sense;
using vf::senseis;
using vf::weq;


inline bool hasall(sgh* g, const feaset* f, std::initializer_list<int> as) {
  for (int a : as)
    if (!has(g, f, a)) return false;
  return true;
}
inline bool hasany(sgh* g, const feaset* f, std::initializer_list<int> as) {
  for (int a : as)
    if (has(g, f, a)) return true;
  return false;
}
inline void del(sgh* g, feaset* f, std::initializer_list<int> as) {
  for (int a : as) Delffea(g, f, a);
}
inline void add(sgh* g, feaset* f, std::initializer_list<int> as) {
  for (int a : as) Addffea(g, f, a);
}
// A phrase's own features.
inline bool posf(sgh* g, const phrase* p, int ps, int a) { return pos(p) == ps && ph(g, p, a); }

inline int hid(const phrase* p) { return p && p->head ? p->head->wid : -1; }

// Words 1..N of the segment.
inline int nwords(sgh* g) { return g->chart.nwords; }
// The words before and after the head word of p (null when none).
inline cst wbefore(sgh* g, const phrase* p) { return p && p->head && p->head->lb > 0 ? lcword(g, p->head->lb) : nullptr; }
inline cst wafter(sgh* g, const phrase* p) { return p && p->head ? lcword(g, p->head->rb + 1) : nullptr; }
inline int lastpunct(sgh* g) { return g->chart.lastpunct; }

// The adjective "otro" where it cannot stand: only a determiner before it
// makes it one ("la otra casa", "cualquier otro país"); alone it is the
// determiner "another".
inline bool strayother(sgh* g, const phrase* p) {
  int b = p && p->head ? p->head->lb : 0;
  return senseis(p, L"otro2") && !(b > 0 && Wordpos(g, b, a_det));
}

// A markup token with match key m among the tokens after boundary b.
inline bool markup_at(sgh* g, int b, cst m) {
  if (b < 0 || b >= kChartPos) return false;
  for (const list* l = g->chart.after[b]; l; l = l->next) {
    auto* t = static_cast<const token*>(l->p);
    if (t && weq(t->tagname, m)) return true;
  }
  return false;
}

}  // namespace qx::es
