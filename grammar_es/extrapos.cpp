// Fronted and extraposed phrases: interrogatives, relatives, an object
// with "a" before the verb, vocatives. The parser asks these hooks about
// a phrase left of a verb that its ordinary slots would not take; the
// features they set on the head (xtra, wh, relvp, le4 ...) tell later
// fills and the evaluation that the clause has a fronted element.
#include <cwchar>

#include "base/atname.h"
#include "base/feas.h"
#include "base/tokrec.h"
#include "grammar_es/eslists.h"
#include "grammar_es/esrules.h"
#include "grammar_es/esutil.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/parser.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace es;

// Cheap gate on the parts of speech and features of the pair. A finite verb admits relatives,
// question phrases and phrases with "a"; an infinitive admits only question phrases. Adverbs and
// adjectives must carry a_wh under either.
int xmodifier(sgh* g, phrase* f, phrase* h) {
  if (!f || !h || pos(h) != a_verb) return 0;
  // The filler's own test first: it refuses nearly every pair.
  bool wh = ph(g, f, a_wh);
  switch (pos(f)) {
    case a_noun:
      if (!wh && !ph(g, f, a_relnp)) return 0;
      break;
    case a_prep:
      if (!citeis(f, L"a") && !wh && !ph(g, f, a_relpp)) return 0;
      break;
    case a_adv:
    case a_adj:
      if (!wh) return 0;
      break;
    default: return 0;
  }
  return ph(g, h, a_vfin) || (ph(g, h, a_vinf) && wh);
}

namespace {

// When a comma is involved, extfun and xadjfun go on only if the verb already has one of these
// adverbial or noun phrases on its left.
bool frontlead(const phrase* h) {
  return has1lmod(h, a_vprep) || has1lmod(h, a_vadv) || has1lmod(h, a_vnp);
}

// A plain locative citation: one word, no "-" or "/".
bool plaincite(const phrase* f) {
  cst c = cite(f);
  return c && !std::wcspbrk(c, L" -/");
}

// Step 2 of extfun: the option against the filler.
bool optok(sgh* g, int sa, const slotopt* o, const phrase* f, const feaset* ff) {
  int opt = o->optat;
  int fp = feapos(ff);
  // A plain noun is turned away from the indirect object slot, which takes its filler through a
  // preposition.
  if (opt == a_n && fp == a_noun && sa != a_iobj) return true;
  if (opt == a_p) return citest(o->preps, f->head ? f->head->cits : nullptr) != 0;
  if (opt == a_lo && fp == a_prep && !has(g, ff, a_nonlocp) && (plaincite(f) || has(g, ff, a_locmp))) return true;
  if (opt == a_agent && fp == a_prep && citeis(f, L"por")) return true;
  if (opt != a_a) return false;
  // Adjectives pass for whatever slot has this option, but an "a" phrase passes only as direct or
  // indirect object. For those two slots extfun then also requires a noun under the preposition.
  return fp == a_adj || ((sa == a_obj || sa == a_iobj) && fp == a_prep && citeis(f, L"a"));
}

// Step 3: the slot's own conditions; false rejects.
bool slotrules(sgh* g, int punct, slot* s, slotopt* o, phrase* f, phrase* h, feaset* ff, feaset* hf, double* c) {
  int sa = s->slotat;
  phrase* x = nullptr;
  if (sa == a_subj) {
    // A slot owned by another word than the head means the subject is fronted out of a lower
    // clause, so the head must already have its own subject. For the head's own slot, agreement is
    // checked instead. Both tests must come before a_vsubj is set below.
    if (s->owner != hid(h)) {
      if (!has(g, hf, a_vsubj)) return false;
    } else if (!subjvagr(g, f, ff, hf)) {
      return false;
    }
    if (citeis(f, L"qué") && hasrmodpos(h, a_pred, a_noun)) *c += 2.0;
    // Pronouns must show the case of the slot, nominative here and accusative for an object,
    // unless an nobj modifier on the right lifts the demand.
    if (posf(g, f, a_noun, a_pron) && !has(g, ff, a_nom) && !hasrmod(f, a_nobj)) return false;
    Addffea(g, hf, a_vsubj);
  } else if (sa == a_pred && o->optat == a_n && citeis(f, L"that")) {
    // The two charges add up: a "that" opening the sentence, with no punctuation and a first left
    // modifier that is a bare a_ving verb, pays 2.0 + 3.0 = 5.0.
    if (punct == 0 && firstlmod(h, &x) && posf(g, x, a_verb, a_ving) && !ph(g, x, a_le1)) *c += 2.0;
    if (f->lb == 0) *c += 3.0;
  } else if (sa == a_obj) {
    if (citeis(f, L"qué") && hasrmod(h, a_subj)) *c -= 2.0;
    if (posf(g, f, a_noun, a_pron) && !has(g, ff, a_acc) && !hasrmod(f, a_nobj)) return false;
  }
  return true;
}

// A plain subject noun leading the head: its features decide some costs.
bool cnsubj(sgh* g, phrase* h, phrase** s) {
  // *s is meant to be read only after a true answer. A subject with a_le2 is left out, and so are
  // pronouns and proper names, which lack a_cn.
  return firstsllmod(h, a_subj, s) && posf(g, *s, a_noun, a_cn) && !ph(g, *s, a_le2);
}

// Steps 8 to 11: the marks of the fronted element on the head.
void marks(sgh* g, phrase* f, phrase* h, const feaset* ff, feaset* hf, double* c) {
  phrase* s = nullptr;
  if (Isa(g, f, L"doublepron") || has(g, ff, a_whnom)) {
    // A filler marked this way skips the subject charge in the next branch. Otherwise a
    // common-noun subject costs 2.0, except that "what" or a preposition phrase goes free when the
    // subject is plural.
    Addffea(g, hf, a_whnom);
  } else if (cnsubj(g, h, &s)) {
    if (!citeis(f, L"what") && feapos(ff) != a_prep) *c += 2.0;
    else if (!ph(g, s, a_pl)) *c += 2.0;
  }
  phrase* x = nullptr;
  if (posf(g, f, a_noun, a_relnp)) {
    Addffea(g, hf, a_relvp);
  } else if (posf(g, f, a_prep, a_relpp)) {
    if (rmodoptph(f, a_objprep, a_n, &x) && citeis(x, L"que")) {
      // "que" under a preposition gains 3.0 when something before the phrase can take a noun
      // object, that is, when an antecedent or governor is at hand.
      if (Prevslotopt(g, f, a_obj, a_n) || Prevslotopt(g, f, a_nobj, a_n)) *c -= 3.0;
    }
    Addffea(g, hf, a_relvp);
  } else {
    Addffea(g, hf, a_wh);
  }
  // This matters for the two relative branches, which set a_relvp only: a relative that is also a
  // question phrase leaves both marks on the head.
  if ((pos(f) == a_noun || pos(f) == a_prep) && ph(g, f, a_wh)) Addffea(g, hf, a_wh);
  Addffea(g, hf, a_xtra);
}

}  // namespace

