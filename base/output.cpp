// Session output: printers to the output stream or the growable result
// buffer, held text, stream printers, number formatting and the error word.
// Formatted output is sized before it is written, so no printer cuts a long
// string or a huge number short and none writes past a buffer.
#include "base/alloc.h"
#include "base/output.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/feas.h"
#include "base/latin1.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/tokrec.h"

namespace qx {

namespace {

// White space without the process locale: blank and the controls 9..13.
inline bool isws(wchar_t c) { return c == L' ' || (c >= 9 && c <= 13); }

// With no stream set, session output goes to stdout.
inline FILE* outf(sgh* g) { return g->out ? g->out : stdout; }

// Writes n units of s to the session output; `room` is what is asked of
// chkrs (at least n).
void emitw(sgh* g, const wchar_t* s, size_t n, long room) {
  // Outside rsmode the text goes straight to the stream, one byte from isobyte for each unit; in
  // rsmode it is added to the result buffer.
  if (!g->rsmode) {
    FILE* f = outf(g);
    for (size_t i = 0; i < n; ++i) std::fputc(isobyte(s[i]), f);
    return;
  }
  // The callers' room is an estimate and may be too small: Prfmti with "%50d" asks for 34 but
  // makes 50 characters. Raising it keeps the copy inside the buffer.
  if (room < static_cast<long>(n)) room = static_cast<long>(n);
  // Without memory the text is dropped. chkrs records that in g->err, as the printers still answer
  // 1.
  if (!chkrs(g, room)) return;
  std::memcpy(g->rsfree, s, n * sizeof(wchar_t));
  // No terminator is written; rsfree alone marks the end of the text.
  g->rsfree += n;
}

// The same for 8-bit text, widened byte by byte.
void emitb(sgh* g, const char* s, size_t n, long room) {
  if (!g->rsmode) {
    std::fwrite(s, 1, n, outf(g));
    return;
  }
  if (room < static_cast<long>(n)) room = static_cast<long>(n);
  if (!chkrs(g, room)) return;
  // Going through unsigned char keeps bytes above 127 positive where char is signed, so 0xE9
  // becomes 233.
  for (size_t i = 0; i < n; ++i) *g->rsfree++ = static_cast<unsigned char>(s[i]);
}

// printf into a string of exactly the needed size.
std::string vformat(const char* fmt, va_list ap) {
  va_list aq;
  // The measuring call uses up its argument list, so it gets a copy and ap stays fresh for the
  // real one.
  va_copy(aq, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, aq);
  va_end(aq);
  // A format error and an empty result both give an empty string.
  if (n <= 0) return std::string();
  // vsnprintf also writes a terminator, so 1234 needs five characters; the resize below cuts the
  // string back to four.
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), fmt, ap);
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string format(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string s = vformat(fmt, ap);
  va_end(ap);
  return s;
}

void putiso(cst s, FILE* f) {
  for (; *s; ++s) std::fputc(isobyte(*s), f);
}

void stadds(WRegion* r, const std::string& s) {
  for (char c : s) radd(r, static_cast<wchar_t>(static_cast<unsigned char>(c)));
}

st newterm(WRegion* r, const std::string& s) {
  // The start must be taken before the first character is added, since rterm closes the string
  // that begins there.
  wchar_t* start = r->free;
  stadds(r, s);
  return rterm(r, start);
}

// Word wrapping shared by nwrtstring and prstwrap: lines of at most
// `width` characters broken at white space, runs of white space collapsed.
std::wstring wrapped(cst s, int indent, int width, const std::wstring& sep, int final) {
  std::wstring out;
  // A width of at least 1 makes each pass use up some text, so the loop ends.
  if (width < 1) width = 1;
  size_t w = static_cast<size_t>(width);
  // The state outlives a single put call, so white space split between two lines gives at most one
  // blank.
  bool inrun = false;
  auto put = [&](const wchar_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      if (isws(p[i])) {
        if (!inrun) out.push_back(L' ');
        inrun = true;
      } else {
        out.push_back(p[i]);
        inrun = false;
      }
    }
  };
  const wchar_t* rest = s;
  size_t len = std::wcslen(rest);
  // The width counts characters of s before runs are collapsed, and leaves out the indent. "ab cd
  // ef" at width 4 breaks at its blanks into ab, cd and ef.
  while (len > w) {
    if (indent > 0) out.append(static_cast<size_t>(indent), L' ');
    long p = -1;
    // The search runs backwards from the last column, so a line is filled as far as its last white
    // space allows.
    for (long k = static_cast<long>(w) - 1; k >= 0; --k) {
      if (isws(rest[k])) {
        p = k;
        break;
      }
    }
    // Without white space, or with it only in column 0, the line is cut at the full width;
    // breaking at column 0 would give an empty line.
    size_t take = p > 0 ? static_cast<size_t>(p) : w;
    put(rest, take);
    out += sep;
    // The white space broken at is skipped, while a forced cut loses no character.
    size_t step = p > 0 ? static_cast<size_t>(p) + 1 : w;
    rest += step;
    len -= step;
  }
  if (len > 0) {
    if (indent > 0) out.append(static_cast<size_t>(indent), L' ');
    put(rest, len);
  }
  // With final set the separator also follows the last line, even when s is empty.
  if (final) out += sep;
  return out;
}

