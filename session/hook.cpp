// The per-segment translation hook: transfer, transformations, surface
// order, inflection and output, each step behind the storage test, with the
// source text standing in when storage runs out.
#include "session/hook.h"

#include <cwchar>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/output.h"
#include "base/region.h"
#include "base/storage.h"
#include "base/tagtext.h"
#include "base/wstr.h"
#include "parser/parser.h"
#include "session/markup.h"
#include "session/segment.h"
#include "session/start.h"
#include "session/textin.h"
#include "session/wordlog.h"
#include "session/token.h"
#include "transfer/tnode.h"
#include "transfer/tout.h"
#include "transfer/transfer.h"
#include "transfer/trn.h"

namespace qx {

namespace {

int no_transfer(sgh*, phrase*, list** nodes) {
  *nodes = nullptr;
  return 0;
}
int no_restructure(sgh*, list**) { return 1; }
void* no_top(sgh*, list* nodes) { return nodes ? nodes->p : nullptr; }
list* no_daughters(void*) { return nullptr; }
int no_inflection(sgh*, void*, list*) { return 1; }
int no_print(sgh*, list*, list*) { return 0; }

const TranOps kDefaultOps = {no_transfer, no_restructure, no_top, no_daughters, no_inflection, no_print};

// The source text in the held-output path, unchanged: a segment that is
// not translated reads exactly as it came in, however the text was split
// into calls (a newline added only when storage ran out would make the
// output depend on that).
void write_source(sgh* g, cst s) {
  if (ApiSt* a = apist(g)) a->segwritten = 1;
  hPrst(g, s);
}

void* tree_top(sgh*, list* nodes) {
  list* c = nl_top(nodes);
  return c ? c->p : nullptr;
}
list* tree_daughters(void* node) { return node ? static_cast<tnode*>(node)->daughters : nullptr; }

// The walk starts from the root's cell.
int tree_inflection(sgh* g, void* top, list* firstfirst) {
  return inflection(g, Mklist(&g->ptStorage, top, nullptr), firstfirst);
}

const TranOps kTransferOps = {transfer, restructure, tree_top, tree_daughters, tree_inflection, print_target};

}  // namespace

void set_tranops(sgh* g, const TranOps* ops) { g->tranops = ops ? ops : &kDefaultOps; }
// A bare handle (no session start) has no table yet: it gets the defaults.
const TranOps* tranops(sgh* g) { return g->tranops ? g->tranops : &kDefaultOps; }
int target_present(sgh* g) { return tranops(g) != &kDefaultOps; }
const TranOps* transfer_table() { return &kTransferOps; }

int session_aborted(sgh* g) {
  ApiSt* a = apist(g);
  return a ? a->abort : 0;
}

void set_abort(sgh* g, int on) {
  if (ApiSt* a = apist(g)) a->abort = on;
}

list* order_surface(sgh* g, list* acc, void* node) {
  if (!node) return nullptr;
  const TranOps* ops = tranops(g);
  list* d = ops->daughters(node);
  if (!d) return acc;
  list* self = d;
  for (; self && self->p != node; self = self->next) acc = order_surface(g, acc, self->p);
  if (!self) return acc;
  acc = Mklist(&g->ptStorage, node, acc);
  for (list* r = self->next; r; r = r->next) acc = order_surface(g, acc, r->p);
  return acc;
}

namespace {

// The parse may fill the per-segment regions up to their limits; its
// translation then works in the room the limits keep above them, so a long
// segment that did parse is not left in the source for want of storage.
constexpr double kTranslateFill = 0.9;

class TranslateLimits {
 public:
  explicit TranslateLimits(sgh* g) : g_(g), st_(g->stStorage.lim), pt_(g->ptStorage.lim) {
    widen(g->stStorage.lim, g->stStorage.size);
    widen(g->ptStorage.lim, g->ptStorage.size);
  }
  ~TranslateLimits() {
    g_->stStorage.lim = st_;
    g_->ptStorage.lim = pt_;
  }
  TranslateLimits(const TranslateLimits&) = delete;
  TranslateLimits& operator=(const TranslateLimits&) = delete;

