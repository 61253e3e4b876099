// Binary term images. The writer lays a term out in preorder with an
// explicit stack; the readers validate the whole image (sizes, alignment,
// offsets that point forward inside their area, terminated strings, known
// tags) before they make any native cell, so garbage never becomes cells.
#include "base/termimage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/region.h"
#include "base/sgh.h"
#include "base/term.h"

namespace qx {

namespace {

using Bytes = std::vector<unsigned char>;

// Images larger than this are taken for corrupt headers.
constexpr long kMaxImage = 1L << 28;
// Every string offset and string area size is a multiple of this. "ab" takes 12 bytes: two units
// and the terminating zero.
constexpr int kUnit = 4;  // bytes per string code unit in the file format

// Shifting the value out low byte first makes the file's byte order independent of the host's:
// 0x01020304 is stored as 04 03 02 01. get32 reverses it.
void put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Overwrites a word that is already in the buffer. layout needs this to fill in a pair's pointers
// once the target's position is known.
void set32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

uint32_t get32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// memcpy takes the bit pattern unchanged, so the value is not rounded; the bytes then go out
// lowest first, as in put32.
void put_double(Bytes& b, double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<unsigned char>(u >> (8 * i)));
}

// Goes from the highest byte down so that each shift makes room for the next lower one.
double get_double(const unsigned char* p) {
  uint64_t u = 0;
  for (int i = 7; i >= 0; --i) u = u << 8 | p[i];
  double d;
  std::memcpy(&d, &u, 8);
  return d;
}

// XOR undoes itself, so this one routine both enciphers and deciphers. The cursor carries the key
// position from call to call, which makes the result independent of how the data is split into
// calls. With a three-unit key, four bytes use units 0, 1, 2, 0 and leave the cursor at unit 1.
void xor_stream(unsigned char* b, size_t n, const wchar_t** cursor, cst key) {
  // An empty key has to stop here: wrapping back to its start would find the terminator again and
  // the loop would then step past it.
  if (!key || !*key) return;
  const wchar_t* c = *cursor ? *cursor : key;
  for (size_t i = 0; i < n; ++i) {
    // The wrap happens before a unit is used, so a cursor left on the terminator by an earlier
    // call is also valid.
    if (*c == 0) c = key;
    b[i] ^= static_cast<unsigned char>(*c & 0xFF);
    ++c;
  }
  *cursor = c;
}

bool is_var(uint32_t tag) {
  return tag == T_SVAR || tag == T_PVAR || tag == T_GVAR || tag == T_SLVAR || tag == T_PSLVAR;
}

// Cells, strings and doubles of one term with offsets from S0, D0, C0.
struct Layout {
  Bytes cells, strs, dbls;
};

// In an entry block the mark bit turns an xint's tag (0x90000000) into a
// marked string root, so xints are refused there rather than corrupted.
bool layout(const term* root, long S0, long D0, long C0, bool entry, Layout& L) {
  // A term still to be laid out, with the place of the pointer that waits for its offset; -1 marks
  // the root, which nothing points to.
  struct Item {
    const term* t;
    long patch;  // byte position in L.cells of the word that points here
  };
  std::vector<Item> stack;
  // A nil term yields no cells at all, and layout still succeeds.
  if (root) stack.push_back({root, -1});
  while (!stack.empty()) {
    Item it = stack.back();
    stack.pop_back();
    const term* t = it.t;
    size_t at = L.cells.size();
    // The cell's offset is known only now, so the parent's word, written as -1 earlier, is patched
    // here. For the list (a b) with C0 = 0 the cells are: 0 pair {12, 24}, 12 atom a, 24 pair {36,
    // -1}, 36 atom b.
    if (it.patch >= 0) set32(L.cells, static_cast<size_t>(it.patch), static_cast<uint32_t>(C0 + static_cast<long>(at)));
    put32(L.cells, t->tag);
    uint32_t w1 = static_cast<uint32_t>(t->n), w2 = 0xFFFFFFFFu;
    if (t->tag == T_PAIR) {
      // -1 stands for nil. A word keeps this value when no child is pushed to patch it.
      w1 = w2 = 0xFFFFFFFFu;
      // The car is laid out first, so it is pushed last.
      if (t->cdr) stack.push_back({t->cdr, static_cast<long>(at) + 8});
      if (t->car) stack.push_back({t->car, static_cast<long>(at) + 4});
    } else if (t->tag == T_STRING) {
      w1 = static_cast<uint32_t>(S0 + static_cast<long>(L.strs.size()));
      // The terminator is written before the loop ends, so a null or empty text still takes one
      // unit and has an offset of its own.
      for (const wchar_t* s = t->s ? t->s : kEmpty;; ++s) {
        put32(L.strs, static_cast<uint32_t>(*s));
        if (!*s) break;
      }
    } else if (t->tag == T_DOUBLE) {
      w1 = static_cast<uint32_t>(D0 + static_cast<long>(L.dbls.size()));
      put_double(L.dbls, t->d);
    } else if (!(t->tag == T_ATOM || t->tag == T_INT || (t->tag == T_XINT && !entry) || is_var(t->tag))) {
      return false;  // itpairs, uterms and epairs have no image
    }
    put32(L.cells, w1);
    put32(L.cells, w2);
    // Checked after each cell, which also ends the walk over a term that loops back on itself.
    // Shared subterms are written once for each reference.
    if (C0 + static_cast<long>(L.cells.size()) > kMaxImage) return false;
  }
  return true;
}

// Where an image is read from: a file at its position, or bytes in memory.
struct Source {
  FILE* f;
  const unsigned char* p;
  long left;
  // Like fread, this may return fewer bytes than asked for; the caller compares the count. A null
  // f selects the memory bytes.
  size_t read(unsigned char* to, size_t n) {
    if (f) return std::fread(to, 1, n, f);
    size_t got = left < static_cast<long>(n) ? static_cast<size_t>(left) : n;
    std::memcpy(to, p, got);
    p += got, left -= static_cast<long>(got);
    return got;
  }
};

// Reads exactly n bytes in chunks, so a corrupt size cannot make us
// allocate more than the file holds.
bool read_exact(Source& src, long n, Bytes& out, int enc, const wchar_t** cursor, cst key) {
  out.clear();
  while (static_cast<long>(out.size()) < n) {
    size_t chunk = static_cast<size_t>(std::min<long>(n - static_cast<long>(out.size()), 65536));
    size_t at = out.size();
    out.resize(at + chunk);
    size_t got = src.read(out.data() + at, chunk);
    // Only the bytes that really arrived go through the cipher, so the cursor matches the source
    // position even on a short read.
    if (enc) xor_stream(out.data() + at, got, cursor, key);
    if (got < chunk) return false;
  }
  return true;
}

// Decodes validated areas into fresh cells. Cell i has byte offset
// base + 12 i; pair words must be -1 or point to a later cell of the area,
// so the cells form no cycle. Marked cells (bit 31) are roots when
// `roots` is given, and refused otherwise.
bool decode(sgh* g, const unsigned char* cells, long C, const unsigned char* dbls, long D, const unsigned char* strs,
            long S, std::vector<term*>* roots, term** first, const char* who) {
  long n = C / 12;
  BRegion* cr = PR(g);
  WRegion* sr = SR(g);
  auto bad = [who](const char* what) {
    std::fprintf(stderr, "*** %s: Corrupt term image (%s).\n", who, what);
    return false;
  };
  // Validate everything before making a single cell.
  for (long i = 0; i < n; ++i) {
    const unsigned char* c = cells + 12 * i;
    uint32_t tag = get32(c);
    // Bit 31 has two readings. Without roots, an xint's tag legitimately contains it and passes
    // unchanged; with roots, it is always the entry mark and is stripped before the tag is
    // checked.
    if ((tag & kImgRootMark) && !(tag == T_XINT && !roots)) {
      if (!roots) return bad("entry mark");
      tag &= ~kImgRootMark;
    }
    int32_t w1 = static_cast<int32_t>(get32(c + 4)), w2 = static_cast<int32_t>(get32(c + 8));
    if (tag == T_PAIR) {
      // The cell at offset 24 may point to 36 or beyond, but not to 24 or 12. Two pairs may still
      // name the same later cell, which then becomes shared.
      for (int32_t w : {w1, w2})
        if (w != -1 && (w % 12 != 0 || w <= 12 * i || w >= C)) return bad("cell offset");
    } else if (tag == T_STRING) {
      if (w1 < 0 || w1 % kUnit != 0 || w1 >= S) return bad("string offset");
      bool ended = false;
      // The bound keeps each read of a whole unit inside the area. The copying loop further down
      // has no bound and relies on a terminator having been found here.
      for (long k = w1; k + kUnit <= S && !ended; k += kUnit) ended = get32(strs + k) == 0;
      if (!ended) return bad("unterminated string");
    } else if (tag == T_DOUBLE) {
      if (w1 < 0 || w1 % 8 != 0 || w1 + 8L > D) return bad("double offset");
    } else if (!(tag == T_ATOM || tag == T_INT || tag == T_XINT || is_var(tag))) {
      return bad("tag");
    }
  }
  // Maps cell index to native cell. Pairs point forward to cells that do not exist yet during the
  // first pass, so they are linked in a second one.
  std::vector<term*> made(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) {
    const unsigned char* c = cells + 12 * i;
    uint32_t tag = get32(c);
    term* t = rnew<term>(cr);
    made[static_cast<size_t>(i)] = t;
    // Roots are collected in block order, which is the order in which the entries were written.
    if ((tag & kImgRootMark) && roots) {
      roots->push_back(t);
      tag &= ~kImgRootMark;
    }
    t->tag = tag;
    int32_t w1 = static_cast<int32_t>(get32(c + 4));
    if (t->tag == T_STRING) {
      long len = 0;
      while (get32(strs + w1 + kUnit * len) != 0) ++len;
      wchar_t* s = ralloc(sr, static_cast<size_t>(len) + 1);
      for (long k = 0; k <= len; ++k) s[k] = static_cast<wchar_t>(get32(strs + w1 + kUnit * k));
      t->s = s;
    } else if (t->tag == T_DOUBLE) {
      t->d = get_double(dbls + w1);
    } else if (t->tag != T_PAIR) {
      t->n = w1;
    }
  }
  for (long i = 0; i < n; ++i) {
    term* t = made[static_cast<size_t>(i)];
    if (t->tag != T_PAIR) continue;
    int32_t w1 = static_cast<int32_t>(get32(cells + 12 * i + 4)), w2 = static_cast<int32_t>(get32(cells + 12 * i + 8));
    // The offset was checked to be a multiple of 12 below C, so the division gives a valid index:
    // 24 becomes made[2].
    t->car = w1 < 0 ? nullptr : made[static_cast<size_t>(w1 / 12)];
    t->cdr = w2 < 0 ? nullptr : made[static_cast<size_t>(w2 / 12)];
  }
  // layout puts the root first, so cell 0 is the whole term.
  if (first) *first = n > 0 ? made[0] : nullptr;
  return true;
}

}  // namespace

