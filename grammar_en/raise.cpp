// Which open slots of an English filler move up into the phrase it helps
// to make: the complements of raising fillers, and the one object-like
// slot a predicate may leave for its head.
#include <cwchar>

#include "base/atname.h"
#include "base/chart.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/tokrec.h"
#include "grammar_en/ensyn.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/parser.h"
#include "parser/slotacc.h"

namespace qx {

namespace {

// A null phrase gives -1 rather than a part of speech, so callers can compare the result without a
// null test.
int pos(const phrase* p) { return p ? feapos(&p->fea) : -1; }
bool has(sgh* g, const phrase* p, int a) { return p && Hasffea(g, &p->fea, a); }
// Tells a slot of the phrase's own head word from one that came up from a filler inside it.
bool owned(const slot* s, const phrase* p) { return p && p->head && s->owner == p->head->wid; }
bool sense_is(const phrase* p, const wchar_t* w) {
  return p && p->head && p->head->sense && !std::wcscmp(p->head->sense, w);
}
bool particle(sgh* g, const phrase* f) { return pos(f) == a_prep && has(g, f, a_partf); }
// The new slot takes 0 in place of the obligatory mark, and the original stays as it was.
slot* loose(sgh* g, const slot* s) {
  return mksloto(g, s->slotat, s->owner, s->w3, s->datum, 0, s->opts, s->ftest);
}
// The tail points at the link to fill next, so slots keep their order and the first one needs no
// special case.
void push(sgh* g, list*** tail, slot* s) {
  **tail = Mklist(PR(g), s, nullptr);
  *tail = &(**tail)->next;
}
// A by-phrase agent that is itself complete.
bool agent(sgh* g, const phrase* p) {
  phrase* x = nullptr;
  return rmodoptph(p, a_subj, a_agent, &x) && !has(g, x, a_ri1);
}
bool vipass_verb(sgh* g, const phrase* p) { return pos(p) == a_verb && has(g, p, a_vipass); }

}  // namespace

// Each slot is pushed, dropped by a continue, or breaks out to the obligatory test below. Success
// may come with an empty list; failure leaves the output null.
int Raiseslots(sgh* g, slot* sl, int optat, phrase* f, phrase* h, list** out) {
  if (out) *out = nullptr;
  if (!g || !f) return 0;
  list* raised = nullptr;
  list** tail = &raised;
  bool subj = false;
  int sat = sl ? sl->slotat : -1;
  for (const list* l = f->slots; l; l = l->next) {
    slot* s = static_cast<slot*>(l->p);
    if (!s) continue;
    switch (s->slotat) {
      case a_objprep:
        // Under a_pt a particle's object slot is dropped even when obligatory, because this skips
        // the test below.
        if (optat == a_pt && particle(g, f)) continue;
        push(g, &tail, (optat == a_lo || optat == a_ppt) && particle(g, f) ? loose(g, s) : s);
        continue;
      case a_obj:
        // Without either option the slot is dropped if optional and fails the phrase if
        // obligatory.
        if (hasopt(s, a_n) || hasopt(s, a_p)) {
          push(g, &tail, s);
          continue;
        }
        break;
      case a_comp:
        if (hasopt(s, a_lo) || hasopt(s, a_p) || hasopt(s, a_n)) {
          push(g, &tail, s);
          continue;
        }
        break;
      case a_pred: push(g, &tail, s); continue;
      case a_subj:
        // A clause filling obj may raise its subject unless the head has a_thatcpref. Elsewhere
        // the filler's own subject stays behind. A second raised subject fails the phrase.
        if (sat == a_obj && (optat == a_fin || optat == a_thatc)) {
          if (has(g, h, a_thatcpref)) return 0;
        } else if (owned(s, f)) {
          continue;
        }
        if (subj) return 0;
        subj = true;
        push(g, &tail, s);
        continue;
      default: break;
    }
    if (s->oblig) return 0;
    if (s->slotat == a_auxcomp && pos(f) == a_verb && has(g, f, a_ving) && sense_is(f, L"have_perf")) return 0;
  }
  if (out) *out = raised;
  return 1;
}

// The early return is a success with an empty list, and it skips the obligatory test that
// Raiseslots makes.
int Eraiseslots(sgh* g, slot* sl, int optat, phrase* f, phrase* h, list** out) {
  if (out) *out = nullptr;
  if (!g || !f) return 0;
  int lp = g->chart.lastpunct;
  bool endpunct = lp == stok::colon || lp == stok::sccolon || lp == stok::hyphen;
  int p = pos(f);
  bool clauseword = p == a_prep || p == a_subconj || p == a_infto || p == a_thatconj;
  // A phrase cut off by a closing colon or hyphen keeps its gap to itself.
  if (f->rb >= g->chart.nwords && endpunct && clauseword) return 1;
  return Raiseslots(g, sl, optat, f, h, out);
}

int Satfillraise(sgh* g, phrase* p, list** out, double* cost) {
  if (out) *out = nullptr;
  if (!g || !p) return 0;
  if (!p->slots) return vipass_verb(g, p);
  slot* taken = nullptr;
  list* raised = nullptr;
  bool early = false;
  for (const list* l = p->slots; l && !early; l = l->next) {
    slot* s = static_cast<slot*>(l->p);
    if (!s) continue;
    if (taken && taken->slotat == a_obj) {
      if ((s->slotat == a_iobj || s->slotat == a_comp) && extobjslot(g, a_en, s, p) && !agent(g, p)) {
        early = true;
        continue;
      }
      if (s->slotat == a_objprep || s->slotat == a_comp) {
        raised = Mklist(PR(g), s, nullptr);
        continue;
      }
    }
    // A later candidate replaces an optional one: an optional iobj followed by a usable obj leaves
    // obj taken. An obligatory one is not replaced.
    if ((!taken || !taken->oblig) && extobjslot(g, a_en, s, p)) {
      bool ok = s->slotat == a_obj ? owned(s, p) : s->slotat == a_objprep ? !agent(g, p) : true;
      if (ok) {
        taken = s;
        continue;
      }
    }
    if (s->oblig) return 0;
  }
  if (early) {
    if (out) *out = Mklist(PR(g), taken->oblig ? loose(g, taken) : taken, nullptr);
    return 1;
  }
  if (taken && taken->slotat == a_obj && owned(taken, p) && cost && Isa0(g, p, L"supportw") &&
      hasopt(taken, a_n) && !hasfreeopt(taken, a_n))
    *cost += pst(g) ? pst(g)->supreward : 1.0;
  if (!taken) return vipass_verb(g, p);
  // A slot kept after obj rises in its place, obj then being the gap used up here.
  if (out) *out = raised ? raised : Mklist(PR(g), taken, nullptr);
  return 1;
}

}  // namespace qx
