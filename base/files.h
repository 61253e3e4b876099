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
// Splits the parse output "sg.out" of the working directory: each analysis
// whose evaluation equals a neighbour's goes to its own "par.<g>.<k>".
int parsim(sgh* g);

}  // namespace qx

// Exported file operations (declared for hosts in session/qx.h). The
// session argument is the handle returned at session start.
extern "C" {
QX_EXPORT long filebytes(void* session, const wchar_t* name);
QX_EXPORT int file_st(void* session, const wchar_t* name, wchar_t** text);
QX_EXPORT int file_ar(void* session, const wchar_t* name, wchar_t*** lines, int* count);
QX_EXPORT int st_file(void* session, const wchar_t* text, const wchar_t* name);
QX_EXPORT int stn_file(void* session, const wchar_t* text, long n, const wchar_t* name);
QX_EXPORT wchar_t* str_wst(void* session, const char* s);
QX_EXPORT char* wst_str(void* session, const wchar_t* s);
}
