// Phrases after a noun: prepositional phrases, participle, gerund and
// infinitive clauses, subordinate clauses, the noun's object ("la
// destrucción de la ciudad", "el hecho de que"), and adverbs, nouns and
// adjectives before it.
#include "grammar_es/eslists.h"
#include "grammar_es/nounfill.h"
#include "grammar_es/vfill.h"
#include "base/wstr.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace vf;

namespace {

// Weighs the phrases that complete or modify a noun, with F as the candidate and H as the noun
// phrase. Except in nsubconjfun, the arguments travel in a Fillctx, so the helpers adjust the same
// cost and the same feature sets as the filler that called them. Outright refusals are few: most
// rules move the cost, and a closing test then asks whether F's own slots are filled. Which test
// that is depends on the filler and its option, since participles must keep a slot open. nobjfun
// and its helper also mark h, which limits or describes later attachments.
bool tokens_after(sgh* g, const phrase* F) { return F->rb >= 0 && F->rb < kChartPos && g->chart.after[F->rb]; }
bool isdhyphen(const phrase* p) { return p && p->head && p->head->tokid == stok::dhyphen; }
bool bracket_before(sgh* g, const phrase* F) { return F->lb >= 0 && Npunct(g, F->lb, lbrktok); }
int nrmods(const phrase* p) {
  int n = 0;
  for (const list* l = p->rmods; l; l = l->next) ++n;
  return n;
}

// 0.2 for each word beyond ten that H already has right of its head word.
void distance(const phrase* H, double* cost) {
  // With rb 18 and the head word ending at 5, d is 13 and the charge is 3 * 0.2 = 0.6. Ten words
  // or fewer cost nothing.
  int d = H->rb - H->head->rb;
  if (d > 10) *cost += (d - 10) * 0.2;
}

// The participle or gerund may keep one open slot, neither objprep nor subj.
int gap_ok(phrase* F) {
  slot* s = nullptr;
  // A slot has to be handed back: a participle with nothing left open fails here just as one with
  // the wrong slot does.
  if (!sat1isfill(a_en, F, &s) || !s || s->slotat == a_objprep) return 0;
  return s->slotat != a_subj;
}

// nprepfun rule 15: the kind of the preposition's object.
void nprep_object(Fillctx& c) {
  sgh* g = c.g;
  phrase* X = nullptr;
  // A preposition without an object costs nothing here. Otherwise the chain makes one charge at
  // most.
  if (!rmodph(c.F, a_objprep, &X)) return;
  if (Posfea(g, X, a_noun, a_tm)) {
    // Two a_tm nouns go together freely, as does "per". Otherwise the charge is 3.0 for a proper
    // noun and 2.0 for other heads.
    if (!c.hh(a_tm) && !citeis(c.F, L"per")) *c.cost += c.hh(a_propn) ? 3.0 : 2.0;
  } else if (c.hh(a_tm)) {
    *c.cost += 2.0;
  } else if (Posfea(g, X, a_noun, a_way)) {
    *c.cost += 2.0;
  } else if (pos(X) == a_verb) {
    if (c.fh(a_pprefv))
      *c.cost += 4.0;
    else if (ph(g, X, a_wh))
      *c.cost += 1.0;
  }
}

// Adds charges and cannot refuse; the one refusal for a_ing is made by nnfvpfun before this call.
void nnfvp_ing(Fillctx& c) {
  sgh* g = c.g;
  phrase* r = nullptr;
  int ka = wafter(g, c.F);
  if (Headpos(g, c.F, a_noun) && !c.fh(a_le1)) {
    // The charges pile up to 3.0: one for a noun reading after F, one more if F is exactly two
    // words long, and one more if H has no a_ri1 yet.
    if (c.fh(a_ri1) && ka && Wordpos(g, ka, a_noun)) {
      *c.cost += 1.0;
      if (c.F->rb - 2 == c.F->lb) *c.cost += 1.0;
      if (!c.hh(a_ri1)) *c.cost += 1.0;
    } else if (!c.fh(a_ri1)) {
      *c.cost += 1.0;
    }
  }
  // r is meaningful below only when onenoun is true, which is why each use tests onenoun first.
  bool onenoun = onermod(c.F, &r) && pos(r) == a_noun;
  if (Headpos(g, c.H, a_adj)) {
    if (!c.fh(a_ri1))
      *c.cost += 1.0;
    else if (onenoun && !ph(g, r, a_le2))
      *c.cost += 1.0;
  }
  if (c.fh(a_vpref)) *c.cost += 1.0;
  if (citeis(c.F, L"be") && !c.fh(a_ri1)) *c.cost += 5.0;
  if (Headpos(g, c.H, a_adv) && !c.hh(a_le1)) *c.cost += 4.0;
  if (citeis(c.H, L"that")) *c.cost += 1.0;
  if (Prevslotopt(g, c.F, a_obj, a_n) && onenoun && !ph(g, r, a_le3)) *c.cost += 1.0;
  if (c.hh(a_tm)) *c.cost += c.P != 0 ? 2.0 : 1.0;
}

// Option en of nnfvpfun; 0 rejects.
int nnfvp_en(Fillctx& c) {
  sgh* g = c.g;
  phrase *d = nullptr, *x = nullptr;
  if (fpos(c.f) == a_verb) {
    // A participle must agree with its noun ("las casas construidas"). This is a refusal, not a
    // cost.
    if (!numgenagr(g, c.f, c.h, c.H, 1)) return 0;
    if (c.R && Headpf(g, c.F, a_verb, a_ven)) *c.cost -= 1.0;
    int kb = wbefore(g, c.F);
    if (c.fh(a_ven) && c.fh(a_vsg) && kb && weq(lcword(g, kb), L"lo")) return 0;
  }
  // After "haber" or "ser" a participle normally belongs to the verb, as a compound tense or a
  // passive, so it modifies the noun only if it has a_le1, and then for 2.0.
  if (c.P == 0 && (Rbcite(g, c.H, L"haber") || Rbcite(g, c.H, L"ser"))) {
    if (!c.fh(a_le1)) return 0;
    *c.cost += 2.0;
  }
  if (Headpf(g, c.F, a_adj, a_adjpass)) return 0;
  // The discount has priority: the 2.0 charge for "por" is looked at only when the agent test
  // fails.
  if (rmodoptph(c.F, a_subj, a_agent, nullptr) && !eprepopt(c.F, L"por"))
    *c.cost -= 2.0;
  else if (rmodcite(c.F, a_nobj, L"por"))
    *c.cost += 2.0;
  if (Headpos(g, c.H, a_adv) && !c.hh(a_le1)) *c.cost += 4.0;
  // The whole condition picks the amount: 1.0 for a common noun whose first determiner is "el",
  // 3.0 for the rest.
  if (!c.fh(a_ri1) && c.fh(a_vpast))
    *c.cost += c.hh(a_cn) && firstmod(c.H, a_ndet, &d) && citeis(d, L"el") ? 1.0 : 3.0;
  if (hasrmod(c.F, a_vprep)) {
    // A participle whose first prepositional phrase is "de" is refused; with another preposition
    // it earns 1.0.
    if (firstslrmod(c.F, a_vprep, &x) && citeis(x, L"de")) return 0;
    *c.cost -= 1.0;
  }
  return 1;
}

// nnfvpfun: the rules for every option.
void nnfvp_all(Fillctx& c) {
  sgh* g = c.g;
  phrase *o = nullptr, *l = nullptr, *x = nullptr;
  if (haslmod(c.F, a_vprep)) *c.cost += 3.0;
  if (hasrmod(c.F, a_vnfvp)) *c.cost += 2.0;
  if (c.P == kComma) {
    if (c.fh(a_ri1)) {
      *c.cost += 1.0;
      // After a comma, a right-hand object that is itself coordinated may really be part of a
      // list. The 2.0 brings this case to 3.0.
      if (onlyrmod(c.F, a_obj, &o) && ph(g, o, a_cord) && lmodph(o, a_lconj, &l) && !ph(g, l, a_le3))
        *c.cost += 2.0;
    } else {
      *c.cost += 2.0;
    }
  } else if (c.P == stok::hyphen) {
    *c.cost += 3.0;
  } else if (c.P == stok::dhyphen || isdhyphen(c.H)) {
    *c.cost += 2.0;
  }
  // H has two or more right modifiers already, so one more is made dearer.
  if (nrmods(c.H) > 1) *c.cost += 1.0;
  // A number whose token is not a word token pays 3.0, one written as a word 1.0.
  if (c.hh(a_num)) *c.cost += c.H->head->toktype != wordtok ? 3.0 : 1.0;
  if (firstmod(c.F, a_vadv, &x) && Headpos(g, x, a_noun)) *c.cost += 1.0;
}

// nadvfun option av; 0 rejects.
int nadv_av(Fillctx& c) {
  sgh* g = c.g;
  bool comma = commabefore(g, c.F);
  int ka = wafter(g, c.F);
  if (aftpf(g, c.F, a_verb, a_vfin) && comma) *c.cost += 2.0;
  if (c.fh(a_all) && !c.hh(a_le3)) return 0;
  // Words that can also be subordinating conjunctions are left to that reading, except "once",
  // which is also the Spanish number eleven.
  if (Headpos(g, c.F, a_subconj) && !citeis(c.F, L"once")) return 0;
  // From here the first matching branch decides. An a_nounadv word does not reach the tests for
  // comparison or time adverbs, nor the final refusal.
  if (c.fh(a_nounadv)) {
    if (befpf(g, c.F, a_noun, a_cn) && aftpf(g, c.F, a_verb, a_vfin)) *c.cost += 2.0;
    if (citeis(c.F, L"no") && !comma)
      *c.cost += 2.0;
    else if (c.P == kComma)
      *c.cost += 2.0;
    else if (!c.hh(a_le1) && Headpos(g, c.H, a_verb))
      *c.cost += 1.0;
  } else if (citeis(c.F, L"both")) {
    if (!c.hh(a_pl)) return 0;
    // H is narrowed to the plural for whatever is attached afterwards.
    Delffea(g, c.h, a_sg);
  } else if (citelist<asmuchwds>(c.F) && lmodoptph(c.H, a_ndet, a_dt, nullptr)) {
    *c.cost -= 0.5;
  } else if (c.fh(a_tmadv) && c.hh(a_tm)) {
    *c.cost -= 1.0;
  } else if (c.hh(a_le3) && citelist<compwds>(c.F)) {
    *c.cost -= 1.0;
  } else {
    // An adverb before a possible adjective is left for that adjective. Otherwise the cost is 4.0,
    // or 1.0 after a bracket, which nadvfun's opening discount turns into 3.0 or 0.
    if (ka && Wordpos(g, ka, a_adj)) return 0;
    *c.cost += bracket_before(g, c.F) ? 1.0 : 4.0;
  }
  return 1;
}

// nadvfun option n; 0 rejects.
int nadv_n(Fillctx& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  if (c.fh(a_nadvn)) {
    if (!numgenagr(g, c.f, c.h, c.H, 1)) return 0;
    if (befpf(g, c.F, a_verb, a_vinf) && aftpf(g, c.F, a_det, a_def) && citeis(c.F, L"todo")) *c.cost -= 5.0;
  } else {
    // Without a_nadvn the noun must be a_tma. It then pays 4.0, or 1.0 after a bracket or when a
    // comma sets it before a bare number.
    if (!c.fh(a_tma)) return 0;
    if (bracket_before(g, c.F))
      *c.cost += 1.0;
    else if (commabefore(g, c.F) && c.hh(a_num) && !c.hh(a_le1))
      *c.cost += 1.0;
    else
      *c.cost += 4.0;
  }
  if (l1slopt(c.H, a_ndet, a_dt, &x) && Headpos(g, x, a_prep)) *c.cost += 1.0;
  return 1;
}

// nobjfun: a prepositional object of the noun.
int nobj_prep(Fillctx& c) {
  sgh* g = c.g;
  phrase *N = nullptr, *Y = nullptr, *x = nullptr;
  bool cnbefore = befpf(g, c.F, a_noun, a_cn), obj = hasrmod(c.F, a_objprep);
  // If "sobre" is also listed in vbprepwds, both discounts apply and make 6.0.
  if (citeis(c.F, L"sobre") && obj && cnbefore) *c.cost -= 4.0;
  if (citelist<vbprepwds>(c.F) && obj && cnbefore) *c.cost -= 2.0;
  // When H already has a participle with its own prepositional phrase, a following "de" may belong
  // inside that phrase, so attaching it to the noun costs 1.0.
  if (citeis(c.F, L"de") && rmodoptph(c.H, a_nnfvp, a_en, nullptr) && rmodph(c.H, a_nnfvp, &N) &&
      rmodph(N, a_vprep, &Y) && rmodoptph(Y, a_objprep, a_n, nullptr))
    *c.cost += 1.0;
  // Keeps pairs such as "el viaje de Madrid a Sevilla" together: once H has its "de" object, "a"
  // is strongly preferred as another.
  if (citeis(c.F, L"a") && rmodcite(c.H, a_nobj, L"de")) *c.cost -= 10.0;
  // The first object to the right of the noun is favoured: 3.0 off for a_n, 1.0 for other options.
  if (!c.hh(a_ri1) && !c.fh(a_le1)) *c.cost -= c.O == a_n ? 3.0 : 1.0;
  // The a_ri3 mark makes nadj_both refuse a later verb form on the right unless that form has
  // a_ri1.
  if (rmodoptph(c.F, a_objprep, a_wh, &x) && pos(x) == a_verb) Addffea(g, c.h, a_ri3);
  if (c.fh(a_wh)) Addffea(g, c.h, a_wh);
  if (c.fh(a_relpp)) Addffea(g, c.h, a_relnp);
  return Esatisfied(g, c.F);
}

}  // namespace

