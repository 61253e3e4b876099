// Which open slots an English phrase may keep for an extracted or passive
// object, and still count as satisfied.
#include <cwchar>

#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/sgh.h"
#include "grammar_en/ensyn.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/parser.h"
#include "parser/slotacc.h"

namespace qx {

namespace {

bool owned(const slot* s, const phrase* p) { return p->head && s->owner == p->head->wid; }

bool cite_is(const phrase* p, const wchar_t* w) { return p->head && p->head->cit && !std::wcscmp(p->head->cit, w); }

// A verb of an impersonal passive stands without any open slot taken.
bool vipass_verb(sgh* g, const phrase* p) { return feapos(&p->fea) == a_verb && Hasffea(g, &p->fea, a_vipass); }

// An obj slot that asks for a noun phrase only through a preposition or a
// test earns the support word its reward.
void support_reward(sgh* g, phrase* p, const slot* obj, double* cost) {
  if (!obj || !cost || !Isa0(g, p, L"supportw")) return;
  if (hasopt(obj, a_n) && !hasfreeopt(obj, a_n)) *cost += pst(g) ? pst(g)->supreward : 1.0;
}

}  // namespace

int extobjslot(sgh*, int mode, const slot* s, const phrase* p) {
  if (!s || !p) return 0;
  bool en = mode == a_en;
  switch (s->slotat) {
    case a_obj:
      if (!hasopt(s, a_n)) return 0;
      return !en || (!hasrmodopt(p, a_iobj, a_n) && !hasrmodopt(p, a_comp, a_io));
    case a_iobj: return hasopt(s, a_n);
    case a_comp: return hasopt(s, a_io);
    case a_objprep: return !en || (!hasrmodopt(p, a_obj, a_n) && !hasrmodopt(p, a_iobj, a_n));
    case a_pred: return mode == 1;
    default: return 0;
  }
}

int satisfill(sgh* g, int mode, phrase* p, slot** out, double* cost) {
  if (out) *out = nullptr;
  if (!p) return 0;
  bool found = false, obligfound = false;
  slot* obj = nullptr;
  for (const list* l = p->slots; l; l = l->next) {
    slot* s = static_cast<slot*>(l->p);
    if (!s) continue;
    bool ext = !obligfound && extobjslot(g, mode, s, p) && (mode <= 1 || s->slotat != a_obj || owned(s, p));
    if (ext) {
      if (out) *out = s;
      found = true;
      if (s->oblig) obligfound = true;
      if (s->slotat == a_obj) obj = s;
      continue;
    }
    if (mode == 1 && s->slotat == a_auxcomp && owned(s, p) && cite_is(p, L"can")) {
      if (out) *out = s;
      found = true;
      continue;
    }
    if (s->oblig) return 0;
    if (s->slotat == a_subj && !owned(s, p)) return 0;
  }
  support_reward(g, p, obj, cost);
  return found ? 1 : vipass_verb(g, p);
}

int satorfill(sgh* g, phrase* p) {
  if (!p) return 0;
  bool obligseen = false;
  for (const list* l = p->slots; l; l = l->next) {
    const slot* s = static_cast<const slot*>(l->p);
    if (!s) continue;
    if (!obligseen && extobjslot(g, 0, s, p)) {
      if (s->oblig) obligseen = true;
      continue;
    }
    if (s->oblig) return 0;
    if (s->slotat == a_subj && !owned(s, p)) return 0;
  }
  return 1;
}

}  // namespace qx
