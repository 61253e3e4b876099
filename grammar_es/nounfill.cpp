// The noun's determiner filler: agreement (esrules), then the preferences of
// Spanish determiners as costs (a definite article before a common noun is
// the strongest reading).
#include "grammar_es/nounfill.h"

#include <cwchar>

#include "base/atname.h"
#include "base/chart.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "grammar_es/eslists.h"
#include "grammar_es/esrules.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/punct.h"

namespace qx {

namespace {

// Judges whether a phrase F may fill a slot beside a noun phrase H, and at what cost. A filler
// returns 0 to refuse; otherwise it returns 1 or the result of Satisfied on F, and it moves the
// running cost in *c, where a subtraction favours the reading. Features added to h on the way
// record what the slot decided: a_le3, which ndetfun can add, is one that npropfun charges for.
// The small tests at the top read the words around F's head by segment position, with 0 standing
// for no such word.
bool same(cst a, cst b) { return a && b && std::wcscmp(a, b) == 0; }
cst cite(const phrase* p) { return p && p->head ? p->head->cit : nullptr; }

// Segment positions of the words before and after a phrase's head; 0 when
// there is none.
int before_head(sgh* g, const phrase* p) {
  // lb already names the preceding word, since the following one is rb + 1: a head with lb 3 and
  // rb 4 has neighbours 3 and 5.
  const wordframe* w = p->head;
  return w && w->wid <= g->chart.nwords && w->lb >= 1 ? w->lb : 0;
}
int after_head(sgh* g, const phrase* p) {
  const wordframe* w = p->head;
  // With nwords 6, an rb of 5 gives 6, and an rb of 6 gives 0 because the head ends the segment.
  return w && w->rb < g->chart.nwords ? w->rb + 1 : 0;
}
// Position 0 answers false before Wordpf is called, so results of before_head and after_head can
// be passed in unchecked.
bool reads(sgh* g, int p, int pos, int f) { return p && Wordpf(g, p, pos, f); }
cst lcword(sgh* g, int p) { return p ? Seglcwd(g, p) : nullptr; }

bool humanish(sgh* g, phrase* p, const feaset* f) { return Hasffea(g, f, a_h) || Isa(g, p, L"humind"); }
bool nopunct_or_hyphen(int punct) { return punct == 0 || punct == stok::hyphen; }

}  // namespace

int ndetfun(sgh* g, int side, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
            phrase**, list**, list**, list**, list**, double* c, double*) {
  auto has = [g](const feaset* s, int a) { return Hasffea(g, s, a) != 0; };
  cst fc = cite(F);
  int before = before_head(g, F), after = after_head(g, F);
  // Any option but a_dt needs a genitive F and skips the determiner preferences, yet still goes
  // through the common rules after this block.
  if (optat != a_dt) {
    if (!(has(f, a_gen) && (has(f, a_propn) || has(f, a_le2)))) return 0;
    Addffea(g, h, a_le3);
  } else {
    if (has(h, a_pron)) return 0;
    // After an article, a possessive or a demonstrative, "otro" is an
    // adjective ("la otra casa": "the other house"), never a second
    // determiner.
    if (same(fc, L"otro") && before && Wordpos(g, before, a_det)) return 0;
    // The discounts add up. A definite "el" before a common noun, with no "más" next, earns 2.0
    // here, 10.0 below and 1.0 from the keep test, 13.0 before other rules.
    if (has(f, a_def) && has(h, a_cn)) *c -= 2.0;
    // The a_sgpl marks here and below must be on h before ndetagr runs, because the agreement test
    // reads h.
    if (Isa(g, H, L"notfnd")) {
      Addffea(g, h, a_sgpl);
      *c -= 1.0;
    }
    phrase* x = nullptr;
    if (same(fc, L"todo") && lmodph(H, a_nadj, &x) && Isa(g, x, L"possadj")) *c -= 2.0;
    if (same(fc, L"uno") && has(h, a_cn) && same(lcword(g, before), L"para")) *c -= 2.0;
    // A singular common noun facing a plural determiner is marked a_sgpl rather than refused at
    // this point; not_ing nouns and "son" are left out.
    if (has(h, a_cn) && has(h, a_sg) && !has(h, a_sgpl) && has(f, a_pl) && !has(f, a_sgpl) &&
        !Isa(g, H, L"not_ing") && !same(cite(H), L"son"))
      Addffea(g, h, a_sgpl);
    if (has(h, a_propn) && has(h, a_sg) && has(h, a_tma) && has(h, a_dy) && has(h, a_mo) && has(h, a_glom) &&
        !has(h, a_sgpl) && !has(h, a_pl) && has(f, a_pl) && !has(f, a_sg) && !has(f, a_sgpl))
      Addffea(g, h, a_sgpl);
    if (!ndetagr(g, F, H, f, h)) return 0;
    bool indef = fc && memstar(fc, indefdet);
    // At the start of a segment before is 0, so reads is false and the indefinite still gets its
    // 1.0.
    if (indef && !reads(g, before, a_noun, a_num)) *c -= 1.0;
    if (indef && reads(g, after, a_noun, a_cn)) *c -= 1.5;
    // The word looked up is the one before the whole phrase, not before its head. If it is in
    // notwds the two discounts make 5.0, otherwise 2.0 applies.
    if (same(fc, L"plus de")) {
      cst w = lcword(g, F->lb >= 1 ? F->lb : 0);
      if (w && memstar(w, notwds)) *c -= 3.0;
      *c -= 2.0;
    }
    if (has(f, a_prefdet) && same(fc, L"este")) *c -= 3.0;
    // Before "más" the article may open a superlative ("el más alto"), so this large discount is
    // withheld there.
    if (has(f, a_def) && same(fc, L"el") && !same(lcword(g, after), L"más")) *c -= 10.0;
    if (has(f, a_indef) && same(fc, L"un")) *c -= 5.0;
    if (fc && memstar(fc, defdet) && has(h, a_cn)) *c -= 2.0;
    if (has(h, a_propn) && same(fc, L"that")) {
      *c += 1.0;
    } else if (has(h, a_cord) && rmodph(H, a_rconj, &x) && feapos(&x->fea) == a_noun && has(&x->fea, a_pron)) {
      *c += 2.0;
    }
    if (has(f, a_reldet)) Addffea(g, h, a_relnp);
    if (side == 0 && same(fc, L"mais") && lmodph(H, a_nadj, &x) && cite(x) && memstar(cite(x), indefdet))
      *c += 1.5;
    if (!reads(g, before, a_verb, a_vinf) && reads(g, after, a_noun, a_cn) && !has(&F->fea, a_wh)) *c -= 0.5;
  }
  phrase* x = nullptr;
  // Holds for every option: a coordinated H whose right conjunct is a verb takes no filler from
  // here.
  if (has(h, a_cord) && rmodph(H, a_rconj, &x) && feapos(&x->fea) == a_verb) return 0;
  if (has(f, a_wh)) {
    if (lmodph(H, a_nadj, &x) && feapos(&x->fea) == a_noun && has(&x->fea, a_gen) && has(&x->fea, a_pron))
      return 0;
    if (same(fc, L"what")) *c += 1.0;
    Addffea(g, h, a_wh);
    if (has(f, a_whnom)) Addffea(g, h, a_whnom);
    if (same(fc, L"whatever") || same(fc, L"whichever") || same(fc, L"whosever") ||
        (optat == a_poss && has(f, a_whevern)))
      Addffea(g, h, a_whevern);
  }
  // This comes on top of the a_dt rules: an indefinite "un" has already earned 5.0, which makes
  // 7.5.
  if (same(fc, L"algún") || same(fc, L"un") || same(fc, L"uno") || same(fc, L"una")) *c -= 2.5;
  phrase* cap = nullptr;
  // A common noun makes keep false and earns the discount outright. A proper noun earns it when
  // lcseg is set, the determiner is not a_wh, H is neither lower-case nor human, and no
  // capitalised common-noun reading turns up. Other heads do not earn it.
  bool keep = !has(h, a_cn) &&
              (!has(h, a_propn) || has(h, a_lcase) || has(h, a_h) || Isa(g, H, L"humind") || !g->chart.lcseg ||
               has(f, a_wh) ||
               (Headpfph(g, H, a_noun, a_cn, &cap) && cite(cap) && qx_iswupper(cite(cap)[0])));
  if (!keep) *c -= 1.0;
  if (punct != 0) return 0;
  return Satisfied(g, F);
}

int nperfun(sgh* g, int, int punct, slot*, int optat, term*, int, phrase* F, phrase*, feaset*, feaset* h, phrase**,
            list**, list**, list**, list**, double* c, double*) {
  auto has = [g](const feaset* s, int a) { return Hasffea(g, s, a) != 0; };
  if (punct != 0 || !Satisfied(g, F)) return 0;
  if (optat != a_av) {
    // Outside a_av the head must be a number, a measure or a suitable a_tm phrase, and F must
    // bring its own determiner: sense "a", or the word "each" or "every".
    if (!has(h, a_num) && !has(h, a_meas) && !(has(h, a_tm) && has(h, a_le2) && !has(h, a_tma))) return 0;
    phrase* d = nullptr;
    if (!lmodph(F, a_ndet, &d)) return 0;
    if (!same(d->head->sense, L"a") && !same(d->head->lcword, L"each") && !same(d->head->lcword, L"every"))
      return 0;
  }
  if (has(h, a_num) || has(h, a_le1)) *c -= 1.0;
  // A number that already has a_ri1 comes out even: 1.0 off above, 1.0 back here.
  if (has(h, a_ri1)) *c += 1.0;
  return 1;
}

int npossfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase* H, feaset*, feaset* h, phrase**,
             list**, list**, list**, list**, double* c, double*) {
  auto has = [g](const feaset* s, int a) { return Hasffea(g, s, a) != 0; };
  if (has(h, a_pron) && has(h, a_loc)) return 0;
  // Charges accumulate: a coordinated definite H with a_comcord pays 1.0, 1.0 and then 5.0, which
  // is 7.0 in all.
  if (has(h, a_cord)) {
    if (has(h, a_comcord)) {
      if (!Hasrealconj(g, H)) return 0;
      *c += 1.0;
    }
    *c += 1.0;
  }
  if (has(h, a_perspron))
    *c += 5.0;
  else
    *c += has(h, a_def) ? 5.0 : -1.0;
  if (has(h, a_wh) && has(h, a_pron)) return 0;
  if (punct != 0) return 0;
  return Satisfied(g, F);
}

