// Core data of the engine: wide strings, plain lists, term cells and bump
// regions. Everything per segment lives in regions and is dropped at once.
//
// 64-bit layout. The records that were numbered 32-bit words holding
// pointers are typed structs with named fields here: a term cell is
// {tag, n, word 1, word 2} with 64-bit pointer words (24 bytes), a list node
// {value, next} (16 bytes), and a double lives inside its cell instead of
// behind it. Byte-exact 32-bit layouts remain only where a file or the API
// exposes them: binary lexicon files, binary term images and the C API's
// buffers. Readers of those decode into fresh native cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cwchar>

#include "base/qxconfig.h"

namespace qx {

using st = wchar_t*;         // 0-terminated, one code point per unit
using cst = const wchar_t*;  // read-only wide string
using str = char*;           // 0-terminated 8-bit (ISO-8859-1) string
using cstr = const char*;

// Shared read-only empty string; answered in place of a new one, never written.
extern const wchar_t kEmpty[1];
inline st emptyst() { return const_cast<st>(kEmpty); }

// Term tags. Variables have odd tags; the stored variable number is n + 10000.
enum TermTag : uint32_t {
  T_ATOM = 0x00000000,
  T_STRING = 0x10000000,
  T_INT = 0x20000000,
  T_DOUBLE = 0x30000000,
  T_PAIR = 0x40000000,
  T_ITPAIR = 0x50000000,
  T_UTERM = 0x60000000,
  T_EPAIR = 0x70000000,
  T_XINT = 0x90000000,
  T_SVAR = 1,    // v<n>
  T_PVAR = 3,    // >v<n>
  T_GVAR = 5,    // <v<n>
  T_SLVAR = 7,   // *v<n>
  T_PSLVAR = 9,  // >*v<n>
};
inline constexpr int kVarBase = 10000;

// One term cell. Field use by tag:
//   atom: n = atom number          string: s
//   int, xint: n                   double: d
//   pair: car, cdr                 itpair: n = key, cdr = value term
//   uterm: n = type, p             epair: car = term, cdr = environment
//   variables: n = number + 10000
struct term {
  uint32_t tag;
  int32_t n;
  union {
    term* car;
    wchar_t* s;
    double d;
  };
  union {
    term* cdr;
    void* p;
  };
};

// Plain list node {value, next}; the value is a pointer, an int or a double.
struct list {
  union {
    void* p;
    wchar_t* s;
    intptr_t i;
    double d;
  };
  list* next;
};
using stlist = list;

// A bump region: allocation moves `free`; nothing is freed singly. When a
// request does not fit, the region refuses to run past `end`: it sets bit 1
// of the owner's error word, reports once, and serves the request from a
// heap chunk that lives until the next reset, so callers never overrun.
struct RegionChunk;
template <class T>
struct Region {
  T* free = nullptr;
  T* base = nullptr;
  T* end = nullptr;  // one past the last unit of the block
  long size = 0;     // capacity in units
  size_t blockbytes = 0;  // of the block as allocated (size may change before a new one)
  long lim = 0;      // fill limit in units
  RegionChunk* chunks = nullptr;  // spill chunks and retired blocks
  unsigned* err = nullptr;        // owner's error word
  const char* name = "region";
  bool overflowed = false;
  // The open string being appended: where it began in the block, and its
  // heap copy (with its length and room) once it outgrew the block.
  T* open = nullptr;
  RegionChunk* ochunk = nullptr;
  size_t olen = 0, ocap = 0;
  // Served when the heap has no spill chunk left (see region.h); it wraps.
  T* reserve = nullptr;
  size_t rescap = 0, resfree = 0;  // in bytes
  bool heapout = false;            // the heap failed since the last reset
  long used() const { return static_cast<long>(free - base); }
};
using WRegion = Region<wchar_t>;  // wide strings (stStorage, PstStorage)
using BRegion = Region<char>;     // cells, records, 8-bit strings

struct sgh;  // the session handle (base/sgh.h)

}  // namespace qx
