// The exported C API. Each entry point is one guarded boundary: nothing
// thrown inside crosses it, an internal failure becomes the call's code.
#include <climits>
#include <cstring>
#include <new>
#include <string>

#include "base/alloc.h"
#include "base/files.h"
#include "base/region.h"
#include "base/storage.h"
#include "base/wstr.h"
#include "session/charset.h"
#include "session/drivers.h"
#include "session/options.h"
#include "session/qx.h"
#include "session/start.h"

using namespace qx;

namespace {

// A null handle gives kNoSession. In the translate calls kNoMemory also stands for an exception of
// another kind, because guarded has one failure value per call.
constexpr int kNoSession = 1, kBadFile = 2, kSessionOpen = 3, kNoMemory = 12;
// Counted in bytes without the NUL: a name of 255 bytes passes, one of 256 is refused.
constexpr size_t kFileNameMax = 255;

sgh* H(void* p) { return static_cast<sgh*>(p); }

// R is deduced from the failure value, so callers that pass nullptr must name the pointer type
// themselves. The bad_alloc handler has to come before the catch-all to get its own message.
template <class R, class F>
R guarded(R failed, F f) {
  try {
    return f();
  } catch (const std::bad_alloc&) {
    std::fputs("*** qx: Insufficient memory.\n", stderr);
  } catch (...) {
    std::fputs("*** qx: Internal error.\n", stderr);
  }
  return failed;
}

// Options are applied before init2a_sgh loads the shared data. Once init1_sgh has succeeded, each
// failing step must release the half-made session through cleanup.
sgh* begin(const char* options) {
  sgh* g = init1_sgh(kStStorage, kPtStorage, 0);
  if (!g) return nullptr;
  sgflag(g, SG_xout) = 0;
  g->charset = 0;
  set_metacontent(0);
  int state = 0;
  if (options) {
    // An item starts after a star and is not cut at the next one: "a*b*c" passes "b*c" and then
    // "c" to set_opt, and the "a" is ignored. In "**x" the first star is skipped and the second
    // yields "x".
    for (const char* p = std::strchr(options, '*'); p; p = std::strchr(p + 1, '*')) {
      const char* item = p + 1;
      if (*item == '*' || !*item) continue;
      if (!set_opt(g, item, &state)) {
        cleanup(g);
        return nullptr;
      }
    }
  }
  st tl = nullptr, trn = nullptr;
  init_tnames(g, &tl, &trn);
  if (!init2a_sgh(g, tl, trn)) {
    cleanup(g);
    return nullptr;
  }
  return g;
}

// One translation call: the input converted into the line buffer's room
// (one wide copy of the text, not two), the string driver, the result
// converted in place in rsbuf. Sizes are counted in size_t and long: no
// text is too long to count, only too long to take.
int translate(sgh* g, int contin, const char* text, int len, char** result, int* rlen) {
  *result = nullptr;
  *rlen = 0;
  // A continued call without text asks for the held rest. Without contin, the same arguments
  // merely mean an empty text.
  bool flush = contin && (!text || len <= 0);
  if (!text || len < 0) len = 0;
  size_t bytes = static_cast<size_t>(len);
  // A continued UTF-16 text may be cut inside a unit: its first byte waits
  // for the next piece instead of being dropped.
  ApiSt* a = apist(g);
  std::string joined;
  // Two pieces of 3 bytes show the carry: the first converts 2 bytes and keeps 1, the second joins
  // 1 + 3 = 4 bytes into two units. The string is declared outside this block because text points
  // into it until the conversion below.
  if (a && g->charset == 1 && contin && !flush && (a->hasodd || bytes % 2)) {
    if (a->hasodd) joined.push_back(a->oddbyte);
    joined.append(text, bytes);
    a->hasodd = joined.size() % 2;
    if (a->hasodd) {
      a->oddbyte = joined.back();
      joined.pop_back();
    }
    text = joined.data();
    bytes = joined.size();
  } else if (a && (!contin || flush)) {
    // A new text or a flush forgets the waiting byte, which would otherwise shift every unit of
    // the next text by one byte.
    a->hasodd = 0;
  }
  wchar_t* w = nullptr;
  long n = 0;
  if (!flush) {
    auto* b = reinterpret_cast<const unsigned char*>(text ? text : "");
    // In a one-shot UTF-16 call a last odd byte is left out: 5 bytes make 2 units.
    n = static_cast<long>(g->charset == 1 ? bytes / 2 : bytes);
    // The room starts behind the text carried from the last call. sgdo_st recognises this address
    // and skips its copy, and it needs no larger buffer than was reserved here, so w stays valid.
    w = sgdo_st_room(g, contin, n);
    if (!w) return kNoMemory;
    if (g->charset == 1) {
      UnicodeST_into(w, b, n);
      MapEuroAsc(g, w, n * static_cast<long>(sizeof(wchar_t)));
    } else {
      // Reading through unsigned char keeps byte 0xE9 as code point 0xE9; a signed char would turn
      // it negative.
      for (long i = 0; i < n; ++i) w[i] = b[i];
    }
  }
  wchar_t* res = nullptr;
  long rbytes = 0;
  long failed = heap_failures();
  // Only a null text means flush to sgdo_st. A piece that holds just half a unit still passes w
  // with length 0, so the carried text goes on waiting.
  int ok = sgdo_st(g, contin, flush ? nullptr : w, n * static_cast<long>(sizeof(wchar_t)), &res, &rbytes);
  // A call on which the heap failed may have lost text on the way (held
  // tokens, buffers): a failure, never a short or empty success.
  if (!ok || heap_failures() != failed) {
    g->err |= ERR_MEMORY;
    return kNoMemory;
  }
  // No output is a success, for instance when a continued call keeps its unfinished segment for
  // later.
  if (!res || rbytes <= 0) return 0;
  long out = 0;
  if (g->charset == 1) {
    // The euro mapping must come first, as STUnicode overwrites the wide text with bytes. Three
    // code points below U+10000 go in as 12 bytes and come out as 6. The result lies in the
    // session's rsbuf, which the next translation reuses or replaces.
    MapEuroSt(g, res, rbytes);
    out = rbytes;
    STUnicode(res, &out);
  } else {
    out = st_to_str(g, res, rbytes / static_cast<long>(sizeof(wchar_t)));
  }
  if (out <= 0) return 0;
  if (out > INT_MAX) {  // the length does not fit the caller's int
    std::fputs("*** qx: Insufficient memory.\n", stderr);
    return kNoMemory;
  }
  *result = reinterpret_cast<char*>(res);
  *rlen = static_cast<int>(out);
  return 0;
}

// Answers the full length of the result even when buf received less, so an answer above size - 4
// tells the caller that the text was cut.
int rbtranslate(sgh* g, const char* text, int len, char* buf, int size) {
  char* r = nullptr;
  int n = 0;
  if (g) translate(g, 0, text, len, &r, &n);
  if (!buf || size <= 0) return n;
  // Never more than size bytes: the text and four zero bytes when they fit,
  // else the zero bytes alone (as many as the buffer holds).
  int keep = (r && n > 0 && size > 4) ? (n < size - 4 ? n : size - 4) : 0;
  // With size 10 and n 8, six bytes are copied and four zeros follow; with size 3 nothing is
  // copied and three zeros are written.
  if (keep) std::memcpy(buf, r, static_cast<size_t>(keep));
  int zeros = size - keep < 4 ? size - keep : 4;
  std::memset(buf + keep, 0, static_cast<size_t>(zeros));
  return n;
}

// Empty names are refused here because the file driver would take them as standard input and
// output.
int file(sgh* g, const char* in, const char* out) {
  if (!in || !*in || !out || !*out) return kBadFile;
  size_t li = std::strlen(in), lo = std::strlen(out);
  if (li > kFileNameMax || lo > kFileNameMax) {
    std::fputs("*** qxFile: File name too long.\n", stderr);
    return kBadFile;
  }
  wchar_t wi[kFileNameMax + 1], wo[kFileNameMax + 1];
  for (size_t i = 0; i <= li; ++i) wi[i] = static_cast<unsigned char>(in[i]);
  for (size_t i = 0; i <= lo; ++i) wo[i] = static_cast<unsigned char>(out[i]);
  // Static, since outprefix keeps pointing at the chosen string after this function returns.
  static const wchar_t kMetaU[] = L"<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html; charset=unicode\">";
  static const wchar_t kMetaI[] = L"<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html; charset=iso-8859-1\">";
  if (sgflag(g, SG_html) && metacontent()) g->outprefix = const_cast<wchar_t*>(g->charset == 1 ? kMetaU : kMetaI);
  return sgdopat(g, wi, wo) ? 0 : kBadFile;
}

}  // namespace

