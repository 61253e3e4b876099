// The parser's session block and the grammar module table: defaults for
// every hook, the installation of a module, the per-segment reset.
#include <cstring>

#include "parser/access.h"
#include "morph/morph.h"
#include "parser/parser.h"
#include "parser/pwords.h"
#include "base/sgh.h"
#include "base/storage.h"

namespace qx {

namespace {

// Defaults: hooks that may reject accept, questions answer no, actions do
// nothing, so a grammar supplies only what it changes.
int d_initsource(sgh* g) {
  if (ParserSt* p = pst(g)) p->gram.srccode = g->srclang;
  return 1;
}
int d_one(sgh*) { return 1; }
void d_none(sgh*) {}
int d_noword(cst) { return 0; }
int d_ishumtitle(sgh*, cst) { return 0; }
int d_clfill(sgh*, int, phrase*, phrase*, phrase**, int*) { return 0; }
// Answers with the part of speech that feapos reads from f, not with a plain yes or no.
int d_evalfeature(sgh*, const feaset* f) { return feapos(f); }
int d_moreopts(sgh*, slot*, slotopt*, list*, phrase*, phrase*, const feaset*, const feaset*) { return 0; }
int d_satixception(sgh*, phrase*, slot*, int) { return 0; }
int d_xmodifier(sgh*, phrase*, phrase*) { return 0; }
int d_extslot(slot*, phrase*) { return 0; }
int d_extfun(sgh*, int, slot*, slotopt*, phrase*, phrase*, feaset*, feaset*, double*, double*) { return 0; }
int d_nonwhxmod(sgh*, phrase*) { return 1; }
int d_xamodifier(sgh*, int, phrase*, phrase*) { return 0; }
int d_adjfun(sgh*, int, phrase*, phrase*, feaset*, feaset*, int*, int*, double*, double*) { return 0; }
// Accepts with a credit of 0.0 written out; the caller's other working values stay as they were.
int d_evalphrase(sgh*, int, int, slotopt*, int, phrase*, feaset*, phrase*, feaset*, list*, int, double*,
                 double* credit, double*, term**) {
  *credit = 0.0;
  return 1;
}
int d_topeval(sgh*, phrase*) { return 1; }
void d_cleanfeas(sgh*, int, mod*) {}
int d_ispostconj(sgh*, phrase*) { return 0; }
int d_postcord(sgh*, phrase*, int, phrase*) { return 0; }
cst d_preconj(cst) { return nullptr; }
int d_coordslots(sgh*, phrase*, int, phrase*, list** slots, int* oblig) {
  *slots = nullptr;
  *oblig = 0;
  return 1;
}
int d_coordfeas(sgh*, cst, token*, feaset*, feaset*, phrase*, phrase*, feaset*, double*) { return 1; }

// The entries are matched to GramOps by position, so they must follow the order of its members.
// Several hooks share a signature, such as the three served by d_adjfun, and an exchange among
// those would still compile.
const GramOps kDefaults = {
    d_initsource, d_one,        d_none,      d_none,      d_none,       d_noword,      d_noword,
    d_none,       d_none,       d_none,      d_ishumtitle, d_clfill,    d_evalfeature, d_moreopts,
    d_satixception, d_xmodifier, d_extslot,  d_extfun,    d_nonwhxmod,  d_xamodifier,  d_adjfun,
    d_adjfun,     d_adjfun,     d_evalphrase, d_topeval,  d_cleanfeas,  d_ispostconj,  d_postcord,
    d_preconj,    d_coordslots, d_coordfeas, d_noword,
};

// A slot list ends at -1. This one holds nothing but the end mark, so a walk over it stops at once
// and no null test is needed.
const int kNoAdjuncts[] = {-1};

// Copies the module's non-null entries over the defaults, entry by entry.
template <class F>
void take(F& to, F from) {
  if (from) to = from;
}

// Each hook needs its own line here: a member left out would keep its default even when the module
// supplies one.
void fill_ops(GramOps& o, const GramOps& m) {
  take(o.initsource, m.initsource);
  take(o.init_xatoms, m.init_xatoms);
  take(o.init_feature_codes, m.init_feature_codes);
  take(o.init_slots, m.init_slots);
  take(o.init_gramfuns, m.init_gramfuns);
  take(o.isprepparticle, m.isprepparticle);
  take(o.isadvparticle, m.isadvparticle);
  take(o.conames, m.conames);
  take(o.sgdates, m.sgdates);
  take(o.litnum, m.litnum);
  take(o.ishumtitle, m.ishumtitle);
  take(o.clfill, m.clfill);
  take(o.evalfeature, m.evalfeature);
  take(o.moreopts, m.moreopts);
  take(o.satixception, m.satixception);
  take(o.xmodifier, m.xmodifier);
  take(o.extslot, m.extslot);
  take(o.extfun, m.extfun);
  take(o.nonwhxmod, m.nonwhxmod);
  take(o.xamodifier, m.xamodifier);
  take(o.xadjfun, m.xadjfun);
  take(o.lxadjfun, m.lxadjfun);
  take(o.rxadjfun, m.rxadjfun);
  take(o.evalphrase, m.evalphrase);
  take(o.topeval, m.topeval);
  take(o.cleanfeas, m.cleanfeas);
  take(o.ispostconj, m.ispostconj);
  take(o.postcord, m.postcord);
  take(o.preconj, m.preconj);
  take(o.coordslots, m.coordslots);
  take(o.coordfeas, m.coordfeas);
  take(o.isconj, m.isconj);
}

// The fresh Grammar replaces everything, hooks and adjunct lists included, so these are put back
// to callable defaults and end-marked lists straight away.
void reset_grammar(Grammar& gr) {
  gr = Grammar{};
  gr.ops = kDefaults;
  for (auto& a : gr.adjslots) a = kNoAdjuncts;
}

}  // namespace

const GramOps& default_gops() { return kDefaults; }

int grammar_present(sgh* g) { return g && g->parser && g->parser->gram.present; }

// Goes back to the defaults first, so no hook of the previous module survives, and then installs
// m. A null m leaves the bare defaults and still returns 1; 0 means that there is no parser block
// or that the tables could not be rebuilt.
int use_grammar(sgh* g, const GramModule* m) {
  ParserSt* p = pst(g);
  if (!p) return 0;
  reset_grammar(p->gram);
  p->gram.srccode = g->srclang;
  // A grammar's feature codes and options go with it: the next module
  // (or none) starts from empty tables.
  if (g->gtabs) {
    free_gramtabs(g);
    if (!init_gramtabs(g)) return 0;
  }
  if (!m) return 1;
  fill_ops(p->gram.ops, m->ops);
  // Set before the set-up hooks run, so a hook that asks grammar_present gets 1.
  p->gram.present = 1;
  p->gram.name = m->name;
  // The grammar's set-up, in the session's order. The feature tables
  // must exist before the feature codes go in.
  init_gramtabs(g);
  const GramOps& o = p->gram.ops;
  o.initsource(g);
  o.init_xatoms(g);
  o.init_feature_codes(g);
  o.init_slots(g);
  o.init_gramfuns(g);
  return 1;
}


// The table starts at a_subj, so that slot goes to entry 0 and the next atom to entry 1. A slot
// outside a_subj..a_whprep is ignored.
void set_gramfun(sgh* g, int slotat, FillFn f) {
  Grammar* gr = grammar(g);
  if (gr && slotat >= a_subj && slotat <= a_whprep) gr->gramfuns[slotat - a_subj] = f;
}

const int* no_adjslots() { return kNoAdjuncts; }

// The array is kept by pointer, not copied, so it must end with -1 and outlive its use by the
// grammar. Null means no adjuncts at pos. Adjunct plans are dropped after the change, as they may
// rest on the former list.
void set_adjslots(sgh* g, int pos, const int* slots) {
  Grammar* gr = grammar(g);
  if (!gr || pos < 0 || pos >= kAdjPos) return;
  gr->adjslots[pos] = slots ? slots : kNoAdjuncts;
  forget_adjunct_plans(gr);
}

// ---- Word steps: the parser's own, reached through the block ----

namespace {
int no_markup(sgh*, const token*) { return 0; }
int no_endmarkup(sgh*, const token*, cst*, int) { return 0; }
cst no_endtag(sgh*, const token*) { return L""; }
void no_wordlog(const void*, size_t) {}
list* no_segment(sgh*, cst, int* nwords) {
  *nwords = 0;
  return nullptr;
}
}  // namespace


// A second call returns 1 and leaves the existing block alone. Otherwise the result is that of
// use_grammar, so 0 can also come back with the block allocated and g->parser set.
int init_parser(sgh* g) {
  if (!g) return 0;
  if (g->parser) return 1;
  auto* p = static_cast<ParserSt*>(safemalloc(sizeof(ParserSt)));
  if (!p) {
    g->err |= ERR_MEMORY;
    std::fputs("*** init_parser: Insufficient memory for the parser.\n", stderr);
    return 0;
  }
  // Must come before clear_pchart and use_grammar below, which find the block through g.
  g->parser = p;
  g->parse_reset = clear_pchart;
  reset_grammar(p->gram);
  p->gram.srccode = g->srclang;
  p->steps = {wordanal, supwords, buildmw, lexstats};
  p->sess = {no_markup, no_endmarkup, no_segment, no_endtag, no_wordlog};
  p->prunedelta = g->goodfiller;
  p->supreward = 1.0;
  p->statweight = 0.1f;
  p->memoindex = 1;
  p->dateswitch = 1;
  init_net(g);
  clear_pchart(g);
  return use_grammar(g, source_grammar());
}

// Puts an empty function in parse_reset, so a later reset through the session does not reach for
// the freed block.
void free_parser(sgh* g) {
  if (!g || !g->parser) return;
  safefree(g->parser);
  g->parser = nullptr;
  g->parse_reset = [](sgh*) {};
}

void clear_pchart(sgh* g) {
  ParserSt* p = pst(g);
  if (!p) return;
  PChart& c = p->chart;
  // The one chart value that carries over to the next segment, saved across the wholesale reset.
  int prev = c.prevlastpunct;
  c = PChart{};
  c.prevlastpunct = prev;
  // The tail of an empty list points at its own head inside the chart, so these links must be set
  // after the assignment and would be wrong in a plain copy of the chart.
  for (int i = 0; i < kChartPos; ++i) c.phs[i].tail = &c.phs[i].head;
  c.parses.tail = &c.parses.head;
  c.firstpunct = kNoPunct;
  Net& n = p->net;
  for (int i = 0; i < kNetNodes; ++i) {
    n.ph[i] = nullptr;
    n.mother[i] = 0;
    n.stats[i] = nullptr;
  }
  n.nodes = nullptr;
  n.top = 0;
  p->in = SegIn{};
  // They point into the temporary storage that is reset with the chart.
  if (++p->isamemo.gen == 0) {
    for (IsaMemo& e : p->isamemo.e) e.gen = 0;
    p->isamemo.gen = 1;
  }
  p->firstsgph = nullptr;
  p->sgphs = nullptr;
  p->lf = nullptr;
  // The segment's supplementary words point into the same storage.
  if (MorphSt* m = morphst(g)) m->suplex = m->tsuplex = nullptr, m->supflag = 0;
}

}  // namespace qx
