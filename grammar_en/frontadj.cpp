// English fronted adjuncts and the phrases that join a clause once it has
// a fronted phrase (xtra): a wh adverb, preposition or time noun in front
// of the clause, a comma-separated adverb, prepositional phrase or
// vocative before it, and the infinitive, that clause or prepositional
// phrase that a fronted adjective leaves at the end. Also the parser's
// question whether a filled slot should try its next option as well.
#include <cwchar>

#include "base/atname.h"
#include "base/chart.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/tokrec.h"
#include "grammar_en/ensyn.h"
#include "morph/semtype.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/parser.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

namespace {

bool weq(cst a, cst b) { return a && b && !std::wcscmp(a, b); }
cst cite(const phrase* p) { return p && p->head ? p->head->cit : nullptr; }
bool citeis(const phrase* p, cst w) { return weq(cite(p), w); }
// Parts of speech are compared, never feature-tested: the test of a
// part-of-speech atom is a bit subset, under which a conjunction would
// pass for an adverb and the noun test would never hold.
int pos(const phrase* p) { return feapos(&p->fea); }
bool has(sgh* g, const phrase* p, int a) { return p && Hasffea(g, &p->fea, a); }
bool finverb(sgh* g, const phrase* p) { return p && pos(p) == a_verb && has(g, p, a_vfin); }
const mod* leftmost_l(const phrase* p) { return p && p->lmods ? static_cast<const mod*>(p->lmods->p) : nullptr; }

// The fill costs of the fronted wh adjuncts.
constexpr double kWhenBeforeIng = 1.0;     // "when" before an -ing form
constexpr double kWhen = -1.0;             // otherwise "when" is a good fronted adverb
constexpr double kWhenFiniteConjuncts = 1.0;
constexpr double kWhereHow = -1.0;
constexpr double kWhyBeSubject = 1.0;      // "why is he": be with a subject and no predicate
constexpr double kPrepBeforeNoun = 2.0;    // a wh prepositional phrase before a bare singular subject
constexpr double kWhatTime = -2.0;         // "what time", with no object slot for it
constexpr double kExtraAfterAdj = -1.0;    // the complement a fronted adjective left behind

// A common-noun subject without determiner and (optionally) singular.
bool bare_cn_subject(sgh* g, const mod* m, bool singular) {
  if (!m || m->slotat != a_subj || !m->ph || pos(m->ph) != a_noun) return false;
  if (!has(g, m->ph, a_cn) || has(g, m->ph, a_le2)) return false;
  return !singular || !has(g, m->ph, a_pl);
}

// "when" and "why" weigh the clause; "however" and "wherever" mark it.
void whadverb(sgh* g, phrase* F, phrase* H, feaset* hf, double* cost) {
  cst c = cite(F);
  if (weq(c, L"when")) {
    *cost += Wordpf(g, F->rb + 1, a_verb, a_ving) ? kWhenBeforeIng : kWhen;
    phrase *l = nullptr, *r = nullptr;
    if (has(g, H, a_comcord) && lmodph(H, a_lconj, &l) && rmodph(H, a_rconj, &r) && finverb(g, l) && finverb(g, r))
      *cost += kWhenFiniteConjuncts;
  } else if (weq(c, L"where") || weq(c, L"how")) {
    *cost += kWhereHow;
  } else if (weq(c, L"why")) {
    if (citeis(H, L"be") && hasrmod(H, a_subj) && !hasrmod(H, a_pred)) *cost += kWhyBeSubject;
  } else if (weq(c, L"however") || weq(c, L"wherever")) {
    Addffea(g, hf, a_whever);
  }
}

}  // namespace

// An open slot of p takes the word as its preposition; "to" goes to any
// open slot with a locative option.
int hasprepslot(const phrase* p, cst word) {
  if (!p || !word) return 0;
  bool to = weq(word, L"to");
  for (const list* s = p->slots; s; s = s->next)
    for (const list* o = s->p ? static_cast<const slot*>(s->p)->opts : nullptr; o; o = o->next) {
      auto* op = static_cast<const slotopt*>(o->p);
      if (!op) continue;
      if (op->optat == a_p && stmember(word, op->preps)) return 1;
      if (to && op->optat == a_lo) return 1;
    }
  return 0;
}

