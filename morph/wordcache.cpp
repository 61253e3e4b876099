// The analyses of word forms met before in the session. Two thirds of a
// text's tokens are forms that came before, and an analysis depends on
// the form alone once the session's options, atoms and lexicons are what
// they were: it is kept as an image of the cells it made and made anew
// from it. A form analysed again gets what a fresh analysis would give,
// to the cell: its readings as new cells (shared where they were shared),
// the supplementary entries its inflection elements push for the
// segment, the plain-reading mark, and the segment's regions charged what
// the analysis took of them, so that a parse too large for its storage
// stops where it stopped before. An analysis that changes anything else
// (a sup sense's supplementary word, storage running out) is never kept.
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/chart.h"
#include "base/list.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/morph.h"
#include "morph/wordcache.h"

namespace qx {

namespace {

constexpr size_t kAnalysedForms = 8192;  // a bound on the table; past it forms are analysed afresh
constexpr uintptr_t kCellAlign = 8;      // no region cell is aligned to more (driver.cpp)

// A reference from one image cell to another, a string, the segment's
// supplementary list as it is when the image is made anew, or a word that
// outlives the segment (a static row, a permanent string) or no pointer.
struct Ref {
  enum Kind : uint8_t { kNone, kCell, kString, kSupTail, kRaw } kind = kNone;
  uint32_t at = 0;     // cell or string index
  uintptr_t raw = 0;   // kRaw: the word as it stood
};

struct Cell {
  bool isterm;      // a term cell, else a list node
  uint32_t tag;     // terms
  int32_t n;
  Ref a, b;         // car / s / value, cdr / next
};

// The session's options and data an analysis reads, besides the form.
struct Context {
  int flags[kSgFlagSlots];
  int ucseg, srclang, atcount;
  unsigned lexedits;
  uintptr_t lexes;
  bool operator==(const Context& o) const {
    return std::memcmp(flags, o.flags, sizeof flags) == 0 && ucseg == o.ucseg && srclang == o.srclang &&
           atcount == o.atcount && lexedits == o.lexedits && lexes == o.lexes;
  }
};

// The lexicon lists as a number: every node, lexicon and key and value
// array of the main and addenda lists.
uintptr_t lexes_print(sgh* g) {
  LexSession* ls = g->lexset;
  if (!ls) return 0;
  uintptr_t h = 1469598103934665603ull;
  auto mix = [&h](const void* p) { h = (h ^ reinterpret_cast<uintptr_t>(p)) * 1099511628211ull; };
  for (list* ll : {ls->mlexes, ls->alexes}) {
    for (list* l = ll; l; l = l->next) {
      auto* lex = static_cast<const lexicon*>(l->p);
      mix(l), mix(lex);
      if (!lex) continue;
      mix(lex->keys), mix(lex->values), mix(lex->valueterms);
      h = (h ^ static_cast<uintptr_t>(lex->count)) * 1099511628211ull;
    }
    mix(nullptr);
  }
  return h;
}

Context context_of(sgh* g) {
  Context c;
  std::memcpy(c.flags, g->flags, sizeof c.flags);
  c.flags[SG_dotime] = 0;  // the segment clock turns it on and off; no analysis reads it
  c.ucseg = g->ucseg;
  c.srclang = g->srclang;
  c.atcount = g->atcount;
  c.lexedits = lexedit_count();
  c.lexes = lexes_print(g);
  return c;
}

}  // namespace

struct AnaCache {
  struct Image {
    std::vector<Cell> cells;
    std::vector<uint32_t> offs;   // each cell's byte offset in the block made anew
    std::vector<std::wstring> strs;
    std::vector<uint32_t> soffs;  // each string's offset in the string block
    std::wstring text;            // the strings one after another, each ended by 0
    Ref result;     // the reading list
    Ref pushed;     // the supplementary entries pushed, newest first (kNone: none)
    int found;      // the plain-reading mark the analysis left
    long pt, st;    // what it took of the segment's regions
    long need_pt, need_st;  // what making the image anew takes (at most pt, st)
    bool keep;      // false: the form's analysis is not kept (made afresh each time)
  };
  Context ctx{};
  bool have_ctx = false;
  std::unordered_map<std::wstring, Image> byform;
};

void free_anacache(AnaCache* c) { delete c; }

namespace {

// The image of one analysis, made from the cells it left in the regions
// between pt0/st0 and their free pointers. False when a cell holds what
// the image cannot make again: a pointer into the segment's storage from
// before the analysis, or a term kind it does not know.
class Recorder {
 public:
  Recorder(sgh* g, char* pt0, wchar_t* st0, AnaCache::Image* im)
      : g_(g), pt0_(pt0), st0_(st0), im_(im),
        cells_(static_cast<size_t>(PR(g)->free - pt0) / kCellAlign + 1, 0),
        strs_(static_cast<size_t>(SR(g)->free - st0) + 1, 0) {}

