// Fillers of the English noun phrase's near modifiers: determiners and
// genitives, adverbs before the phrase, possessives, names and numbers
// after the noun, appositions, rate phrases and identifiers.
#include <cwchar>
#include <initializer_list>

#include "base/chart.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/sgh.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "grammar_en/enmw.h"
#include "grammar_en/fillers.h"
#include "grammar_en/nounfill.h"
#include "grammar_en/nounph.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/punct.h"

namespace qx {

namespace {

using namespace nounph;

// The leftmost left modifier of p when it fills slot s.
phrase* leftmost(const phrase* p, int s) {
  mod* m = nullptr;
  phrase* x = nullptr;
  // mfirstlmod has to succeed before m is read, since it sets m and x. A modifier in slot s that
  // stands further in, behind another left modifier, still gives null.
  return mfirstlmod(p, &m, &x) && m->slotat == s ? x : nullptr;
}

// pron shares its bit with other parts of speech' features.
bool pronoun(sgh* g, const phrase* p) { return pos(p) == a_noun && ph(g, p, a_pron); }

// Tokens that count as punctuation; words, numbers, symbols, literals
// and markup do not.
bool punctok(const token* t) {
  switch (t->type) {
    case pntok: case begtok: case termtok: case septok: case quotetok: case lbrktok: case rbrktok:
      return true;
    default:
      return false;
  }
}

// Only a string of exactly one character passes: "'" does, "'s" does not, and null or empty text
// is refused before s[1] is read.
bool apostrophe(cst s) {
  return s && s[0] && !s[1] && (s[0] == L'\'' || s[0] == 0x2019 || s[0] == 0x92);
}

}  // namespace

int hasapost(sgh* g, int p) {
  // p indexes chart.after, so a position outside the table answers 0 instead of reading past it.
  if (p < 0 || p >= kChartPos) return 0;
  for (const list* l = g->chart.after[p]; l; l = l->next) {
    auto* t = static_cast<const token*>(l->p);
    // The first punctuation token settles the answer, so an apostrophe behind another mark does
    // not count. Null entries and tokens such as words or markup are passed over.
    if (t && punctok(t)) return apostrophe(t->word) ? 1 : 0;
  }
  return 0;
}

// Looks only at spelling and the marks around F: the head's lower-case form ends in s, an
// apostrophe comes first after F and no left quote stands before it. Whether F is plural or a name
// is left to ndetfun.
bool apgenitive(sgh* g, const phrase* F, const feaset* f) {
  // A left single quote before the word makes the apostrophe a closing quote.
  if (has(g, f, a_ri1) || !F->head) return false;
  cst w = F->head->lcword;
  size_t n = w ? std::wcslen(w) : 0;
  return n > 0 && w[n - 1] == L's' && hasapost(g, F->rb) && !haslsquote(g, F->lb);
}

// Accepts F as a determiner, as a phrase already marked genitive, or as a bare-apostrophe
// genitive. The wh, noun-type and punctuation steps below then apply to all three. A return of 0
// refuses; otherwise *c is adjusted, a higher value making the reading less likely, and what H
// gains from F is recorded in h.
int ndetfun(sgh* g, int, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
            phrase**, list**, list**, list**, list**, double* c, double*) {
  phrase* x = nullptr;
  if (optat == a_dt) {
    if (!agreefeas(g, f, h, a_sg, a_pl)) return 0;
    if (has(g, h, a_comcord) && citein(F, {L"both", L"either"})) *c += 1.0;
    if (has(g, f, a_prefdet)) {
      phrase* a = leftmost(H, a_nadj);
      // A determiner with a_prefdet earns 1 off, but "most" directly before an adjective, as in
      // "most large houses", does not.
      if (!(same(cite(F), L"most") && a && pos(a) == a_adj)) *c -= 1.0;
    } else if (has(g, h, a_propn) && same(cite(F), L"that")) {
      *c += 1.0;
    } else if (has(g, h, a_cord) && rmodph(H, a_rconj, &x)) {
      phrase* l = nullptr;
      // Costs 2 when the determiner would cover a coordination ending in a pronoun, or one joining
      // a common noun to a name: "the dog and Rex". lmodph sets l, so it must come before the
      // tests on l.
      if (pos(x) == a_noun && (ph(g, x, a_pron) || (ph(g, x, a_propn) && lmodph(H, a_lconj, &l) &&
                                                   pos(l) == a_noun && ph(g, l, a_cn))))
        *c += 2.0;
    }
  } else if (has(g, f, a_gen)) {
    if (!has(g, f, a_propn) && !has(g, f, a_le2)) return 0;
    Addffea(g, h, a_le3);
  } else {
    // F is not yet marked genitive here, so both the spelling and a plural or name feature are
    // required; "students'" passes. Adding a_gen to f then records what the apostrophe showed.
    if (!apgenitive(g, F, f) || !(has(g, f, a_pl) || has(g, f, a_propn))) return 0;
    Addffea(g, f, a_gen);
    Addffea(g, h, has(g, f, a_le3) ? a_le3 : a_le2);
  }
  if (has(g, h, a_cord) && rmodph(H, a_rconj, &x) && pos(x) == a_verb) return 0;
  if (has(g, f, a_wh)) {
    if (lmodph(H, a_nadj, &x) && pos(x) == a_noun && ph(g, x, a_gen) && ph(g, x, a_pron)) return 0;
    if (same(cite(F), L"what")) {
      if (!has(g, h, a_cn)) *c += 1.0;
      mod* m = nullptr;
      // In "what food costs" the head could also be a singular finite verb with the noun before it
      // as subject, so the noun phrase reading costs 1 more.
      if (mfirstlmod(H, &m, &x) && m->slotat == a_nnoun && Headpf2(g, H, a_verb, a_vfin, a_sg)) *c += 1.0;
    }
    Addffea(g, h, a_wh);
    if (has(g, f, a_whnom)) Addffea(g, h, a_whnom);
    if (citein(F, {L"whatever", L"whichever", L"whosever"}) || (optat == a_poss && has(g, f, a_whevern)))
      Addffea(g, h, a_whevern);
  }
  if (has(g, h, a_cn)) {
    *c -= 1.0;
  } else if (has(g, h, a_propn) && !has(g, h, a_lcase) && !has(g, h, a_h) && g->chart.lcseg && !has(g, f, a_wh)) {
    phrase* w = nullptr;
    // A name loses its discount when its head also has a common noun reading whose citation form
    // is itself capitalised.
    bool capcn = Headpfph(g, H, a_noun, a_cn, &w) && cite(w) && qx_iswupper(cite(w)[0]);
    if (!capcn) *c -= 1.0;
  }
  if (punct != 0) {
    // The "a" of once-a-week.
    if (punct != stok::hyphen || !same(sense(F), L"a") || has(g, h, a_le1) || !Npuncw(g, F->lb, L"-")) return 0;
    *c += 1.0;
  }
  return Satisfied(g, F);
}

// Starts from 1 off, adds the costs of the chosen option, and tests punctuation last, because
// commaok is settled along the way. The a_wh option returns early and so does its own punctuation
// test and skips Satisfied.
int nadvfun(sgh* g, int, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
            phrase**, list**, list**, list**, list**, double* c, double*) {
  *c -= 1.0;
  bool commaok = false;
  bool commabefore = Npuncid(g, F->lb, stok::comma) != 0;
  bool bracketbefore = Npunct(g, F->lb, lbrktok) != 0;
  phrase* x = nullptr;
  if (optat == a_av) {
    bool approx = false;
    // This case comes first so that "about" before a number or a_locnoun noun escapes the refusal
    // below. If it gets as far as the approx line further down, the total is -1 - 0.5 - 0.5 = -2.
    if (same(cite(F), L"about") && (has(g, h, a_num) || has(g, h, a_locnoun))) {
      *c -= 0.5;
      approx = true;
    } else if (has(g, f, a_notleftmod) || has(g, f, a_notinitialmod)) {
      return 0;
    }
    if (has(g, f, a_all) && !has(g, h, a_le3)) return 0;
    if (Headpf(g, F, a_subconj, a_oknounsc) && !same(cite(F), L"once")) return 0;
    if (has(g, f, a_nounadv)) {
      if (same(cite(F), L"not") && !commabefore) *c += 2.0;
      else if (punct == stok::comma) *c += 2.0;
      else if (!has(g, h, a_le1) && Headpos(g, H, a_verb)) *c += 1.0;
    } else if (same(cite(F), L"both")) {
      if (!has(g, h, a_pl)) return 0;
      // With "both" the phrase can only be plural, so a head that is singular or plural loses its
      // singular feature.
      Delffea(g, h, a_sg);
    } else if (has(g, f, a_tmadv) && has(g, h, a_tm)) {
      *c -= 1.0;
    } else if (same(cite(F), L"say")) {
      // "say" may keep its comma only when another precedes it, as in "for, say, a week".
      if (punct == stok::comma && commabefore) commaok = true;
    } else if ((punct == stok::comma || commabefore || F->lb == 0) && !has(g, f, a_introadv) && has(g, h, a_cn)) {
      *c += 3.0;
      commaok = true;
    } else {
      // A head ending at position 2 makes word 3 the next one. If that word can be an adjective
      // the adverb is refused here, as in "very large houses". Zero or a number past the last word
      // skips the test.
      int next = F->head ? F->head->rb + 1 : 0;
      if (next >= 1 && next <= g->chart.nwords && Wordpos(g, next, a_adj)) return 0;
      if (approx) *c -= 0.5;
      else if (bracketbefore) *c += 1.0;
      else *c += 4.0;
    }
    // Adverbs written with a space or a full stop, such as "of course" or "e.g.", may be followed
    // by a comma whichever branch was taken above.
    cst fc = cite(F);
    if (fc && (std::wcschr(fc, L' ') || std::wcschr(fc, L'.'))) {
      commaok = true;
    } else if (has(g, f, a_le1)) {
      commaok = true;
      // This comes on top of the 2 charged for a_le1 near the end, so such an adverb followed by a
      // comma pays 4 in all.
      if (punct != 0) *c += 2.0;
    }
  } else if (optat == a_n) {
    if (bracketbefore) *c += 1.0;
    else if (commabefore && has(g, h, a_num) && !has(g, h, a_le1)) *c += 1.0;
    else *c += 4.0;
  } else if (optat == a_wh) {
    // what a day; what fools
    if (!same(cite(F), L"what") || punct != 0) return 0;
    phrase* d = leftmost(H, a_ndet);
    mod* m = nullptr;
    // The option is checked as well as the slot, because a_ndet also takes genitives; only a real
    // "a" on a singular noun fits "what a day".
    if (has(g, h, a_sg) && d && mfirstlmod(H, &m, &x) && m->optat == a_dt && same(cite(d), L"a")) {
      *c += 2.0;
      Addffea(g, h, a_wh);
      return 1;
    }
    // Without "a" the noun must be plural and lack a_le3. Either way "what" ends at -1 + 2 = 1.
    if (!has(g, h, a_pl) || has(g, h, a_le3)) return 0;
    *c += 2.0;
    Addffea(g, h, a_wh);
    return 1;
  } else if (optat == a_qual) {
    if (!same(cite(H), L"more")) return 0;
  } else if (optat == a_a) {
    // so big a house
    bool so = has(g, f, a_soadjp) && !has(g, f, a_ri1);
    phrase* d = nullptr;
    bool hasdet = lmodph(H, a_ndet, &d) != 0;
    // Without a_soadjp the only pattern allowed is "big enough a house": a bare "enough" after the
    // adjective, and "a" on a singular noun. With it the determiner may be absent, but if present
    // must be that same "a".
    if (!so) {
      if (has(g, f, a_le1)) return 0;
      if (!(rmodph(F, a_adjpost, &x) && same(cite(x), L"enough") && !ph(g, x, a_ri1) && hasdet &&
            same(sense(d), L"a") && has(g, h, a_sg)))
        return 0;
    } else if (hasdet && !(same(sense(d), L"a") && has(g, h, a_sg))) {
      return 0;
    }
    if (!has(g, h, a_cn) && !has(g, h, a_propn)) return 0;
    if (has(g, f, a_wh)) {
      Addffea(g, h, a_wh);
      if (!has(g, h, a_le3)) *c += 1.0;
    }
  }
  if (has(g, f, a_le1) && optat != a_a) *c += 2.0;
  // commaok is set only under a_av, so the other options that get here allow no punctuation at
  // all.
  if (punct != 0 && !(punct == stok::comma && commaok)) return 0;
  return Satisfied(g, F);
}

int npossfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase* H, feaset*, feaset* h, phrase**,
             list**, list**, list**, list**, double* c, double*) {
  if (pronoun(g, H) && has(g, h, a_loc)) return 0;
  if (has(g, h, a_cord)) {
    if (has(g, h, a_comcord)) {
      if (!Hasrealconj(g, H)) return 0;
      *c += 1.0;
    }
    *c += 1.0;
  }
  // A head that is a personal pronoun or already definite is kept as a possessive's noun only at a
  // cost of 5. A plain noun gets 1 off, which just cancels the 1 charged for simple coordination.
  if (!has(g, h, a_perspron) && !has(g, h, a_def)) *c -= 1.0;
  else *c += 5.0;
  if (has(g, h, a_wh) && has(g, h, a_pron)) return 0;
  if (punct != 0) return 0;
  return Satisfied(g, F);
}

