// Phrase evaluation: the grammar's judgement of a filler as it becomes a
// modifier, and of each complete parse as the filler of "top". Rules
// encode Spanish preferences (auxiliaries and modals, clitic placement,
// "qué" questions, comma coordination, names among common nouns); each
// adds to the filler's cost (lower is better) or rejects the fill.
#include "base/atname.h"
#include "base/feas.h"
#include "base/list.h"
#include "base/term.h"
#include "base/tokrec.h"
#include "base/wstr.h"
#include "grammar_es/eslists.h"
#include "grammar_es/esmods.h"
#include "grammar_es/esrules.h"
#include "grammar_es/esutil.h"
#include "parser/access.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace es;

namespace {

// kReject makes evalphrase return 0. kAccept ends the evaluation at once with the cost gathered so
// far, skipping the remaining verb rules and step 4. kOn lets the next group of rules run.
enum Verdict { kOn, kReject, kAccept };

// One evaluation: the filler F in slot s with option o under head H.
struct Ev {
  sgh* g;
  int slot, opt;
  phrase* F;
  feaset* ff;
  phrase* H;
  // Rules write here as well as read: noun3 changes the head's number and verb4 adds a_vobjc. It
  // can be null, so verb4 tests it before writing.
  feaset* hf;
  int flag;
  double c = 0.0;  // added to the filler cost
  bool f(int a) const { return has(g, ff, a); }
  bool isa(cst t) const { return es::isa(g, F, t); }
  // Positions count word boundaries: a phrase over words 3 to 5 has lb 2 and rb 5, so lb is the
  // number of the word before it and rb + 1 that of the word after. Punctuation asked for at rb
  // follows the phrase, at lb it precedes it. A null phrase answers false.
  bool comma_after(const phrase* x) const { return x && Npuncid(g, x->rb, stok::comma); }
  bool comma_before(const phrase* x) const { return x && Npuncid(g, x->lb, stok::comma); }
};

bool remedy(sgh* g, phrase* x) {
  return isa(g, x, L"st_drug") || isa(g, x, L"st_concept") || isa(g, x, L"st_rule") || isa(g, x, L"st_implement");
}

bool question(sgh* g) { return lastpunct(g) == stok::qmark; }

// Verb rules 1 to 16 (healing verbs, modals, auxiliaries, "vendar").
Verdict verb1(Ev& e) {
  sgh* g = e.g;
  phrase* F = e.F;
  if (e.f(a_vsubj) && ph(g, L(F, a_vadv), a_vpost)) e.c += 5.0;
  phrase* s = R(F, a_subj);
  phrase* o = R(F, a_obj);
  // A disease as following subject with a remedy as object is favoured for "tener". For the
  // healing verbs below the same pairing costs 1.0, while a remedy as subject, on either side,
  // with a disease as object takes 1.0 off.
  if (citeis(F, L"tener") && isa(g, s, L"st_disease") && remedy(g, o)) e.c -= 1.0;
  if (citein(F, {L"curar", L"remediar", L"sanar", L"cicatrizar"})) {
    if (isa(g, s, L"st_disease") && remedy(g, o)) e.c += 1.0;
    phrase* subj = s ? s : L(F, a_subj);
    if (isa(g, o, L"st_disease") && remedy(g, subj)) e.c -= 1.0;
  }
  // Here the infinitive after the modal has been taken as its subject. When that infinitive has an
  // object and the modal has a noun object too, the fill is refused outright, not just made
  // dearer.
  if (citein(F, {L"deber", L"poder", L"querer"}) && ph(g, s, a_vinf) && hr(s, a_obj) && hro(F, a_obj, a_n))
    return kReject;
  phrase* r1 = R1(F);
  if (pos(r1) == a_prep && ph(g, R(r1, a_objprep), a_vinf) && hro(F, a_obj, a_n)) return kReject;
  phrase* x = R(L(F, a_iobj), a_objprep);
  if (ph(g, x, a_vinf) && hl(x, a_vdet)) return kReject;
  if (ph(g, R(F, a_rconj), a_vinf) && ph(g, R(R(R(L(F, a_lconj), a_pred), a_aobj), a_objprep), a_vinf)) return kReject;
  if (e.comma_after(R(F, a_vadv))) e.c -= 10.0;
  // The have_perf sense cannot stand without its auxcomp complement. haberex without one is
  // tolerated: it gains from a number inside a following preposition phrase and is refused for a
  // number as subject beside an object.
  if (senseis(F, L"have_perf") && !hro(F, a_auxcomp, a_ena)) return kReject;
  if (senseis(F, L"haberex") && !hro(F, a_auxcomp, a_ena)) {
    if (ph(g, L(R(R(F, a_vprep), a_objprep), a_nadj), a_num)) e.c -= 10.0;
    if (ph(g, s, a_num) && o) return kReject;
  }
  if (citeis(F, L"coser")) {
    phrase* p = L(F, a_vprep);
    if (citeis(p, L"entre") && citeis(R(p, a_objprep), L"otro")) e.c += 200.0;
  }
  if (citeis(F, L"pesar") && weq(wbefore(g, F), L"que") && weq(wafter(g, F), L"a") && e.comma_before(F)) e.c += 9.0;
  phrase* ow = RO(F, a_obj, a_wh);
  if (ph(g, ow, a_vinf) && lmodoptcite(ow, a_obj, a_n, L"qué") && Headslotopt(g, F, a_obj, a_wh)) e.c -= 3.0;
  // Both "se" rules are of a singular verb.
  bool se = e.f(a_vsg) && lmodoptcite(F, a_vdat, a_n, L"se");
  // One verb can earn both "se" rewards: a manner adverb on the right and a non-human noun in the
  // prepositional complement of a 3rdvdatpref verb give 1.5 + 2.0 = 3.5 off.
  if (se && isa(g, R(F, a_vadv), L"st_manner")) e.c -= 1.5;
  if (se) {
    phrase* cy = RO(RO(F, a_comp, a_p), a_objprep, a_n);
    if (cy && !ph(g, cy, a_h) && e.isa(L"3rdvdatpref")) e.c -= 2.0;
  }
  // A body part or an animal as object ends the evaluation here, so verb2 and verb3 do not run and
  // the flat 1.0 that verb3 charges is not added. A different object refuses this imperative
  // reading.
  if (citeis(F, L"vendar") && o && e.f(a_vimpr3pl))
    return isa(g, o, L"bodypart") || isa(g, o, L"st_animal") ? kAccept : kReject;
  return kOn;
}

// Verb rules 17 to 31 (clitics with modals, say-verbs, transitivity, "ser").
void verb2(Ev& e) {
  sgh* g = e.g;
  phrase* F = e.F;
  // The list is asked only where a rule can use its answer.
  phrase* x = RO(F, a_auxcomp, a_binf);
  phrase* y = RO(F, a_obj, a_binf);
  bool rcl = (x || y) && citelist<allowrclitic>(F);
  // A clitic before F may belong to the infinitive below it. The reward needs a noun object on the
  // left of F while the infinitive can take a noun object and has none on its right.
  if (rcl && isa(g, x, L"pron_v") && Headslotopt(g, x, a_obj, a_n) && !hro(x, a_obj, a_n) && hlo(F, a_obj, a_n))
    e.c -= 1.0;
  if (rcl && isa(g, y, L"sayv") && Head2slotopt(g, y, a_obj, a_n, a_iobj, a_n) && hro(y, a_obj, a_wh) &&
      hlo(F, a_iobj, a_n))
    e.c -= 1.0;
  // Number of the word just before the head word, or 0 when there is none, which is why the rule
  // that looks that word up tests hb > 0 first.
  int hb = F->head ? F->head->lb : 0;
  // If the verb can take an object but has none on its right, "que" may be that object, so reading
  // it as the subject costs 1.0.
  if (citeis(L(F, a_subj), L"que") && !hr(F, a_obj) && Headslotopt(g, F, a_obj, a_n) &&
      (e.isa(L"human_object") || e.isa(L"nhuman_object")))
    e.c += 1.0;
  if (hb > 0 && R1S(F, a_subj) && e.isa(L"human_goal") && Headslotopt(g, F, a_iobj, a_n) &&
      Wordpf(g, hb, a_noun, a_perspron))
    e.c -= 1.0;
  if (e.f(a_vobjc) && citeis(F, L"sino") && R(R(F, a_vprep), a_objprep)) e.c += 5.0;
  if (citeis(F, L"ser") && e.f(a_vpast) && e.f(a_vind) && hr(F, a_pred)) e.c -= 1.0;
  if (citeis(F, L"creer") && hl(F, a_obj)) e.c -= 1.0;
  // rcl can be true through y alone, so x has to be tested again.
  if (rcl && x && hl(F, a_iobj)) e.c -= 5.0;
}

// Verb rules 25 to 36; false rejects.
bool verb3(Ev& e) {
  sgh* g = e.g;
  phrase* F = e.F;
  phrase* o = R(F, a_obj);
  if (o && e.isa(L"trueintrans")) return false;
  int rb = F->head ? F->head->rb : 0;
  bool last = rb >= nwords(g);
  // Testing last first keeps the lookup from asking about a word past the end of the sentence.
  if (o && !e.f(a_vsubj) && e.isa(L"truetrans") && (last || !Wordpf(g, rb + 1, a_verb, a_vinf))) e.c -= 5.0;
  if (e.f(a_sayv) && ph(g, R(F, a_iobj), a_perspron)) e.c -= 2.0;
  phrase* l1 = L1(F);
  if (pos(l1) == a_prep && ph(g, R(l1, a_objprep), a_h) && hlo(F, a_vdat, a_n) && e.isa(L"human_goal")) e.c -= 1.0;
  if (posf(g, R(F, a_comp), a_prep, a_motionp) && e.isa(L"motion_v")) e.c -= 1.5;
  if (e.f(a_vimpr2sg) && posf(g, o, a_noun, a_reflprn) &&
      (e.isa(L"motion_v") || e.isa(L"rflx_v") || e.isa(L"pron_v")))
    e.c -= 1.5;
  phrase* only = nullptr;
  // An object slot still open beside a filled noun complement costs 0.2. Failing that, "ser" or a
  // be2wds verb that stopped short of a predicate costs 0.5, or 1.5 in total when the next word
  // can be an adjective or participle. hid(F) < nwords(g) makes sure there is a next word.
  if (e.flag && eslotopt(F, a_obj, a_n) && hro(F, a_comp, a_n)) {
    e.c += 0.2;
  } else if ((citeis(F, L"ser") || citelist<be2wds>(F)) && hid(F) < nwords(g) &&
             (!e.f(a_ri1) || onlyrmod(F, a_vadv, &only))) {
    e.c += 0.5;
    if (Wordpos(g, rb + 1, a_adj) || Wordpf(g, rb + 1, a_verb, a_ven)) e.c += 1.0;
  }
  if (hr(F, a_vdat) && e.isa(L"nonrflx_v")) e.c -= 1.5;
  // A dative clitic is favoured when an indirect object on the right repeats it. With vdat and
  // iobj both on the right of a nonrflx_v verb, these rules and the flat charge below give -1.5 -
  // 1.5 + 1.0 = -2.0.
  if (hl(F, a_vdat) || hr(F, a_vdat)) e.c += hr(F, a_iobj) ? -1.5 : 1.0;
  e.c += 1.0;
  phrase* s = LO(F, a_subj, a_n);
  // A non-human question word as subject is doubtful while the verb still has room for a noun
  // object or predicate, since it may be that missing element.
  if (posf(g, s, a_noun, a_wh) && !isa(g, s, L"humind")) {
    if (eslotopt(F, a_obj, a_n) || eslotopt(F, a_pred, a_n)) e.c += 0.5;
  }
  if (hlo(F, a_whadv, a_av) && eslotopt(F, a_obj, a_n)) e.c -= 0.1;
  return true;
}

// Noun rules of step 2; false rejects.
bool noun2(Ev& e) {
  sgh* g = e.g;
  phrase* F = e.F;
  phrase* x = R(F, a_nnfvp);
  if (e.comma_after(x) && formmix(g, x)) return false;
  if (!e.f(a_tm) && citelist<whenwherewds>(L(R(F, a_nrel), a_whadv))) return false;
  phrase* l = L(F, a_lconj);
  phrase* r = R(F, a_rconj);
  // A coordination is headed by its comma or hyphen, with the conjuncts in lconj and rconj. In "A
  // , B , C" the right part can itself be a coordination, so both of its conjuncts are checked for
  // a human noun that would clash with a non-human A.
  if (e.slot == a_objprep && l && r && ph(g, l, a_cn) && !ph(g, l, a_h)) {
    if (citeis(F, L",") && (ph(g, R(r, a_rconj), a_h) || ph(g, L(r, a_lconj), a_h))) return false;
    if (citeis(F, L"-") && ph(g, R(r, a_rconj), a_tm)) return false;
  }
  if (e.slot == a_nadjp && citeis(F, L"-") && l && ph(g, r, a_tm)) return false;
  phrase* a = L1SO(F, a_nadj, a_a);
  phrase* ar = R(a, a_rconj);
  if (e.slot == a_subj && ar && (hr(a, a_aprep) || hr(ar, a_aprep))) return false;
  if (ph(g, L(F, a_nrel), a_vinf)) return false;
  // Under these heads in a question, "qué" is steered to the subject slot: it gets 2.0 off there
  // and is refused as object.
  bool qhave = e.H && citein(e.H, {L"haber que", L"haber de", L"tener que"}) && question(g);
  if (e.slot == a_subj) {
    phrase* ao = R(ar, a_aobj);
    if (ao && rmodoptcite(ao, a_objprep, a_n, L"el")) return false;
    if (citeis(F, L"qué") && qhave) e.c -= 2.0;
  }
  if (e.slot == a_obj && citeis(F, L"qué") && qhave) return false;
  if (e.slot == a_objprep && citeis(F, L"uno") && weq(wafter(g, F), L"forma")) return false;
  if (e.slot == a_vvoc && citein(F, {L"y", L"o", L"u"}) && F->rb >= nwords(g)) e.c += 20.0;
  phrase* n1 = L1SO(F, a_nadj, a_n);
  if (ph(g, n1, a_wh) && !ph(g, n1, a_le3)) return false;
  if (hro(a, a_aobj, a_binf)) return false;
  return true;
}

// Noun rules 8 of step 2 (by slot); false rejects.
bool noun3(Ev& e) {
  sgh* g = e.g;
  phrase* F = e.F;
  if (e.slot == a_subj && citeis(F, L",")) {
    phrase* l = L(F, a_lconj);
    phrase* r = R(F, a_rconj);
    // The pair is treated as one singular speaker, so the head is also switched from plural to
    // singular. This changes the head's features, not just the cost.
    if (ph(g, l, a_glom) && ph(g, l, a_sg) && isa(g, r, L"humind") && ph(g, r, a_sg) && has(g, e.hf, a_sayv)) {
      e.c -= 5.0;
      Delffea(g, e.hf, a_pl);
      Addffea(g, e.hf, a_sg);
    }
  }
  if (e.slot == a_vvoc && e.comma_after(F) && weq(wbefore(g, F), L"la")) e.c += 20.0;
  if (e.slot == a_vadv && e.f(a_advnoun) && citeis(e.H, L"cumplir") &&
      (hl(e.H, a_obj) || lmodoptcite(e.H, a_vdat, a_n, L"se")))
    return false;
  return true;
}

// Preposition rules of step 2.
void prep2(Ev& e) {
  sgh* g = e.g;
  phrase* F = e.F;
  // This reward outweighs the other preposition rules, which move the cost by 1.0 apiece.
  if (citeis(F, L"para") && hro(F, a_objprep, a_binf)) e.c -= 100.0;
  if (citeis(F, L"como") && e.comma_after(F) && hro(F, a_objprep, a_p)) e.c -= 1.0;
  if (e.slot == a_comp && e.H) {
    // The two adjustments are independent and cancel out when both apply.
    if (eobslot(e.H, a_obj) && Head2slotopt(g, e.H, a_obj, a_n, a_comp, a_lo)) e.c += 1.0;
    phrase* x = RO(F, a_objprep, a_n);
    if (Head2slotopt(g, e.H, a_iobj, a_n, a_comp, a_lo) && x && !ph(g, x, a_h)) e.c -= 1.0;
  }
}

// Step 3: subordinate conjunctions as verb adjuncts; false rejects.
bool subconj3(Ev& e) {
  sgh* g = e.g;
  phrase* c = RO(e.F, a_sccomp, a_bfin);
  if (hl(c, a_subj) && hr(c, a_obj)) e.c -= 1.0;
  if (citeis(e.F, L"como") && ph(g, R(e.F, a_sccomp), a_vfin)) e.c -= 1.0;
  // The rewards above can reach 2.0, but a comma between the conjunction and a clause with its
  // subject on the left still refuses the fill.
  if (hl(c, a_subj) && e.comma_before(c)) return false;
  return true;
}

Verdict step2(Ev& e) {
  switch (feapos(e.ff)) {
    case a_verb: {
      // verb1 can settle the verb early; on kOn the other two groups go on adding to the same e.c.
      Verdict v = verb1(e);
      if (v != kOn) return v;
      verb2(e);
      return verb3(e) ? kOn : kReject;
    }
    case a_noun: return noun2(e) && noun3(e) ? kOn : kReject;
    case a_adj:
      // An adjective that can also be a noun and has a determiner attached is more likely the
      // noun, so the adjective reading pays 0.5.
      if (Headpos(e.g, e.F, a_noun) && L1SO(e.F, a_adjpre, a_dt)) e.c += 0.5;
      return kOn;
    case a_prep: prep2(e); return kOn;
    default: return kOn;
  }
}

// By the engine's own letter classes, so the cost is the same in every locale.
bool lowerinitial(cst s) { return s && s[0] && qx_iswlower(s[0]); }

// Step 4, a noun: markup and proper-name readings of common nouns.
void noun4(Ev& e) {
  sgh* g = e.g;
  phrase* F = e.F;
  // The first markup pair that matches decides the cost, and the proper-name rules below are then
  // skipped.
  if (markup_at(g, F->lb, L"term") && markup_at(g, F->rb, L"/term")) {
    e.c -= 2.0;
    return;
  }
  if (markup_at(g, F->lb, L"title") && markup_at(g, F->rb, L"/title")) {
    e.c -= 1.0;
    return;
  }
  if (e.f(a_cn) && e.f(a_sg) && e.slot != a_nadj && e.slot != a_nnoun && Headpf(g, F, a_noun, a_propn)) {
    // The word can also be a proper name, so a bare common-noun reading pays 4.0. With modifiers
    // but no a_lcase it pays 4.0 unless a determiner or adjective on the left, or more than an
    // nprop on the right, supports it; a supported one may still pay 2.0. With modifiers and
    // a_lcase it pays nothing.
    if (!e.f(a_le1) && !e.f(a_ri1)) {
      e.c += 4.0;
    } else if (!e.f(a_lcase)) {
      phrase* only = nullptr;
      bool left = e.f(a_le1) && (hl(F, a_ndet) || hlo(F, a_nadj, a_a));
      bool right = e.f(a_ri1) && !onlyrmod(F, a_nprop, &only);
      if (!left && !right) e.c += 4.0;
      else if (L1S(F, a_ndet) && g->chart.lcseg && !e.f(a_ri1) && !e.isa(L"gname") && lowerinitial(cite(F)))
        e.c += 2.0;
    }
    return;
  }
  if (e.f(a_propn) && lowerinitial(sense(F))) e.c += 4.0;
}

// Step 4, a verb; false rejects.
bool verb4(Ev& e) {
  sgh* g = e.g;
  phrase* F = e.F;
  if (e.f(a_ven) && e.f(a_vpass)) {
    phrase* so = R(RO(F, a_subj, a_agent), a_objprep);
    if (hr(so, a_rconj) && hl(so, a_lconj)) e.c -= 5.0;
  }
  int hb = F->head ? F->head->lb : 0;
  phrase* x = RO(F, a_auxcomp, a_binf);
  if (x && hb > 0 && Wordpf(g, hb, a_noun, a_acc) && citelist<allowrclitic>(F)) {
    // The accusative word before the verb is left for the infinitive, which has no object on its
    // right. The a_vobjc put on the head is the mark that xamodifier and clauseobj in
    // grammar_es/extrapos.cpp look for on a verb.
    if (!hr(x, a_obj) && e.hf) Addffea(g, e.hf, a_vobjc);
    if (hr(x, a_iobj)) e.c -= 1.0;
  }
  if (e.f(a_objpref) && !hr(F, a_obj) && e.opt != a_en) e.c += 2.0;
  phrase* o = R1S(F, a_obj);
  bool applied = false;
  if (e.f(a_ving) && e.f(a_transalt) && o) {
    phrase* l = L(o, a_lconj);
    if (!e.f(a_le3)) {
      e.c += 3.0;
      applied = true;
    } else if (l && !ph(g, l, a_le3)) {
      e.c += 4.0;
      applied = true;
    }
  }
  if (!applied && e.opt == a_en) {
    phrase* a = LO(F, a_vadv, a_av);
    // The adverb phrase may reach at most one word past its own head: with the head ending at word
    // 3, a phrase ending at word 4 passes and one ending at word 5 is refused.
    if (a && a->head && a->rb > a->head->rb + 1) return false;
  }
  if (e.f(a_ving) && markup_at(g, F->lb, L"title") && markup_at(g, F->rb, L"/title")) e.c -= 1.0;
  return true;
}

// Step 4: judgements only made on a finished filler under a head.
bool step4(Ev& e) {
  sgh* g = e.g;
  phrase* F = e.F;
  phrase* H = e.H;
  if (e.slot == a_iobj && H) {
    if (has(g, e.hf, a_wh) && Head2slotopt(g, H, a_obj, a_n, a_iobj, a_n) && eslotopt(H, a_obj, a_n) &&
        ph(g, RO(F, a_objprep, a_n), a_h))
      e.c += 0.5;
    if (weq(wbefore(g, F), L"se")) {
      if (Head2slotopt(g, H, a_obj, a_n, a_iobj, a_n) || Head2slotopt(g, H, a_obj, a_binf, a_iobj, a_n)) e.c -= 1.5;
    }
  }
  if (e.slot == a_ncompar && citeis(F, L"que")) {
    phrase* c = R(F, a_sccomp);
    phrase* a = L(R(c, a_rconj), a_vadv);
    if (citeis(c, L"y") && a && e.comma_before(a)) e.c += 1.0;
  }
  if (feapos(e.ff) == a_noun) noun4(e);
  if (feapos(e.ff) == a_verb && !verb4(e)) return false;
  phrase* c = RO(F, a_thatcomp, a_bfin);
  if (e.slot == a_obj && e.opt == a_thatc && H && lmodoptcite(H, a_vadv, a_av, L"no") && ph(g, c, a_vsbjnc) &&
      citeis(c, L"creer"))
    e.c -= 0.5;
  return true;
}

// A copy of the term list a followed by b (b shared).
term* appendcopy(sgh* g, term* a, term* b) {
  // Recursion goes one level deep per element of a and makes a new cell for each, so neither input
  // list is changed. An empty a gives b itself.
  if (!ispair(a)) return b;
  return Cons(&g->ptStorage, car(a), appendcopy(g, cdr(a), b));
}

}  // namespace

