// The direct-object filler: which objects Spanish allows under each option
// (clitic pronouns, noun phrases with and without the personal "a",
// clauses), their cost, and the hand-over to clitic raising.
#include "base/list.h"
#include "base/wstr.h"
#include "grammar_es/eslists.h"
#include "grammar_es/vfill.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace vf;

namespace {

using Obj = Fillctx;

// Outcomes of an option's rules.
enum { kReject = 0, kAccept = 1, kClose = 2 };

// A clitic of the subject's own person read by the verb's reflexive frame.
constexpr double kSubjectCliticBonus = 1.0;

// Width in words, since lb is the position before the first word: a phrase with lb 2 and rb 5
// covers words 3 to 5 and gives 3.
int span(const phrase* p) { return p->rb - p->lb; }

// The comma is the only token after the head's last word.
bool onlycomma(sgh* g, const phrase* H) {
  // rb indexes chart.after, so it must lie within the array before the token list is read.
  if (H->rb < 0 || H->rb >= kChartPos) return false;
  list* l = g->chart.after[H->rb];
  return l && !l->next && static_cast<token*>(l->p)->id == kComma;
}

// A first- or second-person clitic of the finite verb's own person and
// number is the subject itself ("te preocupes", "me preocupo"): the verb's
// reflexive frame reads it, where the verb has one.
bool subject_clitic(Obj& c) {
  // Person and number must each match without ambiguity: a verb form marked both singular and
  // plural, or first and second person, does not count. A possible third-person reading also rules
  // it out, since the clitic could then be a real object.
  if (!c.hh(a_vfin) || !c.fh(a_procprn)) return false;
  bool num = (c.fh(a_sg) && c.hh(a_vsg) && !c.hh(a_vpl)) || (c.fh(a_pl) && c.hh(a_vpl) && !c.hh(a_vsg));
  if (!num || c.hh(a_vpers3)) return false;
  return (c.fh(a_pers1) && c.hh(a_vpers1) && !c.hh(a_vpers2)) || (c.fh(a_pers2) && c.hh(a_vpers2) && !c.hh(a_vpers1));
}

// Only a clitic on the left can succeed. It must be a_procprn and pass rflxvagr, and the bonus for
// the subject's own person is taken before that agreement test.
int opt_rflx(Obj& c) {
  if (!c.R && !c.fh(a_procprn)) return kReject;
  if (subject_clitic(c)) *c.cost -= kSubjectCliticBonus;
  if (!rflxvagr(c.g, c.F, c.f, c.h)) return kReject;
  return c.R ? kReject : kClose;
}

int opt_fin(Obj& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  // To the left, only a clause with its own a_vsubj, set off by a comma from a finite verb of
  // saying, is allowed. It returns kAccept, so closing is not run and satisfaction has to be
  // tested here.
  if (!c.R) {
    if (!(c.hh(a_sayv) && c.hh(a_vfin) && c.fh(a_vsubj) && c.P == kComma)) return kReject;
    if (!Satisfied(g, c.F)) return kReject;
    // closing refuses a head marked a_le4 unless it also has a_wh, so this mark keeps later
    // objects that go through closing from joining the fronted clause.
    Addffea(g, c.h, a_le4);
    return kAccept;
  }
  // A clause without a_vsubj is held to stricter terms: punctuation needs a_ri1 on the head, and a
  // prepositional complement or a_vprep modifier blocks it.
  if (!c.fh(a_vsubj)) {
    if (c.P != 0 && !c.hh(a_ri1)) return kReject;
    if (rmodoptph(c.H, a_comp, a_p, nullptr) || haslmod(c.F, a_vprep)) return kReject;
    if (hasrmod(c.H, a_vprep)) return kReject;
  }
  if (Badquoted(g, c.F) || (lastrmod(c.H, &x) && Badquoted(g, x))) *c.cost += 4.0;
  // opt_so reads this mark: once a finite clause stands on the right, "so" can no longer be added
  // there.
  Addffea(g, c.h, a_ri3);
  if (c.hh(a_vpast) && !c.fh(a_vpast)) *c.cost += 1.0;
  if (haslmod(c.F, a_vsubconj)) *c.cost += 2.0;
  if (haslmod(c.F, a_vnfvp)) *c.cost += 3.0;
  if (lmodph(c.F, a_subj, &x) &&
      (rmodff(x, kPosMask, a_verb) || rmodff(x, kPosMask, a_infto) || rmodff(x, kPosMask, a_thatconj)))
    *c.cost += 2.0;
  if (c.hh(a_thatcpref)) *c.cost += 2.0;
  // The participle rules in the else branch apply only when the clause has a_le1 or a_ri1; a
  // clause with neither pays the flat 2.0 instead.
  if (!c.fh(a_le1) && !c.fh(a_ri1)) {
    *c.cost += 2.0;
  } else if (c.hh(a_ving) && c.fh(a_vsubj)) {
    if (citeis(c.F, L"be") && c.fh(a_ri1)) *c.cost += 1.0;
    if (Lbpf(g, c.F, a_noun, a_cn) && haslmod(c.H, a_vdet)) *c.cost += 1.0;
  }
  if (c.P == kComma && onlycomma(g, c.H)) *c.cost += 2.0;
  return kClose;
}

int opt_thatc(Obj& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  // Mood counts only for verbs in sbjncvbs. A form that is both subjunctive and indicative gets
  // -3.0 + 2.0 = -1.0, unless the head also takes a wh complement, which waives the 2.0.
  if (citelist<sbjncvbs>(c.H) && rmodoptph(c.F, a_thatcomp, a_bfin, &x)) {
    if (citeis(x, L"creer")) *c.cost -= 1.0;
    if (ph(g, x, a_vsbjnc)) {
      *c.cost -= 3.0;
      Addffea(g, &x->fea, a_vthat);  // stays on the clause even if the fill fails
    }
    if (ph(g, x, a_vind) && !Headslotopt(g, c.H, a_comp, a_wh)) *c.cost += 2.0;
  }
  // These adjustments are independent and add up. For a "que" clause, a head that is a_sayv, is in
  // sayvbs and lacks a_ri1 gives -2.0 - 1.0 - 1.0 = -4.0, and a comma brings it to -3.0.
  if (Headslotopt(g, c.H, a_obj, a_wh) && citeis(c.F, L"que") && c.hh(a_thatcpref)) *c.cost -= 1.0;
  if (c.hh(a_sayv) && citeis(c.F, L"que")) *c.cost -= 2.0;
  if (c.P == kComma) *c.cost += 1.0;
  if (citeis(c.F, L"que") && citelist<sayvbs>(c.H)) *c.cost -= 1.0;
  if (!c.hh(a_ri1)) *c.cost -= 1.0;
  return kClose;
}

int opt_p(Obj& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  // The bonus is for a bare right-hand phrase next to its verb. "por" phrases are left out of it,
  // and the head pointer is tested before its citations are read.
  if (!c.hh(a_ri1) && !c.fh(a_le1) && c.R && !(c.F->head && stmember(L"por", c.F->head->cits))) *c.cost -= 1.0;
  if (c.fh(a_loc)) *c.cost += 1.0;
  if (c.fh(a_partf) && rmodph(c.F, a_objprep, &x) && Posfea(g, x, a_noun, a_tm)) *c.cost += 0.5;
  return kClose;
}

int opt_ing(Obj& c) {
  phrase *x = nullptr;
  // Without punctuation the clause goes straight to closing. With it, a comma needs a_ri1 on the
  // head, and a last modifier holding a prepositional object blocks the fill, as the clause could
  // belong inside that phrase.
  if (c.P != 0) {
    if (c.P == kComma && !c.hh(a_ri1)) return kReject;
    if (lastrmod(c.H, &x) && hasrmod(x, a_objprep)) return kReject;
    if (Rpuncfree(c.g, c.H, c.F)) *c.cost += 4.0;
  }
  return kClose;
}

int opt_wh(Obj& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr;
  if (pos(c.F) == a_verb) {
    // A question clause opening with a full noun must have a wh determiner on that noun; otherwise
    // the noun is an ordinary fronted phrase and the clause is no question.
    if (firstlmod(c.F, &x) && pos(x) == a_noun && !ph(g, x, a_pron) &&
        !(lmodoptph(x, a_ndet, a_dt, &y) && ph(g, y, a_wh)))
      return kReject;
    // Rewards a clause that opens with "a" plus a wh noun, if the head takes wh objects.
    if (firstlmod(c.F, &x) && pos(x) == a_prep && Headslotopt(g, c.H, a_obj, a_wh) &&
        rmodoptph(x, a_objprep, a_n, &y) && ph(g, y, a_wh) && Firstw(g, x, L"a"))
      *c.cost -= 3.0;
    if (citein(c.H, {L"creer", L"decir"}) && !eslotopt(c.H, a_obj, a_fin)) *c.cost -= 0.5;
    if (firstlmodin(c.F, a_subj)) *c.cost -= 0.2;
    if (c.R) {
      // kAccept leaves objfun at once, so an infinitive under a wh adverb skips the tests in
      // closing.
      if (haslmod(c.F, a_whadv) && Posfea(g, c.F, a_verb, a_vinf)) return kAccept;
      if (haslmod(c.F, a_whadv) && hasrmod(c.F, a_pred)) *c.cost += 1.0;
    }
  } else if (pos(c.F) == a_noun) {
    // A noun can stand for a question only as a pronoun or through its infinitive modifier.
    if (!c.fh(a_pron) && !onlyormod(c.F, a_nnfvp, a_inf, nullptr)) return kReject;
  }
  return kClose;
}

int opt_so(Obj& c) {
  if (!citeis(c.F, L"so") || c.P != 0) return kReject;
  if (c.R) {
    // a_ri3 is set when a finite or quoted clause has filled the right side, so "so" and such a
    // clause exclude each other there.
    if (c.hh(a_ri3)) return kReject;
    Addffea(c.g, c.h, a_ri2);
  } else {
    if (citeis(c.H, L"do") && !c.hh(a_vsubj)) return kReject;
    Addffea(c.g, c.h, a_le1);
  }
  return kClose;
}

int opt_a(Obj& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr;
  // The filler must be the preposition "a" itself with an object. The rules below judge that
  // object, x, rather than the phrase.
  if (!citeis(c.F, L"a") || !rmodph(c.F, a_objprep, &x)) return kReject;
  if (pos(x) == a_verb) {
    // A clause under "a" is allowed only when its first left modifier is in relwhowds.
    if (!(firstlmod(x, &y) && citelist<relwhowds>(y))) return kReject;
  } else if (pos(x) != a_noun) {
    return kReject;
  } else {
    bool objcomp = Head2slotopt(g, c.H, a_obj, a_n, a_comp, a_p);
    bool xh = ph(g, x, a_h), iobjn = Headslotopt(g, c.H, a_iobj, a_n), vprep = hasrmod(c.H, a_vprep);
    bool objn = Headslotopt(g, c.H, a_obj, a_n);
    // A cost this large keeps the fill formally possible while leaving it far behind ordinary
    // readings, whose adjustments here are a few points.
    if (objcomp && xh && !c.R && x->rb >= 0 && Npuncid(g, x->rb, kComma)) *c.cost += 1000.0;
    // The head word's lb is the position of the word just before it, and 0 means the verb opens
    // the segment. That word is read to find an unattached clitic.
    int kb = c.H->head ? c.H->head->lb : 0;
    cst before = kb >= 1 ? lcword(g, kb) : nullptr;
    // A clitic just before a third-person verb suggests that the "a" phrase is something other
    // than its object. If the next rule applies too, the two give 3.0 - 2.0 = 1.0.
    if (objcomp && xh && ph(g, x, a_cn) && !ph(g, x, a_pers1) && !ph(g, x, a_pers2) && !iobjn && c.hh(a_vpers3) &&
        before && (weq(before, L"me") || weq(before, L"nos") || weq(before, L"te") || weq(before, L"os")))
      *c.cost += 3.0;
    if (objcomp && xh && !iobjn && !vprep) *c.cost -= 2.0;
    if (objn && isa(g, c.H, L"human_object") && xh && befpf(g, c.F, a_verb, a_vinf)) *c.cost -= 4.0;
    if (Head2slotopt(g, c.H, a_obj, a_n, a_iobj, a_n) && xh && !ph(g, x, a_perspron) && !vprep) *c.cost -= 0.5;
    if (Head2slotopt(g, c.H, a_iobj, a_n, a_obj, a_binf) && xh && !ph(g, x, a_perspron) && !vprep) *c.cost += 1.0;
    // These pronouns are taken at once, ahead of the time and type tests, and closing is skipped.
    if (objn && citelist<hpronwds>(x)) return kAccept;
    if (objn && ph(g, x, a_tm) && ph(g, x, a_advnoun)) return kReject;
    // The personal "a" needs an object of the right kind: a common noun or pronoun must be human,
    // an animal, of type "a" or in indefprons. Any other noun must be a proper name.
    if (ph(g, x, a_cn) || ph(g, x, a_pron)) {
      if (!(xh || isa(g, x, L"a") || isa(g, x, L"st_animal") || citelist<indefprons>(x))) return kReject;
    } else {
      if (!ph(g, x, a_propn)) return kReject;
      if (c.hh(a_sayv)) *c.cost += 1.0;
    }
  }
  // Favours the direct object on the right when no a_p indirect-object option is there to claim
  // the same phrase.
  if (c.R && !eslotopt(c.H, a_iobj, a_p)) *c.cost -= 1.0;
  return kClose;
}

// Personal pronoun objects.
int n_pron(Obj& c) {
  sgh* g = c.g;
  // A pronoun with no accusative reading cannot be a direct object, so nothing else is worth
  // testing.
  if (!c.fh(a_acc)) return kReject;
  if (isa(g, c.H, L"human_agent") && isa(g, c.H, L"bodypartdat_v")) return kReject;
  if (isa(g, c.H, L"human_goal") && isa(g, c.H, L"nhuman_object") && !c.R && citelist<properspronwds>(c.F) &&
      !citein(c.F, {L"lo", L"los", L"la", L"las"}))
    *c.cost += 1.0;
  // When the verb's frame has an indirect object, "le" is left to that slot.
  if (citeis(c.F, L"le") && frslot(c.H, a_iobj)) return kReject;
  if (c.R && citeis(c.F, L"la") && c.hh(a_vinf)) return kReject;
  if (isa(g, c.H, L"human_object") && isa(g, c.H, L"nhuman_agent")) *c.cost -= 0.5;
  if (rflxvagr(g, c.F, c.f, c.h) && isa(g, c.H, L"rflx_v")) *c.cost -= 1.0;
  if (c.R && befpf(g, c.F, a_verb, a_ven) && c.hh(a_ven)) *c.cost += 1.0;
  if (citeis(c.F, L"lo") && c.hh(a_vsg) && c.hh(a_ven)) return kReject;
  // Choosing the object reading removes the other cases from the filler. This must come before
  // n_both_b, which would reject a pronoun still marked nominative unless it is coordinated.
  Delffea(g, c.f, a_nom);
  Delffea(g, c.f, a_dat);
  if (c.R) {
    // After a finite verb that is not imperative, a pronoun stands only if it carries a relative
    // clause, as in "lo que". For "lo" with its clause the two adjustments cancel: -1.0 + 1.0 = 0.
    bool rel = hasrmod(c.F, a_nrel);
    if (citeis(c.F, L"lo") && rel)
      *c.cost -= 1.0;
    else if (!rel && c.hh(a_vfin) && !c.hh(a_vimpr))
      return kReject;
    *c.cost += 1.0;
  }
  return kClose;
}

// Other noun phrases (rules 1-19 of the first group).
int n_noun(Obj& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr, *z = nullptr;
  if (haslmod(c.F, a_ndet) && Posfea(g, c.F, a_noun, a_num) && isa(g, c.H, L"motion_v")) *c.cost -= 4.0;
  bool haberex = senseis(c.H, L"haberex");
  // A singular common noun under this sense gets -1.0 with a determiner and +1.0 without one, a
  // gap of 2.0 between the two.
  if (haberex && Posfea(g, c.F, a_noun, a_cn) && c.fh(a_sg)) *c.cost += haslmod(c.F, a_ndet) ? -1.0 : 1.0;
  if (c.R && haslmod(c.F, a_nadj) && hasrmod(c.F, a_nadj)) *c.cost -= 1.0;
  // A language as object of such a verb is accepted outright, so neither the later noun rules nor
  // closing can change it.
  if (c.hh(a_sayv) && isa(g, c.H, L"nhuman_object") && isa(g, c.H, L"human_goal") && isa(g, c.F, L"hlanguage"))
    return kAccept;
  if (citeis(c.F, L"todo") && c.hh(a_vinf)) *c.cost -= 5.0;
  bool hum = isa(g, c.F, L"humind");
  // A human object without "a" is the less usual form, hence the charge. "hacer" below takes back
  // 3.0, which leaves -2.0 when both apply.
  if (hum && !haberex) *c.cost += 1.0;
  if (haberex && citein(c.F, {L"ni", L"o", L"\u00f3", L"y", L"u", L"tanto", L"como"}) && haslmod(c.F, a_lconj) &&
      hasrmod(c.F, a_rconj))
    *c.cost -= 5.0;
  if (citelist<asmuchwds>(c.F) && rmodoptph(c.F, a_nprep, a_p, nullptr)) return kReject;
  if (citeis(c.H, L"creer") && lmodoptph(c.H, a_vadv, a_av, &x) && citelist<notwds>(x)) *c.cost -= 1.5;
  if (citeis(c.H, L"dar") && isa(g, c.F, L"st_clothes")) *c.cost -= 1.0;
  if (c.R && !c.hh(a_vsubj) && isa(g, c.F, L"bodypart") && Headslotopt(g, c.H, a_obj, a_n) &&
      isa(g, c.H, L"human_agent") && isa(g, c.H, L"bodypartdat_v"))
    return kReject;
  if (citeis(c.H, L"decir") &&
      (isa(g, c.F, L"st_concept") || isa(g, c.F, L"langunit") || isa(g, c.F, L"speech_act")))
    *c.cost -= 1.0;
  if (c.R && hum && befpf(g, c.F, a_verb, a_vinf) && rmodoptph(c.H, a_obj, a_binf, nullptr)) *c.cost -= 3.0;
  if (lmodoptcite(c.F, a_ndet, a_dt, L"m\u00e1s") && c.fh(a_sg) && hasrmod(c.F, a_ncompar)) *c.cost += 1.0;
  if (citeis(c.F, L"m\u00e1s") && c.fh(a_sg) && hasrmod(c.F, a_ncompar) && rmodoptph(c.F, a_nadj, a_a, nullptr))
    *c.cost += 1.0;
  if (citelist<nounadvwds>(c.F) && !lmodoptph(c.F, a_ndet, a_dt, nullptr))
    *c.cost += 1.0;
  else if (c.R && eobslot(c.H, a_obj) && Head2slotopt(g, c.H, a_obj, a_n, a_iobj, a_n) &&
           lmodoptcite(c.H, a_vdat, a_n, L"se") && !ph(g, c.F, a_h) && eslotopt(c.H, a_iobj, a_n))
    *c.cost -= 5.0;
  if (firstrmodin(c.H, a_comp) && isa(g, c.F, L"nounadj")) *c.cost += 3.0;
  if (hum && citeis(c.H, L"hacer")) *c.cost -= 3.0;
  if (formmix(g, c.F)) {
    // Follows a chain of infinitive object, prepositional complement, its noun, and a relative on
    // that noun. If the whole chain exists, neither bonus below is given; otherwise a verb with
    // both frames gets -2.0.
    bool deep = rmodoptph(c.H, a_obj, a_binf, &x) && rmodoptph(x, a_comp, a_p, &y) &&
                rmodoptph(y, a_objprep, a_n, &z) && hasrmod(z, a_nrel);
    if (Head2slotopt(g, c.H, a_obj, a_n, a_comp, a_en) && !deep) *c.cost -= 1.0;
    if (Head2slotopt(g, c.H, a_obj, a_n, a_comp, a_a) && !deep) *c.cost -= 1.0;
  }
  return kClose;
}

// Rules 1-6 for both kinds, up to the complement length rule.
int n_both_a(Obj& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  if (citelist<obliobjvbs>(c.H) && !c.hh(a_vsubj) && lmodoptph(c.H, a_vdat, a_n, nullptr) &&
      Headslotopt(g, c.H, a_iobj, a_n))
    *c.cost += 0.5;
  if (c.R) {
    if ((lmodoptph(c.H, a_vadv, a_av, nullptr) || lmodoptph(c.H, a_vprep, a_p, nullptr) ||
         lmodoptph(c.H, a_comp, a_p, nullptr)) &&
        !c.hh(a_vsubj) && isa(g, c.H, L"inchoa_causative"))
      *c.cost += 5.0;
    if (citelist<sayvbs>(c.H) && (isa(g, c.F, L"humancoll") || c.fh(a_glom))) return kReject;
    if (Prevslotopt(g, c.F, a_objprep, a_n) && rmodoptph(c.H, a_auxcomp, a_ena, nullptr)) *c.cost += 1.0;
    if (lastslrmod(c.F, a_nadj, &x) && pos(x) == a_adj &&
        Head2slotopt(g, c.H, a_obj, a_n, a_comp, a_a) && !Rbnextpos(g, c.F, a_adj))
      *c.cost += 1.0;
    // Only one of these two charges applies, and the predicate participle takes precedence over
    // the auxiliary one.
    if (rmodoptph(c.H, a_pred, a_en, nullptr))
      *c.cost += 1.0;
    else if (rmodoptph(c.H, a_auxcomp, a_ena, nullptr))
      *c.cost += 0.5;
    if (lmodoptph(c.H, a_vdat, a_n, nullptr) && rmodoptph(c.H, a_vprep, a_p, &x) &&
        rmodoptph(x, a_objprep, a_n, nullptr))
      *c.cost += 1.0;
    if (c.fh(a_cn) && !c.fh(a_le1) && lastslrmod(c.H, a_subj, nullptr))
      *c.cost += 1.0;
    if (lmodoptph(c.H, a_iobj, a_rflx, nullptr) && ph(g, c.F, a_cn) && lmodoptph(c.F, a_ndet, a_dt, nullptr))
      *c.cost -= 3.0;
  } else {
    // To the left of the verb only clitic personal pronouns survive. A noun phrase reaching this
    // point there is always rejected.
    if (!(c.fh(a_perspron) && c.fh(a_procprn))) return kReject;
    // Marks already on the head or filler show that the place is taken or that the pronoun is not
    // bare, so a clitic must come before these are set.
    if (c.hh(a_le2) || c.hh(a_vsubj) || c.fh(a_le1) || c.fh(a_ri1)) return kReject;
    // n_both_b reads this mark and then drops a charge for heads that could also be adjectives.
    Addffea(g, c.h, a_vobjc);
  }
  if (citeis(c.H, L"hacer")) {
    if (lmodph(c.H, a_vadv, &x) && citelist<vbprepwds>(x)) *c.cost -= 2.0;
    if (haslmod(c.F, a_nadj)) *c.cost -= 0.5;
  }
  phrase* y = nullptr;
  if (lmodoptph(c.H, a_vdat, a_n, nullptr) && rmodph(c.F, a_nprop, &x) && hasrmod(x, a_nprop)) *c.cost -= 4.0;
  if (rmodph(c.F, a_nprop, &y) && hasrmod(y, a_nprop)) *c.cost -= 4.0;
  if (!c.fh(a_le3) && c.fh(a_detr) && c.fh(a_sg)) *c.cost += 2.0;
  return kClose;
}

// Rules 7-8: the length of the verb's other complements, then punctuation.
int n_length(Obj& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  bool rule8 = true;
  // A long prepositional modifier is charged by length: five words cost 1.0 + 0.5 * 2 = 2.0.
  // Returning here also skips the complement and punctuation rules below.
  if (rmodph(c.H, a_vprep, &x) && span(x) > 3) {
    *c.cost += 1.0 + 0.5 * (span(x) - 3);
    return kClose;  // on to rule 9
  }
  if (rmodph(c.H, a_comp, &x)) {
    // Length counts much sooner for a filler without a_le1: a complement of two words costs 1.0
    // and one of five 1.3. With a_le1, eight words are still free and ten cost 0.2.
    if (!c.fh(a_le1)) {
      if (span(x) > 1) *c.cost += 1.0 + 0.1 * (span(x) - 2);
    } else if (span(x) > 7) {
      *c.cost += 0.1 * (span(x) - 8);
    }
  } else if (rmodph(c.H, a_vsubconj, &x)) {
    *c.cost += 1.0 + 0.2 * span(x);
    if (c.P == 0) {
      *c.cost += 2.0;
      rule8 = false;
    }
  }
  if (rule8 && c.P != 0 && c.R) {
    if (c.P == kComma && !c.hh(a_ri1)) return kReject;
    phrase* last = nullptr;
    // An object after punctuation could belong to the preceding prepositional phrase, so it is
    // refused. An indirect object last on the right, followed by a comma, is the one exception.
    if (lastrmod(c.H, &last) && hasrmod(last, a_objprep) && !(lastslrmod(c.H, a_iobj, nullptr) && c.P == kComma))
      return kReject;
    if (Rpuncfree(g, c.H, c.F)) *c.cost += 6.0;
  }
  return kClose;
}

// Rules 9-19.
int n_both_b(Obj& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr;
  if (c.fh(a_advnoun) && c.R) {
    if (lmodph(c.F, a_nadj, &x) && Posfea(g, x, a_noun, a_num) && !citelist<advnounwds>(c.F)) *c.cost += 2.0;
    // Nouns that can serve as adverbs are charged so that the adverb reading can win, unless
    // a_tmdetr or a_way is present.
    if (!c.fh(a_tmdetr) && !c.fh(a_way)) {
      if (c.fh(a_loc) || (c.fh(a_pron) && !c.oblig)) {
        st nx = nullptr;
        bool there = citeis(c.F, L"there") && wafter(g, c.F);
        // "there" before "to" escapes the charge when the verb takes an object plus an infinitive.
        bool to_inf = there && Hasnextword(g, c.F, &nx) && weq(nx, L"to") &&
                      Head2slotopt(g, c.H, a_obj, a_n, a_comp, a_inf);
        if (!to_inf) *c.cost += 2.0;
      } else if ((c.fh(a_le2) || c.fh(a_tma)) && !rmodoptph(c.H, a_iobj, a_n, nullptr) && !citeis(c.H, L"have")) {
        *c.cost += 1.0;
      }
    }
  }
  // A nominative survives only inside a coordination, and pays for it. Personal pronouns had the
  // mark removed in n_pron, so this concerns other nouns.
  if (c.fh(a_nom)) {
    if (!c.fh(a_cord)) return kReject;
    *c.cost += 2.0;
  } else if (c.fh(a_gen)) {
    *c.cost += 2.0;
  }
  if (c.hh(a_sayv) && c.fh(a_propn)) *c.cost += 1.0;
  // One charge at most comes from this chain, in the order participle, infinitive, adverb. cite is
  // tested before its result is passed to Eadvopt.
  if (Headpf(g, c.F, a_verb, a_ving) && !c.fh(a_le1) && !c.oblig && Headslotopt(g, c.H, a_comp, a_ing))
    *c.cost += 0.5;
  else if (Headpf(g, c.F, a_verb, a_vinf) && !c.fh(a_le1) && !c.oblig && Headslotopt(g, c.H, a_comp, a_binf))
    *c.cost += 1.0;
  else if (!c.fh(a_ri1) && Headpos(g, c.F, a_adv) && cite(c.F) && Eadvopt(g, c.H, cite(c.F)))
    *c.cost += 1.0;
  if (l1slopt(c.F, a_nadj, a_en, nullptr) && !c.hh(a_ri1) && Headpos(g, c.H, a_noun)) *c.cost += 0.7;
  st nx = nullptr;
  // If the verb takes a wh complement and such a word follows the filler, the noun-pair charge
  // below is waived.
  bool whnext = eslotopt(c.H, a_comp, a_wh) && Hasnextword(g, c.F, &nx) && nx && inlist<whs>(nx);
  if (c.fh(a_le2) && Lbpf(g, c.F, a_noun, a_propn) &&
      (eslotopt(c.H, a_iobj, a_n) || eslotopt(c.H, a_comp, a_n) || eslotopt(c.H, a_comp, a_io)) && !whnext) {
    *c.cost += 0.5;
  } else if (!c.fh(a_le1) && !c.fh(a_ri1)) {
    if (Headpos(g, c.F, a_adj) && Headslotopt(g, c.H, a_comp, a_a) && (!c.oblig || !c.hh(a_ri1))) *c.cost += 2.0;
    if (!c.hh(a_le1) && Headpos(g, c.H, a_adj) && !c.hh(a_ri1) && !c.hh(a_vobjc)) *c.cost += 1.0;
  }
  if (!c.fh(a_le2) && c.fh(a_cn) && lastrmod(c.H, &x) && Posfea(g, x, a_noun, a_cn) && !ph(g, x, a_ri1) && c.R)
    *c.cost += 3.0;
  bool skip17 = false;
  // Looks for a last conjunct that may really start a new clause: its first word has a verb
  // reading agreeing in number with the head. The mask joins the part-of-speech bits with the
  // number bit so that Lbf tests both at once.
  if (c.fh(a_cord) && c.hh(a_vpres) && !c.fh(a_tm) && rmodph(c.F, a_rconj, &x) &&
      ((c.hh(a_pl) && Lbf(g, x, kPosMask | fsetmask(g, a_pl)->w[0], a_verb | fsetmask(g, a_pl)->w[0])) ||
       (c.hh(a_sg) && Lbf(g, x, kPosMask | fsetmask(g, a_sg)->w[0], a_verb | fsetmask(g, a_sg)->w[0]))) &&
      !(c.fh(a_comcord) && ph(g, x, a_cord)) && !citeis(c.F, L"(")) {
    *c.cost += 2.0;
    if (c.fh(a_comcord)) *c.cost += 2.0;
    // Keeps the similar rule on the noun modifier from charging again for the same doubt; with
    // a_comcord the cost is already 4.0.
    skip17 = true;
  }
  if (!skip17 && !c.hh(a_sg) && lmodph(c.F, a_nnoun, &x) && ph(g, x, a_cord) && rmodph(x, a_rconj, &y) &&
      Lbf(g, y, kPosMask, a_verb)) {
    *c.cost += 1.0;
    if (c.fh(a_ri1)) *c.cost += 1.0;
  }
  if (c.fh(a_comcord) && !Hasrealconj(g, c.F)) *c.cost += 1.0;
  if (!c.R)
    Addffea(g, c.h, a_le1);
  else if (ph(g, c.F, a_h))
    *c.cost += 1.0;
  return kClose;
}

int opt_n(Obj& c) {
  // Personal pronouns and other nouns start with separate rules and then share three stages. Each
  // stage runs only if the one before gave kClose, so a rejection or early acceptance ends the
  // chain while costs keep adding up.
  int r = c.fh(a_perspron) ? n_pron(c) : n_noun(c);
  if (r != kClose) return r;
  if ((r = n_both_a(c)) != kClose) return r;
  if ((r = n_length(c)) != kClose) return r;
  return n_both_b(c);
}

bool oddcite(const phrase* F) {
  cst s = cite(F);
  // A null citation ends the loop at once and counts as ordinary.
  for (; s && *s; ++s)
    if (*s == L' ' || *s == L'-' || *s == L'/') return true;
  return false;
}

int closing(Obj& c) {
  sgh* g = c.g;
  // The final tests for options that returned kClose. A head marked a_le4 already has its fronted
  // clause, and only a_wh lets it take more.
  if (c.hh(a_le4) && !c.hh(a_wh)) return 0;
  if (eobslot(c.H, a_objprep)) return 0;
  // A bare word that could equally be an adverb is refused as an optional object. Quotation, an
  // unusual citation form, or being a pronoun or proper name shows that it is really meant as a
  // noun.
  if (pos(c.F) != a_adv && Headpos(g, c.F, a_adv) && !c.oblig && !c.fh(a_le1) && !c.fh(a_ri1) &&
      !(Quoted(g, c.F) || oddcite(c.F) || (pos(c.F) == a_noun && (c.fh(a_pron) || c.fh(a_propn)))))
    return 0;
  if (haslmod(c.H, a_vnoun)) return 0;
  // Question clauses end here with the satisfaction test and are not offered to raisetoclitic.
  if (c.O == a_wh) {
    if (pos(c.F) == a_noun && !c.fh(a_ri1)) *c.cost += 2.0;
    return Satisfied(g, c.F);
  }
  if (c.O == a_finq) {
    // A quotation on the left needs the same setting as a fronted clause in opt_fin: a finite
    // verb, an a_vsubj clause and a comma. On either side it must also be quoted and satisfied.
    if (!c.R) {
      if (!(c.hh(a_vfin) && c.fh(a_vsubj) && c.P == kComma)) return 0;
      Addffea(g, c.h, a_le3);
    } else {
      Addffea(g, c.h, a_ri3);
    }
    if (!Quoted(g, c.F)) return 0;
    return Satisfied(g, c.F);
  }
  if (c.O == a_binf && Head2slotopt(g, c.H, a_obj, a_binf, a_subj, a_n)) *c.cost -= 5.0;
  if (c.R) {
    if (c.fh(a_vinf) && (lmodoptph(c.H, a_iobj, a_n, nullptr) || lmodoptph(c.H, a_vdat, a_n, nullptr)) &&
        rmodoptph(c.F, a_obj, a_n, nullptr))
      *c.cost -= 1.0;
    // Once an adverbial clause is the first right modifier, no object may follow it.
    if (firstrmodin(c.H, a_vsubconj)) return 0;
  }
  // What remains is decided by raisetoclitic, which also receives the modifier lists and the list
  // of additions, so it has to come after every rejection above.
  return raisetoclitic(g, c.sl, c.O, c.F, c.H, c.lmods, c.rmods, c.added);
}

}  // namespace

