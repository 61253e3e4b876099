// Options and information queries: the option string of session start, the
// keyed requests of qxInformation with their answer buffer, the lexicon
// lookup of qxLookup, and the lexicon path.
#pragma once

#include "base/types.h"

namespace qx {

inline constexpr int kOptKeyMax = 15;     // the '=' must lie in an item's first 15 characters
inline constexpr int kOptValueMax = 4090; // longest cut value
inline constexpr int kInfoArgMax = 255;   // longest information argument in bytes

// Applies one option item ("key=value...", the value running to the end of
// the option string). 1 when applied or ignored, 0 when the start must fail.
int set_opt(sgh* g, cstr item, int* state);
int set_key(sgh* g, cstr key, cstr value, int* state);
// Extends the lexicon path with the directories of d (';'-separated).
void add2lexpath(sgh* g, cst d);
// The first run of digits of text as a number; 0 when none.
long get_wl_size(cstr text);
// The analysis request "key=word*key=definition": the word entered with
// its definition (a source-lexicon value) into the session's lexicon of
// entered words; 1, or 0 for a malformed text.
int call_getvoc(sgh* g, cstr text);

// The console's lexicon commands, for the compile keys of qxInformation
// ("compiles", "compilest", "acompilest"): the console registers them when
// it is linked in; without it the keys answer nothing.
using CompileCommand = int (*)(sgh* g, int dev, int argc, char** argv);
void set_compile_command(CompileCommand f);

// The information query behind qxInformation: the answer in the session's
// encoding inside the answer buffer, or null.
void* information(sgh* g, cstr key, const void* arg);
// The lexicon lookup behind qxLookup, bounded by size.
void lookup(sgh* g, cstr word, int size, char** buf, int* len);

}  // namespace qx