int prencn(const void* buf, long n, int enc, const wchar_t** cursor, cst key, FILE* f) {
  if (n <= 0) return 1;
  if (!enc) return std::fwrite(buf, 1, static_cast<size_t>(n), f) == static_cast<size_t>(n);
  // Enciphers a copy, leaving the caller's buffer as it was.
  Bytes b(static_cast<const unsigned char*>(buf), static_cast<const unsigned char*>(buf) + n);
  xor_stream(b.data(), b.size(), cursor, key);
  return std::fwrite(b.data(), 1, b.size(), f) == b.size();
}

int rdenc(void* buf, long n, int enc, const wchar_t** cursor, cst key, FILE* f) {
  if (n <= 0) return 1;
  size_t got = std::fread(buf, 1, static_cast<size_t>(n), f);
  // After a short read the bytes that did arrive are deciphered and the cursor moves past just
  // those.
  if (enc) xor_stream(static_cast<unsigned char*>(buf), got, cursor, key);
  return got == static_cast<size_t>(n);
}

int bprintk(sgh* g, const term* t, int flags, cst key, const wchar_t** cursor, long* total, FILE* f, long* S, long* D,
            long* C, WRegion* sreg, BRegion* dreg) {
  int enc = flags & kImgCipher;
  if (enc && (!key || !*key)) {
    std::fprintf(stderr, "*** bprintt: No cipher key in slot %d.\n", (flags >> 4) & 15);
    return 0;
  }
  bool entry = flags & kImgEntry;
  // A normal image stands alone and its offsets start at 0. In entry mode the caller's counters
  // carry over from term to term, so they must be kept between calls.
  if (!entry) *S = *D = *C = 0;
  Layout L;
  // Runs before any output, so a refused term leaves the file, the regions and the entry-mode
  // counters untouched.
  if (!layout(t, *S, *D, *C, entry, L)) {
    std::fputs("*** bprintt: Term has no binary image.\n", stderr);
    return 0;
  }
  if (!entry) {
    Bytes img;
    put32(img, static_cast<uint32_t>(L.strs.size()));
    put32(img, static_cast<uint32_t>(L.dbls.size()));
    put32(img, static_cast<uint32_t>(L.cells.size()));
    img.insert(img.end(), L.strs.begin(), L.strs.end());
    img.insert(img.end(), L.dbls.begin(), L.dbls.end());
    img.insert(img.end(), L.cells.begin(), L.cells.end());
    *S = static_cast<long>(L.strs.size());
    *D = static_cast<long>(L.dbls.size());
    *C = static_cast<long>(L.cells.size());
    *total = static_cast<long>(img.size());
    // The whole image goes out in one call, so header and areas share one key stream. The string
    // "ab" gives S = 12, D = 0, C = 12 and a total of 36.
    return prencn(img.data(), static_cast<long>(img.size()), enc, cursor, key, f);
  }
  // Only the first cell is marked, as it is the root. A nil term has no cells and so leaves no
  // root in the block.
  if (!L.cells.empty()) set32(L.cells, 0, get32(L.cells.data()) | kImgRootMark);
  // Each 4-byte unit becomes one wchar_t in sreg, while *S counts file bytes, four per unit,
  // whatever the size of wchar_t.
  for (size_t k = 0; k < L.strs.size(); k += kUnit) *ralloc(sreg, 1) = static_cast<wchar_t>(get32(&L.strs[k]));
  if (!L.dbls.empty()) std::memcpy(balloc(dreg, L.dbls.size(), 1), L.dbls.data(), L.dbls.size());
  *S += static_cast<long>(L.strs.size());
  *D += static_cast<long>(L.dbls.size());
  *C += static_cast<long>(L.cells.size());
  *total = *C;
  return prencn(L.cells.data(), static_cast<long>(L.cells.size()), enc, cursor, key, f);
}

