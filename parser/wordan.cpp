// Word analysis of a segment: every word gets its word phrases from the
// morphology, from the attributes of a name marked up in the input, or a
// fallback reading, so that no word enters the chart without a reading.
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "base/atname.h"
#include "base/atom.h"
#include "base/feas.h"
#include "base/hash.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sexpr.h"
#include "base/sgh.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexset.h"
#include "morph/morph.h"
#include "morph/wordphrase.h"
#include "parser/parser.h"
#include "parser/pwchart.h"
#include "parser/pwords.h"
#include "parser/wordan.h"

namespace qx {

void addon(sgh* g, phrase* p) {
  if (p && p->rb >= 0 && p->rb <= kMaxWords) addwphrase(g, p);
}

// Compound (multiword) analyses are set aside for the multiword builder;
// the clitic words of every analysis are numbered from the same id, and the
// word leaves the largest id reached.
void wordreadings(sgh* g, int n, token* t, list* an) {
  Chart* c = wchart(g);
  int sense = 0, start = c->nextid, top = start;
  for (list* l = an; l && l->next; l = l->next->next) {
    term* ft = static_cast<term*>(l->next->p);
    if (ispair(car(ft))) {
      list* pair = Mklist(PR(g), l->s, Mklist(PR(g), ft, nullptr));
      list** at = &c->morl[n];
      while (*at) at = &(*at)->next;
      *at = pair;
      continue;
    }
    term* clitics = nullptr;
    phrase* p = wordphrase(g, 0, n, n - 1, n, ++sense, t, l->s, ft, &clitics, 1);
    if (!p) continue;
#ifdef QX_SRC_ES
    if (clitics) {
      int id = start;
      fillclitics(g, p, clitics, &id);
      if (id > top) top = id;
      continue;
    }
#endif
    addwphrase(g, p);
  }
  c->nextid = top;
}

namespace {

term* readterm(sgh* g, cst text) { return St_term(g, PR(g), SR(g), text); }

void countword(sgh* g, cst key, int* mode, const char* who) {
  CorpusStats* cs = g->corpus;
  ihnode* k = cs->counts ? ihlookup(key, cs->counts) : nullptr;
  if (cs->counts && ihinsert(key, k ? k->val + 1 : 1, cs->counts)) return;
  std::fprintf(stderr, "*** %s: Could not insert count.\n", who);
  *mode = 0;
}

// A word nothing analysed: recorded, logged, counted, and given one
// fallback reading.
void unknownword(sgh* g, int n, token* t) {
  Chart* c = wchart(g);
  if (t->type == wordtok && sgflag(g, SG_rvk)) {
    list** at = &c->unknown;
    while (*at) at = &(*at)->next;
    *at = Mklist(PR(g), t, nullptr);
  }
  str w = Mksts(&g->scratch, Stcat(SR(g), t->word, L"\n"));  // one write: lines never interleave
  pst(g)->sess.wordlog(w, std::strlen(w));
  CorpusStats* cs = g->corpus;
  if (cs && cs->lexstat && t->type == wordtok && cs->lexstat != 2 && !sgflag(g, SG_eterms)) {
    LexSession* ls = lexsession(g);
    if (!(ls && (inlexes(g, t->word, ls->mlexes) || inlexes(g, t->word, ls->alexes))))
      countword(g, Stcat(SR(g), t->word, L"<unk"), &cs->lexstat, "makelexstat");
  }
  cst sense = L"(propn notfnd)";
  if (sgflag(g, SG_uscmarkup) && std::wcschr(t->word, '_')) sense = t->word[0] == '_' ? L"(propn sgpl)" : L"(n sgpl)";
  addon(g, specwph(g, n, sense));
}

// Vocabulary gathering: counts the word tokens instead of parsing.
void vocabulary(sgh* g) {
  CorpusStats* cs = g->corpus;
  for (int n = 1; n <= cw_n(g) && cs->vocab; ++n) {
    token* t = cw_tok(g, n);
    if (t->type != wordtok) continue;
    ++cs->vocabwords;
    if (cs->vocabunk) {
      if (cmorph(g, n, t->word)) continue;
      ++cs->vocabunknown;
    }
    countword(g, t->word, &cs->vocab, "findvocab");
  }
}

}  // namespace

void wordanal(sgh* g) {
  Chart* c = wchart(g);
  if (g->corpus && g->corpus->vocab) {
    vocabulary(g);
    return;
  }
  for (int n = 1; n <= c->nwords; ++n) {
    token* t = c->wtok[n];
    if (!t) continue;
    if (t->type == numtok) {
      term* cl = nullptr;
      // "5%" is a measure as "5 por ciento" is: it can stand alone as the
      // amount of a change ("cayeron un 5%").
      size_t len = std::wcslen(t->word);
      bool pct = len > 1 && t->word[len - 1] == L'%';
      addon(g, wordphrase(g, 0, n, n - 1, n, 0, t, t->word,
                          readterm(g, pct ? L"(num obj sgpl meas percent advnoun)" : L"(num obj sgpl)"), &cl, 1));
    } else if (t->type == pntok) {
      markupname(g, n, t, cmorph);
    } else {
      wordreadings(g, n, t, t->type == littok ? morph(g, n, t->word) : cmorph(g, n, t->word));
    }
    if (!c->wphs[n]) unknownword(g, n, t);
  }
}

void supwords(sgh* g) {
  for (int n = 1; n <= cw_n(g); ++n) {
    token* t = cw_tok(g, n);
    int sense = length(*cw_wphs(g, n));
    for (list* l = supmorph(g, n, t->word); l && l->next; l = l->next->next) {
      term* cl = nullptr;
      phrase* p = wordphrase(g, 0, n, n - 1, n, ++sense, t, l->s, static_cast<term*>(l->next->p), &cl, 1);
      if (!p) continue;
      p->extra = aCons(PR(g), a_supportw, p->extra);
      addwphrase(g, p);
    }
  }
}

}  // namespace qx
