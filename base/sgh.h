// The session handle: one record per session, passed first to nearly every
// function. It owns the session's regions, buffers, streams, switches and
// hooks. Subsystems keep their larger state in blocks it points to.
#pragma once

#include <cstdio>

#include "base/chart.h"
#include "base/sgflags.h"
#include "base/sort.h"
#include "base/types.h"

namespace qx {

struct token;
struct span;
struct phrase;
struct lexicon;
struct hashtab;

// Region sizes of a session (Linux sizes; code points or bytes).
inline constexpr long kStStorage = 2000000;
inline constexpr long kScratch = 1000000;
inline constexpr long kPtStorage = 10000000;
inline constexpr long kPstStorage = 1500000;
inline constexpr long kPptStorage = 2000000;
inline constexpr long kFixed1 = 100000, kFixed2 = 400000, kFixed3 = 100000, kFixed4 = 100000;
// gbuf holds 400 list nodes; a 64-bit node is 16 bytes, so 6,400 bytes.
inline constexpr long kGsbufBytes = 5600, kGbufBytes = 400 * long(sizeof(list));
inline constexpr int kInitAtoms = 1000;

// Error-word bits.
enum ErrBit : unsigned {
  ERR_MEMORY = 1,
  ERR_LEXMEMORY = 2,
  ERR_FILE = 4,
  ERR_LEXICON = 8,
};

// Session hooks, in table order; each takes the handle first.
struct SessionHooks {
  int (*run_begin)(sgh*);
  int (*run_end)(sgh*);
  int (*pending_text)(sgh*, st text);
  int (*token_hook)(sgh*, long line, long chars, long* o1, long* o2, long* o3);
  int (*per_parse)(sgh*, int parseno, phrase* top);
  int (*before_parse)(sgh*, int parseno, phrase* top);
  int (*parse_graph)(sgh*, void* graph);
  int (*chart_veto)(sgh*);
  int (*unparsed)(sgh*, int noparse, list* tokens, void* markup);
  int (*tok_hook10)(sgh*, token*);
  int (*tok_hook11)(sgh*, token*);
  int (*tok_hook12)(sgh*, token*);
  int (*parse_list)(sgh*, int count, list* parses);
  int (*statistics)(sgh*);
  int (*line)(sgh*, st text, list* tokens);
  int (*long_segment)(sgh*, st text, list* tokens);
  int (*flag_hook)(sgh*, int sign, st name);
  int (*flag_hook2)(sgh*, int sign, st name);
  int (*lexentry)(sgh*, void* entry);
  int (*file_begin)(sgh*, st name);
  int (*file_end)(sgh*);
  int (*console_cmd)(sgh*, char** argv);
};
static_assert(sizeof(SessionHooks) == 22 * sizeof(void*));

// Blocks that higher layers make on first use say here how the per-segment
// reset and the handle's release reach them; getsgh fills every slot with a
// no-op, so the storage layer calls them without a test.
enum BlockSlot : int { BLK_TOKST, BLK_TEXTIN, BLK_TMORPH, BLK_CONSOLE, BLK_TENTRY, kBlockSlots };
struct BlockOps {
  void (*segment_reset)(sgh*);
  void (*release)(sgh*);
};

// An atom index entry: (name, number), kept sorted by name.
using AtomIndex = StNum;

struct sgh {
  // Regions. stStorage comes first: the handle stands for its string region.
  WRegion stStorage;
  BRegion scratch;
  BRegion ptStorage;
  WRegion PstStorage;
  BRegion fixed1;
  BRegion PptStorage;
  BRegion fixed2, fixed3, fixed4;
  // Small buffers for names and nodes of lexicon lists (Mkgst, Mkglist).
  // The shared load points these at the process-wide pair; otherwise they
  // are the session's own.
  WRegion* gsb;
  BRegion* gb;
  WRegion own_gsb;
  BRegion own_gb;

  // Input line buffer.
  wchar_t* lineptr;
  wchar_t* linebuf;
  long linecap;
  long lineno;
  long carried;
  long rawtail;  // undecoded UTF-8 lead bytes at the end of the carried text

  // Output: result buffer and held-output buffer (not regions: they grow).
  wchar_t* rsfree;
  wchar_t* rsbase;
  long rscap;
  wchar_t* hrsfree;
  wchar_t* hrsbase;
  long hrscap;
  int rsmode;     // 0: output stream; 1: append to rsbuf
  int segment;    // 1: cut input into segments; 0: copy through
  wchar_t* outprefix;
  const wchar_t* lasttag;  // last structural tag name, kept by the tokenizer; null = none
  // Segment output (the console's segment files): mode 0 parses each
  // segment; 1 writes it as one line of segoutf, 2 the same wrapped at 66
  // and followed by an empty line; spanoutf (or null) gets its span. Only
  // segments of minseglen..maxseglen tokens are written; keeptags 0 drops
  // markup from the text; docnames writes a DOC line before each file.
  int segoutmode;
  FILE* segoutf;
  FILE* spanoutf;
  int minseglen, maxseglen;
  int keeptags;
  int docnames;
  long segoutoff, segoutline, segoutcol;  // last text offset turned into a span position

