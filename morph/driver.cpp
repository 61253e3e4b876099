// The morphological analysis driver: the candidates of a word, the lexicon
// consultation, the application of affixes to senses, the supplementary
// lexicon of a segment and the case variants of a token. It knows nothing
// of the language: the module's fixed names peel and apply the affixes.
// The English-source library differs where marked: it keeps the first
// candidate that reads, and its irregular forms come from the English
// inflection tables beside the lexicon's own senses.
#include <cwchar>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/atname.h"
#include "base/list.h"
#include "base/output.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/morph.h"
#ifdef QX_SRC_ES
#include "morph/esmorph.h"
#endif
#include "morph/wordcache.h"
#ifdef QX_SRC_EN
#include "morph/enmorph.h"
#endif

namespace qx {

namespace {

// An inflection element may point at a form that points back; the chain
// of base forms is followed this far at most.
constexpr int kMaxInflDepth = 8;

#ifdef QX_SRC_ES
bool nomorph(sgh* g) { return g->srclang == 13 || g->srclang == 1; }
#endif

#ifdef QX_SRC_ES
// The value of the first lexicon of the list that holds the word.
term* firstsenses(sgh* g, list* lexes, cst word) {
  for (; lexes; lexes = lexes->next)
    if (term* s = slooklex(g, word, static_cast<lexicon*>(lexes->p))) return s;
  return nullptr;
}
#else
// The value of the first lexicon of the list that holds the word, followed
// by the word's irregular-form senses that the value does not hold already:
// the tables stand in for inflection elements of the main lexicon.
term* firstsenses(sgh* g, list* lexes, cst word) {
  term* s = nullptr;
  for (; lexes && !s; lexes = lexes->next) s = slooklex(g, word, static_cast<lexicon*>(lexes->p));
  term* irr = en::irregsenses(g, word);
  if (!irr) return s;
  for (term* l = irr; ispair(l); l = l->cdr)
    if (!tmember(l->car, s)) s = Tapp(PR(g), s, l->car);
  return s;
}
#endif

list* mainlexes(sgh* g) {
  LexSession* ls = lexsession(g);
  return ls ? ls->mlexes : nullptr;
}

list* pair(sgh* g, st stem, term* sense, list* next) {
  return Mklist(PR(g), stem, Mklist(PR(g), sense, next));
}

list* affixops_at(sgh* g, int pos, list* affixes, st stem, term* senses, int supmode, int depth);

// One sense of a candidate: its readings appended at *tail.
void one_sense(sgh* g, int pos, list* affixes, st stem, term* sense, int supmode, int depth, list*** tail) {
#ifdef QX_SRC_ES
  int keep = 1;
  term* feas = lbasefeas(g, pos, stem, sense, affixes, &keep);
  if (!keep) return;
  if (feas) sense = Tconc(PR(g), sense, feas);
#endif
  st base = nullptr;
  const affix* e = nullptr;
  if (!inflectelem(g, sense, &base, &e)) {
#ifdef QX_SRC_ES
    if (ateq(car(sense), a_sup) || ateq(car(sense), a_sup1)) {
      if (pos != 0) addsuplex(g, stem, cdr(sense), ateq(car(sense), a_sup1));
      return;
    }
#else
    // A derived form's sup sense is read like any other sense.
    if (ateq(car(sense), a_sup) && allinfl(affixes)) {
      if (pos != 0) addsuplex(g, stem, cdr(sense), 0);
      return;
    }
#endif
    st s = stem;
    for (list* l = affixes; l; l = l->next) {
      list* rest = l->next;
      if (!affixop(g, pos, static_cast<const affix*>(l->p), &rest, &s, &sense)) return;
    }
    **tail = pair(g, s, sense, nullptr);
    *tail = &(**tail)->next->next;
    return;
  }
  if (g->srclang == 5 && !allderiv(affixes)) return;
  if (depth >= kMaxInflDepth) return;
  term* bs;
  if (supmode) {
    bs = suplook(g, base);
  } else {
    if (pos > 0 && morphst(g)) {
      MorphSt* m = morphst(g);
      m->suplex = Mklist(PR(g), stem, Mklist(PR(g), Cons(PR(g), sense, nullptr), m->suplex));
    }
    bs = firstsenses(g, mainlexes(g), base);
  }
  if (!bs) return;
  if (term* extra = cdr(sense)) {
    term* out = nullptr;
    for (term* l = bs; ispair(l); l = l->cdr) out = Tapp(PR(g), out, Tconc(PR(g), l->car, extra));
    bs = out;
  }
  list* r = affixops_at(g, pos, Mklist(PR(g), const_cast<affix*>(e), affixes), base, bs, supmode, depth + 1);
  for (; r; r = r->next) {
    **tail = Mklist(PR(g), r->p, nullptr);
    *tail = &(**tail)->next;
  }
}

list* affixops_at(sgh* g, int pos, list* affixes, st stem, term* senses, int supmode, int depth) {
  list* head = nullptr;
  list** tail = &head;
  for (term* l = senses; ispair(l); l = l->cdr) one_sense(g, pos, affixes, stem, l->car, supmode, depth, &tail);
  return head;
}

bool has_sn(const term* l) {
  for (; ispair(l); l = l->cdr)
    if (ateq(car(l->car), a_sn)) return true;
  return false;
}

}  // namespace

MorphSt* morphst(sgh* g) { return static_cast<MorphSt*>(g->morph); }

wordstruct* mkwordstruct(sgh* g, st stem, list* affixes, int state) {
  wordstruct* w = rnew<wordstruct>(PR(g));
  w->stem = stem;
  w->affixes = affixes;
  w->state = state;
  return w;
}

affix* mkaffix(sgh* g, int code, int kind, cst text) {
  affix* a = rnew<affix>(PR(g));
  a->code = code;
  a->kind = kind;
  a->text = text ? Mkst(SR(g), text) : nullptr;
  return a;
}

list* affixops(sgh* g, int pos, list* affixes, st stem, term* senses, int supmode) {
  return affixops_at(g, pos, affixes, stem, senses, supmode, 0);
}

// The candidates a word's affix peeling made, in order, kept per session:
// the peeling depends on the word alone, and two thirds of a text's words
// come again. Each candidate holds its final stem, the affix it peeled
// and the candidate it was peeled from (whose affixes follow). A word
// peeled again gets the candidates anew in the segment's storage, which is
// then charged what the peeling took, by the word and the byte region's
// free pointer modulo the cells' alignment (their padding), so that
// the segment's storage, and with it where a parse too large for it
// stops, stays as it was.
struct PeelCache {
  struct Cand {
    std::wstring stem;
    int parent;  // -1: the word itself, no affix
    const affix* a;
    int32_t state;
  };
  struct Entry {
    std::vector<Cand> cands;
    long pt, st;
  };
  std::unordered_map<std::wstring, Entry> byword;
};

namespace {

constexpr size_t kPeelWords = 16384;  // a bound on the table; past it words are peeled

// No cell of the regions is aligned to more than this (nothing there is
// over-aligned), so the padding before each, and with it what the work
// takes, depends on the free pointer modulo this alone.
constexpr uintptr_t kCellAlign = 8;
static_assert(alignof(list) <= kCellAlign && alignof(wordstruct) <= kCellAlign && alignof(affix) <= kCellAlign &&
              alignof(term) <= kCellAlign && alignof(double) <= kCellAlign && alignof(void*) <= kCellAlign);

// A cached word's storage holds only at the same alignment of the segment's
// free pointer: what the real work takes depends on it.
std::wstring region_key(sgh* g, cst word) {
  std::wstring k(word);
  k.push_back(static_cast<wchar_t>(L'0' + (reinterpret_cast<uintptr_t>(PR(g)->free) & (kCellAlign - 1))));
  return k;
}

void charge(sgh* g, char* pt0, long pt, wchar_t* st0, long st) {
  long p = pt - (PR(g)->free - pt0), s = st - (SR(g)->free - st0);
  if (p > 0) balloc(PR(g), static_cast<size_t>(p), 1);
  if (s > 0) ralloc(SR(g), static_cast<size_t>(s));
}

// Whether the regions can take the cached candidates made anew, which
// take no more than the peeling took.
bool can_serve_peel(sgh* g, const PeelCache::Entry& e) {
  static_assert(sizeof(list) % alignof(list) == 0 && sizeof(wordstruct) % alignof(list) == 0 &&
                alignof(wordstruct) == alignof(list));
  // The cells are all of one alignment and fill it: only the first pads.
  long pad = static_cast<long>((alignof(list) - (reinterpret_cast<uintptr_t>(PR(g)->free) & (alignof(list) - 1))) &
                               (alignof(list) - 1));
  long need_pt = pad, need_st = 0;
  for (const auto& c : e.cands) {
    need_pt += (c.parent < 0 ? 1 : 2) * static_cast<long>(sizeof(list)) + static_cast<long>(sizeof(wordstruct));
    need_st += static_cast<long>(c.stem.size()) + 1;
  }
  return !e.cands.empty() && e.pt >= need_pt && e.st >= need_st && region_fits(g, e.pt, e.st);
}

// The cached candidates made anew at *tail; false (nothing made) when the
// regions could not take what the peeling took.
bool serve_peel(sgh* g, const PeelCache::Entry& e, list*** tail) {
  if (!can_serve_peel(g, e)) return false;
  long n = static_cast<long>(e.cands.size());
  char* pt0 = PR(g)->free;
  wchar_t* st0 = SR(g)->free;
  std::vector<wordstruct*> made(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) {
    const PeelCache::Cand& c = e.cands[static_cast<size_t>(i)];
    list* affixes = c.parent < 0 ? nullptr
                                 : Mklist(PR(g), const_cast<affix*>(c.a), made[static_cast<size_t>(c.parent)]->affixes);
    made[static_cast<size_t>(i)] = mkwordstruct(g, Mkst(SR(g), c.stem.c_str()), affixes, c.state);
    **tail = Mklist(PR(g), made[static_cast<size_t>(i)], nullptr);
    *tail = &(**tail)->next;
  }
  charge(g, pt0, e.pt, st0, e.st);
  return true;
}

// The entry of a finished peeling (ws: its candidates, parents: where each
// was peeled from); false when one does not have the shape serve_peel
// makes again: an affix made in the segment, or affixes that are not the
// parent's with one more in front.
bool peel_entry(sgh* g, const std::vector<wordstruct*>& ws, const std::vector<int>& parents, PeelCache::Entry* e) {
  BRegion* r = PR(g);
  for (size_t i = 0; i < ws.size(); ++i) {
    const wordstruct* w = ws[i];
    if (!w->stem) return false;
    const affix* a = nullptr;
    if (parents[i] < 0) {
      if (w->affixes) return false;
    } else {
      const list* l = w->affixes;
      if (!l || l->next != ws[static_cast<size_t>(parents[i])]->affixes) return false;
      a = static_cast<const affix*>(l->p);
      auto* at = reinterpret_cast<const char*>(a);
      if (!a || (at >= r->base && at < r->end)) return false;
    }
    e->cands.push_back({w->stem, parents[i], a, w->state});
  }
  return true;
}

}  // namespace

// The regions can take the amounts without spilling and stay within their
// limits, so a real call would have run to its end as well.
bool region_fits(sgh* g, long pt, long st) {
  BRegion* p = PR(g);
  WRegion* s = SR(g);
  if (p->overflowed || s->overflowed || !p->free || !s->free || p->ochunk || s->ochunk) return false;
  if (p->end - p->free < pt || s->end - s->free <= st) return false;
  return p->used() + pt <= p->lim && s->used() + st <= s->lim;
}

// Breadth first: the word, then every one-affix candidate, then every
// two-affix candidate, each level in the module's order.
void peelaffixes(sgh* g, int pos, cst word, list*** tail) {
  MorphSt* m = morphst(g);
  std::wstring key = m ? region_key(g, word) : std::wstring();
  if (m && m->peels) {
    auto it = m->peels->byword.find(key);
    if (it != m->peels->byword.end() && serve_peel(g, it->second, tail)) return;
  }
  bool measure = m && region_fits(g, 0, 0);
  char* pt0 = PR(g)->free;
  wchar_t* st0 = SR(g)->free;
  std::vector<wordstruct*> ws;
  std::vector<int> parents;
  list* work = Mklist(PR(g), mkwordstruct(g, Mkst(SR(g), word), nullptr, -1), nullptr);
  list** wend = &work->next;
  parents.push_back(-1);
  bool whole = true;
  for (list* q = work; q; q = q->next) {
    auto* w = static_cast<wordstruct*>(q->p);
    int at = static_cast<int>(ws.size());
    ws.push_back(w);
    **tail = Mklist(PR(g), w, nullptr);
    *tail = &(**tail)->next;
    if (!okstor(g)) {
      whole = false;
      break;
    }
    list* more = stripaffix(g, pos, w);
    if (!more) continue;
    *wend = more;
    while (*wend) {
      parents.push_back(at);
      wend = &(*wend)->next;
    }
  }
  if (!measure || !whole || !region_fits(g, 0, 0) || PR(g)->free < pt0 || SR(g)->free < st0) return;
  if (!m->peels) m->peels = new (std::nothrow) PeelCache;
  if (!m->peels || m->peels->byword.size() >= kPeelWords) return;
  PeelCache::Entry e;
  e.pt = PR(g)->free - pt0;
  e.st = SR(g)->free - st0;
  if (peel_entry(g, ws, parents, &e)) m->peels->byword.emplace(std::move(key), std::move(e));
}

#ifdef QX_SRC_EN
bool isverbsense(const term* sense) { return ateq(car(sense), a_v); }

bool hasverb(const list* a) {
  for (; a && a->next; a = a->next->next)
    if (isverbsense(static_cast<term*>(a->next->p))) return true;
  return false;
}

// The verb readings of a, when w is a verb with one regular suffix.
list* regularverbs(const wordstruct* w, list* a) {
  if (!w->affixes || w->affixes->next) return nullptr;
  if (!en::regularverb(w->stem, static_cast<const affix*>(w->affixes->p)->code)) return nullptr;
  list* head = nullptr;
  list** tail = &head;
  for (; a && a->next; a = a->next->next) {
    if (!isverbsense(static_cast<term*>(a->next->p))) continue;
    *tail = a;
    tail = &a->next->next;
  }
  *tail = nullptr;
  return head;
}
#endif

list* lmorph(sgh* g, int pos, int mode, lexicon* lex, list* cands) {
  MorphSt* m = morphst(g);
  if (m) m->found = 0;
  list* head = nullptr;
  list** tail = &head;
#ifdef QX_SRC_EN
  // A whole word that reads but not as a verb (lives, reading, agreed) may
  // still be the regular form of a verb: the verb readings of the first
  // later candidate that gives one join it.
  bool verbsonly = false;
#endif
  for (; cands; cands = cands->next) {
    if (!okstor(g)) {
      if (m) m->stop = 1;
      break;
    }
    auto* w = static_cast<wordstruct*>(cands->p);
#ifdef QX_SRC_EN
    if (verbsonly && w->affixes && w->affixes->next) break;  // breadth first: no one-suffix candidate left
#endif
    if (!sgflag(g, SG_derivmorph) && !allinfl(w->affixes)) continue;
    term* senses = mode ? slooklex(g, w->stem, lex) : firstsenses(g, mainlexes(g), w->stem);
    if (!senses) continue;
    list* a = affixops(g, pos, w->affixes, w->stem, senses, 0);
#ifdef QX_SRC_EN
    if (verbsonly) a = regularverbs(w, a);
#endif
    if (!a) continue;
    *tail = a;
    bool plain = false;
    for (list* l = a; l; l = l->next->next) {
      tail = &l->next->next;
      if (isatom(car(static_cast<term*>(l->next->p)))) plain = true;
    }
    if (m && (mode || plain)) m->found = 1;
#ifdef QX_SRC_EN
    // English keeps the first candidate that reads.
    if (mode || verbsonly) break;
    if (plain && !w->affixes && !hasverb(a)) {
      verbsonly = true;
      continue;
    }
    if (plain) break;
#endif
  }
  return head;
}

list* morph(sgh* g, int pos, cst word) {
  if (!word || !okstor(g)) return nullptr;
#ifdef QX_SRC_ES
  if (nomorph(g)) return xmorph(g, pos, word);
#endif
  list* cands = nullptr;
  list** ct = &cands;
  peelaffixes(g, pos, word, &ct);
  list* r = lmorph(g, pos, 0, nullptr, cands);
  LexSession* ls = lexsession(g);
  if (sgflag(g, SG_usealex) && ls)
    for (list* l = ls->alexes; l; l = l->next) r = Nconc(nullptr, r, lmorph(g, pos, 1, static_cast<lexicon*>(l->p), cands));
  return r;
}

list* propmorph(sgh* g, int, cst word) {
  return pair(g, Mkst(SR(g), word), Cons(PR(g), A_t(PR(g), a_propn), nullptr), nullptr);
}

#ifdef QX_SRC_ES
// The plain vowel of an acute-accented one, or 0.
int acute_plain(wchar_t c) {
  switch (c) {
    case 0xe1: return L'a';
    case 0xe9: return L'e';
    case 0xed: return L'i';
    case 0xf3: return L'o';
    case 0xfa: return L'u';
    default: return 0;
  }
}

// A word in small letters with no reading as typed may have lost or
// misplaced its written accent (proteinas, raices, ecólogicas): it reads
// as the form the lexicons have with the accent on one of its last
// vowels, tried from the last back (a written accent stands on one of the
// last three syllables).
// A written accent is not dropped: cortés is no cortes.
constexpr size_t kLongestMended = 30;  // longer is no Spanish word
constexpr int kStressVowels = 3;       // a written accent stands on one of the last three vowels

list* accent_mended(sgh* g, int pos, cst word) {
  if (std::wcslen(word) > kLongestMended) return nullptr;
  std::wstring plain(word);
  for (wchar_t& c : plain)
    if (int p = acute_plain(c)) c = static_cast<wchar_t>(p);
  int tried = 0;
  for (size_t i = plain.size(); i-- > 0 && tried < kStressVowels;) {
    int a = es::unacc_acc_vowel(plain[i]);
    if (!a) continue;
    ++tried;
    std::wstring w = plain;
    w[i] = static_cast<wchar_t>(a);
    if (w == word) continue;
    if (list* r = morph(g, pos, w.c_str())) return r;
    if (!okstor(g)) break;
  }
  return nullptr;
}
#endif

namespace {

// The readings of r (stem, sense, ...) less the personal pronouns: a word
// in capitals inside a segment in small letters is an acronym (TI, IT),
// never a pronoun written large, so its small-letter form's pronoun
// readings go.
list* without_pronouns(sgh* g, list* r) {
  list* head = nullptr;
  list** tail = &head;
  for (list* l = r; l && l->next; l = l->next->next) {
    auto* sense = static_cast<term*>(l->next->p);
    if (ispair(sense) && ateq(car(sense), a_pron) && amember(a_perspron, sense)) continue;
    *tail = pair(g, l->s, sense, nullptr);
    tail = &(*tail)->next->next;
  }
  return head;
}

// The readings of a form as typed, and of its case and accent variants.
list* readings_of(sgh* g, int pos, cst word) {
  if (!word) return nullptr;
  list* r = morph(g, pos, word);
  int hascap = 0, inner = 0;
  st d = Mdecapitalize(SR(g), word, &hascap, &inner);
#ifdef QX_SRC_ES
  if (!r && !hascap && !inner && okstor(g)) return accent_mended(g, pos, word);
#endif
  if (!hascap || inner) return r;
  bool caps = allcaps(word), longw = std::wcslen(word) >= 2;
  list* rd = nullptr;
  if (!(sgflag(g, SG_allcapprop) && caps && !g->ucseg && longw)) rd = morph(g, pos, d);
  if (caps && longw && !g->ucseg) rd = without_pronouns(g, rd);
  list* out = Conc(PR(g), r, rd);
  if (!r && sgflag(g, SG_allcappropl) && caps && longw && !g->ucseg) out = Conc(PR(g), rd, propmorph(g, pos, word));
#ifdef QX_SRC_ES
  if (!out && caps) return morph(g, pos, Rdecapitalize(SR(g), word));
#endif
  return out;
}

}  // namespace

list* analyse_form(sgh* g, int pos, cst word) {
  list* r = readings_of(g, pos, word);
#ifdef QX_SRC_ES
  if (r && okstor(g)) r = es::mark_pos_homographs(g, r);
#endif
  return r;
}

int addsuplex(sgh* g, cst stem, term* def, int sup1) {
  MorphSt* m = morphst(g);
  int rvk = sgflag(g, SG_rvk);
#ifdef QX_SRC_ES
  if (!m || (!sup1 && !sgflag(g, SG_dosupwords) && !rvk)) return 0;
#else
  if (!m) return 0;
#endif
  if (!ispair(def) || !ispair(cdr(def))) return 0;
  st W = Aterm_st(g, 0, SR(g), car(def));
  m->supflag = 1;
  ++m->supadds;
  term* reward = Cons(PR(g), A_t(PR(g), a_rwd), Cons(PR(g), Dbl_t(PR(g), m->supreward), nullptr));
  term* sense = nullptr;
  term* tsup = nullptr;
  for (term* l = cdr(def); ispair(l); l = l->cdr) {
    if (rvk && ateq(car(l->car), a_tsup)) {
      tsup = cadr(l->car);
      continue;
    }
    sense = Tapp(PR(g), sense, l->car);
  }
  if (!rvk && !has_sn(sense)) {
    st name = Stcn(SR(g), {W, L"_", stem ? stem : L""});
    sense = Tapp(PR(g), sense, Cons(PR(g), A_t(PR(g), a_sn), Cons(PR(g), S_t(PR(g), SR(g), name), nullptr)));
  }
  sense = Tapp(PR(g), sense, reward);
  bool had = false;
  for (list* l = m->suplex; l && l->next; l = l->next->next) {
    if (std::wcscmp(l->s, W)) continue;
    had = true;
    auto* ss = static_cast<term*>(l->next->p);
    if (!tmember(sense, ss)) l->next->p = Cons(PR(g), sense, ss);
  }
  if (!had) m->suplex = pair(g, W, Cons(PR(g), sense, nullptr), m->suplex);
  if (rvk && tsup) {
    st v = Aterm_st(g, 0, SR(g), tsup);
    bool found = false;
    for (list* l = m->tsuplex; l && l->next; l = l->next->next)
      if (!std::wcscmp(l->s, W)) {
        found = true;
        l->next->p = Mklist(PR(g), v, static_cast<list*>(l->next->p));
      }
    if (!found) m->tsuplex = Mklist(PR(g), W, Mklist(PR(g), Mklist(PR(g), v, nullptr), m->tsuplex));
  }
  return 1;
}

term* suplook(sgh* g, cst word) {
  MorphSt* m = morphst(g);
  for (list* l = m ? m->suplex : nullptr; l && l->next; l = l->next->next)
    if (!std::wcscmp(l->s, word)) return static_cast<term*>(l->next->p);
  return nullptr;
}

list* tsuplook(sgh* g, cst word) {
  MorphSt* m = morphst(g);
  for (list* l = m ? m->tsuplex : nullptr; l && l->next; l = l->next->next)
    if (!std::wcscmp(l->s, word)) return static_cast<list*>(l->next->p);
  return nullptr;
}

// What supmorph took of the segment's regions for a word while the
// segment had no supplementary word, by the word and the byte region's
// free pointer modulo the cells' alignment (their padding depends on it).
// Such a call finds nothing; a later one with the same key is charged the
// same amounts instead of peeling the affixes again, so that the
// segment's storage, and with it where a parse too large for it stops,
// stays as it was.
struct SupCosts {
  struct Cost {
    long pt, st;
  };
  std::unordered_map<std::wstring, Cost> byword;
};

void free_wordcaches(MorphSt* m) {
  if (!m) return;
  delete m->supcosts;
  delete m->peels;
  free_anacache(m->analyses);
  m->supcosts = nullptr;
  m->peels = nullptr;
  m->analyses = nullptr;
}

namespace {

constexpr size_t kSupCostWords = 200000;  // a bound on the table; past it words are peeled

}  // namespace

list* supmorph(sgh* g, int pos, cst word) {
#ifdef QX_SRC_ES
  if (nomorph(g)) return xsupmorph(g, pos, word);
#endif
  MorphSt* m = morphst(g);
  if (!m || !word) return nullptr;
  std::wstring key;
  char* pt0 = nullptr;
  wchar_t* st0 = nullptr;
  if (!m->suplex) {
    key = region_key(g, word);
    if (m->supcosts) {
      auto it = m->supcosts->byword.find(key);
      if (it != m->supcosts->byword.end() && region_fits(g, it->second.pt, it->second.st)) {
        charge(g, PR(g)->free, it->second.pt, SR(g)->free, it->second.st);
        return nullptr;
      }
    }
    if (region_fits(g, 0, 0)) pt0 = PR(g)->free, st0 = SR(g)->free;
  }
  list* head = nullptr;
  list** tail = &head;
  // One candidate against the supplementary words.
  auto against_sup = [&](cst stem, list* affixes) {
#ifdef QX_SRC_EN
    if (!allinfl(affixes)) return;
#endif
    bool cap = qx_iswupper(stem[0]);
    st lc = cap ? Mdecap(SR(g), stem) : nullptr;
    for (list* l = m->suplex; l && l->next; l = l->next->next) {
      bool eq = (l->s[0] == stem[0] && !std::wcscmp(l->s, stem)) ||
                (cap && qx_iswlower(l->s[0]) && l->s[0] == lc[0] && !std::wcscmp(l->s, lc));
      if (!eq) continue;
      list* a = affixops(g, pos, affixes, l->s, static_cast<term*>(l->next->p), 1);
      *tail = a;
      while (*tail) tail = &(*tail)->next;
    }
  };
  const PeelCache::Entry* peeled = nullptr;
  if (m->peels) {
    auto it = m->peels->byword.find(region_key(g, word));
    if (it != m->peels->byword.end() && can_serve_peel(g, it->second)) peeled = &it->second;
  }
  if (peeled) {
    // The candidates are read where they are kept: the segment is charged
    // what making them anew would take, and each one's affixes are linked
    // here (the readings keep no pointer into them).
    charge(g, PR(g)->free, peeled->pt, SR(g)->free, peeled->st);
    std::vector<list> links(peeled->cands.size());
    for (size_t i = 0; i < peeled->cands.size(); ++i) {
      const PeelCache::Cand& c = peeled->cands[i];
      list* affixes = nullptr;
      if (c.parent >= 0) {
        links[i].p = const_cast<affix*>(c.a);
        links[i].next = peeled->cands[static_cast<size_t>(c.parent)].parent < 0 ? nullptr : &links[static_cast<size_t>(c.parent)];
        affixes = &links[i];
      }
      against_sup(c.stem.c_str(), affixes);
    }
  } else {
    list* cands = nullptr;
    list** ct = &cands;
    peelaffixes(g, pos, word, &ct);
    for (list* c = cands; c; c = c->next) {
      auto* w = static_cast<wordstruct*>(c->p);
      against_sup(w->stem, w->affixes);
    }
  }
  if (pt0 && !m->suplex && region_fits(g, 0, 0) && PR(g)->free >= pt0 && SR(g)->free >= st0) {
    if (!m->supcosts) m->supcosts = new (std::nothrow) SupCosts;
    if (m->supcosts && m->supcosts->byword.size() < kSupCostWords)
      m->supcosts->byword.emplace(std::move(key), SupCosts::Cost{PR(g)->free - pt0, SR(g)->free - st0});
  }
  return head;
}

void rplsense(sgh* g, term** sense, term* sn) {
  term* out = nullptr;
  for (term* l = *sense; ispair(l); l = l->cdr) out = Tapp(PR(g), out, ateq(car(l->car), a_sn) ? sn : l->car);
  *sense = out;
}

term* mknewsense(sgh* g, term* base, const affix* a, term* elems, int keep) {
  term* X = nullptr;
  for (term* l = base; ispair(l); l = l->cdr)
    if (ateq(car(l->car), a_sn)) X = cadr(l->car);
  if (!X) return nullptr;
  term* els = Tconc(PR(g), elems, nullptr);
  if (keep)
    for (term* l = base; ispair(l); l = l->cdr)
      if (isstring(l->car) || (isatom(l->car) && l->car->n >= a_vimperf && l->car->n <= a_possmk))
        els = Tapp(PR(g), els, l->car);
  term* T = S_t(PR(g), SR(g), affst(g, a));
  term* inner = a->kind == 0 ? Cons(PR(g), A_t(PR(g), a_pfx), Cons(PR(g), T, Cons(PR(g), X, els)))
                             : Cons(PR(g), A_t(PR(g), a_sfx), Cons(PR(g), X, Cons(PR(g), T, els)));
  return Cons(PR(g), A_t(PR(g), a_sn), Cons(PR(g), inner, nullptr));
}

int prmorf(sgh* g, const wordstruct* w) {
  if (!w) return Prs(g, "nil\n");
  Prst(g, w->stem);
  Prs(g, ":");
  bool first = true;
  for (const list* l = w->affixes; l; l = l->next) {
    if (!first) Prs(g, ",");
    first = false;
    Prs(g, " ");
    Prst(g, affst(g, static_cast<const affix*>(l->p)));
  }
  return Prs(g, "\n");
}

int prmorfl(sgh* g, const list* ws) {
  for (; ws; ws = ws->next) prmorf(g, static_cast<const wordstruct*>(ws->p));
  return Prs(g, "\n");
}

#ifdef QX_SRC_EN
int verb_adj(sgh* g, term* feas, term** out) {
  if (!amember(a_ed, feas)) return 0;
  *out = Cons(PR(g), A_t(PR(g), a_adj), nullptr);
  return 1;
}

// A complement slot element is an atom or a list headed by one.
int tranverb(term* frame) {
  bool obj = false;
  for (term* l = frame; ispair(l); l = l->cdr) {
    term* e = ispair(l->car) ? car(l->car) : l->car;
    if (ateq(e, a_p1)) return 0;
    if (ateq(e, a_obj) || ateq(e, a_obj1)) obj = true;
  }
  return obj;
}
#endif

}  // namespace qx
