// Feature clean-up of the chosen parse, second half: readings that the
// clause around a verb decides (reflexives, "que" clauses under verbs of
// saying, imperatives, "usted", relative clauses, number nouns).
#include "grammar_es/cleanrules.h"
#include "base/list.h"
#include "grammar_es/eslists.h"
#include "grammar_es/esgram.h"

namespace qx {

namespace {

using C = CleanCtx;

bool cite_in(phrase* p, const wchar_t* const* l) { return p && p->head && p->head->cit && memstar(p->head->cit, l); }

// C36-C44: objects and "que" clauses.
void object_clauses(const C& c) {
  phrase *H = c.H, *F = c.F;
  if (c.S == a_obj && Isa(c.g, H, L"rflx_v")) {
    if (c.has(F, {a_sgpl}) && c.has(H, {a_vsg})) c.del(F, {a_pl});
    else if (c.has(F, {a_sgpl}) && c.has(H, {a_vpl})) c.del(F, {a_sg});
  }
  if (c.S == a_obj && c.O == a_thatc) {
    phrase* Y = C::RO(F, a_thatcomp, a_bfin);
    // Under a present indicative main verb, a form open to present subjunctive and past indicative
    // is read as a third person present subjunctive. Deleting a_vind here also keeps the tests in
    // the next two blocks, which ask for a_vind, from matching the same clause again.
    if (c.has(H, {a_vind, a_vpres}) && c.has(Y, {a_vsbjnc, a_vpres, a_vpers3, a_vpers1, a_vind, a_vpast}))
      c.del(Y, {a_vind, a_vpast, a_vpers1});
    if (c.has(H, {a_vind, a_vpres})) {
      if (c.has(Y, {a_vsubj, a_vpres, a_vpers3, a_vind, a_vpast})) c.del(Y, {a_vpres});
      // Can't follow the line above on the same clause, since that one has just deleted a_vpres.
      // Where the line above matched, the past stays; here the first person present does.
      if (c.has(Y, {a_vpres, a_vpers1, a_vpers3, a_vind, a_vpast})) c.del(Y, {a_vpast, a_vpers3});
    }
    if (c.has(H, {a_vind, a_vpres})) {
      // The widest set is tested first: a clause with both persons would also match the second
      // case, which would leave a_vpers1 standing. All three cases keep the future indicative.
      if (c.has(Y, {a_vsbjnc, a_vimperf1, a_vpers3, a_vpers1, a_vind, a_vfut}))
        c.del(Y, {a_vimperf1, a_vsbjnc, a_vpers1});
      else if (c.has(Y, {a_vsbjnc, a_vimperf1, a_vpers3, a_vind, a_vfut}))
        c.del(Y, {a_vimperf1, a_vsbjnc});
      else if (c.has(Y, {a_vsbjnc, a_vimperf1, a_vpers2, a_vind, a_vfut}))
        c.del(Y, {a_vimperf, a_vimperf1, a_vsbjnc});
    }
    // After a past main verb, a first person plural future form is taken as a conditional: the
    // indicative reading is replaced, while a subjunctive one is kept beside the added a_vcond.
    if (c.has(H, {a_vind}) && (c.has(H, {a_vimperf}) || c.has(H, {a_vpast}))) {
      if (c.has(Y, {a_vind, a_vfut, a_vpers1, a_vpl})) {
        c.del(Y, {a_vind});
        c.add(Y, {a_vcond});
      }
      if (c.has(Y, {a_vsbjnc, a_vfut, a_vpers1, a_vpl})) c.add(Y, {a_vcond});
    }
  }
  if (c.S == a_vdat && c.has(F, {a_pers3}) && c.has(H, {a_vpers1, a_vpers3}) && Isa(c.g, H, L"pron_v"))
    c.del(H, {a_vpers1});
  if (c.S == a_iobj && c.O == a_rflx && c.has(F, {a_acc}, {a_dat})) {
    c.add(F, {a_dat});
    c.del(F, {a_acc});
  }
  if (c.has(H, {a_vimpr3sg, a_vpers3})) {
    phrase* Y = C::RO(C::R(H, a_vsubconj), a_sccomp, a_bfin);
    if (c.has(Y, {a_vimpr3sg, a_vsg, a_vpers3}, {a_vsubj})) {
      c.del(Y, {a_vpers1, a_vpers3, a_vimpr3sg});
      c.add(Y, {a_vpers2});
    }
  }
  if (c.O == a_bfin && (c.S == a_thatcomp || c.S == a_sccomp)) {
    if (c.has(F, {a_vsbjnc, a_vimpr3sg})) c.del(F, {a_vimpr3sg});
    if (c.has(F, {a_vsbjnc, a_vimpr3pl})) c.del(F, {a_vimpr3pl});
    if (c.has(F, {a_vsbjnc, a_vpast, a_vpers1, a_vpers3}, {a_vsubj})) c.del(F, {a_vpast, a_vpers1});
    else if (c.has(F, {a_vsbjnc, a_vimperf, a_vimperf1, a_vpers1, a_vpers3}, {a_vsubj})) c.del(F, {a_vpers1});
    else if (c.has(F, {a_vind, a_vcond, a_vpers1, a_vpers3}, {a_vsubj})) c.del(F, {a_vpers1});
  }
}

// C45-C53: indirect objects and verbs of saying.
void saying(const C& c) {
  sgh* g = c.g;
  phrase *H = c.H, *F = c.F;
  // The flag lives in the grammar, not in c, and nothing in these rules resets it. The loop below
  // acts only once this or an earlier call has seen such an indirect object, so its effect depends
  // on the order in which fills are visited.
  if (c.S == a_iobj && (c.pos_has(C::R(F, a_objprep), a_noun, a_propn) || c.has(F, {a_perspron, a_pers3})))
    grammar(g)->foundiobj = 1;
  for (int opt : {a_rflx, a_n}) {
    if (c.S != a_obj || !grammar(g)->foundiobj) break;
    phrase* Y = C::RO(F, a_thatcomp, a_bfin);
    if (!c.has(Y, {a_vsbjnc, a_vimpr3sg})) continue;
    phrase* Cp = C::LO(Y, a_obj, opt);
    if (!(c.has(Cp, {a_pers1}) || c.has(Cp, {a_pers2}) || c.has(Cp, {a_pers3}))) continue;
    if (c.has(Y, {a_vpers1, a_vpers3})) c.del(Y, {a_vpers1, a_vimpr3sg});
  }
  auto iobj1 = [&] { return c.has(C::LO(H, a_iobj, a_n), {a_vpers1}, {a_vpers3}); };
  // For "me dijo ..." the clause verb is read as first person. This has to run before the general
  // a_wh rule further down, which asks for both persons and would otherwise pick the third.
  if (c.S == a_obj && c.O == a_wh && c.has(H, {a_vpers3}, {a_vpers1}) && cite_in(H, sayvbs) && iobj1()) {
    phrase* Y = C::RO(F, a_sccomp, a_bfin);
    if (c.has(Y, {a_vpers1, a_vpers3}, {a_vsubj})) c.del(Y, {a_vpers3});
  }
  if (c.S == a_pred && c.O == a_sc && c.has(H, {a_vpers3}, {a_vpers1})) {
    phrase* Y = C::RO(F, a_sccomp, a_bfin);
    phrase* W = C::RO(C::RO(Y, a_comp, a_pinf), a_objprep, a_binf);
    if (c.cite(C::RO(W, a_obj, a_n), L"se") && c.has(Y, {a_vpers1, a_vpers3})) c.del(Y, {a_vpers1});
  }
  // Same order dependence for "que" clauses: with a first person indirect object a_vpers3 is
  // removed here, so the last rule of this function no longer finds both persons.
  if (c.S == a_obj && c.O == a_thatc && c.has(H, {a_vpers3}, {a_vpers1}) && cite_in(H, sayvbs) && iobj1()) {
    phrase* Y = C::RO(F, a_thatcomp, a_bfin);
    if ((c.has(Y, {a_vpers1}) || c.has(Y, {a_vimperf1})) && c.has(Y, {a_vpers3}, {a_vsubj})) c.del(Y, {a_vpers3});
  }
  if (c.S == a_obj && c.O == a_wh && c.has(H, {a_vpers3}, {a_vpers1}) && c.has(F, {a_vpers1, a_vpers3}, {a_vsubj}))
    c.del(F, {a_vpers1});
  if (c.S == a_obj && c.O == a_wh && c.has(H, {a_vpers3}, {a_vpers1})) {
    phrase* Y = C::RO(F, a_sccomp, a_bfin);
    if (c.has(Y, {a_vpers1, a_vpers3}, {a_vsubj})) c.del(Y, {a_vpers1});
  }
  if (c.S == a_obj && c.O == a_thatc) {
    phrase* Y = C::RO(F, a_thatcomp, a_bfin);
    if (c.has(H, {a_vpers3}, {a_vpers1}) && c.has(Y, {a_vpers1, a_vpers3}, {a_vsubj})) c.del(Y, {a_vpers1});
  }
}

// C54-C64: auxiliaries, subjects and subordinate clauses.
void aux_and_subjects(const C& c) {
  phrase *H = c.H, *F = c.F;
  if (c.S == a_auxcomp && c.O == a_ena && c.has(H, {a_vpers3}, {a_vpers1})) {
    phrase* Z = C::RO(C::R(C::RO(F, a_obj, a_binf), a_vsubconj), a_sccomp, a_bfin);
    c.del(Z, {a_vpers1});
  }
  if (c.S == a_auxcomp && (c.O == a_ena || c.O == a_binf) && c.has(H, {a_vpers3}, {a_vpers1})) {
    phrase* Z = C::RO(C::R(F, a_vsubconj), a_sccomp, a_bfin);
    if (c.has(Z, {a_vpers1, a_vpers3})) c.del(Z, {a_vpers1});
  }
  if (c.S == a_auxcomp && c.O == a_binf && c.cite(C::LO(H, a_subj, a_n), L"usted")) {
    // The subordinate clause may hang from the infinitive itself or from its predicate, and the
    // latter is tried only if the former is absent. Without a subject of its own the clause verb
    // is taken to address "usted" and becomes second person.
    phrase* X = C::R(F, a_vsubconj);
    if (!X) X = C::R(F, a_pred);
    phrase* Z = C::RO(X, a_sccomp, a_bfin);
    if (c.has(Z, {}, {a_vsubj})) {
      c.del(Z, {a_vpers1, a_vpers3});
      c.add(Z, {a_vpers2});
    }
  }
  if (c.O == a_rflx && (c.S == a_obj || c.S == a_iobj)) {
    if (c.has(F, {a_sgpl}) && c.has(H, {a_vsg})) c.del(F, {a_pl});
    if (c.has(F, {a_pers3}) && c.has(H, {a_vpers3, a_vimpr2sg}, {a_vsubj})) c.del(H, {a_vimpr2sg});
    if (c.has(F, {a_pers3}) && c.has(H, {a_vpers1, a_vpers3})) c.del(H, {a_vpers1});
  }
  if (c.S == a_subj && c.O == a_binf && c.has(H, {a_vpers3, a_vimpr2sg})) c.del(H, {a_vimpr2sg});
  if (c.S == a_subj && c.O == a_n && c.has(H, {a_vpers3, a_vimpr3sg, a_vsubj}) && !c.cite(F, L"usted"))
    c.del(H, {a_vimpr3sg});
  if (c.S == a_subj && c.O == a_wh && c.has(F, {a_vpers3, a_vimpr3sg})) {
    c.del(F, {a_vimpr3sg});
    if (c.has(H, {a_vimpr2sg, a_vpers3})) c.del(H, {a_vimpr2sg});
  }
  if (c.S == a_vsubconj) {
    phrase* Y = C::RO(F, a_sccomp, a_bfin);
    if (c.has(H, {a_vpers3}, {a_vpers1}) && c.has(Y, {a_vpers3}, {a_vsubj})) c.del(Y, {a_vpers1});
    // The line above has already dropped a_vpers1 from subjectless clauses under a third person
    // verb, so the second person rewrite inside is left for a head with a_vimpr3sg. A clause with
    // a subject just loses a_vpers1 and stays third person.
    if ((c.has(H, {a_vpers3}, {a_vpers1}) || c.has(H, {a_vimpr3sg})) && c.has(Y, {a_vpers1, a_vpers3})) {
      if (c.has(Y, {}, {a_vsubj})) {
        c.del(Y, {a_vpers3});
        c.add(Y, {a_vpers2});
      }
      c.del(Y, {a_vpers1});
    }
    if (c.has(H, {a_vimpr3sg}) && c.has(Y, {a_vimpr2sg, a_vpers3})) {
      if (!lmodslotopt(Y, a_iobj, a_rflx)) {
        c.del(Y, {a_vpers3});
        c.add(Y, {a_vpers2});
      }
      c.del(Y, {a_vimpr2sg});
    }
  }
}

// C69-C71: a relative pronoun takes the number of its antecedent.
void relative_number(const C& c, int zslot) {
  phrase* F = c.F;
  // The pronoun is looked for on the left of the relative clause attached to F, in the slot the
  // caller names; it is changed just when it is open to both numbers.
  phrase* Z = C::L(C::R(F, a_nrel), zslot);
  if (!c.pos_has(Z, a_noun, a_pron) || !c.has(Z, {a_sgpl})) return;
  if (c.has(F, {a_pl})) c.del(Z, {a_sg});
  if (c.has(F, {a_sg})) c.del(Z, {a_pl});
}

// C65-C74.
void relatives_and_numbers(const C& c) {
  phrase *H = c.H, *F = c.F;
  if (c.S == a_comp && c.O == a_wh && c.has(H, {a_vinf})) {
    phrase* Y = C::L(F, a_obj);
    if (c.has(Y, {a_sgpl})) c.del(Y, {a_pl});
  }
  if (c.S == a_thatcomp && c.O == a_bfin) {
    if (c.has(F, {a_vimpr2sg})) c.del(F, {a_vimpr2sg});
    phrase* Z = C::RO(C::R(F, a_vsubconj), a_sccomp, a_bfin);
    if (c.has(F, {a_vpers1, a_vpers3}) && c.has(Z, {a_vpers3, a_vimpr2sg})) {
      c.del(F, {a_vpers1});
      c.del(Z, {a_vimpr2sg});
    }
  }
  if (c.S == a_objprep && c.O == a_binf) {
    phrase* Y = C::RO(F, a_obj, a_wh);
    phrase* Z = C::LO(Y, a_subj, a_n);
    if (!Z) Z = C::LO(Y, a_obj, a_n);
    if (c.has(Z, {a_sgpl, a_wh})) {
      c.del(Z, {a_pl});
      c.add(Z, {a_pers3});
    }
  }
  // The slot searched depends on the role of F: for subjects and predicates the pronoun is sought
  // as object of the relative clause, for objects as its subject.
  if (c.S == a_pred) relative_number(c, a_obj);
  if (c.S == a_obj || c.S == a_objprep) relative_number(c, a_subj);
  if (c.S == a_subj) relative_number(c, a_obj);
  if (c.S == a_obj) {
    phrase* R = C::R(F, a_nrel);
    if (c.has(R, {a_vimpr2sg, a_vpers3}) && c.has(H, {a_vimpr3sg})) {
      c.del(R, {a_vimpr2sg, a_vpers3});
      c.add(R, {a_vpers2});
    }
  }
  if (c.S == a_vdat && c.cite(F, L"se")) {
    // "se" follows a subject on either side, the left one first, and just when subject and verb
    // agree on the number.
    phrase* U = C::L(H, a_subj);
    if (!U) U = C::R(H, a_subj);
    if (c.has(U, {a_sg}) && c.has(F, {a_sgpl}) && c.has(H, {a_vsg})) c.del(F, {a_pl});
    if (c.has(U, {a_pl}) && c.has(F, {a_sgpl}) && c.has(H, {a_vpl})) c.del(F, {a_sg});
  }
  if (c.has(F, {a_sgpl}) && c.pos_has(F, a_noun, a_num)) c.del(F, {a_sg});
}

}  // namespace

// The groups edit the same feature sets in place, so a later rule sees what an earlier one deleted
// or added; reordering them can change which readings survive.
void clean_rules_clauses(const CleanCtx& c) {
  object_clauses(c);
  saying(c);
  aux_and_subjects(c);
  relatives_and_numbers(c);
}

}  // namespace qx
