// Target-choice conditions: the slot-frame lists (slts / cond), test
// expressions, lists of tests matched against the frame from its last
// entry backwards, tests on one filler, and the deletions that a matching
// test pushes on the transfer result.
#include <cwchar>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "lexicon/lexset.h"
#include "parser/access.h"
#include "parser/parser.h"
#include "transfer/tcondpriv.h"
#include "transfer/tlex.h"
#include "transfer/tlexpriv.h"

namespace qx {

namespace {

int is_del(sgh* g, const term* t) { return isname(g, t, L"del") || isname(g, t, L"del1"); }

// The rest of an and/or expression after its operator: its one element
// when it has only one.
term* op_rest(term* e) {
  term* r = cddr(e);
  return ispair(r) && !r->cdr ? r->car : r;
}

int is_andor(sgh* g, const term* e, cst op) { return ispair(e) && isname(g, cadr(e), op); }
int is_andor(sgh* g, const term* e) { return is_andor(g, e, L"&") || is_andor(g, e, L"|"); }

// Heads of lists that slot_match reads as a test on the filler itself.
int is_pre_op(sgh* g, const term* t) {
  static const wchar_t* const ops[] = {L"phr", L"fea", L"pos", L"ping", L"sf", L"p", L"st", L"pt", L"spth", L"sa"};
  for (cst o : ops)
    if (isname(g, t, o)) return 1;
  return 0;
}

int is_path(sgh* g, const term* e) {
  if (ispair(e) && ispair(e->car) && !e->cdr) e = e->car;
  return ispair(e) && (isname(g, e->car, L"pth") || isname(g, e->car, L"spth"));
}

// A frame entry's filler, slot and option.
struct Fill {
  phrase* f;
  int s;
  int o;
};

Fill entry_fill(sgh* g, const list* cell) {
  auto* e = static_cast<slotph*>(cell->p);
  return {e ? e->ph : nullptr, e && e->sl ? e->sl->slotat : -1, slotph_opt(g, e)};
}

// The frame's entries as an array, last first (at most 64 kept).
int frame_back(sgh* g, phrase* p, Fill* out, int cap) {
  int n = 0;
  for (list* l = phframe(p); l; l = l->next) ++n;
  int k = 0, i = 0;
  for (list* l = phframe(p); l; l = l->next, ++i)
    if (n - 1 - i < cap) out[n - 1 - i] = entry_fill(g, l), ++k;
  return k < n ? k : n;
}

int fills(sgh* g, const phrase* p, int slotat) { return net_slot(g, p) == slotat; }

// (self K): the word's own place; *part set for a participle match.
int self_holds(sgh* g, phrase* p, term* k, int* part) {
  int pos = phpos(p);
  if (pos == a_adj)
    return (isname(g, k, L"attrib") && fills(g, p, a_nadj)) || (isname(g, k, L"pred") && fills(g, p, a_pred));
  if (pos != a_verb || !fills(g, p, a_nadj) || !hasf(g, p, a_vpass)) return 0;
  if ((isname(g, k, L"attribven") && hasf(g, p, a_ven)) || (isname(g, k, L"attribving") && hasf(g, p, a_ving)))
    return *part = 1;
  return 0;
}

// The governing noun of nhead: the net mother, or for a predicate its subject.
phrase* governing_noun(sgh* g, phrase* p) {
  phrase* m = net_mother(g, p);
  if (!m || !fills(g, p, a_pred)) return m;
  for (list* l = m->lmods; l; l = l->next) {
    auto* md = static_cast<mod*>(l->p);
    if (md && md->slotat == a_subj) return md->ph;
  }
  return m;
}

int given(sgh* g, const term* t) { return t && !isname(g, t, L"x"); }

// (S K O TYPE OBJ) against the filler of slot S.
int slot_element(sgh* g, phrase* p, term* el, int part, transres* r) {
  int s = tatom(g, tname(g, el->car));
  term* k = cadr(el);
  term* o = car(cddr(el));
  term* type = cadr(cddr(el));
  term* obj = car(cddr(cddr(el)));
  phrase* f = find_filler(g, p, s);
  if (!f) return !(k && !isname(g, k, L"x") && !isname(g, k, L"e") && o);
  if (isname(g, k, L"e")) return 0;
  if (given(g, o) && !part && !isname(g, o, atint_st(g, net_opt(g, f)))) return 0;
  if (given(g, type) && !ulx_isa_test(g, f, type)) return 0;
  return !given(g, obj) || ulx_obj_test(g, p, f, obj, r);
}

int udf_active(sgh* g, term* n) {
  LexSession* ls = lexsession(g);
  if (!ls || !isint(n)) return 0;
  for (int i = 0; i < kMaxActiveUdf && ls->active[i] >= 0; ++i)
    if (ls->active[i] == n->n) return 1;
  return 0;
}

// The names atom_test reads as tests of their own; any other is a type
// or a word.
enum class AtomName { other, e, x, vobj, attrib, attribving, attribven, del, rflx, reflprn, pred, p, infto, sg, pl, ving };

// Every name of a long or-list comes here: the first letter settles most.
AtomName atom_name(cst n) {
  static const struct {
    const wchar_t* name;
    AtomName k;
  } kNames[] = {{L"e", AtomName::e},       {L"x", AtomName::x},
                {L"f", AtomName::x},       {L"vobj", AtomName::vobj},
                {L"attrib", AtomName::attrib}, {L"attribving", AtomName::attribving},
                {L"attribven", AtomName::attribven}, {L"del", AtomName::del},
                {L"del1", AtomName::del},  {L"rflx", AtomName::rflx},
                {L"reflprn", AtomName::reflprn}, {L"pred", AtomName::pred},
                {L"p", AtomName::p},       {L"infto", AtomName::infto},
                {L"sg", AtomName::sg},     {L"pl", AtomName::pl},
                {L"ving", AtomName::ving}};
  for (const auto& e : kNames)
    if (e.name[0] == n[0] && !std::wcscmp(e.name, n)) return e.k;
  return AtomName::other;
}

// Tests of a filler by atom (step 5 of slot_match).
int atom_test(sgh* g, phrase* h, phrase* f, term* t, transres* r) {
  st n = tname(g, t);
  switch (atom_name(n)) {
    case AtomName::e: return 0;
    case AtomName::x: return 1;  // x and f
    case AtomName::vobj: return vobj_tst(g, h, top_phrase(g), t, r);
    case AtomName::attrib: return phpos(f) == a_adj && fills(g, f, a_nadj);
    case AtomName::attribving: return phpos(f) == a_verb && hasf(g, f, a_ving) && fills(g, f, a_nadj);
    case AtomName::attribven:
      return phpos(f) == a_verb && hasf(g, f, a_ven) && hasf(g, f, a_vpass) && fills(g, f, a_nadj);
    case AtomName::del: return push_del(g, r, n, f->head->wid), 1;
    case AtomName::rflx: return net_opt(g, f) == a_rflx;
    case AtomName::reflprn: return phpos(f) == a_noun && hasf(g, f, a_reflprn);
    case AtomName::pred: return phpos(f) == a_adj && fills(g, f, a_pred);
    case AtomName::p: return 0;
    case AtomName::infto: return phpos(f) == a_infto;
    case AtomName::sg: return phpos(f) == a_prep ? obj_match(g, h, f, t, r) : hasf(g, f, a_sg);
    case AtomName::pl: {
      if (phpos(f) == a_prep) return obj_match(g, h, f, t, r);
      phrase* c = hasf(g, f, a_cord) ? mod_filler(f, a_lconj) : nullptr;
      phrase* x = c ? c : f;
      return hasf(g, x, a_pl) && !hasf(g, x, a_sg);
    }
    case AtomName::ving: return phpos(f) == a_verb && hasf(g, f, a_ving);
    case AtomName::other: break;
  }
  return strong_isa(g, f, n) || obj_match(g, h, f, t, r);
}

}  // namespace

int sltst_met(sgh* g, phrase* p, term* cond, transres* r) {
  int part = 0;
  for (term* l = cdr(cond); ispair(l); l = l->cdr) {
    term* el = l->car;
    if (!ispair(el)) return 0;
    term* k = el->car;
    int ok;
    if (isname(g, k, L"udf"))
      ok = udf_active(g, cadr(el));
    else if (isname(g, k, L"sa"))
      ok = ulx_sa_test(g, cadr(el));
    else if (isname(g, k, L"self"))
      ok = self_holds(g, p, cadr(el), &part);
    else if (isname(g, k, L"nhead"))
      ok = isname(g, cadr(el), L"x") || ulx_isa_test(g, governing_noun(g, p), cadr(el));
    else
      ok = slot_element(g, p, el, part, r);
    if (!ok) return 0;
  }
  return 1;
}

int test_met(sgh* g, phrase* p, term* cond, transres* r) {
  if (ispair(cond) && isname(g, cond->car, L"sa")) return sa_test(g, cadr(cond));
  return sltst(g, p, cond, r);
}

int sltst(sgh* g, phrase* p, term* e, transres* r) {
  if (isname(g, e, L"vobj") || (ispair(e) && isname(g, e->car, L"vobj"))) return vobj_tst(g, p, top_phrase(g), e, r);
  if (is_path(g, e)) return path_tst(g, p, e, r);
  Fill last[1] = {{nullptr, -1, a_nop}};
  if (!frame_back(g, p, last, 1)) {
    if (isname(g, e, L"e") || isname(g, e, L"f")) return 0;
    last[0] = {hidden_or_self(g, p, e), -1, a_nop};
  }
  phrase* f = last[0].f;
  if (!ispair(e) || is_pre_op(g, e->car)) return slot_match(g, p, f, last[0].s, last[0].o, e, r);
  if (isname(g, e->car, L"^")) return !test_met(g, p, cadr(e), r);
  if (isname(g, e->car, L"|")) {  // (| A B ...): one of the tests holds
    for (term* a = e->cdr; ispair(a); a = a->cdr)
      if (test_met(g, p, a->car, r)) return 1;
    return 0;
  }
  if (!is_andor(g, e)) return sltst_list(g, p, e, r);
  term* a = e->car;
  term* rest = op_rest(e);
  if (is_del(g, a)) return del_match(g, p, f, last[0].s, last[0].o, tatom(g, tname(g, a)), rest, r);
  term* rf = ispair(rest) ? rest->car : rest;
  if (is_del(g, rf)) return del_match(g, p, f, last[0].s, last[0].o, tatom(g, tname(g, rf)), a, r);
  if (is_andor(g, e, L"&")) return test_met(g, p, a, r) && test_met(g, p, rest, r);
  return test_met(g, p, a, r) || sltst(g, p, rest, r);
}

int sltst_list(sgh* g, phrase* p, term* tests, transres* r) {
  Fill back[64];
  int n = frame_back(g, p, back, 64);
  term* rev = Treverse(PR(g), tests);
  int i = 0;
  phrase* hidden = nullptr;
  int extra = 0;  // tests past the frame
  for (term* t = rev; ispair(t); t = t->cdr, ++i) {
    Fill fl;
    if (i < n) {
      fl = back[i];
    } else {
      if (!hidden) hidden = hidden_or_self(g, p, t->car);
      if (extra++ && hidden == p) return 0;  // one test only for the word itself
      fl = {extra == 1 ? hidden : p, -1, a_nop};
    }
    if (!slot_match(g, p, fl.f, fl.s, fl.o, t->car, r)) return 0;
  }
  return 1;
}

int slot_match(sgh* g, phrase* h, phrase* f, int s, int o, term* t, transres* r) {
  if (h && !f && s == a_subj && isname(g, t, L"h") && phpos(h) == a_verb && hasf(g, h, a_vimpr)) return 1;
  if (!f) return isname(g, t, L"e") || isname(g, t, L"x");
  if (is_andor(g, t)) {
    term* a = t->car;
    term* rest = op_rest(t);
    if (is_andor(g, t, L"|")) return slot_match(g, h, f, s, o, a, r) || slot_match(g, h, f, s, o, rest, r);
    if (is_del(g, a)) return del_match(g, h, f, s, o, tatom(g, tname(g, a)), rest, r);
    term* rf = ispair(rest) ? rest->car : rest;
    if (is_del(g, rf) && !(ispair(rest) && rest->cdr))
      return del_match(g, h, f, s, o, tatom(g, tname(g, rf)), a, r);
    return slot_match(g, h, f, s, o, a, r) && slot_match(g, h, f, s, o, rest, r);
  }
  if (ispair(t) && ispair(t->car) && !t->cdr) return slot_match(g, h, f, s, o, t->car, r);
  // (| A B ...): the or-list written bar first, as the type tests take it.
  if (ispair(t) && isname(g, t->car, L"|")) {
    for (term* a = t->cdr; ispair(a); a = a->cdr)
      if (slot_match(g, h, f, s, o, a->car, r)) return 1;
    return 0;
  }
  if (!ispair(t)) return atom_test(g, h, f, t, r);
  return list_test(g, h, f, s, o, t, r);
}

int del_match(sgh* g, phrase* p, phrase* f, int s, int o, int d, term* t, transres* r) {
  if (!f) return 0;
  if (slot_match(g, p, f, s, o, t, r)) {
    push_del(g, r, atint_st(g, d), f->head->wid);
    return 1;
  }
  term* phr = Cons(PR(g), A_t(PR(g), tatom(g, L"phr")), Cons(PR(g), t, nullptr));
  if (!slot_match(g, p, f, s, o, phr, r)) return 0;
  for (int w = f->lb + 1; w <= f->rb; ++w) push_del(g, r, L"del1", w);
  return 1;
}

}  // namespace qx
