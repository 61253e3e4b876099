// The predicative complement filler of "ser", "estar" and verbs like
// them: noun phrases, adjectives, participles and clauses.
#include "base/list.h"
#include "base/wstr.h"
#include "grammar_es/eslists.h"
#include "grammar_es/vfill.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

// Judges a phrase F as the predicate of a verb H and prices the reading, a higher cost counting
// against it. predfun first weighs the side F stands on and any subject or object H already has,
// then by_option runs the rules of the slot option. A rule set either settles the fill with its
// own result or returns kRaise, and only then does predfun hand the open slots of F to Raiseslots.
// The helpers share one Pred, through which they change the cost and, in pred_lo, the features of
// H.
const wchar_t* const motionvbs[] = {L"venir", L"ir",     L"andar",  L"progresar",
                                    L"salir", L"entrar", L"llegar", L"marchar", L""};

using namespace vf;

namespace {

enum { kReject = 0, kAccept = 1, kRaise = 2 };

using Pred = Fillctx;

bool offers_objcomp_n(sgh* g, const phrase* x) {
  return Headslotopt(g, x, a_obj, a_n) || Headslotopt(g, x, a_comp, a_n);
}

int pred_n(Pred& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr;
  bool adjread = Headpos(g, c.F, a_adj), nopred = Headpf(g, c.F, a_adj, a_nopred);
  bool a = (!adjread || nopred) && !Headpf(g, c.F, a_verb, a_ven);
  bool b = c.fh(a_le1) && !(onlylmod(c.F, a_ndet, &x) && citelist<compwds>(x));
  // Charged only when both excuses fail. A phrase with a plain adjective reading and no a_le1 pays
  // 0.5; give it a_le1 through a determiner outside compwds and it pays nothing.
  if (!a && !b) *c.cost += 0.5;
  if (c.fh(a_propn) && c.R && citelist<predlikevbs>(c.H)) *c.cost += 1.0;
  if (citeis(c.F, L"que") && prevwordin<sayvbs>(g, c.F)) *c.cost += 1.5;
  if (firstmod(c.F, a_nadj, &x) && Headslotopt(g, x, a_aobj, a_thatc)) *c.cost += 0.5;
  if (Head2slotopt(g, c.H, a_obj, a_binf, a_subj, a_n)) *c.cost += 5.0;
  if (lmodoptph(c.F, a_ndet, a_dt, nullptr) && citeis(c.H, L"ser")) *c.cost -= 1.5;
  // A personal pronoun beside "ser" is its subject, which the verb agrees
  // with ("soy yo", "¿es usted médico?"), not its predicate.
  if (c.fh(a_perspron) && citeis(c.H, L"ser")) *c.cost += 1.0;
  if (!c.fh(a_le1) && Headpf(g, c.F, a_verb, a_ving)) return kReject;
  if (citelist<nadvtmwds>(c.F) && !lmodoptph(c.F, a_ndet, a_dt, nullptr)) return kReject;  // the adverb
  if (c.P != 0 && Puncfree(g, c.F) && Lpuncfree(g, c.H, c.F)) *c.cost += 1.0;
  bool adv = Headpos(g, c.F, a_adv);
  // Both branches look for an adjective that could take a noun as its own object or complement:
  // the first inside the left conjunct of a coordination, the second on F itself.
  if (!firstlmodin(c.F, a_nadj)) {
    if (citelist<compwds>(c.F))
      *c.cost += 5.0;
    else if (firstmod(c.F, a_lconj, &y) && firstmod(y, a_nadj, &x) && offers_objcomp_n(g, x))
      *c.cost += 3.0;
  } else if (firstmod(c.F, a_nadj, &x)) {
    // The chain charges once, so an adjective that meets several of these tests still costs 3.0,
    // not the sum.
    if (offers_objcomp_n(g, x))
      *c.cost += 3.0;
    else if (pos(x) == a_verb && adv)
      *c.cost += 3.0;
    else if (adv && onlylmod(c.F, a_nadj, nullptr))
      *c.cost += 2.0;
  }
  if (firstmod(c.F, a_ndet, &x) && citeis(x, L"that") && c.fh(a_propn)) {
    *c.cost += 2.0;
    // The same call predfun makes for kRaise; returning here only skips the particle charge below.
    return Raiseslots(g, c.sl, c.O, c.F, c.H, c.added);
  }
  if (Headpf(g, c.F, a_prep, a_partf) && !c.fh(a_le1) && !c.fh(a_ri1)) *c.cost += 1.0;
  return kRaise;
}

// Agreement with the verb and with a left noun subject; 0 rejects.
int agree(Pred& c, feaset* a, int w) {
  if (!adjvagr(c.g, a, c.h)) return 0;
  mod* m = nullptr;
  // Without a left noun subject the agreement with the verb decides alone. m is read only after
  // the lookup has set it.
  if (lmodoptmd(c.H, a_subj, a_n, &m) && !numgenagr(c.g, a, &m->fea, m->ph, w)) return 0;
  return 1;
}

int pred_en(Pred& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr;
  bool be2 = citelist<be2wds>(c.H);
  if (be2 && !eprepopt(c.F, L"por") && !citelist<motionvbs>(c.F)) *c.cost -= 2.0;
  if (citeis(c.H, L"ser")) {
    bool ven = Headpf(g, c.F, a_verb, a_ven);
    if (c.R) {
      if (ven && !lmodoptph(c.F, a_vdet, a_dt, nullptr) && !lmodoptph(c.F, a_vdat, a_n, nullptr)) *c.cost -= 1.0;
      // This and the next line accept before the agreement test and the slot test, so a participle
      // under an infinitive or participle of "ser" need not agree.
      if (ven && rmodoptph(c.F, a_obj, a_n, nullptr) && Headpf(g, c.H, a_verb, a_vinf)) return kAccept;
      if (ven && Headpf(g, c.H, a_verb, a_ven)) return kAccept;
    }
    phrase *fx = nullptr, *fy = nullptr;
    if (lmodph(c.F, a_lconj, &x) && rmodph(c.F, a_rconj, &y) && ph(g, x, a_ven) && ph(g, y, a_ven) &&
        firstrmod(x, &fx) && firstrmod(y, &fy) && citelist<motionpwds>(fx) && citelist<motionpwds>(fy))
      *c.cost -= 2.0;
  }
  // The mask keeps the part of speech and the a_nopred bit, and the result must equal a_adj alone:
  // an adjective reading with a_nopred clear. Such a word is refused here unless it has a
  // comparison or H has a_ving; option a has its own rules for adjectives.
  if (Headfsat(g, c.F, kPosMask | fsetmask(g, a_nopred)->w[0], a_adj) && !hascomprmod(c.F) && !c.hh(a_ving))
    return kReject;
  if (Headpf(g, c.F, a_adj, a_adjpass) || hasrmod(c.H, a_auxcomp)) return kReject;
  if (!agree(c, c.f, 1)) return kReject;
  // An agent earns the discount when F fails the "por" test, or passes it with an object marked
  // a_le3 or a_h. With "por" and neither mark the cost stays as it is.
  if (rmodoptph(c.F, a_subj, a_agent, &x)) {
    if (!eprepopt(c.F, L"por"))
      *c.cost -= 2.0;
    else if (rmodph(x, a_objprep, &y) && (ph(g, y, a_le3) || ph(g, y, a_h)))
      *c.cost -= 2.0;
  }
  if (hasrmod(c.F, a_obj)) {
    *c.cost += 1.0;
    // An object that could itself agree with H as its subject, where H has none, brings the charge
    // to 1.0 + 2.0 = 3.0.
    if (!c.hh(a_vsubj) && rmodoptph(c.F, a_obj, a_n, &y) && subjvagr(g, y, &y->fea, c.h)) *c.cost += 2.0;
  }
  return Satfillraise(g, c.F, c.added, c.cost);
}

int pred_a(Pred& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr;
  bool be2 = citelist<be2wds>(c.H);
  // Agreement is checked only inside this block. A predicate on the left, or one added when H
  // already has a_ri1, goes on without it.
  if (c.R && !c.hh(a_ri1)) {
    if (onlylmod(c.H, a_subj, nullptr) && citeis(c.H, L"ser")) *c.cost -= 2.0;
    if (be2 && lmodoptph(c.H, a_subj, a_n, &x) && hasrmod(x, a_nrel)) *c.cost -= 1.0;
    int k = wbefore(g, c.F);
    if (be2 && k && (weq(lcword(g, k), L"ser") || weq(lcword(g, k), L"estar"))) *c.cost -= 3.0;
    if (!agree(c, c.f, 1)) return kReject;
    if (firstmod(c.F, a_adjpre, &x)) {
      if (pos(x) == a_adv)
        *c.cost += 2.0;
      else if (Posfea(g, x, a_qual, a_compar))
        *c.cost -= 1.0;
    }
    if (c.hh(a_ving) && Headpf(g, c.F, a_verb, a_ven)) *c.cost += 0.5;
  }
  if (be2 && isa(g, c.F, L"nounadj") && !lmodoptph(c.F, a_ndet, a_dt, nullptr) && c.fh(a_sg)) {
    phrase* z = nullptr;
    // z is set by the second lookup before the third reads it. A relative clause inside the
    // prepositional phrase turns a discount of 2.0 into a charge of 2.0.
    bool rel = rmodph(c.H, a_vprep, &x) && rmodoptph(x, a_objprep, a_n, &z) && hasrmod(z, a_nrel);
    *c.cost += rel ? 2.0 : -2.0;
  }
  // The part-of-speech atom tests the bits of its code, so adverbs pass too.
  if (citein(c.F, {L"y", L"o", L"u", L","}) && lmodph(c.F, a_lconj, &x) && rmodph(c.F, a_rconj, &y) &&
      ph(g, x, a_adj) && ph(g, y, a_adj))
    *c.cost -= 5.0;
  if (be2 && !c.hh(a_vsubj) && c.R) *c.cost -= 1.0;
  phrase *l = nullptr, *r = nullptr;
  // The charges in this function reach 4.5 at most (2.0 + 0.5 + 2.0), so this discount outweighs
  // them all.
  if (be2 && rmodoptph(c.F, a_aobj, a_binf, &x) && lmodph(x, a_lconj, &l) && rmodph(x, a_rconj, &r) &&
      ph(g, l, a_vinf) && ph(g, r, a_vinf))
    *c.cost -= 25.0;
  return kRaise;
}

int pred_lo(Pred& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  if (c.fh(a_pprefn) && c.fh(a_nonlocp)) return kReject;
  if (rmodoptph(c.F, a_objprep, a_wh, &x) && pos(x) == a_verb) *c.cost += 0.5;
  if (citeis(c.H, L"ser") && rmodoptph(c.F, a_objprep, a_binf, &x) && pos(x) == a_verb) *c.cost += 3.0;
  // On the left the fill is stricter: no punctuation, nothing marked a_le1 on H, and an object
  // that is not a time. It must also pass Satisfied, while the right side may raise its open
  // slots.
  if (!c.R) {
    if (c.hh(a_le1) || c.P != 0) return kReject;
    if (!rmodph(c.F, a_objprep, &x) || ph(g, x, a_tm)) return kReject;
    Addffea(g, c.h, a_le4);
    return Satisfied(g, c.F);
  }
  if (citeis(c.F, L"of") && rmodoptph(c.H, a_subj, a_n, &x) && ph(g, x, a_cn)) *c.cost += 1.0;
  if (citelist<compwds>(c.F) && citelist<predlikevbs>(c.H)) *c.cost += 2.0;
  Addffea(g, c.h, a_ri2);
  return kRaise;
}

int pred_wh(Pred& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *y = nullptr;
  if (Firstw(g, c.F, L"which")) return kReject;
  if (Firstw(g, c.F, L"when") && lmodph(c.H, a_subj, &x) && !ph(g, x, a_tm) && !citein(x, {L"it", L"that"}))
    return kReject;
  if (firstlmod(c.F, &x)) {
    // A noun in front passes only as a pronoun or with a determiner marked a_wh.
    if (pos(x) == a_noun && !ph(g, x, a_pron) && !(lmodoptph(x, a_ndet, a_dt, &y) && ph(g, y, a_wh)))
      return kReject;
    if (pos(x) == a_prep) *c.cost += 0.5;
  }
  return Satisfied(g, c.F);
}

int by_option(Pred& c) {
  sgh* g = c.g;
  phrase* x = nullptr;
  switch (c.O) {
    case a_n: return pred_n(c);
    case a_ing:
      if (citelist<be2wds>(c.H) && c.R && Headpf(g, c.F, a_verb, a_ving)) *c.cost -= 2.0;
      return kRaise;
    case a_en: return pred_en(c);
    case a_a: return pred_a(c);
    case a_lo: return pred_lo(c);
    case a_wh: return pred_wh(c);
    case a_sc:
      if (c.fh(a_comparsc) || Headpf(g, c.F, a_adv, a_wh) || Headpf(g, c.F, a_verb, a_ven)) return kReject;
      *c.cost += 0.5;
      return kRaise;
    case a_inf: return satorfill(c.F);
    case a_binf:
      if (citeis(c.H, L"parecer") && citeis(c.F, L"haber") && rmodoptph(c.F, a_obj, a_n, &x) && citeis(x, L","))
        *c.cost -= 3.0;
      if (isa(g, c.H, L"pred_v") && rmodoptph(c.F, a_obj, a_n, &x) && senseis(c.F, L"haberex") && citeis(x, L","))
        *c.cost -= 1.0;
      return satorfill(c.F);
    case a_thatc:
      if (!Isa0(g, c.H, L"sbjnc") && rmodoptph(c.F, a_thatcomp, a_bfin, &x) && citeis(x, L"creer")) *c.cost -= 1.0;
      // Rejects whatever the line above took off the cost: with "ser", a noun subject on the right
      // rules out the clause.
      if (rmodoptph(c.H, a_subj, a_n, nullptr) && citeis(c.H, L"ser")) return kReject;
      if (citeis(c.F, L"lo") && citeis(c.H, L"ser")) *c.cost -= 3.0;
      if (lastslrmod(c.H, a_subj, &x) && pos(x) == a_noun) *c.cost += 1.0;
      return kRaise;
    // An option without a case gets no preference of its own and depends on Raiseslots alone.
    default: return kRaise;
  }
}

}  // namespace