int npropfun(sgh* g, int, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
             phrase**, list**, list**, list**, list**, double* c, double*) {
  if (has(g, h, a_cord)) {
    *c += 2.0;
    if (has(g, h, a_comcord)) *c += 1.0;
  }
  if (has(g, h, a_le3)) {
    *c += 1.0;
    if (optat == a_num && Headpos(g, H, a_adj) && !haslmod(H, a_nnoun)) *c += 1.0;
  } else if (!has(g, h, a_le1) && !has(g, h, a_ri1) && Headpf(g, H, a_verb, a_vinf)) {
    *c += 1.0;
  }
  if (Headpf(g, F, a_noun, a_cn) && !has(g, h, a_ri1) && !has(g, h, a_lcase) && has(g, h, a_sg)) *c += 2.0;
  if (has(g, f, a_num) && same(cite(F), L"first") && !has(g, f, a_le1) && !has(g, f, a_ri1)) *c += 1.0;
  // Tested before punctuation so that both accepting returns below depend on it.
  if (!Satisfied(g, F)) return 0;
  if (punct == 0 || punct == stok::hyphen) return 1;
  // A name set off by commas.
  cst w = F->head ? F->head->word : nullptr;
  // The name must be closed off too, by a second comma or the end of the words: "my brother, John,
  // left". The capital is tested on word, not lcword, which has lost its case.
  bool closes = F->rb >= g->chart.nwords || Npuncid(g, F->rb, stok::comma);
  if (punct == stok::comma && optat == a_propn && has(g, h, a_le3) && has(g, h, a_h) && has(g, h, a_sg) &&
      has(g, f, a_sg) && w && qx_iswupper(w[0]) && g->chart.lcseg && closes) {
    *c -= 1.5;
    return 1;
  }
  return 0;
}

int napposfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase*, feaset* f, feaset*, phrase**,
              list**, list**, list**, list**, double*, double*) {
  if (punct != 0) return 0;
  phrase* d = leftmost(F, a_ndet);
  // Positions lie between words, so rb - lb counts them: "the young poet" spans 3 and passes, "the
  // very young poet" spans 4 and does not.
  if (!d || !same(cite(d), L"the") || F->rb - F->lb > 3 || !has(g, f, a_h)) return 0;
  return Satisfied(g, F);
}

// For options other than a_av, H must be countable as a rate and F must open with "a", "each" or
// "every". "twice a week" passes both and gets 1 off.
int nperfun(sgh* g, int, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
            phrase**, list**, list**, list**, list**, double* c, double*) {
  if (punct != 0 && !(punct == stok::hyphen && has(g, f, a_unitph))) return 0;
  if (!Satisfied(g, F)) return 0;
  bool twice = citein(H, {L"once", L"twice"});
  if (optat != a_av) {
    bool timenoun = has(g, h, a_tm) && !has(g, h, a_tma) && has(g, h, a_le2);
    if (!has(g, h, a_num) && !has(g, h, a_meas) && !timenoun && !twice) return 0;
    phrase* d = nullptr;
    if (!lmodph(F, a_ndet, &d)) return 0;
    cst lw = d->head ? d->head->lcword : nullptr;
    if (!same(sense(d), L"a") && !same(lw, L"each") && !same(lw, L"every")) return 0;
    if (twice) {
      // After "once" or "twice" F must be a time or a_lmeas phrase. Those two heads also skip the
      // pronoun refusal in the other branch.
      if (!has(g, f, a_tm) && !has(g, f, a_lmeas)) return 0;
    } else if (pronoun(g, H)) {
      return 0;
    }
  }
  if (has(g, h, a_num) || has(g, h, a_le1) || twice) *c -= 1.0;
  if (has(g, h, a_ri1)) *c += 1.0;
  return 1;
}

int nidfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase*, feaset* f, feaset* h, phrase**,
           list**, list**, list**, list**, double* c, double*) {
  *c -= 1.0;
  // A capitalised identifier needs a lower-case head.
  if (has(g, f, a_cn) && (has(g, f, a_lcase) || !has(g, h, a_lcase))) return 0;
  if (has(g, f, a_ri1)) {
    // A range: pages 5 to 10.
    phrase* p = nullptr;
    phrase* o = nullptr;
    // Each onlyrmod call supplies the phrase the next test needs: from "5" to "to", then from "to"
    // to "10". Any other right modifier refuses.
    if (!onlyrmod(F, a_nprep, &p) || !citein(p, {L"to", L"through"}) || ph(g, p, a_le1) ||
        !onlyrmod(p, a_objprep, &o))
      return 0;
    // The end of the range obeys the same capital rule as its start. A valid range ends at -2,
    // against -1 for a single identifier.
    if (ph(g, o, a_cn) && (ph(g, o, a_lcase) || !has(g, h, a_lcase))) return 0;
    *c -= 1.0;
  }
  if (punct != 0 && punct != stok::hyphen) return 0;
  return Satisfied(g, F);
}

}  // namespace qx
