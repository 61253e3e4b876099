// The multiword builder: after every word of a segment has its word
// phrases, keep the longest multiword at each position, add the compound
// analyses, run the name rules and turn capitalised words into proper
// nouns, so that the chart starts from the phrases the parser combines.
#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/term.h"
#include "base/wstr.h"
#include "morph/wordphrase.h"
#include "parser/multiword.h"
#include "parser/access.h"
#include "parser/parser.h"
#include "parser/pwchart.h"
#include "parser/filltest.h"
#include "parser/pwords.h"
#include "base/sgh.h"
#include "base/tokrec.h"

namespace qx {

namespace {


// Step 1: the segment is in ordinary mixed case when some word written in
// lower case has a noun or verb reading of its own.
void setlcflag(sgh* g) {
  Chart* c = wchart(g);
  c->lcseg = 0;
  for (int p = c->nwords; p >= 1;) {
    list* l = c->wphs[p];
    if (!l) {
      --p;
      continue;
    }
    phrase* f = ph(l);
    cst w = f->head->word;
    if (w && Lizlower(w[0]) && !weqs(w, "aposts") && !weqs(w, "apostd"))
      for (; l; l = l->next) {
        int pos = feapos(&ph(l)->fea);
        if ((pos == a_noun || pos == a_verb) && ph(l)->lb == p - 1) c->lcseg = 1;
      }
    p = f->lb < p ? f->lb : p - 1;
  }
}

// Drops from l every phrase whose lb lies strictly between lb and r.
list* dropinside(list* l, int lb, int r) {
  list** at = &l;
  while (*at) {
    if (ph(*at)->lb > lb && ph(*at)->lb < r) *at = (*at)->next;
    else at = &(*at)->next;
  }
  return l;
}

}  // namespace

void mwlongest(sgh* g, int sepmw) {
  Chart* c = wchart(g);
  for (int lb = 0; lb < c->nwords;) {
    int r = lb + 1;
    int separable = 0;
    for (int p = lb + 1; p <= c->nwords; ++p)
      for (list* l = c->wphs[p]; l; l = l->next)
        if (ph(l)->lb == lb) {
          if (sepmw && p > lb + 1 && Isa0(g, ph(l), L"sepmw")) separable = 1;
          r = p;
          break;
        }
    if (!separable) {
      for (int p = lb + 1; p < r; ++p) c->wphs[p] = nullptr;
      for (int p = r; p <= c->nwords; ++p) c->wphs[p] = dropinside(c->wphs[p], lb, r);
    }
    lb = r;
  }
}

namespace {

// Step 5: the compound analyses the driver set aside, one word phrase each.
void compounds(sgh* g) {
  Chart* c = wchart(g);
  for (int n = 1; n <= c->nwords; ++n) {
    if (!c->wphs[n]) continue;
    int k = 0;
    for (list* l = c->morl[n]; l && l->next; l = l->next->next) {
      term* clitics = nullptr;
      phrase* p = wordphrase(g, 0, n, n - 1, n, ++k, c->wtok[n], l->s, static_cast<term*>(l->next->p), &clitics, 1);
      if (p) addwphrase(g, p);
    }
  }
}

}  // namespace

int buildmw(sgh* g) {
  Chart* c = wchart(g);
  CorpusStats* cs = g->corpus;
  int capseq = cs && cs->on && cs->capseq, unknown = cs && cs->on && cs->unknown;
  setlcflag(g);
  if (capseq) return capseqs(g);
  if (!unknown) {
    gops(g).litnum(g);
    gops(g).sgdates(g);
  }
#ifndef QX_SRC_ES
  humnames(g);
#endif
  mwlongest(g, /*sepmw=*/0);
  compounds(g);
  mwlongest(g, /*sepmw=*/1);
  if (unknown) return unknownwords(g);
#ifdef QX_SRC_ES
  humnames(g);
#endif
  gops(g).conames(g);
#ifdef QX_SRC_ES
  int convert = (sgflag(g, SG_captoprop) && c->lcseg) || c->capsw;
#else
  int convert = sgflag(g, SG_captoprop) && c->lcseg;
#endif
  if (convert) propnconvert(g);
  if (!sgflag(g, SG_capprop) && !sgflag(g, SG_capng)) return 1;
  if (c->lcseg && !sgflag(g, SG_decaplook) && c->nwords >= 2) midcaps(g);
  if (sgflag(g, SG_capng)) capnoungroups(g);
  else if (c->nwords >= 2) capnames(g);
  return 1;
}

}  // namespace qx
