// Multiword readings: the left and right parts of a sense head matched
// against the word phrases and punctuation of the chart, the assembled
// text, citation and sense term, and the element tests of the parts.
#include "morph/mwreading.h"

#include <cwchar>
#include <string>
#include <vector>

#include "base/atname.h"
#include "base/atom.h"
#include "base/chart.h"
#include "base/list.h"
#include "base/records.h"
#include "base/region.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "morph/semtype.h"
#include "morph/wordphrase.h"

namespace qx {

namespace {

constexpr int kLangEn = 5, kLangFr = 7;

// The text of an atom or string element; "" for anything else.
cst eltext(sgh* g, const term* e) {
  if (isatom(e)) return atint_st(g, e->n);
  if (isstring(e)) return e->s;
  return kEmpty;
}

bool eltext_is(sgh* g, const term* e, cst w) { return std::wcscmp(eltext(g, e), w) == 0; }

bool first_digit(cst s) { return s && qx_iswdigit(*s); }

bool ends_with(cst s, cst tail) {
  size_t n = std::wcslen(s), m = std::wcslen(tail);
  return n >= m && std::wcscmp(s + n - m, tail) == 0;
}

// The ordinal test of the number parts. The English-source library reads
// any digit-initial word in "th", "st" or "nd" as an ordinal.
bool ordinal(sgh* g, const wordframe* f) {
#ifdef QX_SRC_ES
  return isordnum(g, f);
#else
  if (ateq(car(f->senseterm), a_olnum)) return true;
  if (g->srclang != kLangEn || !first_digit(f->word)) return false;
  return ends_with(f->word, L"th") || ends_with(f->word, L"st") || ends_with(f->word, L"nd");
#endif
}

// One matched part, in the order it was matched.
struct Part {
  const term* e;
  token* punct;      // the punctuation token it matched, or null
  wordframe* f;      // the head of the first word phrase it matched
  term* sense;       // the matched sense term
  bool hyphen;       // a hyphen was passed over between it and the head side
};

// Matching state shared by both passes.
struct Match {
  sgh* g = nullptr;
  const feaset* sensefea = nullptr;
  MwReading* out = nullptr;
  int numkind = 0;
  std::vector<Part> parts;
};

// The punctuation test between two words: 1 the element matched the
// token, 0 go on to the word (a hyphen passed over sets *hyphen), -1
// refuse.
int punct_step(Match& m, const term* e, list* toks, bool prevpunct, bool* hyphen) {
  *hyphen = false;
  if (!toks || prevpunct) return 0;
  auto* u = static_cast<token*>(toks->p);
  if (ispair(e)) return -1;
  bool sep = u->type == septok || u->id == stok::lparen || u->id == stok::rparen;
  if (sep && u->word && std::wcscmp(eltext(m.g, e), u->word) == 0) {
    m.parts.push_back({e, u, nullptr, const_cast<term*>(e), false});
    return 1;
  }
  if (u->id != stok::hyphen) return -1;
  *hyphen = true;
  return 0;
}

bool word_step(Match& m, const term* e, list* wphs, bool hyphen) {
  term* sense = nullptr;
  if (!mwelmatch(m.g, const_cast<term*>(e), wphs, m.sensefea, &m.out->agree, &sense, &m.out->agreed, &m.numkind))
    return false;
  m.parts.push_back({e, nullptr, static_cast<phrase*>(wphs->p)->head, sense, hyphen});
  return true;
}

// Left parts, nearest first, from boundary lb leftwards.
bool left_pass(Match& m, const term* L, int* lb) {
  Chart& c = m.g->chart;
  int p = *lb;
  bool prevpunct = false;
  for (const term* l = L; ispair(l); l = cdr(l)) {
    bool hyphen = false;
    list* toks = (p >= 0 && p < kChartPos) ? c.after[p] : nullptr;
    int r = punct_step(m, car(l), toks, prevpunct, &hyphen);
    if (r < 0) return false;
    prevpunct = r == 1;
    if (prevpunct) continue;
    if (p < 1 || p >= kChartPos || !c.wphs[p] || !word_step(m, car(l), c.wphs[p], hyphen)) return false;
    p = static_cast<phrase*>(c.wphs[p]->p)->lb;
  }
  *lb = p;
  return true;
}

// Right parts, in order, from boundary rb rightwards; positions without
// word phrases are skipped.
bool right_pass(Match& m, const term* R, int* rb) {
  Chart& c = m.g->chart;
  int q = *rb;
  bool prevpunct = false;
  for (const term* l = R; ispair(l); l = cdr(l)) {
    bool hyphen = false;
    list* toks = (q >= 0 && q < kChartPos) ? c.after[q] : nullptr;
    int r = punct_step(m, car(l), toks, prevpunct, &hyphen);
    if (r < 0) return false;
    prevpunct = r == 1;
    if (prevpunct) continue;
    int w = q + 1;
    while (w <= c.nwords && w < kChartPos && !c.wphs[w]) ++w;
    if (w > c.nwords || w >= kChartPos || !word_step(m, car(l), c.wphs[w], hyphen)) return false;
    q = w;
  }
  *rb = q;
  return true;
}

// One part of the assembled stretch, in text order.
enum PieceKind { K_WORD, K_PUNCT, K_APOS };
struct Piece {
  cst text;         // surface text
  cst cit;          // citation text
  term* sense;
  const span* sp;
  PieceKind kind;
  bool hyphen;      // a hyphen token stands between it and the previous piece
};

bool is_propsg(sgh* g, const wordframe* f) {
  return feapos(&f->fea) == a_noun && Hasffea(g, &f->fea, a_propn) && Hasffea(g, &f->fea, a_sg);
}

Piece piece_of(sgh* g, const Part& p) {
  if (p.punct) return {p.punct->word, p.punct->word, p.sense, p.punct->sp, K_PUNCT, false};
  const term* e = p.e;
  wordframe* f = p.f;
  Piece r{f->word, eltext(g, e), p.sense, f->sp, K_WORD, false};
  if (eltext_is(g, e, L"aposts")) {
    r.cit = L"'s";
    r.kind = K_APOS;
  } else if (ispair(e) || ateq(e, a_num) || eltext_is(g, e, L"onum") || eltext_is(g, e, L"sgword") ||
             eltext_is(g, e, L"lcsgword")) {
    r.cit = is_propsg(g, f) ? f->cit : f->lcword;
  }
  return r;
}

// Text, citation, sense term and span of the whole stretch. Punctuation
// and the possessive "'s" join without blanks; with mwwordhyph two words
// across a hyphen join with "-".
void assemble(Match& m, size_t nleft, cst stem, token* tok) {
  sgh* g = m.g;
  std::vector<Piece> pcs;
  for (size_t i = nleft; i-- > 0;) pcs.push_back(piece_of(g, m.parts[i]));
  pcs.push_back({tok->word, stem, S_t(PR(g), SR(g), stem), tok->sp, K_WORD, false});
  // A left part's hyphen stands after it, a right part's before it.
  for (size_t i = 0; i < nleft; ++i) pcs[nleft - i].hyphen = m.parts[i].hyphen;
  for (size_t i = nleft; i < m.parts.size(); ++i) {
    pcs.push_back(piece_of(g, m.parts[i]));
    pcs.back().hyphen = m.parts[i].hyphen;
  }
  std::wstring text, cit;
  term* senses = nullptr;
  bool hyph = sgflag(g, SG_mwwordhyph);
  for (size_t i = 0; i < pcs.size(); ++i) {
    const Piece& p = pcs[i];
    if (i > 0) {
      bool tight = p.kind != K_WORD || pcs[i - 1].kind == K_PUNCT;
      cst sep = tight ? L"" : (hyph && p.hyphen) ? L"-" : L" ";
      text += sep;
      cit += tight ? L"" : L" ";
    }
    text += p.text ? p.text : L"";
    cit += p.cit ? p.cit : L"";
    senses = Adterm(PR(g), senses, p.sense);
  }
  MwReading* o = m.out;
  o->text = Mkst(SR(g), text.c_str());
  o->lctext = Mdecap(SR(g), o->text);
  o->cit = Mkst(SR(g), cit.c_str());
  o->senseterm = senses;
  const span* a = pcs.front().sp;
  const span* b = pcs.back().sp;
  if (a && b) {
    span* s = rnew<span>(PR(g));
    *s = {a->sline, a->scol, b->eline, b->ecol};
    o->sp = s;
  }
}

}  // namespace

int mwreading(sgh* g, const term* head, cst stem, token* tok, int lb, int rb, const feaset* sensefea,
              MwReading* out) {
  const term* L = cadr(head);
  const term* R = car(cddr(head));
  if ((L && !ispair(L)) || (R && !ispair(R))) return 0;
  *out = MwReading{};
  for (uint32_t& w : out->agree.w) w = ~0u;
  Match m;
  m.g = g;
  m.sensefea = sensefea;
  m.out = out;
  int l = lb, r = rb;
  if (!left_pass(m, L, &l)) return 0;
  size_t nleft = m.parts.size();
  if (!right_pass(m, R, &r)) return 0;
  out->lb = l;
  out->rb = r;
  assemble(m, nleft, stem, tok);
  return 1;
}

int mwelmatch(sgh* g, term* e, list* wphs, const feaset* sensefea, feaset* agree, term** matched, int* agreed,
              int* numkind) {
  if (!wphs) return 0;
  if (ispair(e)) {
    for (list* l = wphs; l; l = l->next) {
      auto* p = static_cast<phrase*>(l->p);
      if (p->lmods || p->rmods) return 0;
    }
    const term* x = cadr(e);
    if (ateq(car(e), a_aj)) {
      for (list* l = wphs; l; l = l->next) {
        auto* p = static_cast<phrase*>(l->p);
        wordframe* f = p->head;
        int pos = feapos(&p->fea);
        bool adjlike = pos == a_adj || pos == a_det ||
                       (pos == a_verb && (Hasffea(g, &p->fea, a_ving) || Hasffea(g, &p->fea, a_ven)));
        if (!adjlike || !f->hcit || std::wcscmp(f->hcit, eltext(g, x)) != 0) continue;
        for (int i = 0; i < kFeaWords; ++i) agree->w[i] &= p->fea.w[i];
        *matched = f->senseterm;
        *agreed = 1;
        return 1;
      }
      return 0;
    }
    if (ateq(car(e), a_st)) {
      for (list* l = wphs; l; l = l->next) {
        auto* p = static_cast<phrase*>(l->p);
        // The phrase's types: its extra terms, then its citation.
        term* types = Tapp(PR(g), p->extra, S_t(PR(g), SR(g), p->head->cit));
        if (!tisa(g, types, x)) continue;
        *matched = p->head->senseterm;
        return 1;
      }
    }
    return 0;
  }
  wordframe* f = static_cast<phrase*>(wphs->p)->head;
  cst x = eltext(g, e);
  bool ok = (f->word && std::wcscmp(x, f->word) == 0) || (f->lcword && std::wcscmp(x, f->lcword) == 0);
  if (!ok && ateq(e, a_num)) ok = oknummatch(g, f, sensefea, numkind);
#ifdef QX_SRC_ES
  if (!ok && ateq(e, a_onum)) ok = okonummatch(g, f);
  if (!ok && g->srclang == kLangFr && f->word)
    for (list* v = specdecap(g, f->word, f->lcword ? f->lcword : f->word); v && !ok; v = v->next)
      ok = std::wcscmp(x, v->s) == 0;
#endif
  if (ok) *matched = f->senseterm;
  return ok ? 1 : 0;
}

int oknummatch(sgh* g, const wordframe* f, const feaset* sensefea, int* numkind) {
  // An ordinal is never a number part.
  if (feapos(&f->fea) != a_noun || ordinal(g, f)) return 0;
  int kind;
  cst w = f->word ? f->word : kEmpty;
  if (Hasffea(g, &f->fea, a_num)) {
    kind = w[0] == L'$' ? 3 : ends_with(w, L"%") ? 2 : 1;
    if (kind == 1 && g->srclang == kLangEn && !Hasffea(g, &f->fea, a_sg)) return 0;
  } else {
    if (!istimenum(g, w) || !(Hasffea(g, sensefea, a_tm) || Hasffea(g, sensefea, a_tma))) return 0;
    kind = 4;
  }
  if (*numkind > 0 && *numkind != kind) return 0;
  *numkind = kind;
  return 1;
}

int okonummatch(sgh* g, const wordframe* f) { return feapos(&f->fea) == a_noun && isordnum(g, f); }

int isordnum(sgh* g, const wordframe* f) {
  if (ateq(car(f->senseterm), a_olnum)) return 1;
  if (g->srclang != kLangEn || !Hasffea(g, &f->fea, a_num) || !first_digit(f->cit)) return 0;
  for (cst t : {L"th", L"st", L"rd", L"nd"})
    if (ends_with(f->cit, t)) return 1;
  return 0;
}

int istimenum(sgh* g, cst text) {
  if (!text || !qx_iswdigit(*text)) return 0;
  for (cst p = text + 1; *p; ++p)
    if (!qx_iswdigit(*p) && *p != L':') return 0;
  return 1;
}

}  // namespace qx
