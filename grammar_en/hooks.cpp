// The English grammar's small parser hooks: which left phrases are fronted
// and which slots they may fill, the open slots a filler may leave, the
// pruning class of a phrase, and the valency penalty of a finished parse.
#include <cwchar>

#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/sgh.h"
#include "grammar_en/engram.h"

namespace qx {

namespace {

bool has(sgh* g, const phrase* p, int atom) { return Hasffea(g, &p->fea, atom); }
bool cite_is(const phrase* p, const wchar_t* w) { return p && p->head && p->head->cit && !std::wcscmp(p->head->cit, w); }

// The valency gap's penalty, at each verb phrase that has one.
constexpr double kValencyGap = 0.5;

// A noun-phrase indirect object (or an io complement) among the right
// modifiers, the outermost first.
bool has_io_filler(const phrase* p) {
  for (const list* l = p->rmods; l; l = l->next) {
    const mod* m = static_cast<const mod*>(l->p);
    if ((m->slotat == a_iobj && m->optat == a_n) || (m->slotat == a_comp && m->optat == a_io)) return true;
  }
  return false;
}

// The head word's first obj slot has no filler.
bool obj_unfilled(const phrase* p) {
  if (!p->head) return false;
  for (const list* l = p->head->frame; l; l = l->next) {
    const slotph* e = static_cast<const slotph*>(l->p);
    if (e && e->sl && e->sl->slotat == a_obj) return e->ph == nullptr;
  }
  return false;
}

double mods_valadjust(const list* mods) {
  double v = 0.0;
  for (const list* l = mods; l; l = l->next) v += valadjust(static_cast<const mod*>(l->p)->ph);
  return v;
}

}  // namespace

int extslot(slot* sl, phrase*) {
  if (!sl) return 0;
  switch (sl->slotat) {
    case a_subj: case a_obj: case a_iobj: case a_comp: case a_pred: case a_auxcomp: case a_objprep: return 1;
    default: return 0;
  }
}

// Fronted material before a finite verb: a wh noun phrase, a wh adverb,
// preposition or adjective, or the pronoun "that" when the verb is no
// question.
int xmodifier(sgh* g, phrase* filler, phrase* head) {
  if (!filler || !head || feapos(&head->fea) != a_verb || !has(g, head, a_vfin)) return 0;
  switch (feapos(&filler->fea)) {
    case a_noun:
      if (has(g, filler, a_wh)) return 1;
      return has(g, filler, a_pron) && cite_is(filler, L"that") && !has(g, head, a_q);
    case a_adv: case a_prep: case a_adj: return has(g, filler, a_wh);
    default: return 0;
  }
}

// Only a fronted "that" may also be an ordinary left modifier.
int nonwhxmod(sgh*, phrase* filler) { return cite_is(filler, L"that"); }

int xamodifier(sgh*, int, phrase*, phrase*) { return 0; }

// A particle preposition attached as lo or pt may leave its object open;
// a passive participle (en) its obj slot.
int satixception(sgh* g, phrase* filler, slot* open, int optat) {
  if ((optat == a_lo || optat == a_pt) && filler && feapos(&filler->fea) == a_prep && has(g, filler, a_partf))
    return 1;
  return optat == a_en && open && open->slotat == a_obj;
}

// The part of speech; a verb phrase is told apart further by voice and by
// whether its subject is there.
int evalfeature(sgh* g, const feaset* f) {
  int pos = feapos(f);
  if (pos != a_verb) return pos;
  uint32_t m = ftestmask(g, a_vpass)->w[0] | ftestmask(g, a_vsubj)->w[0];
  return static_cast<int>((f->w[0] & m) | 1u);
}

void cleanfeas(sgh*, int, mod*) {}

double valadjust(const phrase* p) {
  if (!p) return 0.0;
  double v = 0.0;
  if (feapos(&p->fea) == a_verb && p->rmods && has_io_filler(p) && obj_unfilled(p)) v = kValencyGap;
  return v + mods_valadjust(p->lmods) + mods_valadjust(p->rmods);
}

}  // namespace qx
