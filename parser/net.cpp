// The parse net: the chosen parse flattened into arrays by head word id,
// with the node list in surface order, its accessors, and the source text
// of a span.
#include <cwchar>
#include <string>

#include "base/list.h"
#include "base/region.h"
#include "base/wstr.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/parser.h"
#include "base/sgh.h"
#include "base/tokrec.h"

namespace qx {

namespace {

// Tests only the range, so id 0 passes though words count from 1: mknetr gives it to a phrase
// without a head.
bool node_ok(Net* n, int k) { return n && k >= 0 && k < kNetNodes; }

// The phrase of node k, or null (out of range, no phrase).
phrase* nph(sgh* g, int k) {
  Net* n = pnet(g);
  return node_ok(n, k) ? n->ph[k] : nullptr;
}
// Null for a bad id, an unused node and a phrase without a head alike; the accessors below turn
// all three into their default answer.
wordframe* nwf(sgh* g, int k) {
  phrase* p = nph(g, k);
  return p ? p->head : nullptr;
}
st orempty(st s) { return s ? s : emptyst(); }

bool innodes(Net* n, int k) { return imember(k, n->nodes); }

// The span of the words lb+1..rb that carry one; the head word's when none.
span* phrase_span(sgh* g, phrase* p) {
  // lb is the boundary before the phrase's first word, so lb 2 and rb 5 cover words 3, 4 and 5.
  PChart* c = pchart(g);
  const span *first = nullptr, *last = nullptr;
  for (int w = p->lb + 1; c && w <= p->rb && w <= wchart(g)->nwords; ++w) {
    token* t = w >= 1 && w < kChartPos ? wchart(g)->wtok[w] : nullptr;
    if (!t || !t->sp) continue;
    if (!first) first = t->sp;
    last = t->sp;
  }
  if (!first) return p->head ? p->head->sp : nullptr;
  // Joins the start of the first span found and the end of the last: tokens at 3:4-3:8 and
  // 3:15-3:20 give 3:4-3:20. Words without a span in between make no gap.
  return Mkspan(PR(g), first->sline, first->scol, last->eline, last->ecol);
}

}  // namespace

// mknet writes only the ids it meets and does not call this, so the other entries keep whatever
// the last reset or an earlier net left there.
void init_net(sgh* g) {
  Net* n = pnet(g);
  if (!n) return;
  for (int i = 0; i < kNetNodes; ++i) {
    n->ph[i] = nullptr;
    n->mother[i] = 0;
    n->slot[i] = a_top;
    n->opt[i] = 0;
    n->phspan[i] = nullptr;
    n->phstr[i] = emptyst();
    n->wordstr[i] = emptyst();
    n->wordspan[i] = nullptr;
    n->stats[i] = nullptr;
    n->tbpos[i] = n->tbmother[i] = n->tbslot[i] = -1;
  }
  n->nodes = nullptr;
  n->top = 0;
}

// Walks the tree depth first and answers its head ids in surface order: left modifiers, the head,
// right modifiers. m->ph must not be null. A head 3 with left modifier 1 and rmods 5, 4 gives 1,
// 3, 4, 5.
list* mknetr(sgh* g, int mother, mod* m) {
  Net* net = pnet(g);
  phrase* p = m->ph;
  int k = p->head ? p->head->wid : 0;
  // Word ids stay below 300; a larger one is listed but not recorded.
  if (node_ok(net, k)) {
    // When two phrases have the same head id, the one visited later replaces the earlier, while
    // the id is listed twice.
    net->ph[k] = p;
    net->mother[k] = mother;
    net->slot[k] = m->slotat;
    net->opt[k] = m->optat;
  }
  list* left = nullptr;
  for (list* l = p->lmods; l; l = l->next) left = Conc(PR(g), left, mknetr(g, k, static_cast<mod*>(l->p)));
  // The right list holds the rightmost first: each subtree goes in front.
  list* right = nullptr;
  for (list* l = p->rmods; l; l = l->next) right = Conc(PR(g), mknetr(g, k, static_cast<mod*>(l->p)), right);
  return Conc(PR(g), left, Mkintlist(PR(g), k, right));
}

void mknet(sgh* g, phrase* p) {
  Net* net = pnet(g);
  if (!net || !p) return;
  net->top = p->head ? p->head->wid : 0;
  // The whole parse is wrapped as a modifier in slot a_top, so the recursion treats it like its
  // parts; its mother 0 ends every climb that reaches it.
  mod* top = mkmod(g, a_top, nullptr, a_nop, &p->fea, p);
  net->nodes = mknetr(g, 0, top);
  for (list* l = net->nodes; l; l = l->next) {
    int k = static_cast<int>(l->i);
    // Ids past the arrays are in the list too, so each id is tested before it is used as an index.
    if (!node_ok(net, k) || !net->ph[k]) continue;
    net->phspan[k] = phrase_span(g, net->ph[k]);
    net->phstr[k] = Span_st(g, net->phspan[k]);
  }
}

// Indexed by word position, not by the chosen parse: parse() calls it before the chart is built.
// Netword and its kin read the word frames instead.
void mklexnet(sgh* g) {
  Net* net = pnet(g);
  PChart* c = pchart(g);
  if (!net || !c) return;
  for (int w = 1; w <= wchart(g)->nwords && w < kChartPos; ++w) {
    token* t = wchart(g)->wtok[w];
    net->wordspan[w] = t ? t->sp : nullptr;
    net->wordstr[w] = t && t->word ? t->word : emptyst();
  }
}

st Netword(sgh* g, int n) { return nwf(g, n) ? orempty(nwf(g, n)->word) : emptyst(); }
st Nwordstring(sgh* g, int n) { return Netword(g, n); }
st Netlcword(sgh* g, int n) { return nwf(g, n) ? orempty(nwf(g, n)->lcword) : emptyst(); }
st Netcite(sgh* g, int n) { return nwf(g, n) ? orempty(nwf(g, n)->cit) : emptyst(); }
st Nethdcite(sgh* g, int n) { return nwf(g, n) ? orempty(nwf(g, n)->hcit) : emptyst(); }
st Netsense(sgh* g, int n) { return nwf(g, n) ? orempty(nwf(g, n)->sense) : emptyst(); }
// The answer without a word is 2, not 0.
int Nettype(sgh* g, int n) { return nwf(g, n) ? nwf(g, n)->toktype : 2; }
span* Nwordspan(sgh* g, int n) { return nwf(g, n) ? nwf(g, n)->sp : nullptr; }
int Nwordlb(sgh* g, int n) { return nwf(g, n) ? nwf(g, n)->lb : 0; }
int Nwordrb(sgh* g, int n) { return nwf(g, n) ? nwf(g, n)->rb : 0; }
// 0 is also the true left boundary of a phrase that starts at word 1, so it does not show that the
// node is missing.
int Nphraselb(sgh* g, int n) { return nph(g, n) ? nph(g, n)->lb : 0; }
int Nphraserb(sgh* g, int n) { return nph(g, n) ? nph(g, n)->rb : 0; }
int Npos(sgh* g, int n) { return nwf(g, n) ? feapos(&nwf(g, n)->fea) : 0; }
int Nphpos(sgh* g, int n) { return nph(g, n) ? feapos(&nph(g, n)->fea) : 0; }

// Null means a bad id or no net; a valid id without a word gives a new set made from zeros.
// Otherwise the pointer leads into the word frame itself, and a change through it changes the
// frame.
feaset* Netwf(sgh* g, int n) {
  if (n < 0 || n >= kNetNodes || !pnet(g)) return nullptr;
  wordframe* w = nwf(g, n);
  return w ? &w->fea : Mkfeast(PR(g), 0, 0);
}

feaset* Netf(sgh* g, int n) {
  if (n < 0 || n >= kNetNodes || !pnet(g)) return nullptr;
  phrase* p = nph(g, n);
  return p ? &p->fea : Mkfeast(PR(g), 0, 0);
}

list* Netframe(sgh* g, int n) { return nwf(g, n) ? nwf(g, n)->frame : nullptr; }

st Nlcphrasestring(sgh* g, int n) {
  Net* net = pnet(g);
  // nph must be asked first: it fails when there is no net, which keeps net from being read
  // through null.
  if (!nph(g, n) || !net->phstr[n]) return emptyst();
  st s = net->phstr[n];
  // The first character that lowering would change decides: "el perro" comes back as the same
  // string, "El perro" goes through lUncapitalize.
  for (st q = s; *q; ++q)
    if (Ltlower(*q) != static_cast<int>(*q)) return lUncapitalize(SR(g), s);
  return s;
}

// The first match in surface order wins. slotat 0 accepts any slot, and m 0 can find the top node.
int Netdaughter(sgh* g, int m, int slotat) {
  Net* net = pnet(g);
  if (!net) return 0;
  for (list* l = net->nodes; l; l = l->next) {
    int k = static_cast<int>(l->i);
    if (!node_ok(net, k)) continue;
    if (net->mother[k] == m && (slotat == 0 || net->slot[k] == slotat)) return k;
  }
  return 0;
}

// The climb starts at n's mother, so a node does not dominate itself. With 5 under 3 under 1, node
// 1 dominates 5.
int Netdominate(sgh* g, int a, int n) {
  Net* net = pnet(g);
  if (!net || a < 1 || !node_ok(net, n)) return 0;
  // The mother chain is a tree; the bound only guards stale entries.
  for (int steps = 0, m = net->mother[n]; m > 0 && m < kNetNodes && steps < kNetNodes; ++steps) {
    if (m == a) return 1;
    m = net->mother[m];
  }
  return 0;
}

// 0 stands both for the first node and for an id that is not listed.
int Prevnode(sgh* g, int n) {
  Net* net = pnet(g);
  if (!net) return 0;
  int prev = 0;
  for (list* l = net->nodes; l; l = l->next) {
    if (l->i == n) return prev;
    prev = static_cast<int>(l->i);
  }
  return 0;
}

int Nextnode(sgh* g, int n) {
  Net* net = pnet(g);
  if (!net || !net->nodes) return 0;
  // Starting from 0 gives the first node, so a caller can walk the list from 0 until 0 returns: 1,
  // 3, 4 is visited as 0, 1, 3, 4, 0.
  if (n == 0) return static_cast<int>(net->nodes->i);
  for (list* l = net->nodes; l; l = l->next)
    if (l->i == n) return l->next ? static_cast<int>(l->next->i) : 0;
  return 0;
}

// Looks in the word chart, not the net: it answers 1 when the same words have any reading with
// this part of speech, even one the chosen parse did not use.
int Nheadpos(sgh* g, int n, int pos) {
  wordframe* w = nwf(g, n);
  PChart* c = pchart(g);
  if (!w || !c || w->rb < 0 || w->rb > wchart(g)->nwords || w->rb >= kChartPos) return 0;
  for (list* l = wchart(g)->wphs[w->rb]; l; l = l->next) {
    auto* p = static_cast<phrase*>(l->p);
    if (p->lb == w->lb && feapos(&p->fea) == pos) return 1;
  }
  return 0;
}

// The climb includes n itself. out receives the mother of the first node found in the slot, not
// that node, and can be 0 for the top; it is left untouched when the answer is 0.
int Netancestor(sgh* g, int n, int slotat, int* out) {
  Net* net = pnet(g);
  if (!net || !node_ok(net, n) || !innodes(net, n)) return 0;
  for (int steps = 0, k = n; k > 0 && k < kNetNodes && steps < kNetNodes && innodes(net, k); ++steps) {
    if (net->slot[k] == slotat) {
      *out = net->mother[k];
      return 1;
    }
    k = net->mother[k];
  }
  return 0;
}

int Hasancestor(sgh* g, int n, int slotat) {
  int m = 0;
  return Netancestor(g, n, slotat, &m);
}

int netargof(sgh* g, int a, int n) {
  if (a > 299 || n < 0 || n > 299) return 0;
  // Compares head ids of the fillers in n's frame, so entries still unfilled are passed over.
  for (list* l = Netframe(g, n); l; l = l->next) {
    auto* e = static_cast<slotph*>(l->p);
    if (e && e->ph && e->ph->head && e->ph->head->wid == a) return 1;
  }
  return 0;
}

int netarg(sgh* g, int a) {
  Net* net = pnet(g);
  if (!net) return 0;
  for (list* l = net->nodes; l; l = l->next)
    if (netargof(g, a, static_cast<int>(l->i))) return 1;
  return 0;
}

int Netisa(sgh* g, int n, cst type) { return nph(g, n) ? Isa(g, nph(g, n), type) : 0; }

namespace {
// Goes by word position in the segment and needs no net, so the Seg accessors work before a parse
// is chosen.
token* segtok(sgh* g, int n) {
  PChart* c = pchart(g);
  return c && n >= 1 && n <= wchart(g)->nwords && n < kChartPos ? wchart(g)->wtok[n] : nullptr;
}
}  // namespace

st Segwd(sgh* g, int n) { return segtok(g, n) ? orempty(segtok(g, n)->word) : emptyst(); }
st Seglcwd(sgh* g, int n) { return segtok(g, n) ? orempty(segtok(g, n)->lcword) : emptyst(); }
st Segspwd(sgh* g, int n) { return segtok(g, n) ? orempty(segtok(g, n)->spword) : emptyst(); }
int Segwdtype(sgh* g, int n) { return segtok(g, n) ? segtok(g, n)->type : 1000; }

int frameph(phrase* p, int slotat, phrase** out) {
  if (!p || !p->head) return 0;
  for (list* l = p->head->frame; l; l = l->next) {
    auto* e = static_cast<slotph*>(l->p);
    // An unfilled entry of the slot does not end the search; a later filled one is still found.
    if (e && e->sl && e->sl->slotat == slotat && e->ph) {
      *out = e->ph;
      return 1;
    }
  }
  return 0;
}

int frameset(phrase* p, int slotat, phrase* filler) {
  if (!p || !p->head) return 0;
  for (list* l = p->head->frame; l; l = l->next) {
    auto* e = static_cast<slotph*>(l->p);
    // Unlike frameph this takes the first entry of the slot, filled or not. A null filler empties
    // it, and the change shows in any phrase sharing this head.
    if (e && e->sl && e->sl->slotat == slotat) {
      e->ph = filler;
      return 1;
    }
  }
  return 0;
}

// p 0 asks about the tokens before the first word. The text may match anywhere inside lcword, and
// an empty text matches any such tag that has one.
int xqaw_attval(sgh* g, int p, cst text) {
  PChart* c = pchart(g);
  if (!c || p < 0 || p > wchart(g)->nwords || p >= kChartPos || !text) return 0;
  for (list* l = wchart(g)->after[p]; l; l = l->next) {
    auto* t = static_cast<token*>(l->p);
    if (t->tagname && std::wcscmp(t->tagname, L"xqa:w") == 0 && t->lcword && std::wcsstr(t->lcword, text)) return 1;
  }
  return 0;
}

// ---- Source text of a span ----

st Span_st(sgh* g, span* sp) {
  PChart* c = pchart(g);
  ParserSt* p = pst(g);
  if (!sp || !c || !c->segspan || !p || !p->in.input) return Mkst(SR(g), L"");
  cst t = p->in.input;
  const span& seg = *c->segspan;
  std::wstring out;
  // Each line-break character becomes one blank, so a CR LF pair gives two.
  auto put = [&](wchar_t ch) { out += (ch == L'\n' || ch == L'\r') ? L' ' : ch; };
  if (p->in.strmode) {
    // The input begins at the segment's start, so counting starts at seg.scol. With 10 there, a
    // span 14 to 17 skips four characters and copies three; the end is exclusive.
    long at = seg.scol;
    while (*t && at < sp->scol) ++t, ++at;
    while (*t && at < sp->ecol) put(*t++), ++at;
    return Mkst(SR(g), out.c_str());
  }
  if (sp->sline < seg.sline) return Mkst(SR(g), L"");
  // Position is counted forward from the segment's start and cannot go back, hence the empty
  // answers for a span that begins before it.
  long line = seg.sline, col = seg.scol;
  while (*t && line < sp->sline) {
    if (*t++ == L'\n') ++line, col = 0;
    else ++col;
  }
  if (!*t && line < sp->sline) return Mkst(SR(g), L"");
  if (sp->scol < col) return Mkst(SR(g), L"");
  while (*t && col < sp->scol && *t != L'\n') ++t, ++col;
  if (sp->eline < line) return Mkst(SR(g), L"");
  while (*t && line < sp->eline) {
    wchar_t ch = *t++;
    put(ch);
    if (ch == L'\n') ++line, col = 0;
    else ++col;
  }
  while (*t && col < sp->ecol && *t != L'\n') put(*t++), ++col;
  return Mkst(SR(g), out.c_str());
}

}  // namespace qx
