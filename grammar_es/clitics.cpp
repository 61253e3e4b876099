// Clitic pronouns and slot raising: an enclitic fills an object slot of
// its verb; the open slots of a non-finite or clausal complement are
// carried up, dropped, or make the fill fail; a proclitic climbs into the
// raised object slot of the complement (lo quiero ver).
#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/tokrec.h"
#include "grammar_es/esrules.h"
#include "grammar_es/esutil.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/parser.h"
#include "parser/slotacc.h"

namespace qx {

using namespace es;

namespace {


// An appending list builder over pointer storage.
struct Lb {
  sgh* g;
  list* head = nullptr;
  // Holds the address of the link to write next, which is head itself while the list is empty, so
  // push needs no special case. A copied builder would still write into the original's list, so
  // pass it by reference.
  list** tail = &head;
  explicit Lb(sgh* gg) : g(gg) {}
  void push(void* p) {
    *tail = Mklist(PR(g), p, nullptr);
    tail = &(*tail)->next;
  }
};

slot* S(const list* l) { return static_cast<slot*>(l->p); }
mod* Md(const list* l) { return static_cast<mod*>(l->p); }

// The clitic's option for slot x: n, else rflx for a reflexive; 0 none.
int clopt(sgh* g, slot* x, phrase* c, phrase* v) {
  // The plain option wins even for a reflexive pronoun; rflx is tried only when n fails.
  if (opttest(g, x, a_n, c, v)) return a_n;
  if (opttest(g, x, a_rflx, c, v) && ph(g, c, a_reflprn)) return a_rflx;
  return 0;
}

}  // namespace

// The caller carries placed from one enclitic to the next. The result is a new phrase with the
// filled slot removed and the clitic put first among the right modifiers; v is not changed, and
// out is written only on success.
int clfill(sgh* g, int, phrase* v, phrase* c, phrase** out, int* placed) {
  if (!v || !c || !out || !placed) return 0;
  const feaset* cf = &c->fea;
  Lb open(g);
  mod* m = nullptr;
  for (const list* l = v->slots; l; l = l->next) {
    slot* x = S(l);
    // Once m is set no further slot is a candidate, so one clitic fills one slot and the remaining
    // slots are copied in order.
    bool cand = !m && ((x->slotat == a_obj && has(g, cf, a_acc)) ||
                       (x->slotat == a_iobj && (has(g, cf, a_reflprn) || has(g, cf, a_dat))));
    int opt = cand ? clopt(g, x, c, v) : 0;
    if (opt) {
      m = mkmod(g, x->slotat, x->datum, opt, cf, c);
      *placed = 1;
      continue;
    }
    open.push(x);
  }
  if (!m) {
    // A clitic that fits no slot may attach as vdat only while no slot has yet been filled by a
    // clitic; after that it makes the fill fail.
    if (*placed) return 0;
    m = mkmod(g, a_vdat, nullptr, a_n, cf, c);
  }
  *out = mkphrase(g, v->head, &v->fea, v->extra, open.head, v->lmods, Mklist(PR(g), m, v->rmods), v->eval, v->cost,
                  v->sizecost, v->lb, v->rb);
  return 1;
}

namespace {

bool partprep(sgh* g, phrase* f) { return Posfea(g, f, a_prep, a_partf); }

// The subject slot x of f: raisable or not; -1 makes the fill fail.
int subjraise(sgh* g, int sa, int optat, slot* x, phrase* f, phrase* h) {
  if (sa == a_obj && (optat == a_fin || optat == a_thatc)) return Posfea(g, h, a_verb, a_thatcpref) ? -1 : 1;
  if (sa == a_thatcomp) return 1;
  // In other contexts a subject rises only if it came from a deeper head; f's own subject is
  // dropped.
  return x->owner != hid(f) ? 1 : 0;
}

}  // namespace

int Raiseslots(sgh* g, slot* sl, int optat, phrase* f, phrase* h, list** added) {
  if (!f) return 0;
  int sa = sl ? sl->slotat : 0;  // fillers tried on their own pass no slot record
  Lb out(g);
  bool subjdone = false;
  for (const list* l = f->slots; l; l = l->next) {
    slot* x = S(l);
    int xa = x->slotat;
    // With a partitive preposition, pt drops the slot, while lo and ppt carry up a copy that is no
    // longer obligatory. In other cases the same record is passed up.
    if (xa == a_objprep) {
      if (optat == a_pt && partprep(g, f)) continue;
      if ((optat == a_lo || optat == a_ppt) && partprep(g, f))
        out.push(mkslot(g, a_objprep, x->owner, x->datum, 0, x->opts, x->ftest));
      else
        out.push(x);
      continue;
    }
    if ((xa == a_obj && (hasopt(x, a_n) || hasopt(x, a_rflx) || hasopt(x, a_p))) ||
        (xa == a_iobj && (hasopt(x, a_n) || hasopt(x, a_rflx))) ||
        (xa == a_comp && (hasopt(x, a_lo) || hasopt(x, a_p))) || xa == a_pred) {
      out.push(x);
      continue;
    }
    // Subjects leave the loop before the obligatory test, so one that is not raised is dropped
    // without failing the fill. Outside the agent case only the first raisable subject goes up.
    if (xa == a_subj) {
      int r = subjraise(g, sa, optat, x, f, h);
      if (r < 0) return 0;
      if (optat == a_agent && (sa == a_auxcomp || sa == a_pred)) {
        out.push(x);
      } else if (r && !subjdone) {
        out.push(x);
        subjdone = true;
      }
      continue;
    }
    if (sa == a_auxcomp && xa == a_comp && hasopt(x, a_pinf)) {
      out.push(x);
      continue;
    }
    // What reaches this point cannot rise: an optional slot is dropped, an obligatory one rejects
    // the filler.
    if (x->oblig) return 0;
  }
  if (added) *added = out.head;
  return 1;
}

int Eraiseslots(sgh* g, slot* sl, int optat, phrase* f, phrase* h, list** added) {
  if (!f) return 0;
  int lp = lastpunct(g);
  int p = pos(f);
  // A function word at the end of the segment, before one of these marks, may stand without its
  // complement, so its open slots neither rise nor cause failure.
  if (f->rb >= nwords(g) && (lp == stok::colon || lp == stok::sccolon || lp == stok::hyphen) &&
      (p == a_prep || p == a_subconj || p == a_infto || p == a_thatconj)) {
    if (added) *added = nullptr;
    return 1;
  }
  return Raiseslots(g, sl, optat, f, h, added);
}

namespace {

// Moves clitic record m into the slots of r it fits; appends the new
// records to out. 0 when it fits none.
int moveclitic(sgh* g, mod* m, phrase* f, list** r, Lb& out) {
  if (!*r) return 0;
  phrase* c = m->ph;
  const feaset* cf = &m->fea;
  bool nextverb = Rbnextpos(g, c, a_verb);
  bool hasobj = rmodslotopt(f, a_obj, a_n) || rmodslotopt(f, a_obj, a_thatc) || rmodslotopt(f, a_obj, a_wh);
  bool placed = false;
  Lb rest(g);
  for (const list* l = *r; l; l = l->next) {
    slot* x = S(l);
    // Before a verb and with no object in f, one clitic may fill two slots, but the second only
    // through a free rflx option. A clitic marked accusative and dative that took obj by n leaves
    // an iobj offering only n open.
    int opt = (!placed || !nextverb || hasobj) && hasfreeopt(x, a_n) ? a_n : hasfreeopt(x, a_rflx) ? a_rflx : 0;
    bool into = false;
    if (opt && nextverb && hasobj) {
      into = x->slotat == a_iobj && has(g, cf, a_dat);
    } else if (opt && nextverb) {
      into = (x->slotat == a_obj && has(g, cf, a_acc)) || (x->slotat == a_iobj && has(g, cf, a_dat));
    } else if (opt && !placed) {
      into = (x->slotat == a_iobj && has(g, cf, a_dat)) || (x->slotat == a_obj && !has(g, cf, a_dat));
    }
    if (!into) {
      rest.push(x);
      continue;
    }
    out.push(mkmod(g, x->slotat, x->datum, opt, cf, c));
    placed = true;
  }
  if (!placed) return 0;
  *r = rest.head;
  return 1;
}

bool holds(const list* mods, int slotat) {
  for (const list* l = mods; l; l = l->next)
    if (Md(l)->slotat == slotat) return true;
  return false;
}

}  // namespace

int raisetoclitic(sgh* g, slot* sl, int optat, phrase* f, phrase* h, list** lmods, list** rmods, list** added) {
  list* r = nullptr;
  if (!lmods || !rmods || !Raiseslots(g, sl, optat, f, h, &r)) return 0;
  // Left proclitics take priority; the right list is used only when the left has none.
  list** work = holds(*lmods, a_proclitic) ? lmods : holds(*rmods, a_vdat) ? rmods : nullptr;
  if (!work) {
    if (added) *added = r;
    return 1;
  }
  Lb out(g);
  for (const list* l = *work; l; l = l->next) {
    mod* m = Md(l);
    if (m->slotat != a_proclitic && m->slotat != a_vdat) {
      out.push(m);
      continue;
    }
    // Each clitic moved shrinks r, so the next one sees only the slots left over. In "lo quiero
    // ver", "lo" takes the open object of "ver". If one clitic fits nowhere the whole fill fails,
    // with the caller's modifier list still untouched.
    if (!moveclitic(g, m, f, &r, out)) return 0;
  }
  *work = out.head;
  if (added) *added = r;
  return 1;
}

namespace {

// f has a right agent subject whose own features lack ri1.
bool agentsubj(sgh* g, phrase* f) {
  phrase* y = nullptr;
  return rmodoptph(f, a_subj, a_agent, &y) && !ph(g, y, a_ri1);
}

list* only_opt(sgh* g, const slot* x, int optat) {
  for (const list* l = x->opts; l; l = l->next)
    if (static_cast<slotopt*>(l->p)->optat == optat) return Mklist(PR(g), l->p, nullptr);
  return nullptr;
}

}  // namespace

// One if/else chain per open slot: an agent subject is carried up; once
// an object candidate exists, an extractable indirect object or
// complement settles the answer; else the slot may become the candidate.
int Satfillraise(sgh* g, phrase* f, list** added, double* cost) {
  list* none = nullptr;
  if (!added) added = &none;
  *added = nullptr;
  if (!f || !f->slots) return 0;
  slot* cand = nullptr;
  slot* objcand = nullptr;
  for (const list* l = f->slots; l; l = l->next) {
    slot* x = S(l);
    int xa = x->slotat;
    if (xa == a_subj && x->owner == hid(f) && hasopt(x, a_agent)) {
      *added = Mklist(PR(g), mkslot(g, a_subj, x->owner, x->datum, 0, only_opt(g, x, a_agent), x->ftest), *added);
      continue;
    }
    if (cand && cand->slotat == a_obj) {
      // With an object candidate already held, an extractable indirect object or io complement
      // ends the search at once: the object alone is carried up, replacing anything collected so
      // far, and later slots are not checked.
      if ((xa == a_iobj || xa == a_comp) && extobjslot(a_en, x, f) && !agentsubj(g, f)) {
        slot* c = cand;
        // The object is passed up as an optional copy, leaving f's own record as it was; the copy
        // keeps the serial of the original.
        if (c->oblig) {
          c = mkslot(g, c->slotat, c->owner, c->datum, 0, c->opts, c->ftest);
          c->serial = cand->serial;
        }
        *added = Mklist(PR(g), c, nullptr);
        return 1;
      }
      if (xa == a_objprep || xa == a_comp) {
        *added = Mklist(PR(g), x, nullptr);
        continue;
      }
    }
    // A later slot may replace an optional candidate but not an obligatory one, so a second
    // obligatory slot falls through to the failure below.
    if (!(cand && cand->oblig) && extobjslot(a_en, x, f)) {
      bool take = true;
      if (xa == a_obj) take = x->owner == hid(f);
      else if (xa == a_objprep) take = !agentsubj(g, f);
      if (take) {
        cand = x;
        if (xa == a_obj) objcand = x;
        continue;
      }
    }
    if (x->oblig) return 0;
  }
  if (objcand && Isa0(g, f, L"supportw") && hasopt(objcand, a_n) && !hasfreeopt(objcand, a_n) && cost)
    *cost += pst(g) ? pst(g)->supreward : 1.0;
  return cand ? 1 : 0;
}

// At most one obligatory slot may be open, and it must be extractable: a missing object passes, a
// missing object plus a missing objprep does not. A phrase with no slots passes too, unlike in
// sat1isfill.
int satorfill(phrase* f) {
  if (!f) return 0;
  bool allowed = false;
  for (const list* l = f->slots; l; l = l->next) {
    slot* x = S(l);
    if (!x->oblig) continue;
    if (!allowed && extobjslot(0, x, f)) {
      allowed = true;
      continue;
    }
    return 0;
  }
  return 1;
}

int sat1isfill(int optat, phrase* f, slot** gap) {
  if (!f || !f->slots) return 0;
  bool taken = false, obltaken = false;
  for (const list* l = f->slots; l; l = l->next) {
    slot* x = S(l);
    // The last candidate wins until an obligatory one is taken: an optional object followed by an
    // obligatory objprep yields the objprep as gap. When optat is set, an object raised from a
    // deeper head does not count.
    bool cand = !obltaken && extobjslot(optat, x, f) && !(optat && x->slotat == a_obj && x->owner != hid(f));
    if (cand) {
      if (gap) *gap = x;
      taken = true;
      obltaken = x->oblig != 0;
      continue;
    }
    if (x->oblig || (x->slotat == a_subj && x->owner != hid(f))) return 0;
  }
  return taken ? 1 : 0;
}

int extobjslot(int optat, slot* s, phrase* p) {
  if (!s || !p) return 0;
  // Under option en, a nominal object or indirect object already on the right can rule out a gap;
  // other options, including 0, look only at the slot.
  bool en = optat == a_en;
  switch (s->slotat) {
    case a_obj:
      if (!hasopt(s, a_n) && !hasopt(s, a_rflx)) return 0;
      return !en || (!rmodslotopt(p, a_iobj, a_n) && !rmodslotopt(p, a_comp, a_io));
    case a_iobj: return hasopt(s, a_n);
    case a_comp: return hasopt(s, a_io);
    case a_objprep: return !en || (!rmodslotopt(p, a_obj, a_n) && !rmodslotopt(p, a_iobj, a_n));
    default: return 0;
  }
}

}  // namespace qx