std::wstring widen(cstr s) {
  std::wstring out;
  if (s)
    for (; *s; ++s) out.push_back(static_cast<unsigned char>(*s));
  return out;
}

}  // namespace

// ---- Buffer growth ----

int chkrs(sgh* g, long n) {
  // Without a buffer the capacity must be 0, as the new size is worked out from it.
  if (!g->rsbase) {
    g->rscap = 0;
    g->rsfree = nullptr;
  }
  long used = g->rsbase ? static_cast<long>(g->rsfree - g->rsbase) : 0;
  // The strict test leaves a spare unit when the existing buffer is kept.
  if (g->rsbase && used + n < g->rscap) return 1;
  // The size more than doubles, so many small prints cause few reallocations. A first request of 6
  // gives 6; another 6 after 5 used gives 6 + 12 = 18.
  long cap = n + 2 * g->rscap;
  auto* nb = static_cast<wchar_t*>(qx_realloc(g->rsbase, static_cast<size_t>(cap) * sizeof(wchar_t)));
  // A failed realloc leaves the old block alone, so the text so far and its pointers stay valid.
  if (!nb) {
    std::fputs("*** Insufficient memory for rsbuf.\n", stderr);
    g->err |= 1;
    return 0;
  }
  g->rsbase = nb;
  // The block may have moved, so rsfree is rebuilt from its offset; pointers into the buffer held
  // across a print can go stale.
  g->rsfree = nb + used;
  g->rscap = cap;
  return 1;
}

int chkhrs(sgh* g, long n) {
  if (!g->hrsbase) {
    // The held-text buffer starts with 5000 units to spare and is zeroed; later growth follows
    // chkrs, with 5000 added each time.
    long cap = n + 5000;
    auto* nb = static_cast<wchar_t*>(qx_calloc(static_cast<size_t>(cap), sizeof(wchar_t)));
    if (!nb) {
      std::fputs("*** Insufficient memory for hrsbuf.\n", stderr);
      g->err |= 1;
      return 0;
    }
    g->hrsbase = g->hrsfree = nb;
    g->hrscap = cap;
    return 1;
  }
  long used = static_cast<long>(g->hrsfree - g->hrsbase);
  if (used + n < g->hrscap) return 1;
  long cap = n + 2 * g->hrscap + 5000;
  auto* nb = static_cast<wchar_t*>(qx_realloc(g->hrsbase, static_cast<size_t>(cap) * sizeof(wchar_t)));
  if (!nb) {
    std::fputs("*** Insufficient memory for hrsbuf.\n", stderr);
    g->err |= 1;
    return 0;
  }
  g->hrsbase = nb;
  g->hrsfree = nb + used;
  g->hrscap = cap;
  return 1;
}

// ---- Session printers ----

int Prc(sgh* g, wchar_t c) {
  emitw(g, &c, 1, 1);
  return 1;
}

int Pb(sgh* g) { return Prc(g, L' '); }
int Nl(sgh* g) { return Prc(g, L'\n'); }

int Prs(sgh* g, cstr s) {
  if (!s) return 1;
  size_t n = std::strlen(s);
  // One unit more than the text is asked for, though emitb writes no terminator.
  emitb(g, s, n, static_cast<long>(n) + 1);
  return 1;
}

int Pnls(sgh* g, cstr s) {
  Prs(g, s);
  return Nl(g);
}

int Prst(sgh* g, cst s) {
  if (!s) return 1;
  size_t n = std::wcslen(s);
  emitw(g, s, n, static_cast<long>(n) + 1);
  return 1;
}