  // A list whose values alternate stem, senses: the readings, and the
  // supplementary chain (stem, one-sense list), whose last node ends in
  // the list from before (tail).
  bool readings(const list* l, const list* tail, Ref* out) {
    chain_end_ = tail;
    return ref(l, kStem, out);
  }
  bool ok() const { return ok_; }

 private:
  enum Shape { kTerm, kStem, kValue };
  sgh* g_;
  char* pt0_;
  wchar_t* st0_;
  const list* chain_end_ = nullptr;
  AnaCache::Image* im_;
  bool ok_ = true;
  // Cell or string index + 1 by offset from pt0 (in cells) or st0; 0: not yet met.
  std::vector<uint32_t> cells_, strs_;

  static bool in_block(const void* p, const void* base, const void* end) { return p >= base && p < end; }
  bool made_here(const void* p) const { return in_block(p, pt0_, PR(g_)->free); }
  // A pointer into the segment's storage that the analysis did not make.
  bool segment_old(const void* p) const {
    return in_block(p, PR(g_)->base, PR(g_)->end) || in_block(p, SR(g_)->base, SR(g_)->end) ||
           in_block(p, g_->scratch.base, g_->scratch.end);
  }
  // A word kept as it stands: it must outlive the segment.
  bool raw(const void* p, Ref* out) {
    if (p && (made_here(p) || segment_old(p))) return ok_ = false;
    *out = Ref{Ref::kRaw, 0, reinterpret_cast<uintptr_t>(p)};
    return true;
  }

  bool str_ref(const wchar_t* s, Ref* out) {
    if (!s) return *out = Ref{}, true;
    if (!in_block(s, st0_, SR(g_)->free)) return raw(s, out);
    uint32_t& at = strs_[static_cast<size_t>(s - st0_)];
    if (!at) {
      im_->strs.emplace_back(s);
      at = static_cast<uint32_t>(im_->strs.size());
    }
    *out = Ref{Ref::kString, at - 1, 0};
    return true;
  }

  bool ref(const void* p, Shape shape, Ref* out) {
    if (!ok_) return false;
    if (!p) return *out = Ref{}, true;
    if (!made_here(p)) return raw(p, out);
    size_t off = static_cast<size_t>(static_cast<const char*>(p) - pt0_);
    // Cells are aligned: one at an odd place is no cell of the image's kinds.
    if ((reinterpret_cast<uintptr_t>(p) & (kCellAlign - 1)) != 0) return ok_ = false;
    uint32_t& seen = cells_[off / kCellAlign];
    if (seen) {
      // A cell met again must be met as what it was.
      if (im_->cells[seen - 1].isterm != (shape == kTerm)) return ok_ = false;
      *out = Ref{Ref::kCell, seen - 1, 0};
      return true;
    }
    uint32_t at = static_cast<uint32_t>(im_->cells.size());
    seen = at + 1;
    im_->cells.push_back(Cell{});
    *out = Ref{Ref::kCell, at, 0};
    Cell c{};
    if (shape == kTerm) {
      if (!term_cell(static_cast<const term*>(p), &c)) return false;
    } else {
      auto* l = static_cast<const list*>(p);
      c.isterm = false;
      if (shape == kStem) {
        if (!str_ref(l->s, &c.a) || !ref(l->next, kValue, &c.b)) return false;
      } else if (!ref(l->p, kTerm, &c.a)) {
        return false;
      } else if (l == chain_end_) {
        c.b = Ref{Ref::kSupTail, 0, 0};
      } else if (!ref(l->next, kStem, &c.b)) {
        return false;
      }
    }
    im_->cells[at] = c;
    return ok_;
  }