int nprepfun(sgh* g, int side, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
             phrase**, list**, list**, list**, list**, double* cost, double*) {
  Fillctx c{.g = g, .R = side == 1, .P = punct, .O = optat, .F = F, .H = H, .f = f, .h = h, .cost = cost};
  phrase* x = nullptr;
  // A preposition marked a_pprefv is charged beside a noun, except for "por" after an a_lmeas head
  // and for a hyphenated unit phrase.
  if (c.fh(a_pprefv) && !(c.hh(a_lmeas) && citeis(F, L"por")) && !(c.fh(a_unitph) && punct == stok::hyphen))
    *cost += 1.0;
  if (c.fh(a_timep) && !c.hh(a_tm)) *cost += 1.0;
  if (punct == 0) {
    if (!c.hh(a_cn) && !(c.hh(a_pron) && c.hh(a_indef)) && !citeis(H, L"those")) *cost += 1.0;
  } else if (punct == kComma && !c.hh(a_ri1) && !tokens_after(g, F) && !c.hh(a_comcord) &&
             F->rb != g->chart.nwords) {
    *cost += 1.0;
  }
  if (c.fh(a_motionp)) *cost += 1.0;
  if (citeis(F, L"como") && rmodph(F, a_objprep, &x) && haslmod(x, a_nadv)) *cost -= 2.0;
  // Needs a complete pair joined by "e" under "entre". On the right of a common noun the later
  // rule adds 7.0, for 9.0 off in all.
  if (citeis(F, L"entre") && rmodoptph(F, a_objprep, a_n, &x) && citeis(x, L"e") && haslmod(x, a_lconj) &&
      hasrmod(x, a_rconj))
    *cost -= 2.0;
  bool cnbefore = befpf(g, F, a_noun, a_cn), obj = hasrmod(F, a_objprep);
  if (citeis(F, L"sobre") && obj && cnbefore) *cost -= 6.0;
  if (c.fh(a_asprep) && cnbefore && tokens_after(g, F)) *cost -= 1.5;
  if (c.fh(a_asprep) && aftpf(g, F, a_noun, a_pron) && cnbefore) *cost -= 1.0;
  if (citeis(F, L"a") && isa(g, H, L"bodypart")) *cost += 1.0;
  if (c.R) {
    if (citelist<badprepwds>(F) && rmodoptph(F, a_objprep, a_n, nullptr)) *cost += 1.0;
    if (citeis(F, L"a") && lmodoptcite(H, a_ndet, a_dt, L"m\u00e1s")) *cost += 1.0;
  }
  if (citeis(F, L"como") && c.fh(a_asprep) && cnbefore && obj) {
    cst w = lcword(g, F->lb);
    // The discount is withheld only if the word before F is found in nounadvwds; if there is no
    // such word it still applies.
    if (!(w && inlist<nounadvwds>(w))) *cost -= 1.0;
  }
  // At 100.0 this is a refusal in all but name, since the other amounts in this filler are 7.0 or
  // less.
  if (rmodoptph(F, a_objprep, a_binf, &x) && ph(g, x, a_vinf) && Lmodfea(g, x, a_lconj, a_vfin)) *cost += 100.0;
  if (c.R && citeis(F, L"entre") && cnbefore) *cost -= 7.0;
  nprep_object(c);
  // After a comparison word "de" has its own place in ncomparfun, which rewards it, so it is made
  // dearer as a plain prepositional phrase.
  if (citeis(F, L"de") && firstlmod(H, &x) && citelist<compwds>(x)) *cost += 1.0;
  return Esatisfied(g, F);
}

