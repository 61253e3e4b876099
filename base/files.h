// Files and the data search path. Files are byte streams: reading widens
// each byte to one code point; text writers narrow as ISO-8859-1 (isobyte).
// Data files are found along the session's lexicon path, else along
// ZJOPATH; whole-file readers hand out safemalloc blocks (safefree them).
#pragma once

#include <cstdio>

#include "base/types.h"

namespace qx {

// Opening. sgopen searches the path for modes not starting with "w".
FILE* sgopen(sgh* g, cst name, cstr mode);
FILE* sfopen(sgh* g, cst name, cstr mode);
int sgopenable(sgh* g, cst name, cstr mode);
// 1 and the stream, or 0, a null stream and "*** caller: Cannot open file".
int smsgopen(sgh* g, cst name, cstr mode, FILE** out, cstr caller, int search);
int msgopen(sgh* g, cst name, cstr mode, FILE** out, cstr caller);

// Whole files and lines.
int filebylns(sgh* g, cst name, long* bytes, long* lines);
int readstar(sgh* g, cst name, int k, long n, st** out);
st f_getws(st buf, int n, FILE* f);
int f_putws(cst s, FILE* f);
int file_atoms(sgh* g, cst name);

// File names and tools.
int flnmsplit(sgh* g, cst name, st* dir, st* base, st* ext);
int lfilebytes(sgh* g, cst name, char sep, long* keych, long* valch, long* entries);
int flextract(sgh* g, long first, long last, cst in, cst out);
int cpfile(sgh* g, cst from, cst to);
// Runs a program with its arguments (the line split at blanks), without a
// command shell; its exit status, or -1 when it cannot be run.
int Syscall(sgh* g, cst cmd);
st mkpfile(sgh* g, int group, int k);
str mkvmfile(BRegion* r, cstr name);
// Behind the exported file helpers of session/qx.h (same contracts, the
// handle typed): the file's size, its text, its lines, a text written.
long sg_filebytes(sgh* g, cst name);
int sg_file_st(sgh* g, cst name, wchar_t** text);
int sg_file_ar(sgh* g, cst name, wchar_t*** lines, int* count);
int sg_stn_file(sgh* g, cst text, long n, cst name);
// Splits the parse output "sg.out" of the working directory: each analysis
// whose evaluation equals a neighbour's goes to its own "par.<g>.<k>".
int parsim(sgh* g);

}  // namespace qx
