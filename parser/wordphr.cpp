// Filing the word phrases of a segment: the duplicate check, year noun
// phrases, extra terms from the word ontology, base semantic features, and
// the readings of a verb whose analysis carries clitic pronouns.
#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/region.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/wordphrase.h"
#include "parser/access.h"
#include "parser/parser.h"
#include "parser/pwchart.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/pwords.h"

namespace qx {

intptr_t addwphrase(sgh* g, phrase* p) {
  list** at = cw_wphs(g, p->rb);
  if (sgflag(g, SG_chklexdup)) {
    for (; *at; at = &(*at)->next)
      if (int eq = phreq(static_cast<phrase*>((*at)->p), p)) return eq;
  } else {
    while (*at) at = &(*at)->next;
  }
#ifdef QX_SRC_ES
  if (yearnp(g, p)) Addffea(g, &p->fea, a_yr);
  if (sgflag(g, SG_usewordont)) addwordont(g, p);
  addbfeas(g, p);
#endif
  *at = Mklist(PR(g), p, nullptr);
  return reinterpret_cast<intptr_t>(*at);
}

#ifdef QX_SRC_ES

namespace {
int isyearword(sgh* g, const list* l) { return l && isnyear(g, l->s); }
}  // namespace

int yearnp(sgh* g, phrase* p) {
  if (Hasffea(g, &p->fea, a_yr)) return 1;
  if (feapos(&p->fea) != a_noun || !Hasffea(g, &p->fea, a_num)) return 0;
  cst c = p->head->cit;
  if (!c) return 0;
  phrase* x = nullptr;
  int ri1 = Hasffea(g, &p->fea, a_ri1);
  if (isnyear(g, c) && !ri1 && (!Hasffea(g, &p->fea, a_le1) || onlylmod(p, a_nadv, &x))) return 1;
  if (isplyear(g, c) && !ri1 && onlylmod(p, a_ndet, &x) && Hasffea(g, &x->fea, a_the)) return 1;
  if (!Stchr(c, ' ') || !hasdigit(c)) return 0;
  list* w = Sepst(PR(g), SR(g), c, L" ");
  int n = length(w);
  if (n == 4 && weqs(w->s, "from")) w = w->next;
  else if (n != 3) return 0;
  if (!isyearword(g, w) || !weqs(w->next->s, "to") || !isyearword(g, w->next->next)) return 0;
  Addffea(g, &p->fea, a_tma);
  return 1;
}

int addwordont(sgh* g, phrase* p) {
  LexSession* ls = lexsession(g);
  lexicon* lex = ls ? ls->wordont : nullptr;
  if (!lex) return 1;
  term* v = slooklex(g, p->head->hcit, lex);
  int pos = feapos(&p->fea);
  int want = pos == a_noun ? a_n : pos == a_verb ? a_v : pos;
  int k = 0;
  for (term* e = v; e; e = cdr(e)) {
    term* el = car(e);
    ++k;
    double w = 0.0;
    if (t_a(car(el)) != want) continue;
    if (k != 1 && !(getdblint(car(cddr(el)), &w) && w >= 0.2)) continue;
    for (term* t = cdr(cddr(el)); t; t = cdr(t)) p->extra = Adterm1(PR(g), p->extra, car(t));
  }
  return 1;
}

namespace {

// One clitic reading of word w (analysis a) for the verb phrase v.
phrase* cliticph(sgh* g, phrase* v, span* sp, int id, term* w, term* a) {
  st text = Sterm_st(1, SR(g), w);
  if (isatom(w)) text = atint_st(g, w->n);
  token* t = rnew<token>(PR(g));
  *t = {0, 0, text, text, text, text, nullptr, sp};
  term* more = nullptr;
  phrase* c = wordphrase(g, 0, id, v->rb, v->rb, 0, t, text, a, &more, 0);
  if (!c) return nullptr;
  c->head->omarkup = v->head->omarkup;
  c->head->cmarkup = v->head->cmarkup;
  return c;
}

}  // namespace

// Each accepted reading of the first clitic group gives a new verb phrase;
// the rest of the groups are filled into each of them in turn, so the last
// group files every combination.
void fillclitics(sgh* g, phrase* v, term* groups, int* nextid) {
  if (!groups) {
    addwphrase(g, v);
    return;
  }
  term* group = car(groups);
  int kind = t_a(car(group));
  span* sp = nullptr;
  if (span* vs = v->head->sp) {
    sp = rnew<span>(PR(g));
    *sp = *vs;
  }
  int placed = 0;
  list* made = nullptr;
  for (term* pr = cdr(group); pr && cdr(pr) && *nextid <= kMaxWordId; pr = cddr(pr)) {
    phrase* c = cliticph(g, v, sp, *nextid, car(pr), cadr(pr));
    if (!c) continue;
    phrase* nv = nullptr;
    if (gops(g).clfill(g, kind, v, c, &nv, &placed) && nv) {
      made = Mklist(PR(g), nv, made);
      ++*nextid;
    }
  }
  for (; made; made = made->next) fillclitics(g, static_cast<phrase*>(made->p), cdr(groups), nextid);
}

#endif  // QX_SRC_ES

}  // namespace qx
