// Segment output mode: instead of parsing, the file driver writes each
// segment as one line of the segment file and its place in the document as
// one line of the span file, so that edited lines can be put back.
#include <cstdio>
#include <cwchar>
#include <string>

#include "base/output.h"
#include "base/sgh.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "session/drivers.h"

namespace qx {

namespace {

// The segment's source text: line breaks as blanks, markup dropped unless
// kept; leading white space dropped when a span file pairs the lines.
std::wstring segment_text(sgh* g, const list* toks) {
  std::wstring raw;
  for (const list* l = toks; l; l = l->next) {
    const token* t = static_cast<const token*>(l->p);
    if (t && t->spword) raw += t->spword;
  }
  std::wstring text;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (!g->keeptags && raw[i] == L'<') {
      size_t e = raw.find(L'>', i);
      if (e == std::wstring::npos) break;
      i = e;
      continue;
    }
    text += raw[i] == L'\n' || raw[i] == L'\r' ? L' ' : raw[i];
  }
  if (g->spanoutf) {
    size_t a = 0;
    while (a < text.size() && qx_iswspace(text[a])) ++a;
    text.erase(0, a);
  }
  return text;
}

// A token position as a span position. The file driver reads a file whole,
// so its positions are offsets into the line buffer (line 0): lines are
// counted from 1 there, on from the last position asked for.
void position(sgh* g, long line, long off, long* l, long* c) {
  if (line > 0 || !g->linebuf) {
    *l = line, *c = off;
    return;
  }
  if (off < g->segoutoff) g->segoutoff = 0, g->segoutline = 1, g->segoutcol = 0;
  for (; g->segoutoff < off && g->linebuf[g->segoutoff]; ++g->segoutoff) {
    if (g->linebuf[g->segoutoff] == L'\n')
      ++g->segoutline, g->segoutcol = 0;
    else
      ++g->segoutcol;
  }
  *l = g->segoutline, *c = g->segoutcol;
}

}  // namespace

void segout_write(sgh* g, const list* toks, int ntoks) {
  if (!g->segoutf || ntoks < g->minseglen || ntoks > g->maxseglen) return;
  std::wstring text = segment_text(g, toks);
  if (text.empty() && !g->spanoutf) return;
  if (g->segoutmode == 2) {
    wrpstring(text.c_str(), 66, 0, g->segoutf);
    std::fputs("\n\n", g->segoutf);
  } else {
    for (wchar_t c : text) std::fputc(static_cast<int>(c & 0xFF), g->segoutf);
    std::fputc('\n', g->segoutf);
  }
  if (!g->spanoutf) return;
  const span *first = nullptr, *last = nullptr;
  for (const list* l = toks; l; l = l->next) {
    const token* t = static_cast<const token*>(l->p);
    if (!t || !t->sp) continue;
    if (!first) first = t->sp;
    last = t->sp;
  }
  if (first) {
    long sl, sc, el, ec;
    position(g, first->sline, first->scol, &sl, &sc);
    position(g, last->eline, last->ecol, &el, &ec);
    std::fprintf(g->spanoutf, "%ld %ld %ld %ld\n", sl, sc, el, ec);
  } else
    std::fputs("nil\n", g->spanoutf);
}

void segout_doc(sgh* g, cstr name) {
  g->segoutoff = g->segoutcol = 0;
  g->segoutline = 1;
  if (g->segoutmode && g->docnames && g->segoutf) std::fprintf(g->segoutf, "<DOC name=\"%s\">\n", name ? name : "");
}

}  // namespace qx
