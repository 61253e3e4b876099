// Fillers of the English noun's premodifiers: adjectives, participles,
// numbers and nouns before the noun, and the noun compound.
#include <cwchar>
#include <initializer_list>

#include "base/chart.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "grammar_en/ensyn.h"
#include "grammar_en/fillers.h"
#include "grammar_en/nounfill.h"
#include "grammar_en/nounph.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/pwords.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

namespace {

using namespace nounph;

// A compound or hyphenated citation form: "New York", "vice-president",
// "and/or".
bool joined(cst w) { return w && (std::wcschr(w, L' ') || std::wcschr(w, L'-') || std::wcschr(w, L'/')); }

// Only the first left modifier is looked at: if it fills a slot other than s the answer is
// nullptr, even when a later one would match. On nullptr *opt stays as it was, so a caller that
// reads it must preset it, as nadj_noun does with 0.
phrase* leftmost(const phrase* p, int s, int* opt = nullptr) {
  mod* m = nullptr;
  phrase* x = nullptr;
  if (!mfirstlmod(p, &m, &x) || m->slotat != s) return nullptr;
  if (opt) *opt = m->optat;
  return x;
}

// Each conjunct of a noun compound's coordinated premodifier.
bool conjunct_ok(sgh* g, const phrase* x, const feaset* h) {
  if (!x) return true;
  // The same three features that nnounfun tests for a single premodifier, where their absence only
  // raises the score; a conjunct without them is refused outright.
  if (!ph(g, x, a_sg) && !ph(g, x, a_plmod) && !has(g, h, a_hplmod)) return false;
  if (ph(g, x, a_cord) && !same(cite(x), L"(")) return false;
  if (Headpfsat(g, const_cast<phrase*>(x), a_adj, -1) && !ph(g, x, a_npremod)) return false;
  return true;
}

}  // namespace

int nnounfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase* H, feaset* f, feaset* h, phrase**,
             list**, list**, list**, list**, double* c, double*) {
  if (punct != 0) {
    if (punct != stok::hyphen) return 0;
    if (!has(g, h, a_unitph)) *c += 2.0;
  }
  bool postmod = false;
  if (has(g, f, a_ri1)) {
    mod* m = nullptr;
    phrase* x = nullptr;
    if (!F->rmods || F->rmods->next || punct != 0) return 0;
    m = static_cast<mod*>(F->rmods->p);
    x = m->ph;
    // The one right modifier must come from option a_pt or slot a_nid, or be a short prepositional
    // phrase in a unit phrase. The span is rb minus lb: lb 4 and rb 7 give 3 and pass, rb 8 gives
    // 4 and is refused.
    if (m->optat != a_pt && m->slotat != a_nid && !(has(g, f, a_unitph) && pos(x) == a_prep && x->rb - x->lb <= 3))
      return 0;
    postmod = true;
  }
  if (!postmod && Headpfsat(g, F, a_adj, a_noattrib)) {
    if (!has(g, f, a_npremod)) return 0;
    *c += 0.5;
  }
  if (Hasmw(g, F->lb, H->rb)) return 0;
  if (Headpos(g, H, a_adv)) *c += 1.0;
  else if (!Wordpf(g, F->lb + 1, a_verb, a_ving)) *c -= 1.0;
  // A coordinated premodifier is judged conjunct by conjunct. The plural test on the whole phrase
  // is the other branch, so it is not charged for its own number as well.
  bool cord = has(g, f, a_cord);
  if (cord) {
    phrase *l = nullptr, *r = nullptr;
    lmodph(F, a_lconj, &l);
    rmodph(F, a_rconj, &r);
    if (!conjunct_ok(g, l, h) || !conjunct_ok(g, r, h)) return 0;
    // Unlike citation forms make a poor pair: "New York" holds a space and "Boston" has no joiner,
    // so the two together add 4.0, while two plain words add nothing.
    if (l && r && joined(cite(l)) != joined(cite(r))) *c += 4.0;
    const wordframe* w = F->head;
    if (w && w->wid > 99) {
      if (w->tokid == stok::dhyphen) *c += 2.0;
    } else if (w && Wordpos(g, w->wid, a_conj)) {
      if (Npuncid(g, w->lb, stok::comma)) *c += 1.5;
      else if (w->tokid == stok::dhyphen) *c += 2.0;
    }
  } else if (!has(g, f, a_sg) && !has(g, f, a_plmod) && !has(g, h, a_hplmod)) {
    // A plural premodifier.
    *c += !has(g, f, a_lcase) && F->lb != 0 ? 2.0 : 5.0;
  }
  if (has(g, h, a_cord)) {
    phrase* x = nullptr;
    if (lmodph(H, a_lconj, &x) && ph(g, x, a_ri1)) return 0;
    if (rmodph(H, a_rconj, &x) && ph(g, x, a_ri1)) return 0;
  }
  phrase* first = leftmost(H, a_nnoun);
  if (first && ph(g, first, a_cord)) {
    *c += 2.0;
    if (same(cite(first), L"or")) *c += 1.0;
  }
  if (!has(g, h, a_le1) && Quoted(g, H) && frslotopt(F, a_nobj, a_qt, -1)) *c += 1.0;
  return Satisfied(g, F);
}

}  // namespace qx

