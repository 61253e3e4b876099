// Personal names: titles, given names, initials and surnames reduced to
// their name readings, and the test whether a capitalised word may become
// a proper noun.
#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/region.h"
#include "base/wstr.h"
#include "morph/wordphrase.h"
#include "parser/pwchart.h"
#include "parser/filltest.h"
#include "parser/slotacc.h"
#include "parser/punct.h"
#include "parser/pwords.h"
#include "base/sgh.h"
#include "base/tokrec.h"

namespace qx {

namespace {


// The list of position p becomes the one reading r.
// The list of position p becomes one "(propn)" reading; left alone when
// none can be built.
void propnonly(sgh* g, int p) {
  if (phrase* r = specwph(g, p, L"(propn)")) cw_only(g, p, r);
}

// Positions i..i+k-1 keep only their name readings.
void keepnames(sgh* g, int i, int k, phrase* const* names) {
  for (int j = i; j < i + k; ++j) cw_only(g, j, names[j]);
}

int istitle(sgh* g, phrase* p) { return p && Isa1(g, p, L"title"); }

#ifdef QX_SRC_ES
// Step 1: the first reading of p that can stand in a name, or null.
phrase* namereading(sgh* g, int p, phrase* const* names) {
  for (list* l = *cw_wphs(g, p); l; l = l->next) {
    phrase* r = ph(l);
    if (Isa(g, r, L"h") && !badpropph(g, r, p, names)) {
      if (Isa(g, r, L"gname") || Isa(g, r, L"sname")) return r;
      if (Isa1(g, r, L"title") &&
          (sgflag(g, SG_rvk) || (Lizupper(r->head->word[0]) && !Hasffea(g, &r->fea, a_pl))))
        return r;
    }
    if (Isa(g, r, L"ptitle") || abbrevph(g, r)) return r;
  }
  return nullptr;
}

// A title written in lower case reads as a proper noun with capitals.
void capitalise_title(sgh* g, phrase* r) {
  wordframe* w = r->head;
  if (w->cit && Lizlower(w->cit[0])) w->cit = Mwcapitalize(SR(g), w->cit);
  if (w->sense && Lizlower(w->sense[0])) w->sense = Mwcapitalize(SR(g), w->sense);
  Delffea(g, &r->fea, a_cn);
  Addffea(g, &r->fea, a_propn);
  Feacpy(&w->fea, &r->fea);
}
#else
phrase* namereading(sgh* g, int p, phrase* const* names) {
  for (list* l = *cw_wphs(g, p); l; l = l->next) {
    phrase* r = ph(l);
    if (Isa(g, r, L"h") && !badpropph(g, r, p, names) &&
        (Isa(g, r, L"gname") || Isa(g, r, L"sname") || Isa(g, r, L"title")))
      return r;
    if (Isa(g, r, L"ptitle")) return r;
  }
  return nullptr;
}
#endif

// Title rule at i; answers the next i, or 0 to try the given-name rule.
int titlerule(sgh* g, int i, phrase* const* names) {
  int n = cw_n(g);
  phrase* p = names[i];
  if (Hasffea(g, &p->fea, a_pl) && !wchart(g)->lcseg) return 0;
#ifdef QX_SRC_ES
  if (cw_after(g, i)) return 0;  // the English rule joins across a token
#endif
  phrase* q = names[i + 1];
  phrase* first = cw_first(g, i + 1);
  if (!q) {
    if (first && caphead(first) && !isnounf(g, first, a_pron) && feapos(&first->fea) != a_verb &&
        feapos(&first->fea) != a_det) {
      cw_only(g, i, p);
      propnonly(g, i + 1);
      return i + 2;
    }
    return i + 1;
  }
  if (Isa(g, q, L"gname")) {
    keepnames(g, i, 2, names);
    if (i + 1 < n && names[i + 2] && Isa(g, names[i + 2], L"sname")) {
      keepnames(g, i + 2, 1, names);
      return i + 3;
    }
    phrase* third = i + 1 < n ? cw_first(g, i + 2) : nullptr;
    if (third && caphead(third)) {
      propnonly(g, i + 2);
      return i + 3;
    }
    return i + 2;
  }
  if (Isa(g, q, L"sname")) {
    keepnames(g, i, 2, names);
    return i + 2;
  }
  if (first && caphead(first)) {
    cw_only(g, i, p);
    propnonly(g, i + 1);
    return i + 2;
  }
  return i + 1;
}

// Given-name rule at i; answers the next i.
int gnamerule(sgh* g, int i, phrase* const* names) {
  phrase* p = names[i];
  phrase* q = names[i + 1];
#ifdef QX_SRC_ES
  phrase* r = i + 1 < cw_n(g) ? names[i + 2] : nullptr;
  if (q && r && (Isa(g, q, L"gname") || abbrevph(g, q)) && Isa(g, r, L"sname")) {
    keepnames(g, i, 3, names);
    return i + 3;
  }
#endif
  if (q && Isa(g, q, L"sname")) {
    keepnames(g, i, 2, names);
    return i + 2;
  }
#ifdef QX_SRC_ES
  if (wchart(g)->lcseg && haswpcnoun(g, i + 1)) {
    list* a = cw_after(g, i);
    if (a && static_cast<token*>(a->p)->id == stok::comma) return i + 1;
#else
  if (wchart(g)->lcseg && caphead(cw_first(g, i + 1))) {
#endif
    cw_only(g, i, p);
    propnonly(g, i + 1);
    return i + 2;
  }
  return i + 1;
}

}  // namespace

int badpropph(sgh* g, const phrase* p, int pos, phrase* const* names) {
  if (!p) return 0;
  if (weqs(p->head->cit, "I")) return 1;
  return isnounf(g, p, a_cn) && pos >= 2 && names[pos - 1] && Lbpunc(g, stok::hyphen, p);
}

int humnames(sgh* g) {
  int n = cw_n(g);
  phrase* names[kMaxWords + 2] = {};
  for (int p = 1; p <= n; ++p) {
    phrase* r = namereading(g, p, names);
    names[p] = r;
#ifdef QX_SRC_ES
    if (r && Isa1(g, r, L"title") && !sgflag(g, SG_rvk)) capitalise_title(g, r);
#endif
  }
  for (int i = 1; i <= n;) {
    phrase* p = names[i];
    if (!p) {
      ++i;
      continue;
    }
    if (i < n && badpropph(g, cw_first(g, i + 1), i + 1, names)) {
      ++i;
      continue;
    }
    int next = 0;
    if (istitle(g, p) && i < n) next = titlerule(g, i, names);
    if (!next && Isa(g, p, L"gname") && i < n) next = gnamerule(g, i, names);
    i = next ? next : i + 1;
  }
  return 1;
}

namespace {

int badreading(sgh* g, phrase* r, int p) {
  static const wchar_t* const kTypes[] = {L"hlanguage", L"st_people", L"st_religion", L"st_discipline",
                                          L"mmeas",     L"wmeas",     L"emeas",       L"cmeas"};
  if (r->lb < r->rb - 1) return 1;
  if (r->head->cit && Lizupper(r->head->cit[0])) return 1;
  if (feapos(&r->fea) == a_noun)
    for (int f : {a_propn, a_pron, a_tma, a_propcn, a_meas})
      if (Hasffea(g, &r->fea, f)) return 1;
#ifdef QX_SRC_ES
  if (istitle(g, r)) return 1;
#else
  if (Isa(g, r, L"title")) return 1;
#endif
  for (cst t : kTypes)
    if (Isa(g, r, t)) return 1;
  if (eslot(r, a_nid)) {
    phrase* prev = p > 1 ? cw_first(g, p - 1) : nullptr;
    if (p == 1 || !prev || !isnounf(g, prev, a_propn)) return 1;
  }
  return 0;
}

}  // namespace

int badpropnize(sgh* g, int p) {
  token* t = cw_tok(g, p);
  list* l = *cw_wphs(g, p);
  if (!t || !t->word || !Lizupper(t->word[0]) || !l) return 1;
#ifdef QX_SRC_ES
  if (wchart(g)->capsw) return 0;
#endif
  for (; l; l = l->next)
    if (badreading(g, ph(l), p)) return 1;
  return 0;
}

}  // namespace qx
