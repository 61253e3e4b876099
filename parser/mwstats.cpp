// Corpus statistics of the multiword builder: the console counts the
// capitalised sequences or the analysed words of a corpus instead of
// parsing it.
#include <cstdio>
#include <string>

#include "base/atname.h"
#include "base/feas.h"
#include "base/hash.h"
#include "base/list.h"
#include "base/records.h"
#include "base/wstr.h"
#include "lexicon/lexset.h"
#include "morph/morph.h"
#include "parser/multiword.h"
#include "parser/access.h"
#include "parser/parser.h"
#include "parser/pwchart.h"
#include "parser/filltest.h"
#include "parser/pwords.h"
#include "base/sgh.h"
#include "base/tokrec.h"

namespace qx {

namespace {


// Adds 1 to the text's count; on failure reports, switches the statistics
// off and answers 0.
int countup(sgh* g, cst text, const char* who) {
  CorpusStats* cs = g->corpus;
  // A text not yet in the table starts at 1, a known one gets its old value plus 1; without a
  // table this goes straight to the failure report.
  ihnode* n = cs->counts ? ihlookup(text, cs->counts) : nullptr;
  if (cs->counts && ihinsert(text, n ? n->val + 1 : 1, cs->counts)) return 1;
  std::fprintf(stderr, "*** %s: Could not insert count.\n", who);
  cs->on = 0;
  return 0;
}

int inlex(sgh* g, cst s) { return inlexes(g, s, g->corpus->lexes); }

int littleword(sgh* g, int p) {
  token* t = cw_tok(g, p);
  return t && t->lcword && memstar(t->lcword, name_littlewords());
}

// Extends the sequence starting at p; answers its last word, text in *s.
int extend(sgh* g, int p, std::wstring* s) {
  // Tries the next word directly, then across one little word, then across two. The bounds keep
  // every look-ahead within the segment: with n = 4 and q = 2, position q + 2 = 4 may be read, but
  // the last case needs q <= 1.
  int n = cw_n(g), q = p;
  cst a, b, c;
  st w;
  while (q < n) {
    if (okmidcaps(g, q, &a) && okcapel(g, q + 1, &w)) {
      *s += a;
      *s += w;
      q += 1;
    } else if (q <= n - 2 && littleword(g, q + 1) && okmidlcaps(g, q, nullptr, &a) && okcapel(g, q + 2, &w) &&
               okmidcaps(g, q + 1, &b)) {
      *s = *s + a + cw_tok(g, q + 1)->word + b + w;
      q += 2;
    } else if (q <= n - 3 && littleword(g, q + 1) && littleword(g, q + 2) && okmidlcaps(g, q, nullptr, &a) &&
               okmidlcaps(g, q + 1, nullptr, &b) && okcapel(g, q + 3, &w) && okmidcaps(g, q + 2, &c)) {
      *s = *s + a + cw_tok(g, q + 1)->word + b + cw_tok(g, q + 2)->word + c + w;
      q += 3;
    } else {
      break;
    }
  }
  return q;
}

// One pronoun, preposition, adverb or determiner reading is enough to reject the first word; so is
// having no noun or adjective reading, which covers an empty list.
int badfirst(sgh* g) {
  int noun = 0, adj = 0;
  for (list* l = *cw_wphs(g, 1); l; l = l->next) {
    phrase* r = ph(l);
    int pos = feapos(&r->fea);
    if (pos == a_noun && Hasffea(g, &r->fea, a_pron)) return 1;
    if (pos == a_prep || pos == a_adv || pos == a_det) return 1;
    noun |= pos == a_noun;
    adj |= pos == a_adj;
  }
  return !noun && !adj;
}

}  // namespace

int capseqs(sgh* g) {
  Chart* c = wchart(g);
  if (!c->lcseg) return 0;
  for (int p = 1; p <= c->nwords && g->corpus->on;) {
    st w;
    int out;
    if (!okcapel(g, p, &w) || !okprecaps(g, p - 1, &out)) {
      ++p;
      continue;
    }
    std::wstring s = w;
    int q = extend(g, p, &s);
    int one = q == p;
    // Under setting 2 single words are passed over and only longer sequences are counted.
    if (one && g->corpus->capseq == 2) {
      p = q + 1;
      continue;
    }
    int skip = p == 1 ? one || badfirst(g) : 0;
    if (p > 1) {
      st lc = Uncapitalize(SR(g), s.c_str());
      cst last = cw_tok(g, q)->word;
      // Past the first word, a sequence is left out if the lexicons have it as written or
      // uncapitalised, or if its last word ends in "s" and cmorph analyses it.
      skip = inlex(g, s.c_str()) || inlex(g, lc) || (lastchar(last) == 's' && cmorph(g, q, last));
    }
    // A rejected sequence moves on by one word only, so its tail can still count: after rejecting
    // 2 to 4 the search resumes at 3. A counted one is passed whole.
    if (skip) {
      ++p;
      continue;
    }
    if (!countup(g, s.c_str(), "capseq")) return 0;
    p = q + 1;
  }
  return 0;
}

int unknownwords(sgh* g) {
  Chart* c = wchart(g);
  for (int p = 1; p <= c->nwords && g->corpus->on; ++p) {
    list* l = c->wphs[p];
    if (!l) continue;
    if (g->corpus->unknown == 2 && Wordpf(g, p, a_noun, a_propn)) continue;
    int counts = 0;
    phrase* last = nullptr;
    for (; l; l = l->next) {
      phrase* r = ph(l);
      // One reading that is neither a numeral noun nor marked notfnd makes the word count; the
      // citation form is then taken from the last reading in the list, whichever that is.
      if (!(feapos(&r->fea) == a_noun && Hasffea(g, &r->fea, a_num)) && !Isa0(g, r, L"notfnd")) counts = 1;
      last = r;
    }
    if (!counts) continue;
    cst cit = last->head->cit;
    if (!cit) continue;
    int changed = 0;
    st lc = Decapitalize(SR(g), cit, &changed);
    // The decapitalised form is looked up only if it differs from the citation form; a hit on
    // either means the word is known.
    if (inlex(g, cit) || (changed && inlex(g, lc))) continue;
    if (!countup(g, cit, "getinlex")) return 0;
  }
  return 0;
}

}  // namespace qx