namespace {

// The cursor is a local copy: it runs on from header to body, but the caller's position does not
// move.
int read_image(sgh* g, int flags, cst key, const wchar_t* cursor, Source src, term** out) {
  *out = nullptr;
  int enc = flags & kImgCipher;
  if (enc && (!key || !*key)) {
    std::fprintf(stderr, "*** breadt: No cipher key in slot %d.\n", (flags >> 4) & 15);
    return 0;
  }
  Bytes hdr;
  if (!read_exact(src, 12, hdr, enc, &cursor, key)) {
    std::fputs("*** breadt: Truncated term image.\n", stderr);
    return 0;
  }
  long S = static_cast<int32_t>(get32(&hdr[0]));
  long D = static_cast<int32_t>(get32(&hdr[4]));
  long C = static_cast<int32_t>(get32(&hdr[8]));
  // Sizes are read as signed so that huge values show up as negative. Strings or doubles without a
  // cell to refer to them are refused too.
  if (S < 0 || D < 0 || C < 0 || S % kUnit || D % 8 || C % 12 || S + D + C > kMaxImage || (C == 0 && S + D > 0)) {
    std::fputs("*** breadt: Corrupt term image (sizes).\n", stderr);
    return 0;
  }
  // An image without cells is nil, a success with *out left null.
  if (C == 0) return 1;
  Bytes body;
  if (!read_exact(src, S + D + C, body, enc, &cursor, key)) {
    std::fputs("*** breadt: Truncated term image.\n", stderr);
    return 0;
  }
  const unsigned char* b = body.data();
  // The areas lie in the order strings, doubles, cells, hence the offsets S + D and S.
  return decode(g, b + S + D, C, b + S, D, b, S, nullptr, out, "breadt");
}

}  // namespace

