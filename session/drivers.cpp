// Text drivers: the segment loop over a text in memory, a loaded buffer or
// an input stream, the single-segment and nested drivers, and the file
// driver with pattern expansion.
#include "session/drivers.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/alloc.h"
#include "base/latin1.h"
#include "base/list.h"
#include "base/output.h"
#include "base/region.h"
#include "base/storage.h"
#include "base/wstr.h"
#include "parser/pwchart.h"
#include "session/hook.h"
#include "session/markup.h"
#include "session/segment.h"
#include "session/start.h"
#include "session/textin.h"
#include "session/token.h"


namespace qx {

namespace {

list* next_segment(sgh* g, wchar_t* start, wchar_t** pos, int* ntoks, int* boundary) {
  return getsegment(g, 0, start, pos, ntoks, boundary);
}

// Tokens read by the segmenter that still wait for a segment.
bool segmenter_holds(sgh* g) { return segment_held(g) != 0; }

// Tokens past the 100-token cut still wait: they belong to the segment
// just done, so its display changes wait for them.
bool segmenter_holds_tail(sgh* g) { return segment_held(g) == 2; }

// Markup state saved before a segment, restored when a continuation call
// keeps the segment for later.
struct MarkSave {
  DisplayState disp[3];
  int ntags, storeused, brkdepth;
  st pending;
};

void save_markup(sgh* g, MarkSave* s) {
  TextIn* t = g->textin;
  if (t) {
    std::memcpy(s->disp, t->disp, sizeof(s->disp));
    s->pending = t->pending;
  }
  TokSt* k = g->tokst;
  s->ntags = k ? k->ntags : 0;
  s->storeused = k ? k->storeused : 0;
  s->brkdepth = k ? k->brkdepth : 0;
}

void restore_markup(sgh* g, const MarkSave* s) {
  if (TextIn* t = g->textin) {
    std::memcpy(t->disp, s->disp, sizeof(s->disp));
    t->pending = nullptr;
  }
  if (TokSt* k = g->tokst) {
    k->ntags = s->ntags;
    k->storeused = s->storeused;
    k->brkdepth = s->brkdepth;
  }
}

void clear_segment_markup(sgh* g) {
  if (TextIn* t = g->textin) std::memset(t->disp, 0, sizeof(t->disp));
  if (TokSt* k = g->tokst) k->ntags = k->storeused = k->brkdepth = 0;
}

void write_pending(sgh* g, bool stream) {
  TextIn* t = g->textin;
  if (!t || !t->pending || !*t->pending) return;
  st p = t->pending;
  t->pending = nullptr;
  cdumphrs(g, p);
  Prst(g, p);
  if (stream && g->hooks.pending_text) g->hooks.pending_text(g, p);
}

// Display states that keep a segment from being parsed.
bool display_skips(sgh* g) {
  TextIn* t = g->textin;
  if (!t) return false;
  if (t->disp[DISP_HIDDEN].active || t->disp[DISP_SECOND].active) return true;
  return t->disp[DISP_MAIN].active && !sgflag(g, SG_dodisplays);
}

void advance_displays(sgh* g) {
  TextIn* t = g->textin;
  if (!t) return;
  for (auto& d : t->disp) {
    if (d.startpend) {
      d.active = 1;
      d.startpend = 0;
    }
    if (d.endpend) {
      d.active = 0;
      d.endpend = 0;
    }
  }
}

bool should_parse(sgh* g) {
  TokSt* k = g->tokst;
  if (!k || !k->revmode) return true;
  bool open = k->openrevs != nullptr;
  TextIn* t = g->textin;
  bool parse = open || (sgflag(g, SG_sgml) && ((t && t->revboundary) || istagon(g)));
  setrevoffs(g);
  if (t) t->revboundary = 0;
  return parse;
}

void keep_segment_text(sgh* g, list* toks) {
  ApiSt* a = apist(g);
  if (!a || !a->segtext) return;
  st s = Toks_st(&g->stStorage, toks);
  size_t n = s ? std::wcslen(s) : 0;
  if (n > static_cast<size_t>(kSegTextMax)) n = kSegTextMax;
  if (n) std::wmemcpy(a->segtext, s, n);
  a->segtext[n] = 0;
}

// What the loop does with a text: the driver sets the stop rules.
struct LoopCtl {
  bool contin = false;  // continuation call with text
  bool toksout = false; // sgdo_stf under toksout
  bool stream = false;  // sgdo_in: the hooks of a stream run apply
};

enum LoopEnd { LE_DONE, LE_CARRY };

int grow_linebuf(sgh* g, long need, cstr who);

// The segment loop over the text at g->lineptr. Answers LE_CARRY when an
// unfinished segment was moved back to the start of the line buffer.
LoopEnd segment_loop(sgh* g, const LoopCtl& c) {
  ApiSt* a = apist(g);
  int stuck = 0;
  for (;;) {
    write_pending(g, c.stream);
    clear_storage(g);
    if (!*g->lineptr && !segmenter_holds(g)) return LE_DONE;
    if (a && a->seglimit > 0 && g->nsegs >= a->seglimit) return LE_DONE;
    long rsat = g->rsbase ? static_cast<long>(g->rsfree - g->rsbase) : 0;
    MarkSave ms{};
    save_markup(g, &ms);
    wchar_t* segstart = g->lineptr;
    // A token read ahead by the last cut lies before segstart; a kept
    // segment must take its text along ("?!a" would lose the "a").
    std::wstring lead;
    if (c.contin && g->textin && g->textin->haslead && g->textin->lead.spword) {
      const HeldTok& h = g->textin->lead;
      long skip = h.strip ? h.prefix : 0;
      if (skip < 0 || skip > static_cast<long>(std::wcslen(h.spword))) skip = 0;
      lead = h.spword + skip;
    }
    int ntoks = 0, boundary = 0;
    list* toks = next_segment(g, g->linebuf, &g->lineptr, &ntoks, &boundary);
    if (!toks && g->endofinput && c.contin) {
      long n = static_cast<long>(std::wcslen(segstart));
      long m = static_cast<long>(lead.size()), at = static_cast<long>(segstart - g->linebuf);
      if (m && !grow_linebuf(g, at + m + n + 1, "sgdo_st")) return LE_DONE;
      segstart = g->linebuf + at;  // the buffer may have moved
      std::wmemmove(g->linebuf + m, segstart, static_cast<size_t>(n) + 1);
      if (m) std::wmemcpy(g->linebuf, lead.data(), static_cast<size_t>(m));
      n += m;
      g->carried = n;
      g->lineptr = g->linebuf + n;
      if (g->rsbase) g->rsfree = g->rsbase + rsat;
      restore_markup(g, &ms);
      return LE_CARRY;
    }
    if (!toks) {
      // A segmenter that neither reads text nor hands out tokens several
      // times in a row is stuck: the rest goes through rather than loop.
      stuck = g->lineptr == segstart && !g->endofinput ? stuck + 1 : 0;
      if (stuck > 3) {
        Prst(g, g->lineptr);
        g->lineptr += std::wcslen(g->lineptr);
      }
      if (g->endofinput) {
        write_pending(g, c.stream);
        return LE_DONE;
      }
      continue;
    }
    stuck = 0;
    ++g->nsegs;
    for (const list* l = toks; l; l = l->next)
      if (static_cast<const token*>(l->p)->type == wordtok) ++g->nwords;
    if (a) ++a->nsegs2;
    if (c.stream && g->segoutmode) {
      segout_write(g, toks, ntoks);
      continue;
    }
    if (ntoks == 0 || display_skips(g) || c.toksout) {
      if (c.stream && !boundary && g->hooks.unparsed) g->hooks.unparsed(g, 0, toks, nullptr);
      continue;
    }
    // Token counting (tokcount) only cuts the file into segments.
    if (c.stream && g->tokst && g->tokst->tokcounting) {
      toknuminc(g, toks);
      continue;
    }
    keep_segment_text(g, toks);
    set_abort(g, 0);
    if (c.stream && sgflag(g, SG_do_seghook) && g->hooks.line) {
      g->hooks.line(g, a && a->segtext ? a->segtext : emptyst(), toks);
    } else if (should_parse(g)) {
      parse_segment(g, toks, ntoks);
    }
    // A statistics run writes what it has counted every outfreq segments.
    if (CorpusStats* cs = g->corpus; cs && cs->interim && cs->outfreq > 0 && g->nsegs % cs->outfreq == 0)
      cs->interim(g);
    if (!segmenter_holds_tail(g)) advance_displays(g);
  }
}

int grow_linebuf(sgh* g, long need, cstr who) {
  if (need <= g->linecap && g->linebuf) return 1;
  auto* nb = static_cast<wchar_t*>(qx_realloc(g->linebuf, static_cast<size_t>(need) * sizeof(wchar_t)));
  if (!nb) {
    g->err |= ERR_MEMORY;
    std::fprintf(stderr, "*** %s: Insufficient memory for dsbuf.\n", who);
    return 0;
  }
  g->lineptr = nb + (g->lineptr && g->linebuf ? g->lineptr - g->linebuf : 0);
  g->linebuf = nb;
  g->linecap = need;
  return 1;
}

// rsbuf of at least cap code points; a smaller one is replaced, not kept.
int fresh_rsbuf(sgh* g, long cap, cstr who) {
  if (cap < kRsbufMin) cap = kRsbufMin;
  if (!g->rsbase || cap > g->rscap) {
    safefree(g->rsbase);
    g->rsbase = static_cast<wchar_t*>(safemalloc(static_cast<size_t>(cap) * sizeof(wchar_t)));
    g->rscap = g->rsbase ? cap : 0;
    if (!g->rsbase) {
      g->rsfree = nullptr;
      g->err |= ERR_MEMORY;
      std::fprintf(stderr, "*** %s: Insufficient memory for rsbuf.\n", who);
      return 0;
    }
  }
  g->rsfree = g->rsbase;
  return 1;
}

void end_rsbuf(sgh* g) {
  if (chkrs(g, 1)) *g->rsfree = 0;
}

void set_strmode(sgh* g, int on) {
  if (TextIn* t = textin(g)) t->strmode = on;
}

}  // namespace

// The number of elements at the end of s[0..n) that begin a UTF-8 sequence
// the text ends inside (0, 1 or 2); the decoder leaves them as they are.
static long utf8_pending(cst s, long n) {
  auto cont = [](wchar_t b) { return b >= 0x80 && b <= 0xBF; };
  if (n >= 1 && s[n - 1] >= 0xC2 && s[n - 1] <= 0xEF) return 1;
  if (n >= 2 && s[n - 2] >= 0xE0 && s[n - 2] <= 0xEF && cont(s[n - 1]) && !(s[n - 2] == 0xE0 && s[n - 1] < 0xA0) &&
      !(s[n - 2] == 0xED && s[n - 1] >= 0xA0))
    return 2;
  return 0;
}

// UTF-8 decoding of n elements that may hold zero code points: each run
// between them is decoded on its own and the zeros stay. Answers the new
// length; s[new length] is 0.
static long utf8_pieces(sgh* g, wchar_t* s, long n) {
  long w = 0;
  for (long i = 0; i <= n;) {
    long j = i;
    while (j < n && s[j]) ++j;
    int m = 0;
    UTF8Unicode(g, s + i, &m);  // stops at s[j], a zero
    if (w != i) std::wmemmove(s + w, s + i, static_cast<size_t>(m));
    w += m;
    if (j >= n) break;
    s[w++] = 0;
    i = j + 1;
  }
  s[w] = 0;
  return w;
}

// The segment loop over the text from lineptr to end. A zero code point
// inside the text is text too: the stretch before it is finished as if the
// text ended there, the zero is written as it stands, and the rest goes on.
static void run_pieces(sgh* g, const LoopCtl& c, const wchar_t* end) {
  for (;;) {
    const wchar_t* zero = g->lineptr + std::wcslen(g->lineptr);
    if (zero >= end) {
      segment_loop(g, c);
      return;
    }
    LoopCtl piece = c;
    piece.contin = false;
    int flush = g->flush;
    g->flush = 1;  // nothing waits across the zero
    segment_loop(g, piece);
    g->flush = flush;
    Prc(g, 0);
    g->lineptr = const_cast<wchar_t*>(zero) + 1;
    g->endofinput = 0;
  }
}

wchar_t* sgdo_st_room(sgh* g, int contin, long n) {
  if (!contin) g->carried = 0;
  if (!grow_linebuf(g, g->carried + 1000 + n, "sgdo_st")) return nullptr;
  return g->linebuf + g->carried;
}

int sgdo_st(sgh* g, int contin, cst text, long len, wchar_t** result, long* rlen) {
  long n = text ? len / static_cast<long>(sizeof(wchar_t)) : 0;
  *result = nullptr;
  *rlen = 0;
  g->flush = !text;
  if (!contin) g->carried = 0;
  long need = g->carried + 1000 + n;
  if (!grow_linebuf(g, need, "sgdo_st")) return 0;
  g->lineptr = g->linebuf;
  if (n && text != g->linebuf + g->carried) std::wmemcpy(g->linebuf + g->carried, text, static_cast<size_t>(n));
  g->linebuf[g->carried + n] = 0;
  long total = g->carried + n;
  // Decode only what no earlier call decoded: the new text, with the lead
  // bytes of a sequence that the last call's text ended inside. Decoding
  // carried text again would read decoded letters as lead bytes. Text that
  // came as UTF-16 holds characters, never UTF-8 bytes.
  long from = contin ? g->carried - std::min(g->rawtail, g->carried) : 0;
  g->rawtail = 0;
  if ((sgflag(g, SG_doUTF8) || sgflag(g, SG_rvk)) && g->charset != 1) {
    g->rawtail = utf8_pending(g->linebuf + from, total - from);
    total = from + utf8_pieces(g, g->linebuf + from, total - from);
  }
  if (!contin && g->segment && std::wcsncmp(g->linebuf, L"%PDF-", 5) == 0) g->segment = 0;
  g->carried = 0;
  g->rsmode = 1;
  if (!fresh_rsbuf(g, 2 * need, "sgdo_st")) return 0;
  g->lineno = 1;
  g->contin = contin;
  g->endofinput = 0;
  set_strmode(g, 1);
  if (!g->segment) {
    std::wmemcpy(g->rsfree, g->linebuf, static_cast<size_t>(total));
    g->rsfree += total;
    g->lineptr += total;
    g->endofinput = 1;
  } else {
    LoopCtl c;
    c.contin = contin && text;
    run_pieces(g, c, g->linebuf + total);
  }
  if (sgflag(g, SG_holdrs)) dumphrs(g);
  g->contin = 0;
  g->flush = 0;
  end_rsbuf(g);
  long out = static_cast<long>(g->rsfree - g->rsbase);
  if (out) *result = g->rsbase;
  *rlen = out * static_cast<long>(sizeof(wchar_t));
  if (!contin || !text) {
    // A complete text leaves nothing open for the next one: its result
    // never depends on what the session translated before.
    clear_segment_markup(g);
    g->segment = 1;
    g->nsegs = 0;
    if (ApiSt* a = apist(g)) a->nsegs2 = 0;
  }
  g->rsmode = 0;
  return 1;
}

int sgdo_seg(sgh* g, cst text, wchar_t** result, long* o1, long* o2) {
  *result = nullptr;
  *o1 = *o2 = 0;
  if (!text) text = L"";
  long n = static_cast<long>(std::wcslen(text));
  if (!fresh_rsbuf(g, 2 * (n + 1000), "sgdo_seg")) return 0;
  if (!grow_linebuf(g, n + 1000, "sgdo_seg")) return 0;
  std::wmemcpy(g->linebuf, text, static_cast<size_t>(n) + 1);
  g->lineptr = g->linebuf;
  g->rsmode = 1;
  g->endofinput = 0;
  g->contin = 0;
  sgflag(g, SG_linemode) = 1;
  set_strmode(g, 1);
  clear_storage(g);
  int ntoks = 0, boundary = 0;
  list* toks = next_segment(g, g->linebuf, &g->lineptr, &ntoks, &boundary);
  if (toks && ntoks) {
    keep_segment_text(g, toks);
    set_abort(g, 0);
    parse_segment(g, toks, ntoks);
    end_rsbuf(g);
    *result = g->rsbase;
  }
  sgflag(g, SG_linemode) = 0;
  g->rsmode = 0;
  return 1;
}

int sgdo_spec(sgh* g, cst text, wchar_t** result) {
  *result = nullptr;
  // Everything the nested parse may touch is saved and put back.
  wchar_t* st0 = g->stStorage.free;
  char *sc0 = g->scratch.free, *pt0 = g->ptStorage.free;
  // The segmenter's state (held tokens, pending text, display states)
  // belongs to the enclosing segment.
  TextIn* tin = textin(g);
  TextIn tin0{};
  if (tin) tin0 = *tin;
  int eoi = g->endofinput, contin = g->contin, lm = sgflag(g, SG_linemode), rsm = g->rsmode;
  wchar_t *rsb = g->rsbase, *rsf = g->rsfree, *lp = g->lineptr;
  long rsc = g->rscap;
  ApiSt* a = apist(g);
  wchar_t* seg0 = a ? a->segtext : nullptr;
  auto* nrs = static_cast<wchar_t*>(safemalloc(10000 * sizeof(wchar_t)));
  if (!nrs) {
    g->err |= ERR_MEMORY;
    std::fputs("*** sgdo_spec: Insufficient memory for new rsbuf.\n", stderr);
    return 0;
  }
  auto* nseg = static_cast<wchar_t*>(safemalloc((kSegTextMax + 2) * sizeof(wchar_t)));
  if (!nseg) {
    safefree(nrs);
    g->err |= ERR_MEMORY;
    std::fputs("*** sgdo_spec: Could not allocate space.\n", stderr);
    return 0;
  }
  g->rsbase = g->rsfree = nrs;
  g->rscap = 10000;
  if (a) a->segtext = nseg;
  g->rsmode = 1;
  g->endofinput = 0;
  g->contin = 0;
  sgflag(g, SG_linemode) = 1;
  clear_parse(g);
  std::wstring copy = text ? text : L"";
  wchar_t* p = copy.data();
  int ntoks = 0, boundary = 0;
  list* toks = next_segment(g, p, &p, &ntoks, &boundary);
  if (toks && ntoks) {
    keep_segment_text(g, toks);
    parse_segment(g, toks, ntoks);
  }
  end_rsbuf(g);
  *result = g->rsbase;  // may have grown while the nested text was written
  // Spill chunks of the nested parse stay listed and go at the next reset.
  g->stStorage.free = st0;
  g->scratch.free = sc0;
  g->ptStorage.free = pt0;
  if (tin) *tin = tin0;
  g->endofinput = eoi;
  g->contin = contin;
  sgflag(g, SG_linemode) = lm;
  g->rsmode = rsm;
  g->rsbase = rsb;
  g->rsfree = rsf;
  g->rscap = rsc;
  g->lineptr = lp;
  if (a) a->segtext = seg0;
  safefree(nseg);
  return 1;
}

int sgdo_stf(sgh* g) {
  if (!g->linebuf) return 1;
  g->lineptr = g->linebuf;
  g->endofinput = 0;
  g->contin = 0;
  set_strmode(g, 1);
  LoopCtl c;
  c.toksout = sgflag(g, SG_toksout) != 0;
  segment_loop(g, c);
  if (sgflag(g, SG_holdrs)) dumphrs(g);
  return 1;
}

// Reads the whole stream into the line buffer; on standard input the line
// "sgstop." ends the text.
// The whole stream into the line buffer; *len gets its length (a NUL byte
// is text like any other).
static int read_stream(sgh* g, FILE* f, long* len) {
  std::wstring w;
  std::string line;
  int ch;
  while ((ch = std::fgetc(f)) != EOF) {
    line += static_cast<char>(ch);
    if (ch == '\n') {
      if (f == stdin && (line == "sgstop.\n" || line == "sgstop.\r\n")) break;
      for (unsigned char c : line) w += static_cast<wchar_t>(c);
      line.clear();
      ++g->nlines;
    }
  }
  if (!(f == stdin && line == "sgstop.")) {
    for (unsigned char c : line) w += static_cast<wchar_t>(c);
    if (!line.empty()) ++g->nlines;
  }
  if (!grow_linebuf(g, static_cast<long>(w.size()) + 1000, "sgdo_in")) return 0;
  std::wmemcpy(g->linebuf, w.c_str(), w.size() + 1);
  g->lineptr = g->linebuf;
  *len = static_cast<long>(w.size());
  return 1;
}

int sgdo_in(sgh* g, cstr name, int report) {
  close_in(g);
  if (name && *name) {
    size_t i = 0;
    for (; name[i] && i < 499; ++i) g->infile[i] = static_cast<unsigned char>(name[i]);
    g->infile[i] = 0;
    FILE* f = std::fopen(name, "rb");
    if (!f) {
      if (report) {
        g->err |= ERR_FILE;
        std::fprintf(stderr, "*** Input file %s not found.\n", name);
      }
      return 0;
    }
    g->in = f;
  }
  segout_doc(g, name);
  long total = 0;
  if (!read_stream(g, g->in, &total)) return 0;
  int rsm = g->rsmode;
  g->rsmode = 0;
  g->endofinput = 0;
  g->contin = 0;
  if (sgflag(g, SG_doUTF8) || sgflag(g, SG_rvk)) total = utf8_pieces(g, g->linebuf, total);
  set_strmode(g, 1);
  LoopCtl c;
  c.stream = true;
  run_pieces(g, c, g->linebuf + total);
  if (sgflag(g, SG_holdrs)) dumphrs(g);
  g->rsmode = rsm;
  return 1;
}

namespace {

int run_pattern(sgh* g, int mode, const std::string& in) {
  size_t slash = in.rfind('/');
  std::string dir = slash == std::string::npos ? "./" : in.substr(0, slash + 1);
  std::string pat = dir + (slash == std::string::npos ? in : in.substr(slash + 1));
  DIR* d = opendir(dir.c_str());
  if (!d) {
    g->err |= ERR_FILE;
    std::fprintf(stderr, "*** Input file %s not found.\n", in.c_str());
    return 0;
  }
  while (dirent* e = readdir(d)) {
    std::string full = dir + e->d_name;
    struct stat sb;
    if (stat(full.c_str(), &sb) != 0 || S_ISDIR(sb.st_mode)) continue;
    if (!wmatch(pat.c_str(), full.c_str())) continue;
    if (mode == 2 || sgflag(g, SG_shownumsent)) std::printf("\n\nProcessing file %s...\n", full.c_str());
    sgdo_in(g, full.c_str(), 0);
  }
  closedir(d);
  return 1;
}

}  // namespace

int sgdofile(sgh* g, int mode, cst in, cst out) {
  close_out(g);
  std::string i = to_latin1(in);
  // A missing single input is reported before the output is opened, so an
  // existing output file is not emptied by a run that cannot happen.
  if (!i.empty() && (mode == 0 || i.find('*') == std::string::npos)) {
    FILE* probe = std::fopen(i.c_str(), "rb");
    if (!probe) {
      g->err |= ERR_FILE;
      std::fprintf(stderr, "*** Input file %s not found.\n", i.c_str());
      return 0;
    }
    std::fclose(probe);
  }
  if (out && *out) {
    std::string o = to_latin1(out);
    FILE* f = std::fopen(o.c_str(), "wb");
    if (!f) {
      std::wstring m = L"*** Output file " + std::wstring(out) + L" cannot be opened.\n";
      Tell_error(g, ERR_FILE, m.c_str());
      return 0;
    }
    g->out = f;
  }
  if (g->hooks.file_begin && sgflag(g, SG_zjo) && !g->hooks.file_begin(g, const_cast<st>(in ? in : L"")))
    return 0;
  if (g->outprefix && *g->outprefix) {
    fputststr(g->outprefix, g->out);
    std::fputc('\n', g->out);
  }
  if (g->hooks.run_begin) g->hooks.run_begin(g);
  int ok = 1;
  if (mode != 0 && i.find('*') != std::string::npos) ok = run_pattern(g, mode, i);
  else ok = sgdo_in(g, i.empty() ? nullptr : i.c_str(), 1);
  if (g->log) {
    if (!i.empty()) std::fprintf(g->log, "\nFinished file %s.\n", i.c_str());
    std::fprintf(g->log, "Number of words = %ld\nNumber of segments = %ld\nNumber of lines = %ld\n", g->nwords,
                 g->nsegs, g->nlines);
  }
  if (g->hooks.run_end) g->hooks.run_end(g);
  if (g->hooks.file_end && sgflag(g, SG_zjo)) g->hooks.file_end(g);
  close_out(g);
  g->nsegs = 0;
  if (ApiSt* a = apist(g)) a->nsegs2 = 0;
  return ok;
}

int sgdopat(sgh* g, cst in, cst out) { return sgdofile(g, 1, in, out); }
int sgdo(sgh* g, cst in, cst out) { return sgdofile(g, 0, in, out); }

int init_do(sgh* g, FILE* f, cstr name) {
  close_out(g);
  g->in = f ? f : stdin;
  if (g->hooks.file_begin && sgflag(g, SG_zjo)) {
    std::wstring w;
    for (const char* p = name; p && *p; ++p) w += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    if (!g->hooks.file_begin(g, w.data())) return 0;
  }
  std::printf("Doing file %s.", name ? name : "");
  return 1;
}

void close_in(sgh* g) {
  if (g->in && g->in != stdin) std::fclose(g->in);
  g->in = stdin;
  g->infile[0] = 0;
  g->lineptr = g->linebuf;
  if (g->linebuf) g->linebuf[0] = 0;
  g->lineno = 0;
  g->endofinput = 0;
  if (TextIn* t = g->textin) {
    std::memset(t->disp, 0, sizeof(t->disp));
    t->pending = nullptr;
    textin_reset_input(g);
  }
}

void close_out(sgh* g) {
  close_in(g);
  if (g->out && g->out != stdout) std::fclose(g->out);
  g->out = stdout;
  if (g->aux) std::fclose(g->aux);
  g->aux = nullptr;
  g->nsegs = g->nwords = g->nlines = 0;
  g->stuse = g->stmaxuse = g->ptuse = g->ptmaxuse = 0;
}

int setrevoffs(sgh* g) {
  TokSt* k = g->tokst;
  if (!k) return 1;
  list* keep = nullptr;
  for (list* o = k->openrevs; o; o = o->next) {
    bool closing = false;
    for (list* c = k->closerevs; c && !closing; c = c->next)
      closing = std::wcscmp(static_cast<cst>(o->p), static_cast<cst>(c->p)) == 0;
    if (!closing) keep = Mklist(&g->PptStorage, o->p, keep);
  }
  k->openrevs = keep;
  k->closerevs = nullptr;
  return 1;
}

}  // namespace qx