int predfun(sgh* g, int side, int punct, slot* sl, int optat, term*, int, phrase* F, phrase* H, feaset* f,
            feaset* h, phrase**, list**, list**, list**, list** added, double* cost, double*) {
  Pred c{.g = g, .R = side == 1, .P = punct, .O = optat, .sl = sl, .F = F, .H = H, .f = f, .h = h, .added = added,
         .cost = cost};
  phrase* x = nullptr;
  if (c.R && lastslrmod(H, a_subj, &x) && pos(x) == a_noun && !isqseg(g)) *cost += 2.0;
  if (c.R) {
    if (c.hh(a_vimpr2sg) && !c.hh(a_vsubj) && H->head && weq(H->head->lcword, L"s\u00e9") &&
        !Posfea(g, F, a_verb, a_vfin))
      return 1;
    if (rmodoptph(H, a_obj, a_thatc, nullptr)) return 0;
  } else if (haslmod(H, a_subj) && !ph(g, F, a_wh) && !Posfea(g, F, a_noun, a_relnp) &&
             !Posfea(g, F, a_prep, a_relpp)) {
    *cost += 2.0;
  }
  int r = by_option(c);
  if (r != kRaise) return r;
  return Raiseslots(g, sl, optat, F, H, added);
}

}  // namespace qx
