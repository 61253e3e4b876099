// The subject fillers: what Spanish allows as the subject of a head, the
// cost that ranks the readings left, and the position marks the verb gains.
#include "base/list.h"
#include "grammar_es/eslists.h"
#include "grammar_es/vfill.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace vf;

namespace {

// A noun before a weather verb is seldom its subject ("el día en que llegó
// llovía": the day he arrived it was raining).
constexpr double kWeatherSubjectCost = 2.0;

using Fill = Fillctx;

const wchar_t* const reportconjs[] = {L"seg\u00fan", L"como", L""};

// Recognises "more" in Spanish, Portuguese and Italian. right_noun_b puts a determiner, a
// qualifier and an adverb to this test to tell a comparison from a plain subject.
bool morecite(const phrase* x) { return citein(x, {L"m\u00e1s", L"mais", L"pi\u00f9"}); }

// 0 rejects, 1 goes on.
int entry_rules(Fill& c) {
  sgh* g = c.g;
  // A filler that is neither noun nor agent has no number or person to agree with, so the head
  // must be able to read as both singular and third person. Adjective fillers are let past this
  // test.
  if (c.O != a_n && c.O != a_agent && pos(c.F) != a_adj && !(c.hh(a_vsg) && c.hh(a_vpers3))) return 0;
  if (!c.R && haslmod(c.H, a_pred)) return 0;
  if (c.R && c.O != a_n && c.O != a_agent && (pos(c.F) == a_verb || c.O == a_thatc)) *c.cost += 0.5;
  if (isa(g, c.H, L"no_predv")) *c.cost -= 2.0;
  if (c.fh(a_cn) && !lmodoptph(c.F, a_ndet, a_dt, nullptr) && befpf(g, c.F, a_adv, a_tm)) *c.cost += 2.0;
  if (c.R) {
    // After a verb that can take a that-clause as object, "que" opens that clause and is not the
    // subject.
    if (citeis(c.F, L"que") && Headslotopt(g, c.H, a_obj, a_thatc)) return 0;
    if (citeis(c.F, L"lo mismo")) {
      // The two adjustments are independent: a head for which both slot pairs are found gets -1.5
      // and +1.5, so the cost is unchanged.
      if (Head2slotopt(g, c.H, a_iobj, a_n, a_subj, a_n)) *c.cost -= 1.5;
      if (Head2slotopt(g, c.H, a_obj, a_n, a_subj, a_n)) *c.cost += 1.5;
    }
    if (!c.fh(a_pron) && !c.fh(a_propn) && isa(g, c.H, L"pred_v")) *c.cost += 2.0;
    // With "cuánto" before the verb the object is already asked for, so the noun after it is more
    // likely the subject ("cuánto gana Juan").
    if (Headslotopt(g, c.H, a_obj, a_n) && prevwordin<subjprefwds>(g, c.H)) *c.cost -= 1.5;
  } else {
    if (citeis(c.F, L"forma") && citeis(c.H, L"partir")) *c.cost += 1.5;
    if (haslmod(c.F, a_nrel) && (befpf(g, c.F, a_verb, a_vinf) || befpf(g, c.F, a_verb, a_vpinf))) return 0;
  }
  // "que" right after one of these prepositions belongs with it, as in "para que", and cannot be
  // the subject of the verb that follows.
  if (citeis(c.F, L"que") && prevwordin<prepwds>(g, c.F)) return 0;
  return 1;
}

// Rules 10-12: every noun subject.
int noun_common(Fill& c) {
  sgh* g = c.g;
  if (c.fh(a_perspron)) {
    int k = wbefore(g, c.F);
    if (k && (weq(lcword(g, k), L"n\u00e3o") || Wordpf(g, k, a_adv, a_wh)) && citeis(c.F, L"se")) *c.cost -= 0.5;
    // Traced for "lo": with its relative clause before a finite verb the sum is -3.0 + 3.0 = 0,
    // and before a non-finite one -3.0. Without the clause it is +3.0 or +6.0, which matters only
    // if the pronoun also has a nominative reading, since otherwise the next test rejects it.
    bool freerel = citeis(c.F, L"lo") && hasrmod(c.F, a_nrel);
    if (citeis(c.F, L"lo")) {
      *c.cost += freerel ? -3.0 : 3.0;
      if (c.hh(a_vfin)) *c.cost += 3.0;
    }
    // "lo" with its relative clause is a free relative, which may be a
    // subject ("lo que dices es verdad"); the clitic alone is never one.
    if (!c.fh(a_nom) && !freerel) return 0;
    // After a comma it speaks of the clause before ("..., lo que ayuda"),
    // not as the subject after its verb.
    if (freerel && c.R && c.P == kComma) return 0;
    // Only pronouns accepted as subjects get here. Their object cases are struck from the filler's
    // own feature set, so the filled phrase no longer reads as an accusative or dative.
    Delffea(g, c.f, a_acc);
    Delffea(g, c.f, a_dat);
    if (c.fh(a_reflprn)) *c.cost += 0.5;
  }
  if (!c.R && citein(c.H, {L"llover", L"nevar", L"granizar", L"lloviznar"})) *c.cost += kWeatherSubjectCost;
  if (!c.fh(a_le3) && c.fh(a_detr) && c.fh(a_sg)) *c.cost += 2.0;
  if (c.hh(a_vpl) && (c.hh(a_vpers1) || c.hh(a_vpers2)) && c.fh(a_cn) && c.R && !c.fh(a_pron)) *c.cost += 2.0;
  return 1;
}

// "se" may sit in the dative slot as a noun or in the indirect object slot as a reflexive, so both
// places have to be asked.
bool se_dative(const phrase* H) {
  return lmodoptcite(H, a_vdat, a_n, L"se") || lmodoptcite(H, a_iobj, a_rflx, L"se");
}

// Called once for the head and once for its auxiliary complement, so a time noun gains 1.0 for
// each of the two that is a motion verb. A null x is allowed and changes nothing.
void tm_cost(Fill& c, const phrase* x) {
  if ((c.fh(a_tm) || c.fh(a_tma)) && x && isa(c.g, x, L"motion_v")) *c.cost -= 1.0;
}

// Rules 14-44: a right noun subject.
int right_noun_a(Fill& c) {
  sgh* g = c.g;
  // These are scratch results, overwritten by one rule after another. Each is meaningful only
  // inside the condition that has just set it, so a new rule must fetch its own modifier first.
  phrase *x = nullptr, *y = nullptr, *z = nullptr, *w = nullptr;
  bool subjfirst = firstrmodin(c.H, a_subj);
  if (!subjfirst && lmodph(c.F, a_lconj, &x) &&
      (rmodoptph(x, a_nnfvp, a_ing, nullptr) || rmodoptph(x, a_nnfvp, a_en, nullptr)))
    return 0;
  if (!subjfirst && lmodph(c.F, a_lconj, &x) && lmodph(x, a_nadj, &y) && hasrmod(y, a_aprep)) return 0;
  if (c.fh(a_h) && lmodoptph(c.F, a_nadj, a_a, &x) && rmodoptph(x, a_aprep, a_p, nullptr)) return 0;
  if (haslmod(c.F, a_pconj)) return 0;
  if (rmodoptph(c.H, a_obj, a_n, &x) && rmodoptph(x, a_nobj, a_p, &y) && rmodoptph(y, a_objprep, a_binf, nullptr))
    *c.cost += (c.fh(a_h) || isa(g, c.F, L"humind")) ? 2.0 : 1.0;
  if (!c.hh(a_vsubj) &&
      (lmodoptph(c.H, a_vadv, a_av, nullptr) || lmodoptph(c.H, a_vprep, a_p, nullptr) ||
       lmodoptph(c.H, a_comp, a_p, nullptr)) &&
      isa(g, c.H, L"inchoa_causative"))
    *c.cost -= 5.0;
  if (senseis(c.H, L"have_perf") && (c.fh(a_h) || isa(g, c.F, L"humind")) && lmodoptph(c.F, a_nadj, a_a, &x) &&
      citelist<ambnounvbs>(x))
    return 0;
  // This rule and the next look for the same chain, object noun to noun to preposition to
  // infinitive. They differ in the first link: a noun object here, a prepositional phrase there.
  if (rmodoptph(c.H, a_obj, a_n, &x) && rmodoptph(x, a_nobj, a_n, &y) && rmodoptph(y, a_objprep, a_n, &z) &&
      rmodph(z, a_nprep, &w) && rmodoptph(w, a_objprep, a_binf, nullptr))
    *c.cost += 1.0;
  if (rmodoptph(c.H, a_obj, a_n, &x) && rmodph(x, a_nprep, &y) && rmodoptph(y, a_objprep, a_n, &z) &&
      rmodph(z, a_nprep, &w) && rmodoptph(w, a_objprep, a_binf, nullptr))
    *c.cost += 1.0;
  bool say = c.hh(a_sayv), commaH = commabefore(g, c.H);
  // After "seg\u00fan" or "como" a verb of saying reports the main clause:
  // the noun after it is its speaker ("seg\u00fan inform\u00f3 el diario").
  if (say && prevwordin<reportconjs>(g, c.H) && !hasrmod(c.H, a_obj)) *c.cost -= 2.0;
  if (say && c.fh(a_propn) && isa(g, c.F, L"notfnd")) *c.cost -= 2.5;
  if (commabefore(g, c.F) && isa(g, c.F, L"humind") && rmodoptph(c.H, a_vprep, a_p, nullptr)) return 0;
  if (say && commaH && isa(g, c.F, L"st_communication")) *c.cost -= 10.0;
  tm_cost(c, c.H);
  if (rmodoptph(c.H, a_auxcomp, a_ena, &x)) tm_cost(c, x);
  // Asked only where a rule below can use it.
  bool nadjF = ((say && commaH) || (hasrmod(c.H, a_obj) && hasrmod(c.H, a_vfvp))) && isa(g, c.F, L"nounadj");
  // The next rule takes this back when the object is human: -10.0 + 10.0 = 0. Both need the comma
  // before the verb, so changing one amount means changing the other.
  if (say && nadjF && commaH) *c.cost -= 10.0;
  if (say && commaH && nadjF && rmodoptph(c.H, a_obj, a_n, &x) && isa(g, x, L"humind")) *c.cost += 10.0;
  if (say && commaH && lmodoptph(c.F, a_nadj, a_a, &x) && isa(g, x, L"nounadj") && isa(g, c.F, L"humind"))
    *c.cost -= 10.0;
  if (nadjF && befpf(g, c.F, a_noun, a_cn) && hasrmod(c.H, a_obj) && hasrmod(c.H, a_vfvp)) *c.cost += 1.0;
  if ((rmodoptph(c.H, a_comp, a_en, nullptr) || rmodoptph(c.H, a_obj, a_en, nullptr)) &&
      citelist<compenvbs>(c.H) && se_dative(c.H))
    *c.cost -= 2.5;
  if (c.hh(a_vobjc) && lmodoptph(c.H, a_obj, a_n, nullptr) && se_dative(c.H)) return 0;
  if (isa(g, c.F, L"bodypart") && Headslotopt(g, c.H, a_obj, a_n) && isa(g, c.H, L"human_agent") &&
      isa(g, c.H, L"bodypartdat_v"))
    *c.cost -= 2.5;
  // The left side has a similar test in left_noun, but here there is no exception for "ser", and a
  // second word list counts too.
  if ((citelist<nadvtmwds>(c.F) || citelist<pradjadvqtwds>(c.F)) && !lmodoptph(c.F, a_ndet, a_dt, nullptr))
    return 0;
  if (c.fh(a_le4) && !lmodoptph(c.F, a_nadv, a_n, nullptr)) return 0;
  if (citeis(c.F, L"que")) {
    // At the end of the sentence k is 0, and "que" then pays the 4.0 just as it does before a word
    // that cannot be a finite verb.
    int k = wafter(g, c.F);
    if (!(k && Wordpf(g, k, a_verb, a_vfin))) *c.cost += 4.0;
  }
  // Far above the other costs here, this puts the reading behind its rivals without rejecting it,
  // so it can still win when nothing else parses.
  if (rmodph(c.H, a_rconj, &x) && citeis(x, L"hacer") && isa(g, c.F, L"humind")) *c.cost += 1000.0;
  if (commabefore(g, c.F) && firstrmodin(c.H, a_pred) && citeis(c.H, L"ser")) return 0;
  if (senseis(c.H, L"haberex") && Posfea(g, c.F, a_noun, a_cn) && !haslmod(c.F, a_ndet) && c.fh(a_sg))
    *c.cost += 2.0;
  // This adds to the rules above: a human noun that is also st_communication gets -10.0 twice
  // after a comma and a verb of saying, -20.0 in all.
  if (commaH && (say || citeis(c.H, L"escribir")) && isa(g, c.F, L"humind")) *c.cost -= 10.0;
  if (firstrmodin(c.H, a_obj) && senseis(c.H, L"haberex") && rmodoptcite(c.H, a_vadv, a_av, L"ni")) *c.cost += 1.0;
  if (citeis(c.F, L"uno") && isa(g, c.H, L"rflx_v")) *c.cost -= 1.0;
  if (citeis(c.F, L"ser") && c.hh(a_vfin) && befpf(g, c.F, a_verb, a_vinf) && commabefore(g, c.F)) *c.cost += 5.0;
  return 1;
}

// Rules 51-58.
int right_noun_b(Fill& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  // Only the first matching branch counts. A "poner" verb whose noun is not st_self still falls
  // through to the animacy test, and a noun that is st_anim pays nothing there.
  if (citelist<predlikevbs>(c.H) && pos(c.F) != a_adj)
    *c.cost -= 0.2;
  else if (citelist<oblobjvbs>(c.H) && pos(c.F) != a_adj && isa(g, c.F, L"st_self"))
    *c.cost += 3.0;
  else if (!isa(g, c.F, L"st_anim"))
    *c.cost += 1.0;
  // In a question a subject after the verb is normal order, so it pays just enough to break a tie.
  // In a statement it pays 0.2.
  if (isqseg(g)) {
    *c.cost += 0.001;
  } else {
    // A noun after an imperative that can take an object is more likely that object ("come pan"),
    // hence 1.0 instead of 0.2.
    bool impr = c.hh(a_vimpr2sg) || c.hh(a_vimpr3sg) || c.hh(a_vimpr1pl) || c.hh(a_vimpr2pl) || c.hh(a_vimpr3pl);
    if (!impr)
      *c.cost += 0.2;
    else
      *c.cost += Headslotopt(g, c.H, a_obj, a_n) ? 1.0 : 0.2;
    if (c.fh(a_pron) && c.F->head && Wordpos(g, c.F->head->wid, a_adv)) *c.cost += 1.0;
  }
  if (c.P == kComma && rmodoptph(c.H, a_obj, a_n, nullptr)) *c.cost += 5.0;
  // When the object's determiner is "more", a following "que" or "che" means "than" and is a poor
  // subject.
  if (citein(c.F, {L"que", L"che"}) && rmodoptph(c.H, a_obj, a_n, &x)) {
    phrase* d = nullptr;
    if (lmodoptph(x, a_ndet, a_dt, &d) && morecite(d)) *c.cost += 4.5;
  }
  // The same comparison inside a predicate adjective: "que" pays 4.5, but another filler gains
  // 5.0, since a noun after "es más alto" is probably the subject.
  if (rmodoptph(c.H, a_pred, a_a, &x)) {
    phrase* q = nullptr;
    if (lmodoptph(x, a_adjpre, a_qual, &q) && morecite(q)) *c.cost += citein(c.F, {L"que", L"che"}) ? 4.5 : -5.0;
  }
  // compF is charged twice when there is a determiner: 2.0 here and 2.0 below make 4.0, against
  // 2.0 without one.
  bool compF = citelist<compwds>(c.F) && rmodoptph(c.F, a_nadj, a_a, nullptr);
  if (compF && lmodoptph(c.F, a_ndet, a_dt, nullptr)) *c.cost += 2.0;
  if (rmodoptph(c.H, a_vadv, a_av, &x) && morecite(x) && citelist<predlikevbs>(c.H)) *c.cost += 2.0;
  if (compF) *c.cost += 2.0;
  return 1;
}

// Rules 45-50.
int left_noun(Fill& c) {
  sgh* g = c.g;
  // vadvfun sets this mark on the head when a relative adverb has been attached on the left. A
  // subject may not be added outside that adverb.
  if (c.hh(a_le4)) return 0;
  // "Ma\u00f1ana llover\u00e1": a time word without determiner is the adverb,
  // but the subject of "ser" ("hoy es lunes").
  if (citelist<nadvtmwds>(c.F) && !lmodoptph(c.F, a_ndet, a_dt, nullptr) && !citeis(c.H, L"ser")) return 0;
  if (isa(g, c.F, L"notfnd")) *c.cost -= 2.0;
  // A comma between subject and verb is expensive unless the punctuation tests account for it.
  // Since rb - lb counts words, a subject of four words or more pays 6.0 and a shorter one 8.0. An
  // indefinite filler is refused whichever way those tests go.
  if (c.P != 0) {
    if (Puncfree(g, c.F) && Lpuncfree(g, c.H, c.F)) {
      *c.cost += (c.F->rb - c.F->lb > 3) ? 6.0 : 8.0;
      if (c.fh(a_num)) *c.cost += 2.0;
    }
    if (c.fh(a_indef)) return 0;
  }
  // "sienta" is both an indicative and an imperative of "sentar"; with "uno se" before it the
  // indicative with "uno" as subject is favoured.
  if (senseis(c.F, L"uno2") && citeis(c.H, L"sentar") && c.hh(a_vind) && c.hh(a_vimpr2sg) && c.hh(a_vpers3) &&
      lmodoptcite(c.H, a_obj, a_n, L"se"))
    *c.cost -= 1.0;
  // Favours the correlative pair with a plural verb, as in "tanto Ana como Luis vienen".
  if (c.fh(a_pl) && c.hh(a_vpl) && lmodoptcite(c.F, a_nadv, a_av, L"tanto") &&
      rmodoptcite(c.F, a_nprep, a_p, L"como"))
    *c.cost -= 2.0;
  // vadvfun leaves a_le1 on the head when it attaches a left adverbial. These small costs
  // therefore apply only while no such adverbial stands between subject and verb.
  if (!c.hh(a_le1)) {
    if (!Headpos(g, c.H, a_noun)) {
      if (Headpf(g, c.F, a_adv, a_invertadv)) *c.cost += 1.0;
    } else if (c.fh(a_num)) {
      *c.cost += 1.0;
    } else if (!c.fh(a_le1) && !c.fh(a_ri1) && c.fh(a_sg) && c.fh(a_cn)) {
      *c.cost += 1.0;
    }
  }
  return 1;
}

// Rule 59: time nouns.
void time_nouns(Fill& c) {
  sgh* g = c.g;
  // Nouns without a time reading leave here, so the costs below are for time nouns only.
  if (!c.fh(a_tm)) {
    if (citeis(c.F, L"that")) Addffea(g, c.h, a_vthat);
    return;
  }
  if (c.fh(a_tma)) {
    *c.cost += 2.0;
    return;
  }
  // On the left a time noun pays nothing more. On the right these amounts add to tm_cost: with one
  // motion verb a plain time noun ends at -1.0 + 0.5 = -0.5, and an a_tma noun at -1.0 + 2.0 =
  // +1.0.
  if (!c.R) return;
  phrase* x = nullptr;
  if (c.fh(a_advnoun) && isa(g, c.H, L"motion_v") && lmodph(c.F, a_ndet, &x) && citelist<demdet>(x))
    *c.cost -= 0.5;
  else if (c.fh(a_advnoun) && !c.fh(a_loc) && !eslot(c.H, a_pred) && firstlmodin(c.F, a_nadj))
    *c.cost -= 0.5;
  else
    *c.cost += 0.5;
}

// Agreement comes first because it can reject before the costlier rules run. The time costs come
// last, once the side's own rules have accepted the noun.
int option_n(Fill& c) {
  if (!subjvagr(c.g, c.F, c.f, c.h)) return 0;
  if (!noun_common(c)) return 0;
  if (c.R) {
    if (!right_noun_a(c) || !right_noun_b(c)) return 0;
  } else if (!left_noun(c)) {
    return 0;
  }
  time_nouns(c);
  return 1;
}

// Ranks only and cannot reject. Agreement is not asked for here, unlike in option_n. At the end of
// the sentence there is no next word, so nounafter is false and the determiner cost applies.
void option_na(Fill& c) {
  sgh* g = c.g;
  int k = wafter(g, c.F);
  bool nounafter = k && Wordpf(g, k, a_noun, a_cn);
  if (isa(g, c.F, L"nounadj") && lmodoptph(c.F, a_adjpre, a_dt, nullptr) && !nounafter) *c.cost += 4.0;
  if (c.fh(a_pl) && lmodoptph(c.F, a_adjpre, a_dt, nullptr) && c.hh(a_vpers2)) *c.cost += 1.0;
  phrase* x = nullptr;
  if (c.hh(a_vfin) && c.hh(a_vsg) && lmodph(c.F, a_adjpre, &x) && citelist<defdet>(x) &&
      !(nounafter && Wordpos(g, k, a_adj)))
    *c.cost -= 1.0;
}

// The agent answers at once: 0 rejects, 1 accepts.
int option_agent(Fill& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  if (hasrmodopt(c.H, a_vnfvp, a_ing) && lastslrmod(c.H, a_vnfvp, &x) && isa(g, x, L"motion_v") &&
      citelist<motionpwds>(c.F))
    *c.cost += 5.0;
  if (rmodoptph(c.H, a_obj, a_n, nullptr) && !eslotopt(c.H, a_iobj, a_n) && !eslotopt(c.H, a_comp, a_io)) return 0;
  if (rmodph(c.F, a_objprep, &x) && Posfea(g, x, a_noun, a_tm)) return 0;
  // The head is marked passive here. Because subjfun returns this result directly, an agent skips
  // tail and leaves no left or right subject mark on the head.
  Addffea(g, c.h, a_vpass);
  return Satisfied(g, c.F);
}

// The first ten words are free and each further one costs 0.2: a span of 15 adds 0.2 * 5 = 1.0.
void length_cost(Fill& c) {
  int span = c.F->rb - c.F->lb;
  if (span > 10) *c.cost += 0.2 * (span - 10);
}

// A comma rejects the filler only when Puncfree holds for it; otherwise it pays 2.0. A 13-word
// filler without punctuation or position marks pays 1.0 + 0.6 = 1.6.
int option_ing(Fill& c) {
  if (Puncfree(c.g, c.F)) {
    if (c.P == kComma) return 0;
    if (!c.fh(a_le1) && !c.fh(a_ri1)) *c.cost += 1.0;
  } else {
    *c.cost += 2.0;
  }
  length_cost(c);
  return 1;
}

int option_binf(Fill& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr;
  // "para" is a form of both verbs, but before an infinitive it is the preposition.
  if (c.R && citein(c.H, {L"parar", L"parir"})) return 0;
  if (rmodoptph(c.F, a_obj, a_wh, &x) && lmodoptph(x, a_obj, a_n, &y) && citeis(y, L"que")) *c.cost += 10.5;
  if (citeis(c.H, L"ser")) {
    if (rmodoptph(c.H, a_pred, a_a, &x) && hasrmod(x, a_aobj)) return 0;
    if (rmodoptph(c.H, a_pred, a_a, nullptr) && rmodoptph(c.H, a_vprep, a_p, &y) && senseis(y, L"para1"))
      *c.cost -= 1.5;
  }
  if (hasrmod(c.F, a_vcompar) && firstlmod(c.F, &x) && citelist<compwds>(x)) *c.cost -= 1.5;
  // An infinitive that could equally be the object of a verb with a noun subject pays 0.5 twice,
  // 1.0 in all; otherwise only the 0.5 below applies.
  if (Head2slotopt(g, c.H, a_obj, a_binf, a_subj, a_n)) *c.cost += 0.5;
  *c.cost += 0.5;
  return 1;
}

int option_thatc(Fill& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr;
  // After "ser" with a noun predicate the clause is not accepted as subject.
  if (rmodoptph(c.H, a_pred, a_n, nullptr) && citeis(c.H, L"ser")) return 0;
  if (senseis(c.H, L"have_perf") && rmodoptph(c.H, a_auxcomp, a_ena, &x) && !frslotopt(x, a_subj, a_thatc, -1))
    return 0;
  // Inside the clause, a bare singular common noun as its first word group and subject is doubtful
  // in Spanish, which normally wants a determiner there.
  if (rmodph(c.F, a_thatcomp, &x) && firstlmod(x, &y) && firstlmodin(x, a_subj) && pos(y) == a_noun &&
      !ph(g, y, a_le3) && ph(g, y, a_cn) && ph(g, y, a_sg))
    *c.cost += 2.0;
  // A noun standing last before the clause could take it as its own modifier, so reading it as the
  // verb's subject costs more.
  if (c.R && lastrmod(c.H, &x) && pos(x) == a_noun && !ph(g, x, a_ri1)) *c.cost += 2.5;
  return 1;
}

int option_wh(Fill& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  if (c.R) {
    if (pos(c.F) == a_verb && (isa(g, c.F, L"st_volition") || isa(g, c.F, L"sentiment_v"))) {
      if (lmodoptcite(c.F, a_subj, a_n, L"el que") && !isa(g, c.H, L"pred_v")) *c.cost -= 10.0;
      if (lmodoptcite(c.F, a_obj, a_n, L"lo que")) *c.cost += 10.0;
    }
    if (senseis(c.H, L"have_perf") && pos(c.F) == a_verb && rmodoptph(c.H, a_auxcomp, a_ena, &x) &&
        frslotopt(x, a_obj, a_thatc, -1) && Firstw(g, c.F, L"que"))
      return 0;
    *c.cost += 0.5;
  } else if (citeis(c.F, L"contar") && citeis(c.H, L"ser") && lmodoptcite(c.F, a_subj, a_n, L"lo que")) {
    *c.cost -= 1.5;
  }
  if (citeis(c.F, L"si") || hasrmod(c.F, a_subj)) return 0;
  if (c.fh(a_q)) *c.cost += 2.0;
  if (citeis(c.F, L"be") && lmodoptph(c.F, a_subj, a_n, &x) && ph(g, x, a_wh)) *c.cost += 2.0;
  int kb = wbefore(g, c.F), ka = wafter(g, c.F);
  // "venga" is a form of "vengar" and of "venir". After "que" and before a personal pronoun the
  // cost favours "venir".
  if (citeis(c.F, L"vengar") && kb && weq(lcword(g, kb), L"que") && Wordpf(g, kb, a_noun, a_relnp) && ka &&
      Wordpf(g, ka, a_noun, a_perspron))
    *c.cost += 2.0;
  return 1;
}

// Rules 61-65.
int tail(Fill& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  if (c.R) {
    // The marks set here are read by later attachments to the same head: vadvfun tests both a_ri1
    // and a_le2, and a second left subject without punctuation pays 2.0 for finding a_le2.
    if (c.hh(a_ri2)) return 0;
    Addffea(g, c.h, a_ri1);
  } else {
    if (c.hh(a_le2) && c.P == 0) *c.cost += 2.0;
    Addffea(g, c.h, a_le2);
  }
  if (c.hh(a_comcord) && rmodph(c.H, a_rconj, &x) && !Hasrealconj(g, x))
    *c.cost += 2.0;
  else if (citeis(c.H, L"--"))
    *c.cost += 2.0;
  // A coordinated filler pays 2.0 if its right conjunct is not itself coordinated, 4.0 if that
  // conjunct is a comma coordination with no real conjunction, and nothing otherwise.
  if (c.fh(a_comcord) && rmodph(c.F, a_rconj, &x)) {
    if (!ph(g, x, a_cord))
      *c.cost += 2.0;
    else if (ph(g, x, a_comcord) && !Hasrealconj(g, x))
      *c.cost += 4.0;
  }
  if (Hasrealconj(g, c.F) && !firstrmodin(c.H, a_subj) && rmodph(c.H, a_vprep, &x) &&
      rmodoptph(x, a_objprep, a_binf, nullptr))
    *c.cost += 2.0;
  return Satisfied(g, c.F);
}

}  // namespace