int evalphrase(sgh* g, int, int slotat, slotopt*, int optat, phrase* f, feaset* ff, phrase* h, feaset* hf,
               list* added, int evalflag, double* fcost, double* credit, double*, term** extra) {
  if (!f || !ff || !fcost || !credit) return 0;
  *credit = 0.0;
  // Without an added list F's stored evaluation is taken out of the running cost; otherwise it is
  // handed back in *credit. From *fcost 5.0 and eval 2.0 come 3.0 with credit 0.0, or 5.0 with
  // credit 2.0. A later reject returns 0 with this change already made.
  if (!added) *fcost -= f->eval;
  else *credit = f->eval;
  Ev e{g, slotat, optat, f, ff, h, hf, evalflag};
  if (strayother(g, f)) return 0;
  // Followed by a noun, "otro" modifies that noun ("cualquier otro pa�s").
  int ha = f->head ? f->head->rb + 1 : 0;
  if (senseis(f, L"otro2") && slotat != a_nadj && ha <= g->chart.nwords && Wordpf(g, ha, a_noun, a_cn)) return 0;
  phrase* x = RO(f, a_objprep, a_n);
  // A quantity noun takes on the character of the noun it counts: the first of a_tm, a_h and
  // a_lmeas that fits x is copied to the head, and x's extra terms follow those in *extra. This
  // filler bypasses steps 2 and 3.
  if (slotat == a_nobj && optat == a_n && h && ph(g, h, a_quantn) && x) {
    if (extra) *extra = appendcopy(g, *extra, x->extra);
    if (hf) {
      if (ph(g, x, a_tm)) Addffea(g, hf, a_tm);
      else if (ph(g, x, a_h)) Addffea(g, hf, a_h);
      else if (ph(g, x, a_lmeas)) Addffea(g, hf, a_lmeas);
    }
  } else if (slotat != a_vsubconj) {
    Verdict v = step2(e);
    if (v == kReject) return 0;
    if (v == kAccept) {
      *fcost += e.c;
      // Returning here also bypasses step 4.
      return 1;
    }
  } else if (!subconj3(e)) {
    return 0;
  }
  // Step 4 runs before e.c is added, so its costs are included, and a reject adds nothing of e.c
  // to *fcost.
  if (!added && evalflag && !step4(e)) return 0;
  *fcost += e.c;
  return 1;
}

}  // namespace qx
