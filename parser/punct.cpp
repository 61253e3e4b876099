// Punctuation, quotation and conjunction predicates over the chart's
// non-word tokens and over coordinated phrases.
#include "parser/punct.h"

#include <cwchar>

#include "base/atname.h"
#include "base/atom.h"
#include "base/chart.h"
#include "base/feas.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "parser/modacc.h"
#include "parser/parser.h"
#include "parser/ptpriv.h"
#include "base/sgh.h"

namespace qx {

namespace {

// The session's markup service: the closing counterpart of an opening
// quote, highlight or bracket token.
cst endtagof(sgh* g, const token* t) { return pst(g)->sess.endtagof(g, t); }

// Highest position at which the chart's tables are read here. Realconj and Hasrealconj also use it
// as the highest word id they accept for a real conjunction word.
constexpr int kMaxPos = 99;

int nwords(sgh* g) { return g->chart.nwords; }
// Boundary 0, before the first word, is valid here, whereas readings and wtok_at start at 1. Out
// of range gives null, which the loops below take as no tokens.
const list* after(sgh* g, int b) { return b >= 0 && b <= kMaxPos ? g->chart.after[b] : nullptr; }
bool readings(sgh* g, int k) { return k >= 1 && k <= kMaxPos && g->chart.wphs[k]; }
const token* T(const list* l) { return static_cast<const token*>(l->p); }
const token* wtok_at(sgh* g, int n) { return n >= 1 && n <= nwords(g) ? g->chart.wtok[n] : nullptr; }
bool spaced(const token* t) { return t && t->spword && qx_iswspace(t->spword[0]); }

template <class Pred>
bool anytok(sgh* g, int b, Pred pred) {
  // Null items are skipped, so the predicates passed in may use the token without a check.
  for (const list* l = after(g, b); l; l = l->next)
    if (T(l) && pred(T(l))) return true;
  return false;
}
auto idis(int id) {
  return [id](const token* t) { return t->id == id; };
}
auto anytoken = [](const token*) { return true; };

// The last token after b is the one directly before word b+1, where an opening quote for that word
// would stand.
const token* lasttok(sgh* g, int b) {
  const list* l = after(g, b);
  if (!l) return nullptr;
  while (l->next) l = l->next;
  return T(l);
}

// Inner positions lb+1 .. rb-1 (those with readings only when asked).
template <class Pred>
bool inner(sgh* g, const phrase* p, bool withreadings, Pred pred) {
  // A phrase covers words lb+1..rb, so with lb 2 and rb 5 only boundaries 3 and 4 lie inside it; a
  // one-word phrase has none and answers false.
  for (int k = p->lb + 1; k < p->rb; ++k)
    if ((!withreadings || readings(g, k)) && anytok(g, k, pred)) return true;
  return false;
}

// A null phrase and a negative feature both answer 0; callers count on this for missing conjuncts
// and for the -1 of quoted_atom.
int hasfea(sgh* g, const phrase* p, int f) { return p && f >= 0 && Hasffea(g, &p->fea, f); }
phrase* lconj(const phrase* p) {
  phrase* x = nullptr;
  return p && lmodph(p, a_lconj, &x) ? x : nullptr;
}
phrase* rconj(const phrase* p) {
  phrase* x = nullptr;
  return p && rmodph(p, a_rconj, &x) ? x : nullptr;
}

}  // namespace

// ---- The segment ----

namespace {
// The segment ends with last and, in the Spanish source, opens with first.
int segmarks(sgh* g, int last, int first) {
  if (g->chart.lastpunct != last) return 0;
#ifdef QX_SRC_ES
  const PChart* c = pchart(g);
  // The opening mark is compared only when srclang is 21; otherwise the closing mark alone
  // decides. Without a PChart the opening mark counts as kNoPunct.
  if (g->srclang == 21 && (c ? c->firstpunct : kNoPunct) != first) return 0;
#endif
  return 1;
}
}  // namespace

int isqseg(sgh* g) { return segmarks(g, stok::qmark, stok::iqmark); }
int isexseg(sgh* g) { return segmarks(g, stok::exmark, stok::iexmark); }

// ---- Tokens around and inside a phrase ----

int Lbpunc(sgh* g, int id, const phrase* p) { return anytok(g, p->lb, idis(id)); }
int Rbpunc(sgh* g, int id, const phrase* p) { return anytok(g, p->rb, idis(id)); }
int Puncin(sgh* g, int id, const phrase* p) { return inner(g, p, true, idis(id)); }
int Puncfree(sgh* g, const phrase* p) { return !inner(g, p, true, anytoken); }
// Looks at all inner boundaries, while Puncin and Puncfree pass over positions without readings. A
// comma at such a position makes this 0 though Puncfree may still be 1.
int Commafree(sgh* g, const phrase* p) { return !inner(g, p, false, idis(stok::comma)); }
int Rquoted(sgh* g, const phrase* p) {
  return anytok(g, p->rb, [](const token* t) { return t->type == quotetok || t->type == rhili; });
}
int Npuncid(sgh* g, int b, int id) { return anytok(g, b, idis(id)); }
int Npunct(sgh* g, int b, int type) {
  return anytok(g, b, [type](const token* t) { return t->type == type; });
}
int Npuncw(sgh* g, int b, cst text) {
  return anytok(g, b, [text](const token* t) { return wseq(t->word, text); });
}
int Npuncspw(sgh* g, int b, cst text) {
  return anytok(g, b, [text](const token* t) { return wseq(t->spword, text); });
}
int Npuncrbd(sgh* g, int b) {
  // The end of the segment counts by itself, with no token needed.
  if (b == nwords(g)) return 1;
  return anytok(g, b, [](const token* t) {
    return t->id == stok::comma || t->id == stok::semicolon || t->type == rbrktok;
  });
}

int nonsppunc(sgh* g, int b, int id) {
  // b must lie between two words, so 0 and the last boundary fail. For "a/b" with the slash
  // between words 1 and 2, b = 1 passes; white space on either side of the slash, or a second
  // token there, gives 0.
  if (b < 1 || b >= nwords(g)) return 0;
  const list* l = after(g, b);
  if (!l || l->next || !T(l) || T(l)->id != id) return 0;
  return !spaced(T(l)) && !spaced(wtok_at(g, b + 1));
}

// ---- Between a head and a modifier ----

namespace {
// Positions from..to (either direction), clipped to 1..N-1.
template <class Pred>
bool span_has(sgh* g, int from, int to, bool withreadings, Pred pred) {
  // The test for the end comes after the check, so both ends are included and equal ends check one
  // boundary. Crossed ends would be walked the other way, which is why the callers compare the
  // bounds first.
  int step = from <= to ? 1 : -1;
  for (int k = from;; k += step) {
    if (k >= 1 && k < nwords(g) && (!withreadings || readings(g, k)) && anytok(g, k, pred)) return true;
    if (k == to) return false;
  }
}
int hlb(const phrase* h) { return h->head ? h->head->lb : h->lb; }
int hrb(const phrase* h) { return h->head ? h->head->rb : h->rb; }
}  // namespace

int Lpuncfree(sgh* g, const phrase* h, const phrase* m) {
  // With the modifier ending at 3 and the head word starting at 5, boundaries 4 and 5 are checked,
  // but not 3, right after the modifier. If the modifier ends at 5, then 6 > 5 and the answer is 1
  // without a look at the tokens.
  return m->rb + 1 > hlb(h) || !span_has(g, m->rb + 1, hlb(h), true, anytoken);
}
int Rpuncfree(sgh* g, const phrase* h, const phrase* m) {
  // The mirror case: with the modifier starting at 7 and the head word ending at 5, boundaries 6
  // and 5 are checked, but not 7, right before the modifier.
  return m->lb - 1 < hrb(h) || !span_has(g, m->lb - 1, hrb(h), true, anytoken);
}
int Lcommafree(sgh* g, const phrase* h, const phrase* m) {
  return m->rb + 1 > hlb(h) || !span_has(g, m->rb + 1, hlb(h), false, idis(stok::comma));
}
int Rcommafree(sgh* g, const phrase* h, const phrase* m) {
  return m->lb - 1 < hrb(h) || !span_has(g, m->lb - 1, hrb(h), false, idis(stok::comma));
}

// ---- Quotation ----

namespace {
// The closer of an opening quote or highlight matches the tag name t.
bool closes(sgh* g, const token* opener, cst t) {
  if (!opener || !t) return false;
  if (wseq(endtagof(g, opener), t)) return true;
  // Lets a plain double quote close an opener written as '', whatever endtagof gives for it.
  return wseq(opener->tagname, L"''") && wseq(t, L"\"");
}
bool isquote(const token* t) { return t->type == quotetok; }
bool isquoteorhili(const token* t) { return t->type == quotetok || t->type == rhili; }

// The opening quote of words lb+1.. found among the tokens after lb; null
// when none (also when a final quote is followed by a spaced-off word).
const token* opener_at(sgh* g, int lb) {
  for (const list* l = after(g, lb); l; l = l->next) {
    const token* t = T(l);
    if (!t) continue;
    if (t->type == lhili) return t;
    // A quote opens only as the last token of the boundary, directly before the word. White space
    // between them, as in a" b, means that it belongs to the text before. An opening highlight has
    // neither condition.
    if (t->type == quotetok && !l->next) return spaced(wtok_at(g, lb + 1)) ? nullptr : t;
  }
  return nullptr;
}
}  // namespace

int NQuoted(sgh* g, int lb, int rb) {
  if (lb >= rb || lb < 0 || rb > kMaxPos) return 0;
  const token* o = opener_at(g, lb);
  if (!o) return 0;
  auto closer = [&](const token* t) { return closes(g, o, t->tagname); };
  if (!anytok(g, rb, [&](const token* t) { return isquoteorhili(t) && closer(t); })) return 0;
  // A closer at an inner boundary ends the quotation early: in "a" or "b", with lb 0 and rb 3, the
  // quote at boundary 1 already closes it, so the whole is not one quoted span.
  for (int k = lb + 1; k < rb; ++k)
    if (anytok(g, k, closer)) return 0;
  return 1;
}

#ifdef QX_SRC_ES
int Quoted(sgh* g, const phrase* p) { return NQuoted(g, p->lb, p->rb); }
#else
// The English-source test: the first quote or highlight before the phrase
// opens, and only its own closer closes.
int Quoted(sgh* g, const phrase* p) {
  // Unlike opener_at, this does not need a quote to be the last token and ignores the spacing of
  // the next word; the extra pairing of '' with a plain double quote is not applied either.
  const token* o = nullptr;
  for (const list* l = after(g, p->lb); l && !o; l = l->next)
    if (T(l) && (T(l)->type == quotetok || T(l)->type == lhili)) o = T(l);
  if (!o || p->lb >= p->rb) return 0;
  cst c = endtagof(g, o);
  auto closer = [&](const token* t) { return wseq(t->tagname, c); };
  if (!anytok(g, p->rb, [&](const token* t) { return isquoteorhili(t) && closer(t); })) return 0;
  for (int k = p->lb + 1; k < p->rb; ++k)
    if (anytok(g, k, closer)) return 0;
  return 1;
}
#endif

namespace {
int quoted_atom(sgh* g) {
#ifdef QX_SRC_ES
  return a_quoted;
#else
  int a = -1;
  return lookat(g, L"quoted", &a) ? a : -1;
#endif
}
}  // namespace

int CQuoted(sgh* g, const phrase* p) {
  if (!p) return 0;
  // Relies on the quoted feature, not on the tokens. A coordination without it passes only if both
  // conjuncts pass in turn, so one quoted and one unquoted conjunct give 0.
  if (hasfea(g, p, quoted_atom(g))) return 1;
  if (!hasfea(g, p, a_cord)) return 0;
  phrase *l = lconj(p), *r = rconj(p);
  return l && r && CQuoted(g, l) && CQuoted(g, r);
}

int QuoteIn(sgh* g, const phrase* p) {
  auto counts = [&](int k) {
    return anytok(g, k, [&](const token* t) {
      if (t->type != quotetok) return false;
      // A possessive apostrophe: unspaced, after a word ending in "s".
      const token* w = wtok_at(g, k);
      // An unspaced apostrophe after "dogs" is thus not counted as a quote, while one after "dog"
      // is.
      bool poss = t->id == stok::squote && !spaced(t) && k >= 1 && w && w->lcword && lastchar(w->lcword) == L's';
      return !poss;
    });
  };
  // The boundary before the phrase counts whether or not it has readings. The loop then runs
  // through rb, so a quote right after the last word counts too.
  if (counts(p->lb)) return 1;
  for (int k = p->lb + 1; k <= p->rb; ++k)
    if (readings(g, k) && counts(k)) return 1;
  return 0;
}

int Lbalquoted(sgh* g, const phrase* p) {
  // Each early return answers 1 because nothing has to be balanced: no word follows, the word is
  // spaced off, a termtok stands there, or the last token is not a quote.
  if (p->lb >= nwords(g) || spaced(wtok_at(g, p->lb + 1))) return 1;
  if (anytok(g, p->lb, [](const token* t) { return t->type == termtok; })) return 1;
  const token* q = lasttok(g, p->lb);
  if (!q || q->type != quotetok) return 1;
  cst c = endtagof(g, q);
  // A mark that is its own closer, other than the plain double quote, needs no partner here.
  if (wseq(q->tagname, c) && !wseq(q->tagname, L"\"")) return 1;
  for (int k = p->lb + 1; k <= p->rb; ++k)
    if (anytok(g, k, [&](const token* t) { return isquote(t) && wseq(t->tagname, c); })) return 1;
  return 0;
}

// Here 1 means bad. The closer must stand at rb itself, whereas Lbalquoted also accepts it at an
// inner boundary; with no quote directly before the phrase the answer is 0.
int Badquoted(sgh* g, const phrase* p) {
  const token* q = lasttok(g, p->lb);
  if (!q || q->type != quotetok) return 0;
  cst c = endtagof(g, q);
  return !anytok(g, p->rb, [&](const token* t) { return isquote(t) && wseq(t->tagname, c); });
}

// A lone quote after the phrase is bad unless the last quote before the phrase is closed by it.
// With no quote before the phrase the answer is 1; with several tokens at rb it is 0.
int RBadquoted(sgh* g, const phrase* p) {
  const list* l = after(g, p->rb);
  if (!l || l->next || !T(l) || T(l)->type != quotetok) return 0;
  const token* open = nullptr;
  for (const list* b = after(g, p->lb); b; b = b->next)
    if (T(b) && T(b)->type == quotetok) open = T(b);
  return !(open && wseq(endtagof(g, open), T(l)->tagname));
}

int okcoloncoord(sgh* g, const phrase* l, const phrase* r) {
  // The right part must reach the end of the segment. A left part that starts the segment is then
  // enough; otherwise one of the conditions below has to hold, the last being a colon as first
  // token before the left part.
  if (r->rb != nwords(g)) return 0;
  if (l->lb == 0) return 1;
#ifdef QX_SRC_ES
  if (NQuoted(g, l->lb, r->rb)) return 1;
#endif
  if (feapos(&l->fea) == a_noun && hasfea(g, l, a_cn) && feapos(&r->fea) == a_noun &&
      (hasfea(g, r, a_cn) || hasfea(g, r, a_propn)))
    return 1;
  const list* first = after(g, l->lb);
  return first && T(first) && (T(first)->id == stok::colon || T(first)->id == stok::sccolon);
}

int semiqtn(sgh* g, const phrase* p) { return 0; }
int mkqtphrase(sgh* g, const phrase* p) { return 0; }

// ---- Coordinated phrases ----

int Realconj(sgh* g, const phrase* p, st* w) {
  // Follows the right conjuncts until a coordination's head has a word id up to 99. If the comma
  // in "a, b and c" has a higher id and its right conjunct is "b and c", *w becomes "and". *w is
  // written only on success, and the depth limit bounds the walk.
  for (int depth = 0; p && depth <= kMaxPos * 3; ++depth) {
    if (!hasfea(g, p, a_cord) || !p->head) return 0;
    if (p->head->wid <= kMaxPos) {
      *w = p->head->cit;
      return 1;
    }
    p = rconj(p);
  }
  return 0;
}

int Hasrealconj(sgh* g, const phrase* p) {
  if (!hasfea(g, p, a_cord) || !p->head) return 0;
  if (p->head->wid <= kMaxPos) return 1;
  phrase* r = rconj(p);
  if (!r) return 0;
#ifdef QX_SRC_ES
  cst c = r->head ? r->head->cit : nullptr;
  // "etc." after a comma counts as a real conjunction here, though Realconj answers 0 when that
  // conjunct is not itself coordinated.
  if (p->head->tokid == stok::comma && (wseq(c, L"etc.") || wseq(c, L"etc"))) return 1;
#endif
  return Hasrealconj(g, r);
}

int apposph(sgh* g, const phrase* p) {
  // Both conjuncts must be simple, so a list like "a, b, c", where one conjunct is itself
  // coordinated, is no apposition.
  return hasfea(g, p, a_comcord) && !hasfea(g, rconj(p), a_cord) && !hasfea(g, lconj(p), a_cord);
}

int allpf(sgh* g, const phrase* p, int pos, int f) {
  // The coordination node itself has to pass as well as its conjuncts at each level; a missing
  // conjunct is skipped.
  if (!Phposfea(g, p, pos, f)) return 0;
  phrase *l = lconj(p), *r = rconj(p);
  return (!l || allpf(g, l, pos, f)) && (!r || allpf(g, r, pos, f));
}

int Allconjpf(sgh* g, const phrase* p, int pos, int f) {
  // Looser than allpf: only nodes with part of speech pos need f, so a verb conjunct does not
  // spoil a test for nouns.
  if (feapos(&p->fea) == pos && !hasfea(g, p, f)) return 0;
  if (!hasfea(g, p, a_cord)) return 1;
  phrase *l = lconj(p), *r = rconj(p);
  return (!l || Allconjpf(g, l, pos, f)) && (!r || Allconjpf(g, r, pos, f));
}

}  // namespace qx
