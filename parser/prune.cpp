// Pruning by score within a key (left boundary, right boundary, head word,
// feature class), the memos that hold each key's best score, and the
// satisfaction and punctuation predicates of phrases.
//
// The memos of one right boundary and its phrases can be found through a
// hash index by key (on by default, ParserSt::memoindex): the answers are
// those of the linear walks, the list order and every tie kept.
#include <cstring>

#include "base/list.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "parser/parser.h"

namespace qx {

// Open-addressing tables of one right boundary: memos by (lb, head, class)
// and the phrases filed there by (lb, head), newest first.
struct MemoIndex {
  struct Memo {
    int lb, h, f;
    peval* m;
  };
  struct Bucket {
    int lb, h;
    list* phs;
  };
  Memo* memos;
  int mcap, mused;
  Bucket* buckets;
  int bcap, bused;
};

namespace {

int fl(sgh* g, SgFlag f) { return sgflag(g, f); }
phrase* phof(const list* l) { return static_cast<phrase*>(l->p); }
int hid(const phrase* p) { return p->head ? p->head->wid : 0; }
bool indexed(sgh* g) { return pst(g)->memoindex != 0; }

unsigned hash3(int a, int b, int c) {
  unsigned x = static_cast<unsigned>(a) * 2654435761u ^ static_cast<unsigned>(b) * 40503u ^
               static_cast<unsigned>(c) * 2246822519u;
  return x ^ (x >> 15);
}

template <class T>
T* table(sgh* g, int cap) {
  auto* t = static_cast<T*>(balloc(PR(g), sizeof(T) * static_cast<size_t>(cap), alignof(T)));
  std::memset(static_cast<void*>(t), 0, sizeof(T) * static_cast<size_t>(cap));
  return t;
}

[[gnu::noinline]] MemoIndex* new_index(sgh* g, MemoIndex*& ix) {
  ix = static_cast<MemoIndex*>(balloc(PR(g), sizeof(MemoIndex), alignof(MemoIndex)));
  *ix = MemoIndex{table<MemoIndex::Memo>(g, 64), 64, 0, table<MemoIndex::Bucket>(g, 64), 64, 0};
  return ix;
}

inline MemoIndex* index_of(sgh* g, int rb) {
  MemoIndex*& ix = pchart(g)->memoix[rb];
  return ix ? ix : new_index(g, ix);
}

// Every test of a new phrase probes these tables: kept in line.
[[gnu::always_inline]] inline MemoIndex::Memo* memo_slot(MemoIndex::Memo* t, int cap, int lb, int h, int f) {
  for (unsigned i = hash3(lb, h, f) & static_cast<unsigned>(cap - 1);; i = (i + 1) & static_cast<unsigned>(cap - 1))
    if (!t[i].m || (t[i].lb == lb && t[i].h == h && t[i].f == f)) return &t[i];
}

[[gnu::always_inline]] inline MemoIndex::Bucket* bucket_slot(MemoIndex::Bucket* t, int cap, int lb, int h) {
  for (unsigned i = hash3(lb, h, 7) & static_cast<unsigned>(cap - 1);; i = (i + 1) & static_cast<unsigned>(cap - 1))
    if (!t[i].phs || (t[i].lb == lb && t[i].h == h)) return &t[i];
}

void memo_put(sgh* g, int rb, peval* m) {
  MemoIndex* ix = index_of(g, rb);
  if (2 * (ix->mused + 1) > ix->mcap) {
    int cap = ix->mcap * 2;
    auto* t = table<MemoIndex::Memo>(g, cap);
    for (int i = 0; i < ix->mcap; ++i)
      if (ix->memos[i].m) *memo_slot(t, cap, ix->memos[i].lb, ix->memos[i].h, ix->memos[i].f) = ix->memos[i];
    ix->memos = t;
    ix->mcap = cap;
  }
  *memo_slot(ix->memos, ix->mcap, m->lb, m->head, m->fclass) = {m->lb, m->head, m->fclass, m};
  ++ix->mused;
}

MemoIndex::Bucket* bucket_of(sgh* g, int rb, int lb, int h, bool make) {
  MemoIndex* ix = index_of(g, rb);
  MemoIndex::Bucket* b = bucket_slot(ix->buckets, ix->bcap, lb, h);
  if (b->phs || !make) return b->phs ? b : nullptr;
  if (2 * (ix->bused + 1) > ix->bcap) {
    int cap = ix->bcap * 2;
    auto* t = table<MemoIndex::Bucket>(g, cap);
    for (int i = 0; i < ix->bcap; ++i)
      if (ix->buckets[i].phs) *bucket_slot(t, cap, ix->buckets[i].lb, ix->buckets[i].h) = ix->buckets[i];
    ix->buckets = t;
    ix->bcap = cap;
    b = bucket_slot(t, cap, lb, h);
  }
  b->lb = lb;
  b->h = h;
  ++ix->bused;
  return b;
}

bool supportw(const phrase* p) {
  for (term* e = p->extra; e; e = cdr(e))
    if (ateq(car(e), a_supportw)) return true;
  return false;
}

// A phrase that step 6 of goodphrase removes (an emptied bucket's
// placeholder holds none).
bool prunable(sgh* g, const phrase* p, int lb, int h, int f, double t) {
  return p && p->lb == lb && hid(p) == h && gops(g).evalfeature(g, &p->fea) == f && phscore(p) > t &&
         (fl(g, SG_prunesupw) || !supportw(p));
}

void remove_worse(sgh* g, int lb, int rb, int h, int f, double t) {
  PChart* c = pchart(g);
  MemoIndex::Bucket* b = nullptr;
  // The bucket holds every phrase of the key filed at the boundary: the walk
  // below may stop once it has removed as many as the bucket has to lose,
  // and where that is one phrase it looks for that phrase alone.
  int left = -1;
  const phrase* only = nullptr;
  if (indexed(g)) {
    b = bucket_of(g, rb, lb, h, false);
    left = 0;
    for (list* l = b ? b->phs : nullptr; l; l = l->next)
      if (prunable(g, phof(l), lb, h, f, t)) {
        only = phof(l);
        ++left;
      }
    if (!left) return;
  }
  if (left == 1) {
    list** link = &c->phs[rb].head;
    while (*link && (*link)->p != only) link = &(*link)->next;
    if (*link) chart_remove(g, rb, link);
  } else {
    // Most phrases of the boundary have another key: the cheap part of the
    // test first.
    for (list** link = &c->phs[rb].head; *link && left != 0;) {
      const phrase* p = phof(*link);
      if (p && p->lb == lb && hid(p) == h && prunable(g, p, lb, h, f, t)) {
        chart_remove(g, rb, link);
        --left;
      } else {
        link = &(*link)->next;
      }
    }
  }
  if (!b) return;
  list* keep = nullptr;
  list** tail = &keep;
  for (list* l = b->phs; l; l = l->next)
    if (!prunable(g, phof(l), lb, h, f, t)) {
      *tail = Mklist(PR(g), l->p, nullptr);
      tail = &(*tail)->next;
    }
  // An emptied bucket keeps its key: a null list would end the probe chain.
  b->phs = keep ? keep : Mklist(PR(g), nullptr, nullptr);
}

}  // namespace

void memo_file(sgh* g, phrase* p) {
  if (!pst(g) || !indexed(g)) return;
  MemoIndex::Bucket* b = bucket_of(g, p->rb, p->lb, hid(p), true);
  b->phs = Mklist(PR(g), p, b->phs && b->phs->p ? b->phs : nullptr);
}

namespace {
// Every new phrase and every filler asks this: kept in line.
[[gnu::always_inline]] inline peval* memo_of(sgh* g, int lb, int h, int rb, int f) {
  PChart* c = pchart(g);
  if (!c || rb < 0 || rb >= kChartPos) return nullptr;
  if (indexed(g)) {
    // No table yet: no memo at this boundary.
    MemoIndex* ix = c->memoix[rb];
    return ix ? memo_slot(ix->memos, ix->mcap, lb, h, f)->m : nullptr;
  }
  for (list* l = c->pevals[rb]; l; l = l->next) {
    auto* m = static_cast<peval*>(l->p);
    if (m->lb == lb && m->head == h && m->fclass == f) return m;
  }
  return nullptr;
}
}  // namespace

peval* getpeval(sgh* g, int lb, int h, int rb, int f) { return memo_of(g, lb, h, rb, f); }

int goodphrase(sgh* g, int lb, int rb, phrase*, int, list*, slotopt*, int h, cst, cst, const feaset* hw, list*,
               double credit, double s, double w) {
  ParserSt* p = pst(g);
  double d = p->prunedelta > w ? p->prunedelta : w;
  if (!fl(g, SG_prune)) return 1;
  int f = gops(g).evalfeature(g, hw);
  peval* m = memo_of(g, lb, h, rb, f);
  if (!m) {
    m = mkpeval(g, lb, h, f, s);
    p->chart.pevals[rb] = Mklist(PR(g), m, p->chart.pevals[rb]);
    if (indexed(g)) memo_put(g, rb, m);
    return 1;
  }
  double x = s - credit;
  if (x > m->score + d) return 0;
  // The memo keeps cost + sizecost (without the credit), as it stands.
  if (m->score >= x) m->score = s;
  remove_worse(g, lb, rb, h, f, s + d);
  return 1;
}

int goodfiller(sgh* g, phrase* p) {
  if (!fl(g, SG_prunef) || !fl(g, SG_prune)) return 1;
  peval* m = memo_of(g, p->lb, hid(p), p->rb, gops(g).evalfeature(g, &p->fea));
  if (!m) return 1;
  double margin = fl(g, SG_prunedeltafiller) ? pst(g)->prunedelta : 0.0;
  return margin + m->score >= p->cost + p->sizecost - p->eval;
}

// ---- Satisfaction ----

int satisopt(sgh* g, phrase* f, int optat) {
  for (list* l = f->slots; l; l = l->next) {
    auto* s = static_cast<slot*>(l->p);
    if (s->oblig && !gops(g).satixception(g, f, s, optat)) return 0;
  }
  return 1;
}

namespace {
bool open_obj_end(sgh* g, const phrase* p, const slot* s) {
  int lp = g->chart.lastpunct;
  return s->slotat == a_obj && p->rb == g->chart.nwords && (lp == 9 || lp == 10 || lp == 13);
}
}  // namespace

int SSatisfied(sgh* g, phrase* p, int* reject) {
  *reject = 0;
  for (list* l = p->slots; l; l = l->next) {
    auto* s = static_cast<slot*>(l->p);
    if (!s->oblig) {
      if (!kSpanishSource && s->slotat == a_subj && s->owner != hid(p)) return 0;
      continue;
    }
    phrase* o = nullptr;
    if (pst(g)->hassupw && phrasen(g, s->owner, p, &o) && supportw(o)) {
      *reject = 1;
      return 0;
    }
    if (!kSpanishSource || !open_obj_end(g, p, s)) return 0;
  }
  return 1;
}

int Satisfied(sgh* g, phrase* p) {
  int r = 0;
  return SSatisfied(g, p, &r);
}

int Esatisfied(sgh* g, phrase* p) {
  int lp = g->chart.lastpunct;
  if (p->rb == g->chart.nwords && (lp == 9 || lp == 10 || lp == 13)) return 1;
  for (list* l = p->slots; l; l = l->next)
    if (static_cast<slot*>(l->p)->oblig) return 0;
  return 1;
}

int hasoblig(const list* slots, const slot* except, const list* more) {
  for (const list* l = slots; l; l = l->next) {
    auto* s = static_cast<const slot*>(l->p);
    if (s->oblig && (!except || s->serial != except->serial)) return 1;
  }
  for (const list* l = more; l; l = l->next)
    if (static_cast<const slot*>(l->p)->oblig) return 1;
  return 0;
}

int exspanph(sgh* g, int pos) {
  PChart* c = pchart(g);
  int n = g->chart.nwords;
  for (list* l = c ? c->phs[n].head : nullptr; l; l = l->next)
    if (phof(l)->lb == 0 && feapos(&phof(l)->fea) == pos) return 1;
  return 0;
}

int pbalanced(sgh* g, int a, int b) {
  if (a > b) return 1;
  int count = 0;
  for (int w = a < 0 ? 0 : a; w <= b && w < kChartPos; ++w)
    for (list* l = g->chart.after[w]; l; l = l->next) {
      int id = static_cast<token*>(l->p)->id;
      if (id == stok::lparen) ++count;
      else if (id == stok::rparen) {
        if (count < 1) return 0;
        --count;
      }
    }
  return count == 0;
}

int Coordsep(sgh* g, phrase* p) {
  int h = hid(p);
  if (h >= 1 && h <= 99) {
    list* l = h - 1 >= 0 ? g->chart.after[h - 1] : nullptr;
    return l ? static_cast<token*>(l->p)->id : 0;
  }
  return p->head ? p->head->tokid : 0;
}

int agentonly(const slot* s) {
  return s && s->opts && !s->opts->next && static_cast<slotopt*>(s->opts->p)->optat == a_agent;
}

int phrasen(sgh* g, int wid, phrase* p, phrase** out) {
  if (!p) return 0;
  if (hid(p) == wid) {
    *out = p;
    return 1;
  }
  for (list* l = p->lmods; l; l = l->next)
    if (phrasen(g, wid, static_cast<mod*>(l->p)->ph, out)) return 1;
  for (list* l = p->rmods; l; l = l->next)
    if (phrasen(g, wid, static_cast<mod*>(l->p)->ph, out)) return 1;
  return 0;
}

}  // namespace qx