int breadk(sgh* g, int flags, cst key, const wchar_t* cursor, FILE* f, term** out) {
  return read_image(g, flags, key, cursor, Source{f, nullptr, 0}, out);
}

int breadkm(sgh* g, int flags, cst key, const wchar_t* cursor, const unsigned char* bytes, long n, term** out) {
  // A negative length counts as no bytes and ends as a truncated image.
  return read_image(g, flags, key, cursor, Source{nullptr, bytes, n < 0 ? 0 : n}, out);
}

int ibreadt(sgh* g, const void* block, long C, long D, long S, term** roots, int maxroots, int* nroots) {
  *nroots = 0;
  if (C < 0 || D < 0 || S < 0 || C % 12 || D % 8 || S % kUnit || (C > 0 && !block)) {
    std::fputs("*** ibreadt: Corrupt term image (sizes).\n", stderr);
    return 0;
  }
  auto* b = static_cast<const unsigned char*>(block);
  std::vector<term*> found;
  // Here the cells come first, then doubles, then strings, unlike in a normal image. The block is
  // taken as plain bytes, with no deciphering.
  if (!decode(g, b, C, b + C, D, b + C + D, S, &found, nullptr, "ibreadt")) return 0;
  // Tested before anything is stored, so on refusal roots is untouched and *nroots stays 0.
  if (static_cast<long>(found.size()) > maxroots) {
    std::fprintf(stderr, "*** ibreadt: More than %d entries in the block.\n", maxroots);
    return 0;
  }
  for (size_t i = 0; i < found.size(); ++i) roots[i] = found[i];
  *nroots = static_cast<int>(found.size());
  return 1;
}

// Adds to *w and *c without clearing them, so the caller sets their start values. It loops along
// cdr and recurses only into car, so a long list does not deepen the stack. The list (a b) adds 16
// to *w: two pairs and two atoms.
int termsize(const term* t, long* w, long* c) {
  for (; t; t = t->tag == T_PAIR ? t->cdr : nullptr) {
    *w += 4;
    if (t->tag == T_DOUBLE || t->tag == T_ITPAIR) *w += 4;
    // Counts characters without the terminator.
    if (t->tag == T_STRING) *c += static_cast<long>(std::wcslen(t->s));
    if (t->tag == T_PAIR) termsize(t->car, w, c);
  }
  return 1;
}

int htermsize(const term* t, long* w, long* c) { return termsize(t, w, c); }

}  // namespace qx
