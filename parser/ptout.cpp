// The bracketed one-line form of a display tree, the net dump and the
// publishing of external trees.
#include "base/atom.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/output.h"
#include "base/sgh.h"
#include "base/wstr.h"
#include "parser/access.h"
#include "parser/parser.h"
#include "parser/ptnet.h"
#include "parser/ptree.h"

namespace qx {

// Appends to the string region without closing the string, which is left to the caller. Left
// daughters go before the head word and right ones after it, as in [noun [det the] dog]; the slot
// label is not shown.
void brktree1(sgh* g, tree* t) {
  Stadd(SR(g), L"[");
  Stadd(SR(g), t->fealabel);
  brktrees(g, t->ldaughters);
  Stadd(SR(g), L" ");
  Stadd(SR(g), t->wordlabel);
  brktrees(g, t->rdaughters);
  Stadd(SR(g), L"]");
}

void brktrees(sgh* g, list* trees) {
  for (; trees; trees = trees->next) {
    // The space goes before each tree, so an empty list adds nothing.
    Stadd(SR(g), L" ");
    brktree1(g, static_cast<tree*>(trees->p));
  }
}

namespace {

void rule(sgh* g) { Prpt(g, Horizontal(g), 36); }

// The nodes of the node list that have a phrase, in surface order.
template <class F>
void eachnode(sgh* g, F f) {
  Net* net = pnet(g);
  // Without a net the loop has nothing to visit, and the tables keep only their headings and
  // rules.
  for (list* l = net ? net->nodes : nullptr; l; l = l->next) {
    int n = static_cast<int>(l->i);
    // The range test must come first, as it guards the index into ph.
    if (n >= 0 && n < kNetNodes && net->ph[n]) f(net, n);
  }
}

void quoted(sgh* g, cstr before, cst s) {
  Prs(g, before);
  Prc(g, L'"');
  Prst(g, s);
  Prc(g, L'"');
}

void table_words(sgh* g) {
  Pnls(g, "  n | nwordspan(n) | nwordlb(n) | nwordrb(n)");
  rule(g), Nl(g);
  eachnode(g, [&](Net*, int n) {
    // The formatted print calls take one value each, so a row is put together from several, and
    // the last one ends the line.
    Prfmti(g, "%3d |", n);
    prspan(g, Nwordspan(g, n));
    Prfmti(g, "  |        %3d", Nwordlb(g, n));
    Prfmti(g, " |        %3d\n", Nwordrb(g, n));
  });
  rule(g), Nl(g), Nl(g);
  Pnls(g, "  n | nwordstring(n) | netlcword(n) | netcite(n) | nethdcite(n) | netsense(n)");
  rule(g), Nl(g);
  eachnode(g, [&](Net*, int n) {
    Prfmti(g, "%3d", n);
    quoted(g, " |  ", Nwordstring(g, n));
    quoted(g, "    ", Netlcword(g, n));
    quoted(g, "    ", Netcite(g, n));
    quoted(g, "    ", Nethdcite(g, n));
    quoted(g, "    ", Netsense(g, n));
    Nl(g);
  });
  rule(g), Nl(g), Nl(g);
}

void table_links(sgh* g) {
  Pnls(g, "  n | netmother[n] | netslot[n] | netslotopt[n]");
  rule(g), Nl(g);
  eachnode(g, [&](Net* net, int n) {
    Prfmti(g, "%3d", n);
    Prfmti(g, " | %12d", net->mother[n]);
    Prfmtst(g, " | %10s", atint_st(g, net->slot[n]));
    Prfmtst(g, " | %10s\n", atint_st(g, net->opt[n]));
  });
  rule(g), Nl(g), Nl(g);
  Pnls(g, "  n | netf(n) (hex) | netf(n) (codes)");
  rule(g), Nl(g);
  eachnode(g, [&](Net*, int n) {
    Prfmti(g, "%3d", n);
    // The hex column shows only the first word of the feature set, while the codes are made from
    // the set as a whole.
    Prfmtx(g, " |      %8x", Netf(g, n)->w[0]);
    Prfmtst(g, " | %s\n", fea_st(g, Netf(g, n)));
  });
  rule(g), Nl(g);
  Pnls(g, "\n  n | phrasespan[n] | phrasestring[n]");
  rule(g), Nl(g);
  eachnode(g, [&](Net* net, int n) {
    Prfmti(g, "%3d |", n);
    prspan(g, net->phspan[n]);
    quoted(g, "   | ", net->phstr[n]);
    Nl(g);
  });
  rule(g), Nl(g);
}

}  // namespace

int shownet(sgh* g) {
  // May be null; the top node then prints as 0 and the node list is passed as null.
  Net* net = pnet(g);
  Pnls(g, "Network Tracing:");
  Nl(g);
  quoted(g, "instring =  ", ptnet_segtext(g));
  Nl(g);
  Prs(g, "segspan  =");
  prspan(g, ptnet_segspan(g));
  Prfmti(g, "\nnettop   =  %d\n", net ? net->top : 0);
  Prs(g, "nodelist =  ");
  Pintlist(g, net ? net->nodes : nullptr);
  Nl(g), Nl(g);
  table_words(g);
  table_links(g);
  return 1;
}

void publish_sgph(sgh* g, sgph* s) {
  ParserSt* p = pst(g);
  if (!p || !s) return;
  // Replaced on each call, whereas sgphs grows at its end and so keeps the order of publishing.
  // Only the list cell is new; the graph itself is shared, not copied.
  p->firstsgph = s;
  if (sgflag(g, SG_colsgphs)) p->sgphs = Conc(PR(g), p->sgphs, Mklist(PR(g), s, nullptr));
  // The hook runs last, so it finds the parser state already updated. It needs both the flag and a
  // registered function.
  if (sgflag(g, SG_dosgph) && g->hooks.parse_graph) g->hooks.parse_graph(g, s);
}

}  // namespace qx
