// Binary term images: the relocatable byte form of a term stored in binary
// lexicon files. The format is fixed: 32-bit little-endian words, 12-byte
// cells {tag, word 1, word 2} with byte offsets for pointers, 4-byte string
// units and 8-byte doubles, all optionally XOR-ed with a repeating key.
// Readers check every size and offset and build fresh native cells; an
// image that does not hold together is refused with a message.
#pragma once

#include <cstdio>

#include "base/types.h"

namespace qx {

// Flags byte: bit 0 enciphered, bit 2 entry mode, bits 4..7 key slot.
inline constexpr int kImgCipher = 1;
inline constexpr int kImgEntry = 4;
inline constexpr uint32_t kImgRootMark = 0x80000000u;

// n bytes through the cipher stream (enciphered flag set) to or from f; the
// cursor (a position in key, null = its start) advances over every byte.
// rdenc answers 0 when f ends before n bytes.
int prencn(const void* buf, long n, int enc, const wchar_t** cursor, cst key, FILE* f);
int rdenc(void* buf, long n, int enc, const wchar_t** cursor, cst key, FILE* f);

// Writes one term. Normal mode: header S, D, C and the three areas, total
// 12 + S + D + C. Entry mode: offsets continue from *S, *D, *C; only the
// cells go to f (root tag marked), the strings and doubles are appended to
// sreg and dreg; total is the new C. 1, or 0 with a message for a term
// that has no image (itpair, uterm, epair; in entry mode also an xint,
// whose tag would read as a marked string) or a missing key. The key
// enciphers when the flags ask for it (the lexicons' bprintt looks it up
// by the flags' slot).
int bprintk(sgh* g, const term* t, int flags, cst key, const wchar_t** cursor, long* total, FILE* f, long* S, long* D,
            long* C, WRegion* sreg, BRegion* dreg);

// Reads one normal-mode image at f's position into fresh cells (ptStorage)
// and strings (stStorage). 1, or 0, nil and a message for a short or
// corrupt image (breadt, in the lexicons, finds the key by slot).
int breadk(sgh* g, int flags, cst key, const wchar_t* cursor, FILE* f, term** out);
// The same from the n bytes at `bytes` (an image cut short by n is refused).
int breadkm(sgh* g, int flags, cst key, const wchar_t* cursor, const unsigned char* bytes, long n, term** out);

// Decodes an entry-mode block (cells C bytes, doubles D, strings S, in that
// order) into fresh cells; the marked roots go to roots[0..], at most
// maxroots of them, and their number to *nroots. 1, or 0 and a message.
int ibreadt(sgh* g, const void* block, long C, long D, long S, term** roots, int maxroots, int* nroots);

// A size estimate: 4 per cell, 4 more per double and itpair key; string
// lengths in c.
int termsize(const term* t, long* w, long* c);
int htermsize(const term* t, long* w, long* c);

}  // namespace qx