int nnfvpfun(sgh* g, int side, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
             phrase**, list**, list**, list**, list**, double* cost, double*) {
  Fillctx c{.g = g, .R = side == 1, .P = punct, .O = optat, .F = F, .H = H, .f = f, .h = h, .cost = cost};
  distance(H, cost);
  phrase* x = nullptr;
  if (optat == a_inf) {
    if (rmodph(F, a_tocomp, &x) && !ph(g, x, a_ri1) && c.hh(a_cord)) *cost += 2.0;
    // An indefinite or a_wh head takes an infinitive without charge; a proper noun pays 2.0 and
    // other heads 1.0.
    if (c.hh(a_propn))
      *cost += 2.0;
    else if (!c.hh(a_indef) && !c.hh(a_wh))
      *cost += 1.0;
  } else if (optat == a_ing) {
    if (punct == 0 && !c.fh(a_le1) && Rbcite(g, H, L"be")) return 0;
    nnfvp_ing(c);
  } else if (optat == a_en && !nnfvp_en(c)) {
    return 0;
  }
  nnfvp_all(c);
  // The closing test follows the option: an infinitive may pass by satorfill, a participle must
  // keep a permitted gap, and the rest must be Satisfied.
  if (optat == a_inf) return satorfill(F);
  if (optat == a_en) return gap_ok(F);
  return Satisfied(g, F);
}