  bool term_cell(const term* t, Cell* c) {
    c->isterm = true, c->tag = t->tag, c->n = t->n;
    switch (t->tag) {
      case T_PAIR: return ref(t->car, kTerm, &c->a) && ref(t->cdr, kTerm, &c->b);
      case T_ITPAIR: return ref(t->cdr, kTerm, &c->b);
      case T_STRING: return str_ref(t->s, &c->a) && raw(t->p, &c->b);
      case T_ATOM: case T_INT: case T_DOUBLE: case T_XINT:
      case T_SVAR: case T_PVAR: case T_GVAR: case T_SLVAR: case T_PSLVAR: {
        uintptr_t w1 = 0, w2 = 0;
        std::memcpy(&w1, &t->car, sizeof w1);
        std::memcpy(&w2, &t->cdr, sizeof w2);
        c->a = Ref{Ref::kRaw, 0, w1};
        c->b = Ref{Ref::kRaw, 0, w2};
        return true;
      }
      default:
        return ok_ = false;  // uterm, epair: what they point at is not known here
    }
  }
};

// The cells of an image filled anew in one block of cells and one of
// strings; the supplementary chain ends in suptail.
void make_anew(const AnaCache::Image& im, char* cells, wchar_t* strs, list* suptail) {
  auto target = [&](const Ref& r) -> void* {
    switch (r.kind) {
      case Ref::kCell: return cells + im.offs[r.at];
      case Ref::kString: return strs + im.soffs[r.at];
      case Ref::kSupTail: return suptail;
      case Ref::kRaw: return reinterpret_cast<void*>(r.raw);
      default: return nullptr;
    }
  };
  for (size_t i = 0; i < im.cells.size(); ++i) {
    const Cell& c = im.cells[i];
    void* at = cells + im.offs[i];
    if (!c.isterm) {
      auto* l = static_cast<list*>(at);
      l->p = target(c.a);
      l->next = static_cast<list*>(target(c.b));
      continue;
    }
    auto* t = static_cast<term*>(at);
    t->tag = c.tag, t->n = c.n;
    switch (c.tag) {
      case T_PAIR: t->car = static_cast<term*>(target(c.a)), t->cdr = static_cast<term*>(target(c.b)); break;
      case T_ITPAIR: t->car = nullptr, t->cdr = static_cast<term*>(target(c.b)); break;
      case T_STRING: t->s = static_cast<wchar_t*>(target(c.a)), t->p = target(c.b); break;
      default:
        std::memcpy(&t->car, &c.a.raw, sizeof c.a.raw);
        std::memcpy(&t->cdr, &c.b.raw, sizeof c.b.raw);
    }
  }
}

// The image's analysis made anew; false (nothing made) when the regions
// could not take what the analysis took.
bool serve(sgh* g, MorphSt* m, const AnaCache::Image& im, list** out) {
  long pad = static_cast<long>((kCellAlign - (reinterpret_cast<uintptr_t>(PR(g)->free) & (kCellAlign - 1))) &
                               (kCellAlign - 1));
  if (im.need_pt + pad > im.pt || im.need_st > im.st || !region_fits(g, im.pt, im.st)) return false;
  char* pt0 = PR(g)->free;
  wchar_t* st0 = SR(g)->free;
  auto* cells = im.need_pt ? static_cast<char*>(balloc(PR(g), static_cast<size_t>(im.need_pt), kCellAlign)) : nullptr;
  wchar_t* strs = im.need_st ? ralloc(SR(g), static_cast<size_t>(im.need_st)) : nullptr;
  if (strs) wmemcpy(strs, im.text.data(), static_cast<size_t>(im.need_st));
  make_anew(im, cells, strs, m->suplex);
  auto root = [&](const Ref& r) { return r.kind == Ref::kCell ? reinterpret_cast<list*>(cells + im.offs[r.at]) : nullptr; };
  *out = root(im.result);
  if (im.pushed.kind == Ref::kCell) m->suplex = root(im.pushed);
  m->found = im.found;
  long p = im.pt - (PR(g)->free - pt0), s = im.st - (SR(g)->free - st0);
  if (p > 0) balloc(PR(g), static_cast<size_t>(p), 1);
  if (s > 0) ralloc(SR(g), static_cast<size_t>(s));
  return true;
}

// The image of the analysis just made (result r; the regions and the
// supplementary list as they were before it); false when it cannot be kept.
bool record(sgh* g, MorphSt* m, char* pt0, wchar_t* st0, list* sup0, list* r, AnaCache::Image* im) {
  Recorder rec(g, pt0, st0, im);
  const list* end = nullptr;
  // Only pairs pushed in front of the list from before.
  for (list* l = m->suplex; l != sup0; l = l->next->next) {
    if (!l || !l->next) return false;
    end = l->next;
  }
  if (!rec.readings(r, end, &im->result)) return false;
  if (r && im->result.kind != Ref::kCell) return false;
  if (m->suplex != sup0 && (!rec.readings(m->suplex, end, &im->pushed) || im->pushed.kind != Ref::kCell)) return false;
  im->found = m->found;
  im->pt = PR(g)->free - pt0;
  im->st = SR(g)->free - st0;
  im->need_pt = 0;
  for (const Cell& c : im->cells) {
    im->offs.push_back(static_cast<uint32_t>(im->need_pt));
    im->need_pt += c.isterm ? static_cast<long>(sizeof(term)) : static_cast<long>(sizeof(list));
  }
  for (const auto& s : im->strs) {
    im->soffs.push_back(static_cast<uint32_t>(im->text.size()));
    im->text.append(s);
    im->text.push_back(0);
  }
  im->strs.clear();
  im->need_st = static_cast<long>(im->text.size());
  return rec.ok() && im->need_pt <= im->pt && im->need_st <= im->st;
}

static_assert(alignof(term) == kCellAlign && alignof(list) == kCellAlign && sizeof(term) % kCellAlign == 0 &&
              sizeof(list) % kCellAlign == 0);

// The form's key: the form, whether it stands at a position of the
// segment (only then may it push supplementary entries), and the byte
// region's free pointer modulo the cells' alignment (the padding, and so
// what the analysis takes, depends on it).
std::wstring form_key(sgh* g, int pos, cst word) {
  std::wstring k(word);
  k.push_back(pos == 0 ? L'0' : L'1');
  k.push_back(static_cast<wchar_t>(L'0' + (reinterpret_cast<uintptr_t>(PR(g)->free) & (kCellAlign - 1))));
  return k;
}

// An analysis at a position reads the token there (a participle takes its
// gender from the written word): kept only when the token is the form.
bool keyable(sgh* g, int pos, cst word) {
  if (pos == 0) return true;
  if (pos < 0 || pos >= kChartPos) return false;
  const token* t = g->chart.wtok[pos];
  return t && t->word && std::wcscmp(t->word, word) == 0;
}

}  // namespace

list* cmorph(sgh* g, int pos, cst word) {
  MorphSt* m = morphst(g);
  if (!word || !m || m->stop || !keyable(g, pos, word)) return analyse_form(g, pos, word);
  if (!m->analyses) m->analyses = new (std::nothrow) AnaCache;
  AnaCache* c = m->analyses;
  if (!c) return analyse_form(g, pos, word);
  Context now = context_of(g);
  if (!c->have_ctx || !(c->ctx == now)) {
    c->byform.clear();
    c->ctx = now;
    c->have_ctx = true;
  }
  std::wstring key = form_key(g, pos, word);
  auto it = c->byform.find(key);
  if (it != c->byform.end()) {
    list* r = nullptr;
    if (!it->second.keep) return analyse_form(g, pos, word);
    if (serve(g, m, it->second, &r)) return r;
  }
  if (!region_fits(g, 0, 0)) return analyse_form(g, pos, word);
  char* pt0 = PR(g)->free;
  wchar_t* st0 = SR(g)->free;
  list* sup0 = m->suplex;
  list* tsup0 = m->tsuplex;
  int supflag0 = m->supflag;
  long adds0 = m->supadds;
  list* r = analyse_form(g, pos, word);
  if (it != c->byform.end() || c->byform.size() >= kAnalysedForms) return r;
  // Storage that ran short says nothing of the form: it is tried again.
  if (m->stop || !region_fits(g, 0, 0) || PR(g)->free < pt0 || SR(g)->free < st0) return r;
  AnaCache::Image im{};
  bool same = m->tsuplex == tsup0 && m->supflag == supflag0 && m->supadds == adds0 && context_of(g) == now;
  im.keep = same && record(g, m, pt0, st0, sup0, r, &im);
  if (!im.keep) im = AnaCache::Image{};  // analysed afresh each time
  c->byform.emplace(std::move(key), std::move(im));
  return r;
}

}  // namespace qx
