// Constructors and deep equality tests of the parser's records.
#include "base/records.h"

#include <cwchar>

#include "base/region.h"
#include "base/sgh.h"
#include "base/term.h"

namespace qx {

wordframe* mkwordframe(sgh* g, int wid, int toktype, int tokid, st word, st lcword, st cit, list* cits, st hcit,
                       st sense, term* senseterm, const feaset* fea, term* extra, void* stats, span* sp, int lb,
                       int rb, list* omarkup, list* cmarkup, list* frame) {
  wordframe* w = rnew<wordframe>(PR(g));
  w->wid = wid;
  w->toktype = toktype;
  w->tokid = tokid;
  w->word = word;
  w->lcword = lcword;
  w->cit = cit;
  w->cits = cits;
  w->hcit = hcit;
  w->sense = sense;
  w->senseterm = senseterm;
  Feacpy(&w->fea, fea);
  w->extra = extra;
  w->stats = stats;
  w->sp = sp;
  w->lb = lb;
  w->rb = rb;
  w->omarkup = omarkup;
  w->cmarkup = cmarkup;
  w->frame = frame;
  return w;
}

phrase* mkphrase(sgh* g, wordframe* head, const feaset* fea, term* extra, list* slots, list* lmods, list* rmods,
                 double eval, double cost, double sizecost, int lb, int rb) {
  phrase* p = rnew<phrase>(PR(g));  // 8-aligned: it holds doubles
  p->head = head;
  Feacpy(&p->fea, fea);
  p->extra = extra;
  p->slots = slots;
  p->lmods = lmods;
  p->rmods = rmods;
  p->eval = eval;
  p->cost = cost;
  p->sizecost = sizecost;
  p->lb = lb;
  p->rb = rb;
  return p;
}

mod* mkmod(sgh* g, int slotat, list* datum, int optat, const feaset* fea, phrase* ph) {
  mod* m = rnew<mod>(PR(g));
  m->slotat = slotat;
  m->datum = datum;
  m->optat = optat;
  Feacpy(&m->fea, fea);
  m->ph = ph;
  return m;
}

slot* mksloto(sgh* g, int slotat, int owner, intptr_t w3, list* datum, int oblig, list* opts, term* ftest) {
  slot* s = rnew<slot>(PR(g));
  if (init_gramtabs(g)) s->serial = ++g->gtabs->slotno;
  s->slotat = slotat;
  s->owner = owner;
  s->w3 = w3;
  s->datum = datum;
  s->oblig = oblig;
  s->opts = opts;
  s->ftest = ftest;
  return s;
}

slot* mkslot(sgh* g, int slotat, int owner, list* datum, int oblig, list* opts, term* ftest) {
  return mksloto(g, slotat, owner, 0, datum, oblig, opts, ftest);
}

void clear_slotno(sgh* g) {
  if (g->gtabs) g->gtabs->slotno = 0;
}

slotph* mkslotph(sgh* g, slot* sl, phrase* ph) {
  slotph* e = rnew<slotph>(PR(g));
  e->sl = sl;
  e->ph = ph;
  return e;
}

namespace {

slotopt* fillopt(slotopt* o, int optat, const feaset* fmask, const feaset* fval, const feaset* fkeep,
                 const feaset* fadd, const feaset* hmask, const feaset* hval, const feaset* hkeep,
                 const feaset* hadd) {
  o->optat = optat;
  Feacpy(&o->fmask, fmask);
  Feacpy(&o->fval, fval);
  Feacpy(&o->fkeep, fkeep);
  Feacpy(&o->fadd, fadd);
  Feacpy(&o->hmask, hmask);
  Feacpy(&o->hval, hval);
  Feacpy(&o->hkeep, hkeep);
  Feacpy(&o->hadd, hadd);
  return o;
}

int wseq(cst a, cst b) {
  if (!a || !b) return a == b;
  return std::wcscmp(a, b) == 0;
}

}  // namespace

slotopt* mkpopt(sgh* g, int optat, const feaset* fmask, const feaset* fval, const feaset* fkeep, const feaset* fadd,
                const feaset* hmask, const feaset* hval, const feaset* hkeep, const feaset* hadd, list* preps,
                term* test) {
  slotopt* o = fillopt(rnew<slotopt>(&g->PptStorage), optat, fmask, fval, fkeep, fadd, hmask, hval, hkeep, hadd);
  o->preps = preps;
  o->test = test;
  return o;
}

slotopt* mkopt(sgh* g, int optat, const feaset* fmask, const feaset* fval, const feaset* fkeep, const feaset* fadd,
               const feaset* hmask, const feaset* hval, const feaset* hkeep, const feaset* hadd) {
  // The last two fields stay null (rnew clears the record).
  return fillopt(rnew<slotopt>(PR(g)), optat, fmask, fval, fkeep, fadd, hmask, hval, hkeep, hadd);
}

#ifdef QX_SRC_ES
slotopt* tempopt(sgh* g, const slotopt* o, list* preps, term* test, uint32_t value) {
#else
slotopt* tempopt(sgh* g, const slotopt* o, list* preps, term* test) {
#endif
  slotopt* c = rnew<slotopt>(PR(g));
  *c = *o;
  c->preps = preps;
  c->test = test;
#ifdef QX_SRC_ES
  if (value) {  // the filler's third feature word must equal the value
    c->fmask.w[2] = ~0u;
    c->fval.w[2] = value;
  }
#endif
  return c;
}

sgph* mksgph(sgh* g, int wid, int lb, int rb, list* feas, st word, st lcword, st cit, st sense, st senseterm,
             void* wf1, void* wf2, list* slotnames, list* fillers, list* lmods, list* rmods, st optname, st slotname,
             sgph* mother, double score, intptr_t last) {
  sgph* n = rnew<sgph>(PR(g));
  n->wid = wid;
  n->lb = lb;
  n->rb = rb;
  n->feas = feas;
  n->word = word;
  n->lcword = lcword;
  n->cit = cit;
  n->sense = sense;
  n->senseterm = senseterm;
  n->wf1 = wf1;
  n->wf2 = wf2;
  n->slotnames = slotnames;
  n->fillers = fillers;
  n->lmods = lmods;
  n->rmods = rmods;
  n->optname = optname;
  n->slotname = slotname;
  n->mother = mother;
  n->score = score;
  n->last = last;
  return n;
}

peval* mkpeval(sgh* g, int lb, int head, int fclass, double score) {
  peval* p = rnew<peval>(PR(g));
  p->lb = lb;
  p->head = head;
  p->fclass = fclass;
  p->score = score;
  return p;
}

tree* mktree(sgh* g, int wid, st slotlabel, st wordlabel, st fealabel, list* ld, list* rd) {
  tree* t = rnew<tree>(PR(g));
  t->wid = wid;
  t->slotlabel = slotlabel;
  t->wordlabel = wordlabel;
  t->fealabel = fealabel;
  t->ldaughters = ld;
  t->rdaughters = rd;
  return t;
}

treeline* mktreeline(sgh* g, int kind, list* bars, int depth, int joint, st slotlabel, st wordlabel, st fealabel) {
  treeline* t = rnew<treeline>(PR(g));
  t->kind = kind;
  t->bars = bars;
  t->depth = depth;
  t->joint = joint;
  t->slotlabel = slotlabel;
  t->wordlabel = wordlabel;
  t->fealabel = fealabel;
  return t;
}

int optnmem(sgh*, int optat, const list* opts) {
  for (; opts; opts = opts->next)
    if (opts->p && static_cast<const slotopt*>(opts->p)->optat == optat) return 1;
  return 0;
}

// ---- deep equality ----

int stleq(const list* a, const list* b) {
  for (; a && b; a = a->next, b = b->next)
    if (!wseq(a->s, b->s)) return 0;
  return !a && !b;
}

int opteq(const slotopt* a, const slotopt* b) {
  if (!a || !b) return a == b;
  return a->optat == b->optat && feasteq(&a->fmask, &b->fmask) && feasteq(&a->fval, &b->fval) &&
         feasteq(&a->fkeep, &b->fkeep) && feasteq(&a->fadd, &b->fadd) && feasteq(&a->hmask, &b->hmask) &&
         feasteq(&a->hval, &b->hval) && feasteq(&a->hkeep, &b->hkeep) && feasteq(&a->hadd, &b->hadd) &&
         stleq(a->preps, b->preps) && term_eq(a->test, b->test);
}

namespace {

// Two lists of records, element by element with eq, of the same length.
template <class R>
int listeq(const list* a, const list* b, int (*eq)(const R*, const R*)) {
  for (; a && b; a = a->next, b = b->next)
    if (!eq(static_cast<const R*>(a->p), static_cast<const R*>(b->p))) return 0;
  return !a && !b;
}

}  // namespace

int optleq(const list* a, const list* b) { return listeq<slotopt>(a, b, opteq); }

int sloteq(const slot* a, const slot* b) {
  if (!a || !b) return a == b;
  return a->slotat == b->slotat && a->owner == b->owner && a->oblig == b->oblig && optleq(a->opts, b->opts) &&
         term_eq(a->ftest, b->ftest);
}

int slotleq(const list* a, const list* b) { return listeq<slot>(a, b, sloteq); }

// The sense is not compared.
int wdfreq(const wordframe* a, const wordframe* b) {
  if (!a || !b) return a == b;
  return a->wid == b->wid && a->toktype == b->toktype && wseq(a->word, b->word) && feasteq(&a->fea, &b->fea) &&
         wseq(a->cit, b->cit) && term_eq(a->extra, b->extra) && wseq(a->lcword, b->lcword) &&
         stleq(a->cits, b->cits) && wseq(a->hcit, b->hcit) && slotfreq(a->frame, b->frame);
}

int slotpheq(const slotph* a, const slotph* b) {
  if (!a || !b) return a == b;
  return sloteq(a->sl, b->sl) && phreq(a->ph, b->ph);
}

int slotfreq(const list* a, const list* b) { return listeq<slotph>(a, b, slotpheq); }

// The size cost is not compared; a NaN cost or evaluation never equals.
int phreq(const phrase* a, const phrase* b) {
  if (!a || !b) return a == b;
  return a->lb == b->lb && a->rb == b->rb && wdfreq(a->head, b->head) && feasteq(&a->fea, &b->fea) &&
         term_eq(a->extra, b->extra) && modleq(a->lmods, b->lmods) && modleq(a->rmods, b->rmods) &&
         slotleq(a->slots, b->slots) && a->cost == b->cost && a->eval == b->eval;
}

int modeq(const mod* a, const mod* b) {
  if (!a || !b) return a == b;
  return a->slotat == b->slotat && a->optat == b->optat && feasteq(&a->fea, &b->fea) && phreq(a->ph, b->ph);
}

int modleq(const list* a, const list* b) { return listeq<mod>(a, b, modeq); }

}  // namespace qx
