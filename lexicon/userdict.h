// User dictionaries: the entry format and line joining, the small string and
// table routines shared by the compiler and the dictionary queries, the
// compiler of the user lexicon pair ("udf") and the word queries answered
// through qxInformation. Choosing a session's dictionaries at start stays
// in session/start; nothing here includes session/.
#pragma once

#include <cstdio>

#include "base/types.h"

namespace qx {

struct lexicon;

inline constexpr int kUlxDicts = 20;      // user dictionaries of a session
inline constexpr int kUlxNameMax = 128;   // a name this long ends the list
inline constexpr int kUlxLine = 12000;    // line of a file, joined entry
inline constexpr int kUlxKey = 400;       // key (array of 401)
inline constexpr int kUlxVal = 1200;      // value in its first array (1,201)
inline constexpr int kUlxBigVal = 12000;  // value moved to an array of 12,001
inline constexpr int kUlxTrg = 1000;      // target text of one alternative

// ---- String and table routines ----
int nxt_str(cst text, cst pattern, int n);
int has_str(cst text, cst pattern, int n);
cst find_end(cst p);
st mystcat(cst src, st dst);
void mystcp(cst src, st dst, int n);
int get_mw(cst start, cst end, st out, int max);
int find_def(st* keys, cst key, int low, int high);
list* lookup_base(sgh* g, cst key, list* lexes);
int get_lex_space(int n, st** skeys, st** svals, st** tkeys, st** tvals);
void free_userlex(sgh* g);
int freeulx(lexicon* lex);
// Forgets the session's pair without freeing it (a pair shared by other
// sessions, compiled during the once-per-process load).
void forget_userlex(sgh* g);

// ---- Files and entries ----
// Reads one physical line of at most kUlxLine bytes (the rest of a longer
// line is skipped; *cut is set). Bytes are widened; NUL bytes set *nul.
// 0 at the end of the file.
int ulx_readline(FILE* f, st buf, int* cut, int* nul);
// Checks the header line ("esen" / "enes" and an optional count) of an
// open file and answers the entry count: the entry lines of the file,
// bounded by the header's count when it gives a smaller one; -1 when the
// file is not a user dictionary of this library.
int ulx_header(FILE* f);

// Joins the lines of one entry (first line, then continuation lines) into
// `out` (room for kUlxLine + 1).
struct UlxJoin {
  st out;
  int len;
  int possessive;
  int cut;  // the entry reached kUlxLine characters
  wchar_t possmw[kUlxKey + 1];
};
void join_first(UlxJoin* j, cst line);
void join_cont(UlxJoin* j, cst line);
void join_end(UlxJoin* j);

// ---- Compiling ----
// Working tables of one compilation.
struct UlxTables {
  st* skeys;
  st* svals;
  st* tkeys;
  st* tvals;
  int* scap;  // capacity of each value array (kUlxVal or kUlxBigVal)
  int* tcap;
  int total;
  int ndicts;
  int first[kUlxDicts];
  int last[kUlxDicts];
  cst names[kUlxDicts];  // dictionary names (for messages); null = emptied
  long line;             // line of the entry being compiled (messages)
};

// Compiles one joined entry into entry `entry`. 1 when a sense was made;
// 0 for an entry skipped or added to an earlier entry.
int create_defs(sgh* g, UlxTables* t, int entry, cst text, st keybuf, st tbuf, int n);
int get_trg_def(sgh* g, cst text, int pos, st out, int limit);
int create_sn(cst key, cst sense, st out);
int get_wd_type(cst text, st out, int max, cst* end);
int get_smorf(cst text, int pos);
int get_mw_hd(cst start, cst end, st out, int limit, int invariable);
void rev_words(st out, cst text, int max);

void create_userlex(sgh* g);
int merge_defs(sgh* g, UlxTables* t, cst key, int m, cst a, cst b);
int samecontext(sgh* g, cst a, cst b);
int same_sense(sgh* g, cst s, cst t);
int samesname(cst name, cst text);
// Makes room for a value of n characters in entry i (0 source, 1 target):
// moves it to a large array when it outgrows its own. 0 when n passes the
// large array.
int ulx_room(UlxTables* t, int side, int i, long n);

// The session's user lexicons (null when none).
lexicon* user_srclex(sgh* g);
lexicon* user_tgtlex(sgh* g);

// ---- Dictionary queries ----
int rvk_get_src_def(sgh* g, cst word);
int rvk_has_pos(sgh* g, cst word, cstr pos);
int get_context(sgh* g, cstr pos, cst word);
int get_def(sgh* g, cst word);
// The qxInformation keys of this subsystem ("udf" recompiles the session's
// pair after its names are set; the word queries fill the answer buffer).
// 1 when the key is one of them.
int ulx_information(sgh* g, cstr key, cst arg);

}  // namespace qx
