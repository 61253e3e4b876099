// Input line reader: one input line per call into the growing line buffer,
// with the line count, the end of input, the line break handed to the
// set-aside text and a ring of the last 20 lines.
#include "session/lineread.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "base/alloc.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/wstr.h"
#include "session/textin.h"

namespace qx {

namespace {

// The session start allocates the buffer; a bare session gets it here.
bool ensure_buffer(sgh* g) {
  if (g->linebuf) return true;
  if (g->linecap < 2) g->linecap = kLineGrow;
  g->linebuf = static_cast<wchar_t*>(safemalloc(sizeof(wchar_t) * static_cast<size_t>(g->linecap)));
  if (!g->linebuf) {
    g->err |= ERR_MEMORY;
    std::fputs("*** Insufficient memory for input lines.\n", stderr);
    return false;
  }
  g->lineptr = g->linebuf;
  return true;
}

// Reads bytes up to the line break or until room - 1 characters are in,
// widening each byte. The break itself is consumed, not stored.
long read_piece(FILE* in, wchar_t* buf, long room, bool* brk, bool* eof) {
  long k = 0;
  while (k < room - 1) {
    int c = std::getc(in);
    if (c == EOF) {
      *eof = true;
      break;
    }
    if (c == '\n') {
      *brk = true;
      break;
    }
    buf[k++] = static_cast<wchar_t>(c & 0xFF);
  }
  buf[k] = 0;
  return k;
}

bool grow_buffer(sgh* g) {
  long cap = g->linecap + kLineGrow;
  void* p = qx_realloc(g->linebuf, sizeof(wchar_t) * static_cast<size_t>(cap));
  if (!p) {
    g->err |= ERR_MEMORY;
    std::fputs("*** Insufficient memory for input lines.\n", stderr);
    return false;
  }
  g->linebuf = static_cast<wchar_t*>(p);
  g->linecap = cap;
  return true;
}

// The break that ended the previous line is handed on when the next line
// is read, so it lands between the two lines' text.
void give_break(sgh* g, int keepbreak, int ntoks) {
  if (keepbreak == 1 || ntoks > 0)
    radd(&g->stStorage, L'\n');
  else if (sgflag(g, SG_echosegext))
    tin_echo(g, L"\n", 1);
}

}  // namespace

int sggetline(sgh* g, int keepbreak, int strflag, int ntoks, wchar_t** pos, wchar_t** linestart) {
  TextIn* t = textin(g);
  if (!t) return 0;
  if (t->strmode || t->exhausted) {
    g->endofinput = 1;
    return 0;
  }
  if (strflag == 1) return 0;
  if (!ensure_buffer(g) || !g->in) return 0;
  // Counted before the read: the ring and Linestring number lines by it.
  ++g->lineno;
  bool brk = false, eof = false;
  long n = read_piece(g->in, g->linebuf, g->linecap, &brk, &eof);
  while (!brk && !eof && n >= g->linecap - 1) {
    if (!grow_buffer(g)) return 0;
    n += read_piece(g->in, g->linebuf + n, g->linecap - n, &brk, &eof);
  }
  if (eof) t->exhausted = 1;
  if (eof && n == 0 && !brk) {
    t->ring[g->lineno % kRingLines][0] = 0;  // the counted line has no text
    // A file that ends with a line break keeps it in the echoed text.
    if (t->brkpend && keepbreak != 1 && ntoks == 0 && sgflag(g, SG_echosegext)) tin_echo(g, L"\n", 1);
    t->brkpend = 0;
    g->endofinput = 1;
    return 0;
  }
  if (sgflag(g, SG_ctrldstop))
    for (long i = 0; i < n; ++i)
      if (g->linebuf[i] == 4) t->exhausted = 1;
  if (t->brkpend) give_break(g, keepbreak, ntoks);
  t->brkpend = brk ? 1 : 0;
  *pos = g->linebuf;
  *linestart = g->linebuf;
  g->lineptr = g->linebuf;
#ifdef QX_SRC_ES
  // The engine's one decoder: a lead byte without its sequence (ISO-8859-1
  // "aquí" ends in 0xED) stays the letter it is.
  int len = 0;
  if (sgflag(g, SG_doUTF8) || sgflag(g, SG_rvk)) UTF8Unicode(g, g->linebuf, &len);
#endif
  wchar_t* slot = t->ring[g->lineno % kRingLines];
  std::wcsncpy(slot, g->linebuf, kRingWidth - 1);
  slot[kRingWidth - 1] = 0;
  return 1;
}

cst Linestring(sgh* g, long lineno) {
  TextIn* t = g->textin;
  if (!t || lineno < 1 || g->lineno < lineno || g->lineno >= lineno + kRingLines) return kEmpty;
  return t->ring[lineno % kRingLines];
}

}  // namespace qx