int Pnl(sgh* g, cst s) {
  Prst(g, s);
  return Nl(g);
}

int Prstdq(sgh* g, cst s) {
  if (!s) return 1;
  std::wstring e;
  for (; *s; ++s) {
    // Only the double quote gets a backslash: a"b is printed as a\"b.
    if (*s == L'"') e.push_back(L'\\');
    e.push_back(*s);
  }
  emitw(g, e.data(), e.size(), static_cast<long>(e.size()) + 1);
  return 1;
}

int Prpt(sgh* g, cst s, int n) {
  for (int i = 0; i < n; ++i) Prst(g, s);
  return 1;
}

int Prstpad(sgh* g, cst s, int width) {
  Prst(g, s);
  long len = s ? static_cast<long>(std::wcslen(s)) : 0;
  // Padding goes on the right, so "ab" at width 5 gets three blanks; longer text is printed whole.
  if (len < width) {
    std::wstring pad(static_cast<size_t>(width - len), L' ');
    emitw(g, pad.data(), pad.size(), static_cast<long>(pad.size()) + 1);
  }
  return 1;
}

int Pri(sgh* g, int i) {
  std::string s = format("%d", i);
  emitb(g, s.data(), s.size(), 30);
  return 1;
}

int Prx(sgh* g, int i) {
  // The cast shows a negative value by its bit pattern: -1 prints as ffffffff with a 32-bit int.
  std::string s = format("%x", static_cast<unsigned>(i));
  emitb(g, s.data(), s.size(), 30);
  return 1;
}

int Prf(sgh* g, double d) {
  std::string s = format("%f", d);
  // 200 is only a first estimate: 1e300 prints as 301 digits, a point and six decimals, 308
  // characters, and emitb raises the room to that.
  emitb(g, s.data(), s.size(), 200);
  return 1;
}

int Prfmts(sgh* g, cstr fmt, cstr s) {
  // A null for %s is undefined in printf, so it becomes an empty string.
  if (!s) s = "";
  std::string o = format(fmt, s);
  emitb(g, o.data(), o.size(), 2 * static_cast<long>(std::strlen(fmt) + std::strlen(s)));
  return 1;
}

int Prfmtst(sgh* g, cstr fmt, cst s) {
  // The text is narrowed first, so fmt must use a plain %s for it.
  std::string n = to_latin1(s);
  std::string o = format(fmt, n.c_str());
  emitb(g, o.data(), o.size(), 2 * static_cast<long>(std::strlen(fmt) + n.size()));
  return 1;
}

int Prfmtx(sgh* g, cstr fmt, unsigned x) {
  std::string o = format(fmt, x);
  emitb(g, o.data(), o.size(), static_cast<long>(std::strlen(fmt)) + 20);
  return 1;
}

int Prfmtf(sgh* g, cstr fmt, double d) {
  std::string o = format(fmt, d);
  emitb(g, o.data(), o.size(), static_cast<long>(std::strlen(fmt)) + 200);
  return 1;
}

int Prfmti(sgh* g, cstr fmt, int i) {
  std::string o = format(fmt, i);
  emitb(g, o.data(), o.size(), static_cast<long>(std::strlen(fmt)) + 30);
  return 1;
}

int prstwrap(sgh* g, cst s, int width) {
  if (!s) s = kEmpty;
  // Both modes wrap with the same settings, so stream and buffer get the same line breaks; a null
  // s gives one empty line.
  if (!g->rsmode) return nwrtstring(s, 0, width, "\n", 1, outf(g));
  std::wstring w = wrapped(s, 0, width, L"\n", 1);
  emitw(g, w.data(), w.size(), static_cast<long>(w.size()) + 1);
  return 1;
}

// ---- Held text ----

int hPrc(sgh* g, wchar_t c) {
  // Text is held back only while SG_holdrs is set; otherwise it goes directly to the session
  // output.
  if (!sgflag(g, SG_holdrs)) return Prc(g, c);
  if (chkhrs(g, 1)) *g->hrsfree++ = c;
  return 1;
}

int hPrst(sgh* g, cst s) {
  if (!sgflag(g, SG_holdrs)) return Prst(g, s);
  if (!s) return 1;
  size_t n = std::wcslen(s);
  // If the buffer cannot grow, the held text is dropped and g->err keeps the failure.
  if (chkhrs(g, static_cast<long>(n) + 1)) {
    std::memcpy(g->hrsfree, s, n * sizeof(wchar_t));
    g->hrsfree += n;
  }
  return 1;
}

