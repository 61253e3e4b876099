// Parse selection: the greedy cover of partial phrases and the incomplete
// parse built from it, the adjustment of a chosen parse (slot frames,
// control, verb features of conjuncts, reflexives) and the per-parse
// processing that builds the net and calls the session's hooks.
#include <chrono>
#include <cwchar>

#include "base/stopwatch.h"
#include "base/atom.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/wstr.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/parser.h"
#include "parser/ptree.h"
#include "parser/pwchart.h"

namespace qx {

namespace {

int fl(sgh* g, SgFlag f) { return sgflag(g, f); }
phrase* phof(const list* l) { return static_cast<phrase*>(l->p); }
mod* mdof(const list* l) { return static_cast<mod*>(l->p); }

// An atom by name; -1 (never holds) where this library has none.
int A(sgh* g, cst name) {
  int a = 0;
  return lookat(g, name, &a) ? a : -1;
}
bool H(sgh* g, const feaset* f, cst name) { return Hasffea(g, f, A(g, name)) != 0; }
void Add(sgh* g, feaset* f, cst name) { Addffea(g, f, A(g, name)); }
void Del(sgh* g, feaset* f, cst name) { Delffea(g, f, A(g, name)); }
// A null phrase answers false, so the filler searches below can be passed in directly.
bool PF(sgh* g, const phrase* p, int pos, cst f) { return p && feapos(&p->fea) == pos && H(g, &p->fea, f); }
cst cite(const phrase* p) { return p && p->head ? p->head->cit : nullptr; }
bool eq(cst a, cst b) { return a && b && std::wcscmp(a, b) == 0; }

}  // namespace

// Takes the best phrase lying within a..b, then does the same for the stretches to its left and
// right. The pieces cannot overlap, but they are pushed on the list in the order chosen, not in
// text order.
void findbestpartial(sgh* g, int a, int b, list** out) {
  if (a >= b) return;
  PChart* c = pchart(g);
  const GramOps& o = gops(g);
  double best = 10000.0;
  phrase* bp = nullptr;
  for (int r = a + 1; r <= b; ++r)
    for (list* l = c->phs[r].head; l; l = l->next) {
      phrase* p = phof(l);
      // Skips phrases that begin before the stretch and empty ones, whose left boundary equals
      // their right one.
      if (p->lb < a || p->lb == r) continue;
      // The evaluation is handed the address of the phrase's own cost, so the old value is put
      // back after the score is taken, whether or not the phrase passed.
      double saved = p->cost, e = 0.0, w = 0.0;
      if (o.evalphrase(g, 0, a_top, nullptr, a_nop, p, &p->fea, nullptr, &p->fea, nullptr, 1, &p->cost, &e, &w,
                       &p->extra) &&
          o.topeval(g, p)) {
        // Lower is better: a phrase from 2 to 6 with cost 3 scores -3.7 and beats a three-word
        // phrase of cost 0, at -3. One more word covered outweighs up to 10 units of cost.
        double score = (p->lb - r) + 0.1 * p->cost;
        if (score <= best) {  // the later of equal scores wins
          best = score;
          bp = p;
        }
      }
      p->cost = saved;
    }
  // If no phrase qualifies, the stretch stays uncovered, and incomplete_parse steps over the gap.
  if (!bp) return;
  *out = Mklist(PR(g), bp, *out);
  // Both calls work on shorter stretches, as the chosen phrase is not empty, so the recursion
  // ends.
  findbestpartial(g, a, bp->lb, out);
  findbestpartial(g, bp->rb, b, out);
}

phrase* incomplete_parse(sgh* g) {
  int n = g->chart.nwords;
  list* cover = nullptr;
  findbestpartial(g, 0, n, &cover);
  list* rmods = nullptr;
  double sum = 0.0;
  // Puts the pieces in text order by following the boundaries. With pieces 0..2 and 3..5 in five
  // words, b goes 0, 2, 3, 5, the step from 2 to 3 passing an uncovered word.
  for (int b = 0; b < n;) {
    phrase* at = nullptr;
    for (list* l = cover; l && !at; l = l->next)
      if (phof(l)->lb == b) at = phof(l);
    if (!at) {
      ++b;
      continue;
    }
    // Each piece is put in front, so the modifier list runs from the last piece to the first.
    rmods = Mklist(PR(g), mkmod(g, a_u, nullptr, a_nop, &at->fea, at), rmods);
    sum += at->cost;
    b = at->rb;
  }
  st inc = Mkst(SR(g), L"incomplete");
  feaset f{};
  // The statistics functions test for this part of speech and leave such a parse uncounted.
  f.w[0] = a_incomplete;
  // The made-up head takes number n + 1, one past the last word, so it does not clash with a real
  // word, while its span covers the whole segment.
  wordframe* w = mkwordframe(g, n + 1, 0, 0, inc, inc, inc, nullptr, inc, inc, S_t(PR(g), SR(g), inc), &f, nullptr,
                             nullptr, nullptr, 0, n, nullptr, nullptr, nullptr);
  // The parse costs a tenth of its pieces together: costs 2 and 3 give 0.5.
  return mkphrase(g, w, &f, nullptr, nullptr, nullptr, rmods, 0.0, 0.1 * sum, 0.0, 0, n);
}

// ---- The slot-filler association ----

void slotphassoc(sgh* g, list** out, list* datum, phrase* f) {
  // Follows a filler's slot data down to the slots it really fills. An entry whose first datum has
  // the same serial is an end point and is paired with the filler; other entries are descended
  // into, except where the datum is the very list being walked, which would loop without end.
  for (list* l = datum; l; l = l->next) {
    auto* x = static_cast<slot*>(l->p);
    if (!x) continue;
    auto* first = x->datum ? static_cast<slot*>(x->datum->p) : nullptr;
    if (first && first->serial == x->serial) *out = Mklist(PR(g), mkslotph(g, x, f), *out);
    else if (x->datum != datum) slotphassoc(g, out, x->datum, f);
  }
}

namespace {
slot* first_open(const phrase* p, int slotat) {
  // The phrase's own slot list is searched, not the frame of its head word.
  for (list* l = p->slots; l; l = l->next)
    if (static_cast<slot*>(l->p)->slotat == slotat) return static_cast<slot*>(l->p);
  return nullptr;
}
}  // namespace

void headfill(sgh* g, list** out, mod* m, phrase* h) {
  // In "the letter written yesterday" the participle's open object slot is paired with the noun it
  // modifies.
  if (m->slotat != a_nadj || m->optat != a_en) return;
  if (slot* s = first_open(m->ph, a_obj)) *out = Mklist(PR(g), mkslotph(g, s, h), *out);
}

// Collects slot-filler pairs for the whole tree, going down through every modifier. New pairs go
// to the front and assoc_of takes the first match, so for one serial the pair added last is the
// one used.
void mkslotfillassoc(sgh* g, list** out, phrase* p) {
  auto one = [&](mod* m) {
    slotphassoc(g, out, m->datum, m->ph);
    headfill(g, out, m, p);
    if (m->slotat == A(g, L"nrela")) {
      // The head noun fills one open object-like slot of this clause: the last obligatory one, or
      // the last of any if none is obligatory. With an obligatory obj followed by an optional
      // iobj, obj is chosen.
      slot *last = nullptr, *lastob = nullptr;
      for (list* l = m->ph->slots; l; l = l->next) {
        auto* s = static_cast<slot*>(l->p);
        if (s->slotat == a_obj || s->slotat == a_iobj || s->slotat == a_objprep) {
          last = s;
          if (s->oblig) lastob = s;
        }
      }
      if (slot* s = lastob ? lastob : last) *out = Mklist(PR(g), mkslotph(g, s, p), *out);
    }
    mkslotfillassoc(g, out, m->ph);
  };
  for (list* l = p->lmods; l; l = l->next) one(mdof(l));
  for (list* l = p->rmods; l; l = l->next) one(mdof(l));
}

namespace {

phrase* assoc_of(const list* assoc, const slot* s) {
  for (const list* l = assoc; l; l = l->next) {
    auto* e = static_cast<slotph*>(l->p);
    // Slots are matched by serial number and not by address, so the frame's entry and the slot
    // recorded in the tree may be different objects.
    if (e->sl && e->sl->serial == s->serial) return e->ph;
  }
  return nullptr;
}

// Verb features of a conjunct follow the coordination's.
void conjunct_verb(sgh* g, phrase* p, const feaset* mf) {
  feaset* f = &p->fea;
  // An infinitive under an imperative coordination is turned into an imperative outright, and the
  // general rules below are skipped.
  if (H(g, mf, L"vimpr") && H(g, f, L"vinf")) {
    Add(g, f, L"vimpr");
    for (cst n : {L"vfin", L"vpres", L"vpast", L"sg", L"pl", L"vinf", L"ven"}) Del(g, f, n);
    return;
  }
  // The order matters, since the later tests read features already pruned. For a conjunct with
  // vfin, vpres and vinf, a coordination with only vinf leaves it vinf, and one with only vfin
  // leaves it vfin and vpres.
  if (!H(g, mf, L"ven")) Del(g, f, L"ven");
  if (!H(g, mf, L"vinf") && H(g, f, L"vfin")) Del(g, f, L"vinf");
  if (!H(g, mf, L"vfin") && (H(g, f, L"vinf") || H(g, f, L"ven")))
    for (cst n : {L"vfin", L"vpres", L"vpast", L"sg", L"pl"}) Del(g, f, n);
  if (H(g, mf, L"vpass")) Add(g, f, L"vpass");
}

phrase* rmod_filler(const phrase* p, int slotat) {
  for (const list* l = p->rmods; l; l = l->next)
    if (mdof(l)->slotat == slotat) return mdof(l)->ph;
  return nullptr;
}

bool is_type(sgh* g, phrase* p, cst t) { return Isa(g, p, t) != 0; }

}  // namespace

// Walks the tree from the top, refilling word frames and handing down understood arguments: s may
// serve as subject of m's phrase, o as the controller some constructions take instead. Cost
// changes are summed in delta. The association must be complete before the first call.
void adjustmod(sgh* g, list** assoc, const feaset* mf, phrase* s, phrase* o, mod* m, double* delta) {
  phrase* p = m->ph;
  // The modifier's features replace the phrase's before anything else, since every test below
  // reads the phrase.
  p->fea = m->fea;
  bool conj = m->slotat == a_lconj || m->slotat == a_rconj;
  const feaset* down = &p->fea;
  if (conj) {
    // A conjunct hands on the features it received from above, so nested conjuncts follow the
    // outer coordination; other phrases hand on their own.
    down = mf;
    if (feapos(&p->fea) == a_verb && feapos(mf) == a_verb) conjunct_verb(g, p, mf);
  }
  list* frame = p->head ? p->head->frame : nullptr;
  for (list* l = frame; l; l = l->next) {
    auto* e = static_cast<slotph*>(l->p);
    // Each entry is overwritten, with null if nothing fills it, so no filler from an earlier parse
    // stays behind in the word frame.
    e->ph = e->sl ? assoc_of(*assoc, e->sl) : nullptr;
  }
  // These are what the modifiers will receive: sr is the subject for the right ones, sl for the
  // left ones, od the other controller.
  phrase *sr = nullptr, *sl = nullptr, *od = nullptr;
  int pos = feapos(&p->fea);
  bool cord = Hasffea(g, &p->fea, a_cord);
  bool verbal = true;
  if (m->slotat == A(g, L"qtsl")) {
    verbal = false;
  } else if (!cord && pos != a_verb) {
    verbal = false;
    if (pos == a_infto) {
      if (m->slotat == A(g, L"vnfvp")) sr = o;
      else if (m->slotat != A(g, L"nnfvp")) sr = s;
    } else if (pos == a_subconj && m->slotat == a_comp) {
      phrase* x = rmod_filler(p, A(g, L"sccomp"));
      if (x && (PF(g, x, a_verb, L"ving") || PF(g, x, a_verb, L"vinf"))) sr = s;
    } else if (pos == a_noun) {
      // A noun serves as understood subject for what follows it.
      sr = p;
    } else if (pos == a_forto) {
      sr = rmod_filler(p, A(g, L"forsubj"));
    } else if (pos == a_prep && m->slotat == a_vprep && eq(cite(p), L"by")) {
      phrase* x = rmod_filler(p, a_objprep);
      // For a "by" phrase around an -ing verb the other controller, not the ordinary subject, is
      // handed on.
      if (x && PF(g, x, a_verb, L"ving")) sr = o;
    }
  } else if (cord) {
    sr = sl = s;
  }
  if (verbal && m->optat != a_en) {
    if (frame) {
      auto* first = static_cast<slotph*>(frame->p);
      if (first->ph) {
        sr = sl = first->ph;
      } else {
        // Without a subject of its own the verb inherits the one from above. Only a non-finite
        // verb also gets it written into its frame; a finite one keeps an open subject slot.
        sr = sl = s;
        if (!H(g, &p->fea, L"vfin")) first->ph = s;
      }
      od = first->ph;
      // Unless the verb has type ss, a nominal object takes over as subject of the right
      // modifiers: in "persuade Mary to leave", Mary is the one who leaves. For a prepositional
      // object the noun inside it is used.
      if (!is_type(g, p, L"ss")) {
        phrase* found = nullptr;
        for (list* l = frame->next; l && !found; l = l->next) {
          auto* e = static_cast<slotph*>(l->p);
          if (!e->ph || !e->sl) continue;
          int st = e->sl->slotat;
          if ((st == a_obj || st == a_iobj) &&
              (feapos(&e->ph->fea) == a_noun || PF(g, e->ph, a_verb, L"whnom")))
            found = e->ph;
          else if (st == a_obj && feapos(&e->ph->fea) == a_prep) {
            phrase* x = rmod_filler(e->ph, a_objprep);
            if (x && feapos(&x->fea) == a_noun) found = x;
          }
        }
        if (found) sr = found;
        else if (is_type(g, p, L"so")) sr = nullptr;
      }
    }
  } else if (verbal) {  // a passive participle
    if (frame) {
      auto* first = static_cast<slotph*>(frame->p);
      // In the passive the first frame entry holds the agent phrase, so the controller is the
      // object of its preposition.
      od = first->ph ? rmod_filler(first->ph, a_objprep) : nullptr;
    }
    int topt = a_n;
    slotph* gap = nullptr;
    bool prepcase = false;
    // Looks for the object slot the passive subject stands for; the first open one in frame order
    // ends the search.
    for (list* l = frame; l && !gap && !prepcase; l = l->next) {
      auto* e = static_cast<slotph*>(l->p);
      if (!e->sl) continue;
      int st = e->sl->slotat;
      if ((st == a_obj || st == a_iobj) && !e->ph) {
        gap = e;
      } else if (st == a_comp && optnmem(g, A(g, L"io"), e->sl->opts)) {
        topt = A(g, L"io");
        if (!e->ph) gap = e;
      } else if (kSpanishSource && st == a_obj && e->ph && feapos(&e->ph->fea) == a_prep &&
                 !rmod_filler(e->ph, a_objprep)) {
        for (list* q = e->ph->head ? e->ph->head->frame : nullptr; q; q = q->next) {
          auto* pe = static_cast<slotph*>(q->p);
          if (pe->sl && pe->sl->slotat == a_objprep) {
            // The new pair must go into the association as well: when the walk reaches this
            // preposition its frame is refilled from there, and the filler set here would
            // otherwise be lost.
            pe->ph = s;
            *assoc = Mklist(PR(g), mkslotph(g, pe->sl, s), *assoc);
            break;
          }
        }
        prepcase = true;
      }
    }
    if (gap) {
      gap->ph = s;
      if (s && feapos(&s->fea) == a_noun) {
        // A noun that does not pass the option test for the slot costs the parse 1000, in effect
        // pushing it behind its rivals; a fitting object of a support word earns a reward instead.
        if (!opttest(g, gap->sl, topt, s, p)) *delta += 1000.0;
        else if (gap->sl->slotat == a_obj && Sttmember(g, L"supportw", p->extra))
          *delta -= pst(g)->supreward;
      }
    }
    if (gap || prepcase) sr = sl = s;
  }
  for (list* l = p->lmods; l; l = l->next) {
    mod* c = mdof(l);
    // Conjuncts take over the option of their coordination, so the members of a coordinated
    // passive participle go through the passive branch too.
    if (c->slotat == a_lconj || c->slotat == a_rconj) c->optat = m->optat;
    adjustmod(g, assoc, down, sl, od, c, delta);
  }
  phrase* orr = od;
  // A separate pass, because an indirect object anywhere on the right withdraws the controller
  // from all right modifiers, including those that come before it.
  for (list* l = p->rmods; l; l = l->next) {
    mod* c = mdof(l);
    if (c->slotat == a_iobj || (c->slotat == a_comp && c->optat == A(g, L"io"))) orr = nullptr;
  }
  for (list* l = p->rmods; l; l = l->next) {
    mod* c = mdof(l);
    if (c->slotat == a_lconj || c->slotat == a_rconj) c->optat = m->optat;
    adjustmod(g, assoc, down, sr, orr, c, delta);
  }
}

void setmdsem(sgh* g, phrase* p, mod* m) {
  if (m->slotat == A(g, L"nrel") && m->ph->lmods) {
    phrase* pr = mdof(m->ph->lmods)->ph;
    if (PF(g, pr, a_noun, L"pron")) {
      // The relative pronoun takes over the terms of the noun it refers to. Its own terms come
      // first, less those the noun has too: own a, b and noun b, c give a, b, c.
      term* own = nullptr;
      for (term* e = pr->extra; e; e = cdr(e))
        if (!tmember(car(e), p->extra)) own = Tappc(PR(g), own, car(e));
      pr->extra = Tconc(PR(g), own, p->extra);
    }
  }
  setphsem(g, m->ph);
}

void setphsem(sgh* g, phrase* p) {
  for (list* l = p->lmods; l; l = l->next) setmdsem(g, p, mdof(l));
  for (list* l = p->rmods; l; l = l->next) setmdsem(g, p, mdof(l));
}

int reflagr(sgh* g, phrase* x, phrase* s) {
  // Lacking a feature on both sides counts as agreement too.
  auto both = [&](cst f) { return H(g, &x->fea, f) == H(g, &s->fea, f); };
  if (H(g, &x->fea, L"pers1")) return PF(g, s, a_noun, L"pers1") && both(L"sg");
  if (H(g, &x->fea, L"pers2")) return PF(g, s, a_noun, L"pers2") && (both(L"sg") || both(L"pl"));
  if (feapos(&s->fea) != a_noun) return H(g, &x->fea, L"sg");
  if (H(g, &s->fea, L"pron") && !H(g, &s->fea, L"pers3")) return 0;
  // Agreement in one number feature is enough: a singular reflexive fits a noun marked both sg and
  // pl, but not one marked only pl.
  return both(L"sg") || both(L"pl");
}

// Agreement with the verb's own features, used by chkrefl when there is no subject phrase to
// compare with. The imperative case holds only for a reflexive to the right of the verb.
int reflvagr(sgh* g, phrase* x, int side, phrase* v) {
  if (!v) return 0;
  const feaset *xf = &x->fea, *vf = &v->fea;
  if (side == 1 && H(g, xf, L"pers2") &&
      ((H(g, xf, L"sg") && H(g, vf, L"vimpr2sg")) || (H(g, xf, L"pl") && H(g, vf, L"vimpr2pl"))))
    return 1;
  bool person = (H(g, xf, L"pers1") && H(g, vf, L"vpers1")) || (H(g, xf, L"pers2") && H(g, vf, L"vpers2")) ||
                (H(g, xf, L"pers3") && H(g, vf, L"vpers3"));
  if (!person) return 0;
  if (H(g, xf, L"sg") == H(g, vf, L"vsg")) return 1;
  return H(g, xf, L"pl") == H(g, vf, L"vpl");
}

// Marks reflexive objects with the option rflx and passes the subject down the tree. It takes that
// subject from the verb's first frame entry, so adjustmod must have run before.
int chkrefl(sgh* g, phrase* v, phrase* s, int side, mod* m) {
  phrase* x = m->ph;
  phrase* down = nullptr;
  int rflx = A(g, L"rflx");
  if ((m->slotat == a_obj || m->slotat == a_iobj) && PF(g, x, a_noun, L"reflprn")) {
    if (s ? reflagr(g, x, s) : reflvagr(g, x, side, v)) m->optat = rflx;
  } else {
    mod* op = nullptr;
    for (list* l = m->slotat == a_comp ? x->rmods : nullptr; l && !op; l = l->next)
      if (mdof(l)->slotat == a_objprep && mdof(l)->optat == a_n) op = mdof(l);
    // Inside a prepositional complement a subject phrase is required; there is no falling back on
    // the verb's features as for a direct object.
    if (op && PF(g, op->ph, a_noun, L"reflprn") && s && reflagr(g, op->ph, s)) {
      op->optat = rflx;
    } else if (feapos(&x->fea) == a_verb && x->head && x->head->frame) {
      // Only a verb with a frame hands on a subject; below other phrases agreement is judged
      // without one.
      down = static_cast<slotph*>(x->head->frame->p)->ph;
    }
  }
  for (list* l = x->lmods; l; l = l->next) chkrefl(g, x, down, 0, mdof(l));
  for (list* l = x->rmods; l; l = l->next) chkrefl(g, x, down, 1, mdof(l));
  return 1;
}

phrase* adjustphrase(sgh* g, phrase* p) {
  list* assoc = nullptr;
  mkslotfillassoc(g, &assoc, p);
  // The root is wrapped in a modifier of its own, so the walks below treat it like any other
  // phrase.
  mod* top = mkmod(g, a_top, nullptr, a_nop, &p->fea, p);
  double delta = 0.0;
  adjustmod(g, &assoc, &p->fea, nullptr, nullptr, top, &delta);
  gops(g).cleanfeas(g, 0, top);
  if constexpr (kSpanishSource) chkrefl(g, nullptr, nullptr, 0, top);
  // Added once the walk is over, so the penalties and rewards count in the parse's cost. The
  // phrase is changed in place and the same pointer is returned.
  p->cost += delta;
  return p;
}

// Takes parse number k through all its steps, in an order that matters: terms and frames are
// settled first, then the net is built from them, then the statistics and hooks read both.
void processparse(sgh* g, int k, phrase* p) {
  if (!p) return;
  ParserSt* ps = pst(g);
  double t0 = fl(g, SG_dotime) ? thread_ms() : 0;
  setphsem(g, p);
  adjustphrase(g, p);
  if (fl(g, SG_dotime)) ps->stats.pptime += thread_ms() - t0;
  if (fl(g, SG_net) || fl(g, SG_nettrace)) mknet(g, p);
  // Runs ahead of the hooks, so they can see the relation lists that updtablex hangs on the net
  // nodes.
  if (fl(g, SG_seglexstat)) inclexstat(g, p);
  if (fl(g, SG_colparses)) ph_append(g, &ps->chart.parses, p);
  stusage(g);
  if (fl(g, SG_do_sghook)) {
    if (g->hooks.before_parse) g->hooks.before_parse(g, k, p);
    if (g->hooks.per_parse) g->hooks.per_parse(g, k, p);
  }
  if (fl(g, SG_dosgph)) {
    sgph* t = ph_sgph(g, p);
    // The first parse's graph is kept on its own even when graphs are not being collected.
    if (k == 1) ps->firstsgph = t;
    if (fl(g, SG_colsgphs)) ps->sgphs = Conc(PR(g), ps->sgphs, Mklist(PR(g), t, nullptr));
    if (g->hooks.parse_graph) g->hooks.parse_graph(g, t);
  }
  // The corpus tables count the first parse only, so an ambiguous segment does not weigh more than
  // others. In the per-segment mode inclexstat has already run above and is not repeated.
  if (k == 1 && g->corpus) {
    if (g->corpus->collectrel && !fl(g, SG_seglexstat)) inclexstat(g, p);
    predstat(g, p);
    winclexstat(g, p);
  }
  if (kSpanishSource && fl(g, SG_doLF)) ps->lf = dolf(g, p);
  // Empties the lists hung on the net nodes so that the next parse starts afresh; whoever needs
  // them must read them before this point.
  for (auto& l : ps->net.stats) l = nullptr;
}

}  // namespace qx