int extfun(sgh* g, int punct, slot* s, slotopt* o, phrase* f, phrase* h, feaset* ff, feaset* hf, double* cost,
           double*) {
  // The tests run from cheap to costly, but slotrules may already have changed *cost and hf when a
  // later test returns 0, so the results count only on a return of 1.
  if (!s || !o || !f || !h || !ff || !hf || !cost) return 0;
  if (punct == stok::comma && !frontlead(h)) return 0;
  if (!optok(g, s->slotat, o, f, ff)) return 0;
  if (!slotrules(g, punct, s, o, f, h, ff, hf, cost)) return 0;
  phrase* x = nullptr;
  if (o->optat == a_a && (s->slotat == a_iobj || s->slotat == a_obj) && !rmodoptph(f, a_objprep, a_n, &x))
    return 0;
  if (feapos(ff) == a_prep && rmodph(f, a_objprep, &x) && (hasrmod(x, a_nid) || hasrmod(x, a_nprop))) *cost += 2.0;
  // With a fronted element filled in, the verb is no longer open to a participle reading.
  Delffea(g, hf, a_ven);
  if (citeis(f, L"that")) {
    if (has(g, ff, a_ri1)) return 0;
    Addffea(g, hf, a_vthat);
  }
  marks(g, f, h, ff, hf, cost);
  return 1;
}

int nonwhxmod(sgh*, phrase* f) { return f && (citeis(f, L"que") || pos(f) == a_prep) ? 1 : 0; }

// Accepts a noun that is neither a pronoun nor a question word before a verb marked a_vobjc, the
// same mark that clauseobj requires.
int xamodifier(sgh* g, int, phrase* f, phrase* h) {
  return f && h && posf(g, h, a_verb, a_vobjc) && pos(f) == a_noun && !ph(g, f, a_pron) && !ph(g, f, a_wh);
}

