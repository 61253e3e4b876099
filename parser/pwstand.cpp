// Stand-ins for operations whose owners have not built them yet: weak
// definitions that the owners' own definitions replace at link time. Each
// does the least its callers here rely on.
#include <cstring>

#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/records.h"
#include "base/sexpr.h"
#include "base/term.h"
#include "base/wstr.h"
#include "morph/morph.h"
#include "parser/pwchart.h"
#include "parser/pwdeps.h"
#include "base/sgh.h"
#include "base/tokrec.h"

namespace qx {

namespace {

// Part of speech and its first feature from the head atom of a sense.
int headpos(int a, int* fea) {
  *fea = -1;
  switch (a) {
    case a_n: *fea = a_cn; return a_noun;
    case a_propn: *fea = a_propn; return a_noun;
    case a_num: *fea = a_num; return a_noun;
    case a_pron: *fea = a_pron; return a_noun;
    case a_v: case a_modal: return a_verb;
    default: return a >= a_noun && a <= a_incomplete ? a : -1;
  }
}

}  // namespace

[[gnu::weak]] list* morph(sgh* g, int pos, cst word) { return nullptr; }
[[gnu::weak]] list* supmorph(sgh* g, int pos, cst word) { return nullptr; }

// Stand-in word-phrase builder: category, feature atoms, extra terms and
// clitic groups of a single-word sense.
[[gnu::weak]] phrase* wordphrase(sgh* g, int skipdup, int n, int lb, int rb, int reading, token* t, cst stem,
                                 term* sense, term** clitics, int testsa) {
  if (clitics) *clitics = nullptr;
  int extra_fea, pos = headpos(t_a(car(sense)), &extra_fea);
  if (pos < 0 || !t) return nullptr;
  feaset fs{};
  fs.w[0] = static_cast<uint32_t>(pos);
  if (extra_fea >= 0) Addffea(g, &fs, extra_fea);
  term* extra = nullptr;
  int infl = 0;
  for (term* e = cdr(sense); e; e = cdr(e)) {
    term* x = car(e);
    if (ispair(x) && (ateq(car(x), a_proclitic) || ateq(car(x), a_enclitic))) {
      if (clitics) *clitics = Tappc(PR(g), *clitics, x);
    } else if (isatom(x) && x->n <= a_possmk) {
      if (x->n >= a_sg && x->n <= a_vpast) infl = 1;
      else extra = Adterm(PR(g), extra, x);
      Addffea(g, &fs, x->n);
    } else if (isatomic(x)) {
      extra = Adterm(PR(g), extra, x);
    }
  }
  if (pos == a_noun && !infl) Addffea(g, &fs, a_sg);
  if (Lizlower(t->word[0])) Addffea(g, &fs, a_lcase);
  st cit = Mkst(SR(g), stem);
  st sn = cit;
  wordframe* w = mkwordframe(g, n, t->type, t->id, t->word, t->lcword, cit, Mklist(PR(g), cit, nullptr),
                             const_cast<st>(stem), sn, S_t(PR(g), SR(g), sn), &fs, extra, nullptr, t->sp, lb, rb,
                             n >= 1 && n <= kMaxWords ? wchart(g)->omarkup[n] : nullptr, nullptr, nullptr);
  return mkphrase(g, w, &fs, extra, nullptr, nullptr, nullptr, 0.0, 0.0, 0.0, lb, rb);
}

[[gnu::weak]] phrase* specwpht(sgh* g, int n, term* sense) {
  token* t = cw_tok(g, n);
  return t ? wordphrase(g, 1, n, n - 1, n, 0, t, t->word, sense, nullptr, 1) : nullptr;
}

[[gnu::weak]] phrase* specwph(sgh* g, int n, cst sense) { return specwpht(g, n, St_term(g, PR(g), SR(g), sense)); }

// Stand-in clitic filler: every clitic attaches to the verb as a modifier
// of its kind (a proclitic on the left, an enclitic on the right).
[[gnu::weak]] int clfill(sgh* g, int kind, phrase* verb, phrase* clitic, phrase** out, int* placed) {
  list* m = Mklist(PR(g), mkmod(g, kind, nullptr, a_n, &clitic->fea, clitic), nullptr);
  int left = kind == a_proclitic;
  if (left) m->next = verb->lmods;
  else m->next = verb->rmods;
  *out = mkphrase(g, verb->head, &verb->fea, verb->extra, verb->slots, left ? m : verb->lmods, left ? verb->rmods : m,
                  verb->eval, verb->cost, verb->sizecost, verb->lb, verb->rb);
  *placed = 1;
  return 1;
}
[[gnu::weak]] void litnum(sgh* g) {}
[[gnu::weak]] void sgdates(sgh* g) {}
[[gnu::weak]] void conames(sgh* g) {}
[[gnu::weak]] int ishumtitle(sgh* g, cst word) { return 0; }
[[gnu::weak]] int tbpos(sgh* g, int n) { return -1; }

}  // namespace qx
