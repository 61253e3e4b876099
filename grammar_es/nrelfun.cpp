// Relative clauses on a noun: "el hombre que vino", "la casa en la que
// vivo", and clauses that begin with their subject and have no relative
// word.
#include "grammar_es/eslists.h"
#include "grammar_es/nounfill.h"
#include "grammar_es/esutil.h"
#include "grammar_es/vfill.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

// Decides whether a clause may attach to a noun head, and at what cost. nrelfun picks its rules by
// slot option, while nrelafun takes the clause that brings its own subject and no relative word.
// Both wrap their arguments in a Fillctx holding the caller's cost pointer, so helpers change the
// cost in place and return only a verdict. Changes made before a rejection are not undone, so the
// cost means something only when the result is nonzero.
const wchar_t* const superlwds[] = {L"m\u00e1s", L"menos", L""};
const wchar_t* const whosewds[] = {L"cuyo", L"cuya", L"cuyos", L"cuyas", L""};

using namespace vf;
using es::posf;

namespace {

enum { kReject = 0, kGo = 2 };

// The relative of "lo" as the subject of a verb of persons.
constexpr double kThingAsPersonCost = 1.5;

bool human(Fillctx& c) { return c.hh(a_h) || isa(c.g, c.H, L"humind"); }

// Rule 4e: the relative word R is a noun or a prepositional phrase.
int relword(Fillctx& c, phrase* R) {
  sgh* g = c.g;
  phrase *d = nullptr, *q = nullptr;
  // A wh determiner passes only if it is one of the "cuyo" forms; another one rejects the clause
  // before the noun and preposition rules are tried.
  if (firstmod(R, a_ndet, &d) && ph(g, d, a_wh) && !citelist<whosewds>(d)) return kReject;
  if (posf(g, R, a_noun, a_cn) && c.P == 0 && !ph(g, R, a_le1) && !c.hh(a_ri1) && !c.hh(a_pl)) {
    *c.cost += 3.0;
    return kGo;
  }
  // Only a preposition whose object is a noun other than a pronoun goes on to the determiner tests
  // below. That object must then carry a relative determiner.
  if (pos(R) != a_prep || !rmodph(R, a_objprep, &q) || Posfea(g, q, a_noun, a_pron)) return kGo;
  if (Posfea(g, q, a_noun, a_gen)) return kReject;
  if (!firstmod(q, a_ndet, &d) || !Posfea(g, d, a_det, a_reldet)) return kReject;
  if (!firstmod(c.F, a_obj, nullptr)) *c.cost += 1.0;
  return kGo;
}

// Rule 4: the relative word of the clause.
int relative(Fillctx& c) {
  sgh* g = c.g;
  phrase *L = nullptr, *x = nullptr, *a = nullptr;
  // With no left modifier there is no relative word to judge, so the clause passes at no cost.
  if (!firstlmod(c.F, &L)) return kGo;
  // This "que" clause could also be a that-clause of what precedes it, so the relative reading
  // pays 1.0 to let the other compete.
  if (citeis(L, L"que") && (Prevslotopt(g, c.F, a_comp, a_thatc) || Prevslotopt(g, c.F, a_obj, a_thatc))) {
    *c.cost += 1.0;
    return kGo;
  }
  bool finaux_inf = citelist<finaux>(c.F) && rmodoptph(c.F, a_auxcomp, a_binf, &a) && isa(g, a, L"nhuman_object");
  // For a head that is not human, a left subject or object settles the matter here. The "who" and
  // relword rules below are reached only by human heads or by clauses with neither.
  if (!human(c) && lmodph(c.F, a_subj, &x)) {
    if (citeis(x, L"que") && finaux_inf) *c.cost += 1.0;
    return kGo;
  }
  if (!human(c) && lmodph(c.F, a_obj, &x)) {
    int kb = wbefore(g, c.F);
    // wbefore can give 0, so kb is tested before it is used as a word position.
    if (citeis(x, L"que") && finaux_inf && kb && weq(lcword(g, kb), L"se")) *c.cost += 1.5;
    return kGo;
  }
  if (citein(L, {L"who", L"whom"})) {
    if (c.hh(a_num) && !citeis(c.H, L"uno")) return kReject;
    if (c.P != 0 && !human(c)) *c.cost += 1.0;
    return kGo;
  }
  return relword(c, L);
}

int opt_fin(Fillctx& c) {
  sgh* g = c.g;
  phrase *A = nullptr, *p = nullptr;
  if (citeis(c.H, L"lo")) {
    *c.cost -= 1.0;
    // "lo" is no person: a verb of persons has another subject ("todo lo
    // que quería": "everything that he wanted").
    phrase* s = nullptr;
    // Together with the bonus above, such a clause ends at -1.0 + 1.5 = 0.5 instead of -1.0.
    if (lmodph(c.F, a_subj, &s) && citeis(s, L"que") &&
        (isa(g, c.F, L"human_agent") || isa(g, c.F, L"sayv") || isa(g, c.F, L"st_volition")))
      *c.cost += kThingAsPersonCost;
  }
  if (c.R && (c.fh(a_vind) || c.fh(a_vsbjnc)) && lmodoptcite(c.F, a_vadv, a_av, L"cuando")) *c.cost += 2.0;
  if (rmodph(c.H, a_nadj, &A) && lmodph(A, a_adjpre, &p)) {
    if (citelist<superlwds>(p))
      *c.cost -= 2.0;
    else if (c.fh(a_vsbjnc) && !c.fh(a_vind) && citein(p, {L"m\u00e1s", L"mais", L"pi\u00f9"}))
      *c.cost -= 4.5;
  }
  if (relative(c) == kReject) return kReject;
  if (c.fh(a_comcord)) {
    if (!Hasrealconj(g, c.F)) return kReject;
    *c.cost += 1.0;
  }
  if (c.hh(a_tma) || eobslot(c.H, a_objprep)) return kReject;
  if (c.hh(a_pron)) {
    if (c.hh(a_perspron))
      *c.cost += 1.0;
    else if (citelist<asmuchwds>(c.H))
      return kReject;
  }
  if (citeis(c.F, L"be") && !c.fh(a_ri1)) *c.cost -= 4.0;
  return kGo;
}

int opt_bfin(Fillctx& c) {
  sgh* g = c.g;
  phrase *d = nullptr, *s = nullptr, *x = nullptr;
  if (c.P != 0) return kReject;
  if (c.R && c.hh(a_advnoun) && lmodph(c.H, a_ndet, &d) && citelist<indefdet>(d)) *c.cost += 1.0;
  if (c.hh(a_tma) && !c.hh(a_pron)) return kReject;
  if (!firstmod(c.F, a_subj, &s) || pos(s) != a_noun) return kReject;
  if (Lbpf(g, c.F, a_noun, a_tm)) return kReject;
  // The head needs a determiner whose sense is not "a" and no adjective reading. Failing that,
  // only a determiner-like adjective or a_tmrel saves it.
  if (firstmod(c.H, a_ndet, &d) && !senseis(d, L"a") && !Headpos(g, c.H, a_adj)) {
    if (!Posfea(g, d, a_det, a_indef)) *c.cost -= 1.0;
  } else if (!(firstmod(c.H, a_nadj, &x) && ph(g, x, a_detadj)) && !c.hh(a_tmrel)) {
    return kReject;
  }
  if (c.hh(a_ri1)) *c.cost += 2.0;
  // The charges add up: a clause opening on a possible common noun, after a singular common head
  // without a_ri1, pays 1.0 + 2.0 = 3.0.
  if (Lbpf(g, c.F, a_noun, a_cn)) {
    *c.cost += 1.0;
    if (!c.hh(a_ri1) && c.hh(a_cn) && c.hh(a_sg)) *c.cost += 2.0;
  }
  return kGo;
}

// nrelafun rules 2-8 on the clause's subject S and the head; 0 rejects.
int relasubject(Fillctx& c, phrase* S) {
  sgh* g = c.g;
  // lb is the position before the first word, so rb - lb counts words: a subject of five passes,
  // one of six does not.
  if (pos(S) != a_noun || ph(g, S, a_le4) || S->rb - S->lb > 5) return 0;
  if (ph(g, S, a_cn) && !ph(g, S, a_le3)) return 0;
  if (ph(g, S, a_num) && !citeis(S, L"one")) return 0;
  if (citeis(S, L"pero") || rmodff(S, 15, a_verb)) return 0;
  if (citeis(c.H, L"that") || !Satisfied(g, c.H)) return 0;
  phrase* r = nullptr;
  if (c.hh(a_ri1) && !(onermod(c.H, &r) && pos(r) == a_prep)) return 0;
  if (c.hh(a_tma)) return 0;
  if (citeis(c.H, L"all") && Firstw(g, c.F, L"the")) *c.cost += 1.0;
  if (Lbpf(g, c.F, a_verb, a_ven)) *c.cost += 2.0;
  // The head's kind is tested in the order common noun, pronoun, number. The first match gives the
  // final answer, and a head of no such kind is rejected.
  if (c.hh(a_cn)) return c.hh(a_le3) || (c.hh(a_pl) && !c.hh(a_cord));
  if (c.hh(a_pron)) return c.hh(a_indef) || citeis(c.H, L"those");
  if (!c.hh(a_num)) return 0;
  return c.hh(a_le1) || c.hh(a_ri1) || ph(g, S, a_le3) || ph(g, S, a_pron);
}

}  // namespace