int hPnl(sgh* g, cst s) {
  hPrst(g, s);
  return hPrc(g, L'\n');
}

int dumphrs(sgh* g) {
  // Nothing held gives 0. The extra unit is asked for before the terminator is written, since the
  // text may fill the buffer.
  if (!g->hrsbase || g->hrsfree == g->hrsbase || !chkhrs(g, 1)) return 0;
  *g->hrsfree = 0;
  // Held text after a closing title tag is added plainly behind a dash; anywhere else it is put
  // inside a span.
  if (g->lasttag && std::wcscmp(g->lasttag, L"/title") == 0) {
    Prs(g, " - ");
    Prst(g, g->hrsbase);
  } else {
    Prs(g, "<span class=\"orq-qvdxltd\" lang=\"");
    Prs(g, "\" xml:lang=\"");
    Prs(g, "\">");
    Nl(g);
    Prst(g, g->hrsbase);
    Prs(g, "</span>");
    Nl(g);
  }
  // The buffer is rewound, not freed, so the next held text reuses it.
  g->hrsfree = g->hrsbase;
  return 1;
}

// ---- Stream printers ----

int fputststr(cst s, FILE* f) {
  if (s) putiso(s, f);
  return 1;
}

int fputstdq(cst s, FILE* f) {
  if (!s) return 1;
  for (; *s; ++s) {
    if (*s == L'"') std::fputc('\\', f);
    std::fputc(isobyte(*s), f);
  }
  return 1;
}

int fprpt(FILE* f, cst s, int n) {
  for (int i = 0; i < n; ++i) fputststr(s, f);
  return 1;
}

int fprptnl(FILE* f, cst s, int n) {
  fprpt(f, s, n);
  std::fputc('\n', f);
  return 1;
}

int outstar(sgh* g, const wchar_t* const* a, int n, FILE* f) {
  // The count rules here, not an end marker, so a must have n readable strings.
  for (int i = 0; i < n; ++i) {
    fputststr(a[i], f);
    std::fputc('\n', f);
  }
  return 1;
}

int nwrtstring(cst s, int indent, int width, cstr sep, int final, FILE* f) {
  std::wstring w = wrapped(s ? s : kEmpty, indent, width, widen(sep), final);
  putiso(w.c_str(), f);
  return 1;
}

int wrtstring(cst s, int indent, int width, FILE* f) { return nwrtstring(s, indent, width, "\n", 1, f); }

int wrpstring(cst s, int width, int nl, FILE* f) {
  if (!s) return 1;
  if (width < 1) width = 1;
  size_t w = static_cast<size_t>(width);
  size_t len = std::wcslen(s);
  // Breaks are found as in wrapped, but white space is copied unchanged and the last line gets no
  // newline.
  while (len > w) {
    long p = -1;
    for (long k = static_cast<long>(w) - 1; k >= 0; --k) {
      if (isws(s[k])) {
        p = k;
        break;
      }
    }
    size_t take = p > 0 ? static_cast<size_t>(p) : w;
    for (size_t i = 0; i < take; ++i) std::fputc(isobyte(s[i]), f);
    // A cut inside a word gets a newline only if nl is set: "abcdef" at width 4 gives abcd and ef
    // on two lines, or abcdef unbroken with nl 0.
    if (p > 0 || nl) std::fputc('\n', f);
    size_t step = p > 0 ? take + 1 : w;
    s += step;
    len -= step;
  }
  putiso(s, f);
  return 1;
}

int wfprintf(FILE* f, cst fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  for (const wchar_t* p = fmt; *p; ++p) {
    wchar_t c = *p;
    // A lone % or backslash at the end is printed as it is; stepping on would pass the terminator.
    if ((c == L'%' || c == L'\\') && p[1] == 0) {
      std::fputc(isobyte(c), f);
      break;
    }
    if (c == L'\\') {
      // A backslash prints the next character literally, so backslash and n give the letter n, not
      // a newline.
      std::fputc(isobyte(*++p), f);
    } else if (c == L'%') {
      wchar_t k = *++p;
      if (k == L'd') {
        std::fprintf(f, "%d", va_arg(ap, int));
      } else if (k == L's') {
        // %s takes a wide string here, unlike printf; a null is taken from the arguments but
        // prints nothing.
        cst s = va_arg(ap, cst);
        if (s) putiso(s, f);
      } else if (k == L'f') {
        std::fprintf(f, "%f", va_arg(ap, double));
      } else {
        // Any other letter is printed without its % and takes no argument, so %% gives a single %.
        std::fputc(isobyte(k), f);
      }
    } else {
      std::fputc(isobyte(c), f);
    }
  }
  va_end(ap);
  return 1;
}

