// Files and the data search path. Files are byte streams: reading widens
// each byte to one code point; text writers narrow as ISO-8859-1 (isobyte).
// Data files are found along the session's lexicon path, else along
// ZJOPATH; whole-file readers hand out safemalloc blocks (safefree them).
// Only file access: nothing that knows a file's format beyond lines and
// blank-separated words, no parser or lexicon code.
#pragma once

#include <cstdio>

#include "base/types.h"

namespace qx {

// Opening. sgopen searches the path for modes not starting with "w", then
// tries the name as given; sfopen only the name. Null name: null stream.
FILE* sgopen(sgh* g, cst name, cstr mode);
FILE* sfopen(sgh* g, cst name, cstr mode);
int sgopenable(sgh* g, cst name, cstr mode);  // 1 when sgopen succeeds (closed again)
// 1 and the stream, or 0, a null stream and "*** caller: Cannot open file".
int smsgopen(sgh* g, cst name, cstr mode, FILE** out, cstr caller, int search);
int msgopen(sgh* g, cst name, cstr mode, FILE** out, cstr caller);

// Whole files and lines.
// Bytes and lines of a file, each one more when the last line has no
// newline (or the file is empty); 0 and both 0 when it cannot be opened.
int filebylns(sgh* g, cst name, long* bytes, long* lines);
// The first n bytes as k lines (newlines cut) and a closing empty line, in
// one safemalloc block: safefree (*out)[0], then *out. 0 and null on failure.
int readstar(sgh* g, cst name, int k, long n, st** out);
// fgets over bytes: at most n - 1 units, the newline kept; null at the end.
st f_getws(st buf, int n, FILE* f);
int f_putws(cst s, FILE* f);
// Makes an atom of every blank-separated word of the file; 0 when unopenable.
int file_atoms(sgh* g, cst name);

// File names and tools.
// Directory (with its last separator), base and extension (after the first
// dot of the base), each a new string in PstStorage; "" for a part missing.
int flnmsplit(sgh* g, cst name, st* dir, st* base, st* ext);
// Upper bounds on key characters, value characters and entries of a text
// lexicon with key separator sep, margins included; 0 when unopenable.
int lfilebytes(sgh* g, cst name, char sep, long* keych, long* valch, long* entries);
// Copies lines first..last (counted from 1) of in to out; 0 with a message
// when either cannot be opened.
int flextract(sgh* g, long first, long last, cst in, cst out);
// Byte copy; 0 when from cannot be read or to cannot be written whole.
int cpfile(sgh* g, cst from, cst to);
// Runs a program with its arguments (the line split at blanks), without a
// command shell; its exit status, or -1 when it cannot be run.
int Syscall(sgh* g, cst cmd);
// "par.<group>.<k>" in stStorage.
st mkpfile(sgh* g, int group, int k);
// The name with dots as blanks, padded to three words with "fl" and "a".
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
