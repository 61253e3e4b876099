// Readings of a name marked up in the input: the markup's "lex" attribute
// gives whole analyses, "sem" (strict) and "type" (loose) a wanted part of
// speech and features that choose and extend the morphology's analyses.
#include <string>

#include "base/atname.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "morph/morph.h"
#include "morph/wordphrase.h"
#include "parser/pwchart.h"
#include "parser/pwords.h"
#include "parser/wordan.h"

namespace qx {

namespace {

// Parts of speech a "sem" or "type" value may open with.
const int kPoses[] = {a_noun, a_n,   a_propn,   a_pron, a_num,  a_v,    a_adj,    a_adv,
                      a_det,  a_prep, a_subconj, a_conj, a_qual, a_subinf, -1};

// An attribute of word n: from its own attribute text, else from the first
// opening "ch", "ne" or "pn" tag before it that carries the attribute.
st attribute(sgh* g, int n, token* t, cst name) {
  if (t->extra) return attval(g, name, t->extra);
  for (list* l = cw_after(g, n - 1); l; l = l->next) {
    token* k = static_cast<token*>(l->p);
    if (!k->tagname || !(weqs(k->tagname, "ch") || weqs(k->tagname, "ne") || weqs(k->tagname, "pn"))) continue;
    if (st v = attval(g, name, k->extra ? k->extra : k->word)) return v;
  }
  return nullptr;
}

st unescape(sgh* g, cst v) {
  std::wstring s(v);
  for (auto [from, to] : {std::pair{L"$$", L">"}, std::pair{L"~~", L"<"}})
    for (size_t at; (at = s.find(from)) != std::wstring::npos;) s.replace(at, 2, to);
  return Mkst(SR(g), s.c_str());
}

phrase* wph(sgh* g, int n, token* t, int sense, cst stem, term* ft) {
  term* cl = nullptr;
  return wordphrase(g, 0, n, n - 1, n, sense, t, stem, ft, &cl, 1);
}

void lexattr(sgh* g, int n, token* t, cst v) {
  list *lt = nullptr, *gt = nullptr;
  bsplitlexval(g, unescape(g, v), &lt, &gt);
  for (; lt; lt = lt->next) {
    phrase* p = wph(g, n, t, 0, t->word, St_term(g, PR(g), SR(g), Stcn(SR(g), {L"(", lt->s, L")"})));
    if (p && gt) p->head->tpart = gt->s;
    if (gt) gt = gt->next;
    addon(g, p);
  }
}

int posmatch(int pos, int want) {
  if (pos == want) return 1;
  return want == a_noun && (pos == a_n || pos == a_propn || pos == a_pron || pos == a_num);
}

void semattr(sgh* g, int n, token* t, cst v, int strict, analyser an) {
  term* l = St_lterm(g, PR(g), SR(g), v);
  int want = a_propn;
  term* feas = l;
  if (isatom(car(l)) && memintar(car(l)->n, kPoses)) {
    want = car(l)->n;
    feas = cdr(l);
  }
  int sense = 0, made = 0;
  cst nstem = nullptr;
  term* nft = nullptr;
  for (list* a = an(g, n, t->word); a && a->next && !(strict && made); a = a->next->next) {
    term* ft = static_cast<term*>(a->next->p);
    if (ispair(car(ft))) continue;
    int pos = t_a(car(ft));
    if (pos == a_n && !nft) {
      nstem = a->s;
      nft = ft;
    }
    if (posmatch(pos, want)) ft = Tconc(PR(g), ft, feas);
    else if (strict) continue;
    phrase* p = wph(g, n, t, ++sense, a->s, ft);
    if (p) made = 1;
    addon(g, p);
  }
  if (made) return;
  if (want != a_propn && want != a_noun) {
    addon(g, specwpht(g, n, aCons(PR(g), a_propn, nullptr)));
    return;
  }
  if (want == a_propn && strict && nft) {
    phrase* p = wph(g, n, t, sense + 1, nstem, Tconc(PR(g), nft, feas));
    addon(g, p);
    if (p) return;
  }
  addon(g, specwpht(g, n, aCons(PR(g), a_propn, feas)));
}

}  // namespace

void markupname(sgh* g, int n, token* t, analyser an) {
  if (st v = attribute(g, n, t, L"lex")) {
    lexattr(g, n, t, v);
  } else if (st s = attribute(g, n, t, L"sem")) {
    semattr(g, n, t, s, /*strict=*/1, an);
  } else if (st y = attribute(g, n, t, L"type")) {
    semattr(g, n, t, y, /*strict=*/0, an);
  } else {
    addon(g, specwph(g, n, L"(propn)"));
  }
}

}  // namespace qx