  SessionHooks hooks;
  BlockOps blockops[kBlockSlots];
  // The special-word test the multiword code consults; answers 0 until the
  // token block installs the real one.
  int (*isspecword)(sgh*, cst word);
  // Adds a grammar's special words (an array ended by "") to that table;
  // answers 0 until the token block installs the real one.
  int (*adspecwords)(sgh*, const wchar_t* const* words);
  // The developer command the console's "-lacmd" hands to the target
  // module (argument count and words); answers 0 until a module sets it.
  int (*lacmd)(sgh*, int argc, cst* argv);

  int contin;     // 1 while a continued translation call runs
  int charset;    // 0 ISO-8859-1, 1 UTF-16 at the API
  int flush;      // 1 when the current driver call has no input

  FILE* in;
  FILE* out;
  FILE* spare;
  FILE* log;
  FILE* aux;
  char auxname[64];
  wchar_t infile[500];

  // Atom table.
  int atcount;
  int maxatoms;
  wchar_t** atnames;
  term** atdefs;
  AtomIndex* atindex;
  // A hash of the names over the first athcount atoms (atom number + 1 and
  // a tag of the name's hash per slot, 0 empty; athmask + 1 slots; see
  // atom.cpp), made by lookat when the table grew
  // otherwise than through adatom; null: the index is searched.
  int* athash;
  unsigned athmask;
  int athcount;
  const int* const* posf;      // feature print lists by part of speech
  const int* const* simpposf;

  // SG flags by index; sgflagnames[i] is the name of flags[i].
  int flags[kSgFlagSlots];
  const char* const* sgflagnames;
  int euphoria;
  int dispmode;   // display mode of the tree printers (parser/ptree.h: setdisp)

  unsigned err;   // error word (ErrBit)
  int srclang;    // 21 Spanish, 5 English
  int tgtlang;    // -1 until session start sets it
  wchar_t* segsrc;  // source text of the current segment
  int nopath;
  wchar_t* lexpath;
  int endofinput;

  // Limits.
  int maxsentlen;  // 60 words
  int maxtoklen;   // 75
  int maxcaprun;   // 60
  int maxpropn;    // 20
  long seglimitms; // time limit per segment, 15,000 ms

  // Run statistics.
  long stuse, stmaxuse, ptuse, ptmaxuse;
  double goodfiller;  // parser margin, 1e-15
  long nwords, nsegs, nlines;

  // Lexical analysis: the active subject areas (strings in PstStorage,
  // nodes in PptStorage, for the whole session), the segmenter's
  // no-small-letter mark of the segment, and the parser's word chart.
  list* subjareas;
  // Transfer switches: numbers translated by the target module (on), and
  // the transfer side of the supplementary lexicon consulted (off).
  int numswitch;
  int usesup;
  int ucseg;
  Chart chart;
  struct CorpusStats* corpus;  // console corpus statistics (parser/pwchart.h); null when none

  // The transfer side the translation hook calls (session/hook.h); filled
  // at session start, read through tranops(g).
  const struct TranOps* tranops;

  // Blocks owned by the handle, each defined by its subsystem and reached
  // through the one accessor named here.
  struct LangBlock* lang;     // langblock(g): target-language data (base/langblock.h)
  struct TranTable* tran;     // trantable(g): transformations (not built yet)
  struct TMorphSt* tmorph;    // tmorphst(g): target morphology (transfer/english/english.h)
  struct MorphSt* morph;      // morphst(g): source morphology (morph/)
  struct TokSt* tokst;        // tokst(g): tokens, markup and special words (session/token.h)
  struct LexSession* lexset;  // lexsession(g): lexicon lists, user dictionaries (lexicon/lexset.h)
  struct TextIn* textin;      // textin(g): line reader, tokenizer, segmenter (session/textin.h)
  struct GramTabs* gtabs;     // gramtabs(g): feature masks, slot options, rule language (base/feas.h)
  struct ApiSt* api;          // apist(g): session start, options, driver state (session/start.h)
  struct ParserSt* parser;    // pst(g): chart, parse net and grammar tables (parser/parser.h)
  struct ConsoleSt* console;  // console(g): the developer console's state (tools/console/console.h)
  struct TEntryCache* tentries;  // the transfer entries' if/else chains as read (transfer/tentry.cpp)
  // The parser's per-segment reset, run by clear_parse (a no-op until the
  // parser block is made).
  void (*parse_reset)(sgh* g);
};

// Accessors of the blocks whose subsystems are not built yet.
inline TranTable* trantable(sgh* g) { return g->tran; }
inline TMorphSt* tmorphst(sgh* g) { return g->tmorph; }

// The handle used as the address of its string region.
inline WRegion* SR(sgh* g) { return &g->stStorage; }
inline BRegion* PR(sgh* g) { return &g->ptStorage; }

inline int& sgflag(sgh* g, SgFlag f) { return g->flags[f]; }

}  // namespace qx
