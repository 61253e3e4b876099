// Phrase combination: addphrase files every new phrase and tries it
// against the phrases that end where it begins (coordination, the
// post-conjunct hook, slot filling both ways); slotfill tries a head's
// slots with one filler; setfill builds, scores and files the result.
#include <bit>
#include <cstring>

#include "base/atom.h"
#include "base/list.h"
#include "base/region.h"
#include "base/slotopt.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/tokrec.h"
#include "parser/filltest.h"
#include "parser/parser.h"
#include "parser/punct.h"
#include "parser/pwords.h"

namespace qx {

void ph_append(sgh* g, PhList* l, phrase* p) {
  *l->tail = Mklist(PR(g), p, nullptr);
  l->tail = &(*l->tail)->next;
  ++l->changes;
}

void chart_remove(sgh* g, int rb, list** link) {
  PChart* c = pchart(g);
  list* gone = *link;
  *link = gone->next;
  if (c->phs[rb].tail == &gone->next) c->phs[rb].tail = link;
  ++c->phs[rb].changes;
}

namespace {

int fl(sgh* g, SgFlag f) { return sgflag(g, f); }
token* tk(const list* l) { return static_cast<token*>(l->p); }
phrase* phof(const list* l) { return static_cast<phrase*>(l->p); }
int hid(const phrase* p) { return p->head ? p->head->wid : 0; }
bool spaced(const token* t) {
  return t->spword && (t->spword[0] == L' ' || t->spword[0] == L'\t' || t->spword[0] == L'\n');
}
bool has_id(const list* toks, int id) {
  for (; toks; toks = toks->next)
    if (tk(toks)->id == id) return true;
  return false;
}
bool has_type(const list* toks, int type) {
  for (; toks; toks = toks->next)
    if (tk(toks)->type == type) return true;
  return false;
}
// A token of the id after one of the words a..b.
bool id_after(sgh* g, int a, int b, int id) {
  for (int w = a < 0 ? 0 : a; w <= b && w < kChartPos; ++w)
    if (has_id(g->chart.after[w], id)) return true;
  return false;
}
bool type_after(sgh* g, int a, int b, int type) {
  for (int w = a < 0 ? 0 : a; w <= b && w < kChartPos; ++w)
    if (has_type(g->chart.after[w], type)) return true;
  return false;
}

// The phrases of a list as they stand now: combination appends to the
// list of the new phrase's right boundary only, but a phrase that covers
// no word (lb = rb) would otherwise see its own results. A snapshot is
// never written after it is made, so one taken since the list's last
// change serves again.
int snapshot(sgh* g, int b, phrase*** out) {
  PhList& pl = pchart(g)->phs[b];
  if (pl.snap && pl.snapat == pl.changes) {
    *out = pl.snap;
    return pl.nsnap;
  }
  int n = 0;
  for (list* l = pl.head; l; l = l->next) ++n;
  auto** v = static_cast<phrase**>(balloc(PR(g), sizeof(phrase*) * static_cast<size_t>(n ? n : 1), alignof(phrase*)));
  int i = 0;
  for (list* l = pl.head; l && i < n; l = l->next) v[i++] = phof(l);
  pl.snap = v;
  pl.nsnap = i;
  pl.snapat = pl.changes;
  *out = v;
  return i;
}

// What the walk over the tokens before Q found.
struct Punct {
  int k = 0;            // punctuation kind
  bool sep = false;     // a separator: coordination without a conjunction
  token* septok = nullptr;
  bool stopped = false; // the walk ended on a token
  bool enclosed = false;  // ended on an opener that encloses Q, no inner bracket before it
  bool inner = false;   // a bracket opened inside Q was noted
  token* last = nullptr;
};

// Step 5 of addphrase; 0 when Q is filed but not combined.
int punct_walk(sgh* g, phrase* q, Punct& pw) {
  int lb = q->lb, rb = q->rb, n = g->chart.nwords;
  for (list* l = g->chart.after[lb]; l; l = l->next) {
    token* t = tk(l);
    pw.last = t;
    if (t->id == stok::colon && fl(g, SG_linemode) && fl(g, SG_colonsep) && !fl(g, SG_lncolonsep)) return 0;
    if (t->type == septok) {
      pw.k = t->id;
      pw.septok = t;
      if (t->id != stok::hyphen) pw.sep = true;
      else if (spaced(t)) pw.sep = true;
      else if (kSpanishSource && lb >= 1 && lb < n && g->chart.wtok[lb] && g->chart.wtok[lb + 1] &&
               g->chart.wtok[lb]->type == numtok && g->chart.wtok[lb + 1]->type == numtok)
        pw.sep = true;
      pw.stopped = true;
      return 1;
    }
    if (t->id == stok::qmark || t->id == stok::exmark) {
      pw.k = t->id;
      pw.stopped = true;
      return 1;
    }
    if (t->type == lbrktok) {
      int b = t->id;
      bool closes_q = false;
      for (list* m = g->chart.after[rb]; m; m = m->next)
        if (tk(m)->type == rbrktok && tk(m)->id == b + 7) closes_q = true;
      if (closes_q) {
        pw.k = b;
        pw.sep = true;
        pw.septok = t;
        pw.stopped = true;
        pw.enclosed = !pw.inner;
        return 1;
      }
      if (pw.inner) continue;
      if (id_after(g, lb + 1, rb - 1, b + 7)) {
        pw.inner = true;
        continue;
      }
      return 0;  // opened before Q and not closed by its end
    }
  }
  pw.k = 0;
  return 1;
}

void coordinations(sgh* g, phrase* q, const Punct& pw) {
  int lb = q->lb, rb = q->rb, n = g->chart.nwords;
  phrase** cs = nullptr;
  int nc = snapshot(g, lb, &cs);
  for (int i = 0; i < nc; ++i) {
    phrase* c = cs[i];
    if (feapos(&c->fea) != a_conj) continue;
    if (c->lb == 0 && rb == n) {
      rcoordinate(g, c, q);
      continue;
    }
    phrase** ls = nullptr;
    int nl = snapshot(g, c->lb, &ls);
    for (int j = 0; j < nl; ++j) coordinate(g, ls[j], c, nullptr, q);
    if (kSpanishSource && NQuoted(g, c->lb, rb)) rcoordinate(g, c, q);
  }
  if (!pw.sep) return;
  phrase** ls = nullptr;
  int nl = snapshot(g, lb, &ls);
  for (int j = 0; j < nl; ++j)
    if (goodfiller(g, ls[j])) coordinate(g, ls[j], nullptr, pw.septok, q);
}

void postconjuncts(sgh* g, phrase* q, int k) {
  const GramOps& o = gops(g);
  if (!o.ispostconj(g, q)) return;
  phrase** ps = nullptr;
  int np = snapshot(g, q->lb, &ps);
  for (int i = 0; i < np; ++i) {
    phrase* p = ps[i];
    if (!goodfiller(g, p) || !o.postcord(g, p, k, q)) continue;
    list* rm = Mklist(PR(g), mkmod(g, a_postconj, nullptr, a_nop, &q->fea, q), p->rmods);
    addphrase(g, mkphrase(g, p->head, &p->fea, p->extra, p->slots, p->lmods, rm, p->eval, p->cost, p->sizecost,
                          p->lb, q->rb));
  }
}

// The base cost of a fill inside a marked-up stretch that began before P.
double markup_base(sgh* g, phrase* p, int lb) {
  if constexpr (!kSpanishSource) return 0.0;
  const Chart& w = g->chart;
  list* m = w.omarkup[lb];
  if (!m || tk(m)->id == stok::squote) return 0.0;
  if (p->lb + 1 < kChartPos && w.omarkup[p->lb + 1]) return 0.0;
  if (lb >= w.nwords || w.omarkup[lb + 1] != m) return 0.0;
  return 4.0;
}

void attach(sgh* g, phrase* q, const Punct& pw, bool gf) {
  int lb = q->lb;
  phrase** ps = nullptr;
  int np = snapshot(g, lb, &ps);
  for (int i = 0; i < np; ++i) {
    phrase* p = ps[i];
    bool left = true, right = true;
    if (pw.stopped && pw.enclosed) {
      left = false;
    } else if (pw.k > 18 && pw.stopped && p->lb > 1) {
      if (!id_after(g, p->lb, lb - 1, pw.k)) left = false;
    } else if (kSpanishSource && !pw.stopped && pw.last && pw.last->type == rbrktok) {
      if (!id_after(g, p->lb, lb - 1, pw.last->id - 7)) right = false;
    }
    double base = markup_base(g, p, lb);
    bool made = false;
    if (left && goodfiller(g, p)) {
      slotfill(g, 0, pw.k, base, p, q);
      made = true;
    }
    if (right && gf) slotfill(g, 1, pw.k, made ? base : 0.0, q, p);
  }
}

}  // namespace

void addphrase(sgh* g, phrase* q) {
  PChart* c = pchart(g);
  if (!c || q->rb < 0 || q->rb >= kChartPos || q->lb < 0) return;
  ph_append(g, &c->phs[q->rb], q);
  memo_file(g, q);
  if (c->stop) return;
  if (!okstor(g)) {
    c->outofstor = c->stop = 1;
    return;
  }
  if (feapos(&q->fea) == a_conj || !c->phs[q->lb].head) return;
  bool gf = goodfiller(g, q);
  Punct pw;
  if (!punct_walk(g, q, pw)) return;
  if (gf) coordinations(g, q, pw);
  int k = pw.k;
  if (k == stok::semicolon || (k >= stok::slash && k <= 40)) return;
  if (k == stok::hyphen && pw.septok && spaced(pw.septok)) k = stok::sphyphen;
  postconjuncts(g, q, k);
  Punct pk = pw;
  pk.k = k;
  attach(g, q, pk, gf);
}

// ---- Slot filling ----

namespace {

bool masks01(const slotopt* o, const feaset& f, const feaset& h) {
  for (int w = 0; w < 2 && w < kFeaWords; ++w)
    if ((f.w[w] & o->fmask.w[w]) != o->fval.w[w] || (h.w[w] & o->hmask.w[w]) != o->hval.w[w]) return false;
  return true;
}
bool mask2(const slotopt* o, const feaset& f, const feaset& h) {
  if constexpr (kFeaWords < 3) return true;
  if (o->fmask.w[2] == 0xFFFFFFFFu) return (f.w[2] & o->fval.w[2]) != 0;
  return (f.w[2] & o->fmask.w[2]) == o->fval.w[2] && (h.w[2] & o->hmask.w[2]) == o->hval.w[2];
}
void head_andor(const slotopt* o, feaset& h) {
  for (int w = 0; w < kFeaWords; ++w) h.w[w] = (h.w[w] & o->hkeep.w[w]) | o->hadd.w[w];
}

// The working values of one slotfill call.
struct Work {
  phrase* repl = nullptr;
  list* lmods;
  list* rmods;
  list* open;
  list* added = nullptr;
};

// Inline in its callers: a filler call passes eighteen arguments, and a
// call of its own around that cost some forty instructions a time.
[[gnu::always_inline]] inline int call_filler(sgh* g, int side, int k, slot* s, int slotat, slotopt* o, int oblig,
                                              phrase* f, phrase* h, feaset& fw, feaset& hw, Work& wk, double& cost,
                                              double& credit) {
  FillFn fn = gramfun(g, slotat);
  if (!fn) return satisopt(g, f, o->optat);
  return fn(g, side, k, s, o->optat, o->test, oblig, f, h, &fw, &hw, &wk.repl, &wk.lmods, &wk.rmods, &wk.open,
            &wk.added, &cost, &credit);
}

void fresh(const phrase* f, const phrase* h, feaset& fw, feaset& hw) {
  fw = f->fea;
  hw = h->fea;
}

// The sets an option of complements or adjuncts starts from and its
// first mask test reads (the phrases' own, a Spanish verb head without
// relvp on the left), kept while options fail that test: most do, and it
// changes nothing. Once one passes, the tests and fillers after it may
// change the phrases, so the next option reads them again.
struct View {
  feaset fw, hw;
  bool stale = true;
  const View& of(sgh* g, int side, const phrase* f, const phrase* h) {
    if (stale) {
      fresh(f, h, fw, hw);
      if (kSpanishSource && side == 0 && feapos(&hw) == a_verb) Delffea(g, &hw, a_relvp);
      stale = false;
    }
    return *this;
  }
};

// Step 5a: fronted complements; 1 when one was filled.
bool fronted(sgh* g, int k, double base, phrase* f, phrase* h, Work& wk) {
  const GramOps& o = gops(g);
  bool done = false;
  for (list* l = wk.open; l; l = l->next) {
    auto* s = static_cast<slot*>(l->p);
    if (!o.extslot(s, h)) continue;
    for (list* ol = s->opts; ol; ol = ol->next) {
      auto* op = static_cast<slotopt*>(ol->p);
      feaset fw, hw;
      fresh(f, h, fw, hw);
      double cost = 0.0, credit = 0.0;
      if (!o.extfun(g, k, s, op, f, h, &fw, &hw, &cost, &credit) || !satisopt(g, f, op->optat) ||
          !ofilltest(g, op, f, h, &wk.added, &cost, &credit) || !filltest(g, s->ftest, f, h, &wk.added, &cost, &credit))
        continue;
      setfill(g, 0, k, f, h, &fw, &hw, s->slotat, s, op, op->optat, s, wk.repl, wk.lmods, wk.rmods, wk.open, nullptr,
              base + cost, credit);
      done = true;
      break;
    }
  }
  return done;
}

void adjfill(sgh* g, AdjFn fn, int side, int k, double base, phrase* f, phrase* h, Work& wk) {
  feaset fw, hw;
  fresh(f, h, fw, hw);
  double cost = 1.0, credit = 0.0;
  int slotat = 0, optat = a_n;
  if (fn(g, k, f, h, &fw, &hw, &slotat, &optat, &cost, &credit))
    setfill(g, side, k, f, h, &fw, &hw, slotat, nullptr, nullptr, optat, nullptr, wk.repl, wk.lmods, wk.rmods,
            wk.open, nullptr, base + cost, credit);
}

void complements(sgh* g, int side, int k, double base, phrase* f, phrase* h, Work& wk, View& st) {
  const GramOps& o = gops(g);
  int srccode = grammar(g)->srccode;
  bool owners = srccode == 21 || srccode == 13 || srccode == 1;
  for (list* l = wk.open; l; l = l->next) {
    auto* s = static_cast<slot*>(l->p);
    if (kSpanishSource ? (owners && side == 0 && s->owner != hid(h)) : s->owner != hid(h)) continue;
    if (k == stok::lparen && s->oblig) continue;
    wk.added = nullptr;
    for (list* ol = s->opts; ol; ol = ol->next) {
      auto* op = static_cast<slotopt*>(ol->p);
      const View& v = st.of(g, side, f, h);
      if (!masks01(op, v.fw, v.hw)) continue;
      feaset fw = v.fw, hw = v.hw;
      st.stale = true;
      double cost = 0.0, credit = 0.0;
      if (!ofilltest(g, op, f, h, &wk.added, &cost, &credit) ||
          !filltest(g, s->ftest, f, h, &wk.added, &cost, &credit) || !mask2(op, fw, hw))
        continue;
      if (!call_filler(g, side, k, s, s->slotat, op, s->oblig, f, h, fw, hw, wk, cost, credit)) continue;
      head_andor(op, hw);
      setfill(g, side, k, f, h, &fw, &hw, s->slotat, s, op, op->optat, s, wk.repl, wk.lmods, wk.rmods, wk.open,
              wk.added, base + cost, credit);
      if (!o.moreopts(g, s, op, ol, f, h, &f->fea, &h->fea)) break;
      wk.added = nullptr;
    }
  }
}

static_assert(std::has_single_bit(static_cast<unsigned>(kAdjFPlans)) &&
                  std::has_single_bit(static_cast<unsigned>(kAdjHPlans)),
              "plans are found by the top bits of a hash");
static_assert(kAdjFlat <= 64 && kAdjFlat <= 255, "a plan is one 64-bit set of option numbers");

uint64_t words01(const feaset& f) { return f.w[0] | uint64_t{f.w[1]} << 32; }

// The numbered adjunct options of part of speech hp; null when there are
// more than kAdjFlat (or no tables).
const Grammar::AdjFlat* adjunct_flat(sgh* g, int hp, const int* slots) {
  Grammar* gr = grammar(g);
  if (!gr || !g->gtabs || hp < 0 || hp >= kAdjPos) return nullptr;
  Grammar::AdjFlat& a = gr->adjflat[hp];
  unsigned gen = g->gtabs->adjgen + 1;
  if (a.gen != gen || a.slots != slots) {
    a = Grammar::AdjFlat{};
    a.slots = slots;
    a.gen = gen;
    for (int i = 0; slots[i] >= 0 && a.n <= kAdjFlat; ++i) {
      int first = a.n;
      for (const list* ol = adjopts(g, slots[i]); ol; ol = ol->next) {
        if (a.n == kAdjFlat || i > 255) {
          a.n = kAdjFlat + 1;
          break;
        }
        auto* op = static_cast<slotopt*>(ol->p);
        a.fuse |= words01(op->fmask);
        a.huse |= words01(op->hmask);
        a.slot[a.n] = static_cast<uint8_t>(i);
        a.op[a.n++] = op;
      }
      for (int e = first; e < a.n && a.n <= kAdjFlat; ++e) a.next[e] = static_cast<uint8_t>(a.n);
    }
  }
  return a.n <= kAdjFlat ? &a : nullptr;
}

// Makes e the plan half of key (see half_plan).
[[gnu::noinline]] uint64_t make_half(Grammar::AdjHalf& e, const Grammar::AdjFlat& a, unsigned tag, bool filler,
                                     uint64_t key) {
  e.tag = tag;
  e.key = key;
  e.opts = 0;
  for (int k = 0; k < a.n; ++k) {
    const slotopt* o = a.op[k];
    bool pass = filler ? (key & words01(o->fmask)) == words01(o->fval) : (key & words01(o->hmask)) == words01(o->hval);
    if (pass) e.opts |= uint64_t{1} << k;
  }
  return e.opts;
}

// The options of a whose half of the first mask test passes with key
// (the filler's half when filler, else the head's). Inline: it is asked
// twice for most pairs tried, and the table nearly always has it.
inline uint64_t half_plan(Grammar* gr, const Grammar::AdjFlat& a, unsigned tag, bool filler, uint64_t key) {
  uint64_t x = (key + tag) * 0x9E3779B97F4A7C15ull;
  Grammar::AdjHalf& e = filler ? gr->fplan[x >> (64 - std::bit_width(static_cast<unsigned>(kAdjFPlans - 1)))]
                               : gr->hplan[x >> (64 - std::bit_width(static_cast<unsigned>(kAdjHPlans - 1)))];
  if (e.tag == tag && e.key == key) return e.opts;
  return make_half(e, a, tag, filler, key);
}

// The numbered options of a whose first mask test passes with v.
struct AdjPlan {
  uint64_t fkey = 0, hkey = 0, opts = 0;
  bool made = false;
  uint64_t of(sgh* g, const Grammar::AdjFlat& a, int hp, const View& v) {
    uint64_t fk = words01(v.fw) & a.fuse, hk = words01(v.hw) & a.huse;
    if (made && fk == fkey && hk == hkey) return opts;
    Grammar* gr = grammar(g);
    unsigned tag = (g->gtabs->adjgen + 1) << 4 | (static_cast<unsigned>(hp) & kPosMask);
    opts = half_plan(gr, a, tag, true, fk) & half_plan(gr, a, tag, false, hk);
    fkey = fk;
    hkey = hk;
    made = true;
    return opts;
  }
};

// One adjunct option whose first mask test passed; true when it reached
// the fill, which ends its slot. (Inline, as call_filler.)
[[gnu::always_inline]] inline bool adjunct_option(sgh* g, int side, int k, double base, phrase* f, phrase* h, Work& wk,
                                                  int slotat, slotopt* op, const View& v) {
  feaset fw = v.fw, hw = v.hw;
  double cost = 0.0, credit = 0.0;
  if (!ofilltest(g, op, f, h, &wk.added, &cost, &credit) || !mask2(op, fw, hw)) return false;
  cost = 1.0;
  credit = 0.0;
  if (!call_filler(g, side, k, nullptr, slotat, op, 0, f, h, fw, hw, wk, cost, credit)) return false;
  head_andor(op, hw);
  setfill(g, side, k, f, h, &fw, &hw, slotat, nullptr, op, op->optat, nullptr, wk.repl, wk.lmods, wk.rmods, wk.open,
          wk.added, base + cost, credit);
  return true;
}

// adjuncts without numbered options: each option's mask tested in turn.
void adjuncts_walk(sgh* g, int side, int k, double base, phrase* f, phrase* h, Work& wk, const int* slots, View& st) {
  for (int i = 0; slots[i] >= 0; ++i) {
    bool begun = false;
    for (list* ol = adjopts(g, slots[i]); ol; ol = ol->next) {
      auto* op = static_cast<slotopt*>(ol->p);
      const View& v = st.of(g, side, f, h);
      if (!masks01(op, v.fw, v.hw)) continue;
      if (!begun) wk.added = nullptr;  // the added slots of one slot's options
      begun = true;
      st.stale = true;
      if (adjunct_option(g, side, k, base, f, h, wk, slots[i], op, v)) break;
    }
  }
}

// The adjunct slots of the head's part of speech in order, each option
// in order until one fills; every option's mask test reads the phrases
// as the options before it left them.
void adjuncts(sgh* g, int side, int k, double base, phrase* f, phrase* h, Work& wk, View& st) {
  int hp = feapos(&h->fea);
  const int* slots = adjslots(g, hp);
  const Grammar::AdjFlat* a = adjunct_flat(g, hp, slots);
  if (!a) return adjuncts_walk(g, side, k, base, f, h, wk, slots, st);
  AdjPlan plan;
  int slot_begun = -1;
  for (int at = 0; at < a->n;) {
    const View& v = st.of(g, side, f, h);
    uint64_t left = plan.of(g, *a, hp, v) & (~uint64_t{0} << at);
    if (!left) break;
    at = std::countr_zero(left);
    int i = a->slot[at];
    if (i != slot_begun) {
      wk.added = nullptr;  // the added slots of one slot's options
      slot_begun = i;
    }
    st.stale = true;
    if (adjunct_option(g, side, k, base, f, h, wk, slots[i], a->op[at], v)) at = a->next[at];
    else ++at;
  }
}

}  // namespace

void forget_adjunct_plans(Grammar* gr) {
  for (auto& a : gr->adjflat) a.gen = 0;
  for (auto& e : gr->fplan) e.tag = 0;
  for (auto& e : gr->hplan) e.tag = 0;
}

void slotfill(sgh* g, int side, int k, double base, phrase* f, phrase* h) {
  if (!chart_storage_ok(g)) return;
  const GramOps& o = gops(g);
  Net* net = pnet(g);
  if (fl(g, SG_usesgtb) && hid(f) >= 0 && hid(f) < kNetNodes && net->tbmother[hid(f)] >= 0 &&
      net->tbmother[hid(f)] != hid(h))
    return;
  if (side == 1) Addffea(g, &h->fea, a_ri);
  Work wk;
  wk.lmods = h->lmods;
  wk.rmods = h->rmods;
  wk.open = h->slots;
  if (Hasffea(g, &h->fea, a_xtra)) {
    adjfill(g, side ? o.rxadjfun : o.lxadjfun, side, k, base, f, h, wk);
    if (!kSpanishSource) return;
    if (Hasffea(g, &h->fea, a_wh) || (feapos(&h->fea) == a_verb && Hasffea(g, &h->fea, a_relvp))) return;
  }
  int xm = 0;
  if (side == 0) {
    xm = o.xmodifier(g, f, h);
    bool done = false;
    bool adj = true;
    if (xm) done = fronted(g, k, base, f, h, wk);
    else if (!o.xamodifier(g, k, f, h)) adj = false;
    if (adj) {
      feaset fw, hw;
      fresh(f, h, fw, hw);
      double cost = 1.0, credit = 0.0;
      int slotat = 0, optat = a_n;
      if (o.xadjfun(g, k, f, h, &fw, &hw, &slotat, &optat, &cost, &credit)) {
        setfill(g, 0, k, f, h, &fw, &hw, slotat, nullptr, nullptr, optat, nullptr, wk.repl, wk.lmods, wk.rmods,
                wk.open, nullptr, base + cost, credit);
        return;
      }
      if (done) return;
    }
  }
  if (xm && !o.nonwhxmod(g, f)) return;
  if (side == 0 && (Hasffea(g, &h->fea, a_ri) || (kSpanishSource && Hasffea(g, &h->fea, a_xtra)))) return;
  View st;
  complements(g, side, k, base, f, h, wk, st);
  adjuncts(g, side, k, base, f, h, wk, st);
}

namespace {

// The attachment statistic of the fill (uselexstat).
double stat_of(sgh* g, phrase* m, int slotat, int optat, phrase* h) {
  if (!fl(g, SG_uselexstat) || !m->head || !h->head) return 0.0;
  cst on = atint_st(g, optat);
  for (auto* s = static_cast<wfstat*>(m->head->stats); s; s = s->next)
    if (s->slotat == slotat && s->opt && std::wcscmp(s->opt, on) == 0 && s->hcit && h->head->cit &&
        std::wcscmp(s->hcit, h->head->cit) == 0)
      return s->value;
  return 0.0;
}

list* without_serial(sgh* g, list* open, const slot* drop, list* added) {
  list* out = added;
  list** tail = &out;
  list* head = nullptr;
  tail = &head;
  for (list* l = open; l; l = l->next) {
    if (drop && static_cast<slot*>(l->p)->serial == drop->serial) continue;
    *tail = Mklist(PR(g), l->p, nullptr);
    tail = &(*tail)->next;
  }
  *tail = added;
  return head;
}

}  // namespace

int setfill(sgh* g, int side, int k, phrase* f, phrase* h, feaset* fw, feaset* hw, int slotat, slot* s, slotopt* o,
            int optat, slot* sdrop, phrase* repl, list* lmods, list* rmods, list* open, list* added, double c,
            double cr) {
  Net* net = pnet(g);
  if (fl(g, SG_usesgtb) && hid(f) >= 0 && hid(f) < kNetNodes && net->tbslot[hid(f)] >= 0 &&
      net->tbslot[hid(f)] != slotat)
    return 0;
  phrase* m = repl ? repl : f;
  int lb, rb;
  if (side == 0) {
    lb = m->lb;
    rb = h->rb;
    Addffea(g, hw, a_le1);
  } else {
    lb = h->lb;
    rb = m->rb;
    Addffea(g, hw, a_ri1);
  }
  list* datum = s ? s->datum : nullptr;
  double mc = m->cost, e = 0.0, w = 0.0;
  term* xt = h->extra;
  if (!gops(g).evalphrase(g, side, slotat, o, optat, m, fw, h, hw, added, 1, &mc, &e, &w, &xt)) return 0;
  double b = stat_of(g, m, slotat, optat, h);
  double cost = h->cost + mc + c;
  double sizecost = (1.0 + m->sizecost) * 0.1 + h->sizecost;
  double credit = h->eval + e + cr - b;
  if (side == 0 && m->rb < kChartPos && has_type(g->chart.after[m->rb], rbrktok) &&
      !type_after(g, m->lb, m->rb - 1, lbrktok))
    cost += 5.0;
  if constexpr (!kSpanishSource) {
    if (Hasffea(g, hw, a_xtra) && Hasffea(g, hw, a_wh) && hasoblig(open, sdrop, added)) cost += 2.0;
  }
  if (!goodphrase(g, lb, rb, m, slotat, datum, o, hid(h), h->head ? h->head->cit : nullptr,
                  h->head ? h->head->sense : nullptr, hw, open, credit, cost + sizecost, w))
    return 0;
  list* nopen = without_serial(g, open, sdrop, added);
  if (o) {
    for (int i = 0; i < 2 && i < kFeaWords; ++i) fw->w[i] = (fw->w[i] & o->fkeep.w[i]) | o->fadd.w[i];
    if constexpr (kFeaWords > 2) {
      if (o->fmask.w[2] == 0xFFFFFFFFu) fw->w[2] &= o->fval.w[2];
      fw->w[2] = (fw->w[2] & o->fkeep.w[2]) | o->fadd.w[2];
    }
  }
  mod* md = mkmod(g, slotat, datum, optat, fw, m);
  if (side == 0) lmods = Mklist(PR(g), md, lmods);
  else rmods = Mklist(PR(g), md, rmods);
  if (!(k == stok::hyphen && Hasffea(g, fw, a_unitph) && Hasffea(g, hw, a_unitph))) Delffea(g, hw, a_unitph);
  addphrase(g, mkphrase(g, h->head, hw, xt, nopen, lmods, rmods, credit, cost, sizecost, lb, rb));
  return 1;
}

}  // namespace qx