// Sends each option to its own rules, then to the shared tests. A rule returns kReject or kAccept
// to settle the answer, or kClose to go on to closing. The cost is changed along the way and is
// not restored on rejection.
int objfun(sgh* g, int side, int punct, slot* sl, int optat, term*, int oblig, phrase* filler, phrase* head,
           feaset* ffea, feaset* hfea, phrase**, list** lmods, list** rmods, list**, list** added, double* cost,
           double*) {
  Obj c{.g = g, .R = side == 1, .P = punct, .O = optat, .oblig = oblig, .sl = sl, .F = filler, .H = head, .f = ffea,
        .h = hfea, .lmods = lmods, .rmods = rmods, .added = added, .cost = cost};
  int r = kClose;
  switch (optat) {
    case a_rflx: r = opt_rflx(c); break;
    case a_fin: r = opt_fin(c); break;
    case a_thatc: r = opt_thatc(c); break;
    case a_p: r = opt_p(c); break;
    case a_ing: case a_ger: r = opt_ing(c); break;
    case a_wh: r = opt_wh(c); break;
    // This option and the next two answer directly and do not pass through closing.
    case a_na:
      if (c.hh(a_transalt) && Headpos(g, filler, a_adv)) return 0;
      return Satisfied(g, filler);
    case a_qt:
      if (pos(filler) == a_noun) *cost += 0.5;
      if (!Quoted(g, filler)) return 0;
      return Satisfied(g, filler);
    case a_it: {
      st nx = nullptr;
      return citeis(filler, L"it") && punct == 0 && wafter(g, filler) && Hasnextword(g, filler, &nx) &&
             weq(nx, L"that");
    }
    case a_so: r = opt_so(c); break;
    case a_a: r = opt_a(c); break;
    case a_n: r = opt_n(c); break;
    // Options without rules of their own, such as a_finq and a_binf, keep kClose and are judged
    // wholly by closing.
    default: break;
  }
  if (r != kClose) return r;
  return closing(c);
}

}  // namespace qx
