// Clause complements of function words: "que", forto, the infinitive
// marker, subinf heads and subordinating conjunctions ("cuando", "antes
// de"). Only the cost and the working features change.
#include "grammar_es/compfill.h"
#include "grammar_es/vfill.h"
#include "parser/access.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

using namespace vf;

namespace {

// A comparative "que" or "como" whose adverb is followed by a verb.
constexpr double kAdverbBeforeVerbCost = 2.0;

// A coordination whose right conjunct has no real conjunction before it.
bool loose_rconj(sgh* g, const phrase* F) {
  phrase* x = nullptr;
  return rmodph(F, a_rconj, &x) && !Hasrealconj(g, x);
}

// Conjunctions after which a finite clause never stands: they take an
// infinitive or a noun.
bool nofinite_head(const phrase* H) {
  return citein(H, {L"hasta despu\u00e9s de", L"antes de", L"de tal manera", L"despu\u00e9s de",
                    L"a el tiempo de ser", L"a el tiempo de", L"a el momento de"});
}

// Rules of option bfin; 0 rejects.
int sc_bfin(Fillctx& c) {
  sgh* g = c.g;
  if (lmodoptph(c.F, a_subj, a_thatc, nullptr)) return 0;
  if (rmodoptph(c.F, a_subj, a_n, nullptr) && !Puncfree(g, c.F)) return 0;
  if (citeis(c.F, L";") && loose_rconj(g, c.F)) *c.cost += 3.0;
  if (nofinite_head(c.H)) return 0;
  if (c.hh(a_sbjncsc)) {
    if (c.fh(a_vsbjnc))
      Delffea(g, c.f, a_vind);
    else if (Headpfs(g, c.F, a_verb, a_vfin, sense(c.F)))
      *c.cost += 1.0;
  }
  if (c.fh(a_ven) && (c.fh(a_sg) || c.fh(a_pl)) && (c.fh(a_m) || c.fh(a_f)) && !c.fh(a_vsubj) && c.fh(a_vfin))
    return 0;
  if (c.fh(a_vimpr2sg) && citeis(c.F, L"ser")) return 0;
  if (c.fh(a_vsbjnc) && !c.fh(a_vind)) *c.cost -= 3.0;
  if (hasrmod(c.F, a_vfvp)) return 0;
  if (citeis(c.H, L"si") && c.fh(a_vsbjnc) && !c.fh(a_vind) && !c.fh(a_vpast) && !c.fh(a_vimperf) &&
      !c.fh(a_vpluperf))
    return 0;
  return 1;
}

// The rules of each option before the common ones; 0 rejects.
int sc_option(Fillctx& c) {
  sgh* g = c.g;
  switch (c.O) {
    case a_bfin: return sc_bfin(c);
    case a_n:
      if (Headpos(g, c.H, a_prep)) return 0;
      if (citein(c.F, {L"el", L"los", L"las", L"la", L"lo"})) return 0;
      if (!c.hh(a_thansc)) *c.cost += 2.0;
      return 1;
    case a_a:
      if (c.hh(a_assc)) *c.cost += 1.0;
      return 1;
    case a_p: return !(Headpos(g, c.H, a_verb) && !citeis(c.H, L"except"));
    case a_binf:
      if (c.hh(a_comparsc) && befpf(g, c.H, a_noun, a_cn)) *c.cost -= 3.0;
      return 1;
    case a_en:
      if (rmodoptph(c.F, a_subj, a_agent, nullptr)) *c.cost -= 2.0;
      return 1;
    case a_av: {
      // An adverb before a verb opens the compared clause ("como siempre ha
      // dicho"); alone it is the compared term ("peor que antes").
      int k = wafter(g, c.F);
      if (k && Wordpos(g, k, a_verb)) *c.cost += kAdverbBeforeVerbCost;
      return 1;
    }
    default: return 1;
  }
}

}  // namespace

int thatcompfun(sgh* g, int, int, slot* sl, int optat, term*, int, phrase* F, phrase* H, feaset*, feaset*, phrase**,
                list**, list**, list**, list** added, double*, double*) {
  return Raiseslots(g, sl, optat, F, H, added);
}

int forcompfun(sgh*, int, int punct, slot*, int, term*, int, phrase* F, phrase*, feaset*, feaset*, phrase**, list**,
               list**, list**, list**, double*, double*) {
  return punct == 0 && satorfill(F);
}

int tocompfun(sgh* g, int, int punct, slot* sl, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset*,
              phrase**, list**, list**, list**, list** added, double* cost, double*) {
  if (has(g, f, a_cord)) {
    phrase* x = nullptr;
    if (has(g, f, a_comcord) && rmodph(F, a_rconj, &x) && !Hasrealconj(g, x))
      *cost += 5.0;
    else if (citeis(F, L";"))
      *cost += 4.0;
  }
  if (punct != 0 && !(punct == stok::hyphen && has(g, f, a_unitph))) return 0;
  return Raiseslots(g, sl, optat, F, H, added);
}

int subinfcompfun(sgh* g, int, int punct, slot*, int, term*, int, phrase* F, phrase*, feaset* f, feaset*, phrase**,
                  list**, list**, list**, list**, double* cost, double*) {
  phrase* x = nullptr;
  if (has(g, f, a_comcord) && rmodph(F, a_rconj, &x) && !ph(g, x, a_cord)) *cost += 2.0;
  if (hasrmod(F, a_vadv) && rmodoptph(F, a_obj, a_n, nullptr)) *cost -= 20.0;
  return punct == 0 && Satisfied(g, F);
}

int sccompfun(sgh* g, int side, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
              phrase**, list**, list**, list**, list**, double* cost, double*) {
  Fillctx c{.g = g, .R = side == 1, .P = punct, .O = optat, .F = F, .H = H, .f = f, .h = h, .cost = cost};
  if (!sc_option(c)) return 0;
  phrase *x = nullptr, *y = nullptr;
  if (c.fh(a_comcord)) {
    if (!Hasrealconj(g, F)) {
      if (!(optat == a_n && rmodph(F, a_rconj, &x) && pos(x) == a_verb)) return 0;
      if (H->lb == 0) *cost += 1.0;
    } else if (lastrmod(F, &y) && ph(g, y, a_comcord) && !Hasrealconj(g, y)) {
      *cost += 2.0;
    }
  }
  if (citeis(H, L"if")) {
    if (optat == a_n && !(c.fh(a_pron) && !c.fh(a_perspron))) return 0;
    if (Lastw(g, F, L"then")) *cost += 2.0;
  }
  if (optat == a_en) return sat1isfill(a_en, F, nullptr);
  // "seg\u00fan" takes a clause only of saying that opens with its verb
  // ("seg\u00fan inform\u00f3 el diario"); before a noun it is the preposition.
  if (citeis(H, L"seg\u00fan") && (haslmod(F, a_subj) || !(isa(g, F, L"sayv") || c.fh(a_sayv)))) return 0;
  if (optat == a_bfin && firstmod(F, a_subj, &x)) {
    if (pos(x) == a_verb && ph(g, x, a_ving)) {
      *cost += 2.0;
    } else if (c.hh(a_assc)) {
      int k = wafter(g, x);
      if (k && weq(lcword(g, k), L"as")) *cost += 1.0;
    }
  }
  return c.hh(a_comparsc) ? satorfill(F) : Satisfied(g, F);
}

}  // namespace qx
