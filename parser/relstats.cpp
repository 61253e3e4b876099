// The console's corpus statistics of a best parse: relations between words
// (filler<slot<link<head), the words with their categories, and the
// predications (a word with what fills each slot of its frame).
#include <cstdio>
#include <cwchar>
#include <string>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/hash.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/wstr.h"
#include "lexicon/lexset.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/parser.h"
#include "parser/pwchart.h"
#include "parser/pwords.h"

namespace qx {

namespace {

bool cord(sgh* g, const phrase* p) { return p && Hasffea(g, &p->fea, a_cord); }
bool pos(const phrase* p, int at) { return p && feapos(&p->fea) == at; }
cst cit(const phrase* p) { return p && p->head && p->head->cit ? p->head->cit : L""; }
cst sense(const phrase* p) { return p && p->head && p->head->sense ? p->head->sense : L""; }
bool among(cst s, std::initializer_list<const wchar_t*> l) {
  for (const wchar_t* x : l)
    if (!std::wcscmp(s, x)) return true;
  return false;
}
// The English lexicon names the copula's sense "be1".
bool isbe(cst s) { return among(s, {L"be", L"be1"}); }
bool auxsense(cst s) {
  return isbe(s) || among(s, { L"do1", L"have_perf", L"will1", L"can1", L"may1", L"shall1", L"must1"});
}
bool pronounlike(cst s) { return among(s, {L"it", L"this", L"itself"}); }

// The filler of p's modifier in slot s (option o, 0 any), or null.
phrase* modfill(const phrase* p, int s, int o = 0) {
  for (list* side : {p->lmods, p->rmods})
    for (list* l = side; l; l = l->next) {
      mod* m = static_cast<mod*>(l->p);
      if (m->slotat == s && (!o || m->optat == o)) return m->ph;
    }
  return nullptr;
}
// White space in a citation form gets a backslash before it.
std::wstring escaped(cst s) {
  std::wstring o;
  for (; *s; ++s) {
    if (*s == L' ' || *s == L'\t' || *s == L'\n') o += L'\\';
    o += *s;
  }
  return o;
}

bool hasmod(const phrase* p, int s, int o = 0) { return modfill(p, s, o) != nullptr; }

// The option a phrase fills its mother's slot with, through the net.
cst optname(sgh* g, const phrase* f) {
  int n = f && f->head ? f->head->wid : 0;
  return n >= 1 && n < kNetNodes && pnet(g)->ph[n] == f ? atint_st(g, pnet(g)->opt[n]) : L"";
}

bool filtered(CorpusStats* cs, int at) {
  if (!cs->slotfilter) return true;
  for (int i = 0; i < cs->nslotfilter; ++i)
    if (cs->slotfilter[i] == at) return true;
  return false;
}

int updtablex(sgh* g, const std::wstring& key, const phrase* on) {
  CorpusStats* cs = g->corpus;
  if (sgflag(g, SG_seglexstat)) {
    int n = on && on->head ? on->head->wid : 0;
    if (n >= 1 && n < kNetNodes) pnet(g)->stats[n] = Mklist(PR(g), Mkst(SR(g), key.c_str()), pnet(g)->stats[n]);
    return 1;
  }
  if (!cs->rel) return 0;
  ihnode* k = ihlookup(key.c_str(), cs->rel);
  if (ihinsert(key.c_str(), k ? k->val + 1 : 1, cs->rel)) return 1;
  std::fprintf(stderr, "*** makelexstat: Could not insert count.\n");
  cs->collectrel = 0;
  return 0;
}

int minclexstat(sgh* g, phrase* H, std::wstring w, int s, cst o, phrase* F) {
  CorpusStats* cs = g->corpus;
  static const int kSlots[] = {a_subj, a_obj, a_comp, a_iobj, a_vadv, a_nadj, a_nnoun, a_nobj, a_aobj, a_avobj};
  bool slotok = false;
  for (int x : kSlots) slotok = slotok || x == s;
  if (!slotok) return 0;
  if (pos(H, a_verb) && !among(o, {L"n", L"p", L"lo", L"pt", L"agent", L"log", L"av"})) return 0;
  if (pronounlike(w.c_str()) || cord(g, F) || cord(g, H)) return 0;
  if ((pos(F, a_verb) && auxsense(sense(F))) || (pos(H, a_verb) && auxsense(sense(H)))) return 0;
  std::wstring f, l;
  bool linked = false;
  phrase* G = nullptr;
  if (pos(F, a_prep)) {
    if (!(G = modfill(F, a_objprep))) return 0;
    l = cit(F), linked = true;
  } else if (pos(F, a_infto) || pos(F, a_thatconj)) {
    if (!(G = modfill(F, pos(F, a_infto) ? a_tocomp : a_thatcomp))) return 0;
  }
  if (G) {
    if (cord(g, G) || (pos(G, a_noun) && Hasffea(g, &G->fea, a_num))) return 0;
    f = cit(G);
  } else {
    f = pos(F, a_noun) && Hasffea(g, &F->fea, a_num) ? L"num" : cit(F);
  }
  if (!linked) l = o;
  if (f.find(L' ') != std::wstring::npos || pronounlike(f.c_str())) return 0;
  if (!txokay(g, f.c_str(), 1) || !txokay(g, w.c_str(), 1)) return 0;
  std::wstring slot = atint_st(g, s), head = w;
  phrase* mirror = H;
  if (pos(H, a_verb)) {
    phrase* X = modfill(H, a_comp, a_pt);
    if (!X) X = modfill(H, a_comp, a_lo);
    if (X && !Hasffea(g, &X->fea, a_ri1) && !Hasffea(g, &X->fea, a_le1) && (pos(X, a_prep) || pos(X, a_adv))) {
      head = w = w + L":" + cit(X);
    } else if ((X = modfill(H, a_obj, a_p)) && Hasffea(g, &X->fea, a_ri1) && !Hasffea(g, &X->fea, a_le1)) {
      head = w + L"#" + cit(X);
      if (s == a_obj) l = L"n";
    } else if (!hasmod(H, a_obj) && !Hasffea(g, &H->fea, a_vpass) &&
               ((X = modfill(H, a_comp, a_p)) || (X = modfill(H, a_comp, a_lo))) && Hasffea(g, &X->fea, a_ri1) &&
               !Hasffea(g, &X->fea, a_le1)) {
      head = w + L"#" + cit(X);
      mirror = X;
      if (s == a_comp) slot = L"obj", l = L"n";
    }
  }
  if (filtered(cs, s) && !updtablex(g, f + L"<" + slot + L"<" + l + L"<" + head, G ? G : F)) return 0;
  if ((cs->symmetry || sgflag(g, SG_seglexstat)) && filtered(cs, -s))
    return updtablex(g, head + L"<~" + slot + L"<" + l + L"<" + f, mirror);
  return 1;
}

// Depth first over the phrase tree: the phrase, its left then its right
// modifiers' fillers.
void words(sgh* g, phrase* P, phrase* top) {
  CorpusStats* cs = g->corpus;
  if (!P || !cs->lexstat) return;
  bool skip = cord(g, P) || (pos(P, a_noun) && Hasffea(g, &P->fea, a_num)) || !*cit(P) ||
              (Isa(g, P, L"notfnd") && P->head->rb - P->head->lb == 1);
  std::wstring form = cit(P);
  if (!skip && cs->lexes && inlexes(g, form.c_str(), cs->lexes)) skip = true;
  if (!skip) {
    std::wstring key = form;
    if (cs->lexstat != 2) {
      int p = feapos(&P->fea);
      std::wstring tag = atint_st(g, p);
      if (cs->vocabmode && p == a_verb) tag = L"v";
      if (cs->vocabmode && p == a_noun)
        tag = Hasffea(g, &P->fea, a_propn) ? L"propn"
              : Hasffea(g, &P->fea, a_pron) ? L"pron"
              : Hasffea(g, &P->fea, a_num)  ? L"num"
                                             : L"n";
      key += L"<" + tag;
    }
    ihnode* k = cs->counts ? ihlookup(key.c_str(), cs->counts) : nullptr;
    if (!cs->counts || !ihinsert(key.c_str(), k ? k->val + 1 : 1, cs->counts)) {
      std::fprintf(stderr, "*** makelexstat: Could not insert count.\n");
      cs->lexstat = 0;
      return;
    }
  }
  for (list* side : {P->lmods, P->rmods})
    for (list* l = side; l; l = l->next) words(g, static_cast<mod*>(l->p)->ph, top);
}

void predgroup(sgh*, std::wstring& key, cst slot, cst link, const phrase* w) {
  key += L"(";
  key += slot;
  key += L" ";
  key += link;
  key += L" ";
  key += w ? escaped(cit(w)) : L"u";
  key += L")";
}

}  // namespace

void inclexstat(sgh* g, phrase* P) {
  CorpusStats* cs = g->corpus;
  if (!cs || !P || pos(P, a_incomplete)) return;
  Net* net = pnet(g);
  for (int n = 1; n <= kMaxWords && (cs->collectrel || sgflag(g, SG_seglexstat)); ++n) {
    phrase* H = net->ph[n];
    if (!H || cord(g, H) || !H->head || H->head->wid != n) continue;
    for (list* e = H->head->frame; e; e = e->next) {
      slotph* sp = static_cast<slotph*>(e->p);
      if (sp->ph && !cord(g, sp->ph)) minclexstat(g, H, cit(H), sp->sl->slotat, optname(g, sp->ph), sp->ph);
    }
    int s = net->slot[n], m = net->mother[n];
    if ((s == a_nadj || s == a_nnoun || s == a_vadv) && m > 0 && m < kNetNodes && net->ph[m])
      minclexstat(g, net->ph[m], cit(net->ph[m]), s, atint_st(g, net->opt[n]), H);
  }
}

void winclexstat(sgh* g, phrase* P) {
  if (g->corpus && P && !pos(P, a_incomplete)) words(g, P, P);
}

void predstat(sgh* g, phrase* P) {
  CorpusStats* cs = g->corpus;
  if (!cs || !cs->preds || !cs->predtab || !P || pos(P, a_incomplete)) return;
  Net* net = pnet(g);
  for (int n = 1; n <= kMaxWords; ++n) {
    phrase* H = net->ph[n];
    if (!H || !H->head || H->head->wid != n || cord(g, H)) continue;
    if (!pos(H, a_noun) && !pos(H, a_verb) && !pos(H, a_adj)) continue;
    cst sn = sense(H);
    if (isbe(sn)) {
      if (hasmod(H, a_auxcomp) || hasmod(H, a_pred, a_en) || hasmod(H, a_pred, a_ing)) continue;
    } else if (pos(H, a_verb) && auxsense(sn)) {
      continue;
    }
    bool ok = H->head->frame != nullptr, filled = false;
    for (list* e = H->head->frame; e && ok; e = e->next) {
      phrase* f = static_cast<slotph*>(e->p)->ph;
      if (!f) continue;
      filled = true;
      ok = f->head && f->head->wid >= 1 && f->head->wid <= kMaxWords && !cord(g, f) &&
           !(pos(f, a_prep) && cord(g, modfill(f, a_objprep)));
    }
    if (!ok || !filled) continue;
    std::wstring key = escaped(cit(H));
    for (list* e = H->head->frame; e; e = e->next) {
      slotph* sp = static_cast<slotph*>(e->p);
      cst slot = atint_st(g, sp->sl->slotat);
      phrase* f = sp->ph;
      if (!f) {
        bool you = sp->sl->slotat == a_subj && pos(H, a_verb) && Hasffea(g, &H->fea, a_vimpr);
        key += L"(";
        key += slot;
        key += you ? (cs->predsem ? L" n h" : L" n you") : L" u";
        key += L")";
      } else if (pos(f, a_prep)) {
        predgroup(g, key, slot, cit(f), modfill(f, a_objprep));
      } else if (pos(f, a_infto)) {
        predgroup(g, key, slot, L"inf", modfill(f, a_tocomp));
      } else {
        predgroup(g, key, slot, optname(g, f), f);
      }
    }
    ihnode* k = ihlookup(key.c_str(), cs->predtab);
    if (!ihinsert(key.c_str(), k ? k->val + 1 : 1, cs->predtab)) {
      std::fprintf(stderr, "*** getpreds: Could not insert count.\n");
      cs->preds = 0;
      return;
    }
  }
}

}  // namespace qx
