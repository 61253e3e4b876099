// The lexicon subsystem's interface: the lexicon record, its lookups, the
// text and binary loaders and writers, editing and sorting. Keys are always
// in memory and sorted; values are in memory or read on demand from the
// value file of a binary lexicon. Values are text to this layer: reading
// them as analyses is morph's and the parser's work, and nothing here
// includes morph, the parser or session/.
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/types.h"

namespace qx {

// Flags bits of a lexicon (and of a binary key file's first byte).
enum LexFlag : uint32_t {
  LX_CIPHER = 1,   // key and value areas enciphered
  LX_TERMS = 2,    // values are binary term images
  LX_COMPACT = 4,  // one image for all values
};
inline int lexkeyslot(uint32_t flags) { return static_cast<int>((flags >> 4) & 15); }

struct lexicon {
  uint32_t flags;
  int mapped;        // always 0: there is no mapping loader
  uint32_t sep;      // separator of value parts, '<' nearly always
  st dir, base, ext; // parts of the file name
  int count;
  int capacity;
  uint32_t* keyoffs;  // unused (mapped lexicons only)
  FILE* auxfile1;
  st* keys;
  FILE* auxfile2;
  uint32_t* valueindex;  // keys-only loads: each entry's value offset
  FILE* ifile;
  st* values;
  term** valueterms;
  FILE* vfile;
  uint32_t spare;
  // Ownership (freed by freelex): the arrays above when owned, plus blocks.
  wchar_t* keytext;   // block holding every key text
  wchar_t* valtext;   // block holding every value text
  void* image;        // block holding value terms
  int ownarrays;      // keys/values/valueterms arrays are ours
  long vsize;         // byte size of the value file (on-demand reading)
  // Keys-only loads: the value file read once (null when it could not be),
  // so a lookup neither seeks nor reads; owned with the arrays, shared by
  // the sessions' copies.
  const unsigned char* vdata;
};

// A process-wide count of lexicon changes (an entry added, deleted or
// replaced, a lexicon made, sorted, combined or freed): what was read from
// the lexicons before may differ once it moved.
unsigned lexedit_count();
void lexedit_note();

// Record placement: a process-wide store of records, never freed, safe
// from several threads. `Mklexicon` copies the given words into a new
// record (region null) or into the region given.
lexicon* Mklexicon(BRegion* r, const lexicon& words);

// ---- Lookups (values from memory are the lexicon's own strings; values
// read from disk live in stStorage/ptStorage until clear_storage) ----
// The word's value, or null (also for a null or empty lexicon); looklexi
// also gives the entry's index (0 when absent).
st looklex(sgh* g, cst word, lexicon* lex);
st looklexi(sgh* g, cst word, lexicon* lex, int* index);
// The value cut at the lexicon's separator into a string list; null when absent.
list* llooklex(sgh* g, cst word, lexicon* lex);
list* tllooklex(sgh* g, cst word, lexicon* lex);
// The value's senses as a term list; null when absent.
term* slooklex(sgh* g, cst word, lexicon* lex);
// Each "<" part of a text value read as one term, in ptStorage; null for null.
term* lvalterm(sgh* g, cst value);
// The key of cipher slot 0..15, or null (the cipher fills the slots at
// session start).
cst cipher_key(sgh* g, int slot);
// Binary term images (base/termimage.h) enciphered with the key of the
// slot in bits 4..7 of the flags.
int bprintt(sgh* g, const term* t, int flags, const wchar_t** cursor, long* total, FILE* f, long* S, long* D, long* C,
            WRegion* sreg, BRegion* dreg);
int breadt(sgh* g, int flags, const wchar_t* cursor, FILE* f, term** out);
// Every key that begins word and shares its first n units, each followed
// by its senses, as one flat list in ptStorage; null when none.
list* ilooklex(sgh* g, cst word, lexicon* lex, int n);
// The longest key that text begins with: 1 with the key, the units it
// covers and its value; 0 when none. inlookllex: the first lexicon that has one.
int inlooklex(sgh* g, cst text, lexicon* lex, st* key, int* len, st* value);
int inlookllex(sgh* g, cst text, list* lexes, st* key, int* len, st* value);
list* cilooklex(sgh* g, cst word, lexicon* lex, int mode);
int cilcmp(cst word, cst key, int mode);
// Whether a sense of word, in the first of the session's main lexicons that
// has it, has this part of speech (hasposfea: and the feature named fea).
int haspos(sgh* g, cst word, int posatom);
int hasposfea(sgh* g, cst word, int posatom, cst fea);
list* splitlexval(sgh* g, cst value, char sep);
list* tsplitlexval(sgh* g, cst value, char sep);
int lsplitlexval(sgh* g, cst value, list** lt, list** gt);
int bsplitlexval(sgh* g, cst value, list** lt, list** gt);
int fcopylex(sgh* g, lexicon* lex, lexicon** copy);
int ffreelex(lexicon* copy);
int freelex(lexicon* lex);
// Index of the entry with this key, or -1 (code-point binary search).
int lexfind(cst word, const lexicon* lex);
// The same through the session's hash table of the keys.
int ixlexfind(sgh* g, cst word, const lexicon* lex);
// Value of entry i (memory, or read and deciphered from the value file).
st lexvalue(sgh* g, lexicon* lex, int i);

// ---- Text lexicons ----
int cifiletolex(sgh* g, int sortopt, int sep, int mwmode, int layout, int packed, cst name, lexicon** out);
int filetolex(sgh* g, cst name, lexicon** out);
int cfiletolex(sgh* g, cst name, lexicon** out);
int mfiletolex(sgh* g, int sortopt, int sep, int mwmode, int layout, int packed, cst names, cst resname,
               lexicon** out);
int sfiletolex(sgh* g, int sortopt, cst name, lexicon** out);
int lexfsort(sgh* g, cst in, cst out);
int lexcmp(cst a, cst b);
int lextofile(sgh* g, int spacing, int layout, lexicon* lex, cst name);
int slextofile(sgh* g, lexicon* lex, cst name);
int plextofile(sgh* g, lexicon* lex, cst name);

// ---- Binary lexicon files ----
int mklexfiles(sgh* g, int flags, int sep, int keyoffs, lexicon* lex, cst textname, cst outdir);
int lexconsult(sgh* g, cst name, lexicon** lex, int mode);
int lexload(sgh* g, cst name, lexicon** lex, int doit, int whole, unsigned errval);
int decryptlex(sgh* g, cst name, cst outname);
int mkbinlex(sgh* g, int flags, int keyoffs, cst name, cst outdir);
int mkbinnlex(sgh* g, int sortopt, int flags, int keyoffs, cst name, cst newbase, cst outdir);
int mkcibinlex(sgh* g, int sortopt, int flags, int sep, int mwmode, int layout, int keyoffs, cst names,
               cst resname, cst outdir);
int cmkcibinlex(sgh* g, int sortopt, int flags, int sep, int mwmode, int layout, int keyoffs, cst names,
                cst resname, cst outdir);
int cryptlex(sgh* g, int sortopt, cst name, cst newbase, cst outdir);
int mmaplexload();

// ---- Editing and sorting ----
int lexsort(sgh* g, lexicon* lex);
int cilexsort(sgh* g, lexicon* lex);
int ltlexsort(sgh* g, int mode, lexicon* lex);
int estrcmp(int mode, cst a, cst b);
int lexcomb(sgh* g, lexicon* lex);
int addentry(sgh* g, cst key, cst value, lexicon* lex, int spread);
int eaddentry(sgh* g, cst line, lexicon* lex, int spread);
int delentry(sgh* g, cst key, lexicon* lex);
int stcopylex(sgh* g, lexicon* lex);
int mkzerolex(sgh* g, cst base, int capacity, lexicon** out);

// ---- Multiword and terminology entries ----
int ismwkey(sgh* g, int mode, cst key);
int mwhead(sgh* g, int mode, cst key, st* head, st* rest);
int mwspread(sgh* g, int mode, int defpos, cst key, cst value, st* okey, st* ovalue, int* ismw);
int mwintlex(sgh* g, int mode, lexicon* lex, int* changed);
int stmw(sgh* g, cst term, list* parts, st* head, st* mwval, st* plainval);
st headof(WRegion* r, int mode, cst text);
int ismwel(sgh* g, cst text);
int termconsult(sgh* g, cst name, lexicon** tl, int makevl, lexicon** vl);
int ctermlex(sgh* g, cst name, cst outdir);
int lexco(sgh* g, int argc, char** argv);

}  // namespace qx