extern "C" {

QX_EXPORT void* qxBeginTranslation(const char* options) {
  return guarded<void*>(nullptr, [&]() -> void* { return begin(options); });
}

QX_EXPORT int qxTranslate(void* session, const char* text, int len, char** result, int* rlen) {
  char* r0 = nullptr;
  int n0 = 0;
  char** r = result ? result : &r0;
  int* n = rlen ? rlen : &n0;
  *r = nullptr;
  *n = 0;
  if (!session) return kNoSession;
  return guarded(kNoMemory, [&] { return translate(H(session), 0, text, len, r, n); });
}

// The caller sends the pieces in order and ends with a call without text, which returns what was
// still held.
QX_EXPORT int qxExtTranslate(void* session, const char* text, int len, char** result, int* rlen) {
  char* r0 = nullptr;
  int n0 = 0;
  char** r = result ? result : &r0;
  int* n = rlen ? rlen : &n0;
  *r = nullptr;
  *n = 0;
  if (!session) return kNoSession;
  return guarded(kNoMemory, [&] { return translate(H(session), 1, text, len, r, n); });
}

// A null session is let through on purpose: rbtranslate then skips the translation but still
// writes the zero bytes.
QX_EXPORT int qxRBTranslate(void* session, const char* text, int len, char* buf, int size) {
  return guarded(0, [&] { return rbtranslate(H(session), text, len, buf, size); });
}

QX_EXPORT int qxFile(void* session, const char* in, const char* out) {
  if (!session) return kNoSession;
  return guarded(kBadFile, [&] { return file(H(session), in, out); });
}

QX_EXPORT char* qxInformation(void* session, const char* key, const char* arg) {
  if (!session) return nullptr;
  return guarded<char*>(nullptr, [&] { return static_cast<char*>(information(H(session), key, arg)); });
}

// Answers the value's full length, not the copied one: "abcdef" with size 4 stores "abc" and
// returns 6. Without a value it returns 0 and leaves buf as it was.
QX_EXPORT int qxSInformation(void* session, const char* key, const char* arg, int size, char* buf) {
  if (!session || size < 1 || !buf) return 0;
  return guarded(0, [&] {
    char* a = static_cast<char*>(information(H(session), key, arg));
    if (!a || !*a) return 0;
    int n = static_cast<int>(std::strlen(a));
    int keep = n < size - 1 ? n : size - 1;  // the NUL stays inside size
    std::memcpy(buf, a, static_cast<size_t>(keep));
    buf[keep] = 0;
    return n;
  });
}

QX_EXPORT void qxLookup(void* session, const char* word, int size, char** buf, int* len) {
  if (!session) return;
  // guarded needs a value to return, hence the unused 0.
  guarded(0, [&] {
    lookup(H(session), word, size, buf, len);
    return 0;
  });
}

QX_EXPORT void qxEndTranslation(void* session) {
  if (!session) return;
  guarded(0, [&] {
    end_session(H(session));
    return 0;
  });
}

QX_EXPORT void* qxSBeginTranslation(const char* options) { return qxBeginTranslation(options); }
QX_EXPORT int qxSTranslate(void* s, const char* text, int len, char** result, int* rlen) {
  return qxTranslate(s, text, len, result, rlen);
}
QX_EXPORT int qxSExtTranslate(void* s, const char* text, int len, char** result, int* rlen) {
  return qxExtTranslate(s, text, len, result, rlen);
}
QX_EXPORT int qxSRBTranslate(void* s, const char* text, int len, char* buf, int size) {
  return qxRBTranslate(s, text, len, buf, size);
}
QX_EXPORT int qxSFile(void* s, const char* in, const char* out) { return qxFile(s, in, out); }
QX_EXPORT void qxSEndTranslation(void* s) { qxEndTranslation(s); }

QX_EXPORT int closemtlexes(void) {
  return guarded(0, [] { return closemtlexes_impl() ? 0 : kSessionOpen; });
}

QX_EXPORT int tallocate_storage(void* session) {
  if (!session) return 0;
  return guarded(0, [&] { return qx::tallocate_storage(H(session)); });
}

QX_EXPORT int tfree_storage(void* session) {
  if (!session) return 0;
  return guarded(0, [&] { return qx::tfree_storage(H(session)); });
}

// ---- File helpers ----

QX_EXPORT long filebytes(void* session, const wchar_t* name) {
  // The 0L makes R long; a plain 0 would narrow the byte count to int.
  return guarded(0L, [&] { return sg_filebytes(H(session), name); });
}
QX_EXPORT int file_st(void* session, const wchar_t* name, wchar_t** text) {
  if (text) *text = nullptr;
  return guarded(0, [&] { return sg_file_st(H(session), name, text); });
}
QX_EXPORT int file_ar(void* session, const wchar_t* name, wchar_t*** lines, int* count) {
  if (lines) *lines = nullptr;
  if (count) *count = 0;
  return guarded(0, [&] { return sg_file_ar(H(session), name, lines, count); });
}
QX_EXPORT int stn_file(void* session, const wchar_t* text, long n, const wchar_t* name) {
  return guarded(0, [&] { return sg_stn_file(H(session), text, n, name); });
}
QX_EXPORT int st_file(void* session, const wchar_t* text, const wchar_t* name) {
  if (!text) return 0;
  // The length stops at the first zero code point; text that contains zeros has to go through
  // stn_file with its own count.
  return stn_file(session, text, static_cast<long>(std::wcslen(text)), name);
}
QX_EXPORT wchar_t* str_wst(void* session, const char* s) {
  if (!session || !s) return nullptr;
  return guarded<wchar_t*>(nullptr, [&] { return Mks(SR(H(session)), s); });
}
QX_EXPORT char* wst_str(void* session, const wchar_t* s) {
  if (!session || !s) return nullptr;
  return guarded<char*>(nullptr, [&] { return Mksts(&H(session)->scratch, s); });
}

}  // extern "C"
