// Affixed source words (the sense term's pfx and sfx levels around the
// base sense) and the capitalisation code of a source word.
#include <cwchar>

#include "base/atname.h"
#include "base/records.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/wstr.h"
#include "transfer/tfatoms.h"
#include "transfer/tlex.h"
#include "transfer/tlexpriv.h"
#include "transfer/tmodule.h"
#include "transfer/tnode.h"

namespace qx {

namespace {

int is_level(sgh* g, const term* t, cst op) { return ispair(t) && isname(g, t->car, op); }
int is_pfx(sgh* g, const term* t) { return is_level(g, t, L"pfx"); }
int is_sfx(sgh* g, const term* t) { return is_level(g, t, L"sfx"); }

// The base inside a level: X of (pfx P X) and of (sfx X S).
term* level_base(sgh* g, term* t) { return is_pfx(g, t) ? car(cddr(t)) : cadr(t); }

// The innermost sense: through X of every pfx and sfx level.
term* findsense(sgh* g, term* s) {
  while (is_pfx(g, s) || is_sfx(g, s)) s = level_base(g, s);
  return s;
}

// Appends text to buf (cut at 15 characters).
void addfix(wchar_t* buf, cst text) {
  size_t n = std::wcslen(buf);
  for (; text && *text && n < kFixLen - 1; ++text) buf[n++] = *text;
  buf[n] = 0;
}

// Prefixes outermost first, each with "+"; suffixes innermost first.
void collect_fixes(sgh* g, term* s, transres* r) {
  if (is_pfx(g, s)) {
    addfix(r->prefix, tname(g, cadr(s)));
    addfix(r->prefix, L"+");
    collect_fixes(g, level_base(g, s), r);
  } else if (is_sfx(g, s)) {
    collect_fixes(g, level_base(g, s), r);
    addfix(r->suffix, tname(g, car(cddr(s))));
  }
}

// The elements after fs in the list where it stands first or second.
term* findsem(sgh* g, term* s, term* fs) {
  for (term* t = s; ispair(t);) {
    if (t->car == fs) return t->cdr;
    if (cadr(t) == fs) return cddr(t);
    if (is_pfx(g, t) || is_sfx(g, t))
      t = level_base(g, t);
    else
      t = t->car;
  }
  return nullptr;
}

int is_gender(sgh* g, const term* t) {
  return ateq(t, a_m) || ateq(t, a_f) || ateq(t, a_mf) || isname(g, t, L"nt");
}

// Gender marks dropped: (X G) becomes X (a noun gives the module its say).
term* pull_gender(sgh* g, tnode* n, term* t) {
  if (!ispair(t)) return t;
  if (tlength(t) == 2 && is_gender(g, cadr(t)))
    return phpos(n->source) == a_noun ? mrphfeas(g, t, n->features) : t->car;
  return Cons(PR(g), pull_gender(g, n, t->car), pull_gender(g, n, t->cdr));
}

// s rebuilt with fs replaced by t; fs as a list's third element ends it.
term* construct_fix(sgh* g, term* s, term* fs, term* t) {
  if (s == fs) return t;
  if (!ispair(s)) return s;
  if (tlength(s) >= 3 && car(cddr(s)) == fs)
    return Cons(PR(g), construct_fix(g, s->car, fs, t),
                Cons(PR(g), construct_fix(g, cadr(s), fs, t), Cons(PR(g), t, nullptr)));
  return Cons(PR(g), construct_fix(g, s->car, fs, t), construct_fix(g, s->cdr, fs, t));
}

}  // namespace

void xtrct_fx(sgh* g, phrase* ph, st* sense, st* base, transres* r) {
  *sense = *base = emptyst();
  wordframe* w = ph ? ph->head : nullptr;
  term* s = w ? w->senseterm : nullptr;
  if (!is_pfx(g, s) && !is_sfx(g, s)) return;
  r->foundsense = findsense(g, s);
  if (r->foundsense != s) collect_fixes(g, s, r);
  if (isstring(r->foundsense)) *sense = tname(g, r->foundsense);
  cst hc = w->hcit ? w->hcit : L"";
  size_t drop = std::wcslen(r->prefix);
  if (drop > std::wcslen(hc)) drop = std::wcslen(hc);
  wchar_t buf[300];
  size_t n = 0;
  for (cst p = hc + drop; *p && *p != L'+' && n < 299; ++p) buf[n++] = *p;
  buf[n] = 0;
  *base = Mkst(SR(g), buf);
}

void prepare_fixes(sgh* g, tnode* n, term* fs) {
  term* s = n->source && n->source->head ? n->source->head->senseterm : nullptr;
  for (term* e = findsem(g, s, fs); ispair(e); e = e->cdr)
    if (ateq(e->car, a_ven)) {
      term* rec = Cons(PR(g), A_t(PR(g), tf_BaseInfl), Cons(PR(g), A_t(PR(g), a_ven), nullptr));
      n->xfeatures = Cons(PR(g), rec, n->xfeatures);
      return;
    }
  n->term = construct_fix(g, s, fs, pull_gender(g, n, n->term));
}

int cap_info(sgh* g, phrase* ph, int initial) {
  (void)g;
  cst w = ph && ph->head && ph->head->word ? ph->head->word : L"";
  int U = 0, L = 0, B = 1;
  for (cst p = w; *p; ++p) {
    int c = *p & 0xff;
    if (Lizupper(c))
      ++U;
    else if (Lizalpha(c))
      ++L;
    else if (c == L' ')
      ++B;
  }
  if (initial) {
    if (U == B && U > 1) return 1;
    if (U > 1) return L > 0 ? 2 : 3;
    return 0;
  }
  if (Lizupper(w[0] & 0xff) && U == B) return L > 0 || std::wcslen(w) == 1 ? 1 : 3;
  if (U > 0) return L > 0 ? 2 : 3;
  return 0;
}

}  // namespace qx
