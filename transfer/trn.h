// The transformation language: named transformations of one file per
// language pair that test the target tree's nodes and change, add, move or
// delete them. This header holds the session's transformation table, the
// loading and compiling of transformation files, and restructure, which
// applies the table to one target tree.
//
// Session start (session/) drives the loading:
//   inita_tran(g) while the session is made;
//   first session of the process, under the load mutex:
//     inittrnlex(g, trnfile, &shared_lex) -- on 0 print
//     "*** Could not read binary transformations.\n", freelex the lexicon, fail;
//   every session: trantable(g)->lex = shared_lex;
//   at its end, unless the session shares the process-wide lexicons and its
//   table already holds entries: initb_tran(g, trnfile) -- on 0 print
//     "*** Could not read transformations.\n" and fail;
//   session end: end_tran(g); the shared lexicon is freed with the other
//   shared lexicons (freelex).
// The trn_shared_* functions below do the process-wide part in the shape
// of a shared loader of session start (load, attach, release), called
// under the load mutex.
// After loading a table is only read; the shared compiled lexicon is never
// written by a session.
#pragma once

#include "base/types.h"

namespace qx {

struct lexicon;
struct tnode;

inline constexpr int kMaxTransforms = 1500;  // entries of one table
inline constexpr int kTranOps = 102;         // cdelete .. cs
inline constexpr int kTranAtoms = 111;       // this .. tvars, then the operations
inline constexpr int kTrnTextMax = 100000;   // a transformation's text reaching this is dropped

// Positions in the language's atom list (tranatname).
enum TrnAtom : int {
  TA_this, TA_head, TA_dl, TA_dr, TA_cutonfailure, TA_tnd, TA_tnode, TA_tnodelist, TA_tvars,
  TA_firstop  // the operations follow, cdelete first
};

// An entry's body decoded on its first run (do_transform): what app_trans
// settles from each form alone is kept in the table's code pool.
struct TrnFirst {
  const term* body;  // the body it was made for (null: not yet)
  int kids;          // its forms' codes in the pool; -1: run as it stands
  int nkids;
};
struct TrnCode;  // trnpriv.h

struct TranTable {
  int firstop;   // atom of cdelete
  int lastop;    // atom of cs
  lexicon* lex;  // the compiled transformations, or null
  int count;     // entries, 0..1500
  term* bodies[kMaxTransforms];
  cst names[kMaxTransforms + 1];  // then the empty end marker
  int trnumargs[kTranOps];
  // The language's atoms in tranatname order, and the file the entries came
  // from (named by the load check and by a transformation that is stopped).
  int atoms[kTranAtoms];
  // The operations whose atom is not firstop + their index (a name that
  // was an atom already), ascending: trn_opindex searches only these.
  int nstray;
  int stray[kTranOps];
  cst file;
  // The session's abort test (session start installs it; the default
  // answers 0).
  int (*aborted)(sgh* g);
  // The running entry's steps on this sentence: a transformation that
  // would go on without end is stopped at kTrnStepLimit.
  long steps;
  long sentsteps;  // all entries' steps on this sentence
  int running;     // entry index, -1 between entries
  int stopped;
  int depth;       // nesting of forms and daughter patterns being evaluated
  int sharedlex;   // lex is the process-wide one (never freed by the session)
  // Entries the load check reported on, and the line the first of them
  // starts on (the build refuses a file with any).
  int checked;
  long checkline;
  TrnFirst first[kMaxTransforms];  // by entry
  TrnCode* code;                   // the decoded forms (malloc'd, freed by end_tran)
  int ncode, capcode;
};
inline constexpr long kTrnStepLimit = 2000000;
inline constexpr long kTrnSentenceLimit = 20000000;
inline constexpr int kTrnMaxDepth = 1000;  // deeper forms and patterns fail

// Allocates the session's table (operation atoms unset until init_trop).
// 0 with "*** transf: Insufficient memory.\n" on standard error.
int inita_tran(sgh* g);
// Adds the language's atoms and the pair's atom file (pair + ".atm",
// optional) to the session's atom table and records them in the table. 1.
int init_trop(sgh* g);
// Mode 0: loads the text file into the table, checking each entry (the
// messages go to standard error). Mode > 0: collects names and body texts
// into a new lexicon (file order, names as keys) through *lex; the table
// is untouched. 1, or 0 with a message naming the file.
int read_tran(sgh* g, int mode, cst file, lexicon** lex);
// Compiles the text file into a lexicon file set with extension "tr" in
// outdir (the file's own directory when empty). Mode 1: value texts;
// other positive modes: binary term images, compact. The result of the
// writer, or 0.
int trncompile(sgh* g, int mode, cst file, cst outdir);
// The first session's load of the compiled transformations (see above).
int inittrnlex(sgh* g, cst file, lexicon** lex);
// The session's own load at the end of session start (see above).
int initb_tran(sgh* g, cst file);
// Fills the table from its compiled lexicon; no check, no message. 1 or 0.
int trnconsult(sgh* g);
// Frees a private compiled lexicon at session end; frees the table. 1.
int end_tran(sgh* g);

// The process-wide compiled transformations of the pair (pair + ".trn"):
// loaded by the first session (inittrnlex; on failure the message above,
// the lexicon freed, 0), given to every session's table, freed with the
// other shared lexicons. Call only under the load mutex. The load prints
// its own failure message (give its shared loader none).
int trn_shared_load(sgh* g);
int trn_shared_attach(sgh* g);
void trn_shared_release();
// The session's own load at the end of session start (initb_tran of the
// pair's file, skipped when the shared load filled the table); 0 after
// "*** Could not read transformations.\n".
int trn_session_load(sgh* g);

// Applies the table's transformations in order to the tree whose node list
// is *nodes (new nodes go to its front). 0 when the session's abort flag is
// set, else 1; running out of storage ends it early with 1.
int restructure(sgh* g, list** nodes);

}  // namespace qx