 private:
  template <class L, class S>
  static void widen(L& lim, S size) {
    L wide = static_cast<L>(kTranslateFill * static_cast<double>(size));
    if (wide > lim) lim = wide;
  }
  sgh* g_;
  decltype(sgh::stStorage.lim) st_;
  decltype(sgh::ptStorage.lim) pt_;
};

// Where the segment's output begins in the result or held buffer (an
// offset: the buffer may move as it grows); -1 writing to a stream.
long output_mark(sgh* g) {
  if (sgflag(g, SG_holdrs)) return g->hrsbase ? g->hrsfree - g->hrsbase : 0;
  if (g->rsmode) return g->rsbase ? g->rsfree - g->rsbase : 0;
  return -1;
}

bool has_word_char(const wchar_t* b, const wchar_t* e) {
  for (; b < e; ++b)
    if (Lizalpha(*b) || qx_iswdigit(*b)) return true;
  return false;
}

// A translation that wrote no word of a segment that has words lost the
// segment: it is taken back and the source text written instead.
bool lost_words(sgh* g, long mark) {
  if (mark < 0 || !g->segsrc) return false;
  const wchar_t* src = g->segsrc;
  if (!has_word_char(src, src + std::wcslen(src))) return false;
  bool held = sgflag(g, SG_holdrs);
  wchar_t* base = held ? g->hrsbase : g->rsbase;
  wchar_t*& free = held ? g->hrsfree : g->rsfree;
  if (!base || has_word_char(base + mark, free)) return false;
  free = base + mark;
  return true;
}

// The translation writes no white space before its first word: a segment
// whose source begins with some (the tail of a segment cut for length)
// still takes one blank after text that ends in a word.
void part_from_before(sgh* g, long mark) {
  if (mark <= 0 || !g->segsrc || !qx_iswspace(g->segsrc[0])) return;
  const wchar_t* base = sgflag(g, SG_holdrs) ? g->hrsbase : g->rsbase;
  if (base && !qx_iswspace(base[mark - 1])) hPrst(g, L" ");
}

// A translation that dropped, doubled or reordered a markup item of its
// segment is taken back; the source text stands instead, markup intact.
bool lost_markup(sgh* g, long mark) {
  if (mark < 0 || !g->segsrc || !sgflag(g, SG_sgml)) return false;
  const wchar_t* src = g->segsrc;
  std::vector<std::wstring> want, got;
  markup_items(src, src + std::wcslen(src), &want);
  bool held = sgflag(g, SG_holdrs);
  wchar_t* base = held ? g->hrsbase : g->rsbase;
  wchar_t*& free = held ? g->hrsfree : g->rsfree;
  if (!base) return false;
  markup_items(base + mark, free, &got);
  if (got == want) return false;
  free = base + mark;
  return true;
}

}  // namespace

int rvkhook(sgh* g, int parseno, phrase* top) {
  (void)parseno;
  ApiSt* a = apist(g);
  if (a) a->segwritten = 1;
  bool wordentry = a && a->nowordtrans;
  TranslateLimits room(g);
  if (!okstor(g)) set_abort(g, 1);
  if (okstor(g) && !session_aborted(g) && !wordentry) {
    const TranOps* ops = tranops(g);
    LangBlock* lb = langblock(g);
    if (lb) lb->posbase = g->chart.nwords + 1;
    list* nodes = nullptr;
    if (ops->transfer(g, top, &nodes) && nodes) {
      if ((!lb || !lb->skiprestructure) && okstor(g)) ops->restructure(g, &nodes);
      if (okstor(g)) {
        void* t = ops->nl_top(g, nodes);
        list* lastfirst = order_surface(g, nullptr, t);
        ops->inflection(g, t, Reverse(&g->ptStorage, lastfirst));
        long mark = output_mark(g);
        part_from_before(g, mark);
        if (okstor(g) && ops->print_target(g, nodes, lastfirst) && !lost_words(g, mark) &&
            !lost_markup(g, mark))
          return 1;
      }
      if (g->segsrc && *g->segsrc) write_source(g, g->segsrc);
      return 1;
    }
  }
  if (!okstor(g)) set_abort(g, 1);
  if (g->segsrc && *g->segsrc) write_source(g, g->segsrc);
  return 1;
}

int longhk0(sgh* g, st text, list* tokens) {
  (void)tokens;
  if (!text) return 1;
  if (sgflag(g, SG_echoseg)) Pnl(g, text);
  write_source(g, text);
  return 1;
}

int islflag0(sgh* g, int sign, st name) {
  LangBlock* lb = langblock(g);
  if (!lb || !name) return 0;
  int v = sign == '+';
  if (std::wcscmp(name, L"ascii") == 0) lb->fascii = v;
  else if (std::wcscmp(name, L"wdisp") == 0) lb->fwdisp = v;
  else if (std::wcscmp(name, L"$link") == 0) lb->flink = v;
  else if (std::wcscmp(name, L"outoff") == 0) lb->foutoff = v;
  else return 0;
  return 1;
}

namespace {

// No segment may hold the text up for long: the parse of one is bounded
// (what it has found by then is translated, or the source stands), also
// when the session keeps no time statistics.
constexpr long kSegmentLimitMs = 1000;

class SegmentClock {
 public:
  explicit SegmentClock(sgh* g) : g_(g), dotime_(sgflag(g, SG_dotime)), limit_(g->seglimitms) {
    if (!dotime_ || g->seglimitms > kSegmentLimitMs) g->seglimitms = kSegmentLimitMs;
    sgflag(g, SG_dotime) = 1;
  }
  ~SegmentClock() {
    sgflag(g_, SG_dotime) = dotime_;
    g_->seglimitms = limit_;
  }
  SegmentClock(const SegmentClock&) = delete;
  SegmentClock& operator=(const SegmentClock&) = delete;