int nadvfun(sgh* g, int side, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
            phrase**, list**, list**, list**, list**, double* cost, double*) {
  Fillctx c{.g = g, .R = side == 1, .P = punct, .O = optat, .F = F, .H = H, .f = f, .h = h, .cost = cost};
  *cost -= 1.0;
  int ka = wafter(g, F);
  // Accepts the article of a superlative ("el más alto") with just the opening discount and no
  // further test.
  if (ka && weq(lcword(g, ka), L"m\u00e1s") && citein(F, {L"los", L"el", L"las", L"la"}) && isa(g, H, L"adj1mod"))
    return 1;
  if (optat == a_av) {
    if (!nadv_av(c)) return 0;
  } else if (optat == a_a) {
    phrase* d = nullptr;
    // An adjective goes before a noun that already has a determiner only if that determiner has
    // sense "a" and the noun is singular.
    if (lmodph(H, a_ndet, &d) && !(senseis(d, L"a") && c.hh(a_sg))) return 0;
    if (c.fh(a_wh)) {
      Addffea(g, h, a_wh);
      if (!c.hh(a_le3)) *cost += 1.0;
    }
  } else if (optat == a_n && !nadv_n(c)) {
    return 0;
  }
  if (c.fh(a_le1) && optat != a_a) *cost += 2.0;
  return Satisfied(g, F);
}

int nsubconjfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase*, feaset* f, feaset*, phrase**,
                list**, list**, list**, list**, double* cost, double*) {
  phrase* X = nullptr;
  if (!rmodph(F, a_sccomp, &X)) return 0;
  bool ok = has(g, f, a_oknsubconj);
  // Three ways lead in: an a_oknsubconj word over a participle, gerund or adjective, a noun
  // complement under a word other than "than", or "such that".
  bool good = ok && (ph(g, X, a_ven) || ph(g, X, a_ving) || ph(g, X, a_adj));
  if (!good && !(pos(X) == a_noun && !citeis(F, L"than")) && !citeis(F, L"such that")) return 0;
  // The amounts add up: an a_oknsubconj word after a comma costs 5.5.
  if (ok) *cost += 3.5;
  if (punct == kComma) *cost += 2.0;
  return 1;
}

int nobjfun(sgh* g, int side, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
            phrase**, list**, list**, list**, list**, double* cost, double*) {
  Fillctx c{.g = g, .R = side == 1, .P = punct, .O = optat, .F = F, .H = H, .f = f, .h = h, .cost = cost};
  distance(H, cost);
  switch (optat) {
    case a_inf:
      if (punct != 0 && Rpuncfree(g, H, F)) *cost += 2.0;
      if (c.hh(a_pl) && !c.fh(a_le1) && Lmodfea(g, H, a_nnoun, a_sg) && Headopt(g, H, a_inf)) *cost += 0.8;
      return Esatisfied(g, F);
    case a_fin: {
      // Counts the words of F before its head. With k 4 the charge is 0.8; with 15, the most
      // allowed, it is 3.0.
      int k = F->head->lb - F->lb;
      if (k > 15) return 0;
      *cost += k * 0.2;
      if (!c.hh(a_le1)) *cost += 0.8;
      if (fpos(f) == a_verb && c.hh(a_thatcpref)) *cost += 2.0;
      if (punct == kComma) {
        // After a comma a finite clause needs an H that already has something marked a_ri1, and it
        // still pays 2.0.
        if (!c.hh(a_ri1)) return 0;
        *cost += 2.0;
      }
      return Esatisfied(g, F);
    }
    case a_thatc:
      if (punct == kComma && !c.hh(a_ri1)) *cost += 2.0;
      return Esatisfied(g, F);
    case a_qt: return Quoted(g, F) && Satisfied(g, F);
    default: break;
  }
  if (fpos(f) == a_prep) return nobj_prep(c);
  if (optat == a_ft && !c.hh(a_ri1) && !c.fh(a_le1)) *cost -= 1.0;
  if (optat == a_sc) {
    bool nounhead = Headpos(g, H, a_noun) && c.R;
    // A bare "que" clause is not taken as the object of a noun on its left; "de que" is the form
    // rewarded below.
    if (citeis(F, L"que") && nounhead) return 0;
    // With a_ri2 set, nadj_agree_a refuses further adjectives on the right of this noun.
    Addffea(g, h, a_ri2);
    if (citeis(F, L"de que")) {
      // For "el hecho de que" the discounts add up to 11.5 when H has a noun reading and F is on
      // its right.
      if (citeis(H, L"hecho")) *cost -= 10.0;
      if (nounhead) {
        *cost -= 1.5;
        Addffea(g, h, a_ri2);
      }
    }
  }
  // Returns before Esatisfied, so a particle without a_ri1 is accepted with no test of its slots.
  if (optat == a_pt && !c.fh(a_ri1)) return 1;
  return Esatisfied(g, F);
}

}  // namespace qx