int Prlog(sgh* g, cst s) {
  if (g->log && s) putiso(s, g->log);
  return 1;
}

int Prlognl(sgh* g, cst s) {
  if (!g->log) return 1;
  Prlog(g, s);
  std::fputc('\n', g->log);
  return 1;
}

int oprstlist(const list* l) {
  for (const list* p = l; p; p = p->next) {
    if (p != l) std::fputs(";  ", stdout);
    // The nodes hold 8-bit strings here, while SPrstlist reads wide ones.
    if (p->p) std::fputs(static_cast<const char*>(p->p), stdout);
  }
  return 1;
}

int opnls(cstr s) {
  if (s) std::fputs(s, stdout);
  std::fputc('\n', stdout);
  return 1;
}

int Opnl(sgh* g, cst s) {
  if (s) putiso(s, stdout);
  std::fputc('\n', stdout);
  return 1;
}

// ---- List and record printers ----

int SPrstlist(sgh* g, const list* l, cst sep) {
  for (const list* p = l; p; p = p->next) {
    if (p != l) Prst(g, sep);
    Prst(g, p->s);
  }
  return 1;
}

int Prstlist(sgh* g, const list* l) { return SPrstlist(g, l, L"; "); }

int Pstlistlist(sgh* g, const list* l) {
  for (const list* p = l; p; p = p->next) {
    Prstlist(g, static_cast<const list*>(p->p));
    Nl(g);
  }
  return 1;
}

int Pr2stlist(sgh* g, const list* l) {
  // Each step moves over two nodes, a name and its value, and the test keeps it from reading past
  // an odd end.
  for (const list* p = l; p; p = p->next ? p->next->next : nullptr) {
    Prst(g, p->s);
    Prs(g, ": ");
    // A last name without a value ends the output after its colon, with no newline: (a 1 b) prints
    // "a: 1" and then "b: ".
    if (!p->next) break;
    Prst(g, p->next->s);
    Nl(g);
  }
  return 1;
}

int Pdbllist(sgh* g, const list* l) {
  Prc(g, L'(');
  for (const list* p = l; p; p = p->next) {
    if (p != l) Prs(g, "  ");
    Prf(g, p->d);
  }
  Prc(g, L')');
  return 1;
}

int Prfeast(sgh* g, const feaset* fs) {
  for (int i = 0; i < kFeaWords; ++i) {
    if (i) Pb(g);
    Prx(g, static_cast<int>(fs->w[i]));
  }
  return Nl(g);
}

int prspan(sgh* g, const span* sp) {
  if (!sp) return Prs(g, " -- nil --  ");
  Prfmti(g, " %2d", sp->sline);
  Prfmti(g, " %2d", sp->scol);
  Prfmti(g, " %2d", sp->eline);
  return Prfmti(g, " %2d", sp->ecol);
}

// ---- Formatting into buffers ----

int dsprintf(st buf, int i) {
  char b[32];
  int n = std::snprintf(b, sizeof b, "%d", i);
  // buf needs room for the digits, a sign and the terminator.
  for (int k = 0; k < n; ++k) buf[k] = static_cast<unsigned char>(b[k]);
  buf[n] = 0;
  return n;
}

int fsprintf(st buf, double d) {
  char b[kDoubleTextMax + 1];
  int n = std::snprintf(b, sizeof b, "%f", d);
  // snprintf answers the full length even when it had to cut the text, so n is limited to what b
  // really holds.
  if (n > kDoubleTextMax) n = kDoubleTextMax;
  for (int k = 0; k < n; ++k) buf[k] = static_cast<unsigned char>(b[k]);
  buf[n] = 0;
  return n;
}

int ssprintf(st buf, cst s) {
  int n = 0;
  if (s)
    for (; s[n] && n < kSprintfMax; ++n) buf[n] = s[n];
  buf[n] = 0;
  return n;
}

int csprintf(st buf, wchar_t c) {
  buf[0] = c;
  buf[1] = 0;
  return 1;
}