namespace {

// kReject and kAccept equal the 0 and 1 that the hook itself returns, because xadjfun passes them
// straight on. kGoOn must stay different from both.
enum { kReject = 0, kAccept = 1, kGoOn = 2 };

// Rule 2e: a fronted noun before a verb taking clause objects.
int frontnoun(sgh* g, phrase* f, phrase* h, const feaset* ff, feaset* hf, int* slotat, int* optat, double* c) {
  // A finite verb still without a subject could take the noun as its subject, so it is not treated
  // as fronted.
  if (Headpos(g, h, a_verb) && has(g, hf, a_vfin) && !has(g, hf, a_vsubj)) return kReject;
  if (citeis(f, L"más")) return kReject;
  if (weq(wafter(g, f), L"y") && has(g, hf, a_vsubj)) return kReject;
  cst before = wbefore(g, h);
  int hb = h->head ? h->head->lb : 0;
  // This case gives the same slot, option and mark as the general one after it and differs only in
  // costing 1.0 more. h->head is tested first because the next word is looked up from it.
  if (h->head && Wordpos(g, h->head->rb + 1, a_noun) && hb > 0 && Wordpf(g, hb, a_noun, a_pron) &&
      weq(before, L"se") && has(g, ff, a_propn) && Head2slotopt(g, h, a_obj, a_n, a_comp, a_n)) {
    *c += 1.0;
    *optat = a_n;
    *slotat = a_vnp;  // no slot named here: taken as a fronted noun phrase
    Addffea(g, hf, a_le4);
    return kAccept;
  }
  *slotat = a_vnp;
  *optat = a_n;
  Addffea(g, hf, a_le4);
  return kAccept;
}

// Rule 2f: a fronted preposition phrase before such a verb.
int frontprep(sgh* g, phrase* f, phrase* h, feaset* hf, int* slotat, int* optat, double* c) {
  // "se" may have been filled either as a dative clitic or as a reflexive indirect object, so both
  // slots are searched.
  bool se = lmodoptcite(h, a_vdat, a_n, L"se") || lmodoptcite(h, a_iobj, a_rflx, L"se");
  if (Headpos(g, h, a_verb) && hasall(g, hf, {a_vfin, a_vobjc}) && !has(g, hf, a_vsubj) && se &&
      lmodslotopt(h, a_obj, a_n) && rmodslotopt(h, a_comp, a_n) && citeis(f, L"a"))
    *slotat = a_vnp;
  else
    *slotat = a_vprep;  // no slot named here: an ordinary fronted preposition phrase
  *optat = a_p;
  Addffea(g, hf, a_le4);
  *c -= 1.0;
  return kAccept;
}

// Rule 2: fronted noun and preposition phrases before a clause-object verb.
int clauseobj(sgh* g, int punct, phrase* f, phrase* h, const feaset* ff, feaset* hf, int* slotat, int* optat,
              double* c) {
  // Pronouns, question phrases and verbs without a_vobjc fall through to the wh and relative rules
  // in xadjfun.
  if (has(g, ff, a_perspron) || has(g, ff, a_wh) || !has(g, hf, a_vobjc)) return kGoOn;
  // a_le4 is set on each accepting path of this rule, so a second phrase cannot be fronted before
  // the same verb.
  if (has(g, hf, a_le4)) return kReject;
  if (has(g, hf, a_wh) && !has(g, hf, a_q)) return kReject;
  st w = nullptr;
  if (Hasprevword(g, f, &w) && w && inlist<relwhowds>(w) && !has(g, hf, a_vsubj)) return kReject;
  // A verb in the first or second person does not agree with an ordinary noun, so the phrase need
  // not be weighed as its subject. This comes before the split by part of speech, so a preposition
  // phrase gets a_vnp here too.
  if (hasany(g, hf, {a_vpers1, a_vpers2}) && !hasall(g, ff, {a_pers1, a_pers2})) {
    *slotat = a_vnp;
    *optat = a_n;
    Addffea(g, hf, a_le4);
    return kAccept;
  }
  if (feapos(ff) == a_noun) return frontnoun(g, f, h, ff, hf, slotat, optat, c);
  if (feapos(ff) == a_prep) return frontprep(g, f, h, hf, slotat, optat, c);
  if (punct != stok::comma) *c += 1.0;
  return kGoOn;
}

// Rule 7: the slot and option of a fronted wh or relative adjunct.
bool whslot(sgh* g, phrase* f, phrase* h, const feaset* ff, feaset* hf, int* slotat, int* optat, double* c) {
  phrase* s = nullptr;
  phrase* x = nullptr;
  switch (feapos(ff)) {
    case a_adv:
      if (has(g, ff, a_ri1)) return false;
      if (has(g, hf, a_comcord) && !Hasrealconj(g, h) && has(g, hf, a_vfin)) return false;
      if (citein(f, {L"cuándo", L"dónde", L"cómo"})) *c -= 1.0;
      // The two rewards add up: one of the three adverbs above that is also in whenwherewds gets
      // 3.0 off.
      if (citelist<whenwherewds>(f)) *c -= 2.0;
      else if (citein(f, {L"however", L"wherever"})) Addffea(g, hf, a_whever);
      *slotat = a_whadv;
      *optat = a_av;
      return true;
    case a_prep:
      if (cnsubj(g, h, &s) && !ph(g, s, a_pl)) *c += 2.0;
      // A comma before such a relative phrase outweighs the subject charge: with a non-plural
      // common-noun subject the net effect is 2.0 - 3.0 = -1.0.
      if (Npuncid(g, f->lb, stok::comma) && rmodph(f, a_objprep, &x) && ph(g, x, a_relnp) && has(g, ff, a_wh))
        *c -= 3.0;
      *slotat = a_whprep;
      *optat = a_p;
      return true;
    case a_noun:
      // Among nouns only adverbial ones can serve as fronted adjuncts, and they fill the adverb
      // slot with a noun option.
      if (!has(g, ff, a_advnoun)) return false;
      if (has(g, ff, a_tmdetr) && !has(g, ff, a_le2)) return false;
      *slotat = a_whadv;
      *optat = a_n;
      return true;
    default: return false;
  }
}

}  // namespace