namespace qx {

namespace {

// True for "1/2", false for "12" (no slash) and "1/2a" (a letter). nadj_noun uses it to let a
// plural fraction stand before a singular noun without the extra 1.0, provided the noun has no
// a_le1.
bool digits_slash(cst w) {
  if (!w || !*w || !std::wcschr(w, L'/')) return false;
  for (; *w; ++w)
    if (!((*w >= L'0' && *w <= L'9') || *w == L'/')) return false;
  return true;
}

// lb is the position before the first word, so no 1 is added: lb 2 and rb 5 cover words 3, 4 and
// 5, giving 3. A null phrase counts as 0.
int nwd(const phrase* p) { return p ? p->rb - p->lb : 0; }

// A participle satisfied but for one extracted object that the head noun
// fills; a subject or a preposition's object cannot be left to it.
int participle_ok(sgh* g, int mode, phrase* F, double* c) {
  slot* s = nullptr;
  if (!satisfill(g, mode, F, &s, c)) return 0;
  return !s || (s->slotat != a_objprep && s->slotat != a_subj);
}

// Option n of nadjfun: a noun or number before the noun. 0 refuses.
int nadj_noun(sgh* g, int punct, phrase* F, phrase* H, feaset* f, feaset* h, double* c) {
  phrase* x = nullptr;
  if (has(g, f, a_ri1)) {
    if (!has(g, f, a_unitph)) return 0;
    phrase* o = nullptr;
    // A unit phrase may keep something after its noun in two shapes. This is the first: a single
    // preposition phrase with a bare object. The second, tried only if this fails, is a number
    // with a rate, through a_nper or a "per" phrase.
    bool pp = onlyrmod(F, a_nobj, &x) && pos(x) == a_prep && !ph(g, x, a_le1) && onlyrmod(x, a_objprep, &o) &&
              !ph(g, o, a_le1) && !ph(g, o, a_ri1);
    if (!pp) {
      bool rate = onlyrmod(F, a_nper, &x) || (onlyrmod(F, a_nprep, &x) && same(cite(x), L"per"));
      if (!has(g, f, a_num) || !rate) return 0;
    }
  }
  if (has(g, f, a_le1)) {
    if (has(g, f, a_le3)) {
      if (!has(g, f, a_num) || !lmodph(F, a_nadv, &x) || !same(cite(x), L"about")) return 0;
    } else if (has(g, f, a_unitph)) {
      if (has(g, f, a_cn) && has(g, h, a_propn)) *c += 1.0;
    } else {
      phrase* q = nullptr;
      bool qual = has(g, f, a_cn) && onlylmod(F, a_nadj, &q) && pos(q) == a_adj && ph(g, q, a_nqual) &&
                  !ph(g, q, a_compar) && !ph(g, q, a_superl) && has(g, h, a_cn) && !Headpos(g, F, a_adj) &&
                  !Headpf(g, F, a_verb, a_ving);
      phrase *l = nullptr, *r = nullptr;
      // A proper noun with a parenthesis: one word on the left and at most five on the right, so
      // nwd(r) 5 passes and 6 does not.
      bool paren = has(g, f, a_propn) && has(g, f, a_cord) && same(cite(F), L"(") && lmodph(F, a_lconj, &l) &&
                   nwd(l) == 1 && rmodph(F, a_rconj, &r) && nwd(r) < 6 && !ph(g, r, a_ri1) && ph(g, r, a_cn);
      if (qual) *c += 0.5;
      else if (!paren) return 0;
    }
  }
  phrase* lm = leftmost(H, a_nadj);
  if (has(g, f, a_propn)) {
    if (has(g, h, a_num) || has(g, h, a_tma)) return 0;
    if (!has(g, f, a_lcase) && Headucpos(g, F, a_adj)) return 0;
    if (has(g, h, a_tm) && joined(cite(H))) *c += 6.0;
    if (has(g, f, a_tma) && has(g, h, a_propn)) *c += 4.0;
    if (apgenitive(g, F, f)) Addffea(g, f, a_gen);
    if (lm && pos(lm) == a_noun && ph(g, lm, a_num)) {
      *c += 1.0;
      if (joined(cite(lm))) *c += 2.0;
    }
    cst fw = F->head ? F->head->word : nullptr;
    // This test stands before the a_h test because only one of the two may apply: a filler that
    // qualifies here gets 2.0 off and escapes the 1.0 charged below.
    if (!has(g, f, a_lcase) && !has(g, h, a_lcase) && Isa(g, H, L"sname") &&
        (Isa(g, F, L"gname") || isinitial(fw))) {
      *c -= 2.0;
    } else if (has(g, f, a_h) && !(has(g, h, a_propn) && has(g, h, a_h))) {
      *c += 1.0;
    }
    if (F->head && F->head->wid == 1 && Wordpos(g, 1, a_adj)) *c += 2.0;
    if (!has(g, h, a_le1) && has(g, h, a_lcase) && has(g, h, a_cn) && Headpos(g, H, a_adv) && Headpos(g, H, a_adj))
      *c += 2.0;
    if (lm && pos(lm) == a_verb) *c += 1.0;
  } else if (has(g, f, a_num)) {
    if (same(cite(F), L"one")) {
      if (!has(g, h, a_sg)) return 0;
      // A noun that can be either number, such as "sheep", is narrowed to the singular after
      // "one". The a_sg test has to come first, or a plural-only head would be left with no
      // number.
      Delffea(g, h, a_pl);
    } else if (has(g, f, a_pl) && !has(g, h, a_pl) && punct == 0 && (has(g, h, a_le1) || !digits_slash(cite(F)))) {
      *c += 1.0;
    }
    if (pos(H) == a_noun && has(g, h, a_pron)) *c += 1.0;
    else if (has(g, h, a_tm) && !has(g, h, a_tma)) *c -= 1.0;
    if (same(cite(H), L"percent")) Addffea(g, h, a_num);
  } else if (has(g, f, a_cn)) {
    if (!has(g, f, a_le1)) {
      // A common noun without a_le1 passes only when it is capitalized, is not first in the
      // segment, has no proper noun reading, and its head has a_le2. Failing one of these refuses
      // it here; the a_nnoun slot also takes common nouns.
      if (has(g, f, a_lcase) || F->lb == 0 || !has(g, h, a_le2) || Headpf(g, F, a_noun, a_propn)) return 0;
    }
    if (has(g, f, a_pl)) {
      *c += 1.0;
      if (!g->chart.lcseg) *c += 1.0;
    }
    if (Headpos(g, F, a_adj) && onlylmod(F, a_nnoun, &x)) return 0;
    if (lm && pos(lm) == a_noun && ph(g, lm, a_num)) *c += 1.0;
  }
  if (Headpos(g, F, a_det)) *c += 1.0;
  int opt = 0;
  phrase* en = leftmost(H, a_nadj, &opt);
  // A noun is refused before a participle that can also be a past tense: "garden painted doors"
  // fails, while "two painted doors" passes because numbers are exempt.
  if (en && opt == a_en && Headpf(g, en, a_verb, a_vpast) && !has(g, f, a_num)) return 0;
  return 1;
}

}  // namespace

// Punctuation is settled first, then optat picks the branch; its values are the option names in
// the a_nadj row of kAdjOpts. Branches that do not return early still have to pass the closing
// Satisfied test, so a favourable score alone never admits a filler.
int nadjfun(sgh* g, int, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
            phrase**, list**, list**, list**, list**, double* c, double*) {
  phrase* x = nullptr;
  if (!(pos(F) == a_verb && has(g, f, a_ving) && eslotopt(F, a_obj, a_n))) *c -= 1.0;
  if (punct == stok::comma) {
    if (optat != a_a || !has(g, f, a_comcord) || has(g, h, a_cord) || Npuncid(g, H->rb, stok::comma)) return 0;
    *c += 1.0;
  } else if (punct == stok::hyphen) {
    if (leftmost(H, a_nnoun)) return 0;
  } else if (punct != 0) {
    return 0;
  }
  if (F->head && F->head->tokid == stok::dhyphen) *c += 2.0;
  if (optat == a_n) {
    if (!nadj_noun(g, punct, F, H, f, h, c)) return 0;
  } else if (optat == a_a) {
    if (has(g, f, a_ri1)) {
      bool unit = has(g, f, a_unitph) && F->head && F->rb - F->head->rb < 3;
      if (!unit && !(onlyrmod(F, a_adjpost, &x) && same(cite(x), L"enough") && !ph(g, x, a_ri1))) return 0;
    }
    if (lmodoptph(F, a_adjpre, a_qual, &x) && (same(cite(x), L"any") || same(cite(x), L"no"))) return 0;
    if (has(g, h, a_tma)) *c += 1.0;
    cst fc = cite(F);
    if (!has(g, f, a_lcase) && has(g, h, a_lcase) && fc && qx_iswlower(fc[0]) && Headpf(g, F, a_noun, a_propn))
      *c += 1.0;
    if ((Headpos(g, F, a_adv) && Wordpf(g, H->lb + 1, a_verb, a_ven) && !same(fc, L"only")) ||
        (has(g, h, a_propn) && Headpf(g, H, a_noun, a_cn)))
      *c += 1.0;
  } else if (optat == a_qt) {
    if (!Quoted(g, F)) {
      phrase *l = nullptr, *r = nullptr;
      // An unquoted filler needs to be a verb phrase that is a unit, or a coordination of two
      // units of at least two words each. Quoted or not, the length must then be 2 to 6 words.
      bool units = has(g, f, a_unitph) ||
                   (has(g, f, a_cord) && lmodph(F, a_lconj, &l) && rmodph(F, a_rconj, &r) && ph(g, l, a_unitph) &&
                    ph(g, r, a_unitph) && nwd(l) >= 2 && nwd(r) >= 2);
      if (pos(F) != a_verb || !units) return 0;
    }
    if (nwd(F) < 2 || nwd(F) > 6) return 0;
    if (pos(F) == a_noun && Quoted(g, F) && !has(g, f, a_ri1)) {
      *c -= 1.0;
    } else {
      if (pos(F) != a_verb || !has(g, f, a_vinf) || has(g, f, a_le1)) return 0;
      // a "do it yourself" attitude: the verb phrase is an imperative.
      Addffea(g, f, a_vimpr);
      // Stripping these leaves the imperative as the phrase's reading. It must follow the a_vinf
      // test above, since a_vinf is itself among the features removed.
      for (int a : {a_vinf, a_vfin, a_vpres, a_vpast, a_sg, a_pl}) Delffea(g, f, a);
    }
  } else {
    if (pos(F) == a_verb) {
      if (optat == a_ing && has(g, f, a_le2)) {
        // With a_le2 the participle is held to the pattern of "nice looking": exactly two words,
        // the adjective in a_vadj, and the a_comp slot still open to an adjective.
        if (nwd(F) != 2 || !haslmod(F, a_vadj) || !freeslotopt(F, a_comp, a_a)) return 0;
        *c -= 1.0;
        if (has(g, f, a_unitph)) *c -= 1.0;
      }
      if (optat == a_ing && has(g, f, a_ingprep)) *c += 1.0;
      // A word that is also a noun, or an adjective with its slots satisfied, is left to the
      // options for those parts of speech, so that one premodifier is not built twice.
      if (Headpos(g, F, a_noun) || Headpfsat(g, F, a_adj, -1)) return 0;
      if (haslmod(F, a_vnoun) && haslmod(F, a_vadv)) return 0;
      if (Headpos(g, H, a_adv) && !has(g, h, a_le1)) *c += 2.0;
    } else if (optat == a_poss) {
      *c += 1.0;
      return Satisfied(g, F);
    }
    if (optat == a_en) {
      if (has(g, f, a_badvenadj)) *c += 5.0;
      // the broken window: the noun fills the participle's object.
      return participle_ok(g, a_en, F, c);
    }
  }
  // In "record breaking" the noun sits in a_vnoun, so the verb's object slot may still be
  // unfilled. participle_ok tolerates that, where the plain Satisfied test below has no such
  // allowance.
  if (optat == a_ing && onlylmod(F, a_vnoun, &x)) return participle_ok(g, 0, F, c);
  return Satisfied(g, F);
}

}  // namespace qx
