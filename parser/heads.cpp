// Tests over the readings of the words in and around a phrase: its head
// word's readings, the words at its edges and next to it, and the nodes of
// the parse net. Every test walks one word-phrase list and stops at the
// first match; nothing is cached or allocated.
#include <cwchar>

#include "base/list.h"
#include "parser/access.h"
#include "parser/parser.h"
#include "base/sgh.h"
#include "base/tokrec.h"

namespace qx {

namespace {

// The readings of position p (null outside 1..N).
list* readings(sgh* g, int p) {
  // Null also stands for a position where no reading ends, which the scans below use to skip it.
  // kChartPos bounds the index independently of nwords.
  Chart* c = wchart(g);
  if (!c || p < 0 || p > wchart(g)->nwords || p >= kChartPos) return nullptr;
  return wchart(g)->wphs[p];
}

phrase* rd(const list* l) { return static_cast<phrase*>(l->p); }
int pos_of(const phrase* r) { return feapos(&r->fea); }
bool cite_is(const phrase* r, cst w) { return r->head && r->head->cit && w && std::wcscmp(r->head->cit, w) == 0; }
bool has_pf(sgh* g, const phrase* r, int pos, int f) { return pos_of(r) == pos && Hasffea(g, &r->fea, f); }
bool has_pf2(sgh* g, const phrase* r, int pos, int f1, int f2) {
  return has_pf(g, r, pos, f1) && Hasffea(g, &r->fea, f2);
}

// The first reading at position p that the test accepts.
template <class T>
phrase* find_at(sgh* g, int p, T test) {
  for (list* l = readings(g, p); l; l = l->next)
    if (test(rd(l))) return rd(l);
  return nullptr;
}

// Readings of P's head word: the word phrases at h.rb whose lb is h.lb.
template <class T>
phrase* find_head(sgh* g, phrase* p, T test) {
  // Word phrases are filed under the position of their last word, so rb gives the list and lb
  // picks the span. With lb 2 and rb 4, the readings over words 3 and 4 together are tested, while
  // a reading of word 4 alone (lb 3) is passed over.
  if (!p || !p->head) return nullptr;
  int lb = p->head->lb;
  return find_at(g, p->head->rb, [&](phrase* r) { return r->lb == lb && test(r); });
}

// True while some slot marked obligatory is still in the reading's slot list.
bool oblig_open(const phrase* r) {
  for (list* l = r->slots; l; l = l->next)
    if (static_cast<slot*>(l->p)->oblig) return true;
  return false;
}

// Tries the position from first, then moves by step as far as to, which is included; the sign of
// step gives the direction. Positions without readings are skipped.
int nonempty_from(sgh* g, int from, int to, int step) {
  Chart* c = wchart(g);
  if (!c) return -1;
  for (int q = from; step > 0 ? q <= to : q >= to; q += step)
    if (readings(g, q)) return q;
  return -1;
}
// First, last and previous word positions of P; -1 when there is none.
int firstpos(sgh* g, phrase* p) { return nonempty_from(g, p->lb + 1, wchart(g)->nwords, 1); }
// A phrase covers words lb+1 to rb. With lb 2 and rb 5, the search for the last word starts at 5,
// for the first word at 3, and for the previous word at 2.
int lastpos(sgh* g, phrase* p) { return nonempty_from(g, p->rb, 0, -1); }
int prevpos(sgh* g, phrase* p) { return nonempty_from(g, p->lb, 0, -1); }

token* wtok(sgh* g, int p) {
  Chart* c = wchart(g);
  return c && p >= 1 && p <= wchart(g)->nwords && p < kChartPos ? wchart(g)->wtok[p] : nullptr;
}
bool lcis(const token* t, cst w) { return t && t->lcword && w && std::wcscmp(t->lcword, w) == 0; }

// Tests the readings that end at the first filled position. A multiword that starts there but ends
// further right is filed under its last word and is not seen.
template <class T>
int at_first(sgh* g, phrase* p, T test) {
  int q = firstpos(g, p);
  return q >= 0 && find_at(g, q, test) ? 1 : 0;
}
// The lb of the readings is not compared, so one that ends here but starts before p counts as
// well.
template <class T>
int at_last(sgh* g, phrase* p, T test) {
  int q = lastpos(g, p);
  return q >= 0 && find_at(g, q, test) ? 1 : 0;
}

}  // namespace

// Looks at the phrase's own features, not at its word readings. All bits of the mask for f must be
// set: a mask of 6 accepts a feature word of 7 but not one of 4.
int Posfea(sgh* g, phrase* p, int pos, int f) {
  if (!p || feapos(&p->fea) != pos) return 0;
  const feaset* m = ftestmask(g, f);
  for (int k = 0; k < kFeaWords; ++k)
    if ((p->fea.w[k] & m->w[k]) != m->w[k]) return 0;
  return 1;
}
int Posfea2(sgh* g, phrase* p, int pos, int f1, int f2) { return Posfea(g, p, pos, f1) && Posfea(g, p, pos, f2); }

int Headpos(sgh* g, phrase* p, int pos) {
  return find_head(g, p, [&](phrase* r) { return pos_of(r) == pos; }) != nullptr;
}
// The bits of value must lie within mask, or nothing can match. For example, mask 12 with value 4
// asks for bit 2 set and bit 3 clear.
int Headf(sgh* g, phrase* p, uint32_t mask, uint32_t value) {
  return find_head(g, p, [&](phrase* r) { return (r->fea.w[0] & mask) == value; }) != nullptr;
}
// One bit in common with mask is enough here, unlike Headf, and k chooses the feature word; a k
// outside the array answers 0.
int Headfagr(sgh* g, uint32_t mask, int k, phrase* p) {
  if (k < 0 || k >= kFeaWords) return 0;
  return find_head(g, p, [&](phrase* r) { return (r->fea.w[k] & mask) != 0; }) != nullptr;
}
int Headp2f(sgh* g, phrase* p, int pos, uint32_t mask) {
  return find_head(g, p, [&](phrase* r) { return pos_of(r) == pos && (r->fea.w[kFeaWords - 1] & mask) != 0; }) !=
         nullptr;
}
int Headpf(sgh* g, phrase* p, int pos, int f) {
  return find_head(g, p, [&](phrase* r) { return has_pf(g, r, pos, f); }) != nullptr;
}
// Both features must sit on the same reading; two readings with one each do not pass.
int Headpf2(sgh* g, phrase* p, int pos, int f1, int f2) {
  return find_head(g, p, [&](phrase* r) { return has_pf2(g, r, pos, f1, f2); }) != nullptr;
}
// *w is written on success only, with the first match in list order.
int Headpfph(sgh* g, phrase* p, int pos, int f, phrase** w) {
  phrase* r = find_head(g, p, [&](phrase* x) { return has_pf(g, x, pos, f); });
  if (!r) return 0;
  *w = r;
  return 1;
}
int Headpfs(sgh* g, phrase* p, int pos, int f, cst sense) {
  return find_head(g, p, [&](phrase* r) {
           return has_pf(g, r, pos, f) && r->head && r->head->sense && sense && std::wcscmp(r->head->sense, sense) == 0;
         }) != nullptr;
}
int Headcite(sgh* g, phrase* p, cst word) {
  return find_head(g, p, [&](phrase* r) { return cite_is(r, word); }) != nullptr;
}
int Headfn(sgh* g, phrase* p, int (*test)(sgh*, phrase*)) {
  return find_head(g, p, [&](phrase* r) { return test(g, r) != 0; }) != nullptr;
}
int Headfsat(sgh* g, phrase* p, uint32_t mask, uint32_t value) {
  return find_head(g, p, [&](phrase* r) { return (r->fea.w[0] & mask) == value && !oblig_open(r); }) != nullptr;
}
// Here f is a feature the reading must not have, the reverse of Headpf; a negative f drops that
// condition.
int Headpfsat(sgh* g, phrase* p, int pos, int f) {
  return find_head(g, p, [&](phrase* r) {
           return pos_of(r) == pos && (f < 0 || !Hasffea(g, &r->fea, f)) && !oblig_open(r);
         }) != nullptr;
}

// No span is given, so a multiword that ends at p counts along with the single word.
int Wordpos(sgh* g, int p, int pos) {
  return find_at(g, p, [&](phrase* r) { return pos_of(r) == pos; }) != nullptr;
}
int Wordf(sgh* g, int p, uint32_t mask, uint32_t value) {
  return find_at(g, p, [&](phrase* r) { return (r->fea.w[0] & mask) == value; }) != nullptr;
}
int Wordpf(sgh* g, int p, int pos, int f) {
  return find_at(g, p, [&](phrase* r) { return has_pf(g, r, pos, f); }) != nullptr;
}
int chartcite(sgh* g, int p, cst word) {
  return find_at(g, p, [&](phrase* r) { return cite_is(r, word); }) != nullptr;
}
// Takes the first reading only. The result can be 1 with *w null, when that reading has no head.
int Wlcword(sgh* g, int p, st* w) {
  if (p < 1) return 0;
  list* l = readings(g, p);
  if (!l) return 0;
  *w = rd(l)->head ? rd(l)->head->lcword : nullptr;
  return 1;
}
// Searches to the right from p, raised to 1 if lower, for the first filled position, which goes to
// *q. With p 0, position 1 empty and position 2 filled, *q becomes 2. Nothing is written when the
// result is 0.
int Wlcssns(sgh* g, int p, int* q, st* w, term** s) {
  Chart* c = wchart(g);
  if (!c) return 0;
  for (int k = p < 1 ? 1 : p; k <= wchart(g)->nwords; ++k) {
    list* l = readings(g, k);
    if (!l) continue;
    *q = k;
    *w = rd(l)->head ? rd(l)->head->lcword : nullptr;
    *s = rd(l)->head ? rd(l)->head->senseterm : nullptr;
    return 1;
  }
  return 0;
}
// Position 1 is refused, as no multiword can end there. The span itself is not checked for length:
// an lb of p-1 matches a single word too.
int Hasmw(sgh* g, int lb, int p) {
  Chart* c = wchart(g);
  if (!c || p < 2 || p > wchart(g)->nwords) return 0;
  return find_at(g, p, [&](phrase* r) { return r->lb == lb; }) != nullptr;
}
// Asks whether some word phrase has exactly the span of p, so a one-word phrase can pass as well.
int ismwph(sgh* g, phrase* p) {
  Chart* c = wchart(g);
  if (!c || !p || p->rb > wchart(g)->nwords) return 0;
  return find_at(g, p->rb, [&](phrase* r) { return r->lb == p->lb; }) != nullptr;
}
int ismwphpos(sgh* g, phrase* p, int pos) {
  Chart* c = wchart(g);
  if (!c || !p || p->rb > wchart(g)->nwords) return 0;
  return find_at(g, p->rb, [&](phrase* r) { return r->lb == p->lb && pos_of(r) == pos; }) != nullptr;
}

int Lbpos(sgh* g, phrase* p, int pos) {
  return at_first(g, p, [&](phrase* r) { return pos_of(r) == pos; });
}
int Lbf(sgh* g, phrase* p, uint32_t mask, uint32_t value) {
  return at_first(g, p, [&](phrase* r) { return (r->fea.w[0] & mask) == value; });
}
int Lbpf(sgh* g, phrase* p, int pos, int f) {
  return at_first(g, p, [&](phrase* r) { return has_pf(g, r, pos, f); });
}
int Lbpf2(sgh* g, phrase* p, int pos, int f1, int f2) {
  return at_first(g, p, [&](phrase* r) { return has_pf2(g, r, pos, f1, f2); });
}
int Lbcite(sgh* g, phrase* p, cst word) {
  return at_first(g, p, [&](phrase* r) { return cite_is(r, word); });
}
int Rbpos(sgh* g, phrase* p, int pos) {
  return at_last(g, p, [&](phrase* r) { return pos_of(r) == pos; });
}
int Rbf(sgh* g, phrase* p, uint32_t mask, uint32_t value) {
  return at_last(g, p, [&](phrase* r) { return (r->fea.w[0] & mask) == value; });
}
int Rbpf(sgh* g, phrase* p, int pos, int f) {
  return at_last(g, p, [&](phrase* r) { return has_pf(g, r, pos, f); });
}
int Rbpf2(sgh* g, phrase* p, int pos, int f1, int f2) {
  return at_last(g, p, [&](phrase* r) { return has_pf2(g, r, pos, f1, f2); });
}
int Rbcite(sgh* g, phrase* p, cst word) {
  return at_last(g, p, [&](phrase* r) { return cite_is(r, word); });
}
int Rbposph(sgh* g, phrase* p, int pos, phrase** w) {
  int q = lastpos(g, p);
  phrase* r = q >= 0 ? find_at(g, q, [&](phrase* x) { return pos_of(x) == pos; }) : nullptr;
  if (!r) return 0;
  *w = r;
  return 1;
}
// Empty positions are passed over on the way left, whereas Lbprevpos looks at p->lb alone. If lb
// is 4 and position 4 is empty, this goes on to 3 while Lbprevpos answers 0.
int Prevpos(sgh* g, phrase* p, int pos) {
  int q = prevpos(g, p);
  return q >= 0 && find_at(g, q, [&](phrase* r) { return pos_of(r) == pos; }) ? 1 : 0;
}
int Prevcite(sgh* g, phrase* p, cst word) {
  int q = prevpos(g, p);
  return q >= 0 && find_at(g, q, [&](phrase* r) { return cite_is(r, word); }) ? 1 : 0;
}
int Lbprevpos(sgh* g, phrase* p, int pos) {
  return p->lb >= 1 && find_at(g, p->lb, [&](phrase* r) { return pos_of(r) == pos; }) ? 1 : 0;
}
int Lbprevpf(sgh* g, phrase* p, int pos, int f) {
  return p->lb >= 1 && find_at(g, p->lb, [&](phrase* r) { return has_pf(g, r, pos, f); }) ? 1 : 0;
}
int Lbprvpf2(sgh* g, phrase* p, int pos, int f1, int f2) {
  return p->lb >= 1 && find_at(g, p->lb, [&](phrase* r) { return has_pf2(g, r, pos, f1, f2); }) ? 1 : 0;
}
// Examines just the position after p: an empty one is not skipped, and a multiword that starts
// there is not seen, since it is filed under its last word.
int Rbnextpos(sgh* g, phrase* p, int pos) {
  Chart* c = wchart(g);
  return c && p->rb + 1 <= wchart(g)->nwords && find_at(g, p->rb + 1, [&](phrase* r) { return pos_of(r) == pos; }) ? 1 : 0;
}
int Rbnextpf(sgh* g, phrase* p, int pos, int f) {
  Chart* c = wchart(g);
  return c && p->rb + 1 <= wchart(g)->nwords && find_at(g, p->rb + 1, [&](phrase* r) { return has_pf(g, r, pos, f); }) ? 1 : 0;
}
int Rbnxtpf2(sgh* g, phrase* p, int pos, int f1, int f2) {
  Chart* c = wchart(g);
  return c && p->rb + 1 <= wchart(g)->nwords && find_at(g, p->rb + 1, [&](phrase* r) { return has_pf2(g, r, pos, f1, f2); })
             ? 1
             : 0;
}
// Asks the tokens, not the readings, so it can answer even where no reading is filed for the word.
int Firstw(sgh* g, phrase* p, cst word) { return p && lcis(wtok(g, p->lb + 1), word) ? 1 : 0; }
int Lastw(sgh* g, phrase* p, cst word) { return p && lcis(wtok(g, p->rb), word) ? 1 : 0; }
int Hasprevword(sgh* g, phrase* p, st* w) {
  token* t = p && p->lb >= 1 ? wtok(g, p->lb) : nullptr;
  if (!t) return 0;
  *w = t->lcword;
  return 1;
}
int Hasnextword(sgh* g, phrase* p, st* w) {
  Chart* c = wchart(g);
  token* t = p && c && p->rb < wchart(g)->nwords ? wtok(g, p->rb + 1) : nullptr;
  if (!t) return 0;
  *w = t->lcword;
  return 1;
}
// Requires a head of exactly one word: for wid 4 the head must have lb 3 and rb 4. A multiword
// head gives 0 and leaves *t alone.
int Phtagname(sgh* g, phrase* p, st* t) {
  Chart* c = wchart(g);
  if (!c || !p || !p->head) return 0;
  int h = p->head->wid;
  if (h > wchart(g)->nwords || p->head->lb != h - 1 || p->head->rb != h) return 0;
  token* k = wtok(g, h);
  if (!k) return 0;
  *t = k->tagname;
  return 1;
}

// Gives a position even when nothing is found, unlike firstpos: n+1, just past the last word. If p
// starts beyond the chart, lb+1 comes back as it is.
int Firstnode(sgh* g, phrase* p) {
  Chart* c = wchart(g);
  int n = c ? wchart(g)->nwords : 0;
  if (p->lb + 1 > n) return p->lb + 1;
  int q = nonempty_from(g, p->lb + 1, n, 1);
  return q >= 0 ? q : n + 1;
}
// Goes left from rb to a filled position, past the phrase's own start if need be, and gives 0 when
// there is none.
int Lastnode(sgh* g, phrase* p) {
  if (p->rb < 1 || readings(g, p->rb)) return p->rb;
  int q = nonempty_from(g, p->rb - 1, 0, -1);
  return q >= 0 ? q : 0;
}

namespace {
// An index outside the net gives null, just like a node without a phrase, so callers need a single
// test.
phrase* netph(sgh* g, int n) {
  Net* net = pnet(g);
  return net && n >= 0 && n < kNetNodes ? net->ph[n] : nullptr;
}
}  // namespace

int Nposfea(sgh* g, int n, int pos, int f) {
  phrase* p = netph(g, n);
  return p && feapos(&p->fea) == pos && Hasffea(g, &p->fea, f) ? 1 : 0;
}
int Nposfea2(sgh* g, int n, int pos, int f1, int f2) {
  phrase* p = netph(g, n);
  return p && Nposfea(g, n, pos, f1) && Hasffea(g, &p->fea, f2) ? 1 : 0;
}
// senfeas is a flat list of pairs, sense then feature, so the walk moves two elements at a time.
// In s1 f1 s2 f2, a head of sense s2 with name f2 matches at the second pair; an odd element at
// the end is ignored.
int Hassemfea(sgh* g, int n, cst name) {
  phrase* p = netph(g, n);
  if (!p || !p->head || !p->head->sense || !name) return 0;
  for (list* l = g->chart.senfeas; l && l->next; l = l->next->next)
    if (l->s && l->next->s && std::wcscmp(l->s, p->head->sense) == 0 && std::wcscmp(l->next->s, name) == 0) return 1;
  return 0;
}

}  // namespace qx