// Needs only a complete filler with no punctuation before it; agreement and cost play no part.
int forsubjfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* filler, phrase*, feaset*, feaset*, phrase**,
               list**, list**, list**, list**, double*, double*) {
  return punct == 0 && Satisfied(g, filler);
}

// Runs the entry rules, then the rules of the chosen option, then tail, which marks the head and
// demands a complete filler. Side 1 is the right; every other value is treated as left. The rules
// add to the cost as they go, so it may already have changed when 0 is returned.
int subjfun(sgh* g, int side, int punct, slot*, int optat, term*, int, phrase* filler, phrase* head, feaset* ffea,
            feaset* hfea, phrase**, list**, list**, list**, list**, double* cost, double*) {
  Fill c{.g = g, .R = side == 1, .P = punct, .O = optat, .F = filler, .H = head, .f = ffea, .h = hfea, .cost = cost};
  if (!entry_rules(c)) return 0;
  // Stays true for clause-like options, which pay 5.0 unless the verb can be singular. Nouns have
  // had their own agreement test, and a_na is exempt as well.
  bool rule60 = true;
  switch (c.O) {
    case a_n:
      if (!option_n(c)) return 0;
      rule60 = false;
      break;
    case a_na:
      option_na(c);
      rule60 = false;
      break;
    case a_agent:
      return option_agent(c);
    case a_ing:
      if (!option_ing(c)) return 0;
      break;
    case a_inf:
      if (!Puncfree(g, c.F)) *c.cost += 2.0;
      length_cost(c);
      break;
    case a_nen:
      if (lmodoptcite(c.F, a_vdet, a_dt, L"lo") && c.fh(a_sg) && c.fh(a_m)) *c.cost -= 10.0;
      break;
    case a_binf:
      if (!option_binf(c)) return 0;
      break;
    case a_thatc:
      if (!option_thatc(c)) return 0;
      break;
    case a_wh:
      if (!option_wh(c)) return 0;
      break;
    // Options without a case of their own still get the singular-verb cost and tail.
    default:
      break;
  }
  if (rule60 && c.O != a_n && !c.hh(a_vsg)) *c.cost += 5.0;
  return tail(c);
}

}  // namespace qx
