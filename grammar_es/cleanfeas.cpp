// Feature clean-up of the chosen parse, first half: the walk, and the
// rules on the person, tense and number readings that the verb's own
// neighbours decide (imperfects in -aba/-ía/-ea, "se", number nouns).
#include "grammar_es/cleanrules.h"
#include "grammar_es/esgram.h"

namespace qx {

namespace {

// C1-C3: an imperfect whose subordinate clause has "mi ..." as subject.
void imperfect_with_mi(const CleanCtx& c, cst ending) {
  phrase* H = c.H;
  // Only an imperfect still marked for both first and third person, with no subject of its own, is
  // open to this rule, so a verb already settled is left alone.
  if (!c.fin_ends(H, ending) || !c.has(H, {a_vind, a_vimperf, a_vpers1, a_vpers3}, {a_vsubj})) return;
  // The path runs from H to its left conjunction, then to the clause Y under that, then to the
  // determiner of Y's subject. A missing link gives null, which has and cite reject, so no step
  // needs its own check.
  phrase* Y = CleanCtx::R(CleanCtx::L(H, a_vsubconj), a_sccomp);
  if (!c.has(Y, {a_vpers3})) return;
  phrase* D = CleanCtx::L(CleanCtx::L(Y, a_subj), a_ndet);
  if (c.cite(D, L"mi")) c.del(H, {a_vpers3});
}

// C4-C7: conjuncts of an imperfect take the other conjunct's person.
void imperfect_conjuncts(const CleanCtx& c) {
  phrase *H = c.H, *F = c.F;
  // Each rule tests the features as the previous one left them.
  auto aba = [&] { return c.fin_ends(F, L"aba") && c.has(F, {a_vind, a_vimperf, a_vpers1, a_vpers3}, {a_vsubj}); };
  // F is the left conjunct and Y the right one. With F {1,3} and Y {3}, the first person is
  // dropped; aba() then fails, so the next rule cannot also take the third.
  if (c.S == a_lconj && aba()) {
    phrase* Y = CleanCtx::R(H, a_rconj);
    // The empty first list still fails for a missing Y, so a coordination without its other
    // conjunct leaves F unchanged.
    if (c.has(Y, {}, {a_vpers1})) c.del(F, {a_vpers1});
  }
  if (c.S == a_lconj && aba()) {
    phrase* Y = CleanCtx::R(H, a_rconj);
    if (c.has(Y, {a_vpers1}, {a_vpers3})) c.del(F, {a_vpers3});
  }
  if (c.S == a_rconj && aba()) {
    phrase* Y = CleanCtx::L(H, a_lconj);
    if (c.has(Y, {a_vpers1}, {a_vpers3})) c.del(F, {a_vpers3});
  }
  if (c.S == a_rconj && aba()) {
    phrase* Y = CleanCtx::L(H, a_lconj);
    if (c.has(Y, {}, {a_vpers1})) c.del(F, {a_vpers1});
  }
}

void own_person(const CleanCtx& c) {
  phrase* H = c.H;
  // C8-C11.
  if (c.fin_ends(H, L"aba") && c.has(H, {a_vind, a_vimperf, a_vpers1, a_vpers3}, {a_vsubj})) c.del(H, {a_vpers1});
  if (c.fin_ends(H, L"ea") && c.has(H, {a_vpers1, a_vpers3, a_vsubj})) c.del(H, {a_vpers1});
  // The word tested is the one before the whole phrase H, not before the verb itself, so a "me"
  // inside H's span does not block the rule.
  if (c.fin_ends(H, L"ía") && c.has(H, {a_vperfcond, a_vcond, a_vpers1, a_vpers3}, {a_vsubj}) &&
      !c.before(H, L"me"))
    c.del(H, {a_vpers1});
  if (c.fin_ends(H, L"ía") && c.has(H, {a_vpluperf, a_vimperf}) && c.before(H, L"se")) {
    c.del(H, {a_vpers1});
    c.add(H, {a_vpers3});
  }
  // C12.
  phrase* F = c.F;
  if (c.S == a_lconj && c.fin_ends(F, L"ía") && c.has(F, {a_vind, a_vimperf, a_vpers1, a_vpers3}, {a_vsubj})) {
    phrase* Y = CleanCtx::R(H, a_rconj);
    if (c.has(Y, {a_vpers3}, {a_vpers1})) c.del(F, {a_vpers1});
  }
  // C13-C15: a first-person subject.
  bool subj1 = c.has(CleanCtx::L(H, a_subj), {a_pers1});
  // The match is exact, so "habló" with its accent is not caught, while "hablo" with a
  // first-person subject loses its past third-person reading.
  if (c.fin_ends(H, L"o") && c.has(H, {a_vind, a_vpast, a_vpers3, a_vsubj}) && subj1) {
    c.del(H, {a_vpast, a_vpers3});
    c.add(H, {a_vpers1});
  }
  subj1 = c.has(CleanCtx::L(H, a_subj), {a_pers1});
  // Here the subjunctive goes and the past stays, where the rule for -o removes the past.
  if (c.fin_ends(H, L"e") && c.has(H, {a_vsbjnc, a_vpast, a_vpers3, a_vsubj}) && subj1) {
    c.del(H, {a_vsbjnc, a_vpers3});
    c.add(H, {a_vpers1});
  }
  subj1 = c.has(CleanCtx::L(H, a_subj), {a_pers1});
  if (c.fin_ends(H, L"a") && c.has(H, {a_vsbjnc, a_vpres, a_vpers3, a_vsubj}) && subj1) {
    c.del(H, {a_vpers3});
    c.add(H, {a_vpers1});
  }
}

// C16-C20: "se".
void se_rules(const CleanCtx& c) {
  phrase *H = c.H, *F = c.F;
  phrase* Y = CleanCtx::LO(H, a_vdat, a_n);
  if (c.cite(Y, L"se") && c.has(H, {a_vpers3, a_vsg}) && hasrmodopt(H, a_obj, a_thatc))
    c.del(Y, {a_sgpl, a_pl, a_sg});
  // These three tests can be taken once for all four rules below, because other() changes the
  // opposite conjunct and not F.
  bool fa = c.fin_ends(F, L"a") && c.has(F, {a_vpers1, a_vpers3}, {a_vsubj});
  bool iobjse = F && lmodoptcite(F, a_iobj, a_rflx, L"se");
  bool vdatse = F && lmodoptcite(F, a_vdat, a_n, L"se");
  auto other = [&](phrase* y) {
    if (c.has(y, {a_vpers1, a_vpers3}, {a_vsubj})) c.del(y, {a_vpers1});
  };
  if (c.S == a_rconj && fa && iobjse) other(CleanCtx::L(H, a_lconj));
  if (c.S == a_rconj && fa && vdatse) other(CleanCtx::L(H, a_lconj));
  if (c.S == a_lconj && fa && iobjse) other(CleanCtx::R(H, a_rconj));
  if (c.S == a_lconj && fa && vdatse) other(CleanCtx::R(H, a_rconj));
}

// C21-C35.
void subordinate_and_number(const CleanCtx& c) {
  phrase *H = c.H, *F = c.F;
  for (int right = 0; right < 2; ++right) {
    // The first pass tries a subject on the left of H, the second one on its right; H itself is
    // not changed in between.
    if (!c.has(H, {a_vind, a_vpers3})) break;
    phrase* U = right ? CleanCtx::R(H, a_subj) : CleanCtx::L(H, a_subj);
    if (!c.cite(CleanCtx::L(U, a_ndet), L"mi")) continue;
    phrase* W = CleanCtx::R(CleanCtx::L(H, a_vsubconj), a_sccomp);
    if (c.ends(W, L"o") && c.has(W, {a_vpers3, a_vpers1}, {a_vsubj})) c.del(W, {a_vpers3});
  }
  if (c.sense(H, L"haberex") && c.has(H, {a_vpers1, a_vpers3, a_vsg})) c.del(H, {a_vpers1});
  // A plural adjective settles a noun whose form serves both numbers: in "graves crisis" the noun
  // keeps only the plural.
  if (c.has(F, {a_sgpl, a_pl, a_cn, a_sg}) && c.has(CleanCtx::L(F, a_nadj), {a_pl}) && !Isa(c.g, F, L"sname")) {
    c.del(F, {a_sgpl, a_sg});
    c.add(F, {a_pl});
  }
  if (c.has(F, {a_sgpl, a_pl, a_cn, a_sg}) && c.has(H, {a_pl}) && c.has(CleanCtx::L(H, a_nadj), {a_pl}) &&
      !Isa(c.g, F, L"sname")) {
    c.del(F, {a_sgpl, a_sg});
    c.add(F, {a_pl});
  }
  if (c.has(F, {a_relvp, a_vsbjnc, a_vimpr3pl})) c.del(F, {a_vimpr3pl});
  // This must precede the next rule: both remove the first person, but only this one also removes
  // the imperative, and it needs the first person still present to fire.
  if ((c.has(H, {a_vthat}) || c.has(F, {a_relvp})) && c.has(F, {a_vpers1, a_vpers3, a_vsg, a_vimpr3sg}, {a_vsubj}))
    c.del(F, {a_vpers1, a_vimpr3sg});
  if ((c.has(F, {a_vthat}) || c.has(F, {a_relvp})) && c.has(F, {a_vpers1, a_vpers3, a_vsg, a_vsbjnc}, {a_vsubj}))
    c.del(F, {a_vpers1});
  if (c.has(F, {a_vcond, a_vpers1, a_vpers3, a_vsg}) && c.cite(F, L"ser") && c.has(F, {}, {a_vsubj}))
    c.del(F, {a_vpers1});
  if (Isa(c.g, H, L"3rdvdatpref") && lmodoptcite(H, a_vdat, a_n, L"se") && c.has(H, {a_vpers3, a_vpers1, a_vsg}) &&
      rmodoptcite(H, a_comp, a_p, L"de"))
    c.del(H, {a_vpers1});
  if (c.S == a_thatcomp && c.O == a_bfin) {
    phrase* Z = CleanCtx::RO(CleanCtx::R(F, a_comp), a_objprep, a_binf);
    if (Z && rmodoptcite(Z, a_obj, a_n, L"se") && c.has(F, {a_vpers1, a_vpers3})) c.del(F, {a_vpers1});
    if (c.has(F, {a_vpers1, a_vpres, a_vimpr1pl, a_vpl, a_vsbjnc})) c.del(F, {a_vimpr1pl});
  }
  if (c.S == a_vdat && lmodoptcite(H, a_vdat, a_n, L"se") && c.has(H, {a_vpers1, a_vpers3})) c.del(H, {a_vpers1});
  if (c.has(F, {a_num, a_pl}) && c.before(F, L"el")) {
    c.add(F, {a_sg});
    c.del(F, {a_pl});
  }
  // In "el dos que", with "el" as word 1, the head is word 2 and word 3 is tested. The test looks
  // past the head word, not past F's end, because the "que" clause may lie inside F.
  if (c.has(F, {a_num}, {a_pers3}) && c.before(F, L"el") && F->head) {
    int w = F->head->wid;
    if (w < c.g->chart.nwords && std::wcscmp(c.wordtext(w + 1), L"que") == 0 && Npuncid(c.g, F->rb, 11))
      c.add(F, {a_pers3});
  }
}

}  // namespace

void clean_rules_verbs(const CleanCtx& c) {
  // The "mi" rules must come before own_person, which drops the first person from any subjectless
  // -aba form marked for both persons. Run later, they would find that reading gone and could not
  // keep it.
  imperfect_with_mi(c, L"aba");
  imperfect_with_mi(c, L"ía");
  imperfect_with_mi(c, L"ea");
  imperfect_conjuncts(c);
  own_person(c);
  se_rules(c);
  subordinate_and_number(c);
}

void cleanfeas(sgh* g, phrase* head, mod* m) {
  if (!m || !m->ph) return;
  phrase* f = m->ph;
  // The root has no head, so no rule sees it as F; it still serves as H for its own modifiers. A
  // phrase's rules as F run before those of its modifiers, left ones first, so later rules see
  // features already narrowed.
  if (head) {
    CleanCtx c{g, head, f, m->slotat, m->optat};
    clean_rules_verbs(c);
    clean_rules_clauses(c);
  }
  for (list* l = f->lmods; l; l = l->next) cleanfeas(g, f, static_cast<mod*>(l->p));
  for (list* l = f->rmods; l; l = l->next) cleanfeas(g, f, static_cast<mod*>(l->p));
}

// The indirect-object flag belongs to one parse: cleared before each walk so
// a sentence is cleaned the same whatever the session parsed before it.
void cleanfeas_top(sgh* g, int, mod* top) {
  grammar(g)->foundiobj = 0;
  cleanfeas(g, nullptr, top);
}

}  // namespace qx
