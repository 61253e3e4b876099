// The Spanish verb's complement fillers (entries of the filler table) and
// the short readers they share. A filler answers 1 to accept a fill and 0
// to reject it; it changes only the two working feature sets and the cost.
#pragma once

#include <cstdint>
#include <cwchar>
#include <initializer_list>
#include <vector>

#include "base/chart.h"
#include "base/feas.h"
#include "base/records.h"
#include "base/sgh.h"
#include "base/tokrec.h"
#include "base/types.h"
#include "base/wstr.h"
#include "grammar_es/esrules.h"  // agreement and raising
#include "parser/access.h"
#include "parser/parser.h"

namespace qx {

FillSig subjfun;
FillSig forsubjfun;

FillSig iobjfun;
FillSig vdatfun;
FillSig procliticfun;
FillSig auxcompfun;
FillSig vprepfun;
FillSig vadvfun;
FillSig vsubconjfun;
FillSig vrelfun;
FillSig vcommentfun;
FillSig vfvpfun;
FillSig vfortofun;
FillSig vextrafun;
FillSig vsothatfun;
FillSig vcomparfun;
FillSig vnfvpfun;
// Nominal and adjectival adjuncts: vocative, determiner of a verb phrase
// used as a noun, noun before a participle, predicative adjectives.
FillSig vvocfun;
FillSig vdetfun;
FillSig vnounfun;
FillSig vadjpfun;
FillSig vadjfun;
FillSig compfun;
FillSig predfun;
FillSig objfun;

extern const wchar_t* const subjprefwds[];
extern const wchar_t* const compenvbs[];
extern const wchar_t* const oblobjvbs[];
extern const wchar_t* const prepwds[];
extern const wchar_t* const properspronwds[];
extern const wchar_t* const obliobjvbs[];
extern const wchar_t* const advnounwds[];
extern const wchar_t* const whs[];
extern const wchar_t* const hpronwds[];
extern const wchar_t* const indefprons[];
extern const wchar_t* const sbjncvbs[];
extern const wchar_t* const motionvbs[];

namespace vf {

inline constexpr int kComma = stok::comma;

inline bool weq(cst a, cst b) { return a && b && *a == *b && std::wcscmp(a, b) == 0; }
inline bool has(sgh* g, const feaset* f, int a) { return f && Hasffea(g, f, a); }
inline bool ph(sgh* g, const phrase* p, int a) { return p && Hasffea(g, &p->fea, a); }
inline int pos(const phrase* p) { return p ? feapos(&p->fea) : -1; }
inline int fpos(const feaset* f) { return feapos(f); }
inline cst cite(const phrase* p) { return p && p->head ? p->head->cit : nullptr; }
inline cst sense(const phrase* p) { return p && p->head ? p->head->sense : nullptr; }
inline bool citeis(const phrase* p, cst w) { return weq(cite(p), w); }
inline bool citein(const phrase* p, std::initializer_list<cst> ws) {
  for (cst w : ws)
    if (citeis(p, w)) return true;
  return false;
}
bool citelist(const phrase* p, const wchar_t* const* l);

// A constant word list (ended by "" or a null) hashed once, asked by lower
// case as lmemstar asks it. Made at the list's first use and never changed
// after, so every thread reads it without a table of its own.
class Citeset {
 public:
  explicit Citeset(const wchar_t* const* rows);
  bool has(cst s) const {
    unsigned c = static_cast<unsigned>(s[0]);
    if (c < 256 && !(firsts_[c / 64] >> (c % 64) & 1)) return false;
    unsigned b = lead(s);
    return (leads_[b / 64] >> (b % 64) & 1) && find(s);  // most words asked are in no list
  }

 private:
  static constexpr unsigned kLeadBits = 1024;
  // Ltlower without the call for the letters of ASCII (no special case there).
  static int fold(wchar_t c) { return c < 0x80 ? (c >= L'A' && c <= L'Z' ? c + 32 : c) : Ltlower(c); }
  static unsigned lead(cst s) {
    unsigned c0 = static_cast<unsigned>(fold(s[0]));
    unsigned c1 = c0 ? static_cast<unsigned>(fold(s[1])) : 0;
    return (c0 * 31u + c1) % kLeadBits;
  }
  static unsigned hash(cst s);
  bool find(cst s) const;

  std::vector<cst> rows_;
  std::vector<int> slots_;  // row index + 1, 0 empty
  unsigned mask_ = 0;
  uint64_t leads_[kLeadBits / 64] = {};
  uint64_t firsts_[4] = {};  // the characters below 256 that fold to a row's first
};

// lmemstar(s, L) for a list of static storage, hashed once.
template <const wchar_t* const* L>
bool inlist(cst s) {
  static const Citeset set(L);
  return s && set.has(s);
}
// The same as citelist(p, L), by that one table.
template <const wchar_t* const* L>
bool citelist(const phrase* p) {
  return inlist<L>(cite(p));
}
inline bool senseis(const phrase* p, cst w) { return weq(sense(p), w); }

// Word k's lower-case text (null outside 1..N).
cst lcword(sgh* g, int k);
// The word before / after p's head word (0 when there is none).
int wbefore(sgh* g, const phrase* p);
int wafter(sgh* g, const phrase* p);
// A reading of the word before / after p's head word with pos and f.
bool befpf(sgh* g, const phrase* p, int pos, int f);
bool aftpf(sgh* g, const phrase* p, int pos, int f);
// The word that ends at p's left boundary, lower-cased, equals w.
bool prevword(sgh* g, phrase* p, cst w);
bool prevwordin(sgh* g, phrase* p, const wchar_t* const* l);
template <const wchar_t* const* L>
bool prevwordin(sgh* g, phrase* p) {
  st x = nullptr;
  return p && Hasprevword(g, p, &x) && inlist<L>(x);
}
// A comma after the word that ends at p's left boundary.
bool commabefore(sgh* g, const phrase* p);
// The leftmost left modifier of p is in slot s.
bool firstlmodin(const phrase* p, int s);
// The right modifier nearest p's head is in slot s.
bool firstrmodin(const phrase* p, int s);
bool isa(sgh* g, const phrase* p, cst type);
// p is of type, one of the analysis's marks of a form read as two or three
// of noun, verb and adjective ("adjverb", "nounverb", "adjnounverb"), and
// no coordination: the mark is of one word, which a coordination of words
// takes from its conjuncts without being such a form.
bool formmix(sgh* g, const phrase* p, cst type);
// p is of any of the three.
bool formmix(sgh* g, const phrase* p);
// p's citation holds a space, "-" or "/" (a compound or multiword).
bool compound_cite(const phrase* p);
// F's right objprep modifier with option wh is a verb whose left subject
// (option n) has wh and sg: a comparison with "de lo que".
bool whsubj_objprep(sgh* g, const phrase* F);

// One fill under consideration: F fills a slot of H (R: F stands right),
// f and h their working features, P the punctuation kind, O the option.
struct Fillctx {
  sgh* g = nullptr;
  bool R = false;
  int P = 0, O = 0, oblig = 0;
  slot* sl = nullptr;
  term* otest = nullptr;
  phrase *F = nullptr, *H = nullptr;
  feaset *f = nullptr, *h = nullptr;
  list **lmods = nullptr, **rmods = nullptr, **added = nullptr;
  double* cost = nullptr;
  bool fh(int a) const { return has(g, f, a); }
  bool hh(int a) const { return has(g, h, a); }
};

}  // namespace vf
}  // namespace qx