 private:
  sgh* g_;
  int dotime_;
  long limit_;
};

// Words of a token list, counted as the parser counts them.
int count_words(const list* toks) {
  int n = 0;
  for (const list* l = toks; l; l = l->next) {
    auto* t = static_cast<const token*>(l->p);
    if (t && t->word && *t->word && (t->type < begtok || t->type == nametag)) ++n;
  }
  return n;
}

// The first segment of a text, cut by the session's segmenter.
list* cut_segment(sgh* g, cst text, int* nwords) {
  *nwords = 0;
  size_t n = std::wcslen(text);
  st buf = ralloc(&g->stStorage, n + 2);
  std::wmemcpy(buf, text, n + 1);
  buf[n + 1] = 0;
  wchar_t* pos = buf;
  int count = 0, boundary = 0;
  list* toks = getsegment(g, 1, buf, &pos, &count, &boundary);
  *nwords = count_words(toks);
  return toks;
}

}  // namespace

void set_parser_session(sgh* g) {
  if (ParserSt* p = pst(g)) p->sess = {begmarkup, endmarkup, cut_segment, endtagof, WordlogWrite};
}

int parse_segment(sgh* g, list* tokens, int ntoks) {
  (void)ntoks;
  // The source text exactly as read: every token's text with the white
  // space and markup set aside before it.
  std::wstring src;
  for (list* l = tokens; l; l = l->next) {
    auto* t = static_cast<token*>(l->p);
    if (t && t->spword) src += t->spword;
  }
  st s = ralloc(&g->stStorage, src.size() + 1);
  std::wmemcpy(s, src.c_str(), src.size() + 1);
  g->segsrc = s;
  // A segment is parsed only when it can be translated: with a grammar,
  // a transfer module and 1 to 99 words. Otherwise its source text stands.
  int nw = count_words(tokens);
  ApiSt* a = apist(g);
  if (a && grammar_present(g) && target_present(g) && nw >= 1 && nw <= kMaxWords) {
    // The per-parse hook writes the segment; the long-segment hook writes
    // one that is not parsed.
    ParserSt* p = pst(g);
    TextIn* tin = g->textin;
    // Spans start at the first token's text, after the white space read
    // before it.
    cst in = s;
    while (*in == L' ' || *in == L'\t' || *in == L'\n' || *in == L'\r') ++in;
    p->in.input = in;
    p->in.strmode = tin ? tin->strmode : 0;
    p->in.driverrun = 1;
    a->segwritten = 0;
    {
      SegmentClock bound(g);
      parse(g, s, tokens);
    }
    // A parse that stopped before the hooks (storage, the time limit, the
    // multiword stage) leaves the segment to its source text.
    if (!a->segwritten) hPrst(g, s);
  } else {
    // The segment cannot be translated: its source text stands for it,
    // unchanged.
    hPrst(g, s);
  }
  g->segsrc = emptyst();
  return 1;
}

}  // namespace qx
