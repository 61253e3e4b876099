// The lexical-transfer walk: target features and then the target term of
// every node, found through the word's own transfer part, the number and
// date terms, or the session's transfer lexicons in order.
#include <cwchar>

#include "base/atname.h"
#include "base/list.h"
#include "base/records.h"
#include "base/region.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/storage.h"
#include "base/term.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/morph.h"
#include "transfer/tfatoms.h"
#include "transfer/tfeas.h"
#include "transfer/tgen.h"
#include "transfer/thooks.h"
#include "transfer/tlex.h"
#include "transfer/tlexpriv.h"
#include "transfer/tnode.h"

namespace qx {

namespace {

// ---- Lexicon probes ----

// Parts of key in one lexicon, with the supplement's transfer parts first
// when the switch is on (asked again with a lower-case first letter).
list* lex_parts(sgh* g, cst key, lexicon* lex) {
  list* v = llooklex(g, key, lex);
  if (!usesup_on(g)) return v;
  list* sup = tsuplook(g, key);
  if (!sup && !v && key[0]) {
    st lc = Mkst(SR(g), key);
    lc[0] = static_cast<wchar_t>(Ltlower(lc[0]));
    sup = tsuplook(g, lc);
  }
  return sup ? Conc(PR(g), sup, v) : v;
}

// A multiword key as lexicons store it: each blank escaped (300 at most).
st escape_key(sgh* g, cst key) {
  wchar_t buf[301];
  size_t n = 0;
  for (cst p = key; *p && n < 300; ++p) {
    if (*p == L' ') {
      if (n + 2 > 300) break;
      buf[n++] = L'\\';
    }
    buf[n++] = *p;
  }
  buf[n] = 0;
  return Mkst(SR(g), buf);
}

list* tlexes(sgh* g) {
  LexSession* ls = lexsession(g);
  return ls ? ls->tlexes : nullptr;
}

// The group of the first part of parts whose sense is sense, or null.
term* match_parts(sgh* g, phrase* ph, list* parts, cst sense, transres* r) {
  for (list* l = parts; l; l = l->next) {
    cst text = l->s;
    term* s = nullptr;
    if (!Sdt_to_term(g, PR(g), SR(g), &text, &s, 0, 1, 1)) continue;
    if (std::wcscmp(part_sense(g, s), sense)) continue;
    if (term* grp = get_targ_list(g, ph, text, r)) return grp;
  }
  return nullptr;
}

// The same from the parts the session keeps.
term* match_kept(sgh* g, phrase* ph, const LexPart* parts, size_t n, cst sense, transres* r) {
  for (size_t i = 0; i < n; ++i) {
    if (!parts[i].sense || std::wcscmp(parts[i].sense, sense)) continue;
    if (term* grp = get_targ_list(g, ph, parts[i].text + parts[i].rest, r)) return grp;
  }
  return nullptr;
}

// One lexicon's group through the kept parts (the supplement's parts come
// first when it is on, so then the lexicon is asked): 1 with *grp set, 0
// when it has none, -1 when the parts cannot be kept.
int kept_group(sgh* g, phrase* ph, cst key, st* escaped, lexicon* lex, cst sense, transres* r, term** grp) {
  if (usesup_on(g)) return -1;
  const LexPart* parts = nullptr;
  size_t n = 0;
  int found = kept_parts(g, *escaped ? *escaped : key, lex, &parts, &n);
  if (!found && !*escaped && std::wcschr(key, L' ')) {
    *escaped = escape_key(g, key);
    found = kept_parts(g, *escaped, lex, &parts, &n);
  }
  if (found < 0) return -1;
  *grp = found ? match_kept(g, ph, parts, n, sense, r) : nullptr;
  return *grp != nullptr;
}

// The group from the transfer lexicons in order; null when none applies.
// *stopped is set when storage ran out before a probe.
term* search_lexicons(sgh* g, phrase* ph, cst key, cst sense, transres* r, int* stopped) {
  st escaped = nullptr;
  for (list* l = tlexes(g); l; l = l->next) {
    if (!okstor(g)) {
      *stopped = 1;
      return nullptr;
    }
    auto* lex = static_cast<lexicon*>(l->p);
    term* grp = nullptr;
    int k = kept_group(g, ph, key, &escaped, lex, sense, r, &grp);
    if (k > 0) return grp;
    if (k == 0) continue;
    list* v = lex_parts(g, escaped ? escaped : key, lex);
    if (!v && !escaped && std::wcschr(key, L' ')) {
      escaped = escape_key(g, key);
      v = lex_parts(g, escaped, lex);
    }
    if (term* grp = match_parts(g, ph, v, sense, r)) return grp;
  }
  return nullptr;
}

// Items after the target term: xf members to xfeatures, the rest to
// actions, each pushed on the front.
void take_items(sgh* g, term* items, transres* r) {
  for (term* i = items; ispair(i); i = i->cdr) {
    term* it = i->car;
    if (ispair(it) && isname(g, it->car, L"xf")) {
      for (term* f = it->cdr; ispair(f); f = f->cdr) r->xfeatures = Cons(PR(g), f->car, r->xfeatures);
    } else {
      r->actions = Cons(PR(g), it, r->actions);
    }
  }
}

// S_t reads a backslash as an escape: a source word (a path) keeps its own.
cst escape_backslashes(sgh* g, cst word) {
  if (!std::wcschr(word, L'\\')) return word;
  std::wstring e;
  for (cst p = word; *p; ++p) {
    if (*p == L'\\') e += L'\\';
    e += *p;
  }
  return Mkst(SR(g), e.c_str());
}

// The English tokenizer names the clitics "'s" and "'d" by words of its
// own; unfound, they are written as the source wrote them.
cst written_contraction(cst word) {
  if (!std::wcscmp(word, L"aposts")) return L"'s";
  if (!std::wcscmp(word, L"apostd")) return L"'d";
  return word;
}

// Unfound: the source word as a string term; with no transfer lexicons at
// all a lone bracket gets no term.
void set_unfound(sgh* g, transres* r, wordframe* w, int nolexicons) {
  r->unfound = 1;
  r->prefix[0] = r->suffix[0] = 0;
  cst word = w && w->word ? w->word : L"";
  if (!kSpanishSource) word = written_contraction(word);
  if (nolexicons && (!std::wcscmp(word, L"(") || !std::wcscmp(word, L")")))
    r->term = nullptr;
  else
    r->term = S_t(PR(g), SR(g), escape_backslashes(g, word));
}

// A source citation form of 1 or $1, or one beginning so before a point.
int is_one(cst c) {
  if (c[0] == L'$') ++c;
  return c[0] == L'1' && (!c[1] || c[1] == L'.');
}

// No daughter other than the node has a citation form other than one.
int single_mod(tnode* n) {
  for (list* l = n->daughters; l; l = l->next) {
    auto* d = static_cast<tnode*>(l->p);
    if (d == n || !d->source || !d->source->head) continue;
    cst c = d->source->head->cit ? d->source->head->cit : L"";
    if (!is_one(c)) return 0;
  }
  return 1;
}

// Numbers and dates: 1 when the sense term decided the result.
int number_or_date(sgh* g, tnode* n, term* s, transres* r) {
  int k = get_num_type(g, n->source, s);
  if (numswitch_on(g) && (k == a_num || k == a_lnum || k == a_olnum)) {
    int one = 0;
    r->term = gen_num(g, s, k, &one);
    if (one && single_mod(n)) {
      term* p = feapair(n->features, tf_Number);
      if (p)
        irplacd(p, A_t(PR(g), a_sg));
      else
        pushfea(g, n, tf_Number, A_t(PR(g), a_sg));
    }
    return 1;
  }
  if (dateswitch_on(g) && k == a_date) {
    r->term = s;
    return 1;
  }
  return 0;
}

// Affixed words go to the target module's attach_fixes from English into
// French and from Spanish into English, unless the subject area "testfix"
// is active.
int module_fixes(sgh* g) {
  if (!(g->srclang == 5 && g->tgtlang == 7) && !(g->srclang == 21 && g->tgtlang == 5)) return 0;
  for (list* l = g->subjareas; l; l = l->next)
    if (l->s && !std::wcscmp(l->s, L"testfix")) return 0;
  return 1;
}

void succeed(sgh* g, wordframe* w, phrase* ph, term* grp, transres* r) {
  r->term = car(grp);
  take_items(g, cdr(grp), r);
  if (w->senseterm) r->term = subst_vars(g, ph, r->term);
}

}  // namespace

transres* mktransres(sgh* g) {
  auto* r = static_cast<transres*>(balloc(PR(g), sizeof(transres), alignof(transres)));
  inittrans(g, r, nullptr, nullptr, nullptr);
  return r;
}

void inittrans(sgh*, transres* r, term* t, term* xf, term* actions) {
  r->unfound = 0;
  r->term = t;
  r->sense = emptyst();
  r->prefix[0] = r->suffix[0] = 0;
  r->foundsense = nullptr;
  r->xfeatures = xf;
  r->actions = actions;
}

int get_num_type(sgh* g, phrase* ph, term* s) {
  if (ispair(s)) return isatom(s->car) ? s->car->n : -1;
  if (!s || !ph || phpos(ph) != a_noun || !hasfea(g, ph, L"num")) return -1;
  cst text = Aterm_st(g, 1, SR(g), s);
  if (!text) return -1;
  if (qx_iswdigit(text[0])) return a_num;
  if (text[0] == L'$' && qx_iswdigit(text[1])) return a_special;
  return -1;
}

void lookup(sgh* g, tnode* n, transres* r) {
  phrase* ph = n->source;
  wordframe* w = ph ? ph->head : nullptr;
  if (!w) {
    set_unfound(g, r, nullptr, 0);
    return;
  }
  // A word's own part decides when one of its groups applies; when none
  // does the lexicons are asked, so that the word is not left without a term.
  if (w->tpart) {
    if (term* grp = get_targ_list(g, ph, w->tpart, r)) {
      succeed(g, w, ph, grp, r);
      return;
    }
  }
  if (w->senseterm && number_or_date(g, n, w->senseterm, r)) return;
  r->prefix[0] = r->suffix[0] = 0;
  st fsense = emptyst(), base = emptyst();
  xtrct_fx(g, ph, &fsense, &base, r);
  cst key = base && *base ? base : (w->hcit ? w->hcit : L"");
  cst sense = fsense && *fsense ? fsense : (w->sense ? w->sense : L"");
  if (!tlexes(g)) {
    set_unfound(g, r, w, 1);
    return;
  }
  int stopped = 0;
  term* grp = search_lexicons(g, ph, key, sense, r, &stopped);
  if (stopped) return;
  if (grp)
    succeed(g, w, ph, grp, r);
  else
    set_unfound(g, r, w, 0);
}

void tranword(sgh* g, tnode* n) {
  transres* r = mktransres(g);
  lookup(g, n, r);
  if (!okstor(g)) return;
  if (ispair(r->term) && ateq(cadr(r->term), a_mf)) r->xfeatures = Cons(PR(g), cadr(r->term), r->xfeatures);
#ifndef QX_SRC_ES
  for (term* a = r->actions; ispair(a); a = a->cdr)
    if (ispair(a->car) && isname(g, a->car->car, L"Paradigm"))
      n->features = Cons(PR(g), iCons(PR(g), tf_Paradigm, cadr(a->car)), n->features);
#endif
  term* t = regroup_term(g, mrph_feas(g, r->term, n->features));
  r->term = n->term = t;
  n->xfeatures = r->xfeatures;
  n->unfound = r->unfound;
  if (r->prefix[0] || r->suffix[0]) {
    if (module_fixes(g)) {
      thooks(g).attach_fixes(g, r, n->features);
      n->term = r->term;
    }
    // Affixes the module did not take keep the source word.
    if (r->prefix[0] || r->suffix[0]) prepare_fixes(g, n, r->foundsense);
  }
  st text = t ? Aterm_st(g, 1, SR(g), t) : nullptr;
  if (text && !std::wcscmp(text, L"0") && !ateq(feaval(n->features, tf_NType), a_num))
    pushfea(g, n, tf_IsZero, A_t(PR(g), a_T));
#ifndef QX_SRC_ES
  if (n->slot == a_iobj && phpos(n->source) == a_prep &&
      !ateq(feaval(n->features, tf_IsCoord), a_T))
    n->term = Int_t(PR(g), 0);
#endif
  wordframe* w = n->source ? n->source->head : nullptr;
  if (w && phpos(n->source) == a_special && n->slot == a_nposs) n->term = Int_t(PR(g), 0);
  if (w && w->word && w->word[0]) {
    cst s = w->sense ? w->sense : L"";
    if (!Lizupper(s[0] & 0xff) && std::wcscmp(w->word, L"I")) {
      int initial = n->daughters && n->daughters->p == n && n->source->lb == 0;
      n->capcode = cap_info(g, n->source, initial);
    }
  }
  n->sense = r->sense;
  n->actions = r->actions;
}

int tran(sgh* g, phrase* ph, term* mfeas, tnode* n, list* topcell) {
  (void)ph;
  if (!okstor(g)) return 0;
  n->features = target_features(g, topcell, n, mfeas);
  tranword(g, n);
  if (!okstor(g)) return 0;
#ifdef QX_SRC_ES
  if (n->unfound) {
    term* p = feapair(n->features, tf_SSem);
    term* notfnd = A_t(PR(g), a_notfnd);
    if (!p)
      pushfea(g, n, tf_SSem, Cons(PR(g), notfnd, nullptr));
    else if (!amember(notfnd->n, icdr(p)))
      irplacd(p, Cons(PR(g), notfnd, icdr(p)));
  }
#endif
  for (list* l = n->daughters; l; l = l->next) {
    auto* d = static_cast<tnode*>(l->p);
    if (d == n) continue;
    if (!tran(g, d->source, n->features, d, topcell)) return 0;
  }
  return 1;
}

}  // namespace qx
