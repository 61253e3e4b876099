// The slot-grammar parser's interface: the grammar module table that a
// source-language grammar fills, the chart of one segment, the parse
// driver's entry points and the combination engine.
//
// The parser knows the source language only through the grammar module.
// A grammar gives a GramModule (its fixed-name functions; null entries
// keep the defaults) and fills the filler table, adjunct slot table and
// feature codes from its set-up functions. The library's own grammar is
// found by the fixed name source_grammar() (grammar_es/ in QXesen,
// grammar_en/ in QXenes); tests install a grammar of their own on a
// handle with use_grammar(). Without a grammar a session writes each
// segment's source text unchanged.
#pragma once

#include <cstddef>

#include "base/atname.h"
#include "base/chart.h"
#include "base/feas.h"
#include "base/records.h"
#include "base/storage.h"
#include "base/types.h"
#include "parser/pwchart.h"

namespace qx {

struct token;
struct span;

inline constexpr int kNetNodes = 300;  // parse-net nodes 0..299
inline constexpr int kAdjPos = 15;     // parts of speech noun..incomplete
inline constexpr int kNoPunct = 1000;  // punctuation id when there is none
inline constexpr int kGramSlots = a_whprep - a_subj + 1;

// ---- Grammar module ----

// A slot's filler function (entry of gramfuns): 1 accepts the option.
// repl, lmods, rmods and open are working values of the whole slotfill
// call; added is reset per slot; cost and credit per option.
// A slot filler's signature; `FillSig name;` declares a filler.
using FillSig = int(sgh* g, int side, int punct, slot* sl, int optat, term* otest, int oblig, phrase* filler,
                    phrase* head, feaset* ffea, feaset* hfea, phrase** repl, list** lmods, list** rmods,
                    list** open, list** added, double* cost, double* credit);
using FillFn = FillSig*;
// Fronted and extra adjuncts: choose the slot and option; 0 rejects.
using AdjFn = int (*)(sgh* g, int punct, phrase* filler, phrase* head, feaset* ffea, feaset* hfea, int* slotat,
                      int* optat, double* cost, double* credit);

// The grammar's fixed-name functions. The handle's copy is always
// complete: entries a module leaves null keep the defaults (accept where
// a hook can reject, "no" where it asks, nothing done where it acts).
// (The tokenizer's abbreviation tests are reached by their own names.)
struct GramOps {
  int (*initsource)(sgh* g);
  int (*init_xatoms)(sgh* g);
  void (*init_feature_codes)(sgh* g);
  void (*init_slots)(sgh* g);
  void (*init_gramfuns)(sgh* g);
  int (*isprepparticle)(cst word);
  int (*isadvparticle)(cst word);
  void (*conames)(sgh* g);
  void (*sgdates)(sgh* g);
  void (*litnum)(sgh* g);
  int (*ishumtitle)(sgh* g, cst word);
  int (*clfill)(sgh* g, int posat, phrase* verb, phrase* clitic, phrase** out, int* placed);
  // The feature class in which phrases are pruned.
  int (*evalfeature)(sgh* g, const feaset* f);
  int (*moreopts)(sgh* g, slot* sl, slotopt* o, list* optnode, phrase* filler, phrase* head, const feaset* ffea,
                  const feaset* hfea);
  int (*satixception)(sgh* g, phrase* filler, slot* open, int optat);
  int (*xmodifier)(sgh* g, phrase* filler, phrase* head);
  int (*extslot)(slot* sl, phrase* head);
  int (*extfun)(sgh* g, int punct, slot* sl, slotopt* o, phrase* filler, phrase* head, feaset* ffea, feaset* hfea,
                double* cost, double* credit);
  int (*nonwhxmod)(sgh* g, phrase* filler);
  int (*xamodifier)(sgh* g, int punct, phrase* filler, phrase* head);
  AdjFn xadjfun;
  AdjFn lxadjfun;
  AdjFn rxadjfun;
  // Every new phrase and every complete parse. The English grammar
  // ignores side.
  int (*evalphrase)(sgh* g, int side, int slotat, slotopt* o, int optat, phrase* filler, feaset* ffea,
                    phrase* head, feaset* hfea, list* added, int evalflag, double* fcost, double* credit,
                    double* window, term** extra);
  int (*topeval)(sgh* g, phrase* p);
  void (*cleanfeas)(sgh* g, int mode, mod* top);
  int (*ispostconj)(sgh* g, phrase* p);
  int (*postcord)(sgh* g, phrase* left, int punct, phrase* p);
  cst (*preconj)(cst word);
  int (*coordslots)(sgh* g, phrase* l, int conjwid, phrase* r, list** slots, int* oblig);
  int (*coordfeas)(sgh* g, cst conj, token* sep, feaset* lf, feaset* rf, phrase* l, phrase* r, feaset* nf,
                   double* score);
  int (*isconj)(cst word);
};

struct GramModule {
  const char* name;
  GramOps ops;
};

// Adjunct option plans. A part of speech's adjunct options are numbered
// in trial order (at most kAdjFlat; more are tested one by one), and the
// options whose first mask test passes are a bit set: the filler's half
// of the test read from one table by the filler's features, the head's
// half from another by the head's; most fillers and heads meet the same
// few features again and again.
inline constexpr int kAdjFlat = 64;
inline constexpr int kAdjFPlans = 2048;
inline constexpr int kAdjHPlans = 512;

// The grammar's tables on the handle (g->parser->gram).
struct Grammar {
  GramOps ops;                   // complete
  int present;                   // a grammar module is installed
  const char* name;
  int srccode;                   // source-language code (Spanish 21)
  FillFn gramfuns[kGramSlots];   // by slot atom from subj; null: satisopt
  const int* adjslots[kAdjPos];  // adjunct slots by part of speech, ended by -1
  feaset posmask[4];             // left / right position masks and two more
  int foundiobj;                 // the Spanish clean-up's flag, cleared per parse
  // The adjunct options of a part of speech in trial order, made again
  // when the slots or the option lists (GramTabs::adjgen) change.
  struct AdjFlat {
    const int* slots;        // the adjslots they were made from
    unsigned gen;            // adjgen + 1 (0: not made)
    int n;                   // kAdjFlat + 1: too many to number
    uint64_t fuse, huse;     // the bits of feature words 0 and 1 any mask reads
    uint8_t slot[kAdjFlat];  // the option's position in slots
    uint8_t next[kAdjFlat];  // the number of the next slot's first option
    slotopt* op[kAdjFlat];
  } adjflat[kAdjPos];
  // One half of the first mask test: key is words 0 and 1 of the filler's
  // (fplan) or the head's (hplan) features, masked by fuse or huse; opts
  // the numbered options whose half passes. tag: adjgen + 1 and the head's
  // part of speech (0: empty).
  struct AdjHalf {
    uint64_t key, opts;
    unsigned tag;
  } fplan[kAdjFPlans], hplan[kAdjHPlans];
};

// The library's own grammar, by fixed name; null when none is built in.
const GramModule* source_grammar();
// Fills the handle's table with the defaults and then the module's
// entries, and runs its set-up (initsource, init_xatoms, feature codes,
// slots, filler functions). A null module leaves the defaults and no
// grammar present. 1, or 0 without a parser block.
int use_grammar(sgh* g, const GramModule* m);
int grammar_present(sgh* g);
Grammar* grammar(sgh* g);
const GramOps& gops(sgh* g);
// Filler function of a slot atom (null outside the table or unset).
FillFn gramfun(sgh* g, int slotat);
void set_gramfun(sgh* g, int slotat, FillFn f);
// Adjunct slots of a part of speech: ended by a negative value, never null.
const int* adjslots(sgh* g, int pos);
void set_adjslots(sgh* g, int pos, const int* slots);
// Forgets the adjunct plans (the adjunct slots changed).
void forget_adjunct_plans(Grammar* gr);

// ---- Chart ----

// A phrase list with its last link, so appending is constant time.
struct PhList {
  list* head;
  list** tail;
  // Counts the changes of the list; the last snapshot taken of it and the
  // count it was taken at (combination asks for the same list many times
  // between changes).
  unsigned changes = 0;
  unsigned snapat = 0;
  phrase** snap = nullptr;
  int nsnap = 0;
};

// What the session tells the parser about the segment it hands over.
struct SegIn {
  cst input;      // the input text from the segment's start
  int strmode;    // the input is one string; spans hold offsets
  int driverrun;  // a session driver run is in progress
  st heldmarkup;  // held markup text (null: none)
  st tagtext;     // the current markup-tag text
};

// The parse side of the chart; the words, their tokens, markup and word
// phrases are the session's word chart (g->chart, base/chart.h).
struct PChart {
  int ntoks, ncaps;
  list* rafter[kChartPos];     // tokens after word b, last first
  PhList phs[kChartPos];       // all phrases by right boundary
  list* pevals[kChartPos];     // pruning memos by right boundary, newest first
  struct MemoIndex* memoix[kChartPos];  // index of the memos (null: not built)
  span* segspan;
  st segtext;
  int firstpunct, prevlastpunct;
  int stop, outofstor, timeout;
  PhList parses;               // collected parses (colparses)
  int nparses;                 // complete parses of the segment
};

// Parse net: the chosen parse flattened by head word id.
struct Net {
  phrase* ph[kNetNodes];
  int mother[kNetNodes];
  int slot[kNetNodes];
  int opt[kNetNodes];
  span* phspan[kNetNodes];
  st phstr[kNetNodes];
  st wordstr[kNetNodes];
  span* wordspan[kNetNodes];
  list* stats[kNetNodes];
  int tbpos[kNetNodes], tbmother[kNetNodes], tbslot[kNetNodes];
  list* nodes;  // node numbers in surface order
  int top;
};

// The driver's word steps, filled at session start with the parser's
// own; a test grammar may bring its own word analysis.
struct ParseSteps {
  // Word phrases of words 1..n (step 10).
  void (*wordanal)(sgh* g);
  // Support-word readings (step 12).
  void (*supwords)(sgh* g);
  // Multiword, name, number and date phrases; 0 ends the parse.
  int (*buildmw)(sgh* g);
  // Treebank filter, attachment statistics and word weights (step 14).
  void (*lexstats)(sgh* g);
};

// The session's services the parser calls, filled by the session at its
// start (defaults: no markup, no segmenter, no closing counterparts, no
// word log).
struct SessionOps {
  int (*begmarkup)(sgh* g, const token* t);
  int (*endmarkup)(sgh* g, const token* t, cst* opener, int clear);
  // The tokens of the first segment of a text; *nwords its word count.
  list* (*cutsegment)(sgh* g, cst text, int* nwords);
  // The closing counterpart of an opening quote, highlight or bracket
  // token ("" when it has none).
  cst (*endtagof)(sgh* g, const token* t);
  // Appends n bytes to the word log of unanalysed words.
  void (*wordlog)(const void* text, size_t n);
};

struct ParseStats {
  long segno;       // segments numbered
  long nparses;     // complete parses
  long nincomplete; // segments without one
  long ntokens, ncaps;
  int maxn;
  double antime, patime, pptime;  // ms of thread time: analysis, parse, post-processing
};

// Answers of Isa kept for the segment (by the phrase's extra terms, its
// head's citation form and the type, all segment-lived pointers).
inline constexpr int kIsaMemo = 4096;
struct IsaMemo {
  const term* extra;
  cst cit, type;
  unsigned gen;  // IsaMemos::gen of the segment it was made in (0: empty)
  int yes;
};
struct IsaMemos {
  IsaMemo e[kIsaMemo];
  unsigned gen;  // advanced at each segment's reset
};

struct ParserSt {
  Grammar gram;
  IsaMemos isamemo;
  PChart chart;
  Net net;
  ParseSteps steps;
  SessionOps sess;
  SegIn in;
  ParseStats stats;
  // Settings (console switches).
  double prunedelta;  // 1e-15
  double supreward;   // 1.0
  float statweight;   // 0.1
  int capswitchlen;   // 0: off
  long firstseg;      // segments numbered below it are skipped
  int dateswitch;     // 1: the grammar joins date expressions
  int memoindex;      // 1: pruning memos and phrase lists indexed by key
  int hassupw;        // the session has a support-word lexicon
  // Per-segment results (reset with the chart): the external tree of the
  // first parse or of the token parse, every tree under colsgphs, and the
  // logical form of the last parse (doLF).
  struct sgph* firstsgph;
  list* sgphs;
  void* lf;
  wchar_t editor[64]; // "sgeditor"
  int redirected;     // output went to "sg.out" for this parse
  int lastpunct;      // last punctuation id of the previous segment
  FILE* sgout;        // "sg.out" while this parse writes to it
  FILE* prevout;      // the output it took over, given back at the end
  double t0;          // stopwatch (ms of thread time)
};

// The accessors are inline: the parser asks them millions of times a text.
// The session's parser block (null for a bare handle).
inline ParserSt* pst(sgh* g) { return g ? g->parser : nullptr; }
inline PChart* pchart(sgh* g) { return g && g->parser ? &g->parser->chart : nullptr; }
// False once the segment is stopped or the session's storage is too full
// to go on (which also stops the segment and marks it out of storage).
inline bool chart_storage_ok(sgh* g) {
  PChart* c = pchart(g);
  if (c->stop) return false;
  if (!okstor(g)) {
    c->outofstor = c->stop = 1;
    return false;
  }
  return true;
}
inline Net* pnet(sgh* g) { return g && g->parser ? &g->parser->net : nullptr; }
inline Grammar* grammar(sgh* g) { return g && g->parser ? &g->parser->gram : nullptr; }
// The default table (no grammar) and the empty adjunct list.
const GramOps& default_gops();
const int* no_adjslots();
inline const GramOps& gops(sgh* g) { return g && g->parser ? g->parser->gram.ops : default_gops(); }
inline FillFn gramfun(sgh* g, int slotat) {
  Grammar* gr = grammar(g);
  if (!gr || slotat < a_subj || slotat > a_whprep) return nullptr;
  return gr->gramfuns[slotat - a_subj];
}
inline const int* adjslots(sgh* g, int pos) {
  Grammar* gr = grammar(g);
  if (!gr || pos < 0 || pos >= kAdjPos) return no_adjslots();
  return gr->adjslots[pos];
}
// Makes the block with the session defaults and the net's start values,
// then installs source_grammar(). 1, or 0 when memory is short.
int init_parser(sgh* g);
void free_parser(sgh* g);
// Per-segment reset (through clear_parse): phrase lists, memos, net
// phrase and mother arrays, counters.
void clear_pchart(sgh* g);

// ---- Driver ----

// Parses one segment and hands its best parse to the per-parse hooks.
void parse(sgh* g, st text, list* tokens);
// Parses a text as one segment, output to file when named (0: cannot open).
int parsest(sgh* g, cst text, cst file);
// The parses collected for a text of one segment; null for 0 or >99 words.
list* sgparse(sgh* g, cst text);
list* sgparse0(sgh* g, cst text);
void setsegspan(sgh* g, list* tokens);
// The editor command for "sg.out" by the editor setting.
void editor_command(cst setting, wchar_t* out, size_t cap);

// ---- Combination and pruning ----

// Trace lines for a developer following slot filling (nothing in the
// parser calls them): the slot tried with the filler's and the head's
// boundaries and senses, the slot test, and with fftrace both feature
// sets; an option with its features (all of them with fftrace).
int pmodsltrace(sgh* g, cst label, const slot* s, const term* test, const phrase* f, const phrase* h,
                const feaset* ff, const feaset* hf);
int pmodoptrace(sgh* g, int optat, const feaset* fs);

void addphrase(sgh* g, phrase* q);
void slotfill(sgh* g, int side, int punct, double base, phrase* f, phrase* h);
int setfill(sgh* g, int side, int punct, phrase* f, phrase* h, feaset* fw, feaset* hw, int slotat, slot* sl,
            slotopt* o, int optat, slot* sdrop, phrase* repl, list* lmods, list* rmods, list* open, list* added,
            double cost, double credit);
int goodphrase(sgh* g, int lb, int rb, phrase* m, int slotat, list* datum, slotopt* o, int h, cst cite, cst sense,
               const feaset* hw, list* open, double credit, double score, double window);
int goodfiller(sgh* g, phrase* p);
peval* getpeval(sgh* g, int lb, int h, int rb, int fclass);
int satisopt(sgh* g, phrase* f, int optat);
int SSatisfied(sgh* g, phrase* p, int* reject);
int Satisfied(sgh* g, phrase* p);
int Esatisfied(sgh* g, phrase* p);
int hasoblig(const list* slots, const slot* except, const list* more);
int exspanph(sgh* g, int pos);
int pbalanced(sgh* g, int a, int b);
int Coordsep(sgh* g, phrase* p);
int agentonly(const slot* s);
int phrasen(sgh* g, int wid, phrase* p, phrase** out);
// Files a new phrase in the key index of its right boundary (when on).
void memo_file(sgh* g, phrase* p);
// Removes a phrase from the phrase list of its right boundary.
void chart_remove(sgh* g, int rb, list** link);
void ph_append(sgh* g, PhList* l, phrase* p);
inline double phscore(const phrase* p) { return p->cost + p->sizecost - p->eval; }

// ---- Coordination ----

int coordinate(sgh* g, phrase* l, phrase* c, token* p, phrase* r);
int rcoordinate(sgh* g, phrase* c, phrase* r);

// ---- Selection and adjustment ----

void findbestpartial(sgh* g, int a, int b, list** out);
phrase* incomplete_parse(sgh* g);
phrase* adjustphrase(sgh* g, phrase* p);
void mkslotfillassoc(sgh* g, list** out, phrase* p);
void slotphassoc(sgh* g, list** out, list* datum, phrase* f);
void headfill(sgh* g, list** out, mod* m, phrase* h);
void adjustmod(sgh* g, list** assoc, const feaset* mf, phrase* s, phrase* o, mod* m, double* delta);
void setphsem(sgh* g, phrase* p);
void setmdsem(sgh* g, phrase* p, mod* m);
int chkrefl(sgh* g, phrase* v, phrase* s, int side, mod* m);
int reflagr(sgh* g, phrase* x, phrase* s);
int reflvagr(sgh* g, phrase* x, int side, phrase* v);
void processparse(sgh* g, int k, phrase* p);

// ---- Provided by the display files of the parser ----

void dotokparse(sgh* g, st text, list* tokens);
term* dolf(sgh* g, phrase* p);

}  // namespace qx
