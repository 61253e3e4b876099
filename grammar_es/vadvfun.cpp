// The verb's adverb adjunct filler: adverbs and adverbial nouns on either
// side of a verb phrase, their cost and the head's position marks.
#include "base/wstr.h"
#include "grammar_es/eslists.h"
#include "grammar_es/vfill.h"
#include "parser/access.h"
#include "parser/filltest.h"
#include "parser/modacc.h"
#include "parser/punct.h"
#include "parser/slotacc.h"

namespace qx {

const wchar_t* const tmprefwds[] = {L"ma\u00f1ana", L""};
// Verbs whose object can be a stretch of time or the weather ("tengo veinte
// a\u00f1os", "pasamos el verano", "hace buen tiempo").
const wchar_t* const tmobjvbs[] = {L"tener", L"pasar", L"hacer", L"llevar", L"cumplir", L"durar", L"tardar",
                                   L"dedicar", L"perder", L"gastar", L""};
const wchar_t* const pronque[] = {L"lo que", L"Lo que", L"la que", L"el que", L"las que", L"los que", L"lo poco que", L""};

using namespace vf;

namespace {

// The first two values are handed back unchanged as the filler's result, while kGo lets vadvfun
// continue. It must therefore stay different from 0 and 1.
enum { kReject = 0, kAccept = 1, kGo = 2 };

bool textbefore(sgh* g, phrase* F, const wchar_t* const* l) { return prevwordin(g, F, l); }
bool textafter(sgh* g, phrase* F, cst w) {
  st x = nullptr;
  return Hasnextword(g, F, &x) && weq(x, w);
}
bool textafterin(sgh* g, phrase* F, const wchar_t* const* l) {
  st x = nullptr;
  return Hasnextword(g, F, &x) && x && lmemstar(x, l);
}
bool before_reads(sgh* g, phrase* F, int p, int f) { return befpf(g, F, p, f); }
bool after_reads(sgh* g, phrase* F, int p, int f) { return aftpf(g, F, p, f); }

// Rules 2-10 (option n).
int opt_n(Fillctx& c) {
  sgh* g = c.g;
  phrase *x = nullptr, *d = nullptr;
  if (c.fh(a_tmdetr) && !c.fh(a_le2)) return kReject;
  if (c.R && c.fh(a_tm) && !c.fh(a_dy) && !c.fh(a_mo) && citelist<tmobjvbs>(c.H) && eslotopt(c.H, a_obj, a_n))
    return kReject;  // the object
  if (!c.R) {
    // Before the verb, an adverbial noun needs a finite or infinitive head. The participle reading
    // is removed so that a form with several readings keeps only the suitable ones. Pronouns skip
    // both steps, and an infinitive still pays the 1.0 below.
    if (!c.fh(a_pron)) {
      if (!c.hh(a_vfin) && !c.hh(a_vinf)) return kReject;
      Delffea(g, c.h, a_ven);
    }
    if (!c.hh(a_vfin)) *c.cost += 1.0;
  }
  if (!c.fh(a_ri1) && onlylmod(c.F, a_ndet, &x) && citeis(x, L"the")) return kReject;
  if (c.fh(a_tm)) {
    // Without a determiner "mañana" is "tomorrow", which fits "salir" well.
    if (!haslmod(c.F, a_ndet) && citelist<tmprefwds>(c.F) && citeis(c.H, L"salir")) *c.cost -= 10.0;
    if (c.fh(a_glom) && c.fh(a_advnoun) && c.fh(a_dy) && c.fh(a_mo) && citeis(c.H, L"ser") && !c.R) *c.cost += 1.0;
    // A possessive makes the time noun an ordinary noun phrase, not an adverb. On the left an
    // indefinite article costs 3.0 unless the noun expresses a quantity.
    if (lmodoptph(c.F, a_ndet, a_dt, &d)) {
      if (ph(g, d, a_possdet)) return kReject;
      if (!c.R && senseis(d, L"a") && !c.fh(a_quantn)) *c.cost += 3.0;
    }
  }
  if (!c.fh(a_le3) && lmodph(c.F, a_nadj, &x) && pos(x) == a_verb) return kReject;
  // A percentage is the amount of a change only as "un 5%" or "5%": "el
  // 85%" and "el 62% de los votos" are a part of something, never an adverb.
  if (c.fh(a_percent) && ((lmodph(c.F, a_ndet, &x) && !citeis(x, L"un")) || hasrmod(c.F, a_nprep)))
    return kReject;
  if (c.fh(a_advnoun) && !c.fh(a_loc)) {
    if (!c.R && !c.hh(a_vsubj) && !Commafree(g, c.F)) return kReject;
    if (rmodoptph(c.F, a_nnfvp, a_en, nullptr)) return kReject;
    // A time noun without a left a_le2 mark is a poor adverb, above all in the singular: 5.0
    // against 2.0. Taking this branch skips the right-side adjustments below.
    if (c.fh(a_tm) && !c.fh(a_tma) && !c.fh(a_le2) && !c.fh(a_quantn)) {
      *c.cost += c.fh(a_sg) ? 5.0 : 2.0;
    } else if (c.R) {
      if (!c.fh(a_le1) && !c.fh(a_ri1) && !c.hh(a_le1) && !c.hh(a_ri1) && Headpos(g, c.H, a_adj))
        *c.cost += 1.0;
      else if ((c.fh(a_way) || c.fh(a_quantn)) && eslotopt(c.H, a_obj, a_n))
        ;  // nothing
      else if (!eslot(c.H, a_pred) && !eslotopt(c.H, a_iobj, a_n))
        *c.cost -= 1.0;
      else if (firstlmodin(c.F, a_nadj))
        *c.cost += 1.0;
    }
    if (c.R) {
      // These add to the chain above. On the right of a motion verb, a noun with a demonstrative
      // that has already gained 1.0 ends at -1.0 - 1.5 = -2.5.
      if (senseis(c.H, L"have_perf")) *c.cost += 0.5;
      if (isa(g, c.H, L"motion_v") && lmodph(c.F, a_ndet, &d) && citelist<demdet>(d)) *c.cost -= 1.5;
    }
  }
  if (c.R && Rbposph(g, c.H, a_prep, &x) && !ph(g, x, a_motionp)) *c.cost += 2.0;
  bool defbefore = before_reads(g, c.F, a_det, a_def);
  if (defbefore && after_reads(g, c.F, a_noun, a_cn) && citelist<nounadjwds>(c.F)) *c.cost += 1.0;
  // With a determiner such a word is the noun ("la mañana") and no longer the bare adverb, so the
  // adverbial reading pays 3.0.
  if ((defbefore || lmodoptph(c.F, a_ndet, a_dt, nullptr)) && Posfea(g, c.F, a_noun, a_cn) &&
      citelist<nadvtmwds>(c.F))
    *c.cost += 3.0;
  return kGo;
}

// Rules 11-24 (left, option av).
int left_av(Fillctx& c) {
  sgh* g = c.g;
  bool vfinafter = after_reads(g, c.F, a_verb, a_vfin);
  // "como" is also a form of "comer", but "así como" is a conjunction.
  if (vfinafter && citeis(c.H, L"comer") && citeis(c.F, L"as\u00ed")) return kReject;
  if (vfinafter && commabefore(g, c.F) && !citeis(c.F, L"mientras")) *c.cost -= 3.5;
  if (isa(g, c.F, L"sepmw") && c.P == kComma) *c.cost -= 1.0;
  bool comp = citelist<compwds>(c.F);
  if (comp) {
    // A comparison word is settled within this function. Here it is accepted at once, without the
    // completeness test or the a_le1 mark. If it falls through, it is rejected a few lines below,
    // so no later rule sees one.
    if ((citelist<predlikevbs>(c.H) && !textbefore(g, c.F, defdet)) || !textbefore(g, c.F, pronque)) return kAccept;
  }
  if (citeis(c.F, L"todo") && !c.hh(a_vsubj) && c.hh(a_vsg) && c.hh(a_vpers3) && c.hh(a_vimpr2sg)) *c.cost += 2.5;
  if (citelist<vbprepwds>(c.F) && vfinafter && textafterin(g, c.F, hacerwds)) *c.cost -= 4.0;
  if (comp) return kReject;
  if (c.fh(a_notleftmod) && !c.fh(a_ri1)) return kReject;
  if (c.fh(a_notinitialmod) && (c.hh(a_vsubj) || c.hh(a_ving))) return kReject;
  if (hasrmod(c.F, a_avsothat)) return kReject;
  if (Headpos(g, c.F, a_subconj)) {
    if (c.hh(a_vsubj) && !c.fh(a_wh))
      *c.cost += 1.0;
    else if (c.hh(a_ving))
      *c.cost += 2.0;
  }
  if ((Headpos(g, c.F, a_prep) || Headpos(g, c.F, a_det)) && Lbpos(g, c.H, a_noun)) *c.cost += 4.0;
  if (c.fh(a_initialmod)) Addffea(g, c.f, a_le4);
  // Words with this mark, other than "no", go only before non-finite forms, so the finite and
  // number readings are removed from the head. "no" may precede a finite verb at a cost of 2.0,
  // but not once a left subject is attached: "Juan no come" passes, "no Juan come" does not.
  if (c.fh(a_vpost)) {
    bool nonfin = c.hh(a_vinf) || c.hh(a_ven) || c.hh(a_ving);
    if (!citeis(c.F, L"no")) {
      if (!nonfin) return kReject;
      for (int a : {a_vfin, a_vpres, a_vpast, a_sg, a_pl}) Delffea(g, c.h, a);
    } else if (!nonfin) {
      if (c.hh(a_le2)) return kReject;
      *c.cost += 2.0;
    }
  }
  return kGo;
}

// Rules 28-38 (right, option av).
int right_av(Fillctx& c) {
  sgh* g = c.g;
  phrase *l = nullptr, *r = nullptr, *x = nullptr;
  if (citeis(c.F, L"y") && lmodph(c.F, a_lconj, &l) && Headpos(g, l, a_prep) && rmodph(c.F, a_rconj, &r) &&
      Headpos(g, r, a_adv) && Rbnextpos(g, r, a_prep))
    Addffea(g, &r->fea, a_ppadv);  // on the conjunct itself
  if ((isa(g, c.F, L"sepmw") || isa(g, c.F, L"tmadv")) && citelist<hacerwds>(c.F) &&
      before_reads(g, c.F, a_verb, a_vfin) && textbefore(g, c.F, vbprepwds))
    *c.cost += 2.0;
  if (c.fh(a_notrightmod) || c.fh(a_initialmod)) return kReject;
  // This gain and the next can both apply: an asmuchwds word with its comparison after "comer"
  // gets -2.5 - 1.0 = -3.5.
  if (citeis(c.H, L"comer") && (citelist<compwds>(c.F) || citelist<asmuchwds>(c.F)) && hasrmod(c.F, a_avcompar))
    *c.cost -= 2.5;
  if (citelist<asmuchwds>(c.F)) *c.cost -= 1.0;
  if (isa(g, c.F, L"sepmw") && isa(g, c.F, L"notleftmod")) *c.cost -= 3.0;
  if (citeis(c.F, L"no")) *c.cost += 1.0;
  // The a_ri1 mark shows that something was attached on the right earlier, a subject or an
  // adverbial. The gain is only for a word that comes directly after the verb group.
  if (citelist<notwds>(c.F) && !c.hh(a_ri1)) *c.cost -= 2.0;
  if (firstmod(c.F, a_advpre, &x)) {
    if (citeis(x, L"as") && !c.fh(a_ri1) && textafter(g, c.F, L"as")) return kReject;
    if (citelist<notwds>(x) && !c.hh(a_ri1)) *c.cost += 1.0;
  }
  st pw = nullptr;
  if (c.P == 0 && !c.fh(a_le1) && Hasprevword(g, c.F, &pw) && (weq(pw, L"more") || weq(pw, L"most"))) *c.cost += 1.0;
  if (citeis(c.F, L"plus") && !c.fh(a_ri1) && lmodcite(c.H, a_vadv, L"no") && textafter(g, c.F, L"de"))
    *c.cost -= 2.0;
  return kGo;
}

}  // namespace

// Noun and adverb options have their own rules; other options go straight to the position marks.
// Those rules run before the marks are set, so they see only what earlier attachments left on the
// head. As in subjfun, the cost may have changed even when the result is 0.
int vadvfun(sgh* g, int side, int punct, slot*, int optat, term*, int, phrase* F, phrase* H, feaset* f, feaset* h,
            phrase**, list**, list**, list**, list**, double* cost, double*) {
  Fillctx c{.g = g, .R = side == 1, .P = punct, .O = optat, .F = F, .H = H, .f = f, .h = h, .cost = cost};
  // A relative adverb must stand on the left without punctuation. The a_le4 mark it leaves makes
  // left_noun refuse a further subject outside it.
  if (Posfea(g, F, a_adv, a_reladv)) {
    if (c.R || punct != 0) return 0;
    Addffea(g, h, a_le4);
    Addffea(g, h, a_relvp);
  }
  int r = kGo;
  if (optat == a_n) r = opt_n(c);
  if (r == kGo && !c.R && optat == a_av) r = left_av(c);
  if (r != kGo) return r;
  if (!c.R) {
    if ((citeis(F, L"there") || citeis(F, L"here")) && citeis(H, L"be") && !c.hh(a_vsubj)) {
      *cost += 3.0;
      Addffea(g, h, a_le1);
      return Satisfied(g, F);
    }
    if (Headpos(g, F, a_det) && Headpf(g, H, a_verb, a_ving)) *cost += 2.0;
    Addffea(g, h, a_le1);
  } else {
    if (optat == a_av && (r = right_av(c)) != kGo) return r;
    // An opening comma with no closing one costs 4.0. An adverbial at the end of the sentence
    // needs no closing comma and is spared.
    if (punct == kComma && !Npuncid(g, F->rb, kComma) && F->rb < g->chart.nwords && Rcommafree(g, H, F))
      *cost += 4.0;
    Addffea(g, h, a_ri1);
  }
  return Satisfied(g, F);
}

}  // namespace qx