int npropfun(sgh* g, int, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
             phrase**, list**, list**, list**, list**, double* c, double*) {
  auto has = [g](const feaset* s, int a) { return Hasffea(g, s, a) != 0; };
  if (has(h, a_cord)) *c += has(h, a_comcord) ? 3.0 : 2.0;
  // Both sides are opened to either number and the phrase is accepted at once, without the
  // punctuation and Satisfied tests below.
  if (Isa(g, H, L"notfnd")) {
    Addffea(g, h, a_sgpl);
    Addffea(g, f, a_sgpl);
    return 1;
  }
  if (has(h, a_le3)) {
    *c += 1.0;
    if (optat == a_num && Headpos(g, H, a_adj) && !haslmod(H, a_nnoun)) *c += 1.0;
  } else if (!has(h, a_le1) && !has(h, a_ri1) && Headpf(g, H, a_verb, a_vinf)) {
    *c += 1.0;
  }
  if (Headpf(g, F, a_noun, a_cn) && !has(h, a_ri1) && !has(h, a_lcase) && has(h, a_sg)) *c += 2.0;
  if (Headpf(g, F, a_noun, a_num) && !has(f, a_lcase) && has(h, a_sg)) *c -= 2.0;
  if (humanish(g, F, f)) *c += 2.0;
  // Takes back the 2.0 just charged for a human F when H is human too and a common noun stands
  // before F's head.
  if (humanish(g, H, h) && humanish(g, F, f) && reads(g, before_head(g, F), a_noun, a_cn)) *c -= 2.0;
  if (!nopunct_or_hyphen(punct)) return 0;
  return Satisfied(g, F);
}

int nidfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase*, feaset* f, feaset* h, phrase**,
           list**, list**, list**, list**, double* c, double*) {
  auto has = [g](const feaset* s, int a) { return Hasffea(g, s, a) != 0; };
  *c -= 1.0;
  if (haslmod(F, a_ndet) && !Isa(g, F, L"gname") && !Isa(g, F, L"sname") && !Isa(g, F, L"notfnd")) *c += 3.0;
  if (Isa(g, F, L"nounadj") && Isa(g, F, L"st_people")) *c += 3.0;
  // A common noun passes as a name when it is capitalised and H is lower-case.
  if (has(f, a_cn) && (has(f, a_lcase) || !has(h, a_lcase))) return 0;
  // Together with the opening discount of 1.0, a human F ends at 3.0.
  if (humanish(g, F, f)) *c += 4.0;
  if (!nopunct_or_hyphen(punct)) return 0;
  return Satisfied(g, F);
}

}  // namespace qx