int s_printf(st out, cst fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = 0;
  out[0] = 0;
  auto put = [&](const wchar_t* piece, int len) {
    // Text beyond kSprintfMax is dropped and the result stays terminated, so out needs kSprintfMax
    // + 1 units.
    for (int i = 0; i < len && n < kSprintfMax; ++i) out[n++] = piece[i];
    out[n] = 0;
  };
  // One buffer serves %d, %f and %c, sized for the longest text fsprintf can give.
  wchar_t tmp[kDoubleTextMax + 1];
  for (const wchar_t* p = fmt; *p; ++p) {
    if (*p != L'%') {
      put(p, 1);
      continue;
    }
    wchar_t k = p[1];
    if (k == 0) {
      put(L"%", 1);
      break;
    }
    ++p;
    if (k == L'd') {
      put(tmp, dsprintf(tmp, va_arg(ap, int)));
    } else if (k == L's') {
      cst s = va_arg(ap, cst);
      // The length is counted only up to the limit, as put would drop the rest.
      int len = 0;
      if (s)
        while (s[len] && len < kSprintfMax) ++len;
      put(s ? s : kEmpty, len);
    } else if (k == L'f') {
      put(tmp, fsprintf(tmp, va_arg(ap, double)));
    } else if (k == L'c') {
      put(tmp, csprintf(tmp, static_cast<wchar_t>(va_arg(ap, int))));
    } else {
      // An unknown letter is dropped and only the % remains, so %% gives % here too.
      put(L"%", 1);
    }
  }
  va_end(ap);
  return n;
}

int Staddint(WRegion* r, int i) {
  stadds(r, format("%d", i));
  return 1;
}

int Staddx(WRegion* r, int i) {
  stadds(r, format("%x", static_cast<unsigned>(i)));
  return 1;
}

int Staddf(WRegion* r, float f) {
  stadds(r, format("%f", static_cast<double>(f)));
  return 1;
}

int Stadddouble(WRegion* r, double d) {
  stadds(r, format("%f", d));
  return 1;
}

int StaddFdouble(WRegion* r, double d, cstr fmt) {
  stadds(r, format(fmt, d));
  return 1;
}

st Int_st(WRegion* r, int i) { return newterm(r, format("%d", i)); }
st Doub_st(WRegion* r, double d) { return newterm(r, format("%f", d)); }
st Doubf_st(WRegion* r, double d, cstr fmt) { return newterm(r, format(fmt, d)); }

st Sticat(WRegion* r, cst prefix, int i) {
  // The start is saved first so that prefix and digits form one string: "s" and 12 give s12.
  wchar_t* start = r->free;
  if (prefix)
    for (; *prefix; ++prefix) radd(r, *prefix);
  stadds(r, format("%d", i));
  return rterm(r, start);
}

// ---- Number text tests ----

int allsdigits(cstr s) {
  // An empty string passes, as no character fails the test.
  for (; *s; ++s)
    if (*s < '0' || *s > '9') return 0;
  return 1;
}

int comint(cst s, int* out) {
  uint32_t v = 0;  // wraps like the 32-bit accumulator it stands for
  *out = 0;
  // An empty text or a leading dot is refused at once, with *out already 0.
  if (!*s || *s == L'.') return 0;
  for (const wchar_t* p = s; *p; ++p) {
    // Dots between digits are skipped: "1.234" gives 1234, while "1..2" and "12a" fail and leave
    // *out at 0. Long input wraps modulo 2^32, so "4294967297" gives 1.
    if (*p >= L'0' && *p <= L'9') {
      v = v * 10u + static_cast<uint32_t>(*p - L'0');
    } else if (*p == L'.' && p[1] != L'.') {
      // a single dot between digit groups; a final one still ends the scan
    } else {
      return 0;
    }
  }
  *out = static_cast<int>(v);
  // A final dot answers 0 although *out is set: "12." stores 12. The text cannot be empty here, so
  // the last index is valid.
  return s[std::wcslen(s) - 1] != L'.';
}

// ---- Errors ----

int La_error(sgh* g, unsigned bits) {
  // Bits are added to the error word, so earlier errors stay recorded.
  g->err |= bits;
  return 1;
}

int Tell_error(sgh* g, unsigned bits, cst msg) {
  g->err |= bits;
  // The message goes to stderr without a newline, so msg must bring its own.
  if (msg && *msg) putiso(msg, stderr);
  return 1;
}

}  // namespace qx