int nrelfun(sgh* g, int side, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
            phrase**, list**, list**, list**, list**, double* cost, double*) {
  Fillctx c{.g = g, .R = side == 1, .P = punct, .O = optat, .F = F, .H = H, .f = f, .h = h, .cost = cost};
  int r = kGo;
  // Options not named in this chain keep kGo and face only the shared tests at the end.
  if (optat == a_fin) {
    r = opt_fin(c);
  } else if (optat == a_bfin) {
    r = opt_bfin(c);
  } else if (optat == a_binf) {
    if (citelist<compwds>(H) && rmodoptph(H, a_nadj, a_a, nullptr)) r = kReject;
  } else if (optat == a_thatc) {
    if (c.hh(a_tma) && !c.hh(a_pron)) r = kReject;
    *cost += punct != 0 ? 0.0 : -1.0;
  }
  if (r == kReject) return 0;
  if (H->head && H->head->tokid == stok::dhyphen) *cost += 3.0;
  if (punct == stok::semicolon) return 0;
  return Satisfied(g, F);
}

int nrelafun(sgh* g, int side, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
             phrase**, list**, list**, list**, list**, double* cost, double*) {
  Fillctx c{.g = g, .R = side == 1, .P = punct, .O = optat, .F = F, .H = H, .f = f, .h = h, .cost = cost};
  phrase* S = nullptr;
  if (punct != 0 || !firstmod(F, a_subj, &S) || !relasubject(c, S)) return 0;
  if (!Commafree(g, S)) *cost += 1.0;
  if (!sat1isfill(0, F, nullptr)) return 0;
  // lb is checked first because it serves as the position for Npunct. A left or right bracket
  // there rejects the clause.
  return !(F->lb >= 0 && (Npunct(g, F->lb, lbrktok) || Npunct(g, F->lb, rbrktok)));
}

}  // namespace qx