// A fronted wh adverb, preposition or adverbial noun: the slot whadv or
// whprep, and the clause becomes a wh clause with a fronted phrase.
int xadjfun(sgh* g, int punct, phrase* F, phrase* H, feaset* ff, feaset* hf, int* slotat, int* optat, double* cost,
            double*) {
  if (!g || !F || !H || !ff || !hf || !slotat || !optat || !cost) return 0;
  auto f = [&](int a) { return Hasffea(g, ff, a) != 0; };
  auto h = [&](int a) { return Hasffea(g, hf, a) != 0; };
  if (!f(a_wh) || h(a_le4) || punct == stok::comma) return 0;
  if (haslmod(H, a_vnfvp) || haslmodopt(H, a_subj, a_inf)) return 0;
  switch (feapos(ff)) {
    case a_adv:
      if (f(a_ri1)) return 0;
      if (h(a_comcord) && !Hasrealconj(g, H) && h(a_vfin)) return 0;
      whadverb(g, F, H, hf, cost);
      *slotat = a_whadv;
      *optat = a_av;
      break;
    case a_prep:
      if (bare_cn_subject(g, leftmost_l(H), /*singular=*/true)) *cost += kPrepBeforeNoun;
      *slotat = a_whprep;
      *optat = a_p;
      break;
    case a_noun: {
      if (!f(a_advnoun)) return 0;
      if (f(a_tmdetr) && !f(a_le2)) return 0;
      phrase* d = nullptr;
      if (f(a_tm) && lmodph(F, a_ndet, &d) && citeis(d, L"what") && !eobslopt(H, a_obj, a_n) && !eslot(H, a_objprep))
        *cost += kWhatTime;
      *slotat = a_whadv;
      *optat = a_n;
      break;
    }
    default: return 0;
  }
  Addffea(g, hf, a_xtra);
  Addffea(g, hf, a_wh);
  return Satisfied(g, F);
}

// A phrase set off by a comma before a finite clause that has a fronted
// phrase: an adverb, a prepositional phrase, or a name addressed in chat.
int lxadjfun(sgh* g, int punct, phrase* F, phrase* H, feaset* ff, feaset* hf, int* slotat, int*, double*,
             double*) {
  if (!g || !F || !H || !ff || !hf || !slotat) return 0;
  if (feapos(hf) != a_verb || !Hasffea(g, hf, a_vfin) || punct != stok::comma) return 0;
  auto f = [&](int a) { return Hasffea(g, ff, a) != 0; };
  phrase* o = nullptr;
  if (feapos(ff) == a_adv) {
    *slotat = a_vadv;
  } else if (feapos(ff) == a_prep && rmodph(F, a_objprep, &o) && !has(g, o, a_ri1)) {
    *slotat = a_vprep;
  } else if (feapos(ff) == a_noun && f(a_propn) && !f(a_le1) && !f(a_ri1) && Isa(g, F, L"h") && actsa(g, L"chat")) {
    *slotat = a_vvoc;
  } else {
    return 0;
  }
  Addffea(g, hf, a_le4);
  return Satisfied(g, F);
}

// A phrase after a finite clause that has a fronted phrase: what a
// fronted adjective predicate leaves for its own open slot (easy it is to
// see), or a noun after a comma at the end of a clause with a fronted wh
// object.
int rxadjfun(sgh* g, int punct, phrase* F, phrase* H, feaset* ff, feaset* hf, int* slotat, int* optat,
             double* cost, double*) {
  if (!g || !F || !H || !ff || !hf || !slotat || !optat || !cost) return 0;
  if (feapos(hf) != a_verb || !Hasffea(g, hf, a_vfin)) return 0;
  *slotat = a_vextra;
  const mod* l1 = leftmost_l(H);
  if (l1 && l1->slotat == a_pred && l1->optat == a_a && l1->ph) {
    const phrase* P = l1->ph;
    int fp = feapos(ff);
    if (eslotopt(P, a_aobj, a_inf) && fp == a_infto && Satisfied(g, F)) *optat = a_inf;
    else if (eslotopt(P, a_aobj, a_thatc) && fp == a_thatconj && Satisfied(g, F)) *optat = a_thatc;
    else if (eslotopt(P, a_aobj, a_p) && fp == a_prep && hasprepslot(P, cite(F)) && Satisfied(g, F)) *optat = a_p;
    else return 0;
    *cost = kExtraAfterAdj;
    return 1;
  }
  if (feapos(ff) != a_noun || punct != stok::comma || F->rb != g->chart.nwords) return 0;
  if (!l1 || (l1->slotat != a_obj && l1->slotat != a_objprep) || l1->optat != a_n || !has(g, l1->ph, a_wh)) return 0;
  return 1;
}

// After a fill: a form that is past tense and participle at once also
// tries the participle option next; "it" also tries a later it option.
int moreopts(sgh* g, slot* sl, slotopt* o, list* optnode, phrase* F, phrase*, const feaset* ffea, const feaset*) {
  if (!g || !sl || !o || !optnode || !F) return 0;
  if ((sl->slotat == a_comp && o->optat == a_binf) || (sl->slotat == a_sccomp && o->optat == a_bfin)) {
    const list* next = optnode->next;
    auto* no = next ? static_cast<const slotopt*>(next->p) : nullptr;
    return no && no->optat == a_en && ffea && Hasffea(g, ffea, a_ven);
  }
  if ((sl->slotat == a_subj || sl->slotat == a_obj) && o->optat == a_n)
    return citeis(F, L"it") && optnmem(g, a_it, optnode);
  return 0;
}

}  // namespace qx
