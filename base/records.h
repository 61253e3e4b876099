// The parser's records: word frames, phrases, modifier records, slots and
// slot-frame entries, compiled slot options, pruning memos, external parse
// tree nodes and tree-display nodes, with their constructors and deep
// equality tests. All are bump-allocated and never freed singly: per
// segment in ptStorage, compiled options in PptStorage. Only the records
// and their plain constructors and comparisons belong here: no parsing,
// scoring or display logic, nothing that includes the parser.
#pragma once

#include <cstdint>

#include "base/feas.h"
#include "base/types.h"

namespace qx {

struct span;
struct phrase;

struct wordframe {
  int wid;          // position in the segment, 1 for the first word
  int toktype;      // token type
  int tokid;        // special-token id
  st word;
  st lcword;        // decapitalised
  st cit;           // citation form
  list* cits;       // citation forms (wide strings)
  st hcit;          // head citation form
  st sense;
  term* senseterm;
  void* aux1;       // three words cleared here and filled by the parser;
  void* aux2;       //   transfer reads the third as the word's own
  st tpart;         //   transfer part (a string) or 0
  feaset fea;
  term* extra;      // term list of extra information
  void* stats;      // caller's word (statistics list; 0 from wordphrase)
  span* sp;
  int lb, rb;       // boundaries (wid - 1, wid for a single word)
  list* omarkup;    // markup open at the word (null beyond position 99)
  list* cmarkup;    // markup recorded after the word (0 from wordphrase)
  list* frame;      // slot frame: slotph entries
};

struct phrase {
  wordframe* head;
  feaset fea;
  term* extra;      // extra terms
  list* slots;      // the head's open slots
  list* lmods;      // mod records, most recent first: head = leftmost
  list* rmods;      //   head = rightmost
  double eval;      // evaluation (credit)
  double cost;      // lower is better
  double sizecost;
  int lb, rb;       // the phrase covers words lb+1..rb
};

struct mod {
  int slotat;
  list* datum;      // 0 for adjunct slots
  int optat;
  feaset fea;       // the modifier's features as filled
  phrase* ph;
};

struct slot {
  int serial;
  int slotat;
  int owner;        // word id of the frame's word
  intptr_t w3;      // 0 from mkslot
  list* datum;      // passed on into mod records
  int oblig;        // 1 obligatory
  list* opts;       // compiled slot options
  term* ftest;      // filler test
};

struct slotph {
  slot* sl;
  phrase* ph;       // filler, null while unfilled
};

struct slotopt {
  int optat;
  feaset fmask, fval;  // filler qualifies when fea AND fmask == fval
  feaset fkeep, fadd;  // filler fea = (fea AND fkeep) OR fadd on a fill
  feaset hmask, hval;
  feaset hkeep, hadd;
  list* preps;         // preposition words the filler must be
  term* test;          // handed to the slot's filler function
};

struct sgph {
  int wid, lb, rb;
  list* feas;       // feature names
  st word, lcword, cit, sense;
  st senseterm;     // written sense term
  void* wf1;        // two words taken over from the word frame
  void* wf2;
  list* slotnames;  // names of the frame's slots
  list* fillers;    // frame fillers: sgph node or null per frame slot
  list* lmods;      // sgph nodes, filled after construction
  list* rmods;
  st optname;
  st slotname;
  sgph* mother;
  double score;     // cost + size cost
  intptr_t last;    // 0
};

struct peval {
  int lb, head, fclass;
  double score;
};

struct tree {
  int wid;
  st slotlabel, wordlabel, fealabel;
  list* ldaughters;
  list* rdaughters;
};

struct treeline {
  int kind;
  list* bars;       // bar columns
  int depth;
  int joint;
  st slotlabel, wordlabel, fealabel;
};

// Constructors copy every argument into a fresh zeroed record in ptStorage
// (features by value, lists and terms shared) and never answer null.
wordframe* mkwordframe(sgh* g, int wid, int toktype, int tokid, st word, st lcword, st cit, list* cits, st hcit,
                       st sense, term* senseterm, const feaset* fea, term* extra, void* stats, span* sp, int lb,
                       int rb, list* omarkup, list* cmarkup, list* frame);
phrase* mkphrase(sgh* g, wordframe* head, const feaset* fea, term* extra, list* slots, list* lmods, list* rmods,
                 double eval, double cost, double sizecost, int lb, int rb);
mod* mkmod(sgh* g, int slotat, list* datum, int optat, const feaset* fea, phrase* ph);
// Each slot gets the next serial of the segment (0 when the grammar tables
// cannot be had); mkslot leaves w3 at 0.
slot* mkslot(sgh* g, int slotat, int owner, list* datum, int oblig, list* opts, term* ftest);
slot* mksloto(sgh* g, int slotat, int owner, intptr_t w3, list* datum, int oblig, list* opts, term* ftest);
// Resets the slot serial counter; the per-segment parser reset calls it.
void clear_slotno(sgh* g);
slotph* mkslotph(sgh* g, slot* sl, phrase* ph);
// A compiled option that outlives the segment: made in PptStorage.
slotopt* mkpopt(sgh* g, int optat, const feaset* fmask, const feaset* fval, const feaset* fkeep, const feaset* fadd,
                const feaset* hmask, const feaset* hval, const feaset* hkeep, const feaset* hadd, list* preps,
                term* test);
// A per-segment option with no prepositions and no test.
slotopt* mkopt(sgh* g, int optat, const feaset* fmask, const feaset* fval, const feaset* fkeep, const feaset* fadd,
               const feaset* hmask, const feaset* hval, const feaset* hkeep, const feaset* hadd);
// A per-segment copy of o with preps and test replaced; a nonzero value also
// makes the filler's third feature word match it exactly.
#ifdef QX_SRC_ES
slotopt* tempopt(sgh* g, const slotopt* o, list* preps, term* test, uint32_t value);
#else
slotopt* tempopt(sgh* g, const slotopt* o, list* preps, term* test);
#endif
sgph* mksgph(sgh* g, int wid, int lb, int rb, list* feas, st word, st lcword, st cit, st sense, st senseterm,
             void* wf1, void* wf2, list* slotnames, list* fillers, list* lmods, list* rmods, st optname, st slotname,
             sgph* mother, double score, intptr_t last);
peval* mkpeval(sgh* g, int lb, int head, int fclass, double score);
tree* mktree(sgh* g, int wid, st slotlabel, st wordlabel, st fealabel, list* ld, list* rd);
treeline* mktreeline(sgh* g, int kind, list* bars, int depth, int joint, st slotlabel, st wordlabel, st fealabel);

// 1 when some option in opts has the option atom optat, else 0.
int optnmem(sgh* g, int optat, const list* opts);

// Deep equality: 1 equal, 0 not. Two nulls are equal, null and a record are
// not; lists must match element for element and in length. Word frames
// ignore the sense, phrases the size cost; slots ignore serial, w3 and datum.
int stleq(const list* a, const list* b);
int opteq(const slotopt* a, const slotopt* b);
int optleq(const list* a, const list* b);
int sloteq(const slot* a, const slot* b);
int slotleq(const list* a, const list* b);
int wdfreq(const wordframe* a, const wordframe* b);
int slotpheq(const slotph* a, const slotph* b);
int slotfreq(const list* a, const list* b);
int phreq(const phrase* a, const phrase* b);
int modeq(const mod* a, const mod* b);
int modleq(const list* a, const list* b);

}  // namespace qx
