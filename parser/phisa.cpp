// Semantic-type tests of phrases: a phrase is of a type when one of its
// extra terms, or else its head citation form, names the type or one of
// its subtypes in the session's ontology. Also the basic semantic
// features that noun word phrases take over from their head's terms.
#include <cwchar>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/term.h"
#include "base/chart.h"
#include "morph/semtype.h"
#include "parser/filltest.h"
#include "parser/parser.h"
#include "parser/ptpriv.h"
#include "base/sgh.h"

namespace qx {

namespace {

constexpr int kMaxTerms = 10000;  // extra-term lists are short; a cycle is not
constexpr int kMaxTypeDepth = 200;

// a is b or one of b's subtypes.
int subtype_of(sgh* g, cst a, cst b) { return a && b && esubtype(g, a, b); }


// Some term of the list passes test(text).
template <class Test>
int anyterm(sgh* g, const term* l, Test test) {
  int n = 0;
  for (; ispair(l) && n < kMaxTerms; l = cdr(l), ++n) {
    cst s = ttext(g, car(l));
    if (s && test(s)) return 1;
  }
  return 0;
}

// A cycle or runaway nesting sets *broken, and the whole expression fails.
int phisa_at(sgh* g, phrase* p, term* e, int depth, bool* broken) {
  if (depth > kMaxTypeDepth) *broken = true;
  if (!e || *broken) return 0;
  if (!ispair(e)) {
    cst s = ttext(g, e);
    return s && Isa(g, p, s);
  }
  term* x = cadr(e);
  term* y = car(cddr(e));
  switch (t_a(car(e))) {
    case a_op_xor: return cdr(e) && !phisa_at(g, p, x, depth + 1, broken);
    case a_op_and: return cddr(e) && phisa_at(g, p, x, depth + 1, broken) && phisa_at(g, p, y, depth + 1, broken);
    case a_op_or: return cddr(e) && (phisa_at(g, p, x, depth + 1, broken) || phisa_at(g, p, y, depth + 1, broken));
  }
  return 0;
}

// The basic semantic features, in the order they are tried.
const int kBasicFeas[] = {
    a_h, a_m, a_f, a_nt, a_tm, a_tma, a_meas, a_lmeas, a_mo, a_dy, a_title, a_propcn,
#ifdef QX_SRC_ES
    a_cpropn,
#endif
    a_goodap,
#ifdef QX_SRC_ES
    a_locn, a_evnt, a_act, a_physobj, a_abst, a_comm,
#endif
    -1};

}  // namespace

int sfisa(sgh* g, term* terms, cst type) {
  return anyterm(g, terms, [&](cst s) { return subtype_of(g, s, type); });
}

int Isa1(sgh* g, phrase* p, cst type) { return p && sfisa(g, p->extra, type); }

namespace {
int isa_now(sgh* g, phrase* p, cst type) {
  if (sfisa(g, p->extra, type)) return 1;
  return p->head && subtype_of(g, p->head->cit, type);
}

// A miss: asked and kept apart, so that a hit needs no frame.
[[gnu::noinline]] int isa_keep(sgh* g, phrase* p, cst cit, cst type, IsaMemo& e, unsigned gen) {
  int yes = isa_now(g, p, type);
  e = IsaMemo{p->extra, cit, type, gen, yes};
  return yes;
}

IsaMemo& memo_entry(ParserSt* ps, const term* extra, cst cit, cst type) {
  uint64_t k = (reinterpret_cast<uintptr_t>(extra) * 0x9E3779B97F4A7C15ull) ^
               (reinterpret_cast<uintptr_t>(cit) * 0xBF58476D1CE4E5B9ull) ^
               (reinterpret_cast<uintptr_t>(type) * 0x94D049BB133111EBull);
  return ps->isamemo.e[(k * 0xD6E8FEB86659FD93ull) >> 52 & (kIsaMemo - 1)];
}

bool holds_entry(const IsaMemo& e, unsigned gen, const term* extra, cst cit, cst type) {
  return e.gen == gen && e.extra == extra && e.cit == cit && e.type == type;
}

// sfisa of a word's terms, kept under no citation form: Isa of a phrase
// with these terms and no citation form gives the same answer.
int kept_sfisa(sgh* g, term* extra, cst type) {
  ParserSt* ps = pst(g);
  if (!ps || !ps->isamemo.gen) return sfisa(g, extra, type);
  IsaMemo& e = memo_entry(ps, extra, nullptr, type);
  if (holds_entry(e, ps->isamemo.gen, extra, nullptr, type)) return e.yes;
  int yes = sfisa(g, extra, type);
  e = IsaMemo{extra, nullptr, type, ps->isamemo.gen, yes};
  return yes;
}
}  // namespace

// The fillers ask the same few types of the same heads over and over:
// the answer depends only on the extra terms, the citation form and the
// type, which stay as they are for the segment.
int Isa(sgh* g, phrase* p, cst type) {
  if (!p) return 0;
  ParserSt* ps = pst(g);
  if (!ps || !ps->isamemo.gen) return isa_now(g, p, type);
  cst cit = p->head ? p->head->cit : nullptr;
  IsaMemo& e = memo_entry(ps, p->extra, cit, type);
  if (holds_entry(e, ps->isamemo.gen, p->extra, cit, type)) return e.yes;
  return isa_keep(g, p, cit, type, e, ps->isamemo.gen);
}

int Isa0(sgh* g, phrase* p, cst text) {
  return p && anyterm(g, p->extra, [&](cst s) { return wseq(s, text); });
}

int phisa(sgh* g, phrase* p, term* e) {
  bool broken = false;
  int r = phisa_at(g, p, e, 0, &broken);
  return broken ? 0 : r;
}

int Wordisa(sgh* g, int n, cst type) {
  if (n < 1 || n > g->chart.nwords) return 0;
  for (const list* l = g->chart.wphs[n]; l; l = l->next)
    if (Isa(g, static_cast<phrase*>(l->p), type)) return 1;
  return 0;
}

int addbfeas(sgh* g, phrase* p) {
  wordframe* w = p ? p->head : nullptr;
  if (!w || !w->extra || feapos(&w->fea) != a_noun) return 1;
  for (const int* b = kBasicFeas; *b >= 0; ++b) {
    // Each word phrase comes here twice (as it is filed and as the parse
    // takes it): the second time the answers are kept ones.
    if (Hasffea(g, &w->fea, *b) || !kept_sfisa(g, w->extra, atint_st(g, *b))) continue;
    Addffea(g, &w->fea, *b);
    Addffea(g, &p->fea, *b);
  }
  return 1;
}

}  // namespace qx