int xadjfun(sgh* g, int punct, phrase* f, phrase* h, feaset* ff, feaset* hf, int* slotat, int* optat, double* cost,
            double*) {
  if (!f || !h || !ff || !hf || !slotat || !optat || !cost) return 0;
  if (!Satisfied(g, f)) return 0;
  // Clause-object fronting is tried first. Only kGoOn reaches the rules below, which demand a
  // question or relative filler and a head without a_le4.
  int r = clauseobj(g, punct, f, h, ff, hf, slotat, optat, cost);
  if (r != kGoOn) return r;
  if (has(g, hf, a_le4)) return 0;
  if (!has(g, ff, a_wh) && !((feapos(ff) == a_noun && has(g, ff, a_relnp)) ||
                             (feapos(ff) == a_prep && has(g, ff, a_relpp))))
    return 0;
  if (punct == stok::comma && !frontlead(h)) return 0;
  if (haslmod(h, a_vnfvp) || lmodslotopt(h, a_subj, a_inf)) return 0;
  if (!whslot(g, f, h, ff, hf, slotat, optat, cost)) return 0;
  if (posf(g, f, a_noun, a_relnp) || posf(g, f, a_prep, a_relpp)) Addffea(g, hf, a_relvp);
  else Addffea(g, hf, a_wh);
  Addffea(g, hf, a_xtra);
  return 1;
}

int lxadjfun(sgh* g, int punct, phrase* f, phrase* h, feaset* ff, feaset* hf, int* slotat, int*, double*, double*) {
  if (!f || !h || !ff || !hf || !slotat) return 0;
  if (!posf(g, h, a_verb, a_vfin)) return 0;
  // After a comma a left adjunct is taken freely. Without one it needs a question, a question
  // adverb already on the verb and no subject marked yet.
  if (punct != stok::comma) {
    if (!haslmod(h, a_whadv) || lastpunct(g) != stok::qmark) return 0;
    if (ph(g, h, a_vsubj)) return 0;
  }
  // A preposition phrase needs a_wh on the head, and a noun must be human, since it is read as a
  // vocative. The option is left as the caller set it.
  int fp = feapos(ff);
  if (fp == a_adv) *slotat = a_vadv;
  else if (fp == a_prep && has(g, hf, a_wh)) *slotat = a_vprep;
  else if (fp == a_noun && Isa(g, f, L"humind")) *slotat = a_vvoc;
  else return 0;
  return 1;
}

int rxadjfun(sgh* g, int, phrase* f, phrase* h, feaset* ff, feaset*, int* slotat, int* optat, double*, double*) {
  phrase* a = nullptr;
  if (!f || !h || !ff || !slotat || !optat) return 0;
  // The phrase completes a predicate adjective standing to the left of the verb: a holds that
  // adjective, and its aobj slot must still accept the kind of clause offered. *slotat is written
  // before that is known, so it has meaning only when 1 is returned.
  if (!posf(g, h, a_verb, a_vfin) || !l1slopt(h, a_pred, a_a, &a)) return 0;
  *slotat = a_vextra;
  if (eslotopt(a, a_aobj, a_inf) && feapos(ff) == a_infto && Satisfied(g, f)) {
    *optat = a_inf;
    return 1;
  }
  if (eslotopt(a, a_aobj, a_thatc) && feapos(ff) == a_thatconj && Satisfied(g, f)) {
    *optat = a_thatc;
    return 1;
  }
  return 0;
}

}  // namespace qx
