// English fronted phrases: a wh phrase (or "that") in front of a clause
// that fills an extractable slot of the clause's verb further right.
#include <cwchar>
#include <initializer_list>

#include "base/atname.h"
#include "base/chart.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "grammar_en/ensyn.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/parser.h"
#include "parser/slotacc.h"

namespace qx {

namespace {

// Null never matches, so two missing citation forms are not equal.
bool weq(cst a, cst b) { return a && b && !std::wcscmp(a, b); }
cst cite(const phrase* p) { return p && p->head ? p->head->cit : nullptr; }
bool citeis(const phrase* p, cst w) { return weq(cite(p), w); }
bool senseis(const phrase* p, cst w) { return p && p->head && weq(p->head->sense, w); }
int pos(const phrase* p) { return p ? feapos(&p->fea) : -1; }
bool has(sgh* g, const phrase* p, int a) { return p && Hasffea(g, &p->fea, a); }
bool compound(cst s) {
  for (; s && *s; ++s)
    if (qx_iswspace(*s) || *s == L'-' || *s == L'/') return true;
  return false;
}
const mod* leftmost_l(const phrase* p) { return p && p->lmods ? static_cast<const mod*>(p->lmods->p) : nullptr; }
// Right modifiers are listed outermost first, so the one nearest the head, which is the leftmost,
// is the last node; leftmost_l can take the first.
const mod* leftmost_r(const phrase* p) {
  const list* l = p ? p->rmods : nullptr;
  if (!l) return nullptr;
  while (l->next) l = l->next;
  return static_cast<const mod*>(l->p);
}
// The lower-case text of the phrase's first word.
bool firstword(sgh* g, const phrase* p, cst w) {
  // Words count from 1 while lb is the boundary before the phrase, so a phrase with lb 3 starts at
  // word 4.
  int n = p->lb + 1;
  for (const list* l = pchart(g) && n < kChartPos ? pchart(g)->phs[n].head : nullptr; l; l = l->next) {
    const phrase* x = static_cast<const phrase*>(l->p);
    // Only an entry covering just that one word counts, and the first one found decides.
    if (x && x->lb == n - 1 && x->head) return weq(x->head->lcword, w);
  }
  // Without such an entry, the phrase's head can answer only if it is itself the first word.
  return p->head && p->head->wid == n && weq(p->head->lcword, w);
}

// Whether the option suits the fronted phrase.
bool suits(sgh* g, const slot* s, const slotopt* o, const phrase* f, const feaset* ff) {
  switch (o->optat) {
    case a_n: return feapos(ff) == a_noun && s->slotat != a_iobj;
    case a_p: return f->head && citest(o->preps, f->head->cits);
    case a_lo:
      if (feapos(ff) != a_prep || Hasffea(g, ff, a_nonlocp)) return false;
      // A preposition written with a space, hyphen or slash must carry a_locmp to pass as
      // locative.
      return !(compound(cite(f)) && !Hasffea(g, ff, a_locmp));
    case a_a: return feapos(ff) == a_adj;
    default: return false;
  }
}

}  // namespace

// Returns 1 if F may fill sl, 0 to refuse. Penalties are added to cost, and the feature sets are
// edited in place to describe the resulting clause.
int extfun(sgh* g, int punct, slot* sl, slotopt* o, phrase* F, phrase* H, feaset* ff, feaset* hf, double* cost,
           double*) {
  if (!g || !sl || !o || !F || !H || !ff || !hf || !cost) return 0;
  auto h = [&](int a) { return Hasffea(g, hf, a) != 0; };
  auto f = [&](int a) { return Hasffea(g, ff, a) != 0; };
  const mod* l1 = leftmost_l(H);
  const mod* r1 = leftmost_r(H);
  if (punct == stok::comma && !(l1 && (l1->slotat == a_vprep || l1->slotat == a_vadv))) return 0;
  if (hasrmodopt(H, a_pred, a_wh) && hasrmodopt(H, a_subj, a_n)) return 0;
  // False when the slot belongs to a word deeper in the clause, as in "who do you think came".
  bool own = H->head && sl->owner == H->head->wid;
  if (sl->slotat == a_auxcomp) {
    if (!citeis(H, L"can") || !own || !h(a_vsubj) || feapos(ff) != a_noun) return 0;
  } else {
    if (!suits(g, sl, o, F, ff)) return 0;
    if (sl->slotat == a_subj) {
      // A deeper verb's subject can be fronted only once H has its own subject.
      if (!own && !h(a_vsubj)) return 0;
      if (citeis(F, L"that")) return 0;
      if (citeis(F, L"how much") && citeis(H, L"do") && !senseis(H, L"do1")) return 0;
      if (firstword(g, F, L"what") && feapos(ff) == a_noun && f(a_sg) && own && !h(a_sg) && !citeis(H, L"be")) {
        *cost += 7.0;
      } else {
        if (citeis(F, L"what") && !f(a_ri1) && !h(a_le1) && Headpf(g, H, a_noun, a_cn) && r1 &&
            r1->slotat == a_obj && !has(g, r1->ph, a_le1) && Headpos(g, r1->ph, a_verb))
          *cost += 1.0;
        if (f(a_wh) && senseis(H, L"do1") && r1 && r1->slotat == a_auxcomp && Headpos(g, r1->ph, a_noun))
          *cost += 0.5;
      }
      Addffea(g, hf, a_vsubj);
      // A filler open to both numbers takes the verb's: with a verb that is only singular, the
      // plural is dropped. A verb with both or neither leaves it open.
      if (own && f(a_sg) && f(a_pl)) {
        if (h(a_sg) && !h(a_pl)) Delffea(g, ff, a_pl);
        else if (h(a_pl) && !h(a_sg)) Delffea(g, ff, a_sg);
      }
    } else if (sl->slotat == a_pred && o->optat == a_n) {
      if (!h(a_vsubj)) return 0;
      if (hasrmodopt(H, a_subj, a_n)) *cost += 0.2;
      if (citeis(F, L"that")) {
        if (punct == kNoPunct && l1 && pos(l1->ph) == a_verb && has(g, l1->ph, a_ving) && !has(g, l1->ph, a_le1))
          *cost += 2.0;
        // These add up: a sentence-initial "that" meeting all three conditions costs 0.2 + 2.0 +
        // 3.0 = 5.2.
        if (F->lb == 0) *cost += 3.0;
      }
    } else if (!h(a_vsubj)) {
      return 0;
    }
  }
  Delffea(g, hf, a_vinf);
  Delffea(g, hf, a_ven);
  if (citeis(F, L"that")) {
    if (f(a_ri1)) return 0;
    Addffea(g, hf, a_vthat);
  } else {
    Delffea(g, hf, a_vthat);
  }
  if (f(a_whnom)) Addffea(g, hf, a_whnom);
  if ((feapos(ff) == a_noun && f(a_whevern)) || citeis(F, L"wherever") || chartcite(g, F->lb + 1, L"however"))
    Addffea(g, hf, a_whever);
  // The head's left boundary is also the number of the word before it; 0 means there is none.
  int before = F->head ? F->head->lb : 0;
  // In "the book which", the noun before earns the discount and also skips the bare-subject
  // penalty below.
  if (citeis(F, L"which") && before > 0 && Wordpf(g, before, a_noun, a_cn) && !Wordpos(g, before, a_verb)) {
    *cost -= 0.5;
  } else if (l1 && l1->slotat == a_subj && pos(l1->ph) == a_noun && has(g, l1->ph, a_cn) &&
             !has(g, l1->ph, a_le2)) {
    // With "what" or a preposition in front, a bare plural subject is free and only a non-plural
    // one costs 2.0; other fillers pay for both.
    if (!citeis(F, L"what") && feapos(ff) != a_prep) *cost += 2.0;
    else if (!has(g, l1->ph, a_pl)) *cost += 2.0;
  }
  Addffea(g, hf, a_wh);
  Addffea(g, hf, a_xtra);
  return 1;
}

}  // namespace qx
