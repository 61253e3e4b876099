// Session start and end: the two stages that build an API session around
// its option string, the language block, the user-dictionary selection, the
// once-per-process load of the shared data and the order in which a
// session is taken apart.
#pragma once

#include "base/langblock.h"
#include "base/types.h"

namespace qx {

inline constexpr int kLexPathMax = 4090;  // code points of the lexicon path
inline constexpr int kSegTextMax = 10000; // code points of the segment text buffer


// Per-session state of this subsystem (sgh::api).
struct ApiSt {
  int abort;        // set when the storage test fails; transfer stops
  int optstate;     // the allcap option was given
  int nowordtrans;  // the console's word-entry switch
  int segwritten;   // the per-parse or long-segment hook wrote the segment
  int seglimit;     // segments per run, 0: none
  long nsegs2;      // second segment counter
  wchar_t* segtext; // segment text buffer (kSegTextMax + 2)
  int hasodd;       // a continued UTF-16 text ended inside a unit:
  char oddbyte;     // its first byte waits for the next piece
  wchar_t* lexopt[3];  // lexicon names of this session's options (heap), by LexNameKind
  int usesshared;      // counted among the sessions on the shared data
  int specread;        // the special-word list has been read
};

ApiSt* apist(sgh* g);  // null for a handle not made by init1_sgh

// Session stages.
// First stage: a handle with its regions, language block, flags and hooks
// (string region stcap units, pointer region ptsize bytes, sentlen words
// when above 0); null after a message, with nothing left allocated.
sgh* init1_sgh(long stcap, long ptsize, int sentlen);
// The transfer lexicon names (the lexicon option, else the pair + "t.lx")
// and the transformation file name, in PstStorage.
void init_tnames(sgh* g, st* tlexnames, st* trnfile);
// Second stage: the shared data loaded once per process (under the start
// mutex) and attached, the user dictionaries compiled. 1, or 0 with the
// shared data left unloaded.
int init2a_sgh(sgh* g, cst tlexnames, cst trnfile);
// Adds the target-language feature atoms; 1.
int init_tfeas(sgh* g);
// Takes apart a session that did not finish its start (the handle too).
void cleanup(sgh* g);
// Frees the lexicon path, the user lexicon pair and the language block.
void end_rvk(sgh* g);
// The whole session end behind qxEndTranslation.
void end_session(sgh* g);

// Options that reach process-wide state.
void set_lex_mem(int v);
int lex_mem();
void set_metacontent(int v);
int metacontent();
// Process-wide lexicon names ("" when unset); copies are kept.
enum LexNameKind { LN_MAIN, LN_ADDENDA, LN_TRANSFER, LN_ONTOLOGY };
void set_lexname(LexNameKind k, cst name);
st get_lexname(WRegion* r, LexNameKind k);  // copy into r
// A name given by a session's option (main, addenda or transfer). It is
// the session's own until its load of the shared data succeeds; only then
// does it become the process-wide name, so a refused start leaves nothing
// behind. 1, or 0 when memory is short.
int set_session_lexname(sgh* g, LexNameKind k, cst name);

// Subject areas (mode 1 adds, else replaces).
void set_subjects(sgh* g, cstr text, int mode);

// User dictionary selection. The base names are the process-wide list the
// first session named; init_base_ulx takes them from this session's names.
void init_base_ulx(sgh* g);
// The index of the first comma-separated name of `name` in the list
// `names`, or -1.
int find_idx(sgh* g, cst name, cst names);
// The session's active list: the indexes in the base list of its names.
void set_active_ulx(sgh* g);
// 1 when base dictionary `index` is active in this session.
int active_udf(sgh* g, int index);
// Forgets the base names (process-wide and this session's copy).
void free_base_ulx(sgh* g);
// Stores the comma-separated user dictionary names for the session.
int set_ulxnames(sgh* g, cst names);

// The shared data loaded once per process by the first session. Each
// loader loads its part under the load mutex (answer 0 fails the start and
// leaves the data unloaded), attaches it to every session, and frees it.
struct SharedLoader {
  const char* name;
  int (*load)(sgh* g);
  int (*attach)(sgh* g);
  void (*release)();
  const char* failmsg;  // printed when load fails, or null
};
// Adds a loader to the process-wide table (kept until the process ends;
// called before the first session). 1, or 0 when the table is full.
int register_shared_loader(const SharedLoader* l);
// Removes it again (tests).
void unregister_shared_loader(const SharedLoader* l);
// The loader of the shared lexicon set (main, addenda, ontology, domains,
// statistics); in the table from the start, before the transfer loader.
extern const SharedLoader kLexiconLoader;
// The loader of the transfer lexicons (the pair name + "t.lx", or the
// tlexicons option), attached to every session's language block.
extern const SharedLoader kTransferLoader;
extern const SharedLoader kTrnLoader;  // the pair's transformations
// The Spanish morphology lexicon "esmrf.lx" of a Spanish target, attached
// to every session's language block (tsuplist); nothing for other targets.
extern const SharedLoader kTsupLoader;
// Number of completed loads of the shared data in this process.
int shared_loads();
int shared_loaded();
// Frees the shared data; the next session start loads it again.
// Frees the shared data: 1, or 0 (nothing freed) while a session is open.
int closemtlexes_impl();

}  // namespace qx
