// The target tree: building it from the chosen parse, inserting nodes,
// orphan marks, trailing punctuation and the shared tree queries.
#include "transfer/tnode.h"

#include <cwchar>

#include "base/atname.h"
#include "base/chart.h"
#include "base/feas.h"
#include "base/langblock.h"
#include "base/list.h"
#include "base/records.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "parser/parser.h"
#include "transfer/tfatoms.h"

namespace qx {

tnode* mktnode(sgh* g, int position, term* t, term* xfeatures, term* features, tnode* mother, int slot, int done,
               list* lsticky, list* rsticky, phrase* source) {
  auto* n = rnew<tnode>(&g->ptStorage);
  n->position = position;
  n->slot = slot;
  n->term = t;
  n->features = features;
  n->xfeatures = xfeatures;
  n->mother = mother;
  n->done = done;
  n->sense = emptyst();
  n->lsticky = lsticky;
  n->rsticky = rsticky;
  n->source = source;
  return n;
}

int tran_tnl(sgh* g, tnode* mother, list* mods, list** daughters, list** nodes) {
  list* ds = nullptr;
  list** dtail = &ds;
  list* nl = nullptr;
  list** ntail = &nl;
  for (list* l = mods; l; l = l->next) {
    auto* m = static_cast<mod*>(l->p);
    tnode* d = nullptr;
    list* sub = nullptr;
    create_tnl(g, mother, m->slotat, m->ph, &d, &sub);
    *dtail = Mklist(&g->ptStorage, d, nullptr);
    dtail = &(*dtail)->next;
    // Each subtree's list is fresh, so it is chained in place.
    *ntail = sub;
    while (*ntail) ntail = &(*ntail)->next;
  }
  *daughters = ds;
  *nodes = nl;
  return 1;
}

namespace {
bool coordination_head(const phrase* ph) {
  for (const list* l = ph->rmods; l; l = l->next)
    if (auto* m = static_cast<const mod*>(l->p); m && m->slotat == a_rconj) return true;
  return false;
}
}  // namespace

int create_tnl(sgh* g, tnode* mother, int slot, phrase* ph, tnode** node, list** nodes) {
  wordframe* w = ph ? ph->head : nullptr;
  // Word phrases carry no closing markup of their own: the chart keeps it.
  // A word split off another (an enclitic after its verb) has none in the
  // chart; it takes that of the word it ends at, as it took that word's
  // opening markup, so a span closes after it and not before it. A
  // coordination head stands between its conjuncts and keeps none.
  list* cm = nullptr;
  if (w && w->cmarkup) {
    cm = w->cmarkup;
  } else if (w && w->wid >= 1 && w->wid < kChartPos) {
    cm = g->chart.cmarkup[w->wid];
  } else if (w && w->wid >= kChartPos && w->rb >= 1 && w->rb < kChartPos && !coordination_head(ph)) {
    cm = g->chart.cmarkup[w->rb];
  }
  tnode* n = mktnode(g, w ? w->wid : 0, nullptr, nullptr, nullptr, mother, slot, 0, w ? w->omarkup : nullptr, cm, ph);
  list *ld = nullptr, *lnodes = nullptr, *rd = nullptr, *rnodes = nullptr;
  if (ph) {
    tran_tnl(g, n, ph->lmods, &ld, &lnodes);
    // The parser keeps right modifiers rightmost first.
    tran_tnl(g, n, Reverse(&g->ptStorage, ph->rmods), &rd, &rnodes);
  }
  n->daughters = Nconc(nullptr, ld, Mklist(&g->ptStorage, n, rd));
  *node = n;
  *nodes = Mklist(&g->ptStorage, n, Nconc(nullptr, lnodes, rnodes));
  return 1;
}

list* nl_top(list* nodes) {
  for (list* l = nodes; l; l = l->next) {
    auto* n = static_cast<tnode*>(l->p);
    if (n && n->slot == a_top) return l;
  }
  return nodes;
}

int get_lev(sgh*, int slot) { return slot == a_top ? tf_indep : tf_dep; }

phrase* get_noncoord_mom(sgh* g, phrase* ph) {
  Net* net = pnet(g);
  if (!net || !ph || !ph->head) return nullptr;
  int n = ph->head->wid;
  if (n < 0 || n >= kNetNodes) return nullptr;
  int m = net->mother[n];
  while (m >= 1 && m < kNetNodes && (net->slot[n] == a_lconj || net->slot[n] == a_rconj)) {
    n = m;
    m = net->mother[n];
  }
  return m >= 1 && m < kNetNodes ? net->ph[m] : nullptr;
}

namespace {

list* cell_of(list* nodes, const void* p) {
  for (list* l = nodes; l; l = l->next)
    if (l->p == p) return l;
  return nullptr;
}

}  // namespace

void insert_child(sgh* g, list* nodes, tnode* x, tnode* y) {
  list** link = &y->daughters;
  tnode* before = y;  // the daughter just before x once it is in
  while (*link && (*link)->p != y) {
    before = static_cast<tnode*>((*link)->p);
    link = &(*link)->next;
  }
  *link = Mklist(&g->ptStorage, x, *link);
  list* ycell = (*link)->next;
  tnode* next = ycell && ycell->next ? static_cast<tnode*>(ycell->next->p) : nullptr;
  list* dcell = cell_of(nodes, before);
  if (!dcell) dcell = nodes;
  if (!dcell) return;
  if (!next) {
    dcell->next = Mklist(&g->ptStorage, x, dcell->next);
    return;
  }
  // Before the cell of y's next daughter, searching forward from d's cell.
  for (list* c = dcell; c->next; c = c->next) {
    if (c->next->p == next) {
      c->next = Mklist(&g->ptStorage, x, c->next);
      return;
    }
  }
  // The next daughter's cell was not found: x stays out of the node list.
}

orphmark* mkmrkorph(sgh* g, token* tok, tnode* node, int pos) {
  auto* m = rnew<orphmark>(&g->ptStorage);
  m->tok = tok;
  m->node = node;
  m->pos = pos;
  return m;
}

void add_orphan(sgh* g, token* tok, tnode* node) {
  LangBlock* lb = langblock(g);
  if (!lb) return;
  int pos = node && node->source && node->source->head ? node->source->head->wid : 100;
  lb->orphans = Mklist(&g->ptStorage, mkmrkorph(g, tok, node, pos), lb->orphans);
}

int same_mrk(const token* a, const token* b) {
  if (!a || !b) return 0;
  if (a == b) return 1;
  if (!a->sp || !b->sp) return 0;
  return a->sp->sline == b->sp->sline && a->sp->scol == b->sp->scol && a->sp->eline == b->sp->eline &&
         a->sp->ecol == b->sp->ecol;
}

int on_markup(const token* tok, list* toks) {
  for (list* l = toks; l; l = l->next)
    if (same_mrk(tok, static_cast<const token*>(l->p))) return 1;
  return 0;
}

int mrk_member(list* cell, list* toks) { return cell ? on_markup(static_cast<const token*>(cell->p), toks) : 0; }

int tok_member(const token* tok, list* toks) {
  for (list* l = toks; l; l = l->next)
    if (l->p == tok) return 1;
  return 0;
}

int gramm_punc(const token* t, int wordpos) {
  if (!t) return 0;
  cst w = t->word;
  if (w && w[0] && !w[1] && std::wcschr(L",;()'\"", w[0])) return 1;
  return wordpos >= 1 && t->spword && std::wcscmp(t->spword, L"-") == 0;
}

// Whether the tree already writes the token: as a node's own word or as
// markup carried by a node.
int punc_found(sgh* g, const token* t, tnode* n) {
  if (!n) return 0;
  int pos = n->source && n->source->head ? n->source->head->wid : 0;
  if (pos >= 1 && pos < kChartPos && g->chart.wtok[pos] == t) return 1;
  // A punctuation conjunction is word 100 + k, k the word its token follows.
  if (pos > 100 && pos - 100 <= g->chart.nwords && pos - 100 < kChartPos && tok_member(t, g->chart.after[pos - 100]) &&
      n->source->head->word && t->word && std::wcscmp(n->source->head->word, t->word) == 0)
    return 1;
  if (on_markup(t, n->lsticky) || on_markup(t, n->rsticky)) return 1;
  for (list* d = n->daughters; d; d = d->next)
    if (d->p != n && punc_found(g, t, static_cast<tnode*>(d->p))) return 1;
  return 0;
}

void restore_puncs(sgh* g, list* topcell) {
  tnode* root = topcell ? static_cast<tnode*>(topcell->p) : nullptr;
  int nw = g->chart.nwords;
  for (list* l = topcell; l; l = l->next) {
    auto* n = static_cast<tnode*>(l->p);
    if (!n || n->position < 1 || n->position >= nw || n->position >= kChartPos) continue;
    list* kept = nullptr;
    list** tail = &kept;
    for (list* t = g->chart.after[n->position]; t; t = t->next) {
      auto* tok = static_cast<token*>(t->p);
      if (!tok || gramm_punc(tok, n->position) || punc_found(g, tok, root)) continue;
      *tail = Mklist(&g->ptStorage, tok->spword ? tok->spword : emptyst(), nullptr);
      tail = &(*tail)->next;
    }
    if (kept) n->puncs = kept;
  }
}

tnode* gettnode(int position, list* nodes) {
  for (list* l = nodes; l; l = l->next) {
    auto* n = static_cast<tnode*>(l->p);
    if (n && n->position == position) return n;
  }
  return nullptr;
}

namespace {

// A verb node by its source phrase; a generated node by its POS feature.
int is_verb(sgh* g, const tnode* n) {
  if (n->source) return feapos(&n->source->fea) == a_verb;
  return valveq(tf_POS, n->features, a_verb);
}

}  // namespace

tnode* get_fill1_node(sgh* g, list* nodes, tnode* node) {
  if (!node) return nullptr;
  if (valveq(tf_IsCoord, node->features, a_T)) {
    tnode* conj = nullptr;
    for (list* d = node->daughters; d && !conj; d = d->next) {
      auto* x = static_cast<tnode*>(d->p);
      if (x != node && (x->slot == a_lconj || x->slot == a_rconj)) conj = x;
    }
    node = conj;
  }
  if (!node || !node->source || !is_verb(g, node) || !node->source->head) return nullptr;
  list* frame = node->source->head->frame;
  if (!frame) return nullptr;
  auto* e = static_cast<slotph*>(frame->p);
  if (!e || !e->ph || !e->ph->head) return nullptr;
  return gettnode(e->ph->head->wid, nodes);
}

term* get_subj_feas(sgh* g, list* nodes, tnode* node, term* dflt) {
  tnode* s = node ? get_fill1_node(g, nodes, node) : nullptr;
  return s ? s->features : dflt;
}

int has_nrela(sgh* g, tnode* node) {
  for (tnode* n = node; n; n = n->mother) {
    if (n->slot == a_nrela) return 1;
    // The chain goes on only through verb mothers.
    if (!n->mother || !is_verb(g, n->mother)) return 0;
  }
  return 0;
}

}  // namespace qx
